// Point store: the terrain-model and network subsets with their index tables, the thinning of close
// points, the user slots and the object summaries.

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"
#include "utilities/KxStringList.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include <random>

namespace
{
// Returns the string by value. Callers may use c_str() of the result only within the same
// expression, as they do when they pass it straight to a store call.
std::u16string Name(const char* text)
{
    return QString::fromUtf8(text).toStdU16String();
}

class KxPointArraySubsetsTest : public ::testing::Test
{
protected:
    void SetUp() override { app.SetMainWnd(&mainWindow); }

    // Returns the storage index of the new point. Validity bits above the lowest three put it into
    // a subset: 0x80 into the terrain model, 0x100 into the network.
    std::int64_t Add(const char* name, std::uint32_t validity, double x, double y, double z = 0.0)
    {
        return store.AddPoint(Name(name).c_str(), validity, x, y, z, nullptr, nullptr, -1, nullptr, 1);
    }

    /// The names of the terrain-model points in terrain-model order.
    QStringList DtmNames()
    {
        QStringList names;
        for (std::int64_t i = 0; i < store.DtmSubset().GetCount(); ++i) {
            // Room for a name of 16 characters and the terminating zero. The null pointers in the
            // call leave out the values not wanted.
            char16_t name[17];
            store.DtmSubset().GetPoint(i, nullptr, nullptr, nullptr, name, nullptr);
            names << QString::fromUtf16(name).trimmed();
        }
        return names;
    }

    // Members are built in this order and destroyed in reverse, so the application and its window
    // exist for the whole life of the store.
    KxCoreApp app;
    kxw::Wnd mainWindow;
    // The blocks hold only four points, so even a handful of points spreads over several of them
    // and index lookups have to cross block borders.
    KxPointArray store{4, 0};
};
} // namespace

// ---- Terrain-model subset -------------------------------------------------------------------------------

TEST_F(KxPointArraySubsetsTest, TheDtmFlagCountsEachPointOnceAndRefusesIndicesOutsideTheStore)
{
    // A gets storage index 0 and B index 1, so 2 is the first index outside. Setting or clearing a
    // flag that already has the wanted state succeeds and leaves the count alone.
    const std::int64_t a = Add("A", 7, 10, 0);
    Add("B", 7, 20, 0);
    EXPECT_EQ(store.DtmSubset().SetFlag(a, 1), 1);
    EXPECT_EQ(store.DtmSubset().SetFlag(a, 1), 1);
    EXPECT_EQ(store.DtmSubset().GetCount(), 1);
    EXPECT_EQ(store.DtmSubset().SetFlag(1, 0), 1); // no bit to clear
    EXPECT_EQ(store.DtmSubset().GetCount(), 1);
    EXPECT_EQ(store.DtmSubset().SetFlag(2, 1), 0);
    EXPECT_EQ(store.DtmSubset().SetFlag(-1, 1), 0);
    EXPECT_EQ(store.DtmSubset().GetCount(), 1);
    EXPECT_EQ(store.GetValidity(a), 7u | KxPointArray::kDtmPoint);

    // A list stops at the first bad index; the ones before it stay changed.
    KxIntArray indices;
    // Index 1 is set, 5 fails and ends the work, and 0 is not reached. That leaves B as the only
    // terrain-model point, with subset index 0, and A outside with -1.
    indices.Add(1);
    indices.Add(5);
    indices.Add(0);
    store.DtmSubset().ClearFlags();
    EXPECT_EQ(store.DtmSubset().SetFlags(&indices, 1), 0);
    EXPECT_EQ(store.DtmSubset().GetCount(), 1);
    EXPECT_EQ(store.DtmSubset().GetIndex(1), 0);
    EXPECT_EQ(store.DtmSubset().GetIndex(0), -1);
}

TEST_F(KxPointArraySubsetsTest, DtmOrderFollowsEastAndIsRebuiltAfterEveryChangeOfThePoints)
{
    // The digit of the name sets the east value, P1 at 110 up to P5 at 150. The validity 0x87 is a
    // full point, 7, with the terrain-model bit.
    for (const char* name : {"P1", "P2", "P3", "P4", "P5"})
        Add(name, 0x87, 100.0 + 10.0 * (name[1] - '0'), 0.0);
    Add("N", 7, 0.0, 0.0); // not in the subset
    EXPECT_EQ(DtmNames(), QStringList({"P1", "P2", "P3", "P4", "P5"}));
    EXPECT_EQ(store.DtmSubset().GetIndex(5), -1);
    // GetRealIndex goes from subset index to storage index and GetIndex goes back, so one must
    // undo the other for each entry.
    for (std::int64_t i = 0; i < 5; ++i)
        EXPECT_EQ(store.DtmSubset().GetIndex(store.DtmSubset().GetRealIndex(i)), i);

    // A new point further west becomes terrain-model point 0.
    Add("W", 0x87, 50.0, 0.0);
    EXPECT_EQ(DtmNames(), QStringList({"W", "P1", "P2", "P3", "P4", "P5"}));
    // Flag changes of an existing point.
    store.DtmSubset().SetFlag(5, 1);
    // N lies at east 0, west of all others, so it takes the front as soon as it has the flag.
    EXPECT_EQ(DtmNames().front(), "N");
    // Moving a point east.
    store.ReplaceCoords(store.DtmSubset().GetRealIndex(0), 1000.0, 0.0, 0.0);
    // N was subset point 0, and its storage index is looked up through the subset before the move
    // to east 1000.
    EXPECT_EQ(DtmNames().back(), "N");
    // Deleting a point shifts the real indices.
    store.DeletePoint(0);
    // Storage index 0 was P1. All later points move down by one, so a table that still held the
    // old numbers would name the wrong points here and fail the round trip below.
    EXPECT_EQ(DtmNames(), QStringList({"W", "P2", "P3", "P4", "P5", "N"}));
    for (std::int64_t i = 0; i < store.DtmSubset().GetCount(); ++i)
        EXPECT_EQ(store.DtmSubset().GetIndex(store.DtmSubset().GetRealIndex(i)), i);
    // Outside the subset.
    EXPECT_EQ(store.DtmSubset().GetRealIndex(6), -1);
    EXPECT_FALSE(store.DtmSubset().GetPoint(6).Valid());
}

