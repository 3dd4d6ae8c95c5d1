// Tests of the colour button: the colour with its two contrast lines and the sunken border as painted, and the
// repaint only for a change.

#include "framework/ui/KxColorCtrl.h"

#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

TEST(KxColorCtrlTest, PaintsTheColourTheContrastLinesAndASunkenBorder)
{
    KxColorCtrl button(33008);
    EXPECT_EQ(button.GetColor(), KxColorCtrl::kInitialColor);
    EXPECT_EQ(button.GetContrastColor(), KxColorCtrl::kInitialContrast);
    EXPECT_TRUE(button.text().isEmpty());
    button.resize(30, 16);
    ASSERT_TRUE(button.SetColors(0x0000FF, 0xFFFF00)); // red, contrast cyan (COLORREF 0x00BBGGRR)

    // Any pixel the button leaves unpainted stays black, which is neither the red face nor the
    // cyan lines.
    QImage image(button.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    button.render(&image);
    const QPalette& colours = button.palette();
    struct Case
    {
        int x;
        int y;
        QColor expected;
    };
    // Row 8 is halfway down the 16 pixel button, away from the top and bottom borders. At a width
    // of 30 the contrast lines are one pixel wide at x 12 and 14, with the face showing through at
    // 13. The border is two pixels deep: dark tones at 0 and 1, light tones at 29 and 28, which
    // makes it look sunken.
    const Case cases[] = {
        {7, 8, QColor(255, 0, 0)},
        {13, 8, QColor(255, 0, 0)},
        {20, 8, QColor(255, 0, 0)},
        {12, 8, QColor(0, 255, 255)},
        {14, 8, QColor(0, 255, 255)},
        {0, 8, colours.color(QPalette::Dark)},
        {1, 8, colours.color(QPalette::Shadow)},
        {29, 8, colours.color(QPalette::Light)},
        {28, 8, colours.color(QPalette::Midlight)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QColor(image.pixel(c.x, c.y)).rgb(), c.expected.rgb()) << c.x << "," << c.y;
}

TEST(KxColorCtrlTest, ChangesOnlyWhenAColourDiffers)
{
    KxColorCtrl button;
    EXPECT_TRUE(button.SetColors(0x123456, 0x000000));
    EXPECT_FALSE(button.SetColors(0x123456, 0x000000));
    // The face colour stays the same here, so a new contrast colour alone has to count as a
    // change.
    EXPECT_TRUE(button.SetColors(0x123456, 0xFFFFFF));
    EXPECT_EQ(button.GetContrastColor(), 0xFFFFFFu);
}
