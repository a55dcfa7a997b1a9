// Field recordings through New, auto pick and hand picks: the recorder's
// pre-trigger read into the time base whichever sign its DELAY has, the load
// summary window with the records' start times, and a shot triggered late
// named as such.

#include "app_fixture.h"

#include <QDir>
#include <QList>

#include "../formats/seismic_test_files.h"
#include "dialogsetgeometry.h"
#include "drawTraces.h"
#include "geomtextwidget.h"
#include "load_summary_window.h"
#include "otte_writer.h"
#include "pick_scoring.h"
#include "saveprojectlogdialog.h"
#include "synthetic_trace.h"
#include "test_support.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace {

constexpr double kDt = 0.00025;
// Both pickers place a clear onset within two samples.
constexpr double kTolerance = 2 * kDt + 1e-9;
// The network sees these traces decimated to 0.5 ms and picks the onset to
// within a sample or two of that rate; three of its samples.
constexpr double kNetworkTolerance = 3 * 2 * kDt + 1e-9;

// One synthetic shot: noise from the first sample, a clear onset at
// onset(offset) after the shot. `strings` are the recorder's own keywords
// (instrument, DELAY ...), written into every trace descriptor; `start` is the
// time of the first sample after the shot.
QByteArray shotFile(const std::vector<std::string>& strings, double start, double sourceX,
                    const std::vector<double>& receivers, const std::function<double(double)>& onset,
                    std::uint64_t seed)
{
    using namespace seismictest;
    const std::size_t samples = std::size_t(std::lround((0.3 - start) / kDt));
    std::vector<Seg2Trace> traces;
    for (std::size_t r = 0; r < receivers.size(); ++r) {
        std::mt19937_64 rng(seed * 1000 + r);
        SyntheticTraceSpec spec;
        spec.samples = samples;
        spec.sampleInterval = kDt;
        spec.onset = std::size_t(std::lround((onset(std::fabs(receivers[r] - sourceX)) - start) / kDt));
        spec.snr = 25.0;
        const std::vector<double> values = makeSyntheticOnsetTrace(spec, rng);
        Seg2Trace t;
        t.sampleCount = std::uint32_t(samples);
        t.data = QByteArray(4 * qsizetype(samples), '\0');
        for (std::size_t k = 0; k < samples; ++k)
            putLE(t.data, 4 * qsizetype(k), floatBits(float(values[k])), 4);
        t.strings = strings;
        t.strings.push_back("RECEIVER_LOCATION " + numberText(receivers[r]));
        t.strings.push_back("SAMPLE_INTERVAL " + numberText(kDt));
        t.strings.push_back("SOURCE_LOCATION " + numberText(sourceX));
        traces.push_back(std::move(t));
    }
    return buildSeg2(traces);
}

// Two layers: the direct wave at 400 m/s, the refracted one at 1600 m/s.
double twoLayerTime(double offset)
{
    return std::min(offset / 400.0, 0.02 + offset / 1600.0);
}

class FieldChecks : public AppTest {
protected:
    std::unique_ptr<Quovera_MainWindows> startWindow(bool network)
    {
        auto w = start();
        w->settings.aiAutoPickOnNewProject = false;
        w->settings.showAllTraces = true;
        w->settings.aiPickingEnabled = network;
        return w;
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = data.filePath(name);
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    }

    // Five shots along a spread of 24 geophones 2 m apart; the shot given
    // by `late` (1-based, 0 for none) is recorded `lag` seconds late.
    QStringList survey(int late, double lag)
    {
        std::vector<double> receivers;
        for (int k = 0; k < 24; ++k)
            receivers.push_back(2.0 * k);
        QStringList files;
        for (int s = 1; s <= 5; ++s) {
            const double extra = s == late ? lag : 0.0;
            files << write(QStringLiteral("shot_%1.sg2").arg(s),
                           shotFile({"DELAY -0.05"}, -0.05, -1.0 + 12.0 * (s - 1), receivers,
                                    [extra](double offset) { return twoLayerTime(offset) + extra; },
                                    std::uint64_t(s)));
        }
        return files;
    }

    void newProject(Quovera_MainWindows& w, const QStringList& shots)
    {
        prompter.answerFiles(shots);
        w.form()->actionNew->trigger();
    }

    static QString summaryText(const Quovera_MainWindows& w)
    {
        return w.loadSummaryWindow ? w.loadSummaryWindow->text() : QString();
    }

