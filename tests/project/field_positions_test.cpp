// Shot files that give map coordinates (X and Y) load from a saved project
// with the same positions along the line as when the project was made, and
// with the same warning when a position lies far off the line.
#include "project_fixture.h"
#include "test_input.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace projecttest;

namespace {

// A line at 30 degrees from north, receivers 2 m apart; two shots on it, 3 m
// before the first receiver and 13 m along, the first moved `beside` metres
// to the side of the line. Loaded into p, with the geometry made from them.
void loadShots(Project& p, const std::string& root, double beside)
{
    const double ux = 0.5, uy = std::sqrt(3.0) / 2.0;
    for (int s = 0; s < 2; ++s) {
        Seg2File file;
        std::vector<float> data(40, 0.0f);
        const double along = s == 0 ? -3.0 : 13.0, off = s == 0 ? beside : 0.0;
        for (int c = 0; c < 6; ++c) {
            data[std::size_t(10 + c)] = 1.0f;
            Seg2TraceInfo info;
            info.sampleCount = 40;
            info.sampleInterval = 0.00025;
            info.delay = -0.0025;
            info.receiverX = 512300.0 + 2.0 * c * ux;
            info.receiverY = 4456700.0 + 2.0 * c * uy;
            info.sourceX = 512300.0 + along * ux + off * uy;
            info.sourceY = 4456700.0 + along * uy - off * ux;
            file.addTrace(info, data.data());
        }
        const std::string path = root + "/shot" + std::to_string(s + 1) + ".sg2";
        {
            std::ofstream out(path, std::ios::binary);
            file.write(out);
        }
        ASSERT_EQ(p.doc->loadTrace_PWaves(path), 0);
    }
    ASSERT_TRUE(p.doc->initGeometryFromTraceSets());
    p.doc->initAttenuationArray();
    p.refraction.tomoDoc = p.doc.get();
}

} // namespace

TEST(ProjectFieldPositions, MapCoordinatesGiveTheSamePositionsAfterLoading)
{
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    const std::string work = root + "/work/";
    QDir().mkpath(QString::fromStdString(work));

    Project original;
    loadShots(original, root, 0.0);
    ASSERT_NEAR(original.doc->goephonesStringSet[0][5].x, 512310.0, 1e-6);
    ASSERT_NEAR(original.doc->ttArray[1].shotPos2d.x, 512313.0, 1e-6);

    const std::string file = root + "/p.vexa";
    ASSERT_EQ(saveOnThread(original, file, work), 0);
    Project loaded;
    projectReader reader;
    ASSERT_EQ(load(loaded, file, work, nullptr, nullptr, &reader), 0) << reader.errorMessage;
    ASSERT_EQ(loaded.doc->traceSets.size(), 2u);
    for (std::size_t s = 0; s < 2; ++s)
        for (std::size_t t = 0; t < 6; ++t) {
            const Trace& a = original.doc->traceSets[s].traces[t];
            const Trace& b = loaded.doc->traceSets[s].traces[t];
            EXPECT_NEAR(b.receiverX, a.receiverX, 1e-6) << s << " " << t;
            EXPECT_NEAR(b.sourceX, a.sourceX, 1e-6) << s << " " << t;
            EXPECT_DOUBLE_EQ(b.delay, -0.0025);
        }
    EXPECT_TRUE(reader.warnings.empty());
    EXPECT_TRUE(loaded.doc->loadWarnings().empty());
}

// A source 100 m to the side of the line is placed where it projects onto
// the line; the load summary of the new survey and of the project opened
// again say so, and the positions are those without the warning.
TEST(ProjectFieldPositions, ASourceFarOffTheLineIsToldWhenLoaded)
{
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    const std::string work = root + "/work/";
    QDir().mkpath(QString::fromStdString(work));
    const std::string told = "[GEOMETRY] Receivers and sources do not lie on a straight line: one stands 100.00 m "
                             "away from it; positions along the line are projections";

    Project original;
    loadShots(original, root, 100.0);
    EXPECT_NEAR(original.doc->ttArray[0].shotPos2d.x, 512297.0, 1e-6);
    EXPECT_NEAR(original.doc->ttArray[1].shotPos2d.x, 512313.0, 1e-6);
    EXPECT_TRUE(testsupport::anyLineMentions(original.doc->summarizeLoadedRecords(), told));

    const std::string file = root + "/p.vexa";
    ASSERT_EQ(saveOnThread(original, file, work), 0);
    Project loaded;
    projectReader reader;
    ASSERT_EQ(load(loaded, file, work, nullptr, nullptr, &reader), 0) << reader.errorMessage;
    EXPECT_EQ(reader.warnings, std::vector<std::string>{"[WARNING] " + told});
    EXPECT_EQ(loaded.doc->loadWarnings(), std::vector<std::string>{told});
    EXPECT_TRUE(testsupport::anyLineMentions(loaded.doc->summarizeLoadedRecords(), told));
    ASSERT_EQ(loaded.doc->traceSets.size(), 2u);
    for (std::size_t s = 0; s < 2; ++s)
        for (std::size_t t = 0; t < 6; ++t)
            EXPECT_NEAR(loaded.doc->traceSets[s].traces[t].sourceX, original.doc->traceSets[s].traces[t].sourceX, 1e-6);
}
