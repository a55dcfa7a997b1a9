#pragma once
// Folders of the work folder that a running program uses. Every copy of the
// program shares the work folder, so each such folder holds a lock file
// (QLockFile) for as long as it is used: a save's scratch folder while the save
// runs, the extraction folder of an open project while the project is open.
// Clean-ups take a folder only when they can take its lock; a lock whose
// process has ended is stale and taken over.

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QLockFile;

class FolderLock {
public:
    // Makes a new numbered folder (prefix and a number, see makeNumberedFolder)
    // in workFolder and takes the lock file lockName in it. When either fails
    // the folder is removed again and folder() is empty.
    FolderLock(const std::string& workFolder, const std::string& prefix, const QString& lockName);
    // Releases the lock; the folder stays.
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // The locked folder, ending with '/'; empty when there is none.
    const std::string& folder() const { return path; }
    // Releases the lock and removes the folder with everything in it.
    void removeFolder();

private:
    std::string path;
    std::unique_ptr<QLockFile> lock;
};

// Removes folder (ending with '/') with everything in it unless a running
// process, this one included, holds its lock file lockName. beforeRemoval runs
// while the lock is taken. True when the folder was removed.
bool removeFolderUnlessLocked(const QString& folder, const QString& lockName,
                              const std::function<void()>& beforeRemoval = {});
