/*
 * Computes plan and surface areas and ring lengths, for the whole model in ListAreaTotals and for
 * a polygon of model points in CalculateArea. Both walk the triangles with GetNextTriangle and add
 * up per triangle. Two ways of counting points meet here: GetNextTriangle, GetPoint and
 * TriangleAreas use indices from 0, while polygons, the line table and IsInvisibleTriangle use
 * numbers from 1, hence the many + 1 and - 1. With a reduce function CalculateArea uses the
 * Reduced helpers in place of the plain ones.
 */
#include "display/KxDtmAreas.h"

#include "model/KxDtmBase.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <vector>

void KxDtmAreas::TriangleAreas(KxDtmBase& model, const std::int64_t tri[3], double* plan, double* surface)
{
    double x[3], y[3], z[3];
    for (int k = 0; k < 3; ++k)
        model.GetPoint(tri[k], &x[k], &y[k], &z[k], nullptr, nullptr);
    CornerAreas(x, y, z, plan, surface);
}

void KxDtmAreas::CornerAreas(const double x[3], const double y[3], const double z[3], double* plan, double* surface)
{
    const double u[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]};
    const double v[3] = {x[2] - x[0], y[2] - y[0], z[2] - z[0]};
    // The cross product of two sides: half its length is the surface, half its z part the plan
    // area, taken absolute so that the corner order does not matter. Corners (0,0,0), (4,0,0),
    // (0,3,3) give n = (0,-12,12), so plan 6 and surface about 8.49.
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    *plan = 0.5 * std::fabs(n[2]);
    *surface = 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

namespace
{
/// Plan and surface length of the line between the point numbers; mean receives the mean of the end heights.
void LengthsOfLine(KxDtmBase& model, std::int64_t a, std::int64_t b, double lengths[2], double* mean)
{
    double ax, ay, az, bx, by, bz;
    model.GetPoint(a - 1, &ax, &ay, &az, nullptr, nullptr);
    model.GetPoint(b - 1, &bx, &by, &bz, nullptr, nullptr);
    lengths[0] = std::hypot(bx - ax, by - ay);
    // The plan length and the height difference form a right triangle: from (0,0,0) to (3,4,12)
    // the lengths are 5 and 13.
    lengths[1] = std::hypot(lengths[0], bz - az);
    if (mean) *mean = 0.5 * (az + bz);
}

/// The position of the model point (number from 1) and, reduced from it with the mean height of both, the plan
/// position of the other point; z receives both heights.
void ReducedPair(KxDtmBase& model, std::int64_t from, std::int64_t to, const KxDtmAreas::Reduce& reduce,
                 double start[3], double end[3])
{
    model.GetPoint(from - 1, &start[0], &start[1], &start[2], nullptr, nullptr);
    model.GetPoint(to - 1, &end[0], &end[1], &end[2], nullptr, nullptr);
    // Comes after both GetPoint calls because it needs the two heights for their mean.
    reduce(start, end, 0.5 * (start[2] + end[2]));
}

/// Plan and surface length of the line with its second point reduced from its first.
void ReducedLengths(KxDtmBase& model, std::int64_t a, std::int64_t b, const KxDtmAreas::Reduce& reduce,
                    double lengths[2])
{
    double start[3], end[3];
    ReducedPair(model, a, b, reduce, start, end);
    lengths[0] = std::hypot(end[0] - start[0], end[1] - start[1]);
    lengths[1] = std::hypot(lengths[0], end[2] - start[2]);
}

/// The triangle's areas with its second and third corner reduced from the first.
void ReducedAreas(KxDtmBase& model, const std::int64_t tri[3], const KxDtmAreas::Reduce& reduce, double* plan,
                  double* surface)
{
    double first[3], second[3], third[3];
    ReducedPair(model, tri[0], tri[1], reduce, first, second);
    // Fills first anew from the same point, so both reductions start at the same corner. The side
    // between the second and third corner is not reduced itself but follows from the two others.
    ReducedPair(model, tri[0], tri[2], reduce, first, third);
    const double x[3] = {first[0], second[0], third[0]};
    const double y[3] = {first[1], second[1], third[1]};
    const double z[3] = {first[2], second[2], third[2]};
    KxDtmAreas::CornerAreas(x, y, z, plan, surface);
}
} // namespace

KxDtmAreaTotals KxDtmAreas::ListAreaTotals(KxDtmBase& model)
{
    KxDtmAreaTotals totals;
    std::int64_t a = 0, b = 0, c = 0;
    for (int restart = 1; model.GetNextTriangle(&a, &b, &c, restart, nullptr) != 0; restart = 0) {
        const std::int64_t tri[3] = {a, b, c};
        double areas[2];
        TriangleAreas(model, tri, &areas[0], &areas[1]);
        const int hidden = model.IsInvisibleTriangle(a + 1, b + 1, c + 1);
        // Codes other than 1 and 2 go to the visible sum, so every triangle lands in exactly one
        // of the three.
        double* sum = hidden == 1 ? totals.outside : (hidden == 2 ? totals.holes : totals.visible);
        sum[0] += areas[0];
        sum[1] += areas[1];
        ++totals.triangles;
    }
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    const bool border = (model.GetContentFlags() & 1u) != 0;
    std::int64_t ringLines = 0;
    double heights = 0.0;
    for (std::int64_t r = 0; table && r < count; ++r) {
        const std::int64_t* row = table + 5 * r;
        // A row has five entries, the first two being the end point numbers. If the model has the
        // border content flag, the line's own border flag decides; otherwise a zero in the third
        // or fourth entry puts the line on the ring.
        const bool onRing = border ? (row[4] & KxDtmCore::kOuterBorder) != 0 : (row[2] == 0 || row[3] == 0);
        if (!onRing) continue;
        double lengths[2];
        double mean = 0.0;
        LengthsOfLine(model, row[0], row[1], lengths, &mean);
        totals.ring[0] += lengths[0];
        totals.ring[1] += lengths[1];
        heights += mean;
        ++ringLines;
    }
    // Each ring line weighs the same whatever its length: two lines with mean heights 10 and 20
    // give 15. Without ring lines, or without a line table, the height is 0.
    totals.height = ringLines > 0 ? heights / static_cast<double>(ringLines) : 0.0;
    return totals;
}

