// The planarity check on a slab of 6 x 5 points with known deviations, a competitor nearer to one node and a
// candidate that is not ticked, against numpy (data/objects3d/planarity_reference.py: the plane by SVD, the grid,
// the nearest nodes and the chord statistics of every cell in the three modes); the row labels, the tolerance test,
// the refusal of an oversized grid, the grid without a direction, the control project's points in their units and
// the grid's corners.

#include "objects3d/KxO3DPlanarity.h"

#include "KxO3DPlanaritySlab.h"
#include "objects3d/KxO3Dplane.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

namespace kxo3dplanaritytest
{
using kxo3dplanarityslab::Expected;
using kxo3dplanarityslab::Slab;
// Absolute tolerance for the comparisons with the reference, in metres for lengths and in the
// chosen unit for the control project's values.
constexpr double kTight = 1e-9;
constexpr unsigned kHelpId = 24800;
// Indices of candidates, not coordinates: point 0 starts the first row and point 5 ends it, so the
// grid's direction runs along a row.
constexpr std::int64_t kOrigin = 0, kDirection = 5;

TEST(KxO3DPlanarity, TheSlabFitsAsNumpysSvdAndEachPointKeepsItsDeviation)
{
    const Slab slab;
    // 30 points for the nodes, the competitor 30 and the unticked candidate 31. The slab is read
    // until a label is missing, so an unreadable data file gives an empty slab and stops the test
    // here.
    ASSERT_EQ(slab.x.size(), 32u);
    KxO3DPlanarity check = slab.Check();
    ASSERT_EQ(check.Fit(), 1);
    ASSERT_NE(check.Plane(), nullptr);
    double normal[3];
    check.Plane()->GetMainVector(normal);
    const std::vector<double> expected = Expected(QStringLiteral("NORMAL"));
    ASSERT_EQ(expected.size(), 3u);
    // Compared component by component, so the sense of the normal counts too: turned round, it
    // would fail here and change the sign of every deviation.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(normal[k], expected[k], kTight) << k;
    const std::vector<double> w = Expected(QStringLiteral("W"));
    // There is one deviation for each of the 32 candidates, so the unticked one has its distance
    // from the plane as well, although it takes no part in the fit.
    ASSERT_EQ(w.size(), slab.x.size());
    for (std::size_t i = 0; i < w.size(); ++i)
        EXPECT_NEAR(check.Deviation(std::int64_t(i)), w[i], kTight) << i;
}

TEST(KxO3DPlanarity, TheNearerOfTwoPointsKeepsTheNodeAndTheOtherIsCountedWithout)
{
    const Slab slab;
    KxO3DPlanarity check = slab.Check();
    ASSERT_EQ(check.Fit(), 1);
    KxRecordingFeedback feedback;
    ASSERT_EQ(check.SetUpGrid(kOrigin, kDirection, 2.0, 2.0, kHelpId, feedback), 1);
    check.AssignCells();
    const std::vector<double> grid = Expected(QStringLiteral("GRID"));
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(check.Rows(), std::int64_t(grid[0]));
    EXPECT_EQ(check.Positions(), std::int64_t(grid[1]));
    // Both directions are checked: from the candidate to its row and position, and from that cell
    // back to the candidate. A reference node of -1 means that the candidate has none, and then
    // there is no cell to ask.
    for (std::int64_t i = 0; i < std::int64_t(slab.x.size()); ++i) {
        const std::vector<double> node = Expected(QStringLiteral("NODE%1").arg(i));
        ASSERT_EQ(node.size(), 2u) << i;
        EXPECT_EQ(check.RowOf(i), std::int64_t(node[0])) << i;
        EXPECT_EQ(check.PositionOf(i), std::int64_t(node[1])) << i;
        if (node[0] >= 0) {
            EXPECT_EQ(check.Cell(std::int64_t(node[0]), std::int64_t(node[1])), i);
        }
    }
    // The slab point 14 and the competitor 30 share the node of row 2, position 2; the candidate not ticked has none.
    EXPECT_EQ(check.RowOf(14), -1);
    EXPECT_EQ(check.Cell(2, 2), 30);
    EXPECT_EQ(check.RowOf(31), -1);
    EXPECT_EQ(check.CountWithoutNode(), std::int64_t(Expected(QStringLiteral("LOSERS")).at(0)));
    // Points 14 and 31 are both without a node, but only 14 lost one to a nearer point. The
    // unticked candidate never competed and is not counted.
    EXPECT_EQ(check.CountWithoutNode(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxO3DPlanarity, EveryCellGivesTheChordStatisticsNumpyGivesInAllThreeModes)
{
    const Slab slab;
    KxO3DPlanarity check = slab.Check();
    ASSERT_EQ(check.Fit(), 1);
    KxRecordingFeedback feedback;
    ASSERT_EQ(check.SetUpGrid(kOrigin, kDirection, 2.0, 2.0, kHelpId, feedback), 1);
    check.AssignCells();
    int compared = 0, withoutPair = 0;
    // Mode 1 takes the two neighbours along the row, mode 2 the two across the rows, and mode 3
    // looks at both pairs.
    for (int mode = 1; mode <= 3; ++mode) {
        for (std::int64_t row = 0; row < check.Rows(); ++row) {
            for (std::int64_t position = 0; position < check.Positions(); ++position) {
                const std::vector<double> expected =
                    Expected(QStringLiteral("S%1_%2_%3").arg(mode).arg(row).arg(position));
                KxO3DCellStatistics s;
                const int answer = check.CellStatistics(row, position, mode, &s);
                // A label missing from the reference stands for an empty cell, for which the
                // answer must be -1.
                if (expected.empty()) {
                    EXPECT_EQ(answer, -1) << mode << " " << row << " " << position;
                    continue;
                }
                ASSERT_EQ(answer, 1) << mode << " " << row << " " << position;
                ASSERT_EQ(expected.size(), 7u);
                // The order has to follow the reference, where real stands fifth, after ideal.
                const double got[7] = {s.dist12, s.dist1, s.dist2, s.ideal, s.real, s.diff, s.dh12};
                for (int k = 0; k < 7; ++k)
                    EXPECT_NEAR(got[k], expected[std::size_t(k)], kTight)
                        << "mode " << mode << " row " << row << " position " << position << " value " << k;
                ++compared;
                // A dist12 of exactly 0 is the sign for a cell without a pair; it still answers 1
                // and gives its real.
                if (expected[0] == 0.0) ++withoutPair;
            }
        }
    }
    // Every cell is filled, so a cell skipped in any mode would show in this count.
    EXPECT_EQ(compared, 3 * 30);
    // Edge cells lack a pair in modes 1 and 2; the corners lack both in mode 3.
    EXPECT_GT(withoutPair, 0);
    KxO3DCellStatistics untouched;
    // An arbitrary value that would change if a refused call wrote to its result. The calls below
    // lie just outside the grid: row -1, and position Positions(), one past the last.
    untouched.real = 7.0;
    EXPECT_EQ(check.CellStatistics(-1, 0, 1, &untouched), -1);
    EXPECT_EQ(check.CellStatistics(0, check.Positions(), 3, &untouched), -1);
    EXPECT_EQ(untouched.real, 7.0);
}

TEST(KxO3DPlanarity, AnUntickedPointLeavesItsCellEmptyAndItsNeighboursWithoutThatPair)
{
    Slab slab;
    // The rows hold 6 points, so index 8 is 1 * 6 + 2. The change is made before the fit, since
    // only ticked points shape the plane.
    slab.control[8] = 0; // row 1, position 2 of the slab
    KxO3DPlanarity check = slab.Check();
    ASSERT_EQ(check.Fit(), 1);
    KxRecordingFeedback feedback;
    ASSERT_EQ(check.SetUpGrid(kOrigin, kDirection, 2.0, 2.0, kHelpId, feedback), 1);
    check.AssignCells();
    EXPECT_EQ(check.Cell(1, 2), -1);
    KxO3DCellStatistics s;
    EXPECT_EQ(check.CellStatistics(1, 2, 3, &s), -1);
    // Cell (1, 1) needs (1, 0) and (1, 2) along its row. The second is now empty, so no chord is
    // formed, but the cell's own deviation is still given.
    ASSERT_EQ(check.CellStatistics(1, 1, 1, &s), 1);
    EXPECT_EQ(s.dist12, 0.0);
    EXPECT_EQ(s.real, check.Deviation(check.Cell(1, 1)));
    // Across the rows the pair is (0, 1) and (2, 1), untouched by the gap. The bound below only
    // tells a real chord, about 4 m here, from the 0 of a missing pair.
    ASSERT_EQ(check.CellStatistics(1, 1, 2, &s), 1);
    EXPECT_GT(s.dist12, 0.001);
}

TEST(KxO3DPlanarity, RowsAreLabelledAsSpreadsheetColumnsAndPositionsCountFromOne)
{
    // The letters have no zero, unlike digits in base 26: after Z comes AA, not BA. One and two
    // letters make 26 + 26 * 26 = 702 labels, so index 701 is ZZ and 702 starts the three-letter
    // ones. The cases sit on both sides of each such step.
    const struct
    {
        std::int64_t row;
        const char* label;
    } cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& c : cases)
        EXPECT_EQ(KxO3DPlanarity::RowLabel(c.row), QString::fromLatin1(c.label)) << c.row;
    EXPECT_EQ(KxO3DPlanarity::PositionLabel(0), QStringLiteral("1"));
    EXPECT_EQ(KxO3DPlanarity::PositionLabel(41), QStringLiteral("42"));
}

TEST(KxO3DPlanarity, AValueExactlyAtTheToleranceIsNotMarked)
{
    // A value exceeds only when its size is greater than the tolerance plus this margin: 0.5e-9
    // above 0.010 is still within, 2e-9 above is beyond. The margin keeps rounding from marking a
    // value that is meant to equal the tolerance, and the sign plays no part.
    const double comparison = 1e-9;
    const struct
    {
        double value;
        bool exceeds;
    } cases[] = {{0.010, false},       {-0.010, false}, {0.010 + 0.5e-9, false},
                 {0.010 + 2e-9, true}, {-0.0101, true}, {0.0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(KxO3DPlanarity::Exceeds(c.value, 0.010, comparison), c.exceeds) << c.value;
}

TEST(KxO3DPlanarity, AGridBeyondFourMillionNodesIsRefusedBeforeItIsLaid)
{
    const Slab slab;
    KxO3DPlanarity check = slab.Check();
    ASSERT_EQ(check.Fit(), 1);
    KxRecordingFeedback feedback;
    // About 8 m across the rows and 10 m along them: 2001 rows of 2501 positions at 4 mm.
    EXPECT_EQ(check.SetUpGrid(kOrigin, kDirection, 0.004, 0.004, kHelpId, feedback), -1);
    EXPECT_EQ(check.IsGridValid(), 0);
    EXPECT_EQ(check.Rows(), 0);
    EXPECT_EQ(check.Positions(), 0);
    // Without a valid grid this call must do nothing, and asking for a cell afterwards must give
    // -1 instead of reading outside an empty store.
    check.AssignCells();
    EXPECT_EQ(check.Cell(0, 0), -1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& q = feedback.Questions()[0].question;
    EXPECT_EQ(q.textId, unsigned(KxO3DPlanarity::kGridTooLarge));
    EXPECT_EQ(q.module, QStringLiteral("O3Ddlgs"));
    EXPECT_EQ(q.helpId, kHelpId);
    const QString message = q.Message();
    EXPECT_TRUE(message.contains(QStringLiteral("Reihen"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Positionen"))) << message.toStdString();
    ASSERT_EQ(q.args.size(), 2);
    // Taken as double before they are multiplied, so the product cannot overflow an int.
    const double rows = q.args[0].intValue(), positions = q.args[1].intValue();
    EXPECT_GT(rows * positions, KxO3DPlanarity::kMaxNodes);
    // At 8 mm the grid has about a million nodes and is laid.
    KxRecordingFeedback quiet;
    // The same object is used again, so a refusal must not block a later, coarser grid. At 8 mm
    // that is about 1001 * 1251, or 1.25 million nodes.
    EXPECT_EQ(check.SetUpGrid(kOrigin, kDirection, 0.008, 0.008, kHelpId, quiet), 1);
    EXPECT_LE(double(check.Rows() * check.Positions()), KxO3DPlanarity::kMaxNodes);
    EXPECT_GT(check.Rows() * check.Positions(), 1000000);
    EXPECT_TRUE(quiet.Questions().isEmpty());
}

TEST(KxO3DPlanarity, NoGridWithoutAPlaneOrSpacingOrWhenOriginAndDirectionShareTheirPlace)
{
    Slab slab;
    KxO3DPlanarity unfitted = slab.Check();
    KxRecordingFeedback feedback;
    // Fit() has not been called, so there is no plane to lay a grid in.
    EXPECT_EQ(unfitted.SetUpGrid(kOrigin, kDirection, 2.0, 2.0, kHelpId, feedback), 0);
    KxO3DPlanarity fitted = slab.Check();
    ASSERT_EQ(fitted.Fit(), 1);
    // Each spacing is checked on its own: here the first is zero, in the next call the second is
    // negative.
    EXPECT_EQ(fitted.SetUpGrid(kOrigin, kDirection, 0.0, 2.0, kHelpId, feedback), 0);
    EXPECT_EQ(fitted.SetUpGrid(kOrigin, kDirection, 2.0, -1.0, kHelpId, feedback), 0);
    slab.x[kDirection] = slab.x[kOrigin];
    slab.y[kDirection] = slab.y[kOrigin];
    // The two places differ by 0.01 mm, not by nothing, so a check for exact equality would let
    // them through and take the grid's direction from a meaningless remainder.
    slab.z[kDirection] = slab.z[kOrigin] + 0.00001;
    KxO3DPlanarity check = slab.Check();
    ASSERT_EQ(check.Fit(), 1);
    EXPECT_EQ(check.SetUpGrid(kOrigin, kDirection, 2.0, 2.0, kHelpId, feedback), 0);
    EXPECT_EQ(check.IsGridValid(), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxO3DPlanarity, TheControlProjectTakesTheValueOfItsSourceInItsUnitWhereNumpyPutsIt)
{
    const Slab slab;
    KxO3DPlanarity check = slab.Check();
    ASSERT_EQ(check.Fit(), 1);
    KxRecordingFeedback feedback;
    ASSERT_EQ(check.SetUpGrid(kOrigin, kDirection, 2.0, 2.0, kHelpId, feedback), 1);
    check.AssignCells();
    // After source and unit come three switches: only values beyond the tolerance, points on the
    // nodes instead of their own places, and coordinates in the grid frame. The last two numbers
    // are the tolerances. In the second case the second tolerance is the smaller, 0.004 against
    // 0.005, so the smaller one has to be chosen and not simply the first.
    const struct
    {
        KxO3DControlSettings settings;
        const char* what;
    } cases[] = {
        {{0, 3, 0, 0, 0, 0.01, 0.01}, "distances in m, all points where they are"},
        {{3, 4, 1, 1, 0, 0.005, 0.004}, "larger chord difference in inch beyond the smaller tolerance, on the nodes"},
        {{5, 0, 0, 0, 1, 0.01, 0.01}, "height difference across the rows in mm, in the grid frame"},
        {{1, 5, 1, 1, 1, 0.003, 0.02}, "chord difference along the rows in foot beyond tolerance 1, nodes of the grid"},
        {{0, 1, 1, 0, 0, 0.012, 0.001}, "distances in cm beyond tolerance 1 only"},
    };
    for (int c = 0; c < int(std::size(cases)); ++c) {
        const std::vector<KxO3DControlPoint> points = check.ControlPoints(cases[c].settings);
        const std::vector<double> count = Expected(QStringLiteral("C%1_COUNT").arg(c));
        ASSERT_EQ(count.size(), 1u) << cases[c].what;
        // ASSERT, because the loop below pairs the points with the reference by index, and a
        // different number would shift all that follow.
        ASSERT_EQ(double(points.size()), count[0]) << cases[c].what;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const std::vector<double> e = Expected(QStringLiteral("C%1_%2").arg(c).arg(k));
            ASSERT_EQ(e.size(), 4u) << cases[c].what << " " << k;
            EXPECT_NEAR(points[k].east, e[0], kTight) << cases[c].what << " " << k;
            EXPECT_NEAR(points[k].north, e[1], kTight) << cases[c].what << " " << k;
            EXPECT_NEAR(points[k].z, e[2], kTight) << cases[c].what << " " << k;
            EXPECT_EQ(points[k].heightValid, int(e[3])) << cases[c].what << " " << k;
        }
    }
    // The distances at the points' own places give back their own positions.
    for (const KxO3DControlPoint& p : check.ControlPoints(cases[0].settings)) {
        EXPECT_NEAR(p.east, slab.x[std::size_t(p.candidate)], kTight);
        EXPECT_NEAR(p.north, slab.y[std::size_t(p.candidate)], kTight);
    }
}

TEST(KxO3DPlanarity, TheUnitsAndTheSourcesTolerancesAreTheOnesOfTheControlProject)
{
    // The factors turn metres into the unit: 0.0127 m is 12.7 mm in unit 0 and half an inch in
    // unit 4.
    const struct
    {
        int unit;
        double factor;
    } units[] = {{0, 1000.0}, {1, 100.0}, {2, 10.0}, {3, 1.0}, {4, 1.0 / 0.0254}, {5, 1.0 / 0.3048}, {6, 1.0 / 0.9144}};
    for (const auto& u : units)
        EXPECT_NEAR(KxO3DPlanarity::ToUnit(0.0127, u.unit), 0.0127 * u.factor, 1e-12) << u.unit;
    EXPECT_DOUBLE_EQ(KxO3DPlanarity::ToUnit(0.0254, 4), 1.0);
    // One entry for each source, with 0.01 along the rows and 0.02 across them. Sources 3 and 6
    // look at both directions in mode 3 and take the smaller of the two, 0.01.
    const double tolerances[7] = {0.01, 0.01, 0.02, 0.01, 0.01, 0.02, 0.01};
    const int modes[7] = {1, 1, 2, 3, 1, 2, 3};
    for (int source = 0; source < 7; ++source) {
        EXPECT_EQ(KxO3DPlanarity::SourceTolerance(source, 0.01, 0.02), tolerances[source]) << source;
        EXPECT_EQ(KxO3DPlanarity::SourceMode(source), modes[source]) << source;
    }
}

TEST(KxO3DPlanarity, TheGridsCornersLieInThePlaneWhereNumpyPutsThem)
{
    const Slab slab;
    KxO3DPlanarity check = slab.Check();
    ASSERT_EQ(check.Fit(), 1);
    KxRecordingFeedback feedback;
    ASSERT_EQ(check.SetUpGrid(kOrigin, kDirection, 2.0, 2.0, kHelpId, feedback), 1);
    double corners[4][2];
    check.GridCorners(corners);
    const std::vector<double> expected = Expected(QStringLiteral("CORNERS"));
    // Four corners with two plan coordinates each, stored one after the other: corner k is at 2 *
    // k and 2 * k + 1, and the order of the corners counts.
    ASSERT_EQ(expected.size(), 8u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(corners[k][0], expected[std::size_t(2 * k)], kTight) << k;
        EXPECT_NEAR(corners[k][1], expected[std::size_t(2 * k + 1)], kTight) << k;
    }
}

TEST(KxO3DPlanarity, FewerThanThreeControlPointsGiveNoPlane)
{
    Slab slab;
    // Only candidates 0 and 1 stay ticked. Two points leave a plane free to turn about the line
    // through them, so the fit must fail and leave no plane behind.
    for (std::size_t i = 2; i < slab.control.size(); ++i)
        slab.control[i] = 0;
    KxO3DPlanarity check = slab.Check();
    EXPECT_EQ(check.Fit(), 0);
    EXPECT_EQ(check.Plane(), nullptr);
}
} // namespace kxo3dplanaritytest
