// KxSinglePtCalc: one point of the point stack with its observations - the rows with measured, computed and
// difference values, the blunder switched off at the start, toggling (a baseline's components together) and the
// recomputation against the numpy references of tests/data/singlept (README there), the list of the point.

#include "ptstack/KxSinglePtCalc.h"

#include "KxSinglePtFixture.h"
#include "tests/KxRecordingReports.h"

#include <gtest/gtest.h>

namespace kxsp = kxsingleptfixture;

namespace kxsingleptcalctest
{
/// Measured, computed, difference and (directions) lateral difference of a row at the reference point
/// (singlept_oracle.py, "rows at the point").
struct RowCase
{
    // The key doubles as the index into Rows(), because the tests read rows.at(key) and expect the
    // row to carry the same key.
    qsizetype key;
    int kind;
    const char* from;
    const char* to;
    const char* type;
    // Each difference is measured minus computed. The reduced value is compared for directions
    // (kind 4) alone, so the zeros of the other kinds are fillers and not expectations.
    double measured, computed, difference, reduced;
};

// Directions are listed oriented: the raw 298.43914 gon to A and the set's orientation of
// 37.122537 gon give 335.561677, and the same shift holds for B, C and D, so the four differences
// add up to zero. The lateral value is the angle in radians times the distance: 0.004492 gon *
// pi/200 * 94.336 m = 0.006656 m.
const RowCase kRowCases[] = {
    {kxsp::kDistA, 3, "N", "A", "Strecke", 94.3438, 94.336333, 0.007467, 0},
    {kxsp::kDistB, 3, "N", "B", "Strecke", 156.2020, 156.199954, 0.002046, 0},
    {kxsp::kDistC, 3, "N", "C", "Strecke", 151.3775, 151.334645, 0.042855, 0},
    {kxsp::kDistD, 3, "N", "D", "Strecke", 187.4154, 186.817824, 0.597576, 0},
    {kxsp::kDirA, 4, "N", "A", "Richtung", 335.561677, 335.557185, 0.004492, 0.006656},
    {kxsp::kDirB, 4, "N", "B", "Richtung", 55.769927, 55.773755, -0.003828, -0.009392},
    {kxsp::kDirC, 4, "N", "C", "Richtung", 191.561147, 191.562109, -0.000962, -0.002286},
    {kxsp::kDirD, 4, "N", "D", "Richtung", 282.748927, 282.748630, 0.000298, 0.000873},
    {kxsp::kLevelledA, 6, "A", "N", "DH (niv.)", 1.502, 1.500000, 0.002000, 0},
    {kxsp::kHeightB, 7, "B", "N", "DH (sonst.)", -0.530, -0.500000, -0.030000, 0},
    {kxsp::kGnssEast, 9, "C", "N", "D-Rechts", -19.994, -19.999533, 0.005533, 0},
    {kxsp::kGnssNorth, 9, "C", "N", "D-Hoch", 149.996, 150.007312, -0.011312, 0},
    {kxsp::kGnssHeight, 9, "C", "N", "D-Höhe", 3.510, 3.500000, 0.010000, 0},
};

struct CalcFixture
{
    // The name is padded with blanks on purpose; the list test expects it back as plain N. The
    // mask selects the components, 3 for the position and 4 for the height, and must reach both
    // the fixture and the calculation so that the tables fit what is computed.
    explicit CalcFixture(unsigned mask = 7)
        : data(mask), calc(data.points, QStringLiteral("  N "), 0, data.plain, data.working, data.result, mask)
    {}
    // Members are built in the order of declaration, and calc is constructed from the points and
    // tables in data, so data has to stay first.
    kxsp::SinglePtFixture data;
    KxSinglePtCalc calc;
};

// Compares position and standard deviations with a reference solution; x is the east and y the
// north component. The height is left out because it has its own reference values.
void ExpectPosition(const KxSinglePtCalc& calc, const kxsp::Reference& r)
{
    EXPECT_NEAR(calc.Point()[0], r.east, 1e-4);
    EXPECT_NEAR(calc.Point()[1], r.north, 1e-4);
    EXPECT_NEAR(calc.Stat().s0, r.s0, 1e-5);
    EXPECT_NEAR(calc.Stat().sigmaX, r.sigmaEast, 1e-5);
    EXPECT_NEAR(calc.Stat().sigmaY, r.sigmaNorth, 1e-5);
}
} // namespace kxsingleptcalctest

