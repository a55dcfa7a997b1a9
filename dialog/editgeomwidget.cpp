/*
 * Passes a label and a position between callers, who use metres, and the form, whose edit fields
 * convert the units; the elevation z goes into the field named yEdit.
 */
#include "editgeomwidget.h"

#include "ui_editgeomwidget.h"

editGeomWidget::editGeomWidget(QWidget* parent) : QWidget(parent), ui(new Ui::editGeomWidget) { ui->setupUi(this); }

editGeomWidget::~editGeomWidget() { delete ui; }

void editGeomWidget::setValues(const QString& label, double x, double z)
{
    ui->lineName->setText(label);
    setX(x);
    setZ(z);
}

void editGeomWidget::setX(double x) { ui->xEdit->setMetres(x); }
void editGeomWidget::setZ(double z) { ui->yEdit->setMetres(z); }
double editGeomWidget::x() const { return ui->xEdit->metres(); }
double editGeomWidget::z() const { return ui->yEdit->metres(); }
