// Recorded SEG-2 shots drawn by the seismogram: every trace's baseline shows.
#include "drawTraces.h"
#include "picture_checks.h"
#include "test_support.h"
#include "tomodocument.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Draws every shot of the document, wiggles and then colour image, and
// checks each trace's baseline column for drawn pixels.
void expectEveryBaselineDrawn(TomoDocument& doc)
{
    // Without shots the loop below would run zero times and the check would pass having looked at
    // nothing.
    ASSERT_FALSE(doc.ttArray.empty());
    for (std::size_t shot = 0; shot < doc.ttArray.size(); ++shot) {
        drawTraces w;
        w.setPrintMode(true);
        w.setTomoDoc(&doc);
        w.setIndex(static_cast<int>(shot));
        for (bool intensity : {false, true}) {
            w.intensityMap = intensity;
            // The plot of 1000 by 600 gets 110 columns and 120 rows of margin. The image is left
            // unfilled, so the background has to come from draw itself.
            QImage img(1110, 720, QImage::Format_ARGB32);
            QPainter p(&img);
            w.draw(p, 1000, 600);
            p.end();
            const TraceSet& set = doc.traceSets[static_cast<std::size_t>(doc.ttArray[shot].traceSetID)];
            const double lane = 1000.0 / static_cast<double>(set.traces.size());
            for (std::size_t i = 0; i < set.traces.size(); ++i) {
                // The baseline runs down the middle of the lane, right of a 55 px margin. With 24
                // traces a lane is 41.67 px wide, so trace 0 is probed at column 75 and trace 1 at
                // column 117.
                const int x = 55 + static_cast<int>(static_cast<double>(i) * lane + lane / 2);
                int drawn = 0;
                // Sixty rows are sampled over the 600 of the plot, and at least 51 must differ
                // from white, which leaves room for nine misses.
                for (int y = 60; y < 660; y += 10)
                    drawn += pictures::isBackground(img.pixelColor(x, y), Qt::white) ? 0 : 1;
                EXPECT_GT(drawn, 50) << "shot " << shot << " trace " << i << " intensity " << intensity;
            }
            if (intensity) {
                // The null check has to come first, since the pointer is dereferenced next. A grid
                // of every seventh pixel then has to show the half-transparent alpha of 128.
                const QImage* colours = w.colourImage();
                ASSERT_NE(colours, nullptr);
                for (int y = 0; y < colours->height(); y += 7)
                    for (int x = 0; x < colours->width(); x += 7)
                        ASSERT_EQ(colours->pixelColor(x, y).alpha(), 128);
            }
        }
    }
}

TEST(RecordedShots, ExampleSurveyRenders)
{
    const QString folder = QStringLiteral(QUOVERA_SOURCE_DIR) + QStringLiteral("/examples/two_layer_survey/");
    const QStringList files = {folder + "shot_01.sg2", folder + "shot_03.sg2"};
    TomoDocument doc;
    ASSERT_EQ(doc.loadTraces_PWaves(files), 0);
    doc.initGeometryFromTraceSets();
    doc.initAttenuationArray();
    // A dead channel and an all-negative trace among the recorded ones.
    std::vector<Trace>& traces = doc.traceSets[0].traces;
    traces[3].samples.assign(traces[3].samples.size(), 0.0);
    // Subtracting 1e-3 puts a recorded zero below zero too: 0 becomes -0.001 and 0.5 becomes
    // -0.501.
    traces[4].samples.modify([](std::vector<double>& v) {
        for (double& s : v)
            s = -std::fabs(s) - 1e-3;
    });
    expectEveryBaselineDrawn(doc);
}

TEST(RecordedShots, FieldRecordingRenders)
{
    const QString path = testsupport::realData(QStringLiteral("seg2/20180307_031245000.0.seg2"));
    ASSERT_TRUE(QFileInfo::exists(path)) << "test file missing: " << path.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The loader works on a copy in a temporary directory that goes away with the test, so the
    // recording itself is not touched.
    const QString copy = dir.filePath(QStringLiteral("field.seg2"));
    ASSERT_TRUE(QFile::copy(path, copy));
    TomoDocument doc;
    ASSERT_EQ(doc.loadTraces_PWaves({copy}), 0);
    doc.initGeometryFromTraceSets();
    doc.initAttenuationArray();
    expectEveryBaselineDrawn(doc);
}

} // namespace
