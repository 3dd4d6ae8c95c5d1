// KxDtmBase: the pieces of the volume computation between two models: the overlap of two triangles split along
// their zero line with its prisms, the snapping of positions onto model points, the edge priorities and the
// triangle count.

#include "model/KxDtmBase.h"

#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>

namespace kxdtmbasevolumes
{
/// The working polygon of the clipping: per vertex the position, a value (a distance or a height difference)
/// and the edge priority of the edge to the next vertex; fixed storage of the overlap's capacity.
struct Ring
{
    static constexpr int kCapacity = KxDtmOverlap::kCapacity;
    int n = 0;
    double x[kCapacity];
    double y[kCapacity];
    double d[kCapacity];
    std::int64_t rank[kCapacity];

    bool Push(double px, double py, double pd, std::int64_t r)
    {
        if (n == kCapacity)
            return false;
        x[n] = px;
        y[n] = py;
        d[n] = pd;
        rank[n] = r;
        ++n;
        return true;
    }
    bool Insert(int at, double px, double py, double pd, std::int64_t r)
    {
        if (!Push(px, py, pd, r))
            return false;
        std::rotate(x + at, x + n - 1, x + n);
        std::rotate(y + at, y + n - 1, y + n);
        std::rotate(d + at, d + n - 1, d + n);
        std::rotate(rank + at, rank + n - 1, rank + n);
        return true;
    }
    /// Makes the vertex at index first the first one.
    void Rotate(int first)
    {
        std::rotate(x, x + first, x + n);
        std::rotate(y, y + first, y + n);
        std::rotate(d, d + first, d + n);
        std::rotate(rank, rank + first, rank + n);
    }
    /// The point where the value runs through zero between the vertices a and b, with a's edge priority.
    bool InsertZero(int at, int a, int b)
    {
        const double f = d[a] / (d[a] - d[b]);
        return Insert(at, x[a] + f * (x[b] - x[a]), y[a] + f * (y[b] - y[a]), 0.0, rank[a]);
    }
};

/// The plane z = z1 + a (x - x1) + b (y - y1) of a triangle.
struct Plane
{
    double x1 = 0.0;
    double y1 = 0.0;
    double z1 = 0.0;
    double a = 0.0;
    double b = 0.0;

    double At(double x, double y) const { return z1 + a * (x - x1) + b * (y - y1); }
    /// The vertical component of the plane's unit normal.
    double Cosine() const { return 1.0 / std::sqrt(1.0 + a * a + b * b); }
};

/// False when twice the triangle's area is below 1e-5 m².
bool MakePlane(const KxDtmPrismTriangle& t, Plane& plane)
{
    const double dx2 = t.x[1] - t.x[0], dy2 = t.y[1] - t.y[0], dz2 = t.z[1] - t.z[0];
    const double dx3 = t.x[2] - t.x[0], dy3 = t.y[2] - t.y[0], dz3 = t.z[2] - t.z[0];
    const double det = dy3 * dx2 - dx3 * dy2;
    if (std::fabs(det) < 1e-5)
        return false;
    plane = {t.x[0], t.y[0], t.z[0], (dz2 * dy3 - dz3 * dy2) / det, (dx2 * dz3 - dx3 * dz2) / det};
    return true;
}

/// Two vertices closer than 1 mm in plan.
bool Near(double x1, double y1, double x2, double y2)
{
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) < 1e-6;
}

enum class Clip
{
    kDone,
    kEmpty,
    kFull
};

/// Sutherland-Hodgman step: keeps the part of the ring on the inner side of the edge j of b.
Clip ClipByEdge(Ring& ring, const KxDtmPrismTriangle& b, int j)
{
    const int k = (j + 1) % 3;
    const int third = (j + 2) % 3;
    const double ex = b.x[k] - b.x[j];
    const double ey = b.y[k] - b.y[j];
    const double length2 = ex * ex + ey * ey;
    const auto raw = [&](double px, double py) { return (ex * (py - b.y[j]) - ey * (px - b.x[j])) / length2; };
    const double inner = raw(b.x[third], b.y[third]);
    if (std::fabs(inner) < 1e-6)
        return Clip::kEmpty;
    const double sign = inner > 0.0 ? 1.0 : -1.0;
    for (int i = 0; i < ring.n; ++i)
        ring.d[i] = sign * raw(ring.x[i], ring.y[i]);
    Ring crossed;
    for (int i = 0; i < ring.n; ++i) {
        const int previous = (i + ring.n - 1) % ring.n;
        if (ring.d[previous] * ring.d[i] <= -1e-10) {
            const double f = ring.d[previous] / (ring.d[previous] - ring.d[i]);
            if (!crossed.Push(ring.x[previous] + f * (ring.x[i] - ring.x[previous]),
                              ring.y[previous] + f * (ring.y[i] - ring.y[previous]), 0.0,
                              std::max(ring.rank[previous], b.rank[j])))
                return Clip::kFull;
        }
        if (!crossed.Push(ring.x[i], ring.y[i], ring.d[i], ring.rank[i]))
            return Clip::kFull;
    }
    Ring kept;
    bool inside = false;
    for (int i = 0; i < crossed.n; ++i) {
        if (crossed.d[i] <= -1e-6)
            continue;
        inside = inside || crossed.d[i] > 1e-6;
        const bool twin = kept.n > 0 && Near(crossed.x[i], crossed.y[i], kept.x[kept.n - 1], kept.y[kept.n - 1]);
        if (!twin)
            kept.Push(crossed.x[i], crossed.y[i], crossed.d[i], crossed.rank[i]);
    }
    if (!inside)
        return Clip::kEmpty;
    if (kept.n > 1 && Near(kept.x[kept.n - 1], kept.y[kept.n - 1], kept.x[0], kept.y[0]))
        --kept.n;
    ring = kept;
    return Clip::kDone;
}