TEST_F(KxPointArraySubsetsTest, BuildingTheOrderRoundsDtmPositionsToTenthsOfMillimetresUnlessSwitchedOff)
{
    struct Case
    {
        int round;
        double expectedX;
    };
    // The position 100.00006 is 1000000.6 tenths of a millimetre. It rounds to 1000001, which is
    // 100.0001.
    for (const Case c : {Case{1, 100.0001}, Case{0, 100.00006}}) {
        KxPointArray points(10, 0);
        points.AddPoint(u"R", 0x87, 100.00006, 5.0, 1.0, nullptr, nullptr, -1, nullptr, 1);
        // Rounding has to be switched off before the first ordered access, because it happens
        // while the order is built and changes the stored coordinates.
        if (!c.round) {
            EXPECT_EQ(points.DtmSubset().SetRound(0), 1);
        }
        double x = 0, y = 0, z = 0;
        // This read builds the order and so triggers the rounding; the direct read from the store
        // comes after it for that reason.
        points.DtmSubset().GetPoint(0, &x, &y, &z, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(x, c.expectedX) << "round " << c.round;
        double stored[3];
        points.GetPoint(0, &stored[0], &stored[1], &stored[2]);
        EXPECT_DOUBLE_EQ(stored[0], c.expectedX) << "the store itself holds the rounded value";
    }
}

TEST_F(KxPointArraySubsetsTest, ExtentAndHeightsOfTheSubsetUseStoredValues)
{
    // A counts with its stored 7.0 although its height bit is missing, and thus gives the maximum.
    // C would give every minimum but is no terrain-model point.
    Add("A", 0x83, 10, 20, 7.0); // no height bit: z stays as stored
    Add("B", 0x87, 30, 5, 3.0);
    Add("C", 7, -100, -100, -50.0);
    double lo = 0, hi = 0;
    EXPECT_EQ(store.DtmSubset().GetMinMaxHeight(&lo, &hi), 2);
    EXPECT_DOUBLE_EQ(lo, 3.0);
    EXPECT_DOUBLE_EQ(hi, 7.0);
    KxRect rect;
    EXPECT_EQ(store.DtmSubset().GetMinMaxRect(&rect), 2);
    EXPECT_DOUBLE_EQ(rect.left, 10);
    EXPECT_DOUBLE_EQ(rect.bottom, 5);
    EXPECT_DOUBLE_EQ(rect.right, 30);
    EXPECT_DOUBLE_EQ(rect.top, 20);

    store.DtmSubset().ClearFlags();
    EXPECT_EQ(store.DtmSubset().GetMinMaxHeight(&lo, &hi), 0);
    // With no points the outputs keep inverted limits, the minimum at 1e20 and the maximum at
    // -1e20. Only the returned count of 0 tells that they are no real extent.
    EXPECT_EQ(lo, 1e20);
    EXPECT_EQ(hi, -1e20);
    EXPECT_EQ(store.DtmSubset().GetMinMaxRect(&rect), 0);
    EXPECT_EQ(rect.left, 1e20);
    EXPECT_EQ(rect.right, -1e20);
}

TEST_F(KxPointArraySubsetsTest, NearestDtmPointSearchesOnlyTheSubset)
{
    Add("D1", 0x87, 10.0, 10.0);
    Add("D2", 0x87, 10.5, 10.0);
    Add("D3", 0x87, 30.0, 10.0);
    Add("D4", 0x87, 50.0, 10.0);
    Add("X", 7, 10.3001, 10.0); // nearer, but no terrain-model point
    struct Case
    {
        double x, y, radius;
        const char* expected; // name, or "" for none
    };
    // At 10.3 the distances are 0.3 to D1 and 0.2 to D2; at 10.2 it is the other way round. The
    // two rows at 60.0 show that the radius is inclusive: D4 is exactly 10.0 away and found with
    // 10.0 but not with 9.9.
    const Case cases[] = {
        {10.3, 10.0, 1.0, "D2"},   {10.2, 10.0, 1.0, "D1"}, {10.0, 10.4, 0.5, "D1"}, {10.0, 11.0, 0.5, ""},
        {29.0, 10.0, 1.0, "D3"},   {49.9, 10.0, 0.05, ""},  {60.0, 10.0, 9.9, ""},   {60.0, 10.0, 10.0, "D4"},
        {-5.0, 10.0, 1.0, ""},
    };
    for (const Case& c : cases) {
        const std::int64_t found = store.DtmSubset().GetNearestPoint(c.x, c.y, c.radius);
        // The search returns a subset index, negative for none. It has to be translated into a
        // storage index before the store can give the name.
        const QString name = found < 0 ? QString() : store.GetName(store.DtmSubset().GetRealIndex(found)).trimmed();
        EXPECT_EQ(name, c.expected) << c.x << "," << c.y << " r " << c.radius;
    }
}

TEST_F(KxPointArraySubsetsTest, ForwardScanFromTheLowerDtmIndexMissesNoPointAtOrBeyondX)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    for (int i = 0; i < 200; ++i)
        store.AddPoint(u"R", 0x87, coordinate(random), coordinate(random), 0.0, nullptr, nullptr, -1, nullptr, 1);
    for (int probe = 0; probe < 300; ++probe) {
        // Stretches the range to -5 up to 105, so that some probes lie west of all points and some
        // east of them. The fixed seed gives the same points on each run.
        const double x = coordinate(random) * 1.1 - 5.0;
        // The start may lie further west than needed, but no point at or beyond x may come before
        // it. It stays a usable index even when x is east of all points; only an empty subset
        // gives -1.
        const std::int64_t start = store.DtmSubset().GetLowerIndex(x);
        ASSERT_GE(start, 0);
        for (std::int64_t i = 0; i < start; ++i)
            ASSERT_LT(store.DtmSubset().GetPoint(i).x, x) << "entry " << i << " before start " << start;
    }
    KxPointArray empty(10, 0);
    EXPECT_EQ(empty.DtmSubset().GetLowerIndex(0.0), -1);
}

