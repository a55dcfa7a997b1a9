// The section view on screen: first draw, redraws that keep the camera,
// wheel zoom, Shift + drag pan and the reset.
#include "section_fixture.h"
#include "vtkviewer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <vtkCamera.h>

#include <array>

namespace {

// Gives each test a fresh 400 by 300 viewer, already shown, with a document and a palette but no
// grid. A test that wants something drawn must call buildAllValues() before showProfile().
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip, like a failed ASSERT in SetUp, keeps the test body from running, so the bodies
        // can use viewer without a null check.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        doc = sectiontest::twoLayerDocument();
        viewer = std::make_unique<vtkViewer>();
        viewer->resize(400, 300);
        viewer->setTomoDoc(doc.get());
        viewer->setPalette(sectiontest::redToBluePalette());
        viewer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    }

    vtkCamera* camera() { return viewer->getRenderer()->GetActiveCamera(); }
    std::array<double, 3> focal()
    {
        std::array<double, 3> f;
        camera()->GetFocalPoint(f.data());
        return f;
    }

    // sendEvent returns after the event is handled, so the camera can be read right after a drag.
    // The moves go in steps of 15 by 10 pixels: (215, 160), (230, 170), (245, 180), (260, 190).
    void drag(Qt::KeyboardModifiers mods)
    {
        const QPoint from(200, 150), to(260, 190);
        QMouseEvent press(QEvent::MouseButtonPress, from, viewer->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                          mods);
        QApplication::sendEvent(viewer.get(), &press);
        for (int k = 1; k <= 4; ++k) {
            const QPoint p = from + (to - from) * k / 4;
            QMouseEvent move(QEvent::MouseMove, p, viewer->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, mods);
            QApplication::sendEvent(viewer.get(), &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, to, viewer->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            mods);
        QApplication::sendEvent(viewer.get(), &release);
    }

    // Declared before viewer because members are destroyed in reverse order: the viewer was given
    // a plain pointer to this document and must go first.
    std::unique_ptr<TomoDocument> doc;
    std::unique_ptr<vtkViewer> viewer;
};

TEST_F(ViewerTest, NothingIsDrawnBeforeAGridIsBuilt)
{
    viewer->showProfile(5);
    EXPECT_FALSE(viewer->profileHasBeenShown());
    EXPECT_EQ(viewer->getRenderer()->GetViewProps()->GetNumberOfItems(), 0);
}

TEST_F(ViewerTest, RedrawBeforeAnyModeDrawsTheVelocity)
{
    viewer->buildAllValues();
    viewer->showProfile(6);
    // Mode 6 redraws the last mode; with none chosen yet it is expected to settle on 5.
    EXPECT_EQ(viewer->showType, 5);
    EXPECT_TRUE(viewer->profileHasBeenShown());
    const QImage image = viewer->grabFramebuffer();
    // Taken from the image's own size, since a scaled display can give more pixels than the widget
    // has. With 300 rows this is row 150 - 30 = 120.
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2 - image.height() / 10);
    EXPECT_GT(centre.red() + centre.blue(), 200) << centre.name().toStdString();
}

TEST_F(ViewerTest, WheelZoomsShiftDragPansPlainDragDoesNothingResetRestores)
{
    viewer->buildAllValues();
    viewer->showProfile(5);
    viewer->grabFramebuffer();
    const double scale = camera()->GetParallelScale();
    const auto start = focal();

    const QPointF centre(200, 150);
    // A delta of 120 is one wheel notch forward. Parallel scale is half the visible height in
    // world units, so zooming in makes it smaller.
    QWheelEvent wheel(centre, viewer->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewer.get(), &wheel);
    EXPECT_LT(camera()->GetParallelScale(), scale);
    const double zoomed = camera()->GetParallelScale();

    drag(Qt::NoModifier);
    // start dates from before the wheel event, so this also shows that zooming at the centre left
    // the focal point alone.
    EXPECT_EQ(focal(), start);

    drag(Qt::ShiftModifier);
    const auto panned = focal();
    EXPECT_NE(panned, start);

    // A redraw keeps the user's zoom and pan.
    viewer->showGridLines = true;
    viewer->showProfile(6);
    EXPECT_EQ(focal(), panned);
    EXPECT_DOUBLE_EQ(camera()->GetParallelScale(), zoomed);

    viewer->resetView(6);
    EXPECT_NEAR(camera()->GetParallelScale(), scale, 1e-9 * scale);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(focal()[i], start[i], 1e-9);
}

TEST_F(ViewerTest, SwitchingToFeetRefitsTheCamera)
{
    viewer->buildAllValues();
    viewer->showProfile(5);
    const double metres = camera()->GetParallelScale();
    viewer->setImperial(true);
    viewer->showProfile(6);
    // One metre is 1 / 0.3048 feet, so a half height of 100 must become about 328.08.
    EXPECT_NEAR(camera()->GetParallelScale(), metres * 3.28083989501312, 1e-6 * metres);
    viewer->setImperial(true); // no change: the user's camera stays
    EXPECT_FALSE(viewer->resetCameraPending);
}

TEST_F(ViewerTest, ModeTwoThenRedrawKeepsTheContours)
{
    viewer->buildAllValues();
    viewer->contourFilter =
        makeContourFilter(viewer->getGrid(), sectionArrayName(SectionArray::Velocity), {}, 4);
    viewer->showProfile(2);
    const int withContours = viewer->getRenderer()->GetViewProps()->GetNumberOfItems();
    viewer->showProfile(6);
    EXPECT_EQ(viewer->showType, 2);
    EXPECT_EQ(viewer->getRenderer()->GetViewProps()->GetNumberOfItems(), withContours);
    viewer->showProfile(5);
    // The count must drop, so leaving mode 2 has to remove props from the renderer; hiding them
    // would not be enough.
    EXPECT_LT(viewer->getRenderer()->GetViewProps()->GetNumberOfItems(), withContours);
}

} // namespace