    // A shot file in map coordinates: 12 receivers 2 m apart on the line
    // from (512300, 4456700) along (0.6, 0.8), and a source `along` metres
    // down the line and `beside` metres to its right, at `elevation`.
    QString mapShotFile(const QString& name, double along, double beside, double elevation = 0.0)
    {
        using namespace seismictest;
        ShotRecord shot;
        shot.sampleInterval = kDt;
        for (int k = 0; k < 12; ++k) {
            ShotTrace t;
            t.samples.assign(400, 0.0f);
            t.samples[std::size_t(40 + 4 * k)] = 1.0f;
            t.receiverX = 512300.0 + 1.2 * k;
            t.receiverY = 4456700.0 + 1.6 * k;
            t.sourceX = 512300.0 + 0.6 * along + 0.8 * beside;
            t.sourceY = 4456700.0 + 0.8 * along - 0.6 * beside;
            t.sourceZ = elevation;
            shot.traces.push_back(t);
        }
        return write(name, seg2ShotFile(shot));
    }

    // The geometry action with `edit` done in the survey dialog before OK;
    // every other dialog is answered as before.
    void editGeometry(Quovera_MainWindows& w, const std::function<void(DialogSetGeometry&)>& edit)
    {
        const std::function<int(QDialog&)> others = answerDialog;
        answerDialog = [&](QDialog& d) {
            if (auto* g = dynamic_cast<DialogSetGeometry*>(&d)) {
                edit(*g);
                return int(QDialog::Accepted);
            }
            return others(d);
        };
        w.form()->actionGeometry->trigger();
        answerDialog = others;
    }

    // Saves the project under `name` in the data folder and opens it again,
    // the load summary closed in between.
    void saveAndReopen(Quovera_MainWindows& w, const QString& name)
    {
        const QString project = data.filePath(name);
        prompter.answerFile(project);
        w.form()->actionSave_Project_As->trigger();
        ASSERT_TRUE(QFile::exists(project));
        w.loadSummaryWindow->close();
        prompter.answerFile(project);
        w.form()->actionLoad_Project->trigger();
    }

    // How many of the summary's warnings tell that positions stand off the
    // line of the map coordinates.
    static long offLineWarnings(const Quovera_MainWindows& w)
    {
        return std::count_if(w.summaryWarnings.begin(), w.summaryWarnings.end(), [](const std::string& line) {
            return line.find("do not lie on a straight line") != std::string::npos;
        });
    }

    QTemporaryDir data;
};

} // namespace

// Recorders write their pre-trigger as a positive DELAY (the length before
// the shot) or a negative one (the start of the record): both records start
// 200 ms before the shot, and both pickers, run by the auto pick action, time
// the onset from the shot.
TEST_F(FieldChecks, PreTriggerOfBothRecorderStylesIsPickedFromTheShot)
{
    ASSERT_TRUE(data.isValid());
    struct Style {
        const char* name;
        std::vector<std::string> strings;
    };
    const std::vector<Style> styles = {
        {"positive DELAY", {"INSTRUMENT SUMMIT X One", "UNIT_UNIQUE_ID 31337", "DELAY 0.2"}},
        {"negative DELAY", {"INSTRUMENT GEOMETRICS SmartSeis 0000", "DELAY -0.2"}},
    };
    std::vector<double> receivers; // the nearest 15 m from the source: its onset 30 ms after the shot
    for (int k = 0; k < 12; ++k)
        receivers.push_back(15.0 + k);
    const auto direct = [](double offset) { return offset / 500.0; };
    for (const Style& style : styles)
        for (bool network : {true, false}) {
            SCOPED_TRACE(std::string(style.name) + (network ? ", network picker" : ", energy-ratio picker"));
            const QString file = write(QStringLiteral("recorder.sg2"), shotFile(style.strings, -0.2, 0.0, receivers,
                                                                                  direct, 7));
            auto w = startWindow(network);
            newProject(*w, {file});
            ASSERT_EQ(w->tomoDoc.traceSets.size(), 1u);
            const std::vector<Trace>& traces = w->tomoDoc.traceSets[0].traces;
            ASSERT_EQ(traces.size(), receivers.size());
            for (const Trace& t : traces)
                EXPECT_NEAR(traceTimeOfSample(t, 0), -0.2, 1e-12);
            ASSERT_NE(w->loadSummaryWindow, nullptr);
            EXPECT_TRUE(w->loadSummaryWindow->isVisible());
            EXPECT_TRUE(summaryText(*w).contains(QStringLiteral("recorded from -200.000 to ")))
                << summaryText(*w).toStdString();

            w->form()->actionAutoPick->trigger();
            const std::vector<double>& picks = w->tomoDoc.ttArray[0].ttMisurati;
            ASSERT_EQ(picks.size(), receivers.size());
            const double tolerance = network ? kNetworkTolerance : kTolerance;
            EXPECT_NEAR(picks[0], 0.030, tolerance);
            for (std::size_t r = 0; r < receivers.size(); ++r)
                EXPECT_NEAR(picks[r], direct(receivers[r]), tolerance) << r;
        }
}

