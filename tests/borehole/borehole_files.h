#pragma once
// Files the borehole reader tests write into their temporary folder: text
// files, zip archives built entry by entry, and spreadsheets converted by
// LibreOffice when it is installed.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace boreholefiles {

inline QString writeText(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A zip archive holding the entries in the given order; empty path on failure.
inline QString writeZip(const QDir& dir, const QString& name,
                        const std::vector<std::pair<std::string, std::string>>& entries)
{
    const QString path = dir.filePath(name);
    int error = 0;
    zip_t* z = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return {};
    for (const auto& [entry, content] : entries) {
        zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
        if (zip_file_add(z, entry.c_str(), src, ZIP_FL_OVERWRITE) < 0) {
            zip_discard(z);
            return {};
        }
    }
    return zip_close(z) == 0 ? path : QString();
}

// Rewrites the uncompressed size of every member (or only of the member named
// `entry`) in the archive's central directory, so that the archive declares
// sizes it does not hold.
inline bool declareSize(const QString& path, quint32 size, const QByteArray& entry = {})
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    int patched = 0;
    for (qsizetype i = 0; i + 28 <= bytes.size(); ++i) {
        if (bytes.at(i) == 'P' && bytes.at(i + 1) == 'K' && bytes.at(i + 2) == 1 && bytes.at(i + 3) == 2
            && (entry.isEmpty() || bytes.mid(i + 46, entry.size()) == entry)) {
            for (int b = 0; b < 4; ++b)
                bytes[i + 24 + b] = char((size >> (8 * b)) & 0xff);
            ++patched;
        }
    }
    f.seek(0);
    f.write(bytes);
    return patched > 0;
}

// Converts `source` with LibreOffice into `format` ("xlsx" or "ods") in the
// same folder; the converted path, or empty when LibreOffice is missing or
// fails. The profile lives in the folder too.
inline QString convertWithLibreOffice(const QDir& dir, const QString& source, const QString& format)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return {};
    QProcess p;
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("lo-profile")),
                      QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:59,34,76,1"),
                      QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), dir.path(), source});
    if (!p.waitForFinished(180000) || p.exitCode() != 0)
        return {};
    const QString out = dir.filePath(QFileInfo(source).completeBaseName() + QLatin1Char('.') + format);
    return QFile::exists(out) ? out : QString();
}

} // namespace boreholefiles
