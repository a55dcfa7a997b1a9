#pragma once
// The tomography model as plain text tables: one record per cell (survey or
// geographic coordinates), per vertical pair of cells, or per grid row (the
// vertical average velocity profile). No header; fields separated by one
// blank; numbers in the C locale.

#include <QByteArray>

#include <optional>
#include <string>

class TomoDocument;

namespace gridtext {

// "x 0 e v [a Q]" per drawn cell (6 significant digits), or "E N e v [a Q]"
// (6 decimals) when the project has a geographic reference. The attenuation
// fields follow when the model holds attenuation.
std::optional<QByteArray> tomographicDataText(const TomoDocument& doc, std::string* why = nullptr);

// Without geographic reference: "x 0 e v d [a Q]" per vertically adjacent
// pair of drawn cells (d: velocity below minus velocity above). With it:
// "E N e v [a Q]" when geographic is true, "x e v [a Q]" otherwise (6 decimals).
std::optional<QByteArray> griddedDataText(const TomoDocument& doc, bool geographic, std::string* why = nullptr);

// "e mean max min n" per grid row with at least one drawn cell of defined
// velocity (cells of zero slowness are left out of the statistics).
std::optional<QByteArray> verticalProfileText(const TomoDocument& doc, std::string* why = nullptr);

} // namespace gridtext
