#pragma once
// The refraction exports: the stacked velocity / profile picture and the GRM
// report (title, method, data summary and pick statistics, three figures and
// the results table) as PDF or OpenDocument Text.

#include <QCoreApplication>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <map>

class QPainter;
class QTextDocument;
class refractionDataStructure;

// Paints a whole plot onto a painter at width x height.
using PlotPainter = std::function<void(QPainter& painter, int width, int height)>;

// 1500 x 1666: the velocity plot on top, the profile below, 833 high each.
QImage composeRefractionImage(const PlotPainter& velocity, const PlotPainter& profile);

// Pixel size of a report figure: 2400 wide with the height following the
// section's proportions (at least `smallestHeight`), or 1800 high and
// narrower for deep sections; 2400 x 1500 without results.
QSizeF reportFigureSize(const refractionDataStructure* record, double smallestHeight);

// The smallest height of the report's velocity and profile figures: a
// quarter of their width, so that a long, shallow line keeps room for its
// plot between the axes, the title and the legend (a section drawn to scale
// any higher keeps its own height).
constexpr double kReportFigureLeastHeight = 600.0;

// The plot painted into an image of the figure's pixel size. Tall figures are
// laid out at up to half that size and drawn enlarged, so their texts stay
// legible in the report; memory stays at one image of the figure's size.
QImage renderReportFigure(const PlotPainter& plot, QSizeF size);

struct PickStatistics {
    std::map<int, long> perLayer; // layer number -> picks
    long unassigned = 0;
    long total() const;
    long assigned() const;
    // "95.0" style percentage, or "n/a" when the record holds no pick.
    QString successRate() const;
};
PickStatistics pickStatistics(const refractionDataStructure& record);

struct GrmReportInput {
    const refractionDataStructure* record = nullptr; // may be null
    int shotCount = -1;                               // shots of the document, -1 without one
    QImage velocityFigure;
    QImage profileFigure;
    QImage travelTimeFigure;
};

// Whether the record holds GRM results for the report's table: depths of the
// first refractor and the receiver positions they belong to.
bool hasGrmResults(const refractionDataStructure* record);

// Fills `doc` with the report; without results its table is left out and a
// sentence says so (noGrmResultsText).
void buildGrmReport(QTextDocument& doc, const GrmReportInput& input);

// The report's sentence in place of a table without results.
QString noGrmResultsText();

enum class GrmReportFormat { Pdf, Odt };

// The format of a chosen report name: its suffix when it is pdf or odt (any
// case), else the selected filter decides (PDF unless it names *.odt) and the
// matching extension is appended (`added` set).
GrmReportFormat reportFormatForPath(QString& path, const QString& selectedFilter, bool* added);

// Writes the report; false with a message when the file cannot be written.
bool writeGrmReportPdf(QTextDocument& doc, const QString& path, QString* error);
bool writeGrmReportOdt(QTextDocument& doc, const QString& path, QString* error);

class GrmReportTexts {
    Q_DECLARE_TR_FUNCTIONS(GrmReportTexts)
};