using kxsingleptcalctest::CalcFixture;
using kxsingleptcalctest::ExpectPosition;
using kxsingleptcalctest::kRowCases;

TEST(KxSinglePtCalc, ObservationsBeyondTheDefaultTolerancesStartSwitchedOffInBothTables)
{
    // No Recompute here: the switching off is expected from construction alone. At the start
    // position N-D misses by about 0.59 m and N-C by about 0.06 m, so the larger blunder goes and
    // the smaller one stays in.
    CalcFixture f;
    for (const KxObsTable* table : {&f.data.plain, &f.data.working}) {
        ASSERT_EQ(table->GetCount(), kxsp::kRows);
        // A negative group marks a record as switched off. The directions to B, C and D pass here
        // too, although the fixture adds them with -1, so that argument does not end up as a
        // negative group in the table.
        for (qsizetype k = 0; k < kxsp::kRows; ++k)
            EXPECT_EQ(table->GetObs(k).group < 0, k == kxsp::kDistD) << "record " << k;
    }
}

TEST(KxSinglePtCalc, EveryObservationIsListedWithMeasuredComputedAndDifference)
{
    CalcFixture f;
    f.calc.Recompute();
    ExpectPosition(f.calc, kxsp::kAllOn);
    EXPECT_NEAR(f.calc.Point()[2], kxsp::kHeight, 1e-6);
    EXPECT_NEAR(f.calc.Stat().sigmaZ, kxsp::kHeightSigma, 1e-6);
    const QList<KxSinglePtCalc::Row>& rows = f.calc.Rows();
    ASSERT_EQ(rows.size(), kxsp::kRows);
    for (const auto& c : kRowCases) {
        SCOPED_TRACE(c.key);
        const KxSinglePtCalc::Row& row = rows.at(c.key);
        EXPECT_EQ(row.key, c.key);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.from, QString::fromUtf8(c.from));
        EXPECT_EQ(row.to, QString::fromUtf8(c.to));
        EXPECT_EQ(row.type, QString::fromUtf8(c.type));
        EXPECT_NEAR(row.measured, c.measured, 2e-5);
        EXPECT_NEAR(row.computed, c.computed, 2e-5);
        EXPECT_NEAR(row.difference, c.difference, 2e-5);
        // A lateral difference needs an angle and a distance to its target, so other kinds are not
        // checked for it.
        if (c.kind == 4) {
            EXPECT_NEAR(row.reduced, c.reduced, 2e-5);
        }
        EXPECT_EQ(row.ticked, c.key != kxsp::kDistD);
    }
    double xyz[3];
    // The returned mask tells which components are valid: 3 for the position plus 4 for the
    // height.
    EXPECT_EQ(f.calc.GetResult(xyz), 7u);
    EXPECT_NEAR(xyz[0], kxsp::kAllOn.east, 1e-4);
    EXPECT_NEAR(xyz[2], kxsp::kHeight, 1e-6);
}

TEST(KxSinglePtCalc, SwitchingADistanceOffMovesThePointAsTheReferenceSays)
{
    CalcFixture f;
    f.calc.Recompute();
    EXPECT_TRUE(f.calc.IsCurrent());
    // SetTick returns the keys it changed. A distance stands alone, so the list holds just the
    // clicked key; a baseline component would bring its partners along.
    EXPECT_EQ(f.calc.SetTick(kxsp::kDistC, false), QList<qsizetype>{kxsp::kDistC});
    EXPECT_FALSE(f.calc.IsCurrent()) << "the shown values are stale until the recomputation";
    f.calc.Recompute();
    // The fixture's own tables are read, so the tick has to reach the tables handed in, and both
    // of them alike.
    EXPECT_EQ(f.data.working.GetObs(kxsp::kDistC).group, -1);
    EXPECT_EQ(f.data.plain.GetObs(kxsp::kDistC).group, -1);
    ExpectPosition(f.calc, kxsp::kWithoutDistC);

    // Switching on again must restore the group the distance was added with, 0, and lead back to
    // the first solution; a lasting trace of the toggle would show in either check.
    f.calc.SetTick(kxsp::kDistC, true);
    f.calc.Recompute();
    EXPECT_EQ(f.data.working.GetObs(kxsp::kDistC).group, 0);
    ExpectPosition(f.calc, kxsp::kAllOn);
}

