/*
 * Holds the display state of one shot's seismogram and turns mouse activity into edits of its
 * picks and amplitude windows. A mouse event goes through positionAt, which maps the widget
 * position to lane, sample and time, then to editPickAt or editWindowAt, which write to the
 * document. After a change, afterEdit refreshes the linked plots, tells the owner and redraws the
 * view and the lens. The shot is looked up again by resolveShot for each event, so no pointer into
 * the document outlives it. The document has to be set before setIndex, which reads the wave type
 * from it.
 */
#include "drawTraces.h"

#include "drawttime.h"
#include "pick_states.h"
#include "plot_attenuation.h"
#include "tomodocument.h"
#include "tracemagnifier.h"
#include "traveltime_ranges.h"
#include "units.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>

// State, layout, the mapping of the mouse to trace and time, and the mouse
// edits. Painting is in drawTraces_paint.cpp, the colour image in
// drawTraces_image.cpp.

drawTraces::drawTraces(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is down, and the hover tool tip
    // and the lens would never follow the mouse.
    setAttribute(Qt::WA_MouseTracking);
}

drawTraces::~drawTraces()
{
    delete cachedImage;
}

// The document is borrowed and never deleted here. Only the pointer changes: the cached colour
// image and the wave type are renewed by setIndex.
void drawTraces::setTomoDoc(TomoDocument* doc)
{
    mTDoc = doc;
}

// The first trace decides the wave type for the whole shot, and 4 stands when the shot cannot be
// resolved. The colour image goes because it shows the previous shot; no repaint is asked for
// here.
void drawTraces::setIndex(int shot)
{
    traceSetIndex = shot;
    dropColourImage();
    waveType = 4;
    Shot s;
    if (resolveShot(shot, s))
        waveType = s.set->traces.front().waveType;
}

void drawTraces::setPrintMode(bool on)
{
    printMode = on;
    if (!on)
        return;
    darkMode = false;
    QPalette pal = palette();
    // Qt picks the colour group by the widget's state, so all three are set: otherwise an inactive
    // or disabled widget would still paint in theme colours.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Window, Qt::white);
        pal.setColor(g, QPalette::Base, Qt::white);
        pal.setColor(g, QPalette::WindowText, Qt::black);
        pal.setColor(g, QPalette::Text, Qt::black);
    }
    setPalette(pal);
}

// traceFactor is also the gain of the colour image, so a cached image is out of date. For a trace
// with peak 4, a sample of 2 gives 0.75 at gain 1.5, and is limited to 1 at gain 3.
void drawTraces::setZoom(double timeFactor, double traceFactor)
{
    timeZoom = timeFactor;
    traceZoom = traceFactor;
    dropColourImage();
    repaint();
}

void drawTraces::setZoomInWindow(bool on)
{
    zoomInWindow = on;
    dropColourImage();
    repaint();
}

// The colour image is built from the plot size, the gain, the dark mode and the recorded samples.
// This flag and the display flags after it change none of these, so a repaint is enough and the
// image is kept.
void drawTraces::setCutWaveForm(bool on)
{
    cutWaveForm = on;
    repaint();
}

void drawTraces::setFillWiggle(bool on)
{
    fillWiggle = on;
    repaint();
}

void drawTraces::setShowAllPicks(bool on)
{
    showAllPicks = on;
    repaint();
}

void drawTraces::setShowSimulatedTT(bool on)
{
    showSimulatedTT = on;
    repaint();
}

void drawTraces::setShowFiltered(bool on)
{
    showFiltered = on;
    repaint();
}

void drawTraces::setMagnifierEnabled(bool on)
{
    magnifierEnabled = on;
    if (!on)
        hideLens();
}

// Positions inside the plot are never negative, so -1 matches none of them and the next call of
// updateMagnifierAt renders the lens anew.
void drawTraces::hideLens()
{
    if (magnifier && magnifier->isVisible())
        magnifier->hide();
    lensX = -1;
    lensY = -1;
}

// The pointer is cleared because this runs repeatedly, also at the start of buildColourImage, and
// the destructor deletes it once more.
void drawTraces::dropColourImage()
{
    delete cachedImage;
    cachedImage = nullptr;
}

