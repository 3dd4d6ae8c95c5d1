// KxObsStation: counts, links to the project's points, the single-direction check and the station level.

#include "obsmodel/KxObsStation.h"

#include "KxObsModelFixtures.h"
#include "KxObsTestPoints.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace obsstationtest {
// Checks a station's own bookkeeping on small hand-made records: what it counts, how it links to
// points by index, how it edits and orders its targets, and how two stations compare. The tests
// build their stations through this helper, with a null point list where no point is looked up.
// Where links matter, AssignIndices first turns names into point indices, and later calls shift
// those indices, drop them or follow them back to names. Steps within a test build on one another,
// because the station and its points are changed in place.
KxObsStation Station(const KxObsPoints* points, const QString& name, QList<KxObsTarget> targets)
{
    KxObsStationRecord record;
    record.name = name;
    record.targets = std::move(targets);
    return KxObsStation(points, record);
}
} // namespace obsstationtest

TEST(KxObsStation, CountsByKind)
{
    using kxobsmodeltest::Target;
    KxObsTarget levelled = Target(QStringLiteral("L"), kxObsDistance | kxObsHeight, 40, 0, 0.5);
    levelled.sigmaE = -3;
    KxObsStation station = obsstationtest::Station(
        nullptr, QStringLiteral("S"),
        {Target(QStringLiteral("A"), kxObsDistance | kxObsDirection), Target(QStringLiteral("B"), kxObsDirection),
         Target(QStringLiteral("Z"), kxObsDistance | kxObsHeight | kxObsZenith), levelled});
    // A, Z and the levelled L carry a distance, A and B a direction, Z and L a height. The length
    // of a levelled target is therefore part of the distance count.
    EXPECT_EQ(station.GetDistCount(), 3);
    EXPECT_EQ(station.GetAzimuthCount(), 2);
    EXPECT_EQ(station.GetHeightCount(), 2);
    const struct
    {
        unsigned kind;
        bool present;
    } kinds[] = {{3, true}, {4, true}, {6, true}, {7, true}, {8, true}, {2, true}};
    for (const auto& k : kinds)
        EXPECT_EQ(station.HasObsType(k.kind), k.present) << k.kind;
    qsizetype others = 0, levelledCount = 0;
    station.CountHeights(others, levelledCount);
    // The first count takes in the targets that are not levelled, with or without a height: A, B
    // and Z give 3, although Z alone among them has the height flag.
    EXPECT_EQ(others, 3);
    EXPECT_EQ(levelledCount, 1);

    KxObsStation plain = obsstationtest::Station(nullptr, QStringLiteral("S"),
                                                 {Target(QStringLiteral("A"), kxObsDistance | kxObsDirection)});
    EXPECT_EQ(plain.GetAzimuthCount(), 0); // a single direction counts none
    EXPECT_FALSE(plain.HasObsType(6));
    EXPECT_FALSE(plain.HasObsType(7));
    EXPECT_FALSE(plain.HasObsType(8));
    // The station has one target, so index 1 is the first one past the end.
    EXPECT_THROW(plain.GetTarget(1), std::out_of_range);
}