TEST(KxSinglePtCalc, SwitchingTheLevelledDifferenceOffChangesTheHeightMean)
{
    CalcFixture f;
    f.calc.Recompute();
    f.calc.SetTick(kxsp::kLevelledA, false);
    f.calc.Recompute();
    // B gives 102 - 0.530 = 101.470 and the baseline 98 + 3.510 = 101.510. The reference 101.490
    // is their plain mean, and its sigma of 0.020 is the distance of each value from it.
    EXPECT_NEAR(f.calc.Point()[2], kxsp::kHeightWithoutLevelled, 1e-6);
    EXPECT_NEAR(f.calc.Stat().sigmaZ, kxsp::kHeightSigmaWithoutLevelled, 1e-6);
}

TEST(KxSinglePtCalc, ABaselinesComponentsAreSwitchedTogether)
{
    struct Case
    {
        unsigned mask;
        qsizetype clicked;
        qsizetype first;
        qsizetype count;
    };
    // Mask 7: east, north, height follow the eight rows of distances and directions and the two heights; mask 3
    // has no height rows and two components; mask 4 only the height component.
    for (const Case c : {Case{7, kxsp::kGnssNorth, kxsp::kGnssEast, 3}, Case{7, kxsp::kGnssHeight, kxsp::kGnssEast, 3},
                         Case{3, 9, 8, 2}, Case{4, 2, 2, 1}}) {
        SCOPED_TRACE(c.mask);
        CalcFixture f(c.mask);
        f.calc.Recompute();
        ASSERT_EQ(f.calc.Rows().size(), c.first + c.count);
        const QList<qsizetype> changed = f.calc.SetTick(c.clicked, false);
        EXPECT_EQ(changed.size(), c.count);
        // The ticks are carried into the tables without a recomputation, so the groups read below
        // depend on the switching alone.
        f.calc.ApplyChecks();
        for (qsizetype k = 0; k < f.calc.Rows().size(); ++k) {
            const bool off = k >= c.first;
            // Row 3 is the distance N-D under masks 7 and 3 and is off from the start. Mask 4
            // yields three rows, so the index does not occur there.
            EXPECT_EQ(!f.calc.Rows()[k].ticked, off || k == kxsp::kDistD) << k;
            if (off) {
                EXPECT_EQ(f.data.working.GetObs(k).group, -1) << k;
            }
        }
    }
}

TEST(KxSinglePtCalc, ASetWithOneDirectionIsOrientedOntoItsTarget)
{
    kxsp::SinglePtFixture data(3);
    data.working = KxObsTable();
    data.working.Add(KxNetObs{kxNetDistance, 0, 0, 1, 94.3438, 0.003}, 0);
    data.working.Add(KxNetObs{kxNetDistance, 0, 0, 2, 156.2020, 0.003}, 0);
    // Set 1 holds the direction to A alone; B opens set 2, and C joins it although it is added
    // with -2.
    data.working.Add(KxNetObs{kxNetDirection, 0, 0, 1, 12.0, 0.0003}, 1);
    data.working.Add(KxNetObs{kxNetDirection, 0, 0, 2, 18.64739, 0.0003}, 2);
    data.working.Add(KxNetObs{kxNetDirection, 0, 0, 3, 154.43861, 0.0003}, -2);
    data.plain = data.working;
    PTSTACKPOS at;
    at.x1 = 1080.0;
    at.y1 = 1950.0;
    KxSinglePtCalc calc(data.points, QStringLiteral("N"), 0, data.plain, data.working, at, 3);
    // BuildRows evaluates at the coordinates handed in, without an adjustment that would move the
    // point and blur the expected noise. From (1080, 1950) B and C give orientations of 37.12420
    // and 37.12290 gon, whose mean is 37.12355.
    const QList<KxSinglePtCalc::Row>& rows = calc.BuildRows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_NEAR(rows[2].difference, 0.0, 1e-9) << "alone in its set";
    EXPECT_NEAR(rows[3].difference + rows[4].difference, 0.0, 1e-9) << "the mean orientation of the set";
    // The set to B and C carries the noise -0.8 and +0.5 mgon: about their mean -0.65 and +0.65 mgon.
    EXPECT_NEAR(rows[3].difference, -0.00065, 1e-5);
    // Turning 12 gon onto A's azimuth of about 335.56 gon needs a large rotation; the record must
    // still stay within one full circle of 0 to below 400 gon.
    EXPECT_GE(data.working.GetObs(2).value, 0.0);
    EXPECT_LT(data.working.GetObs(2).value, 400.0);
}

