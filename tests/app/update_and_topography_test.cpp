/*
 * Checks four separate parts of the application: interpolation along a topography line, the update
 * check, the AI filter task and the translation files. The update check runs against a local HTTP
 * server, and its messages are caught by the prompter of the fixture. The other tests call their
 * functions directly and need no window.
 */
#include "app_fixture.h"

#include "local_http_server.h"
#include "tomodocument.h"
#include "topography.h"
#include "translation_files.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cmath>
#include <limits>

namespace {

TEST(TopographyInterpolator, ClampsInterpolatesAndTakesTheLeftSegmentAtAStep)
{
    // Outside its points a line keeps the nearest end value. On the step line, x = 5 takes 1 from
    // the left segment, while 7.5 lies halfway between 7 and 9 and gives 8.
    const TopographyInterpolator line({{0, 10}, {10, 20}});
    const TopographyInterpolator step({{0, 0}, {5, 1}, {5, 7}, {10, 9}});
    const TopographyInterpolator single({{3, 4}});
    const struct {
        const TopographyInterpolator* f;
        double x, z;
    } cases[] = {{&line, 5, 15},   {&line, -3, 10}, {&line, 12, 20}, {&line, 0, 10},  {&step, 5, 1},
                 {&step, 7.5, 8},  {&step, 2.5, 0.5}, {&single, -1e9, 4}, {&single, 3, 4}, {&single, 8, 4}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ((*c.f)(c.x), c.z) << c.x;
    EXPECT_DOUBLE_EQ(line(std::numeric_limits<double>::quiet_NaN()), 20.0) << "not a number: the last point";
}

using testsupport::LocalHttpServer;

TEST_F(AppTest, UpdateCheckTellsTheUserThroughThePromptService)
{
    auto w = start();
    // A trailing line break must not disturb the comparison. An empty reply counts as no update,
    // and only the failed request gives a warning.
    const struct {
        QByteArray status;
        QByteArray body;
        PromptService::Kind kind;
        const char* text;
    } cases[] = {
        {"200 OK", "2027.0.2\n", PromptService::Kind::Question, "A new version of Quovera is available."},
        {"200 OK", "2028.0", PromptService::Kind::Question, "Do you want to download it?"},
        {"200 OK", "2027.0.1", PromptService::Kind::Information, "No updates available."},
        {"200 OK", "2027.0.1b4", PromptService::Kind::Information, "No updates available."},
        {"200 OK", "2026.9.9", PromptService::Kind::Information, "No updates available."},
        {"200 OK", "", PromptService::Kind::Information, "No updates available."},
        {"404 Not Found", "missing", PromptService::Kind::Warning, "Failed to check for updates."},
    };
    for (const auto& c : cases) {
        // A new server for each case, so the recorded request belongs to that case.
        LocalHttpServer server(LocalHttpServer::plainText(c.status, c.body));
        ASSERT_TRUE(server.isListening());
        w->setUpdateServer(server.url());
        prompter.clear();
        prompter.answerButton(PromptService::No);
        w->form()->actionCheck_for_update->trigger();
        // The reply arrives through the event loop, which therefore has to be kept running. After
        // 20 seconds without a message, the count below fails.
        QDeadlineTimer deadline(20000);
        while (prompter.calls().empty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(prompter.calls().size(), 1u) << c.body.constData();
        EXPECT_EQ(prompter.calls()[0].kind, c.kind) << c.body.constData();
        EXPECT_TRUE(prompter.anyTextContains(QString::fromLatin1(c.text))) << c.body.constData();
        EXPECT_TRUE(server.request.startsWith("GET /versione2027.txt ")) << server.request.constData();
    }
    EXPECT_TRUE(opened.empty()) << "answering No opens nothing";
}

} // namespace

namespace {

TEST(AiPostFilterTask, ReportsTheDocumentsOutcomeAndError)
{
    TomoDocument doc;
    QString error;
    const AiPostFilterTask task(&doc, &error);
    EXPECT_FALSE(task()) << "no grid to filter";
    EXPECT_FALSE(error.isEmpty());
    // Without a document the task has to return false as well.
    EXPECT_FALSE(AiPostFilterTask(nullptr, &error)());
}

// Every text of the interface has its Italian; a new text needs one too.
TEST(Translations, ItalianGivesEveryTextATranslation)
{
    for (const char* name : {"lang_it.ts", "lang_en.ts"}) {
        const auto texts = translations::readTsFile(QString::fromLatin1(name));
        for (const auto& [key, text] : texts)
            EXPECT_FALSE(text.isEmpty()) << name << ": " << key.second.toStdString();
        // With no texts read, the loop above would pass without checking anything.
        EXPECT_GT(texts.size(), 150u) << name;
    }
}

} // namespace
