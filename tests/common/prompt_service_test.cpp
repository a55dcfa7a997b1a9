/*
 * Checks the prompt layer through the service in place by default, the scripted one that tests
 * install, and the Qt one that opens real dialogs. Calls go through prompts(), and a
 * ScopedPromptService decides for its lifetime which object that reaches. A script hands out its
 * answers in the order they were queued and records the calls, so an answer must be queued before
 * its prompt. The Qt service is called directly, with a timer playing the user.
 */
#include "prompt_service.h"
#include "qt_prompt_service.h"
#include "scripted_prompt_service.h"

#include <QApplication>
#include <QColorDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

TEST(PromptService, DefaultServiceAnswersLikeACancel)
{
    // Starts true so that false afterwards proves the call wrote it.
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
    // Far above the 5000.0 maximum passed below, so the prompt must clamp the answer: 1e9 comes
    // back as 5000.0.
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

    // Four answers serve five calls: critical() is recorded but takes no answer, which is why the
    // queue ends empty.
    ASSERT_EQ(script.calls().size(), 5u);
    EXPECT_EQ(script.count(PromptService::Kind::Critical), 1u);
    EXPECT_TRUE(script.anyTextContains("truncated"));
    EXPECT_EQ(script.pendingAnswers(), 0u);
}

TEST(PromptService, ScopeRestoresPreviousService)
{
    // The inner scope ends at its closing brace and hands prompts() back to outer, so each script
    // must see exactly one call.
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
            // Works in and out: the prompt reads the preselected entry from here and writes the
            // reported one back. "C (*.c)", which the list lacks, ends as "A (*.a)".
            QString selected = c.preselected;
            const QStringList chosen = several
                                           ? prompts().getOpenFileNames(nullptr, "Open", "", filter, &selected)
                                           : QStringList{prompts().getOpenFileName(nullptr, "Open", "", filter, &selected)};
            // A cancel gives an empty list for several files but an empty string for one, which
            // the braces above wrap into a list of one empty entry.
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

TEST(PromptService, ColourChooserShowsTheAlphaChannelOnlyWhenAsked)
{
    const struct {
        PromptService::ColorAlpha alpha;
        bool shown;
    } cases[] = {{PromptService::ColorAlpha::Shown, true}, {PromptService::ColorAlpha::Opaque, false}};
    for (const auto& c : cases) {
        bool sawDialog = false;
        // Starts at the opposite of what is expected, so the comparison holds only if the callback
        // read the option from the dialog.
        bool alphaShown = !c.shown;
        // getColor blocks in the dialog's own event loop, so the callback must be queued first. It
        // then runs inside that loop and accepts the dialog, which lets getColor return.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            sawDialog = true;
            alphaShown = dialog->testOption(QColorDialog::ShowAlphaChannel);
            dialog->setCurrentColor(QColor(10, 20, 30, 100));
            dialog->accept();
        });
        QtPromptService service;
        const QColor chosen = service.getColor(nullptr, QColor(Qt::red), QStringLiteral("Colour"), c.alpha);
        ASSERT_TRUE(sawDialog);
        EXPECT_EQ(alphaShown, c.shown);
        // rgb() leaves the alpha out, so 10, 20, 30 is compared in both cases; the alpha of 100 is
        // checked only where the dialog offers it.
        EXPECT_EQ(chosen.rgb(), QColor(10, 20, 30).rgb());
        if (c.shown) {
            EXPECT_EQ(chosen.alpha(), 100) << "a translucent choice comes back translucent";
        }
    }
}

TEST(PromptService, ScriptedDefaultsAcceptWhatIsProposed)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    ScriptedPromptService script;
    ScopedPromptService scope(&script);
    // From here an empty queue means accepting the proposal, and the proposed save paths are moved
    // into the folder given.
    script.acceptDefaultsWhenUnscripted(out.path());
    bool ok = false;

    EXPECT_EQ(prompts().question(nullptr, "Q", "Save?", PromptService::Save | PromptService::Discard |
                                                           PromptService::Cancel),
              PromptService::Save);
    EXPECT_EQ(prompts().question(nullptr, "Q", "Replace?", PromptService::Yes | PromptService::No, PromptService::No),
              PromptService::No) << "the default button wins";
    EXPECT_EQ(prompts().getText(nullptr, "T", "Name", "init", &ok), "init");
    EXPECT_TRUE(ok);
    EXPECT_EQ(prompts().getColor(nullptr, QColor(1, 2, 3, 4), "C", PromptService::ColorAlpha::Shown),
              QColor(1, 2, 3, 4));
    EXPECT_EQ(prompts().getSaveFileName(nullptr, "Save", "/somewhere/report.pdf", "PDF (*.pdf)"),
              out.filePath("report.pdf"));
    // The proposal above kept its file name, report.pdf. This one has no suffix, so the name is
    // export with the extension of the first filter: *.grd gives export.grd.
    EXPECT_EQ(prompts().getSaveFileName(nullptr, "Save", "/somewhere", "Surfer grid (*.grd);;All Files (*)"),
              out.filePath("export.grd"));
    EXPECT_EQ(prompts().getExistingDirectory(nullptr, "Folder", "/somewhere"), out.path());
    EXPECT_TRUE(prompts().getOpenFileName(nullptr, "Open", "", "*.sg2").isEmpty()) << "nothing to offer";

    script.answerCancel(); // a scripted cancel still cancels
    prompts().getInt(nullptr, "I", "Count", 3, 0, 10, &ok);
    EXPECT_FALSE(ok);

    // Goes back to cancelling on an empty queue; a cancelled colour choice is an invalid QColor,
    // not the proposed one.
    script.cancelWhenUnscripted();
    EXPECT_FALSE(prompts().getColor(nullptr, QColor(1, 2, 3), "C").isValid());
}
