// The rectangle query of the point store against a walk over all points: seeded random stores (clusters, equal
// positions, a lattice whose points lie exactly on the rectangles' edges, a point without a number as position),
// rectangles of every kind, and every kind of change of the points between two queries.

#include "points/KxPointArray.h"
#include "points/KxPointDtmSubset.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace
{
/// The points a walk over all of them finds in the rectangles (edges included), plus those without a position
/// that any comparison could exclude.
std::vector<std::int64_t> WalkPointsInRects(const KxPointArray& store, const std::vector<KxRect>& rects)
{
    std::vector<std::int64_t> found;
    for (std::int64_t i = 0; i < store.GetCount(); ++i) {
        double x = 0, y = 0, z = 0;
        store.GetPoint(i, &x, &y, &z);
        // The flag starts as true for a NaN coordinate and stays true whatever rectangles follow,
        // so such a point is reported even for an empty list: without rectangles, the walk over
        // the filled test store returns just index 20000.
        bool inside = std::isnan(x) || std::isnan(y);
        for (const KxRect& r : rects)
            inside = inside || (x >= r.left && x <= r.right && y >= r.bottom && y <= r.top);
        // An index goes in once even when several rectangles hold the point, and the loop makes
        // the list ascending. The tests compare whole vectors, so the query has to agree in order
        // and in number as well.
        if (inside) found.push_back(i);
    }
    return found;
}

std::vector<std::int64_t> QueryPointsInRects(KxPointArray& store, const std::vector<KxRect>& rects)
{
    return store.GetPointsInRects(rects.data(), static_cast<int>(rects.size()));
}

void AddRectTestPoint(KxPointArray& store, int number, double x, double y)
{
    // The local string owns the buffer that utf16() points to, so it has to live until AddPoint
    // has returned.
    const QString name = QString::number(number).rightJustified(KxPointArray::kNameLength, u' ');
    store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, 0.0, KxPointArray::kPosition, nullptr,
                   nullptr);
}

/// The real index of the lattice's first point, (100, 100).
constexpr std::int64_t kRectLatticeStart = 10000;

/// 20001 points: clusters, a 1-m lattice from (100, 100), pairs at equal positions and one point without a number.
void FillRectTestStore(KxPointArray& store)
{
    // The fixed seed gives every call the same points within one build. The standard leaves the
    // algorithms of the distributions to the library, so coordinates may differ between platforms;
    // that does no harm while the expected results come from a walk over the same store.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
    std::normal_distribution<double> spread(0.0, 3.0);
    store.InitFastLoad();
    int number = 0;
    for (int cluster = 0; cluster < 50; ++cluster) {
        const double cx = coordinate(random), cy = coordinate(random);
        for (int k = 0; k < 200; ++k)
            AddRectTestPoint(store, ++number, cx + spread(random), cy + spread(random));
    }
    // The 50 * 200 cluster points take the indices 0 to 9999, which kRectLatticeStart relies on.
    // Lattice point (100 + i, 100 + j) stands at 10000 + 60 * i + j, for example (110, 120) at
    // 10620. Changing the clusters or the order of these loops moves the indices the tests use.
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 60; ++j)
            AddRectTestPoint(store, ++number, 100.0 + i, 100.0 + j);
    // The number runs from 13600 to 20000 in 3200 pairs; the last round starts at 19998. The two
    // points of a pair differ only in their names.
    while (number < 19999) {
        const double x = coordinate(random), y = coordinate(random);
        AddRectTestPoint(store, ++number, x, y);
        AddRectTestPoint(store, ++number, x, y);
    }
    // Only x is NaN here. As the last point it gets number 20001 and index 20000.
    AddRectTestPoint(store, ++number, std::numeric_limits<double>::quiet_NaN(), 5.0);
    store.FinishFastLoad(KxFeedback::Default());
}

struct RectQueryCase
{
    const char* what;
    std::vector<KxRect> rects;
};
} // namespace

