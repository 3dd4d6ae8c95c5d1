// KxLineThinning: Douglas-Peucker over plan points with a work stack of runs.

#include "polytasks/KxLineThinning.h"

#include <algorithm>
#include <utility>

namespace kxlinethinning
{
/// A run of points from first to last whose inner points are still to be judged.
struct Run
{
    std::int64_t first;
    std::int64_t last;
};

/// The inner point of the run farthest from its chord (the first of equal ones) and its squared distance.
struct Farthest
{
    std::int64_t index = -1;
    // Starting below zero lets an inner point at distance 0 win too, so a run with at least one
    // inner point yields a valid index.
    double squared = -1.0;
};

Farthest FindFarthest(std::span<const KxPoint> points, const Run& run)
{
    const KxPoint& a = points[size_t(run.first)];
    const KxPoint& b = points[size_t(run.last)];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    Farthest farthest;
    for (std::int64_t k = run.first + 1; k < run.last; ++k) {
        const KxPoint& p = points[size_t(k)];
        const double px = p.x - a.x;
        const double py = p.y - a.y;
        double squared = 0.0;
        const double along = px * dx + py * dy;
        // The value along is the projection on the chord times the chord's length: up to 0 the
        // foot lies at or before a, from length2 on at or beyond b. The test for length2 0 also
        // keeps the division below from dividing by zero.
        if (length2 == 0.0 || along <= 0.0) {
            squared = px * px + py * py;
        } else if (along >= length2) {
            const double qx = p.x - b.x;
            const double qy = p.y - b.y;
            squared = qx * qx + qy * qy;
        } else {
            const double cross = px * dy - py * dx;
            // Example: a (0,0), b (4,0), p (2,3) give along 8, length2 16 and cross -12, so 144 /
            // 16 = 9, the square of the distance 3.
            squared = cross * cross / length2;
        }
        if (squared > farthest.squared) farthest = {k, squared};
    }
    return farthest;
}
} // namespace kxlinethinning

double KxLineThinning::SquaredSegmentDistance(const KxPoint& p, const KxPoint& a, const KxPoint& b)
{
    // The point goes in as the only inner point of a three-point run, so this answer and the
    // thinning share the same distance rule.
    const KxPoint run[3] = {a, p, b};
    return kxlinethinning::FindFarthest(run, {0, 2}).squared;
}

std::int64_t KxLineThinning::Thin(std::span<const KxPoint> points, double tolerance, std::vector<bool>& keep)
{
    using namespace kxlinethinning;
    const auto count = std::int64_t(points.size());
    keep.assign(points.size(), true);
    if (count < 3) return count;
    // Squares are compared, which saves the root. With tolerance 0 a vertex exactly on its chord
    // still goes, since only a greater distance splits the run.
    const double limit = std::max(tolerance, 0.0) * std::max(tolerance, 0.0);
    std::int64_t kept = count;
    std::vector<Run> stack{{0, count - 1}};
    while (!stack.empty()) {
        const Run run = stack.back();
        stack.pop_back();
        if (run.last - run.first < 2) continue;
        const Farthest farthest = FindFarthest(points, run);
        if (farthest.squared > limit) {
            // Both halves contain the split vertex as an end. Only inner points are ever cleared,
            // so it stays for good.
            stack.push_back({farthest.index, run.last});
            stack.push_back({run.first, farthest.index});
            continue;
        }
        std::fill(keep.begin() + run.first + 1, keep.begin() + run.last, false);
        // Example: the run 2 to 6 clears 3, 4 and 5 and takes off 3. Runs on the stack share
        // nothing but end points, so no vertex is taken off twice.
        kept -= run.last - run.first - 1;
    }
    return kept;
}
