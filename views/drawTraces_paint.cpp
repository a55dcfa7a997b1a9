/*
 * Draws the selected shot as a picture: the time grid lies lowest, then the traces as wiggles,
 * over a cached colour image if that mode is on, then picks, sampling windows and computed times,
 * and last the axes and labels. paintEvent sets the range of exposed rows and calls draw, which
 * stores the plot size before anything maps times or lanes to pixels. A wiggle passes through
 * normOf and buildWiggle, whose shape in plot coordinates is blended into a pixel buffer or
 * stroked with the painter. The magnifier reuses the same drawing methods by swapping the members
 * they read (plot size, row range, drawn traces) and putting them back afterwards.
 */
#include "drawTraces.h"
#include "pick_states.h"

#include "plot_steps.h"
#include "shot_colours.h"
#include "tomodocument.h"
#include "units.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>

// Painting of one shot. Traces, marks and bands are drawn in plot
// coordinates (origin at the plot origin, clipped to the plot area); axes and
// labels around them. Nothing here writes files: paints happen at every mouse
// move.

namespace {

// Mean and norm of the finite samples: a NaN or infinite sample (a float
// record may hold one) is left out here and drawn on the baseline, so it
// does not flatten the whole trace.
struct Norm {
    double mean = 0.0;
    double norm = 0.0; // largest sample less the mean
};

// Only the upward extreme sets the norm, so a trough can be deeper than one norm: samples -6, 3, 3
// give mean 0 and norm 3. With no finite sample, or with all samples equal to the mean, the norm
// is 0 and buildWiggle refuses the trace.
Norm normOf(const TraceSamples& v)
{
    Norm n;
    double sum = 0.0;
    // lowest() and not min(), which is the smallest positive double and would win over a trace of
    // purely negative samples.
    double top = std::numeric_limits<double>::lowest();
    std::size_t count = 0;
    for (double x : v) {
        if (!std::isfinite(x))
            continue;
        sum += x;
        top = std::max(top, x);
        ++count;
    }
    if (count == 0)
        return n;
    n.mean = sum / static_cast<double>(count);
    n.norm = top - n.mean;
    return n;
}

// A sample as the wiggle plots it: a non-finite one at the mean (no deviation).
double plotted(const TraceSamples& v, std::size_t j, const Norm& n)
{
    return std::isfinite(v[j]) ? v[j] : n.mean;
}

// Colours of one wiggle trace.
struct WiggleStyle {
    QColor line;
    QColor negativeFill;
    QColor positiveFill;
    // Read by paintFills; drawSWaveTraces switches it off so that only the lobes to the right of
    // the baseline are shaded.
    bool fillNegative = true;
};

} // namespace

void drawTraces::paintEvent(QPaintEvent* e)
{
    // A true result ends the event here, before the colour mode, plot size or row range are
    // touched.
    if (freezeView.paint(*this))
        return;
    const QPalette& pal = palette();
    // Dark means that the window colour is darker than its text; print mode always counts as
    // light. draw and the trace colours read this member and do not work it out themselves.
    darkMode = !printMode && pal.color(QPalette::Window).value() < pal.color(QPalette::WindowText).value();
    const double w = width() - horizontalMarginTotal;
    const double h = height() - verticalMarginTotal;
    if (w < 1.0 || h < 1.0) {
        // Too small to draw, but the plot size is still stored, held to at least 1 so that the
        // members stay positive for code that divides or scales by them.
        plotWidth = std::max(w, 1.0);
        plotHeight = std::max(h, 1.0);
        return;
    }
    // Only the rows of the plot inside the exposed area are drawn (a zoomed
    // seismogram in its scroll area can be far taller than the screen).
    const QRect exposed = e->rect();
    // Row range in plot coordinates, two rows wider at both ends so that lines crossing the edge
    // of the exposed area are complete. If plotTop were 50, an exposed area from 100 to 299 would
    // give 48 to 251.
    rowFrom = exposed.top() - plotTop - 2.0;
    rowTo = exposed.bottom() - plotTop + 2.0;
    QPainter painter(this);
    draw(painter, w, h);
    // Unlimited again, so that drawing outside a paint event covers the whole plot. draw keeps its
    // exceptions to itself, so this reset is reached after a failure too.
    rowFrom = -std::numeric_limits<double>::infinity();
    rowTo = std::numeric_limits<double>::infinity();
}

// Paints the complete picture for a plot of w by h on the given painter. Exceptions end here,
// because Qt does not support throwing them through its event handling.
void drawTraces::draw(QPainter& painter, double w, double h)
{
    try {
        Shot s;
        // The methods below take the first trace and divide by the number of traces, so a shot
        // that cannot be resolved has to stop here.
        if (!resolveShot(traceSetIndex, s))
            return;
        if (!std::isfinite(w) || !std::isfinite(h) || w <= 1.0 || h <= 1.0)
            return;
        // The grid, axes and marks read these members and not w and h, so they are set before the
        // first drawing call.
        plotWidth = w;
        plotHeight = h;
        // Armed anew for each picture: drawPicks and drawComputedTimes share the flag and together
        // emit pick_added at most once per call.
        pickAddedEmitted = false;
        const QPalette& pal = palette();
        textColour = printMode ? QColor(Qt::black) : pal.color(QPalette::WindowText);
        backgroundColour = darkMode ? pal.color(QPalette::Window) : QColor(Qt::white);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

        const QPaintDevice* device = painter.device();
        // The size of the device, not of the plot, so that the margins around the plot are cleared
        // as well.
        painter.fillRect(QRectF(0, 0, device->width(), device->height()), backgroundColour);
        painter.setPen(QPen(darkMode ? QColor(Qt::white) : QColor(Qt::black), 1));

        drawTimeGrid(painter, s);
        // The traces and marks, clipped to the plot area whose origin they use.
        painter.save();
        // The origin is cut to whole pixels, like the border lines, so that the image of the
        // traces lands exactly on the pixel grid and meets the frame.
        painter.translate(static_cast<int>(plotLeft), static_cast<int>(plotTop));
        painter.setClipRect(QRectF(0, 0, static_cast<int>(w), static_cast<int>(h)));
        drawLayerContent(painter, s, static_cast<int>(h));
        // Takes back the shift and the clip: the axes and labels use the coordinates of the whole
        // device and lie partly outside the plot area.
        painter.restore();
        drawTimeAxis(painter, s);
        drawBordersAndLabels(painter, s);

        const QFontMetricsF fm(painter.font());
        painter.setPen(QPen(textColour, 1));
        const QString unit = units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')'));
        painter.drawText(QPointF(plotLeft + w / 2.0 - fm.horizontalAdvance(unit) / 2.0,
                                 plotTop - 4 - 1.2 * fm.ascent()),
                         unit);
        const QString ms = QStringLiteral("(ms)");
        painter.save();
        // After the turn by -90 degrees the text runs upwards, so it has to start half its length
        // below the middle of the plot to end up centred.
        painter.translate(1.1 * fm.ascent(), plotTop + h / 2.0 + fm.horizontalAdvance(ms) / 2.0);
        painter.rotate(-90);
        painter.drawText(QPointF(0, 0), ms);
        painter.restore();
    } catch (const std::exception& e) {
        std::cerr << "[drawTraces] exception: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "[drawTraces] unknown exception in draw" << std::endl;
    }
}

