/*
 * Lines up seismograms side by side in a splitter inside a scroll area and passes their signals on
 * as its own. addTraceWidget hands each one to the splitter and also lists it in widgets, the
 * vector that lookup, freezing, repainting and clearing work on. The attenuation plot has to be
 * set before adding, since its pointer is copied into a seismogram at that moment.
 */
#include "draw_all_traces_widget.h"

#include "ui_draw_all_traces_widget.h"

#include "drawTraces.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QSplitter>

DrawAllTracesWidget::DrawAllTracesWidget(QWidget* parent) : QWidget(parent), ui(new Ui::DrawAllTracesWidget)
{
    ui->setupUi(this);
    container = new QWidget(ui->scrollArea);
    containerLayout = new QHBoxLayout(container);
    ui->scrollArea->setWidget(container); // deletes the form's placeholder content
    ui->scrollArea->setWidgetResizable(true);
    splitter = new QSplitter(container);
    splitter->setOrientation(Qt::Horizontal);
    splitter->setHandleWidth(20);
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    containerLayout->addWidget(splitter);
}

DrawAllTracesWidget::~DrawAllTracesWidget()
{
    delete ui;
}

void DrawAllTracesWidget::addTraceWidget(drawTraces* w)
{
    if (!w)
        return;
    // At a width of 1000 each seismogram gets at least 740 pixels, so two of them do not fit and
    // the area scrolls.
    w->setMinimumWidth(static_cast<int>(width() / 1.35));
    w->attenuationPlot = attenuationPlot;
    connect(w, &drawTraces::pick_added, this, &DrawAllTracesWidget::emit_pick_added);
    connect(w, &drawTraces::pick_edited, this, &DrawAllTracesWidget::emit_pick_edited);
    connect(w, &drawTraces::mouse_moved, this, &DrawAllTracesWidget::emit_mouse_moved);
    widgets.push_back(w);
    splitter->addWidget(w);
}

void DrawAllTracesWidget::clearTraceWidgets()
{
    currentIndex = -1;
    // Deleting a widget also takes it out of the splitter, so just the vector is left to empty;
    // its pointers dangle until then.
    for (drawTraces* w : widgets)
        delete w;
    widgets.clear();
}

drawTraces* DrawAllTracesWidget::traceWidget(unsigned i) const
{
    return i < widgets.size() ? widgets[i] : nullptr;
}

QWidget* DrawAllTracesWidget::viewport() const
{
    return ui->scrollArea ? ui->scrollArea->viewport() : nullptr;
}

void DrawAllTracesWidget::setDocumentInUse(bool inUse)
{
    for (drawTraces* w : widgets)
        w->setDocumentInUse(inUse);
}

void DrawAllTracesWidget::repaintVisibleTraces()
{
    for (drawTraces* w : widgets)
        if (w && w->isVisible())
            w->repaint();
}

void DrawAllTracesWidget::setContentMinimumHeight(double h)
{
    splitter->setMinimumHeight(static_cast<int>(h));
}