int KxDtmAreas::GetTrianglePosToPolygon(KxDtmBase& model, const std::int64_t* polygon, std::int64_t count,
                                        double tolerance, const std::int64_t tri[3])
{
    // Needs at least one polygon point, since both results are dereferenced.
    const auto [low, high] = std::minmax_element(polygon, polygon + count);
    for (int k = 0; k < 3; ++k) {
        if (tri[k] < *low || tri[k] > *high) return 1;
    }
    double cx = 0.0;
    double cy = 0.0;
    for (int k = 0; k < 3; ++k) {
        const KxPoint p = model.GetPoint(tri[k] - 1);
        const int position = model.GetPosToRing(polygon, count, p.x, p.y, tolerance);
        // The first corner with a position other than 0 decides for the whole triangle; a corner
        // with 0 leaves it open.
        if (position != 0) return position;
        cx += p.x / 3.0;
        cy += p.y / 3.0;
    }
    // Reached when no corner decided, as with a triangle whose corners are all polygon points. It
    // may lie inside or in a notch of the polygon, which its centroid tells.
    return model.GetPosToRing(polygon, count, cx, cy, tolerance);
}

KxDtmPolygonArea KxDtmAreas::CalculateArea(KxDtmBase& model, const std::int64_t* polygon, std::int64_t count,
                                           bool excludeHidden, KxFeedback& feedback,
                                           const std::function<void(const KxDtmPolygonTriangle&)>& each,
                                           const Reduce& reduce)
{
    KxDtmPolygonArea result;
    if (count < 3) return result;
    // The points form a closed ring: a list that does not repeat its first point at the end is closed here, so
    // that its closing side counts as every other.
    std::vector<std::int64_t> closed;
    // The vector is declared outside this block because polygon points into it until the end of
    // the method. The list 4, 7, 9 becomes 4, 7, 9, 4 and count 4.
    if (polygon[count - 1] != polygon[0]) {
        closed.assign(polygon, polygon + count);
        closed.push_back(polygon[0]);
        polygon = closed.data();
        ++count;
    }
    std::int64_t a = 0, b = 0, c = 0;
    double percent = 0.0;
    for (std::int64_t running = model.GetNextTriangle(&a, &b, &c, 1, &percent); running != 0;
         running = model.GetNextTriangle(&a, &b, &c, 0, &percent)) {
        KxDtmPolygonTriangle counted;
        counted.points[0] = a + 1;
        counted.points[1] = b + 1;
        counted.points[2] = c + 1;
        counted.running = running;
        const std::int64_t* tri = counted.points;
        // Only position 2 is counted. The test uses the unreduced model coordinates, even when
        // areas and lengths are reduced.
        if (GetTrianglePosToPolygon(model, polygon, count, 1e-4, tri) != 2) continue;
        if (excludeHidden && model.IsInvisibleTriangle(tri[0], tri[1], tri[2]) != 0) continue;
        if (reduce) {
            ReducedAreas(model, tri, reduce, &counted.plan, &counted.surface);
        } else {
            // TriangleAreas takes indices from 0, so it gets a, b, c and not the numbers in tri.
            const std::int64_t indices[3] = {a, b, c};
            TriangleAreas(model, indices, &counted.plan, &counted.surface);
        }
        for (std::int64_t k = 0; k + 1 < count; ++k) {
            const std::int64_t p = polygon[k];
            const std::int64_t q = polygon[k + 1];
            // A polygon side counts when both its ends are corners of this triangle; p != q keeps
            // a point repeated in the list from passing as a side. For the ring 4, 7, 9, 4 the
            // triangle 4, 7, 8 contributes the side 4-7. Sides that belong to no counted triangle
            // add nothing to the ring length.
            const bool side =
                (p == tri[0] || p == tri[1] || p == tri[2]) && (q == tri[0] || q == tri[1] || q == tri[2]) && p != q;
            if (!side) continue;
            double lengths[2];
            if (reduce)
                ReducedLengths(model, p, q, reduce, lengths);
            else
                LengthsOfLine(model, p, q, lengths, nullptr);
            counted.ring[0] += lengths[0];
            counted.ring[1] += lengths[1];
        }
        // Order of the values: plan ring length, plan area, surface ring length, surface area.
        result.values[0] += counted.ring[0];
        result.values[1] += counted.plan;
        result.values[2] += counted.ring[1];
        result.values[3] += counted.surface;
        ++result.triangles;
        if (each) each(counted);
        // Asked after the triangle is added and handed to each, so on a stop the totals returned
        // match the triangles reported so far. Skipped triangles do not get here and report no
        // progress.
        if (!feedback.Progress(percent)) break;
    }
    return result;
}
