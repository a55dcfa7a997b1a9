/*
 * Small text helpers that edit their arguments in place: one reads and trims a line, one splits
 * text into fields, one removes a byte order mark.
 */
#include "text_line_helpers.h"

void getlineTrimCR(std::istream& in, std::string& line)
{
    // getline leaves the string untouched when the stream has already failed, so old text would
    // otherwise survive.
    line.clear();
    std::getline(in, line);
    if (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    const std::size_t firstKept = line.find_first_not_of(' ');
    line.erase(0, firstKept == std::string::npos ? line.size() : firstKept);
}

void splitString(const std::string& text, std::vector<std::string>& fields, const std::string& separators)
{
    // text must not be an element of fields, which is emptied before text is read.
    fields.clear();
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string::npos) {
        const std::size_t end = text.find_first_of(separators, start);
        fields.emplace_back(text, start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? std::string::npos : text.find_first_not_of(separators, end);
    }
}

bool dropUtf8Mark(std::string_view& text)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (text.substr(0, mark.size()) != mark)
        return false;
    text.remove_prefix(mark.size());
    return true;
}
