// The nearest-point tree of the point store against a scan of every rank of the x-order: seeded random stores of
// 10^5 points (clusters, points at equal positions, a lattice for ties and points exactly at the radius, invalid
// points, heights for the height limit, an x-order that steps back within a tolerance) and 10^4 queries each.

#include "points/KxPointArray.h"
#include "points/KxPointTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
/// The scan of the x-order the tree stands in for: records in x-order, the answer a rank. Every rank is looked at,
/// for x may step back behind a larger x; without a radius (not a number) the last two.
std::int64_t ScanPointTreeReference(const std::vector<KxPointTree::Record>& order, double x, double y, double z,
                                    double maxDistance, double maxHeightDifference)
{
    const std::int64_t count = static_cast<std::int64_t>(order.size());
    const std::int64_t lo = std::isnan(maxDistance) && count > 2 ? count - 2 : 0;
    double bestWithHeight = 1e20, bestInPlan = 1e20;
    std::int64_t withHeight = -1, inPlan = -1;
    for (std::int64_t k = lo; k < count; ++k) {
        const KxPointTree::Record& p = order[k];
        const double t = std::hypot(p.x - x, p.y - y);
        if (t > maxDistance)
            continue;
        const double u = std::fabs(p.z - z);
        if ((p.validity & 0x7) == 0x7 && u <= maxHeightDifference && t < bestWithHeight) {
            bestWithHeight = t;
            withHeight = k;
            if (t < 1e-8 && u < 1e-8)
                return k;
        }
        if (t < bestInPlan) {
            bestInPlan = t;
            inPlan = k;
        }
    }
    return withHeight >= 0 ? withHeight : inPlan;
}

struct PointTreeQuery
{
    double x, y, z, maxDistance, maxHeightDifference;
};

/// Awkward points: clusters, a 1 m lattice, copies at equal positions (other heights), invalid and provisional
/// points, heights on whole metres so that height limits are met exactly.
std::vector<KxPointTree::Record> MakePointTreeCloud(std::mt19937_64& random, int count)
{
    std::uniform_real_distribution<double> area(0.0, 1000.0), unit(0.0, 1.0);
    std::normal_distribution<double> spread(0.0, 2.0);
    std::vector<std::pair<double, double>> centres;
    for (int i = 0; i < 20; ++i)
        centres.emplace_back(area(random), area(random));
    const std::uint32_t validities[] = {7, 7, 7, 7, 7, 7, 0x87, 3, 4, 1, 5, 0};
    std::vector<KxPointTree::Record> points;
    points.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(points.size()) < count) {
        KxPointTree::Record p;
        const double kind = unit(random);
        if (kind < 0.35) {
            p.x = area(random);
            p.y = area(random);
        } else if (kind < 0.7) {
            const auto& centre = centres[random() % centres.size()];
            p.x = centre.first + spread(random);
            p.y = centre.second + spread(random);
        } else if (kind < 0.85) {
            p.x = 400.0 + static_cast<double>(random() % 60);
            p.y = 400.0 + static_cast<double>(random() % 60);
        } else if (!points.empty()) {
            // A copy, or one within 1e-8 m where the scan stops at whichever comes first in the x-order.
            p = points[random() % points.size()];
            p.x += unit(random) < 0.5 ? 0.0 : 4e-9;
            p.validity = validities[random() % std::size(validities)];
            if (unit(random) < 0.5)
                p.z = static_cast<double>(random() % 5);
            points.push_back(p);
            continue;
        } else {
            continue;
        }
        p.z = unit(random) < 0.5 ? static_cast<double>(random() % 5) : unit(random) * 100.0;
        p.validity = validities[random() % std::size(validities)];
        points.push_back(p);
    }
    return points;
}

/// An x-order as the store's tolerant sort leaves it: by x, but x within 5 cm ordered by y, so x steps back.
std::vector<KxPointTree::Record> PointTreeXOrder(std::vector<KxPointTree::Record> points)
{
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    for (std::size_t k = 1; k < points.size(); ++k)
        if (points[k].x - points[k - 1].x < 0.05 && points[k].y < points[k - 1].y)
            std::swap(points[k], points[k - 1]);
    return points;
}