// After New and auto pick the summary names a shot whose arrivals all come
// 60 ms late; shots recorded right, the example survey among them, give no
// warning.
TEST_F(FieldChecks, AutoPickNamesTheShotTriggeredLate)
{
    ASSERT_TRUE(data.isValid());
    struct Case {
        const char* what;
        int late;
        bool network;
    };
    for (const Case& c : {Case{"no late shot", 0, true}, Case{"shot 3 late", 3, true},
                          Case{"shot 3 late, energy-ratio picker", 3, false}}) {
        SCOPED_TRACE(c.what);
        auto w = startWindow(c.network);
        newProject(*w, survey(c.late, 0.060));
        ASSERT_EQ(w->tomoDoc.ttArray.size(), 5u);
        w->form()->actionAutoPick->trigger();
        if (c.late == 0) {
            EXPECT_TRUE(w->summaryWarnings.empty()) << summaryText(*w).toStdString();
            EXPECT_TRUE(summaryText(*w).contains(QStringLiteral("No geometry or trigger warnings.")));
            continue;
        }
        ASSERT_EQ(w->summaryWarnings.size(), 1u) << summaryText(*w).toStdString();
        EXPECT_NE(w->summaryWarnings[0].find("Record shot_3.sg2: its first arrivals come about"), std::string::npos)
            << w->summaryWarnings[0];
        EXPECT_NE(w->summaryWarnings[0].find("likely a trigger fault"), std::string::npos);
        EXPECT_TRUE(w->loadSummaryWindow->isVisible());
        EXPECT_TRUE(summaryText(*w).contains(QStringLiteral("shot_3.sg2: its first arrivals")));
        EXPECT_TRUE(summaryText(*w).contains(QStringLiteral("recorded from -50.000 to ")));
    }

    SCOPED_TRACE("example survey");
    auto w = startWindow(true);
    QStringList example;
    for (int k = 1; k <= 5; ++k)
        example << QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/shot_0%1.sg2").arg(k);
    newProject(*w, example);
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 5u);
    w->form()->actionAutoPick->trigger();
    EXPECT_TRUE(w->summaryWarnings.empty()) << summaryText(*w).toStdString();
}

// Hand picks are checked once the picking pauses, not at every click.
TEST_F(FieldChecks, HandPicksAreCheckedOnceThePickingPauses)
{
    ASSERT_TRUE(data.isValid());
    auto w = startWindow(true);
    newProject(*w, survey(2, 0.060));
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 5u);
    EXPECT_TRUE(w->summaryWarnings.empty()) << "nothing picked yet";
    // A person picks the arrivals shot by shot.
    for (std::size_t s = 0; s < 5; ++s) {
        TravelTime& tt = w->tomoDoc.ttArray[s];
        const std::vector<Point2D>& spread = w->tomoDoc.goephonesStringSet[std::size_t(tt.indexStesa)];
        for (std::size_t r = 0; r < tt.ttMisurati.size(); ++r)
            tt.ttMisurati[r] = twoLayerTime(std::fabs(spread[r].x - tt.shotPos2d.x)) + (s == 1 ? 0.060 : 0.0);
        emit w->form()->widget_3->pick_edited();
        EXPECT_TRUE(w->summaryWarnings.empty()) << "checked while picking, at pick " << s;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!w->summaryWarnings.empty(), 10000);
    ASSERT_EQ(w->summaryWarnings.size(), 1u);
    EXPECT_NE(w->summaryWarnings[0].find("Record shot_2.sg2"), std::string::npos) << w->summaryWarnings[0];
    EXPECT_TRUE(w->loadSummaryWindow->isVisible());
    EXPECT_TRUE(summaryText(*w).contains(QStringLiteral("likely a trigger fault")));
}

