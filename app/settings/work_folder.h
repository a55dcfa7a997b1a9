#pragma once
// The application's work folder in the user's home folder and the history file
// that remembers the folder of the last file chosen in a file dialog.

#include <string>

namespace workfolder {

// Home folder (forward slashes) + "/Quovera_TMP/"; always ends with a slash.
std::string defaultWorkFolder();
// Creates the folder (one level) when it is missing; false when it cannot be.
bool ensureExists(const std::string& folder);

// The first line of the history file; when it cannot be read, prints
// "ERROR while trying to read history file." on the error stream and returns
// the home folder.
std::string loadHistoryFolder(const std::string& historyFilePath);
// Replaces the history file with the folder (UTF-8, no line end). When it
// cannot be written, prints "ERROR while trying to save history file." and
// keeps the previous file.
void saveHistoryFolder(const std::string& historyFilePath, const std::string& folder);

} // namespace workfolder
