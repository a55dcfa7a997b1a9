// Borehole props of the section view.
#include "borehole_scene.h"

#include "borehole_drawing_rules.h"
#include "borehole_plot_renderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSet>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkBillboardTextActor3D.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkCoordinate.h>
#include <vtkImageData.h>
#include <vtkImageMapper.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkTextProperty.h>
#include <vtkUnsignedCharArray.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Appends one cell with points of its own, so neighbouring cells share no vertices. Exactly one
// colour tuple goes in per cell; makeBoreholeActor attaches the colours as cell data, so tuple n
// must belong to cell n.
void appendCell(BoreholeGeometryBuffer& buffer, std::initializer_list<std::array<double, 3>> corners, int red,
                int green, int blue)
{
    const vtkIdType first = buffer.points->GetNumberOfPoints();
    // The corner count is announced first, and exactly that many InsertCellPoint calls must
    // follow.
    buffer.cells->InsertNextCell(vtkIdType(corners.size()));
    vtkIdType id = first;
    for (const auto& p : corners) {
        buffer.points->InsertNextPoint(p[0], p[1], p[2]);
        buffer.cells->InsertCellPoint(id++);
    }
    // Without the clamp the cast would wrap: 256 would turn into 0.
    const unsigned char rgb[3] = {static_cast<unsigned char>(std::clamp(red, 0, 255)),
                                  static_cast<unsigned char>(std::clamp(green, 0, 255)),
                                  static_cast<unsigned char>(std::clamp(blue, 0, 255))};
    buffer.colors->InsertNextTypedTuple(rgb);
}

// Compares unscaled borehole coordinates, so call it before multiplying by the unit scale. With
// xMin 10, xMax 50 and reach 5 it accepts x from 5 to 55, both ends included; a null section
// accepts every borehole.
bool inSection(const Borehole& b, const BoreholeSectionRange* section)
{
    return !section || (b.x >= section->xMin - section->reach && b.x <= section->xMax + section->reach);
}

// Lines (or rows of dots) one family of hatch marks draws at most in a layer:
// a base typed far too deep spreads the marks wider instead of building
// millions of them.
constexpr double maxHatchMarks = 2000.0;

// The spacing of marks `step` apart over `extent`, widened when they would
// be more than maxHatchMarks.
double markSpacing(double extent, double step)
{
    // An extent of 100 with step 0.25 keeps 0.25, as 100 / 2000 is less; an extent of 10000 widens
    // the step to 5.
    return std::max(step, extent / maxHatchMarks);
}

// The marks at start + k * step for k from `first` up while they lie below
// `end`, counted before any is drawn.
struct HatchSteps {
    // Finds the last k whose mark lies strictly below `end`. From 0 with step 0.25 and end 1 the
    // estimate is ceil(4) - 1 = 3, which leaves out the mark at 1 itself.
    HatchSteps(double from, double spacing, double end, long long firstStep)
        : start(from), step(spacing), first(firstStep)
    {
        const double estimate = std::ceil((end - start) / step) - 1.0;
        // Starts as an empty range, so the callers' loops draw nothing if the constructor returns
        // early.
        last = first - 1;
        if (!(estimate <= 2.0 * maxHatchMarks))
            return; // not a number, or a spacing that markSpacing did not give
        // An estimate below first - 1 also becomes the empty range. The check above has already
        // bounded the value, so the cast cannot overflow.
        last = (long long)std::max(estimate, double(first - 1));
        // The division may round across one mark either way.
        if (at(last + 1) < end)
            ++last;
        if (last >= first && !(at(last) < end))
            --last;
    }
    // Multiplies instead of adding the step repeatedly, so rounding errors do not build up along
    // the marks.
    double at(long long k) const { return start + double(k) * step; }
    double start, step;
    long long first, last = 0;
};

// A label waiting for its place in the stack above a borehole. stackHeight is the number of pixels
// the next label up must clear.
struct PendingLabel {
    vtkSmartPointer<vtkBillboardTextActor3D> actor;
    int stackHeight;
};

} // namespace

// Points are stored as doubles because VTK's default of float would round large map coordinates.
// Three unsigned char components let the mapper take the tuples directly as RGB.
BoreholeGeometryBuffer::BoreholeGeometryBuffer()
    : points(vtkSmartPointer<vtkPoints>::New()), cells(vtkSmartPointer<vtkCellArray>::New()),
      colors(vtkSmartPointer<vtkUnsignedCharArray>::New())
{
    points->SetDataTypeToDouble();
    colors->SetNumberOfComponents(3);
    colors->SetName("colors");
}