namespace {

// Clicks the seismogram as a person picks: on trace `trace` at `time`
// seconds after the shot (the nearest pixel row). False when the view does
// not show that trace.
bool clickPick(drawTraces& view, int trace, double time)
{
    const double middle = view.height() / 2.0;
    int sum = 0;
    int count = 0;
    for (int x = 0; x < view.width(); ++x) {
        const drawTraces::PlotPosition at = view.positionAt(QPointF(x, middle));
        if (at.inside && at.trace == trace) {
            sum += x;
            ++count;
        }
    }
    if (count == 0)
        return false;
    const int x = sum / count;
    int best = -1;
    for (int y = 0; y < view.height(); ++y) {
        const drawTraces::PlotPosition at = view.positionAt(QPointF(x, y));
        if (at.inside && (best < 0 || std::fabs(at.time - time) < std::fabs(view.positionAt(QPointF(x, best)).time - time)))
            best = y;
    }
    if (best < 0)
        return false;
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(x, best));
    return true;
}

} // namespace

// The summary window comes up after New and after every auto pick, also
// when the user closed it and the warnings stay the same; after hand picks
// only when they bring a warning about something new, not when they only
// move the lag of a record already named.
TEST_F(FieldChecks, SummaryComesUpAfterAutoPickAndAfterHandPicksOnlyWithNewWarnings)
{
    ASSERT_TRUE(data.isValid());
    auto w = startWindow(true);
    w->resize(1200, 900);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    newProject(*w, survey(3, 0.060));
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 5u);
    ASSERT_NE(w->loadSummaryWindow, nullptr);
    EXPECT_TRUE(w->loadSummaryWindow->isVisible()) << "after New";
    w->loadSummaryWindow->close();

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        w->form()->actionAutoPick->trigger();
        ASSERT_EQ(w->summaryWarnings.size(), 1u) << summaryText(*w).toStdString();
        EXPECT_TRUE(w->loadSummaryWindow->isVisible()) << "after AutoPick, the same warnings or not";
        w->loadSummaryWindow->close();
    }
    const std::string lateBefore = w->summaryWarnings[0];
    ASSERT_NE(lateBefore.find("Record shot_3.sg2"), std::string::npos) << lateBefore;

    // The picks of the late shot, each set 8 ms later by hand in its
    // seismogram of the all-shots view: its lag moves.
    QCoreApplication::processEvents();
    const auto seismogramOf = [&](int shot) -> drawTraces* {
        for (drawTraces* view : w->form()->showTracesWidget->findChildren<drawTraces*>())
            if (view->traceSetIndex == shot && view->isVisible())
                return view;
        return nullptr;
    };
    const auto handPick = [&](std::size_t shot, double shift) {
        drawTraces* view = seismogramOf(int(shot));
        ASSERT_NE(view, nullptr) << shot;
        const std::vector<double> before = w->tomoDoc.ttArray[shot].ttMisurati;
        for (std::size_t r = 0; r < before.size(); ++r)
            if (before[r] > 0.0)
                ASSERT_TRUE(clickPick(*view, int(r), before[r] + shift)) << r;
        EXPECT_GT(w->tomoDoc.ttArray[shot].ttMisurati[0], before[0] + shift / 2);
        ASSERT_NE(w->pickReviewTimer, nullptr);
        EXPECT_TRUE(w->pickReviewTimer->isActive()) << "checked once the picking pauses";
        QTRY_VERIFY_WITH_TIMEOUT(!w->pickReviewTimer->isActive(), 10000);
    };
    handPick(2, 0.008);
    ASSERT_EQ(w->summaryWarnings.size(), 1u) << summaryText(*w).toStdString();
    EXPECT_NE(w->summaryWarnings[0], lateBefore) << "the lag moved";
    EXPECT_NE(w->summaryWarnings[0].find("Record shot_3.sg2"), std::string::npos);
    EXPECT_FALSE(w->loadSummaryWindow->isVisible()) << "the same warning with another figure is not news";
    EXPECT_TRUE(summaryText(*w).contains(QString::fromStdString(w->summaryWarnings[0])))
        << "the closed window is brought up to date";

    // The first shot picked 60 ms late by hand: a new warning brings it up.
    handPick(0, 0.060);
    ASSERT_EQ(w->summaryWarnings.size(), 2u) << summaryText(*w).toStdString();
    EXPECT_TRUE(w->loadSummaryWindow->isVisible()) << "a record newly named late";
}

