// KxDrawTransforms: turning, moving and scaling single elements in place, scaling their size attributes
// (symbol size, text height, pixel size, line and pattern factors, gap values), and testing and clearing gaps.
//
// Every point of an element is reached the same way for all transforms: the stored vertices of polylines
// and areas (arc points included; bulges are ratios and survive turning, moving and equal scaling), the
// insertion point of symbols, texts and images, a text's reference point, and every point of a slope's
// border lines and hatch lines.
#include "drawing/KxDrawTransforms.h"

#include "drawing/KxDrawBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
/// Degrees per radian, as the drawing store converts angles.
constexpr double kDrawTransformDegree = 57.2957795;

/// Slots of an area after its vertices: line factor, outline flag, pattern, pattern factor, pattern angle.
std::int64_t DrawTransformPatternFactorSlot(const tagDRAWDESC* e)
{
    return 4 * KxDrawDesc::VertexCount(e) + 3;
}

std::int64_t DrawTransformPatternAngleSlot(const tagDRAWDESC* e)
{
    return 4 * KxDrawDesc::VertexCount(e) + 4;
}

/// True for elements that a transform leaves alone: web-map images always, fixed images unless they are
/// to be moved as well.
bool DrawTransformHeld(const tagDRAWDESC* e, int moveFixedImage)
{
    if (e->nType == kDrawWMS) return true;
    return e->nType == kDrawImage && (e->nInfo & kImageFixed) && !moveFixedImage;
}

bool DrawTransformOutlineComputed(const double* d)
{
    return d[KxDrawDesc::kTextOutline] != KxDrawDesc::kNotComputed;
}

/// Calls f(p) with the address of x (y and z follow) of every point of a slope: both border lines and both
/// ends of every hatch line.
template <class F> void DrawTransformSlopePoints(tagDRAWDESC* e, F f)
{
    using namespace KxDrawDesc;
    double* d = Slots(e);
    const std::int64_t v1 = e->nInfo;
    for (std::int64_t i = 0; i < v1; ++i)
        f(d + kSlopeLine1 + 3 * i);
    const auto i2 = static_cast<std::int64_t>(d[kSlopeI2Slot]);
    const auto v2 = static_cast<std::int64_t>(d[i2]);
    for (std::int64_t i = 0; i < v2; ++i)
        f(d + i2 + 1 + 3 * i);
    const auto ih = static_cast<std::int64_t>(d[kSlopeIHSlot]);
    const auto hatchPoints = 2 * static_cast<std::int64_t>(d[ih]);
    for (std::int64_t i = 0; i < hatchPoints; ++i)
        f(d + ih + 1 + 3 * i);
}

/// Calls f(p, withZ) for every point of the element (a text's reference point included); images have no
/// height, web-map images give no point.
template <class F> void DrawTransformEachPoint(tagDRAWDESC* e, F f)
{
    using namespace KxDrawDesc;
    double* d = Slots(e);
    switch (e->nType) {
    case kDrawPolyline:
    case kDrawArea:
        for (std::int64_t i = 0, v = VertexCount(e); i < v; ++i)
            f(d + 4 * i, true);
        break;
    case kDrawSymbol:
        f(d, true);
        break;
    case kDrawText:
        f(d, true);
        f(d + kTextRefX, true);
        break;
    case kDrawImage:
        f(d, false);
        break;
    case kDrawSlope:
        DrawTransformSlopePoints(e, [&f](double* p) { f(p, true); });
        break;
    default:
        break;
    }
}

/// Removes the arc table of a polyline or area in place: the arc points stay as plain vertices and the
/// text-slot count with the text moves up over the triples, so that the record stays consistent.
void DrawTransformDropArcs(tagDRAWDESC* e)
{
    using namespace KxDrawDesc;
    const std::int64_t arcs = BulgeCount(e);
    if (arcs <= 0) return;
    const std::int64_t v = VertexCount(e);
    double* d = Slots(e);
    const std::int64_t countSlot = BulgeCountSlot(e->nType, v);
    const std::int64_t textCountSlot = TextCountSlot(e->nType, v, arcs);
    const auto textSlots = static_cast<std::int64_t>(d[textCountSlot]);
    const std::size_t tailBytes = 8 + 2 * static_cast<std::size_t>(textSlots > 0 ? textSlots : 0);
    std::memmove(d + countSlot + 1, d + textCountSlot, tailBytes);
    d[countSlot] = 0.0;
}

/// The first line of a text's box: its base line starts at (bx, by), runs along (wx, wy) and the line's
/// height is (hx, hy).
struct DrawTransformTextFrame
{
    double bx;
    double by;
    double wx;
    double wy;
    double hx;
    double hy;
};

/// True for the two-digit alignment codes that name a point of the box (tens and units 1 to 3).
bool DrawTransformIsBoxCode(int code)
{
    return code / 10 >= 1 && code / 10 <= 3 && code % 10 >= 1 && code % 10 <= 3;
}

