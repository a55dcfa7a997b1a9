#pragma once
// Writer of OTTE traveltime files, the exchange format that readOtteTravelTimes
// reads: every number with enough digits to read back to the same double
// (times are written in milliseconds and read back equal in seconds). Shared
// by the main program's export and Convert2Quovera.

#include "traveltime_records.h"

#include <QByteArray>

#include <string>
#include <vector>

// The text of the OTTE file, or an empty array with a reason in *why when the
// records cannot be read back as written (an empty geophone set, no source
// positions, a shot without times, an index that designates nothing, a value
// that is not a finite number).
QByteArray otteFileText(const std::vector<OtteShotRecord>& shots, const std::vector<GeophoneSet>& sets,
                        const std::vector<OttePosition>& positions, std::string* why = nullptr);

// Writes the file (path in UTF-8): 0 when written, 1 when the records are
// refused or the file cannot be written; a failure leaves no output behind.
int writeOtteTravelTimes(std::string path, const std::vector<OtteShotRecord>& shots,
                         const std::vector<GeophoneSet>& sets, const std::vector<OttePosition>& positions,
                         std::string* why = nullptr);
