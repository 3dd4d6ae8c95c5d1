// KxDxfText: the first baseline of paragraph texts by attachment point (the format's cases: attachment 1 at
// (100, 200) with height 2.5 has its baseline at (100, 197.5); attachment 7 with three lines lies 2 · 5/3 · h up;
// at scale 0.001 the baseline lies h·s below the scaled insertion point), turned with the text's angle; wrapping
// against the reference width with a measure of fixed character width; the lean and background of texts.

#include "dxf/KxDxfText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxdxftexttest
{
TEST(KxDxfTextTest, TheFirstBaselineByAttachmentPoint)
{
    const double h = 2.5;
    const double spacing = 5.0 / 3.0 * h;
    struct Case
    {
        int attachment;
        int lines;
        double angle;
        double x, y;
        int alignment;
    };
    const Case cases[] = {
        {1, 1, 0, 100, 197.5, 11},
        {2, 4, 0, 100, 197.5, 12},
        {3, 1, 0, 100, 197.5, 13},
        {4, 3, 0, 100, 200 + spacing, 11},
        {5, 1, 0, 100, 200, 12},
        {6, 2, 0, 100, 200 + spacing / 2, 13},
        {7, 3, 0, 100, 200 + 2 * spacing, 11},
        {9, 1, 0, 100, 200, 13},
        {1, 1, 90, 102.5, 200, 11},              // down across the angle: to the right
        {7, 3, 90, 100 - 2 * spacing, 200, 11},  // up across the angle: to the left
        {0, 3, 0, 100, 200, 11},
        {10, 3, 0, 100, 200, 11},
    };
    for (const Case& c : cases) {
        const KxDxfTextPlacement p = KxDxfText::MTextPlacement(c.attachment, 100, 200, h, c.angle, c.lines);
        // Within 1e-8: the angle goes through the suite's degree constant 57.2957795.
        EXPECT_NEAR(p.x, c.x, 1e-8) << c.attachment << ' ' << c.angle;
        EXPECT_NEAR(p.y, c.y, 1e-8) << c.attachment << ' ' << c.angle;
        EXPECT_EQ(p.alignment, c.alignment) << c.attachment;
    }
    // At scale s the moved point is scaled once: the baseline lies h·s below the scaled insertion point.
    const double s = 0.001;
    const KxDxfTextPlacement p = KxDxfText::MTextPlacement(1, 100, 200, h, 0, 1);
    EXPECT_NEAR(p.y * s, 200 * s - h * s, 1e-12);
}

TEST(KxDxfTextTest, LinesWrappedOnlyBelowTheReferenceWidth)
{
    const KxDxfConversion::Measure fixed = [](const QString& text) { return 1000.0 * text.size(); };
    struct Case
    {
        const char* text;
        double height, width;
        int lines;
        const char* result;
    };
    const Case cases[] = {
        {"eins zwei drei", 1, 10, 2, "eins zwei \r\ndrei"},
        {"eins zwei drei", 1, 0, 1, "eins zwei drei"},      // reference width 0: not wrapped
        {"eins\\Pzwei", 1, 0, 1, "eins\r\nzwei"},          // codes converted, not counted without wrapping
        {"%%c5 mm", 1, 100, 1, "\u00f85 mm"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        int lines = 0;
        EXPECT_FALSE(KxDxfText::MTextLines(text, c.height, c.width, fixed, &lines)) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.result)) << c.text;
    }
}

TEST(KxDxfTextTest, LeanAndBackground)
{
    EXPECT_EQ(KxDxfText::FontStyle(15.0), 2);
    EXPECT_DOUBLE_EQ(KxDxfText::Slant(15.0), 75.0);
    EXPECT_EQ(KxDxfText::FontStyle(0.0), 0);
    EXPECT_DOUBLE_EQ(KxDxfText::Slant(0.0), 90.0);
    struct Case
    {
        int fill;
        int drawing, block;
        std::uint32_t blockColour;
    };
    const Case cases[] = {{0, 1, 1, 0xFFFFFF}, {1, 0, 0, 255}, {2, 0, 0, 0xFFFFFF}, {3, 2, 3, 0xFFFFFF}, {-1, 0, 0, 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(KxDxfText::DrawingBackgroundMode(c.fill), c.drawing) << c.fill;
        EXPECT_EQ(KxDxfText::BlockBackgroundMode(c.fill), c.block) << c.fill;
        EXPECT_EQ(KxDxfText::BlockBackgroundColor(c.fill, 255), c.blockColour) << c.fill;
    }
}
} // namespace kxdxftexttest
