// KxDrawGeometry: pick distances - how far a plan point lies from an element, by type. Lines, texts and slopes
// measure to runs of straight segments; symbols and images take the point into their own frame (moved to
// the insertion point, turned back by the element angle, divided by the size) and ask the symbol or image.

#include "drawing/KxDrawGeometry.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawImages.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxImage.h"
#include "drawing/KxPolyVertex.h"

#include <cmath>
#include <vector>

namespace
{
constexpr double kPickDegree = 57.2957795;
constexpr double kPickFar = 1e20;

/// Nearest distance over the segments between consecutive points of `stride` slots; a segment of 1e-6 or
/// less is skipped and a later one wins only when strictly nearer. `left` (may be null) follows every new
/// best: 1 when the point lies left of that segment's direction.
void PickSegmentRun(double x, double y, const double* data, std::int64_t count, std::int64_t stride, double& best,
                    int* left)
{
    for (std::int64_t i = 0; i + 1 < count; ++i) {
        const double x1 = data[i * stride];
        const double y1 = data[i * stride + 1];
        const double dx = data[(i + 1) * stride] - x1;
        const double dy = data[(i + 1) * stride + 1] - y1;
        const double length = std::hypot(dx, dy);
        if (length <= 1e-6) continue;
        const double px = x - x1;
        const double py = y - y1;
        const double r = (px * dx + py * dy) / length;
        const double cross = dx * py - dy * px;
        double d = std::fabs(cross) / length;
        if (r < 0.0)
            d = std::hypot(px, py);
        else if (r > length)
            d = std::hypot(px - dx, py - dy);
        if (d < best) {
            best = d;
            if (left) *left = cross > 0.0 ? 1 : 0;
        }
    }
}

/// The point relative to (x0, y0), turned back by the angle (degrees) when its magnitude exceeds 1e-6.
void PickIntoFrame(double x, double y, double x0, double y0, double angle, double& fx, double& fy)
{
    fx = x - x0;
    fy = y - y0;
    if (std::fabs(angle) <= 1e-6) return;
    const double a = -angle / kPickDegree;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double tx = fx * c - fy * s;
    fy = fx * s + fy * c;
    fx = tx;
}
} // namespace

double KxDrawGeometry::GetDistToLine(double x, double y, const double* data, std::int64_t count, int* left)
{
    double best = kPickFar;
    if (count >= 2) PickSegmentRun(x, y, data, count, 4, best, left);
    return best;
}

double KxDrawGeometry::GetDistToSymbol(double x, double y, const tagDRAWDESC* e, double viewScale, int exact)
{
    const double* d = KxDrawDesc::Slots(e);
    if (exact && std::fabs(x - d[0]) <= 1e-6 && std::fabs(y - d[1]) <= 1e-6) return 0.0;
    double fx = 0.0;
    double fy = 0.0;
    PickIntoFrame(x, y, d[0], d[1], d[4], fx, fy);
    double size = d[3];
    if (std::fabs(size + 1.0) <= 1e-6 && viewScale > 0.0) size = 8.0 / viewScale;
    size = std::fabs(size);
    const auto* symbol = static_cast<const KxSymbol*>(e->pResource);
    // A symbol without size shrinks to its base point; dividing by the size would give no number.
    if (size < 1e-12) return std::hypot(fx, fy);
    return KxDrawResources::GetSymbolMinDist(symbol, fx / size, fy / size) * size;
}

double KxDrawGeometry::GetDistToText(double x, double y, const tagDRAWDESC* e)
{
    double xs[6];
    double ys[6];
    GetCornersOfText(KxDrawDesc::Slots(e), static_cast<int>(e->nInfo), xs, ys);
    const int ring[5] = {0, 1, 2, 3, 0};
    std::vector<tagPOLYVERTEX> corners(5);
    double points[10];
    for (int i = 0; i < 5; ++i) {
        corners[static_cast<size_t>(i)].x = points[2 * i] = xs[ring[i]];
        corners[static_cast<size_t>(i)].y = points[2 * i + 1] = ys[ring[i]];
    }
    if (PtInPolyline(corners, x, y)) return 0.0;
    double best = kPickFar;
    PickSegmentRun(x, y, points, 5, 2, best, nullptr);
    return best;
}

double KxDrawGeometry::GetDistToImage(double x, double y, const tagDRAWDESC* e, double tolerance)
{
    const KxImage* image = KxDrawImages::Find(KxDrawDesc::ImageKey(e));
    const double* d = KxDrawDesc::Slots(e);
    const double size = std::fabs(d[2]);
    // Without its picture, or with pixels too small to be drawn, an image has no geometry to pick.
    if (!image || size < 1e-6) return kPickFar;
    double fx = 0.0;
    double fy = 0.0;
    PickIntoFrame(x, y, d[0], d[1], d[3], fx, fy);
    return image->GetMinDist(fx / size, fy / size, tolerance / size) * size;
}

double KxDrawGeometry::GetDistToSlope(double x, double y, const tagDRAWDESC* e, double /*viewScale*/)
{
    const double* d = KxDrawDesc::Slots(e);
    const auto i2 = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeI2Slot]);
    const auto ih = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeIHSlot]);
    double best = kPickFar;
    PickSegmentRun(x, y, d + KxDrawDesc::kSlopeLine1, e->nInfo, 3, best, nullptr);
    PickSegmentRun(x, y, d + i2 + 1, static_cast<std::int64_t>(d[i2]), 3, best, nullptr);
    const auto hatches = static_cast<std::int64_t>(d[ih]);
    for (std::int64_t h = 0; h < hatches; ++h)
        PickSegmentRun(x, y, d + ih + 1 + 6 * h, 2, 3, best, nullptr);
    return best;
}

double KxDrawGeometry::GetDistToElement(double x, double y, const tagDRAWDESC* e, double viewScale, double tolerance,
                                        int exact)
{
    switch (e->nType) {
    case kDrawPolyline:
    case kDrawArea:
        return GetDistToLine(x, y, KxDrawDesc::Slots(e), KxDrawDesc::VertexCount(e), nullptr);
    case kDrawSymbol:
        return GetDistToSymbol(x, y, e, viewScale, exact);
    case kDrawText:
        return GetDistToText(x, y, e);
    case kDrawImage:
    case kDrawWMS:
        return GetDistToImage(x, y, e, tolerance);
    case kDrawSlope:
        return GetDistToSlope(x, y, e, viewScale);
    default:
        return kPickFar;
    }
}
