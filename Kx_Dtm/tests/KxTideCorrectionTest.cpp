// The tide correction from up to three gauges: the weighted tide of a point, its correction in whole micrometres,
// the checks and questions before a run and the merged time table of the gauges (expected rows:
// tests/data/tide/merge.py, run with /usr/bin/python3).
#include "tide/KxTideCorrection.h"

#include "testsupport/KxRecordingFeedback.h"
#include "tide/KxGauge.h"
#include "utilities/KxTime.h"

#include <gtest/gtest.h>

namespace
{
// A moment on 1 June 2024 as a day number with a fraction. The merged table below shows the scale:
// 10:00 is 27181.41666..., the fraction being 10 / 24.
double Day(int hour, int minute, int second = 0)
{
    KxTime time;
    time.SetTime(2024, 6, 1, hour, minute, second);
    return time.GetTime(0);
}

/// A gauge of constant level from 10:00 to 11:00, at a position when validity is not 0.
KxGauge Constant(double level, double x, double y, std::uint32_t validity, const char* file)
{
    KxGauge gauge(4);
    gauge.AddValue(Day(10, 0), level);
    gauge.AddValue(Day(11, 0), level);
    // The name is the file name up to its first dot, so "away.T" gives "away". The distance
    // question shows this name, while the message about identical gauges shows the file.
    gauge.SetName(QString::fromUtf8(file).section(u'.', 0, 0));
    gauge.SetPosition(x, y, 0.0, validity);
    gauge.SetFileName(QString::fromUtf8(file));
    return gauge;
}

// A point with height, since its validity is 7; tests that need one without height set 3
// afterwards. Date and time stay text and are read by Compute in the field order it is given. The
// name starts with blanks, which the note about a bad time must not show.
KxTideCorrection::Point Sounding(std::int64_t index, double x, double y, const char* date, const char* time)
{
    KxTideCorrection::Point point;
    point.index = index;
    point.name = QStringLiteral("  P%1").arg(index);
    point.x = x;
    point.y = y;
    point.z = -4.0;
    point.validity = 7;
    point.date = QString::fromUtf8(date);
    point.time = QString::fromUtf8(time);
    return point;
}
} // namespace

