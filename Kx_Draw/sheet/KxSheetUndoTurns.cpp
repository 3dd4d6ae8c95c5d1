#include "sheet/KxSheetUndo.h"

#include "drawing/KxDrawDesc.h"

#include <cmath>
#include <numbers>

// ---- Turns of single elements ------------------------------------------------------------------------------

namespace kxsheetturn
{
/// An angle in degrees brought into 0 .. 360.
double Cyclic(double angle)
{
    const double a = std::fmod(angle, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

/// True for a two-digit text alignment 11 .. 33 with both digits 1 .. 3.
bool BoxCode(int code)
{
    return code / 10 >= 1 && code / 10 <= 3 && code % 10 >= 1 && code % 10 <= 3;
}
} // namespace kxsheetturn

void KxSheetUndo::RotateSymbol(tagDRAWDESC* e, double angle)
{
    if (!e || e->nType != kDrawSymbol) return;
    double* d = KxDrawDesc::Slots(e);
    d[4] = kxsheetturn::Cyclic(d[4] + angle);
}

void KxSheetUndo::RotatePattern(tagDRAWDESC* e, double angle)
{
    if (!e || e->nType != kDrawArea) return;
    double* d = KxDrawDesc::Slots(e);
    const std::int64_t slot = 4 * KxDrawDesc::VertexCount(e) + 4;
    d[slot] = kxsheetturn::Cyclic(d[slot] + angle);
}

void KxSheetUndo::RotateImage(tagDRAWDESC* e, double angle, int fixedImages)
{
    if (!e || e->nType != kDrawImage) return;
    if ((e->nInfo & kImageFixed) && !fixedImages) return;
    double* d = KxDrawDesc::Slots(e);
    d[3] = kxsheetturn::Cyclic(d[3] + angle);
}

void KxSheetUndo::RotateText(tagDRAWDESC* e, int alignment, double angle)
{
    using namespace KxDrawDesc;
    if (!e || e->nType != kDrawText) return;
    double* d = Slots(e);
    const int own = static_cast<int>(e->nInfo);
    if (alignment > 0 && alignment != own && kxsheetturn::BoxCode(alignment) && kxsheetturn::BoxCode(own)) {
        // The anchor of the alignment in the box: base corner plus half steps along its width and height; the
        // reference point turns about it, which is the turn of the text about that anchor.
        double xs[6];
        double ys[6];
        GetCornersOfText(d, own, xs, ys);
        const double c = alignment % 10 - 1;
        const double r = alignment / 10 - 1;
        const double ax = xs[4] + (c * (xs[5] - xs[4]) + r * (xs[3] - xs[4])) / 2.0;
        const double ay = ys[4] + (c * (ys[5] - ys[4]) + r * (ys[3] - ys[4])) / 2.0;
        const double cs = std::cos(angle * std::numbers::pi / 180.0);
        const double sn = std::sin(angle * std::numbers::pi / 180.0);
        const double dx = d[0] - ax;
        const double dy = d[1] - ay;
        d[0] = ax + cs * dx - sn * dy;
        d[1] = ay + sn * dx + cs * dy;
    }
    d[kTextAngle] = kxsheetturn::Cyclic(d[kTextAngle] + angle);
    d[kTextOutline] = kNotComputed;
}
