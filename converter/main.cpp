#include "qt_prompt_service.h"

#include <QApplication>
#include <QDialog>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtPromptService promptService;
    setPromptService(&promptService);

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Convert2Quovera"));
    dialog.show();
    const int rc = app.exec();
    setPromptService(nullptr);
    return rc;
}
