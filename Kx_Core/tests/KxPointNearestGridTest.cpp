// The nearest-point grid against the 2-d tree it stands in for: seeded stores with copies at equal positions, a
// lattice whose points lie on the cell borders and give ties at equal distance, tight clusters, a far outlier that
// leaves almost every point in one cell, points on one line, and x-orders that step back within a tolerance. Every
// query must give the point the tree gives, also through the store.

#include "points/KxPointArray.h"
#include "points/KxPointNearestGrid.h"
#include "points/KxPointTree.h"
#include "utilities/KxFeedback.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
using NearGridRecord = KxPointNearestChoice::Record;
using NearGridQuery = KxPointNearestChoice::Query;

/// A store in x-order; the grid reads the points by keys that are a shuffled numbering of the ranks.
struct NearGridStore
{
    std::vector<NearGridRecord> order;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<std::uint32_t> keys;
    std::vector<std::size_t> rankOfKey;
};

/// A tolerant x-order as the store's sort may leave it: by x in steps of 5 cm, within a step by y.
NearGridStore NearGridOrdered(std::vector<NearGridRecord> points)
{
    std::stable_sort(points.begin(), points.end(), [](const NearGridRecord& a, const NearGridRecord& b) {
        const double stepA = std::floor(a.x / 0.05), stepB = std::floor(b.x / 0.05);
        return stepA != stepB ? stepA < stepB : a.y < b.y;
    });
    NearGridStore store;
    store.order = points;
    for (const NearGridRecord& p : points) {
        store.xs.push_back(p.x);
        store.ys.push_back(p.y);
    }
    store.keys.resize(points.size());
    for (std::size_t r = 0; r < points.size(); ++r)
        store.keys[r] = static_cast<std::uint32_t>(r);
    std::shuffle(store.keys.begin(), store.keys.end(), std::mt19937_64(points.size()));
    store.rankOfKey.resize(points.size());
    for (std::size_t r = 0; r < points.size(); ++r)
        store.rankOfKey[store.keys[r]] = r;
    return store;
}

std::uint32_t NearGridValidity(std::mt19937_64& random)
{
    const std::uint32_t validities[] = {7, 7, 7, 7, 0x87, 3, 4, 1, 0};
    return validities[random() % std::size(validities)];
}

/// Adds copies of random points: the same position, or one 4e-9 m away, with another height and validity.
void AddNearGridCopies(std::mt19937_64& random, std::vector<NearGridRecord>& points, std::size_t copies)
{
    const std::size_t originals = points.size();
    for (std::size_t k = 0; k < copies; ++k) {
        NearGridRecord p = points[random() % originals];
        p.x += random() % 2 ? 0.0 : 4e-9;
        p.z = static_cast<double>(random() % 4);
        p.validity = NearGridValidity(random);
        points.push_back(p);
    }
}

/// 101 x 101 points on whole metres: 2 points to a cell of the grid makes the cells 1 m wide, so the points lie on
/// cell borders.
std::vector<NearGridRecord> NearGridLattice(std::mt19937_64& random)
{
    std::vector<NearGridRecord> points;
    for (int i = 0; i <= 100; ++i)
        for (int j = 0; j <= 100; ++j)
            points.push_back({static_cast<double>(i), static_cast<double>(j), static_cast<double>(random() % 4),
                              NearGridValidity(random)});
    AddNearGridCopies(random, points, 9799);
    return points;
}

std::vector<NearGridRecord> NearGridClusters(std::mt19937_64& random)
{
    std::uniform_real_distribution<double> area(0.0, 1000.0);
    std::normal_distribution<double> tight(0.0, 0.01);
    std::vector<NearGridRecord> points;
    for (int c = 0; c < 5; ++c) {
        const double cx = area(random), cy = area(random);
        for (int k = 0; k < 2000; ++k)
            points.push_back({cx + tight(random), cy + tight(random), static_cast<double>(random() % 4),
                              NearGridValidity(random)});
    }
    for (int k = 0; k < 10000; ++k)
        points.push_back({area(random), area(random), static_cast<double>(random() % 4), NearGridValidity(random)});
    AddNearGridCopies(random, points, 2000);
    return points;
}

