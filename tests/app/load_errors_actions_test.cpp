// A seismic file the readers refuse: the warning of the New action tells the
// user what the reader found, not only that the file could not be read.

#include "app_fixture.h"

#include <QString>

namespace {

class LoadErrors : public AppTest {};

TEST_F(LoadErrors, NewFromARefusedFileSaysWhy)
{
    auto w = start();
    prompter.clear();
    // Written by segyio: one SEG-Y file holding two shots, which the reader
    // refuses to take as one shot record.
    prompter.answerFiles({QStringLiteral(QUOVERA_REALDATA_DIR "/segy/segyio_two_shots.sgy")});
    w->form()->actionNew->trigger();

    ASSERT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    const ScriptedPromptService::Call* warning = nullptr;
    for (const ScriptedPromptService::Call& c : prompter.calls())
        if (c.kind == PromptService::Kind::Warning)
            warning = &c;
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->title, QStringLiteral("Trace loading error"));
    EXPECT_TRUE(warning->text.contains(QStringLiteral("segyio_two_shots.sgy"))) << warning->text.toStdString();
    EXPECT_TRUE(warning->text.contains(QStringLiteral("2 source positions"))) << warning->text.toStdString();
    EXPECT_TRUE(w->tomoDoc.traceSets.empty());
}

} // namespace
