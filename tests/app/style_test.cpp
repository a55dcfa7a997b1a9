/*
 * Switches one running application from the dark to the light style and checks the
 * application-wide palette and style name after each step.
 */
#include "app_style.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

TEST(AppStyle, DarkThenLightInOneRun)
{
    const QPalette before = QApplication::palette();

    applyStyleSelection(1, nullptr);
    QPalette p = QApplication::palette();
    EXPECT_EQ(p.color(QPalette::Window), QColor(53, 53, 53));
    EXPECT_EQ(p.color(QPalette::Base), QColor(25, 25, 25));
    EXPECT_EQ(p.color(QPalette::BrightText), QColor(Qt::red));
    EXPECT_EQ(p.color(QPalette::Link), QColor(42, 130, 218));
    EXPECT_NE(p.color(QPalette::ToolTipText), p.color(QPalette::ToolTipBase)) << "tool tips must be readable";
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));

    applyStyleSelection(2, nullptr);
    p = QApplication::palette();
    // The dark Window grey (53, 53, 53) has lightness 53, so a leftover dark palette fails this
    // bound.
    EXPECT_GT(p.color(QPalette::Window).lightness(), 150) << "choosing light leaves the dark palette";
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));

    // The palette is process-wide and would leak into later tests; the non-fatal EXPECT checks
    // above still reach this line.
    QApplication::setPalette(before);
}

} // namespace
