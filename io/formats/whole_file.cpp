#include "whole_file.h"

#include <QSaveFile>
#include <QString>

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
    if (!file.open(QIODevice::WriteOnly))
        return fail("Cannot create " + path + ": " + file.errorString().toStdString());
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const std::string reason = "Cannot write " + path + ": " + file.errorString().toStdString();
        file.cancelWriting();
        return fail(reason);
    }
    return true;
}
