// Sweeps whose hull holds many points: a corridor whose two straight edges were measured at regular stations
// (a column of equal x starts the sweep, another ends it) and a round site measured densely along its rim. The
// sweep searches the hull next to the point joined last there; its net must be the one of the search from the
// middle of the hull array, and a proper net along the measured edges.

#include "KxDtmFixture.h"
#include "KxSweepReferenceDtm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>
#include <random>
#include <vector>

namespace
{
double Round(double value)
{
    return std::round(value * 1e4) / 1e4;
}

class KxDtmLongHullTest : public KxDtmFixture
{
protected:
    /// Both edges of a north-south corridor 50 m wide at `stations` stations 5 m apart, random points between them;
    /// with eastWest the same points turned a quarter, (x, y) -> (y, -x), into an east-west corridor.
    static void MakeCorridor(KxPointArray& points, int stations, int inner, bool eastWest = false)
    {
        int number = 0;
        const auto add = [&](double x, double y) {
            AddDtmPoint(points, ++number, eastWest ? y : x, eastWest ? -x : y);
        };
        for (int k = 0; k < stations; ++k) {
            add(0.0, 5.0 * k);
            add(50.0, 5.0 * k);
        }
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> east(0.5, 49.5), north(0.0, 5.0 * (stations - 1));
        for (int k = 0; k < inner; ++k)
            add(Round(east(random)), Round(north(random)));
    }
    void MakeCorridor(int stations, int inner) { MakeCorridor(store, stations, inner); }

    /// The triangles as sorted triples of positions.
    static std::set<std::array<std::pair<double, double>, 3>> TrianglesOf(KxDtmCore& net, bool turnBack)
    {
        std::set<std::array<std::pair<double, double>, 3>> triangles;
        std::int64_t a, b, c;
        for (std::int64_t run = net.GetNextTriangle(&a, &b, &c, 1, nullptr); run;
             run = net.GetNextTriangle(&a, &b, &c, 0, nullptr)) {
            std::array<std::pair<double, double>, 3> corners;
            int k = 0;
            for (const std::int64_t index : {a, b, c}) {
                const KxPoint p = net.GetPoint(index);
                corners[k++] = turnBack ? std::pair{-p.y, p.x} : std::pair{p.x, p.y};
            }
            std::sort(corners.begin(), corners.end());
            triangles.insert(corners);
        }
        return triangles;
    }

    /// The rim of a round site 400 m across at `rim` points, random points inside.
    void MakeRoundSite(int rim, int inner)
    {
        int number = 0;
        for (int k = 0; k < rim; ++k) {
            const double angle = 2.0 * std::numbers::pi * k / rim;
            AddDtmPoint(store, ++number, Round(200.0 * std::cos(angle)), Round(200.0 * std::sin(angle)));
        }
        std::mt19937_64 random(8);
        std::uniform_real_distribution<double> radius(0.0, 195.0), turn(0.0, 2.0 * std::numbers::pi);
        for (int k = 0; k < inner; ++k) {
            const double r = 195.0 * std::sqrt(radius(random) / 195.0), a = turn(random);
            AddDtmPoint(store, ++number, Round(r * std::cos(a)), Round(r * std::sin(a)));
        }
    }

    /// Sites one after another in x: an arc of `arc` points facing east (its points join the hull one by one), two
    /// points far north and south beyond it (they hide most of the arc, and the hull shrinks), random points east
    /// of them. The x of every point lies on a 1 cm raster, so that the store's order is the sweep's.
    void MakeArcsBehindFarPoints(int sites, int arc)
    {
        int number = 0;
        const auto add = [&](double x, double y) { AddDtmPoint(store, ++number, std::round(x * 100.0) / 100.0, Round(y)); };
        std::mt19937_64 random(9);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int site = 0; site < sites; ++site) {
            const double centre = 2000.0 * site;
            for (int k = 0; k < arc; ++k) {
                const double angle = (-80.0 + 160.0 * k / arc) * std::numbers::pi / 180.0;
                add(centre + 100.0 * std::cos(angle), 100.0 * std::sin(angle));
            }
            add(centre + 300.0, 50000.0 * (site + 1));
            add(centre + 300.0, -50000.0 * (site + 1));
            for (int k = 0; k < 50; ++k) {
                const double x = centre + 320.0 + 150.0 * unit(random);
                add(x, 200.0 * (unit(random) - 0.5));
            }
        }
    }

