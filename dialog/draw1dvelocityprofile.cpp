/*
 * Paints a velocity-depth curve inside a 30 pixel margin, with ticked axes along the top and the
 * left. setProfile only stores the model and widens the velocity range; paintEvent then derives
 * the two scales from the widget's size and uses them for the curve and the ticks alike. The tick
 * steps come from the depth and the velocity range, not from the size in pixels.
 */
#include "draw1dvelocityprofile.h"

#include "starting_model.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

draw1DVelocityProfile::draw1DVelocityProfile(QWidget* parent) : QWidget(parent) {}

void draw1DVelocityProfile::setProfile(double depth, const std::vector<speedLayer>& newLayers)
{
    modelDepth = depth;
    layers = newLayers;
    // The search starts from the previous maximum: after a model reaching 2000 m/s, one reaching
    // 1500 still gets an axis to 2000.
    for (const speedLayer& l : layers)
        maxAxisVelocity = std::max({maxAxisVelocity, l.v1, l.v2});
}

draw1DVelocityProfile::TickSteps draw1DVelocityProfile::depthTicks(double depth)
{
    const double d = std::abs(depth);
    if (d < 10)
        return {2, 1};
    if (d < 50)
        return {5, 1};
    if (d < 250)
        return {10, 2};
    if (d < 500)
        return {50, 10};
    // From 500 m on the major step is a tenth of the depth in whole metres, and the minor step a
    // fifth of that, rounded down: 730 gives 73 and 14.
    const int major = static_cast<int>(d / 10);
    return {double(major), major / 5};
}

draw1DVelocityProfile::TickSteps draw1DVelocityProfile::velocityTicks(double velocity)
{
    const double v = std::abs(velocity);
    if (v < 100)
        return {25, 5};
    if (v < 500)
        return {100, 20};
    if (v < 1000)
        return {250, 25};
    if (v < 2500)
        return {500, 50};
    // From 2500 m/s on the major step is a fifth of the range: 3200 gives 640, with minor ticks
    // every 128.
    const int major = static_cast<int>(v / 5);
    return {double(major), major / 5};
}

void draw1DVelocityProfile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int W = width();
    const int H = height();
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(Qt::black, 1));

    // Without a depth or a velocity there is no scale: only the axes are drawn.
    const bool scaled = modelDepth > 0.0 && maxAxisVelocity > 0.0 && std::isfinite(modelDepth)
                        && std::isfinite(maxAxisVelocity) && W > 60 && H > 60;
    // The factor 1.1 keeps the largest value short of the arrow. At a width of 610 and 2500 m/s
    // the scale is 550 / 2750 = 0.2, so 2500 lies at x = 530 and the arrow tip at 580.
    velocityScale = scaled ? (W - 60) / (maxAxisVelocity * 1.1) : 0.0;
    depthScale = scaled ? (H - 60) / (modelDepth * 1.1) : 0.0;

    // The line the grid's cells take their velocities from, down to the
    // model depth.
    const startingmodel::VelocityProfile profile(layers);
    if (scaled && !profile.isEmpty()) {
        // The curve is drawn in an image of the plot area, with the axes' crossing as its origin,
        // which clips it to that area. It goes in before the axes because its white background
        // would cover them.
        QImage curve(W - 60, H - 60, QImage::Format_ARGB32);
        curve.fill(Qt::white);
        QPainter c(&curve);
        c.setPen(QPen(Qt::black, 1));
        QPainterPath path;
        path.moveTo(profile.velocities.front() * velocityScale, 0.0);
        for (std::size_t i = 0; i < profile.depths.size(); ++i)
            path.lineTo(profile.velocities[i] * velocityScale, profile.depths[i] * depthScale);
        // A profile that ends above the model depth continues straight down at its last velocity.
        if (profile.depths.back() < modelDepth)
            path.lineTo(profile.velocities.back() * velocityScale, modelDepth * depthScale);
        c.drawPath(path);
        c.end();
        p.drawImage(30, 30, curve);
    }

    const QFontMetrics fm = p.fontMetrics();

    // Depth axis with its arrow.
    p.drawLine(30, 30, 30, H - 30);
    p.drawLine(30, H - 30, 35, H - 40);
    p.drawLine(30, H - 30, 25, H - 40);
    if (scaled) {
        const TickSteps steps = depthTicks(modelDepth);
        for (int k = 1; k * steps.major <= modelDepth; ++k) {
            const double t = k * steps.major;
            const double y = 30 + t * depthScale;
            p.drawLine(QPointF(30, y), QPointF(25, y));
            const QString label = QString::number(t, 'g', 6);
            // Right-aligned to end at x = 21, left of the tick; half the ascent lowers the
            // baseline so the text centres on it.
            p.drawText(QPointF(21 - fm.horizontalAdvance(label), y + fm.ascent() / 2.0), label);
        }
        // A minor step of 0 would never let k * minor pass the depth, and the loop would not end.
        if (steps.minor > 0)
            for (int k = 1; double(k) * steps.minor <= modelDepth; ++k) {
                const double y = 30 + double(k) * steps.minor * depthScale;
                p.drawLine(QPointF(30, y), QPointF(27, y));
            }
    }

    // Velocity axis with its arrow.
    p.drawLine(30, 30, W - 30, 30);
    p.drawLine(W - 30, 30, W - 40, 25);
    p.drawLine(W - 30, 30, W - 40, 35);
    if (scaled) {
        const TickSteps steps = velocityTicks(maxAxisVelocity);
        for (int k = 1; k * steps.major <= maxAxisVelocity; ++k) {
            const double u = k * steps.major;
            const double x = 30 + u * velocityScale;
            p.drawLine(QPointF(x, 30), QPointF(x, 25));
            const QString label = QString::number(static_cast<long long>(u));
            p.drawText(QPointF(x - fm.horizontalAdvance(label) / 2.0, 23), label);
        }
        // The same guard against an endless loop as on the depth axis.
        if (steps.minor > 0)
            for (int k = 1; double(k) * steps.minor <= maxAxisVelocity; ++k) {
                const double x = 30 + double(k) * steps.minor * velocityScale;
                p.drawLine(QPointF(x, 30), QPointF(x, 27));
            }
    }
    // The origin's label serves both axes and is drawn even without a scale, as the range starts
    // at 0.
    if (maxAxisVelocity >= 0) {
        p.drawLine(30, 30, 30, 23);
        const QString zero = QStringLiteral("0");
        p.drawText(QPointF(30 - fm.horizontalAdvance(zero) / 2.0, 24), zero);
    }
}
