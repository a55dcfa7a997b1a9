/*
 * Turns a traveltime file into text in memory and that text into lines, words, fields and numbers.
 * loadTravelTimeFile fills a string through loadWholeFile; a TextCursor or splitCells then hands
 * out views into that string, so it must outlive them unchanged. The prefix number functions
 * report how many characters they used, and the whole forms and the cursor build on that count.
 * Milliseconds become seconds, and back, by a shift of the decimal exponent in the text.
 */
#include "traveltime_text.h"

#include "seismic_bytes.h"
#include "text_line_helpers.h"

#include <QFile>
#include <QString>

#include <charconv>
#include <cmath>

namespace ttio {

LoadResult loadWholeFile(const std::string& path, std::string& text)
{
    text.clear();
    QFile file;
    const char* why = nullptr;
    if (path.empty() || !seismicio::openRegularFile(file, path, &why))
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
    // A second sign keeps the '+' in place, where from_chars refuses it; skipping it there would
    // read "+-5" as -5.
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
    // from_chars also reads "inf" and "nan" without an error, hence the second test. value and
    // *end keep what they held when the read fails.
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
    // Stops at the first character that is not a digit: "12.5" gives 12 with *end 2, which
    // integerWhole then refuses for the ".5" left over.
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
    // Only white space may follow: "3,5" ends at 1 with two characters left and none skipped.
    // value is already set by then, even when the answer is false.
    return skipLeadingSpace(text.substr(end)) == text.size() - end;
}

bool integerWhole(std::string_view text, long long& value)
{
    std::size_t end = 0;
    if (!integerPrefix(text, value, &end))
        return false;
    return skipLeadingSpace(text.substr(end)) == text.size() - end;
}

std::vector<std::string> splitFields(std::string_view text, const std::string& separators)
{
    std::vector<std::string> fields;
    splitString(std::string(text), fields, separators);
    return fields;
}

std::vector<std::string_view> splitCells(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) {
            // After a separator at the very end start equals text.size(), and substr then gives an
            // empty cell: "5;" yields "5" and "", and an empty text yields one empty cell.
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
    // Only the characters of the number are consumed: on "3.7" this gives 3 and leaves the cursor
    // on ".7", which a following real() reads as 0.7.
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

// Works from where the cursor stands: after a number or word it drops the rest of that line, but
// if skipSpace has already crossed the line feed it drops the whole next line.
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
    case LoadResult::Ok: {
        // The mark a spreadsheet program writes at the head of a UTF-8 file.
        std::string_view start = text;
        if (dropUtf8Mark(start))
            text.erase(0, text.size() - start.size());
        return true;
    }
    case LoadResult::CannotOpen:
        // With an empty message *why still gets a reason, but nothing is printed.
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

#include <cstdlib>

namespace ttio {

bool millisecondsPrefix(std::string_view text, double& seconds, std::size_t* end)
{
    double unused = 0.0;
    std::size_t used = 0;
    // numberPrefix decides what counts as a number and where it ends; its value is dropped. A
    // number too large for a double in milliseconds is refused here even if its seconds would fit.
    if (!numberPrefix(text, unused, &used))
        return false;
    const std::size_t start = signStart(text, skipLeadingSpace(text));
    std::string number(text.substr(start, used - start));
    // Move the decimal point three places left through the exponent.
    long long exponent = 0;
    const std::size_t e = number.find_first_of("eE");
    if (e != std::string::npos) {
        std::string_view digits = std::string_view(number).substr(e + 1);
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        // The bound keeps exponent - 3 far from overflow.
        if (res.ec != std::errc() || exponent < -100000 || exponent > 100000)
            return false;
        number.resize(e);
    }
    // "12.3456" becomes "12.3456e-3", and "1.5e2" becomes "1.5e-1", or 0.15 s. The result is
    // rounded once, by the conversion below.
    number += "e" + std::to_string(exponent - 3);
    double v = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), v, std::chars_format::general);
    if (res.ec != std::errc() || !std::isfinite(v))
        return false;
    seconds = v;
    if (end)
        *end = used;
    return true;
}

bool millisecondsWhole(std::string_view text, double& seconds)
{
    std::size_t end = 0;
    if (!millisecondsPrefix(text, seconds, &end))
        return false;
    return skipLeadingSpace(text.substr(end)) == text.size() - end;
}

std::string millisecondsText(double seconds)
{
    // Zero of either sign gives "0"; infinities and NaN have no exponent for the steps below to
    // find.
    if (seconds == 0.0 || !std::isfinite(seconds))
        return seconds == 0.0 ? "0" : (std::isnan(seconds) ? "nan" : (seconds > 0 ? "inf" : "-inf"));
    // Shortest digits of the seconds, then the exponent raised by three.
    char buf[64];
    // Without a precision to_chars writes the fewest digits that read back to the same double:
    // 0.0123456 gives "1.23456e-02".
    const auto res = std::to_chars(buf, buf + sizeof buf, seconds, std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = sci.find('e');
    std::string sign, digits;
    for (char c : sci.substr(0, e)) {
        if (c == '-')
            sign = "-";
        else if (c != '.')
            digits += c;
    }
    // For that value the exponent is -2 + 3 = 1, with digits "123456".
    long long exponent = std::atoll(std::string(sci.substr(e + 1)).c_str()) + 3;
    const long long n = static_cast<long long>(digits.size());
    // Plain notation covers exponents -5 to 20; 1.5e-9 s has -6 and is written "1.5e-6".
    if (exponent < -5 || exponent >= 21) {
        std::string out = sign + digits.substr(0, 1);
        if (n > 1)
            out += "." + digits.substr(1);
        return out + "e" + std::to_string(exponent);
    }
    const long long point = exponent + 1; // digits before the decimal point
    // 0.0005 s has point 0 and gives "0.5"; at the lower limit, 1.5e-8 s has point -4 and gives
    // "0.000015".
    if (point <= 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    if (point >= n)
        return sign + digits + std::string(static_cast<std::size_t>(point - n), '0');
    return sign + digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
}

} // namespace ttio