// The summary lists the records as the document holds them now: new shot
// positions after the next auto pick, and after Open of another project that
// project's records only. It opens wide enough to read its longest line.
TEST_F(FieldChecks, SummaryListsTheRecordsTheDocumentHoldsNow)
{
    ASSERT_TRUE(data.isValid());
    answerDialog = [](QDialog& d) {
        if (qobject_cast<SaveProjectLogDialog*>(&d))
            return d.exec(); // the log closes itself when the writer ends
        if (auto* g = dynamic_cast<DialogSetGeometry*>(&d)) {
            for (TravelTime& shot : g->ttArray)
                shot.shotPos2d.x += 0.5; // new positions from the field notes
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected); // the grid stays as it is
    };
    auto w = startWindow(true);
    QStringList example;
    for (int k = 1; k <= 5; ++k)
        example << QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/shot_0%1.sg2").arg(k);
    newProject(*w, example);
    const QString project = data.filePath(QStringLiteral("example.vexa"));
    prompter.answerFile(project);
    w->form()->actionSave_Project_As->trigger();
    ASSERT_TRUE(QFile::exists(project));

    newProject(*w, survey(3, 0.060));
    w->form()->actionAutoPick->trigger();
    ASSERT_NE(w->loadSummaryWindow, nullptr);
    ASSERT_TRUE(w->loadSummaryWindow->isVisible());
    ASSERT_EQ(w->summaryWarnings.size(), 1u) << summaryText(*w).toStdString();
    EXPECT_TRUE(summaryText(*w).contains(QStringLiteral("shot_2.sg2: 24 traces")));
    const double oldX = w->tomoDoc.ttArray.at(1).shotPos2d.x;
    const auto source = [](double x) { return QStringLiteral("source x = %1 m").arg(x, 0, 'f', 3); };
    EXPECT_TRUE(summaryText(*w).contains(source(oldX))) << summaryText(*w).toStdString();

    // Wide enough for every line, within the screen.
    auto* view = w->loadSummaryWindow->findChild<QPlainTextEdit*>();
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    int widest = 0;
    for (const QString& line : summaryText(*w).split(QLatin1Char('\n')))
        widest = std::max(widest, QFontMetrics(view->font()).horizontalAdvance(line));
    const QScreen* screen = w->loadSummaryWindow->screen();
    ASSERT_NE(screen, nullptr);
    if (widest + 100 < screen->availableGeometry().width() * 9 / 10)
        EXPECT_GE(view->viewport()->width(), widest + 8)
            << "window " << w->loadSummaryWindow->width() << " px, longest line " << widest << " px";
    else
        EXPECT_GE(w->loadSummaryWindow->width(), screen->availableGeometry().width() * 9 / 10 - 1);
    EXPECT_GE(w->loadSummaryWindow->height(), 360);

    // New shot positions, then the picks again: the lines give the new ones.
    w->form()->actionGeometry->trigger();
    const double newX = w->tomoDoc.ttArray.at(1).shotPos2d.x;
    ASSERT_NEAR(newX, oldX + 0.5, 1e-9);
    EXPECT_TRUE(summaryText(*w).contains(source(newX))) << summaryText(*w).toStdString();
    w->form()->actionAutoPick->trigger();
    EXPECT_TRUE(summaryText(*w).contains(source(newX))) << summaryText(*w).toStdString();
    EXPECT_FALSE(summaryText(*w).contains(source(oldX))) << summaryText(*w).toStdString();

    // Another project opened and picked: its own records, no others.
    prompter.answerButton(PromptService::Discard);
    prompter.answerFile(project);
    w->form()->actionLoad_Project->trigger();
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 5u);
    w->form()->actionAutoPick->trigger();
    const QString text = summaryText(*w);
    EXPECT_TRUE(text.contains(QStringLiteral("shot_01.sg2: 24 traces"))) << text.toStdString();
    for (int s = 1; s <= 5; ++s)
        EXPECT_FALSE(text.contains(QStringLiteral("shot_%1.sg2").arg(s))) << text.toStdString();
    EXPECT_TRUE(w->summaryWarnings.empty()) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("No geometry or trigger warnings."))) << text.toStdString();
}

