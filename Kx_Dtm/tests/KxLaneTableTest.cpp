// The lane table's crossfall units and its rows turned into a lane: conversions between percent, ratio, tangent
// and height difference (expected values by hand: 2 % is 1 : 50, a tangent of 0.02 and 0.07 m over 3.5 m), the
// row kinds and their flags, rows out of station order.

#include "surface/KxLaneTable.h"

#include "surface/KxLane.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxlanetabletest
{
using T = KxLaneTable;

// One conversion: the text read in the unit from has to come out in the unit to exactly as
// expected. The comparison is by text, so 1:50 in place of 1 :50 would fail.
struct Conversion
{
    const char* text;
    int from, to;
    // Lane width in metres over which a height difference is spread: 0.07 m / 3.5 m = 0.02 = 2 %.
    double width;
    const char* expected;
};

TEST(KxLaneTable, CrossfallsConvertBetweenTheFourUnits)
{
    // The sign goes into the run: 100 / -2.5 = -40. A flat lane has no finite run, so 0 % becomes
    // 1 : 10000000000, the same slope as the 0.00000001 % of a height without a width. Empty text
    // stays empty, and equal units hand the text through without needing a width.
    const Conversion cases[] = {
        {"1:50", T::kRatio, T::kPercent, 3.5, "2"},
        {"50", T::kRatio, T::kPercent, 3.5, "2"},     // a bare run is 1 : run
        {":25", T::kRatio, T::kPercent, 3.5, "4"},    // no rise before the colon: 1
        {"2:50", T::kRatio, T::kPercent, 3.5, "4"},
        {"2", T::kPercent, T::kRatio, 3.5, "1 :50"},
        {"-2.5", T::kPercent, T::kRatio, 3.5, "1 :-40"},
        {"0", T::kPercent, T::kRatio, 3.5, "1 :10000000000"},
        {"2", T::kPercent, T::kTangent, 3.5, "0.02"},
        {"0.02", T::kTangent, T::kPercent, 3.5, "2"},
        {"2", T::kPercent, T::kHeight, 3.5, "0.07"},
        {"0.07", T::kHeight, T::kPercent, 3.5, "2"},
        {"0.07", T::kHeight, T::kPercent, 0.0, "0.00000001"}, // no width: the smallest slope
        {"1 :50", T::kRatio, T::kHeight, 3.5, "0.07"},
        {"", T::kPercent, T::kRatio, 3.5, ""},
        {"7", T::kHeight, T::kHeight, 0.0, "7"},
    };
    for (const Conversion& c : cases) {
        const std::optional<QString> converted =
            T::ConvertCrossfall(QString::fromLatin1(c.text), c.from, c.to, c.width);
        // The optional is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(converted) << c.text;
        EXPECT_EQ(converted->toStdString(), c.expected) << c.text << " from " << c.from << " to " << c.to;
    }
}

// A run of zero would mean a division by zero, so the result is an empty optional instead of a
// number. The bare 0 is read as 1 : 0 and fails the same way.
TEST(KxLaneTable, ARatioWithoutRunHasNoSlope)
{
    EXPECT_FALSE(T::ConvertCrossfall(QStringLiteral("1:0"), T::kRatio, T::kPercent, 3.5));
    EXPECT_FALSE(T::ToPercent(QStringLiteral("0"), T::kRatio, 3.5));
}

TEST(KxLaneTable, RowsBecomePointsInStationOrderWithTheirFlags)
{
    // The columns are station, width, width rounding, crossfall and crossfall rounding. A row
    // needs a width or a crossfall to become a point; a radius alone, as at 0+200, is not enough,
    // so three of the six remain.
    const QStringList rows = {
        QStringLiteral("0+300|3.5||1:50|"),     // full, crossfall as a ratio
        QStringLiteral("0+000|3.5|||"),         // station and width
        QStringLiteral("0+200||||1000"),        // no width, no crossfall: not a point
        QStringLiteral("0+100||||"),            // nothing
        QStringLiteral("0+150||||"),            // nothing
        QStringLiteral("0+050||40.00|1:40|800"), // station and crossfall, radii
    };
    KxLane model(2);
    model.SetName(QStringLiteral("Rand"), 1, 1, KxLane::kNormal);
    KxDoubleArray widthTangents, crossfallTangents;
    // crossfallTangents runs parallel to the sorted points, not to the rows: the 800 stands in the
    // last row but arrives at index 1, with the point at station 50.
    const auto lane = T::ReadLane(model, rows, u'|', T::kRatio, &widthTangents, &crossfallTangents);
    ASSERT_TRUE(lane);
    EXPECT_EQ(lane->GetName(), QStringLiteral("Rand"));
    EXPECT_EQ(lane->GetVtAlignment(), 1) << "the link comes with the model";
    ASSERT_EQ(lane->GetPointCount(), 3);
    EXPECT_DOUBLE_EQ(lane->GetPoint(0).station, 0.0);
    // The flags are bits: 1 for a width, 2 for a station, 4 for a crossfall. Station and width
    // give 3, station and crossfall 6, the full row 7.
    EXPECT_EQ(lane->GetPoint(0).flags, 3u);
    EXPECT_DOUBLE_EQ(lane->GetPoint(1).station, 50.0);
    EXPECT_EQ(lane->GetPoint(1).flags, 6u);
    EXPECT_DOUBLE_EQ(lane->GetPoint(1).crossfall, 2.5);
    EXPECT_DOUBLE_EQ(lane->GetPoint(1).crossfallRounding, 800.0);
    EXPECT_DOUBLE_EQ(lane->GetPoint(2).station, 300.0);
    EXPECT_EQ(lane->GetPoint(2).flags, 7u);
    EXPECT_DOUBLE_EQ(lane->GetPoint(2).crossfall, 2.0);
    ASSERT_EQ(crossfallTangents.GetSize(), 3);
    EXPECT_DOUBLE_EQ(crossfallTangents.GetAt(1), 800.0);
}

TEST(KxLaneTable, AKerbKeepsItsHeightsAndOnePointMakesNoLane)
{
    KxLane kerb(1);
    kerb.SetType(KxLane::kKerb);
    // Converted over the width of 0.001 m, 0.15 m would become 15000 %, so the kerb's heights have
    // to bypass the conversion. Null is accepted for rounding arrays that the caller does not
    // want.
    const auto lane = T::ReadLane(kerb, {QStringLiteral("0|0.001||0.12|"), QStringLiteral("100|0.001||0.15|")}, u'|',
                                  T::kHeight, nullptr, nullptr);
    ASSERT_TRUE(lane);
    EXPECT_DOUBLE_EQ(lane->GetPoint(1).crossfall, 0.15) << "metres, not turned into percent";
    EXPECT_FALSE(T::ReadLane(kerb, {QStringLiteral("0|0.001||0.12|")}, u'|', T::kHeight, nullptr, nullptr));
}

// The second argument of IsPointRow sets how strict it is: true demands width and crossfall
// together, false is content with the width alone. The station is required in the loose form too,
// and a row with too few columns is rejected.
TEST(KxLaneTable, RowKinds)
{
    const auto columns = [](const char* row) { return T::Columns(QString::fromLatin1(row), u'|'); };
    EXPECT_TRUE(T::IsPointRow(columns("0|3.5||-2|"), true));
    EXPECT_TRUE(T::IsPointRow(columns("0|3.5|||"), false));
    EXPECT_FALSE(T::IsPointRow(columns("0|3.5|||"), true));
    EXPECT_FALSE(T::IsPointRow(columns("|3.5||-2|"), false));
    EXPECT_FALSE(T::IsPointRow(columns("0"), false));
    EXPECT_EQ(T::Flags(columns("0|||-2|")), 6u);
    EXPECT_EQ(T::Flags(columns("0|3.5|||")), 3u);
}
} // namespace kxlanetabletest

