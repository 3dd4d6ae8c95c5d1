// KxSlopeElements: slope elements - scaling them, recomputing their hatch lines and walking their points.

#include "sheet/KxSlopeElements.h"

#include "sheet/KxSlopeHatching.h"

#include "utilities/KxFeedback.h"

#include <cmath>
#include <cstring>

// The vertices of both lines stand one after the other in the same arrays, with ten spare entries
// behind them. Lines of 3 and 4 vertices fill 0 to 2 and 3 to 6 of 17 entries.
KxSlopeElements::EdgeArrays::EdgeArrays(const tagDRAWDESC* line1, const tagDRAWDESC* line2)
{
    n1 = static_cast<int>(KxDrawDesc::VertexCount(line1));
    n2 = static_cast<int>(KxDrawDesc::VertexCount(line2));
    for (const tagDRAWDESC* line : {line1, line2}) {
        const double* d = KxDrawDesc::Slots(line);
        for (std::int64_t i = 0, v = KxDrawDesc::VertexCount(line); i < v; ++i) {
            x.push_back(d[4 * i]);
            y.push_back(d[4 * i + 1]);
            z.push_back(d[4 * i + 2]);
        }
    }
    x.resize(static_cast<std::size_t>(n1 + n2 + 10));
    y.resize(x.size());
    z.resize(x.size());
}

// Visits the first edge, the second edge and the hatch ends, each as a pointer to x, y and z
// inside the record. The callback may change coordinates in place but not the counts and offsets
// stored between them.
void KxSlopeElements::ForEachSlopePoint(tagDRAWDESC* e, const std::function<void(double*)>& f)
{
    using namespace KxDrawDesc;
    double* d = Slots(e);
    for (std::int64_t i = 0, v1 = e->nInfo; i < v1; ++i)
        f(d + kSlopeLine1 + 3 * i);
    const auto i2 = static_cast<std::int64_t>(d[kSlopeI2Slot]);
    for (std::int64_t i = 0, v2 = static_cast<std::int64_t>(d[i2]); i < v2; ++i)
        f(d + i2 + 1 + 3 * i);
    const auto ih = static_cast<std::int64_t>(d[kSlopeIHSlot]);
    // Each hatch line has two end points, so a stored count of 5 gives 10 calls.
    for (std::int64_t i = 0, h = 2 * static_cast<std::int64_t>(d[ih]); i < h; ++i)
        f(d + ih + 1 + 3 * i);
}

// Each point is turned by the angle (in radians) about the centre, scaled along the turned axes
// and turned back. At a quarter turn, a point 1 to the right of the centre ends up fy to the
// right. Heights stay.
void KxSlopeElements::ScaleSlope(tagDRAWDESC* e, double fx, double fy, double /*fz*/, double cx, double cy,
                                 double angle, int scaleStyle)
{
    if (!e || e->nType != kDrawSlope) return;
    // Unequal factors would turn a circular arc into an ellipse, so the bulge is dropped first.
    if (std::fabs(fx - fy) > 1e-6 && KxDrawBase::GetBulgeSlope(e) > 0) KxDrawBase::SetBulgeSlope(e, 0);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    ForEachSlopePoint(e, [&](double* p) {
        const double x = p[0] - cx;
        const double y = p[1] - cy;
        const double x1 = x * c - y * s;
        const double y1 = y * c + x * s;
        const double x2 = fx * x1;
        const double y2 = fy * y1;
        p[0] = cx + x2 * c + y2 * s;
        p[1] = cy + y2 * c - x2 * s;
    });
    if (scaleStyle) ScaleSlope(e, fx);
}

void KxSlopeElements::ScaleSlope(tagDRAWDESC* e, double factor)
{
    if (!e || e->nType != kDrawSlope) return;
    double* d = KxDrawDesc::Slots(e);
    // The absolute value keeps sizes from changing sign under a mirroring factor.
    d[0] *= std::fabs(factor);
    // The value -1 is a marker and not a size; scaled by 2 it would become -2 and no longer be
    // recognised.
    if (d[1] != -1.0) d[1] *= std::fabs(factor);
}

