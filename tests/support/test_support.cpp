/*
 * Finds, reads and writes files for the tests. Recordings go through realData, which checks that
 * they exist, and then readFile, which passes names ending in .gz through an external gzip
 * process. Problems with recordings are reported as non-fatal test failures, so the caller still
 * gets a value back and must check it.
 */
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cctype>

namespace testsupport {

QString realDataDir()
{
    return QDir::cleanPath(QStringLiteral(QUOVERA_REALDATA_DIR));
}

QString realData(const QString& relative)
{
    const QString path = realDataDir() + QLatin1Char('/') + relative;
    if (!QFileInfo::exists(path))
        ADD_FAILURE() << "test file missing: " << path.toStdString()
                      << " (the recordings belong to the repository, below tests/data)";
    return path;
}

QByteArray readRealData(const QString& relative)
{
    const QString path = realData(relative);
    // realData has already reported a missing file; returning here avoids a second failure calling
    // it empty.
    if (!QFileInfo::exists(path))
        return {};
    QByteArray bytes = readFile(path);
    if (bytes.isEmpty())
        ADD_FAILURE() << "test file empty or unreadable: " << path.toStdString();
    return bytes;
}

QByteArray gunzip(const QByteArray& compressed)
{
    QProcess gz;
    gz.start(QStringLiteral("gzip"), {QStringLiteral("-dc")});
    if (!gz.waitForStarted())
        return {};
    gz.write(compressed);
    // Tells gzip that its input has ended; otherwise it would wait for more until the timeout.
    gz.closeWriteChannel();
    gz.waitForFinished(60000);
    return gz.readAllStandardOutput();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    if (path.endsWith(QLatin1String(".gz")))
        return gunzip(bytes);
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // QFile buffers writes, so an error may show up only at the flush.
    return f.write(bytes) == bytes.size() && f.flush();
}

std::string caseName(const char* description)
{
    std::string name;
    for (const char* p = description; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    return name;
}

} // namespace testsupport
