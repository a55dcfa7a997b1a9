#pragma once

#include <vector>

// Velocity bounds of one refractor layer, m/s.
struct VelocityRange {
    double minVelocity = 300.0;
    double maxVelocity = 3000.0;
};

// Parameters of the automatic segmentation of traveltime branches into
// refractor layers (one velocity range per layer).
class GrmSegmentationParameters {
public:
    int numLayers = 2;
    int minPointsPerLayer = 2;
    std::vector<VelocityRange> velocityRanges{{250.0, 600.0}, {1000.0, 3000.0}};

    // 1 to 3 layers, at least 2 picks per layer, one range per layer and
    // 0 < minVelocity < maxVelocity in each.
    bool isValid() const
    {
        if (numLayers < 1 || numLayers > 3 || minPointsPerLayer < 2)
            return false;
        if (velocityRanges.size() != static_cast<std::size_t>(numLayers))
            return false;
        for (const VelocityRange& r : velocityRanges)
            if (!(r.minVelocity > 0.0 && r.minVelocity < r.maxVelocity))
                return false;
        return true;
    }

    // Sets the layer count (1 to 3; other counts change nothing) with the
    // standard ranges for that count.
    void setDefaultRanges(int layers)
    {
        static const VelocityRange defaults[3][3] = {
            {{250.0, 3000.0}, {}, {}},
            {{250.0, 600.0}, {1000.0, 3000.0}, {}},
            {{250.0, 600.0}, {1000.0, 2000.0}, {2000.0, 3500.0}},
        };
        if (layers < 1 || layers > 3)
            return;
        numLayers = layers;
        velocityRanges.assign(defaults[layers - 1], defaults[layers - 1] + layers);
    }
};
