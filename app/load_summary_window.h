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

// A line of the summary as the document and the readers write it (in
// English, as the log keeps it) in the interface's language: the records'
// lines, the geometry and trigger warnings and the readers' warnings. Tags
// such as "[GEOMETRY]" stay; a line of no known form is shown as it is.
QString translatedSummaryLine(const QString& line);
// Every text translatedSummaryLine() looks up.
QStringList summaryLineTexts();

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
