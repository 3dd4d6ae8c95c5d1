// The nearest points of a store found through its cells answer as the store's own search does: the nearest within
// the radius, one with height within the limit preferred, a point exactly at the radius taken and one beyond it
// not, points without a finite place never chosen; and where the store's x-order decides (equal distances, two
// points within 1e-8 m of the place, of which the scan takes the first it meets), its answer and not the first
// point stored. Against every answer of the store's search over crowded stores whose distances often tie.

#include "points/KxPointArray.h"
#include "points/KxPointNearestCells.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
struct NearestCellsPoint
{
    double x;
    double y;
    double z;
    std::uint32_t validity;
};

void NearestCellsFill(KxPointArray& store, const std::vector<NearestCellsPoint>& points)
{
    for (std::size_t k = 0; k < points.size(); ++k) {
        const QString name = QString::number(k + 1).rightJustified(KxPointArray::kNameLength);
        const NearestCellsPoint& p = points[k];
        store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), p.x, p.y, p.z, p.validity, nullptr, nullptr);
    }
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

TEST(KxPointNearestCellsTest, EachCaseIsAnsweredAsTheStoresOwnSearchAnswersIt)
{
    const double r = 0.01;
    const double e = 1.0 / 256.0; // two points this far from the place sought lie at exactly the same distance
    const struct
    {
        const char* title;
        std::vector<NearestCellsPoint> points;
        double x, y, z;
        double radius;
        std::int64_t expected;
    } cases[] = {
        {"the nearer of two", {{1.0, 1.0, 5.0, 7}, {1.004, 1.0, 5.0, 7}}, 1.003, 1.0, 5.0, r, 1},
        {"with height preferred to a nearer one without", {{1.001, 1.0, 0.0, 3}, {1.0, 1.006, 5.0, 7}}, 1.0, 1.0,
         5.0, r, 1},
        {"a height beyond the limit counts in plan only", {{1.001, 1.0, 9.0, 7}, {1.0, 1.006, 5.0, 7}}, 1.0, 1.0,
         5.0, r, 1},
        {"without height anywhere the nearest in plan", {{1.001, 1.0, 9.0, 7}, {1.0, 1.006, 0.0, 3}}, 1.0, 1.0, 5.0,
         r, 0},
        {"exactly at the radius", {{2.0, 0.0, 5.0, 7}}, 1.75, 0.0, 5.0, 0.25, 0},
        {"just beyond the radius", {{2.0, 0.0, 5.0, 7}}, std::nextafter(1.75, 0.0), 0.0, 5.0, 0.25, -1},
        {"across a cell's border, west and south of the origin", {{-0.0001, -0.0199, 5.0, 7}}, 0.0, -0.02, 5.0, r, 0},
        {"a tie goes to the first in x-order, stored second", {{1.0, 1.0 + e, 5.0, 7}, {1.0 - e, 1.0, 5.0, 7}}, 1.0,
         1.0, 5.0, r, 1},
        {"a tie goes to the first in x-order, stored first", {{1.0 - e, 1.0, 5.0, 7}, {1.0, 1.0 + e, 5.0, 7}}, 1.0,
         1.0, 5.0, r, 0},
        {"a tie of two points in one place", {{3.0, 3.0, 5.0, 7}, {3.0, 3.0, 5.0, 7}}, 3.001, 3.0, 5.0, r, 0},
        {"the scan stops at the first point within 1e-8 m, not the nearest",
         {{1.0 - 5e-9, 1.0, 5.0, 7}, {1.0 + 1e-9, 1.0, 5.0, 7}}, 1.0, 1.0, 5.0, r, 0},
        {"a point within 1e-8 m in plan but not in height does not stop it",
         {{1.0 - 5e-9, 1.0, 5.0001, 7}, {1.0 + 1e-9, 1.0, 5.0, 7}}, 1.0, 1.0, 5.0, r, 1},
        {"places that are not finite are never chosen", {{kNan, 1.0, 5.0, 7}, {kInf, 1.0, 5.0, 7}, {1.0, 1.002, 5.0, 7}},
         1.0, 1.0, 5.0, r, 2},
        {"nothing near", {{1.0, 1.0, 5.0, 7}}, 1.5, 1.0, 5.0, r, -1},
        {"a radius of 0 finds the point in place", {{1.0, 1.0, 5.0, 7}}, 1.0, 1.0, 5.0, 0.0, 0},
        {"far from the origin", {{1e300, 1.0, 5.0, 7}}, 1e300, 1.0, 5.0, r, 0},
        {"an empty store", {}, 1.0, 1.0, 5.0, r, -1},
    };
    for (const auto& c : cases) {
        KxPointArray store(16, 0);
        NearestCellsFill(store, c.points);
        const KxPointNearestCells cells(store, c.radius, 0.0005);
        EXPECT_EQ(cells.Nearest(c.x, c.y, c.z), c.expected) << c.title;
        EXPECT_EQ(store.GetNearestPoint(c.x, c.y, c.z, c.radius, 0.0005, true), c.expected) << c.title;
    }
}

TEST(KxPointNearestCellsTest, CrowdedStoresAgreeWithTheStoresSearchEverywhere)
{
    // Points on a lattice of a third of the radius (many equal distances), some twice, some without height or
    // with another one, sought at lattice places and beside them; two radii of the same store.
    std::mt19937_64 random(219);
    std::uniform_int_distribution<int> lattice(0, 60);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_real_distribution<double> aside(-0.004, 0.004);
    const double step = 0.01 / 3.0;
    std::vector<NearestCellsPoint> points;
    for (int k = 0; k < 3000; ++k) {
        const int which = kind(random);
        const double x = 500000.0 + step * lattice(random), y = 5600000.0 + step * lattice(random);
        points.push_back({x, y, which == 0 ? 101.0 : 100.0, which == 1 ? 3u : 7u});
    }
    KxPointArray store(1000, 0);
    NearestCellsFill(store, points);
    for (const double radius : {0.01, 0.004}) {
        const KxPointNearestCells cells(store, radius, 0.5);
        int differ = 0, found = 0;
        for (int q = 0; q < 4000; ++q) {
            double x = 500000.0 + step * lattice(random), y = 5600000.0 + step * lattice(random);
            if (q % 2 == 1) {
                x += aside(random);
                y += aside(random);
            }
            const std::int64_t answer = store.GetNearestPoint(x, y, 100.0, radius, 0.5, true);
            differ += cells.Nearest(x, y, 100.0) != answer;
            found += answer >= 0;
        }
        EXPECT_EQ(differ, 0) << "radius " << radius;
        EXPECT_GT(found, 1000) << "radius " << radius;
    }
}