// Fills out with pointers into the document, valid only until its arrays change. On false, out is
// left as it was. Callers rely on a true result to mean at least one trace, so traces can be a
// divisor and front() can be read.
bool drawTraces::resolveShot(int shot, Shot& out) const
{
    const TraceSet* set = mTDoc ? traceSetOfShot(*mTDoc, shot) : nullptr;
    if (!set || set->traces.empty())
        return false;
    const TravelTime& tt = mTDoc->ttArray[static_cast<std::size_t>(shot)];
    out.tt = &tt;
    out.set = set;
    out.setIndex = tt.traceSetID;
    out.traces = static_cast<int>(set->traces.size());
    out.spread = nullptr;
    // A record may name no spread or one past the end of the list; the shot is still drawable
    // then, so spread stays null and users of it must check.
    if (tt.indexStesa >= 0 && static_cast<std::size_t>(tt.indexStesa) < mTDoc->goephonesStringSet.size())
        out.spread = &mTDoc->goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    return true;
}

// Type 2 is counted on samplesSX; every other type is counted on samples.
std::size_t drawTraces::rowCount(const Trace& t, int type)
{
    return type == 2 ? t.samplesSX.size() : t.samples.size();
}

// Pixels per sample, from the plotHeight member: 600 pixels over 1200 samples give 0.5. A trace
// without samples gives 0 instead of a division by zero.
double drawTraces::rowHeight(const Trace& t) const
{
    const std::size_t n = rowCount(t, waveType);
    return n > 0 ? plotHeight / static_cast<double>(n) : 0.0;
}

// Distance below the top of the plot, without the margin: a time that falls on sample 300 lies at
// 150 when a row is 0.5 pixels high.
double drawTraces::yOfTime(const Trace& t, double time) const
{
    return traceSampleOfTime(t, time) * rowHeight(t);
}

const TraceSamples& drawTraces::shownSamples(const Trace& t) const
{
    // A trace without processed samples shows its recorded ones.
    if (showFiltered && !t.filtered.empty())
        return t.filtered;
    return t.samples;
}

// The first receiver whose traveltime carries the trigger mark wins over the index stored with the
// trace set. Both edit methods refuse this channel.
int drawTraces::effectiveTriggerChannel(const Shot& s) const
{
    for (std::size_t r = 0; r < s.tt->ttMisurati.size(); ++r)
        if (pickstate::isTriggerMark(s.tt->ttMisurati[r]))
            return static_cast<int>(r);
    return s.set->trigger_channel_index;
}

// A negative firstDrawnTrace means no selection, so every trace passes; otherwise both ends of the
// range are included.
bool drawTraces::traceSelected(int i) const
{
    return firstDrawnTrace < 0 || (i >= firstDrawnTrace && i <= lastDrawnTrace);
}

// Works from the widget's current size, not from the plotWidth and plotHeight members. In a widget
// of 1110 x 720 with 10 traces the plot is 1000 x 600 and a lane is 100 wide: x 380 gives u 325
// and lane 3. With 1200 rows, y 210 gives v 150 and sample 300. A valid result can still lie
// outside the plot, with a trace index below 0 or past the last lane, so callers check inside or
// the index.
drawTraces::PlotPosition drawTraces::positionAt(QPointF pos) const
{
    PlotPosition at;
    Shot s;
    if (!resolveShot(traceSetIndex, s))
        return at;
    const double w = width() - horizontalMarginTotal;
    const double h = height() - verticalMarginTotal;
    if (w <= 1.0 || h <= 1.0)
        return at;
    const double dx = w / s.traces;
    const double u = pos.x() - plotLeft;
    const double v = pos.y() - plotTop;
    // floor keeps positions left of the plot out of lane 0: with lanes of 100, u = -30 gives -1,
    // where a plain cast would give 0.
    const int lane = static_cast<int>(std::floor(u / dx));
    // Each trace is drawn over the plot's height from its own rows, interval
    // and start time (a header's delay), so the time under the cursor is read
    // on the trace of its lane (beside the lanes, on the nearest one).
    const Trace& trace = s.set->traces[static_cast<std::size_t>(std::clamp(lane, 0, s.traces - 1))];
    const std::size_t rows = rowCount(trace, waveType == 2 ? 2 : 3);
    if (rows == 0)
        return at;
    at.valid = true;
    const double dy = h / static_cast<double>(rows);
    at.trace = lane;
    at.sample = v / dy;
    at.time = traceTimeOfSample(trace, at.sample);
    // The right edge is excluded because u = w would already be the lane after the last. The
    // bottom edge is included and gives a sample equal to the row count, which the edits clamp.
    at.inside = u >= 0.0 && u < w && v >= 0.0 && v <= h && at.trace >= 0 && at.trace < s.traces;
    return at;
}

