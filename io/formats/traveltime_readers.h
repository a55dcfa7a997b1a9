#pragma once
// Readers of first-arrival traveltime files picked in other programs. Each
// reads a whole file into plain records (shot records, geophone spreads and
// source positions) and returns 0 when the file was read, 1 when it could not be
// opened, is not of its kind or is malformed (a non-numeric or out-of-range
// number, a wrong count, a truncated file). On 1 the lists hold nothing that a
// caller may use. A short reason goes to the error stream and, when why is
// given, into *why.
//
// Paths are UTF-8. Windows and Unix line ends read alike, and so does a file
// whose last line has no line end; a UTF-8 byte order mark at the start of a
// file (a spreadsheet's "CSV UTF-8") is passed over.

#include "traveltime_records.h"

#include <string>
#include <vector>

// OTTE traveltime exchange file (".otte"); times are stored in milliseconds.
int readOtteTravelTimes(std::string path, std::vector<OtteShotRecord>& shots, std::vector<GeophoneSet>& spreads,
                        std::vector<OttePosition>& positions, std::string* why = nullptr);

// Semicolon table (".csv"): rows are geophones (x, z, then one time in
// milliseconds per shot), line 1 holds the shots' x and line 2 their z. Every
// character of separators separates cells. An empty time cell is a slot not
// picked (0.0). A time in a column beyond the last shot is ignored and named,
// with its line, in notices.
int readCsvTravelTimes(std::string path, std::string separators, std::vector<OtteShotRecord>& shots,
                       std::vector<GeophoneSet>& spreads, std::vector<OttePosition>& positions,
                       std::string* why = nullptr, std::vector<std::string>* notices = nullptr);

// Geogiga text export (".txt"); times are taken as they stand. Appends to the
// lists (the caller hands over empty ones).
int readTxtTravelTimes(std::string path, std::vector<OtteShotRecord>& shots, std::vector<GeophoneSet>& spreads,
                       std::vector<OttePosition>& positions, std::string* why = nullptr);

// Geo2X Winsism XYZ export (".xyz"); times are stored in milliseconds.
int readXyzTravelTimes(std::string path, std::vector<OtteShotRecord>& shots, std::vector<GeophoneSet>& spreads,
                       std::vector<OttePosition>& positions, std::string* why = nullptr);
