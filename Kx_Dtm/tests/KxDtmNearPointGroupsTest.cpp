// The groups of near points of a new model: the rows of a group of two 5 cm apart at 0.1 m, the numbering of the
// point store's near points kept also where a later group takes over members of an earlier one, the numbering by
// its definition over every pair on long, crowded and late-filled strips and in any order, and the groups of
// isolated pairs and triples against the components of scipy's cKDTree.query_pairs
// (tests/data/nearpoints/near-pair-components.py).

#include "tasks/KxDtmNearPointGroups.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "points/KxPointArray.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace kxdtmnearpointgroupstest
{
using Point = KxDtmNearPointGroups::Point;

/// The points in the model's order (ascending x, then y), keyed by their place before the sort.
std::vector<Point> InModelOrder(std::vector<Point> points)
{
    for (std::size_t k = 0; k < points.size(); ++k)
        points[k].key = static_cast<std::int64_t>(k);
    std::sort(points.begin(), points.end(),
              [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    return points;
}

TEST(KxDtmNearPointGroupsTest, TwoPointsFiveCentimetresApartMakeOneGroupMeasuredFromItsMean)
{
    KxDtmNearPointGroups groups(InModelOrder({{100.0, 200.0, 50.0}, {100.05, 200.0, 50.4}, {110.0, 205.0, 51.0}}));
    ASSERT_EQ(groups.Find(0.1), 1);
    EXPECT_EQ(groups.GetGroups(), (std::vector<std::int64_t>{1, 1, 0}));
    const std::vector<KxDtmNearPointGroups::Row> rows = groups.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].group, 1);
    EXPECT_EQ(rows[1].group, 1);
    EXPECT_TRUE(rows[0].kept);
    EXPECT_FALSE(rows[1].kept);
    EXPECT_NEAR(rows[0].distance, 0.025, 1e-9);
    EXPECT_NEAR(rows[1].distance, 0.025, 1e-9);
    EXPECT_NEAR(rows[0].deltaHeight, -0.2, 1e-9);
    EXPECT_NEAR(rows[1].deltaHeight, 0.2, 1e-9);
    EXPECT_EQ(groups.Find(0.04), 0);
    EXPECT_EQ(groups.Find(0.0), 0);
    EXPECT_EQ(groups.Find(-0.1), 0);
    EXPECT_EQ(groups.Find(std::nan("")), 0);
    EXPECT_EQ(groups.GetGroups(), (std::vector<std::int64_t>{0, 0, 0}));
    KxDtmNearPointGroups atTolerance({{0.0, 0.0}, {0.5, 0.0}});
    EXPECT_EQ(atTolerance.Find(0.5), 0) << "a pair exactly at the tolerance is not near";
    EXPECT_EQ(atTolerance.Find(0.5000001), 1);
    KxDtmNearPointGroups withoutPosition({{0.0, 0.0}, {std::nan(""), 0.0}, {0.01, std::nan("")}, {0.02, 0.0}});
    EXPECT_EQ(withoutPosition.Find(0.1), 1);
    EXPECT_EQ(withoutPosition.GetGroups(), (std::vector<std::int64_t>{1, 0, 0, 1}));
}

TEST(KxDtmNearPointGroupsTest, ALaterGroupTakesOverMembersAsTheStoreNumbersThem)
{
    // Each point in order takes the later points near it unless it is in a group already; the last case's middle
    // point takes the third point over from the first one's group, which keeps the first point alone.
    struct Case
    {
        const char* what;
        std::vector<Point> points;
        std::vector<std::int64_t> groups;
    };
    const Case cases[] = {
        {"a chain leaves its last point alone", {{0.0, 0.0}, {0.08, 0.0}, {0.16, 0.0}}, {1, 1, 0}},
        {"every point of a group near the first", {{0.0, 0.0}, {0.05, 0.0}, {0.09, 0.0}, {0.14, 0.0}}, {1, 1, 1, 0}},
        {"a member heads no group", {{0.0, 0.0}, {0.09, 0.0}, {0.12, 0.0}, {0.18, 0.0}}, {1, 1, 2, 2}},
        {"equal x ordered by y", {{5.0, 1.0}, {5.0, 1.05}, {5.0, 1.2}, {5.0, 1.26}}, {1, 1, 2, 2}},
        {"across a cell corner", {{0.099, 0.099}, {0.101, 0.101}, {0.3, 0.3}}, {1, 1, 0}},
        {"a later group takes a member over", {{0.0, 0.0}, {0.05, 0.12}, {0.07, 0.05}}, {1, 2, 2}},
    };
    for (const Case& c : cases) {
        KxDtmNearPointGroups groups(c.points);
        groups.Find(0.1);
        EXPECT_EQ(groups.GetGroups(), c.groups) << c.what;
    }
}

/// The store's model points in the model's order, keyed by their store index.
std::vector<Point> ModelPointsOf(KxPointArray& store)
{
    KxPointDtmSubset& subset = store.DtmSubset();
    std::vector<Point> points;
    for (std::int64_t i = 0; i < subset.GetCount(); ++i) {
        Point p;
        p.key = subset.GetRealIndex(i);
        store.GetPoint(p.key, &p.x, &p.y, &p.z);
        points.push_back(p);
    }
    return points;
}

void AddModelPoint(KxPointArray& store, double x, double y)
{
    const std::u16string name = QStringLiteral("P%1").arg(store.GetCount() + 1).toStdU16String();
    store.AddPoint(name.c_str(), 0x87, x, y, 100.0, nullptr, nullptr, -1, nullptr, 1);
}

TEST(KxDtmNearPointGroupsTest, TheNumberingEqualsTheStoresOnDenseRandomPoints)
{
    // Dense enough for chains, takeovers and groups spanning cells: the store's own sweep is the numbering.
    std::mt19937 random(103);
    std::uniform_real_distribution<double> coordinate(0.0, 3.0);
    for (const double tolerance : {0.05, 0.1, 0.27}) {
        KxPointArray store(1000, 0);
        for (int k = 0; k < 600; ++k) {
            const double x = 4500000.0 + coordinate(random);
            AddModelPoint(store, x, 5600000.0 + coordinate(random));
        }
        const std::vector<Point> points = ModelPointsOf(store);
        std::vector<std::int64_t> expected(points.size());
        const std::int64_t count = store.DtmSubset().GetNearPoints(expected.data(), tolerance);
        ASSERT_GT(count, 20) << tolerance;
        KxDtmNearPointGroups groups(points);
        EXPECT_EQ(groups.Find(tolerance), count) << tolerance;
        EXPECT_EQ(groups.GetGroups(), expected) << tolerance;
    }
}

TEST(KxDtmNearPointGroupsTest, TheNumberingEqualsTheStoresOnAColumnAmongOtherPoints)
{
    // A column 2 cm apart in project coordinates: every fifth neighbour lies 0.1 m away give or take the rounding
    // of the coordinates, so the search must reach as far as the store's own distance test does.
    KxPointArray store(1000, 0);
    std::mt19937_64 random(103);
    std::uniform_real_distribution<double> east(3500000.0, 3501000.0), north(5400000.0, 5401000.0);
    for (int k = 0; k < 20000; ++k) {
        const double x = east(random);
        AddModelPoint(store, x, north(random));
    }
    for (int k = 0; k < 5000; ++k)
        AddModelPoint(store, 3500500.0, 5400000.0 + 0.02 * k);
    const std::vector<Point> points = ModelPointsOf(store);
    std::vector<std::int64_t> expected(points.size());
    const std::int64_t count = store.DtmSubset().GetNearPoints(expected.data(), 0.1);
    KxDtmNearPointGroups groups(points);
    EXPECT_EQ(groups.Find(0.1), count);
    EXPECT_EQ(groups.GetGroups(), expected);
}

/// The numbering by its definition, every pair compared: each point in order that is in no group yet takes every
/// later point nearer than the tolerance into a group of its own.
std::vector<std::int64_t> NumberedByDefinition(const std::vector<Point>& points, double tolerance, std::int64_t& count)
{
    std::vector<std::int64_t> groups(points.size(), 0);
    count = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (groups[i] != 0) continue;
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            if (!(std::hypot(points[j].x - points[i].x, points[j].y - points[i].y) < tolerance)) continue;
            if (groups[i] == 0) groups[i] = ++count;
            groups[j] = groups[i];
        }
    }
    return groups;
}

