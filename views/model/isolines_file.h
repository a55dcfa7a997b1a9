#pragma once
// Isolines files of the contour-lines dialog: one "value<separator>true" line
// per contour value, then an empty line.

#include <QString>
#include <QStringList>

#include <vector>

namespace isolines {

// Most values a file may hold, and its largest size in bytes.
constexpr int maxLevels = 1000;
constexpr long long maxFileBytes = 1 << 20;

// Writes each value in the shortest form that reads back exactly.
bool write(const QString& path, const std::vector<double>& values, const QString& separator);

// Reads the leading number of each line's first field until a line without
// any field. A line whose first field does not start with a finite number is
// skipped; `skipped` (when given) receives one entry per such line, its
// number and its text ("line 3: abc;true"). False, with a translated message
// in `error` (when given), when the file cannot be opened, is too large or
// holds more than maxLevels values; `values` receives the values read.
bool read(const QString& path, const QString& separator, std::vector<double>& values, QString* error = nullptr,
          QStringList* skipped = nullptr);

} // namespace isolines
