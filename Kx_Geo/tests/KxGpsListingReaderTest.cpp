// KxGpsListingReader: the receiver listings (Ashtech, Sercel, Topcon TS?, WaSoft WA1) read into the conversion
// table from the fixtures in data/gpsformats; positions against PROJ cct and GeographicLib CartConvert (README).

#include "gps/KxGpsListingReader.h"
#include "KxGpsReaderTestSupport.h"

#include <cmath>

namespace kxgpslistingtest
{
using namespace kxgpsreadertest;

// Runs the four listing readers through ReadInto, on a fixture or on a small text written to a
// temporary folder, and compares the resulting table rows with known positions, vectors, sigmas,
// heights and times. The two angle parsers are also called directly, since a wrong sign or
// separator is easier to see there than in a geocentric position. A value that the listing lacks
// must stay "not given", which IsGiven tells apart from zero. Small written texts cover what a
// fixture does not: open blocks, missing sections, impossible heights and overlong names.
TEST(KxGpsListingReader, AshtechBlockGivesReferencePositionHeightsAndTimes)
{
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    ASSERT_TRUE(ReadInto(table, &KxGpsListingReader::ReadAshtech, {Fixture("ashtech.v")}));
    ASSERT_EQ(table.GetCount(), 1);
    const KxGpsBaselineRow& row = table.GetRow(0);
    EXPECT_EQ(row.refName, QStringLiteral("REF1"));
    EXPECT_EQ(row.roverName, QStringLiteral("P100"));
    ExpectPosition(row, kRef1);
    ExpectVector(row, 123.4567, -234.5678, 45.6789);
    ExpectSigmas(row, 0.0012, 0.0013, 0.0014);
    // The slant height is the hypotenuse and the antenna radius one leg, so the vertical height is
    // the root of 2.56 - 0.04 = 2.52, about 1.587 m.
    EXPECT_NEAR(row.heights[0], std::sqrt(1.6 * 1.6 - 0.2 * 0.2), 1e-12); // slant and radius
    EXPECT_NEAR(row.heights[1], 1.5, 1e-12);
    // 31 + 29 + 15 = 75, hence 15 March.
    EXPECT_NEAR(row.start, Day(2024, 3, 15, 8, 15, 30), 1e-8); // day 75 of a leap year
    EXPECT_NEAR(row.end, Day(2024, 3, 15, 10, 15, 30), 1e-8);
    EXPECT_FALSE(KxGPSfile::IsGiven(row.ratio));
}

TEST(KxGpsListingReader, AshtechAnglesTakeTheHemisphereLetterAtOffsetSeven)
{
    // Both labels are padded to the same width, so the hemisphere letter is at index 7 whether the
    // field starts with LONG or LAT. The degrees may follow it without a blank, as in W170. S and
    // W turn the sign of the whole angle: S 33 52 04 is -(33 + 0.866667 + 0.001111) = -33.867778.
    struct Case
    {
        const char* field;
        double degrees;
    } const cases[] = {
        {"LONG : E  8 30 12.34567", 8.0 + 30.0 / 60.0 + 12.34567 / 3600.0},
        {"LAT  : N 47 30 12.34567", 47.0 + 30.0 / 60.0 + 12.34567 / 3600.0},
        {"LAT  : S 33 52 04.00000", -(33.0 + 52.0 / 60.0 + 4.0 / 3600.0)},
        {"LONG : W170 40 12.00000", -(170.0 + 40.0 / 60.0 + 12.0 / 3600.0)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KxGpsListingReader::AshtechAngle(QString::fromLatin1(c.field), 0), c.degrees, 1e-12) << c.field;
}

TEST(KxGpsListingReader, AshtechBlockWithoutClosingSigmaGivesNoRowAndIsReported)
{
    QTemporaryDir dir;
    // Only a sigma on the "delta Z" line closes a block. The one on "delta X" does not, so this
    // block is still open at the end of the file.
    const QString path = WriteFile(dir, "open.v",
                                   "Year: 2024   Day: 075\r\n\r\n\r\nKNOWN Station\r\nStation: A\r\nStation: B\r\n"
                                   "  delta X:       1.0000   +/- 0.0010\r\n  delta Z:       3.0000\r\n");
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    // An open block is not a failed read: the call succeeds with no row, and the user gets a
    // message instead.
    EXPECT_TRUE(ReadInto(table, &KxGpsListingReader::ReadAshtech, {path}));
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(CountAsked(feedback, 21400), 1);
}

TEST(KxGpsListingReader, AshtechOpenBlockReadsIntoTheNextButNotThroughIt)
{
    // Blocks 1 and 2 lack the last sigma: block 2 still ends in block 3, block 1 would run through block 2.
    const QByteArray open = "\r\n\r\n\r\nKNOWN Station\r\nStation: A\r\nStation: B\r\n  delta Z:       3.0000\r\n";
    const QByteArray closed = "\r\n\r\n\r\nKNOWN Station\r\nStation: C\r\nStation: D\r\n"
                              "  delta Z:       4.0000   +/-0.0010\r\n";
    QTemporaryDir dir;
    // The order matters: two open blocks, then a closed one. Block 2 finds its end in the "delta
    // Z" line of block 3, and block 3 must still be read as a block of its own, so that one line
    // serves two rows.
    const QString path = WriteFile(dir, "blocks.v", open + open + closed);
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    ASSERT_TRUE(ReadInto(table, &KxGpsListingReader::ReadAshtech, {path}));
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.GetRow(0).refName, QStringLiteral("A")); // block 2 with block 3's vector
    EXPECT_EQ(table.GetRow(1).refName, QStringLiteral("C"));
    EXPECT_EQ(CountNotes(feedback, QStringLiteral("Zeile 1: Der Block endet ohne")), 1);
}

TEST(KxGpsListingReader, AshtechSlantShorterThanRadiusGivesNoHeight)
{
    QTemporaryDir dir;
    // 0.1² - 0.2² = -0.03 has no real root. The height must then stay not given instead of
    // becoming NaN, and the row itself is kept.
    const QString path = WriteFile(dir, "slant.v",
                                   "\r\n\r\n\r\nKNOWN Station\r\nStation: A\r\nAntenna Height:\r\n  Slant:   0.1000\r\n"
                                   "  Radius:  0.2000\r\nStation: B\r\n  delta Z:       3.0000   +/- 0.0010\r\n");
    KxGPSfile table;
    ASSERT_TRUE(ReadInto(table, &KxGpsListingReader::ReadAshtech, {path}));
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_FALSE(KxGPSfile::IsGiven(table.GetRow(0).heights[0]));
}

TEST(KxGpsListingReader, SercelGroupsShareTheHeaderNamesTimesAndHeights)
{
    KxGPSfile table;
    ASSERT_TRUE(ReadInto(table, &KxGpsListingReader::ReadSercel, {Fixture("sercel.txt")}));
    ASSERT_EQ(table.GetCount(), 2);
    // The "Position:" point is the rover: 47°30'12.3456" N, 8°05'02.1234" E, 512.345 m (cct, CartConvert).
    const Geocentric rover{4274036.720787, 607061.993341, 4680133.084583};
    // The two solutions differ by 1 mm in each component, enough to tell which group a row came
    // from.
    const double d[2][3] = {{123.4567, -234.5678, 45.6789}, {123.4577, -234.5668, 45.6799}};
    for (int i = 0; i < 2; ++i) {
        const KxGpsBaselineRow& row = table.GetRow(i);
        EXPECT_EQ(row.refName, QStringLiteral("REF1"));
        EXPECT_EQ(row.roverName, QStringLiteral("P200"));
        ExpectVector(row, d[i][0], d[i][1], d[i][2]);
        // The listing gives the rover's position, while a row holds the reference's, so the vector
        // is subtracted: in X of the first row 4274036.720787 - 123.4567 = 4273913.264087. As each
        // group subtracts its own vector, the two references differ by 1 mm per component.
        ExpectPosition(row, {rover.x - d[i][0], rover.y - d[i][1], rover.z - d[i][2]});
        EXPECT_NEAR(row.start, Day(2024, 3, 15, 8, 15, 30), 1e-8);
        EXPECT_NEAR(row.end, Day(2024, 3, 15, 10, 15, 30), 1e-8);
        EXPECT_NEAR(row.heights[0], 1.523, 1e-12);
        EXPECT_NEAR(row.heights[1], 1.600, 1e-12);
        EXPECT_FALSE(KxGPSfile::IsGiven(row.ratio));
    }
    ExpectSigmas(table.GetRow(0), 0.0012, 0.0013, 0.0014, 1e-12); // millimetres in the file
    ExpectSigmas(table.GetRow(1), 0.0022, 0.0023, 0.0024, 1e-12);
}

TEST(KxGpsListingReader, SercelAnglesReadDegreeSignsBlanksAndHemispheres)
{
    // The degree sign may arrive as U+00B0 or as U+00F8, the character that byte F8, the degree
    // sign of old DOS code pages, becomes when read as Latin-1. One-digit degrees and minutes are
    // padded with blanks. The caller names the letter that makes the angle negative, S for
    // latitudes and W for longitudes; another letter leaves it positive.
    struct Case
    {
        const char16_t* text;
        char16_t negative;
        double degrees;
    } const cases[] = {
        {u" 47\u00b030'12.3456\"N", u'S', 47.0 + 30.0 / 60.0 + 12.3456 / 3600.0},
        {u" 8\u00b0 5' 2.1234\"E", u'W', 8.0 + 5.0 / 60.0 + 2.1234 / 3600.0},
        {u" 8\u00f8 5' 2.1234\"E", u'W', 8.0 + 5.0 / 60.0 + 2.1234 / 3600.0},
        {u" 33\u00b052' 4.0000\"S", u'S', -(33.0 + 52.0 / 60.0 + 4.0 / 3600.0)},
        {u" 70\u00b040'12.0000\"W", u'W', -(70.0 + 40.0 / 60.0 + 12.0 / 3600.0)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KxGpsListingReader::SercelAngle(QString::fromUtf16(c.text), QChar(c.negative)), c.degrees, 1e-12)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(KxGpsListingReader, TopconKeepsTheFirstTwoNamesAndTheFirstCoordinates)
{
    KxGPSfile table;
    ASSERT_TRUE(ReadInto(table, &KxGpsListingReader::ReadTopcon, {Fixture("topcon.ts1")}));
    ASSERT_EQ(table.GetCount(), 1);
    const KxGpsBaselineRow& row = table.GetRow(0);
    EXPECT_EQ(row.refName, QStringLiteral("REF1"));
    EXPECT_EQ(row.roverName, QStringLiteral("P300")); // a third "*NAME" changes nothing
    // The tight tolerance of 1e-9 holds because the expected geocentric coordinates are plain
    // four-decimal values, not the result of an ellipsoid conversion.
    ExpectPosition(row, {4269477.4329, 638338.9308, 4680133.0860}, 1e-9);
    ExpectVector(row, 123.4567, -234.5678, 45.6789);
    ExpectSigmas(row, 0.0012, 0.0013, 0.0014);
    EXPECT_NEAR(row.heights[0], 1.523, 1e-12);
    EXPECT_NEAR(row.heights[1], 1.600, 1e-12);
    EXPECT_NEAR(row.start, Day(2024, 3, 15, 8, 15, 30), 1e-8);
    EXPECT_NEAR(row.end, Day(2024, 3, 15, 10, 15, 30), 1e-8);
}

TEST(KxGpsListingReader, TopconWithoutTimesOrAntennasLeavesThemNotGiven)
{
    QTemporaryDir dir;
    // Two names, a vector and its sigmas are enough for a row; the missing sections must not
    // suppress it.
    const QString path = WriteFile(dir, "bare.ts1", "*NAME\nA\n*NAME\nB\n*VECTOR\n 1 2 3\n!Sigmas:  0.1 0.2 0.3\n");
    KxGPSfile table;
    ASSERT_TRUE(ReadInto(table, &KxGpsListingReader::ReadTopcon, {path}));
    ASSERT_EQ(table.GetCount(), 1);
    const KxGpsBaselineRow& row = table.GetRow(0);
    EXPECT_FALSE(KxGPSfile::IsGiven(row.start)); // not the first day of the day count
    EXPECT_FALSE(KxGPSfile::IsGiven(row.end));
    EXPECT_FALSE(KxGPSfile::IsGiven(row.heights[0]));
    EXPECT_FALSE(KxGPSfile::IsGiven(row.heights[1]));
}

TEST(KxGpsListingReader, WaSoftLinesGiveRowsWithGpsTimesAndRatio)
{
    KxGPSfile table;
    ASSERT_TRUE(ReadInto(table, &KxGpsListingReader::ReadWA1, {Fixture("wasoft.ext")}));
    ASSERT_EQ(table.GetCount(), 2); // the "--" lines and the blank line give none
    const KxGpsBaselineRow& row = table.GetRow(0);
    EXPECT_EQ(row.refName, QStringLiteral("REF1"));
    EXPECT_EQ(row.roverName, QStringLiteral("P400"));
    ExpectPosition(row, {4269477.4329, 638338.9308, 4680133.0860}, 1e-9);
    ExpectVector(row, 123.4567, -234.5678, 45.6789);
    ExpectSigmas(row, 0.0012, 0.0013, 0.0014);
    EXPECT_NEAR(row.heights[0], 1.523, 1e-12);
    EXPECT_NEAR(row.heights[1], 1.600, 1e-12);
    EXPECT_DOUBLE_EQ(row.ratio, 1.1);
    // Week 2300 counted from week 1: 2299 weeks after 6.1.1980 is 28.1.2024; 288000 s later is 31.1. 08:00.
    const double zone = KxTime::GetZone() / 24.0;
    // 288000 s are 80 h, or 3 days and 8 hours after the start of the week. GetZone is in hours
    // and is divided by 24 to match the day count; adding it to the expected value keeps the test
    // valid whatever zone is set.
    EXPECT_NEAR(row.start, Day(2024, 1, 31, 8, 0, 0) + zone, 1e-8);
    EXPECT_NEAR(row.end, Day(2024, 1, 31, 10, 0, 0) + zone, 1e-8);
    EXPECT_EQ(table.GetRow(1).roverName, QStringLiteral("P401"));
}

TEST(KxGpsListingReader, LongNamesKeepTheirLastSixteenCharacters)
{
    QTemporaryDir dir;
    // The first name has 20 letters, so A to D are dropped and E to T remain. The end of the name
    // is kept, not its start. The line also stops after the vector, which is still enough for a
    // row.
    const QString path = WriteFile(dir, "long.ext", "ABCDEFGHIJKLMNOPQRST ROVER 0 0 0 0 0 0 1 2 3\n");
    KxGPSfile table;
    ASSERT_TRUE(ReadInto(table, &KxGpsListingReader::ReadWA1, {path}));
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.GetRow(0).refName, QStringLiteral("EFGHIJKLMNOPQRST"));
}
} // namespace kxgpslistingtest