/// A town in Gauss-Krüger coordinates and one point at the origin.
std::vector<NearGridRecord> NearGridOutlier(std::mt19937_64& random)
{
    std::uniform_real_distribution<double> area(0.0, 500.0);
    std::vector<NearGridRecord> points{{0.0, 0.0, 0.0, 7}};
    for (int k = 0; k < 5000; ++k)
        points.push_back({3500000.0 + area(random), 5400000.0 + area(random), static_cast<double>(random() % 4),
                          NearGridValidity(random)});
    AddNearGridCopies(random, points, 500);
    return points;
}

std::vector<NearGridRecord> NearGridLine(std::mt19937_64& random)
{
    std::vector<NearGridRecord> points;
    for (int k = 0; k < 3000; ++k)
        points.push_back({250.0, static_cast<double>(random() % 2000) * 0.5, static_cast<double>(random() % 4),
                          NearGridValidity(random)});
    AddNearGridCopies(random, points, 300);
    return points;
}

std::vector<NearGridQuery> NearGridQueries(std::mt19937_64& random, const std::vector<NearGridRecord>& points,
                                           int count)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double radii[] = {0.0, 0.01, 0.02, 0.5, 1.0, 3.0};
    const double limits[] = {1e20, 1e20, 0.0, 1.0, 1e-9};
    std::vector<NearGridQuery> queries;
    for (int i = 0; i < count; ++i) {
        const NearGridRecord& p = points[random() % points.size()];
        NearGridQuery q{p.x + (unit(random) - 0.5) * 4.0, p.y + (unit(random) - 0.5) * 4.0,
                        static_cast<double>(random() % 4), radii[random() % std::size(radii)],
                        limits[random() % std::size(limits)]};
        const double kind = unit(random);
        if (kind < 0.3) { // on a point, or within 1e-8 m of it in plan or height
            q.x = p.x + (random() % 2 ? 0.0 : 5e-9);
            q.y = p.y;
            q.z = random() % 2 ? p.z : p.z + 5e-9;
        } else if (kind < 0.45) { // midway between lattice points: four at equal distance
            q.x = std::floor(p.x) + 0.5;
            q.y = std::floor(p.y) + 0.5;
            q.maxDistance = random() % 2 ? std::sqrt(0.5) : 1.5;
        } else if (kind < 0.6) { // a point exactly at the radius: 3-4-5 triangles
            q.x = p.x + (random() % 2 ? 0.3 : -0.3);
            q.y = p.y - 0.4;
            q.maxDistance = 0.5;
        } else if (kind < 0.65) { // at the edge of the x-window
            q.x = p.x + q.maxDistance;
            q.y = p.y;
        }
        queries.push_back(q);
    }
    return queries;
}

KxPointNearestChoice::RecordAt NearGridRecords(const std::vector<NearGridRecord>& order)
{
    return [&order](std::int64_t rank) { return order[static_cast<std::size_t>(rank)]; };
}

KxPointNearestChoice::RecordAt NearGridRecordsByKey(const NearGridStore& store)
{
    return [&store](std::int64_t key) { return store.order[store.rankOfKey[static_cast<std::size_t>(key)]]; };
}

KxPointNearestGrid NearGridOver(const NearGridStore& store)
{
    KxPointNearestGrid grid;
    grid.Build(store.xs, store.ys, store.keys);
    return grid;
}

struct NearGridCase
{
    const char* name;
    std::vector<NearGridRecord> (*make)(std::mt19937_64&);
    /// The share of queries at least that the grid serves itself.
    double servedShare;
};
} // namespace

