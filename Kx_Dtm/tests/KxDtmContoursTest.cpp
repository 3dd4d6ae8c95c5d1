// Contour lines on the plane triangles: the automatic step (table of ranges and density factors), the segments of
// one triangle at corners and sides on a level, polylines on a tilted plane against the analytic level line, and
// on a sampled paraboloid against numpy's per-triangle side crossings (tests/data/contours/
// make-paraboloid-contours.py) and the analytic circles.

#include "display/KxDtmContours.h"

#include "KxDtmDisplayFixture.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace
{
using dtmdisplay::GridPositions;
using dtmdisplay::Model;

/// Three points spanning the height range from low to low + range.
Model RangeModel(double low, double range)
{
    return Model({{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}},
                 [=](double x, double y) { return low + range * (x + y) / 20.0; });
}

TEST(KxDtmContours, AutomaticStepFollowsTheRangeAndTheDensity)
{
    struct Case
    {
        double range;
        double density;
        double step;
    };
    const Case cases[] = {{0.001, 1, 0.025}, {0.01, 1, 0.05}, {1.5, 1, 0.1},  {3.0, 1, 0.2},   {7.0, 1, 0.5},
                          {50.0, 1, 1.0},    {51.0, 1, 10.0}, {30.0, 2, 0.5}, {30.0, 4, 0.25}, {30.0, 10, 0.2}};
    for (const Case& c : cases) {
        Model m = RangeModel(100.0, c.range);
        ASSERT_TRUE(m.built);
        double first = 0, low = 0, high = 0;
        EXPECT_NEAR(KxDtmContours::GetAutoInterval(m.model, c.density, &first, &low, &high), c.step, 1e-12)
            << c.range << " " << c.density;
        EXPECT_DOUBLE_EQ(low, 100.0);
        EXPECT_NEAR(high, 100.0 + c.range, 1e-9);
        EXPECT_NEAR(first, 100.0, 1e-9);
    }
}

TEST(KxDtmContours, FirstLevelIsTheNextMultipleOfTheStep)
{
    EXPECT_NEAR(KxDtmContours::GetFirstLevel(-3.3, 0, 0.5), -3.0, 1e-12);
    EXPECT_NEAR(KxDtmContours::GetFirstLevel(-3.0, 0, 0.5), -2.5, 1e-12);
    EXPECT_NEAR(KxDtmContours::GetFirstLevel(100.0, 0, 0.5), 100.0, 1e-12);
    EXPECT_NEAR(KxDtmContours::GetFirstLevel(100.01, 0, 0.5), 100.5, 1e-12);
    EXPECT_NEAR(KxDtmContours::GetFirstLevel(0.2, 0, 0.5), 0.5, 1e-12);
    EXPECT_EQ(KxDtmContours::GetFirstLevel(0.0, 0, 0.5), 0.0);
}

TEST(KxDtmContours, LevelsRunFromTheFirstMultipleToBelowTheHighest)
{
    Model m = RangeModel(-3.3, 2.0); // -3.3 .. -1.3
    ASSERT_TRUE(m.built);
    std::vector<double> levels;
    KxDtmContours::GetLevels(m.model, 1.0, 2.0, levels);
    const std::vector<double> expected = {-3.0, -2.5, -2.0, -1.5};
    ASSERT_EQ(levels.size(), expected.size());
    for (std::size_t k = 0; k < levels.size(); ++k)
        EXPECT_NEAR(levels[k], expected[k], 1e-12);
    KxDtmContours::GetLevels(m.model, 0.0, 1.0, levels);
    EXPECT_TRUE(levels.empty());
    KxDtmContours::GetLevels(m.model, 1e-9, 1.0, levels); // 2e9 levels would not fit
    EXPECT_TRUE(levels.empty());
    KxDtmContours::GetLevels(m.model, -1.0, 1.0, levels); // automatic: 0.2 for a range of 2 m
    ASSERT_EQ(levels.size(), 10u);
    EXPECT_NEAR(levels.front(), -3.2, 1e-12);
    EXPECT_NEAR(levels.back(), -1.4, 1e-12);
}

TEST(KxDtmContours, TriangleSegmentsAtCornersAndSides)
{
    const double x[3] = {0.0, 10.0, 0.0};
    const double y[3] = {0.0, 0.0, 10.0};
    double s[4];
    struct Case
    {
        double z[3];
        double level;
        int drawn;
        int polyline;
    };
    const Case cases[] = {
        {{1, 2, 3}, 1.0, 0, 0}, // at the lowest corner: nothing drawn; the polyline gets a single point
        {{1, 2, 3}, 1.5, 1, 1}, // two side crossings
        {{1, 2, 3}, 2.0, 1, 1}, // a crossing and the middle corner
        {{2, 2, 1}, 2.0, 1, 1}, // two corners above the third: the side
        {{1, 1, 2}, 1.0, 0, 1}, // two corners below the third: only the polyline takes the side
        {{5, 5, 5}, 5.0, 0, 0}, // a flat triangle at the level
        {{1, 2, 3}, 3.5, 0, 0}, // above the triangle
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KxDtmContours::DrawnSegment(x, y, c.z, c.level, s), c.drawn) << c.level;
        EXPECT_EQ(KxDtmContours::PolylineSegment(x, y, c.z, c.level, s), c.polyline) << c.level;
    }
    const double z[3] = {2, 2, 1};
    ASSERT_EQ(KxDtmContours::DrawnSegment(x, y, z, 2.0, s), 1);
    EXPECT_EQ(std::vector<double>(s, s + 4), (std::vector<double>{0.0, 0.0, 10.0, 0.0}));
}

