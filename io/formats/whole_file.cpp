#include "whole_file.h"

#include <QSaveFile>

#include <algorithm>

namespace {

// Unbuffered, so that no failure waits for the commit's flush, where it would
// go unnoticed and an empty file would take the target's name. A write that
// stops short is retried for the rest, so that the device says why it stopped
// (a short count alone carries no error). False when the file cannot be
// created (then *created is false) or written.
bool putWholeFile(QSaveFile& file, const QByteArray& bytes, bool* created)
{
    *created = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    bool written = *created;
    for (qint64 done = 0; written && done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        written = n > 0;
        done += std::max<qint64>(n, 0);
    }
    // Not committed, the temporary file goes with the save file.
    return written && file.commit();
}

} // namespace

bool saveWholeFile(const std::string& path, const QByteArray& bytes, std::string* why)
{
    const auto fail = [&](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (path.empty())
        return fail("No output file given.");
    QSaveFile file(QString::fromStdString(path));
    bool created = false;
    if (putWholeFile(file, bytes, &created))
        return true;
    return fail((created ? "Cannot write " : "Cannot create ") + path + ": " + file.errorString().toStdString());
}

bool saveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    bool created = false;
    if (putWholeFile(file, bytes, &created))
        return true;
    if (error)
        *error = file.errorString();
    return false;
}
