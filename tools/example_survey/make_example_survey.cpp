// Makes the example survey of examples/two_layer_survey: SEG-2 shot records
// and OTTE picks of a known two-layer model beneath a hilly ground, computed
// with the program's own forward model (shortest-path ray tracing on the
// tomography grid) and written with the program's own SEG-2 and OTTE writers.
// The output is the same on every run and every machine.
//
// Usage: make_example_survey [output folder]   (default: examples/two_layer_survey)

#include "otte_writer.h"
#include "seismic_conversions.h"
#include "synthetic_survey.h"
#include "whole_file.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>

namespace {

// The true model, also told in the survey's README.
constexpr int geophones = 24;
constexpr double spacing = 2.0;
constexpr double layerThickness = 5.0;   // metres below the ground
constexpr double upperVelocity = 600.0;  // m/s
constexpr double lowerVelocity = 2000.0; // m/s
const std::vector<double> shotPositions = {-1.0, 11.0, 23.0, 35.0, 47.0};

// Elevations to the centimetre, as a levelling survey gives them.
double groundElevation(double x)
{
    return std::round(100.0 * (100.0 + 2.0 * std::sin(x / 15.0) - 0.05 * x)) / 100.0;
}

// Recording.
constexpr double sampleInterval = 0.00025; // s
constexpr std::uint32_t samplesPerTrace = 512;
constexpr double wavelet = 60.0; // Hz

// A small linear congruential generator, so that the noise is the same everywhere.
class Noise {
public:
    double next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
    }

private:
    std::uint64_t state = 20261217ULL;
};

// One trace: a decaying wavelet that starts at the first arrival, weaker with
// distance, on a little noise.
std::vector<float> traceSamples(double arrival, double offset, Noise& noise)
{
    std::vector<float> s(samplesPerTrace);
    const double amplitude = 1.0 / (1.0 + std::abs(offset) / 8.0);
    for (std::uint32_t i = 0; i < samplesPerTrace; ++i) {
        const double t = i * sampleInterval - arrival;
        double v = 0.01 * noise.next();
        if (t >= 0.0)
            v += amplitude * std::sin(2.0 * M_PI * wavelet * t) * std::exp(-t / 0.012);
        s[i] = static_cast<float>(v);
    }
    return s;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    std::string why;
    if (!saveWholeFile(path.toStdString(), bytes, &why)) {
        std::cerr << why << '\n';
        return false;
    }
    std::cout << "wrote " << path.toStdString() << '\n';
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("examples/two_layer_survey");
    if (!QDir().mkpath(folder)) {
        std::cerr << "cannot create " << folder.toStdString() << '\n';
        return 1;
    }

    synthetic::SurveyLayout layout;
    layout.geophones = geophones;
    layout.spacing = spacing;
    layout.firstGeophone = 0.0;
    layout.shots = shotPositions;
    layout.elevation = groundElevation;
    layout.cellSide = 0.5;
    layout.rows = 40;
    layout.nodesPerSide = 5;
    auto doc = synthetic::makeDocument(layout);
    synthetic::installGrid(*doc, layout, [&](int row) {
        return (row + 0.5) * layout.cellSide < layerThickness ? 1.0 / upperVelocity : 1.0 / lowerVelocity;
    });
    const std::vector<std::vector<double>> times = synthetic::forwardTimes(*doc, 1);

    const GeophoneSet& spread = doc->goephonesStringSet[0];
    Noise noise;
    TravelTimeFileContent picks;
    picks.spreads.push_back(spread);
    for (std::size_t k = 0; k < shotPositions.size(); ++k) {
        const Point2D shot = doc->ttArray[k].shotPos2d;
        std::vector<Seg2TraceInfo> infos;
        std::vector<std::vector<float>> samples;
        for (std::size_t j = 0; j < spread.size(); ++j) {
            Seg2TraceInfo info;
            info.sampleCount = samplesPerTrace;
            info.sampleInterval = sampleInterval;
            info.receiverX = spread[j].x;
            info.receiverZ = spread[j].z;
            info.sourceX = shot.x;
            info.sourceZ = shot.z;
            infos.push_back(info);
            samples.push_back(traceSamples(times[k][j], spread[j].x - shot.x, noise));
        }
        QByteArray bytes;
        Seg2File file = makeSeg2File(infos, samples);
        std::string why;
        if (!file.toBytes(bytes, &why)) {
            std::cerr << why << '\n';
            return 1;
        }
        char name[32];
        std::snprintf(name, sizeof name, "shot_%02zu.sg2", k + 1);
        if (!writeFile(folder + "/" + name, bytes))
            return 1;

        picks.positions.push_back({shot.x, shot.z, std::string()});
        OtteShotRecord record;
        record.setIndex = 0;
        record.positionIndex = static_cast<int32_t>(k);
        record.sourceX = shot.x;
        record.sourceZ = shot.z;
        record.times = times[k];
        picks.shots.push_back(record);
    }
    std::string why;
    const QByteArray otte = otteFileText(picks.shots, picks.spreads, picks.positions, &why);
    if (otte.isEmpty() || !writeFile(folder + "/picks.otte", otte))
        return 1;
    return 0;
}
