// KxObsStation::Merge: repeated targets of one name become their means within tolerances; what does not fit forms
// a further group; levelled and other height differences and zenith angles of other heights stay apart.

#include "obsmodel/KxObsStation.h"

#include "KxObsModelFixtures.h"

#include <gtest/gtest.h>

namespace mergetest {
using kxobsmodeltest::Target;
// The first value is the distance tolerance, 0.01 m. The levelling test passes its own set because
// its distances differ by more.
const KxObsStation::MergeTolerances kTolerances{0.01, 0.001, 0.01, 0.001};

// No point table is bound and no indices are assigned: Merge groups by target name and observed
// values alone.
KxObsStation Station(QList<KxObsTarget> targets)
{
    KxObsStationRecord record;
    record.name = QStringLiteral("S");
    record.targets = std::move(targets);
    return KxObsStation(nullptr, record);
}

// A zenith target keeps its angle in dH and the height offset ih - th in e. Both heights are also
// stored singly, which kxObsHeights announces, so e must be kept in step with them.
KxObsTarget Zenith(double angle, double ih, double th)
{
    KxObsTarget t = Target(QStringLiteral("Z"), kxObsZenith | kxObsHeights, ih - th, 0, angle, 0.13);
    t.ih = ih;
    t.th = th;
    return t;
}
} // namespace mergetest

TEST(KxObsStationMerge, DistancesWithinTheToleranceAreAveragedAndTheRestFormsAnotherGroup)
{
    using mergetest::Target;
    // B comes first and is interrupted by A, so the test also covers grouping of targets that are
    // not neighbours and output sorted by name.
    const KxObsStation station = mergetest::Station(
        {Target(QStringLiteral("B"), kxObsDistance, 100.003), Target(QStringLiteral("A"), kxObsDistance, 50.0),
         Target(QStringLiteral("B"), kxObsDistance, 100.004), Target(QStringLiteral("B"), kxObsDistance, 100.090)});
    const std::unique_ptr<KxObsStation> merged = station.Merge(mergetest::kTolerances);
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->GetTargetCount(), 3);
    EXPECT_EQ(merged->GetTarget(0).name, QStringLiteral("A")); // a single target stands unchanged, in name order
    EXPECT_EQ(merged->GetTarget(0).e, 50.0);
    // 100.003 and 100.004 lie 1 mm apart and give 100.0035. 100.090 is 86.5 mm from that mean, far
    // beyond 0.01 m, and stays as a group of its own behind it.
    EXPECT_NEAR(merged->GetTarget(1).e, 100.0035, 1e-12);
    EXPECT_EQ(merged->GetTarget(1).flags, kxObsDistance | kxObsSigmas);
    // probable sigma: the larger of 0.002 / sqrt(2) and the scatter's 0.0005
    EXPECT_NEAR(merged->GetTarget(1).sigmaE, 0.002 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(merged->GetTarget(2).e, 100.090, 1e-12);
}