// Shot files in map coordinates whose first source stands 100 m to the side
// of the receivers' line: the warning that its position along the line is a
// projection is in the load summary after New, stays there after an auto
// pick, and comes up again with the project opened from the saved file.
TEST_F(FieldChecks, ASourceFarOffTheMapLineIsToldInTheLoadSummary)
{
    ASSERT_TRUE(data.isValid());
    answerDialog = [](QDialog& d) {
        if (qobject_cast<SaveProjectLogDialog*>(&d))
            return d.exec(); // the log closes itself when the writer ends
        return int(QDialog::Rejected);
    };
    const QStringList files = {mapShotFile(QStringLiteral("map_1.sg2"), -3.0, 100.0),
                               mapShotFile(QStringLiteral("map_2.sg2"), 25.0, 0.0)};
    const std::string told = "[GEOMETRY] Receivers and sources do not lie on a straight line: one stands 100.00 m "
                             "away from it";
    const auto toldOnce = [&](const Quovera_MainWindows& w) {
        return std::count_if(w.summaryWarnings.begin(), w.summaryWarnings.end(), [&](const std::string& line) {
                   return line.rfind(told, 0) == 0;
               }) == 1;
    };

    auto w = startWindow(false);
    newProject(*w, files);
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 2u);
    EXPECT_NEAR(w->tomoDoc.ttArray[0].shotPos2d.x, 512297.0, 1e-6);
    ASSERT_NE(w->loadSummaryWindow, nullptr);
    EXPECT_TRUE(w->loadSummaryWindow->isVisible());
    EXPECT_TRUE(toldOnce(*w)) << summaryText(*w).toStdString();
    EXPECT_TRUE(summaryText(*w).contains(QString::fromStdString(told)));

    w->form()->actionAutoPick->trigger();
    EXPECT_TRUE(toldOnce(*w)) << "after the auto pick\n" << summaryText(*w).toStdString();

    saveAndReopen(*w, QStringLiteral("map.vexa"));
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 2u);
    EXPECT_NEAR(w->tomoDoc.ttArray[0].shotPos2d.x, 512297.0, 1e-6);
    EXPECT_TRUE(w->loadSummaryWindow->isVisible()) << "the opened project";
    EXPECT_TRUE(toldOnce(*w)) << "the opened project\n" << summaryText(*w).toStdString();
}

// Three shots in map coordinates, the first 100 m beside the line. Removing
// that shot in the geometry dialog takes its warning out of the summary;
// removing another one keeps it. Either way the session then tells what the
// saved project tells when it is opened, at the same source positions.
TEST_F(FieldChecks, TheOffLineWarningFollowsTheShotsTheGeometryDialogKeeps)
{
    ASSERT_TRUE(data.isValid());
    const QStringList files = {mapShotFile(QStringLiteral("map_1.sg2"), -3.0, 100.0),
                               mapShotFile(QStringLiteral("map_2.sg2"), 11.0, 0.0),
                               mapShotFile(QStringLiteral("map_3.sg2"), 25.0, 0.0)};
    struct Case {
        std::size_t removed;
        long warned;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE("shot " + std::to_string(c.removed + 1) + " removed");
        answerDialog = [](QDialog& d) {
            if (qobject_cast<SaveProjectLogDialog*>(&d))
                return d.exec(); // the log closes itself when the writer ends
            return int(dynamic_cast<DialogSetGeometry*>(&d) ? QDialog::Accepted : QDialog::Rejected); // no grid
        };
        auto w = startWindow(false);
        newProject(*w, files);
        ASSERT_EQ(w->tomoDoc.ttArray.size(), 3u);
        ASSERT_EQ(offLineWarnings(*w), 1) << summaryText(*w).toStdString();

        editGeometry(*w, [&](DialogSetGeometry& g) {
            g.shotRows.at(c.removed)->setChecked(true);
            g.on_removeShotButton_clicked();
        });
        ASSERT_EQ(w->tomoDoc.ttArray.size(), 2u);
        EXPECT_EQ(offLineWarnings(*w), c.warned) << summaryText(*w).toStdString();
        EXPECT_EQ(summaryText(*w).contains(QStringLiteral("do not lie on a straight line")), c.warned == 1)
            << summaryText(*w).toStdString();
        const std::vector<std::string> session = w->summaryWarnings;
        std::vector<double> sources;
        for (const TravelTime& shot : w->tomoDoc.ttArray)
            sources.push_back(shot.shotPos2d.x);

        saveAndReopen(*w, QStringLiteral("removed_%1.vexa").arg(c.removed + 1));
        ASSERT_EQ(w->tomoDoc.ttArray.size(), 2u);
        EXPECT_EQ(w->summaryWarnings, session) << "the opened project\n" << summaryText(*w).toStdString();
        for (std::size_t i = 0; i < sources.size(); ++i)
            EXPECT_NEAR(w->tomoDoc.ttArray[i].shotPos2d.x, sources[i], 1e-6) << "shot " << i + 1;
    }
}