TEST(KxSinglePtCalc, AStageThatFailsLeavesItsComponentOutOfTheResult)
{
    CalcFixture f;
    f.calc.Recompute();
    // The key of the east component takes the whole baseline out, so no height observation
    // remains, while distances and directions still carry the position.
    for (qsizetype key : {qsizetype(kxsp::kLevelledA), qsizetype(kxsp::kHeightB), qsizetype(kxsp::kGnssEast)})
        f.calc.SetTick(key, false);
    f.calc.Recompute();
    double xyz[3];
    EXPECT_EQ(f.calc.GetResult(xyz), 3u) << "no height is handed back as 0";
    EXPECT_NEAR(xyz[2], kxsp::kHeight, 1e-6) << "the point keeps its last height";
    f.calc.SetTick(kxsp::kHeightB, true);
    f.calc.Recompute();
    EXPECT_EQ(f.calc.GetResult(xyz), 7u) << "B alone gives the height again";
    // One remaining observation is enough for a height: 102 - 0.530 = 101.470.
    EXPECT_NEAR(xyz[2], 101.47, 1e-6);
    f.calc.Cancel();
    EXPECT_EQ(f.calc.GetResult(xyz), 0u);
}

TEST(KxSinglePtCalc, ThePointsListNamesEveryObservationAndMarksTheSwitchedOff)
{
    for (const bool lateral : {false, true}) {
        CalcFixture f;
        f.calc.Recompute();
        KxRecordingReports reports;
        ASSERT_TRUE(f.calc.Report(reports, lateral));
        const QStringList& log = reports.log;
        EXPECT_EQ(log.first(), QStringLiteral("Load Geo.CalcPointStack2 1"));
        EXPECT_TRUE(log.contains(QStringLiteral("$NAMES=N")));
        const QString angles = lateral ? QStringLiteral("Geo.CalcPointStack5") : QStringLiteral("Geo.CalcPointStack4");
        const QStringList loads = log.filter(QStringLiteral("Load "));
        // After the heading one template is loaded for each kind present: distances, directions,
        // levelled height, other height and baseline. The directions' template alone depends on
        // the lateral choice.
        EXPECT_EQ(
            loads,
            (QStringList{QStringLiteral("Load Geo.CalcPointStack2 1"), QStringLiteral("Load Geo.CalcPointStack3 0"),
                         QStringLiteral("Load ") + angles + " 0", QStringLiteral("Load Geo.CalcPointStack3 0"),
                         QStringLiteral("Load Geo.CalcPointStack3 0"), QStringLiteral("Load Geo.CalcPointStack3 0")}));
        EXPECT_EQ(log.filter(QStringLiteral("$REMARK=???")).size(), 1) << "the blunder N-D";
        // The equals sign matters: filter matches substrings, and without it the entry $NAMES=N
        // would be counted as a fifth.
        EXPECT_EQ(log.filter(QStringLiteral("$NAME=")).size(), 4) << "each known point once";
        EXPECT_EQ(log.filter(QStringLiteral("DIST=")).size(), lateral ? 0 : 4);
        EXPECT_TRUE(log.contains(QStringLiteral("$TYPE=D-Höhe")));
    }
}

TEST(KxSinglePtCalc, AListWhoseTemplateIsMissingEndsWithFalse)
{
    CalcFixture f;
    f.calc.Recompute();
    KxRecordingReports reports;
    reports.failingTemplates.insert(QStringLiteral("Geo.CalcPointStack2"));
    EXPECT_FALSE(f.calc.Report(reports, true));
    EXPECT_EQ(reports.log, QStringList{QStringLiteral("Load Geo.CalcPointStack2 1")}) << "nothing is written";
    // This template is loaded for lateral differences, after the heading and the distances, so the
    // failure now comes in the middle of the list and must still be reported.
    reports.failingTemplates = {QStringLiteral("Geo.CalcPointStack5")};
    reports.log.clear();
    EXPECT_FALSE(f.calc.Report(reports, true));
}