std::vector<PointTreeQuery> MakePointTreeQueries(std::mt19937_64& random, const std::vector<KxPointTree::Record>& points,
                                                 int count)
{
    std::uniform_real_distribution<double> area(-20.0, 1020.0), unit(0.0, 1.0);
    const double radii[] = {0.0, 0.3, 1.0, 2.5, 5.0, 10.0, 40.0};
    const double limits[] = {1e20, 1e20, 0.0, 1.0, 2.0, 1e-9};
    std::vector<PointTreeQuery> queries;
    for (int i = 0; i < count; ++i) {
        PointTreeQuery q{area(random), area(random), static_cast<double>(random() % 5),
                         radii[random() % std::size(radii)], limits[random() % std::size(limits)]};
        const KxPointTree::Record& p = points[random() % points.size()];
        const double kind = unit(random);
        if (kind < 0.25) { // on a point, or next to it within 1e-8 m
            q.x = p.x + (unit(random) < 0.5 ? 0.0 : 5e-9);
            q.y = p.y;
            q.z = unit(random) < 0.5 ? p.z : p.z + 5e-9;
        } else if (kind < 0.45) { // a point exactly at the radius: 3-4-5 triangles
            const double scale = static_cast<double>(1 + random() % 4);
            q.x = p.x - 3.0 * scale * (unit(random) < 0.5 ? 1.0 : -1.0);
            q.y = p.y - 4.0 * scale;
            q.maxDistance = 5.0 * scale;
        } else if (kind < 0.6) { // between lattice points: ties at equal distance
            q.x = 400.5 + static_cast<double>(random() % 60);
            q.y = 400.0 + static_cast<double>(random() % 60) + (unit(random) < 0.5 ? 0.5 : 0.0);
            q.maxDistance = unit(random) < 0.5 ? std::sqrt(0.5) : 1.5;
        } else if (kind < 0.65) { // a point exactly at the edge of the x-window
            q.x = p.x + q.maxDistance;
            q.y = p.y;
        }
        queries.push_back(q);
    }
    return queries;
}

KxPointTree::RecordAt PointTreeRecords(const std::vector<KxPointTree::Record>& order)
{
    return [&order](std::int64_t rank) { return order[static_cast<std::size_t>(rank)]; };
}

KxPointTree BuildPointTree(const std::vector<KxPointTree::Record>& order)
{
    std::vector<double> xs, ys;
    for (const KxPointTree::Record& p : order) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    KxPointTree tree;
    tree.Build(xs, ys);
    return tree;
}
} // namespace

TEST(KxPointTreeTest, AnswersAsTheScanOnRandomStores)
{
    for (std::uint64_t seed : {11u, 12u, 13u}) {
        std::mt19937_64 random(seed);
        const std::vector<KxPointTree::Record> order = PointTreeXOrder(MakePointTreeCloud(random, 100000));
        const KxPointTree tree = BuildPointTree(order);
        const KxPointTree::RecordAt recordAt = PointTreeRecords(order);
        int found = 0, exactHits = 0;
        for (const PointTreeQuery& q : MakePointTreeQueries(random, order, 10000)) {
            const std::int64_t expected = ScanPointTreeReference(order, q.x, q.y, q.z, q.maxDistance,
                                                                 q.maxHeightDifference);
            ASSERT_EQ(tree.Nearest({q.x, q.y, q.z, q.maxDistance, q.maxHeightDifference}, recordAt), expected)
                << "seed " << seed << " query (" << q.x << ", " << q.y << ", " << q.z << ") radius " << q.maxDistance
                << " height limit " << q.maxHeightDifference;
            found += expected >= 0 ? 1 : 0;
            exactHits += expected >= 0 && order[expected].x == q.x && order[expected].y == q.y ? 1 : 0;
        }
        EXPECT_GT(found, 5000) << "most queries find a point";
        EXPECT_GT(exactHits, 500) << "many queries hit a point";
    }
}

