/*
 * Turns the document's amplitude records into curves and paints them. Both load methods share
 * forEachShot, which checks the indices and hands over one receiver at a time; they differ in the
 * series they open per shot and the value they plot. Each paint that is not frozen rebuilds
 * shotSeries, copies it to the base class's series and renders.
 */
#include "plot_attenuation.h"

#include "tomodocument.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Value i of v, NaN beyond its end (a record shorter than the spread).
double at(const std::vector<double>& v, std::size_t i)
{
    return i < v.size() ? v[i] : kNaN;
}

// Walks the receivers of every shot of the document: for shot i it calls
// begin(i) once and then point(i, j, x) for every receiver j that takes part
// in the curves (the trigger channel left out).
template <class Begin, class Point>
void forEachShot(const TomoDocument& doc, Begin begin, Point point)
{
    for (std::size_t i = 0; i < doc.att_array.size(); ++i) {
        // Called before the checks below, so a shot with unusable records still gets its series
        // and the positions in shotSeries stay in step with the shot numbers.
        begin(i);
        if (i >= doc.ttArray.size())
            continue;
        const int spreadIndex = doc.ttArray[i].indexStesa;
        if (spreadIndex < 0 || static_cast<std::size_t>(spreadIndex) >= doc.goephonesStringSet.size())
            continue;
        const std::vector<Point2D>& spread = doc.goephonesStringSet[static_cast<std::size_t>(spreadIndex)];
        const signal_decay& record = doc.att_array[i];
        // Positions and amplitudes may differ in number; with 24 geophones and 22 amplitudes only
        // the first 22 are walked.
        const std::size_t n = std::min(spread.size(), record.measured_amplitude.size());
        // -1 stands for no trigger channel, in which case no receiver is left out.
        const long long trigger = i < doc.traceSets.size() ? doc.traceSets[i].trigger_channel_index : -1;
        for (std::size_t j = 0; j < n; ++j) {
            if (trigger >= 0 && static_cast<long long>(j) == trigger)
                continue;
            point(record, j, spread[j].x);
        }
    }
}

} // namespace

plot_attenuation::plot_attenuation(QWidget* parent) : xyPlot(parent)
{
    // A name given earlier is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("plot_attenuation"));
    resize(400, 300);
    setWindowTitle(QCoreApplication::translate("plot_attenuation", "Form"));
}

void plot_attenuation::loadAmplitudeSeries()
{
    if (!document)
        return;
    shotSeries.clear();
    forEachShot(
        *document,
        [this](std::size_t i) {
            PlotSeries s;
            s.style = PlotSeries::Lines;
            if (static_cast<std::int64_t>(i) == selectedShot) {
                s.color = s.darkColor = highlightColor;
                s.width = 2;
            } else {
                s.color = 0x444444;
                s.darkColor = 0x999999;
                s.width = 1;
            }
            shotSeries.push_back(s);
        },
        [this](const signal_decay& record, std::size_t j, double x) {
            const double a = record.measured_amplitude[j];
            PlotSeries& s = shotSeries.back();
            s.x.push_back(x);
            // The logarithm needs a positive amplitude. NaN holds the place of any other, so x and
            // y stay equally long; an amplitude of 1 plots at 0.
            s.y.push_back(a > 0.0 ? std::log(a) : kNaN);
        });
}

void plot_attenuation::loadAttenuationSeries()
{
    if (!document)
        return;
    shotSeries.clear();
    forEachShot(
        *document,
        [this](std::size_t i) {
            PlotSeries measured;
            measured.style = PlotSeries::LinesWithEnds;
            measured.width = 1;
            if (static_cast<std::int64_t>(i) == selectedShot) {
                measured.color = measured.darkColor = highlightColor;
            } else {
                measured.color = 0x222222;
                measured.darkColor = 0xbbbbbb;
            }
            PlotSeries computed;
            computed.style = PlotSeries::LinesWithEnds;
            computed.width = 1;
            computed.color = computed.darkColor = highlightColor;
            // Two series per shot, measured first: shot i has its curves at 2i and 2i + 1. The
            // point callback depends on this order.
            shotSeries.push_back(measured);
            shotSeries.push_back(computed);
        },
        [this](const signal_decay& record, std::size_t j, double x) {
            PlotSeries& measured = shotSeries[shotSeries.size() - 2];
            PlotSeries& computed = shotSeries.back();
            // The attenuation is read only where the record says receiver j uses it; otherwise NaN
            // goes in, which also fails the test for positive values below.
            const double dB = record.usesAttenuation(j) ? record.attenuation[j] : kNaN;
            measured.x.push_back(x);
            measured.y.push_back(dB > 0.0 ? dB : kNaN);
            computed.x.push_back(x);
            // The computed values may be fewer than the receivers, so the read goes through at().
            computed.y.push_back(at(record.computed_attenuation, j));
        });
}

void plot_attenuation::paintEvent(QPaintEvent*)
{
    // Must come before anything that reads the document, because another thread may be working on
    // it while the view is frozen.
    if (freezeView.paint(*this))
        return;
    try {
        QPainter painter(this);
        autoYMin = true;
        if (showAttenuation != 0)
            loadAttenuationSeries();
        else
            loadAmplitudeSeries();
        // A copy, so shotSeries keeps the curves for the next paint if the document is gone by
        // then.
        series = shotSeries;
        render(&painter, width(), height());
    } catch (...) {
        // A paint never lets an exception out; the next paint tries again.
    }
}