TEST(KxObsStation, LinksFollowInsertedAndDeletedPoints)
{
    using kxobsmodeltest::Target;
    // S lies between two other points, so that one insertion or deletion shows both shifted and
    // untouched links. X is not in the point list and has to stay at -1 throughout.
    KxObsTestPoints points({{QStringLiteral("P0"), -1, 0, 0, 0}, {QStringLiteral("S"), -1, 0, 0, 0},
                            {QStringLiteral("P5"), -1, 0, 0, 0}});
    KxObsStation station = obsstationtest::Station(
        &points, QStringLiteral("S"),
        {Target(QStringLiteral("P5"), kxObsDirection), Target(QStringLiteral("P0"), kxObsDirection),
         Target(QStringLiteral("X"), kxObsDirection)});
    station.AssignIndices();
    ASSERT_EQ(station.GetStationIndex(), 1);
    ASSERT_EQ(station.GetTarget(0).pointIndex, 2);
    EXPECT_EQ(station.GetTarget(2).pointIndex, -1);
    // Links at or above the inserted index move up by one: S goes from 1 to 2 and P5 from 2 to 3,
    // while P0 stays at 0.
    station.UpdateIndices(1, 0); // inserted at 1
    EXPECT_EQ(station.GetStationIndex(), 2);
    EXPECT_EQ(station.GetTarget(0).pointIndex, 3);
    EXPECT_EQ(station.GetTarget(1).pointIndex, 0);
    // A second argument of -1 means deletion. The link equal to the deleted index becomes -1, and
    // higher ones move down, so P5 goes from 3 to 2.
    station.UpdateIndices(2, -1); // the station's point deleted
    EXPECT_EQ(station.GetStationIndex(), -1);
    EXPECT_EQ(station.GetTarget(0).pointIndex, 2);
    EXPECT_EQ(station.GetTarget(1).pointIndex, 0);
    EXPECT_EQ(station.GetTarget(2).pointIndex, -1);
    // HasPoint goes by name and still finds S after its link is lost. With true as second argument
    // the search covers the targets alone, which include X but not S.
    EXPECT_TRUE(station.HasPoint(QStringLiteral("S"), false));
    EXPECT_FALSE(station.HasPoint(QStringLiteral("S"), true));
    EXPECT_TRUE(station.HasPoint(QStringLiteral("X"), true));
}

