// The merge of equal names at the end of a fast load against the plain pairwise rule (KxPairwiseMerge.h):
// random small runs of near-coincident points, and the cases where the two once differed.
//
// The stores here live outside a suite application, so the position and the height tolerance are
// 0.001 m and the merge works with half of each, 0.0005 m.

#include "KxPairwiseMerge.h"

#include "points/KxPointArray.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using kxtest::RefPoint;

namespace
{
constexpr double kHalfTolerance = 0.0005;

RefPoint Point(const char16_t* name, std::uint32_t validity, double x, double y, double z)
{
    RefPoint p;
    char16_t adapted[16];
    KxPointArray::NormaliseName(name, adapted);
    p.name.assign(adapted, 16);
    p.validity = validity;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

std::vector<RefPoint> FastLoad(const std::vector<RefPoint>& points, std::int64_t blockSize)
{
    KxPointArray store(blockSize, 0);
    store.InitFastLoad();
    for (const RefPoint& p : points)
        store.AddPoint(p.name.c_str(), p.x, p.y, p.z, p.validity, nullptr, p.userSlots);
    store.FinishFastLoad(KxFeedback::Default());
    std::vector<RefPoint> loaded;
    for (std::int64_t i = 0; i < store.GetCount(); ++i) {
        tagPTITEM item;
        store.GetPoint(i, &item);
        RefPoint p = Point(item.name, item.validity, item.x, item.y, item.z);
        std::copy(item.userSlots, item.userSlots + 6, p.userSlots);
        loaded.push_back(p);
    }
    return loaded;
}

std::vector<RefPoint> PairwiseMerge(std::vector<RefPoint> points)
{
    kxtest::RefMergeEqualNames(points, kHalfTolerance, kHalfTolerance);
    for (RefPoint& p : points)
        if (!kxtest::RefHeight(p)) p.z = 0.0; // the store hands out z only with the height bit
    return points;
}

/// Same points in the same real order; NaN coordinates count as equal to NaN.
::testing::AssertionResult SamePoints(const std::vector<RefPoint>& store, const std::vector<RefPoint>& reference)
{
    if (store.size() != reference.size())
        return ::testing::AssertionFailure()
               << store.size() << " points after the load, " << reference.size() << " by the pairwise rule";
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    for (std::size_t i = 0; i < store.size(); ++i) {
        const RefPoint& s = store[i];
        const RefPoint& r = reference[i];
        if (s.name != r.name || s.validity != r.validity || !same(s.x, r.x) || !same(s.y, r.y) || !same(s.z, r.z) ||
            !std::equal(s.userSlots, s.userSlots + 6, r.userSlots))
            return ::testing::AssertionFailure()
                   << "point " << i << ": store validity " << s.validity << " (" << s.x << ", " << s.y << ", " << s.z
                   << ") slot0 " << s.userSlots[0] << ", pairwise validity " << r.validity << " (" << r.x << ", " << r.y
                   << ", " << r.z << ") slot0 " << r.userSlots[0];
    }
    return ::testing::AssertionSuccess();
}

/// A coordinate near the base, in quarter steps of the merge tolerance, so that differences of
/// exactly the tolerance (mergeable) and just above it occur often.
double Near(std::mt19937& random, double base)
{
    return base + std::uniform_int_distribution<int>(-3, 3)(random) * kHalfTolerance / 2;
}

std::vector<RefPoint> RandomRun(std::mt19937& random)
{
    static const char16_t* const names[] = {u"A", u"7", u"a"};
    static const std::uint32_t validities[] = {0x1, 0x2, 0x3, 0x4, 0x5, 0x7, 0x83, 0x104, 0x187, 0x80};
    const int count = std::uniform_int_distribution<int>(2, 40)(random);
    const int nameCount = std::uniform_int_distribution<int>(1, 3)(random);
    std::vector<RefPoint> points;
    for (int i = 0; i < count; ++i) {
        const char16_t* name = names[std::uniform_int_distribution<int>(0, nameCount - 1)(random)];
        const std::uint32_t validity = validities[std::uniform_int_distribution<int>(0, 9)(random)];
        RefPoint p = Point(name, validity, Near(random, 3512000.0), Near(random, 5402000.0), Near(random, 50.0));
        p.userSlots[0] = std::uniform_int_distribution<int>(0, 2)(random);
        p.userSlots[1] = std::uniform_int_distribution<int>(0, 1)(random) * 7;
        points.push_back(p);
    }
    return points;
}
} // namespace

TEST(KxFastLoadMergeTest, RandomNearCoincidentRunsMergeAsThePairwiseRule)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        const std::vector<RefPoint> points = RandomRun(random);
        ASSERT_TRUE(SamePoints(FastLoad(points, round % 2 ? 1000 : 3), PairwiseMerge(points))) << "round " << round;
    }
}

