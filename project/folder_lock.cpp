#include "folder_lock.h"

#include "project_writer.h"

#include <QDir>
#include <QLockFile>

namespace {

// A lock that is stale only when the process that holds it has ended: a
// folder in use may stay in use for days.
std::unique_ptr<QLockFile> takeLock(const QString& file)
{
    auto lock = std::make_unique<QLockFile>(file);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace

FolderLock::FolderLock(const std::string& workFolder, const std::string& prefix, const QString& lockName)
{
    path = makeNumberedFolder(workFolder, prefix);
    if (path.empty())
        return;
    lock = takeLock(QString::fromStdString(path) + lockName);
    if (!lock) {
        QDir(QString::fromStdString(path)).removeRecursively();
        path.clear();
    }
}

FolderLock::~FolderLock() = default;

void FolderLock::removeFolder()
{
    if (path.empty())
        return;
    lock.reset();
    QDir(QString::fromStdString(path)).removeRecursively();
    path.clear();
}

bool removeFolderUnlessLocked(const QString& folder, const QString& lockName,
                              const std::function<void()>& beforeRemoval)
{
    std::unique_ptr<QLockFile> lock = takeLock(folder + lockName);
    if (!lock)
        return false; // in use
    if (beforeRemoval)
        beforeRemoval();
    lock.reset();
    return QDir(folder).removeRecursively();
}