// Two shot files in map coordinates on a line at an angle, then a third of
// the same survey added in the geometry dialog: it lands where New puts the
// same file, with the source's position and elevation and the receivers on
// the others' spread, and a source far off the line is told as New tells it.
TEST_F(FieldChecks, AShotAddedInTheGeometryDialogIsPlacedAsNewPlacesIt)
{
    ASSERT_TRUE(data.isValid());
    struct Case {
        double beside;
        long warned;
    };
    for (const Case c : {Case{0.0, 0}, Case{100.0, 1}}) {
        SCOPED_TRACE("added source " + std::to_string(c.beside) + " m beside the line");
        const QStringList files = {mapShotFile(QStringLiteral("line_1.sg2"), -3.0, 0.0, 101.5),
                                   mapShotFile(QStringLiteral("line_2.sg2"), 11.0, 0.0, 102.0),
                                   mapShotFile(QStringLiteral("added_%1.sg2").arg(int(c.beside)), 25.0, c.beside,
                                               103.25)};
        answerDialog = [](QDialog& d) {
            return int(dynamic_cast<DialogSetGeometry*>(&d) ? QDialog::Accepted : QDialog::Rejected); // no grid
        };
        auto all = startWindow(false);
        newProject(*all, files);
        ASSERT_EQ(all->tomoDoc.ttArray.size(), 3u);
        ASSERT_EQ(offLineWarnings(*all), c.warned) << summaryText(*all).toStdString();

        auto w = startWindow(false);
        newProject(*w, files.mid(0, 2));
        ASSERT_EQ(w->tomoDoc.ttArray.size(), 2u);
        editGeometry(*w, [&](DialogSetGeometry& g) {
            prompter.answerFiles({files[2]});
            g.addSeismicFiles();
        });
        ASSERT_EQ(w->tomoDoc.ttArray.size(), 3u);
        const TravelTime& added = w->tomoDoc.ttArray[2];
        const TravelTime& wanted = all->tomoDoc.ttArray[2];
        EXPECT_NEAR(added.shotPos2d.x, wanted.shotPos2d.x, 1e-6);
        EXPECT_EQ(added.shotPos2d.z, 103.25);
        EXPECT_EQ(added.shotPos2d.z, wanted.shotPos2d.z);
        EXPECT_EQ(added.indexStesa, wanted.indexStesa);
        const auto receivers = [](const TomoDocument& doc) {
            std::vector<std::pair<double, double>> places;
            for (const std::vector<Point2D>& spread : doc.goephonesStringSet)
                for (const Point2D& g : spread)
                    places.emplace_back(g.x, g.z);
            return places;
        };
        EXPECT_EQ(w->tomoDoc.goephonesStringSet.size(), all->tomoDoc.goephonesStringSet.size());
        EXPECT_EQ(receivers(w->tomoDoc), receivers(all->tomoDoc));
        EXPECT_EQ(offLineWarnings(*w), c.warned) << summaryText(*w).toStdString();
        EXPECT_EQ(w->summaryWarnings, all->summaryWarnings) << summaryText(*w).toStdString();
    }
}