/// The first line of the text box for the alignment code, computed without device and font (the cached
/// outline when it is computed, else the estimate).
DrawTransformTextFrame DrawTransformFrameOfText(const tagDRAWDESC* e, int align)
{
    double xs[6];
    double ys[6];
    KxDrawBase::GetCornersOfText(KxDrawDesc::Slots(e), align, xs, ys);
    return {xs[4], ys[4], xs[5] - xs[4], ys[5] - ys[4], xs[3] - xs[4], ys[3] - ys[4]};
}

/// The point of the alignment code on the first line of the frame.
void DrawTransformPointOfCode(const DrawTransformTextFrame& frame, int code, double* x, double* y)
{
    const double along = (code % 10 - 1) / 2.0;
    const double across = (code / 10 - 1) / 2.0;
    *x = frame.bx + along * frame.wx + across * frame.hx;
    *y = frame.by + along * frame.wy + across * frame.hy;
}

void DrawTransformScaleGaps(tagDRAWDESC* e, double factor)
{
    double* d = KxDrawDesc::Slots(e);
    for (std::int64_t i = 0, v = KxDrawDesc::VertexCount(e); i < v; ++i)
        d[4 * i + 3] *= factor;
}
} // namespace

void KxDrawTransforms::RotateBaseElement(tagDRAWDESC* e, double cx, double cy, double angle, int turnOwnAngle,
                                         int moveFixedImage)
{
    using namespace KxDrawDesc;
    if (!e || DrawTransformHeld(e, moveFixedImage)) return;
    const double c = std::cos(angle / kDrawTransformDegree);
    const double s = std::sin(angle / kDrawTransformDegree);
    const auto turn = [&](double& x, double& y) {
        const double dx = x - cx;
        const double dy = y - cy;
        x = cx + c * dx - s * dy;
        y = cy + s * dx + c * dy;
    };
    DrawTransformEachPoint(e, [&turn](double* p, bool) { turn(p[0], p[1]); });
    double* d = Slots(e);
    switch (e->nType) {
    case kDrawSymbol:
        if (turnOwnAngle) d[4] += angle;
        break;
    case kDrawText:
        if (turnOwnAngle) d[kTextAngle] += angle;
        if (DrawTransformOutlineComputed(d))
            for (int k = 0; k < 6; ++k)
                turn(d[kTextOutline + k], d[kTextOutline + 6 + k]);
        break;
    case kDrawArea:
        if (turnOwnAngle) d[DrawTransformPatternAngleSlot(e)] += angle;
        break;
    case kDrawImage:
        d[3] += angle;
        break;
    default:
        break;
    }
}

void KxDrawTransforms::ShiftElement(tagDRAWDESC* e, double dx, double dy, double dz, int moveFixedImage,
                                    int keepTextReference)
{
    using namespace KxDrawDesc;
    if (!e || DrawTransformHeld(e, moveFixedImage)) return;
    double* d = Slots(e);
    switch (e->nType) {
    case kDrawSlope:
        ShiftSlope(e, dx, dy, dz);
        return;
    case kDrawImage:
        d[0] += dx;
        d[1] += dy;
        return;
    case kDrawText: {
        // A reference point of its own (or the decimal point's) stays when the text is moved alone.
        const bool onInsertion = std::fabs(d[kTextRefX] - d[0]) <= 1e-5 && std::fabs(d[kTextRefX + 1] - d[1]) <= 1e-5;
        if (!keepTextReference || (e->nInfo != 10 && onInsertion)) {
            d[kTextRefX] += dx;
            d[kTextRefX + 1] += dy;
            d[kTextRefX + 2] += dz;
        }
        if (DrawTransformOutlineComputed(d))
            for (int k = 0; k < 6; ++k) {
                d[kTextOutline + k] += dx;
                d[kTextOutline + 6 + k] += dy;
            }
        break;
    }
    default:
        break;
    }
    const auto add = [&](double* p) {
        p[0] += dx;
        p[1] += dy;
        p[2] += dz;
    };
    if (IsLine(e->nType))
        for (std::int64_t i = 0, v = VertexCount(e); i < v; ++i)
            add(d + 4 * i);
    else if (e->nType == kDrawSymbol || e->nType == kDrawText)
        add(d);
}

void KxDrawTransforms::ShiftSlope(tagDRAWDESC* e, double dx, double dy, double dz)
{
    if (!e || e->nType != kDrawSlope) return;
    DrawTransformSlopePoints(e, [&](double* p) {
        p[0] += dx;
        p[1] += dy;
        p[2] += dz;
    });
}

void KxDrawTransforms::ScaleElement(tagDRAWDESC* e, double factor)
{
    ScaleElement(e, factor, factor, 1.0, 0.0, 0.0, 0.0, 0, 0);
}