// ---------------------------------------------------------------------------
// Mouse

void drawTraces::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const QPoint global = e->globalPosition().toPoint();
    const PlotPosition at = positionAt(e->position());
    Shot s;
    const bool shotShown = at.valid && resolveShot(traceSetIndex, s);
    // Hover: tool tip or lens, and the shot under the mouse for the owner.
    try {
        if (shotShown && s.spread && at.trace >= 0 && static_cast<std::size_t>(at.trace) < s.spread->size()) {
            if (magnifierEnabled && pickMode) {
                // The lens carries channel, position and time itself, so the tool tip is emptied
                // while it is in use.
                setToolTip(QString());
                updateMagnifierAt(pos, global, false);
            } else {
                hideLens();
                const double x = (*s.spread)[static_cast<std::size_t>(at.trace)].x;
                setToolTip(QStringLiteral("ch: <b>") + QString::number(at.trace + 1) + QStringLiteral(" X: ") +
                           units::formatValue(x, units::Length, 1, true) + units::lengthUnitSuffix() +
                           QStringLiteral("</b> Time: ") + QString::number(at.time, 'g', 6));
                setToolTipDuration(1000);
            }
            emit mouse_moved(traceSetIndex);
        } else if (magnifierEnabled) {
            hideLens();
        }
    } catch (...) {
    }

    // Drag: picks follow the left button.
    if (e->buttons() != Qt::LeftButton || !pickMode || samplingWindowMode || !shotShown || !at.inside)
        return;
    // Qt does not support exceptions leaving an event handler, so they are stopped here.
    try {
        if (editPickAt(at, e->modifiers(), true))
            afterEdit(pos, global, true);
    } catch (...) {
        std::cerr << "Eccezione drawTraces mouseMove while left button pressed" << std::endl;
    }
}

// A plain click is edited only here, and a drag gets its final edit here, with the amplitude taken
// over the receiver's own window. Window mode has precedence over pick mode and has no drag edit.
void drawTraces::mouseReleaseEvent(QMouseEvent* e)
{
    // Only the left button edits; clicks outside the plot area set nothing.
    if (!mTDoc || e->button() != Qt::LeftButton)
        return;
    const PlotPosition at = positionAt(e->position());
    if (!at.valid || !at.inside)
        return;
    bool changed = false;
    try {
        if (pickMode && !samplingWindowMode)
            changed = editPickAt(at, e->modifiers(), false);
        else if (samplingWindowMode)
            changed = editWindowAt(at, e->modifiers());
    } catch (...) {
        std::cerr << (samplingWindowMode ? "Eccezione drawTraces mouseRelease amplitude"
                                         : "Eccezione drawTraces mouseRelease")
                  << std::endl;
        return;
    }
    if (changed)
        afterEdit(e->position().toPoint(), e->globalPosition().toPoint(), false);
}

