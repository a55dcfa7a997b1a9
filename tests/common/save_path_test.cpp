/*
 * Runs withSuffixAsked on real files in a temporary folder, with a script answering the question
 * about replacing a file. Each row checks the path returned and whether one question or none was
 * asked.
 */
#include "save_path.h"
#include "scripted_prompt_service.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The suffix a program adds after the save dialog: a file of the new name is
// asked about; the name the dialog returned is not asked about again.
TEST(SavePath, AsksBeforeReplacingOnlyAFileTheAddedSuffixNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both spellings exist, so choosing either names a real file and still brings no question.
    for (const char* name : {"old.csv", "OLD.CSV"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The case rule decides whether .CSV already counts as the suffix. If it does not, OLD.CSV
    // becomes OLD.CSV.csv, which no file is called, so nothing is asked.
    const struct {
        const char* chosen;
        Qt::CaseSensitivity cs;
        PromptService::Button answer; // NoButton: no question expected
        const char* result;           // empty: nothing to write
    } cases[] = {
        {"new", Qt::CaseInsensitive, PromptService::NoButton, "new.csv"},
        {"old", Qt::CaseInsensitive, PromptService::No, ""},
        {"old", Qt::CaseInsensitive, PromptService::Yes, "old.csv"},
        {"old.csv", Qt::CaseInsensitive, PromptService::NoButton, "old.csv"},
        {"OLD.CSV", Qt::CaseInsensitive, PromptService::NoButton, "OLD.CSV"},
        {"OLD.CSV", Qt::CaseSensitive, PromptService::NoButton, "OLD.CSV.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        ScriptedPromptService script;
        ScopedPromptService scope(&script);
        if (c.answer != PromptService::NoButton)
            script.answerButton(c.answer);
        const QString got =
            withSuffixAsked(nullptr, dir.filePath(QLatin1String(c.chosen)), QStringLiteral(".csv"), c.cs);
        // *c.result is the first character, zero for an empty string, so a refused replacement
        // expects an empty path rather than the folder's.
        EXPECT_EQ(got, *c.result ? dir.filePath(QLatin1String(c.result)) : QString());
        EXPECT_EQ(script.count(PromptService::Kind::Question), c.answer != PromptService::NoButton ? 1u : 0u);
        if (c.answer != PromptService::NoButton)
            EXPECT_TRUE(script.anyTextContains(QStringLiteral("old.csv")));
    }
    ScriptedPromptService script;
    ScopedPromptService scope(&script);
    EXPECT_TRUE(withSuffixAsked(nullptr, QString(), QStringLiteral(".csv")).isEmpty());
    EXPECT_EQ(script.calls().size(), 0u);
}

} // namespace
