// The main window's print layout editor: opened once, bound to the project's
// layout, reporting edits as unsaved changes, re-bound after a new project.
#include "app_fixture.h"

#include "../printlayout/layout_render_support.h"

#include "grid.h"
#include "print_layout_editor.h"
#include "print_layout_views.h"
#include "refractionplot.h"
#include "section_colours.h"
#include "section_modes.h"
#include "settingdialog.h"
#include "units.h"
#include "vtkviewer.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <vtkCamera.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>
#include <set>

using PrintLayoutWindow = AppTest;

namespace {

// Three geophones over a model of 400, 500 and 600 m/s down its rows, shown as velocities.
void showRowModel(Quovera_MainWindows& w)
{
    TomoDocument& doc = w.tomoDoc;
    doc.goephonesStringSet = {{{0.0, 100.0}, {4.0, 100.0}, {8.0, 100.0}}};
    doc.g = new Grid(3, 5, 2, 2.0, [](double) { return 100.0; },
                     [](int row, int) { return 1.0 / (400.0 + 100.0 * row); });
    doc.has_tomographic_info = true;
    w.showTomographicSection(5);
}

} // namespace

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

// The editor, left open while the unit system is changed in the settings,
// labels its tables, colour bars and profiles in the unit the rest of the
// window now shows, and back again.
TEST_F(PrintLayoutWindow, OpenEditorFollowsAUnitChangeInTheSettings)
{
    auto w = start();
    w->settings.aiAutoPickOnNewProject = false;
    ASSERT_EQ(units::unitSystem(), 0);
    w->printLayoutAction->trigger();
    printlayout::PrintLayoutEditor* editor = w->printLayoutEditor;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->layoutRenderer().context().units.toStdString(), "m");
    for (const auto& [system, unit] : {std::pair{1, "ft"}, std::pair{0, "m"}}) {
        answerDialog = [system = system](QDialog& d) {
            auto* settings = dynamic_cast<SettingDialog*>(&d);
            if (!settings)
                return int(QDialog::Rejected);
            settings->findChild<QComboBox*>("measurement_units_combobox")->setCurrentIndex(system);
            return int(QDialog::Accepted);
        };
        w->form()->actionSettings->trigger();
        ASSERT_EQ(w->settings.measurementUnitSystem, system);
        EXPECT_EQ(units::lengthUnit().toStdString(), unit);
        EXPECT_EQ(editor->layoutRenderer().context().units.toStdString(), unit);
        EXPECT_EQ(editor->layoutRenderer().context().document, &w->tomoDoc);
    }
    units::setUnitSystem(0);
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
    showRowModel(*w);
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

namespace {

// Distinct strong colours of a picture, near colours counted once.
int strongColours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.hsvSaturation() > 120 && c.value() > 60)
                colours.insert(c.rgb() & 0xF0F0F0);
        }
    return int(colours.size());
}

int inkOf(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 200;
    return n;
}

} // namespace

// A section element of another layer than the view's is coloured over that
// layer's values, as the image set draws it, whether the main window's editor
// or a plain adapter draws it; the view keeps its palette.
TEST_F(PrintLayoutWindow, SectionElementOfAnotherLayerIsColouredOverItsOwnValues)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "the section picture is rendered on a display";
    auto w = start();
    // 300 m/s at the top, faster and faster down: the gradient grows from 10 to 190 1/s.
    w->tomoDoc.g = new Grid(10, 40, 3, 1.0, [](double) { return 0.0; },
                            [](int r, int) { return 1.0 / (300.0 + 10.0 * r * r); });
    w->tomoDoc.has_tomographic_info = true;
    w->showTomographicSection(5);
    w->form()->tabWidget->setCurrentIndex(2);
    vtkViewer* view = w->form()->vtk_widget;
    view->resize(500, 300);
    const ColorPalette before = view->currentPalette();
    w->printLayoutAction->trigger();
    ASSERT_NE(w->printLayoutEditor, nullptr);
    ProjectLayoutViews plain;
    plain.section = view;
    printlayout::RenderContext ctx = w->printLayoutEditor->layoutRenderer().context();
    const printlayout::LayoutRenderer editor = w->printLayoutEditor->layoutRenderer();
    ctx.views = &plain;
    const printlayout::LayoutRenderer adapter(ctx);
    for (const printlayout::LayoutRenderer* renderer : {&editor, &adapter}) {
        SCOPED_TRACE(renderer == &editor ? "the editor's views" : "a plain adapter");
        for (int mode : {5, 7, 8}) {
            SCOPED_TRACE(mode);
            printlayout::LayoutElement e = layouttest::element(printlayout::ElementTomoProfile);
            e.binding.showType = mode;
            const QImage image = renderer->renderTomographyImage(e, 1000);
            ASSERT_FALSE(image.isNull());
            EXPECT_GT(strongColours(image), 20);
        }
        EXPECT_EQ(view->showType, 5);
        EXPECT_EQ(view->currentPalette().min_db, before.min_db);
        EXPECT_EQ(view->currentPalette().max_db, before.max_db);
    }
}