// Traveltimes imported with their shot records: the summary lists the records
// and names a shot whose traveltimes all come 60 ms late.
TEST_F(FieldChecks, TraveltimeImportWithItsShotsShowsTheSummary)
{
    ASSERT_TRUE(data.isValid());
    const QString example = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/");
    TomoDocument picks;
    ASSERT_EQ(picks.loadTravelTimes(example + QStringLiteral("picks.otte")), 0);
    ASSERT_EQ(picks.ttArray.size(), 5u);
    QStringList shots;
    for (int k = 1; k <= 5; ++k)
        shots << example + QStringLiteral("shot_0%1.sg2").arg(k);
    for (double lag : {0.0, 0.060}) {
        SCOPED_TRACE(lag);
        std::vector<OtteShotRecord> records;
        std::vector<OttePosition> positions;
        for (std::size_t i = 0; i < picks.ttArray.size(); ++i) {
            const TravelTime& tt = picks.ttArray[i];
            std::vector<double> times = tt.ttMisurati;
            if (i == 3)
                for (double& t : times)
                    t += lag;
            positions.push_back({tt.shotPos2d.x, tt.shotPos2d.z, {}});
            records.push_back({tt.indexStesa, std::int32_t(i), tt.shotPos2d.x, tt.shotPos2d.z, times});
        }
        const QString otte = data.filePath(QStringLiteral("picks.otte"));
        ASSERT_EQ(writeOtteTravelTimes(otte.toStdString(), records, picks.goephonesStringSet, positions), 0);

        auto w = startWindow(true);
        prompter.answerFile(otte);
        prompter.answerButton(PromptService::Yes);
        prompter.answerFiles(shots);
        w->form()->actionLoad_TT->trigger();
        ASSERT_EQ(w->tomoDoc.traceSets.size(), 5u);
        ASSERT_NE(w->loadSummaryWindow, nullptr);
        EXPECT_TRUE(w->loadSummaryWindow->isVisible());
        EXPECT_TRUE(summaryText(*w).contains(QStringLiteral("shot_05.sg2: 24 traces")))
            << summaryText(*w).toStdString();
        if (lag == 0.0) {
            EXPECT_TRUE(w->summaryWarnings.empty()) << summaryText(*w).toStdString();
        } else {
            ASSERT_EQ(w->summaryWarnings.size(), 1u) << summaryText(*w).toStdString();
            EXPECT_NE(w->summaryWarnings[0].find("Record shot_04.sg2: its first arrivals"), std::string::npos)
                << w->summaryWarnings[0];
        }
    }
}

// Traveltimes imported without their records, the geometry dialog cancelled:
// the summary window left open lists the imported project, not the records
// of the one it replaced.
TEST_F(FieldChecks, TraveltimeImportWithoutShotsRefreshesAnOpenSummary)
{
    const QString example = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/");
    QStringList shots;
    for (int k = 1; k <= 3; ++k)
        shots << example + QStringLiteral("shot_0%1.sg2").arg(k);
    auto w = startWindow(false);
    newProject(*w, shots);
    ASSERT_NE(w->loadSummaryWindow, nullptr);
    ASSERT_TRUE(w->loadSummaryWindow->isVisible());
    ASSERT_TRUE(summaryText(*w).contains(QStringLiteral("shot_01.sg2: 24 traces"))) << summaryText(*w).toStdString();

    if (w->tomoDoc.modified)
        prompter.answerButton(PromptService::Discard);
    prompter.answerFile(example + QStringLiteral("picks.otte"));
    prompter.answerButton(PromptService::No);
    w->form()->actionLoad_TT->trigger();
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 5u);
    ASSERT_TRUE(w->tomoDoc.traceSets.empty());
    const QString text = summaryText(*w);
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(text.contains(QStringLiteral("shot_0%1.sg2").arg(k))) << text.toStdString();
    EXPECT_TRUE(w->summaryRecords.empty());
    EXPECT_EQ(w->summaryWarnings, w->tomoDoc.checkFieldGeometry());
}

// The energy-ratio picker, run by the auto pick action on a real survey,
// often takes a later phase; what the action keeps lies on the first breaks a
// person picked, and no pick error reads as a trigger fault.
TEST_F(FieldChecks, EnergyRatioAutoPickOnARealSurveyKeepsFirstBreaksOnly)
{
    const QDir dir(QStringLiteral(QUOVERA_REALDATA_DIR "/refraction-survey1"));
    QStringList shots;
    for (int k = 1; k <= 5; ++k)
        shots << dir.filePath(QStringLiteral("200%1.dat").arg(k));
    ReferencePicks reference;
    std::string error;
    ASSERT_TRUE(readReferencePicks(dir.filePath(QStringLiteral("picks.sgt")), reference, &error)) << error;

    auto w = startWindow(false);
    newProject(*w, shots);
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 5u);
    w->form()->actionAutoPick->trigger();
    int kept = 0;
    for (std::size_t shot = 0; shot < w->tomoDoc.ttArray.size(); ++shot) {
        const std::vector<double> person = referenceTimesForShot(w->tomoDoc, int(shot), reference);
        const std::vector<double>& picks = w->tomoDoc.ttArray[shot].ttMisurati;
        for (std::size_t r = 0; r < person.size() && r < picks.size(); ++r) {
            if (!(picks[r] > 0.0) || !(person[r] > 0.0))
                continue;
            ++kept;
            EXPECT_LE(picks[r] - person[r], 0.005) << "shot " << shot << " receiver " << r;
        }
    }
    EXPECT_GE(kept, 40);
    EXPECT_TRUE(w->summaryWarnings.empty()) << summaryText(*w).toStdString();
}
