// The main window's print layout editor: opened once, bound to the project's
// layout, reporting edits as unsaved changes, re-bound after a new project.
#include "app_fixture.h"

#include "grid.h"
#include "print_layout_editor.h"
#include "print_layout_views.h"
#include "refractionplot.h"
#include "vtkviewer.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <vtkCamera.h>
#include <vtkRenderer.h>

#include <algorithm>

using PrintLayoutWindow = AppTest;

TEST_F(PrintLayoutWindow, OpensOnceOnTheProjectLayoutAndReportsEdits)
{
    auto w = start();
    w->settings.aiAutoPickOnNewProject = false;
    EXPECT_EQ(w->printLayoutEditor, nullptr);
    w->printLayoutAction->trigger();
    printlayout::PrintLayoutEditor* editor = w->printLayoutEditor;
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->editedLayout(), &w->printLayout);
    ASSERT_EQ(w->printLayout.pages.size(), 1u) << "an empty layout gets its first page";
    EXPECT_EQ(editor->layoutRenderer().context().document, &w->tomoDoc);

    EXPECT_FALSE(w->tomoDoc.modified);
    editor->addElement(printlayout::ElementText);
    EXPECT_TRUE(w->tomoDoc.modified) << "a layout edit is an unsaved change of the project";
    ASSERT_EQ(w->printLayout.pages[0].elements.size(), 1u);

    editor->close();
    w->printLayoutAction->trigger();
    EXPECT_EQ(w->printLayoutEditor, editor) << "the same window again";
    EXPECT_TRUE(editor->isVisible());

    // A new project empties the layout; the editor shows it and forgets the
    // old project's undo steps.
    QTemporaryDir data;
    const QString shot = data.filePath(QStringLiteral("shot.sg2"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/shot_01.sg2"), shot));
    prompter.answerButton(PromptService::Discard); // do not save the changes
    prompter.answerFiles({shot});
    w->form()->actionNew->trigger();
    ASSERT_EQ(w->printLayout.pages.size(), 1u);
    EXPECT_TRUE(w->printLayout.pages[0].elements.empty());
    EXPECT_EQ(editor->undoDepth(), 0u);
    EXPECT_FALSE(editor->undoCommand()->isEnabled());
    EXPECT_FALSE(editor->isWindowModified());
}

TEST_F(PrintLayoutWindow, TracesAndTraveltimesDrawFromTheOpenProject)
{
    auto w = start();
    w->settings.aiAutoPickOnNewProject = false;
    QTemporaryDir data;
    const QString shot = data.filePath(QStringLiteral("shot.sg2"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/shot_01.sg2"), shot));
    prompter.answerFiles({shot});
    w->form()->actionNew->trigger();
    ASSERT_EQ(w->tomoDoc.traceSets.size(), 1u);
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 1u);
    // A few picks, so the traveltime diagram has something to show.
    auto& times = w->tomoDoc.ttArray[0].ttMisurati;
    for (std::size_t i = 0; i < times.size(); ++i)
        times[i] = 0.002 + 0.0005 * double(i);
    w->printLayoutAction->trigger();
    printlayout::PrintLayoutEditor* editor = w->printLayoutEditor;
    ASSERT_NE(editor, nullptr);

    // Dark pixels: trace wiggles, axes and labels, which neither the grey
    // stand-in for missing data nor the bare symbols drawn without the plot
    // painters have.
    auto darkPixels = [&](int type) {
        printlayout::LayoutElement e;
        e.type = type;
        e.id = "probe-1";
        e.w = 130;
        e.h = 90;
        const QImage image = editor->layoutRenderer().renderToImage(e, QSize(1040, 720), &w->printLayout);
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += image.pixelColor(x, y).alpha() > 200 && image.pixelColor(x, y).lightness() < 60;
        return dark;
    };
    EXPECT_GT(darkPixels(printlayout::ElementTraces), 2000) << "the seismogram of the shot";
    EXPECT_GT(darkPixels(printlayout::ElementTraveltime), 200) << "the traveltime diagram's axes";
    EXPECT_GT(darkPixels(printlayout::ElementGeometry), 200) << "the spread plot's axes and labels";
}

TEST_F(PrintLayoutWindow, SectionElementShowsTheModelAndLeavesTheViewAsItWas)
{
    auto w = start();
    TomoDocument& doc = w->tomoDoc;
    doc.goephonesStringSet = {{{0.0, 100.0}, {4.0, 100.0}, {8.0, 100.0}}};
    doc.g = new Grid(3, 5, 2, 2.0, [](double) { return 100.0; },
                     [](int row, int) { return 1.0 / (400.0 + 100.0 * row); });
    doc.has_tomographic_info = true;
    w->showTomographicSection(5);
    vtkViewer* view = w->form()->vtk_widget;
    // The user's own view: another mode, zoomed in, no title.
    view->showTitle = false;
    view->showProfile(7);
    vtkCamera* camera = view->getRenderer()->GetActiveCamera();
    camera->Zoom(1.7);
    double position[3], focal[3];
    camera->GetPosition(position);
    camera->GetFocalPoint(focal);
    const double parallelScale = camera->GetParallelScale();

    w->printLayoutAction->trigger();
    printlayout::PrintLayoutEditor* editor = w->printLayoutEditor;
    ASSERT_NE(editor, nullptr);
    printlayout::LayoutElement e;
    e.type = printlayout::ElementTomoProfile;
    e.id = "section-1";
    e.w = 160;
    e.h = 90;
    e.binding.showType = 5;
    const QImage image = editor->layoutRenderer().renderToImage(e, QSize(1040, 720), &w->printLayout);
    ASSERT_FALSE(image.isNull());
    // The palette's colours fill a good part of the element.
    int coloured = 0, samples = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3, ++samples) {
            const QColor c = image.pixelColor(x, y);
            coloured += c.alpha() > 200 &&
                        std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
        }
    EXPECT_GT(coloured, samples / 5);

    EXPECT_EQ(view->showType, 7);
    EXPECT_FALSE(view->showTitle);
    double afterPosition[3], afterFocal[3];
    camera = view->getRenderer()->GetActiveCamera();
    camera->GetPosition(afterPosition);
    camera->GetFocalPoint(afterFocal);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(afterPosition[i], position[i]) << i;
        EXPECT_DOUBLE_EQ(afterFocal[i], focal[i]) << i;
    }
    EXPECT_DOUBLE_EQ(camera->GetParallelScale(), parallelScale);
}

