// Traveltimes on the node graph against closed-form times, with loose bounds
// (bench_raytracing_accuracy prints the full tables).

#include "analytic_models.h"

#include <gtest/gtest.h>

namespace {

TEST(RayTracingAccuracy, HomogeneousMediumImprovesWithNodesPerSide)
{
    const analytic::Accuracy a3 = analytic::homogeneous(3);
    const analytic::Accuracy a5 = analytic::homogeneous(5);
    const analytic::Accuracy a7 = analytic::homogeneous(7);
    // Surface receivers at cell corners 10 m or more away: about 0.6 % with 5 nodes.
    EXPECT_LT(a5.corners, 0.0065);
    EXPECT_LT(a5.surface, 0.014);
    EXPECT_LT(a5.oblique, 0.015);
    EXPECT_LT(a7.corners, a5.corners);
    EXPECT_LT(a5.corners, a3.corners);
    EXPECT_LT(a7.oblique, a5.oblique);
    EXPECT_LT(a5.oblique, a3.oblique);
    // Never faster than the straight ray.
    EXPECT_GT(a5.corners, 0.0);
}

TEST(RayTracingAccuracy, TwoLayerHeadWave)
{
    std::vector<std::vector<double>> table;
    const analytic::Accuracy a = analytic::twoLayerHeadWave(5, 1.0, &table);
    EXPECT_LT(a.corners, 0.01);
    EXPECT_LT(a.surface, 0.014);
    ASSERT_EQ(table.size(), 13u);
    for (const auto& row : table)
        EXPECT_GE(row[1], row[2] * (1.0 - 1e-12)) << "offset " << row[0];
}

TEST(RayTracingAccuracy, LinearGradientConvergesWithCellSize)
{
    const analytic::Accuracy coarse = analytic::linearGradient(4, 2.0);
    const analytic::Accuracy fine = analytic::linearGradient(4, 1.0);
    EXPECT_LT(fine.surface, 0.01);
    EXPECT_LT(fine.surface, coarse.surface);
    EXPECT_LT(analytic::linearGradient(5, 1.0).surface, 0.015);
}

} // namespace
