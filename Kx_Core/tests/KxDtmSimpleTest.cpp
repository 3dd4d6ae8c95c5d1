// The area triangulator: polygons crossing themselves, by the real indices of a point store, and the
// boundary of an area forced into its net with the outside hidden.

#include "KxDtmFixture.h"

#include "dtm/KxDtmSimple.h"
#include "geometry/KxLine.h"
#include "points/KxPointArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
struct Polygon
{
    const char* what;
    std::vector<std::pair<double, double>> points;
    int crosses;
};

int Crosses(const Polygon& polygon)
{
    KxPointArray store(100, 0);
    std::vector<std::int64_t> indices;
    int number = 0;
    for (auto [x, y] : polygon.points) {
        const std::u16string name = QString::number(++number).toStdU16String();
        indices.push_back(store.AddPoint(name.c_str(), 3, x, y, 0.0, nullptr, nullptr, -1, nullptr, 1));
    }
    KxDtmSimple simple(&store);
    return simple.IsPolySelfIntersecting(indices.data(), static_cast<std::int64_t>(indices.size()));
}
} // namespace

TEST(KxDtmSimple, SelfIntersectionOfPolygons)
{
    const Polygon cases[] = {
        {"closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 0},
        {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}, 1},
        {"open polyline ending on its first segment", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 0}}, 1},
        {"open polyline", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 2}}, 0},
        {"neighbouring segments folding back are not tested", {{0, 0}, {10, 0}, {5, 0}}, 0},
    };
    for (const Polygon& p : cases)
        EXPECT_EQ(Crosses(p), p.crosses) << p.what;
}

// ---- Setting the boundary of an area -------------------------------------------------------------

