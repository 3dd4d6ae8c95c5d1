// Tests of the page layout of a printed drawing sheet: the page grid (the smallest that covers the print), the print scales of
// the three scale modes, the position of a one-page print for each of the seven alignments, the printer factors
// and the paper cut to the printed extent. The expected numbers are worked by hand from the sheet, window and page
// sizes given in each case.

#include "engine/KxDrawPrintLayout.h"

#include <gtest/gtest.h>

namespace
{
/// A4 at 300 dots per inch: 210 x 297 mm, 2480 x 3508 pixels.
KxDrawPrintLayout::Input PrintLayoutA4(double width, double height, int scaleMode, int orientation)
{
    KxDrawPrintLayout::Input in;
    in.scaleMode = scaleMode;
    in.orientation = orientation;
    in.planWidth = width;
    in.planHeight = height;
    in.pageMm = QSizeF(210.0, 297.0);
    in.pagePixels = QSize(2480, 3508);
    return in;
}
} // namespace

TEST(KxDrawPrintLayoutTest, PageGridIsTheSmallestThatCoversThePrint)
{
    struct Case
    {
        const char* name;
        double width;
        double height;
        int scaleMode;
        int orientation;
        double zoom;
        int pagesX;
        int pagesY;
    };
    const Case cases[] = {
        // 60 / 21 = 2.86 -> 3, 40 / 29.7 = 1.35 -> 2.
        {"true scale portrait", 60.0, 40.0, KxDrawPrintLayout::kTrueScale, 1, 1.0, 3, 2},
        // Landscape turns the page: 60 / 29.7 = 2.02 -> 3, 40 / 21 = 1.9 -> 2.
        {"true scale landscape", 60.0, 40.0, KxDrawPrintLayout::kTrueScale, 2, 1.0, 3, 2},
        // A plan exactly one page wide and high gets one page, exactly two pages wide two columns.
        {"exactly one page", 21.0, 29.7, KxDrawPrintLayout::kTrueScale, 1, 1.0, 1, 1},
        {"exactly two pages", 42.0, 29.7, KxDrawPrintLayout::kTrueScale, 1, 1.0, 2, 1},
        // 2.4 x 1.6 pages: 3 x 2, the plan's last part not dropped.
        {"2.4 x 1.6 pages", 2.4 * 21.0, 1.6 * 29.7, KxDrawPrintLayout::kTrueScale, 1, 1.0, 3, 2},
        {"below one page", 20.9, 29.6, KxDrawPrintLayout::kTrueScale, 1, 1.0, 1, 1},
        // At the screen's zoom 0.5: 30 x 20 cm, 30 / 21 -> 2, 20 / 29.7 -> 1.
        {"current scale", 60.0, 40.0, KxDrawPrintLayout::kCurrentScale, 1, 0.5, 2, 1},
        {"fitted", 600.0, 400.0, KxDrawPrintLayout::kFitted, 1, 1.0, 1, 1},
        // A1 landscape on A4 landscape: 84.1 / 29.7 = 2.83 -> 3, 59.4 / 21 = 2.83 -> 3.
        {"A1 on A4 landscape", 84.1, 59.4, KxDrawPrintLayout::kTrueScale, 2, 1.0, 3, 3},
    };
    for (const Case& c : cases) {
        KxDrawPrintLayout::Input in = PrintLayoutA4(c.width, c.height, c.scaleMode, c.orientation);
        in.zoomX = in.zoomY = c.zoom;
        const KxDrawPrintLayout::Result r = KxDrawPrintLayout::Compute(in);
        EXPECT_EQ(r.pagesX, c.pagesX) << c.name;
        EXPECT_EQ(r.pagesY, c.pagesY) << c.name;
    }
}

