// A long session in one main window, the way a user who ran into a crash
// worked: New on a real field line, auto pick, tomography, GRM with the
// refraction line shown, the print layout editor, the project saved, the
// Italian switch, New on the example survey with the AI-filtered tomography
// and its comparison window, then Open of the saved real line with
// "Discard", and the section, GRM and layout again on the opened project.
// The whole sequence runs twice over, once with each field line, so that
// every step meets what the steps before it left behind. scripts/test.sh
// also runs it in the AddressSanitizer build, where a freed record, a stale
// view pointer into a replaced document or a worker still running shows up.

#include "ui_quovera_mainwindows.h" // generated for this executable too

#include "session_fixture.h"

#include "ai_filter_comparison_dialog.h"
#include "dialogsetgeometry.h"
#include "draw_all_traces_widget.h"
#include "drawTraces.h"
#include "drawttime.h"
#include "grid.h"
#include "griddialog.h"
#include "length_spin_box.h"
#include "plot_attenuation.h"
#include "print_layout_editor.h"
#include "refraction_data.h"
#include "refractionprocessingdialog.h"
#include "render_context.h"
#include "runtomography_dialog.h"
#include "saveprojectlogdialog.h"
#include "segmentationparametersdialog.h"
#include "select_speed_dialog.h"
#include "selectreciprocalshotdialog_6.h"
#include "settingdialog.h"
#include "vtkviewer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

const QString exampleFolder = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/");

QStringList exampleShots()
{
    QStringList shots;
    for (int k = 1; k <= 5; ++k)
        shots << exampleFolder + QStringLiteral("shot_%1.sg2").arg(k, 2, 10, QLatin1Char('0'));
    return shots;
}

// The shot records of a field line of tests/data, in shot order.
QStringList fieldShots(const char* folder)
{
    const QDir dir(QStringLiteral(QUOVERA_SOURCE_DIR "/tests/data/") + QString::fromLatin1(folder));
    QStringList shots;
    for (const QString& f : dir.entryList({QStringLiteral("*.dat")}, QDir::Files))
        shots << dir.filePath(f);
    std::sort(shots.begin(), shots.end(), [](const QString& l, const QString& r) {
        return l.size() != r.size() ? l.size() < r.size() : l < r;
    });
    return shots;
}

