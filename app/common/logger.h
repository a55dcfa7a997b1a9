#pragma once

#include <fstream>
#include <string>

// The application log: one line per message, echoed to the console and written
// to a file that is started afresh on the first message of each run.
class Logger {
public:
    explicit Logger(std::string path);

    // Level 1 is an error; every other level is an ordinary message.
    // Never throws; an unusable file is reported on the error stream.
    void log(std::string message, int level) noexcept;

    const std::string& filePath() const { return path; }

private:
    std::ofstream stream;
    std::string path;
};

// Appends "<%Y-%m-%d %H:%M:%S> <message>" to "quovera_crash_debug.log" in the
// system temporary folder and then in the current working folder. Never throws.
void appendCrashDebugLog(std::string message) noexcept;