TEST(KxDtmContours, SideOnALevelBetweenTwoTrianglesIsEmittedOnce)
{
    // Two triangles sharing the diagonal (0,0)-(10,10) at height 5; the other corners lie below and above.
    Model m({{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}}, [](double x, double y) {
        return (x == 10.0 && y == 0.0) ? 0.0 : (x == 0.0 && y == 10.0) ? 10.0 : 5.0;
    });
    ASSERT_TRUE(m.built);
    ASSERT_EQ(m.model.GetLineIndex(1, 4) != 0, true) << "the diagonal must join the two corners at 5 m";
    const auto lines = KxDtmContours::GetContourPolylines(m.model, 5.0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 4u);
}

TEST(KxDtmContours, PlanePolylinesLieOnTheAnalyticLevelLine)
{
    const auto plane = [](double x, double y) { return 100.0 + 0.03 * x - 0.017 * y; };
    Model m(GridPositions(0.0, 0.0, 21, 5.0), plane);
    ASSERT_TRUE(m.built);
    const double gradient = std::hypot(0.03, 0.017);
    for (const double level : {99.05, 100.0, 100.5, 101.23, 102.7}) {
        const auto lines = KxDtmContours::GetContourPolylines(m.model, level);
        ASSERT_EQ(lines.size(), 1u) << level;
        ASSERT_GE(lines[0].size(), 4u);
        for (std::size_t k = 0; k + 1 < lines[0].size(); k += 2)
            EXPECT_NEAR((plane(lines[0][k], lines[0][k + 1]) - level) / gradient, 0.0, 1e-9) << level;
    }
}

TEST(KxDtmContours, ParaboloidRingsEqualNumpySideCrossings)
{
    Model m(QStringLiteral("contours/paraboloid.G"));
    ASSERT_TRUE(m.built) << m.feedback.Notes().join(u'\n').toStdString();
    QFile file(kxtest::DataFolder() + QStringLiteral("/contours/paraboloid-crossings.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::map<double, std::vector<std::pair<double, double>>> expected;
    while (!file.atEnd()) {
        const QStringList f = QString::fromLatin1(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(f.size(), 3);
        expected[f[0].toDouble()].emplace_back(f[1].toDouble(), f[2].toDouble());
    }
    ASSERT_EQ(expected.size(), 3u);
    // The longest side bounds the interpolation error: |r - R| <= (h^2 / 8 * 2 / 100) / (2 R / 100).
    double h = 0.0;
    std::int64_t count = 0;
    const std::int64_t* table = m.model.GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r) {
        const KxPoint a = m.model.GetPoint(table[5 * r] - 1);
        const KxPoint b = m.model.GetPoint(table[5 * r + 1] - 1);
        h = std::max(h, std::hypot(a.x - b.x, a.y - b.y));
    }
    for (const auto& [level, crossings] : expected) {
        const auto lines = KxDtmContours::GetContourPolylines(m.model, level);
        ASSERT_EQ(lines.size(), 1u) << level;
        const std::vector<double>& ring = lines[0];
        const std::size_t n = ring.size() / 2;
        ASSERT_EQ(n, crossings.size() + 1) << level;
        EXPECT_NEAR(ring[0], ring[2 * n - 2], 1e-4);
        EXPECT_NEAR(ring[1], ring[2 * n - 1], 1e-4);
        const double radius = std::sqrt(100.0 * level);
        const double bound = (h * h / 8.0 * 0.02) / (2.0 * radius / 100.0);
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const double x = ring[2 * k];
            const double y = ring[2 * k + 1];
            double best = 1e100;
            for (const auto& [cx, cy] : crossings)
                best = std::min(best, std::hypot(cx - x, cy - y));
            EXPECT_LT(best, 1e-9) << level << " " << x << " " << y;
            EXPECT_LE(std::fabs(std::hypot(x, y) - radius), bound) << level;
        }
    }
}
} // namespace

namespace
{
TEST(KxDtmContours, LevelThroughModelPointsGivesOnePolyline)
{
    Model m(GridPositions(0.0, 0.0, 5, 10.0), [](double x, double y) { return x + y; });
    ASSERT_TRUE(m.built);
    for (const double level : {20.0, 40.0, 10.0}) {
        const auto lines = KxDtmContours::GetContourPolylines(m.model, level);
        ASSERT_EQ(lines.size(), 1u) << level;
        const std::vector<double>& line = lines[0];
        for (std::size_t k = 0; k + 1 < line.size(); k += 2)
            EXPECT_NEAR(line[k] + line[k + 1], level, 1e-9);
        // From hull to hull: its ends lie on the square's sides.
        for (const std::size_t end : {std::size_t{0}, line.size() - 2}) {
            const double x = line[end];
            const double y = line[end + 1];
            EXPECT_TRUE(std::fabs(x) < 1e-9 || std::fabs(y) < 1e-9 || std::fabs(x - 40.0) < 1e-9 ||
                        std::fabs(y - 40.0) < 1e-9)
                << level << " " << x << " " << y;
        }
    }
}
} // namespace
