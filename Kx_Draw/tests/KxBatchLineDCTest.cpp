// KxBatchLineDC against the plain device context: the same drawing sequence gives the same pixels, whether the lines
// are gathered (one opaque solid pen) or go out at once (other pens), and shapes, fills and pen changes keep their
// order against the gathered lines.

#include "project/KxBatchLineDC.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <functional>
#include <random>
#include <vector>

namespace
{
using BatchDrawing = std::function<void(kxw::DC&)>;

// Draws one sequence onto a white image through either the gathering or the plain device context,
// under the same clip, and the tests compare the two images pixel by pixel. The drawings are
// repeatable, so any difference comes from the way the lines went out. Each comparison first
// counts coloured pixels in the plain image, since two blank images would be equal too.
QImage DrawBatchTestImage(const BatchDrawing& drawing, bool batched, const QRegion& clip = QRegion(5, 5, 100, 70))
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRegion(clip);
    if (batched) {
        // The context ends with this block, before the image is returned. In the "one pen" case
        // nothing follows the last line, so gathered lines must have gone out by then.
        KxBatchLineDC dc(&painter);
        drawing(dc);
    } else {
        kxw::DC dc(&painter);
        drawing(dc);
    }
    return image;
}

/// Short lines all over the image and across the clip's edges, with points and axis-parallel ones among them.
void DrawBatchTestLines(kxw::DC& dc, int seed)
{
    // The same seed gives the same lines in both runs, which the comparison depends on.
    std::mt19937 random(static_cast<unsigned>(seed));
    // Start points reach up to 10 pixels beyond the 120 by 90 image, so some lines cross its edges
    // or miss it.
    std::uniform_int_distribution<int> x(-10, 130), y(-10, 100), step(-6, 6);
    for (int i = 0; i < 300; ++i) {
        const QPoint from(x(random), y(random));
        dc.MoveTo(from);
        // For every third line the vertical step is 0, which makes it horizontal, or a point if
        // the horizontal step is 0 too.
        dc.LineTo(from + QPoint(step(random), i % 3 ? step(random) : 0));
    }
}

// One drawing sequence and the name that failures report it by.
struct BatchCase
{
    const char* what;
    BatchDrawing drawing;
};
} // namespace

TEST(KxBatchLineDCTest, DrawsThePixelsOfThePlainDeviceContext)
{
    const QColor red(200, 0, 0), blue(0, 0, 200);
    const std::vector<BatchCase> cases = {
        {"one pen", [](kxw::DC& dc) { DrawBatchTestLines(dc, 1); }},
        {"pen changes between lines",
         [&](kxw::DC& dc) {
             dc.SelectPen(QPen(red, 0));
             DrawBatchTestLines(dc, 2);
             dc.SelectPen(QPen(blue, 0));
             DrawBatchTestLines(dc, 3);
             // Back to the first pen: where lines cross, the later ones must lie on top, so the
             // red lines of both passes cannot be merged across the blue ones.
             dc.SelectPen(QPen(red, 0));
             DrawBatchTestLines(dc, 4);
         }},
        {"shapes and fills over and under lines",
         [&](kxw::DC& dc) {
             dc.SelectPen(QPen(red, 0));
             DrawBatchTestLines(dc, 5);
             // The shapes must cover the lines drawn before them and be covered by those after, so
             // gathered lines have to go out before each shape.
             dc.SelectBrush(QBrush(blue));
             dc.Ellipse(QRect(20, 20, 40, 30));
             dc.Polygon(QPolygon({QPoint(60, 10), QPoint(100, 40), QPoint(50, 60)}));
             dc.FillSolidRect(QRect(70, 50, 30, 20), QColor(0, 160, 0));
             DrawBatchTestLines(dc, 6);
         }},
        {"translucent pen",
         [](kxw::DC& dc) {
             // With alpha 90 a pixel crossed twice is darker than one crossed once, so overlaps
             // show up in the comparison.
             dc.SelectPen(QPen(QColor(0, 0, 255, 90), 0));
             DrawBatchTestLines(dc, 7);
         }},
        {"dashed pen and a wide pen",
         [&](kxw::DC& dc) {
             dc.SelectPen(QPen(red, 0, Qt::DashLine));
             DrawBatchTestLines(dc, 8);
             dc.SelectPen(QPen(blue, 3));
             DrawBatchTestLines(dc, 9);
         }},
    };
    for (const BatchCase& c : cases) {
        const QImage plain = DrawBatchTestImage(c.drawing, false);
        int inked = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                inked += plain.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        EXPECT_GT(inked, 200) << c.what << ": the lines are drawn";
        EXPECT_EQ(DrawBatchTestImage(c.drawing, true), plain) << c.what;
    }
}

TEST(KxBatchLineDCTest, LinesAcrossTheEdgesOfTwoClipRectanglesDrawThePixelsOfThePlainDeviceContext)
{
    // The strips a scrolled view draws: a column and a row, touching and apart.
    for (const QRegion& clip :
         {QRegion(0, 0, 30, 90) + QRegion(0, 60, 120, 30), QRegion(10, 10, 20, 20) + QRegion(50, 40, 40, 30)}) {
        const BatchDrawing drawing = [](kxw::DC& dc) {
            dc.SelectPen(QPen(QColor(200, 0, 0), 0));
            // Four seeds, 10 to 13, give 1200 lines, enough to cross the edges of both rectangles.
            for (int seed = 10; seed < 14; ++seed)
                DrawBatchTestLines(dc, seed);
        };
        const QImage plain = DrawBatchTestImage(drawing, false, clip);
        int inked = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                inked += plain.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        // A lower bound than in the other test, as these clips leave less area: 5400 and 1600
        // pixels against 7000.
        EXPECT_GT(inked, 100) << "the lines are drawn";
        EXPECT_EQ(DrawBatchTestImage(drawing, true, clip), plain);
    }
}
