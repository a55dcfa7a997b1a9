// Template files of print layouts in the user's configuration folder.
#include "layout_template_library.h"

#include "xml_archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <exception>
#include <sstream>

namespace printlayout::LayoutTemplateLibrary {

namespace {

// Largest file accepted as a layout (images are embedded, so allow some room).
constexpr qint64 maxLayoutFileBytes = 256LL * 1024 * 1024;
// Longest file name stem made from a template name.
constexpr int maxStemLength = 180;

// Stores print layouts as XML files in one folder and copies them out of it. Functions that take a
// template name find its file through templatePath, which joins libraryFolder and sanitizeName, so
// saving, loading, removing and exporting agree on the file. Saving builds the whole text in
// memory before writeWhole replaces the file; loading parses into a separate layout that replaces
// the target only at the end. The folder override is the one piece of state shared between calls,
// and libraryFolder reads it afresh each time.
QString& folderOverride()
{
    static QString folder;
    return folder;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Writes `bytes` to `path` through a temporary file renamed over it at the end.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, tr("Unable to open %1 for writing.").arg(path));
        return false;
    }
    // Until commit() renames it, the data sits in the temporary file, so a short write or failed
    // commit leaves the old file in place.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        // Copied before cancelling, so the message describes the write or commit that failed.
        const QString reason = file.errorString();
        file.cancelWriting();
        setError(error, tr("Unable to write %1: %2").arg(path, reason));
        return false;
    }
    return true;
}

// The pattern is anchored and ignores case: "con" and "COM1" match, "console" and "COM10" do not.
bool isWindowsDeviceName(const QString& stem)
{
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(stem).hasMatch();
}

} // namespace

QString libraryFolder()
{
    QString base = folderOverride();
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.Quovera");
        // Appended to the default location only; an override is used exactly as given.
        base += QStringLiteral("/print_layouts");
    }
    QDir().mkpath(base);
    return base;
}

void setLibraryFolderOverride(const QString& folder)
{
    folderOverride() = folder;
}

// Only the last suffix is dropped, so "a.b.vexalayout" is listed as "a.b". Hidden files are
// included because a name starting with a dot makes a hidden file on Unix.
QStringList templateNames()
{
    const QDir dir(libraryFolder());
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*") + QLatin1String(templateExtension)},
                          QDir::Files | QDir::Hidden, QDir::Name);
    QStringList names;
    for (const QFileInfo& info : files)
        names.push_back(info.completeBaseName());
    return names;
}

// Different names can end up as one file: "a/b" and "a:b" both become "a_b", so saving the second
// replaces the first.
QString sanitizeName(const QString& name)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]"));
    QString stem = name.trimmed();
    stem.replace(forbidden, QStringLiteral("_"));
    // Control characters cannot be part of a file name either.
    for (QChar& c : stem) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    stem.truncate(maxStemLength);
    // Turns "con" into "con_", since Windows reserves the bare word for a device.
    if (isWindowsDeviceName(stem))
        stem += QLatin1Char('_');
    if (stem.isEmpty())
        stem = QStringLiteral("layout");
    return stem;
}

QString templatePath(const QString& name)
{
    return libraryFolder() + QLatin1Char('/') + sanitizeName(name) + QLatin1String(templateExtension);
}

bool loadFromFile(PrintLayout& target, const QString& path, QString* error, QStringList* warnings)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, tr("Unable to open %1.").arg(path));
        return false;
    }
    // Checked before the buffer below is allocated at the file's full size.
    if (file.size() > maxLayoutFileBytes) {
        setError(error, tr("%1 is too large to be a layout file.").arg(path));
        return false;
    }
    // The text is read into the buffer the parse keeps, in one piece.
    std::string text(std::size_t(file.size()), '\0');
    const qint64 got = file.read(text.data(), qint64(text.size()));
    // A read shorter than the size taken above counts as a failure, so a truncated text never
    // reaches the parser.
    if (got != qint64(text.size()) || file.error() != QFileDevice::NoError) {
        setError(error, tr("Unable to read %1: %2").arg(path, file.errorString()));
        return false;
    }
    PrintLayout loaded;
    QStringList loadWarnings;
    try {
        // Constructed inside the try, so an exception thrown while taking in the XML becomes an
        // error text as well. The text is moved in and must not be used afterwards.
        xmlio::InputFile xml(std::move(text));
        PrintLayout::load(loaded, xml.reader(), &loadWarnings);
    } catch (const std::exception& e) {
        setError(error, QString::fromUtf8(e.what()));
        return false;
    }
    // Reached only after a complete load, so a failure changes neither the target nor the caller's
    // warnings. New warnings are added to those already in the list.
    target = std::move(loaded);
    if (warnings)
        *warnings += loadWarnings;
    return true;
}

bool saveToFile(const PrintLayout& layout, const QString& path, QString* error)
{
    std::ostringstream stream;
    try {
        // The cereal XML archive writes its document to the stream when it is destroyed, so the
        // stream may be read only after this block has ended.
        cereal::XMLOutputArchive archive(stream, xmlio::archiveOptions());
        xmlio::Out out(archive);
        PrintLayout::save(layout, out);
    } catch (const std::exception& e) {
        setError(error, QString::fromUtf8(e.what()));
        return false;
    }
    const std::string text = stream.str();
    return writeWhole(path, QByteArray(text.data(), qsizetype(text.size())), error);
}

bool loadTemplate(PrintLayout& target, const QString& name, QString* error, QStringList* warnings)
{
    return loadFromFile(target, templatePath(name), error, warnings);
}

bool saveTemplate(const PrintLayout& layout, const QString& name, QString* error)
{
    return saveToFile(layout, templatePath(name), error);
}

bool removeTemplate(const QString& name)
{
    return QFile::remove(templatePath(name));
}

bool exportTemplate(const QString& name, const QString& destination, QString* error)
{
    const QString source = templatePath(name);
    // Canonical paths resolve links and "..", so one file reached by two spellings is recognised.
    // The path is empty for a missing file; a missing source therefore goes on to the open below,
    // which reports it.
    const QString sourceCanonical = QFileInfo(source).canonicalFilePath();
    if (!sourceCanonical.isEmpty() && sourceCanonical == QFileInfo(destination).canonicalFilePath())
        return true; // already there: copying onto itself would only risk the file
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, tr("Unable to open %1.").arg(source));
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        setError(error, tr("Unable to read %1: %2").arg(source, in.errorString()));
        return false;
    }
    return writeWhole(destination, bytes, error);
}

} // namespace printlayout::LayoutTemplateLibrary
