// The project title dialog and the save log.

#include "project_writer.h"
#include "saveprojectlogdialog.h"
#include "setprojecttitle.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

namespace {

// Looks the edit up by object name; findChild returns null if the name in the form changes.
QLineEdit* titleEdit(setProjectTitle& d)
{
    return d.findChild<QLineEdit*>(QStringLiteral("titleEdit"));
}

// Clicks the real button, so the button box's own accept or reject path runs and sets the dialog
// result without exec.
void press(setProjectTitle& d, QDialogButtonBox::StandardButton which)
{
    d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which)->click();
}

TEST(ProjectTitleDialog, OkHandsBackTheEditedTitleAndCancelTheGivenOne)
{
    // Null and "" are different in the typed field: null leaves the edit alone, while "" clears
    // it, and OK then accepts an empty title.
    struct Case {
        const char* given;
        const char* typed; // null: left as shown
        QDialogButtonBox::StandardButton button;
        const char* expected;
        int result;
    };
    const Case cases[] = {
        {"Linea Nord – Pozzo Ü", nullptr, QDialogButtonBox::Ok, "Linea Nord – Pozzo Ü", QDialog::Accepted},
        {"old", "", QDialogButtonBox::Ok, "", QDialog::Accepted},
        {"old", "new line", QDialogButtonBox::Ok, "new line", QDialog::Accepted},
        {"kept", "typed but cancelled", QDialogButtonBox::Cancel, "kept", QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        setProjectTitle d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Set Title"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Set project title:"));
        EXPECT_EQ(d.title, "");
        d.setTitle(c.given);
        EXPECT_EQ(titleEdit(d)->text(), QString::fromUtf8(c.given));
        if (c.typed)
            titleEdit(d)->setText(QString::fromUtf8(c.typed));
        press(d, c.button);
        EXPECT_EQ(d.result(), c.result);
        // After Cancel the title is still the given one, so typing alone does not change it; only
        // OK copies the edit's text.
        EXPECT_EQ(d.title, c.expected);
    }
}

// The writer's signals as a save thread sends them, then the dialog runs.
QString runLog(int status, const std::vector<void (ProjectWriter::*)()>& signalsSent, int* result)
{
    ProjectWriter writer;
    SaveProjectLogDialog log(&writer);
    // The worker starts before exec. With Qt's default connection type, a signal emitted from
    // another thread is queued for the receiver's thread, so early ones wait until the dialog's
    // event loop runs.
    std::thread worker([&] {
        for (auto s : signalsSent)
            emit(writer.*s)();
        // Status and message are stored before the last signal, because the signals carry no
        // arguments and the log has only the writer to learn the outcome from.
        writer.status = status;
        if (status != 0)
            writer.errorMessage = "ERROR: traces.xml could not be written; the project is not saved.";
        emit writer.saved_completed();
    });
    // Ends a log that fails to close after ten seconds. 42 is neither Accepted nor Rejected, so
    // the callers' result checks fail instead of the test hanging.
    QTimer::singleShot(10000, &log, [&] { log.done(42); }); // never reached when the log closes itself
    *result = log.exec();
    // Joined before writer and log go out of scope, since the worker uses the writer; destroying a
    // std::thread that is still joinable would end the program.
    worker.join();
    EXPECT_TRUE(log.isFinished());
    return log.logText();
}

TEST(SaveProjectLog, AGoodSaveEndsWithCompletedAndClosesItself)
{
    int result = 0;
    const QString text =
        runLog(0,
               {&ProjectWriter::saved_tomo_xml, &ProjectWriter::saved_grid, &ProjectWriter::saved_traces,
                &ProjectWriter::saved_palettes, &ProjectWriter::saved_compressed},
               &result);
    EXPECT_EQ(result, QDialog::Accepted);
    // Each finished step is followed by the line announcing the next one, so the order of the
    // signals fixes the whole text.
    EXPECT_EQ(text, QStringLiteral("SAVED XML\nSaving grid...\nSAVED GRID\nSaving traces...\nSAVED TRACES\n"
                                   "Saving palettes...\nSAVED PALETTES\nCompressing...\nCOMPRESSED\n"
                                   "Removing temporary files...\nCOMPLETED"));
}

TEST(SaveProjectLog, AFailedSaveNamesTheFailureAndNeverSaysCompleted)
{
    int result = 0;
    // saved_completed is sent after a failure too, so the log has to take FAILED or COMPLETED from
    // the status of 1 and not from that signal.
    const QString text = runLog(
        1, {&ProjectWriter::saved_tomo_xml, &ProjectWriter::saved_grid, &ProjectWriter::error_saved_traces}, &result);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(text.startsWith(QStringLiteral("SAVED XML\nSaving grid...\nSAVED GRID\nSaving traces...\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("ERROR: the traces could not be written")));
    EXPECT_TRUE(text.contains(QStringLiteral("FAILED")));
    EXPECT_TRUE(text.contains(QStringLiteral("traces.xml could not be written")));
    EXPECT_FALSE(text.contains(QStringLiteral("COMPLETED")));
}

} // namespace
