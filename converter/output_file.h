#pragma once
// Reports of the converter's conversions.

#include <string>

// Reports a failed conversion step: one line on the error stream, the reason in
// *why (when given). Returns 1.
int conversionFailure(std::string* why, const std::string& reason);

// Writes a whole output file (see saveWholeFile); a failure is reported as above.
bool saveOutputFile(const std::string& path, const class QByteArray& bytes, std::string* why);
