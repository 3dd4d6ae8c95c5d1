// The instrument sketch of the instrument dialogs rendered into an image: the drawing fills the rectangle of its
// design units, and only the highlights of the rows h1 to h3 add a red dimension, each a different one.
#include "tachy/ui/KxInstrumentSketchCtrl.h"

#include "KxSketchPixels.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace
{
using Rendered = kxsketchtest::SketchPixels;

Rendered Render(int highlight)
{
    KxInstrumentSketchCtrl sketch([highlight] { return highlight; });
    QImage image(100, 100, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        sketch.Paint(painter, image.size(), 1.0);
    }
    return kxsketchtest::Classify(image);
}

TEST(KxInstrumentSketch, DrawsTheInstrumentAndOnlyTheHeightMarks)
{
    const Rendered plain = Render(-3);
    // The polylines reach from (21, 12) to (63, 93) in design units.
    EXPECT_EQ(plain.black, QRect(QPoint(21, 12), QPoint(63, 93)));
    EXPECT_TRUE(plain.red.isEmpty());
    EXPECT_TRUE(Render(10).red.isEmpty()) << "row 13, the zenith sigma, marks nothing";
    EXPECT_TRUE(Render(14).red.isEmpty());
    const Rendered h1 = Render(11);
    const Rendered h2 = Render(12);
    const Rendered h3 = Render(13);
    ASSERT_FALSE(h1.red.isEmpty());
    ASSERT_FALSE(h2.red.isEmpty());
    ASSERT_FALSE(h3.red.isEmpty());
    // h1 spans from the tilting axis (50) to the base (86), h2 from the distance meter's axis (34), h3 sits above.
    EXPECT_EQ(h1.red.top(), 50);
    EXPECT_EQ(h2.red.top(), 34);
    EXPECT_LT(h3.red.top(), 12);
    EXPECT_EQ(h1.red.bottom(), 86);
}
} // namespace