TEST(KxPointNearestGridTest, AnswersAsTheTreeOnAwkwardStores)
{
    const NearGridCase cases[] = {{"lattice on cell borders", NearGridLattice, 0.9},
                                  {"tight clusters", NearGridClusters, 0.3},
                                  {"far outlier", NearGridOutlier, 0.0},
                                  {"points on one line", NearGridLine, 0.9}};
    for (const NearGridCase& storeCase : cases)
        for (std::uint64_t seed : {61u, 62u}) {
            std::mt19937_64 random(seed);
            const NearGridStore store = NearGridOrdered(storeCase.make(random));
            const KxPointNearestGrid grid = NearGridOver(store);
            ASSERT_TRUE(grid.IsBuilt()) << storeCase.name;
            KxPointTree tree;
            tree.Build(store.xs, store.ys);
            const KxPointNearestChoice::RecordAt recordAt = NearGridRecords(store.order);
            const KxPointNearestChoice::RecordAt recordOf = NearGridRecordsByKey(store);
            int found = 0, served = 0, queries = 0;
            for (const NearGridQuery& q : NearGridQueries(random, store.order, 6000)) {
                const std::int64_t expected = tree.Nearest(q, recordAt);
                ASSERT_EQ(grid.Nearest(q, recordAt, recordOf), expected)
                    << storeCase.name << " seed " << seed << " query (" << q.x << ", " << q.y << ", " << q.z
                    << ") radius " << q.maxDistance << " height limit " << q.maxHeightDifference;
                found += expected >= 0 ? 1 : 0;
                served += grid.Suits(q) ? 1 : 0;
                ++queries;
            }
            EXPECT_GT(found, queries / 2) << storeCase.name << ": most queries find a point";
            EXPECT_GE(served, storeCase.servedShare * queries) << storeCase.name << ": the grid serves the search";
        }
}

TEST(KxPointNearestGridTest, OddQueriesAnswerAsTheTree)
{
    constexpr double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937_64 random(63);
    std::vector<NearGridRecord> points = NearGridClusters(random);
    points[10].x = nan;
    points[20].y = inf;
    const NearGridStore odd = NearGridOrdered(points);
    const NearGridStore one = NearGridOrdered({{5.0, 6.0, 1.0, 7}});
    const NearGridStore two = NearGridOrdered({{5.0, 6.0, 1.0, 3}, {5.0, 6.0, 1.0, 7}});
    for (const NearGridStore* store : {&odd, &one, &two}) {
        const KxPointNearestGrid grid = NearGridOver(*store);
        KxPointTree tree;
        tree.Build(store->xs, store->ys);
        const KxPointNearestChoice::RecordAt recordAt = NearGridRecords(store->order);
        const KxPointNearestChoice::RecordAt recordOf = NearGridRecordsByKey(*store);
        for (double radius : {inf, -inf, nan, -0.0, -1.0, 1e30, 2.0})
            for (double limit : {1e20, nan, -1.0, inf})
                for (const NearGridRecord& at : {store->order.front(), store->order.back(), NearGridRecord{nan, 3, 0, 7},
                                                 NearGridRecord{5.0, 6.0, 1.0, 7}}) {
                    const NearGridQuery q{at.x, at.y, at.z, radius, limit};
                    EXPECT_EQ(grid.Nearest(q, recordAt, recordOf), tree.Nearest(q, recordAt))
                        << store->order.size() << " points, radius " << radius << " limit " << limit << " at "
                        << at.x << ", " << at.y;
                }
    }
}

TEST(KxPointNearestGridTest, WideRadiusIsLeftToTheTree)
{
    std::mt19937_64 random(64);
    const NearGridStore store = NearGridOrdered(NearGridClusters(random));
    const KxPointNearestGrid grid = NearGridOver(store);
    const NearGridRecord& p = store.order[store.order.size() / 3];
    EXPECT_TRUE(grid.Suits({p.x + 0.5, p.y, 0.0, 0.02, 1e20}));
    EXPECT_FALSE(grid.Suits({p.x, p.y, 0.0, 200.0, 1e20}));
    EXPECT_FALSE(grid.Suits({p.x, p.y, 0.0, std::numeric_limits<double>::infinity(), 1e20}));
}

