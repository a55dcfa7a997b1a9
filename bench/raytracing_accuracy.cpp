// Accuracy of the shortest-path traveltimes against closed-form times:
// homogeneous medium by nodes per cell side, two-layer head wave, and a
// linear velocity gradient by cell size. Prints tables; not a timed benchmark.

#include "../tests/core/analytic_models.h"

#include <cstdio>

// Prints three groups of error tables, leaving the models, the tracing and the closed-form times
// to the analytic functions. Each call returns relative errors as fractions, which are multiplied
// by 100 here for printing. Nothing is checked against a limit: the exit code is 0 whatever the
// errors are, so the tables have to be read.
int main()
{
    std::printf("Homogeneous 1000 m/s, cell side 1 m, receivers 10 m or more from the source (errors in %%)\n");
    std::printf("%-8s %-16s %-16s %-16s\n", "nodes", "surface corners", "surface, all", "below surface");
    for (int nV : {3, 4, 5, 7}) {
        const analytic::Accuracy a = analytic::homogeneous(nV);
        std::printf("%-8d %-16.3f %-16.3f %-16.3f\n", nV, 100.0 * a.corners, 100.0 * a.surface, 100.0 * a.oblique);
    }
    std::printf("\nSame, receivers 20 m or more from the source\n");
    for (int nV : {3, 4, 5, 7}) {
        const analytic::Accuracy a = analytic::homogeneous(nV, 20.0);
        std::printf("%-8d %-16.3f %-16.3f %-16.3f\n", nV, 100.0 * a.corners, 100.0 * a.surface, 100.0 * a.oblique);
    }

    std::printf("\nTwo layers, 1000 over 3000 m/s, interface at 25 m, cell side 1 m, 5 nodes per side\n");
    std::vector<std::vector<double>> table;
    // The call returns the largest errors and also fills the table, one row per offset: offset in
    // metres, graph time and analytic time, both in seconds. The printed error keeps its sign,
    // positive when the graph time is late: 50.5 ms against 50 ms gives 1.000 %.
    const analytic::Accuracy two = analytic::twoLayerHeadWave(5, 1.0, &table);
    std::printf("%-10s %-14s %-14s %-10s\n", "offset m", "graph ms", "analytic ms", "error %");
    for (const auto& row : table)
        std::printf("%-10.0f %-14.3f %-14.3f %-10.3f\n", row[0], 1000.0 * row[1], 1000.0 * row[2],
                    100.0 * (row[1] - row[2]) / row[2]);
    std::printf("largest relative error, offsets 10-130 m: %.3f %% at cell corners, %.3f %% at any surface node\n",
                100.0 * two.corners, 100.0 * two.surface);

    std::printf("\nLinear gradient v = 1000 + 100 z (rows at their mid-depth velocity), surface receivers at\n"
                "offsets 10-100 m: largest relative error %% at cell corners / at any surface node\n");
    std::printf("%-12s %-20s %-20s\n", "cell side m", "4 nodes per side", "5 nodes per side");
    // The side halves at each step, so reading down a column shows how the error changes with cell
    // size at a fixed node count.
    for (double side : {4.0, 2.0, 1.0, 0.5}) {
        const analytic::Accuracy a4 = analytic::linearGradient(4, side);
        const analytic::Accuracy a5 = analytic::linearGradient(5, side);
        std::printf("%-12.2f %6.3f / %-11.3f %6.3f / %-11.3f\n", side, 100.0 * a4.corners, 100.0 * a4.surface,
                    100.0 * a5.corners, 100.0 * a5.surface);
    }
    return 0;
}
