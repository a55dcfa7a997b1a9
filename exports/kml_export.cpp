/*
 * Builds two KML documents as text, one with points for geophones and shots, the other with
 * upright polygons for grid cells. Both start by creating a LineToWgs84 and passing it to
 * lineOrigin, which checks the reference, the geophones and the conversion and returns the x that
 * distances are measured from. Each position then goes from distance along the line to projected
 * east and north, and from there to longitude and latitude. One failed conversion abandons the
 * whole document, so a caller gets a complete file or an empty array with a reason.
 */
#include "kml_export.h"

#include "cell_geometry.h"
#include "geographics_coord.h"
#include "grid.h"
#include "marlixgui/colorpalette.h"
#include "tomodocument.h"

#include <QColor>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kmlexport {

namespace {

const char* const IconHost = "https://earth.google.com";
// The ampersands are already written as entities, because pointPlacemark puts this text into the
// XML as it stands.
const char* const GeophoneIcon = "/earth/rpc/cc/icon?color=d32f2f&amp;id=2000&amp;scale=4";
const char* const ShotIcon = "/earth/rpc/cc/icon?color=779900&amp;id=2000&amp;scale=4";

QString fixed10(double v) { return QString::number(v, 'f', 10); }

bool fail(std::string* why, const std::string& reason)
{
    if (why)
        *why = reason;
    return false;
}

// Converts a distance along the line (from the first geophone) to longitude
// and latitude.
class LineToWgs84 {
public:
    // Does not fail by itself when the reference system is unusable; valid() has to be asked
    // before the first conversion.
    explicit LineToWgs84(const TomoDocument& doc)
        : coord(doc.geoCoord), transform(createGeoTransform(epsgOf(doc))),
          metresPerUnit(projectedUnitInMetres(epsgOf(doc), &unitError))
    {
    }

    bool valid(std::string* why) const
    {
        if (!transform.isValid())
            return fail(why, "the reference system EPSG:" + std::to_string(coord.CRS) +
                                 " cannot be converted to longitude and latitude: " + transform.errorText());
        if (!metresPerUnit)
            return fail(why, "the line cannot be placed in its reference system: " + unitError);
        return true;
    }

    // Call only after valid() has returned true, since metresPerUnit is dereferenced without a
    // check. On failure lon and lat may hold unusable values.
    bool lonLat(double distance, double* lon, double* lat, std::string* why) const
    {
        double east = 0.0;
        double north = 0.0;
        coord.positionAlongLine(distance, *metresPerUnit, &east, &north);
        if (!geoTransformPoint(transform, east, north, lon, lat) || !std::isfinite(*lon) || !std::isfinite(*lat))
            return fail(why, "the position " + std::to_string(distance) +
                                 " m along the line cannot be converted to longitude and latitude");
        return true;
    }

private:
    static std::uint32_t epsgOf(const TomoDocument& doc)
    {
        return static_cast<std::uint32_t>(doc.geoCoord.CRS < 0 ? 0 : doc.geoCoord.CRS);
    }

    // A reference into the document, which must therefore outlive this object.
    const geographicsCoord& coord;
    GeoTransform transform;
    // Must stay declared before metresPerUnit: members are initialised in declaration order, and
    // the initialiser of metresPerUnit is given this string's address for its error text.
    std::string unitError;
    std::optional<double> metresPerUnit;
};

void header(QString& out, const QString& name, const QString& description)
{
    out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                          "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\r\n"
                          "<Document>\r\n");
    out += QStringLiteral("<name>") + escaped(name) + QStringLiteral("</name>\r\n");
    out += QStringLiteral("<description>") + escaped(description) + QStringLiteral("</description>\r\n");
}

void footer(QString& out) { out += QStringLiteral("</Document>\r\n</kml>\r\n"); }

