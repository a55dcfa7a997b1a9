#pragma once

#include <cstddef>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

// The application log: one line per message, echoed to the console and written
// to a file that is started afresh on the first message of each run.
class Logger {
public:
    explicit Logger(std::string path);

    // Level 1 is an error; every other level is an ordinary message.
    // Never throws; an unusable file is reported on the error stream. Safe to
    // call from several threads (a document loading or inverting on a worker
    // logs through the window's logger): each line is written whole.
    void log(std::string message, int level) noexcept;

    const std::string& filePath() const { return path; }

    // Errors logged so far, and the texts of those logged after the first
    // `mark` of them (the latest few dozen only), so that an action can show
    // the user why the code it called failed.
    std::size_t errorCount() const;
    std::vector<std::string> errorsSince(std::size_t mark) const;

private:
    std::mutex streamMutex; // the file and the console echo
    std::ofstream stream;
    std::string path;
    mutable std::mutex errorsMutex;
    std::deque<std::string> recentErrors;
    std::size_t errors = 0;
};

// Appends "<%Y-%m-%d %H:%M:%S> <message>" to "quovera_crash_debug.log" in the
// system temporary folder and then in the current working folder. Never throws.
void appendCrashDebugLog(std::string message) noexcept;
