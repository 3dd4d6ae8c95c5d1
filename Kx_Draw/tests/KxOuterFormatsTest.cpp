// The paper format file: lines that read and lines that do not, and the net size a format leaves for the frame
// (by hand from the defaults R1 = 1.0, R2 = 2.5, R5 = R6 = 0.5 and the grid margins R26 to R29 = 1.5).

#include "sheet/KxOuterFormats.h"

#include "sheet/KxParams.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace kxouterformatstest
{
// One row of the table below. When read is false the test stops before it looks at name, width and
// height, so rejected rows fill them with an empty text and zeros.
struct LineCase
{
    const char* line;
    bool read;
    const char* name;
    double width;
    double height;
};

class KxOuterFormatsLineTest : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(KxOuterFormatsLineTest, OnlyNamedPositiveSizesAreTaken)
{
    const LineCase c = GetParam();
    KxOuterFormats::Format format;
    // The row's text goes into the failure message because the test instances are told apart only
    // by their index.
    ASSERT_EQ(KxOuterFormats::ParseLine(QString::fromUtf8(c.line), format), c.read) << c.line;
    if (!c.read) return;
    EXPECT_EQ(format.name, QString::fromUtf8(c.name));
    EXPECT_DOUBLE_EQ(format.width, c.width);
    EXPECT_DOUBLE_EQ(format.height, c.height);
}

// The second row shows that spaces around all three fields are dropped. "nan" has a row of its own
// because number parsers may accept it, and a plain test for width <= 0 is false for NaN.
INSTANTIATE_TEST_SUITE_P(
    Lines, KxOuterFormatsLineTest,
    ::testing::Values(LineCase{"DIN A3 quer|42.0|29.7", true, "DIN A3 quer", 42.0, 29.7},
                      LineCase{" A4 | 21 | 29.7 ", true, "A4", 21.0, 29.7},
                      LineCase{"! DIN A3 quer|42.0|29.7", false, "", 0, 0}, LineCase{"", false, "", 0, 0},
                      LineCase{"A3|42.0", false, "", 0, 0}, LineCase{"A3|-42.0|29.7", false, "", 0, 0},
                      LineCase{"A3|0|29.7", false, "", 0, 0}, LineCase{"A3|breit|29.7", false, "", 0, 0},
                      LineCase{"A3|nan|29.7", false, "", 0, 0}, LineCase{"|42.0|29.7", false, "", 0, 0}));

TEST(KxOuterFormatsTest, TheFileGivesItsReadableLinesInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PLANFORM.DAT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four lines go in and two come out: the "!" line and "kaputt|x|1", whose width is no number,
    // are skipped without ending the read, so the A3 line behind them becomes entry 1.
    file.write("! Formate\nDIN A4 hoch|21.0|29.7\nkaputt|x|1\nDIN A3 quer|42.0|29.7\n");
    // Closing writes the buffered text to disk before Load opens the same path by itself.
    file.close();
    const std::vector<KxOuterFormats::Format> formats = KxOuterFormats::Load(path);
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_EQ(formats[0].name, QStringLiteral("DIN A4 hoch"));
    EXPECT_EQ(formats[1].name, QStringLiteral("DIN A3 quer"));
    // A missing file gives an empty list.
    EXPECT_TRUE(KxOuterFormats::Load(dir.filePath(QStringLiteral("FEHLT.DAT"))).empty());
}

TEST(KxOuterFormatsTest, TheNetSizeLeavesTheMarginsAndTheGridMargins)
{
    KxParams params(KxParams::kPlanFrame);
    params.InitParameters(0, 0);
    double width = 0.0, height = 0.0;
    ASSERT_TRUE(KxOuterFormats::NetSize({QStringLiteral("A3"), 42.0, 29.7}, params, &width, &height));
    // No grid margin counts yet: 42.0 - 3.5 = 38.5 wide and 29.7 - 1.0 = 28.7 high.
    EXPECT_NEAR(width, 42.0 - 1.0 - 2.5, 1e-12);
    EXPECT_NEAR(height, 29.7 - 0.5 - 0.5, 1e-12);
    // SetValue counts from 0, so R32 has index 31. Each direction now loses 1.5 on both sides as
    // well, which leaves 35.5 by 25.7.
    params.SetValue(31, 0x20000000u); // R32: the inner frame is drawn, so there is a grid margin
    ASSERT_TRUE(KxOuterFormats::NetSize({QStringLiteral("A3"), 42.0, 29.7}, params, &width, &height));
    EXPECT_NEAR(width, 42.0 - 3.5 - 3.0, 1e-12);
    EXPECT_NEAR(height, 29.7 - 1.0 - 3.0, 1e-12);
    // 3.0 - 3.5 is already negative before the grid margins are taken off. The height alone would
    // fit, so one bad direction is enough to refuse the format.
    EXPECT_FALSE(KxOuterFormats::NetSize({QStringLiteral("klein"), 3.0, 29.7}, params, &width, &height))
        << "narrower than R1 + R2";
}
} // namespace kxouterformatstest