TEST(KxObsStation, SingleDirectionIsClearedAndABareTargetRemoved)
{
    using kxobsmodeltest::Target;
    struct Case
    {
        uint32_t flags;
        bool ask;
        std::int64_t answer;
        bool changed;
        qsizetype targetsLeft;
    } cases[] = {
        {kxObsDistance | kxObsDirection, false, 0, true, 2}, // keeps the distance
        {kxObsDirection, false, 0, true, 1},                 // nothing left: removed
        {kxObsDirection, true, 1, true, 1},                  // "Entfernen"
        {kxObsDirection, true, -2, false, 2},                // "Weiter"
    };
    for (const Case& c : cases) {
        KxObsStation station = obsstationtest::Station(
            nullptr, QStringLiteral("S1"),
            {Target(QStringLiteral("A"), c.flags, 10, 20), Target(QStringLiteral("B"), kxObsDistance, 5)});
        KxRecordingFeedback feedback;
        // The answer has to be queued before the call, because CheckSingleAzimuth asks its
        // question while it runs. Without a question it is simply left over.
        feedback.AnswerNext(c.answer);
        EXPECT_EQ(station.CheckSingleAzimuth(c.ask, feedback), c.changed);
        EXPECT_EQ(station.GetTargetCount(), c.targetsLeft);
        EXPECT_EQ(feedback.Questions().size(), c.ask ? 1 : 0);
        if (c.ask) {
            EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("Standpunkt S1 ")));
        }
        // Target 0 is still A when both targets are left; after a removal B has moved up to index
        // 0.
        if (c.changed && c.targetsLeft == 2) {
            EXPECT_FALSE(station.GetTarget(0).Has(kxObsDirection));
        }
    }
    KxObsStation two = obsstationtest::Station(
        nullptr, QStringLiteral("S"),
        {Target(QStringLiteral("A"), kxObsDirection), Target(QStringLiteral("B"), kxObsDirection)});
    KxRecordingFeedback feedback;
    // With two directions there is nothing to clear, so no question comes up even though asking is
    // allowed.
    EXPECT_FALSE(two.CheckSingleAzimuth(true, feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxObsStation, LevelIsTargetHeightMinusHeightDifference)
{
    using kxobsmodeltest::Target;
    struct Case
    {
        double stationHeight;
        QList<KxObsTarget> targets;
        bool found;
        double level;
    };
    // Marks a height that is not known. The station's own height then takes no part in the level.
    const double none = 1e100;
    // T lies at 101.5, so a height difference of 1.48 puts the station at 100.02. A known station
    // height of 100.0 is averaged with that to 100.01. X has no point and so no height, and as the
    // station has none either, no level is found.
    const QList<Case> cases{
        {100.0, {Target(QStringLiteral("T"), kxObsHeight, 0, 0, 1.48)}, true, 100.01},
        {none, {Target(QStringLiteral("T"), kxObsHeight, 0, 0, 1.48)}, true, 100.02},
        // second pass: a target without a height difference gives its own height
        {none, {Target(QStringLiteral("T"), kxObsDistance, 10)}, true, 101.5},
        {none, {Target(QStringLiteral("X"), kxObsHeight, 0, 0, 1.0)}, false, 0},
    };
    for (const Case& c : cases) {
        KxObsTestPoints points({{QStringLiteral("S"), -1, 0, 0, c.stationHeight}, {QStringLiteral("T"), -1, 5, 5, 101.5}});
        KxObsStation station = obsstationtest::Station(&points, QStringLiteral("S"), c.targets);
        station.AssignIndices();
        double level = -1;
        EXPECT_EQ(station.GetLevel(level), c.found);
        // The level is compared on success alone; the test makes no promise about its value after
        // a failure.
        if (c.found) {
            EXPECT_NEAR(level, c.level, 1e-12);
        }
    }
}

TEST(KxObsStation, ReplaceTargetRemovesExchangesAndInserts)
{
    using kxobsmodeltest::Target;
    KxObsStation station = obsstationtest::Station(
        nullptr, QStringLiteral("S"),
        {Target(QStringLiteral("A"), kxObsDirection), Target(QStringLiteral("B"), kxObsDirection)});
    KxObsTarget c = Target(QStringLiteral("C"), kxObsDistance);
    // Mode 0 swaps: the station takes C and hands A back through c, which leaves the list C, B and
    // lets A be inserted again below.
    station.ReplaceTarget(0, 0, c);
    EXPECT_EQ(c.name, QStringLiteral("A"));
    EXPECT_EQ(station.GetTarget(0).name, QStringLiteral("C"));
    // Mode 1 inserts at the index, and an index equal to the count appends, giving C, B, A.
    station.ReplaceTarget(2, 1, c);
    EXPECT_EQ(station.GetTarget(2).name, QStringLiteral("A"));
    // Mode -1 removes the target at the index, here B, leaving C, A.
    station.ReplaceTarget(1, -1, c);
    EXPECT_EQ(station.GetTargetCount(), 2);
    EXPECT_EQ(station.GetTarget(1).name, QStringLiteral("A"));
    // An insertion may go as far as the count, which is 2 by now; 5 lies beyond it.
    EXPECT_THROW(station.ReplaceTarget(5, 1, c), std::out_of_range);
}

TEST(KxObsStation, OrdersByNamesAndDirections)
{
    using kxobsmodeltest::Target;
    KxObsStation station = obsstationtest::Station(
        nullptr, QStringLiteral("S"),
        {Target(QStringLiteral("C"), kxObsDirection, 0, 420.5), Target(QStringLiteral("A"), kxObsDistance, 5),
         Target(QStringLiteral("B"), kxObsDirection, 0, 100.0)});
    // Each entry is the stored index of the target at that sorted place: A, B and C are stored at
    // 1, 2 and 0.
    const QList<qsizetype> byNames{1, 2, 0};
    const QList<qsizetype> byDirections{0, 2, 1}; // 20.5, 100, then the target without direction
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(station.GetRealIndex(i, 0), byNames[i]);
        EXPECT_EQ(station.GetRealIndex(i, 1), byDirections[i]);
    }
    KxObsTarget renamed = Target(QStringLiteral("Z"), kxObsDistance, 5);
    // Both orders have been asked for by now, so an order kept from before would still put C last.
    // With A replaced by Z the names run C, B, Z.
    station.SetTarget(1, renamed);
    EXPECT_EQ(station.GetRealIndex(2, 0), 1); // the order follows the change
    KxObsStation one = obsstationtest::Station(nullptr, QStringLiteral("S"), {Target(QStringLiteral("A"), kxObsDistance)});
    EXPECT_EQ(one.GetRealIndex(0, 0), 0);
}