bool Zero(double d)
{
    return std::fabs(d) < 1e-5;
}

/// Splits a ring whose differences take both signs along the zero line: the first part 1..count, the second
/// count..split (split the closing copy of the first vertex). False when the capacity is exceeded.
bool SplitBothSigns(Ring& ring, int& count, int& split)
{
    for (int r = 0; r < ring.n; ++r) {
        if (Zero(ring.d[0]))
            break;
        if (!Zero(ring.d[1]) && ring.d[0] * ring.d[1] < 0.0) {
            ring.Rotate(1);
            if (!ring.InsertZero(0, ring.n - 1, 0))
                return false;
            break;
        }
        ring.Rotate(1);
    }
    if (!ring.Push(ring.x[0], ring.y[0], ring.d[0], ring.rank[0]))
        return false;
    count = 0;
    for (int i = 1; i < ring.n; ++i) {
        if (Zero(ring.d[i]) && !Zero(ring.d[i - 1])) {
            count = i + 1;
            break;
        }
        if (ring.d[i - 1] * ring.d[i] < -1e-10) {
            if (!ring.InsertZero(i, i - 1, i))
                return false;
            count = i + 1;
            break;
        }
    }
    split = ring.n;
    return count > 0;
}

/// A ring of one sign is split only along an edge that lies on the zero line (it becomes the closing edge).
bool SplitOneSign(Ring& ring, int& count, int& split)
{
    count = ring.n;
    split = 0;
    for (int i = 0; i < ring.n; ++i) {
        const int next = (i + 1) % ring.n;
        if (!Zero(ring.d[i]) || !Zero(ring.d[next]))
            continue;
        ring.Rotate(next);
        if (!ring.Push(ring.x[0], ring.y[0], ring.d[0], ring.rank[0]))
            return false;
        split = count + 1;
        return true;
    }
    return true;
}
} // namespace kxdtmbasevolumes

int KxDtmBase::ClipTrianglePair(const KxDtmPrismTriangle& a, const KxDtmPrismTriangle& b, KxDtmOverlap& out)
{
    using kxdtmbasevolumes::Clip;
    out = KxDtmOverlap();
    kxdtmbasevolumes::Plane planeA;
    kxdtmbasevolumes::Plane planeB;
    if (!kxdtmbasevolumes::MakePlane(a, planeA) || !kxdtmbasevolumes::MakePlane(b, planeB))
        return 0;
    kxdtmbasevolumes::Ring ring;
    for (int i = 0; i < 3; ++i)
        ring.Push(a.x[i], a.y[i], 0.0, a.rank[i]);
    for (int j = 0; j < 3; ++j) {
        const Clip clip = kxdtmbasevolumes::ClipByEdge(ring, b, j);
        if (clip == Clip::kFull)
            return -1;
        if (clip == Clip::kEmpty)
            return 0;
    }
    if (ring.n < 3)
        return 0;
    bool minus = false;
    bool plus = false;
    for (int i = 0; i < ring.n; ++i) {
        ring.d[i] = planeB.At(ring.x[i], ring.y[i]) - planeA.At(ring.x[i], ring.y[i]);
        minus = minus || ring.d[i] <= -1e-5;
        plus = plus || ring.d[i] >= 1e-5;
    }
    if (!minus && !plus) {
        for (int i = 0; i < 3; ++i) {
            out.x[i] = ring.x[i];
            out.y[i] = ring.y[i];
            out.value[i] = 0.0;
            out.rank[i] = 0;
        }
        out.count = 3;
        return 1;
    }
    int count = 0;
    int split = 0;
    const bool fits = minus && plus ? kxdtmbasevolumes::SplitBothSigns(ring, count, split)
                                    : kxdtmbasevolumes::SplitOneSign(ring, count, split);
    if (!fits)
        return -1;
    std::copy(ring.x, ring.x + ring.n, out.x);
    std::copy(ring.y, ring.y + ring.n, out.y);
    std::copy(ring.d, ring.d + ring.n, out.value);
    std::copy(ring.rank, ring.rank + ring.n, out.rank);
    out.count = count;
    out.split = split;
    out.volume[0] = GetPrismVolume(out.x, out.y, out.value, 1, count, &out.area[0]);
    out.volume[1] = split >= 1 ? GetPrismVolume(out.x, out.y, out.value, count, split, &out.area[1]) : 0.0;
    for (int part = 0; part < 2; ++part) {
        out.area3dEarlier[part] = out.area[part] / planeA.Cosine();
        out.area3dLater[part] = out.area[part] / planeB.Cosine();
    }
    // The ends of the zero line keep the earlier plane's height for the difference model (a part that is not
    // split keeps its differences).
    if (split >= 1) {
        out.value[count - 1] = planeA.At(out.x[count - 1], out.y[count - 1]);
        out.value[split - 1] = planeA.At(out.x[split - 1], out.y[split - 1]);
    }
    return 0;
}

