// The rows of the baseline table of one reference station: a baseline as row text and back, the flags a row gives,
// and the checks that rebuild a station from its rows (message, row and cell of the first failure; the station
// unchanged then).
//
// Day counts (days since 31.12.1949, 1.1.1950 = 1.0) are from python3:
//   (datetime(2003,1,22,10,15) - datetime(1949,12,31)).total_seconds() / 86400  -> 19380.427083333332
//   one minute: 1 / 1440                                                         -> 0.0006944444444444445

#include "gps/KxGpsBaselineEditRow.h"
#include "KxObsTestPoints.h"
#include "gps/KxGpsStation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxgpsbaselineeditrowtest
{
using EditRow = KxGpsBaselineEditRow;

// The whole part 19380 is the day and the fraction is the time: 0.427083 x 24 = 10.25 hours, which
// the row shows as 10:15.
constexpr double kEditStart = 19380.427083333332;
constexpr double kEditMinute = 0.0006944444444444445;

// Sets a value in each optional group of the row. The Store tests also use it as the baseline a
// station already holds, so changing a value here changes the expected row text as well.
KxGpsTarget EditFullBaseline()
{
    KxGpsTarget t;
    t.name = QStringLiteral("P1");
    // The flags decide which values appear in the row, so a number set below without its flag here
    // would leave its cell empty.
    t.flags = kxGpsVector | kxGpsSigmas | kxGpsRatio | kxGpsStart | kxGpsDuration | kxGpsHeights;
    t.d[0] = 123.45678;
    t.d[1] = -2345.6789;
    t.d[2] = 0.5;
    t.s[0] = 0.00123;
    t.s[1] = 0.002;
    t.s[2] = 0.0031;
    t.ratio = 7.456;
    t.start = kEditStart;
    // 75 minutes cross the hour, so the cell must read 01:15.
    t.duration = 75 * kEditMinute;
    t.heights[0] = 1.5;
    t.heights[1] = 2.0346;
    // The text itself contains the cell separator. VP lands in the last fixed cell, the code, and
    // rot and 12 become extra cells behind it.
    t.objInfo = QStringLiteral("VP|rot|12");
    return t;
}

/// A row from its 14 fixed cells given by column.
QString EditRowOf(std::initializer_list<std::pair<int, const char*>> cells)
{
    // The list is created at full length so that the indexed writes below hit existing elements.
    // Columns not named stay empty but keep their place, which matters because cells are found by
    // position.
    QStringList row(EditRow::kFixedColumns);
    for (const auto& [column, text] : cells)
        row[column] = QString::fromUtf8(text);
    return row.join(u'|');
}

// The smallest row that Store accepts as a baseline when the name is valid. An empty name or the
// station's own name turns it into a failing row.
QString EditVector(const char* name)
{
    return EditRowOf({{EditRow::kName, name}, {EditRow::kDx, "10.0"}, {EditRow::kDy, "20.0"}, {EditRow::kDz, "30.0"}});
}
} // namespace kxgpsbaselineeditrowtest

using kxgpsbaselineeditrowtest::EditFullBaseline;
using kxgpsbaselineeditrowtest::EditRow;
using kxgpsbaselineeditrowtest::EditRowOf;
using kxgpsbaselineeditrowtest::EditVector;
using kxgpsbaselineeditrowtest::kEditMinute;
using kxgpsbaselineeditrowtest::kEditStart;