// The name goes in unescaped, so callers must pass text free of markup characters, as the
// generated G- and S- labels are.
void pointPlacemark(QString& out, const QString& name, const char* icon, double lon, double lat)
{
    out += QStringLiteral("<Placemark>\r\n<name>") + name + QStringLiteral("</name>\r\n");
    out += QStringLiteral("<Style><IconStyle><scale>0.8</scale><Icon><href>") + QLatin1String(IconHost) +
           QLatin1String(icon) + QStringLiteral("</href></Icon></IconStyle></Style>\r\n");
    out += QStringLiteral("<Point><altitudeMode>relativeToGround</altitudeMode><coordinates>") + fixed10(lon) +
           QLatin1Char(',') + fixed10(lat) + QStringLiteral(",0.0</coordinates></Point>\r\n</Placemark>\r\n");
}

// What both documents need before anything is written: the reference, the
// first geophone to measure from and a working transformation.
std::optional<double> lineOrigin(const TomoDocument& doc, const LineToWgs84& line, std::string* why)
{
    // Tested first, so that a project without a reference gets this plain reason rather than a
    // conversion error.
    if (!doc.geoCoord_isSet) {
        fail(why, "the project has no geographic reference");
        return std::nullopt;
    }
    const auto minX = exportcells::firstGeophoneX(doc);
    if (!minX) {
        fail(why, "the project has no geophone");
        return std::nullopt;
    }
    if (!line.valid(why))
        return std::nullopt;
    return minX;
}

} // namespace

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        default:
            // Control characters other than tab and line ends are not allowed in XML 1.0.
            if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
                out += QLatin1Char(' ');
            else
                out += c;
        }
    }
    return out;
}

QString kmlColor(int red, int green, int blue)
{
    // KML puts blue before green before red, so (255, 128, 0) becomes ff0080ff. The mask keeps
    // each part to two digits, which means that 256 wraps to 00.
    return QStringLiteral("ff%1%2%3")
        .arg(blue & 0xff, 2, 16, QLatin1Char('0'))
        .arg(green & 0xff, 2, 16, QLatin1Char('0'))
        .arg(red & 0xff, 2, 16, QLatin1Char('0'));
}

std::optional<std::pair<double, double>> drawnVelocityRange(const Grid& grid)
{
    std::optional<std::pair<double, double>> range;
    for (const GridCell& cell : grid.cells) {
        if (!cell.to_be_draw)
            continue;
        const auto v = exportcells::velocity(cell);
        if (!v)
            continue;
        // The first velocity found opens the range with itself at both ends, so a single cell
        // gives equal limits.
        if (!range)
            range = std::make_pair(*v, *v);
        range->first = std::min(range->first, *v);
        range->second = std::max(range->second, *v);
    }
    return range;
}

QByteArray seismicLineKml(const TomoDocument& doc, const QString& documentName, std::string* why)
{
    const LineToWgs84 line(doc);
    const auto minX = lineOrigin(doc, line, why);
    if (!minX)
        return {};

    QString out;
    header(out, documentName, QStringLiteral("Content"));
    double lon = 0.0;
    double lat = 0.0;
    for (std::size_t s = 0; s < doc.goephonesStringSet.size(); ++s) {
        const auto& spread = doc.goephonesStringSet[s];
        for (std::size_t g = 0; g < spread.size(); ++g) {
            // Geophone x and minX are both survey positions, so no grid offset is involved here.
            if (!line.lonLat(spread[g].x - *minX, &lon, &lat, why))
                return {};
            pointPlacemark(out, QStringLiteral("G-%1-%2").arg(s).arg(g), GeophoneIcon, lon, lat);
        }
    }
    for (std::size_t i = 0; i < doc.ttArray.size(); ++i) {
        const TravelTime& shot = doc.ttArray[i];
        // A skipped shot still uses up its index, so the S- numbers match places in ttArray and
        // may have gaps.
        if (shot.traceSetID < 0)
            continue;
        if (!line.lonLat(shot.shotPos2d.x - *minX, &lon, &lat, why))
            return {};
        pointPlacemark(out, QStringLiteral("S-%1").arg(i), ShotIcon, lon, lat);
    }
    footer(out);
    return out.toUtf8();
}