// A colour bar linked to a section element has, at each of its labels, the
// colour the section gives that value: the palette over its own range on the
// layer the view shows, over the element's values on another layer.
TEST_F(PrintLayoutWindow, ColourBarLinkedToASectionHasTheSectionColoursAtItsLabels)
{
    auto w = start();
    showRowModel(*w);
    vtkViewer* view = w->form()->vtk_widget;
    const ValueRange data = view->sectionArrays().usableRange(SectionArray::Velocity);
    ASSERT_FALSE(data.isEmpty());
    // The user narrowed the palette to 400 .. 500 m/s.
    ColorPaletteList list;
    list.palettes = {layouttest::palette("RB", {{1, 0, 0, 0.0}, {0, 0, 1, 1.0}}, 400, 500)};
    list.curr_palette = 0;
    ProjectLayoutViews views;
    views.section = view;
    printlayout::RenderContext ctx;
    ctx.palettes = &list;
    ctx.views = &views;
    const printlayout::LayoutRenderer renderer(ctx);
    printlayout::PrintLayout layout;
    layout.pages.resize(1);
    printlayout::LayoutElement profile = layouttest::element(printlayout::ElementTomoProfile);
    profile.id = "tomo-1";
    profile.binding.showType = 5;
    layout.pages[0].elements = {profile};
    printlayout::LayoutElement bar = layouttest::element(printlayout::ElementColorBar, 200, 40);
    bar.binding.barOrientation = 1;
    bar.binding.numLabels = 3;
    bar.binding.linkElementId = "tomo-1";
    const QSize size(756, 151); // 200 x 40 mm at 96 dpi

    for (int shown : {5, 7}) {
        SCOPED_TRACE(shown);
        view->showType = shown;
        const QImage image = renderer.renderToImage(bar, size, &layout, 96).convertToFormat(QImage::Format_ARGB32);
        const QStringList texts = layouttest::stringsOf(
            layouttest::textsOf(renderer, bar, QRectF(QPointF(0, 0), QSizeF(size)), 96, &layout));
        ASSERT_EQ(texts.size(), 4); // the title and three labels
        // The bar's outline, down the column at a tenth of the width and along the row below it.
        const int probe = size.width() / 10;
        int top = -1;
        for (int y = size.height() / 5; y < size.height() && top < 0; ++y)
            if (qAlpha(image.pixel(probe, y)) > 0)
                top = y;
        ASSERT_GE(top, 0);
        const int row = top + 6;
        int left = -1, right = -1;
        for (int x = 0; x < size.width(); ++x)
            if (qAlpha(image.pixel(x, row)) > 0) {
                if (left < 0)
                    left = x;
                right = x;
            }
        ASSERT_GT(right - left, 100);
        // The section's colours of the element's layer, as the view draws it from the layer it shows.
        const auto section =
            buildSectionColorFunction(paletteForMode(list.palettes[0], shown, view->sectionArrays(), 5), 5, data, 0);
        for (int i = 0; i < 3; ++i) {
            const double value = QLocale().toDouble(texts[i + 1]);
            const int x = std::clamp(int(std::lround(left + i / 2.0 * (right - left))), left + 3, right - 3);
            const QColor onBar = image.pixelColor(x, row);
            double rgb[3];
            section->GetColor(value, rgb);
            const QColor inSection = QColor::fromRgbF(float(rgb[0]), float(rgb[1]), float(rgb[2]));
            EXPECT_LT(std::abs(onBar.red() - inSection.red()) + std::abs(onBar.blue() - inSection.blue()), 24)
                << "label " << texts[i + 1].toStdString() << ": bar " << onBar.name().toStdString() << ", section "
                << inSection.name().toStdString();
        }
    }
    view->showType = 5;
}

// A seismic traces element draws the record of the trace set it names,
// through the first shot recorded in it: picks of a shot without a record
// ahead of it change nothing, and a trace set no shot was recorded in leaves
// the element's stand-in.
TEST_F(PrintLayoutWindow, TracesElementDrawsTheTraceSetItNames)
{
    TomoDocument doc;
    doc.goephonesStringSet = {{{0.0, 100.0}, {2.0, 100.0}, {4.0, 100.0}, {6.0, 100.0}}};
    TravelTime imported; // picks read from a traveltime file: no record
    imported.indexStesa = 0;
    imported.traceSetID = -1;
    imported.shotPos2d = {-1.0, 100.0};
    imported.ttMisurati.assign(4, 0.02);
    TravelTime recorded = imported;
    recorded.traceSetID = 0;
    doc.ttArray = {imported, recorded};
    for (int s = 0; s < 2; ++s) {
        TraceSet set;
        set.filename = "/field/shot" + std::to_string(s) + ".sg2";
        for (int i = 0; i < 4; ++i)
            set.traces.push_back(sineTrace(-1.0, 2.0 * i, 300, 0.2));
        doc.traceSets.push_back(set);
    }
    ProjectLayoutViews views;
    printlayout::RenderContext ctx;
    ctx.document = &doc;
    ctx.views = &views;
    const printlayout::LayoutRenderer renderer(ctx);
    printlayout::LayoutElement traces = layouttest::element(printlayout::ElementTraces, 130, 90);
    traces.binding.selectMode = 0;
    const QSize size(1000, 700);

    traces.binding.datasetIndex = 0;
    const QImage first = renderer.renderTracesImage(traces, size);
    ASSERT_FALSE(first.isNull());
    EXPECT_GT(inkOf(first), 20000) << "the wiggles of the first trace set";
    traces.binding.datasetIndex = 1; // recorded, but no shot was picked in it
    EXPECT_TRUE(renderer.renderTracesImage(traces, size).isNull());
}