namespace
{
using Points = std::vector<std::pair<double, double>>;

class KxDtmSimpleBoundaryTest : public KxDtmFixture
{
protected:
    /// Triangulates the points as terrain-model points of the store.
    void Triangulate(const Points& points)
    {
        int number = 0;
        for (const auto& [x, y] : points)
            AddDtmPoint(store, ++number, x, y);
        ASSERT_EQ(simple.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    }

    /// The point numbers of the positions.
    std::vector<std::int64_t> Numbers(const Points& positions)
    {
        std::vector<std::int64_t> numbers;
        for (const auto& [x, y] : positions)
            numbers.push_back(store.DtmSubset().GetNearestPoint(x, y, 1e-3) + 1);
        return numbers;
    }

    Lines SimpleTable()
    {
        std::int64_t count = 0;
        const std::int64_t* table = simple.GetLineTable(&count);
        Lines lines;
        for (std::int64_t k = 0; k < count; ++k)
            lines.push_back({table[5 * k], table[5 * k + 1], table[5 * k + 2], table[5 * k + 3], table[5 * k + 4]});
        return lines;
    }

    double VisibleArea()
    {
        double area = 0.0;
        std::int64_t a, b, c;
        for (std::int64_t run = simple.GetNextTriangle(&a, &b, &c, 1, nullptr); run;
             run = simple.GetNextTriangle(&a, &b, &c, 0, nullptr)) {
            if (simple.IsInvisibleTriangle(a + 1, b + 1, c + 1) == 0)
                area += std::fabs(simple.GetTriangleArea(a + 1, b + 1, c + 1));
        }
        return area;
    }

    KxDtmSimple simple{&store};
};

struct BoundaryCase
{
    const char* what;
    Points points;
    Points boundary; // closed
    double visibleArea;
    std::vector<std::pair<double, double>> hiddenPoints; // every line at them is hidden
};

class KxDtmSimpleBoundaryCases : public KxDtmSimpleBoundaryTest, public ::testing::WithParamInterface<BoundaryCase>
{
};
} // namespace

// The visible triangles cover exactly the area inside the boundary; its segments are lines with the
// outer-border bit, and only lines outside it are hidden.
TEST_P(KxDtmSimpleBoundaryCases, VisibleTrianglesCoverTheArea)
{
    const BoundaryCase& c = GetParam();
    Triangulate(c.points);
    std::vector<std::int64_t> boundary = Numbers(c.boundary);
    ASSERT_EQ(simple.SetBoundary(boundary.data(), static_cast<std::int64_t>(boundary.size()), KxFeedback::Default()),
              1);
    EXPECT_NEAR(VisibleArea(), c.visibleArea, 1e-9);
    for (std::size_t k = 1; k < boundary.size(); ++k) {
        const std::int64_t line = simple.GetLineIndex(boundary[k - 1], boundary[k]);
        ASSERT_GT(line, 0);
        EXPECT_EQ(simple.GetLineInfo(line), KxDtmCore::kOuterBorder) << boundary[k - 1] << "-" << boundary[k];
    }
    std::set<std::int64_t> outside;
    for (const std::int64_t p : Numbers(c.hiddenPoints))
        outside.insert(p);
    for (const auto& line : SimpleTable()) {
        const bool atOutsidePoint = outside.count(line[0]) || outside.count(line[1]);
        const bool hidden = (line[4] & KxDtmCore::kOutside) != 0;
        EXPECT_TRUE(hidden || !atOutsidePoint) << line[0] << "-" << line[1];
        if (!hidden)
            continue;
        const KxPoint a = simple.GetPoint(line[0] - 1);
        const KxPoint b = simple.GetPoint(line[1] - 1);
        const auto count = static_cast<std::int64_t>(boundary.size());
        const int position = simple.GetLinePosToRing(boundary.data(), count, a.x, a.y, b.x, b.y, 1e-6);
        EXPECT_TRUE(position == 1 || position == -1) << "hidden line " << line[0] << "-" << line[1] << ": " << position;
    }
}

// A caller that has tested the boundary for crossings itself gets the table that the test in SetBoundary gives.
TEST_P(KxDtmSimpleBoundaryCases, CheckedBoundaryGivesTheTableOfTheCheckingOne)
{
    const BoundaryCase& c = GetParam();
    Triangulate(c.points);
    const std::vector<std::int64_t> boundary = Numbers(c.boundary);
    const auto count = static_cast<std::int64_t>(boundary.size());
    ASSERT_EQ(simple.SetBoundary(boundary.data(), count, KxFeedback::Default()), 1);
    const Lines checking = SimpleTable();
    ASSERT_EQ(simple.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ASSERT_EQ(simple.SetCheckedBoundary(boundary.data(), count, KxFeedback::Default()), 1);
    EXPECT_EQ(SimpleTable(), checking);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, KxDtmSimpleBoundaryCases,
    ::testing::Values(
        BoundaryCase{"convex boundary through all points",
                     {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                     {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                     100.0,
                     {}},
        BoundaryCase{"L-shape: the triangle across the inner corner is hidden",
                     {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},
                     {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}, {0, 0}},
                     300.0,
                     {}},
        BoundaryCase{"L-shape with an inner point, boundary run counter-clockwise",
                     {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}, {4, 6}},
                     {{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}, {0, 0}},
                     300.0,
                     {}},
        BoundaryCase{"notch whose chord runs outside",
                     {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {15, 10}, {10, 30}, {0, 30}},
                     {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {15, 10}, {10, 30}, {0, 30}, {0, 0}},
                     800.0,
                     {}},
        BoundaryCase{"point that the boundary does not reach, outside",
                     {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {25, 5}},
                     {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                     100.0,
                     {{25, 5}}}));

TEST_F(KxDtmSimpleBoundaryTest, BoundaryCrossingItselfIsRefusedAndTheNetStays)
{
    Triangulate({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 2}});
    const Lines before = SimpleTable();
    std::vector<std::int64_t> bowTie = Numbers({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}});
    modal.onAnyBox(1);
    EXPECT_EQ(simple.SetBoundary(bowTie.data(), static_cast<std::int64_t>(bowTie.size()), KxFeedback::Default()), 0);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(QStringLiteral("Die Begrenzung der Fläche schneidet sich selbst.")));
    EXPECT_EQ(SimpleTable(), before);
}

