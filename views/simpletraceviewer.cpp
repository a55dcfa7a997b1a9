/*
 * Draws traces as vertical curves in columns of equal width and turns a click into the index of
 * the column under it. Painting and hit test both take width / count as the column width, so they
 * must change together. A click emits the index and leaves the highlight alone until setTraces or
 * setSelected moves it.
 */
#include "simpletraceviewer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

SimpleTraceViewer::SimpleTraceViewer(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
}

void SimpleTraceViewer::setTraces(const std::vector<RawTrace>& t, int sel)
{
    if (&t != &traces)
        traces = t;
    selected = sel;
    update();
}

void SimpleTraceViewer::setSelected(int index)
{
    selected = index;
    update();
}

void SimpleTraceViewer::mousePressEvent(QMouseEvent* e)
{
    const int n = static_cast<int>(traces.size());
    if (n == 0)
        return;
    const double c = static_cast<double>(width()) / n;
    if (!(c > 0.0))
        return;
    // With 6 traces on 600 pixels, x = 250 gives column 2; 599.6 rounds to 600 and gives 6, which
    // the range check drops.
    const double x = std::round(e->position().x());
    const int i = static_cast<int>(std::floor(x / c));
    if (i >= 0 && i < n)
        emit triggerChannelChanged(i);
}

void SimpleTraceViewer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const int n = static_cast<int>(traces.size());
    if (n == 0)
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    const double c = static_cast<double>(width()) / n;
    const double A = 0.8 * c;
    for (int i = 0; i < n; ++i) {
        p.setPen(i == selected ? QPen(Qt::red, 2) : QPen(Qt::black, 1));
        const TraceSamples& s = traces[static_cast<std::size_t>(i)].samples;
        if (s.size() < 2)
            continue;
        double m = 0.0;
        for (double v : s)
            m = std::max(m, std::fabs(v));
        // Each trace is scaled by its own peak: in a 100-pixel column the peak swings 80 pixels
        // from the centre, into the next column. An all-zero trace keeps factor 1 and is drawn
        // straight.
        const double f = m > 0.0 ? A / m : 1.0;
        const double step = (height() - 40.0) / static_cast<double>(s.size());
        const double centre = i * c + c / 2.0;
        QPolygonF line;
        line.reserve(static_cast<int>(s.size()));
        for (std::size_t j = 0; j < s.size(); ++j)
            line << QPointF(centre + f * s[j], 40.0 + static_cast<double>(j) * step);
        p.drawPolyline(line);
    }
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    for (int i = 0; i < n; ++i)
        p.drawText(QPointF(i * c + c / 2.0 - 10.0, 25.0), QString::number(i + 1));
}
