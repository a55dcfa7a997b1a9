/*
 * A modal, frameless waiting window that paints an animated network, a message, a progress bar and
 * the elapsed time. A timer does nothing but request repaints; paintEvent works out every position
 * and brightness from the running clock, so a late tick skips ahead and does not slow the motion.
 * The setters store their values and ask for a repaint, which needs a running event loop to
 * appear. Key presses and close requests are refused.
 */
#include "aibusydialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimer>

#include <algorithm>
#include <cmath>

// Blends cyan to violet over the first half and violet to pink over the second: 0.25 gives (102,
// 162, 255). Nothing clamps x, so callers must stay within 0 to 1 or a channel may leave the valid
// range.
QColor busyColorRamp(double x, int alpha)
{
    struct Rgb {
        int r, g, b;
    };
    const Rgb a{64, 224, 255};
    const Rgb m{140, 100, 255};
    const Rgb z{255, 80, 200};
    const auto mix = [](const Rgb& from, const Rgb& to, double f) {
        return QColor(int((to.r - from.r) * f + from.r), int((to.g - from.g) * f + from.g),
                      int((to.b - from.b) * f + from.b));
    };
    QColor c = x < 0.5 ? mix(a, m, 2.0 * x) : mix(m, z, (x - 0.5) * 2.0);
    c.setAlpha(alpha);
    return c;
}