// The text is compared literally, then parsed. The numbers read back are therefore compared with
// the rounded cells and not with the original values.
TEST(KxGpsBaselineEditRow, FormatsEveryValueWithItsDecimalsAndReadsItBack)
{
    const KxGpsTarget t = EditFullBaseline();
    const QString text = EditRow::Format(t, 2);
    // Rounding shows in three places: 123.45678 becomes 123.4568, the ratio 7.456 becomes 7.46 and
    // the rover height 2.0346 becomes 2.035.
    EXPECT_EQ(text.toStdString(), "P1|123.4568|-2345.6789|0.5000|0.00123|0.00200|0.00310|7.46|22-Jan-2003|10:15|01:15|"
                                  "1.500|2.035|VP|rot|12");

    const KxGpsTarget back = EditRow::Parse(text);
    EXPECT_EQ(back.name, t.name);
    // Parse has no flags to read and derives them from the filled cells, so equality here means
    // that no group was lost on the way.
    EXPECT_EQ(back.flags, t.flags);
    // A row carries a point name but no index. Parse leaves the baseline unbound; the binding to
    // project points is seen after Store.
    EXPECT_EQ(back.pointIndex, -1);
    EXPECT_NEAR(back.d[0], 123.4568, 1e-9);
    EXPECT_NEAR(back.d[1], -2345.6789, 1e-9);
    EXPECT_NEAR(back.s[2], 0.0031, 1e-9);
    EXPECT_NEAR(back.ratio, 7.46, 1e-9);
    // 1e-7 day is about 9 ms, far below the 0.00069 day of one minute, so a start that is off by a
    // minute fails.
    EXPECT_NEAR(back.start, kEditStart, 1e-7);
    EXPECT_NEAR(back.duration, 75 * kEditMinute, 1e-9);
    EXPECT_NEAR(back.heights[1], 2.035, 1e-9);
    // The code cell and the extra cells behind it are joined again with their separators.
    EXPECT_EQ(back.objInfo, QStringLiteral("VP|rot|12"));
}

TEST(KxGpsBaselineEditRow, AbsentValuesAreEmptyCells)
{
    KxGpsTarget t;
    // The leading blanks are missing from the expected text: Format trims the name.
    t.name = QStringLiteral("  R7");
    t.flags = kxGpsX | kxGpsZ;
    t.d[0] = 1;
    t.d[1] = 99; // no flag: not shown
    t.d[2] = 3;
    // The cell for dY is empty but still present, so 3.0000 stays in the column of dZ.
    EXPECT_EQ(EditRow::Format(t, 1).toStdString(), "R7|1.0000||3.0000|||||||||||");
}

// Parse never reports anything in these cases: a group that is incomplete or out of range just
// gets no flag. Store refuses several of the same inputs with a message.
TEST(KxGpsBaselineEditRow, FlagsFollowTheGivenCells)
{
    struct Case
    {
        const char* what;
        QString row;
        std::int32_t flags;
        double duration;
    };
    // A row is complete when all bits of this mask are set; dX and dY alone share bits with it but
    // do not count.
    const std::int32_t v = kxGpsVector;
    // Pairs on either side of a limit: a ratio of 1 gives no flag and 1.01 does, 00:00 gives none
    // and 00:01 does. Sigmas need three values above zero, while an antenna height of 0 counts as
    // given as long as both cells are filled.
    const Case cases[] = {
        {"name only", EditRowOf({{EditRow::kName, "P"}}), 0, 0},
        {"code only", EditRowOf({{EditRow::kCode, "VP"}}), 0, 0},
        {"dX and dY", EditRowOf({{EditRow::kDx, "1"}, {EditRow::kDy, "2"}}), kxGpsX | kxGpsY, 0},
        {"two sigmas",
         EditRowOf({{EditRow::kDx, "1"},
                    {EditRow::kDy, "2"},
                    {EditRow::kDz, "3"},
                    {EditRow::kSx, "0.002"},
                    {EditRow::kSy, "0.002"}}),
         v, 0},
        {"a zero sigma",
         EditRowOf({{EditRow::kDx, "1"},
                    {EditRow::kDy, "2"},
                    {EditRow::kDz, "3"},
                    {EditRow::kSx, "0.002"},
                    {EditRow::kSy, "0"},
                    {EditRow::kSz, "0.002"}}),
         v, 0},
        {"ratio 1", EditRowOf({{EditRow::kName, "P"}, {EditRow::kRatio, "1"}}), 0, 0},
        {"ratio 1.01", EditRowOf({{EditRow::kName, "P"}, {EditRow::kRatio, "1.01"}}), kxGpsRatio, 0},
        {"date without time", EditRowOf({{EditRow::kName, "P"}, {EditRow::kDate, "22-Jan-2003"}}), 0, 0},
        {"duration 00:00", EditRowOf({{EditRow::kName, "P"}, {EditRow::kDuration, "00:00"}}), 0, 0},
        {"duration 00:01", EditRowOf({{EditRow::kName, "P"}, {EditRow::kDuration, "00:01"}}), kxGpsDuration,
         kEditMinute},
        {"one antenna height", EditRowOf({{EditRow::kName, "P"}, {EditRow::kHeightRef, "1.5"}}), 0, 0},
        {"both antenna heights",
         EditRowOf({{EditRow::kName, "P"}, {EditRow::kHeightRef, "1.5"}, {EditRow::kHeightRover, "0"}}), kxGpsHeights,
         0},
    };
    for (const Case& c : cases) {
        const KxGpsTarget t = EditRow::Parse(c.row);
        EXPECT_EQ(t.flags, c.flags) << c.what;
        EXPECT_NEAR(t.duration, c.duration, 1e-9) << c.what;
        EXPECT_EQ(EditRow::IsComplete(c.row), (c.flags & v) == v) << c.what;
    }
}

