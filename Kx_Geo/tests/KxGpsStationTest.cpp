// KxGpsStation: baseline comparison tolerances, index upkeep on point insertions and deletions, names, default
// sigmas, record exchange and order, positions from the project's points.

#include "gps/KxGpsStation.h"
#include "KxObsTestPoints.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace kxgpsstationtest
{
// Runs KxGpsStation on stations built in memory. Baseline makes a target with a name and a vector
// only, and Station inserts such targets in the order given, so a test can predict each place in
// the list. Tests about indices and names also pass a small point list and call AssignIndices
// first, because the later calls work on the indices it sets. The others pass a null point list
// and show what works from the station's own data.
KxGpsTarget Baseline(const char* name, double dx, double dy, double dz)
{
    KxGpsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxGpsVector;
    t.d[0] = dx;
    t.d[1] = dy;
    t.d[2] = dz;
    return t;
}

KxGpsStation Station(const KxObsPoints* points, const char* name, QList<KxGpsTarget> targets)
{
    // Flags 0 with zero coordinates: these stations carry no position of their own.
    KxGpsStation s(points, {QString::fromLatin1(name), {}, 0, 0, 0, 0});
    for (const KxGpsTarget& t : targets)
        s.InsertTarget(s.GetTargetCount(), t);
    return s;
}

TEST(KxGpsStation, EqualTargetsWithinTheGnssTolerances)
{
    // Sigmas and start are filled in so that the cases below change values that are in use.
    KxGpsTarget a = Baseline("R", 100, 200, 300);
    a.flags |= kxGpsSigmas | kxGpsStart;
    a.s[0] = a.s[1] = a.s[2] = 0.003;
    a.start = 27000.5;
    struct Case
    {
        const char* what;
        void (*change)(KxGpsTarget&);
        bool equal;
    };
    // The pairs bracket each limit from both sides. Start counts in days: 6.9e-4 is 0.99 minutes
    // and still equal, 8e-4 is 1.15 minutes and differs. The ratio counts although its flag is not
    // set.
    const Case cases[] = {
        {"4e-5 m in dX", [](KxGpsTarget& t) { t.d[0] += 4e-5; }, true},
        {"6e-5 m in dX", [](KxGpsTarget& t) { t.d[0] += 6e-5; }, false},
        {"start one minute later", [](KxGpsTarget& t) { t.start += 6.9e-4; }, true},
        {"start 1.2 minutes later", [](KxGpsTarget& t) { t.start += 8e-4; }, false},
        {"sigma 4e-6 m larger", [](KxGpsTarget& t) { t.s[1] += 4e-6; }, true},
        {"sigma 6e-6 m larger", [](KxGpsTarget& t) { t.s[1] += 6e-6; }, false},
        {"ratio 0.02 larger", [](KxGpsTarget& t) { t.ratio += 0.02; }, false},
        {"other flags", [](KxGpsTarget& t) { t.flags |= kxGpsRatio; }, false},
        {"other object info", [](KxGpsTarget& t) { t.objInfo = QStringLiteral("VP"); }, false},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, or the changes would add up.
        KxGpsTarget b = a;
        c.change(b);
        EXPECT_EQ(KxGpsStation::IsEqualTarget(a, b), c.equal) << c.what;
    }
}

TEST(KxGpsStation, IndicesFollowInsertionsAndDeletions)
{
    KxObsTestPoints points({{"S", 0, 0, 0, 0}, {"A", 0, 0, 0, 0}, {"B", 0, 0, 0, 0}, {"C", 0, 0, 0, 0}});
    // The station is A, at index 1. S and C are found at 0 and 3; X is not among the points and
    // gets -1.
    KxGpsStation s = Station(&points, "A", {Baseline("S", 1, 0, 0), Baseline("C", 2, 0, 0), Baseline("X", 3, 0, 0)});
    s.AssignIndices();
    EXPECT_EQ(s.GetStationIndex(), 1);
    EXPECT_EQ(s.GetTargetPtr(0).pointIndex, 0);
    EXPECT_EQ(s.GetTargetPtr(1).pointIndex, 3);
    EXPECT_EQ(s.GetTargetPtr(2).pointIndex, -1);

    // The index that matches becomes -1, higher ones move down (C from 3 to 2) and lower ones
    // stay.
    s.UpdateIndices(1, -1); // the station's own point goes
    EXPECT_EQ(s.GetStationIndex(), -1);
    EXPECT_EQ(s.GetTargetPtr(0).pointIndex, 0);
    EXPECT_EQ(s.GetTargetPtr(1).pointIndex, 2);
    // Indices from 0 upward move up by one, while -1 stays -1 and is not mistaken for a position.
    s.UpdateIndices(0, 1); // a point inserted before all
    EXPECT_EQ(s.GetStationIndex(), -1);
    EXPECT_EQ(s.GetTargetPtr(0).pointIndex, 1);
    EXPECT_EQ(s.GetTargetPtr(1).pointIndex, 3);
    EXPECT_EQ(s.GetTargetPtr(2).pointIndex, -1);
}

TEST(KxGpsStation, DeletedPointsAreUndoneBySwappingTheIndicesBack)
{
    KxObsTestPoints points({{"S", 0, 0, 0, 0}, {"A", 0, 0, 0, 0}, {"B", 0, 0, 0, 0}});
    KxGpsStation s = Station(&points, "S", {Baseline("A", 1, 0, 0), Baseline("B", 2, 0, 0)});
    s.AssignIndices();
    // One hit is enough for ContainsPoint: B has index 2, and nothing here refers to 7.
    const std::int64_t gone[] = {2, 7};
    EXPECT_TRUE(s.ContainsPoint(gone, 2));
    QList<std::int64_t> old = s.DeletePoints(gone, 2);
    // The station's index comes first, then those of the targets in list order.
    EXPECT_EQ(old, (QList<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(s.GetTargetPtr(1).pointIndex, -1);
    EXPECT_FALSE(s.ContainsPoint(gone, 2));
    // The swap leaves the replaced values in the list, so the same list can serve undo and redo.
    s.SwapIndices(old.data(), old.size());
    EXPECT_EQ(s.GetTargetPtr(1).pointIndex, 2);
    EXPECT_EQ(old, (QList<std::int64_t>{0, 1, -1}));
}

TEST(KxGpsStation, UpdateNamesFindsARoverOfTheStationsName)
{
    KxObsTestPoints points({{"S", 0, 0, 0, 0}, {"A", 0, 0, 0, 0}});
    KxGpsStation s = Station(&points, "S", {Baseline("A", 1, 0, 0)});
    s.AssignIndices();
    EXPECT_TRUE(s.UpdateNames());
    points.m_points[1].name = QStringLiteral("S");
    // The new name is taken over through the point index even though the result is false.
    EXPECT_FALSE(s.UpdateNames());
    EXPECT_EQ(s.GetTargetPtr(0).name, QStringLiteral("S"));
}

TEST(KxGpsStation, DefaultSigmasOnlyWhereMissing)
{
    // The length is sqrt(6000² + 8000²) = 10000 m, which gives 0.012 m on the axes checked.
    KxGpsTarget t = Baseline("R", 6000, 8000, 0); // 10 km
    SetDefaultSigmas(t);
    EXPECT_NEAR(t.s[0], 0.012, 1e-12);
    EXPECT_NEAR(t.s[2], 0.012, 1e-12);
    EXPECT_TRUE(t.flags & kxGpsSigmas);
    t.s[0] = 0.5;
    SetDefaultSigmas(t);
    EXPECT_EQ(t.s[0], 0.5);
}

TEST(KxGpsStation, ReplaceTargetSwapsInsertsAndRemoves)
{
    KxGpsStation s = Station(nullptr, "S", {Baseline("A", 1, 0, 0), Baseline("B", 2, 0, 0)});
    KxGpsTarget c = Baseline("C", 3, 0, 0);
    // With equal positions the argument is exchanged: c goes into the list and comes back holding
    // A.
    s.ReplaceTarget(0, 0, c);
    EXPECT_EQ(c.name, QStringLiteral("A"));
    EXPECT_EQ(s.GetTargetPtr(0).name, QStringLiteral("C"));
    s.ReplaceTarget(1, 1, c);
    EXPECT_EQ(s.GetTargetPtr(1).name, QStringLiteral("A"));
    s.ReplaceTarget(0, -1, c);
    ASSERT_EQ(s.GetTargetCount(), 2);
    EXPECT_EQ(s.GetTargetPtr(0).name, QStringLiteral("A"));
    EXPECT_THROW(s.GetTargetPtr(2), std::invalid_argument);
    EXPECT_THROW(s.GetTargetPtr(-1), std::invalid_argument);
}

TEST(KxGpsStation, SortTargetsIsStableByRoverName)
{
    KxGpsStation s = Station(nullptr, "S",
                             {Baseline("B", 1, 0, 0), Baseline("A", 2, 0, 0), Baseline("B", 3, 0, 0),
                              Baseline("10", 4, 0, 0), Baseline("9", 5, 0, 0)});
    s.SortTargets();
    // The dX values mark where each target started; the two named B must keep 1 before 3.
    QList<double> order;
    for (const KxGpsTarget& t : s.GetTargets())
        order.push_back(t.d[0]);
    // The project's name order puts numbers by value before letters.
    EXPECT_EQ(order, (QList<double>{5, 4, 2, 1, 3}));
}

TEST(KxGpsStation, EqualStationsCompareBaselinesInOrder)
{
    const KxGpsStation a = Station(nullptr, "S", {Baseline("A", 1, 0, 0), Baseline("B", 2, 0, 0)});
    KxGpsStation b = a.Copy();
    EXPECT_TRUE(a.IsEqual(&b, true));
    // A and B are in name order already, so sorting changes nothing.
    b.SortTargets();
    EXPECT_TRUE(a.IsEqual(&b, false));
    // Moving A behind B leaves the same baselines in another order, which counts as different.
    KxGpsTarget swapped = b.GetTarget(0);
    b.ReplaceTarget(0, -1, swapped);
    b.InsertTarget(1, swapped);
    EXPECT_FALSE(a.IsEqual(&b, false));
    EXPECT_FALSE(a.IsEqual(nullptr, false));
}

TEST(KxGpsStation, StationPositionFromItsPointItsStoreOrARover)
{
    KxGpsStation s(nullptr, {QStringLiteral("S"), {}, 7, 10, 20, 30});
    s.InsertTarget(0, Baseline("R", 1, 2, 3));
    double wgs[3] = {0, 0, 0};
    ASSERT_TRUE(s.GetStationWgsPos(0, wgs));
    EXPECT_EQ(wgs[0], 10);
    EXPECT_EQ(wgs[2], 30);
    // Without bit 4 the stored position does not count, and with no project points the rover R
    // cannot supply one.
    s.SetData({QStringLiteral("S"), {}, 3, 10, 20, 30}); // flags 3: not known
    EXPECT_FALSE(s.IsKnown());
    EXPECT_FALSE(s.GetStationWgsPos(0, wgs));
}

TEST(KxGpsStation, NoBaselinesGiveAnEmptyBox)
{
    KxGpsStation s(nullptr, {QStringLiteral("S"), {}, 7, 10, 20, 30});
    // Starts with a size, so a null box afterwards shows that the call reset it.
    QRectF box(1, 1, 1, 1);
    EXPECT_FALSE(s.GetMinMaxBox(box));
    EXPECT_TRUE(box.isNull());
}

} // namespace kxgpsstationtest