class LongSession : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        answerDialog = [this](QDialog& d) { return answer(d); };
    }

    // What the user enters in each dialog of the session. Small grids and
    // two iterations keep the session quick in the sanitizer build too.
    int answer(QDialog& d)
    {
        if (dynamic_cast<DialogSetGeometry*>(&d))
            return int(QDialog::Accepted); // the geometry as read from the records
        if (auto* grid = dynamic_cast<gridDialog*>(&d)) {
            grid->findChild<LengthSpinBox*>("maxProf_edit")->setValue(gridDepth);
            grid->findChild<LengthSpinBox*>("celSize_edit")->setValue(gridCell);
            if (gridNodes > 0)
                grid->findChild<QSpinBox*>("numNode_edit")->setValue(gridNodes);
            grid->on_buttonBox_accepted();
            return grid->result();
        }
        if (dynamic_cast<select_speed_Dialog*>(&d)) {
            d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return d.result();
        }
        if (dynamic_cast<runTomography_Dialog*>(&d)) {
            d.findChild<QSpinBox*>("extIter_edit")->setValue(2);
            d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            return d.result();
        }
        if (auto* settings = dynamic_cast<SettingDialog*>(&d)) {
            if (language < 0)
                return int(QDialog::Rejected); // the first start's settings, left as they are
            settings->selected_language = language;
            return int(QDialog::Accepted);
        }
        if (auto* grm = dynamic_cast<RefractionProcessingDialog*>(&d)) {
            // Segmentation with its proposed parameters, then the GRM run;
            // the window is then closed with Escape.
            grm->on_segmentRefractionButton_2_clicked();
            grm->on_pushAutoPhantButton_clicked();
            return int(QDialog::Rejected);
        }
        if (dynamic_cast<SegmentationParametersDialog*>(&d) || dynamic_cast<SelectReciprocalShotDialog_6*>(&d)
            || dynamic_cast<QMessageBox*>(&d))
            return int(QDialog::Accepted);
        if (dynamic_cast<SaveProjectLogDialog*>(&d))
            return d.exec(); // the log closes itself when the writer ends
        ADD_FAILURE() << "unexpected dialog " << d.metaObject()->className();
        return int(QDialog::Rejected);
    }

    // Answers the unsaved-changes question with Discard when it will come.
    void discardChanges(const Quovera_MainWindows& w)
    {
        if (w.tomoDoc.modified)
            prompter.answerButton(PromptService::Discard);
    }

    void switchLanguage(Quovera_MainWindows& w, const char* code)
    {
        language = -1;
        for (std::size_t i = 0; i < w.languages.size(); ++i)
            if (w.languages[i].code == QLatin1String(code))
                language = int(i);
        ASSERT_GE(language, 0) << code;
        triggerEnabled(w.form()->actionSettings);
        EXPECT_EQ(w.settings.language, code);
        language = -1;
    }

    // Nothing modal or grabbing is left behind and the views hold the open
    // project's objects, not those of a project that was replaced.
    static void expectConsistent(Quovera_MainWindows& w, const char* step)
    {
        SCOPED_TRACE(step);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(w.isTomographyRunning());
        vtkViewer* section = w.form()->vtk_widget;
        EXPECT_EQ(section->refractionData, w.refractionData);
        if (w.refractionData)
            EXPECT_EQ(w.refractionData->tomoDoc, &w.tomoDoc);
        if (w.printLayoutEditor) {
            const printlayout::RenderContext& context = w.printLayoutEditor->layoutRenderer().context();
            EXPECT_EQ(context.document, &w.tomoDoc);
            EXPECT_EQ(context.refraction, w.refractionData);
            EXPECT_EQ(w.printLayoutEditor->editedLayout(), &w.printLayout);
        }
        if (w.aiComparisonDialog && w.aiComparisonDialog->isVisible())
            EXPECT_EQ(w.aiComparisonDialog->document, &w.tomoDoc);
        // Every tab draws from the open project.
        for (int tab = 0; tab < w.form()->tabWidget->count(); ++tab)
            if (w.form()->tabWidget->isTabEnabled(tab)) {
                w.form()->tabWidget->setCurrentIndex(tab);
                QCoreApplication::processEvents();
            }
        if (w.printLayoutEditor && w.printLayoutEditor->isVisible()) {
            w.printLayoutEditor->rebuildAll();
            QCoreApplication::processEvents();
        }
    }

    // Opens the print layout editor and puts the section, the refraction
    // profile and layers, traces, traveltimes and a colour bar on its page.
    static void addLayoutElements(Quovera_MainWindows& w)
    {
        w.printLayoutAction->trigger();
        ASSERT_NE(w.printLayoutEditor, nullptr);
        for (int element : {printlayout::ElementTomoProfile, printlayout::ElementRefractionProfile,
                            printlayout::ElementRefractionLayers, printlayout::ElementTraces,
                            printlayout::ElementTraveltime, printlayout::ElementColorBar})
            w.printLayoutEditor->addElement(element);
    }

    // The tomography run, with the window resized and repainted and the
    // layout editor repainted now and then meanwhile, as when the user moves
    // and resizes windows while it runs.
    void runTomography(Quovera_MainWindows& w)
    {
        QTimer repaint;
        repaint.setInterval(25);
        int tick = 0;
        int whileRunning = 0, shielded = 0;
        QObject::connect(&repaint, &QTimer::timeout, &w, [&] {
            // The worker owns the document: nothing draws from it meanwhile.
            if (w.isTomographyRunning()) {
                ++whileRunning;
                const bool editorShielded = !w.printLayoutEditor
                                            || w.printLayoutEditor->layoutRenderer().context().document == nullptr;
                const Ui_Quovera_MainWindows& f = *w.form();
                bool seismogramsShielded = f.widget_3->isDocumentInUse();
                for (std::size_t i = 0; i < f.showTracesWidget->traceWidgetCount(); ++i)
                    seismogramsShielded = seismogramsShielded
                                          && f.showTracesWidget->traceWidget(static_cast<unsigned>(i))->isDocumentInUse();
                const bool plotsShielded = f.travelTimePreview->isDocumentInUse() && f.target_tt_plot->isDocumentInUse()
                                           && f.plotAttPreview->isDocumentInUse()
                                           && f.target_att_plot->isDocumentInUse();
                shielded += f.vtk_widget->documentInUse && editorShielded && seismogramsShielded && plotsShielded ? 1 : 0;
            }
            w.resize(1200 + (++tick % 2) * 8, 800);
            w.repaint();
            if (w.printLayoutEditor && w.printLayoutEditor->isVisible())
                w.printLayoutEditor->repaint();
        });
        repaint.start();
        triggerEnabled(w.form()->actionRun_tomography_inversion);
        repaint.stop();
        w.resize(1200, 800);
        EXPECT_FALSE(w.isTomographyRunning());
        EXPECT_EQ(shielded, whileRunning);
        EXPECT_FALSE(w.form()->vtk_widget->documentInUse);
        EXPECT_FALSE(w.form()->widget_3->isDocumentInUse());
        EXPECT_FALSE(w.form()->target_tt_plot->isDocumentInUse());
        checksWhileRunning += whileRunning;
    }

    // One pass: the field line to its section, GRM and layout, saved; the
    // Italian switch; the example survey with the AI filter; the field line
    // opened again.
    void runPass(Quovera_MainWindows& w, const char* field, const QString& project)
    {
        Ui_Quovera_MainWindows& menu = *w.form();
        TomoDocument& doc = w.tomoDoc;
        SCOPED_TRACE(field);

        const QStringList shots = fieldShots(field);
        ASSERT_FALSE(shots.isEmpty());
        gridDepth = 30.0; // as the field lines' own session sets them up
        gridCell = 1.0;
        gridNodes = 0;
        discardChanges(w);
        prompter.answerFiles(shots);
        triggerEnabled(menu.actionNew);
        ASSERT_EQ(doc.traceSets.size(), std::size_t(shots.size()));
        ASSERT_NE(doc.g, nullptr);
        expectConsistent(w, "New on the field line");

        triggerEnabled(menu.actionAutoPick);
        ASSERT_TRUE(doc.hasTravelTimes());
        w.settings.aiFilterEnabled = false;
        triggerEnabled(menu.actionDefine_model_velocity);
        runTomography(w);
        ASSERT_TRUE(doc.has_tomographic_info);
        expectConsistent(w, "tomography of the field line");

        triggerEnabled(menu.actionRefraction);
        ASSERT_NE(w.refractionData, nullptr);
        if (menu.actionShow_refraction->isEnabled() && !menu.actionShow_refraction->isChecked())
            menu.actionShow_refraction->trigger();
        expectConsistent(w, "GRM on the field line");

        // The layout draws the section, the refraction profile, traces and
        // traveltimes from the project.
        addLayoutElements(w);
        expectConsistent(w, "layout of the field line");

        const auto grmDepths = [&w] {
            return w.refractionData && !w.refractionData->refractData.cData.empty()
                   && !w.refractionData->refractData.cData[0].z.empty();
        };
        const bool savedDepths = grmDepths();
        const std::size_t savedElements = w.printLayout.pages.at(0).elements.size();
        ASSERT_GE(savedElements, 6u);
        prompter.answerFile(project);
        triggerEnabled(menu.actionSave_Project_As);
        ASSERT_TRUE(QFile::exists(project));
        ASSERT_FALSE(doc.modified);

        switchLanguage(w, "it");
        expectConsistent(w, "Italian");

        // The example survey, with the AI filter after the inversion.
        gridDepth = 12.0;
        gridCell = 0.5;
        gridNodes = 6; // the fewest the grid dialog offers
        discardChanges(w);
        prompter.answerFiles(exampleShots());
        triggerEnabled(menu.actionNew);
        ASSERT_EQ(doc.traceSets.size(), 5u);
        EXPECT_EQ(w.refractionData == nullptr ? nullptr : w.refractionData->tomoDoc, &doc);
        expectConsistent(w, "New on the example survey");
        triggerEnabled(menu.actionAutoPick);
        addLayoutElements(w); // drawn while the inversion runs
        w.settings.aiFilterEnabled = true;
        triggerEnabled(menu.actionDefine_model_velocity);
        runTomography(w);
        ASSERT_TRUE(doc.has_tomographic_info);
        if (menu.actionAI_Filter_Comparison->isEnabled())
            menu.actionAI_Filter_Comparison->trigger();
        expectConsistent(w, "tomography of the example survey");

        // Open of the field line's project; the changes are discarded.
        ASSERT_TRUE(doc.modified);
        prompter.answerButton(PromptService::Discard);
        prompter.answerFile(project);
        triggerEnabled(menu.actionLoad_Project);
        EXPECT_EQ(prompter.pendingAnswers(), 0u);
        ASSERT_EQ(doc.traceSets.size(), std::size_t(shots.size()));
        ASSERT_TRUE(doc.has_tomographic_info);
        ASSERT_NE(doc.g, nullptr);
        EXPECT_FALSE(doc.modified);
        EXPECT_EQ(grmDepths(), savedDepths);
        ASSERT_FALSE(w.printLayout.pages.empty());
        EXPECT_EQ(w.printLayout.pages[0].elements.size(), savedElements);
        expectConsistent(w, "Open of the field line");

        // The opened project at work: its section, the inversion again, GRM
        // and layout.
        if (menu.actionShow_refraction->isEnabled() && !menu.actionShow_refraction->isChecked())
            menu.actionShow_refraction->trigger();
        triggerEnabled(menu.actionReset_View);
        runTomography(w); // again, over the rays of the stored model
        ASSERT_TRUE(doc.has_tomographic_info);
        triggerEnabled(menu.actionRefraction);
        w.printLayoutAction->trigger();
        switchLanguage(w, "en");
        expectConsistent(w, "the opened field line at work");
    }

    int language = -1;
    double gridDepth = 30.0;
    double gridCell = 1.0;
    int gridNodes = 0; // 0: as the dialog proposes
    int checksWhileRunning = 0; // looks at the views while an inversion ran
};

TEST_F(LongSession, FieldLinesAndExampleSurveyReplacedAndOpenedAgain)
{
    auto w = startShown();
    w->settings.aiPickingEnabled = true;
    for (const char* field : {"refraction-survey1", "refraction-survey2"}) {
        runPass(*w, field, files.filePath(QStringLiteral("%1.vexa").arg(QLatin1String(field))));
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    EXPECT_GT(checksWhileRunning, 0);
    // The GRM run on the opened project changed it: closing asks, Discard.
    discardChanges(*w);
    w->close();
    EXPECT_FALSE(w->isVisible());
    w.reset();
}

} // namespace