TEST(KxDrawPrintLayoutTest, ScalesPrintedSizeAndPrinterFactors)
{
    // True scale: 2480 pixels over 21 cm.
    KxDrawPrintLayout::Result r = KxDrawPrintLayout::Compute(PrintLayoutA4(60.0, 40.0, 0, 1));
    EXPECT_DOUBLE_EQ(r.scaleX, 1.0);
    EXPECT_NEAR(r.cmToPixelX, 2480.0 / 21.0, 1e-9);
    EXPECT_NEAR(r.cmToPixelY, 3508.0 / 29.7, 1e-9);
    EXPECT_DOUBLE_EQ(r.printWidth, 60.0);
    EXPECT_DOUBLE_EQ(r.marginX, KxDrawPrintLayout::kNoMargin); // several pages: no alignment

    // Fitted: min(29.7 / 40, 21 / 60) = 0.35.
    r = KxDrawPrintLayout::Compute(PrintLayoutA4(60.0, 40.0, KxDrawPrintLayout::kFitted, 1));
    EXPECT_NEAR(r.scaleX, 0.35, 1e-12);
    EXPECT_NEAR(r.scaleY, 0.35, 1e-12);
    EXPECT_NEAR(r.cmToPixelX, 2480.0 * 0.35 / 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(r.printWidth, 60.0);

    // Current scale: the printed size is the sheet times the zoom.
    KxDrawPrintLayout::Input in = PrintLayoutA4(60.0, 40.0, KxDrawPrintLayout::kCurrentScale, 1);
    in.zoomX = 0.5;
    in.zoomY = 0.25;
    r = KxDrawPrintLayout::Compute(in);
    EXPECT_DOUBLE_EQ(r.printWidth, 30.0);
    EXPECT_DOUBLE_EQ(r.printHeight, 10.0);
    EXPECT_DOUBLE_EQ(r.scaleY, 0.25);

    // The current window: 400 x 300 pixels at 40 pixels per cm and zoom 2 are 5 x 3.75 plan cm.
    in = PrintLayoutA4(60.0, 40.0, KxDrawPrintLayout::kTrueScale, 1);
    in.extent = KxDrawPrintLayout::kCurrentWindow;
    in.zoomX = in.zoomY = 2.0;
    in.client = QSize(400, 300);
    in.pixelPerCm = 40.0;
    r = KxDrawPrintLayout::Compute(in);
    EXPECT_DOUBLE_EQ(r.printWidth, 5.0);
    EXPECT_DOUBLE_EQ(r.printHeight, 3.75);
    EXPECT_EQ(r.pagesX * r.pagesY, 1);
}

// A plan of 10 x 5 cm on A4 portrait at true scale; m = 0.1 cm.
TEST(KxDrawPrintLayoutTest, OnePagePrintSitsWhereTheAlignmentSays)
{
    struct Case
    {
        int align;
        double marginX;
        double marginY;
    };
    // Left 0.1, middle (21 - 10) / 2 = 5.5, right 21 - 10.1 = 10.9; top 0.1, middle (29.7 - 5) / 2 = 12.35,
    // bottom 29.7 - 5.1 = 24.6.
    const Case cases[] = {{0, 0.1, 0.1},  {1, 0.1, 12.35},  {2, 0.1, 24.6}, {3, 5.5, 12.35},
                          {4, 10.9, 0.1}, {5, 10.9, 12.35}, {6, 10.9, 24.6}};
    for (const Case& c : cases) {
        KxDrawPrintLayout::Input in = PrintLayoutA4(10.0, 5.0, 0, 1);
        in.align = c.align;
        const KxDrawPrintLayout::Result r = KxDrawPrintLayout::Compute(in);
        EXPECT_NEAR(r.marginX, c.marginX, 1e-9) << "align " << c.align;
        EXPECT_NEAR(r.marginY, c.marginY, 1e-9) << "align " << c.align;
    }

    // The current window of 5 x 3.75 cm keeps the margin inside its middle: (21 - 5.1) / 2 = 7.95,
    // (29.7 - 3.85) / 2 = 12.925; "Links mittig" is left and middle there too.
    KxDrawPrintLayout::Input window = PrintLayoutA4(60.0, 40.0, 0, 1);
    window.extent = KxDrawPrintLayout::kCurrentWindow;
    window.zoomX = window.zoomY = 2.0;
    window.client = QSize(400, 300);
    window.pixelPerCm = 40.0;
    window.align = 3;
    KxDrawPrintLayout::Result r = KxDrawPrintLayout::Compute(window);
    EXPECT_NEAR(r.marginX, 7.95, 1e-9);
    EXPECT_NEAR(r.marginY, 12.925, 1e-9);
    window.align = 1;
    r = KxDrawPrintLayout::Compute(window);
    EXPECT_NEAR(r.marginX, 0.1, 1e-9);
    EXPECT_NEAR(r.marginY, 12.925, 1e-9);
}

TEST(KxDrawPrintLayoutTest, AdaptedPaperIsThePrintedExtentPlusTwoMillimetres)
{
    // 84.1 cm are 8410 tenths of a millimetre (not 8409 from a truncated 8409.99...), + 20 -> 843 mm.
    EXPECT_EQ(KxDrawPrintLayout::AdaptedPaperMm(84.1, 59.4), QSize(843, 596));
    EXPECT_EQ(KxDrawPrintLayout::AdaptedPaperMm(60.0, 40.0), QSize(602, 402));
    EXPECT_EQ(KxDrawPrintLayout::AdaptedPaperMm(0.0, 0.0), QSize(2, 2));
}

TEST(KxDrawPrintLayoutTest, PageTurnsToTheOrientation)
{
    EXPECT_EQ(KxDrawPrintLayout::Oriented(QSizeF(297, 210), 1), QSizeF(210, 297));
    EXPECT_EQ(KxDrawPrintLayout::Oriented(QSizeF(210, 297), 2), QSizeF(297, 210));
    EXPECT_EQ(KxDrawPrintLayout::Oriented(QSizeF(297, 210), 0), QSizeF(297, 210));
    EXPECT_EQ(KxDrawPrintLayout::Oriented(QSizeF(200, 200), 2), QSizeF(200, 200));
}
