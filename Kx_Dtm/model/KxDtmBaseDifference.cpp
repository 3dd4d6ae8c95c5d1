// KxDtmBase: the pieces of a difference model that work on one model - rings of another model rewritten on this
// one and paths completed through the points that lie on them.

#include "model/KxDtmBase.h"

#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    if (GetLineCount() == 0 || path.size() < 2 || !GetPointArray()) return;
    KxPointDtmSubset& subset = GetPointArray()->DtmSubset();
    const std::int64_t count = subset.GetCount();
    std::vector<std::int64_t> completed{path.front()};
    std::vector<std::pair<double, std::int64_t>> found;
    for (std::size_t k = 1; k < path.size(); ++k) {
        const std::int64_t a = path[k - 1], b = path[k];
        const KxPoint pa = GetPoint(a - 1), pb = GetPoint(b - 1);
        const double length = std::hypot(pb.x - pa.x, pb.y - pa.y);
        found.clear();
        if (GetLineIndex(a, b) == 0 && length > tolerance) {
            const double dx = (pb.x - pa.x) / length, dy = (pb.y - pa.y) / length;
            const double last = std::max(pa.x, pb.x) + tolerance;
            for (std::int64_t i = std::max<std::int64_t>(subset.GetLowerIndex(std::min(pa.x, pb.x) - tolerance), 0);
                 i < count; ++i) {
                const KxPoint p = GetPoint(i);
                if (p.x > last) break;
                if (i + 1 == a || i + 1 == b) continue;
                const double along = (p.x - pa.x) * dx + (p.y - pa.y) * dy;
                const double offset = (p.y - pa.y) * dx - (p.x - pa.x) * dy;
                if (std::abs(offset) >= tolerance || along <= tolerance || along >= length - tolerance) continue;
                const bool near = std::any_of(found.begin(), found.end(), [&](const auto& f) {
                    return std::abs(f.first - along) <= tolerance;
                });
                if (!near) found.emplace_back(along, i + 1);
            }
            std::sort(found.begin(), found.end());
        }
        for (const auto& f : found) completed.push_back(f.second);
        completed.push_back(b);
    }
    path = std::move(completed);
}
