// The lists of the tide correction: the gauges with their distances, the merged time table of two gauges, the points
// with their tides and the gauges that gave them. The rows are compared from their first column after the date.
#include "tide/KxTideList.h"

#include "KxDtmListFileFixture.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tide/KxGauge.h"
#include "utilities/KxTime.h"

namespace
{
// Takes two gauges held in memory through KxTideCorrection and KxTideList and searches the written
// report for literal rows. The fixture fills both gauges before each test, and the correction
// works on pointers to them. Times are counted in days, so a difference times 24 gives hours. The
// first test writes the gauges, then computes the points and lists them; the second takes the same
// path with a point that gets no tide.
double TideListDay(int hour, int minute, int second = 0)
{
    KxTime time;
    time.SetTime(2024, 6, 1, hour, minute, second);
    return time.GetTime(0);
}

class KxTideListTest : public dtmlistfile::Fixture
{
protected:
    KxTideListTest() : north(4), south(4)
    {
        // The level starts at 1.0 and rises by 1.0 an hour: 10 minutes are 1/6 hour, so 10:10
        // holds 1.1667 and 10:20 holds 1.3333, listed as 1.17 and 1.33.
        for (const double time : {TideListDay(10, 0), TideListDay(10, 10), TideListDay(10, 20)})
            north.AddValue(time, 1.0 + (time - TideListDay(10, 0)) * 24.0);
        north.SetName(QStringLiteral("Nord"));
        north.SetPosition(1000.0, 2000.0, 0.0, 3);
        north.SetFileName(QStringLiteral("/daten/pegel/nord.T"));
        // 10:00:20 is 20 seconds off Nord's first reading, yet both must share one row of the
        // merged table; 10:15 has no partner and gets its own row. Sued is given no position, so
        // its gauge row ends after the name.
        for (const double time : {TideListDay(10, 0, 20), TideListDay(10, 15)})
            south.AddValue(time, 2.0);
        south.SetName(QStringLiteral("Sued"));
        south.SetFileName(QStringLiteral("/daten/pegel/sued.T"));
    }

    KxRecordingFeedback feedback;
    KxGauge north;
    KxGauge south;
};
} // namespace

TEST_F(KxTideListTest, TheGaugesTheirTimeTableAndThePointsAreListed)
{
    KxTideCorrection tide(feedback);
    const std::vector<const KxGauge*> gauges{&north, &south};
    tide.SetGauges(gauges);
    KxReports& reports = *app.GetReports(1);
    ASSERT_EQ(KxTideList::WriteGauges(reports, tide, gauges, 1000.0, 2100.0), 1);

    std::vector<KxTideCorrection::Point> points(3);
    const char* times[] = {"10:05", "10:40", "25:00"};
    for (int i = 0; i < 3; ++i) {
        points[i].index = i;
        points[i].name = QStringLiteral("   S%1").arg(i + 1);
        points[i].x = 1000.0 + i;
        points[i].y = 2050.0;
        points[i].z = -3.25;
        points[i].validity = 7;
        points[i].date = QStringLiteral("01.06.24");
        points[i].time = QString::fromUtf8(times[i]);
    }
    // At 10:05 Nord interpolates to 1.0833 and Sued gives 2.0. The tide 1.0924 lies 0.0091 above
    // Nord out of a difference of 0.9167, so Sued counts for about 1 percent. The height becomes
    // -3.25 + 1.0924 = -2.158. 10:40 is past the last reading of both gauges, hence counted is 1.
    const auto result = tide.Compute(points, QStringLiteral("dmyHM"));
    ASSERT_EQ(result.counted, 1);
    ASSERT_EQ(KxTideList::WritePoints(reports, points, result), 1);
    const QString list = Written(QStringLiteral("tide-lists.lst"));
    const char* rows[] = {
        "    1  /daten/pegel/nord.T                         Nord                    1000.000        2000.000        "
        "100.000\n",
        "    2  /daten/pegel/sued.T                         Sued\n",
        "  01-Jun-2024 10:00       01-Jun-2024 10:00       1.00    01-Jun-2024 10:00       2.00\n",
        "  01-Jun-2024 10:10       01-Jun-2024 10:10       1.17\n",
        "  01-Jun-2024 10:15                                       01-Jun-2024 10:15       2.00\n",
        "  01-Jun-2024 10:20       01-Jun-2024 10:20       1.33\n",
        "  01-Jun-2024 10:05     S1                      1000.000        2050.000     -3.250    1.0924     -2.158  1,2          "
        "50.000    1.0833                  2.0000\n",
        "  01-Jun-2024 10:40     S2                      1001.000        2050.000     -3.250    0.0000     -3.250\n",
    };
    for (const char* row : rows)
        EXPECT_TRUE(list.contains(QString::fromUtf8(row))) << row << "\n" << list.toStdString();
    // The point whose time cannot be read is listed with its texts and without tide.
    EXPECT_TRUE(
        list.contains(QStringLiteral("  25:00     S3                      1002.000        2050.000     -3.250    "
                                     "0.0000     -3.250\n")))
        << list.toStdString();
    ASSERT_EQ(feedback.Notes().size(), 1);
}

TEST_F(KxTideListTest, NoPointListWithoutACorrectedPoint)
{
    KxTideCorrection tide(feedback);
    tide.SetGauges({&north});
    // A day after Nord's last reading, so the date is readable but no tide can be given.
    KxTideCorrection::Point late;
    late.validity = 7;
    late.date = QStringLiteral("02.06.24");
    late.time = QStringLiteral("10:00");
    const std::vector<KxTideCorrection::Point> points{late};
    const auto result = tide.Compute(points, QStringLiteral("dmyHM"));
    EXPECT_EQ(KxTideList::WritePoints(*app.GetReports(1), points, result), 0);
    EXPECT_EQ(Written(QStringLiteral("tide-none.lst")).count(QStringLiteral("Pegelbeschickung der Punkte")), 0);
}
