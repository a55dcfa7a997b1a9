/*
 * Fills a combo box from geometrycsv::separatorChoices() and hands back the chosen entry as
 * displayed, so turning that text into a separator character is the caller's job.
 */
#include "select_csv_delimiter_dialog.h"

#include "ui_select_csv_delimiter_dialog.h"

#include "geometry_csv.h"
#include "shell_hooks.h"

SelectCSVDelimiterDialog::SelectCSVDelimiterDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::SelectCSVDelimiterDialog)
{
    ui->setupUi(this);
    for (const std::string& choice : geometrycsv::separatorChoices())
        ui->comboBox->addItem(QString::fromStdString(choice));
    ui->comboBox->setCurrentIndex(0);
}

SelectCSVDelimiterDialog::~SelectCSVDelimiterDialog() { delete ui; }

std::string SelectCSVDelimiterDialog::getDelimiter() const { return ui->comboBox->currentText().toStdString(); }

std::string SelectCSVDelimiterDialog::ask()
{
    SelectCSVDelimiterDialog dialog;
    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return {};
    // An empty result can only mean a cancel while separatorChoices() holds no empty text.
    return dialog.getDelimiter();
}