TEST(KxFastLoadMergeTest, AnAbsorberThatMovedDoesNotHideALaterPair)
{
    // The first point walks from x 0 to 0.0008 by absorbing its two neighbours. The fourth and the
    // fifth point (another height) are 0.00045 apart and must still merge, although the first
    // point's old place lies between them in x.
    const std::vector<RefPoint> points = {Point(u"A", 7, 0.0, 0.0, 0.0), Point(u"A", 7, 0.0004, 0.0, 0.0),
                                          Point(u"A", 7, 0.0008, 0.0, 0.0), Point(u"A", 7, -0.0004, 0.0, 10.0),
                                          Point(u"A", 7, 0.00005, 0.0, 10.0)};
    const std::vector<RefPoint> loaded = FastLoad(points, 1000);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].x, 0.0008);
    EXPECT_EQ(loaded[1].x, 0.00005);
    EXPECT_EQ(loaded[1].z, 10.0);
    EXPECT_TRUE(SamePoints(loaded, PairwiseMerge(points)));
}

TEST(KxFastLoadMergeTest, AHeightAbsorberThatMovedDoesNotHideALaterPair)
{
    // The same through the height window: points with height only, the first one climbing by 0.0008.
    const std::vector<RefPoint> points = {Point(u"H", 4, 0, 0, 50.0), Point(u"H", 4, 0, 0, 50.0004),
                                          Point(u"H", 4, 0, 0, 50.0008), Point(u"H", 4, 0, 0, 49.9996),
                                          Point(u"H", 5, 0, 0, 50.00005)};
    EXPECT_TRUE(SamePoints(FastLoad(points, 1000), PairwiseMerge(points)));
}

TEST(KxFastLoadMergeTest, NonFiniteCoordinatesFollowThePairwiseRule)
{
    // A difference involving NaN is never "more than the tolerance", and two infinite coordinates of
    // one sign do not differ; the windowed search must not lose such points.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<RefPoint>> cases = {
        {Point(u"N", 3, 10.0, 0.0, 0), Point(u"N", 3, nan, 0.0, 0), Point(u"N", 3, 10.0, 5.0, 0)},
        {Point(u"N", 3, nan, 0.0, 0), Point(u"N", 3, 10.0, 0.0, 0), Point(u"N", 3, 20.0, 0.0, 0)},
        {Point(u"N", 3, inf, 0.0, 0), Point(u"N", 3, 10.0, 0.0, 0), Point(u"N", 3, inf, 0.0, 0)},
        {Point(u"N", 4, 0, 0, inf), Point(u"N", 4, 0, 0, 1.0), Point(u"N", 4, 0, 0, inf), Point(u"N", 4, 0, 0, nan)},
        {Point(u"N", 7, 1.0, 0.0, nan), Point(u"N", 7, 1.0, 0.0, 3.0), Point(u"N", 7, 9.0, 0.0, nan)},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(SamePoints(FastLoad(cases[i], 1000), PairwiseMerge(cases[i]))) << "case " << i;
}
