#include "platform_services.h"
#include "qt_prompt_service.h"
#include "quovera_mainwindows.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>

int main(int argc, char* argv[])
{
    attachParentConsole();

    // Qt 6 reads and writes 8-bit text as UTF-8 already.
    QApplication app(argc, argv);
    QtPromptService promptService;
    setPromptService(&promptService);

    int rc = 0;
    {
        QPixmap splashImage(QStringLiteral("://splash20270"));
        QSplashScreen splash(splashImage);
        splash.show();
        QGuiApplication::setWindowIcon(QIcon(QStringLiteral("://icons/iconaQuovera128.png")));

        Quovera_MainWindows window;
        window.show();
        window.showNormal();
        window.raise();
        window.activateWindow();
        // Once the event loop runs, bring the window in front of the splash
        // and of other programs also when the first activation was refused.
        QTimer::singleShot(0, &window, [&window] {
            window.showNormal();
            window.raise();
            window.activateWindow();
        });
        splash.finish(&window);
        QApplication::setStyle(QStringLiteral("fusion"));
        rc = QApplication::exec();
    }
    setPromptService(nullptr);
    return rc;
}