TEST(KxGpsBaselineEditRow, StoreStopsAtTheFirstFailingRowWithItsMessageAndCell)
{
    struct Case
    {
        const char* what;
        QString row;
        EditRow::Column cell;
        const char* message; // "" for the point name check's own message
    };
    // The cell is where the user is sent to correct the row. With several bad sigmas it is the
    // first one: 0.00001 in sX is reported before the empty sZ. A missing dZ is reported at dX,
    // the start of the vector. For the start time it is the empty or unreadable cell of the two.
    const Case cases[] = {
        {"rover named like the station", EditVector("S"), EditRow::kName,
         "Auf Referenzpunkt S wurde ein gleichnamiger Roverpunkt gefunden."},
        {"no dZ", EditRowOf({{EditRow::kName, "P2"}, {EditRow::kDx, "1"}, {EditRow::kDy, "2"}}), EditRow::kDx,
         "Keine Basislinie zum Roverpunkt P2."},
        {"ratio of exactly 1",
         EditRowOf({{EditRow::kName, "P2"},
                    {EditRow::kDx, "1"},
                    {EditRow::kDy, "2"},
                    {EditRow::kDz, "3"},
                    {EditRow::kRatio, "1"}}),
         EditRow::kRatio, "Ratio zum Roverpunkt P2 kleiner 1."},
        {"two of three sigmas",
         EditRowOf({{EditRow::kName, "P2"},
                    {EditRow::kDx, "1"},
                    {EditRow::kDy, "2"},
                    {EditRow::kDz, "3"},
                    {EditRow::kSx, "0.002"},
                    {EditRow::kSy, "0.002"}}),
         EditRow::kSz, "Standardabweichung zum Roverpunkt P2 ist zu klein."},
        {"a sigma of 1e-5",
         EditRowOf({{EditRow::kName, "P2"},
                    {EditRow::kDx, "1"},
                    {EditRow::kDy, "2"},
                    {EditRow::kDz, "3"},
                    {EditRow::kSx, "0.00001"},
                    {EditRow::kSy, "0.002"},
                    {EditRow::kSz, ""}}),
         EditRow::kSx, "Standardabweichung zum Roverpunkt P2 ist zu klein."},
        {"date without time",
         EditRowOf({{EditRow::kName, "P2"},
                    {EditRow::kDx, "1"},
                    {EditRow::kDy, "2"},
                    {EditRow::kDz, "3"},
                    {EditRow::kDate, "22-Jan-2003"}}),
         EditRow::kTime, "Ungültige Startzeit zum Roverpunkt P2."},
        {"time without date",
         EditRowOf({{EditRow::kName, "P2"},
                    {EditRow::kDx, "1"},
                    {EditRow::kDy, "2"},
                    {EditRow::kDz, "3"},
                    {EditRow::kTime, "10:15"}}),
         EditRow::kDate, "Ungültige Startzeit zum Roverpunkt P2."},
        {"a date that is none",
         EditRowOf({{EditRow::kName, "P2"},
                    {EditRow::kDx, "1"},
                    {EditRow::kDy, "2"},
                    {EditRow::kDz, "3"},
                    {EditRow::kDate, "45-Foo-2003"},
                    {EditRow::kTime, "10:15"}}),
         EditRow::kDate, "Ungültige Startzeit zum Roverpunkt P2."},
        {"duration 00:00",
         EditRowOf({{EditRow::kName, "P2"},
                    {EditRow::kDx, "1"},
                    {EditRow::kDy, "2"},
                    {EditRow::kDz, "3"},
                    {EditRow::kDuration, "00:00"}}),
         EditRow::kDuration, "Ungültige Messdauer zum Roverpunkt P2."},
        {"values without a name", EditVector(""), EditRow::kName, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // There are no project points here, so these checks have to work from the rows and the
        // station's name alone.
        KxGpsStation station(nullptr, {QStringLiteral("S"), {}, 0, 0, 0, 0});
        station.AppendTarget(EditFullBaseline());
        KxRecordingFeedback feedback;
        // The bad row stands between two good ones, so the expected row 1 is a zero-based index.
        // P1 has already passed when the failure occurs.
        const EditRow::Failure failure = EditRow::Store(station, {EditVector("P1"), c.row, EditVector("P3")}, feedback);
        EXPECT_EQ(failure.row, 1);
        EXPECT_EQ(failure.cell, c.cell);
        // Exactly one message, although a row may have more than one fault. The assertion also
        // guards the access to the first question below.
        ASSERT_EQ(feedback.Questions().size(), 1);
        // An empty expected text skips these checks, since the name check words its own message.
        if (*c.message) {
            EXPECT_EQ(feedback.Messages().value(0).toStdString(), c.message);
            EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("GpsDlgs"));
            EXPECT_EQ(feedback.Questions()[0].question.helpId, 21540u);
            EXPECT_EQ(feedback.Questions()[0].question.picture, 1085u);
        }
        ASSERT_EQ(station.GetTargetCount(), 1) << "a failed store leaves the station's baselines";
        // The row P1 carries 10, 20, 30 as its vector, unlike the stored P1, so a station that had
        // taken over the rows before the failure would be noticed here.
        EXPECT_EQ(station.GetTargetPtr(0), EditFullBaseline());
    }
}

