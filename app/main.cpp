#include "qt_prompt_service.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtPromptService promptService;
    setPromptService(&promptService);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("QuoveraStudio"));
    window.resize(1280, 800);
    window.show();
    const int rc = app.exec();
    setPromptService(nullptr);
    return rc;
}