void drawTraces::drawLayerContent(QPainter& lp, const Shot& s, int layerHeight)
{
    // Wave type 2 draws the two records samplesSX and samplesDX of a trace; other types draw its
    // samples or their filtered form. The marks follow later so that they lie on top of the
    // traces.
    if (waveType == 2)
        drawSWaveTraces(lp, s, layerHeight);
    else
        drawWiggleTraces(lp, s, layerHeight);
    // The trace drawing may leave antialiasing switched off, so it is set again for the marks.
    lp.setRenderHint(QPainter::Antialiasing, true);
    drawPicks(lp, s);
    drawSamplingWindows(lp, s);
    if (mTDoc->has_tomographic_info && showSimulatedTT)
        drawComputedTimes(lp, s);
    drawPreTriggerBand(lp, s);
    if (showAllPicks)
        drawOtherShotPicks(lp);
}

namespace {

// The shape of one wiggle: the line through the deviations of the samples
// from their mean, and the areas between it and the baseline. Where several
// samples fall into one pixel row the row keeps their extremes, which draws
// the same picture at a fraction of the cost.
struct WiggleShape {
    // The row counts from the top of the plot, not of the buffer; PixelBlender takes off the
    // buffer's first row.
    struct Span {
        int row;
        double from, to; // x range of the row's fill
    };
    // Set by buildWiggle. It tells whether the polygons or the spans hold the fill, and the
    // drawing code also picks its way of painting the line by it.
    bool dense = false;
    QPolygonF line;
    QPolygonF positive; // sparse traces: fill polygons closed along the baseline
    QPolygonF negative;
    std::vector<Span> positiveSpans; // dense traces: one span per pixel row
    std::vector<Span> negativeSpans;
};

// Only the samples whose rows lie in [rowFrom, rowTo] are used (the
// magnifier shows a short stretch of a trace).
bool buildWiggle(const TraceSamples& v, const Norm& n, double gain, double x0, double dx, double dy,
                 bool cut, bool fill, WiggleShape& shape, double rowFrom = -std::numeric_limits<double>::infinity(),
                 double rowTo = std::numeric_limits<double>::infinity())
{
    // The negated comparisons also turn away NaN, which a plain test for <= 0 would let through. A
    // dy of 0 arrives from drawSWaveTraces when a trace has no samples.
    if (v.size() < 2 || !(n.norm > 0.0) || !std::isfinite(n.norm) || !(dy > 0.0))
        return false; // a flat (or empty) trace has no wiggle: only its baseline shows
    // One norm spans half a lane, so at gain 1 the largest sample just reaches the edge: with dx
    // 40 and norm 5, a sample 5 above the mean lies 20 pixels right of x0.
    const double scale = (dx / 2.0) / n.norm;
    const double limit = n.norm;
    // Works on the deviation after the gain. With cut set, the wiggle is held to one norm on both
    // sides and so stays in its lane; without it, a large gain lets it run over the neighbours.
    const auto clip = [&](double d) { return cut && std::fabs(d) >= limit ? (d > 0 ? limit : -limit) : d; };
    const auto X = [&](double d) { return x0 + clip(d) * scale; };
    std::size_t first = 0;
    std::size_t count = v.size();
    // Limited as a double before the cast, since a value beyond the range of size_t must not be
    // converted.
    if (rowFrom > 0.0)
        first = static_cast<std::size_t>(std::min(std::floor(rowFrom / dy), static_cast<double>(count)));
    // From here on count is the end index, not a number of samples. With dy 4, rows 100 to 200
    // give first 25 and count 52 on a long trace; the step below lowers first to 24, so samples 24
    // to 51 are used.
    if (std::isfinite(rowTo))
        count = static_cast<std::size_t>(std::clamp(std::ceil(rowTo / dy) + 2.0, 0.0, static_cast<double>(count)));
    // One sample above the range is kept, so that the line enters the visible rows from outside
    // and does not begin inside them.
    first = first > 0 ? first - 1 : 0;
    // Fewer than two samples are left, which makes no line. The shape is still empty at this
    // point.
    if (count < first + 2)
        return false;
    // Below half a pixel per sample more than two samples share a row, and the extremes of each
    // row replace the single samples.
    shape.dense = dy < 0.5;
    if (!shape.dense) {
        shape.line.reserve(static_cast<qsizetype>(count));
        double before = 0.0; // the drawn deviation of the sample before
        for (std::size_t j = first; j < count; ++j) {
            const double y = static_cast<double>(j) * dy;
            const double d = clip((plotted(v, j, n) - n.mean) * gain);
            const double x = x0 + d * scale;
            shape.line.append(QPointF(x, y));
            if (fill) {
                // A lobe ends where the line crosses the baseline, between two samples.
                if (j > first && ((before > 0.0 && d < 0.0) || (before < 0.0 && d > 0.0))) {
                    // Linear interpolation between the two samples: with before 3 and d -1 the
                    // share is 3 / 4, so the crossing lies three quarters of the way down. The
                    // signs differ, so the divisor cannot be 0. Without this point the edge of a
                    // lobe would slope on to the height of the next sample and the two fills would
                    // overlap.
                    const QPointF crossing(x0, static_cast<double>(j - 1) * dy + dy * before / (before - d));
                    shape.positive.append(crossing);
                    shape.negative.append(crossing);
                }
                // Each sample adds a point to both polygons; on the side it does not reach, the
                // point lies on the baseline.
                shape.positive.append(QPointF(std::max(x, x0), y));
                shape.negative.append(QPointF(std::min(x, x0), y));
            }
            before = d;
        }
        if (fill) {
            // The stretch may begin or end in the middle of a lobe, so both polygons are led back
            // along the baseline to the height of the first sample.
            const double yEnd = shape.line.back().y();
            const double yStart = shape.line.front().y();
            shape.positive << QPointF(x0, yEnd) << QPointF(x0, yStart);
            shape.negative << QPointF(x0, yEnd) << QPointF(x0, yStart);
        }
        return true;
    }
    // The row at which the loop ends, counted from the top of the plot; it is the number of rows
    // only when the stretch starts at sample 0.
    const int rows = static_cast<int>(std::ceil(static_cast<double>(count) * dy));
    shape.line.reserve(2 * rows);
    if (fill) {
        shape.positiveSpans.reserve(static_cast<std::size_t>(rows));
        shape.negativeSpans.reserve(static_cast<std::size_t>(rows));
    }
    std::size_t j = first;
    for (int row = static_cast<int>(std::floor(static_cast<double>(first) * dy)); row < rows && j < count; ++row) {
        // Samples j .. k-1 fall into this pixel row.
        std::size_t k = static_cast<std::size_t>(std::ceil((row + 1) / dy));
        // At least one sample is taken per row, so j moves on even if rounding puts k too low, and
        // k never passes the end. With dy 0.25, row 2 gets k = 12 and covers samples 8 to 11.
        k = std::clamp(k, j + 1, count);
        double lo = plotted(v, j, n);
        double hi = lo;
        std::size_t loAt = j;
        std::size_t hiAt = j;
        for (std::size_t q = j + 1; q < k; ++q) {
            const double s = plotted(v, q, n);
            if (s < lo) {
                lo = s;
                loAt = q;
            } else if (s > hi) {
                hi = s;
                hiAt = q;
            }
        }
        // The gain comes before the clip inside X, as in the sparse branch, so both ways of
        // drawing cut at the same width.
        const double xlo = X((lo - n.mean) * gain);
        const double xhi = X((hi - n.mean) * gain);
        const QPointF a(xlo, static_cast<double>(loAt) * dy);
        const QPointF b(xhi, static_cast<double>(hiAt) * dy);
        // The two extremes are joined in the order of their times, so the line never runs back
        // upwards. A row with a single sample gives the same point twice.
        if (loAt <= hiAt)
            shape.line << a << b;
        else
            shape.line << b << a;
        if (fill) {
            // A row whose samples lie on both sides of the baseline gets a span in both lists; a
            // row on one side only gets one.
            if (xhi > x0)
                shape.positiveSpans.push_back({row, x0, xhi});
            if (xlo < x0)
                shape.negativeSpans.push_back({row, xlo, x0});
        }
        j = k;
    }
    return true;
}

// Direct access to the pixels of a premultiplied image, blending one colour.
// The image holds the rows from `top` of the plot.
class PixelBlender {
public:
    // The image needs 32 bits per pixel in premultiplied form and has to outlive this object,
    // which keeps a bare pointer into its pixels. The stride counts pixels, hence the division of
    // the bytes per line by 4.
    PixelBlender(QImage& image, QColor colour, int top)
        : bits(reinterpret_cast<QRgb*>(image.bits())), stride(image.bytesPerLine() / 4), w(image.width()),
          h(image.height()), top(top), source(qPremultiply(colour.rgba())), alpha(qAlpha(source)), keep(255 - alpha)
    {
    }
    int width() const { return w; }
    int height() const { return h; }
    // Takes x and y in plot coordinates and drops points outside the image, so callers may pass
    // rows above or below the buffer.
    void plot(int x, int y)
    {
        y -= top;
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        QRgb& d = bits[static_cast<std::ptrdiff_t>(y) * stride + x];
        // Gives the same pixel as the formula below with keep 0, without the arithmetic.
        if (alpha == 255) {
            d = source;
            return;
        }
        // Source over destination, premultiplied: d = s + d * (255 - a) / 255.
        const auto scaled = [this](int c) { return (c * keep + 128 + ((c * keep + 128) >> 8)) >> 8; };
        // scaled divides by 255 with rounding but without a division: for c 200 and keep 128 it
        // yields 100, the exact value being 100.4. Source colours are at most alpha and scaled
        // ones at most keep, so no sum passes 255.
        d = qRgba(qRed(source) + scaled(qRed(d)), qGreen(source) + scaled(qGreen(d)), qBlue(source) + scaled(qBlue(d)),
                  alpha + scaled(qAlpha(d)));
    }

private:
    QRgb* bits;
    std::ptrdiff_t stride;
    int w;
    int h;
    int top;
    // source, alpha and keep are initialised in the order of these declarations, each from the one
    // before, so the order must stay.
    QRgb source;
    int alpha;
    int keep;
};

// Blends spans of one colour into a premultiplied image.
void blendSpans(QImage& image, int top, const std::vector<WiggleShape::Span>& spans, QColor colour)
{
    PixelBlender px(image, colour, top);
    for (const WiggleShape::Span& span : spans) {
        // The right end is exclusive. The two fills of a row meet at the same rounded baseline, so
        // no column is blended twice; a span from 20.0 to 20.3 rounds to nothing and is not drawn.
        const int from = std::max(0, static_cast<int>(std::lround(span.from)));
        const int to = std::min(px.width(), static_cast<int>(std::lround(span.to)));
        for (int x = from; x < to; ++x)
            px.plot(x, span.row);
    }
}

// A 1-pixel polyline blended into a premultiplied image (dense wiggles: the
// points are at most about a pixel row apart). Joints are written once.
void blendPolyline(QImage& image, int top, const QPolygonF& line, QColor colour)
{
    PixelBlender px(image, colour, top);
    // Each joint belongs to one segment only. With a translucent colour, such as the half
    // transparent red of a marked trace, blending it twice would leave a stronger dot.
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const double x1 = line[i].x();
        const double y1 = line[i].y();
        const double x2 = line[i + 1].x();
        const double y2 = line[i + 1].y();
        // One step per pixel along the longer direction, so the line has no gaps. From (10, 5) to
        // (14, 6) there are 4 steps: the columns 10 to 14 are hit, and the row changes to 6 at the
        // last.
        const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x2 - x1), std::fabs(y2 - y1))));
        // Bounds the work for a single segment, which can grow very long with a high gain and no
        // cutting.
        if (steps > 100000)
            continue;
        // The first point of every segment but the first is the last of the one before.
        for (int k = (i == 0 ? 0 : 1); k <= steps; ++k) {
            // Two equal points give 0 steps; t then stays 0, which avoids dividing by zero.
            const double t = steps ? static_cast<double>(k) / steps : 0.0;
            px.plot(static_cast<int>(std::floor(x1 + (x2 - x1) * t)), static_cast<int>(std::floor(y1 + (y2 - y1) * t)));
        }
    }
}

