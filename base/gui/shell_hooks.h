#pragma once
// Points where the main window hands work to the desktop: running a modal
// dialog and opening a web page or a local file. The program uses the real
// ones; tests install their own to answer dialogs and record what was opened.

#include <QUrl>

#include <functional>

class QDialog;

namespace shellhooks {

// Runs a modal dialog and returns its result (QDialog::Accepted or Rejected).
using DialogRunner = std::function<int(QDialog&)>;
// Opens an address with the desktop's default application; false on failure.
using UrlOpener = std::function<bool(const QUrl&)>;

int runDialog(QDialog& dialog);
bool openUrl(const QUrl& url);

// Replace the runner or opener; an empty function restores the default
// (QDialog::exec, QDesktopServices::openUrl). Each returns the previous one.
DialogRunner setDialogRunner(DialogRunner runner);
UrlOpener setUrlOpener(UrlOpener opener);

} // namespace shellhooks
