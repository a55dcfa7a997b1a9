// The main window's refraction actions: opening the refraction window on the
// project's survey, the show-refraction switch and the line settings.
#include "app_fixture.h"

#include "../refraction/grm_survey.h"
#include "refraction_data.h"
#include "refractionlinesettingsdialog.h"
#include "refractionprocessingdialog.h"
#include "user_settings.h"

#include <QAction>
#include <QCoreApplication>
#include <QTranslator>

#include <cmath>
#include <limits>

namespace {

const grmsurvey::ArrivalModel flatModel = grmsurvey::twoLayerFlat(500.0, 2000.0, 5.0);

void fillSurvey(Quovera_MainWindows& w)
{
    grmsurvey::fillDocument(w.tomoDoc, 48, 2.0, {-2.0, 23.0, 47.0, 71.0, 96.0}, flatModel);
}

// Answers the refraction window: `prepare` sets up its layers, then the
// phantoms and depths are built and the window is closed with its close button.
std::function<int(QDialog&)> buildGrmThenClose(std::function<void(RefractionProcessingDialog&)> prepare)
{
    return [prepare](QDialog& d) {
        auto* grm = qobject_cast<RefractionProcessingDialog*>(&d);
        if (!grm)
            return int(QDialog::Rejected);
        prepare(*grm);
        grm->on_pushAutoPhantButton_clicked();
        return int(QDialog::Rejected);
    };
}

} // namespace

TEST_F(AppTest, RefractionAsksAboutIncompletePicks)
{
    auto w = start();
    dialogs.clear();
    grmsurvey::fillDocument(w->tomoDoc, 10, 2.0, {-2.0, 20.0}, flatModel);
    for (auto& tt : w->tomoDoc.ttArray)
        std::fill(tt.ttMisurati.begin(), tt.ttMisurati.end(), 0.0);
    w->set_actions_enabled(true);
    prompter.answerButton(PromptService::No);
    w->form()->actionRefraction->trigger();
    EXPECT_EQ(prompter.count(PromptService::Kind::Question), 1u);
    EXPECT_TRUE(prompter.anyTextContains("Incomplete set of picks."));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(w->refractionData, nullptr);
}

TEST_F(AppTest, RefractionWindowRunsOnTheProjectRecord)
{
    auto w = start();
    dialogs.clear();
    fillSurvey(*w);
    w->set_actions_enabled(true);
    answerDialog = buildGrmThenClose([&](RefractionProcessingDialog& grm) {
        EXPECT_TRUE(grm.isModal());
        EXPECT_EQ(grm.shotRows().size(), 5u);
        grmsurvey::assignTrueLayers(w->tomoDoc, *w->refractionData, flatModel);
    });
    w->form()->actionRefraction->trigger();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], "RefractionProcessingDialog");
    ASSERT_NE(w->refractionData, nullptr);
    EXPECT_FALSE(w->refractionData->refractData.cData[0].z.empty());
    EXPECT_TRUE(w->tomoDoc.modified);
    QAction* show = w->form()->actionShow_refraction;
    EXPECT_TRUE(show->isEnabled());
    EXPECT_FALSE(show->isChecked());
    EXPECT_FALSE(w->form()->actionRefraction_options->isEnabled());

    // The record is kept for the next opening, layers included.
    const refractionDataStructure* record = w->refractionData;
    const auto layers = record->ttLayer[0].layer;
    answerDialog = {};
    w->form()->actionRefraction->trigger();
    EXPECT_EQ(w->refractionData, record);
    EXPECT_EQ(w->refractionData->ttLayer[0].layer, layers);

    show->trigger();
    EXPECT_TRUE(show->isChecked());
    EXPECT_TRUE(w->form()->actionRefraction_options->isEnabled());
    show->trigger();
    EXPECT_FALSE(w->form()->actionRefraction_options->isEnabled());
}