double KxDtmBase::GetPrismVolume(const double* x, const double* y, const double* value, int first, int last,
                                 double* area)
{
    *area = 0.0;
    if (last - first < 2)
        return 0.0;
    const int o = first - 1;
    double volume = 0.0;
    double sum = 0.0;
    for (int k = first; k < last - 1; ++k) {
        const double w = ((y[k + 1] - y[k]) * x[o] + (y[o] - y[k + 1]) * x[k] + (y[k] - y[o]) * x[k + 1]) / 2.0;
        volume += std::fabs(w) * (value[o] + value[k] + value[k + 1]) / 3.0;
        sum += w;
    }
    *area = std::fabs(sum);
    return volume;
}

void KxDtmBase::GetPrismHeights(double plusArea, double plusVolume, double minusArea, double minusVolume,
                                double heights[3])
{
    heights[1] = plusArea > 0.0 ? plusVolume / plusArea : 0.0;
    heights[2] = minusArea > 0.0 ? std::fabs(minusVolume) / minusArea : 0.0;
    const double area = plusArea + minusArea;
    heights[0] = area > 0.0 ? (plusVolume - std::fabs(minusVolume)) / area : 0.0;
}

int KxDtmBase::SnapToModelPoint(double* x, double* y, double tolerance) const
{
    const std::int64_t count = m_pPoints ? m_pPoints->DtmSubset().GetCount() : 0;
    // Every model point is looked at: the model order sorts x only up to the position tolerance (points closer in
    // x run by y), so a search along x can pass over the nearest one.
    std::int64_t best = -1;
    double bestDistance = tolerance;
    for (std::int64_t k = 0; k < count; ++k) {
        const KxPoint p = GetPoint(k);
        if (p.x < *x - tolerance || p.x > *x + tolerance)
            continue;
        const double distance = std::hypot(p.x - *x, p.y - *y);
        if (distance <= bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    if (best < 0)
        return 0;
    const KxPoint p = GetPoint(best);
    *x = p.x;
    *y = p.y;
    return 1;
}

int KxDtmBase::GetEdgeRank(std::int64_t a, std::int64_t b) const
{
    const std::int64_t line = GetLineIndex(a, b);
    if (line == 0)
        return 0;
    const std::int64_t info = GetLineInfo(line);
    if (info & kHidden)
        return 0;
    if (info & (kOuterBorder | kHoleBorder))
        return 2;
    return (info & kBreakLine) ? 3 : 1;
}

std::int64_t KxDtmBase::CountTriangles(int mode, std::int64_t* boundary) const
{
    if (boundary)
        *boundary = 0;
    std::int64_t count = 0;
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        const std::int64_t* row = Row(r);
        for (int side = 2; side < 4; ++side) {
            if (row[1] >= row[side])
                continue;
            const int hidden = IsInvisibleTriangle(row[0], row[1], row[side]);
            if ((mode == 1 && hidden != 0 && hidden != 2) || (mode == 2 && hidden != 0))
                continue;
            ++count;
            if (boundary && CountsAsBoundary(row[0], row[1], row[side], mode))
                ++*boundary;
        }
    }
    return count;
}

bool KxDtmBase::CountsAsBoundary(std::int64_t a, std::int64_t b, std::int64_t c, int mode) const
{
    for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{a, c}}) {
        const int hiding = GetLineHiding(GetLineIndex(p, q) - 1);
        if (hiding == 1 || (mode == 2 && hiding == 2))
            return true;
    }
    return false;
}
