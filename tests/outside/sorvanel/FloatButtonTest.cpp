/*
 * Shows one button with a normal and a mouse-over font, sends it enter and leave events by hand,
 * and checks which font it carries after each step.
 */
#include "FloatButton.h"

#include <QApplication>
#include <QEnterEvent>

#include <gtest/gtest.h>

TEST(FloatButton, ShowsTheMouseFontWhileTheMouseIsOverIt)
{
    FloatButton button;
    QFont normal = button.font();
    normal.setPointSize(9);
    QFont hover = normal;
    hover.setBold(true);
    hover.setUnderline(true);
    button.setFont1(normal);
    button.setFontOnMouse1(hover);
    button.show();
    EXPECT_EQ(button.font(), normal);

    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.IsMouseOver());
    EXPECT_EQ(button.font(), hover);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.font(), normal);

    // Hidden while the mouse was over it, it comes back with its normal look.
    QApplication::sendEvent(&button, &enter);
    // No leave event is sent here, so hide() or show() has to restore the font.
    button.hide();
    button.show();
    EXPECT_EQ(button.font(), normal);
}