/// The order of the point store: x compared within its position tolerance of 1 mm, then y, so that a point may
/// follow points a little east of it.
std::vector<Point> InStoreOrder(std::vector<Point> points)
{
    const auto compare = [](double a, double b) { return a - b < -0.001 ? -1 : a - b > 0.001 ? 1 : 0; };
    std::stable_sort(points.begin(), points.end(), [&](const Point& a, const Point& b) {
        const int byX = compare(a.x, b.x);
        return byX != 0 ? byX < 0 : compare(a.y, b.y) < 0;
    });
    return points;
}

std::vector<Point> UniformPoints(std::mt19937& random, int count, double x0, double width, double y0, double height)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Point> points;
    for (int k = 0; k < count; ++k) {
        const double x = x0 + width * unit(random);
        points.push_back({x, y0 + height * unit(random), 0.0, -1});
    }
    return points;
}

TEST(KxDtmNearPointGroupsTest, TheNumberingEqualsItsDefinitionOnEveryShapeOfStripAndInAnyOrder)
{
    // Strips long enough to be ordered through buckets, strips whose points crowd into few buckets, points that
    // the store's order puts after the first points of the next strip (by up to two strips at the smallest
    // tolerance), sets in no order, gaps between strips and coordinates beyond any strip number.
    std::mt19937 random(103);
    std::vector<Point> longStrips = UniformPoints(random, 4000, 4500000.0, 1.0, 5600000.0, 100.0);
    std::vector<Point> crowded = UniformPoints(random, 600, 20.0, 0.2, 30.0, 0.5);
    for (const Point& p : UniformPoints(random, 8, 20.0, 0.2, 1030.0, 1.0))
        crowded.push_back(p);
    // The first point puts the strips' ends on the columns of the others.
    std::vector<Point> boundaries{{-10.1, -5.0, 0.0, -1}};
    std::uniform_real_distribution<double> jitter(-0.002, 0.002);
    for (const Point& p : UniformPoints(random, 3000, 0.0, 1.0, -1.0, 1.5)) {
        const double x = -10.0 + 0.1 * std::round(p.x * 10.0) + jitter(random);
        boundaries.push_back({x, p.y, 0.0, -1});
    }
    std::vector<Point> farApart = UniformPoints(random, 500, 0.0, 0.5, 0.0, 0.5);
    for (const Point& p : UniformPoints(random, 500, 3.0e6, 0.5, 0.0, 0.5))
        farApart.push_back(p);
    std::vector<Point> westAtTheEnd = InModelOrder(UniformPoints(random, 1500, 100.0, 2.0, 100.0, 2.0));
    westAtTheEnd.insert(westAtTheEnd.begin(), {99.52, 100.01, 0.0, -1});
    westAtTheEnd.push_back({99.5, 100.0, 0.0, -1});
    std::vector<Point> oneRow;
    for (int k = 0; k < 400; ++k)
        oneRow.push_back({-3.0 + 0.07 * (k % 200), -7.25, 0.0, -1});
    std::vector<Point> beyond = InModelOrder(UniformPoints(random, 300, 0.0, 0.3, 0.0, 0.3));
    beyond.insert(beyond.begin(), {-1.0e300, 0.0, 0.0, -1});
    beyond.push_back({1.0e300, 0.0, 0.0, -1});
    beyond.push_back({1.0e300, 0.05, 0.0, -1});
    beyond.insert(beyond.begin() + 20, {{0.01, -1.5e308, 0.0, -1}, {0.01, 1.5e308, 0.0, -1}});
    std::vector<Point> shuffled = longStrips;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    std::vector<Point> farApartShuffled = farApart;
    std::shuffle(farApartShuffled.begin(), farApartShuffled.end(), random);

    struct Case
    {
        const char* what;
        std::vector<Point> points;
        double tolerance;
    };
    const Case cases[] = {
        {"long strips", InModelOrder(longStrips), 0.1},
        {"long strips in the store's order", InStoreOrder(longStrips), 0.1},
        {"a strip crowded at one end", InModelOrder(crowded), 0.05},
        {"late points at the strips' ends", InStoreOrder(boundaries), 0.1},
        {"late points two strips back", InStoreOrder(boundaries), 0.0015},
        {"strips far apart", InModelOrder(farApart), 0.1},
        {"strips far apart in the store's order", InStoreOrder(farApart), 0.1},
        {"strips far apart in no order", farApartShuffled, 0.1},
        {"a point west of all at the end", westAtTheEnd, 0.1},
        {"one row of equal y with duplicates", InStoreOrder(oneRow), 0.07},
        {"coordinates beyond any strip number", beyond, 0.1},
        {"long strips in no order", shuffled, 0.1},
    };
    for (const Case& c : cases) {
        std::int64_t count = 0;
        const std::vector<std::int64_t> expected = NumberedByDefinition(c.points, c.tolerance, count);
        ASSERT_GT(count, 0) << c.what;
        KxDtmNearPointGroups groups(c.points);
        EXPECT_EQ(groups.Find(c.tolerance), count) << c.what;
        EXPECT_EQ(groups.GetGroups(), expected) << c.what;
    }
}

