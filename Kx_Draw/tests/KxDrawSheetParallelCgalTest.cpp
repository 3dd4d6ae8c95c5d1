// Closed inward parallels of straight polygons against CGAL's polygon offset (the interior straight skeleton's
// offset polygons, mitred like ours): the same number of loops, the same areas, and every vertex of ours on the
// boundary of CGAL's offset.

#include "sheet/KxDrawSheet.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_offset_polygons_2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
using CgalKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalPolygon = CGAL::Polygon_2<CgalKernel>;
using CgalPoints = std::vector<std::pair<double, double>>;

/// A closed vertex list of the points (counter-clockwise), the first repeated at the end.
std::vector<tagPOLYVERTEX> CgalTestRing(const CgalPoints& points)
{
    std::vector<tagPOLYVERTEX> ring;
    for (const auto& [x, y] : points) {
        tagPOLYVERTEX v{};
        v.x = x;
        v.y = y;
        ring.push_back(v);
    }
    ring.push_back(ring.front());
    return ring;
}

double CgalTestArea(const std::vector<tagPOLYVERTEX>& loop)
{
    double twice = 0.0;
    for (std::size_t k = 0; k + 1 < loop.size(); ++k)
        twice += loop[k].x * loop[k + 1].y - loop[k + 1].x * loop[k].y;
    return twice / 2.0;
}

double CgalTestDistanceToBoundary(const CgalPolygon& polygon, double x, double y)
{
    double best = 1e300;
    for (auto edge = polygon.edges_begin(); edge != polygon.edges_end(); ++edge) {
        const double ax = edge->source().x(), ay = edge->source().y();
        const double dx = edge->target().x() - ax, dy = edge->target().y() - ay;
        const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return best;
}
} // namespace

TEST(KxDrawSheetParallelCgalTest, ClosedInwardParallelIsCgalsInteriorOffset)
{
    struct Case
    {
        const char* what;
        CgalPoints polygon;
        double inset;
    };
    const CgalPoints ell{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
    const CgalPoints dumbbell{{0, 0},   {10, 0},  {11, 4},  {13, 4}, {14, 0}, {24, 0},
                              {24, 10}, {14, 10}, {13, 6},  {11, 6}, {10, 10}, {0, 10}};
    // A notch 4 wide and 5 deep: the offsets of its sides meet 1.885 below its tip (0.7 / sin(atan(2 / 5))).
    const CgalPoints notched{{0, 0}, {10, 0}, {10, 10}, {7, 10}, {5, 5}, {3, 10}, {0, 10}};
    const CgalPoints arrow{{0, 0}, {6, 3}, {12, 0}, {6, 12}};
    // Its closing corner cut by a chamfer whose offset is only about 1e-5 long at 1.7071.
    const CgalPoints chamfered{{1, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1}};
    // A small notch in the bottom edge whose two sides turn about at 1.5 while the edges around it do not cross.
    const CgalPoints smallNotch{{0, 0}, {4, 0}, {4.2, -0.1}, {4.5, 0.3}, {10, 1}, {10, 10}, {0, 10}};
    const Case cases[] = {
        {"an L, 1 in", ell, 1.0},
        {"an L, nearly closing its legs", ell, 1.9},
        {"a dumbbell whose neck stays open", dumbbell, 0.5},
        {"a dumbbell falling apart", dumbbell, 1.5},
        {"a square with a notch", notched, 0.7},
        {"an arrow head with a reflex tip", arrow, 1.0},
        {"a square whose chamfer collapses", chamfered, 1.7071},
        {"a square with a small notch bridged", smallNotch, 1.5},
    };
    for (const Case& c : cases) {
        CgalPolygon polygon;
        for (const auto& [x, y] : c.polygon) polygon.push_back(CgalKernel::Point_2(x, y));
        ASSERT_TRUE(polygon.is_counterclockwise_oriented()) << c.what;
        const auto offsets = CGAL::create_interior_skeleton_and_offset_polygons_2(c.inset, polygon);

        std::vector<tagPOLYVERTEX> result;
        std::vector<std::int64_t> starts;
        // Counter-clockwise: the inside lies to the left, at a negative distance.
        ASSERT_EQ(KxDrawSheet::CalcParallel(CgalTestRing(c.polygon), -c.inset, &result, &starts, nullptr), 1)
            << c.what;
        ASSERT_EQ(starts.size(), offsets.size()) << c.what << ": as many loops";
        std::vector<double> ours, theirs;
        for (std::size_t r = 0; r < starts.size(); ++r) {
            const auto from = static_cast<std::size_t>(starts[r]);
            const std::size_t to = r + 1 < starts.size() ? static_cast<std::size_t>(starts[r + 1]) : result.size();
            const std::vector<tagPOLYVERTEX> loop(result.begin() + static_cast<std::ptrdiff_t>(from),
                                                  result.begin() + static_cast<std::ptrdiff_t>(to));
            EXPECT_NEAR(loop.front().x, loop.back().x, 1e-9) << c.what << ": loop " << r << " closes";
            EXPECT_NEAR(loop.front().y, loop.back().y, 1e-9) << c.what << ": loop " << r;
            ours.push_back(std::fabs(CgalTestArea(loop)));
            for (const tagPOLYVERTEX& v : loop) {
                double nearest = 1e300;
                for (const auto& offset : offsets)
                    nearest = std::min(nearest, CgalTestDistanceToBoundary(*offset, v.x, v.y));
                EXPECT_LT(nearest, 1e-9) << c.what << ": (" << v.x << ", " << v.y << ")";
            }
        }
        for (const auto& offset : offsets) theirs.push_back(std::fabs(CGAL::to_double(offset->area())));
        std::sort(ours.begin(), ours.end());
        std::sort(theirs.begin(), theirs.end());
        for (std::size_t k = 0; k < ours.size(); ++k)
            EXPECT_NEAR(ours[k], theirs[k], 1e-9 * theirs[k]) << c.what << ": area of loop " << k;
    }
}
