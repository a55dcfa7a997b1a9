#include "app_fixture.h"
#include "example_shots.h"

#include "../refraction/grm_survey.h"
#include "dialogsetgeometry.h"
#include "geomtextwidget.h"
#include "griddialog.h"
#include "grid.h"
#include "grm_plot_series.h"
#include "grm_results_csv.h"
#include "length_spin_box.h"
#include "refraction_data.h"
#include "refractionprocessingdialog.h"
#include "saveprojectlogdialog.h"
#include "setgeographydialog.h"
#include "vtkviewer.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>

namespace {

class GeometryActions : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The crash/debug log is also written into the working folder.
        savedDir = QDir::currentPath();
        QDir::setCurrent(home.path());
        window = start();
        window->set_actions_enabled(true);
        dialogs.clear(); // the first-start settings dialog
        prompter.clear();
    }
    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(savedDir);
        AppTest::TearDown();
    }

    // Two shots on one spread of five geophones 2.5 m apart, no seismic records.
    void fillSurvey(bool positioned)
    {
        TomoDocument& doc = window->tomoDoc;
        std::vector<Point2D> spread;
        for (int i = 0; i < 5; ++i)
            spread.push_back({positioned ? i * 2.5 : 0.0, 100.0 + i});
        doc.goephonesStringSet = {spread};
        for (int s = 0; s < 2; ++s) {
            TravelTime t;
            t.indexStesa = 0;
            t.shotPos2d = {positioned ? -1.0 + s * 12.0 : 0.0, 100.0};
            t.ttMisurati.assign(5, 0.01 * (s + 1));
            t.ttCalcolati.assign(5, 0.0);
            doc.ttArray.push_back(t);
            signal_decay d(5, nullptr);
            d.measured_amplitude.assign(5, 1.0 + s);
            doc.att_array.push_back(d);
        }
    }

    // The project saved under `name` in the home folder (the save log
    // answered by the caller) and opened in a new window.
    std::unique_ptr<Quovera_MainWindows> saveAndReopen(const QString& name)
    {
        const QString file = home.filePath(name);
        prompter.answerFile(file);
        window->form()->actionSave_Project_As->trigger();
        EXPECT_TRUE(QFile::exists(file));
        auto reopened = start();
        prompter.answerFile(file);
        reopened->form()->actionLoad_Project->trigger();
        return reopened;
    }

    QString savedDir;
    std::unique_ptr<Quovera_MainWindows> window;
};

// Where the model lies and what its cells hold: the line offset, the top left
// node (x, z) of every surface cell and the slowness of every cell.
struct ModelPlacement {
    double xOffset = 0.0;
    std::vector<double> surface;
    std::vector<double> slowness;
};

ModelPlacement placementOf(const TomoDocument& doc)
{
    ModelPlacement m;
    m.xOffset = doc.xOffset;
    if (!doc.g)
        return m;
    for (int c = 0; c < doc.g->col; ++c) {
        const GridNode* node = doc.g->cells[std::size_t(c)].topNodes.front();
        m.surface.push_back(node->x);
        m.surface.push_back(node->z);
    }
    m.slowness = doc.g->getSlowness();
    return m;
}

TEST_F(GeometryActions, CancelledGeometryDialogChangesNothing)
{
    fillSurvey(true);
    const TomoDocument& doc = window->tomoDoc;
    const auto spreads = doc.goephonesStringSet;
    const auto shots = doc.ttArray;
    answerDialog = [](QDialog& d) {
        auto& g = dynamic_cast<DialogSetGeometry&>(d);
        g.on_SelectAllButton_clicked();
        g.on_removeShotButton_clicked();
        g.goephonesStringSet[0][0].x = 99.0;
        return int(QDialog::Rejected);
    };
    window->form()->actionGeometry->trigger();
    EXPECT_EQ(dialogs, (std::vector<std::string>{"DialogSetGeometry"}));
    EXPECT_EQ(doc.goephonesStringSet, spreads);
    ASSERT_EQ(doc.ttArray.size(), shots.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(doc.ttArray[i].indexStesa, shots[i].indexStesa);
        EXPECT_EQ(doc.ttArray[i].traceSetID, shots[i].traceSetID);
        EXPECT_EQ(doc.ttArray[i].shotPos2d, shots[i].shotPos2d);
        EXPECT_EQ(doc.ttArray[i].ttMisurati, shots[i].ttMisurati);
        EXPECT_EQ(doc.ttArray[i].ttCalcolati, shots[i].ttCalcolati);
    }
    EXPECT_EQ(doc.g, nullptr);
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 0u);
}