// Sets the pick to the time under the mouse, or removes it when Shift is the only modifier held.
// True means that the pick was written, even where no amplitude could be measured.
bool drawTraces::editPickAt(const PlotPosition& at, Qt::KeyboardModifiers mods, bool dragging)
{
    Shot s;
    if (!resolveShot(traceSetIndex, s) || at.trace < 0 || at.trace >= s.traces ||
        at.trace == effectiveTriggerChannel(s))
        return false; // the trigger channel draws no pick and takes none
    const unsigned shot = static_cast<unsigned>(traceSetIndex);
    const unsigned receiver = static_cast<unsigned>(at.trace);
    if (receiver >= s.tt->ttMisurati.size())
        return false;
    // The attenuation arrays may be shorter than the traveltimes, so both indices are checked.
    // During a drag amplitudes change only while attenuation is enabled; the release updates them
    // either way.
    const bool hasAmplitudes = shot < mTDoc->att_array.size() &&
                               receiver < mTDoc->att_array[shot].measured_amplitude.size();
    if (mods == Qt::ShiftModifier) {
        mTDoc->setMisurato(shot, receiver, pickstate::NoPick);
        if (hasAmplitudes && (!dragging || mTDoc->attenuation_enabled))
            mTDoc->setMeasuredAmplitude(shot, receiver, pickstate::NoPick);
        return true;
    }
    mTDoc->setMisurato(shot, receiver, at.time);
    if (!hasAmplitudes || (dragging && !mTDoc->attenuation_enabled))
        return true;
    // Amplitude of the samples after the pick: over the receiver's sampling
    // window on release, over a provisional 50 ms while dragging.
    const Trace& trace = s.set->traces[receiver];
    // The negated test also rejects a NaN interval. The pick has been set by now, so the result is
    // still true.
    if (!(trace.sampleInterval > 0.0) || trace.samples.empty())
        return true;
    const signal_decay& record = mTDoc->att_array[shot];
    double windowSeconds = 0.050;
    // Sampling windows are stored in milliseconds, while times on a trace are in seconds.
    if (!dragging && receiver < record.sampling_window.size())
        windowSeconds = record.sampling_window[receiver] / 1000.0;
    const double startSample = traceSampleOfTime(trace, at.time);
    const double endSample = traceSampleOfTime(trace, at.time + windowSeconds);
    const auto total = static_cast<long long>(trace.samples.size());
    // Clamping keeps 0 <= begin <= end <= total, so the iterators below stay within the trace.
    // Samples 100.4 to 150.4 become 100 to 150, which copies 50 samples with the last one
    // excluded; a pick past the end of the trace leaves an empty range and no amplitude is set.
    const long long begin = std::clamp(static_cast<long long>(std::floor(startSample)), 0LL, total);
    const long long end = std::clamp(static_cast<long long>(std::floor(endSample)), begin, total);
    if (end > begin)
        mTDoc->setPickAmplitude(shot, receiver,
                                std::vector<double>(trace.samples.begin() + begin, trace.samples.begin() + end));
    return true;
}

// Sets the length of the receiver's amplitude window from its pick down to the mouse, and measures
// the amplitude over it. Works only while attenuation is enabled. Shift alone clears the
// amplitude, and does so before the pick is looked at, so it needs none.
bool drawTraces::editWindowAt(const PlotPosition& at, Qt::KeyboardModifiers mods)
{
    Shot s;
    if (!mTDoc->attenuation_enabled || !resolveShot(traceSetIndex, s) || at.trace < 0 || at.trace >= s.traces ||
        at.trace == effectiveTriggerChannel(s))
        return false; // the trigger channel draws no window and takes none
    const unsigned shot = static_cast<unsigned>(traceSetIndex);
    const unsigned receiver = static_cast<unsigned>(at.trace);
    if (shot >= mTDoc->att_array.size())
        return false;
    if (mods == Qt::ShiftModifier) {
        mTDoc->setMeasuredAmplitude(shot, receiver, pickstate::NoPick);
        return true;
    }
    // A window starts at the receiver's pick: without a pick (never picked,
    // deleted, rejected, trigger channel) there is nothing to measure.
    const double pick = s.tt->getMisurato(receiver);
    if (!pickstate::isMeasured(pick))
        return false;
    const Trace& trace = s.set->traces[receiver];
    if (!(trace.sampleInterval > 0.0) || trace.samples.empty())
        return false;
    // With a pick at 0.040 s, a click at 0.065 s gives 0.025 s, stored as 25 ms. A click above the
    // pick gives a window of 0, which is stored but covers no samples, so no new amplitude is set.
    const double window = std::max(at.time - pick, 0.0);
    mTDoc->att_array[shot].setSamplingWindow(receiver, window * 1000.0);
    const auto total = static_cast<long long>(trace.samples.size());
    const long long begin =
        std::clamp(static_cast<long long>(std::floor(traceSampleOfTime(trace, pick))), 0LL, total);
    const long long end =
        std::clamp(static_cast<long long>(std::floor(traceSampleOfTime(trace, pick + window))), begin, total);
    if (end > begin)
        mTDoc->setPickAmplitude(shot, receiver,
                                std::vector<double>(trace.samples.begin() + begin, trace.samples.begin() + end));
    return true;
}