TEST(KxPointArrayRectTest, FindsExactlyThePointsInTheRectanglesAscending)
{
    KxPointArray store(1000, 0);
    FillRectTestStore(store);
    // The exact count also shows that points at equal positions were kept apart; a merged pair
    // would shift the indices behind it.
    ASSERT_EQ(store.GetCount(), 20001);
    // On the lattice, the line of zero width meets the 60 points (105, 100) to (105, 159), and the
    // single point is index 12440. A point in both overlapping rectangles must be listed once.
    const std::vector<RectQueryCase> cases = {
        {"small", {KxRect(400.0, 400.0, 430.0, 415.0)}},
        {"edges on lattice points", {KxRect(110.0, 120.0, 130.0, 121.0)}},
        {"a line of zero width", {KxRect(105.0, 90.0, 105.0, 170.0)}},
        {"a single lattice point", {KxRect(140.0, 140.0, 140.0, 140.0)}},
        {"covering everything", {KxRect(-1e6, -1e6, 1e6, 1e6)}},
        {"beside the points", {KxRect(2000.0, 2000.0, 2100.0, 2100.0)}},
        {"overlapping two", {KxRect(100.0, 100.0, 500.0, 130.0), KxRect(120.0, 110.0, 160.0, 900.0)}},
        {"apart two", {KxRect(0.0, 0.0, 50.0, 50.0), KxRect(950.0, 950.0, 1000.0, 1000.0)}},
        {"empty", {KxRect()}},
        {"none", {}},
    };
    for (const RectQueryCase& c : cases)
        EXPECT_EQ(QueryPointsInRects(store, c.rects), WalkPointsInRects(store, c.rects)) << c.what;
}

TEST(KxPointArrayRectTest, EveryChangeOfThePointsIsSeenByTheNextQuery)
{
    const std::vector<KxRect> rects = {KxRect(100.0, 100.0, 130.0, 130.0), KxRect(500.0, 0.0, 520.0, 1000.0)};
    // The changes affect the answer in different ways. Deleting index 20001 / 2 = 10000 removes
    // the lattice corner (100, 100), which lies on the first rectangle's corner, and lowers all
    // later indices by one.
    const std::vector<std::pair<const char*, std::function<void(KxPointArray&)>>> changes = {
        {"moved in", [](KxPointArray& s) { s.ReplaceCoords(5, 110.5, 110.5, 0.0); }},
        {"moved out", [](KxPointArray& s) { s.ReplaceCoords(kRectLatticeStart, 0.0, 0.0, 0.0); }},
        {"deleted", [](KxPointArray& s) { s.DeletePoint(s.GetCount() / 2); }},
        {"inserted in front",
         [](KxPointArray& s) {
             // Position 0 raises the index of every older point by one, so the expected list
             // changes throughout, besides gaining index 0 for the new point.
             s.AddPoint(u"NEW", KxPointArray::kPosition, 115.0, 115.0, 0.0, nullptr, nullptr, 0, nullptr, 1);
         }},
        {"scaled", [](KxPointArray& s) { s.Scale(1.1); }},
        {"shifted in x",
         [](KxPointArray& s) {
             const std::int64_t indices[] = {0, 1, 2, 3};
             const double deltas[] = {300.0, 300.0, 300.0, 300.0};
             s.CorrectXvalues(indices, deltas, 4, 1.0);
         }},
        {"emptied", [](KxPointArray& s) { s.Empty(); }},
    };
    for (const auto& [what, change] : changes) {
        // A fresh store for each change keeps one change from hiding the effect of another.
        KxPointArray store(1000, 0);
        FillRectTestStore(store);
        // The result is dropped on purpose: the store must have answered once before the change,
        // or the later query would be the first one and could not show a stale answer.
        QueryPointsInRects(store, rects);
        const std::uint64_t stamp = store.GetChangeStamp();
        change(store);
        EXPECT_NE(store.GetChangeStamp(), stamp) << what;
        EXPECT_EQ(QueryPointsInRects(store, rects), WalkPointsInRects(store, rects)) << what;
    }
}

TEST(KxPointArrayRectTest, PointsOnOneSpotOrOneLineAndAnEmptyStore)
{
    KxPointArray empty(1000, 0);
    EXPECT_TRUE(QueryPointsInRects(empty, {KxRect(-1, -1, 1, 1)}).empty());
    for (const bool line : {false, true}) {
        KxPointArray store(1000, 0);
        store.InitFastLoad();
        // The spot has zero extent in both directions, the line runs from x = 10 to 509 with zero
        // height.
        for (int i = 0; i < 500; ++i)
            AddRectTestPoint(store, i + 1, line ? 10.0 + i : 10.0, 20.0);
        store.FinishFastLoad(KxFeedback::Default());
        // Expected hits for spot and line: 500 and 1, 500 and 91, 0 and 101, and none for either
        // in the last, which starts above y = 20.
        for (const KxRect& r : {KxRect(10.0, 20.0, 10.0, 20.0), KxRect(0.0, 0.0, 100.0, 100.0),
                                KxRect(200.0, 19.0, 300.0, 21.0), KxRect(0.0, 21.0, 600.0, 30.0)})
            EXPECT_EQ(QueryPointsInRects(store, {r}), WalkPointsInRects(store, {r}))
                << (line ? "line " : "spot ") << r.left << "," << r.bottom;
    }
}

