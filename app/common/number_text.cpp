/*
 * Turns numbers and booleans into text and back. Floating-point text is written by std::to_chars
 * and numbers are read by std::from_chars, so the decimal point is a dot whatever the locale.
 * Reading trims blanks first and then demands that the whole remainder be used up; anything else
 * gives an empty optional rather than a half-read value.
 */
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace numtext {
namespace {

std::string_view trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

template <typename T>
std::optional<T> parseInteger(std::string_view text)
{
    text = trimmed(text);
    // std::from_chars accepts a leading minus but no plus, so the plus is dropped here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops before the "a" and is refused by the end check; a number too large for T sets ec
    // and is refused too, not clamped.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

std::string toString(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buf[64];
    // Without a precision this is the shortest text that reads back as the same double, so 0.1
    // gives "0.1".
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string toString(double value, int significantDigits)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buf[64];
    // Holding the digits to 1..40 leaves room in buf for sign, point and exponent.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general,
                                   significantDigits < 1 ? 1 : (significantDigits > 40 ? 40 : significantDigits));
    return std::string(buf, res.ptr);
}

std::string toString(int value)
{
    return std::to_string(value);
}

std::string toString(long long value)
{
    return std::to_string(value);
}

std::string toString(bool value)
{
    return value ? "true" : "false";
}

std::optional<double> toDouble(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size())
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero (keeping the sign).
        const bool negative = text.front() == '-';
        // from_chars leaves value unchanged when out of range, so the exponent's sign decides:
        // "-1e-400" gives -0.0, "1e400" gives infinity.
        const bool tiny = text.find_first_of("eE") != std::string_view::npos &&
                          text[text.find_first_of("eE") + 1] == '-';
        if (tiny)
            return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc())
        return std::nullopt;
    return value;
}

std::optional<int> toInt(std::string_view text)
{
    return parseInteger<int>(text);
}

std::optional<long long> toInt64(std::string_view text)
{
    return parseInteger<long long>(text);
}

std::optional<bool> toBool(std::string_view text)
{
    // The comparison is exact: "True" or "yes" gives nullopt.
    text = trimmed(text);
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

} // namespace numtext
