/*
 * Writes time-stamped lines to a log file and the console, and keeps the latest error texts in
 * memory. log() first records an error under errorsMutex, then writes under streamMutex; it never
 * holds both, so reading the errors does not wait for file output. appendCrashDebugLog works
 * without a Logger and opens and closes its files on each call.
 */
#include "logger.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>

namespace {

std::tm localNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tmBuf{};
#ifdef _WIN32
    localtime_s(&tmBuf, &now);
#else
    localtime_r(&now, &tmBuf);
#endif
    return tmBuf;
}

std::string formatNow(const char* pattern)
{
    const std::tm t = localNow();
    char buffer[80];
    // strftime returns 0 when the text does not fit, which gives an empty string instead of
    // undefined buffer contents.
    const std::size_t n = std::strftime(buffer, sizeof buffer, pattern, &t);
    return std::string(buffer, n);
}

void appendLineTo(const std::filesystem::path& file, const std::string& line)
{
    // Binary mode keeps "\n" a single byte on Windows too.
    std::ofstream out(file, std::ios::out | std::ios::app | std::ios::binary);
    if (!out.is_open())
        return;
    out << line;
    out.flush();
}

} // namespace

Logger::Logger(std::string path) : path(std::move(path)) {}

namespace {
constexpr std::size_t kRecentErrors = 32;
}

std::size_t Logger::errorCount() const
{
    const std::lock_guard<std::mutex> lock(errorsMutex);
    return errors;
}

std::vector<std::string> Logger::errorsSince(std::size_t mark) const
{
    const std::lock_guard<std::mutex> lock(errorsMutex);
    // `errors` is a running total, while the deque holds at most 32 texts: with 50 errors and mark
    // 10, 40 are wanted and the last 32 returned. The comparison keeps the unsigned subtraction
    // from wrapping when mark is larger.
    const std::size_t wanted = errors > mark ? errors - mark : 0;
    const std::size_t kept = std::min(wanted, recentErrors.size());
    return std::vector<std::string>(recentErrors.end() - static_cast<std::ptrdiff_t>(kept), recentErrors.end());
}

void Logger::log(std::string message, int level) noexcept
{
    if (level == 1) {
        // Recorded before the file is touched, so errorsSince() has the text even when the log
        // cannot be opened.
        try {
            const std::lock_guard<std::mutex> lock(errorsMutex);
            ++errors;
            recentErrors.push_back(message);
            if (recentErrors.size() > kRecentErrors)
                recentErrors.pop_front();
        } catch (...) {
        }
    }
    try {
        const std::lock_guard<std::mutex> lock(streamMutex);
        // The stream stays open after the first success, so truncation does not repeat for later
        // messages. After a failed open, clear() resets the error state and the next message tries
        // again.
        if (!stream.is_open()) {
            stream.clear();
            stream.open(path, std::ios::out | std::ios::trunc);
        }
        if (!stream.is_open()) {
            std::cerr << "Impossible to open log file" << std::endl;
            return;
        }
        const std::string stamp = "[" + formatNow("%Y-%m-%d.%X") + "] ";
        if (level == 1) {
            std::cerr << stamp << message << std::endl;
            stream << stamp << "ERROR : " << message << std::endl;
        } else {
            std::cout << stamp << message << std::endl;
            stream << stamp << message << std::endl;
        }
    } catch (...) {
        // Logging must never take the caller down.
    }
}

void appendCrashDebugLog(std::string message) noexcept
{
    std::string line;
    try {
        line = formatNow("%Y-%m-%d %H:%M:%S") + " " + message + "\n";
    } catch (...) {
        return;
    }
    // Each folder has its own try block, so a failure in the first does not prevent the second
    // write.
    try {
        appendLineTo(std::filesystem::temp_directory_path() / "quovera_crash_debug.log", line);
    } catch (...) {
    }
    try {
        appendLineTo(std::filesystem::current_path() / "quovera_crash_debug.log", line);
    } catch (...) {
    }
}
