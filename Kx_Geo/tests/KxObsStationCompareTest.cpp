// KxObsStation: observations compared with the coordinates and the point probably meant by a target that misses.

#include "obsmodel/KxObsStation.h"

#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"

#include <cmath>
#include <gtest/gtest.h>

namespace comparetest {
KxObsTestPoints& Points()
{
    // A east of S at 100 m, B north; M 3 m beside A (the point a target to A may have meant)
    static KxObsTestPoints points({{QStringLiteral("S"), -1, 0, 0, 0}, {QStringLiteral("A"), -1, 100, 0, 0},
                                   {QStringLiteral("B"), -1, 0, 100, 0}, {QStringLiteral("M"), -1, 100, 3, 0},
                                   {QStringLiteral("C"), -1, 0, -100, 0}});
    return points;
}

KxObsStation Station(QList<KxObsTarget> targets)
{
    KxObsStationRecord record;
    record.name = QStringLiteral("S");
    record.targets = std::move(targets);
    KxObsStation station(&Points(), record);
    station.AssignIndices();
    station.Reposition(KxObsStation::kPlan);
    return station;
}
} // namespace comparetest

TEST(KxObsStationCompare, DifferencesAndThePointMeant)
{
    using kxobsmodeltest::Target;
    struct Case
    {
        const char* what;
        double e, hz;
        uint32_t flags;
        double distanceDiff, offset;
        QString meant;
    } cases[] = {
        {"on its point", 100.004, 100.0, kxObsDistance | kxObsDirection, 0.004, 0, QString()},
        // observed at 100.045 m, 98.0908 gon: the polar point lies at (100, 3)
        {"misses toward M", 100.045, 98.0908, kxObsDistance | kxObsDirection, 0.045, 3.0, QStringLiteral("M")},
        {"direction only", 0, 98.0, kxObsDirection, 0, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxObsStation station = comparetest::Station(
            {Target(QStringLiteral("B"), kxObsDirection, 0, 0.0), Target(QStringLiteral("C"), kxObsDirection, 0, 200.0),
             Target(QStringLiteral("A"), c.flags, c.e, c.hz)});
        // the missing sight is screened out; the bearings in the suite's gon put the orientation 1e-8 gon below 0
        ASSERT_NEAR(std::remainder(station.GetOrientation() - (kxobsmodeltest::SuiteGon(100) - 100), 400), 0, 1e-10);
        const QList<KxObsStation::Comparison> rows = station.CompareWithPoints(false);
        ASSERT_EQ(rows.size(), 3);
        const KxObsStation::Comparison& a = rows[2];
        EXPECT_EQ(a.target, QStringLiteral("A"));
        EXPECT_NEAR(a.distance - a.computedDistance, c.distanceDiff, 1e-9);
        EXPECT_NEAR(a.offset, c.offset, 0.01);
        EXPECT_EQ(a.meant, c.meant);
    }
}

TEST(KxObsStationCompare, NearestPointByOneObservation)
{
    KxObsStation station = comparetest::Station({kxobsmodeltest::Target(QStringLiteral("A"), kxObsDirection, 0, 0)});
    EXPECT_EQ(station.GetNearestPoint(100.05, 0, kxObsDistance | kxObsDirection, 10), 2); // B at bearing 0
    EXPECT_EQ(station.GetNearestPoint(99.5, 0, kxObsDistance, 10), 1);   // A and B (and C) tie at 0.5: the first
    EXPECT_EQ(station.GetNearestPoint(0, 98.2, kxObsDirection, 10), 3);  // M lies at bearing 98.09
    EXPECT_EQ(station.GetNearestPoint(500, 0, kxObsDistance, 10), -1);
    EXPECT_EQ(station.GetNearestPoint(100, 0, kxObsHeight, 10), -1);
    KxObsStation free(&comparetest::Points(), KxObsStationRecord{QStringLiteral("F"), QString(), {}, true});
    EXPECT_EQ(free.GetNearestPoint(100, 0, kxObsDistance, 10), -1);
    EXPECT_TRUE(free.CompareWithPoints(false).isEmpty());
}