vtkIdType BoreholeGeometryBuffer::cellCount() const
{
    return cells->GetNumberOfCells();
}

void addColoredLine(BoreholeGeometryBuffer& buffer, double x1, double y1, double x2, double y2, int red, int green,
                    int blue, double z)
{
    appendCell(buffer, {{x1, y1, z}, {x2, y2, z}}, red, green, blue);
}

// The corners run around the rectangle in order; swapping two of them would make the outline cross
// itself.
void addColoredQuad(BoreholeGeometryBuffer& buffer, double x1, double y1, double x2, double y2, int red, int green,
                    int blue, double z)
{
    appendCell(buffer, {{x1, y1, z}, {x2, y1, z}, {x2, y2, z}, {x1, y2, z}}, red, green, blue);
}

// Draws the marks of one layer over the rectangle x0..x1, y0..y1, where y0 is the lower edge. 9
// gives horizontal lines, 10 vertical, 11 both, 12 rising diagonals, 13 falling, 14 both, and 7
// square dots; other values add nothing. Lines go to lineBuffer, dots to fillBuffer.
void addHatchPattern(BoreholeGeometryBuffer& lineBuffer, BoreholeGeometryBuffer& fillBuffer, int pattern, double x0,
                     double y0, double x1, double y1, int red, int green, int blue)
{
    const double W = x1 - x0;
    // The comparisons are negated so that NaN is rejected along with empty and reversed
    // rectangles.
    if (pattern == 1 || !(W > 0) || !(y1 - y0 > 0) || !std::isfinite(W) || !std::isfinite(y1 - y0))
        return;
    const QColor hatch = BoreholePlotRenderer::stratumHatchColour(red, green, blue);
    const int r = hatch.red(), g = hatch.green(), b = hatch.blue();
    // Higher than the 0.2 that addBoreholeActors gives the layer fill, which keeps the marks from
    // coinciding with it.
    const double z = 0.3;
    // The spacing follows the column width and not the layer thickness, so layers of one borehole
    // match unless markSpacing widens it. A width of 1 gives 0.25, a width of 0.4 the minimum of
    // 0.15.
    const double p = std::max(0.25 * W, 0.15);
    const double H = y1 - y0;
    if (pattern == 9 || pattern == 11) {
        // k starts at 1 because mark 0 would fall on the edge. With spacing 0.25 a layer 1 thick
        // gets lines at 0.25, 0.5 and 0.75, and one no thicker than 0.25 gets none.
        const HatchSteps rows(y0, markSpacing(H, p), y1, 1);
        for (long long k = rows.first; k <= rows.last; ++k)
            addColoredLine(lineBuffer, x0, rows.at(k), x1, rows.at(k), r, g, b, z);
    }
    if (pattern == 10 || pattern == 11) {
        const HatchSteps columns(x0, markSpacing(W, p), x1, 1);
        for (long long k = columns.first; k <= columns.last; ++k)
            addColoredLine(lineBuffer, columns.at(k), y0, columns.at(k), y1, r, g, b, z);
    }
    // Diagonals y = x + c (rising) and y = c - x (falling), c stepped across
    // the rectangle.
    const double q = markSpacing(H + W, std::sqrt(2.0) * p);
    if (pattern == 12 || pattern == 14) {
        // c runs from the line through the lower right corner to the one through the upper left.
        // Stepping c by sqrt(2) * p puts the lines p apart measured at right angles.
        const HatchSteps rising(y0 - x1, q, y1 - x0, 1);
        for (long long k = rising.first; k <= rising.last; ++k) {
            const double c = rising.at(k);
            // Clips the line to the rectangle. In a unit square with c = -0.646 it runs from
            // (0.646, 0) to (1, 0.354).
            const double xa = std::max(y0 - c, x0), xb = std::min(y1 - c, x1);
            if (xb > xa)
                addColoredLine(lineBuffer, xa, xa + c, xb, xb + c, r, g, b, z);
        }
    }
    if (pattern == 13 || pattern == 14) {
        // Here c runs from the lower left corner to the upper right one.
        const HatchSteps falling(x0 + y0, q, x1 + y1, 1);
        for (long long k = falling.first; k <= falling.last; ++k) {
            const double c = falling.at(k);
            // The left end is where the line meets the top edge or the left side, the right end
            // where it meets the bottom edge or the right side.
            const double xa = std::max(c - y1, x0), xb = std::min(c - y0, x1);
            if (xb > xa)
                addColoredLine(lineBuffer, xa, c - xa, xb, c - xb, r, g, b, z);
        }
    }
    if (pattern == 7) {
        // Half the side of a dot: 0.0375 for a column 1 wide, capped at 0.08 for wide columns.
        const double half = std::min(0.08, 0.15 * p);
        const double py = markSpacing(H, p), px = markSpacing(W, p);
        // Starting half a spacing in, with k from 0, centres the dots: a width of 1 gives 0.125,
        // 0.375, 0.625 and 0.875. As p is at least a quarter of the width, a row has about four
        // dots at most, which also bounds the total.
        const HatchSteps rows(y0 + py / 2, py, y1, 0), columns(x0 + px / 2, px, x1, 0);
        for (long long j = rows.first; j <= rows.last; ++j)
            for (long long i = columns.first; i <= columns.last; ++i) {
                const double cx = columns.at(i), cy = rows.at(j);
                addColoredQuad(fillBuffer, cx - half, cy - half, cx + half, cy + half, r, g, b, z);
            }
    }
}

