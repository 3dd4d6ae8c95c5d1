// Areas of a terrain model: the area list's totals by visibility with the border ring, and the area inside a
// polygon of model points against numpy's sums over the triangles whose centroids lie inside
// (tests/data/areas/make-polygon-area.py).

#include "display/KxDtmAreas.h"

#include "KxDtmDisplayFixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
using dtmdisplay::Model;

TEST(KxDtmAreas, PolygonAreaEqualsNumpySumOverTheTrianglesInside)
{
    Model m(QStringLiteral("heights/random-delaunay.G"));
    ASSERT_TRUE(m.built);
    QFile file(kxtest::DataFolder() + QStringLiteral("/areas/disc-polygon.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<std::int64_t> ring;
    for (const QString& number : QString::fromLatin1(file.readLine()).trimmed().split(u' '))
        ring.push_back(number.toLongLong());
    const QStringList sums = QString::fromLatin1(file.readLine()).trimmed().split(u' ');
    ASSERT_EQ(sums.size(), 5);
    KxRecordingFeedback feedback;
    const KxDtmPolygonArea area =
        KxDtmAreas::CalculateArea(m.model, ring.data(), static_cast<std::int64_t>(ring.size()), true, feedback);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(area.values[k], sums[k].toDouble(), 1e-9 * sums[k].toDouble()) << k;
    EXPECT_EQ(area.triangles, sums[4].toLongLong());
}

TEST(KxDtmAreas, PolygonOfOneTriangleCountsIt)
{
    Model m({{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}}, [](double x, double) { return x; });
    ASSERT_TRUE(m.built);
    const std::int64_t ring[4] = {1, 2, 3, 1};
    KxRecordingFeedback feedback;
    const KxDtmPolygonArea area = KxDtmAreas::CalculateArea(m.model, ring, 4, false, feedback);
    EXPECT_EQ(area.triangles, 1);
    EXPECT_NEAR(area.values[1], 50.0, 1e-9);
    EXPECT_NEAR(area.values[3], 50.0 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(area.values[0], 20.0 + std::sqrt(200.0), 1e-9);
}

TEST(KxDtmAreas, PolygonWithoutItsClosingPointIsClosed)
{
    Model m({{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}}, [](double x, double y) { return x + 2.0 * y; });
    ASSERT_TRUE(m.built);
    KxRecordingFeedback feedback;
    // The point numbers follow x, then y: 1 (0,0), 2 (0,10), 3 (10,0), 4 (10,10).
    const std::int64_t closed[5] = {1, 3, 4, 2, 1};
    const std::int64_t open[4] = {1, 3, 4, 2};
    const KxDtmPolygonArea expected = KxDtmAreas::CalculateArea(m.model, closed, 5, false, feedback);
    const KxDtmPolygonArea area = KxDtmAreas::CalculateArea(m.model, open, 4, false, feedback);
    EXPECT_EQ(expected.triangles, 2);
    EXPECT_NEAR(expected.values[0], 40.0, 1e-9) << "the ring's plan length";
    EXPECT_EQ(area.triangles, expected.triangles);
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(area.values[k], expected.values[k]) << k;
}

TEST(KxDtmAreas, TotalsSplitByVisibilityWithTheRing)
{
    Model m(dtmdisplay::GridPositions(0.0, 0.0, 3, 10.0), [](double x, double y) { return 0.1 * x + 0.2 * y; });
    ASSERT_TRUE(m.built);
    // Hide the two triangles of the lower left cell inside a hole.
    m.model.SetLineInfo(m.model.GetLineIndex(1, 5), KxDtmCore::kInHole);
    KxDtmAreaTotals totals = KxDtmAreas::ListAreaTotals(m.model);
    EXPECT_EQ(totals.triangles, 8);
    const double factor = std::sqrt(1.0 + 0.01 + 0.04);
    EXPECT_NEAR(totals.holes[0], 100.0, 1e-9);
    EXPECT_NEAR(totals.visible[0], 300.0, 1e-9);
    EXPECT_NEAR(totals.visible[1], 300.0 * factor, 1e-9);
    EXPECT_NEAR(totals.outside[0], 0.0, 1e-12);
    EXPECT_NEAR(totals.ring[0], 80.0, 1e-9);                     // the hull without a border
    EXPECT_NEAR(totals.height, (0.1 * 10.0 + 0.2 * 10.0), 1e-9); // the mean height around the square
}
} // namespace
