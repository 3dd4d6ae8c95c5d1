/*
 * Computes scroll positions, scroll steps, zoom factors and focus parameters from plain numbers,
 * keeping no state between calls. For a zoom to a rectangle, ZoomRectFactor gives a factor, and
 * ZoomRectScroll gives the scroll position that centres the rectangle at a given factor. The focus
 * functions choose shifts to go with new scales, so that a point keeps its place or a box is
 * filled around its centre.
 */
#include "engine/KxViewNavigation.h"

#include "engine/KxViewMapping.h"
#include "geometry/KxRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

int KxViewNavigation::BarScale(QSize total)
{
    // Adding 1 keeps the scale from being 0 and the total divided by it below kMaxBarUnits.
    return std::max(total.width() / kMaxBarUnits + 1, total.height() / kMaxBarUnits + 1);
}

void KxViewNavigation::DefaultSteps(QSize total, QSize* page, QSize* line)
{
    if (page->width() == 0) page->setWidth(total.width() / 10);
    if (page->height() == 0) page->setHeight(total.height() / 10);
    if (line->width() == 0) line->setWidth(page->width() / 10);
    if (line->height() == 0) line->setHeight(page->height() / 10);
}

int KxViewNavigation::ClampScroll(int position, int total, int client)
{
    if (total <= client) return position;
    // The total exceeds the client here, so last is at least 2 and the range given to std::clamp
    // is valid.
    const int last = total - client + 1;
    return std::clamp(position, 0, last);
}

bool KxViewNavigation::ScrollStep(int code, int extent, int* step)
{
    const int page = extent * 8 / 10;
    // A line is a twentieth of a page: an extent of 500 gives 400 and 20.
    const int line = extent * 8 / 200;
    switch (code) {
    case kLineUp:
        *step = -line;
        return true;
    case kLineDown:
        *step = line;
        return true;
    case kPageUp:
        *step = -page;
        return true;
    case kPageDown:
        *step = page;
        return true;
    default:
        *step = 0;
        return false;
    }
}

namespace
{
/// value x factor + 0.5 is a finite whole number strictly inside the 32-bit range.
bool NavigationFitsInt32(double value, double factor)
{
    const double v = value * factor + 0.5;
    return std::isfinite(v) && v > double(std::numeric_limits<int>::min()) &&
           v < double(std::numeric_limits<int>::max());
}
} // namespace

int KxViewNavigation::FitsDeviceRange(const KxRect& extents, double pixelPerCm, double xZoom, double yZoom)
{
    const double fx = pixelPerCm * xZoom;
    const double fy = pixelPerCm * yZoom;
    // The sizes are tested besides the edges because edges at -2e9 and 2e9 pixels each fit while
    // their distance of 4e9 does not.
    const bool ok = NavigationFitsInt32(extents.left, fx) && NavigationFitsInt32(extents.right, fx) &&
                    NavigationFitsInt32(extents.Width(), fx) && NavigationFitsInt32(extents.bottom, fy) &&
                    NavigationFitsInt32(extents.top, fy) && NavigationFitsInt32(extents.Height(), fy);
    return ok ? 1 : 0;
}

QRect KxViewNavigation::SpanRect(QPoint p1, QPoint p2)
{
    // Right and bottom are exclusive as in a window rectangle: width() is the pixel distance of the points.
    return QRect(QPoint(std::min(p1.x(), p2.x()), std::min(p1.y(), p2.y())),
                 QPoint(std::max(p1.x(), p2.x()) - 1, std::max(p1.y(), p2.y()) - 1));
}

double KxViewNavigation::ZoomRectFactor(int clientWidth, int clientHeight, const QRect& rect)
{
    // 0 means that no zoom can be formed; it also keeps the divisions below from meeting a zero
    // size.
    if (rect.width() < 1 || rect.height() < 1 || clientWidth < 1 || clientHeight < 1) return 0.0;
    return std::min(double(clientWidth) / rect.width(), double(clientHeight) / rect.height());
}