TEST(KxObsStation, TargetsCompareWithinTolerancesAndHeightChangesAreSeen)
{
    using kxobsmodeltest::Target;
    // The cases show that ih is judged more coarsely than these tolerances: a change of 0.0005
    // exceeds 0.0001 and still counts as equal, while 0.002 does not. For e a change of 0.001
    // already makes a difference, but not a height change.
    const KxObsStation::Tolerances tol{0.0001, 0.0001, 0.0001};
    KxObsTarget a = Target(QStringLiteral("A"), kxObsDistance | kxObsHeights, 10, 0, 0);
    a.ih = 1.5;
    struct Case
    {
        double ih;
        double e;
        bool equal;
        bool changed;
    } cases[] = {{1.5005, 10, true, false}, {1.502, 10, false, true}, {1.5, 10.001, false, false}};
    for (const Case& c : cases) {
        KxObsTarget b = a;
        b.ih = c.ih;
        b.e = c.e;
        EXPECT_EQ(KxObsStation::IsEqualTarget(a, b, tol), c.equal) << c.ih;
        KxObsStation s1 = obsstationtest::Station(nullptr, QStringLiteral("S"), {a});
        KxObsStation s2 = obsstationtest::Station(nullptr, QStringLiteral("S"), {b});
        EXPECT_EQ(s1.ChangedIhTh(s2), c.changed) << c.ih;
        EXPECT_EQ(s1.IsEqual(s2, tol), c.equal) << c.ih;
    }
    KxObsStation swapped1 = obsstationtest::Station(nullptr, QStringLiteral("S"), {a, Target(QStringLiteral("B"), kxObsDirection)});
    KxObsStation swapped2 = obsstationtest::Station(nullptr, QStringLiteral("S"), {Target(QStringLiteral("B"), kxObsDirection), a});
    EXPECT_TRUE(swapped1.IsEqual(swapped2, tol)); // compared in name order
    // The second station has fewer targets, and ChangedIhTh then reports no change.
    EXPECT_FALSE(swapped1.ChangedIhTh(obsstationtest::Station(nullptr, QStringLiteral("S"), {a})));
}

TEST(KxObsStation, DeletedPointsAreUnlinkedAndRestoredAndNamesFollowThePoints)
{
    using kxobsmodeltest::Target;
    KxObsTestPoints points({{QStringLiteral("S"), -1, 0, 0, 0}, {QStringLiteral("A"), -1, 0, 0, 0},
                            {QStringLiteral("B"), -1, 0, 0, 0}});
    KxObsStation station = obsstationtest::Station(
        &points, QStringLiteral("S"), {Target(QStringLiteral("A"), kxObsDirection), Target(QStringLiteral("B"), kxObsDirection)});
    station.AssignIndices();
    // The returned list holds the links as they were before the call, the station's first and then
    // those of the targets in order. ReplaceIndices takes the same layout, so the list serves to
    // undo the deletion.
    QList<std::int64_t> links = station.DeletePoints({0, 2});
    EXPECT_EQ(links, (QList<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(station.GetStationIndex(), -1);
    // Unlike UpdateIndices, DeletePoints does not close the gap: A keeps index 1 although point 0
    // is deleted.
    EXPECT_EQ(station.GetTarget(0).pointIndex, 1);
    EXPECT_EQ(station.GetTarget(1).pointIndex, -1);
    station.ReplaceIndices(links);
    EXPECT_EQ(station.GetStationIndex(), 0);
    EXPECT_EQ(station.GetTarget(1).pointIndex, 2);

    // The point is renamed in the point list alone; UpdateNames then carries the new name over to
    // the target linked to it.
    points.m_points[1].name = QStringLiteral("A2");
    EXPECT_TRUE(station.UpdateNames());
    EXPECT_EQ(station.GetTarget(0).name, QStringLiteral("A2"));
    points.m_points[2].name = QStringLiteral("S");
    EXPECT_FALSE(station.UpdateNames()); // a target now bears the station's name
    EXPECT_EQ(station.GetValidTargets(3), 0);
    EXPECT_EQ(station.GetValidTargets(5), 0);
}