TEST_F(KxPointArraySubsetsTest, NearPointsAreGroupedAndCanBeMovedApart)
{
    Add("A", 0x87, 0.0, 0.0);
    Add("B", 0x87, 0.0005, 0.0);
    Add("C", 0x87, 5.0, 0.0);
    Add("D", 0x87, 9.0, 0.0);
    Add("E", 0x87, 9.0, 0.0008);
    // Filled with -1 to show that each entry is written. Groups count from 1 and 0 means no near
    // neighbour, so C gets 0. A and B are 0.5 mm apart, D and E 0.8 mm, both within 1 mm.
    std::vector<std::int64_t> groups(5, -1);
    EXPECT_EQ(store.DtmSubset().GetNearPoints(groups.data(), 0.001), 2);
    EXPECT_EQ(groups, (std::vector<std::int64_t>{1, 1, 0, 2, 2}));
    // A zero tolerance finds no groups but still resets all entries to 0, so numbers from an
    // earlier call do not remain.
    EXPECT_EQ(store.DtmSubset().GetNearPoints(groups.data(), 0.0), 0);
    EXPECT_EQ(groups, (std::vector<std::int64_t>(5, 0)));

    KxRect before;
    // Asks for the extent before the move, so that a value remembered from this call would fail
    // the last check.
    store.GetMinMaxBox(&before, 0);
    store.DtmSubset().DistinctPoints(0.001);
    EXPECT_EQ(store.DtmSubset().GetNearPoints(groups.data(), 0.001), 0);
    // x stays; the later point of each pair moved north by tolerance + 0.1 mm.
    EXPECT_DOUBLE_EQ(store.DtmSubset().GetPoint(1).x, 0.0005);
    // The new north value is counted from the partner: 0 + 0.001 + 0.0001 = 0.0011. This holds for
    // E too, which began at 0.0008 and does not end at 0.0019.
    EXPECT_DOUBLE_EQ(store.DtmSubset().GetPoint(1).y, 0.0011);
    EXPECT_DOUBLE_EQ(store.DtmSubset().GetPoint(4).y, 0.0011);
    KxRect after;
    store.GetMinMaxBox(&after, 0);
    // The box reaches 1 mm beyond the northernmost point, hence the second summand.
    EXPECT_DOUBLE_EQ(after.top, 0.0011 + 0.001) << "the store's extent follows the move";
}

