// Nets of densified lines (points 0.1 m apart along a parcel outline, nested contour rings and a breakline of
// straight legs), checked against the plain geometry of the points rather than the core's own ring and area
// functions: every point a vertex, every triangle turning the same way and of some area, every inner side shared
// by two triangles on its two sides, the triangles filling the convex hull (computed here by a monotone chain)
// exactly once. Then the polylines are forced into the net: every segment is a line afterwards, and the net stays a
// triangulation of the hull.

#include "KxDtmFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

namespace
{
using DensifiedPolyline = std::vector<KxPoint>;

constexpr double kDensifiedSpacing = 0.1;

// Rounded to 0.1 mm, as a project's points are, so that the stored positions are the given ones.
KxPoint DensifiedRounded(double x, double y)
{
    return KxPoint(std::round(x * 1e4) / 1e4, std::round(y * 1e4) / 1e4);
}

// The points kDensifiedSpacing apart along the vertices (closed when the last repeats the first).
DensifiedPolyline DensifyVertices(const std::vector<KxPoint>& vertices, bool closed)
{
    DensifiedPolyline points;
    for (std::size_t k = 1; k < vertices.size(); ++k) {
        const KxPoint a = vertices[k - 1], b = vertices[k];
        const auto steps = static_cast<int>(std::ceil(a.DistTo(b) / kDensifiedSpacing));
        for (int s = 0; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            points.push_back(DensifiedRounded(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)));
        }
    }
    if (!closed)
        points.push_back(DensifiedRounded(vertices.back().x, vertices.back().y));
    return points;
}

struct DensifiedCase
{
    const char* name;
    std::vector<DensifiedPolyline> lines; // closed rings repeat no point; their closing segment is implied
    bool closed;
};

DensifiedCase DensifiedParcel()
{
    std::vector<KxPoint> hexagon{{0.0, 0.0}, {62.0, -11.0}, {100.0, 17.0}, {93.0, 74.0}, {41.0, 93.0}, {-7.0, 52.0}};
    for (KxPoint& p : hexagon)
        p = KxPoint(0.5 * p.x, 0.5 * p.y);
    hexagon.push_back(hexagon.front());
    return {"parcel outline", {DensifyVertices(hexagon, true)}, true};
}

