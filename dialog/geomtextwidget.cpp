/*
 * Implements a fixed-height list row with a check box and a text box, plus helpers for lists of
 * such rows. Check box changes are passed on as changed_selection_status, and mouse presses as
 * clicked with the row's index once that is set.
 */
#include "geomtextwidget.h"

#include "ui_geomtextwidget.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

geomTextWidget::geomTextWidget(QWidget* parent) : QWidget(parent), ui(new Ui::geomTextWidget)
{
    ui->setupUi(this);
    setMinimumHeight(85);
    setMaximumHeight(85);
    connect(ui->checkBox, &QCheckBox::stateChanged, this, &geomTextWidget::changed_selection);
    // A text edit receives its mouse presses on the viewport, so a filter on the text edit itself
    // would not see them.
    ui->textEdit->viewport()->installEventFilter(this);
}

geomTextWidget::~geomTextWidget() { delete ui; }

bool geomTextWidget::isChecked() const { return ui->checkBox->isChecked(); }
void geomTextWidget::setChecked(bool checked) { ui->checkBox->setChecked(checked); }
void geomTextWidget::setHtml(const QString& html) { ui->textEdit->setHtml(html); }
QString geomTextWidget::html() const { return ui->textEdit->toHtml(); }

void geomTextWidget::changed_selection(int) { emit changed_selection_status(); }

bool geomTextWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && index >= 0)
        emit clicked(index);
    // The base class result lets the event go on to the text box.
    return QWidget::eventFilter(watched, event);
}

void geomTextWidget::mousePressEvent(QMouseEvent* event)
{
    if (index >= 0)
        emit clicked(index);
    QWidget::mousePressEvent(event);
}

bool anyRowChecked(const std::vector<geomTextWidget*>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const geomTextWidget* r) { return r->isChecked(); });
}

void checkAllRows(const std::vector<geomTextWidget*>& rows)
{
    // Rows already checked emit nothing; each of the others emits changed_selection_status.
    for (geomTextWidget* row : rows)
        row->setChecked(true);
}

QVBoxLayout* installRowList(QScrollArea* area, int spacing, int margin)
{
    auto* list = new QWidget;
    auto* layout = new QVBoxLayout(list);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setAlignment(Qt::AlignTop);
    // The layout is set on the list before this call, as QScrollArea requires for the widget to
    // show.
    area->setWidget(list);
    area->setWidgetResizable(true);
    return layout;
}