TEST_F(KxDtmSimpleBoundaryTest, BoundaryOfTooFewOrUnknownPointsChangesNothing)
{
    Triangulate({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const Lines before = SimpleTable();
    const std::vector<std::vector<std::int64_t>> boundaries = {{1, 2, 1}, {1, 2, 9, 1}, {1, 0, 3, 1}};
    for (const auto& boundary : boundaries) {
        const auto count = static_cast<std::int64_t>(boundary.size());
        EXPECT_EQ(simple.SetBoundary(boundary.data(), count, KxFeedback::Default()), 0);
        EXPECT_EQ(simple.SetCheckedBoundary(boundary.data(), count, KxFeedback::Default()), 0);
    }
    EXPECT_EQ(SimpleTable(), before);
}

namespace
{
/// Every pair of segments tested against every other, as the crossing test is defined.
int CrossesByEveryPair(const std::vector<KxPoint>& points)
{
    const auto count = static_cast<std::int64_t>(points.size());
    const bool closed = count > 2 && points.front() == points.back();
    for (std::int64_t i = 1; i < count; ++i) {
        const KxLine segment(points[i - 1], points[i]);
        if (segment.Length() < 1e-7) continue;
        for (std::int64_t j = i + 2; j < count; ++j) {
            if (i == 1 && j == count - 1 && closed) continue;
            if (segment.Intersect(KxLine(points[j - 1], points[j]), 0, 0.0).Valid()) return 1;
        }
    }
    return 0;
}

/// The points added to the store (their real indices into indices) and the positions the store keeps of them.
std::vector<KxPoint> StorePoints(KxPointArray& store, const std::vector<KxPoint>& points,
                                 std::vector<std::int64_t>& indices)
{
    int number = 0;
    for (const KxPoint& p : points) {
        const std::u16string name = QString::number(++number).toStdU16String();
        indices.push_back(store.AddPoint(name.c_str(), 3, p.x, p.y, 0.0, nullptr, nullptr, -1, nullptr, 1));
    }
    std::vector<KxPoint> stored;
    for (const std::int64_t index : indices) {
        KxPoint p;
        double z = 0.0;
        store.GetPoint(index, &p, &z);
        stored.push_back(p);
    }
    return stored;
}
} // namespace

TEST(KxDtmSimple, SelfIntersectionAnswersAsTestingEveryPairOfSegments)
{
    // Random walks on a coarse lattice touch and overlap themselves often, with long and short steps mixed, closed
    // and open, so that touching ends, collinear overlaps and steps much longer than the others all occur.
    std::mt19937_64 random(4242);
    int crossing = 0;
    for (int round = 0; round < 400; ++round) {
        const int count = 3 + static_cast<int>(random() % 60);
        const bool lattice = round % 2 == 0;
        std::vector<KxPoint> points;
        KxPoint at(500.0, 500.0);
        for (int k = 0; k < count; ++k) {
            const double reach = random() % 9 == 0 ? 80.0 : 6.0;
            std::uniform_real_distribution<double> step(-reach, reach);
            at = KxPoint(at.x + step(random), at.y + step(random));
            if (lattice) at = KxPoint(std::round(at.x), std::round(at.y));
            points.push_back(at);
        }
        if (round % 3 == 0) points.push_back(points.front());
        KxPointArray store(static_cast<std::int64_t>(points.size()) + 1, 0);
        std::vector<std::int64_t> indices;
        const std::vector<KxPoint> stored = StorePoints(store, points, indices);
        KxDtmSimple simple(&store);
        const int expected = CrossesByEveryPair(stored);
        crossing += expected;
        ASSERT_EQ(simple.IsPolySelfIntersecting(indices.data(), static_cast<std::int64_t>(indices.size())), expected)
            << "round " << round;
    }
    EXPECT_GT(crossing, 100) << "the walks cross themselves often enough to tell";
    EXPECT_LT(crossing, 390) << "and stay free of crossings often enough";
}

// Stars whose spikes stand a few centimetres apart at Gauss-Krüger coordinates: every segment lies beside hundreds of
// nearly parallel others, which the test passes over by their stations; a spike bent onto its neighbour's tip, across
// it, or back along it is found as testing every pair finds it.
TEST(KxDtmSimple, SelfIntersectionOfCloseSpikesAnswersAsTestingEveryPairOfSegments)
{
    constexpr int kCount = 600;
    const auto star = [](double east, double north) {
        std::vector<KxPoint> points;
        for (int i = 0; i < kCount; ++i) {
            const double a = 2.0 * 3.14159265358979323846 * i / kCount;
            const double r = i % 2 ? 60.0 : 100.0;
            points.emplace_back(east + r * std::cos(a), north + r * std::sin(a));
        }
        points.push_back(points.front());
        return points;
    };
    struct Case
    {
        const char* what;
        int crosses;
        void (*bend)(std::vector<KxPoint>&);
    };
    const Case cases[] = {
        {"the star itself", 0, [](std::vector<KxPoint>&) {}},
        {"a tip moved onto the next tip but one", 1, [](std::vector<KxPoint>& p) { p[100] = p[102]; }},
        {"a tip moved beyond its neighbour spike", 1,
         [](std::vector<KxPoint>& p) { p[100] = KxPoint(2.0 * p[102].x - p[101].x, 2.0 * p[102].y - p[101].y); }},
        {"a spike crossing its neighbour close to both their tips", 1,
         [](std::vector<KxPoint>& p) {
             const KxPoint x(p[101].x + 0.97 * (p[102].x - p[101].x), p[101].y + 0.97 * (p[102].y - p[101].y));
             p[100] = KxPoint(p[99].x + (x.x - p[99].x) / 0.998, p[99].y + (x.y - p[99].y) / 0.998);
         }},
        {"a spike crossing its neighbour close to their feet", 1,
         [](std::vector<KxPoint>& p) {
             const KxPoint x(p[403].x + 0.03 * (p[404].x - p[403].x), p[403].y + 0.03 * (p[404].y - p[403].y));
             p[405] = KxPoint(p[406].x + (x.x - p[406].x) / 0.97, p[406].y + (x.y - p[406].y) / 0.97);
         }},
        {"an inner corner pulled back along the spike before", 1,
         [](std::vector<KxPoint>& p) { p[201] = KxPoint(0.5 * (p[198].x + p[199].x), 0.5 * (p[198].y + p[199].y)); }},
        {"a tip moved a little towards its neighbour, still apart", 0,
         [](std::vector<KxPoint>& p) { p[300] = KxPoint(0.9 * p[300].x + 0.1 * p[302].x, 0.9 * p[300].y + 0.1 * p[302].y); }},
    };
    for (const double offset : {0.0, 1.0}) {
        for (const Case& c : cases) {
            std::vector<KxPoint> points = star(500.0 + offset * 3500000.0, 500.0 + offset * 5400000.0);
            c.bend(points);
            points.back() = points.front();
            KxPointArray store(static_cast<std::int64_t>(points.size()) + 1, 0);
            std::vector<std::int64_t> indices;
            const std::vector<KxPoint> stored = StorePoints(store, points, indices);
            KxDtmSimple simple(&store);
            const int found = simple.IsPolySelfIntersecting(indices.data(), static_cast<std::int64_t>(indices.size()));
            EXPECT_EQ(found, CrossesByEveryPair(stored)) << c.what << ", offset " << offset;
            EXPECT_EQ(found, c.crosses) << c.what << ", offset " << offset;
        }
    }
}