TEST(KxPointNearestGridTest, ExtentBeyondTheDoubleRangeBuildsNothing)
{
    const NearGridStore store = NearGridOrdered({{-1e308, 0.0, 0.0, 7}, {1e308, 1.0, 0.0, 7}});
    const KxPointNearestGrid grid = NearGridOver(store);
    EXPECT_FALSE(grid.IsBuilt());
    EXPECT_FALSE(grid.Suits({1e308, 1.0, 0.0, 1.0, 1e20}));
    EXPECT_EQ(grid.Nearest({1e308, 1.0, 0.0, 1.0, 1e20}, NearGridRecords(store.order), NearGridRecordsByKey(store)),
              -1);
}

TEST(KxPointNearestGridTest, MemoryStaysBelowTwentyEightBytesPerPoint)
{
    // A square, a strip of 1 m by 10 km and a line: the cells stay about half as many as the points.
    std::mt19937_64 random(65);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const auto& [width, height] : {std::pair{1000.0, 1000.0}, std::pair{1.0, 10000.0}, std::pair{0.0, 500.0}}) {
        std::vector<NearGridRecord> points;
        for (int k = 0; k < 100000; ++k)
            points.push_back({unit(random) * width, unit(random) * height, 0.0, 7});
        const NearGridStore store = NearGridOrdered(points);
        const KxPointNearestGrid grid = NearGridOver(store);
        ASSERT_TRUE(grid.IsBuilt());
        EXPECT_LE(grid.MemoryBytes(), points.size() * 28) << width << " x " << height;
    }
}

// ---- Through the store ------------------------------------------------------------------------------

TEST(KxPointNearestGridTest, StoreAnswersAsTheTreeWithOrWithoutTheGrid)
{
    // A store the grid covers, and the same with two points at the ends of the double range, which the grid cannot
    // cover: every search (the first one scans, the later ones go through the grid or the tree) gives the tree's
    // point over the store's own x-order.
    std::mt19937_64 random(66);
    const std::vector<NearGridRecord> town = NearGridClusters(random);
    std::vector<NearGridRecord> beyond = town;
    beyond.push_back({-1e308, 0.0, 0.0, 7});
    beyond.push_back({1e308, 0.0, 0.0, 7});
    const std::vector<const std::vector<NearGridRecord>*> stores{&town, &beyond};
    for (const std::vector<NearGridRecord>* points : stores) {
        KxPointArray store(1000, 0);
        store.InitFastLoad();
        for (std::size_t i = 0; i < points->size(); ++i) {
            const std::u16string name = QString::number(i + 1).toStdU16String();
            const NearGridRecord& p = (*points)[i];
            store.AddPoint(name.c_str(), p.x, p.y, p.z, p.validity, nullptr, nullptr);
        }
        store.FinishFastLoad(KxFeedback::Silent());
        std::vector<NearGridRecord> order;
        std::vector<std::int64_t> realIndices;
        std::vector<double> xs, ys;
        for (std::int64_t k = 0; k < store.GetCount(); ++k) {
            const std::int64_t index = store.GetRealIndex(static_cast<std::uint64_t>(k), 1);
            tagPTITEM item;
            store.GetPoint(index, &item);
            order.push_back({item.x, item.y, item.z, item.validity});
            realIndices.push_back(index);
            xs.push_back(item.x);
            ys.push_back(item.y);
        }
        KxPointTree tree;
        tree.Build(xs, ys);
        int found = 0;
        for (const NearGridQuery& q : NearGridQueries(random, order, 3000)) {
            const std::int64_t rank = tree.Nearest(q, NearGridRecords(order));
            const std::int64_t expected = rank < 0 ? -1 : realIndices[static_cast<std::size_t>(rank)];
            ASSERT_EQ(store.GetNearestPoint(q.x, q.y, q.z, q.maxDistance, q.maxHeightDifference, true), expected)
                << points->size() << " points, query (" << q.x << ", " << q.y << ") radius " << q.maxDistance;
            found += expected >= 0 ? 1 : 0;
        }
        EXPECT_GT(found, 1500) << points->size() << " points";
    }
}
