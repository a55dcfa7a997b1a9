// A whole session on the example survey through the main window's menus: New
// from the five shot records, AI auto pick, geometry, grid, starting model,
// ten iterations of the tomography, the section, the exports, then the
// project saved, replaced by another and opened again. File dialogs and
// questions are answered through the scripted prompt service, modal dialogs
// through the dialog runner, as a user would fill them in.

#include "ui_quovera_mainwindows.h" // generated for this executable too

#include "session_fixture.h"

#include "dialogsetgeometry.h"
#include "exportgriddialog.h"
#include "grid.h"
#include "griddialog.h"
#include "length_spin_box.h"
#include "misfit_statistics.h"
#include "selectexport.h"
#include "runtomography_dialog.h"
#include "saveprojectlogdialog.h"
#include "section_colours.h"
#include "select_speed_dialog.h"
#include "setgeographydialog.h"
#include "traveltime_readers.h"
#include "vtkviewer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

#include <vtkRenderer.h>
#include <vtkStructuredGrid.h>

#include <cmath>
#include <cstring>

namespace {

const QString exampleFolder = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/");

QString exampleShot(int k)
{
    return exampleFolder + QStringLiteral("shot_%1.sg2").arg(k, 2, 10, QLatin1Char('0'));
}

// The example's true model (its README): 600 m/s down to 5 m below the
// ground, 2000 m/s beneath.
double trueVelocity(double depth)
{
    return depth < 5.0 ? 600.0 : 2000.0;
}

// A small grid (100 x 24 cells, the fewest nodes the grid dialog offers)
// keeps the session quick.
constexpr double cellSide = 0.5;
constexpr double maxDepth = 12.0;
constexpr int nodesPerSide = 6;
constexpr int smoothingCells = 2;
constexpr int rayBasedSmoothing = 3;
constexpr int iterations = 10;

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TwoLayerSession : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        answerDialog = [this](QDialog& d) { return answer(d); };
    }

    std::unique_ptr<Quovera_MainWindows> startWindow()
    {
        auto w = start();
        w->settings.aiFilterEnabled = false;
        w->settings.aiPickingEnabled = true;
        w->settings.aiAutoPickOnNewProject = false; // the pick is its own step
        w->settings.showAllTraces = true;           // auto pick works on every shot
        w->resize(1200, 800);
        w->show();
        return w;
    }

    // What the user types into each dialog of the session.
    int answer(QDialog& d)
    {
        if (auto* geometry = dynamic_cast<DialogSetGeometry*>(&d)) {
            // The geometry read from the records: one spread of 24 geophones, five shots.
            geometrySeen = geometry->goephonesStringSet.size() == 1 && geometry->goephonesStringSet[0].size() == 24
                           && geometry->ttArray.size() == 5;
            return acceptGeometry ? int(QDialog::Accepted) : int(QDialog::Rejected);
        }
        if (auto* grid = dynamic_cast<gridDialog*>(&d)) {
            if (!buildGrid)
                return int(QDialog::Rejected);
            grid->findChild<LengthSpinBox*>("maxProf_edit")->setValue(maxDepth);
            grid->findChild<LengthSpinBox*>("celSize_edit")->setValue(cellSide);
            grid->findChild<QSpinBox*>("numNode_edit")->setValue(nodesPerSide);
            grid->on_buttonBox_accepted();
            return grid->result();
        }
        if (dynamic_cast<select_speed_Dialog*>(&d) || dynamic_cast<ExportGridDialog*>(&d)
            || dynamic_cast<selectExport*>(&d)) {
            // The proposed starting model; velocity for the Surfer grid; the
            // report with what it offers.
            d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return d.result();
        }
        if (dynamic_cast<runTomography_Dialog*>(&d)) {
            d.findChild<QSpinBox*>("extIter_edit")->setValue(iterations);
            d.findChild<QSpinBox*>("smooth_Edit")->setValue(smoothingCells);
            d.findChild<QComboBox*>("typeOfSmoothingCBox")->setCurrentIndex(rayBasedSmoothing);
            d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            return d.result();
        }
        if (auto* geography = dynamic_cast<setGeographyDialog*>(&d))
            return placeExampleLine(*geography);
        if (dynamic_cast<SaveProjectLogDialog*>(&d))
            return d.exec(); // the log closes itself when the writer ends
        if (std::strcmp(d.metaObject()->className(), "SettingDialog") == 0)
            return int(QDialog::Rejected); // the first start's settings, left as they are
        ADD_FAILURE() << "unexpected dialog " << d.metaObject()->className();
        return int(QDialog::Rejected);
    }

    // Runs a menu action, which must be enabled at this point of the session.
    static void trigger(QAction* action)
    {
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
    }

    // The export action writing `name` in the files folder; returns its path.
    QString exportThrough(QAction* action, const QString& name)
    {
        prompter.clear();
        const QString path = files.filePath(name);
        prompter.answerFile(path);
        trigger(action);
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u) << name.toStdString();
        EXPECT_EQ(prompter.count(PromptService::Kind::Information), 1u) << name.toStdString();
        EXPECT_EQ(prompter.pendingAnswers(), 0u) << name.toStdString();
        EXPECT_TRUE(QFile::exists(path)) << name.toStdString();
        EXPECT_GT(QFileInfo(path).size(), 0) << name.toStdString();
        return path;
    }

    bool acceptGeometry = false;
    bool buildGrid = false;
    bool geometrySeen = false;
};