void KxDrawTransforms::ScaleElement(tagDRAWDESC* e, double sx, double sy, double sz, double cx, double cy,
                                    double axesAngle, int moveFixedImage, int scaleSizes)
{
    using namespace KxDrawDesc;
    if (!e || DrawTransformHeld(e, moveFixedImage)) return;
    // Arcs do not survive unequal scaling; their chord points do.
    if (IsLine(e->nType) && std::fabs(sx - sy) > 1e-6) DrawTransformDropArcs(e);
    const double c = std::cos(axesAngle);
    const double s = std::sin(axesAngle);
    double* d = Slots(e);
    const double oldX = d[0];
    const double oldY = d[1];
    DrawTransformEachPoint(e, [&](double* p, bool withZ) {
        const double x = p[0] - cx;
        const double y = p[1] - cy;
        const double u = sx * (x * c - y * s);
        const double t = sy * (y * c + x * s);
        p[0] = cx + u * c + t * s;
        p[1] = cy + t * c - u * s;
        if (withZ) p[2] *= sz;
    });
    // The text keeps its size and angle here, so its cached outline moves with the insertion point.
    if (e->nType == kDrawText && DrawTransformOutlineComputed(d))
        for (int k = 0; k < 6; ++k) {
            d[kTextOutline + k] += d[0] - oldX;
            d[kTextOutline + 6 + k] += d[1] - oldY;
        }
    if (!scaleSizes) return;
    switch (e->nType) {
    case kDrawPolyline:
        ScaleLine(e, sx);
        break;
    case kDrawSymbol:
        ScaleSymbol(e, sx);
        break;
    case kDrawText:
        ScaleText(e, 0, sx);
        break;
    case kDrawArea:
        ScaleArea(e, sx);
        break;
    case kDrawImage:
        ScaleImage(e, sx, moveFixedImage);
        break;
    default:
        break;
    }
}

void KxDrawTransforms::ScaleSymbol(tagDRAWDESC* e, double factor)
{
    if (!e || e->nType != kDrawSymbol) return;
    double& size = KxDrawDesc::Slots(e)[3];
    size = std::fabs(factor * size);
}

void KxDrawTransforms::ScaleText(tagDRAWDESC* e, int align, double factor)
{
    using namespace KxDrawDesc;
    if (!e || e->nType != kDrawText) return;
    double* d = Slots(e);
    const int own = static_cast<int>(e->nInfo);
    // The point of `align` stays: move the insertion point there, scale, and go back to the own code.
    const bool anchored = align != own && DrawTransformIsBoxCode(align) && DrawTransformIsBoxCode(own);
    if (anchored) DrawTransformPointOfCode(DrawTransformFrameOfText(e, own), align, &d[0], &d[1]);
    d[kTextHeight] *= std::fabs(factor);
    d[kTextOutline] = kNotComputed;
    if (anchored) DrawTransformPointOfCode(DrawTransformFrameOfText(e, align), own, &d[0], &d[1]);
}

void KxDrawTransforms::ScaleImage(tagDRAWDESC* e, double factor, int moveFixedImage)
{
    if (!e || e->nType != kDrawImage || DrawTransformHeld(e, moveFixedImage)) return;
    KxDrawDesc::Slots(e)[2] *= std::fabs(factor);
}

void KxDrawTransforms::ScaleLine(tagDRAWDESC* e, double factor)
{
    if (!e || !KxDrawDesc::IsLine(e->nType)) return;
    DrawTransformScaleGaps(e, std::fabs(factor));
    KxDrawDesc::Slots(e)[KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(e))] *= std::fabs(factor);
}

void KxDrawTransforms::ScaleArea(tagDRAWDESC* e, double factor)
{
    if (!e || e->nType != kDrawArea) return;
    DrawTransformScaleGaps(e, std::fabs(factor));
    KxDrawDesc::Slots(e)[DrawTransformPatternFactorSlot(e)] *= std::fabs(factor);
}

int KxDrawTransforms::HasGaps(const tagDRAWDESC* e)
{
    using namespace KxDrawDesc;
    if (!e) return 0;
    const double* d = Slots(e);
    if (e->nType == kDrawText) return d[kTextRefGap] > 0.0 ? 1 : 0;
    if (!IsLine(e->nType)) return 0;
    for (std::int64_t i = 0, v = VertexCount(e); i < v; ++i)
        if (d[4 * i + 3] > 0.0) return 1;
    return 0;
}

void KxDrawTransforms::RemoveGapsOfElement(tagDRAWDESC* e)
{
    using namespace KxDrawDesc;
    if (!e) return;
    double* d = Slots(e);
    if (e->nType == kDrawText) d[kTextRefGap] = 0.0;
    if (e->nType != kDrawPolyline) return;
    for (std::int64_t i = 0, v = VertexCount(e); i < v; ++i)
        d[4 * i + 3] = 0.0;
}
