// KxGpsOfficeReader: the office exports (Topcon vector format, Trimble Business Center, Trimble baseline report with
// its point report) read into the conversion table from the fixtures in data/gpsformats; positions against PROJ cct
// and GeographicLib CartConvert (README).

#include "gps/KxGpsOfficeReader.h"
#include "KxGpsReaderTestSupport.h"

#include <cmath>

namespace kxgpsofficetest
{
using namespace kxgpsreadertest;

/// -0°30'00" latitude, -8°30'12.34567" longitude, 100 m.
constexpr Geocentric kTvfRef1{6307882.548202, -943105.348285, -55287.322933};
/// 33°30' S, 70°15' W, 100 m.
constexpr Geocentric kSouthWest{1799120.296142, -5010965.072386, -3500389.481721};
/// 52°30'12.345" S, 13°20' W, 100 m.
constexpr Geocentric kReportSouthWest{3785852.818166, -897263.600643, -5037176.210147};

TEST(KxGpsOfficeReader, TopconVectorsInUsFeetAreScaledAndTurnedToReferenceToRover)
{
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    ASSERT_TRUE(ReadInto(table, &KxGpsOfficeReader::ReadTopconTVF, {Fixture("topcon.tvf")}));
    ASSERT_EQ(table.GetCount(), 3);
    // Metres per US survey foot. Vector and sigmas are both scaled by it: 405 ft become about
    // 123.444 m.
    const double f = 0.3048006096;
    const KxGpsBaselineRow& row = table.GetRow(0);
    EXPECT_EQ(row.refName, QStringLiteral("REF1"));
    EXPECT_EQ(row.roverName, QStringLiteral("P500"));
    ExpectVector(row, 405.0 * f, -769.5 * f, 149.85 * f, 1e-12);
    ExpectSigmas(row, 0.0040 * f, 0.0041 * f, 0.0050 * f, 1e-12);
    // The point line after the vectors places both of them; "-0" degrees make the latitude negative.
    ExpectPosition(row, kTvfRef1);
    ExpectPosition(table.GetRow(1), kTvfRef1);
    EXPECT_EQ(row.refInfo, QStringLiteral("Pfeiler"));
    // What the rows got no value for stays marked as not given, which keeps it apart from a real
    // 0.
    EXPECT_FALSE(KxGPSfile::IsGiven(row.ratio));
    EXPECT_FALSE(KxGPSfile::IsGiven(row.start));
    EXPECT_FALSE(KxGPSfile::IsGiven(row.heights[0]));
    // A point line before the vectors of its point reaches none of them.
    ExpectPosition(table.GetRow(2), {0, 0, 0}, 0.0);
    // The third row has no position, and still this reader asks nothing about it.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxGpsOfficeReader, TopconWithoutCountingHeaderOrVectorsIsReported)
{
    // A message of 0 means that no question is expected. The first two cases fail on the header
    // (none, or a unit that is not accepted), the third has a good header but no vector line, and
    // the last is the smallest text that gives a row.
    struct Case
    {
        const char* text;
        unsigned message;
        std::int64_t rows;
    } const cases[] = {
        {"V,A,B,1,2,3,0.1,0.1,0.1\n", 21372, 0},
        {"//TopconVectorFormat:v.1,Yards\nV,A,B,1,2,3,0.1,0.1,0.1\n", 21372, 0},
        {"//TopconVectorFormat:v.1,Meters\nP,B,47 0 0,8 0 0,100,x\n", 21373, 0},
        {"//TopconVectorFormat:v.1,Meters\nV,A,B,1,2,3,0.1,0.1,0.1\n", 0, 1},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = WriteFile(dir, "case.tvf", c.text);
        KxRecordingFeedback feedback;
        KxGPSfile table(nullptr, &feedback);
        // The reader returns true even where nothing was read; the complaint arrives as a question
        // in the feedback, not as a failed call.
        EXPECT_TRUE(ReadInto(table, &KxGpsOfficeReader::ReadTopconTVF, {path})) << c.text;
        EXPECT_EQ(table.GetCount(), c.rows) << c.text;
        ASSERT_EQ(feedback.Questions().size(), c.message ? 1 : 0) << c.text;
        if (c.message) {
            EXPECT_EQ(feedback.Questions()[0].question.textId, c.message) << c.text;
        }
        // The line's vector 1, 2, 3 comes out with turned signs. Metres need no scaling, so the
        // tolerance can be 0.
        if (c.rows) ExpectVector(table.GetRow(0), -1.0, -2.0, -3.0, 0.0);
    }
}

TEST(KxGpsOfficeReader, BusinessCenterPlacesFromStationsOrRoverAndAsksOnceForMissingRatios)
{
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    ASSERT_TRUE(ReadInto(table, &KxGpsOfficeReader::ReadTBC, {Fixture("tbc.asc")}));
    ASSERT_EQ(table.GetCount(), 3); // the line without a start date gives none
    const KxGpsBaselineRow& first = table.GetRow(0);
    EXPECT_EQ(first.refName, QStringLiteral("REF1"));
    EXPECT_EQ(first.roverName, QStringLiteral("P600"));
    ExpectPosition(first, kRef1);
    EXPECT_EQ(first.refInfo, QStringLiteral("Pfeiler"));
    ExpectVector(first, 123.4567, -234.5678, 45.6789);
    ExpectSigmas(first, 0.0012, 0.0013, 0.0014, 1e-12); // square roots of the variances
    // This ratio comes from the file; the 1.1 of the next row is the substitute for a missing one.
    EXPECT_DOUBLE_EQ(first.ratio, 12.5);
    EXPECT_NEAR(first.heights[0], 1.523, 1e-12);
    EXPECT_NEAR(first.start, Day(2024, 3, 15, 8, 15, 30), 1e-8);
    EXPECT_NEAR(first.end, Day(2024, 3, 15, 10, 15, 30), 1e-8);

    // Reference unknown, rover known (33.5 S, 70.25 W): rover minus vector.
    const KxGpsBaselineRow& second = table.GetRow(1);
    // The vector of this row is (-10, 20, -30), so subtracting it from the rover adds 10, -20 and
    // 30.
    ExpectPosition(second, {kSouthWest.x + 10.0, kSouthWest.y - 20.0, kSouthWest.z + 30.0});
    EXPECT_DOUBLE_EQ(second.ratio, 1.1);
    EXPECT_FALSE(KxGPSfile::IsGiven(second.heights[1])); // "?" is no height of 0 m
    // With neither end known the position stays exactly 0, 0, 0, and the row is kept.
    ExpectPosition(table.GetRow(2), {0, 0, 0}, 0.0);

    // Two rows lack a ratio: the question comes once and its answer holds for both, while each of
    // them leaves a note of its own.
    EXPECT_EQ(CountAsked(feedback, 21413), 1);
    EXPECT_EQ(CountNotes(feedback, QStringLiteral("Der Ratiowert wird auf 1.1 gesetzt")), 2);
    EXPECT_EQ(CountAsked(feedback, 21406), 1); // one reference point without a position
}

TEST(KxGpsOfficeReader, BusinessCenterRefusesAnotherSourceOrUnit)
{
    // An unfamiliar source is a matter of choice: answer 1 reads on, -2 stops. Feet are refused
    // even with answer 1. The spellings in small letters and in capitals show that the comparison
    // ignores case.
    struct Case
    {
        const char* general;
        std::int64_t answer;
        bool read;
        unsigned message;
    } const cases[] = {
        {"Source=Other Program\n", 1, true, 21411},
        {"Source=Other Program\n", -2, false, 21411},
        {"Source=trimble business center\nDistanceUnits=feet\n", 1, false, 21412},
        {"Source=Trimble Business Center\nElevationHeightUnits=METERS\n", 1, true, 0},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // The header lines under test are put into [General]; the baseline below is the same in
        // all cases, so a different outcome can come from the header alone.
        const QByteArray text = QByteArray("[General]\n") + c.general +
                                "Separator=;\n[Stations]\n[GPS]\nB=1;a;A;B;1;2;3;1e-6;0;0;1e-6;0;1e-6;1.5;1.5;?;5;?;?;"
                                "15.03.2024;08:00:00;15.03.2024;09:00:00\n";
        const QString path = WriteFile(dir, "case.asc", text);
        KxRecordingFeedback feedback;
        // The answer has to be queued before reading, since the question is raised during the
        // call.
        feedback.AnswerNext(c.answer);
        KxGPSfile table(nullptr, &feedback);
        EXPECT_EQ(ReadInto(table, &KxGpsOfficeReader::ReadTBC, {path}), c.read) << c.general;
        if (c.message) {
            EXPECT_EQ(CountAsked(feedback, c.message), 1) << c.general;
        }
        // A refusal leaves no half-filled table: no rows, and one error entry that names the file.
        if (!c.read) {
            EXPECT_EQ(table.GetCount(), 0) << c.general;
            ASSERT_EQ(table.GetErrors().size(), 1) << c.general;
            EXPECT_EQ(table.GetErrors()[0].file, path);
        }
    }
}

TEST(KxGpsOfficeReader, TrimbleReportTakesPositionsFromThePointReport)
{
    KxGpsFormatOptions options;
    // The report is the file being read; the point report reaches the reader through the options
    // under this key.
    options.values.insert(KxGpsOfficeReader::PointFileKey(), Fixture("trimble_points.txt"));
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    ASSERT_TRUE(ReadInto(table, &KxGpsOfficeReader::ReadTrimbleReport, {Fixture("trimble_report.txt")}, options));
    ASSERT_EQ(table.GetCount(), 2); // the line without a start gives none
    const KxGpsBaselineRow& first = table.GetRow(0);
    EXPECT_EQ(first.refName, QStringLiteral("REF1"));
    EXPECT_EQ(first.roverName, QStringLiteral("P700"));
    ExpectPosition(first, kRef1);
    EXPECT_EQ(first.refInfo, QStringLiteral("Pfeiler"));
    ExpectSigmas(first, 0.0012, 0.0013, 0.0014, 1e-12);
    EXPECT_DOUBLE_EQ(first.ratio, 15.2);
    EXPECT_NEAR(first.heights[0], 1.523, 1e-12);
    EXPECT_NEAR(first.heights[1], 1.600, 1e-12);
    EXPECT_NEAR(first.start, Day(2024, 3, 15, 8, 15, 30), 1e-8);
    // A start without an end is accepted, and the end stays not given.
    EXPECT_FALSE(KxGPSfile::IsGiven(first.end));
    // The reference is missing from the point report, its rover (south and west) is in it.
    ExpectPosition(table.GetRow(1), {kReportSouthWest.x + 10.0, kReportSouthWest.y - 20.0, kReportSouthWest.z + 30.0});
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxGpsOfficeReader, PointReportAnglesNeedTheirMarks)
{
    struct Case
    {
        const char16_t* text;
        char16_t negative;
        bool reads;
        double degrees;
    } const cases[] = {
        {u"52\u00f830'12.345\"S", u'S', true, -(52.0 + 30.0 / 60.0 + 12.345 / 3600.0)},
        {u"13\u00f820'0.000\"W", u'W', true, -(13.0 + 20.0 / 60.0)},
        {u" 47\u00f830'12.34567\"N ", u'S', true, 47.0 + 30.0 / 60.0 + 12.34567 / 3600.0},
        {u"52\u00f830'12\"S", u'S', false, 0.0},
        {u"52 30'12.345\"S", u'S', false, 0.0},
    };
    for (const Case& c : cases) {
        double degrees = 0.0;
        ASSERT_EQ(KxGpsOfficeReader::PointReportAngle(QString::fromUtf16(c.text), QChar(c.negative), degrees), c.reads)
            << QString::fromUtf16(c.text).toStdString();
        // After a rejected text the value of degrees is not looked at; the return value alone
        // decides.
        if (c.reads) {
            EXPECT_NEAR(degrees, c.degrees, 1e-12) << QString::fromUtf16(c.text).toStdString();
        }
    }
    KxGpsOfficeReader::Points points;
    // A point with an unreadable angle is left out, but the report as a whole still counts as
    // read.
    ASSERT_TRUE(KxGpsOfficeReader::ReadPointReport(Fixture("trimble_points.txt"), points));
    EXPECT_EQ(points.size(), 2); // P702's latitude has no decimal point
    EXPECT_TRUE(points.contains(QStringLiteral("P701")));
}

TEST(KxGpsOfficeReader, TrimbleReportWithAMissingPointFileStopsWithItsName)
{
    KxGpsFormatOptions options;
    options.values.insert(KxGpsOfficeReader::PointFileKey(), QStringLiteral("/nonexistent/points.txt"));
    KxRecordingFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    // Unlike a single point missing from the point report, which the rover can make up for, a
    // point file that cannot be opened ends the reading.
    EXPECT_FALSE(ReadInto(table, &KxGpsOfficeReader::ReadTrimbleReport, {Fixture("trimble_report.txt")}, options));
    ASSERT_EQ(table.GetErrors().size(), 1);
    // The error names the point file and not the report, so the user can tell which of the two is
    // missing.
    EXPECT_EQ(table.GetErrors()[0].file, QStringLiteral("/nonexistent/points.txt"));
}
} // namespace kxgpsofficetest