DensifiedCase DensifiedContours()
{
    DensifiedCase set{"contour rings", {}, true};
    for (int j = 1; j <= 4; ++j) {
        std::vector<KxPoint> ring;
        for (int k = 0; k <= 90; ++k) {
            const double a = 2.0 * std::numbers::pi * (k % 90) / 90.0;
            const double r = 8.0 * j * (1.0 + 0.12 * std::sin(3.0 * a + j));
            ring.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        set.lines.push_back(DensifyVertices(ring, true));
    }
    return set;
}

DensifiedCase DensifiedBreakline()
{
    std::vector<KxPoint> legs{{0.0, 0.0}};
    double direction = 0.3;
    for (int k = 0; k < 8; ++k) {
        direction += (k % 2 == 0 ? 0.6 : -0.6);
        legs.emplace_back(legs.back().x + 25.0 * std::cos(direction), legs.back().y + 25.0 * std::sin(direction));
    }
    return {"breakline", {DensifyVertices(legs, false)}, false};
}

double DensifiedCross(const KxPoint& o, const KxPoint& a, const KxPoint& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull's area by Andrew's monotone chain.
double DensifiedHullArea(std::vector<KxPoint> points)
{
    std::sort(points.begin(), points.end(), [](const KxPoint& a, const KxPoint& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::vector<KxPoint> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && DensifiedCross(hull[k - 2], hull[k - 1], points[i]) <= 0.0)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && DensifiedCross(hull[k - 2], hull[k - 1], points[i]) <= 0.0)
            --k;
        hull[k++] = points[i];
    }
    double area = 0.0;
    for (std::size_t i = 1; i < k; ++i)
        area += DensifiedCross(hull[0], hull[i - 1], hull[i]);
    return 0.5 * std::fabs(area);
}

class KxDtmDensifiedLinesTest : public KxDtmFixture, public ::testing::WithParamInterface<std::pair<int, int>>
{
protected:
    // Loads the points and gives, per polyline point, its point number.
    std::vector<std::vector<std::int64_t>> Load(const DensifiedCase& set)
    {
        int number = 0;
        for (const DensifiedPolyline& line : set.lines)
            for (const KxPoint& p : line)
                AddDtmPoint(store, ++number, p.x, p.y);
        // The store keeps the positions within its own rounding: matched on the 0.1 mm grid.
        const auto key = [](const KxPoint& p) { return std::pair{std::llround(p.x * 1e4), std::llround(p.y * 1e4)}; };
        std::map<std::pair<long long, long long>, std::int64_t> numbers;
        for (std::int64_t k = 0; k < store.DtmSubset().GetCount(); ++k)
            numbers[key(store.DtmSubset().GetPoint(k))] = k + 1;
        std::vector<std::vector<std::int64_t>> lines;
        for (const DensifiedPolyline& line : set.lines) {
            lines.emplace_back();
            for (const KxPoint& p : line)
                lines.back().push_back(numbers.at(key(p)));
        }
        return lines;
    }

    KxPoint At(std::int64_t number) { return store.DtmSubset().GetPoint(number - 1); }

    // The net's triangles as sorted point triples, from the lines and their third points.
    std::set<std::array<std::int64_t, 3>> Triangles()
    {
        std::set<std::array<std::int64_t, 3>> triangles;
        for (const auto& line : TableOf())
            for (const std::int64_t t : {line[2], line[3]}) {
                if (t <= 0)
                    continue;
                std::array<std::int64_t, 3> triangle{line[0], line[1], t};
                std::sort(triangle.begin(), triangle.end());
                triangles.insert(triangle);
            }
        return triangles;
    }

    void ExpectValidTriangulation(const char* name, int mode)
    {
        const std::int64_t n = store.DtmSubset().GetCount();
        std::vector<KxPoint> points;
        for (std::int64_t k = 1; k <= n; ++k)
            points.push_back(At(k));
        std::vector<char> joined(static_cast<std::size_t>(n + 1), 0);
        std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::int64_t>> sides;
        double covered = 0.0;
        for (const auto& [a, b, c] : Triangles()) {
            const double area = DensifiedCross(At(a), At(b), At(c));
            EXPECT_NE(area, 0.0) << name << ": triangle " << a << " " << b << " " << c << " without area";
            covered += 0.5 * std::fabs(area);
            for (const std::int64_t p : {a, b, c})
                joined[static_cast<std::size_t>(p)] = 1;
            sides[{a, b}].push_back(c);
            sides[{a, c}].push_back(b);
            sides[{b, c}].push_back(a);
        }
        for (std::int64_t k = 1; k <= n; ++k)
            EXPECT_TRUE(joined[static_cast<std::size_t>(k)]) << name << ": point " << k << " not joined";
        const double hull = DensifiedHullArea(points);
        EXPECT_NEAR(covered, hull, 1e-9 * hull) << name << " mode " << mode;
        for (const auto& [side, thirds] : sides) {
            ASSERT_LE(thirds.size(), 2u) << name << ": side " << side.first << "-" << side.second;
            if (thirds.size() < 2)
                continue;
            const KxPoint a = At(side.first), b = At(side.second);
            EXPECT_LT(DensifiedCross(a, b, At(thirds[0])) * DensifiedCross(a, b, At(thirds[1])), 0.0)
                << name << " mode " << mode << ": both triangles of " << side.first << "-" << side.second
                << " on one side";
        }
    }

    void ExpectSegmentsForced(const DensifiedCase& set, const std::vector<std::vector<std::int64_t>>& lines)
    {
        for (const auto& line : lines) {
            const std::size_t count = line.size();
            for (std::size_t k = 0; k + (set.closed ? 0 : 1) < count; ++k) {
                const std::int64_t a = line[k], b = line[(k + 1) % count];
                ASSERT_EQ(model.TriangulateLine(a, b, nullptr, 0, nullptr, KxFeedback::Default()), 1)
                    << set.name << ": segment " << a << "-" << b;
            }
            for (std::size_t k = 0; k + (set.closed ? 0 : 1) < count; ++k)
                EXPECT_GT(model.GetLineIndex(line[k], line[(k + 1) % count]), 0)
                    << set.name << ": segment " << line[k] << "-" << line[(k + 1) % count] << " missing";
        }
    }
};
} // namespace

DensifiedCase DensifiedCaseOf(int kind)
{
    return kind == 0 ? DensifiedParcel() : kind == 1 ? DensifiedContours() : DensifiedBreakline();
}

TEST_P(KxDtmDensifiedLinesTest, TriangulatesValidlyAndTakesItsSegments)
{
    const auto [kind, mode] = GetParam();
    const DensifiedCase set = DensifiedCaseOf(kind);
    const auto lines = Load(set);
    ASSERT_EQ(model.TriangulateAll(mode, KxFeedback::Default(), 0.0, 0), 1) << set.name << " " << mode;
    ExpectValidTriangulation(set.name, mode);
    ExpectSegmentsForced(set, lines);
    ExpectValidTriangulation(set.name, mode);
}

INSTANTIATE_TEST_SUITE_P(OutlineContoursBreakline, KxDtmDensifiedLinesTest,
                         ::testing::Values(std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1},
                                           std::pair{2, 0}, std::pair{2, 1}));
