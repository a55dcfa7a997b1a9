// A session on real field shots through the main window's menus: New from the
// shot records of a real refraction line (Geometrics SEG-2, a person's picks
// beside them), the default auto pick, geometry, grid, starting model and the
// tomography. The picks must be close to the person's, the inversion must fit
// them, and the section must show velocities of real ground, not a model
// stuck at the velocity floor.

#include "ui_quovera_mainwindows.h" // generated for this executable too

#include "session_fixture.h"

#include "dialogsetgeometry.h"
#include "grid.h"
#include "griddialog.h"
#include "length_spin_box.h"
#include "misfit_statistics.h"
#include "pick_scoring.h"
#include "runtomography_dialog.h"
#include "select_speed_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <cstring>

namespace {

struct RealSurvey {
    const char* folder;
    std::size_t shots;
    std::size_t receivers;
    double depth;      // of the grid, metres
    double cellSide;   // metres
    double correct;    // least share of the person's traces picked correctly
    double misfitMs;   // largest RMS misfit of the model to the picks
};

class RealSurveySession : public SessionTest, public ::testing::WithParamInterface<RealSurvey> {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        answerDialog = [this](QDialog& d) { return answer(d); };
    }

    int answer(QDialog& d)
    {
        const RealSurvey& survey = GetParam();
        if (dynamic_cast<DialogSetGeometry*>(&d))
            return acceptGeometry ? int(QDialog::Accepted) : int(QDialog::Rejected);
        if (auto* grid = dynamic_cast<gridDialog*>(&d)) {
            grid->findChild<LengthSpinBox*>("maxProf_edit")->setValue(survey.depth);
            grid->findChild<LengthSpinBox*>("celSize_edit")->setValue(survey.cellSide);
            grid->on_buttonBox_accepted();
            return grid->result();
        }
        if (dynamic_cast<select_speed_Dialog*>(&d) || dynamic_cast<runTomography_Dialog*>(&d)) {
            // The proposed starting model and the inversion's default settings.
            d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return d.result();
        }
        if (std::strcmp(d.metaObject()->className(), "SettingDialog") == 0)
            return int(QDialog::Rejected);
        ADD_FAILURE() << "unexpected dialog " << d.metaObject()->className();
        return int(QDialog::Rejected);
    }

    static void trigger(QAction* action)
    {
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
    }

    bool acceptGeometry = false;
};

