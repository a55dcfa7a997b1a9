// A seismic file the readers refuse: the warning of the New action tells the
// user what the reader found, not only that the file could not be read. A file
// the reader takes only in part (the first of several shots) loads, and the
// load summary says what was left out. Several shot files of which one is
// damaged: the warning names the files after it, which were not loaded, and
// the reader's reason, also after a traveltime import, whose shots without a
// record are bound to none.

#include "app_fixture.h"

#include "load_summary_window.h"
#include "test_support.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace {

class LoadErrors : public AppTest {};

QByteArray twoShots()
{
    QFile file(QStringLiteral(QUOVERA_REALDATA_DIR "/segy/segyio_two_shots.sgy"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(LoadErrors, NewFromARefusedFileSaysWhy)
{
    // Written by segyio, then given a sample format code no standard defines.
    QByteArray bytes = twoShots();
    ASSERT_GT(bytes.size(), 3600);
    bytes[3224] = 0;
    bytes[3225] = 99;
    const QString path = home.filePath(QStringLiteral("format99.sgy"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes), bytes.size());
    out.close();

    auto w = start();
    prompter.clear();
    prompter.answerFiles({path});
    w->form()->actionNew->trigger();

    ASSERT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    const ScriptedPromptService::Call* warning = nullptr;
    for (const ScriptedPromptService::Call& c : prompter.calls())
        if (c.kind == PromptService::Kind::Warning)
            warning = &c;
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->title, QStringLiteral("Trace loading error"));
    EXPECT_TRUE(warning->text.contains(QStringLiteral("format99.sgy"))) << warning->text.toStdString();
    EXPECT_TRUE(warning->text.contains(QStringLiteral("format code 99"))) << warning->text.toStdString();
    EXPECT_TRUE(w->tomoDoc.traceSets.empty());
}

TEST_F(LoadErrors, NewFromAFileOfTwoShotsLoadsTheFirstWithAWarning)
{
    auto w = start();
    prompter.clear();
    prompter.answerFiles({QStringLiteral(QUOVERA_REALDATA_DIR "/segy/segyio_two_shots.sgy")});
    w->form()->actionNew->trigger();

    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 0u);
    ASSERT_EQ(w->tomoDoc.traceSets.size(), 1u);
    EXPECT_EQ(w->tomoDoc.traceSets[0].traces.size(), 4u);
    ASSERT_NE(w->loadSummaryWindow, nullptr);
    EXPECT_TRUE(w->loadSummaryWindow->isVisible());
    const QString summary = w->loadSummaryWindow->text();
    EXPECT_TRUE(summary.contains(QStringLiteral("Record segyio_two_shots.sgy: The file holds several shots")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("leaving out 4 traces of 1 other source position")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("save one shot per file"))) << summary.toStdString();
}

QString exampleShot(int k)
{
    return QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/shot_0%1.sg2").arg(k);
}

// The example's second shot cut in the middle of its samples.
QString writeCutShot(const QTemporaryDir& home)
{
    QFile good(exampleShot(2));
    if (!good.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = good.readAll();
    const QString path = home.filePath(QStringLiteral("shot_02_cut.sg2"));
    QFile out(path);
    if (bytes.size() < 2000 || !out.open(QIODevice::WriteOnly))
        return {};
    out.write(bytes.left(bytes.size() / 2));
    return path;
}

// The texts of the warning and critical boxes shown, one after the other.
QString shownWarnings(const ScriptedPromptService& prompter)
{
    QString shown;
    for (const ScriptedPromptService::Call& c : prompter.calls())
        if (c.kind == PromptService::Kind::Warning || c.kind == PromptService::Kind::Critical)
            shown += c.text + QStringLiteral("\n---\n");
    return shown;
}

TEST_F(LoadErrors, NewFromShotsWithADamagedOneNamesTheFilesAfterItAsNotLoaded)
{
    const QString cut = writeCutShot(home);
    ASSERT_FALSE(cut.isEmpty());
    auto w = start();
    w->settings.aiAutoPickOnNewProject = false;
    prompter.clear();
    prompter.answerFiles({exampleShot(1), cut, exampleShot(3), exampleShot(4)});
    w->form()->actionNew->trigger();

    // The file before the damaged one stays loaded, as the loader stops there.
    ASSERT_EQ(w->tomoDoc.traceSets.size(), 1u);
    ASSERT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    const QString shown = shownWarnings(prompter);
    const qsizetype notLoaded = shown.indexOf(QStringLiteral("Not loaded"));
    ASSERT_GE(notLoaded, 0) << shown.toStdString();
    EXPECT_LT(shown.indexOf(QStringLiteral("shot_02_cut.sg2")), notLoaded) << shown.toStdString();
    for (const QString& later : {exampleShot(3), exampleShot(4)})
        EXPECT_GT(shown.indexOf(later), notLoaded) << shown.toStdString();
    EXPECT_FALSE(shown.contains(exampleShot(1))) << shown.toStdString();
}

struct TraveltimeShotsCase {
    const char* what;
    std::vector<int> shots; // example shots answered; 0 the damaged one
    std::size_t records;    // trace sets loaded
    std::vector<const char*> told;   // in the warning shown
    std::vector<const char*> logged; // in the log file
};

void PrintTo(const TraveltimeShotsCase& c, std::ostream* os) { *os << c.what; }

class TraveltimeShots : public AppTest, public ::testing::WithParamInterface<TraveltimeShotsCase> {};

TEST_P(TraveltimeShots, ShotsBeyondTheLoadedRecordsAreBoundToNoneAndNamed)
{
    const TraveltimeShotsCase& c = GetParam();
    const QString cut = writeCutShot(home);
    ASSERT_FALSE(cut.isEmpty());
    QStringList files;
    for (int k : c.shots)
        files << (k == 0 ? cut : exampleShot(k));

    auto w = start();
    w->settings.aiAutoPickOnNewProject = false;
    prompter.clear();
    prompter.answerFile(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte"));
    prompter.answerButton(PromptService::Yes);
    prompter.answerFiles(files);
    w->form()->actionLoad_TT->trigger();

    ASSERT_EQ(w->tomoDoc.traceSets.size(), c.records);
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 5u);
    for (std::size_t i = 0; i < w->tomoDoc.ttArray.size(); ++i)
        EXPECT_EQ(w->tomoDoc.ttArray[i].traceSetID, i < c.records ? int(i) : -1) << "shot " << i;
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    const QString shown = shownWarnings(prompter);
    for (const char* text : c.told)
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << "\n" << shown.toStdString();
    QFile log(QString::fromStdString(w->logFilePath));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    for (const char* text : c.logged)
        EXPECT_TRUE(logged.contains(text)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    LoadErrors, TraveltimeShots,
    ::testing::Values(TraveltimeShotsCase{"one record for five shots",
                                          {1},
                                          1,
                                          {"Shots 2 to 5 of the traveltime file have no seismic record"},
                                          {}},
                      TraveltimeShotsCase{"four records for five shots",
                                          {1, 2, 3, 4},
                                          4,
                                          {"Shot 5 of the traveltime file has no seismic record"},
                                          {}},
                      TraveltimeShotsCase{"a damaged file after the first",
                                          {1, 0, 3, 4, 5},
                                          1,
                                          {"shot_02_cut.sg2", "[readSeg2File] Truncated file", "Not loaded",
                                           "shot_03.sg2", "shot_04.sg2", "shot_05.sg2",
                                           "Shots 2 to 5 of the traveltime file"},
                                          {"[readSeg2File] Truncated file", "[loadTraces_PWaves] Failed loading file",
                                           "Not loaded after"}}),
    [](const ::testing::TestParamInfo<TraveltimeShotsCase>& info) { return testsupport::caseName(info.param.what); });

} // namespace
