#pragma once
// Text scanning shared by the traveltime readers: the whole file is read into
// memory once, then walked line by line or word by word. Line ends LF and CRLF
// read alike and a last line without a line end counts as a line. Numbers are
// read in the C locale, whatever the process locale is.

#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ttio {

// Largest traveltime file accepted; anything bigger is refused before it is read.
inline constexpr long long maxTravelTimeFileBytes = 256LL * 1024 * 1024;

enum class LoadResult { Ok, CannotOpen, TooLarge };

// Reads the whole file (path in UTF-8) into text.
LoadResult loadWholeFile(const std::string& path, std::string& text);

// True for blank, tab, line feed, carriage return, vertical tab and form feed.
inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Number at the start of a text (leading white space skipped, an optional
// sign, the longest numeric prefix taken). False when there is no number there
// or the value is not finite. end (when given) receives the count of characters used.
bool numberPrefix(std::string_view text, double& value, std::size_t* end = nullptr);
// Integer at the start of a text, in the same way; false when out of range.
bool integerPrefix(std::string_view text, long long& value, std::size_t* end = nullptr);
// The whole text (white space around it allowed) must be one number.
bool numberWhole(std::string_view text, double& value);
bool integerWhole(std::string_view text, long long& value);

// Fields between separator characters (splitString): runs of separators count
// as one and no field is empty.
std::vector<std::string> splitFields(std::string_view text, const std::string& separators);
// Cells between separator characters, empty cells kept (two separators in a
// row enclose one empty cell).
std::vector<std::string_view> splitCells(std::string_view text, std::string_view separators);

// Walks a text by lines and by words.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : text(text) {}

    bool atEnd() const { return pos >= text.size(); }
    // Next line without its line end (one carriage return before the line feed
    // is dropped too). False when nothing is left.
    bool nextLine(std::string_view& line);
    // Skips white space; true when something else follows.
    bool skipSpace();
    // Next run of characters without white space; false at the end.
    bool word(std::string_view& w);
    // Number read like a stream extraction: white space skipped, the number
    // taken up to the first character that cannot continue it. On failure the
    // cursor stays where it was.
    bool integer(long long& value);
    bool real(double& value);
    // Moves past the next line feed (or to the end).
    void skipRestOfLine();
    std::size_t remaining() const { return pos >= text.size() ? 0 : text.size() - pos; }

private:
    std::string_view text;
    std::size_t pos = 0;
};

} // namespace ttio

namespace ttio {

// Ends a read as failed: sets *why, writes the reason as one line on the error
// stream when print is set, and returns 1.
int failRead(std::string* why, const std::string& reason, bool print = true);

// Runs a reader's body. Running out of memory (or asking for a container
// larger than the library allows) ends the read as failed, with the reason,
// instead of escaping to the caller.
template <class Body>
int readWithinMemory(const std::string& path, std::string* why, Body&& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    try {
        return failRead(why, "File " + path + " needs more memory than is available.");
    } catch (...) {
        return 1; // not even the message fits
    }
}

// Loads a traveltime file, reporting a file that cannot be opened or is too
// large; message is written for a file that cannot be opened (nothing when empty).
// A UTF-8 byte order mark at the start of the file is not part of the text.
bool loadTravelTimeFile(const std::string& path, std::string& text, std::string* why,
                        const std::string& cannotOpenMessage, int& result);

} // namespace ttio

namespace ttio {

// A time written in milliseconds, read as seconds: the decimal number is
// divided by 1000 before it is rounded, so the text of millisecondsText reads
// back to exactly the seconds it was made from. Same rules as numberPrefix.
bool millisecondsPrefix(std::string_view text, double& seconds, std::size_t* end = nullptr);
bool millisecondsWhole(std::string_view text, double& seconds);

// Shortest text, in milliseconds, of a time in seconds that millisecondsPrefix
// reads back to the same double ("12", "10.5", "12.3456" for 0.0123456 s).
std::string millisecondsText(double seconds);

} // namespace ttio
