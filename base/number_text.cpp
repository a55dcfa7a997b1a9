/*
 * Converts numbers to text and back with std::to_chars and std::from_chars, which ignore the
 * locale. The number readers trim blanks, drop a leading '+', which from_chars does not accept,
 * and succeed only if the parse used up the rest. When a double is out of range, decimalExponent
 * tells overflow from underflow. The KeepingNan pair hands ordinary values to the plain functions
 * and itself handles the sign and fraction bits of a NaN.
 */
#include "number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops the parse before the 'a', and a number too large for T sets ec; both give
    // nothing rather than a partial or clipped value.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Power of ten of the first non-zero digit of a decimal number ("0.05" gives
// -2, "120e3" gives 5), saturating far beyond the range of a double.
long long decimalExponent(std::string_view text)
{
    std::size_t i = text.empty() || (text.front() != '-' && text.front() != '+') ? 0 : 1;
    long long position = 0; // of the first non-zero digit, relative to the point
    bool found = false;
    long long integerDigits = 0;
    // For "120e3" the '1' sets position to 0, the three digits raise it to 2, and the exponent
    // makes it 5. Leading zeros cancel out: "007" gives -2 + 2 = 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (!found && text[i] != '0') {
            found = true;
            position = -integerDigits;
        }
        ++integerDigits;
    }
    if (found)
        position += integerDigits - 1;
    if (i < text.size() && text[i] == '.') {
        ++i;
        // Here d counts places after the point, so in "0.05" the '5' is found at d = 2 and
        // position becomes -2.
        for (long long d = 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++d)
            if (!found && text[i] != '0') {
                found = true;
                position = -d;
            }
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        // The cap keeps a very long run of exponent digits from overflowing the long long.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000000LL);
        if (negative)
            exponent = -exponent;
    }
    return position + exponent;
}

} // namespace

std::string toString(double value)
{
    // The sign and payload of a NaN are lost here; toStringKeepingNan preserves them.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buf[64];
    // The shortest form of a double needs at most 24 characters, so the buffer cannot run out and
    // res.ec is not checked.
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
    // Clamping to 1..40 digits keeps the text, with sign, point and exponent, below 50 characters
    // and so inside buf.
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
    // Tested before the range error, because from_chars still reports where the number ended:
    // "1e999x" is rejected instead of reading as infinity.
    if (end != text.data() + text.size())
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero (keeping the sign),
        // however the number is written.
        const bool negative = text.front() == '-';
        // from_chars leaves `value` untouched on a range error, so the text decides: "1e400" has
        // exponent 400 and gives infinity, "-1e-400" has -400 and gives -0.0.
        if (decimalExponent(text) < 0)
            return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc())
        return std::nullopt;
    return value;
}

namespace {

// The parts of an IEEE 754 double: 1 sign bit, 11 exponent bits, 52 fraction bits. With all
// exponent bits set, a non-zero fraction means NaN and a zero one infinity; the top fraction bit
// marks a NaN as quiet.
constexpr std::uint64_t signBit = std::uint64_t(1) << 63;
constexpr std::uint64_t exponentBits = std::uint64_t(0x7FF) << 52;
constexpr std::uint64_t fractionBits = (std::uint64_t(1) << 52) - 1;
constexpr std::uint64_t quietBit = std::uint64_t(1) << 51;

} // namespace

std::string toStringKeepingNan(double value, int significantDigits)
{
    if (!std::isnan(value))
        return toString(value, significantDigits);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t fraction = bits & fractionBits;
    std::string text = (bits & signBit) ? "-nan" : "nan";
    // Only the bare quiet bit takes the short form; a quiet NaN with further bits, such as
    // 0x8000000000abc, goes on to the hexadecimal one.
    if (fraction == quietBit)
        return text;
    char hex[32];
    const auto end = std::to_chars(hex, hex + sizeof hex, fraction, 16).ptr;
    return text + "(0x" + std::string(hex, end) + ")";
}

std::optional<double> toDoubleKeepingNan(std::string_view text)
{
    const std::string_view t = trimmed(text);
    const bool negative = !t.empty() && t.front() == '-';
    const std::string_view rest = t.substr(!t.empty() && (t.front() == '-' || t.front() == '+') ? 1 : 0);
    // The prefix has 6 characters and the bracket 1, so a size above 7 ensures at least one digit:
    // "nan(0x1)" has 8, and hex is "1".
    if (rest.size() > 7 && rest.substr(0, 6) == "nan(0x" && rest.back() == ')') {
        const std::string_view hex = rest.substr(6, rest.size() - 7);
        std::uint64_t fraction = 0;
        const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), fraction, 16);
        if (ec == std::errc() && end == hex.data() + hex.size() && fraction != 0 && fraction <= fractionBits)
            return std::bit_cast<double>((negative ? signBit : 0) | exponentBits | fraction);
    }
    const std::optional<double> v = toDouble(t);
    // The plain quiet NaN with the sign it was written with.
    if (v && std::isnan(*v))
        return std::bit_cast<double>((negative ? signBit : 0) | exponentBits | quietBit);
    return v;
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
    text = trimmed(text);
    // The match is exact and case-sensitive: "True" or "yes" gives nothing.
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

} // namespace numtext
