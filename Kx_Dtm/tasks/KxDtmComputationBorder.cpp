// KxDtmComputationBorder: computation borders of a model and their identity test.

#include "tasks/KxDtmComputationBorder.h"

#include "model/KxDtmBase.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kxdtmcomputationborder
{
/// The ring of point numbers (from 1) as plan positions.
KxDtmPlanRing PositionsOf(const KxDtmBase& model, const std::int64_t* numbers, std::int64_t count)
{
    KxDtmPlanRing ring;
    for (std::int64_t k = 0; k < count; ++k) {
        double x = 0.0, y = 0.0;
        // GetPoint counts from 0, so number 1 reads point 0.
        model.GetPoint(numbers[k] - 1, &x, &y, nullptr, nullptr, nullptr);
        ring.east.push_back(x);
        ring.north.push_back(y);
    }
    return ring;
}
} // namespace kxdtmcomputationborder

std::vector<KxDtmPlanRing> KxDtmComputationBorder::Rings(KxDtmBase& model, bool useBorder)
{
    if (model.GetLineCount() == 0) return {};
    // Bit 0 of the content flags gates the border search; a flagged model whose search yields no
    // ring still gets its envelope.
    if (useBorder && (model.GetContentFlags() & 1)) {
        std::vector<KxDtmPlanRing> rings = BorderRings(model);
        if (!rings.empty()) return rings;
    }
    return Envelope(model);
}

std::vector<KxDtmPlanRing> KxDtmComputationBorder::BorderRings(KxDtmBase& model)
{
    std::vector<KxDtmPlanRing> rings;
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    // One mark for each line row, so that a ring met again through another of its rows is not
    // returned twice.
    std::vector<char> used(static_cast<std::size_t>(count), 0);
    for (std::int64_t r = 0; r < count; ++r) {
        // A row takes five values with the flags in the last: row 2 has them at index 14.
        if (used[static_cast<std::size_t>(r)] || !(table[5 * r + 4] & KxDtmCore::kOuterBorder)) continue;
        KxIntArray ring;
        // The row is passed negated and counted from 1, so row 0 becomes -1; a plain minus would
        // leave it at 0.
        model.GetBorder(&ring, -(r + 1), 0, 1, 0);
        used[static_cast<std::size_t>(r)] = 1;
        // Neighbouring ring points are looked up as lines; the index counts from 1, and 0 means no
        // line joins them, hence the test and the minus one.
        for (std::int64_t k = 1; k < ring.GetSize(); ++k)
            if (const std::int64_t line = model.GetLineIndex(ring[k - 1], ring[k]))
                used[static_cast<std::size_t>(line - 1)] = 1;
        // Fewer than three numbers enclose no area; such a ring is dropped, yet its rows stay
        // marked.
        if (ring.GetSize() >= 3)
            rings.push_back(kxdtmcomputationborder::PositionsOf(model, ring.GetData(), ring.GetSize()));
    }
    return rings;
}

std::vector<KxDtmPlanRing> KxDtmComputationBorder::Envelope(KxDtmBase& model)
{
    // A closed envelope repeats its first point: four points all lying on it need five entries.
    const std::int64_t capacity = model.GetPointCount(0) + 1;
    std::vector<std::int64_t> numbers(static_cast<std::size_t>(capacity));
    std::int64_t count = 0;
    if (model.GetEnvelope(2e-4, numbers.data(), capacity, &count) != 0 || count < 3) return {};
    return {kxdtmcomputationborder::PositionsOf(model, numbers.data(), count)};
}

QPainterPath KxDtmComputationBorder::Area(const std::vector<KxDtmPlanRing>& rings)
{
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    for (const KxDtmPlanRing& ring : rings) {
        QPolygonF polygon;
        for (std::size_t k = 0; k < ring.Size(); ++k)
            polygon << QPointF(ring.east[k], ring.north[k]);
        QPainterPath part;
        part.addPolygon(polygon);
        part.closeSubpath();
        // Uniting instead of appending counts ground under two overlapping rings once.
        area = area.united(part);
    }
    return area;
}