// Wraps a whole buffer in one actor. The poly data refers to the buffer's VTK objects and keeps
// them alive after the buffer is gone, so don't append to a buffer once its actor is made.
vtkSmartPointer<vtkActor> makeBoreholeActor(const BoreholeGeometryBuffer& buffer, bool asLines, double lineWidth)
{
    auto poly = vtkSmartPointer<vtkPolyData>::New();
    poly->SetPoints(buffer.points);
    if (asLines)
        poly->SetLines(buffer.cells);
    else
        poly->SetPolys(buffer.cells);
    poly->GetCellData()->SetScalars(buffer.colors);
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(poly);
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    actor->GetProperty()->SetLineWidth(float(lineWidth));
    // Unlit, so the colours show as given whatever the lights and the camera angle.
    actor->GetProperty()->SetLighting(false);
    return actor;
}

vtkSmartPointer<vtkBillboardTextActor3D> makeBoreholeLabel(const std::string& text, double x, double y, int fontSize,
                                                          bool bold, bool leftAligned)
{
    auto label = vtkSmartPointer<vtkBillboardTextActor3D>::New();
    label->SetInput(text.c_str());
    label->SetPosition(x, y, 0.3);
    vtkTextProperty* p = label->GetTextProperty();
    p->SetFontSize(fontSize);
    p->SetColor(0.1, 0.1, 0.1);
    // The anchor is the bottom of the text, so the display offsets set in addBoreholeActors
    // measure up to each label's lower edge.
    p->SetVerticalJustificationToBottom();
    if (leftAligned)
        p->SetJustificationToLeft();
    else
        p->SetJustificationToCentered();
    p->SetBold(bold);
    return label;
}

