#include "traveltime_text.h"

#include <QFile>
#include <QString>

#include <charconv>
#include <cmath>

namespace ttio {

LoadResult loadWholeFile(const std::string& path, std::string& text)
{
    text.clear();
    QFile file(QString::fromStdString(path));
    if (path.empty() || !file.open(QIODevice::ReadOnly))
        return LoadResult::CannotOpen;
    if (file.size() > maxTravelTimeFileBytes)
        return LoadResult::TooLarge;
    const QByteArray bytes = file.readAll();
    if (bytes.size() > maxTravelTimeFileBytes)
        return LoadResult::TooLarge;
    text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return LoadResult::Ok;
}

namespace {

std::size_t skipLeadingSpace(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return i;
}

// from_chars takes no leading '+'; accept one when a digit or '.' follows.
std::size_t signStart(std::string_view text, std::size_t i)
{
    if (i + 1 < text.size() && text[i] == '+' && text[i + 1] != '-' && text[i + 1] != '+')
        return i + 1;
    return i;
}

} // namespace

bool numberPrefix(std::string_view text, double& value, std::size_t* end)
{
    const std::size_t start = signStart(text, skipLeadingSpace(text));
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    double v = 0.0;
    const auto res = std::from_chars(first, last, v, std::chars_format::general);
    if (res.ec != std::errc() || !std::isfinite(v))
        return false;
    value = v;
    if (end)
        *end = static_cast<std::size_t>(res.ptr - text.data());
    return true;
}

bool integerPrefix(std::string_view text, long long& value, std::size_t* end)
{
    const std::size_t start = signStart(text, skipLeadingSpace(text));
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    long long v = 0;
    const auto res = std::from_chars(first, last, v, 10);
    if (res.ec != std::errc())
        return false;
    value = v;
    if (end)
        *end = static_cast<std::size_t>(res.ptr - text.data());
    return true;
}

bool numberWhole(std::string_view text, double& value)
{
    std::size_t end = 0;
    if (!numberPrefix(text, value, &end))
        return false;
    return skipLeadingSpace(text.substr(end)) == text.size() - end;
}

bool integerWhole(std::string_view text, long long& value)
{
    std::size_t end = 0;
    if (!integerPrefix(text, value, &end))
        return false;
    return skipLeadingSpace(text.substr(end)) == text.size() - end;
}

std::vector<std::string_view> splitFields(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> fields;
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(separators, start);
        fields.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = text.find_first_not_of(separators, end);
    }
    return fields;
}

std::vector<std::string_view> splitCells(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) {
            cells.push_back(text.substr(start));
            return cells;
        }
        cells.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool TextCursor::nextLine(std::string_view& line)
{
    if (pos >= text.size())
        return false;
    const std::size_t nl = text.find('\n', pos);
    const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    return true;
}

bool TextCursor::skipSpace()
{
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;
    return pos < text.size();
}

bool TextCursor::word(std::string_view& w)
{
    if (!skipSpace())
        return false;
    const std::size_t start = pos;
    while (pos < text.size() && !isSpace(text[pos]))
        ++pos;
    w = text.substr(start, pos - start);
    return true;
}

bool TextCursor::integer(long long& value)
{
    const std::size_t saved = pos;
    skipSpace();
    std::size_t used = 0;
    if (!integerPrefix(text.substr(pos), value, &used)) {
        pos = saved;
        return false;
    }
    pos += used;
    return true;
}

bool TextCursor::real(double& value)
{
    const std::size_t saved = pos;
    skipSpace();
    std::size_t used = 0;
    if (!numberPrefix(text.substr(pos), value, &used)) {
        pos = saved;
        return false;
    }
    pos += used;
    return true;
}

void TextCursor::skipRestOfLine()
{
    const std::size_t nl = text.find('\n', pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
}

} // namespace ttio

#include <iostream>

namespace ttio {

int failRead(std::string* why, const std::string& reason, bool print)
{
    if (print)
        std::cerr << reason << '\n';
    if (why)
        *why = reason;
    return 1;
}

bool loadTravelTimeFile(const std::string& path, std::string& text, std::string* why,
                        const std::string& cannotOpenMessage, int& result)
{
    switch (loadWholeFile(path, text)) {
    case LoadResult::Ok:
        return true;
    case LoadResult::CannotOpen:
        result = cannotOpenMessage.empty() ? failRead(why, "File " + path + " cannot be opened.", false)
                                           : failRead(why, cannotOpenMessage);
        return false;
    case LoadResult::TooLarge:
        result = failRead(why, "File " + path + " is too large for a traveltime file.");
        return false;
    }
    return false;
}

} // namespace ttio