// Called only after a successful edit, so the document and the shot exist. A drag passes true to
// refresh the attenuation plot as well.
void drawTraces::afterEdit(QPoint pos, QPoint globalPos, bool refreshAttenuation)
{
    if (ttimeWidget) {
        ttimeWidget->setIndex(traceSetIndex);
        ttimeWidget->setTomoDoc(mTDoc);
        ttimeWidget->repaint();
    }
    if (refreshAttenuation && attenuationPlot) {
        attenuationPlot->selectedShot = traceSetIndex;
        attenuationPlot->document = mTDoc;
        attenuationPlot->repaint();
    }
    // Set before the signal, so that directly connected slots already see the document as
    // modified.
    mTDoc->modified = true;
    // No event processing here: a queued rebuild could delete this widget
    // while the handler still runs. The owner's slots run directly.
    emit pick_edited();
    repaint();
    // Forced, because the mouse may be on the same pixel as before while the pick under the lens
    // has changed.
    updateMagnifierAt(pos, globalPos, true);
}

// No more move events arrive once the mouse is outside, so nothing else would take the lens away.
void drawTraces::leaveEvent(QEvent* e)
{
    hideLens();
    QWidget::leaveEvent(e);
}

void drawTraces::hideEvent(QHideEvent* e)
{
    hideLens();
    QWidget::hideEvent(e);
}

void drawTraces::setDocumentInUse(bool inUse)
{
    if (inUse)
        hideLens();
    freezeView.hold(*this, inUse);
}

void drawTraces::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The image was built for the old plot size, and the lens shows a position that no longer
    // matches the layout.
    dropColourImage();
    hideLens();
    update(); // one paint per resize: Qt paints the resized widget anyway
}

// ---------------------------------------------------------------------------
// Magnifier

void drawTraces::updateMagnifierAt(QPoint pos, QPoint globalPos, bool force)
{
    try {
        if (!magnifierEnabled || !pickMode) {
            hideLens();
            return;
        }
        Shot s;
        const PlotPosition at = positionAt(pos);
        if (!at.valid || !resolveShot(traceSetIndex, s))
            return;
        const double w = width() - horizontalMarginTotal;
        const double h = height() - verticalMarginTotal;
        const double u = pos.x() - plotLeft;
        const double v = pos.y() - plotTop;
        if (u < 0 || v < 0 || u > w || v > h) {
            hideLens();
            return;
        }
        if (!magnifier)
            magnifier = new TraceMagnifier(this);
        // Moves within one whole pixel would give the same lens, so they are skipped unless the
        // caller knows that the content changed.
        if (!force && static_cast<int>(u) == lensX && static_cast<int>(v) == lensY && magnifier->isVisible())
            return;
        lensX = static_cast<int>(u);
        lensY = static_cast<int>(v);
        // The edge test above lets u = w through, where the lane equals the number of traces: with
        // 10 traces, lane 10 becomes index 9.
        const int i = std::min(at.trace, s.traces - 1);
        QString position;
        if (s.spread && static_cast<std::size_t>(i) < s.spread->size())
            position = units::formatValue((*s.spread)[static_cast<std::size_t>(i)].x, units::Length, 1, true) +
                       units::lengthUnitSuffix();
        const QString text = QStringLiteral("ch: ") + QString::number(i + 1) + QStringLiteral("  X: ") + position +
                             QStringLiteral("  t: ") + QString::number(at.time * 1000.0, 'f', 2) +
                             QStringLiteral(" ms");
        // rowHeight, yOfTime and laneWidth read these members, so they must hold the widget's plot
        // size before the lens is rendered.
        plotWidth = w;
        plotHeight = h;
        const QPixmap image = renderLens(magnifier->lensSize(), u, v, i);
        magnifier->showAt(globalPos, image, text);
    } catch (...) {
        std::cerr << "Eccezione drawTraces updateMagnifierAt" << std::endl;
    }
}
