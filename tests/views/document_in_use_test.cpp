// While long work owns the document on another thread (the inversion
// replaces the grid and refills the computed times), the seismogram, the
// traveltime curves and the amplitude plot keep the picture they had, and
// draw from the document again once it is theirs.
#include "amplitude_survey.h"
#include "drawTraces.h"
#include "drawttime.h"
#include "plot_attenuation.h"
#include "synthetic_shot.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Samples of two pictures of one size, every fourth pixel each way, that differ.
int differingSamples(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4)
            differing += a.pixelColor(x, y) != b.pixelColor(x, y);
    return differing;
}

// The view shown with the document as it was, then held while its document
// is emptied as a worker might change it, then let go.
void checkHeldWhileInUse(QWidget& view, const std::function<void(bool)>& inUse, TomoDocument& doc)
{
    view.resize(640, 480);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage before = view.grab().toImage();

    inUse(true);
    doc.ttArray.clear();
    doc.att_array.clear();
    doc.traceSets.clear();
    const QImage held = view.grab().toImage();
    view.resize(660, 480); // a resize paints it again
    const QImage resized = view.grab().toImage().copy(0, 0, 640, 480);
    EXPECT_EQ(differingSamples(held, before), 0) << "a held view draws the picture of when the work began";
    EXPECT_EQ(differingSamples(resized, before), 0);

    inUse(false);
    view.resize(640, 480);
    const QImage after = view.grab().toImage();
    // Without its records the view is empty: most of what it drew is gone.
    EXPECT_GT(differingSamples(after, before), 50) << "let go, the view draws the document as it now is";
}

TEST(DocumentInUse, ViewsKeepTheirPictureAndReadNothingUntilTheWorkEnds)
{
    {
        SCOPED_TRACE("seismogram");
        TomoDocument doc;
        synthetic::fill(doc);
        drawTraces view;
        view.setPrintMode(true);
        view.setTomoDoc(&doc);
        view.setIndex(0);
        checkHeldWhileInUse(view, [&](bool on) { view.setDocumentInUse(on); }, doc);
    }
    {
        SCOPED_TRACE("traveltime curves");
        TomoDocument doc;
        synthetic::fill(doc, 0.0, 2);
        drawTTime view;
        view.setTomoDoc(&doc);
        checkHeldWhileInUse(view, [&](bool on) { view.setDocumentInUse(on); }, doc);
    }
    {
        SCOPED_TRACE("amplitude plot");
        amplitudes::Survey survey;
        TomoDocument& doc = survey.doc;
        plot_attenuation view;
        view.document = &doc;
        view.showAttenuation = 1;
        view.selectedShot = 1;
        checkHeldWhileInUse(view, [&](bool on) { view.setDocumentInUse(on); }, doc);
    }
}

} // namespace