TEST(KxGpsBaselineEditRow, StoreRebuildsTheBaselinesInRowOrderAndBindsThePoints)
{
    // The indices differ from the order of the rows, so a baseline's position in the station
    // cannot be mistaken for its point index.
    KxObsTestPoints points({{"S", 0, 0, 0, 0}, {"P3", 1, 0, 0, 0}, {"P1", 2, 0, 0, 0}});
    KxGpsStation station(&points, {QStringLiteral("S"), {}, 0, 0, 0, 0});
    // This P1 must be replaced and not added to; otherwise three baselines would be counted below.
    station.AppendTarget(EditFullBaseline());
    KxRecordingFeedback feedback;
    const QString withRatioAndOneMinute = EditRowOf({{EditRow::kName, "P3"},
                                                     {EditRow::kDx, "1"},
                                                     {EditRow::kDy, "2"},
                                                     {EditRow::kDz, "3"},
                                                     {EditRow::kRatio, "3.5"},
                                                     {EditRow::kDate, "22-Jan-2003"},
                                                     {EditRow::kTime, "10:15"},
                                                     {EditRow::kDuration, "00:01"}});
    // Four rows, of which the one with name and code and the empty one are dropped. The last is
    // Format's own output, so a formatted full baseline has to pass all of Store's checks.
    const QStringList rows = {withRatioAndOneMinute, EditRowOf({{EditRow::kName, "X"}, {EditRow::kCode, "VP"}}),
                              EditRowOf({}), EditRow::Format(EditFullBaseline(), 2)};
    const EditRow::Failure failure = EditRow::Store(station, rows, feedback);
    EXPECT_FALSE(failure.Failed());
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "rows with a name or a code only go without a message";
    ASSERT_EQ(station.GetTargetCount(), 2);
    const KxGpsTarget& first = station.GetTargetPtr(0);
    EXPECT_EQ(first.name, QStringLiteral("P3"));
    // The row has no sigmas and no antenna heights, and their absence is no failure.
    EXPECT_EQ(first.flags, kxGpsVector | kxGpsRatio | kxGpsStart | kxGpsDuration);
    EXPECT_NEAR(first.start, kEditStart, 1e-7);
    EXPECT_NEAR(first.duration, kEditMinute, 1e-9);
    EXPECT_EQ(first.pointIndex, 1);
    EXPECT_EQ(station.GetTargetPtr(1).name, QStringLiteral("P1"));
    // The second baseline has point index 2, looked up by the name P1 among the project points.
    EXPECT_EQ(station.GetTargetPtr(1).pointIndex, 2);
    // The station is bound by name too: S is the point with index 0.
    EXPECT_EQ(station.GetStationIndex(), 0);
}
