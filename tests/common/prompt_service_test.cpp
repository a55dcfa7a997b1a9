#include "prompt_service.h"
#include "scripted_prompt_service.h"

#include <gtest/gtest.h>

TEST(PromptService, DefaultServiceAnswersLikeACancel)
{
    bool ok = true;
    EXPECT_TRUE(prompts().getOpenFileName(nullptr, "Open", "", "*.sg2").isEmpty());
    EXPECT_EQ(prompts().question(nullptr, "Q", "Save?", PromptService::Yes | PromptService::No |
                                                            PromptService::Cancel),
              PromptService::Cancel);
    prompts().getText(nullptr, "T", "Name", "init", &ok);
    EXPECT_FALSE(ok);
}

TEST(PromptService, ScriptedAnswersInOrderAndRecordsCalls)
{
    ScriptedPromptService script;
    ScopedPromptService scope(&script);
    script.answerButton(PromptService::Yes);
    script.answerFiles({"/a.sg2", "/b.sg2"});
    script.answerDouble(1e9);
    script.answerCancel();

    EXPECT_EQ(prompts().question(nullptr, "Overwrite", "Replace file?"), PromptService::Yes);
    EXPECT_EQ(prompts().getOpenFileNames(nullptr, "Shots", "", "SEG-2 (*.sg2)"),
              QStringList({"/a.sg2", "/b.sg2"}));
    bool ok = false;
    EXPECT_DOUBLE_EQ(prompts().getDouble(nullptr, "V", "Velocity", 1.0, 0.0, 5000.0, 1, &ok), 5000.0);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(prompts().getSaveFileName(nullptr, "Save", "", "*.vexa").isEmpty());
    prompts().critical(nullptr, "Error", "File is truncated");

    ASSERT_EQ(script.calls().size(), 5u);
    EXPECT_EQ(script.count(PromptService::Kind::Critical), 1u);
    EXPECT_TRUE(script.anyTextContains("truncated"));
    EXPECT_EQ(script.pendingAnswers(), 0u);
}

TEST(PromptService, ScopeRestoresPreviousService)
{
    ScriptedPromptService outer, inner;
    ScopedPromptService a(&outer);
    {
        ScopedPromptService b(&inner);
        prompts().information(nullptr, "i", "inner");
    }
    prompts().information(nullptr, "o", "outer");
    EXPECT_EQ(inner.calls().size(), 1u);
    EXPECT_EQ(outer.calls().size(), 1u);
}

// Open dialogs report the filter the user had selected: the scripted one when
// the answer names it, else the entry the dialog started on (the preselected
// one when it is in the list, else the first); a cancel leaves it alone.
TEST(PromptService, OpenDialogsReportTheSelectedFilter)
{
    const QString filter = "A (*.a);;B (*.b);;All Files (*)";
    struct Case {
        const char* name;
        bool scriptedFilter;
        QString answerFilter;
        bool cancel;
        QString preselected;
        QString reported;
    };
    const Case cases[] = {
        {"preselected entry kept", false, "", false, "B (*.b)", "B (*.b)"},
        {"nothing preselected", false, "", false, "", "A (*.a)"},
        {"preselected entry not in the list", false, "", false, "C (*.c)", "A (*.a)"},
        {"user chose another entry", true, "All Files (*)", false, "B (*.b)", "All Files (*)"},
        {"cancelled", false, "", true, "B (*.b)", "B (*.b)"},
    };
    for (const bool several : {false, true}) {
        for (const Case& c : cases) {
            ScriptedPromptService script;
            ScopedPromptService scope(&script);
            if (c.cancel)
                script.answerCancel();
            else if (c.scriptedFilter)
                script.answerFiles({"/x.a"}, c.answerFilter);
            else
                script.answerFiles({"/x.a"});
            QString selected = c.preselected;
            const QStringList chosen = several
                                           ? prompts().getOpenFileNames(nullptr, "Open", "", filter, &selected)
                                           : QStringList{prompts().getOpenFileName(nullptr, "Open", "", filter, &selected)};
            EXPECT_EQ(chosen, c.cancel ? (several ? QStringList{} : QStringList{QString()}) : QStringList{"/x.a"})
                << c.name << (several ? " (several)" : " (one)");
            EXPECT_EQ(selected, c.reported) << c.name << (several ? " (several)" : " (one)");
            ASSERT_EQ(script.calls().size(), 1u);
            EXPECT_EQ(script.calls()[0].text, filter);
        }
    }
    // Answers naming a filter serve the plain dialogs too.
    ScriptedPromptService script;
    ScopedPromptService scope(&script);
    script.answerFile("/y.b", "B (*.b)");
    EXPECT_EQ(prompts().getOpenFileName(nullptr, "Open", "", filter), "/y.b");
}
