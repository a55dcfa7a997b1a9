/*
 * Turns the project writer's signals into log lines and closes the dialog when the writer ends.
 * Each success signal adds the finished step and announces the next, and each error signal adds
 * one line without closing anything. Only saved_completed leads to close_dialog, which decides
 * between accept and reject from the writer's status.
 */
#include "saveprojectlogdialog.h"

#include "project_writer.h"
#include "ui_saveprojectlogdialog.h"

SaveProjectLogDialog::SaveProjectLogDialog(ProjectWriter* w, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::SaveProjectLogDialog>()), writer(w)
{
    ui->setupUi(this);
    setWindowTitle(tr("Saving project"));
    // Without a writer nothing is connected; close_dialog still copes with the null pointer and
    // reports a failure.
    if (!writer)
        return;
    // The writer signals from the save thread: every slot runs on the GUI thread.
    connect(writer, &ProjectWriter::saved_tomo_xml, this, &SaveProjectLogDialog::write_saved_xml);
    connect(writer, &ProjectWriter::saved_grid, this, &SaveProjectLogDialog::write_saved_grid);
    connect(writer, &ProjectWriter::saved_traces, this, &SaveProjectLogDialog::write_saved_traces);
    connect(writer, &ProjectWriter::saved_palettes, this, &SaveProjectLogDialog::write_saved_palettes);
    connect(writer, &ProjectWriter::saved_compressed, this, &SaveProjectLogDialog::write_saved_compressed);
    connect(writer, &ProjectWriter::saved_completed, this, &SaveProjectLogDialog::close_dialog);

    // Makes one slot per message. The text is captured by value because the slot runs long after
    // the constructor's strings are gone. Passing the dialog as context in the connects below
    // makes the lambda run in the dialog's thread and drops the connection when the dialog is
    // destroyed.
    const auto failure = [this](const QString& what) { return [this, what] { append(what); }; };
    connect(writer, &ProjectWriter::error_saved_tomo_xml, this, failure(tr("ERROR: the document could not be written")));
    connect(writer, &ProjectWriter::error_saved_grid, this, failure(tr("ERROR: the grid could not be written")));
    connect(writer, &ProjectWriter::error_saved_traces, this, failure(tr("ERROR: the traces could not be written")));
    connect(writer, &ProjectWriter::error_saved_palettes, this,
            failure(tr("ERROR: the palettes could not be written")));
    connect(writer, &ProjectWriter::error_saved_refraction, this,
            failure(tr("ERROR: the refraction data could not be written")));
    connect(writer, &ProjectWriter::error_saved_boreholes, this,
            failure(tr("ERROR: the boreholes could not be written")));
    connect(writer, &ProjectWriter::error_saved_layout, this,
            failure(tr("ERROR: the print layout could not be written")));
    connect(writer, &ProjectWriter::error_saved_compressed, this,
            failure(tr("ERROR: the project archive could not be written")));
}

SaveProjectLogDialog::~SaveProjectLogDialog() = default;

QString SaveProjectLogDialog::logText() const
{
    return ui->log_text->toPlainText();
}

void SaveProjectLogDialog::append(const QString& line)
{
    ui->log_text->append(line);
}

void SaveProjectLogDialog::appendStep(const QString& done, const QString& next)
{
    // The next step is announced when the previous one reports success, so after an error the log
    // gets no "Saving..." line for the step that follows.
    append(done);
    append(next);
}

void SaveProjectLogDialog::write_saved_xml()
{
    appendStep(tr("SAVED XML"), tr("Saving grid..."));
}

void SaveProjectLogDialog::write_saved_grid()
{
    appendStep(tr("SAVED GRID"), tr("Saving traces..."));
}

void SaveProjectLogDialog::write_saved_traces()
{
    appendStep(tr("SAVED TRACES"), tr("Saving palettes..."));
}

void SaveProjectLogDialog::write_saved_palettes()
{
    appendStep(tr("SAVED PALETTES"), tr("Compressing..."));
}

void SaveProjectLogDialog::write_saved_compressed()
{
    appendStep(tr("COMPRESSED"), tr("Removing temporary files..."));
}

void SaveProjectLogDialog::close_dialog()
{
    // A second call would add another outcome and close the dialog again, so only the first one
    // counts.
    if (finished)
        return;
    finished = true;
    // The writer sets its status before it reports the end of the save.
    if (writer && writer->status == 0) {
        append(tr("COMPLETED"));
        accept();
        return;
    }
    // Reached for a non-zero status and also for a null writer. The lines are added before
    // reject(), so logText() already holds the reason when the caller regains control.
    append(tr("FAILED: the project has NOT been saved."));
    if (writer && !writer->errorMessage.empty())
        append(QString::fromStdString(writer->errorMessage));
    reject(); // the caller reports the failure
}