TEST_F(TwoLayerSession, ShotsToVelocitySectionExportsAndBack)
{
    auto w = startWindow();
    Ui_Quovera_MainWindows& menu = *w->ui;
    TomoDocument& doc = w->tomoDoc;

    // New: the five shot records; the geometry dialog New opens is closed,
    // the records' geometry stays.
    prompter.answerFiles({exampleShot(1), exampleShot(2), exampleShot(3), exampleShot(4), exampleShot(5)});
    trigger(menu.actionNew);
    ASSERT_EQ(doc.traceSets.size(), 5u);
    ASSERT_EQ(doc.ttArray.size(), 5u);
    EXPECT_TRUE(geometrySeen);

    // AI auto pick on every shot.
    trigger(menu.actionAutoPick);
    std::size_t picked = 0;
    for (const TravelTime& tt : doc.ttArray)
        for (double t : tt.ttMisurati)
            picked += t > 0.0 ? 1 : 0;
    EXPECT_GE(picked, 85u) << "most of the 120 traces get a pick";

    // Geometry: accepted as read; the grid comes in its own step.
    geometrySeen = false;
    acceptGeometry = true;
    trigger(menu.actionGeometry);
    EXPECT_TRUE(geometrySeen);
    ASSERT_EQ(doc.goephonesStringSet.size(), 1u);
    ASSERT_EQ(doc.goephonesStringSet[0].size(), 24u);
    EXPECT_EQ(doc.g, nullptr);

    // Grid, then the starting model and ten iterations.
    buildGrid = true;
    trigger(menu.actionGrid);
    ASSERT_NE(doc.g, nullptr);
    EXPECT_EQ(doc.g->righe, 24);
    EXPECT_EQ(doc.g->nV, nodesPerSide);
    EXPECT_DOUBLE_EQ(doc.g->aLato, cellSide);
    trigger(menu.actionDefine_model_velocity);
    ASSERT_EQ(doc.speedLayers.size(), 1u);
    prompter.clear();
    trigger(menu.actionRun_tomography_inversion);

    ASSERT_TRUE(doc.has_tomographic_info);
    EXPECT_EQ(menu.tabWidget->currentIndex(), 2);
    EXPECT_TRUE(menu.tabWidget->isTabEnabled(2));
    EXPECT_TRUE(prompter.anyTextContains("RMSE: [ms] "));

    // The misfit of the final model.
    const MisfitStatistics misfit = computeMisfitStatistics(doc, false);
    ASSERT_EQ(misfit.picks, picked);
    std::printf("RMS misfit %.3f ms over %zu picks\n", misfit.rmsMs, misfit.picks);
    EXPECT_LT(misfit.rmsMs, 1.0);

    // Well-covered cells recover the true velocities. A traveltime tomogram
    // blurs the sharp interface at 5 m over some metres, so cells whose
    // centre lies within 3.5 m of it are not judged; well covered means a ray
    // coverage of at least 30 % of the largest. The top row straddles the
    // ground: its rays run along the surface and it is not judged. Nearly all
    // judged cells lie within 15 % of the truth and none beyond 20 %: even the
    // example's exact first-arrival times leave a few deep cells at the edge
    // of the coverage some 16 % slow on this coarse grid.
    const Grid& g = *doc.g;
    ASSERT_EQ(doc.coorcount.size(), g.cells.size());
    double most = 0.0;
    for (double c : doc.coorcount)
        most = std::max(most, c);
    const auto wellCovered = [&](std::size_t i) { return doc.coorcount[i] >= 0.3 * most; };
    int checked = 0;
    int within = 0;
    std::vector<std::size_t> shallow, deep; // well-covered cells of each layer
    for (int r = 0; r < g.righe; ++r)
        for (int c = 0; c < g.col; ++c) {
            const std::size_t i = std::size_t(c) + std::size_t(r) * std::size_t(g.col);
            const double depth = (r + 0.5) * g.aLato;
            if (r == 0 || !wellCovered(i) || std::abs(depth - 5.0) < 3.5)
                continue;
            (depth < 5.0 ? shallow : deep).push_back(i);
            const double v = g.getVelocity(unsigned(i));
            const double error = std::abs(v - trueVelocity(depth)) / trueVelocity(depth);
            ++checked;
            within += error <= 0.15 ? 1 : 0;
            EXPECT_LE(error, 0.20) << "row " << r << " column " << c << ": " << v << " m/s";
        }
    std::printf("well-covered cells: %d, within 15 %%: %d\n", checked, within);
    EXPECT_GT(checked, 60);
    EXPECT_GE(within, 0.95 * checked);
    ASSERT_FALSE(shallow.empty());
    ASSERT_FALSE(deep.empty());

    // The Tomographic profile tab shows the section: rays off through the
    // menu, then the view's picture sampled at the well-covered cells of each
    // layer, where the two layers' colours must show.
    vtkViewer& view = *menu.vtk_widget;
    if (menu.actionShow_rays->isChecked())
        trigger(menu.actionShow_rays);
    EXPECT_EQ(view.showType, 5);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_TRUE(view.isVisible());
    const QImage picture = view.grabFramebuffer();
    ASSERT_FALSE(picture.isNull());
    {
        const ColorPalette& palette = view.currentPalette();
        const double span = palette.max_db - palette.min_db;
        ASSERT_GT(span, 0.0);
        const auto colourOf = [&](double v) {
            return sectionColorForValue(palette, view.showType, (v - palette.min_db) / span);
        };
        const QColor slow = colourOf(600.0);
        const QColor fast = colourOf(2000.0);
        ASSERT_GT(colourDistance(slow, fast), 150) << "the palette tells the layers apart";
        vtkRenderer* renderer = view.getRenderer();
        vtkStructuredGrid* shown = view.getGrid();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->GetNumberOfPoints(), vtkIdType(g.cells.size()));
        const auto pixelAt = [&](std::size_t i) {
            double p[3];
            shown->GetPoint(vtkIdType(i), p);
            renderer->SetWorldPoint(p[0], p[1], p[2], 1.0);
            renderer->WorldToDisplay();
            double d[3];
            renderer->GetDisplayPoint(d);
            const int x = int(std::lround(d[0]));
            const int y = picture.height() - 1 - int(std::lround(d[1]));
            return picture.rect().contains(x, y) ? picture.pixelColor(x, y) : QColor();
        };
        const struct {
            const char* layer;
            const std::vector<std::size_t>& cells;
            QColor expected;
            QColor other;
        } layers[] = {{"600 m/s layer", shallow, slow, fast}, {"2000 m/s layer", deep, fast, slow}};
        for (const auto& layer : layers) {
            int closer = 0;
            for (std::size_t i : layer.cells) {
                const QColor seen = pixelAt(i);
                closer += seen.isValid() && colourDistance(seen, layer.expected) < colourDistance(seen, layer.other);
            }
            EXPECT_GE(closer, int(layer.cells.size()) * 8 / 10)
                << layer.layer << ": " << closer << " of " << layer.cells.size() << " cells in its colour";
        }
        int lit = 0;
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4)
                lit += picture.pixelColor(x, y) != picture.pixelColor(0, 0);
        EXPECT_GT(lit, picture.width() * picture.height() / 16 / 10) << "the view is not blank";
    }

    // Exports through the menu.
    const QString surfer = exportThrough(menu.actionExportSurferGrd, QStringLiteral("section.grd"));
    {
        // Surfer 6 binary: "DSBB", columns and rows (16 bit), six doubles, one float a node.
        const QByteArray grd = fileBytes(surfer);
        ASSERT_GE(grd.size(), 56);
        EXPECT_TRUE(grd.startsWith("DSBB"));
        qint16 nx = 0, ny = 0;
        std::memcpy(&nx, grd.constData() + 4, 2);
        std::memcpy(&ny, grd.constData() + 6, 2);
        EXPECT_GT(nx, 1);
        EXPECT_GT(ny, 1);
        EXPECT_EQ(grd.size(), 56 + 4 * int(nx) * int(ny));
    }

    trigger(menu.actionSet_geography_coordinates);
    ASSERT_TRUE(doc.geoCoord_isSet);
    const QByteArray kml = fileBytes(exportThrough(menu.actionExportTomographic_profile_2_KML,
                                                   QStringLiteral("section.kml")));
    EXPECT_TRUE(kml.contains("<kml")) << kml.left(200).toStdString();
    EXPECT_TRUE(kml.contains("</kml>"));

    const QString otte = exportThrough(menu.actionExport_TravelTimes, QStringLiteral("picks.otte"));
    {
        std::vector<OtteShotRecord> shots;
        std::vector<GeophoneSet> spreads;
        std::vector<OttePosition> positions;
        std::string why;
        ASSERT_EQ(readOtteTravelTimes(otte.toStdString(), shots, spreads, positions, &why), 0) << why;
        ASSERT_EQ(shots.size(), doc.ttArray.size());
        ASSERT_EQ(spreads.size(), 1u);
        EXPECT_EQ(spreads[0].size(), 24u);
        for (std::size_t s = 0; s < shots.size(); ++s) {
            EXPECT_EQ(shots[s].times, doc.ttArray[s].ttMisurati) << "shot " << s;
            EXPECT_DOUBLE_EQ(shots[s].sourceX, doc.ttArray[s].shotPos2d.x) << "shot " << s;
        }
    }

    const QString pdf = exportThrough(menu.actionPDF, QStringLiteral("report.pdf"));
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (!pdfinfo.isEmpty()) {
        QProcess info;
        info.start(pdfinfo, {pdf});
        ASSERT_TRUE(info.waitForFinished(30000));
        EXPECT_EQ(info.exitCode(), 0) << info.readAllStandardError().toStdString();
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
        ASSERT_TRUE(pages.hasMatch());
        EXPECT_GE(pages.captured(1).toInt(), 1);
    }

    // Save as, New with another survey (Discard if it asks), Open the saved
    // project: the same section and picks.
    const std::vector<double> section = g.getSlowness();
    const std::vector<bool> drawn = g.getDrawMask();
    std::vector<std::vector<double>> picks;
    for (const TravelTime& tt : doc.ttArray)
        picks.push_back(tt.ttMisurati);
    const QString file = files.filePath(QStringLiteral("two_layers.vexa"));
    prompter.clear();
    prompter.answerFile(file);
    trigger(menu.actionSave_Project_As);
    ASSERT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(w->hasProjectFile);

    const auto discardIfAsked = [&] {
        if (doc.modified)
            prompter.answerButton(PromptService::Discard);
    };
    prompter.clear();
    acceptGeometry = false;
    discardIfAsked();
    prompter.answerFiles({exampleShot(1)});
    trigger(menu.actionNew);
    ASSERT_EQ(doc.traceSets.size(), 1u);
    EXPECT_EQ(doc.g, nullptr);
    EXPECT_FALSE(w->hasProjectFile);

    discardIfAsked();
    prompter.answerFile(file);
    trigger(menu.actionLoad_Project);
    EXPECT_EQ(prompter.pendingAnswers(), 0u);
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    ASSERT_NE(doc.g, nullptr);
    EXPECT_EQ(doc.g->getSlowness(), section);
    EXPECT_EQ(doc.g->getDrawMask(), drawn);
    EXPECT_EQ(doc.g->nV, nodesPerSide);
    EXPECT_TRUE(doc.has_tomographic_info);
    EXPECT_TRUE(doc.geoCoord_isSet);
    ASSERT_EQ(doc.ttArray.size(), picks.size());
    for (std::size_t s = 0; s < picks.size(); ++s)
        EXPECT_EQ(doc.ttArray[s].ttMisurati, picks[s]) << "shot " << s;
    // The shots come back from the project as the floats they were recorded as.
    for (const TraceSet& set : doc.traceSets)
        for (const Trace& t : set.traces)
            ASSERT_NE(t.samples.floats(), nullptr) << set.filename;
    EXPECT_EQ(w->projectFilePath, file.toStdString());
    EXPECT_TRUE(menu.tabWidget->isTabEnabled(2));
}

} // namespace
