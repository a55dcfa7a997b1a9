#pragma once
// Asks which character separates the fields of a geometry CSV file. The four
// choices are the texts of geometrycsv::separatorChoices(); they are the same
// in every language.

#include <QDialog>

#include <string>

namespace Ui {
class SelectCSVDelimiterDialog;
}

class SelectCSVDelimiterDialog : public QDialog {
    Q_OBJECT

public:
    explicit SelectCSVDelimiterDialog(QWidget* parent = nullptr);
    ~SelectCSVDelimiterDialog() override;

    // The chosen text, "(blank space)" unless the user picked another.
    std::string getDelimiter() const;

    // Runs the dialog (through the shell's dialog runner); the chosen text,
    // or an empty text when the user cancelled.
    static std::string ask();

    Ui::SelectCSVDelimiterDialog* ui;
};
