// The editor's dialog commands: page setup, export and templates. Until their
// dialogs exist the commands say so in the status bar.
#include "print_layout_editor.h"

namespace printlayout {

void PrintLayoutEditor::pageSetup() { showStatus(tr("Page setup is not available yet."), 3000); }

void PrintLayoutEditor::exportLayout() { showStatus(tr("Export is not available yet."), 3000); }

void PrintLayoutEditor::saveAsTemplate() { showStatus(tr("Templates are not available yet."), 3000); }

void PrintLayoutEditor::manageTemplates() { showStatus(tr("Templates are not available yet."), 3000); }

} // namespace printlayout