TEST_F(KxPointArraySubsetsTest, SortIndicesAndRealToDtmTranslateBetweenOrders)
{
    Add("C", 0x87, 1.0, 0.0);
    Add("A", 0x87, 3.0, 0.0);
    Add("X", 7, 0.0, 0.0);
    Add("B", 0x87, 2.0, 0.0);
    // Terrain-model order C, B, A; name order A, B, C.
    EXPECT_EQ(store.DtmSubset().GetSortIndices(0), (std::vector<std::int64_t>{2, 1, 0}));
    EXPECT_TRUE(store.DtmSubset().GetSortIndices(1).empty());
    // The list is translated in place. Storage 0 is C and becomes 0, 1 is A and becomes 2, 2 is X
    // outside the subset and becomes -1, 3 is B and becomes 1.
    std::int64_t indices[] = {0, 1, 2, 3};
    EXPECT_EQ(store.DtmSubset().RealToDtm(indices, 4), 1);
    EXPECT_EQ(std::vector<std::int64_t>(indices, indices + 4), (std::vector<std::int64_t>{0, 2, -1, 1}));
    // A count of zero succeeds and touches nothing, whereas a store without terrain-model points
    // is reported as 0.
    EXPECT_EQ(store.DtmSubset().RealToDtm(indices, 0), 1);
    KxPointArray empty(10, 0);
    EXPECT_EQ(empty.DtmSubset().RealToDtm(indices, 4), 0);
}

TEST_F(KxPointArraySubsetsTest, UpdateDtmIndicesMapsOldToNewIndicesAfterCoordinatesChanged)
{
    Add("A", 0x87, 1.0, 0.0);
    Add("B", 0x87, 2.0, 0.0);
    Add("C", 0x87, 3.0, 0.0);
    Add("D", 0x87, 4.0, 0.0);
    // Builds the order once, so that there is an old one to map from.
    store.DtmSubset().GetPoint(0);
    EXPECT_TRUE(store.DtmSubset().UpdateIndices().empty()) << "nothing moved";
    store.ReplaceCoords(0, 3.5, 0.0, 0.0); // A moves between C and D
    // The result is read as new index by old index: A goes from 0 to 2, B from 1 to 0, C from 2 to
    // 1, and D stays at 3. An empty result means that no index has changed, and callers can keep
    // theirs.
    EXPECT_EQ(store.DtmSubset().UpdateIndices(), (std::vector<std::int64_t>{2, 0, 1, 3}));
    EXPECT_EQ(DtmNames(), QStringList({"B", "C", "A", "D"}));
}

