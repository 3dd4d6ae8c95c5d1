// Label spreading of a profile plan: labels that would overlap in the band table move apart by the gaps their
// widths need, anchors stay, labels of different bands at one station keep their places, edge entries are removed
// afterwards, and a run that cannot settle returns to the true positions. Scale 1:1000 (a = 0.1 cm per m), so the
// smallest move c is 0.1 m.

#include "profile_plans/KxProfileLabelSpread.h"

#include "api/KxProfParam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace kxprofilelabelspreadtest
{
constexpr double kTransformation[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 100.0, 50.0};
constexpr double kMinMove = 0.1;
// The tests let a settled gap fall short by up to c / d = 0.1 / 0.6, about 0.167 m: a shortfall
// that small no longer gives a damped step as large as the smallest move. Changing either constant
// changes these bounds.
constexpr double kStartDamping = 0.6;

/// Horizontal station labels 1.8 high, code 4, 3 decimals, one stack level: 12.6 cm, a gap of 126 m.
KxProfileLabelSpread::Rows StationLabels()
{
    // Members not set here keep their defaults, so the band has no elevation row. The width is 1.8
    // * 7 = 12.6 cm, and at 0.1 cm per m that becomes the 126 m the tests below count with.
    KxProfileLabelSpread::Rows rows;
    rows.stationPen = 1;
    rows.stationHeight = 1.8;
    rows.stationCode = 4;
    rows.stationDecimals = 3;
    rows.stationStack = 1;
    return rows;
}

/// Plan points of the bands at the abscissae (elevations 100, 101, ...; codes 0).
struct LabelSpreadPlan
{
    std::vector<double> x, labelX, z;
    std::vector<std::int64_t> bands, codes;

    // The abscissae are copied twice, so x and labelX start equal and a test can tell a moved
    // label from its true position. The size is read from x because bandNumbers has been moved
    // from.
    LabelSpreadPlan(std::vector<double> abscissae, std::vector<std::int64_t> bandNumbers)
        : x(abscissae), labelX(abscissae), bands(std::move(bandNumbers))
    {
        // Elevations differ from point to point, so they identify a point after entries have been
        // removed and the rest has moved down.
        for (size_t i = 0; i < x.size(); ++i)
            z.push_back(100.0 + static_cast<double>(i));
        codes.assign(x.size(), 0);
    }
    // The result holds raw pointers into the vectors, and the spreader writes through them. The
    // plan must outlive it, and no vector may be resized or reassigned between this call and
    // MoveForSpace. The count travels by value, so a shortened plan shows in the Points variable
    // and not in the vector sizes.
    KxProfileLabelSpread::Points Points()
    {
        return {x.data(), labelX.data(), z.data(), bands.data(), codes.data(), static_cast<std::int64_t>(x.size()),
                0, 0};
    }
};

/// The spreader of one labelled band (and its empty axis band), or of `bands` such bands.
KxProfileLabelSpread Spreader(int bands = 1)
{
    // Band numbers in the plan count from 1 and the rows from 0: band 1 uses rows[0], and the
    // empty rows of the axis band come last.
    std::vector<KxProfileLabelSpread::Rows> rows(static_cast<size_t>(bands), StationLabels());
    rows.emplace_back();
    return KxProfileLabelSpread(rows);
}
/// A layout of rows by (kind, item, band) as the plan's layout answers them.
struct FakeLayout
{
    std::map<std::tuple<int, int, int>, double> values;

    // A missing entry answers 0 and leaves value as it was, so whatever the caller put there
    // before the call survives. Only a found entry answers 1 and writes.
    int GetValue(int kind, int item, double& value, int band) const
    {
        const auto found = values.find({kind, item, band});
        if (found == values.end()) return 0;
        value = found->second;
        return 1;
    }
    // Reads through the double overload, which the type of number selects, and cuts the fraction
    // off towards zero. On a missing entry value stays untouched here too.
    int GetValue(int kind, int item, int& value, int band) const
    {
        double number = 0.0;
        if (!GetValue(kind, item, number, band)) return 0;
        value = static_cast<int>(number);
        return 1;
    }
};
} // namespace kxprofilelabelspreadtest

using namespace kxprofilelabelspreadtest;

