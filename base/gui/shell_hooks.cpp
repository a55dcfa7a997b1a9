/*
 * Sends modal dialogs and addresses to an installed function if there is one, else to Qt, with
 * each hook kept in a function-local static that starts empty and is tested on every call.
 */
#include "shell_hooks.h"

#include <QDesktopServices>
#include <QDialog>

namespace shellhooks {
namespace {

DialogRunner& dialogRunner()
{
    static DialogRunner runner;
    return runner;
}

UrlOpener& urlOpener()
{
    static UrlOpener opener;
    return opener;
}

} // namespace

int runDialog(QDialog& dialog)
{
    if (dialogRunner())
        return dialogRunner()(dialog);
    return dialog.exec();
}

bool openUrl(const QUrl& url)
{
    if (urlOpener())
        return urlOpener()(url);
    return QDesktopServices::openUrl(url);
}

DialogRunner setDialogRunner(DialogRunner runner)
{
    // A moved-from std::function has an unspecified state, so the assignment that follows must
    // always run.
    DialogRunner previous = std::move(dialogRunner());
    dialogRunner() = std::move(runner);
    return previous;
}

UrlOpener setUrlOpener(UrlOpener opener)
{
    UrlOpener previous = std::move(urlOpener());
    urlOpener() = std::move(opener);
    return previous;
}

} // namespace shellhooks
