// Shot files that give map coordinates (X and Y) load from a saved project
// with the same positions along the line as when the project was made.
#include "project_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace projecttest;

TEST(ProjectFieldPositions, MapCoordinatesGiveTheSamePositionsAfterLoading)
{
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    const std::string work = root + "/work/";
    QDir().mkpath(QString::fromStdString(work));

    // A line at 30 degrees from north, receivers 2 m apart, two shots on it.
    const double ux = 0.5, uy = std::sqrt(3.0) / 2.0;
    Project original;
    for (int s = 0; s < 2; ++s) {
        Seg2File file;
        std::vector<float> data(40, 0.0f);
        for (int c = 0; c < 6; ++c) {
            data[std::size_t(10 + c)] = 1.0f;
            Seg2TraceInfo info;
            info.sampleCount = 40;
            info.sampleInterval = 0.00025;
            info.delay = -0.0025;
            info.receiverX = 512300.0 + 2.0 * c * ux;
            info.receiverY = 4456700.0 + 2.0 * c * uy;
            info.sourceX = 512300.0 + (s == 0 ? -3.0 : 13.0) * ux;
            info.sourceY = 4456700.0 + (s == 0 ? -3.0 : 13.0) * uy;
            file.addTrace(info, data.data());
        }
        const std::string path = root + "/shot" + std::to_string(s + 1) + ".sg2";
        {
            std::ofstream out(path, std::ios::binary);
            file.write(out);
        }
        ASSERT_EQ(original.doc->loadTrace_PWaves(path), 0);
    }
    ASSERT_TRUE(original.doc->initGeometryFromTraceSets());
    original.doc->initAttenuationArray();
    original.refraction.tomoDoc = original.doc.get();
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
}
