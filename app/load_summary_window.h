#pragma once
// A window beside the main window that lists the loaded records (their time
// base, positions) and the geometry and trigger warnings of the survey. It is
// not modal: the user keeps working while it is open.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QPlainTextEdit;

class LoadSummaryWindow : public QDialog {
    Q_OBJECT
public:
    explicit LoadSummaryWindow(QWidget* parent = nullptr);

    // One line per record, then the warnings under their own heading.
    void setSummary(const std::vector<std::string>& records, const std::vector<std::string>& warnings);
    QString text() const;

private:
    void fitToLines(const QStringList& lines);

    QPlainTextEdit* view = nullptr;
};