TEST(KxPointArrayRectTest, PositionExtentHoldsEveryPointOrIsRefused)
{
    KxPointArray store(1000, 0);
    KxRect extent;
    EXPECT_FALSE(store.GetPositionExtent(&extent)) << "empty";
    store.InitFastLoad();
    AddRectTestPoint(store, 1, 10.0, -5.0);
    AddRectTestPoint(store, 2, -3.0, 40.0);
    AddRectTestPoint(store, 3, 0.0, 0.0);
    store.FinishFastLoad(KxFeedback::Default());
    ASSERT_TRUE(store.GetPositionExtent(&extent));
    EXPECT_EQ(extent.left, -3.0);
    EXPECT_EQ(extent.right, 10.0);
    EXPECT_EQ(extent.bottom, -5.0);
    EXPECT_EQ(extent.top, 40.0);
    // The point at (0, 0) lay inside the old extent; its new place exceeds it to the right and at
    // the top, so an extent kept from the first call would be too small.
    store.ReplaceCoords(2, 12.5, 41.0, 0.0);
    ASSERT_TRUE(store.GetPositionExtent(&extent));
    EXPECT_EQ(extent.right, 12.5) << "a moved point";
    // One NaN coordinate is enough for a refusal, although the other two points still have
    // positions.
    store.ReplaceCoords(0, std::numeric_limits<double>::quiet_NaN(), 1.0, 0.0);
    EXPECT_FALSE(store.GetPositionExtent(&extent)) << "a position that is not a number";
}

namespace
{
/// The terrain-model indices a walk over the subset finds in the rectangles, plus those without a position.
std::vector<std::int64_t> WalkSubsetInRects(KxPointDtmSubset& subset, const std::vector<KxRect>& rects)
{
    std::vector<std::int64_t> found;
    // Here k counts within the subset and is not the point's real index in the store; the query's
    // answers are compared in the same numbering.
    for (std::int64_t k = 0; k < subset.GetCount(); ++k) {
        const KxPoint p = subset.GetPoint(k);
        bool inside = std::isnan(p.x) || std::isnan(p.y);
        for (const KxRect& r : rects)
            inside = inside || (p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top);
        if (inside) found.push_back(k);
    }
    return found;
}
} // namespace

TEST(KxPointArrayRectTest, TheTerrainModelSubsetFindsItsOwnPointsInTheRectangles)
{
    KxPointArray store(1000, 0);
    FillRectTestStore(store);
    // The flags below are set through this reference to the store's own subset. The NaN point
    // stays outside the model, as 20000 is neither a multiple of 3 nor a lattice index.
    KxPointDtmSubset& subset = store.DtmSubset();
    // Every third point belongs to the model, the lattice whole, so that rectangle edges meet model points.
    for (std::int64_t i = 0; i < store.GetCount(); ++i)
        if (i % 3 == 0 || (i >= kRectLatticeStart && i < kRectLatticeStart + 3600)) subset.SetFlag(i, 1);
    const std::vector<std::vector<KxRect>> queries = {
        {KxRect(400.0, 400.0, 430.0, 415.0)},
        {KxRect(110.0, 120.0, 130.0, 121.0)},
        {KxRect(105.0, 90.0, 105.0, 170.0)},
        {KxRect(-1e6, -1e6, 1e6, 1e6)},
        {KxRect(100.0, 100.0, 500.0, 130.0), KxRect(120.0, 110.0, 160.0, 900.0)},
        {KxRect()},
    };
    for (std::size_t q = 0; q < queries.size(); ++q)
        EXPECT_EQ(subset.GetPointsInRects(queries[q].data(), int(queries[q].size())),
                  WalkSubsetInRects(subset, queries[q]))
            << "query " << q;
    // A point moved into the lattice's rectangle and a point leaving the model are seen by the next query.
    const std::vector<KxRect> lattice = {KxRect(100.0, 100.0, 130.0, 130.0)};
    // Index 3 is a multiple of 3, so the moved point is already in the model and must now appear
    // in the answer.
    store.ReplaceCoords(3, 110.5, 110.5, 0.0);
    // This is lattice point (100, 101) on the rectangle's left edge. Without it, the model points
    // behind it move down by one in the subset's numbering.
    subset.SetFlag(kRectLatticeStart + 1, 0);
    EXPECT_EQ(subset.GetPointsInRects(lattice.data(), 1), WalkSubsetInRects(subset, lattice));
}
