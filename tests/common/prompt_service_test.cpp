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