// A rerun whose reciprocal-shot question is cancelled leaves no depths: the
// line's switch must not stay checked where it can no longer be reached, and
// its options go with it.
TEST_F(AppTest, ARerunThatLeavesNoDepthsHidesTheRefractionLine)
{
    auto w = start();
    dialogs.clear();
    fillSurvey(*w);
    w->set_actions_enabled(true);
    answerDialog = buildGrmThenClose([&](RefractionProcessingDialog&) {
        grmsurvey::assignTrueLayers(w->tomoDoc, *w->refractionData, flatModel);
    });
    w->form()->actionRefraction->trigger();
    ASSERT_NE(w->refractionData, nullptr);
    ASSERT_FALSE(w->refractionData->refractData.cData[0].z.empty());
    QAction* show = w->form()->actionShow_refraction;
    show->trigger();
    ASSERT_TRUE(show->isChecked());
    ASSERT_TRUE(w->form()->vtk_widget->showRefraction);

    // Every layer entry switched off: the run asks for the reciprocal shots,
    // and that question is cancelled.
    dialogs.clear();
    answerDialog = buildGrmThenClose([&](RefractionProcessingDialog&) {
        for (auto& entry : w->refractionData->ttLayer)
            entry.enabled = false;
    });
    w->form()->actionRefraction->trigger();
    ASSERT_EQ(dialogs.size(), 2u) << "the reciprocal-shot question was not asked";
    ASSERT_TRUE(w->refractionData->refractData.cData.empty() || w->refractionData->refractData.cData[0].z.empty());
    EXPECT_FALSE(show->isEnabled());
    EXPECT_FALSE(show->isChecked());
    EXPECT_FALSE(w->form()->actionRefraction_options->isEnabled());
    EXPECT_FALSE(w->form()->vtk_widget->showRefraction);
}

// Opening and closing the refraction window changes nothing, also when the
// GRM left depths it could not compute (values that are not numbers).
TEST_F(AppTest, RefractionWindowClosedWithoutChangesLeavesTheProjectUnmodified)
{
    auto w = start();
    dialogs.clear();
    fillSurvey(*w);
    w->set_actions_enabled(true);
    w->form()->actionRefraction->trigger(); // the window makes the project's record, closed at once
    ASSERT_NE(w->refractionData, nullptr);
    // A GRM result: depths along the first refractor.
    std::vector<double>& depths = w->refractionData->refractData.cData[0].z;
    depths = {3.0, 3.5, 4.0};

    for (const bool withNan : {false, true}) {
        SCOPED_TRACE(withNan ? "a depth that is not a number" : "finite depths");
        if (withNan)
            depths[1] = std::numeric_limits<double>::quiet_NaN();
        w->setModified(false);
        answerDialog = {}; // closed at once
        w->form()->actionRefraction->trigger();
        EXPECT_FALSE(w->tomoDoc.modified) << "nothing was changed, yet closing would ask to save";
    }
    EXPECT_EQ(dialogs.size(), 3u);
}

TEST_F(AppTest, RefractionLineSettingsRoundTrip)
{
    auto w = start();
    answerDialog = [&](QDialog& d) {
        auto* line = qobject_cast<RefractionLineSettingsDialog*>(&d);
        if (!line)
            return int(QDialog::Rejected);
        EXPECT_EQ(line->getLineColor(), QColor(128, 128, 128));
        EXPECT_EQ(line->getLineWidth(), 2);
        line->setLineColor(QColor(10, 20, 30));
        line->setLineWidth(7);
        return int(QDialog::Accepted);
    };
    w->form()->actionRefraction_options->setEnabled(true); // as when the line is shown
    w->form()->actionRefraction_options->trigger();
    EXPECT_EQ(w->settings.refractionLineRed, 10);
    EXPECT_EQ(w->settings.refractionLineGreen, 20);
    EXPECT_EQ(w->settings.refractionLineBlue, 30);
    EXPECT_EQ(w->settings.refractionLineWidth, 7);
    UserSettings stored(settingsFile().toStdString());
    ASSERT_TRUE(stored.load());
    EXPECT_EQ(stored.refractionLineRed, 10);
    EXPECT_EQ(stored.refractionLineGreen, 20);
    EXPECT_EQ(stored.refractionLineBlue, 30);
    EXPECT_EQ(stored.refractionLineWidth, 7);

    // Cancelled: nothing changes.
    answerDialog = [](QDialog& d) {
        if (auto* line = qobject_cast<RefractionLineSettingsDialog*>(&d))
            line->setLineWidth(9);
        return int(QDialog::Rejected);
    };
    w->form()->actionRefraction_options->setEnabled(true); // as when the line is shown
    w->form()->actionRefraction_options->trigger();
    EXPECT_EQ(w->settings.refractionLineWidth, 7);
}

TEST(RefractionTranslations, ReportToolTipFollowsTheLanguage)
{
    auto reportTip = [] {
        RefractionProcessingDialog d;
        auto* button = d.findChild<QWidget*>("exportReportButton");
        return button ? button->toolTip() : QString();
    };
    EXPECT_EQ(reportTip(), "Export GRM report (PDF/ODT)");
    QTranslator italian;
    ASSERT_TRUE(italian.load(":/languages/lang_it.qm"));
    QCoreApplication::installTranslator(&italian);
    const QString tip = reportTip();
    RefractionProcessingDialog d;
    const QString title = d.windowTitle();
    QCoreApplication::removeTranslator(&italian);
    EXPECT_EQ(tip, "Esporta report GRM (PDF/ODT)");
    EXPECT_EQ(title, "Rifrazione (GRM)");
}
