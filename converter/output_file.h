#pragma once
// Reports of the converter's conversions.

#include <string>
#include <vector>

// Reports a failed conversion step: one line on the error stream, the reason in
// *why (when given). Returns 1.
int conversionFailure(std::string* why, const std::string& reason);

// Writes a whole output file (see saveWholeFile); a failure is reported as above.
bool saveOutputFile(const std::string& path, const class QByteArray& bytes, std::string* why);

// The first of inputs that is the same file as output, whatever the paths
// (another spelling, "..", a symbolic link, a hard link); "" when none is,
// and always when output does not exist yet. Paths in UTF-8.
std::string inputAtOutput(const std::string& output, const std::vector<std::string>& inputs);
