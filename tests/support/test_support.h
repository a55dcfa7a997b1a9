#pragma once
// Helpers shared by the test executables.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Folder of the real field recordings kept beside the repository.
QString realDataDir();
// Path of a file below the real-data folder, e.g. realData("segy/1.sgy_first_trace").
QString realData(const QString& relative);
// Whole contents of a file (gzip files are unpacked); empty on failure.
QByteArray readFile(const QString& path);
QByteArray gunzip(const QByteArray& compressed);
// Writes bytes to a file, creating folders; returns false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace testsupport