TEST_F(GeometryActions, GeometryEditThenGridBuildsTheGrid)
{
    fillSurvey(true);
    answerDialog = [this](QDialog& d) {
        if (auto* g = dynamic_cast<DialogSetGeometry*>(&d)) {
            g->shotRows[0]->setChecked(true);
            g->on_removeShotButton_clicked(); // the remaining shot keeps its amplitude record
            return int(QDialog::Accepted);
        }
        return answerGridDialog(d, 4.0, 0.5, 8);
    };
    window->form()->actionGeometry->trigger();
    const TomoDocument& doc = window->tomoDoc;
    EXPECT_EQ(dialogs, (std::vector<std::string>{"DialogSetGeometry", "gridDialog"}));
    ASSERT_EQ(doc.ttArray.size(), 1u);
    ASSERT_EQ(doc.att_array.size(), 1u);
    EXPECT_EQ(doc.att_array[0].measured_amplitude[0], 2.0);
    ASSERT_NE(doc.g, nullptr);
    // The line spans 0 .. 11 m, plus one metre on each side.
    EXPECT_EQ(doc.g->col, 26);
    EXPECT_EQ(doc.g->righe, 8);
    EXPECT_EQ(doc.g->nV, 8);
    EXPECT_DOUBLE_EQ(doc.g->aLato, 0.5);
    // The topography runs through the geophones and the remaining shot (x shifted onto the grid).
    EXPECT_NE(doc.spEl, nullptr);
    EXPECT_EQ(doc.elevationX.size(), 6u);
    EXPECT_DOUBLE_EQ(doc.xOffset, 1.0);
    EXPECT_EQ(doc.suggestedCellSizes, (std::vector<double>{0.63}));
    EXPECT_TRUE(doc.modified);
}

TEST_F(GeometryActions, GridDialogProposesTheCurrentSuggestion)
{
    fillSurvey(true);
    window->tomoDoc.suggestedCellSizes = {7.5}; // from an older geometry
    double proposed = 0.0;
    answerDialog = [&proposed](QDialog& d) {
        if (dynamic_cast<DialogSetGeometry*>(&d))
            return int(QDialog::Accepted);
        proposed = d.findChild<LengthSpinBox*>("celSize_edit")->metres();
        return int(QDialog::Rejected);
    };
    window->form()->actionGeometry->trigger();
    EXPECT_DOUBLE_EQ(proposed, 0.63);
    EXPECT_EQ(window->tomoDoc.g, nullptr);
    EXPECT_TRUE(window->tomoDoc.elevationX.empty()); // the proposal left no topography behind
}

TEST_F(GeometryActions, GeophonesWithoutPositions)
{
    fillSurvey(false);
    // Grid action: one warning, no dialog, no grid.
    window->form()->actionGrid->trigger();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    EXPECT_TRUE(prompter.anyTextContains("Geophones do not have geometry!"));
    EXPECT_EQ(window->tomoDoc.g, nullptr);
    EXPECT_TRUE(window->tomoDoc.info_density.empty());

    // Geometry action: the dialog opens again until it is cancelled.
    int runs = 0;
    answerDialog = [&runs](QDialog&) { return ++runs < 3 ? int(QDialog::Accepted) : int(QDialog::Rejected); };
    window->form()->actionGeometry->trigger();
    EXPECT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 3u);
}