TEST(KxProfileLabelSpread, TheStationLabelsTakeTheWidthTheirTextsNeed)
{
    const KxProfileLabelSpread::Rows rows = StationLabels();
    EXPECT_NEAR(rows.StationWidth(1.0), 12.6, 1e-12);
    // The argument scales the width in proportion, 12.6 * 0.5 = 6.3. A run that is too tight can
    // therefore be tried with narrower labels.
    EXPECT_NEAR(rows.StationWidth(0.5), 6.3, 1e-12);
    KxProfileLabelSpread::Rows inclined = rows;
    inclined.stationAngle = 90.0;
    // At 90 degrees the length of the text no longer counts: 1.8 + 0.13 = 1.93 cm, whatever the
    // code and decimals are.
    EXPECT_NEAR(inclined.StationWidth(1.0), 1.93, 1e-12) << "an inclined label needs its height and 0.13 cm";
    KxProfileLabelSpread::Rows stacked = rows;
    stacked.stationStack = 2;
    EXPECT_NEAR(stacked.StationWidth(1.0), 6.3, 1e-12) << "two stack levels share the width";
    KxProfileLabelSpread::Rows elevations;
    elevations.elevationPen = 3;
    elevations.elevationHeight = 2.0;
    elevations.elevationDecimals = 2;
    EXPECT_NEAR(elevations.ElevationWidth(1.0), 11.0, 1e-12);
    EXPECT_EQ(elevations.StationWidth(1.0), 0.0) << "no station row";
}

TEST(KxProfileLabelSpread, TheRowsComeFromTheBandItemsAndTheAxisBandFromTheAxisPlot)
{
    using S = KxProfileLabelSpread;
    FakeLayout layout;
    // Files each value under (kind, item, band). Layout bands count from 0, so the station items
    // stored for band 1 below must turn up in rows[1], while the axis plot is stored under band 0
    // of its own kind.
    const auto set = [&](int kind, int band, std::initializer_list<std::pair<int, double>> items) {
        for (const auto& [item, value] : items)
            layout.values[{kind, item, band}] = value;
    };
    set(S::kBandKind, 1,
        {{S::kStationPen, 2}, {S::kStationHeight, 1.8}, {S::kStationCode, 4}, {S::kStationDecimals, 3},
         {S::kStationStack, 2}});
    set(S::kAxisPlotKind, 0,
        {{S::kElevationPen, 5}, {S::kElevationHeight, 2.0}, {S::kElevationDecimals, 2}, {S::kElevationAngle, -90}});
    const std::vector<S::Rows> rows = S::RowsOf(layout, 2);
    // Two bands give three rows, because the axis band is appended after them.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].ShowsStations()) << "band 1 has no station pen";
    EXPECT_NEAR(rows[1].StationWidth(1.0), 6.3, 1e-12) << "band 2: 1.8 * 7 over two stack levels";
    EXPECT_FALSE(rows[1].ShowsElevations());
    // The angle of -90 counts as inclined just like 90: 2.0 + 0.13 = 2.13 cm instead of the 11.0
    // cm of level text.
    EXPECT_NEAR(rows[2].ElevationWidth(1.0), 2.13, 1e-12) << "the axis band's inclined elevation labels";

    const std::vector<S::Rows> empty = S::RowsOf(KxProfParam(), 1);
    ASSERT_EQ(empty.size(), 2u) << "the plan's own layout reads the same way";
    EXPECT_FALSE(empty[0].ShowsStations()) << "a layout without band tables shows no labels";
}

TEST(KxProfileLabelSpread, OnlyTheMiddleLabelMovesAndFallsShortOfItsGapByLessThanTheSmallestMove)
{
    // The middle label starts 0.3 m from the left anchor and needs 126 m. There is room for it,
    // since two gaps take 252 of the 300 m.
    LabelSpreadPlan plan({0.0, 0.3, 300.0}, {1, 1, 1});
    KxProfileLabelSpread::Points points = plan.Points();
    EXPECT_EQ(Spreader().MoveForSpace(kTransformation, points), 1);
    EXPECT_EQ(plan.labelX[0], 0.0) << "the first band point is an anchor";
    EXPECT_EQ(plan.labelX[2], 300.0) << "the last band point is an anchor";
    const double shortfall = 126.0 - plan.labelX[1];
    // The label approaches its gap from below, so it ends between about 125.83 and 126 m and does
    // not reach 126 exactly.
    EXPECT_GT(shortfall, 0.0);
    EXPECT_LE(shortfall, kMinMove / kStartDamping);
    EXPECT_GT(300.0 - plan.labelX[1], 126.0);
    EXPECT_EQ(plan.codes, (std::vector<std::int64_t>{0, 0, 0})) << "the anchors' codes are restored";
    EXPECT_EQ(plan.x, (std::vector<double>{0.0, 0.3, 300.0})) << "the true abscissae stay";
}