/// Random clusters 1 m apart: single points, pairs and triples whose points lie within 4.5 cm of the cluster's
/// centre (so every two of them are nearer than 0.1 m), all in a random order.
std::vector<Point> IsolatedClusters(unsigned seed, int clusters)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> size(1, 3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Point> points;
    for (int k = 0; k < clusters; ++k) {
        const double cx = 1000.0 + (k % 40) + 0.3 * unit(random);
        const double cy = 2000.0 + (k / 40) + 0.3 * unit(random);
        const int n = size(random);
        for (int m = 0; m < n; ++m) {
            const double r = 0.045 * std::sqrt(unit(random));
            const double a = 2.0 * M_PI * unit(random);
            points.push_back({cx + r * std::cos(a), cy + r * std::sin(a), 0.0, -1});
        }
    }
    std::shuffle(points.begin(), points.end(), random);
    return points;
}

TEST(KxDtmNearPointGroupsTest, IsolatedPairsAndTriplesAreTheComponentsOfScipysPairs)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        const std::vector<Point> shuffled = IsolatedClusters(seed, 400);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("points.txt"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            QTextStream out(&file);
            out.setRealNumberPrecision(17);
            for (const Point& p : shuffled)
                out << p.x << ' ' << p.y << '\n';
        }
        QString missing, error;
        const QStringList lines =
            kxtest::RunPythonOracle(kxtest::DataFolder() + QStringLiteral("/nearpoints/near-pair-components.py"),
                                    {path, QStringLiteral("0.1")}, missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        std::vector<std::vector<std::int64_t>> expected;
        for (const QString& line : lines) {
            if (line.trimmed().isEmpty()) continue;
            std::vector<std::int64_t> component;
            for (const QString& number : line.split(u' ', Qt::SkipEmptyParts))
                component.push_back(number.toLongLong());
            expected.push_back(component);
        }
        ASSERT_GT(expected.size(), 200u) << "pairs and triples in the fixture";

        KxDtmNearPointGroups groups(InModelOrder(shuffled));
        const std::int64_t count = groups.Find(0.1);
        std::map<std::int64_t, std::vector<std::int64_t>> members;
        for (std::size_t k = 0; k < groups.GetPoints().size(); ++k)
            if (groups.GetGroups()[k] > 0) members[groups.GetGroups()[k]].push_back(groups.GetPoints()[k].key);
        std::vector<std::vector<std::int64_t>> found;
        for (auto& [group, keys] : members) {
            std::sort(keys.begin(), keys.end());
            found.push_back(keys);
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(count, static_cast<std::int64_t>(expected.size())) << seed;
        EXPECT_EQ(found, expected) << seed;
    }
}

TEST(KxDtmNearPointGroupsTest, AColumnOfEqualXGroupsOnlyItsNearNeighbours)
{
    // 20000 points on one vertical line 0.3 m apart, every 100th with a partner 2 cm north of it: a sweep in x
    // would compare every pair; the groups are the partners only.
    std::vector<Point> column;
    for (int k = 0; k < 20000; ++k) {
        column.push_back({500.0, 0.3 * k, 0.0, -1});
        if (k % 100 == 0) column.push_back({500.0, 0.3 * k + 0.02, 0.0, -1});
    }
    KxDtmNearPointGroups groups(InModelOrder(column));
    EXPECT_EQ(groups.Find(0.1), 200);
    const std::vector<KxDtmNearPointGroups::Row> rows = groups.Rows();
    ASSERT_EQ(rows.size(), 400u);
    for (const KxDtmNearPointGroups::Row& row : rows)
        EXPECT_NEAR(row.distance, 0.01, 1e-9);
}
} // namespace kxdtmnearpointgroupstest
