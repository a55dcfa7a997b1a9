#pragma once
// The project's geometry and measured first-arrival times as an OTTE
// traveltime file that the OTTE import reads back unchanged.

#include "traveltime_records.h"

#include <string>
#include <vector>

class TomoDocument;

namespace otteexport {

// The document's spreads and picks as OTTE records. Every record gets a
// source position of its own (its place in ttArray), so each shot reads back
// with its own position whatever its trace set.
TravelTimeFileContent documentRecords(const TomoDocument& doc);

// Writes the file through a temporary one; false with the reason when the
// records cannot be written so that they read back (see otteFileText) or the
// file cannot be written. The target is then left as it was.
bool writeDocument(const std::string& path, const TomoDocument& doc, std::string* why = nullptr);

} // namespace otteexport