TEST_F(GeometryActions, RefusedAndFailedGrids)
{
    fillSurvey(true);
    // A depth of 0 is refused inside the dialog; closing it keeps the old state.
    answerDialog = [](QDialog& d) { return answerGridDialog(d, 0.0, 0.5, 8); };
    window->form()->actionGrid->trigger();
    EXPECT_EQ(window->tomoDoc.g, nullptr);
    EXPECT_TRUE(prompter.anyTextContains("Invalid parameter"));

    answerDialog = [](QDialog& d) { return answerGridDialog(d, 4.0, 1.0, 6); };
    window->form()->actionGrid->trigger();
    ASSERT_NE(window->tomoDoc.g, nullptr);
    EXPECT_EQ(window->tomoDoc.info_density.size(), window->tomoDoc.g->cells.size());

    // A cell larger than the line gives no grid: the old one is gone and a message says so.
    prompter.clear();
    answerDialog = [](QDialog& d) { return answerGridDialog(d, 12.0, 20.0, 6); };
    window->form()->actionGrid->trigger();
    EXPECT_EQ(window->tomoDoc.g, nullptr);
    EXPECT_TRUE(prompter.anyTextContains("Error in generating the grid!"));
}

// The grid set-up notes in the crash/debug log (here in the working folder)
// how many seismograms it rebuilt: one per loaded record.
TEST_F(GeometryActions, GridSetUpNotesTheSeismogramCount)
{
    QTemporaryDir data;
    loadExampleShots(*window, prompter, data, {"shot_01.sg2", "shot_02.sg2", "shot_03.sg2"});
    ASSERT_EQ(window->tomoDoc.traceSets.size(), 3u);
    answerDialog = [](QDialog& d) { return answerGridDialog(d, 10.0, 1.0, 4); };
    window->form()->actionGrid->trigger();
    ASSERT_NE(window->tomoDoc.g, nullptr);
    QFile log(QDir(home.path()).filePath(QStringLiteral("quovera_crash_debug.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList noted = lines.filter(QStringLiteral("[grid] resetAndUpdateTracesVisualization"));
    ASSERT_EQ(noted.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(noted[0].endsWith(QStringLiteral(" [grid] resetAndUpdateTracesVisualization called after grid; "
                                                 "widget count=3")))
        << noted[0].toStdString();
}

// A new grid replaces the model an inversion made: nothing of that result is
// left to show or export, and the section view holds the new grid.
TEST_F(GeometryActions, ANewGridEndsTheResultOfTheGridItReplaces)
{
    fillSurvey(true);
    answerDialog = [](QDialog& d) { return answerGridDialog(d, 4.0, 1.0, 6); };
    window->form()->actionGrid->trigger();
    TomoDocument& doc = window->tomoDoc;
    ASSERT_NE(doc.g, nullptr);
    // What an inversion leaves, shown on the section page.
    doc.has_tomographic_info = true;
    doc.has_tomographic_attenuation = true;
    doc.rays = {{0, 1, 2}};
    for (TravelTime& t : doc.ttArray)
        t.ttCalcolati.assign(5, 0.02);
    for (signal_decay& d : doc.att_array)
        d.computed_attenuation.assign(5, 3.0);
    window->showTomographicSection(ProfileShowType::VelocityRays);
    window->applyActionStates();
    Ui_Quovera_MainWindows& f = *window->form();
    f.tabWidget->setCurrentIndex(2);
    const std::vector<QAction*> resultEntries = {f.actionShow_rays, f.actionVertical_average_velocity_profile,
                                                 f.actionExportTomographic_profile_2_KML, f.actionExportSurferGrd,
                                                 f.actionExport_tomographic_data};
    for (QAction* a : resultEntries)
        ASSERT_TRUE(a->isEnabled()) << a->objectName().toStdString();

    // Cancelled: the grid and its result stay.
    answerDialog = [](QDialog&) { return int(QDialog::Rejected); };
    f.actionGrid->trigger();
    EXPECT_TRUE(doc.has_tomographic_info);
    EXPECT_FALSE(doc.rays.empty());

    answerDialog = [](QDialog& d) { return answerGridDialog(d, 4.0, 0.5, 6); };
    f.actionGrid->trigger();
    ASSERT_NE(doc.g, nullptr);
    EXPECT_FALSE(doc.has_tomographic_info);
    EXPECT_FALSE(doc.has_tomographic_attenuation);
    EXPECT_TRUE(doc.rays.empty());
    for (const TravelTime& t : doc.ttArray)
        EXPECT_EQ(t.ttCalcolati, std::vector<double>(5, 0.0));
    for (const signal_decay& d : doc.att_array)
        EXPECT_EQ(d.computed_attenuation, std::vector<double>(5, 0.0));
    for (QAction* a : resultEntries)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(f.tabWidget->isTabEnabled(2));
    EXPECT_NE(f.tabWidget->currentIndex(), 2);
    EXPECT_EQ(f.vtk_widget->sectionArrays().pointCount(), doc.g->cellCount()) << "the view holds the new grid";
}

TEST_F(GeometryActions, GeographicReference)
{
    fillSurvey(true);
    answerDialog = [](QDialog& d) {
        auto& g = dynamic_cast<setGeographyDialog&>(d);
        g.findChild<QLineEdit*>("estFstGeoph")->setText("512345,5");
        g.findChild<QLineEdit*>("estLstGeoph")->setText("512400");
        g.findChild<QLineEdit*>("northFstGeoph")->setText("4612345");
        g.findChild<QLineEdit*>("northLstGeoph")->setText("x");
        g.findChild<QLineEdit*>("epsgEdit")->setText("32632");
        g.on_buttonBox_accepted();
        EXPECT_EQ(g.result(), int(QDialog::Rejected));
        g.findChild<QLineEdit*>("northLstGeoph")->setText("4612300");
        g.on_buttonBox_accepted();
        return g.result();
    };
    window->form()->actionSet_geography_coordinates->trigger();
    const TomoDocument& doc = window->tomoDoc;
    ASSERT_TRUE(doc.geoCoord_isSet);
    EXPECT_EQ(doc.geoCoord.mEastFstGeoph, 512345.5);
    EXPECT_EQ(doc.geoCoord.mNorthLstGeoph, 4612300.0);
    EXPECT_EQ(doc.geoCoord.CRS, 32632);
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u);

    // Reopening shows the stored values.
    answerDialog = [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("estFstGeoph")->text(), "512345.5");
        return int(QDialog::Rejected);
    };
    window->form()->actionSet_geography_coordinates->trigger();
    EXPECT_EQ(doc.geoCoord.CRS, 32632);
}

} // namespace

// A geometry edit whose grid dialog is cancelled keeps the model: its cells stay
// and lie on the edited geometry where opening the saved project puts them.
TEST_F(GeometryActions, AGeometryEditKeepingTheGridShowsTheModelAsTheSavedProjectOpens)
{
    fillSurvey(true);
    answerDialog = [](QDialog& d) { return answerGridDialog(d, 4.0, 0.5, 4); };
    window->form()->actionGrid->trigger();
    TomoDocument& doc = window->tomoDoc;
    ASSERT_NE(doc.g, nullptr);
    for (std::size_t i = 0; i < doc.g->cells.size(); ++i)
        doc.g->cells[i].slowness = 1.0 / (300.0 + double(i));
    const ModelPlacement built = placementOf(doc);
    ASSERT_DOUBLE_EQ(built.xOffset, 2.0);

    // The first shot moves half a metre towards the line and a metre up.
    answerDialog = [](QDialog& d) {
        if (auto* g = dynamic_cast<DialogSetGeometry*>(&d)) {
            g->ttArray[0].shotPos2d = {-0.5, 101.0};
            return int(QDialog::Accepted);
        }
        if (qobject_cast<SaveProjectLogDialog*>(&d))
            return d.exec(); // closes itself when the writer ends
        return int(QDialog::Rejected); // the grid dialog: the grid is kept
    };
    window->form()->actionGeometry->trigger();
    ASSERT_NE(doc.g, nullptr);
    const ModelPlacement shown = placementOf(doc);
    EXPECT_EQ(shown.slowness, built.slowness) << "the cells keep their values";
    EXPECT_DOUBLE_EQ(shown.xOffset, 1.5) << "the line now starts at the moved shot";

    auto reopened = saveAndReopen(QStringLiteral("moved.vexa"));
    ASSERT_NE(reopened->tomoDoc.g, nullptr);
    const ModelPlacement opened = placementOf(reopened->tomoDoc);
    EXPECT_DOUBLE_EQ(opened.xOffset, shown.xOffset);
    EXPECT_EQ(opened.surface, shown.surface) << "the surface of the model lies elsewhere after Open";
    EXPECT_EQ(opened.slowness, shown.slowness);
}

// A new grid is no edit of the survey, nor is OK in the geometry dialog with
// nothing changed: the refraction interpretation (layers, shots switched off,
// phantoms) stays. An edit of the geometry rebuilds the record for the edited
// shots.
TEST_F(GeometryActions, ANewGridKeepsTheRefractionInterpretation)
{
    const grmsurvey::ArrivalModel model = grmsurvey::twoLayerFlat(500.0, 2000.0, 5.0);
    grmsurvey::fillDocument(window->tomoDoc, 48, 2.0, {-2.0, 23.0, 47.0, 71.0, 96.0}, model);
    window->form()->actionRefraction->trigger(); // the window makes the project's record, closed at once
    ASSERT_NE(window->refractionData, nullptr);
    refractionDataStructure& record = *window->refractionData;
    grmsurvey::assignTrueLayers(window->tomoDoc, record, model);
    record.ttLayer[1].enabled = false;
    ASSERT_FALSE(record.phnt_A.empty());
    ASSERT_GT(record.phnt_A[0].time.size(), 3u);
    record.phnt_A[0].time[3] = 0.02;
    ASSERT_TRUE(record.hasPhantomTimes(0));
    const refractionDataStructure interpretation = record;

    answerDialog = [](QDialog& d) { return answerGridDialog(d, 20.0, 2.0, 4); };
    window->form()->actionGrid->trigger();
    ASSERT_NE(window->tomoDoc.g, nullptr);
    ASSERT_NE(window->refractionData, nullptr);
    EXPECT_TRUE(*window->refractionData == interpretation) << "the grid set-up reset the refraction record";
    EXPECT_FALSE(window->refractionData->ttLayer[1].enabled);
    EXPECT_EQ(window->refractionData->ttLayer[0].layer, interpretation.ttLayer[0].layer);

    // OK on the geometry as it is, the grid dialog cancelled or confirmed.
    for (const bool newGrid : {false, true}) {
        SCOPED_TRACE(newGrid ? "new grid" : "grid kept");
        window->setModified(false);
        answerDialog = [newGrid](QDialog& d) {
            if (dynamic_cast<DialogSetGeometry*>(&d))
                return int(QDialog::Accepted);
            return newGrid ? answerGridDialog(d, 20.0, 2.0, 4) : int(QDialog::Rejected);
        };
        window->form()->actionGeometry->trigger();
        EXPECT_TRUE(*window->refractionData == interpretation) << "OK without an edit reset the refraction record";
        EXPECT_FALSE(window->refractionData->ttLayer[1].enabled);
        EXPECT_EQ(window->tomoDoc.modified, newGrid);
    }

    // A shot moved half a metre: the record follows the edited survey.
    answerDialog = [](QDialog& d) {
        auto* g = dynamic_cast<DialogSetGeometry*>(&d);
        if (!g)
            return int(QDialog::Rejected);
        g->ttArray[0].shotPos2d.x += 0.5;
        return int(QDialog::Accepted);
    };
    window->form()->actionGeometry->trigger();
    EXPECT_TRUE(window->tomoDoc.modified);
    EXPECT_TRUE(window->refractionData->ttLayer[1].enabled);
    EXPECT_FALSE(window->refractionData->hasPhantomTimes(0));
}

// The refraction results belong to the receivers they were computed at: once
// 48 receivers every 2 m are corrected to 95 every metre, no depth of the old
// layout is drawn, exported or saved against the new positions, and the
// refraction line is no longer offered.
TEST_F(GeometryActions, AGeometryEditDropsTheRefractionResults)
{
    const grmsurvey::ArrivalModel model = grmsurvey::twoLayerFlat(500.0, 2000.0, 5.0);
    const std::vector<double> shots{-2.0, 23.0, 47.0, 71.0, 96.0};
    grmsurvey::fillDocument(window->tomoDoc, 48, 2.0, shots, model);
    answerDialog = [&](QDialog& d) {
        auto* grm = qobject_cast<RefractionProcessingDialog*>(&d);
        if (!grm)
            return int(QDialog::Rejected);
        grmsurvey::assignTrueLayers(window->tomoDoc, *window->refractionData, model);
        grm->on_pushAutoPhantButton_clicked();
        return int(QDialog::Rejected);
    };
    window->form()->actionRefraction->trigger();
    ASSERT_NE(window->refractionData, nullptr);
    ASSERT_EQ(window->refractionData->refractData.cData[0].z.size(), 48u);
    ASSERT_NE(window->refractionData->indexA, -1);
    QAction* show = window->form()->actionShow_refraction;
    ASSERT_TRUE(show->isEnabled());
    show->trigger();
    ASSERT_TRUE(show->isChecked());

    TomoDocument corrected;
    grmsurvey::fillDocument(corrected, 95, 1.0, shots, model);
    answerDialog = [&](QDialog& d) {
        if (auto* g = dynamic_cast<DialogSetGeometry*>(&d)) {
            g->goephonesStringSet = corrected.goephonesStringSet;
            g->ttArray = corrected.ttArray;
            return int(QDialog::Accepted);
        }
        if (qobject_cast<SaveProjectLogDialog*>(&d))
            return d.exec(); // closes itself when the writer ends
        return int(QDialog::Rejected); // the grid dialog
    };
    window->form()->actionGeometry->trigger();
    const refractionDataStructure& record = *window->refractionData;
    ASSERT_EQ(record.phnt_A[0].pos.size(), 95u);
    const auto expectNoResults = [](const refractionDataStructure& r) {
        ASSERT_EQ(r.refractData.cData.size(), 2u);
        for (const auto& c : r.refractData.cData) {
            EXPECT_TRUE(c.z.empty());
            EXPECT_TRUE(c.tV.empty());
            EXPECT_TRUE(c.tG.empty());
        }
        EXPECT_EQ(r.refractData.v1, 0.0);
        EXPECT_TRUE(r.refractData.v2.empty());
        EXPECT_TRUE(r.refractData.v3.empty());
        EXPECT_EQ((std::vector<int>{r.indexA, r.indexR, r.indexA_3, r.indexR_3}), (std::vector<int>{-1, -1, -1, -1}));
    };
    expectNoResults(record);
    EXPECT_EQ(refractionCsvLines(record, ";", 0).size(), 1) << "depths of the old layout are exported";
    EXPECT_TRUE(grmPlotSeries(record).profile.empty()) << "depths of the old layout are drawn";
    EXPECT_FALSE(show->isEnabled());
    EXPECT_FALSE(show->isChecked());
    EXPECT_FALSE(window->form()->vtk_widget->showRefraction);

    // The saved project holds no results either.
    auto reopened = saveAndReopen(QStringLiteral("corrected.vexa"));
    ASSERT_NE(reopened->refractionData, nullptr);
    ASSERT_EQ(reopened->refractionData->phnt_A.size(), 2u);
    EXPECT_EQ(reopened->refractionData->phnt_A[0].pos.size(), 95u);
    expectNoResults(*reopened->refractionData);
    EXPECT_FALSE(reopened->form()->actionShow_refraction->isEnabled());
}
