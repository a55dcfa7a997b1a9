#pragma once
// KML 2.2 documents that place the survey on a map viewer: the seismic line
// (a point per geophone and per shot) and the velocity section as a wall of
// coloured cells standing over the line. Positions along the line go through
// the document's geographic reference to WGS 84 longitude and latitude.

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <utility>

class ColorGradient;
class Grid;
class TomoDocument;

namespace kmlexport {

// Text escaped for XML character data and attribute values (& < > " ').
QString escaped(const QString& text);

// Smallest and largest velocity of the drawn cells that have one (cells of
// zero slowness have none); empty when no drawn cell has a velocity.
std::optional<std::pair<double, double>> drawnVelocityRange(const Grid& grid);

// The seismic line: one placemark per geophone ("G-<spread>-<index>") and
// one per shot with a seismic record ("S-<shot>"). documentName is the text
// of the document's name element (escaped here). Empty, with the reason in
// *why, when the document has no geographic reference, no geophone, or a
// position cannot be converted.
QByteArray seismicLineKml(const TomoDocument& doc, const QString& documentName, std::string* why = nullptr);

// The section: one polygon per drawn cell, coloured with the gradient over
// the drawn cells' velocity range (a model of one velocity takes the middle
// colour; a cell without velocity the fastest colour). Empty, with the
// reason, when there is no geographic reference, no grid cell or geophone,
// or a position cannot be converted.
QByteArray tomographyKml(const TomoDocument& doc, const ColorGradient& gradient, const QString& documentName,
                         const QString& description, std::string* why = nullptr);

// KML colour text "ffBBGGRR" (opaque, lowercase hexadecimal).
QString kmlColor(int red, int green, int blue);

} // namespace kmlexport
