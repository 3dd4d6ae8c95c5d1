// KxDtmBase: the pieces of a difference model that work on one model - rings of another model rewritten on this
// one and paths completed through the points that lie on them.

#include "model/KxDtmBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Snaps each vertex, read through its source model, to this model's nearest point within the
// tolerance, and keeps the bare position where there is none. GetNearestPoint counts from zero and
// the ring from one, hence the + 1. The count returned includes the closing entry.
std::int64_t KxDtmBase::MapRingToModel(std::vector<KxDtmPoint>& ring, const KxDtmCore& source, double tolerance)
{
    std::vector<KxDtmPoint> mapped;
    mapped.reserve(ring.size() + 1);
    for (const KxDtmPoint& vertex : ring) {
        const KxPoint at = vertex.GetPoint(&source);
        const std::int64_t nearest = GetNearestPoint(at.x, at.y, tolerance);
        if (nearest < 0) {
            mapped.emplace_back(at);
            continue;
        }
        // Neighbouring vertices may snap to one point: nearest 4, 4, 7 gives 5, 8 and, once
        // closed, 5, 8, 5.
        if (!mapped.empty() && mapped.back().index == nearest + 1) continue;
        mapped.emplace_back(nearest + 1);
    }
    if (!mapped.empty() && mapped.back() != mapped.front()) mapped.push_back(mapped.front());
    ring = std::move(mapped);
    return static_cast<std::int64_t>(ring.size());
}

void KxDtmBase::InsertPointsOnPath(std::vector<std::int64_t>& path, double tolerance)
{
    if (tolerance < 0.0) tolerance = 1e-6;
    if (GetLineCount() == 0 || path.size() < 2) return;
    std::vector<std::int64_t> completed{path.front()};
    for (std::size_t k = 1; k < path.size(); ++k) {
        const std::int64_t a = path[k - 1], b = path[k];
        const KxPoint pa = GetPoint(a - 1), pb = GetPoint(b - 1);
        // A leg that is already a line of the model, or no longer than the tolerance, is kept as
        // it stands.
        if (GetLineIndex(a, b) == 0 && std::hypot(pb.x - pa.x, pb.y - pa.y) > tolerance)
            for (const std::int64_t p : PointsAlong(a, b, tolerance, tolerance)) completed.push_back(p);
        completed.push_back(b);
    }
    path = std::move(completed);
}
