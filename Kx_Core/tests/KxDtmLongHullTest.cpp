// Sweeps whose hull holds many points: a corridor whose two straight edges were measured at regular stations
// (a column of equal x starts the sweep, another ends it) and a round site measured densely along its rim. The
// sweep searches the hull next to the point joined last there; its net must be the one of the search from the
// middle of the hull array, and a proper net along the measured edges.

#include "KxDtmFixture.h"
#include "KxSweepReferenceDtm.h"

#include <cmath>
#include <numbers>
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
    /// Both edges of a corridor 50 m wide at `stations` stations 5 m apart, random points between them.
    void MakeCorridor(int stations, int inner)
    {
        int number = 0;
        for (int k = 0; k < stations; ++k) {
            AddDtmPoint(store, ++number, 0.0, 5.0 * k);
            AddDtmPoint(store, ++number, 50.0, 5.0 * k);
        }
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> east(0.5, 49.5), north(0.0, 5.0 * (stations - 1));
        for (int k = 0; k < inner; ++k)
            AddDtmPoint(store, ++number, Round(east(random)), Round(north(random)));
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
