#pragma once
// Numbers as text in files: always the C locale ("1.5", never "1,5"), whatever
// locale the process or the user's desktop has. Readers take the whole field
// (surrounding blanks allowed) or nothing.

#include <optional>
#include <string>
#include <string_view>

namespace numtext {

// Shortest text that reads back to the same double (round trip exact).
std::string toString(double value);
// At most `significantDigits` significant digits, as printf's %.Ng.
std::string toString(double value, int significantDigits);
std::string toString(int value);
std::string toString(long long value);
std::string toString(bool value); // "true" / "false"

std::optional<double> toDouble(std::string_view text); // also "nan", "inf", "-inf"

// Values whose every bit matters (processed samples): as toString(value,
// significantDigits), except that a NaN other than the plain quiet one is
// written with its sign and the 52 bits below its exponent in hexadecimal,
// "nan(0x1)" or "-nan(0x8000000000abc)"; the plain quiet NaN stays "nan" or
// "-nan". Readers that ignore the bits still read a NaN of that sign.
std::string toStringKeepingNan(double value, int significantDigits);
// toDouble, where a NaN written with its bits as above reads back bit for bit.
std::optional<double> toDoubleKeepingNan(std::string_view text);
std::optional<int> toInt(std::string_view text);
std::optional<long long> toInt64(std::string_view text);
std::optional<bool> toBool(std::string_view text); // "true"/"false"/"1"/"0"

} // namespace numtext
