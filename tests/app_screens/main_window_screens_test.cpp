// Pictures of the main window on a real X display, in the light and the dark
// style. They are written beside the test ("main_window_light.png",
// "main_window_dark.png") for a person to look at; the test checks that the
// window and its menu bar carry the colours of the style.
#include "quovera_mainwindows.h"
#include "ui_quovera_mainwindows.h"
#include "user_settings.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage snapshot(Quovera_MainWindows& w)
{
    w.resize(1100, 700);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(50);
    return w.grab().toImage();
}

int lightness(const QImage& img, QPoint p)
{
    return img.pixelColor(p).lightness();
}

TEST(MainWindowScreens, LightAndDarkStyles)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/Quovera_TMP")));
    UserSettings s((home.path() + QStringLiteral("/Quovera_TMP/Quovera_settings.xml")).toStdString());
    s.app_style = 2;
    ASSERT_TRUE(s.save());

    const QPalette lightPalette = QApplication::palette();
    {
        Quovera_MainWindows w;
        const QImage light = snapshot(w);
        ASSERT_FALSE(light.isNull());
        EXPECT_TRUE(light.save(QStringLiteral("main_window_light.png")));
        const QPoint inMenuBar = w.form()->menuBar->geometry().bottomRight() - QPoint(5, 5);
        EXPECT_GT(lightness(light, inMenuBar), 150);
    }
    s.app_style = 1; // the dark style, as the user chooses it in the settings
    ASSERT_TRUE(s.save());
    {
        Quovera_MainWindows w;
        const QImage dark = snapshot(w);
        EXPECT_TRUE(dark.save(QStringLiteral("main_window_dark.png")));
        const QPoint inMenuBar = w.form()->menuBar->geometry().bottomRight() - QPoint(5, 5);
        EXPECT_LT(lightness(dark, inMenuBar), 100);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));
        EXPECT_EQ(QApplication::palette().color(QPalette::Link), QColor(42, 130, 218));
        EXPECT_NE(QApplication::palette().color(QPalette::Disabled, QPalette::Text),
                  QApplication::palette().color(QPalette::Active, QPalette::Text));

        QMenu* file = w.form()->menuFile;
        file->popup(w.mapToGlobal(QPoint(10, 30)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
        EXPECT_TRUE(file->grab().save(QStringLiteral("main_window_file_menu_dark.png")));
        file->hide();
    }
    QApplication::setPalette(lightPalette);
    qputenv("HOME", savedHome);
}

} // namespace
