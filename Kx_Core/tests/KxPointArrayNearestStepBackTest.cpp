// The nearest point of a store whose x-order steps back: the order sorts x within the position tolerance and then by
// y, so a point may stand after one of larger x. It is found like any other - by the first search, by the later
// ones through the store's indexes, and against a brute-force search over dense stores with small radii, as the
// OKSTRA readers' point lookup finds it too.

#include "okstra/KxOkstraPointLookup.h"
#include "points/KxPointArray.h"

#include <QString>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace
{
std::int64_t StepBackAdd(KxPointArray& store, int number, double x, double y)
{
    const QString name = QString::number(number).rightJustified(KxPointArray::kNameLength);
    return store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, 1.0, 7u, nullptr, nullptr);
}

double StepBackDistance(KxPointArray& store, std::int64_t index, double x, double y)
{
    if (index < 0) return 1e300;
    double px = 0.0, py = 0.0, pz = 0.0;
    store.GetPoint(index, &px, &py, &pz);
    return std::hypot(px - x, py - y);
}
} // namespace

TEST(KxPointArrayNearestStepBackTest, APointAfterOneOfLargerXIsFoundByEverySearch)
{
    // A and B are equal in x within the millimetre tolerance, so B (larger y) follows A though its x is smaller.
    KxPointArray store(16, 0);
    StepBackAdd(store, 1, 10.0, 0.0);
    const std::int64_t b = StepBackAdd(store, 2, 9.9995, 5.0);
    for (int search = 0; search < 3; ++search)
        EXPECT_EQ(store.GetNearestPoint(9.9994, 5.0, 0.0002, true), b) << "search " << search;
}

TEST(KxPointArrayNearestStepBackTest, DenseStoresAgreeWithABruteForceSearch)
{
    const struct
    {
        double side;  ///< the square the points fill (m)
        double radius;
    } cases[] = {{5.0, 0.001}, {5.0, 0.01}, {2.0, 0.0005}, {100.0, 0.5}};
    for (const auto& c : cases) {
        KxPointArray store(1000, 0);
        std::mt19937_64 random(17);
        std::uniform_real_distribution<double> inside(0.0, c.side);
        std::uniform_real_distribution<double> aside(-1.0, 1.0);
        std::vector<std::array<double, 2>> points;
        for (int k = 0; k < 1500; ++k) {
            points.push_back({500000.0 + inside(random), 5600000.0 + inside(random)});
            StepBackAdd(store, k, points.back()[0], points.back()[1]);
        }
        const double reach = c.radius + store.GetNearestTolerance();
        KxOkstraPointLookup lookup(store, c.radius);
        int storeMisses = 0, lookupMisses = 0;
        for (const auto& p : points) {
            const double x = p[0] + aside(random) * reach, y = p[1] + aside(random) * reach;
            double best = 1e300;
            for (std::int64_t k = 0; k < store.GetCount(); ++k) {
                const double d = StepBackDistance(store, k, x, y);
                if (d <= reach && d < best) best = d;
            }
            storeMisses += StepBackDistance(store, store.GetNearestPoint(x, y, c.radius, false), x, y) != best;
            lookupMisses += StepBackDistance(store, lookup.Nearest(x, y), x, y) != best;
        }
        EXPECT_EQ(storeMisses, 0) << c.side << " m, radius " << c.radius;
        EXPECT_EQ(lookupMisses, 0) << c.side << " m, radius " << c.radius;
    }
}