// The point lies at 2100 between gauges at 2000 and 2400, so the distances are 100 and 300 and the
// nearer gauge counts three times as much. Both gauges have a reading at 10:30.
TEST(KxTideCorrectionTest, TwoGaugesAreWeightedByTheirDistances)
{
    KxRecordingFeedback feedback;
    const KxGauge near = Constant(1.0, 1000.0, 2000.0, 3, "near.T");
    const KxGauge far = Constant(2.0, 1000.0, 2400.0, 7, "far.T");
    KxTideCorrection tide(feedback);
    // The null pointer stands for a slot without a gauge. It is skipped and the gauges behind it
    // move up, so far becomes number 2.
    tide.SetGauges({&near, nullptr, &far});
    ASSERT_EQ(tide.GetGaugeCount(), 2u) << "gauges 1 and 3 active are numbered 1 and 2";
    EXPECT_EQ(tide.CheckGauges(1000.0, 2100.0), 1);

    const auto result = tide.Compute({Sounding(7, 1000.0, 2100.0, "01.06.24", "10:30")}, QStringLiteral("dmyHM"));
    // The index comes back as given in the point, here 7, not as its place in the list handed to
    // Compute.
    ASSERT_EQ(result.indices, std::vector<std::int64_t>{7});
    EXPECT_EQ(result.counted, 1);
    const auto& point = result.tides.front();
    EXPECT_DOUBLE_EQ(point.tide, 1.25); // (1.0 / 100 + 2.0 / 300) / (1 / 100 + 1 / 300)
    EXPECT_DOUBLE_EQ(result.corrections.front(), 1.25);
    // The status lists the numbers of the gauges that contributed, counted after empty slots are
    // skipped.
    EXPECT_EQ(point.Status(), QStringLiteral("1,2"));
    EXPECT_EQ(point.LevelText(0), QStringLiteral("1.0000"));
    EXPECT_EQ(point.DistanceText(1), QStringLiteral("300.000"));
    // Slot 2 has no gauge after the renumbering, and its text is empty rather than a zero that
    // could be taken for a level.
    EXPECT_TRUE(point.LevelText(2).isEmpty());
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// Without a position there is no distance to weight by, so the single gauge's level is used as it
// stands, however far away the point's coordinates are.
TEST(KxTideCorrectionTest, ASingleGaugeWithoutPositionGivesItsOwnLevel)
{
    KxRecordingFeedback feedback;
    KxGauge gauge(4);
    gauge.AddValue(Day(10, 0), 0.5);
    gauge.AddValue(Day(10, 20), 1.5);
    KxTideCorrection tide(feedback);
    tide.SetGauges({&gauge});
    EXPECT_EQ(tide.CheckGauges(5e6, 5e6), 1);
    const auto result = tide.Compute(
        {Sounding(0, 3e6, 6e6, "01.06.24", "10:05"), Sounding(1, 0, 0, "01.06.24", "09:50")}, QStringLiteral("dmyHM"));
    ASSERT_EQ(result.tides.size(), 2u);
    // Between two readings the level is interpolated in time: 10:05 is 5 of 20 minutes, so 0.5 +
    // 0.25 * (1.5 - 0.5) = 0.75. The tolerance takes up the rounding of day fractions.
    EXPECT_NEAR(result.tides[0].tide, 0.75, 1e-9);
    EXPECT_TRUE(result.tides[0].DistanceText(0).isEmpty()) << "no distance without a position";
    // Ten minutes before the first reading the first level still holds. Compare the next test,
    // where fifteen minutes after the last reading gives no tide.
    EXPECT_DOUBLE_EQ(result.tides[1].tide, 0.5) << "the first level held before the series";
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "no distance question";
}

// A point whose tide cannot be found stays in the result with correction 0, whereas a point
// without height does not enter it. Callers therefore need counted to know whether anything was
// corrected.
TEST(KxTideCorrectionTest, PointsOutsideEverySeriesOrWithoutTimeGetNoCorrection)
{
    KxRecordingFeedback feedback;
    const KxGauge gauge = Constant(1.0, 0, 0, 3, "a.T");
    KxTideCorrection tide(feedback);
    tide.SetGauges({&gauge});
    // Its time lies within the series, so the missing height is the one reason for leaving this
    // point out.
    auto flat = Sounding(3, 1, 1, "01.06.24", "10:30");
    flat.validity = 3;
    const auto result =
        tide.Compute({Sounding(1, 1, 1, "01.06.24", "11:15"), Sounding(2, 1, 1, "01.06.24", "99:99"), flat},
                     QStringLiteral("dmyHM"));
    EXPECT_EQ(result.indices, (std::vector<std::int64_t>{1, 2})) << "a point without height is left out";
    EXPECT_EQ(result.corrections, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(result.counted, 0);
    EXPECT_TRUE(result.tides[0].Status().isEmpty());
    // One note for two uncorrected points: the unreadable time 99:99 is reported, a time outside
    // the series is not.
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_EQ(feedback.Notes().front(),
              QString::fromUtf8("Sonar: Punkt P2: Aufnahmedatum und Zeit 01.06.24 99:99 ungültig."));
}

// The correction is cut towards zero, not rounded: 1.2345678 becomes 1.234567, where rounding
// would give 1.234568. For negative levels -0.0000019 becomes -0.000001, where rounding down would
// give -0.000002.
TEST(KxTideCorrectionTest, CorrectionsAreTruncatedToMicrometres)
{
    KxRecordingFeedback feedback;
    const struct
    {
        double level;
        double correction;
    } cases[] = {{1.2345678, 1.234567}, {-0.0000019, -0.000001}, {-2.5000004, -2.5}, {0.0000009, 0.0}};
    for (const auto& c : cases) {
        const KxGauge gauge = Constant(c.level, 0, 0, 0, "t.T");
        KxTideCorrection tide(feedback);
        tide.SetGauges({&gauge});
        const auto result = tide.Compute({Sounding(0, 0, 0, "01.06.24", "10:10")}, QStringLiteral("dmyHM"));
        EXPECT_NEAR(result.corrections.front(), c.correction, 1e-12) << c.level;
        // The tide itself keeps its full digits; the cut applies to the correction alone.
        EXPECT_DOUBLE_EQ(result.tides.front().tide, c.level) << c.level;
    }
}

// Both checks return 1 to go on and 0 to stop, and a stop is told through the feedback. The
// attribute check comes first here, then the gauge check with its one question that the user can
// answer.
TEST(KxTideCorrectionTest, AttributesAndGaugesAreCheckedBeforeAnythingIsComputed)
{
    const struct
    {
        const char* date;
        const char* time;
        const char* message;
    } attributes[] = {
        {"DATUM", "DATUM", "Datum und Zeit können nicht auf demselben Info-Feld gespeichert werden."},
        {"", "ZEIT", "Die Infobreite zur Aufnahme des Datums muss mindestens 8 betragen."},
        {"DATUM", "", "Die Infobreite zur Aufnahme der Zeit muss mindestens 5 betragen."},
    };
    for (const auto& c : attributes) {
        KxRecordingFeedback feedback;
        KxTideCorrection tide(feedback);
        EXPECT_EQ(tide.CheckAttributes(QString::fromUtf8(c.date), QString::fromUtf8(c.time)), 0) << c.message;
        ASSERT_EQ(feedback.Questions().size(), 1) << c.message;
        EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("Sonar"));
        EXPECT_EQ(feedback.Questions().front().question.picture, 1085u);
        EXPECT_EQ(feedback.Messages().front(), QString::fromUtf8(c.message));
    }
    // With two different attributes the check passes and asks nothing.
    KxRecordingFeedback quiet;
    EXPECT_EQ(KxTideCorrection(quiet).CheckAttributes(QStringLiteral("DATUM"), QStringLiteral("ZEIT")), 1);
    EXPECT_TRUE(quiet.Questions().isEmpty());

    const KxGauge home = Constant(1.0, 0, 0, 3, "home.T");
    // A second object with the same content and file as home. Comparing pointers would not find
    // this pair, so the gauges' own data has to decide.
    const KxGauge twin = Constant(1.0, 0, 0, 3, "home.T");
    // 12000 m from the centre (0, 0) that CheckGauges gets below, shown in the message as 12.000
    // km.
    const KxGauge away = Constant(1.0, 12000.0, 0, 3, "away.T");
    const struct
    {
        std::vector<const KxGauge*> gauges;
        // The recorded answer decides the distance question: -2 stops and 1 goes on. For the first
        // two rows it is 1 and the result is still 0, as no answer can make up for a missing or
        // doubled gauge.
        std::int64_t answer;
        int result;
        const char* message;
    } gauges[] = {
        {{}, 1, 0, "Es muss mindstens eine Pegelstation geladen und aktiviert werden."},
        {{&home, &twin}, 1, 0, "Zwei identische Pegel (Datei home.T) gefunden."},
        {{&home, &away},
         -2,
         0,
         "Der Pegel away ist ca. 12.000 km entfernt vom Projekt-Zentrum.\n\nSoll trotzdem "
         "ausgewertet werden?"},
        {{&home, &away},
         1,
         1,
         "Der Pegel away ist ca. 12.000 km entfernt vom Projekt-Zentrum.\n\nSoll trotzdem "
         "ausgewertet werden?"},
    };
    for (const auto& c : gauges) {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        KxTideCorrection tide(feedback);
        tide.SetGauges(c.gauges);
        EXPECT_EQ(tide.CheckGauges(0.0, 0.0), c.result) << c.message;
        // One message even with two gauges, because home lies at the centre itself and gives no
        // reason to ask.
        ASSERT_EQ(feedback.Messages().size(), 1) << c.message;
        EXPECT_EQ(feedback.Messages().front(), QString::fromUtf8(c.message));
    }
}

// Readings of different gauges that are close in time share a row, which carries the time of the
// first gauge. 10:00:20 joins 10:00, but 10:20:30 is 30 seconds after 10:20 and gets a row of its
// own, so six readings make five rows.
TEST(KxTideCorrectionTest, TheMergedTimeTableSharesRowsWithinTheWindow)
{
    KxRecordingFeedback feedback;
    KxGauge first(4);
    for (const double time : {Day(10, 0), Day(10, 10), Day(10, 20)})
        first.AddValue(time, 1.0);
    KxGauge second(4);
    for (const double time : {Day(10, 0, 20), Day(10, 15), Day(10, 20, 30)})
        second.AddValue(time, 2.0);
    KxTideCorrection tide(feedback);
    tide.SetGauges({&first, &second});
    const struct
    {
        double time;
        // Position of the reading within its own gauge's series, or -1 when that gauge has none in
        // the row.
        std::int64_t reading[2];
    } expected[] = {
        {27181.4166666667, {0, 0}},  {27181.4236111111, {1, -1}}, {27181.4270833333, {-1, 1}},
        {27181.4305555556, {2, -1}}, {27181.4309027778, {-1, 2}},
    };
    const auto rows = tide.MergedTimes();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The tolerance is in days: 1e-9 is less than a tenth of a millisecond, far below the
        // seconds that separate rows.
        EXPECT_NEAR(rows[i].time, expected[i].time, 1e-9) << i;
        EXPECT_EQ(rows[i].reading[0], expected[i].reading[0]) << i;
        EXPECT_EQ(rows[i].reading[1], expected[i].reading[1]) << i;
        // Rows have a place for a third gauge, which must read -1 when two are set; 0 would point
        // to a first reading.
        EXPECT_EQ(rows[i].reading[2], -1) << i;
    }
}