QByteArray tomographyKml(const TomoDocument& doc, const ColorGradient& gradient, const QString& documentName,
                         const QString& description, std::string* why)
{
    const LineToWgs84 line(doc);
    const auto minX = lineOrigin(doc, line, why);
    if (!minX)
        return {};
    if (!exportcells::hasCells(doc)) {
        fail(why, "the project has no tomography grid");
        return {};
    }

    const Grid& grid = *doc.g;
    const double half = grid.aLato / 2.0;
    // Altitudes count up from the foot of the section. With 10 rows and a side of 2 the height is
    // 20, so row 0 spans 20 to 18 and row 9 spans 2 to 0.
    const double height = grid.righe * grid.aLato;
    const auto range = drawnVelocityRange(grid);

    QString out;
    header(out, documentName, description);
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        const GridCell& cell = grid.cells[i];
        if (!cell.to_be_draw)
            continue;
        const auto xc = exportcells::centreX(cell);
        if (!xc)
            continue;
        // The cell's x includes the grid offset while minX does not, so both are subtracted to get
        // the distance from the first geophone.
        const double centre = *xc - *minX - doc.xOffset;
        double lonA = 0.0, latA = 0.0, lonB = 0.0, latB = 0.0;
        // The left and right edges are converted separately, so the polygon follows the line's
        // direction on the map.
        if (!line.lonLat(centre - half, &lonA, &latA, why) || !line.lonLat(centre + half, &lonB, &latB, why))
            return {};

        const auto v = exportcells::velocity(cell);
        // The middle value remains when the range has no width, which also avoids a division by
        // zero. Otherwise the velocity is scaled linearly: 750 in a range of 500 to 1500 gives
        // 0.25.
        double t = 0.5;
        if (!v)
            t = 1.0;
        else if (range && range->second > range->first)
            t = (*v - range->first) / (range->second - range->first);
        const QColor c = gradient.getColor(t);

        // Cells are stored row by row, so integer division of the index by the column count gives
        // the row; index 7 with 3 columns lies in row 2.
        const int row = grid.col > 0 ? static_cast<int>(i) / grid.col : 0;
        const double top = height - row * grid.aLato;
        const double bottom = height - (row + 1) * grid.aLato;
        const auto corner = [](double lon, double lat, double alt) {
            return fixed10(lon) + QLatin1Char(',') + fixed10(lat) + QLatin1Char(',') + fixed10(alt);
        };
        QStringList ring;
        // The ring starts at the top of the edge with the larger longitude in both branches, so
        // its corners run in the same sense whichever way the line heads. The first corner is
        // repeated at the end because a LinearRing has to be closed.
        if (lonA >= lonB)
            ring = {corner(lonA, latA, top), corner(lonB, latB, top), corner(lonB, latB, bottom),
                    corner(lonA, latA, bottom), corner(lonA, latA, top)};
        else
            ring = {corner(lonB, latB, top), corner(lonA, latA, top), corner(lonA, latA, bottom),
                    corner(lonB, latB, bottom), corner(lonB, latB, top)};

        out += QStringLiteral("<Placemark>\r\n<Style><PolyStyle><color>") +
               kmlColor(c.red(), c.green(), c.blue()) +
               QStringLiteral("</color><colorMode>normal</colorMode><fill>1</fill><outline>0</outline>"
                              "</PolyStyle></Style>\r\n");
        out += QStringLiteral("<Polygon><altitudeMode>relativeToGround</altitudeMode><outerBoundaryIs><LinearRing>"
                              "<coordinates>\r\n");
        out += ring.join(QStringLiteral("\r\n"));
        out += QStringLiteral(" </coordinates></LinearRing></outerBoundaryIs></Polygon>\r\n</Placemark>\r\n");
    }
    footer(out);
    // The encoding has to agree with the UTF-8 named in the XML declaration that header writes.
    return out.toUtf8();
}

} // namespace kmlexport