// Gathers the geometry of all drawn boreholes into three buffers, which become at most three
// actors however many boreholes there are; labels get one actor each. Borehole lengths are
// multiplied by unitScale on the way in, while textScale affects just fonts, label spacing and the
// legend.
void addBoreholeActors(vtkSmartPointer<vtkRenderer> renderer, const BoreholeSet& boreholeSet, double unitScale,
                       double textScale, double labelOffset, const BoreholeSectionRange* section)
{
    if (!renderer || boreholeSet.boreholes.empty())
        return;
    // Zero, negative and NaN scales fall back to 1.
    const double u = unitScale > 0 ? unitScale : 1.0;
    const double s = textScale > 0 ? textScale : 1.0;
    BoreholeGeometryBuffer fill, thin, thick;
    std::vector<vtkSmartPointer<vtkBillboardTextActor3D>> labels;
    // Pixel sizes with lower limits: at text scale 1 they are 14, 10, 3 and 4, at 0.5 they stop at
    // 10, 8, 2 and 3.
    const int idFont = std::max(10, int(14 * s));
    const int logFont = std::max(8, int(10 * s));
    const int gap = std::max(2, int(3 * s));
    const int lowest = std::max(3, int(4 * s));

    for (const Borehole& b : boreholeSet.boreholes) {
        if (!b.visible)
            continue;
        if (!inSection(b, section))
            continue;
        const double D = boreholeDrawDepth(b);
        if (!(D > 0))
            continue;
        // Depths count downward from b.z, so y is (z - depth) * u. With z 100, depth 30 and u 2
        // the column runs from y 200 down to 140.
        const double xc = b.x * u, yc = b.z * u;
        const double h = (b.columnWidth > 0 ? b.columnWidth : 1.0) * 0.5 * u;
        const double xl = xc - h, xr = xc + h, yb = (b.z - D) * u;
        for (const BoreholeStratLayer& l : b.layers) {
            // Skips layers without thickness and guarantees yBase < yTop, the corner order
            // addHatchPattern needs.
            if (!(l.base > l.top))
                continue;
            const double yTop = (b.z - l.top) * u, yBase = (b.z - l.base) * u;
            addColoredQuad(fill, xl, yBase, xr, yTop, l.red, l.green, l.blue, 0.2);
            addHatchPattern(thin, fill, l.pattern, xl, yBase, xr, yTop, l.red, l.green, l.blue);
            addColoredLine(thick, xl, yTop, xr, yTop, 30, 30, 30, 0.3);
            addColoredLine(thick, xl, yBase, xr, yBase, 30, 30, 30, 0.3);
        }
        // The sides follow the full drawing depth and not the layers, so a stretch without a layer
        // still shows as an open column. A borehole with no layers becomes a centre line with a
        // short tick at each end.
        if (!b.layers.empty()) {
            addColoredLine(thick, xl, yc, xl, yb, 30, 30, 30, 0.3);
            addColoredLine(thick, xr, yc, xr, yb, 30, 30, 30, 0.3);
        } else {
            addColoredLine(thick, xc, yc, xc, yb, 30, 30, 30, 0.3);
            addColoredLine(thick, xc - h / 2, yc, xc + h / 2, yc, 30, 30, 30, 0.3);
            addColoredLine(thick, xc - h / 2, yb, xc + h / 2, yb, 30, 30, 30, 0.3);
        }

        const double ya = (b.z + std::max(labelOffset, 0.0)) * u;
        // Filled from top to bottom, the borehole's id first and then its logs; the offsets are
        // given out in reverse further down.
        std::vector<PendingLabel> own;
        own.push_back({makeBoreholeLabel(b.id, xc, ya, idFont, true, false), idFont + gap});

        // The first log starts 0.3 units right of the column, or of the tick when there are no
        // layers. xlog then moves on past each log drawn; a skipped log takes no room.
        double xlog = xc + (b.layers.empty() ? h / 2 : h) + 0.3 * u;
        for (const BoreholeLog& log : b.logs) {
            if (!log.visible || log.samples.empty())
                continue;
            const double P = logFullScale(log);
            const double w = std::max(log.plotWidth, 0.5) * u;
            const double B = logBottomDepth(log);
            const double yB = (b.z - B) * u;
            addColoredLine(thin, xlog, yc, xlog + w, yc, 150, 150, 150, 0.3);
            addColoredLine(thin, xlog, yB, xlog + w, yB, 150, 150, 150, 0.3);
            addColoredLine(thin, xlog, yc, xlog, yB, 150, 150, 150, 0.3);
            addColoredLine(thin, xlog + w, yc, xlog + w, yB, 150, 150, 150, 0.3);
            // Plots the magnitude, cut off at full scale. With P = 50 and w = 2, a value of -25
            // lands at xlog + 1 and 80 at xlog + 2.
            auto xOf = [&](double v) { return xlog + std::min(std::abs(v), P) / P * w; };
            if (log.style == 0) {
                for (const BoreholeLogBar& bar : logHistogramBars(log)) {
                    const double xv = xOf(bar.value);
                    // A bar of zero width would add a degenerate quad.
                    if (xv > xlog)
                        addColoredQuad(fill, xlog, (b.z - bar.bottom) * u, xv, (b.z - bar.top) * u, log.red, log.green,
                                       log.blue, 0.2);
                }
            } else {
                // Written as i + 1 < size because size() - 1 would wrap for an unsigned zero. A
                // single sample yields no segment.
                for (size_t i = 0; i + 1 < log.samples.size(); ++i)
                    addColoredLine(thick, xOf(log.samples[i].value), (b.z - log.samples[i].depth) * u,
                                   xOf(log.samples[i + 1].value), (b.z - log.samples[i + 1].depth) * u, log.red,
                                   log.green, log.blue, 0.3);
            }
            std::string text = log.name;
            if (!log.unit.empty())
                text += " [" + log.unit + "]";
            char scaleText[32];
            // Four significant digits: a full scale of 12.34567 reads " 0-12.35". snprintf cuts
            // off at the buffer's size.
            std::snprintf(scaleText, sizeof scaleText, " 0-%.4g", P);
            text += scaleText;
            auto label = makeBoreholeLabel(text, xlog, ya, logFont, false, true);
            label->GetTextProperty()->SetColor(log.red / 255.0, log.green / 255.0, log.blue / 255.0);
            own.push_back({label, logFont + gap});
            xlog += w + 0.5 * u;
        }
        // Stacks the labels from the bottom, since they share one anchor height. At text scale 1
        // with two logs, the last log sits 4 pixels up, the first 17 and the id 30.
        int offset = lowest;
        for (auto it = own.rbegin(); it != own.rend(); ++it) {
            it->actor->SetDisplayOffset(0, offset);
            offset += it->stackHeight;
        }
        for (const PendingLabel& l : own)
            labels.push_back(l.actor);
    }

    // Empty buffers get no actor.
    if (fill.cellCount() > 0)
        renderer->AddActor(makeBoreholeActor(fill, false, 1.0));
    if (thin.cellCount() > 0)
        renderer->AddActor(makeBoreholeActor(thin, true, 1.0));
    if (thick.cellCount() > 0)
        renderer->AddActor(makeBoreholeActor(thick, true, 2.0));
    for (const auto& label : labels)
        renderer->AddActor(label);
    if (boreholeSet.showStratigraphyLegend)
        addBoreholeLegend(renderer, boreholeSet, section, s, u);
}

