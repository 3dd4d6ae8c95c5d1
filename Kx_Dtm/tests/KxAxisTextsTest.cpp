// KxAxisTexts: station, radius and clothoid texts and point names from masks, against the notation tables of the
// alignment texts (expected texts written by hand from the notation's rules).

#include "axis/KxAxisTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Rounding works on the magnitude, so 0.5 at zero decimals becomes 0+001. The sign comes from the
// unrounded station, which is why -0.0004 still shows the minus as 0-000.000.
TEST(KxAxisTexts, StationTextsRoundHalfUpAndKeepTheNegativeMarker)
{
    struct Case
    {
        double station;
        // A non-zero strip drops trailing zeros of the fraction, and the point too when nothing
        // remains: 1000.0 at three decimals becomes 1+000.
        int decimals, strip;
        const char* text;
    };
    // A minus takes the place of the plus, and a second one leads the text from 1000 on. The
    // unrounded value decides that: -999.6 carries into the kilometre but stays 1-000, while
    // -1000.0 gives -1-000.
    const Case cases[] = {
        {0.0, 3, 0, "0+000.000"},
        {0.0, 0, 0, "0+000"},
        {5.5, 2, 0, "0+005.50"},
        {5.5, 2, 1, "0+005.5"},
        {1000.0, 3, 1, "1+000"},
        {12345.678, 3, 0, "12+345.678"},
        {123456789.1, 1, 0, "123456+789.1"},
        {999999.9996, 3, 0, "1000+000.000"},
        {999.9996, 3, 0, "1+000.000"},
        {999.9996, 3, 1, "1+000"},
        {0.5, 0, 0, "0+001"},
        {-12.5, 1, 0, "0-012.5"},
        {-1234.5, 1, 0, "-1-234.5"},
        {-0.0004, 3, 0, "0-000.000"},
        {-999.6, 0, 0, "1-000"},
        {-1000.0, 0, 0, "-1-000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxAxisTexts::FormatStation(c.station, c.decimals, c.strip), QString::fromLatin1(c.text))
            << c.station << " " << c.decimals;
}

TEST(KxAxisTexts, StationTextsReadBackWithTheSignBeforeThePoint)
{
    struct Case
    {
        const char* text;
        double station;
    };
    // A comma reads as the decimal point and an empty text as zero. The inner minus alone makes
    // the whole station negative, so 0-012.5 is -12.5.
    const Case cases[] = {
        {"12+345.678", 12345.678}, {"0-012.5", -12.5}, {"-1-234.5", -1234.5}, {"1,5", 1.5},
        {"0-000.500", -0.5},       {"", 0.0},          {"0-000.000", 0.0},    {"1+000", 1000.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(KxAxisTexts::ReadStation(QString::fromLatin1(c.text)), c.station) << c.text;
    // Every station text reads back to its rounded station.
    for (double station : {-98765.4321, -1000.0, -999.6, -0.25, 0.0, 0.0004, 17.125, 1234.56789, 999999.9996}) {
        for (int decimals : {0, 1, 3}) {
            const QString text = KxAxisTexts::FormatStation(station, decimals, 0);
            // Any count other than 0 or 1 gets the factor 1000, so adding another count to the
            // loop needs its own branch here.
            const double factor = decimals == 0 ? 1.0 : decimals == 1 ? 10.0 : 1000.0;
            // Rounds the magnitude half up and then restores the sign, as the formatter does:
            // -0.25 at one decimal gives floor(2.5 + 0.5) / 10, hence -0.3.
            const double rounded = std::copysign(std::floor(std::fabs(station) * factor + 0.5) / factor, station);
            EXPECT_NEAR(KxAxisTexts::ReadStation(text), rounded, 1e-9) << text.toStdString();
        }
    }
}

TEST(KxAxisTexts, RadiusClothoidAndXmlTexts)
{
    // With 0 as third argument the value is a curvature and gets inverted, 1 / 0.004 = 250; with 1
    // it is already the radius. The last argument switches the "R = " prefix.
    EXPECT_EQ(KxAxisTexts::FormatRadius(0.004, 2, 0, 1), QStringLiteral("R = 250.00"));
    EXPECT_EQ(KxAxisTexts::FormatRadius(0.0, 2, 0, 1), QStringLiteral("R = unendlich"));
    EXPECT_EQ(KxAxisTexts::FormatRadius(0.0, 2, 0, 0), QStringLiteral("unendlich"));
    // A radius this close to zero counts as a straight line, not as a tiny radius.
    EXPECT_EQ(KxAxisTexts::FormatRadius(1e-13, 3, 1, 0), QStringLiteral("unendlich"));
    EXPECT_EQ(KxAxisTexts::FormatRadius(-250.0, 3, 1, 0), QStringLiteral("-250.000"));
    EXPECT_EQ(KxAxisTexts::FormatRadius(250.0, 0, 1, 0), QStringLiteral("250"));
    EXPECT_EQ(KxAxisTexts::FormatRadius(-0.002, 1, 0, 0), QStringLiteral("-500.0"));
    EXPECT_EQ(KxAxisTexts::FormatClotho(141.42136, 4, 1), QStringLiteral("A = 141.4214"));
    EXPECT_EQ(KxAxisTexts::FormatClotho(80.0, 0, 0), QStringLiteral("80"));
    // 0.0004 would print as 0.000 at three decimals, so it becomes INF; 0.0011 still leaves 0.001.
    EXPECT_EQ(KxAxisTexts::FormatXMLRadius(0.0004, 3), QStringLiteral("INF"));
    EXPECT_EQ(KxAxisTexts::FormatXMLRadius(0.0011, 3), QStringLiteral("0.001"));
    EXPECT_EQ(KxAxisTexts::FormatXMLRadius(-350.5, 2), QStringLiteral("-350.50"));
    EXPECT_EQ(KxAxisTexts::FormatXMLRadius(0.0, 3), QStringLiteral("INF"));
}

TEST(KxAxisTexts, PointMaskKinds)
{
    struct Case
    {
        const char* mask;
        int kind;
    };
    // A star outranks S, and # outranks S. An S alone does not make a station mask, as P-S+SSS and
    // S.SS give 0.
    const Case cases[] = {
        {"*-L", 1},     {"P#", 2},   {"P###", 2}, {"SS+SSS", 3}, {"PSSSS", 3}, {"QP SS+SSS.ss", 3},
        {"P-S+SSS", 0}, {"P100", 0}, {"", 0},     {"S.SS", 0},   {"SS*", 1},   {"S#S", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxAxisTexts::GetPointMaskType(QString::fromLatin1(c.mask)), c.kind) << c.mask;
}

TEST(KxAxisTexts, PointNamesFromMasks)
{
    struct Case
    {
        const char* mask;
        const char* text;
        double station;
        long long number;
        int increment, maxLength;
        const char* name;
    };
    // Marks a missing station; a station mask then comes back unchanged, as the last case shows.
    const double unset = 1e100;
    // A single # takes the whole number, while a run of them is a fixed width: blanks fill 7 to "P
    // 7", and 1234 in ## keeps only 34. Only the first star receives the text; a further one
    // vanishes. An increment keeps leading zeros, P099 to P100, and may widen the number, 99 to
    // 100. At length 8 "P  1+234.6" loses its front, and the blank then leading is trimmed.
    const Case cases[] = {
        {"P100", "", unset, 0, 0, 16, "P100"},
        {"  P100", "", unset, 0, 1, 16, "P101"},
        {"P099", "", unset, 0, 1, 16, "P100"},
        {"99", "", unset, 0, 1, 16, "100"},
        {"*-L", "A1", unset, 0, 0, 16, "A1-L"},
        {"*-*L", "A1", unset, 0, 0, 16, "A1-L"},
        {"P#", "", unset, 7, 0, 16, "P7"},
        {"P#", "", unset, 1234, 0, 16, "P1234"},
        {"P###", "", unset, 7, 0, 16, "P  7"},
        {"P###X", "", unset, 42, 0, 16, "P 42X"},
        {"P##", "", unset, 1234, 0, 16, "P34"},
        {"SS+SSS.s", "", 1234.56, 0, 0, 16, "1+234.6"},
        {"P SS+SSS.s", "", 1234.56, 0, 0, 16, "P  1+234.6"},
        {"QP SS+SSS.ss", "", 99.5, 0, 0, 16, "QP  0+099.50"},
        {"P SS+SSS.s", "", 1234.56, 0, 0, 8, "1+234.6"},
        {"PSSSS", "", 12.0, 0, 0, 16, "P0012"},
        {"SSSS", "", 12.0, 0, 0, 16, "12"},
        {"SS+SSS", "", unset, 0, 0, 16, "SS+SSS"},
    };
    for (const Case& c : cases) {
        const QString name = KxAxisTexts::ConvertPointMask(QString::fromLatin1(c.mask), QString::fromLatin1(c.text),
                                                           c.station, c.number, c.increment, c.maxLength);
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.mask;
    }
}
} // namespace
