// KxViewMapping: plan <-> device <-> client conversions, the focus transformation and the fit zoom.

#include "engine/KxViewMapping.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Degrees per radian as the drawing engine uses it.
constexpr double kMappingDegPerRad = 57.2957795;
} // namespace

int KxViewMapping::ToDevice(double value)
{
    // std::clamp lets NaN through, and converting NaN to int is undefined.
    if (std::isnan(value)) return 0;
    // Clamping before the conversion keeps the result inside the int range. 2.4 gives 2 and 2.6
    // gives 3, while -1.2 becomes -0.7 and then 0.
    const double clamped = std::clamp(value, -kDeviceLimit, kDeviceLimit) + 0.5;
    return static_cast<int>(std::trunc(clamped));
}

// Scales first, then rotates, then shifts. With scales 2, rotation 90 and shift (10, 0), the point
// (3, 0) goes to (6, 0), (0, 6) and finally (10, 6).
void KxViewMapping::FocusToFrame(double x, double y, double* fx, double* fy) const
{
    const double r = m_dFocusRotation / kMappingDegPerRad;
    const double c = std::cos(r);
    const double s = std::sin(r);
    *fx = x * m_dFocusScaleX * c - y * m_dFocusScaleY * s + m_dFocusShiftX;
    *fy = x * m_dFocusScaleX * s + y * m_dFocusScaleY * c + m_dFocusShiftY;
}

// Undoes the steps of FocusToFrame in reverse order: shift, rotation, scales. Neither scale may be
// 0, as both are divisors.
void KxViewMapping::FrameToFocus(double fx, double fy, double* x, double* y) const
{
    const double r = m_dFocusRotation / kMappingDegPerRad;
    const double c = std::cos(r);
    const double s = std::sin(r);
    const double dx = fx - m_dFocusShiftX;
    const double dy = fy - m_dFocusShiftY;
    *x = (dx * c + dy * s) / m_dFocusScaleX;
    *y = (dy * c - dx * s) / m_dFocusScaleY;
}

QPoint KxViewMapping::PlanToPixel(double x, double y, int focus) const
{
    double fx = x;
    double fy = y;
    if (focus) FocusToFrame(x, y, &fx, &fy);
    return {ToDevice((fx - m_dPlanLeft) * m_xCmToPixelFact), ToDevice((m_dPlanTop - fy) * m_yCmToPixelFact)};
}

QPoint KxViewMapping::PlanToClient(double x, double y, int focus) const
{
    return PlanToPixel(x, y, focus) - m_ptScrollPos;
}

void KxViewMapping::PixelToPlan(const QPoint& device, double* x, double* y, int focus) const
{
    // HasFactor looks at the x factor only; ApplyZoom gives both factors the same value, so this
    // guards both divisions below.
    if (!HasFactor()) {
        *x = kNotSet;
        *y = kNotSet;
        return;
    }
    const double fx = device.x() / m_xCmToPixelFact + m_dPlanLeft;
    const double fy = m_dPlanTop - device.y() / m_yCmToPixelFact;
    if (focus) {
        FrameToFocus(fx, fy, x, y);
        return;
    }
    *x = fx;
    *y = fy;
}

void KxViewMapping::ClientToPlan(const QPoint& client, double* x, double* y, int focus) const
{
    PixelToPlan(client + m_ptScrollPos, x, y, focus);
}

double KxViewMapping::GetPlanTolerance(const QPoint& client, int tolPixels, int focus) const
{
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    ClientToPlan(client, &x1, &y1, focus);
    ClientToPlan(client + QPoint(tolPixels, 0), &x2, &y2, focus);
    // Under a rotated focus a step to the right changes both plan coordinates, hence the distance
    // instead of x2 - x1. While no factor is computed both points are kNotSet and the tolerance is
    // 0.
    return std::hypot(x2 - x1, y2 - y1);
}

KxRect KxViewMapping::GetVisibleRect(int left, int top, int right, int bottom) const
{
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    // Plan y grows upwards, so the client's lower left corner has the smallest plan coordinates
    // and its upper right corner the largest.
    ClientToPlan(QPoint(left, bottom), &x1, &y1, 0);
    ClientToPlan(QPoint(right, top), &x2, &y2, 0);
    return KxRect(x1, y1, x2, y2);
}

void KxViewMapping::GetViewTransform(double view[5], double marginX, double marginY) const
{
    double x = 0.0;
    double y = 0.0;
    // The margins are frame-sheet centimetres, so they must be added before the point is carried
    // into the child sheet.
    FrameToFocus(m_dPlanLeft - marginX, m_dPlanTop + marginY, &x, &y);
    view[0] = x;
    view[1] = y;
    view[2] = m_dFocusScaleX * m_xCmToPixelFact;
    view[3] = m_dFocusScaleY * m_yCmToPixelFact;
    view[4] = m_dFocusRotation;
}

void KxViewMapping::ApplyZoom()
{
    m_xCmToPixelFact = m_dPixelPerCm * m_xZoom;
    m_yCmToPixelFact = m_dPixelPerCm * m_xZoom;
}

void KxViewMapping::ResetFocus()
{
    m_dFocusShiftX = 0.0;
    m_dFocusShiftY = 0.0;
    m_dFocusScaleX = 1.0;
    m_dFocusScaleY = 1.0;
    m_dFocusRotation = 0.0;
}

int KxViewMapping::ChangeFocus(double shiftX, double shiftY, double scaleX, double scaleY, double rotation)
{
    // The tolerances keep rounding differences from being reported as a new focus.
    if (std::fabs(shiftX - m_dFocusShiftX) <= 1e-5 && std::fabs(shiftY - m_dFocusShiftY) <= 1e-5 &&
        std::fabs(scaleX - m_dFocusScaleX) <= 1e-7 && std::fabs(scaleY - m_dFocusScaleY) <= 1e-7)
        return 0;
    m_dFocusShiftX = shiftX;
    m_dFocusShiftY = shiftY;
    m_dFocusScaleX = scaleX;
    m_dFocusScaleY = scaleY;
    m_dFocusRotation = rotation;
    return 1;
}

KxRect KxViewMapping::AddViewMargin(const KxRect& extents)
{
    KxRect box(extents);
    // The lower limit of 2 holds until width and height add up to 20: a 10 x 5 box gets 2 instead
    // of 1.75, a 100 x 60 box gets 9.
    const double margin = std::max(2.0, (box.Width() + box.Height()) * 0.05 + 1.0);
    box.InflateRect(margin, margin);
    return box;
}

double KxViewMapping::FitZoom(int clientWidth, int clientHeight, double pixelPerCm, const KxRect& extents)
{
    if (pixelPerCm <= 0.0 || extents.Width() <= 0.0 || extents.Height() <= 0.0) return 0.0;
    // A client of 800 x 600 at 40 pixels per cm is 20 x 15 cm; extents of 10 x 10 give 2 and 1.5,
    // and the smaller one shows them whole.
    const double zx = clientWidth / pixelPerCm / extents.Width();
    const double zy = clientHeight / pixelPerCm / extents.Height();
    return std::min(zx, zy);
}