TEST_F(KxPointArraySubsetsTest, RemoveNeighborPointsKeepsThePriorityOrElseTheHeightRule)
{
    struct Case
    {
        int usePriority;
        std::uint64_t priorityWest, priorityEast;
        double zWest, zEast;
        const char* kept;
    };
    // With a slot number the higher value in that slot wins and a tie keeps W. With a negative
    // number the heights decide: E is kept only in the row where W has height 12 and E has 0.
    const Case cases[] = {
        {3, 5, 9, 0.0, 0.0, "E"},  {3, 9, 5, 0.0, 0.0, "W"},
        {3, 5, 5, 0.0, 0.0, "W"},  {-1, 5, 9, 0.0, 0.0, "W"}, // negative: priority ignored
        {-1, 0, 0, 12.0, 0.0, "E"}, {-1, 0, 0, 12.0, 13.0, "W"}, {-1, 0, 0, 0.0, 13.0, "W"},
    };
    for (const Case& c : cases) {
        KxPointArray points(10, 0);
        const std::uint64_t west[6] = {0, 0, 0, c.priorityWest, 0, 0};
        const std::uint64_t east[6] = {0, 0, 0, c.priorityEast, 0, 0};
        // E is stored before W, so the outcome does not simply follow storage order. F is 1.5 mm
        // from E and 2 mm from W, beyond the tolerance of 1 mm, and has to survive. None of the
        // three carries the terrain-model bit, yet the thinning applies to them.
        points.AddPoint(u"E", 7, 10.0005, 20.0, c.zEast, nullptr, east, -1, nullptr, 1);
        points.AddPoint(u"W", 7, 10.0, 20.0, c.zWest, nullptr, west, -1, nullptr, 1);
        points.AddPoint(u"F", 7, 10.002, 20.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
        points.DtmSubset().RemoveNeighborPoints(0.001, c.usePriority, KxFeedback::Default(), 0, 100);
        ASSERT_EQ(points.GetCount(), 2);
        EXPECT_EQ(points.GetIndex(Name(c.kept).c_str()) >= 0, true)
            << "priority " << c.usePriority << " " << c.priorityWest << "/" << c.priorityEast << " z " << c.zWest
            << "/" << c.zEast;
        EXPECT_GE(points.GetIndex(u"F"), 0);
    }
}

// ---- Network subset -----------------------------------------------------------------------------------------

TEST_F(KxPointArraySubsetsTest, NetworkPointsAreIndexedInNameOrder)
{
    // Storage order is N3, N1, N2, and the network order by name is N1, N2, N3. GetPoint takes the
    // network index and returns the storage index, so entry 1 gives 2 and entry 0 gives 1.
    Add("N3", 0x103, 3, 3);
    Add("N1", 0x107, 1, 1, 11.0);
    Add("N2", 0x103, 2, 2, 22.0);
    Add("N2", 0x3, 5, 5); // same name, no network point
    EXPECT_EQ(store.NetSubset().GetCount(), 3);
    char16_t name[17];
    double x = 0, y = 0, z = -1;
    EXPECT_EQ(store.NetSubset().GetPoint(1, &x, &y, &z, name, nullptr), 2);
    EXPECT_EQ(QString::fromUtf16(name).trimmed(), "N2");
    // The stored 22.0 is not returned, because N2 has no height bit. The height range of the
    // terrain-model subset, by contrast, uses stored values regardless of that bit.
    EXPECT_DOUBLE_EQ(z, 0.0) << "no height bit";
    EXPECT_EQ(store.NetSubset().GetPoint(0, nullptr, nullptr, &z, nullptr, nullptr), 1);
    EXPECT_DOUBLE_EQ(z, 11.0);
    EXPECT_EQ(store.NetSubset().GetPoint(3, nullptr, nullptr, nullptr, nullptr, nullptr), -1);

    // The explicit type selects the lookup by storage index. A plain 0 would also convert to a
    // null pointer and so fit the lookup by name.
    EXPECT_EQ(store.NetSubset().GetIndex(std::int64_t{0}), 2);
    EXPECT_EQ(store.NetSubset().GetIndex(std::int64_t{3}), -1) << "a same-named point outside the network";
    EXPECT_EQ(store.NetSubset().GetIndex(u"N1"), 0);
    EXPECT_EQ(store.NetSubset().GetIndex(u"N9"), -1);

    // The table follows changes of the subset and of the names.
    store.NetSubset().SetFlag(2, 0);
    // Without N2 the order is N1, N3. The new N0 then goes to the front and pushes N3 back to 2.
    EXPECT_EQ(store.NetSubset().GetIndex(u"N3"), 1);
    Add("N0", 0x103, 0, 0);
    EXPECT_EQ(store.NetSubset().GetIndex(u"N3"), 2);
    KxRect rect;
    EXPECT_EQ(store.NetSubset().GetMinMaxRect(&rect), 3);
    // The second N2 at east 5 is no network point, otherwise the right edge would be 5.
    EXPECT_DOUBLE_EQ(rect.right, 3.0);
    store.NetSubset().ClearFlags();
    EXPECT_EQ(store.NetSubset().GetCount(), 0);
    EXPECT_EQ(store.NetSubset().GetIndex(u"N3"), -1);
}

TEST_F(KxPointArraySubsetsTest, NearestNetworkPointWeighsHeightOnlyWithinTheHeightRadius)
{
    struct Case
    {
        double pointZ;
        std::uint32_t validity;
        double x, z, radius, heightRadius;
        std::int64_t expected;
    };
    // In the second row the height difference of 2 m exceeds the height radius of 0.5, so height
    // is left out and the point is still found by plan distance. In the fourth row the point has
    // no position: its 50 m in plan do not matter and 0.2 m in height are close enough.
    const Case cases[] = {
        // 0.3 m in plan, 0.4 m in height: spatial distance 0.5; with 2 m height difference the plan
        // distance 0.3 counts.
        {10.4, 0x107, 0.3, 10.0, 1.0, 0.5, 0},
        {12.0, 0x107, 0.3, 10.0, 1.0, 0.5, 0},
        {10.0, 0x107, 1.5, 10.0, 1.0, 0.5, -1},
        {10.2, 0x104, 50.0, 10.0, 1.0, 0.5, 0}, // height only: |dz| decides
        {11.0, 0x104, 0.0, 10.0, 1.0, 0.5, -1},
    };
    for (const Case& c : cases) {
        KxPointArray points(10, 0);
        points.AddPoint(u"N", c.validity, 0.0, 0.0, c.pointZ, nullptr, nullptr, -1, nullptr, 1);
        EXPECT_EQ(points.NetSubset().GetNearestPoint(c.x, 0.0, c.radius, c.z, c.heightRadius), c.expected)
            << c.pointZ << " " << c.x;
    }
    // Of two, the spatially nearer wins.
    Add("A", 0x107, 0.3, 0.0, 10.4); // 0.5 in space
    // B is further away in plan than A, 0.45 against 0.3, but at the same height as the probe. In
    // space A is at 0.5, so B wins.
    Add("B", 0x107, 0.45, 0.0, 10.0); // 0.45
    EXPECT_EQ(store.NetSubset().GetIndex(u"B"), store.NetSubset().GetNearestPoint(0.0, 0.0, 1.0, 10.0, 0.5));
}

// ---- User slots and object summaries ---------------------------------------------------------------------

TEST_F(KxPointArraySubsetsTest, PositionAndSlot0InOneLookUpAreThoseOfGetPointAndGetUserData)
{
    // Slot 0 lives in the record until another slot gives the point a row; both places are read.
    Add("A", 7, 1.5, -2.25, 3);
    Add("B", 3, 4, 5);
    Add("C", 0, 6, 7);
    store.SetUserData(0, 11, 0);
    store.SetUserData(1, 12, 0);
    store.SetUserData(1, 99, 3); // B gets a row
    const struct
    {
        std::int64_t index;
        double x, y;
        std::uint32_t validity;
        std::uint64_t slot0;
    } cases[] = {{0, 1.5, -2.25, 7, 11}, {1, 4, 5, 3, 12}, {2, 6, 7, 0, 0}};
    // C has no validity bits at all and still delivers its stored coordinates, together with the
    // return value 0.
    for (const auto& c : cases) {
        double x = -1, y = -1;
        std::uint64_t slot0 = 1;
        EXPECT_EQ(store.GetPositionAndSlot0(c.index, &x, &y, &slot0), c.validity) << c.index;
        EXPECT_EQ(x, c.x) << c.index;
        EXPECT_EQ(y, c.y) << c.index;
        EXPECT_EQ(slot0, c.slot0) << c.index;
        EXPECT_EQ(slot0, store.GetUserData(c.index, 0)) << c.index;
    }
    // An index outside also returns 0, just like a point without validity bits. Only the untouched
    // outputs tell the two cases apart.
    for (const std::int64_t outside : {std::int64_t(-1), std::int64_t(3)}) {
        double x = -1, y = -1;
        std::uint64_t slot0 = 1;
        EXPECT_EQ(store.GetPositionAndSlot0(outside, &x, &y, &slot0), 0u) << outside;
        EXPECT_EQ(x, -1) << "nothing written";
        EXPECT_EQ(slot0, 1u) << "nothing written";
    }
}

TEST_F(KxPointArraySubsetsTest, UserSlotsReadAndWriteByIndexAndAtTheIterationPosition)
{
    Add("A", 7, 1, 1);
    Add("B", 7, 2, 2);
    store.SetUserData(0, 42, 2);
    store.SetUserData(1, 7, 5);
    store.SetUserData(9, 1, 2);  // outside: nothing
    store.SetUserData(0, 1, 6);  // no such slot: nothing
    EXPECT_EQ(store.GetUserData(0, 6), 0u);
    double x, y, z;
    store.GetFirstPoint(&x, &y, &z, nullptr, nullptr);
    // Index -1 stands for the point at which the iteration with GetFirstPoint and GetNextPoint
    // currently is, so these reads depend on the calls before them.
    EXPECT_EQ(store.GetUserData(-1, 2), 42u);
    store.GetNextPoint(&x, &y, &z, nullptr, nullptr);
    EXPECT_EQ(store.GetUserData(-1, 5), 7u);
    store.GetNextPoint(&x, &y, &z, nullptr, nullptr);
    EXPECT_EQ(store.GetUserData(-1, 5), 0u) << "past the end";

    store.SetUserDouble(1, -3.25, 4);
    EXPECT_EQ(store.GetUserDouble(1, 4), -3.25);

    std::int64_t bytes = -1;
    char16_t* buffer = store.GetUserBuff(0, 3, &bytes);
    ASSERT_NE(buffer, nullptr);
    // From slot 3 to slot 5 there are three slots of 8 bytes, which hold 12 UTF-16 characters.
    EXPECT_EQ(bytes, 24);
    // Eleven letters and the terminating zero fill the space exactly. Four characters go into each
    // slot, so IJK and the zero end up in slot 5.
    std::copy_n(u"ABCDEFGHIJK", 12, buffer);
    EXPECT_EQ(QString::fromUtf16(store.GetUserBuff(0, 3, nullptr)), "ABCDEFGHIJK");
    EXPECT_NE(store.GetUserData(0, 5), 0u) << "the text runs into slot 5";
    EXPECT_EQ(store.GetUserBuff(5, 0, &bytes), nullptr);
    EXPECT_EQ(bytes, 0);
}

TEST_F(KxPointArraySubsetsTest, TheUserBufferFromSlotZeroHoldsAllSixSlotsOfThePoint)
{
    Add("A", 7, 1, 1);
    Add("B", 7, 2, 2);
    store.SetUserData(0, 11, 0);
    store.SetUserData(1, 12, 0);
    std::int64_t bytes = -1;
    char16_t* buffer = store.GetUserBuff(0, 0, &bytes);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(bytes, 48);
    std::uint64_t held[6];
    // Copying the bytes avoids reading the character buffer through a pointer to another type.
    std::memcpy(held, buffer, sizeof held);
    EXPECT_EQ(held[0], 11u) << "slot 0 keeps its value when the point's slots are handed out together";
    held[0] = 21;
    held[5] = 26;
    std::memcpy(buffer, held, sizeof held);
    // A value written through the buffer must be what GetUserData returns, slot 0 included, so
    // there may be no second copy of it left in the record. The slots of B are not touched.
    EXPECT_EQ(store.GetUserData(0, 0), 21u);
    EXPECT_EQ(store.GetUserData(0, 5), 26u);
    EXPECT_EQ(store.GetUserData(1, 0), 12u);
    EXPECT_EQ(store.GetUserData(1, 5), 0u);
}

TEST_F(KxPointArraySubsetsTest, EveryPointOfALoadKeepsItsSlotsWhileTheirRowsGrowManyTimes)
{
    // Each point sets a slot besides slot 0 and so gets a row; 5000 rows outgrow their room many times over, and
    // a point that sets slot 0 alone between them keeps it in its record.
    constexpr int kPoints = 5000;
    // Every seventh point, starting with index 3, sets slot 0 alone and so needs no row. The
    // others also fill slots 1 and 5, with values that differ from point to point, so a mix-up of
    // rows would show.
    const auto slotsOf = [](int i) {
        const bool row = i % 7 != 3;
        return std::array<std::uint64_t, 6>{std::uint64_t(i) * 3, row ? std::uint64_t(i) + 1 : 0, 0, 0, 0,
                                            row ? std::uint64_t(kPoints - i) : 0};
    };
    store.InitFastLoad();
    for (int i = 0; i < kPoints; ++i) {
        const std::u16string name = QString::number(i + 1).toStdU16String();
        // The temporary array lives until the end of the statement, so its data pointer is valid
        // during the call. The returned index must equal the loop counter, because the reads below
        // rely on it.
        ASSERT_EQ(store.AddPoint(name.c_str(), i, 2.0 * i, 0.0, 3, nullptr, slotsOf(i).data()), i);
    }
    // Counts the mismatches among the 30000 values, so that one broken row gives a single failure
    // and not a flood of them.
    int wrong = 0;
    for (int i = 0; i < kPoints; ++i)
        for (int slot = 0; slot < 6; ++slot)
            wrong += store.GetUserData(i, slot) != slotsOf(i)[std::size_t(slot)] ? 1 : 0;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(store.GetUserData(4999, 5), 1u);
    EXPECT_EQ(store.GetUserData(3, 1), 0u) << "slot 0 alone gives no row";
}

TEST_F(KxPointArraySubsetsTest, MoveUserSlotCountsAndClearsTheSource)
{
    Add("A", 7, 1, 1);
    Add("B", 7, 2, 2);
    Add("C", 7, 3, 3);
    store.SetUserSlot(9, 2);
    store.SetUserData(1, 0, 2);
    // The count covers nonzero values only: A and C hold 9 and B was set to 0, which makes 2. The
    // source slot is zero afterwards, so moving a slot onto itself wipes it and still reports 2.
    EXPECT_EQ(store.MoveUserSlot(2, 4), 2);
    EXPECT_EQ(store.GetUserData(0, 4), 9u);
    EXPECT_EQ(store.GetUserData(1, 4), 0u);
    EXPECT_EQ(store.GetUserData(0, 2), 0u);
    EXPECT_EQ(store.MoveUserSlot(4, 4), 2) << "onto itself clears it";
    EXPECT_EQ(store.GetUserData(2, 4), 0u);
}

TEST_F(KxPointArraySubsetsTest, ClearingASlotInEveryPointEqualsClearingItPointByPoint)
{
    // Points with and without rows of slots, deleted points whose rows stay behind, and every slot cleared in turn:
    // the whole-store clear must leave each slot of each point as clearing it point by point does.
    std::mt19937 random(135);
    KxPointArray byPoint{4, 0};
    for (KxPointArray* target : {&store, &byPoint}) {
        // Starting the generator anew for each store gives both the same sequence and thus the
        // same contents.
        random.seed(135);
        for (int i = 0; i < 300; ++i) {
            const std::string name = std::to_string(i + 1);
            target->AddPoint(Name(name.c_str()).c_str(), 7, i, i, 0.0, nullptr, nullptr, -1, nullptr, 1);
        }
        for (int i = 0; i < 300; ++i) {
            const int slot = static_cast<int>(random() % 7);
            // The draw 6 leaves the point without this write, and the value drawn may itself be 0.
            if (slot < 6) target->SetUserData(i, random() % 3, slot);
            if (i % 5 == 0) target->SetUserData(i, 1 + random() % 9, 0);
        }
        // Goes from the highest index down, so that a deletion does not shift the points still to
        // be deleted.
        for (std::int64_t i : {250, 120, 7})
            target->DeletePoint(i);
    }
    for (int slot = 5; slot >= 0; --slot) {
        store.SetUserSlot(0, slot);
        for (std::int64_t i = 0; i < byPoint.GetCount(); ++i)
            byPoint.SetUserData(i, 0, slot);
        ASSERT_EQ(store.GetCount(), byPoint.GetCount());
        for (std::int64_t i = 0; i < store.GetCount(); ++i)
            for (int s = 0; s < 6; ++s)
                ASSERT_EQ(store.GetUserData(i, s), byPoint.GetUserData(i, s)) << "point " << i << " slot " << s;
        // A new value after the clear reaches every point again.
        store.SetUserSlot(3, slot);
        for (std::int64_t i = 0; i < store.GetCount(); ++i)
            ASSERT_EQ(store.GetUserData(i, slot), 3u);
        // Brings the slot back to 0, as it is in the other store. If the 3 stayed, the comparison
        // of all slots would fail in the next round.
        store.SetUserSlot(0, slot);
        EXPECT_EQ(store.GetUserData(store.GetCount() - 1, slot), 0u);
    }
}

TEST_F(KxPointArraySubsetsTest, PositionsReadInOneWalkEqualThePointByPointReads)
{
    // Blocks of four filled unevenly by insertions in the middle and deletions, points with and without a height
    // and with and without a row of slots: every window, also across blocks and past the end, must read what the
    // point-by-point readers give.
    std::mt19937 random(199);
    for (int i = 0; i < 120; ++i) {
        const std::string name = std::to_string(i + 1);
        // Every third point goes to a random place between the front and the end of the current
        // store; -1 appends.
        const std::int64_t at = i % 3 == 2 ? static_cast<std::int64_t>(random() % (i + 1)) : -1;
        store.AddPoint(Name(name.c_str()).c_str(), i % 4 ? 7 : 3, 0.5 * i, -1.25 * i, 100.0 + i, nullptr, nullptr,
                       at, nullptr, 1);
    }
    for (std::int64_t i : {101, 64, 63, 9})
        store.DeletePoint(i);
    // Some points, such as index 6, get both slot 0 and slot 2. Their slot 0 then has to be read
    // from the row and not from the record.
    for (std::int64_t i = 0; i < store.GetCount(); i += 3)
        store.SetUserData(i, 40 + static_cast<std::uint64_t>(i), 0);
    for (std::int64_t i = 1; i < store.GetCount(); i += 5)
        store.SetUserData(i, 1, 2);
    const std::int64_t n = store.GetCount();
    ASSERT_GT(n, 100);
    // The window starting at n - 5 asks for 20 points, of which only 5 exist. The return value
    // tells how many entries were filled, and the rest of the arrays must not be used.
    for (const auto& [first, count] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {0, n}, {0, 1}, {3, 9}, {n - 7, 7}, {n - 5, 20}, {37, 44}}) {
        SCOPED_TRACE(first);
        std::vector<double> x(count), y(count), z(count);
        std::vector<std::uint32_t> validity(count);
        std::vector<std::uint64_t> slot0(count);
        const std::int64_t read = store.GetPositionsAndSlot0(first, count, x.data(), y.data(), z.data(),
                                                             validity.data(), slot0.data());
        ASSERT_EQ(read, std::min(count, n - first));
        for (std::int64_t k = 0; k < read; ++k) {
            double px = 0.0, py = 0.0, pz = 0.0;
            std::uint64_t s0 = 0;
            ASSERT_EQ(validity[k], store.GetPositionAndSlot0(first + k, &px, &py, &s0)) << "point " << first + k;
            ASSERT_EQ(store.GetPoint(first + k, &px, &py, &pz), validity[k]);
            EXPECT_EQ(x[k], px);
            EXPECT_EQ(y[k], py);
            EXPECT_EQ(z[k], pz);
            EXPECT_EQ(slot0[k], s0);
        }
    }
    double x = 0.0, y = 0.0;
    std::uint32_t validity = 0;
    std::uint64_t slot0 = 0;
    // A start at the count or below zero reads nothing and returns 0. The array of heights is
    // optional, as a null pointer is accepted for it.
    EXPECT_EQ(store.GetPositionsAndSlot0(n, 1, &x, &y, nullptr, &validity, &slot0), 0);
    EXPECT_EQ(store.GetPositionsAndSlot0(-1, 1, &x, &y, nullptr, &validity, &slot0), 0);
    EXPECT_EQ(store.GetPositionsAndSlot0(n - 1, 1, &x, &y, nullptr, &validity, &slot0), 1) << "without heights";
    double px = 0.0, py = 0.0;
    EXPECT_EQ(store.GetPoint(n - 1, &px, &py, nullptr), validity);
    EXPECT_EQ(x, px);
    EXPECT_EQ(y, py);
}

