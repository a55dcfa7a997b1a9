// Smoothing kernels of the slowness model and of the ray hit counts.

#include "grid.h"
#include "logger.h"
#include "test_support.h"
#include "tomodocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A flat document grid of rows x cols cells of side `side` with the given
// slowness and attenuation per cell.
void installFlatGrid(TomoDocument& doc, int rows, int cols, double side, const std::vector<double>& slowness,
                     const std::vector<double>& attenuation = {})
{
    delete doc.g;
    doc.g = new Grid(rows, cols, 2, side, [](double) { return 0.0; },
                     [&](int r, int c) { return slowness[c + r * cols]; });
    if (!attenuation.empty())
        doc.g->setAttenuationCoefficients(attenuation);
}

std::vector<double> ramp(int n, double start, double step)
{
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = start + step * i;
    return v;
}

using SlowKernel = std::vector<double> (TomoDocument::*)(int, double);

TEST(Smoothing, SizeZeroKeepsTheModel)
{
    TomoDocument doc;
    const std::vector<double> slow = ramp(12, 1e-3, 1e-4);
    const std::vector<double> att = ramp(12, 0.05, 0.01);
    for (SlowKernel k : {&TomoDocument::getSmoothedSlowVector, &TomoDocument::getLinearSmoothedSlowVector,
                         &TomoDocument::getGaussianSmoothedSlowVector, &TomoDocument::getGeoStatSmoothing}) {
        installFlatGrid(doc, 3, 4, 1.0, slow, att);
        doc.rayHitCount.assign(12, 0);
        doc.rayHitCount[5] = 2;
        EXPECT_EQ((doc.*k)(0, 1.0), slow);
        EXPECT_EQ(doc.g->getAttenuationCoefficients(), att);
        EXPECT_EQ(doc.g->getSlowness(), slow); // kernels never change the slowness
    }
}

TEST(Smoothing, UniformWindowShapes)
{
    TomoDocument doc;
    const std::vector<double> slow = ramp(20, 1.0, 1.0); // 4 rows x 5 columns, cell i has i + 1
    const std::vector<double> att = ramp(20, 0.0, 2.0);
    installFlatGrid(doc, 4, 5, 1.0, slow, att);
    const std::vector<double> s = doc.getSmoothedSlowVector(1, 1.0);
    EXPECT_DOUBLE_EQ(s[0], (1 + 2 + 6 + 7) / 4.0);                    // corner: 4 cells
    EXPECT_DOUBLE_EQ(s[6], (1 + 2 + 3 + 6 + 7 + 8 + 11 + 12 + 13) / 9.0); // interior: 9
    EXPECT_DOUBLE_EQ(doc.g->cells[0].coef_attenuation, (0 + 2 + 10 + 12) / 4.0);

    installFlatGrid(doc, 4, 5, 1.0, slow);
    const std::vector<double> flat = doc.getSmoothedSlowVector(1, 0.0); // own row only
    EXPECT_DOUBLE_EQ(flat[6], (6 + 7 + 8) / 3.0);
    EXPECT_DOUBLE_EQ(flat[5], (6 + 7) / 2.0);

    installFlatGrid(doc, 4, 5, 1.0, slow);
    const std::vector<double> asym = doc.getSmoothedSlowVector(3, 0.7); // 2 rows up and down, 3 columns
    double sum = 0.0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            sum += slow[c + r * 5];
    EXPECT_DOUBLE_EQ(asym[12], sum / 20.0); // cell (2, 2) sees every row and column
}

TEST(Smoothing, LinearAndGaussianWeights)
{
    TomoDocument doc;
    // One row of three cells of side 2: the neighbours lie at distance 2.
    installFlatGrid(doc, 1, 3, 2.0, {1.0, 4.0, 7.0});
    const std::vector<double> lin = doc.getLinearSmoothedSlowVector(1, 1.0);
    EXPECT_DOUBLE_EQ(lin[1], (1.0 * 4.0 + 0.5 * 1.0 + 0.5 * 7.0) / 2.0);
    EXPECT_DOUBLE_EQ(lin[0], (1.0 * 1.0 + 0.5 * 4.0) / 1.5);

    const std::vector<double> gauss = doc.getGaussianSmoothedSlowVector(1, 1.0);
    const double sigma = 1.0 / 1.4;
    const double w = std::exp(-4.0 / (2.0 * sigma * sigma));
    EXPECT_NEAR(gauss[0], (1.0 + w * 4.0) / (1.0 + w), 1e-12);
    EXPECT_NEAR(gauss[1], (4.0 + w * 1.0 + w * 7.0) / (1.0 + 2.0 * w), 1e-12);
    // Attenuation stays with these two kernels.
    EXPECT_EQ(doc.g->getAttenuationCoefficients(), std::vector<double>(3, 0.05));
}