// Lists the distinct layers of the visible boreholes in the section, in order of first appearance.
std::vector<BoreholeLegendEntry> boreholeLegendEntries(const BoreholeSet& boreholeSet,
                                                       const BoreholeSectionRange* section)
{
    std::vector<BoreholeLegendEntry> entries;
    QSet<QString> keys;
    for (const Borehole& b : boreholeSet.boreholes) {
        if (!b.visible || !inSection(b, section))
            continue;
        for (const BoreholeStratLayer& l : b.layers) {
            // Identity prefers the code while the shown text prefers the description. Layers with
            // equal code, colours and pattern therefore share one entry, which carries the first
            // one's description.
            const std::string name = l.code.empty() ? l.description : l.code;
            // The arg calls apply to the literal before the name is joined on, so a "%1" inside a
            // name is left alone. One code in two colours gives two entries.
            const QString key = QString::fromStdString(name) + QStringLiteral("|%1,%2,%3,%4")
                                                                   .arg(l.red)
                                                                   .arg(l.green)
                                                                   .arg(l.blue)
                                                                   .arg(l.pattern);
            if (keys.contains(key))
                continue;
            keys.insert(key);
            std::string text = !l.description.empty() ? l.description : l.code;
            // A nameless layer is numbered by its place in the legend, so the third entry reads
            // "Layer 3".
            if (text.empty())
                text = "Layer " + std::to_string(entries.size() + 1);
            entries.push_back({text, l.red, l.green, l.blue, l.pattern});
        }
    }
    return entries;
}

namespace {

// Used for both the picture and its margin, so the two agree: 0.1 becomes 0.25, 40 becomes 16, and
// zero, negative or non-finite values become 1.
double legendScale(double scale)
{
    return std::isfinite(scale) && scale > 0 ? std::clamp(scale, 0.25, 16.0) : 1.0;
}

} // namespace

