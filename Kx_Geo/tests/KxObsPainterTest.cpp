// KxObsPainter: observation pictures painted into an image without antialiasing - which halves of the line, which
// marks appear where, and none on short segments or at small sizes.

#include "obsmodel/KxObsPainter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace paintertest {
/// Paints on white with a black pen and brush; `paint` gets the painter.
template <class F>
QImage Painted(F paint)
{
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    paint(painter);
    painter.end();
    return image;
}

bool Inked(const QImage& image, int x, int y)
{
    return image.pixel(x, y) != QColor(Qt::white).rgb();
}

/// Inked pixels off the row y = 50 (the marks of a horizontal segment).
int MarkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += y != 50 && Inked(image, x, y);
    return count;
}
} // namespace paintertest

TEST(KxObsPainter, HalvesAndMarksOfEachKind)
{
    const QPoint from(10, 50), to(110, 50); // middle 60, length 100
    struct Case
    {
        const char* what;
        int mode;
        unsigned flags;
        bool levelled;
        bool nearHalf, farHalf;
        QPoint inked;    ///< a pixel of the mark (0, 0: no mark expected)
        QPoint notInked; ///< a pixel the mark must leave white
    } cases[] = {
        // size 2: n = 4, w = 4; tick at x = 56 from y = 44 to 56
        {"distance tick", 1, 1, false, false, false, {56, 45}, {57, 45}},
        // arrow from the tip x = 56 back to x = 56 - 20 = 36, 4 pixels wide
        {"direction arrow", 2, 2, false, true, false, {40, 52}, {60, 53}},
        {"far half of a direction", 34, 2, false, false, true, {0, 0}, {40, 52}},
        // hook: t = 6, h = 4, w' = 4: x = 52 to 56 at y = 44, then down to y = 56 at x = 56
        {"height hook", 4, 4, false, false, false, {56, 55}, {50, 44}},
        {"levelled height: whole line in the second pass", 36, 4, true, true, true, {0, 0}, {56, 55}},
        {"levelled height has no hook", 4, 4, true, false, false, {0, 0}, {56, 55}},
        {"zenith near half", 8, 8, false, true, false, {0, 0}, {40, 52}},
        {"kind not asked", 1, 2, false, false, false, {0, 0}, {56, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = paintertest::Painted([&](QPainter& p) {
            KxObsPainter::DrawObsSymbol(p, from, to, 2.0, c.mode, c.flags, c.levelled);
        });
        EXPECT_EQ(paintertest::Inked(image, 30, 50), c.nearHalf);
        EXPECT_EQ(paintertest::Inked(image, 90, 50), c.farHalf);
        if (c.inked != QPoint(0, 0)) {
            EXPECT_TRUE(paintertest::Inked(image, c.inked.x(), c.inked.y()));
        } else {
            EXPECT_EQ(paintertest::MarkPixels(image), 0);
        }
        EXPECT_FALSE(paintertest::Inked(image, c.notInked.x(), c.notInked.y()));
    }
}

TEST(KxObsPainter, NoMarksOnShortSegmentsOrAtSmallSizes)
{
    struct Case
    {
        QPoint to;
        double size;
    } cases[] = {{{41, 50}, 2.0}, {{110, 50}, 0.4}};
    for (const Case& c : cases) {
        const QImage image = paintertest::Painted([&](QPainter& p) {
            KxObsPainter::DrawObsSymbol(p, QPoint(10, 50), c.to, c.size, 7, 7, false);
            KxObsPainter::DrawObsLine(p, QPoint(10, 50), c.to, c.size);
        });
        EXPECT_TRUE(paintertest::Inked(image, 20, 50)); // the lines themselves
        EXPECT_EQ(paintertest::MarkPixels(image), 0) << c.size;
    }
}

TEST(KxObsPainter, BaselineStrokeCrossesTheMiddle)
{
    // n = 4, w = 4: stroke from (60, 42) to (52, 58)
    const QImage image = paintertest::Painted(
        [](QPainter& p) { KxObsPainter::DrawObsLine(p, QPoint(10, 50), QPoint(110, 50), 2.0); });
    EXPECT_TRUE(paintertest::Inked(image, 100, 50));
    EXPECT_TRUE(paintertest::Inked(image, 60, 42));
    EXPECT_TRUE(paintertest::Inked(image, 52, 58));
    EXPECT_FALSE(paintertest::Inked(image, 52, 42));
}