QPoint KxViewNavigation::ZoomRectScroll(int clientWidth, int clientHeight, const QRect& rect, QPoint scroll,
                                        double oldFactorX, double oldFactorY, double factor, double oldLeft,
                                        double oldTop, double newLeft, double newTop)
{
    // The rectangle's centre in device pixels is rescaled to the new factor, then half the client
    // is taken off to centre it. Centre 300, factor 10 to 20 and client 400 give 600 - 200 = 400.
    // The last term follows a moved plan origin; its sign is reversed for y, which grows upwards
    // in the plan.
    const double x = (rect.width() / 2 + scroll.x() + rect.left()) * factor / oldFactorX - clientWidth / 2 +
                     (oldLeft - newLeft) * factor;
    const double y = (rect.height() / 2 + scroll.y() + rect.top()) * factor / oldFactorY - clientHeight / 2 +
                     (newTop - oldTop) * factor;
    return QPoint(KxViewMapping::ToDevice(x), KxViewMapping::ToDevice(y));
}

KxFocusParams KxViewNavigation::ZoomFocus(const KxFocusParams& focus, double px, double py, double scaleRatioX,
                                          double scaleRatioY)
{
    KxFocusParams result = focus;
    result.scaleX = scaleRatioX * focus.scaleX;
    result.scaleY = scaleRatioY * focus.scaleY;
    // The shift takes up the change of scale at (px, py), so this point stays in place: at
    // rotation 0 and px = 3, scale 2 to 4 adds -6, and 4 x 3 - 6 equals 2 x 3.
    const double f = (focus.scaleX - result.scaleX) * px;
    const double g = (focus.scaleY - result.scaleY) * py;
    const double r = focus.rotation / 57.2957795;
    result.shiftX = f * std::cos(r) + focus.shiftX - g * std::sin(r);
    result.shiftY = f * std::sin(r) + focus.shiftY + g * std::cos(r);
    return result;
}

bool KxViewNavigation::FitFocusToRect(const KxRect& box, const KxRect& rect, int mode, KxFocusParams* focus)
{
    // Mode 1 fits the width only and mode 2 the height only; the axis left out keeps its shift and
    // scale.
    const bool fitX = mode != 2;
    const bool fitY = mode != 1;
    if (fitX && !(rect.Width() > 0.0 && box.Width() > 0.0)) return false;
    if (fitY && !(rect.Height() > 0.0 && box.Height() > 0.0)) return false;
    double sx = fitX ? box.Width() / rect.Width() : focus->scaleX;
    double sy = fitY ? box.Height() / rect.Height() : focus->scaleY;
    if (mode == 0) sx = sy = std::min(sx, sy);
    const KxPoint cb = box.Center();
    const KxPoint cr = rect.Center();
    if (fitX) {
        // Puts the scaled centre of rect on the centre of box: centres 10 and 4 with scale 2 give
        // shift 2. The rotation does not enter, so the centres meet only when it is 0.
        focus->shiftX = cb.x - cr.x * sx;
        focus->scaleX = sx;
    }
    if (fitY) {
        focus->shiftY = cb.y - cr.y * sy;
        focus->scaleY = sy;
    }
    return true;
}

bool KxViewNavigation::FitFocusToCorners(const KxRect& box, const double x[3], const double y[3], KxFocusParams* focus)
{
    // The corners must come in order around the rectangle: 0 to 1 and 1 to 2 are its sides, and 0
    // and 2 lie on a diagonal whose middle is the centre.
    const double w = std::hypot(x[1] - x[0], y[1] - y[0]);
    const double h = std::hypot(x[2] - x[1], y[2] - y[1]);
    if (!(w > 0.0 && h > 0.0 && box.Width() > 0.0 && box.Height() > 0.0)) return false;
    const double s = std::min(box.Width() / w, box.Height() / h);
    const double cx = (x[0] + x[2]) / 2;
    const double cy = (y[0] + y[2]) / 2;
    const double r = focus->rotation / 57.2957795;
    const KxPoint cb = box.Center();
    // The rotation is read from focus and must be set before the call; the centre is scaled and
    // turned by it before the shift is formed.
    focus->shiftX = cb.x - (std::cos(r) * s * cx - std::sin(r) * s * cy);
    focus->shiftY = cb.y - (std::sin(r) * s * cx + std::cos(r) * s * cy);
    focus->scaleX = s;
    focus->scaleY = s;
    return true;
}