TEST(KxPointTreeTest, OddQueriesAnswerAsTheScan)
{
    // Radius and height limit at their limits, positions that are not numbers, stores with odd coordinates.
    constexpr double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937_64 random(21);
    std::vector<KxPointTree::Record> order = PointTreeXOrder(MakePointTreeCloud(random, 3000));
    const std::vector<KxPointTree::Record> plain = order;
    order[100].y = nan;
    order[200].x = inf;
    std::vector<KxPointTree::Record> tiny(plain.begin(), plain.begin() + 1);
    const double radii[] = {inf, -inf, nan, -0.0, -1.0, 1e30};
    const double limits[] = {1e20, nan, -1.0, inf};
    const std::vector<const std::vector<KxPointTree::Record>*> stores{&plain, &order, &tiny};
    for (const std::vector<KxPointTree::Record>* store : stores) {
        const KxPointTree tree = BuildPointTree(*store);
        const KxPointTree::RecordAt recordAt = PointTreeRecords(*store);
        for (double radius : radii)
            for (double limit : limits)
                for (const KxPointTree::Record& at :
                     std::vector<KxPointTree::Record>{store->front(), store->back(), {nan, 3.0, 0.0, 7}})
                    EXPECT_EQ(tree.Nearest({at.x, at.y, at.z, radius, limit}, recordAt),
                              ScanPointTreeReference(*store, at.x, at.y, at.z, radius, limit))
                        << "radius " << radius << " limit " << limit << " at " << at.x << ", " << at.y;
    }
}

TEST(KxPointTreeTest, EmptyOrClearedTreeFindsNothing)
{
    KxPointTree tree;
    const std::vector<KxPointTree::Record> none;
    EXPECT_EQ(tree.Nearest({0, 0, 0, 10, 1e20}, PointTreeRecords(none)), -1);
    std::vector<KxPointTree::Record> one{{1.0, 2.0, 3.0, 7}};
    tree = BuildPointTree(one);
    EXPECT_EQ(tree.Nearest({1, 2, 3, 0.5, 1e20}, PointTreeRecords(one)), 0);
    tree.Clear();
    EXPECT_FALSE(tree.IsBuilt());
    EXPECT_EQ(tree.Nearest({1, 2, 3, 0.5, 1e20}, PointTreeRecords(one)), -1);
}

TEST(KxPointTreeTest, MemoryStaysBelowTwentyFiveBytesPerPoint)
{
    std::mt19937_64 random(31);
    const std::vector<KxPointTree::Record> order = PointTreeXOrder(MakePointTreeCloud(random, 100000));
    const KxPointTree tree = BuildPointTree(order);
    EXPECT_LE(tree.MemoryBytes(), order.size() * 25);
}

TEST(KxPointTreeTest, MemoryStaysBelowTwentyThreeBytesPerPointAtAnySize)
{
    // Just above a power of two times the leaf size the leaves are smallest and the inner nodes most.
    std::mt19937_64 random(32);
    for (std::size_t count : {1000u, 65537u, 98304u, 131073u}) {
        const std::vector<KxPointTree::Record> cloud = MakePointTreeCloud(random, static_cast<int>(count));
        const std::vector<KxPointTree::Record> order = PointTreeXOrder(cloud);
        const KxPointTree tree = BuildPointTree(order);
        EXPECT_LE(tree.MemoryBytes(), order.size() * 23) << count << " points";
    }
}

// ---- Through the store ------------------------------------------------------------------------------

