#include "quovera_mainwindows.h"

#include "logger.h"

// Print layout actions.

void Quovera_MainWindows::openPrintLayoutEditor()
{
    logSlot("Quovera_MainWindows::openPrintLayoutEditor");
}

