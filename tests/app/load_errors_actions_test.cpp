// A seismic file the readers refuse: the warning of the New action tells the
// user what the reader found, not only that the file could not be read. A file
// the reader takes only in part (the first of several shots) loads, and the
// load summary says what was left out.

#include "app_fixture.h"

#include "load_summary_window.h"

#include <QFile>
#include <QString>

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

} // namespace
