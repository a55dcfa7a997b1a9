// Renders a two-layer velocity section through the host widget on a real
// (virtual) display and reads the pixels back.
#include "qvtk_host_widget.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkDoubleArray.h>
#include <vtkProperty.h>
#include <vtkCellData.h>
#include <vtkDataSetMapper.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkLookupTable.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkRenderer.h>
#include <vtkStructuredGrid.h>
#include <vtkUnsignedCharArray.h>

namespace {

// A 10 x 10 m section: the upper half at 800 m/s, the lower half at 2500 m/s,
// coloured red and blue through a lookup table.
vtkSmartPointer<vtkStructuredGrid> twoLayerSection()
{
    // 11 points a side make 10 x 10 cells of one metre, and the velocities belong to the cells.
    const int nx = 11, nz = 11;
    vtkNew<vtkPoints> pts;
    // A structured grid expects x to run fastest. Row k lies at y = -k, so k = 0 is the top edge
    // and the section spans y from 0 to -10.
    for (int k = 0; k < nz; ++k)
        for (int i = 0; i < nx; ++i)
            pts->InsertNextPoint(double(i), -double(k), 0.0);
    auto grid = vtkSmartPointer<vtkStructuredGrid>::New();
    grid->SetDimensions(nx, nz, 1);
    grid->SetPoints(pts);
    vtkNew<vtkDoubleArray> velocity;
    velocity->SetName("velocity");
    // Same order as the points, one value per cell: (nz - 1) / 2 is 5, so rows 0 to 4 get 800 and
    // rows 5 to 9 get 2500.
    for (int k = 0; k < nz - 1; ++k)
        for (int i = 0; i < nx - 1; ++i)
            velocity->InsertNextValue(k < (nz - 1) / 2 ? 800.0 : 2500.0);
    grid->GetCellData()->SetScalars(velocity);
    return grid;
}

// Parameter: whether the widget asks for a compatibility-profile context, as
// the section view does, instead of the default core profile.
class HostWidgetTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // Skipping here also keeps the test body from running, so no test meets the null widget.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        widget = std::make_unique<QVTKHostWidget>();
        if (GetParam()) {
            // The format has to be in place before show(), when the OpenGL context is created.
            QSurfaceFormat fmt = QVTKHostWidget::defaultFormat();
            fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
            widget->setFormat(fmt);
        }
        widget->resize(200, 200);

        vtkNew<vtkLookupTable> lut;
        // Two entries over 800 to 2500 split at 1650, so 800 takes the red entry and 2500 the blue
        // one.
        lut->SetNumberOfTableValues(2);
        lut->SetTableRange(800.0, 2500.0);
        lut->SetTableValue(0, 1.0, 0.0, 0.0);
        lut->SetTableValue(1, 0.0, 0.0, 1.0);
        lut->Build();

        vtkNew<vtkDataSetMapper> mapper;
        mapper->SetInputData(twoLayerSection());
        mapper->SetLookupTable(lut);
        mapper->SetScalarModeToUseCellData();
        // The mapper's range is the one applied to the table, so it has to match the table's own.
        mapper->SetScalarRange(800.0, 2500.0);
        vtkNew<vtkActor> actor;
        actor->SetMapper(mapper);
        // Without lighting the pixels keep the pure table colours, which the thresholds of 200 and
        // 60 rely on.
        actor->GetProperty()->LightingOff();

        renderer = vtkSmartPointer<vtkRenderer>::New();
        renderer->AddActor(actor);
        renderer->SetBackground(1.0, 1.0, 1.0);
        renderer->GetActiveCamera()->ParallelProjectionOn();
        widget->renderWindow()->AddRenderer(renderer);
        renderer->ResetCamera();
        // The parallel scale is half the visible height, so 5 fits the 10 m section exactly, at 20
        // pixels per metre in a 200 pixel view. It has to follow ResetCamera(), which sets a scale
        // of its own.
        renderer->GetActiveCamera()->SetParallelScale(5.0);

        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    }

    std::unique_ptr<QVTKHostWidget> widget;
    // Shared with the render window, so that tests can read the camera directly.
    vtkSmartPointer<vtkRenderer> renderer;
};

TEST_P(HostWidgetTest, RendersEachLayerInItsHalf)
{
    const QImage image = widget->grabFramebuffer();
    ASSERT_FALSE(image.isNull());
    // Positions come from the image's own size, which differs from 200 on a scaled display. A
    // quarter down is y = -2.5, in the red layer; three quarters down is y = -7.5, in the blue
    // one.
    const int w = image.width(), h = image.height();
    const QColor top = image.pixelColor(w / 2, h / 4);
    const QColor bottom = image.pixelColor(w / 2, 3 * h / 4);
    EXPECT_GT(top.red(), 200) << top.name().toStdString();
    EXPECT_LT(top.blue(), 60) << top.name().toStdString();
    EXPECT_GT(bottom.blue(), 200) << bottom.name().toStdString();
    EXPECT_LT(bottom.red(), 60) << bottom.name().toStdString();
}

TEST_P(HostWidgetTest, WheelForwardZoomsIn)
{
    widget->grabFramebuffer();
    vtkCamera* camera = renderer->GetActiveCamera();
    const double before = camera->GetParallelScale();
    const QPointF centre(100, 100);
    // An angle delta of +120 is one standard wheel notch away from the user.
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget.get(), &wheel);
    // A smaller parallel scale shows less of the scene, which is zooming in.
    EXPECT_LT(camera->GetParallelScale(), before);

    // The zoomed frame still renders: the centre pixel keeps a layer colour.
    const QImage image = widget->grabFramebuffer();
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 4);
    EXPECT_TRUE(c.red() > 200 || c.blue() > 200) << c.name().toStdString();
}

TEST_P(HostWidgetTest, ReplacingTheRenderWindowKeepsRendering)
{
    // Draws with the first render window, so the replacement happens on a widget already in use.
    widget->grabFramebuffer();
    auto other = vtkSmartPointer<vtkGenericOpenGLRenderWindow>::New();
    vtkNew<vtkRenderer> green;
    green->SetBackground(0.0, 1.0, 0.0);
    other->AddRenderer(green);
    widget->setRenderWindow(other);
    const QImage image = widget->grabFramebuffer();
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    EXPECT_GT(c.green(), 200) << c.name().toStdString();
    // The old white background also has green above 200; only the low red tells the new renderer's
    // picture from it.
    EXPECT_LT(c.red(), 60);
}

// Each test runs once per profile; the parameter reaches SetUp() through GetParam().
INSTANTIATE_TEST_SUITE_P(Profiles, HostWidgetTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Compatibility" : "Core"; });

} // namespace
