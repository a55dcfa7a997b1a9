/*
 * Keeps a project title in step with an edit field: setTitle() fills both, OK copies the field
 * back, and without OK the member keeps its earlier text.
 */
#include "setprojecttitle.h"

#include "ui_setprojecttitle.h"

setProjectTitle::setProjectTitle(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::setProjectTitle>())
{
    ui->setupUi(this);
}

setProjectTitle::~setProjectTitle() = default;

void setProjectTitle::setTitle(const std::string& text)
{
    title = text;
    ui->titleEdit->setText(QString::fromUtf8(text.c_str(), static_cast<qsizetype>(text.size())));
}

void setProjectTitle::on_buttonBox_accepted()
{
    title = ui->titleEdit->text().toUtf8().toStdString();
}
