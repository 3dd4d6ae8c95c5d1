// KxObsUniteStations: two set-ups on one point united into one station, repeated targets averaged within the
// tolerances (not beyond them, not without a positive tolerance), the whole change undone in one step.

#include "obstasks/KxObsUniteStations.h"

#include "KxObsTestPoints.h"
#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace unitestationstest
{
/// S twice: the second set-up's circle is turned by 50 gon and measures A 2 cm longer. T once.
void AddSetUps(KxObsData& data)
{
    KxRecordingFeedback feedback;
    const uint32_t both = kxObsDistance | kxObsDirection;
    data.AddStation(
        {QStringLiteral("S"),
         QString(),
         {ObsTestTarget("A", both, 100.00, 10.0, 0, 0.002), ObsTestTarget("B", kxObsDirection, 0, 110.0, 0, 0)}},
        true, feedback);
    data.AddStation(
        {QStringLiteral("S"),
         QString(),
         {ObsTestTarget("A", both, 100.02, 60.0, 0, 0.002), ObsTestTarget("B", kxObsDirection, 0, 160.0, 0, 0)}},
        true, feedback);
    data.AddStation({QStringLiteral("T"), QString(), {ObsTestTarget("A", kxObsDistance, 50, 0, 0, 0.002)}}, true,
                    feedback);
}

TEST(KxObsUniteStationsTest, UnitesSetUpsAndAveragesTargetsWithinTheTolerances)
{
    struct Case
    {
        double distanceTolerance;
        qsizetype targets; ///< of the united station
    };
    // 0.04 m takes the two distances to A as one; 0.01 m keeps them (B, directions only, is averaged in both);
    // without a positive tolerance nothing is averaged.
    for (const Case c : {Case{0.04, 2}, Case{0.01, 3}, Case{-1, 4}}) {
        SCOPED_TRACE(c.distanceTolerance);
        KxObsTestPoints points({{QStringLiteral("A"), -1, 0, 100, 0}});
        KxObsData data(&points);
        AddSetUps(data);
        const QList<KxObsStationRecord> before = data.GetStations();
        KxObsUndoLog undo;
        ASSERT_TRUE(KxObsUniteStations::Unite(
            data, &points, {c.distanceTolerance, c.distanceTolerance < 0 ? -1 : 0.01, -1, -1}, &undo));
        ASSERT_EQ(data.GetStationCount(), 2);
        const KxObsStationRecord& united = *data.GetStation(0);
        EXPECT_EQ(united.name, u"S");
        ASSERT_EQ(united.targets.size(), c.targets);
        if (c.targets == 2) {
            EXPECT_EQ(united.targets[0].name, u"A");
            EXPECT_NEAR(united.targets[0].e, 100.01, 1e-9);
        }
        for (const KxObsTarget& t : united.targets) {
            if (t.name == u"B") {
                EXPECT_NEAR(t.hz, 110.0, 1e-9) << "the second set turned onto the first";
            }
        }
        EXPECT_TRUE(data.Undo(undo));
        EXPECT_EQ(data.GetStations(), before);
        EXPECT_FALSE(data.Undo(undo)) << "one step";
    }
}

TEST(KxObsUniteStationsTest, NothingToDoWithoutNamesakesAndWithoutAPositiveTolerance)
{
    KxObsTestPoints points({});
    KxObsData data(&points);
    AddSetUps(data);
    data.ReplaceStation(1, std::nullopt, -1, nullptr);
    KxObsUndoLog undo;
    EXPECT_FALSE(KxObsUniteStations::Unite(data, &points, {0, 0, 0, 0}, &undo));
    EXPECT_EQ(data.GetStationCount(), 2);
    EXPECT_EQ(undo.GetCount(), 0u);
}
} // namespace unitestationstest