// Draws the entries as a table filled column by column. Returns a null image when there are no
// entries, which addBoreholeLegend tests for.
QImage boreholeLegendImage(const std::vector<BoreholeLegendEntry>& entries, int viewportHeight, double scale)
{
    if (entries.empty())
        return {};
    // Laid out as in a view at scale 1, every length times the scale. The
    // texts are measured in the font they are drawn in, on the picture
    // itself: an enlarged picture's glyphs are not the small font's
    // enlarged, and a longer text than measured would run over the frame.
    const double k = legendScale(scale);
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QFont font;
    font.setPixelSize(std::max(1, int(std::lround(13 * k))));
    const QFontMetrics metrics(font, &probe);
    const double unit = k;
    // The swatch grows with the font, and the row pitch rp follows the taller of swatch and text,
    // so rows cannot overlap.
    const double sh = std::max(16 * unit, metrics.height() - 2 * unit);
    const double lh = std::max(sh, double(metrics.height()));
    const double rp = lh + 7 * unit;
    double tw = 0;
    for (const BoreholeLegendEntry& e : entries)
        tw = std::max(tw, double(metrics.horizontalAdvance(QString::fromStdString(e.text))));
    // A view height not yet known (0 or less) counts as 600, scaled.
    const double vh = viewportHeight > 0 ? viewportHeight : 600 * unit;
    const double available = std::max(3 * rp, std::trunc(0.6 * vh));
    // With a font height of 16 at scale 1, rp is 23; a view 600 high allows 360, and (360 - 16) /
    // 23 gives 14 rows. 30 entries then need (30 + 13) / 14 = 3 columns.
    const int perColumn = std::max(1, int((available - 16 * unit) / rp));
    const int count = int(entries.size());
    const int columns = std::max(1, (count + perColumn - 1) / perColumn);
    const int rows = columns == 1 ? count : perColumn;

    // The 46 is an 8 margin, the 30 wide swatch and another 8 before the text.
    const double column = tw + 46 * unit;
    QImage image(int(std::ceil(columns * column + 8 * unit)), int(std::ceil(rows * rp + 16 * unit)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 255, 255, 230));
    QPainter painter(&image);
    painter.setFont(font);
    const double pen = std::max(1.0, std::round(unit));
    painter.setPen(QPen(QColor(55, 55, 55), pen));
    // Inset by half the pen, because a stroke is centred on its path and would otherwise be cut at
    // the image edge.
    painter.drawRect(QRectF(pen / 2, pen / 2, image.width() - pen, image.height() - pen));
    for (int i = 0; i < count; ++i) {
        const BoreholeLegendEntry& e = entries[size_t(i)];
        // Integer division picks the column and the remainder the row: with 14 rows, entry 20 goes
        // to column 1, row 6.
        const double x = column * (i / rows);
        const double y = rp * (i % rows) + 8 * unit;
        const QRectF swatch(x + 8 * unit, y + (rp - sh) / 2, 30 * unit, sh);
        BoreholePlotRenderer::fillStratum(painter, swatch, e.red, e.green, e.blue, e.pattern);
        painter.setPen(QPen(Qt::black, pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
        painter.drawText(QRectF(x + 46 * unit, y, tw, lh + 7 * unit), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(e.text));
    }
    return image;
}

// Turns the legend picture into a 2D actor measured in pixels, so it keeps its size while the view
// zooms.
void addBoreholeLegend(vtkSmartPointer<vtkRenderer> renderer, const BoreholeSet& boreholeSet,
                       const BoreholeSectionRange* section, double scale, double unitScale)
{
    if (!renderer)
        return;
    const int* size = renderer->GetSize();
    // RGBA8888 has the byte order of VTK's four components and undoes the premultiplied alpha. A
    // null picture stays null through the conversion, so the test below still works.
    const QImage image = boreholeLegendImage(boreholeLegendEntries(boreholeSet, section), size ? size[1] : 0, scale)
                             .convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull())
        return;
    // VTK images start at the bottom row.
    auto data = vtkSmartPointer<vtkImageData>::New();
    data->SetDimensions(image.width(), image.height(), 1);
    data->AllocateScalars(VTK_UNSIGNED_CHAR, 4);
    auto* out = static_cast<unsigned char*>(data->GetScalarPointer());
    for (int row = 0; row < image.height(); ++row)
        std::copy_n(image.constScanLine(image.height() - 1 - row), size_t(image.width()) * 4,
                    out + size_t(row) * size_t(image.width()) * 4);
    auto mapper = vtkSmartPointer<vtkImageMapper>::New();
    mapper->SetInputData(data);
    // Window 255 around level 127.5 spans 0 to 255, so the mapper leaves the colour values
    // unchanged.
    mapper->SetColorWindow(255);
    mapper->SetColorLevel(127.5);
    auto actor = vtkSmartPointer<vtkActor2D>::New();
    actor->SetMapper(mapper);
    const int corner = int(std::lround(12 * legendScale(scale)));
    actor->SetDisplayPosition(corner, corner);
    if (section && section->hasBottom) {
        // In the section's own corner: the view's corner holds the axes' labels.
        const double u = unitScale > 0 ? unitScale : 1.0;
        // With a reference coordinate, the display position set above becomes a pixel offset from
        // this world point, so the legend follows the section's lower left corner as the view
        // moves. The point needs the same unit scale as the geometry.
        auto at = vtkSmartPointer<vtkCoordinate>::New();
        at->SetCoordinateSystemToWorld();
        at->SetValue(section->xMin * u, section->yMin * u, 0.0);
        actor->GetPositionCoordinate()->SetReferenceCoordinate(at);
    }
    renderer->AddViewProp(actor);
}