// The two selections are turned into one string of field letters, date first. A selection past the
// end falls back to the last format, so 7 and 5 give the same "ymdH" as 2 and 2.
TEST(KxTideCorrectionTest, FieldOrdersFollowTheFormatSelections)
{
    const struct
    {
        int date;
        int time;
        const char* order;
    } cases[] = {{0, 0, "dmyHM"}, {1, 1, "mdyHMS"}, {2, 2, "ymdH"}, {7, 5, "ymdH"}};
    for (const auto& c : cases)
        EXPECT_EQ(KxTideCorrection::FieldOrder(c.date, c.time), QString::fromUtf8(c.order)) << c.order;

    KxRecordingFeedback feedback;
    KxGauge gauge(4);
    gauge.AddValue(Day(10, 0), 1.0);
    gauge.AddValue(Day(10, 20), 3.0);
    KxTideCorrection tide(feedback);
    tide.SetGauges({&gauge});
    // The order feeds straight into Compute: selections 2 and 1 read year first and time with
    // seconds, and dashes and dots both pass as separators. 10:05 is a quarter of the way from 1.0
    // to 3.0, hence 1.5.
    const auto result = tide.Compute({Sounding(0, 0, 0, "2024-06-01", "10.05.00")}, KxTideCorrection::FieldOrder(2, 1));
    EXPECT_NEAR(result.tides.front().tide, 1.5, 1e-9);
}
