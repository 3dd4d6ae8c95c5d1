/*
 * Turns a model's ring of point numbers into coordinates: the ring is closed, turned clockwise,
 * read from the model and, for a distance above 0, replaced by its outward parallel. That order
 * matters, because Parallel relies on the closing vertex and knows the outside from the clockwise
 * direction alone.
 */
#include "tasks/KxDtmMergeOutline.h"

#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "platform/KxTrace.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>

namespace kxdtmmergeoutline
{
// Positive for a clockwise ring: (0,0), (0,1), (1,1), (1,0) sums to 2 and gives an area of 1. A
// closing vertex that repeats the first adds 0, so closed and open rings give the same value.
double SignedArea(const std::vector<double>& xs, const std::vector<double>& ys)
{
    double sum = 0.0;
    const std::size_t n = xs.size();
    for (std::size_t k = 0; n > 1 && k < n; ++k) {
        const std::size_t j = (k + 1) % n;
        sum += (ys[k] - ys[j]) * (xs[k] + xs[j]);
    }
    return 0.5 * sum;
}

/// The point numbers of the model's outer border ring (closed), empty when it cannot be chained.
std::vector<std::int64_t> BorderNumbers(KxDtmBase& base)
{
    KxIntArray ring;
    if (!base.GetBorder(&ring, 0, 0, 1, 0)) return {};
    return std::vector<std::int64_t>(ring.GetData(), ring.GetData() + ring.GetSize());
}

/// The point numbers of the model's envelope (closed), empty when it cannot be taken.
std::vector<std::int64_t> EnvelopeNumbers(KxDtmBase& base)
{
    KxIntArray ring;
    if (!base.GetHull(&ring, 1, 1, 0)) return {};
    return std::vector<std::int64_t>(ring.GetData(), ring.GetData() + ring.GetSize());
}
} // namespace kxdtmmergeoutline

void KxDtmMergeOutline::Clear()
{
    numbers.clear();
    xs.clear();
    ys.clear();
}

double KxDtmMergeOutline::PolygonArea(const std::vector<double>& xs, const std::vector<double>& ys)
{
    return std::abs(kxdtmmergeoutline::SignedArea(xs, ys));
}

void KxDtmMergeOutline::OrientClockwise(KxDtmFacade& model, std::vector<std::int64_t>& numbers)
{
    KxDtmBase* base = model.GetDtmBase();
    if (!base || numbers.empty()) return;
    // Reversal keeps the ring closed, since its first and last numbers are equal: 1 2 3 1 becomes
    // 1 3 2 1.
    if (base->AreaOfPolygon(numbers.data(), static_cast<std::int64_t>(numbers.size())) < 0.0)
        std::reverse(numbers.begin(), numbers.end());
}

std::int64_t KxDtmMergeOutline::GetModelOutline(KxDtmFacade& model, bool considerBorder, double distance,
                                               KxDtmMergeOutline& target)
{
    using namespace kxdtmmergeoutline;
    KxDtmBase* base = model.GetDtmBase();
    if (!base || !model.IsValid()) return 0;
    // When a border is present but cannot be chained the result is 0; the envelope does not step
    // in for it.
    std::vector<std::int64_t> numbers = considerBorder && model.HasBorder() ? BorderNumbers(*base)
                                                                             : EnvelopeNumbers(*base);
    if (numbers.size() < 2) return 0;
    if (numbers.front() != numbers.back()) numbers.push_back(numbers.front());
    OrientClockwise(model, numbers);
    KxDtmMergeOutline outline;
    const bool tracing = kxw::IsTraceOn();
    for (const std::int64_t n : numbers) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        char16_t name[17] = {};
        // Outline numbers count from 1, GetPoint from 0.
        base->GetPoint(n - 1, &x, &y, &z, name, nullptr);
        outline.numbers.push_back(n);
        outline.xs.push_back(x);
        outline.ys.push_back(y);
        if (tracing)
            kxw::Trace(QStringLiteral("Dtm.AddDtm: %16s 7 %13.4f %13.4f %12.5f"), QString::fromUtf16(name), x, y, 0.0);
    }
    // Target is written only here, so the returns above leave it untouched. A ring of fewer than 3
    // entries has an empty parallel: target is then emptied and the count is 0.
    target = distance > 0.0 ? Parallel(outline, distance) : std::move(outline);
    return target.Count();
}

KxDtmMergeOutline KxDtmMergeOutline::Parallel(const KxDtmMergeOutline& ring, double distance)
{
    KxDtmMergeOutline parallel;
    const std::int64_t count = ring.Count();
    if (count < 3) return parallel;
    const std::int64_t edges = count - 1;
    // The left normal of a clockwise ring points outwards.
    std::vector<double> nx(static_cast<std::size_t>(edges));
    std::vector<double> ny(static_cast<std::size_t>(edges));
    for (std::int64_t e = 0; e < edges; ++e) {
        const double dx = ring.xs[e + 1] - ring.xs[e];
        const double dy = ring.ys[e + 1] - ring.ys[e];
        const double length = std::hypot(dx, dy);
        // An edge of no length gets a zero normal; dot is then 1 at its ends and the vertex moves
        // the distance along the other edge's normal.
        nx[e] = length > 0.0 ? -dy / length : 0.0;
        ny[e] = length > 0.0 ? dx / length : 0.0;
    }
    for (std::int64_t v = 0; v < edges; ++v) {
        // The edge that ends in vertex v. For v = 0 and 4 edges this is edge 3, which runs into
        // the closing vertex.
        const std::int64_t before = (v + edges - 1) % edges;
        // The meeting point of the two shifted edges: v + d (n1 + n2) / (1 + n1.n2); a reversal keeps the normal.
        double bx = nx[before] + nx[v];
        double by = ny[before] + ny[v];
        // For a right angle with normals (0,-1) and (-1,0) and distance 2, dot is 1, scale 2 and
        // the shift (-2,-2). Straight on with both normals (-1,0), dot is 2, scale 1 and the shift
        // (-2,0).
        const double dot = 1.0 + nx[before] * nx[v] + ny[before] * ny[v];
        double scale = distance / dot;
        // Where the ring doubles back the normals cancel and dot goes to 0, so the formula has no
        // finite meeting point.
        if (dot <= 1e-12) {
            bx = nx[v];
            by = ny[v];
            scale = distance;
        }
        parallel.xs.push_back(ring.xs[v] + scale * bx);
        parallel.ys.push_back(ring.ys[v] + scale * by);
    }
    parallel.xs.push_back(parallel.xs.front());
    parallel.ys.push_back(parallel.ys.front());
    return parallel;
}
