#pragma once
// Draws the elements of a print layout onto any QPainter from the project data
// of its RenderContext: the editor's items, the page exports and the pictures
// of the word-processor exports all go through it. No state but the context.

#include "print_layout.h"
#include "render_context.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class ColorPalette;

namespace printlayout {

struct ExportPage;

// A spread-geometry table laid out in a rectangle.
struct GeometryTableLayout {
    int columns = 1;
    double columnWidth = 0.0;
    double rowHeight = 0.0;
    double headerHeight = 0.0;
    int rowsPerColumn = 0;
    int capacity = 0;
};

// One legend entry.
struct LegendEntry {
    enum Kind { Geophone = 0, Shot = 1, Line = 2, Swatch = 3 };
    int kind = Swatch;
    QString label;
    QColor color;
    int pattern = 1; // Qt brush style of swatches
};

// Display mode of a tomographic profile: codes the section view does not draw
// become 5 (velocity), 27 becomes 25 (AI filtered model).
int effectiveShowType(int showType);
// AI display modes (filtered model and difference map).
bool isAiShowType(int mode);
bool isAiDifferenceShowType(int mode);
// Data family of a display mode.
SectionFamily sectionFamilyOf(int showType);
// True for the families whose values are velocities, shown in feet per
// second in feet (the velocity, the vertical gradient, the Laplacian and the
// AI model and difference map, as the section view converts them).
bool isVelocityValuedFamily(SectionFamily family);
// Longest side of the pictures of traces, traveltimes and refraction profiles;
// a larger element (a whole sheet at a high resolution) gets a picture of
// this size that is scaled up when drawn, instead of gigabytes of pixels.
constexpr int maxPictureSide = 8192;
// The rectangle's size to the nearest whole pixel, within maxPictureSide.
QSize pictureSize(const QSizeF& size);

class LayoutRenderer {
public:
    LayoutRenderer() = default;
    explicit LayoutRenderer(RenderContext context) : ctx(std::move(context)) {}

    const RenderContext& context() const { return ctx; }
    void setContext(const RenderContext& context) { ctx = context; }
    // The exporter's page: shot index and table row offset of the context.
    void applyExportPage(const ExportPage& page);

    // ---- Drawing.
    // The element with its frame (rotation, opacity, background, border) at its
    // place on the page; `scale` is device units per millimetre.
    void drawElement(QPainter& painter, const LayoutElement& element, double scale,
                     const PrintLayout* layout) const;
    // Only the content, into `rect` (device units) at `dpi`.
    void renderElement(QPainter& painter, const LayoutElement& element, const QRectF& rect, double dpi,
                       const PrintLayout* layout) const;
    // Only the content, into `rect` given in millimetres of the painter's
    // coordinates, laid out at paperDpi: texts and lines keep the sizes they
    // have on an exported page, whatever the painter's zoom (editor items).
    void renderElementMm(QPainter& painter, const LayoutElement& element, const QRectF& rect,
                         const PrintLayout* layout) const;
    // Resolution of that layout: the export's usual one.
    static constexpr double paperDpi = 300.0;
    // The content on a transparent image; null for a size below 2 pixels or an
    // element without width. With a resolution, the element is laid out at
    // it in its own size in millimetres and fitted to the image, as a page of
    // that resolution shows it; without, the resolution follows the width.
    QImage renderToImage(const LayoutElement& element, QSize size, const PrintLayout* layout,
                         double dpi = 0.0) const;
    // The grey box that stands in for missing data.
    static void drawPlaceholder(QPainter& painter, const QRectF& rect, const QString& message);

    // ---- Element kinds.
    void drawText(QPainter& painter, const LayoutElement& element, const QRectF& rect, double dpi,
                  const PrintLayout* layout) const;
    // Height in device units that a text element's lines take at `width`
    // (they may run on below the element's box).
    double textHeight(const LayoutElement& element, double width, double dpi, const PrintLayout* layout) const;
    void drawTitleBlock(QPainter& painter, const LayoutElement& element, const QRectF& rect, double dpi,
                        const PrintLayout* layout) const;
    void drawColorBar(QPainter& painter, const LayoutElement& element, const QRectF& rect, double dpi,
                      const PrintLayout* layout) const;
    static void drawImageElement(QPainter& painter, const LayoutElement& element, const QRectF& rect);
    static void drawShape(QPainter& painter, const LayoutElement& element, const QRectF& rect, double dpi);
    void drawLegend(QPainter& painter, const LayoutElement& element, const QRectF& rect, double dpi,
                    const PrintLayout* layout) const;
    static void drawLegendSymbol(QPainter& painter, const LegendEntry& entry, const QRectF& rect, double dpi);
    void drawSpreadGeometry(QPainter& painter, const LayoutElement& element, const QRectF& rect, double dpi,
                            const PrintLayout* layout) const;

    // ---- Pictures of the views.
    QImage renderTomographyImage(const LayoutElement& element, int targetWidth) const;
    QImage renderTracesImage(const LayoutElement& element, QSize size) const;
    QImage renderRefractionProfileImage(const LayoutElement& element, QSize size) const;
    void drawAiWatermark(QImage& image) const;

    // ---- Data of the elements.
    std::vector<LegendEntry> legendEntries(const LayoutElement& element) const;
    std::vector<GeometryRow> geometryRows(const LayoutElement& element) const;
    GeometryTableLayout geometryTableLayout(const LayoutElement& element, const QRectF& rect, double dpi) const;
    // The table of `rows` rows in the area below the title: when they do not
    // all fit, the rows leave a band of `noteBand` units at the bottom for the
    // overflow note.
    struct GeometryTableFit {
        GeometryTableLayout table;
        double noteBand = 0.0;
    };
    GeometryTableFit geometryTableFit(const LayoutElement& element, const QRectF& area, double dpi, int rows) const;
    // Rows of a spread-geometry table and how many fit on one page (at least 1).
    void geometryTablePaging(const LayoutElement& element, double dpi, int* totalRows, int* rowsPerPage,
                             const PrintLayout* layout = nullptr) const;
    // Colour-bar value range and whether it uses the diverging difference colours.
    void colorBarRange(const LayoutElement& element, const PrintLayout* layout, double* min, double* max,
                       bool* diverging) const;
    // Colour at fraction f (0..1) of a palette's gradient.
    static QColor paletteColorAt(const ColorPalette& palette, double f);

    // ---- Project look-ups.
    QStringList paletteNames() const;
    const ColorPalette* findPalette(const std::string& name) const;
    const ColorPalette* paletteFor(const DataBinding& binding) const;
    int datasetCount() const;
    bool tomographyAvailable() const;
    // The unit system of the context's length unit (1 in feet, else 0).
    int unitSystem() const;
    static QFont resolveFont(const std::string& family);
    // The installed family a stored family name stands for: the name itself
    // when installed, the system's family for a generic name such as
    // "Sans Serif", else empty.
    static QString installedFamily(const std::string& family);

    // ---- Placeholders and warnings.
    QString expandPlaceholders(const QString& text, const PrintLayout* layout) const;
    QStringList collectWarnings(const PrintLayout& layout) const;

private:
    // Font, alignment flags and expanded text of a text element at `dpi`.
    struct TextLayout {
        QFont font;
        int flags = 0;
        QString text;
    };
    TextLayout textLayout(const LayoutElement& element, double dpi, const PrintLayout* layout) const;

    RenderContext ctx;
};

} // namespace printlayout