TEST(KxProfileLabelSpread, PlacesThatNeedNoMoveKeepTheirLabels)
{
    struct Case
    {
        const char* what;
        std::vector<double> x;
        std::vector<std::int64_t> bands;
        std::vector<std::int64_t> codes;
        bool labelled;
    };
    const Case cases[] = {
        {"two bands at each of two stations: g(0) = 0", {0.0, 0.0, 200.0, 200.0}, {1, 2, 1, 2}, {0, 0, 0, 0}, true},
        {"two bands 0.2 m apart", {0.0, 0.2, 200.0, 200.2}, {1, 2, 1, 2}, {0, 0, 0, 0}, true},
        {"anchors and unlabelled points of one band", {0.0, 0.05, 0.1, 0.15, 0.2}, {1, 1, 1, 1, 1}, {0, 0, 100, 0, 0},
         false},
        {"points without band", {0.0, 0.3, 0.6}, {0, 0, 0}, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        LabelSpreadPlan plan(c.x, c.bands);
        // The codes are replaced before Points() takes their address; assigning them afterwards
        // could leave the pointer dangling.
        plan.codes = c.codes;
        // Two bands are set up because some cases use bands 1 and 2. Rows without a pen need no
        // width, so points only 0.05 m apart stay put in the unlabelled case.
        std::vector<KxProfileLabelSpread::Rows> rows(2, c.labelled ? StationLabels() : KxProfileLabelSpread::Rows());
        rows.emplace_back();
        KxProfileLabelSpread::Points points = plan.Points();
        KxProfileLabelSpread(rows).MoveForSpace(kTransformation, points);
        // The comparison is exact on purpose: a label that needs no move must not pick up even a
        // rounding difference.
        EXPECT_EQ(plan.labelX, c.x) << c.what;
        EXPECT_EQ(plan.codes, c.codes) << c.what;
    }
}

TEST(KxProfileLabelSpread, ATsPointSplitsTheRunsAndNeverMoves)
{
    // The TS point at 100 ends one run and starts the next. The left run offers 100 m for two gaps
    // of 126 m, so its width factor must drop below 100 / 252, about 0.4; the right run has 300 m
    // and keeps the full width.
    LabelSpreadPlan plan({0.0, 0.3, 100.0, 100.5, 400.0}, {1, 1, 1, 1, 1});
    plan.codes[2] = KxProfileLabelSpread::kAnchorCode;
    KxProfileLabelSpread::Points points = plan.Points();
    Spreader().MoveForSpace(kTransformation, points);
    EXPECT_EQ(plan.labelX[2], 100.0);
    EXPECT_GT(plan.labelX[1], 30.0) << "between 0 and the TS point the labels fit only narrower";
    EXPECT_LT(plan.labelX[1], 70.0);
    // The expected place is 100 + 126 = 226 m less the allowed shortfall. The narrowing in the
    // left run must not carry over into this one.
    EXPECT_GT(plan.labelX[3], 100.0 + 126.0 - kMinMove / kStartDamping) << "the next run spreads on its own";
    EXPECT_LT(plan.labelX[3], 100.0 + 126.0);
}

TEST(KxProfileLabelSpread, ARunThatDoesNotSettleReturnsToTheTruePositions)
{
    LabelSpreadPlan plan({0.0, 5.0, 10.0}, {1, 1, 1});
    KxProfileLabelSpread::Points points = plan.Points();
    KxProfileLabelSpread spreader = Spreader();
    // The call still answers 1 although no label ends up moved, so the return value does not tell
    // whether a run was spread.
    EXPECT_EQ(spreader.MoveForSpace(kTransformation, points), 1);
    EXPECT_EQ(plan.labelX, (std::vector<double>{0.0, 5.0, 10.0}));
    // Even the narrowest labels need 2 * 12.6 = 25.2 m, and the allowance of 2 * 0.167 m does not
    // bridge the difference to 10 m. The run is given up before the first iteration.
    EXPECT_EQ(spreader.GetIterations(), 0)
        << "two gaps of 126 m, and of 12.6 m at the narrowest width factor, exceed the 10 m between the anchors by more "
           "than an iteration without a move leaves short: no factor can settle, none is relaxed";
}

TEST(KxProfileLabelSpread, ARunWhoseGapsJustFitBetweenItsAnchorsIsStillSpread)
{
    // 2 x 126 m between anchors 251.9 m apart: the gaps exceed the distance by less than the two pairs may each
    // fall short (c / d), so the run is relaxed, and it settles at the full width.
    LabelSpreadPlan plan({0.0, 0.3, 251.9}, {1, 1, 1});
    KxProfileLabelSpread::Points points = plan.Points();
    KxProfileLabelSpread spreader = Spreader();
    spreader.MoveForSpace(kTransformation, points);
    // The gaps are 252 - 251.9 = 0.1 m too wide, less than the allowance of about 0.33 m for two
    // pairs, so the early rejection must not catch this run.
    EXPECT_GT(spreader.GetIterations(), 0);
    // Both gaps may fall short by 0.167 m, which leaves the label a window from about 125.83 to
    // 126.07 m.
    EXPECT_GT(plan.labelX[1], 126.0 - kMinMove / kStartDamping);
    EXPECT_LT(plan.labelX[1], 251.9 - 126.0 + kMinMove / kStartDamping);
}

TEST(KxProfileLabelSpread, TheEdgeEntriesAreGoneAfterwards)
{
    // The preparation put entries at the window's ends (-50 and 350) before the first and after the last band point;
    // a point without band lies before the left edge.
    LabelSpreadPlan plan({-60.0, -50.0, 0.0, 0.3, 300.0, 350.0}, {0, 1, 1, 1, 1, 1});
    KxProfileLabelSpread::Points points = plan.Points();
    // The flags tell the spreader that the outermost band points are edge entries. Both are
    // cleared once the entries are gone, so a second call would not remove real points.
    points.leftEdgeAdded = 1;
    points.rightEdgeAdded = 1;
    Spreader().MoveForSpace(kTransformation, points);
    EXPECT_EQ(points.count, 4);
    EXPECT_EQ(points.leftEdgeAdded, 0);
    EXPECT_EQ(points.rightEdgeAdded, 0);
    // Only points.count drops from 6 to 4; the vectors keep their six elements, and those past the
    // count are cut off before comparing.
    plan.x.resize(4);
    EXPECT_EQ(plan.x, (std::vector<double>{-60.0, 0.0, 0.3, 300.0}));
    EXPECT_EQ(plan.z[1], 102.0) << "the elevations move down with their points";
    EXPECT_EQ(plan.bands[0], 0);
    // The entries are removed after the spreading, so they still act as anchors: three gaps of 126
    // m need 378 of the 400 m between -50 and 350, and the labels of 0, 0.3 and 300 can all move.
    EXPECT_GT(plan.labelX[1], -50.0) << "the entry at -50 held the first label in place";
    EXPECT_LT(plan.labelX[3], 350.0) << "the entry at 350 held the last label in place";
    EXPECT_GT(plan.labelX[2] - plan.labelX[1], 50.0) << "the entry at -50 was the anchor: 0 and 0.3 were spread";
}

TEST(KxProfileLabelSpread, TheLabelsOfEachBandSpreadByTheirOwnGapsAndKeepThePlanOrder)
{
    // The bands interleave: band 1 has 0, 0.3 and 300, band 2 has 0.1, 0.2 and 299.95. Each needs
    // two gaps, 252 m, in nearly 300 m, so both can spread at full width.
    LabelSpreadPlan plan({0.0, 0.1, 0.2, 0.3, 299.95, 300.0}, {1, 2, 2, 1, 2, 1});
    KxProfileLabelSpread::Points points = plan.Points();
    Spreader(2).MoveForSpace(kTransformation, points);
    EXPECT_EQ(plan.labelX.front(), 0.0);
    EXPECT_EQ(plan.labelX.back(), 300.0);
    for (std::int64_t band : {1, 2}) {
        // The far start value lets the first label of each band pass, as it has no predecessor.
        double previous = -1e9;
        for (size_t i = 0; i < plan.x.size(); ++i) {
            if (plan.bands[i] != band) continue;
            EXPECT_GE(plan.labelX[i] - previous, 126.0 - kMinMove / kStartDamping) << "band " << band << " point " << i;
            previous = plan.labelX[i];
        }
    }
    for (size_t i = 1; i < plan.x.size(); ++i)
        EXPECT_GT(plan.labelX[i], plan.labelX[i - 1]) << "labels of other bands keep their order, point " << i;
}