// The result counts points, two for each hatch line. It is the size of the whole array, so the
// caller empties the arrays before each call.
std::int64_t KxSlopeElements::GetSlopes(double position, KxDoubleArray* x, KxDoubleArray* y, KxDoubleArray* z,
                                        const tagDRAWDESC* line1, const tagDRAWDESC* line2, double spacing,
                                        double ratio)
{
    if (!line1 || !line2) return 0;
    EdgeArrays edges(line1, line2);
    KxSlopeHatching::HatchSlope(edges.x.data(), edges.y.data(), edges.z.data(), edges.Capacity(), edges.n1, edges.n2,
                                spacing * 0.1, x, y, z, ratio, 0.2, position, 0, KxFeedback::Silent());
    return x->GetSize();
}

// Returns a new unlinked record, or null on failure, and leaves the given one as it is; the caller
// owns the result.
tagDRAWDESC* KxSlopeElements::ReCalcSlope(const tagDRAWDESC* e)
{
    using namespace KxDrawDesc;
    if (!e || e->nType != kDrawSlope) return nullptr;
    const double* d = Slots(e);
    const double spacing = d[1] < 0.01 ? 0.0 : d[1];
    tagDRAWDESC* line1 = KxDrawBase::GetSlopeLine(e, 1);
    tagDRAWDESC* line2 = KxDrawBase::GetSlopeLine(e, 2);
    if (!line1 || !line2) {
        KxDrawBase::FreeElement(line1);
        KxDrawBase::FreeElement(line2);
        return nullptr;
    }
    KxDoubleArray xs;
    KxDoubleArray ys;
    KxDoubleArray zs;
    double bestPosition = 0.5;
    std::int64_t bestCount = 0;
    std::vector<double> positions;
    // The positions run from 0.5 down to 0.05, then from 0.5 up to 0.95.
    for (int i = 10; i >= 1; --i)
        positions.push_back(i * 0.05);
    for (int i = 10; i <= 19; ++i)
        positions.push_back(i * 0.05);
    for (double position : positions) {
        xs.RemoveAll();
        ys.RemoveAll();
        zs.RemoveAll();
        const std::int64_t count = GetSlopes(position, &xs, &ys, &zs, line1, line2, spacing, d[2]);
        // A tie keeps the earlier position, so the lower half wins over an equal result above 0.5.
        if (count <= bestCount) continue;
        bestCount = count;
        bestPosition = position;
    }
    xs.RemoveAll();
    ys.RemoveAll();
    zs.RemoveAll();
    // The arrays still hold the hatching of the last position tried, so the best one is computed
    // again.
    GetSlopes(bestPosition, &xs, &ys, &zs, line1, line2, spacing, d[2]);
    KxDrawBase::FreeElement(line1);
    KxDrawBase::FreeElement(line2);
    const auto ih = static_cast<std::int64_t>(d[kSlopeIHSlot]);
    const std::int64_t hatches = xs.GetSize() / 2;
    // The new record keeps the layout of the old one up to the hatch lines, stale arc records included.
    tagDRAWDESC* made = KxDrawBase::AllocRecord(static_cast<std::size_t>(56 + 8 * (ih + 6 * hatches)));
    if (!made) return nullptr;
    std::memcpy(static_cast<void*>(made), e, kHeaderSize);
    // The copied header brings along the links of the old element, which the new one must not
    // keep.
    made->pNext = nullptr;
    made->pPrev = nullptr;
    double* out = Slots(made);
    std::memcpy(out, d, 8 * static_cast<std::size_t>(ih));
    out[ih] = static_cast<double>(hatches);
    for (std::int64_t i = 0; i < 2 * hatches; ++i) {
        out[ih + 1 + 3 * i] = xs[i];
        out[ih + 2 + 3 * i] = ys[i];
        out[ih + 3 + 3 * i] = zs[i];
    }
    return made;
}