AiBusyDialog::AiBusyDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::CustomizeWindowHint)
{
    setModal(true);
    setFixedSize(460, 280);
    message = tr("AI filter running...");
    clock.start();
    repaintTimer = new QTimer(this);
    connect(repaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    // About 30 repaints per second.
    repaintTimer->start(33);
}

void AiBusyDialog::setMessage(const QString& text)
{
    message = text;
    update();
}

// A maximum below 1 means that the amount of work is unknown, and paintEvent then shows a
// travelling band in place of a filled bar.
void AiBusyDialog::setProgress(int value, int maximum)
{
    progressValue = value;
    progressMaximum = maximum;
    update();
}

// Minutes are not folded into hours and seconds are padded to two digits: 125 gives 2:05 and 3725
// gives 62:05.
QString AiBusyDialog::elapsedText(qint64 seconds)
{
    return tr("Elapsed time: %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The event does not reach QDialog, whose own handler would close the dialog on Escape.
void AiBusyDialog::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

void AiBusyDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void AiBusyDialog::paintEvent(QPaintEvent*)
{
    const double t = clock.elapsed() / 1000.0;
    const double W = width();
    const double H = height();
    const auto frac = [](double v) { return v - std::floor(v); };

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient background(0, 0, W, H);
    background.setColorAt(0, QColor(14, 12, 40));
    background.setColorAt(1, QColor(30, 14, 56));
    p.setPen(QPen(busyColorRamp(0.5, 160), 1.5));
    p.setBrush(background);
    p.drawRoundedRect(QRectF(1, 1, W - 2, H - 2), 14, 14);

    // The network: four layers of 3, 5, 5 and 3 nodes.
    const QRectF area(40, 22, W - 80, 130);
    const int counts[4] = {3, 5, 5, 3};
    // Centres each node in an equal slice of the height: three nodes in 130 pixels sit about 21.7,
    // 65 and 108.3 below the top.
    const auto node = [&](int layer, int j) {
        return QPointF(area.left() + area.width() * layer / 3.0,
                       area.top() + area.height() * (j + 0.5) / counts[layer]);
    };
    for (int e = 0; e < 3; ++e)
        for (int j = 0; j < counts[e]; ++j)
            for (int k = 0; k < counts[e + 1]; ++k) {
                const QPointF from = node(e, j);
                const QPointF to = node(e + 1, k);
                QLinearGradient line(from, to);
                line.setColorAt(0, busyColorRamp(e / 3.0, 60));
                line.setColorAt(1, busyColorRamp((e + 1) / 3.0, 60));
                p.setPen(QPen(QBrush(line), 1));
                p.drawLine(from, to);

                // The index terms give the connections different starting phases, so the pulses do
                // not move in step. One trip takes about 1.1 seconds.
                const double m = frac((3 * k + 7 * j + 5 * e) * 0.173 + 0.9 * t);
                const QPointF centre = from + (to - from) * m;
                QRadialGradient pulse(centre, 7);
                // The sine brings the opacity to 0 at both ends, which hides the jump back to the
                // start. The colour position stays below 1, as e is at most 2 and m is below 1.
                pulse.setColorAt(0, busyColorRamp(m / 3 + e / 3.0, int(230 * std::sin(m * 3.14159265358979323846))));
                pulse.setColorAt(1, QColor(255, 255, 255, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(pulse);
                p.drawEllipse(centre, 7, 7);
            }
    // Nodes come after all the connections so that they cover the line ends. h swings between 0
    // and 1, giving radii from 6 to 9.5.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < counts[i]; ++j) {
            const double h = 0.5 * std::sin(3 * t - 1.2 * i + 0.5 * j) + 0.5;
            const double r = 3.5 * h + 6;
            const QPointF c = node(i, j);
            QRadialGradient glow(c, 2.6 * r);
            glow.setColorAt(0, busyColorRamp(i / 3.0, int(90 * h + 40)));
            glow.setColorAt(1, QColor(0, 0, 0, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(c, 2.6 * r, 2.6 * r);
            p.setBrush(busyColorRamp(i / 3.0, 255).lighter(100 + int(40 * h)));
            p.drawEllipse(c, r, r);
        }

    QFont font = p.font();
    const QFont normal = font;
    font.setPointSizeF(font.pointSizeF() + 3);
    font.setWeight(QFont::Bold);
    p.setFont(font);
    p.setPen(QColor(235, 230, 255));
    p.drawText(QRectF(20, 168, W - 40, 28), Qt::AlignCenter, message);

    const QRectF track(60, 210, W - 120, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawRoundedRect(track, 4, 4);
    p.save();
    p.setClipRect(track);
    if (progressMaximum < 1) {
        const double band = 0.35 * track.width();
        // The band starts fully left of the track and ends fully right of it, so the clip hides
        // the moment it wraps around.
        const double left = track.left() + (track.width() + band) * frac(0.55 * t) - band;
        const QRectF r(left, track.top(), band, track.height());
        QLinearGradient g(r.topLeft(), r.topRight());
        QColor start = busyColorRamp(0);
        QColor end = busyColorRamp(1);
        g.setColorAt(0, busyColorRamp(0, 0));
        g.setColorAt(0.3, start);
        g.setColorAt(0.7, end);
        g.setColorAt(1, busyColorRamp(1, 0));
        p.setBrush(g);
        p.drawRoundedRect(r, 4, 4);
    } else {
        // 30 of 120 fills 0.25 of the 340 pixel track, or 85. Values beyond the maximum or below
        // zero are held at a full or an empty bar.
        const double part = std::min(double(progressValue) / progressMaximum, 1.0);
        const double filled = track.width() * std::max(0.0, part);
        // Spans the whole track, not the filled part, so colours stay in place while the bar
        // grows.
        QLinearGradient g(track.topLeft(), track.topRight());
        g.setColorAt(0, busyColorRamp(0));
        g.setColorAt(0.5, busyColorRamp(0.5));
        g.setColorAt(1, busyColorRamp(1));
        const QRectF done(track.left(), track.top(), filled, track.height());
        p.setBrush(g);
        p.drawRoundedRect(done, 4, 4);
        // Narrows the clip to the filled part, otherwise the moving highlight would run on over
        // the empty track.
        p.setClipRect(done, Qt::IntersectClip);
        const double shine = track.left() + frac(0.8 * t) * (filled + 40) - 40;
        QLinearGradient s(QPointF(shine, 0), QPointF(shine + 40, 0));
        s.setColorAt(0, QColor(255, 255, 255, 0));
        s.setColorAt(0.5, QColor(255, 255, 255, 110));
        s.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(s);
        p.drawRect(QRectF(shine, track.top(), 40, track.height()));
    }
    // Lifts the clip; the time line below lies outside the track and would not appear.
    p.restore();

    p.setFont(normal);
    p.setPen(QColor(170, 165, 210));
    p.drawText(QRectF(20, 232, W - 40, 24), Qt::AlignCenter, elapsedText(static_cast<qint64>(t)));
}
