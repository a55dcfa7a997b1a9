/*
 * Runs the converter window, with a prompt service on the stack that is unregistered before it is
 * destroyed.
 */
#include "convert2quoveradialog.h"
#include "qt_prompt_service.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtPromptService promptService;
    setPromptService(&promptService);

    Convert2QuoveraDialog dialog;
    dialog.show();
    const int rc = app.exec();
    setPromptService(nullptr);
    return rc;
}
