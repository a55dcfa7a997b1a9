#pragma once
// Files of the velocity section for reports and drawings: a PNG picture with
// a title band, an SVG document (raster section, vector axes, labels and
// scale bar in editor layers) and an AutoCAD 2000 DXF drawing (raster
// section and scale bar beside it, vector axes and texts). Every writer works
// on a SectionScene without touching what a view on it shows, writes its
// files atomically and returns an empty text on success or the reason of the
// failure.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class SectionScene;

struct SectionExportOptions {
    int mode = 5;
    QColor background = QColor(255, 255, 255);
    bool equidistantLabels = true;
    bool horizontalColorBar = false;
    int width = 4096;
    double fontScale = 1.0;
    // The second picture writer: the section framed with room around it,
    // then cut to what was drawn and set in margins of 60 pixels.
    bool newEngine = false;
};

// Whole-number tick values from a to b, about `count` of them, at least 1 apart.
std::vector<double> niceTickValues(double a, double b, int count);

// Title of a mode on exported pictures: never empty.
QString exportModeTitle(int mode);
// Document title, mode title and misfit as the SVG and DXF carry them.
QString exportTitle(SectionScene& scene, int mode);

// Section raster size for a requested width and a drawing of spanX by
// spanY metres, one scale across and down: W = max(512, width), H about W *
// spanY / spanX (256 to 16384), rounded up to whole magnified window rows;
// and the off-screen window and magnification that produce it.
struct RasterPlan {
    int width = 0, height = 0;
    int windowWidth = 0, windowHeight = 0;
    int magnification = 1;
};
RasterPlan planRaster(int requestedWidth, double spanX, double spanY);

// The model rectangle (metres, y up) that a section raster shows.
struct RasterFrame {
    double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
    double dx() const { return xmax - xmin; }
    double dy() const { return ymax - ymin; }
};

// Text size factor of the SVG and DXF pages: 1 up to a 1600-pixel section,
// growing with the page up to 3, so that texts keep their share of the page.
double pageTextScale(int sectionWidth);

// The PNG picture: the whole scene of the mode (axes, scale bar) `width`
// pixels wide with a title band on top. Null with `error` set on failure.
QImage renderSectionPicture(SectionScene& scene, const SectionExportOptions& options, QString* error);

// Height of the title band above a picture written with these options.
int sectionTitleBandHeight(const SectionExportOptions& options);

// The box of the pixels that differ from the background (channels compared
// in hundredths); empty when there are none.
QRect pictureContentBox(const QImage& image, const QColor& background);
// The content of a picture, scaled to fit within width - 120 x height - 120
// keeping its shape, on the background with 60 pixels all round.
QImage cropToContent(const QImage& picture, const QColor& background, int width, int height);

QString writeSectionPng(SectionScene& scene, const QString& path, const SectionExportOptions& options);
QString writeSectionSvg(SectionScene& scene, const QString& path, const SectionExportOptions& options);
// Writes `path` and, beside it, base name + "_profile.png" and "_scalarbar.png".
QString writeSectionDxf(SectionScene& scene, const QString& path, const SectionExportOptions& options);
// The pictures writeSectionDxf puts beside `path`: the section, then the scale bar.
QStringList sectionDxfCompanions(const QString& path);

// The drawings of the section that the main window's Export menu offers, one
// row per format in menu order. The menu entry, its enabled state, the save
// dialog and the writer all come from the row, so that a format is added by
// adding a row. The texts are the window's source texts, translated in its
// context where they are shown.
struct SectionFileFormat {
    const char* action;  // object name of the menu action
    const char* menuText;
    const char* caption; // of the save dialog and of the report
    const char* filter;  // of the save dialog
    const char* suffix;  // appended unless the name ends with it in any letter case
    QString (*write)(SectionScene& scene, const QString& path, const SectionExportOptions& options);
    // Files the writer puts beside `path`; null when it writes that file alone.
    QStringList (*companions)(const QString& path);
};
const std::vector<SectionFileFormat>& sectionFileFormats();
// The row whose menu action has this object name; null when none has.
const SectionFileFormat* sectionFileFormat(const QString& action);
// The name chosen in the save dialog with the format's suffix.
QString withSectionFileSuffix(const SectionFileFormat& format, const QString& name);

// Writes bytes through a temporary file renamed over `path`; empty on success.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);
// PNG bytes of a picture (empty on failure).
QByteArray encodePng(const QImage& image);
QString saveImageAtomically(const QImage& image, const QString& path);