    void ExpectTheNetOfTheMiddleSearch()
    {
        for (const int mode : {0, 1, 2}) {
            ASSERT_EQ(model.TriangulateAll(mode, KxFeedback::Default(), 0.0, 0), 1) << "mode " << mode;
            const Lines built = TableOf();
            KxSweepReferenceDtm middle(&store);
            ASSERT_TRUE(middle.Build(mode, true)) << "mode " << mode;
            std::int64_t count = 0;
            const std::int64_t* table = middle.GetLineTable(&count);
            Lines expected;
            for (std::int64_t k = 0; k < count; ++k)
                expected.push_back({table[5 * k], table[5 * k + 1], table[5 * k + 2], table[5 * k + 3], table[5 * k + 4]});
            EXPECT_EQ(built, expected) << "mode " << mode;
        }
    }
};
} // namespace

TEST_F(KxDtmLongHullTest, CorridorWithMeasuredEdgesIsTheNetOfTheMiddleSearch)
{
    MakeCorridor(400, 3000);
    ExpectTheNetOfTheMiddleSearch();
}

TEST_F(KxDtmLongHullTest, RoundSiteIsTheNetOfTheMiddleSearch)
{
    MakeRoundSite(1500, 3000);
    ExpectTheNetOfTheMiddleSearch();
}

TEST_F(KxDtmLongHullTest, HullGrowingLongAndShrinkingAgainIsTheNetOfTheMiddleSearch)
{
    // Each arc makes the hull long (its convexity then counted), the far points make it short again.
    MakeArcsBehindFarPoints(4, 400);
    ExpectTheNetOfTheMiddleSearch();
    KxIntArray hull;
    ASSERT_EQ(model.GetHull(&hull, 1, 1, 0), 1);
    EXPECT_LT(hull.GetSize(), 128);
}

TEST_F(KxDtmLongHullTest, CorridorEdgesAreJoinedStationToStation)
{
    const int stations = 400;
    MakeCorridor(stations, 3000);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ExpectPlanarNet(2 * stations + 3000);
    KxIntArray hull;
    ASSERT_EQ(model.GetHull(&hull, 1, 1, 0), 1);
    EXPECT_EQ(hull.GetSize() - 1, 2 * stations);
    // The model's points run in ascending x, then y: the west edge first, the east edge last.
    const std::int64_t n = 2 * stations + 3000;
    for (int k = 0; k + 1 < stations; ++k) {
        for (const std::int64_t first : {std::int64_t(1), n - stations + 1}) {
            const std::int64_t line = model.GetLineIndex(first + k, first + k + 1);
            ASSERT_GT(line, 0) << "station " << k << " from " << first;
            EXPECT_EQ(model.GetLineInfo(line), KxDtmCore::kOuterBorder);
        }
    }
    std::int64_t a, b, c;
    for (std::int64_t run = model.GetNextTriangle(&a, &b, &c, 1, nullptr); run;
         run = model.GetNextTriangle(&a, &b, &c, 0, nullptr)) {
        const double ys[3] = {model.GetPoint(a).y, model.GetPoint(b).y, model.GetPoint(c).y};
        EXPECT_LT(std::max({ys[0], ys[1], ys[2]}) - std::min({ys[0], ys[1], ys[2]}), 30.0) << a << " " << b << " " << c;
    }
}

TEST_F(KxDtmLongHullTest, LongNarrowModelIsSweptAlongItsLength)
{
    // 12,000 points in a corridor 50 m wide and 10 km long: swept along it, as its quarter-turned east-west copy is.
    const int stations = 2000;
    MakeCorridor(stations, 8000);
    ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ExpectPlanarNet(2 * stations + 8000);
    KxPointArray eastWest{1000, 0};
    MakeCorridor(eastWest, stations, 8000, true);
    KxTestDtm across{&eastWest};
    ASSERT_EQ(across.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    EXPECT_EQ(TrianglesOf(model, false), TrianglesOf(across, true));
    std::int64_t a, b, c;
    for (std::int64_t run = model.GetNextTriangle(&a, &b, &c, 1, nullptr); run;
         run = model.GetNextTriangle(&a, &b, &c, 0, nullptr)) {
        const double ys[3] = {model.GetPoint(a).y, model.GetPoint(b).y, model.GetPoint(c).y};
        EXPECT_LT(std::max({ys[0], ys[1], ys[2]}) - std::min({ys[0], ys[1], ys[2]}), 30.0) << a << " " << b << " " << c;
    }
}