QPainterPath KxDtmComputationBorder::CommonArea(const std::vector<KxDtmPlanRing>& earlier,
                                                const std::vector<KxDtmPlanRing>& later)
{
    // An empty ring list gives an empty path, so the common area is then empty too.
    return Area(earlier).intersected(Area(later));
}

bool KxDtmComputationBorder::SameVertex(const KxDtmPlanRing& a, std::size_t i, const KxDtmPlanRing& b, std::size_t j)
{
    // The tolerance holds for each axis on its own and is strict: 0.0009 m off in both east and
    // north passes, although the distance is about 0.0013 m.
    return std::abs(a.east[i] - b.east[j]) < kTolerance && std::abs(a.north[i] - b.north[j]) < kTolerance;
}

void KxDtmComputationBorder::HoldOpen(KxDtmPlanRing& ring)
{
    const std::size_t n = ring.Size();
    if (n < 2 || !SameVertex(ring, 0, ring, n - 1)) return;
    ring.east.pop_back();
    ring.north.pop_back();
}

void KxDtmComputationBorder::DropCollinear(KxDtmPlanRing& ring)
{
    // Walk from the first vertex; a vertex removed lets the walk go on with its new neighbours.
    std::size_t k = 0;
    // Three vertices are the least a ring keeps, even if they lie on one line.
    while (ring.Size() > 3 && k < ring.Size()) {
        const std::size_t n = ring.Size();
        // The modulo closes the open ring: vertex 0 has the last vertex before it, and the last
        // has vertex 0 after it.
        const std::size_t before = (k + n - 1) % n, after = (k + 1) % n;
        const double dx = ring.east[after] - ring.east[before], dy = ring.north[after] - ring.north[before];
        const double length = std::hypot(dx, dy);
        const double ex = ring.east[k] - ring.east[before], ey = ring.north[k] - ring.north[before];
        // The cross product over the length is the distance to the neighbours' line: for (0, 0)
        // and (10, 0), vertex (4, 0.0005) gives 0.005 / 10 = 0.0005 m and goes. Neighbours that
        // coincide span no line, so the distance to their position counts.
        const double distance = length > 0.0 ? std::abs(dx * ey - dy * ex) / length : std::hypot(ex, ey);
        if (distance < kTolerance) {
            ring.east.erase(ring.east.begin() + static_cast<std::ptrdiff_t>(k));
            ring.north.erase(ring.north.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        ++k;
    }
}

void KxDtmComputationBorder::MakeClockwise(KxDtmPlanRing& ring)
{
    const std::size_t n = ring.Size();
    double twice = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t next = (j + 1) % n;
        // Twice the signed area, positive when clockwise: (0, 0), (0, 1), (1, 1), (1, 0) as east
        // and north sum to 2.
        twice += (ring.north[j] - ring.north[next]) * (ring.east[j] + ring.east[next]);
    }
    if (twice >= 0.0) return;
    std::reverse(ring.east.begin(), ring.east.end());
    std::reverse(ring.north.begin(), ring.north.end());
}

KxDtmPlanRing KxDtmComputationBorder::Normalized(const KxDtmPlanRing& ring)
{
    // The steps work on a copy. The closing vertex goes first, as the collinear pass would
    // otherwise take it for a neighbour of the first vertex at zero distance.
    KxDtmPlanRing result = ring;
    HoldOpen(result);
    DropCollinear(result);
    MakeClockwise(result);
    return result;
}

bool KxDtmComputationBorder::AreIdentical(const KxDtmPlanRing& earlier, const KxDtmPlanRing& later)
{
    const KxDtmPlanRing a = Normalized(earlier), b = Normalized(later);
    const std::size_t n = a.Size();
    // An empty ring is identical to nothing, not even to another empty one.
    if (n == 0 || b.Size() != n) return false;
    std::size_t start = 0;
    while (start < n && !SameVertex(b, start, a, 0))
        ++start;
    if (start == n) return false;
    // Both rings run clockwise here, so one offset aligns them: with n = 4 and start = 3 the later
    // ring is read at 3, 0, 1, 2.
    for (std::size_t k = 0; k < n; ++k)
        if (!SameVertex(b, (start + k) % n, a, k)) return false;
    return true;
}