TEST_F(KxPointArraySubsetsTest, ObjectSummariesFollowTheObjectInformation)
{
    KxObjectType tree, lamp;
    tree.SetCode("TREE", 1, 0);
    lamp.SetCode("LAMP", 1, 0);
    tag_OBJINFO info;
    info.pObjType = &tree;
    // Four parts, of which the last is blank. Trailing blanks do not count but the one in the
    // middle does, so this gives 3 used attributes.
    info.attributes = "a| |c| ";
    store.AddPoint(u"A", 0x87, 1, 1, 1, &info, nullptr, -1, nullptr, 1);
    info.pObjType = &lamp;
    info.attributes = "x";
    store.AddPoint(u"B", 0x3, 2, 2, 0, &info, nullptr, -1, nullptr, 1);
    Add("C", 0x87, 3, 3);
    EXPECT_EQ(store.GetMaxUsedAttribs(), 3);
    info.attributes = "1|2|3|4|5";
    // Replaces the information of B, whose five attributes then set the maximum. A remembered 3
    // from the call above has to be discarded.
    store.SetPointCode(1, &info);
    EXPECT_EQ(store.GetMaxUsedAttribs(), 5) << "the cache follows a changed info";

    KxStringList codes;
    // The mask picks points by validity bits. With 0x80 these are A and C, but C has no object
    // type and adds no code. With 0x3 B comes in as well, which gives the second code.
    store.GetUsedObjCodes(&codes, 0x80);
    ASSERT_EQ(codes.GetCount(), 1);
    EXPECT_EQ(codes.GetString(0), "TREE");
    store.GetUsedObjCodes(&codes, 0x3);
    EXPECT_EQ(codes.GetCount(), 2);
}
