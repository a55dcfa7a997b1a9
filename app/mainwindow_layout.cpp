#include "quovera_mainwindows.h"

#include "logger.h"
#include "render_context.h"
#include "units.h"

#include <QDir>

// Print layout actions.

void Quovera_MainWindows::openPrintLayoutEditor()
{
    logSlot("Quovera_MainWindows::openPrintLayoutEditor");
}

printlayout::RenderContext Quovera_MainWindows::printLayoutContext()
{
    printlayout::RenderContext ctx;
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