// A vertical 1-pixel line over the whole height of the image.
void blendBaseline(QImage& image, int top, int x, QColor colour)
{
    PixelBlender px(image, colour, top);
    // plot expects rows of the plot, so top is added here and taken off again inside.
    for (int y = 0; y < px.height(); ++y)
        px.plot(x, top + y);
}

// Fills of a wiggle drawn with a painter (sparse traces, or no fill buffer).
void paintFills(QPainter& p, const WiggleShape& shape, const WiggleStyle& style)
{
    if (shape.dense) {
        // The flat cap ends a span exactly at its x range; a square cap would add half a pixel at
        // both ends. The lines run at row + 0.5, the middle of the pixel row.
        QPen pen(style.positiveFill, 1, Qt::SolidLine, Qt::FlatCap);
        std::vector<QLineF> lines;
        const auto draw = [&](const std::vector<WiggleShape::Span>& spans, QColor c) {
            lines.clear();
            for (const WiggleShape::Span& sp : spans)
                lines.emplace_back(sp.from, sp.row + 0.5, sp.to, sp.row + 0.5);
            pen.setColor(c);
            p.setPen(pen);
            p.drawLines(lines.data(), static_cast<int>(lines.size()));
        };
        draw(shape.positiveSpans, style.positiveFill);
        if (style.fillNegative)
            draw(shape.negativeSpans, style.negativeFill);
        return;
    }
    // The outline is left out, since a pen would also trace the closing edge along the baseline.
    // The wiggle line is drawn separately by the caller.
    p.setPen(Qt::NoPen);
    p.setBrush(style.positiveFill);
    p.drawPolygon(shape.positive);
    if (style.fillNegative) {
        p.setBrush(style.negativeFill);
        p.drawPolygon(shape.negative);
    }
    p.setBrush(Qt::NoBrush);
}

} // namespace

