#pragma once
// Helpers shared by the test executables.

#include "units.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <string>

namespace testsupport {

// Folder of the real field recordings, tests/data of the repository.
QString realDataDir();
// Path of a file below the real-data folder, e.g. realData("segy/1.sgy_first_trace").
// A missing file is reported as a failure of the running test, naming it.
QString realData(const QString& relative);
// Contents of a real-data file (gzip files unpacked). A missing or empty file
// is reported as a test failure naming the file and empty bytes are returned,
// so callers stop with ASSERT_FALSE(bytes.isEmpty()).
QByteArray readRealData(const QString& relative);
// Whole contents of a file (gzip files are unpacked); empty on failure.
QByteArray readFile(const QString& path);
QByteArray gunzip(const QByteArray& compressed);
// Writes bytes to a file, creating folders; returns false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);
// The letters and digits of a case's description, as the name of a
// parameterized test ("a damaged file" gives "adamagedfile").
std::string caseName(const char* description);

// Gives the program-wide unit system back as it was when the scope ends.
class UnitSystemScope {
public:
    UnitSystemScope() : saved(units::unitSystem()) {}
    ~UnitSystemScope() { units::setUnitSystem(saved); }
    UnitSystemScope(const UnitSystemScope&) = delete;
    UnitSystemScope& operator=(const UnitSystemScope&) = delete;

private:
    int saved;
};

} // namespace testsupport