// Merge returns null when no two targets can be joined, so callers must test the pointer before
// using it. Each case breaks just one condition: in the levelled case distance and height
// difference agree and only the marker -3 differs; in the zenith case the angles agree and only
// the instrument heights differ, by 2 mm.
TEST(KxObsStationMerge, NothingToMergeGivesNoStation)
{
    using mergetest::Target;
    const struct
    {
        const char* what;
        QList<KxObsTarget> targets;
    } cases[] = {
        {"single names", {Target(QStringLiteral("A"), kxObsDistance, 10), Target(QStringLiteral("B"), kxObsDirection)}},
        {"too far apart", {Target(QStringLiteral("A"), kxObsDistance, 10), Target(QStringLiteral("A"), kxObsDistance, 10.5)}},
        {"levelled beside trigonometric",
         {Target(QStringLiteral("H"), kxObsDistance | kxObsHeight, 40, 0, 1.0, -3),
          Target(QStringLiteral("H"), kxObsDistance | kxObsHeight, 40, 0, 1.0)}},
        {"zenith angles of other heights", {mergetest::Zenith(99.5, 1.500, 0), mergetest::Zenith(99.5, 1.502, 0)}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(mergetest::Station(c.targets).Merge(mergetest::kTolerances)) << c.what;
}

TEST(KxObsStationMerge, LevelledTargetsKeepTheirMarkerAndDirectionsAverageAcrossZero)
{
    using mergetest::Target;
    const KxObsStation station = mergetest::Station(
        {Target(QStringLiteral("L"), kxObsDistance | kxObsHeight, 40.0, 0, 1.2340, -3),
         Target(QStringLiteral("L"), kxObsDistance | kxObsHeight, 40.2, 0, 1.2344, -3),
         Target(QStringLiteral("R"), kxObsDirection, 0, 399.9996),
         Target(QStringLiteral("R"), kxObsDirection, 0, 0.0002)});
    // The distance tolerance is widened to 1 m because 40.0 and 40.2 differ by 0.2 m; with
    // kTolerances the two levelled targets would stay apart.
    const std::unique_ptr<KxObsStation> merged = station.Merge({1.0, 0.001, 0.01, 0.001});
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->GetTargetCount(), 2);
    const KxObsTarget& levelled = merged->GetTarget(0);
    EXPECT_TRUE(levelled.IsLevelled());
    // For a levelled target sigmaE holds the marker, not a precision. Averaging it or replacing it
    // by a computed sigma would turn the target into a trigonometric one.
    EXPECT_EQ(levelled.sigmaE, -3);
    EXPECT_NEAR(levelled.e, 40.1, 1e-12);
    EXPECT_NEAR(levelled.dH, 1.2342, 1e-12);
    // Across the zero 399.9996 counts as -0.0004; with 0.0002 the mean is -0.0001, that is
    // 399.9999. A plain mean would point the opposite way, at 199.9999.
    EXPECT_NEAR(merged->GetTarget(1).hz, 399.9999, 1e-12);
}

TEST(KxObsStationMerge, ZenithAnglesMergeWithTheirDirectionOnce)
{
    KxObsTarget a = mergetest::Zenith(99.5000, 1.5, 0);
    KxObsTarget b = mergetest::Zenith(99.5006, 1.5, 0);
    a.flags |= kxObsDirection;
    b.flags |= kxObsDirection;
    a.hz = 12.3450;
    b.hz = 12.3454;
    const std::unique_ptr<KxObsStation> merged = mergetest::Station({a, b}).Merge(mergetest::kTolerances);
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->GetTargetCount(), 1);
    const KxObsTarget& z = merged->GetTarget(0);
    EXPECT_EQ(z.flags, kxObsZenith | kxObsDirection | kxObsHeights | kxObsSigmas);
    EXPECT_NEAR(z.dH, 99.5003, 1e-12);
    EXPECT_NEAR(z.hz, 12.3452, 1e-12);
    EXPECT_NEAR(z.e, 1.5, 1e-12);
    // Taken over exactly; for a zenith target this field is not reduced by sqrt(2) as the sigma of
    // a mean distance is.
    EXPECT_EQ(z.sigmaE, 0.13);

    // A height difference cannot share a target with a zenith angle, since both use dH, so the
    // name Z ends up with two targets. Its direction agrees with those of a and b within 0.0002
    // gon.
    KxObsTarget h = kxobsmodeltest::Target(QStringLiteral("Z"), kxObsDirection | kxObsHeight, 0, 12.3452, 0.75);
    const std::unique_ptr<KxObsStation> both = mergetest::Station({a, b, h}).Merge(mergetest::kTolerances);
    ASSERT_TRUE(both);
    ASSERT_EQ(both->GetTargetCount(), 2);
    EXPECT_TRUE(both->GetTarget(0).Has(kxObsDirection | kxObsHeight));
    // If both targets carried the direction, one pointing would count twice in an orientation.
    EXPECT_FALSE(both->GetTarget(1).Has(kxObsDirection)); // the mean direction stands once
    EXPECT_TRUE(both->GetTarget(1).Has(kxObsZenith));
}