namespace kxlanetabletest
{
TEST(KxLaneTable, PickedRowsMergeWithTheTableInStationOrder)
{
    using Rows = std::vector<T::StationRow>;
    const auto texts = [](const Rows& rows) {
        QStringList out;
        for (const T::StationRow& row : rows)
            out << row.text;
        return out;
    };
    struct Case
    {
        const char* name;
        Rows picked, table;
        QStringList merged;
        // added counts the picked rows kept, including those that replace a table row; replaced
        // counts the table rows dropped. The merged size is therefore added + table rows -
        // replaced, for example 3 + 5 - 2 = 6.
        int added, replaced;
    };
    // Stations 0.00009 m apart count as one station, 0.0001 m apart as two. The match works
    // whether the table row lies before or after the picked one.
    const Case cases[] = {
        {"picked between the table's rows", {{200.0, "p200"}, {50.0, "p50"}}, {{0.0, "t0"}, {100.0, "t100"}, {300.0, "t300"}},
         {"t0", "p50", "t100", "p200", "t300"}, 2, 0},
        {"the first of one station wins", {{100.0, "first"}, {100.00005, "second"}, {20.0, "p20"}}, {},
         {"p20", "first"}, 2, 0},
        {"a picked row replaces the table's", {{100.0, "p100"}}, {{100.00003, "t100"}, {250.0, "t250"}},
         {"p100", "t250"}, 1, 1},
        {"table rows near picked ones on either side are replaced, one just beyond the tolerance stays",
         {{300.0, "p300"}, {100.0, "p100"}, {200.00002, "p200"}},
         {{200.0, "t200"}, {50.0, "t50"}, {100.00009, "t100"}, {150.0, "t150"}, {300.0001, "t300"}},
         {"t50", "p100", "t150", "p200", "p300", "t300"}, 3, 2},
        {"the table unsorted, nothing picked", {}, {{30.0, "t30"}, {10.0, "t10"}}, {"t10", "t30"}, 0, 0},
    };
    for (const Case& c : cases) {
        // No count can be -1, so a counter left unset fails even where 0 is expected.
        int added = -1, replaced = -1;
        EXPECT_EQ(texts(T::MergeRows(c.picked, c.table, added, replaced)), c.merged) << c.name;
        EXPECT_EQ(added, c.added) << c.name;
        EXPECT_EQ(replaced, c.replaced) << c.name;
    }
}
} // namespace kxlanetabletest