TEST_P(RealSurveySession, ShotsToSectionOnRealRecords)
{
    const RealSurvey& survey = GetParam();
    const QDir dir(QStringLiteral(QUOVERA_SOURCE_DIR "/tests/data/") + QString::fromLatin1(survey.folder));
    QStringList shots;
    for (const QString& f : dir.entryList({QStringLiteral("*.dat")}, QDir::Files))
        shots << dir.filePath(f);
    std::sort(shots.begin(), shots.end(), [](const QString& l, const QString& r) {
        return l.size() != r.size() ? l.size() < r.size() : l < r;
    });
    ASSERT_EQ(std::size_t(shots.size()), survey.shots);

    auto w = startShown();
    Ui_Quovera_MainWindows& menu = *w->ui;
    TomoDocument& doc = w->tomoDoc;

    prompter.answerFiles(shots);
    trigger(menu.actionNew);
    ASSERT_EQ(doc.traceSets.size(), survey.shots);
    ASSERT_EQ(doc.ttArray.size(), survey.shots);
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    // The recorder's single-precision samples are held in four bytes each.
    for (const TraceSet& set : doc.traceSets)
        for (const Trace& t : set.traces)
            ASSERT_NE(t.samples.floats(), nullptr) << set.filename;

    // The default auto pick, then the picks against the person's.
    trigger(menu.actionAutoPick);
    ReferencePicks reference;
    std::string why;
    ASSERT_TRUE(readReferencePicks(dir.filePath(QStringLiteral("picks.sgt")), reference, &why)) << why;
    std::vector<double> picked, truth;
    for (std::size_t shot = 0; shot < doc.ttArray.size(); ++shot) {
        const std::vector<double> ref = referenceTimesForShot(doc, int(shot), reference);
        const std::vector<double>& mine = doc.ttArray[shot].ttMisurati;
        ASSERT_EQ(mine.size(), survey.receivers);
        for (std::size_t r = 0; r < ref.size() && r < mine.size(); ++r) {
            truth.push_back(ref[r]);
            picked.push_back(mine[r]);
        }
    }
    const PickScore score = scorePicks(picked, truth);
    std::printf("%s: %d of %d picked, %d correct, median %.2f ms, P90 %.2f ms\n", survey.folder, score.picked,
                score.reference, score.correct, 1000 * score.median, 1000 * score.p90);
    EXPECT_GE(score.correctShare(), survey.correct);
    EXPECT_LE(score.wrongShare(), 0.09);
    EXPECT_LE(score.median, 0.002);

    // Geometry as read, grid, starting model, the inversion.
    acceptGeometry = true;
    trigger(menu.actionGeometry);
    trigger(menu.actionGrid);
    ASSERT_NE(doc.g, nullptr);
    trigger(menu.actionDefine_model_velocity);
    ASSERT_FALSE(doc.speedLayers.empty());
    prompter.clear();
    trigger(menu.actionRun_tomography_inversion);
    ASSERT_TRUE(doc.has_tomographic_info);
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);

    // The model fits the picks about as well as it fits a person's picks of the
    // same shots (2.4 ms on the second line), and a little worse where the
    // run keeps wrong picks that agree with each other along a run (1.8 ms on
    // the first line, 7.8 ms on the second, with 14 wrong picks kept); more
    // late picks left in would take it to 15 ms.
    const MisfitStatistics misfit = computeMisfitStatistics(doc, false);
    std::printf("%s: RMS misfit %.3f ms over %zu picks\n", survey.folder, misfit.rmsMs, misfit.picks);
    EXPECT_GE(misfit.picks, std::size_t(score.picked) * 9 / 10);
    EXPECT_LT(misfit.rmsMs, survey.misfitMs);

    // Well-covered cells show the velocities of real ground: from loose soil
    // to rock, growing with depth on the whole, and not piled at either end
    // of the allowed range.
    const Grid& g = *doc.g;
    ASSERT_EQ(doc.coorcount.size(), g.cells.size());
    double most = 0.0;
    for (double c : doc.coorcount)
        most = std::max(most, c);
    std::vector<double> top, bottom;
    double slowest = 1e300, fastest = 0.0;
    for (int r = 0; r < g.righe; ++r)
        for (int c = 0; c < g.col; ++c) {
            const std::size_t i = std::size_t(c) + std::size_t(r) * std::size_t(g.col);
            if (doc.coorcount[i] < 0.3 * most)
                continue;
            const double v = g.getVelocity(unsigned(i));
            slowest = std::min(slowest, v);
            fastest = std::max(fastest, v);
            (r < g.righe / 4 ? top : bottom).push_back(v);
        }
    ASSERT_FALSE(top.empty());
    ASSERT_FALSE(bottom.empty());
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    std::printf("%s: well-covered cells %.0f .. %.0f m/s, median near the top %.0f, deeper %.0f\n", survey.folder,
                slowest, fastest, median(top), median(bottom));
    EXPECT_GT(slowest, 150.0);
    EXPECT_LT(fastest, 7000.0);
    EXPECT_GT(median(bottom), median(top));
    EXPECT_GT(fastest, 1.5 * slowest) << "the section is not one flat velocity";
}

INSTANTIATE_TEST_SUITE_P(FieldLines, RealSurveySession,
                         ::testing::Values(RealSurvey{"refraction-survey1", 5, 24, 30.0, 1.0, 0.86, 3.5},
                                           RealSurvey{"refraction-survey2", 9, 24, 30.0, 1.0, 0.72, 9.0}),
                         [](const ::testing::TestParamInfo<RealSurvey>& info) {
                             return std::string(info.param.folder).substr(std::strlen("refraction-"));
                         });

} // namespace