namespace
{
/// The store's points in its x-order, read through its public members.
std::vector<KxPointTree::Record> PointTreeStoreOrder(KxPointArray& store, std::vector<std::int64_t>* realIndices)
{
    std::vector<KxPointTree::Record> order;
    realIndices->clear();
    for (std::int64_t k = 0; k < store.GetCount(); ++k) {
        const std::int64_t index = store.GetRealIndex(static_cast<std::uint64_t>(k), 1);
        tagPTITEM item;
        store.GetPoint(index, &item);
        order.push_back({item.x, item.y, item.z, item.validity});
        realIndices->push_back(index);
    }
    return order;
}

std::int64_t PointTreeStoreReference(KxPointArray& store, const PointTreeQuery& q, bool exact)
{
    std::vector<std::int64_t> realIndices;
    const std::vector<KxPointTree::Record> order = PointTreeStoreOrder(store, &realIndices);
    const double tolerance = exact ? 0.0 : 0.001; // the store's tolerances outside an application
    const std::int64_t rank = ScanPointTreeReference(order, q.x, q.y, q.z, q.maxDistance + tolerance,
                                                     q.maxHeightDifference + tolerance);
    return rank < 0 ? -1 : realIndices[static_cast<std::size_t>(rank)];
}

void FillPointTreeStore(KxPointArray& store, const std::vector<KxPointTree::Record>& points)
{
    store.InitFastLoad();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::u16string name = QString::number(i + 1).toStdU16String();
        store.AddPoint(name.c_str(), points[i].x, points[i].y, points[i].z, points[i].validity, nullptr, nullptr);
    }
    store.FinishFastLoad(KxFeedback::Default());
}
} // namespace

TEST(KxPointTreeTest, StoreAnswersAsTheScan)
{
    std::mt19937_64 random(41);
    const std::vector<KxPointTree::Record> points = MakePointTreeCloud(random, 100000);
    KxPointArray store(1000, 0);
    FillPointTreeStore(store, points);
    std::vector<std::int64_t> realIndices;
    const std::vector<KxPointTree::Record> order = PointTreeStoreOrder(store, &realIndices);
    int index = 0;
    for (const PointTreeQuery& q : MakePointTreeQueries(random, order, 10000)) {
        const bool exact = index++ % 3 != 0;
        const double tolerance = exact ? 0.0 : 0.001;
        const std::int64_t rank = ScanPointTreeReference(order, q.x, q.y, q.z, q.maxDistance + tolerance,
                                                         q.maxHeightDifference + tolerance);
        const std::int64_t expected = rank < 0 ? -1 : realIndices[static_cast<std::size_t>(rank)];
        ASSERT_EQ(store.GetNearestPoint(q.x, q.y, q.z, q.maxDistance, q.maxHeightDifference, exact), expected)
            << "query " << index << " (" << q.x << ", " << q.y << ") radius " << q.maxDistance;
        if (q.maxHeightDifference >= 1e20) {
            ASSERT_EQ(store.GetNearestPoint(q.x, q.y, q.maxDistance, exact),
                      store.GetNearestPoint(q.x, q.y, 0.0, q.maxDistance, 1e20, exact));
        }
    }
}

TEST(KxPointTreeTest, StoreFollowsChangesInPlace)
{
    // Heights and validity change without the x-order changing; a replaced point may move in y and by less than
    // the tolerance in x, keeping the x-order: the search sees every such change.
    std::mt19937_64 random(51);
    const std::vector<KxPointTree::Record> points = MakePointTreeCloud(random, 2000);
    KxPointArray store(100, 0);
    FillPointTreeStore(store, points);
    std::vector<std::int64_t> realIndices;
    const std::vector<PointTreeQuery> queries =
        MakePointTreeQueries(random, PointTreeStoreOrder(store, &realIndices), 200);
    auto expectSame = [&](const char* step) {
        for (const PointTreeQuery& q : queries)
            ASSERT_EQ(store.GetNearestPoint(q.x, q.y, q.z, q.maxDistance, q.maxHeightDifference, true),
                      PointTreeStoreReference(store, q, true))
                << step;
    };
    expectSame("first search, by the scan");
    expectSame("through the tree");
    for (std::int64_t index = 0; index < store.GetCount(); index += 7) {
        tagPTITEM item;
        store.GetPoint(index, &item);
        item.y += 30.0;
        item.x += 0.0004;
        item.validity = index % 2 ? 3 : 7;
        item.z += 1.0;
        store.Replace(index, &item, nullptr);
    }
    expectSame("after points were replaced");
    expectSame("through the rebuilt tree");
    store.SetElevation(realIndices.data(), std::vector<double>(realIndices.size(), 2.0).data(),
                       static_cast<std::int64_t>(realIndices.size() / 2), 0);
    expectSame("after heights were set");
    expectSame("through the tree again");
}
