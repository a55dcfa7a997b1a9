#pragma once

#include "survey_records.h"

#include <QWidget>
#include <vector>

// The starting velocity model as a velocity-depth curve: velocity along the
// top axis, depth downwards along the left axis, in metres and m/s. The curve
// is startingmodel::VelocityProfile of the layers from the surface to the
// model depth, the velocities the grid's cells take.
class draw1DVelocityProfile : public QWidget {
    Q_OBJECT
public:
    struct TickSteps {
        double major = 0.0;
        int minor = 0; // 0: no minor ticks
    };

    explicit draw1DVelocityProfile(QWidget* parent = nullptr);

    // Stores the layers and the depth; the velocity axis only ever grows to
    // the largest velocity seen. The caller repaints.
    void setProfile(double modelDepth, const std::vector<speedLayer>& layers);

    static TickSteps depthTicks(double depth);
    static TickSteps velocityTicks(double velocity);

    std::vector<speedLayer> layers;
    double modelDepth = 0.0;
    double maxAxisVelocity = 0.0;
    double velocityScale = 0.0; // pixels per m/s, from the last paint
    double depthScale = 0.0;    // pixels per metre, from the last paint

protected:
    void paintEvent(QPaintEvent* event) override;
};
