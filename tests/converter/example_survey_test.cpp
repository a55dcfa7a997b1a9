// The example survey loads with the program's readers, and its picks match
// the first arrivals on its shot records.

#include "seg2_reader.h"
#include "traveltime_readers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

TEST(ExampleSurvey, RecordsAndPicksAgree)
{
    const std::string folder = std::string(QUOVERA_SOURCE_DIR) + "/examples/two_layer_survey/";
    TravelTimeFileContent picks;
    ASSERT_EQ(readOtteTravelTimes(folder + "picks.otte", picks.shots, picks.spreads, picks.positions), 0);
    ASSERT_EQ(picks.spreads.size(), 1u);
    ASSERT_EQ(picks.spreads[0].size(), 24u);
    ASSERT_EQ(picks.shots.size(), 5u);
    for (std::size_t k = 0; k < picks.shots.size(); ++k) {
        SCOPED_TRACE(k);
        char name[32];
        std::snprintf(name, sizeof name, "shot_%02zu.sg2", k + 1);
        std::vector<RawTrace> traces;
        ASSERT_EQ(readSeg2File(folder + name, traces), 0);
        ASSERT_EQ(traces.size(), 24u);
        for (std::size_t j = 0; j < traces.size(); ++j) {
            const RawTrace& t = traces[j];
            EXPECT_EQ(t.receiverX, picks.spreads[0][j].x);
            EXPECT_EQ(t.receiverZ, picks.spreads[0][j].z);
            EXPECT_EQ(t.sourceX, picks.positions[k].x);
            // The first sample clearly above the noise lies just after the pick.
            std::size_t first = 0;
            while (first < t.samples.size() && std::abs(t.samples[first]) < 0.02)
                ++first;
            const double onset = static_cast<double>(first) * t.sampleInterval;
            const double pick = picks.shots[k].times[j];
            EXPECT_GE(onset, pick - t.sampleInterval);
            EXPECT_LE(onset, pick + 4 * t.sampleInterval) << "trace " << j;
        }
    }
}
