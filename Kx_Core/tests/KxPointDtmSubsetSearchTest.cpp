// Terrain-model subset: the start of the forward scan by x (GetLowerIndex) and the nearest-point search on it give
// the answers of a plain halving over the whole terrain-model order, also on large sets, on sets full of equal x,
// and after the points moved; the finite points in rectangles are those of the cells, whichever way they are found.

#include "app/ui/KxCoreApp.h"
#include "geometry/KxRect.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
/// The halving over the terrain-model order as the scan start was found before its first steps were tabled.
std::int64_t HalvingStart(const std::vector<KxPoint>& order, double x)
{
    const auto count = static_cast<std::int64_t>(order.size());
    if (count == 0) return -1;
    if (count <= 3) return 0;
    std::int64_t lo = 0, hi = count - 1;
    while (lo < hi - 1) {
        const std::int64_t mid = (lo + hi) / 2;
        if (order[static_cast<std::size_t>(mid)].x <= x)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

/// The nearest point within the reach from that start, the later of equally near ones.
std::int64_t ScanNearest(const std::vector<KxPoint>& order, double x, double y, double reach)
{
    const std::int64_t start = HalvingStart(order, x - reach);
    if (start < 0) return -1;
    std::int64_t nearest = -1;
    double best = reach;
    for (auto i = static_cast<std::size_t>(start); i < order.size(); ++i) {
        if (order[i].x > x + reach) break;
        if (order[i].y < y - reach || order[i].y > y + reach) continue;
        const double distance = std::hypot(order[i].x - x, order[i].y - y);
        if (distance <= best) {
            best = distance;
            nearest = static_cast<std::int64_t>(i);
        }
    }
    return nearest;
}

class KxPointDtmSubsetSearchTest : public ::testing::Test
{
protected:
    void SetUp() override { app.SetMainWnd(&mainWindow); }

    /// `count` terrain-model points; with a step, x falls on multiples of it (many points share an x).
    void Fill(KxPointArray& store, int count, double step, std::mt19937& random)
    {
        std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
        for (int i = 0; i < count; ++i) {
            double x = coordinate(random);
            if (step > 0.0) x = step * std::floor(x / step);
            const std::u16string name = u"P" + QString::number(++m_named).toStdU16String();
            store.AddPoint(name.c_str(), 0x87, x, coordinate(random), 0.0, nullptr, nullptr, -1, nullptr, 1);
        }
    }

    /// Every answer of GetLowerIndex and GetNearestPoint equals the halving's over the current order.
    void ExpectHalvingAnswers(KxPointArray& store, std::mt19937& random, const char* label)
    {
        KxPointDtmSubset& subset = store.DtmSubset();
        std::vector<KxPoint> order;
        subset.GetPositions(order);
        std::vector<double> probes{-1.0,
                                   1e6,
                                   0.0,
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity()};
        std::uniform_int_distribution<std::size_t> pick(0, order.empty() ? 0 : order.size() - 1);
        std::uniform_real_distribution<double> anywhere(-10.0, 1010.0);
        for (int k = 0; k < 400 && !order.empty(); ++k) {
            const double x = order[pick(random)].x;
            probes.insert(probes.end(), {x, std::nextafter(x, -1e9), std::nextafter(x, 1e9), anywhere(random)});
        }
        int differences = 0;
        for (const double x : probes)
            if (subset.GetLowerIndex(x) != HalvingStart(order, x) && ++differences <= 5)
                ADD_FAILURE() << label << ": start for x " << x;
        const double reach = subset.NearestReach(0.5);
        for (std::size_t k = 0; k + 1 < probes.size(); k += 2) {
            const double x = probes[k], y = order.empty() ? 0.0 : order[pick(random)].y;
            if (subset.GetNearestPoint(x, y, 0.5) != ScanNearest(order, x, y, reach) && ++differences <= 5)
                ADD_FAILURE() << label << ": nearest to " << x << ", " << y;
        }
        EXPECT_EQ(differences, 0) << label;
    }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    int m_named = 0;
};
} // namespace

TEST_F(KxPointDtmSubsetSearchTest, StartAndNearestPointEqualThePlainHalvingOnSetsOfEverySize)
{
    struct Case
    {
        int count;
        double step; // 0: x at random; otherwise x on a coarse grid (equal x in runs)
    };
    const Case cases[] = {{0, 0.0},    {1, 0.0},     {3, 0.0},     {4, 0.0},     {5, 1.0},
                          {1000, 0.0}, {1000, 25.0}, {20000, 0.0}, {20000, 0.5}, {20000, 100.0}};
    std::mt19937 random(15);
    for (const Case& c : cases) {
        KxPointArray store(4, 0);
        Fill(store, c.count, c.step, random);
        ExpectHalvingAnswers(store, random,
                             (std::to_string(c.count) + " points, step " + std::to_string(c.step)).c_str());
    }
}

TEST_F(KxPointDtmSubsetSearchTest, AnswersFollowMovedAddedAndRemovedPoints)
{
    std::mt19937 random(16);
    KxPointArray store(4, 0);
    Fill(store, 20000, 0.0, random);
    ExpectHalvingAnswers(store, random, "as loaded");
    std::uniform_real_distribution<double> far(2000.0, 3000.0);
    for (std::int64_t real = 0; real < 20000; real += 7)
        store.ReplaceCoords(real, far(random), far(random), 0.0);
    ExpectHalvingAnswers(store, random, "moved");
    Fill(store, 5000, 2.0, random);
    ExpectHalvingAnswers(store, random, "added");
    for (std::int64_t real = 0; real < 10000; ++real)
        store.DtmSubset().SetFlag(real, 0);
    ExpectHalvingAnswers(store, random, "taken out of the subset");
}

// The positions side by side are those GetPoint gives, after moves, additions and removals alike; after the store's
// coordinates changed they are handed out only when they may be taken again, never as they were before.
TEST_F(KxPointDtmSubsetSearchTest, PlacePositionsAreThoseOfGetPointAfterEveryChange)
{
    std::mt19937 random(18);
    KxPointArray store(4, 0);
    Fill(store, 5000, 0.0, random);
    KxPointDtmSubset& subset = store.DtmSubset();
    const auto expectGetPoint = [&](const char* label) {
        const double* x = nullptr;
        const double* y = nullptr;
        subset.GetPoint(0); // a read builds the order
        ASSERT_TRUE(subset.GetPlacePositions(&x, &y, true)) << label;
        int differences = 0;
        for (std::int64_t k = 0; k < subset.GetCount(); ++k) {
            const KxPoint p = subset.GetPoint(k);
            differences += p.x != x[k] || p.y != y[k];
        }
        EXPECT_EQ(differences, 0) << label;
    };
    expectGetPoint("as loaded");
    std::uniform_real_distribution<double> shift(-3.0, 3.0);
    for (std::int64_t real = 0; real < 5000; real += 3) {
        double px = 0.0, py = 0.0, pz = 0.0;
        store.GetPoint(real, &px, &py, &pz);
        store.ReplaceCoords(real, px, py + shift(random), pz);
    }
    const double* x = nullptr;
    const double* y = nullptr;
    EXPECT_FALSE(subset.GetPlacePositions(&x, &y, true)) << "moved, the order still to be built";
    expectGetPoint("moved");
    // Heights change the store's coordinates, not the order: the positions are then to be taken again.
    const std::int64_t raised[] = {0, 1, 2};
    const double heights[] = {5.0, 6.0, 7.0};
    store.SetElevation(raised, heights, 3, 0);
    EXPECT_FALSE(subset.GetPlacePositions(&x, &y, false)) << "heights changed, not to be taken";
    EXPECT_EQ(x, nullptr);
    expectGetPoint("heights changed");
    EXPECT_TRUE(subset.GetPlacePositions(&x, &y, false)) << "current again";
    Fill(store, 1000, 0.0, random);
    expectGetPoint("added");
    for (std::int64_t real = 0; real < 2000; ++real)
        subset.SetFlag(real, 0);
    expectGetPoint("taken out of the subset");
    for (std::int64_t real = 2000; real < 6000; ++real)
        subset.SetFlag(real, 0);
    EXPECT_FALSE(subset.GetPlacePositions(&x, &y, true)) << "empty subset";
}

TEST_F(KxPointDtmSubsetSearchTest, FinitePointsInRectanglesAreThoseOfTheCellsWithoutTheUnplaced)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* label;
        std::vector<KxRect> rects;
    };
    std::vector<KxRect> pieces; // a long leg east in 10 m pieces: too wide a band, answered by the cells
    for (int k = 0; k < 100; ++k)
        pieces.emplace_back(10.0 * k - 0.01, 499.99, 10.0 * (k + 1) + 0.01, 500.01);
    const Case cases[] = {
        {"small box", {KxRect(100.0, 100.0, 104.5, 101.0)}},
        {"two boxes of a slanting leg", {KxRect(200.0, 300.0, 205.0, 305.0), KxRect(205.0, 305.0, 210.0, 310.0)}},
        {"box on the grid of equal x", {KxRect(249.5, 0.0, 250.5, 1000.0)}},
        {"crossed and not-a-number boxes", {KxRect(5.0, 5.0, 1.0, 9.0), KxRect(nan, 0.0, 1000.0, 1000.0)}},
        {"crossed beside an open one", {KxRect(5.0, 5.0, 1.0, 9.0), KxRect(600.0, 0.0, 601.0, 1000.0)}},
        {"outside", {KxRect(2000.0, 0.0, 2001.0, 1.0)}},
        {"long leg", pieces},
        {"none", {}},
    };
    std::mt19937 random(17);
    const struct
    {
        const char* label;
        double oddX;
    } sets[] = {{"all finite", 0.0}, {"one infinite x", inf}, {"one x not a number", nan}};
    for (const auto& set : sets) {
        KxPointArray store(4, 0);
        Fill(store, 20000, 0.0, random);
        Fill(store, 2000, 0.5, random);
        store.AddPoint(u"Q", 0x87, 102.0, 100.5, 0.0, nullptr, nullptr, -1, nullptr, 1);
        if (set.oddX != 0.0) store.AddPoint(u"O", 0x87, set.oddX, 100.5, 0.0, nullptr, nullptr, -1, nullptr, 1);
        KxPointDtmSubset& subset = store.DtmSubset();
        for (const Case& c : cases) {
            std::vector<std::int64_t> expected = subset.GetPointsInRects(c.rects.data(), int(c.rects.size()));
            std::erase_if(expected, [&](std::int64_t i) {
                const KxPoint p = subset.GetPoint(i);
                return !std::isfinite(p.x) || !std::isfinite(p.y);
            });
            EXPECT_EQ(subset.GetFinitePointsInRects(c.rects.data(), int(c.rects.size())), expected)
                << set.label << ", " << c.label;
        }
        const KxRect around(101.9, 100.4, 102.1, 100.6);
        const std::vector<std::int64_t> found = subset.GetFinitePointsInRects(&around, 1);
        ASSERT_EQ(found.size(), 1u) << set.label;
        EXPECT_EQ(store.GetName(subset.GetRealIndex(found[0])).trimmed(), QStringLiteral("Q")) << set.label;
    }
}