void drawTraces::drawWiggleTraces(QPainter& p, const Shot& s, int layerHeight)
{
    // The colour image is built when first needed and then reused by later paints. Building may
    // leave it null, hence the second test; the wiggles are drawn over it in either case.
    if (intensityMap) {
        if (!cachedImage)
            buildColourImage(s);
        if (cachedImage)
            p.drawImage(QPointF(0, 0), *cachedImage);
    } else {
        dropColourImage();
    }
    const int n = s.traces;
    const double dx = laneWidth(n);
    QColor baseline = textColour;
    baseline.setAlpha(210);

    // A whole shot is drawn into one buffer of the rows to paint, blitted in
    // a single step: fills first, then the wiggle lines (not for the
    // magnifier, which draws single traces stretched far beyond the plot).
    const int top = std::clamp(static_cast<int>(std::floor(std::max(rowFrom, 0.0))), 0, std::max(layerHeight, 0));
    // Both ends are held within the layer, so an unlimited range becomes the whole layer. The min
    // and max are taken as doubles, because infinity cannot be cast to int. A range of 48 to 251
    // on a layer of 200 rows gives top 48 and bottom 200.
    const int bottom = std::clamp(static_cast<int>(std::ceil(std::min(rowTo, static_cast<double>(layerHeight)))),
                                  top, std::max(layerHeight, 0));
    if (bottom <= top)
        return; // nothing of the plot is to be painted
    QImage fills;
    // renderLens sets firstDrawnTrace to a trace index of 0 or more, which keeps the magnifier out
    // of the buffer.
    if (firstDrawnTrace < 0 && plotWidth >= 1.0) {
        fills = QImage(static_cast<int>(plotWidth), bottom - top, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Filled with transparent ones, it lets the grid and
        // the colour image below show through.
        if (!fills.isNull())
            fills.fill(0);
    }
    const bool buffered = !fills.isNull(); // falls back to direct drawing when the buffer cannot be had
    // Shapes are kept until all fills are done, so that the fill of one trace cannot cover the
    // line of its neighbour.
    struct Drawn {
        WiggleShape shape;
        QColor line;
        double x0;
    };
    std::vector<Drawn> drawn;
    drawn.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (!traceSelected(i))
            continue;
        if (static_cast<std::size_t>(i) >= s.tt->ttMisurati.size())
            continue; // the record has no receiver for this trace
        const Trace& trace = s.set->traces[static_cast<std::size_t>(i)];
        // A trace without filtered samples falls back to the recorded ones, together with their
        // colours.
        const bool filtered = showFiltered && !trace.filtered.empty();
        const TraceSamples& v = filtered ? trace.filtered : trace.samples;
        const Norm nm = normOf(v);
        traceNorm = nm.norm;
        const double x0 = i * dx + dx / 2.0;
        const double pick = s.tt->ttMisurati[static_cast<std::size_t>(i)];

        WiggleStyle style;
        // A negative mark colours the whole trace and takes precedence over the filtered colours;
        // both fills then look alike.
        if (pickstate::isNegativeMark(pick)) {
            style.line = pick == pickstate::Rejected ? QColor(255, 105, 30, 255) : QColor(255, 0, 0, 128);
            style.negativeFill = style.positiveFill = QColor(220, 160, 160, 190);
        } else if (filtered) {
            style.line = darkMode ? QColor(225, 235, 220, 255) : QColor(45, 85, 35, 255);
            style.negativeFill = darkMode ? QColor(210, 205, 160, 95) : QColor(150, 110, 60, 95);
            style.positiveFill = darkMode ? QColor(100, 80, 45, 95) : textColour;
        } else {
            style.line = textColour;
            style.negativeFill = darkMode ? QColor(110, 105, 105, 90) : QColor(150, 110, 60, 95);
            style.positiveFill = darkMode ? QColor(195, 180, 180, 120) : textColour;
        }
        Drawn d{{}, style.line, x0};
        if (buildWiggle(v, nm, traceZoom, x0, dx, rowHeight(trace), cutWaveForm, fillWiggle, d.shape, rowFrom,
                        rowTo)) {
            // The spans are empty when filling is off, so no test of fillWiggle is needed in this
            // branch.
            if (buffered && d.shape.dense) {
                blendSpans(fills, top, d.shape.positiveSpans, style.positiveFill);
                blendSpans(fills, top, d.shape.negativeSpans, style.negativeFill);
            } else if (fillWiggle) {
                if (buffered) {
                    QPainter fp(&fills);
                    // Row 0 of the buffer is row top of the plot. A painter has to be shifted for
                    // that, while the blend functions are given top instead.
                    fp.translate(0, -top);
                    fp.setRenderHint(QPainter::Antialiasing);
                    paintFills(fp, d.shape, style);
                } else {
                    p.setRenderHint(QPainter::Antialiasing, !d.shape.dense);
                    paintFills(p, d.shape, style);
                }
            }
        }
        // Kept even when buildWiggle refused the trace: its line is then empty and only the
        // baseline is drawn.
        drawn.push_back(std::move(d));
    }
    if (buffered) {
        QPainter lp(&fills);
        lp.translate(0, -top);
        lp.setRenderHint(QPainter::Antialiasing);
        for (const Drawn& d : drawn) {
            if (d.shape.dense) {
                blendPolyline(fills, top, d.shape.line, d.line);
            } else if (!d.shape.line.isEmpty()) {
                lp.setPen(QPen(d.line, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
                lp.drawPolyline(d.shape.line);
            }
        }
        lp.end();
        // The baselines come after all lines, so they stay visible across wiggles that reach into
        // other lanes.
        for (const Drawn& d : drawn)
            blendBaseline(fills, top, static_cast<int>(d.x0), baseline);
        p.drawImage(QPointF(0, top), fills);
        return;
    }
    // Direct drawing without the buffer; the fills were already painted in the loop above.
    for (const Drawn& d : drawn) {
        if (!d.shape.line.isEmpty()) {
            // Dense wiggles without antialiasing: same picture, far cheaper.
            p.setRenderHint(QPainter::Antialiasing, !d.shape.dense);
            p.setPen(QPen(d.line, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.drawPolyline(d.shape.line);
        }
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(baseline, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // Adding 0.5 puts the line in the middle of its pixel column, the same column that
        // blendBaseline fills.
        p.drawLine(QLineF(static_cast<int>(d.x0) + 0.5, 0, static_cast<int>(d.x0) + 0.5, layerHeight));
    }
}

// Draws both records of a trace around one baseline, samplesDX over samplesSX, straight to the
// painter. Only the rows from rowFrom to rowTo are built, as for the other wave types.
void drawTraces::drawSWaveTraces(QPainter& p, const Shot& s, int layerHeight)
{
    const int n = s.traces;
    const double dx = laneWidth(n);
    for (int i = 0; i < n; ++i) {
        if (!traceSelected(i))
            continue;
        const Trace& trace = s.set->traces[static_cast<std::size_t>(i)];
        const double pick = s.tt->getMisurato(static_cast<std::uint32_t>(i));
        const double x0 = i * dx + dx / 2.0;
        WiggleStyle style;
        style.line = QColor(79, 106, 25, 255);
        style.positiveFill = pickstate::isNegativeMark(pick) ? QColor(200, 180, 180, 200) : QColor(Qt::lightGray);
        style.fillNegative = false;
        // Both records use the row height taken from samplesSX, so equal sample numbers lie at
        // equal heights. If it is empty, dy is 0 and neither record gets a wiggle.
        const double dy = trace.samplesSX.empty() ? 0.0 : plotHeight / trace.samplesSX.size();
        for (const TraceSamples* v : {&trace.samplesSX, &trace.samplesDX}) {
            const Norm nm = normOf(*v);
            traceNorm = nm.norm;
            WiggleShape shape;
            if (!buildWiggle(*v, nm, traceZoom, x0, dx, dy, cutWaveForm, fillWiggle, shape, rowFrom, rowTo))
                continue;
            p.setRenderHint(QPainter::Antialiasing, !shape.dense);
            if (fillWiggle)
                paintFills(p, shape, style);
            p.setPen(QPen(style.line, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.drawPolyline(shape.line);
        }
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.drawLine(QLineF(static_cast<int>(x0) + 0.5, 0, static_cast<int>(x0) + 0.5, layerHeight));
    }
}

void drawTraces::drawPicks(QPainter& p, const Shot& s)
{
    if (!pickMode)
        return;
    // The trigger channel gets no pick mark and no sampling window, whatever time is stored for
    // it.
    const int trigger = effectiveTriggerChannel(s);
    const double dx = laneWidth(s.traces);
    // From milliseconds to the seconds of the picks, so that it can be added to t: 2 becomes
    // 0.002.
    const double u = mTDoc->uncertainty / 1000.0;
    for (int j = 0; j < s.traces; ++j) {
        if (!traceSelected(j) || static_cast<std::size_t>(j) >= s.tt->ttMisurati.size() || j == trigger)
            continue;
        const double t = s.tt->ttMisurati[static_cast<std::size_t>(j)];
        if (!pickstate::isMeasured(t))
            continue; // no pick: never picked, deleted, rejected or the trigger mark
        const Trace& trace = s.set->traces[static_cast<std::size_t>(j)];
        const double y = yOfTime(trace, t);
        // Only a pick below the top edge of the plot counts. The flag is set before the emit, so
        // code run by a connected slot already finds it set.
        if (y > 0.0 && !pickAddedEmitted) {
            pickAddedEmitted = true;
            emit pick_added();
        }
        // The middle of the lane. Marks reach a third of the lane to both sides, so with dx 30
        // they are 20 wide and leave a gap of 10 to the next.
        const double c = j * dx + dx / 2.0;
        if (showUncertainty) {
            const double y0 = yOfTime(trace, t - u);
            const double y1 = yOfTime(trace, t + u);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 0, 0, 50));
            p.drawRect(QRectF(QPointF(static_cast<int>(c - dx / 3), static_cast<int>(y0)),
                              QPointF(static_cast<int>(c + dx / 3), static_cast<int>(y1))));
            p.setBrush(Qt::NoBrush);
        }
        p.setPen(QPen(Qt::red, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawLine(QPointF(static_cast<int>(c - dx / 3), static_cast<int>(y)),
                   QPointF(static_cast<int>(c + dx / 3), static_cast<int>(y)));
    }
}

void drawTraces::drawSamplingWindows(QPainter& p, const Shot& s)
{
    if (!pickMode || !showSamplingWindow)
        return;
    const std::size_t shot = static_cast<std::size_t>(traceSetIndex);
    // The decay records are matched to the shots by index and may be fewer. A negative
    // traceSetIndex becomes a huge number in the cast and is turned away here too.
    if (shot >= mTDoc->att_array.size())
        return;
    const signal_decay& record = mTDoc->att_array[shot];
    const int trigger = effectiveTriggerChannel(s);
    const double dx = laneWidth(s.traces);
    QColor fill(Qt::darkGreen);
    fill.setAlphaF(0.4f);
    const QPen outline(Qt::darkGreen, 2);
    for (int j = 0; j < s.traces; ++j) {
        const auto r = static_cast<std::size_t>(j);
        // The arrays of the record may be shorter than the shot, so each one is checked before
        // use. A negative amplitude leaves the window out.
        if (!traceSelected(j) || r >= s.tt->ttMisurati.size() || j == trigger || r >= record.sampling_window.size() ||
            r >= record.measured_amplitude.size() || record.measured_amplitude[r] < 0.0)
            continue;
        const double pick = s.tt->ttMisurati[r];
        if (!pickstate::isMeasured(pick))
            continue;
        const Trace& trace = s.set->traces[r];
        const double yStart = yOfTime(trace, pick);
        // The window length is in milliseconds and the pick in seconds: a pick at 0.050 with a
        // window of 20 ends at 0.070.
        const double yEnd = yOfTime(trace, pick + record.sampling_window[r] / 1000.0);
        const double c = j * dx + dx / 2.0;
        const double left = static_cast<int>(c - dx / 3);
        const double right = static_cast<int>(c + dx / 3);
        if (samplingWindowOutline) {
            p.setPen(outline);
            p.drawLine(QPointF(left, static_cast<int>(yEnd)), QPointF(right, static_cast<int>(yEnd)));
        }
        p.setPen(samplingWindowOutline ? outline : QPen(Qt::NoPen));
        p.setBrush(fill);
        p.drawRect(QRectF(QPointF(left, static_cast<int>(yStart)), QPointF(right, static_cast<int>(yEnd))));
        p.setBrush(Qt::NoBrush);
    }
}

void drawTraces::drawComputedTimes(QPainter& p, const Shot& s)
{
    if (!pickMode)
        return;
    const double dx = laneWidth(s.traces);
    p.setPen(QPen(Qt::darkGreen, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    for (int i = 0; i < s.traces; ++i) {
        if (!traceSelected(i) || static_cast<std::size_t>(i) >= s.tt->ttCalcolati.size())
            continue;
        const double tc = s.tt->ttCalcolati[static_cast<std::size_t>(i)];
        const double y = yOfTime(s.set->traces[static_cast<std::size_t>(i)], tc);
        // A value that is not finite has no int form, so it must not reach the casts below.
        if (!std::isfinite(y))
            continue;
        if (y > 0.0 && !pickAddedEmitted) {
            pickAddedEmitted = true;
            emit pick_added();
        }
        const double c = i * dx + dx / 2.0;
        const double l = static_cast<int>(c - dx / 3);
        const double r = static_cast<int>(c + dx / 3);
        // The two lines form a cross 8 pixels high centred on the computed time, which sets it
        // apart from the flat mark of a pick.
        p.drawLine(QPointF(l, static_cast<int>(y - 4)), QPointF(r, static_cast<int>(y + 4)));
        p.drawLine(QPointF(l, static_cast<int>(y + 4)), QPointF(r, static_cast<int>(y - 4)));
    }
}

void drawTraces::drawPreTriggerBand(QPainter& p, const Shot& s)
{
    if (!pickMode)
        return;
    const Trace& first = s.set->traces.front();
    // A negative delay means that recording began before the shot, so time 0 lies inside the
    // record and the band runs from the top down to it. The first trace stands for the whole shot.
    if (!(first.delay < 0.0))
        return;
    const double y = yOfTime(first, 0.0);
    if (std::isfinite(y) && y > 0.0)
        p.fillRect(QRectF(0, 0, horizontalMarginTotal + plotWidth, y), QColor(130, 130, 0, 65));
}

// Joins the picks of neighbouring traces for each of the other shots, in a colour chosen by shot
// index. A trace without a pick breaks the line: picks on traces 0, 1 and 3 give only the piece
// from 0 to 1.
void drawTraces::drawOtherShotPicks(QPainter& p)
{
    for (std::size_t k = 0; k < mTDoc->ttArray.size(); ++k) {
        if (static_cast<int>(k) == traceSetIndex)
            continue;
        Shot other;
        if (!resolveShot(static_cast<int>(k), other) || other.tt->ttMisurati.empty())
            continue;
        // The lanes follow the trace count of the other shot, so its picks spread over the full
        // plot width even if the shown shot has a different count.
        const double dx = plotWidth / other.traces;
        p.setPen(QPen(shotcolours::colour(static_cast<int>(k)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const std::size_t last = std::min(other.tt->ttMisurati.size(), other.set->traces.size());
        for (std::size_t j = 1; j < last; ++j) {
            const double t0 = other.tt->ttMisurati[j - 1];
            const double t1 = other.tt->ttMisurati[j];
            if (!pickstate::isMeasured(t0) || !pickstate::isMeasured(t1))
                continue;
            const Trace& a = other.set->traces[j - 1];
            const Trace& b = other.set->traces[j];
            // The sample counts are divisors below, so an empty trace has to be passed over.
            if (a.samples.empty() || b.samples.empty())
                continue;
            // The time becomes a sample number and then a share of that trace's own record: sample
            // 250 of 1000 in a plot 600 high lies at 150.
            const double y0 = traceSampleOfTime(a, t0) * plotHeight / a.samples.size();
            const double y1 = traceSampleOfTime(b, t1) * plotHeight / b.samples.size();
            p.drawLine(QPointF(static_cast<int>(j * dx + dx / 2), static_cast<int>(y1)),
                       QPointF(static_cast<int>((j - 1) * dx + dx / 2), static_cast<int>(y0)));
        }
    }
}

// ---------------------------------------------------------------------------
// Axes: ticks at round times after the shot; the part recorded before the
// shot gets negative times.

namespace {

// A default object is invalid. valid() has to be tested before ticks() and y() are used, since
// ticks() divides by the step.
struct TimeAxis {
    double startMs = 0.0;  // time after the shot of the first sample
    double lengthMs = 0.0; // record length
    double pixelsPerMs = 0.0;
    plotsteps::Steps steps;
    bool valid() const { return lengthMs > 0.0 && pixelsPerMs > 0.0 && steps.major > 0.0; }
    // Contains plotTop, because the grid and axes are drawn without the shift to the plot origin.
    double y(double ms) const { return (ms - startMs) * pixelsPerMs + drawTraces::plotTop; }
    std::vector<double> ticks(double step) const
    {
        // The first multiple of the step inside the record: a start of -25 with step 10 gives -20.
        // The small tolerance keeps a tick that rounding has put just before the start.
        const double first = std::ceil(startMs / step - 1e-9) * step;
        return plotsteps::ticks(first, startMs + lengthMs, step);
    }
};

TimeAxis timeAxisOf(const Trace& first, std::size_t rows, double plotHeight)
{
    TimeAxis a;
    if (!(first.sampleInterval > 0.0) || !std::isfinite(first.sampleInterval) || rows == 0)
        return a;
    a.startMs = traceTimeOfSample(first, 0.0) * 1000.0;
    // 1000 rows at 0.00025 s make 250 ms, which on a plot 500 high is 2 pixels per ms.
    a.lengthMs = static_cast<double>(rows) * first.sampleInterval * 1000.0;
    a.pixelsPerMs = plotHeight / a.lengthMs;
    a.steps = plotsteps::recordSteps(a.lengthMs);
    return a;
}

} // namespace

void drawTraces::drawTimeGrid(QPainter& p, const Shot& s)
{
    const Trace& first = s.set->traces.front();
    // Built from the same trace, row count and height as in drawTimeAxis, so the grid lines meet
    // the major ticks.
    const TimeAxis axis = timeAxisOf(first, rowCount(first, waveType), plotHeight);
    if (!axis.valid())
        return;
    p.setPen(QPen(Qt::gray, 0.5, Qt::DashLine));
    for (double ms : axis.ticks(axis.steps.major)) {
        const int y = static_cast<int>(axis.y(ms));
        p.drawLine(QPointF(static_cast<int>(plotLeft), y), QPointF(static_cast<int>(plotLeft + plotWidth), y));
    }
}

void drawTraces::drawTimeAxis(QPainter& p, const Shot& s)
{
    const Trace& first = s.set->traces.front();
    const TimeAxis axis = timeAxisOf(first, rowCount(first, waveType), plotHeight);
    if (!axis.valid())
        return;
    p.setPen(QPen(textColour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawLine(QPointF(plotLeft, plotTop), QPointF(plotLeft, static_cast<int>(plotTop + plotHeight)));
    p.drawLine(QPointF(static_cast<int>(plotLeft + plotWidth), plotTop),
               QPointF(static_cast<int>(plotLeft + plotWidth), static_cast<int>(plotTop + plotHeight)));
    // The minor ticks are 3 pixels long. The major ones, drawn after them, are 5 and cover those
    // that fall on the same time.
    for (double ms : axis.ticks(axis.steps.minor)) {
        const int y = static_cast<int>(axis.y(ms));
        p.drawLine(QPointF(plotLeft, y), QPointF(plotLeft - 3, y));
    }
    const QFontMetricsF fm(p.font());
    for (double ms : axis.ticks(axis.steps.major)) {
        const double y = axis.y(ms);
        p.drawLine(QPointF(plotLeft, static_cast<int>(y)), QPointF(plotLeft - 5, static_cast<int>(y)));
        // Rounding can leave a tiny remainder at time 0, which would be printed as a long exponent
        // or as -0.
        const QString label = QString::number(std::fabs(ms) < 1e-9 ? 0.0 : ms, 'g', 6);
        // The label ends 8 pixels left of the axis, whatever its width, and so stays clear of the
        // ticks.
        p.drawText(QPointF(static_cast<int>(plotLeft - 8 - fm.horizontalAdvance(label)),
                           static_cast<int>(fm.ascent() / 2 + y)),
                   label);
    }
}

void drawTraces::drawBordersAndLabels(QPainter& p, const Shot& s)
{
    p.setPen(QPen(textColour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawLine(QPointF(static_cast<int>(plotLeft), static_cast<int>(plotTop)),
               QPointF(static_cast<int>(plotLeft + plotWidth), static_cast<int>(plotTop)));
    p.drawLine(QPointF(static_cast<int>(plotLeft), static_cast<int>(plotTop + plotHeight)),
               QPointF(static_cast<int>(plotLeft + plotWidth), static_cast<int>(plotTop + plotHeight)));
    const QFontMetricsF fm(p.font());
    const double dx = plotWidth / s.traces;
    if (s.spread) {
        // Every fifth receiver is labelled. The spread may hold fewer positions than the shot has
        // traces, so both limits apply.
        for (int i = 0; i < s.traces && static_cast<std::size_t>(i) < s.spread->size(); i += 5) {
            const QString label =
                units::formatValue((*s.spread)[static_cast<std::size_t>(i)].x, units::Length, 1, true);
            const double x = static_cast<int>(i * dx + dx / 2) + plotLeft - fm.horizontalAdvance(label) / 2;
            p.drawText(QPointF(static_cast<int>(x), plotTop - 4), label);
        }
    }
    const QString shot =
        QStringLiteral("Shot position: ") + units::formatValue(s.tt->shotPos2d.x, units::Length, 1, true);
    p.drawText(QPointF(static_cast<int>((horizontalMarginTotal + plotWidth) / 2 - fm.horizontalAdvance(shot) / 2),
                       static_cast<int>(fm.height() + 4)),
               shot);
}

// ---------------------------------------------------------------------------
// Magnifier image: three traces around the cursor, six times stretched in time.

QPixmap drawTraces::renderLens(QSize size, double u, double v, int trace)
{
    // At least 1 by 1, because a null pixmap cannot be filled or painted on. An empty request or a
    // missing shot thus returns a plain background.
    QPixmap pixmap(size.isEmpty() ? QSize(1, 1) : size);
    const QPalette& pal = palette();
    pixmap.fill(darkMode ? pal.color(QPalette::Window) : QColor(Qt::white));
    Shot s;
    if (!mTDoc || size.isEmpty() || !resolveShot(traceSetIndex, s))
        return pixmap;
    const int n = s.traces;
    const int i = std::clamp(trace, 0, n - 1);
    const double W = size.width();
    const double H = size.height();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The colour is still unset if the lens is asked for before the first call of draw.
    if (textColour == QColor())
        textColour = printMode ? QColor(Qt::black) : pal.color(QPalette::WindowText);
    if (intensityMap && cachedImage) {
        const double lane = plotWidth / n;
        // Three lanes around the trace and a sixth of the lens height around v: a lens 120 high
        // shows 20 rows of the image.
        const QRectF source((i - 1) * lane, v - H / 12.0, 3 * lane, H / 6.0);
        // At the rim of the plot only a part of the source exists. The target shrinks in the same
        // proportion, so that part keeps its scale and place.
        const QRectF part = source.intersected(QRectF(cachedImage->rect()));
        if (!part.isEmpty()) {
            const double sx = W / source.width();
            const double sy = H / source.height();
            const QRectF target((part.left() - source.left()) * sx, (part.top() - source.top()) * sy,
                                part.width() * sx, part.height() * sy);
            p.drawImage(target, *cachedImage, part);
        }
    }
    // The drawing methods take their geometry from members, so whatever is changed for the lens is
    // saved here. A further member changed by lens drawing has to be added both here and in
    // restore.
    const double savedWidth = plotWidth;
    const double savedHeight = plotHeight;
    const bool savedIntensity = intensityMap;
    const bool savedEmitted = pickAddedEmitted;
    const int savedFirst = firstDrawnTrace;
    const int savedLast = lastDrawnTrace;
    const double savedNorm = traceNorm;
    const double savedRowFrom = rowFrom;
    const double savedRowTo = rowTo;
    QImage* savedImage = cachedImage;
    intensityMap = false;
    // Parked in savedImage: with intensityMap off, drawWiggleTraces calls dropColourImage, and the
    // image has to survive that.
    cachedImage = nullptr;
    pickAddedEmitted = true; // no signal while the lens is rendered
    plotHeight *= 6.0;
    // Brings row v of the normal plot to the middle of the lens. With H 120 and v 100 the offset
    // is -540, so rows 540 to 660 of the stretched plot are visible.
    const double offset = H / 2.0 - 6.0 * v;
    rowFrom = -offset;
    rowTo = H - offset;
    const auto restore = [&] {
        plotWidth = savedWidth;
        plotHeight = savedHeight;
        intensityMap = savedIntensity;
        pickAddedEmitted = savedEmitted;
        firstDrawnTrace = savedFirst;
        lastDrawnTrace = savedLast;
        traceNorm = savedNorm;
        cachedImage = savedImage;
        rowFrom = savedRowFrom;
        rowTo = savedRowTo;
    };
    try {
        // The neighbours are fainter and narrower than the middle trace. For a lens 200 wide they
        // take 2 to 42 and 158 to 198, and the middle one 44 to 156.
        drawLensTrace(p, s, i - 1, 0.11 * W, 0.2 * W, 0.7, offset, static_cast<int>(H));
        drawLensTrace(p, s, i + 1, 0.89 * W, 0.2 * W, 0.7, offset, static_cast<int>(H));
        drawLensTrace(p, s, i, 0.5 * W, 0.56 * W, 1.0, offset, static_cast<int>(H));
    } catch (const std::exception& e) {
        std::cerr << "[drawTraces] magnifier render exception: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "[drawTraces] unknown exception in magnifier render" << std::endl;
    }
    // Reached after an exception as well, since both handlers above swallow it; otherwise the next
    // paint would use the geometry of the lens.
    restore();
    return pixmap;
}

void drawTraces::drawLensTrace(QPainter& p, const Shot& s, int k, double centreX, double lane, double opacity,
                               double verticalOffset, int lensHeight)
{
    // Next to the first or last trace of the shot there is no neighbour, and that side of the lens
    // stays empty.
    if (k < 0 || k >= s.traces)
        return;
    p.save();
    p.setOpacity(opacity);
    // Set before the shift below, so the clip is given in the coordinates of the lens.
    p.setClipRect(QRectF(centreX - lane / 2.0, 0, lane, lensHeight));
    firstDrawnTrace = lastDrawnTrace = k;
    // Chosen so that each of the shot's lanes is as wide as the wanted lane; only lane k is then
    // drawn.
    plotWidth = s.traces * lane;
    // Moves the middle of lane k to centreX: for k 3 and lane 40 it lies at 140, so a centreX of
    // 100 needs a shift of -40.
    p.translate(centreX - (k * lane + lane / 2.0), verticalOffset);
    const int layerHeight = static_cast<int>(plotHeight);
    if (waveType == 2)
        drawSWaveTraces(p, s, layerHeight);
    else
        drawWiggleTraces(p, s, layerHeight);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawPicks(p, s);
    drawSamplingWindows(p, s);
    if (mTDoc->has_tomographic_info && showSimulatedTT)
        drawComputedTimes(p, s);
    // Takes back the opacity, clip and shift. The members changed above stay changed until restore
    // runs in renderLens.
    p.restore();
}
