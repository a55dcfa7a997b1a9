#pragma once
// The window that follows a project save: one pair of lines per finished step
// of the project writer, and the outcome once the writer has ended. It closes
// itself when the writer ends: accepted after a good save, rejected (with the
// failure as its last lines) otherwise.

#include <QDialog>
#include <memory>

class ProjectWriter;
namespace Ui {
class SaveProjectLogDialog;
}

class SaveProjectLogDialog : public QDialog {
    Q_OBJECT
public:
    // The writer is not owned and must outlive the dialog.
    explicit SaveProjectLogDialog(ProjectWriter* writer, QWidget* parent = nullptr);
    ~SaveProjectLogDialog() override;

    // Everything written so far, one line per step.
    QString logText() const;
    // The writer has ended (its outcome is in the log).
    bool isFinished() const { return finished; }

public slots:
    void write_saved_xml();
    void write_saved_grid();
    void write_saved_traces();
    void write_saved_palettes();
    void write_saved_compressed();
    // The writer has ended: "COMPLETED" for a good save, the failure otherwise.
    void close_dialog();

private:
    void append(const QString& line);
    // A finished step and the one that follows.
    void appendStep(const QString& done, const QString& next);

    std::unique_ptr<Ui::SaveProjectLogDialog> ui;
    ProjectWriter* writer = nullptr;
    bool finished = false;
};
