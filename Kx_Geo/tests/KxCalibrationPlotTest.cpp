// The calibration diagram: its value ranges, ticks and captions by hand calculation of the sheet mapping, and the
// PNG it writes, checked by probing pixels where the frame, a measurement and empty paper must be.

#include "calib/KxCalibrationPlot.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
/// The texts of the plot with that alignment, in order.
QStringList PlotTextsAligned(const KxCalibrationPlot& plot, int align)
{
    QStringList texts;
    for (const KxCalibrationPlot::Text& t : plot.GetTexts())
        if (t.align == align) texts << t.text;
    return texts;
}

const KxCalibrationPlot::Text* FindPlotText(const KxCalibrationPlot& plot, const QString& text)
{
    for (const KxCalibrationPlot::Text& t : plot.GetTexts())
        if (t.text == text) return &t;
    return nullptr;
}
} // namespace

TEST(KxCalibrationPlot, TheRangeTakesTheAdditionConstantAndWholeMillimetres)
{
    struct Case
    {
        const char* what;
        std::vector<double> deviations;
        double add;
        double low, high;
    };
    const Case cases[] = {
        {"deviations around the constant", {-2.4, 1.3, 0.1}, 0.8, -3, 2},
        {"all deviations below the constant", {0.2, 0.5}, 1.7, 0, 2},
        {"the constant below all deviations", {1.2, 2.5}, -0.4, -1, 3},
        {"whole millimetres stay", {-2.0, 1.0}, 0.0, -2, 1},
        {"all one whole number: one millimetre of height", {1.0, 1.0}, 1.0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KxCalibrationPlot plot(QStringLiteral("TS"), c.add, 0, 0, std::vector<double>(c.deviations.size(), 50),
                                     c.deviations);
        EXPECT_EQ(plot.GetLow(), c.low);
        EXPECT_EQ(plot.GetHigh(), c.high);
        EXPECT_TRUE(std::isfinite(plot.SheetY(c.add)));
    }
}

TEST(KxCalibrationPlot, TicksAndCaptionsOfTheAxes)
{
    const KxCalibrationPlot plot(QStringLiteral("TS"), 0.8, 2.0, 0, {12.0, 130.5, 240.0}, {-2.4, 1.3, 0.4});
    // Distance labels below the axis, deviation labels left of it; "Soll-Ist" at the top of the axis.
    EXPECT_EQ(PlotTextsAligned(plot, 21), QStringList({"0", "100", "200"}));
    EXPECT_EQ(PlotTextsAligned(plot, 23), QStringList({"-3.0", "-2.0", "-1.0", "0.0", "1.0"}));
    const KxCalibrationPlot::Text* soll = FindPlotText(plot, QStringLiteral("Soll-Ist"));
    ASSERT_NE(soll, nullptr);
    EXPECT_DOUBLE_EQ(soll->y, 4.75 + 17); // dhi = 2 at the top of the diagram
    EXPECT_DOUBLE_EQ(soll->x, 3.5 + 0.7);
    const KxCalibrationPlot::Text* caption = FindPlotText(plot, QStringLiteral("Strecke (m)"));
    ASSERT_NE(caption, nullptr);
    EXPECT_DOUBLE_EQ(caption->x, 3.5 + 14 * 220 / 240.0); // 300 - 80 m
    EXPECT_DOUBLE_EQ(caption->y, 4.75 - 0.1);
    ASSERT_NE(FindPlotText(plot, QStringLiteral("Additionskonstante: 0.80 mm")), nullptr);
    ASSERT_NE(FindPlotText(plot, QStringLiteral("Maßstab: 2.00 mm/km")), nullptr);
    // The calibration line from (0, ADD) to (Dmax, ADD + PPM * Dmax / 1000), dashed: the last line.
    const KxCalibrationPlot::Line& line = plot.GetLines().back();
    EXPECT_EQ(line.style, 2);
    EXPECT_DOUBLE_EQ(line.y1, 4.75 + 17 * (0.8 + 3) / 5);
    EXPECT_DOUBLE_EQ(line.x2, 3.5 + 14);
    EXPECT_DOUBLE_EQ(line.y2, 4.75 + 17 * (0.8 + 0.48 + 3) / 5);
    ASSERT_EQ(plot.GetMarks().size(), 3u);
    EXPECT_DOUBLE_EQ(plot.GetMarks()[1].x, 3.5 + 14 * 130.5 / 240);
}

TEST(KxCalibrationPlot, WithoutDistancesTheAxisRunsTo100Metres)
{
    const KxCalibrationPlot plot(QStringLiteral("TS"), 0.5, 0, 0, {}, {});
    EXPECT_EQ(plot.GetMaxDistance(), 100.0);
    EXPECT_EQ(plot.GetLow(), 0.0);
    EXPECT_EQ(plot.GetHigh(), 1.0);
    EXPECT_TRUE(plot.GetMarks().empty());
}

TEST(KxCalibrationPlot, ThePngShowsFrameMarksAndEmptyPaper)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // 37 m and 0.6 mm: far from every tick, text and the calibration line (ADD 0, PPM 0 along the zero line).
    const KxCalibrationPlot plot(QStringLiteral("EDM3"), 0.0, 0.0, 27000, {37.0, 240.0}, {0.6, -1.7});
    const QString path = temp.filePath(QStringLiteral("calibration.png"));
    constexpr double ppcm = 20;
    ASSERT_TRUE(plot.WritePng(path, ppcm));
    QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 390);
    EXPECT_EQ(image.height(), 550);
    const auto dark = [&](double x, double y) {
        const QColor c =
            image.pixelColor(static_cast<int>(std::lround(x * ppcm)), static_cast<int>(std::lround((27.5 - y) * ppcm)));
        return c.lightness() < 128;
    };
    EXPECT_TRUE(dark(2, 13));   // left frame
    EXPECT_TRUE(dark(10, 25));  // title rule
    EXPECT_TRUE(dark(18.5, 5)); // right frame
    EXPECT_FALSE(dark(1, 13));  // outside the frame
    EXPECT_FALSE(dark(15, 21)); // inside the diagram, nothing there
    EXPECT_TRUE(dark(plot.GetMarks()[0].x, plot.GetMarks()[0].y));
    EXPECT_TRUE(dark(plot.GetMarks()[1].x, plot.GetMarks()[1].y));
    EXPECT_TRUE(dark(3.5, plot.SheetY(0.5)));                // deviation axis
    EXPECT_FALSE(dark(plot.SheetX(37.0), plot.SheetY(1.0))); // above the first mark
}
