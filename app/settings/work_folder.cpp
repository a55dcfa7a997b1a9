/*
 * Locates and creates the work folder and keeps one remembered folder in a small text file. Paths
 * are held as std::string and become QString for the Qt file calls.
 */
#include "work_folder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <iostream>

namespace workfolder {

std::string defaultWorkFolder()
{
    return QDir::fromNativeSeparators(QDir::homePath()).toStdString() + "/Quovera_TMP/";
}

bool ensureExists(const std::string& folder)
{
    const QString path = QString::fromStdString(folder);
    QDir dir(path);
    if (dir.exists())
        return true;
    // mkdir makes only the last part of the path, so a missing parent folder gives false.
    return QDir().mkdir(path);
}

std::string loadHistoryFolder(const std::string& historyFilePath)
{
    QFile file(QString::fromStdString(historyFilePath));
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "ERROR while trying to read history file." << std::endl;
        return QDir::fromNativeSeparators(QDir::homePath()).toStdString();
    }
    const QByteArray bytes = file.readAll();
    // Without a line end the whole content is the path. Stopping at either character drops a
    // Windows "\r\n" completely, and an empty file gives an empty string, not the home folder.
    qsizetype end = bytes.size();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            end = i;
            break;
        }
    }
    return std::string(bytes.constData(), size_t(end));
}

void saveHistoryFolder(const std::string& historyFilePath, const std::string& folder)
{
    QSaveFile file(QString::fromStdString(historyFilePath));
    if (!file.open(QIODevice::WriteOnly) || file.write(folder.data(), qint64(folder.size())) != qint64(folder.size()) ||
        !file.commit()) {
        file.cancelWriting();
        std::cerr << "ERROR while trying to save history file." << std::endl;
    }
}

} // namespace workfolder
