#pragma once
// The project report for the client: a title block with the date and project
// name, the traveltime diagram, one seismogram per recorded shot, the chosen
// views of the velocity section and the tables of geophones and picks.
// Written as PDF (one section per page, the table on a last A3 page) or as an
// OpenDocument text (one flowing document).
//
// The pictures come from a provider the caller hands in (the traveltime and
// seismogram painters, the section's off-screen renderer); fallbackFigure
// draws a plain stand-in where no provider is given.

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class TomoDocument;

namespace report {

enum class FigureKind { TravelTimes, Traces, Section };

// How the pictures of the velocity section look.
struct SectionLook {
    QColor background = QColor(235, 235, 235);
    bool equidistantLabels = false;
    bool horizontalColorBar = true;
    bool newEngine = true;
    double fontScale = 1.0;
    int labelDensity = 1; // contour labels: 0 fewer, 1 normal, 2 more
};

// One picture the report needs.
struct FigureRequest {
    FigureKind kind = FigureKind::TravelTimes;
    int shot = -1;        // Traces: index of the shot in ttArray
    int traceSet = -1;    // Traces: its trace set
    int displayMode = 0;  // Section: display mode of the section view
    QSize size;           // pixels wanted (a section may come back in its own aspect)
    bool monochrome = false;
    SectionLook look;     // Section: the chosen look
};

// Returns the picture, or a null image when it cannot draw it (the report
// then uses fallbackFigure).
using FigureProvider = std::function<QImage(const FigureRequest&)>;

// A plain picture for a request: for the traveltimes a plot of the picks of
// every shot against geophone position, otherwise a framed caption.
QImage fallbackFigure(const TomoDocument& doc, const FigureRequest& request);

// Display modes of the section views a report can hold, in report order.
const std::vector<int>& sectionModes();
// Heading of a section view (translated).
QString sectionHeading(int displayMode);

struct Content {
    bool travelTimes = false;
    bool traces = false;
    std::vector<int> sections; // display modes, shown in the order of sectionModes()
    SectionLook look;          // of the section pictures
    QString projectName;       // no project line when empty
    QDateTime date = QDateTime::currentDateTime();
};

// Told before each picture and before the tables, with the steps done and
// their total; returning false stops the report (nothing is written).
using Progress = std::function<bool(int done, int total)>;

// Number of steps a report of this content takes (pictures and tables).
int stepCount(const TomoDocument& doc, const Content& content);

// Writes the report through a temporary file; false, with the reason, when it
// could not be built or written or was stopped (the target then stays as it was).
bool writePdf(const std::string& path, const TomoDocument& doc, const Content& content,
              const FigureProvider& figures, std::string* why = nullptr, const Progress& progress = {});
bool writeOdt(const std::string& path, const TomoDocument& doc, const Content& content,
              const FigureProvider& figures, std::string* why = nullptr, const Progress& progress = {});

} // namespace report
