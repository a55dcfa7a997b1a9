/*
 * Shows one shot as a label, two length fields and a list of spread numbers; the values stay in
 * the controls, and the getters read them back in metres.
 */
#include "shoteditwidget.h"

#include "ui_shoteditwidget.h"

shotEditWidget::shotEditWidget(QWidget* parent) : shotEditWidget(QString(), 0.0, 0.0, parent) {}

shotEditWidget::shotEditWidget(const QString& label, double x, double z, QWidget* parent)
    : QWidget(parent), ui(new Ui::shotEditWidget)
{
    ui->setupUi(this);
    ui->label->setText(label);
    ui->lineEdit->setMetres(x);
    ui->lineEdit_2->setMetres(z);
}

shotEditWidget::~shotEditWidget() { delete ui; }

void shotEditWidget::setLineIds(int n, int c)
{
    // The numbers are appended to the list, so call this once per row.
    for (int i = 0; i < n; ++i)
        ui->comboBox->addItem(QString::number(i), i);
    ui->comboBox->setCurrentIndex(c >= 0 && c < n ? c : -1);
}

double shotEditWidget::shotX() const { return ui->lineEdit->metres(); }
double shotEditWidget::shotZ() const { return ui->lineEdit_2->metres(); }

int shotEditWidget::lineId() const
{
    return ui->comboBox->currentIndex() < 0 ? 0 : ui->comboBox->currentData().toInt();
}
