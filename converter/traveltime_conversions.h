#pragma once
// Traveltime side of Convert2Quovera: readers of generic text and SeisImager
// ".vs" files, and the drivers that turn other programs' traveltime files into
// one OTTE file. Every function returns 0 when done and 1 on failure, with one
// line on the error stream and the reason in *why (when given); a failed
// conversion writes nothing. An output that is one of the inputs (by another
// path, through "..", or a link) is refused before anything is read.

#include "traveltime_records.h"

#include <string>
#include <vector>

// Index of the first collected set equal to the new one (same receivers,
// exactly equal x and z, in order; an empty set never matches), else the new
// set is appended and its index returned.
int findOrAppendGeophoneSet(std::vector<GeophoneSet>& sets, const GeophoneSet& newSet);

// One generic text file is one shot: every line "x;z;time in seconds". Appends
// one shot record with the given source position and position index.
int readGenericTxtTravelTimes(const std::string& path, std::vector<OtteShotRecord>& shots,
                              std::vector<GeophoneSet>& sets, double sourceX, double sourceZ, int positionIndex,
                              std::string* why = nullptr);

// SeisImager ".vs" file: appends its shots (times in milliseconds in the file),
// their source positions and their geophone sets; each shot points at its own
// source position.
int readSeisImagerVsTravelTimes(const std::string& path, std::vector<OtteShotRecord>& shots,
                                std::vector<GeophoneSet>& sets, std::vector<OttePosition>& positions,
                                std::string* why = nullptr);

int convertGenericTxtToOtte(std::vector<std::string> inputs, std::string output, std::vector<double> shotX,
                            std::vector<double> shotZ, std::string* why = nullptr);
int convertGeogigaTxtToOtte(std::string input, std::string output, std::string* why = nullptr);
int convertWinsismXyzToOtte(std::string input, std::string output, std::string* why = nullptr);
int convertSeisImagerVsToOtte(std::string input, std::string output, std::string* why = nullptr);
int convertSeisImagerVsFilesToOtte(std::vector<std::string> inputs, std::string output, std::string* why = nullptr);