TEST(Smoothing, RayBasedFillUsesCrossedCellsWithinReach)
{
    TomoDocument doc;
    // One row of five 1 m cells; only cells 1 (600 m/s) and 2 (900 m/s) are
    // crossed. Reach 3 m, window of 3 columns, own row only.
    const std::vector<double> v = {300, 600, 900, 1200, 1500};
    std::vector<double> slow;
    for (double x : v)
        slow.push_back(1.0 / x);
    installFlatGrid(doc, 1, 5, 1.0, slow, {0.1, 0.2, 0.3, 0.4, 0.5});
    doc.rayHitCount = {0, 2, 2, 0, 0};
    const std::vector<double> s = doc.getGeoStatSmoothing(3, 0.0);
    // Weight exp(-d^4 / (2 ln(V)^2)), V the velocity of the cell being filled.
    auto w = [](double d, double V) { return std::exp(-std::pow(d, 4) / (2 * std::pow(std::log(V), 2))); };
    auto fill = [&](double V, double d1, double d2, double& slowOut, double& attOut) {
        const double w1 = w(d1, V), w2 = w(d2, V);
        slowOut = 1.0 / ((w1 * 600 + w2 * 900) / (w1 + w2));
        attOut = (w1 * 0.2 + w2 * 0.3) / (w1 + w2);
    };
    std::vector<double> fs = slow, fa = {0.1, 0.2, 0.3, 0.4, 0.5};
    fill(300, 1.0, 2.0, fs[0], fa[0]);
    fill(1200, 2.0, 1.0, fs[3], fa[3]);
    // Cell 4 reaches cell 2 at 2 m only; cell 1 at 3 m is not strictly within reach.
    fs[4] = 1.0 / 900;
    fa[4] = 0.3;
    EXPECT_NEAR(s[0], (fs[0] + fs[1] + fs[2] + fs[3]) / 4.0, 1e-15);
    EXPECT_NEAR(s[4], (fs[1] + fs[2] + fs[3] + fs[4]) / 4.0, 1e-15);
    EXPECT_NEAR(doc.g->cells[0].coef_attenuation, (fa[0] + fa[1] + fa[2] + fa[3]) / 4.0, 1e-15);
    EXPECT_NE(fs[0], slow[1]); // both crossed cells took part

    // Without crossed cells the ray-based kernel equals the uniform one.
    installFlatGrid(doc, 3, 4, 1.0, ramp(12, 1e-3, 1e-4));
    doc.rayHitCount.assign(12, 0);
    const std::vector<double> geo = doc.getGeoStatSmoothing(1, 1.0);
    installFlatGrid(doc, 3, 4, 1.0, ramp(12, 1e-3, 1e-4));
    EXPECT_EQ(geo, doc.getSmoothedSlowVector(1, 1.0));
}

TEST(RayDensity, KernelsOnHitCounts)
{
    TomoDocument doc;
    installFlatGrid(doc, 2, 3, 1.0, std::vector<double>(6, 1.0 / 1000.0));
    doc.rayHitCount = {4, 0, 0, 0, 0, 2};
    const std::vector<double> h = {4, 0, 0, 0, 0, 2};
    EXPECT_EQ(doc.getSmoothedRayDensityVector(0, 1.0), h);
    EXPECT_EQ(doc.getLinearRayDensityVector(0, 1.0), h);
    EXPECT_EQ(doc.getGeoStatRayDensityVector(0, 1.0), h);
    EXPECT_EQ(doc.getGaussianRayDensityVector(0, 1.0), std::vector<double>(6, 0.0));

    const std::vector<double> u = doc.getSmoothedRayDensityVector(1, 1.0);
    EXPECT_DOUBLE_EQ(u[0], 4.0 / 4.0);
    EXPECT_DOUBLE_EQ(u[1], 6.0 / 6.0);

    // Geostatistical fill: an uncrossed neighbour of a cell counted 4 gets 1/4.
    installFlatGrid(doc, 1, 2, 1.0, {1.0 / 1000.0, 1.0 / 1000.0});
    doc.rayHitCount = {4, 0};
    const std::vector<double> geo = doc.getGeoStatRayDensityVector(1, 0.0);
    EXPECT_DOUBLE_EQ(geo[0], (4.0 + 0.25) / 2.0);

    // No ray anywhere: zeros from every kernel.
    installFlatGrid(doc, 2, 3, 1.0, std::vector<double>(6, 1.0 / 1000.0));
    doc.rayHitCount.assign(6, 0);
    for (int type = 0; type <= 3; ++type) {
        doc.updateInfoDensity(true, type, 2, false);
        EXPECT_EQ(doc.info_density, std::vector<double>(6, 0.0)) << "type " << type;
    }
}

TEST(RayDensity, InfoDensityChoosesKernelAndWindow)
{
    TomoDocument doc;
    installFlatGrid(doc, 3, 3, 1.0, std::vector<double>(9, 1.0 / 1000.0));
    doc.rayHitCount = {9, 0, 0, 0, 0, 0, 0, 0, 0};
    doc.updateInfoDensity(true, 7, 1, true); // unknown type: uniform; horizontal layering: own row
    EXPECT_EQ(doc.info_density, (std::vector<double>{4.5, 3.0, 0, 0, 0, 0, 0, 0, 0}));
    doc.updateInfoDensity(true, 0, 1, false);
    EXPECT_DOUBLE_EQ(doc.info_density[4], 1.0);

    // A count vector shorter than the grid counts the missing cells as 0.
    doc.rayHitCount = {9};
    doc.updateInfoDensity(true, 0, 0, false);
    EXPECT_EQ(doc.info_density, (std::vector<double>{9, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Without a grid: an empty information density and the caller named in the log.
    QTemporaryDir dir;
    const std::string path = dir.filePath("log.txt").toStdString();
    Logger logger(path);
    doc.logger = &logger;
    delete doc.g;
    doc.g = nullptr;
    doc.updateInfoDensity(false, 2, 3, false);
    EXPECT_TRUE(doc.info_density.empty());
    EXPECT_TRUE(doc.getGeoStatSmoothing(2, 1.0).empty());
    const std::string text = testsupport::readFile(QString::fromStdString(path)).toStdString();
    EXPECT_NE(text.find("Gaussian RayDensity Smoothing"), std::string::npos);
    EXPECT_NE(text.find("TomoDocument::getGaussianRayDensityVector called but grid (g) is not initialized."),
              std::string::npos);
    EXPECT_NE(text.find("TomoDocument::getGeoStatSmoothing called but grid (g) is not initialized."),
              std::string::npos);
}

} // namespace
