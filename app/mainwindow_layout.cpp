#include "quovera_mainwindows.h"
#include "ui_quovera_mainwindows.h"

#include "logger.h"
#include "print_layout_editor.h"
#include "print_layout_views.h"
#include "render_context.h"
#include "section_mode_look.h"
#include "units.h"
#include "vtkviewer.h"

#include <QDir>

// Print layout actions.

void Quovera_MainWindows::openPrintLayoutEditor()
{
    logSlot("Quovera_MainWindows::openPrintLayoutEditor");
    if (!printLayoutEditor) {
        printLayoutEditor = new printlayout::PrintLayoutEditor(this);
        printLayoutEditor->setLayout(&printLayout);
        connect(printLayoutEditor, &printlayout::PrintLayoutEditor::layoutModified, this,
                &Quovera_MainWindows::onPrintLayoutModified);
    }
    updatePrintLayoutContext();
    printLayoutEditor->show();
    printLayoutEditor->raise();
    printLayoutEditor->activateWindow();
}

void Quovera_MainWindows::refreshPrintLayoutEditor()
{
    // After a new project or a load the editor shows the new layout and
    // forgets the undo steps of the previous one.
    if (!printLayoutEditor)
        return;
    updatePrintLayoutContext();
    printLayoutEditor->setLayout(&printLayout);
}

void Quovera_MainWindows::updatePrintLayoutContext()
{
    if (printLayoutEditor)
        printLayoutEditor->setRenderContext(printLayoutContext());
}

void Quovera_MainWindows::onPrintLayoutModified() { setModified(true); }

void Quovera_MainWindows::shieldDocumentFromViews(bool workerOwnsDocument)
{
    // A worker replaces the grid and refills the rays and computed times
    // while it runs: the section view, the seismograms and the curves keep
    // their last pictures and the layout editor draws its elements without
    // project data until the worker is done.
    ui->vtk_widget->documentInUse = workerOwnsDocument;
    ui->widget_3->setDocumentInUse(workerOwnsDocument);
    ui->showTracesWidget->setDocumentInUse(workerOwnsDocument);
    ui->travelTimePreview->setDocumentInUse(workerOwnsDocument);
    ui->target_tt_plot->setDocumentInUse(workerOwnsDocument);
    ui->plotAttPreview->setDocumentInUse(workerOwnsDocument);
    ui->target_att_plot->setDocumentInUse(workerOwnsDocument);
    if (!printLayoutEditor)
        return;
    if (workerOwnsDocument)
        printLayoutEditor->setRenderContext(printlayout::RenderContext());
    else
        updatePrintLayoutContext();
}

printlayout::RenderContext Quovera_MainWindows::printLayoutContext()
{
    // The painters keep no state between pictures: one serves every context.
    static ProjectLayoutViews projectViews;
    projectViews.section = ui->vtk_widget;
    projectViews.lookFor = [this](int mode) {
        vtkViewer* view = ui->vtk_widget;
        // Built in place: the look can be neither copied nor moved.
        return std::unique_ptr<SectionModeLook>(
            new SectionModeLook(sectionLookFor(*view, view->currentPalette(), mode)));
    };
    printlayout::RenderContext ctx;
    ctx.views = &projectViews;
    ctx.document = &tomoDoc;
    ctx.palettes = &palettes;
    ctx.refraction = refractionData;
    ctx.boreholes = &boreholeSet;
    ctx.projectPath = hasProjectFile ? QString::fromStdString(projectFilePath) : QString();
    ctx.workFolder = QDir::fromNativeSeparators(QString::fromStdString(workFolder));
    ctx.units = units::lengthUnit(units::unitSystem());
    ctx.datasetIndex = currentTraceSetIndex < 0 ? 0 : currentTraceSetIndex;
    ctx.shotIndex = -1;
    ctx.tableRowOffset = 0;
    return ctx;
}