// The layout's refraction profile is the refraction window's drawing: the
// layer between ground and refractor filled in the first layer's colour.
TEST(ProjectLayoutViewsProfile, RefractionProfileFillsTheLayers)
{
    printlayout::RefractionProfileRequest request;
    printlayout::RefractionProfileRequest::Series ground, refractor;
    for (int i = 0; i <= 10; ++i) {
        ground.x.push_back(5.0 * i);
        ground.y.push_back(100.0);
        refractor.x.push_back(5.0 * i);
        refractor.y.push_back(92.0 + 0.2 * i);
    }
    ground.color = Qt::black;
    refractor.color = Qt::blue;
    request.series = {ground, refractor};
    request.velocities = {400.0, 1600.0};
    request.axisTitle = QStringLiteral("[m]");

    const QColor fill = refractionPlot::layerColour(0);
    auto filled = [&](printlayout::LayoutViews& views, printlayout::PlotMeasure* measure) {
        QImage image(900, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        *measure = views.paintRefractionProfile(painter, request, image.size());
        painter.end();
        int n = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                n += std::abs(c.red() - fill.red()) < 30 && std::abs(c.green() - fill.green()) < 30 &&
                     std::abs(c.blue() - fill.blue()) < 30;
            }
        return n;
    };
    ProjectLayoutViews project;
    printlayout::PlotMeasure measure;
    EXPECT_GT(filled(project, &measure), 2000);
    EXPECT_NEAR(measure.xSpan, 50.0, 10.0);
    EXPECT_GT(measure.plotWidth, 100.0);
    printlayout::LayoutViews plain; // curves only
    EXPECT_EQ(filled(plain, &measure), 0);
}
