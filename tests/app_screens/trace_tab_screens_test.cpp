// Pictures of the traces tab with three example shots loaded, in the light
// and the dark style, written beside the test ("traces_tab_light.png",
// "traces_tab_dark.png"). The test checks that the seismogram and the
// traveltime curves carry drawn content in the colours of the style.
#include "../app/example_shots.h"

#include "user_settings.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QTest>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Share of pixels of a widget's picture that differ from its background.
double drawnShare(const QImage& img, QColor background)
{
    int drawn = 0;
    int total = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            const QColor c = img.pixelColor(x, y);
            ++total;
            if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                    std::abs(c.blue() - background.blue()) >
                30)
                ++drawn;
        }
    return total ? static_cast<double>(drawn) / total : 0.0;
}

void snapAndCheck(int style, const char* file, bool dark)
{
    QTemporaryDir home;
    QTemporaryDir data;
    ASSERT_TRUE(home.isValid());
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/Quovera_TMP")));
    UserSettings s((home.path() + QStringLiteral("/Quovera_TMP/Quovera_settings.xml")).toStdString());
    s.app_style = style;
    ASSERT_TRUE(s.save());
    ScriptedPromptService prompter;
    ScopedPromptService scope(&prompter);
    const QPalette saved = QApplication::palette();
    {
        Quovera_MainWindows w;
        w.resize(1280, 860);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        loadExampleShots(w, prompter, data, {"shot_01.sg2", "shot_03.sg2", "shot_05.sg2"});
        Ui_Quovera_MainWindows& f = *w.form();
        // Picks along straight first-arrival lines, for the curves and the marks.
        for (TravelTime& tt : w.tomoDoc.ttArray) {
            const std::vector<Point2D>& spread = w.tomoDoc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
            for (std::size_t i = 0; i < tt.ttMisurati.size(); ++i)
                tt.ttMisurati[i] = 0.004 + std::fabs(spread[i].x - tt.shotPos2d.x) / 700.0;
        }
        w.refreshPickViews();
        f.tabWidget->setCurrentIndex(0);
        // The traces fill the scroll area's width.
        QMetaObject::invokeMethod(&w, "updateWindowZooming");
        QTest::qWait(50);
        const QImage window = w.grab().toImage();
        EXPECT_TRUE(window.save(QString::fromLatin1(file)));

        const QImage seismogram = f.widget_3->grab().toImage();
        const QColor background = f.widget_3->palette().color(QPalette::Window);
        EXPECT_EQ(seismogram.pixelColor(3, 3), dark ? background : QColor(Qt::white));
        EXPECT_GT(drawnShare(seismogram, seismogram.pixelColor(3, 3)), 0.03);
        EXPECT_GT(f.widget_3->width(), 400);

        const QImage curves = f.travelTimePreview->grab().toImage();
        EXPECT_GT(drawnShare(curves, curves.pixelColor(3, 3)), 0.01);
        if (dark) {
            EXPECT_LT(seismogram.pixelColor(3, 3).lightness(), 100);
        }
    }
    QApplication::setPalette(saved);
    qputenv("HOME", savedHome);
}

TEST(TraceTabScreens, LightStyle)
{
    snapAndCheck(2, "traces_tab_light.png", false);
}

TEST(TraceTabScreens, DarkStyle)
{
    snapAndCheck(1, "traces_tab_dark.png", true);
}

} // namespace
