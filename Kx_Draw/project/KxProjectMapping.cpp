// KxProjectMapping: plan <-> workspace <-> client mapping, fit, zoom and scroll arithmetic of project views.

#include "project/KxProjectMapping.h"

#include <algorithm>
#include <climits>
#include <cmath>

int KxProjectMapping::ToDevice(double value)
{
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::trunc(std::clamp(value, -kDeviceLimit, kDeviceLimit) + 0.5));
}

void KxProjectMapping::WorkspaceToUtm(const QPoint& workspace, double* x, double* y) const
{
    // Guards the divisions below while no scale has been set.
    if (m_dPixelX < kNoScale || m_dPixelY < kNoScale) {
        *x = 0.0;
        *y = 0.0;
        return;
    }
    *x = workspace.x() / m_dPixelX + m_dOrgX;
    *y = m_dOrgY - workspace.y() / m_dPixelY;
}

void KxProjectMapping::ClientToUtm(const QPoint& client, double* x, double* y) const
{
    WorkspaceToUtm(client + m_ptScroll, x, y);
}

QPoint KxProjectMapping::UtmToWorkspace(double x, double y) const
{
    // The y difference is reversed because plan y grows northwards and pixels grow downwards.
    return QPoint(ToDevice((x - m_dOrgX) * m_dPixelX), ToDevice((m_dOrgY - y) * m_dPixelY));
}

QPoint KxProjectMapping::UtmToClient(double x, double y) const
{
    const QPoint workspace = UtmToWorkspace(x, y);
    const auto shifted = [](int position, int scroll) {
        const long long limit = static_cast<long long>(kDeviceLimit);
        // The subtraction is done in 64 bits: a position of 2^30 with a scroll of -2^30 would
        // already overflow an int.
        return int(std::clamp<long long>((long long)position - scroll, -limit, limit));
    };
    return QPoint(shifted(workspace.x(), m_ptScroll.x()), shifted(workspace.y(), m_ptScroll.y()));
}

KxRect KxProjectMapping::ClientToUtmRect(const QRect& client) const
{
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    ClientToUtm(client.topLeft(), &x1, &y2);
    // QRect's right() and bottom() are the last pixels inside, so 1 is added to reach the outer
    // edge: a width of 100 from 0 has right() 99. The top edge yields the larger y, which is why
    // y2 is filled first.
    ClientToUtm(QPoint(client.right() + 1, client.bottom() + 1), &x2, &y1);
    return KxRect(x1, y1, x2, y2);
}

void KxProjectMapping::SetClientSize(int cx, int cy)
{
    m_rcClient = QRect(0, 0, std::max(cx, 0), std::max(cy, 0));
}

void KxProjectMapping::SetScales(double scale)
{
    m_dScaleX = m_dScaleY = scale;
    // The pixel scale is pixels per plan metre; the default m_dScreenPixel at scale 0.01 gives
    // about 37.8.
    m_dPixelX = m_dPixelY = m_dScreenPixel * scale;
}

KxRect KxProjectMapping::WidenedExtent(const KxRect& area)
{
    KxRect widened = area;
    // Written as a negated comparison so that a NaN width is widened too.
    if (!(widened.Width() >= kMinExtent)) widened.InflateRect(kMinExtent / 2, 0.0);
    if (!(widened.Height() >= kMinExtent)) widened.InflateRect(0.0, kMinExtent / 2);
    return widened;
}

// Centres the area unless that would push its west or north edge out of the workspace, which
// starts at pixel 0. For a client 800 wide and p = 2, an area 0 to 100 gives 50 - 200 = -150; an
// area 0 to 1000 gives 300, which min reduces to 0. p must not be zero.
void KxProjectMapping::PlaceOrigin(const KxRect& area, double p)
{
    const KxPoint centre = area.Center();
    m_dOrgX = std::min(area.left, centre.x - (m_rcClient.left() + m_rcClient.left() + m_rcClient.width()) / 2 / p);
    m_dOrgY = std::max(area.top, centre.y + (m_rcClient.top() + m_rcClient.top() + m_rcClient.height()) / 2 / p);
}

int KxProjectMapping::Fit(const KxRect& area, const KxRect& points, long long pointCount, double aveSymbol)
{
    const int cw = m_rcClient.width();
    const int ch = m_rcClient.height();
    if (cw < 1 || ch < 1 || area.IsRectEmpty()) return 0;
    m_rcArea = WidenedExtent(area);
    // The tighter axis decides, so the whole extent is visible on both.
    const double scale = std::min(cw / m_dScreenPixel / m_rcArea.Width(), ch / m_dScreenPixel / m_rcArea.Height());
    SetScales(scale);
    PlaceOrigin(m_rcArea, m_dPixelX);

    double pw = points.IsRectEmpty() ? 0.0 : points.Width();
    double ph = points.IsRectEmpty() ? 0.0 : points.Height();
    // A single point or a straight row has no usable side here; the area's side replaces it and
    // keeps the division finite. The resulting scale is only stored, not applied.
    if (pw < kMinExtent) pw = m_rcArea.Width();
    if (ph < kMinExtent) ph = m_rcArea.Height();
    m_dFitScale = std::min(ch / m_dScreenPixel / ph, cw / m_dScreenPixel / pw);

    const double n = std::clamp(double(pointCount), 100.0, 10000.0);
    const double a = aveSymbol < 1e-5 ? 0.1 : aveSymbol;
    // The root is the mean spacing of the symbols in pixels. A client of 800 x 800 with 100 points
    // gives 80, and with symbol size 2 the density is 80 * 100 / 2 / 3779.5, about 1.06; values
    // above 2 are cut.
    m_dDensity = std::min(2.0, std::sqrt(double(cw) * ch / n) * 100.0 / a / m_dScreenPixel);
    return 1;
}

void KxProjectMapping::SetScrollSizes(const QSize& total, const QSize& page, const QSize& line)
{
    m_sizeTotal = total;
    // A total of 100000 gives 100000 / 32000 + 1 = 4, so the bar range becomes 25000. The larger
    // axis sets the divisor for both.
    m_BarScale = std::max(total.width() / 32000 + 1, total.height() / 32000 + 1);
    m_sizePage =
        QSize(page.width() ? page.width() : total.width() / 10, page.height() ? page.height() : total.height() / 10);
    m_sizeLine = QSize(line.width() ? line.width() : m_sizePage.width() / 10,
                       line.height() ? line.height() : m_sizePage.height() / 10);
}

int KxProjectMapping::LayoutWorkspace(const KxRect& area)
{
    if (std::fabs(m_dPixelX) < 1e-10 || std::fabs(m_dPixelY) < 1e-10 || area.IsRectEmpty()) return 0;
    m_rcArea = area;
    // Adds the margin west of the area again on its east side. Area 0 to 100 with origin -150 and
    // p = 2 gives (100 + 300) * 2 = 800 pixels.
    const double cx = std::max(1.0, (area.left + area.right - 2 * m_dOrgX) * m_dPixelX) + 0.5;
    const double cy = std::max(1.0, (2 * m_dOrgY - area.bottom - area.top) * m_dPixelY) + 0.5;
    const QSize total(int(std::min(cx, double(INT_MAX))), int(std::min(cy, double(INT_MAX))));
    SetScrollSizes(total, QSize(m_rcClient.width() + 1, m_rcClient.height() + 1), QSize());
    return 1;
}

QPoint KxProjectMapping::ClampScroll(const QPoint& request) const
{
    const auto axis = [](int want, int client, int total) {
        // An axis that fits into the client returns the request unchanged, even a negative one.
        if (client >= total) return want;
        // Total 2000 and client 800 allow 0 to 1201. The sum is 64-bit because total may be
        // INT_MAX.
        const long long last = (long long)total + 1 - client;
        return int(std::clamp<long long>(want, 0, last));
    };
    return QPoint(axis(request.x(), m_rcClient.width(), m_sizeTotal.width()),
                  axis(request.y(), m_rcClient.height(), m_sizeTotal.height()));
}

QPoint KxProjectMapping::ScrollTo(const QPoint& request)
{
    // Uses the stored total size, so LayoutWorkspace has to run first after a change of scale or
    // origin.
    m_ptScroll = ClampScroll(request);
    return m_ptScroll;
}

void KxProjectMapping::SetScale(double scale, const QPoint& fixed, const KxRect& area)
{
    double fx = 0.0, fy = 0.0;
    // The plan point must be taken with the old scale, origin and scroll position; each of them is
    // replaced below.
    ClientToUtm(fixed, &fx, &fy);
    SetScales(scale);
    if (!area.IsRectEmpty()) m_rcArea = area;
    PlaceOrigin(m_rcArea, m_dPixelX);
    LayoutWorkspace(m_rcArea);
    ScrollTo(UtmToWorkspace(fx, fy) - fixed);
}

int KxProjectMapping::WheelStep(int delta, const QPoint& cursor, const KxRect& area)
{
    if (!HasScale() || area.IsRectEmpty()) return 0;
    // Only the sign of delta matters, not its size.
    const double scale = delta > 0 ? m_dScaleX * kWheelFactor : m_dScaleX / kWheelFactor;
    const double p = m_dScreenPixel * scale;
    // Same size formula as in LayoutWorkspace, tried with the new scale and the present origin
    // before anything is changed, so a refused step leaves the view untouched.
    const double width = std::max(1.0, (area.left + area.right - 2 * m_dOrgX) * p) + 0.5;
    const double height = std::max(1.0, (2 * m_dOrgY - area.bottom - area.top) * p) + 0.5;
    // The workspace must stay a signed 32-bit size; a scale too small to map anything is refused as well.
    if (!(width < double(INT_MAX)) || !(height < double(INT_MAX)) || p < 1e-12) return 0;
    SetScale(scale, cursor, area);
    return 1;
}

int KxProjectMapping::ZoomToRect(const QPoint& anchor, const QPoint& end, int tolerance, const KxRect& area)
{
    const QPoint topLeft(std::min(anchor.x(), end.x()), std::min(anchor.y(), end.y()));
    const int rw = std::abs(end.x() - anchor.x());
    const int rh = std::abs(end.y() - anchor.y());
    if (rw < tolerance || rh < tolerance || rw <= 0 || rh <= 0 || !HasScale()) return 0;
    // A 200 x 100 rectangle in an 800 x 600 client gives min(4, 6) = 4, so all of it stays
    // visible.
    const double factor = std::min(double(m_rcClient.width()) / rw, double(m_rcClient.height()) / rh);
    if (!(factor > 1.0)) return 0;
    // The old scale and origin are overwritten below but still needed to convert the scroll
    // position.
    const double oldPixel = m_dPixelX;
    const double oldOrgX = m_dOrgX;
    const double oldOrgY = m_dOrgY;
    const double p = m_dScreenPixel * factor * m_dScaleX;
    if (!area.IsRectEmpty()) m_rcArea = area;
    const KxPoint centre = m_rcArea.Center();
    const int halfW = (m_rcClient.left() + m_rcClient.left() + m_rcClient.width()) / 2;
    const int halfH = (m_rcClient.top() + m_rcClient.top() + m_rcClient.height()) / 2;
    // Like PlaceOrigin, but with the current scroll position added to the half client size.
    m_dOrgX = std::min(m_rcArea.left, centre.x - (halfW + m_ptScroll.x()) / p);
    m_dOrgY = std::max(m_rcArea.top, (halfH + m_ptScroll.y()) / p + centre.y);
    m_dScaleX *= factor;
    m_dScaleY *= factor;
    m_dPixelX = m_dPixelY = p;
    LayoutWorkspace(m_rcArea);
    // Takes the rectangle's centre in old workspace pixels, rescales it, subtracts half the client
    // and adds the origin's shift. With rw 200, scroll 100, left 300 and factor 4: 500 * 4 - 400 =
    // 1600 before the shift.
    const double sx =
        (rw / 2 + m_ptScroll.x() + topLeft.x()) * p / oldPixel - m_rcClient.width() / 2 + (oldOrgX - m_dOrgX) * p;
    const double sy =
        (rh / 2 + m_ptScroll.y() + topLeft.y()) * p / oldPixel - m_rcClient.height() / 2 + (m_dOrgY - oldOrgY) * p;
    ScrollTo(QPoint(ToDevice(sx), ToDevice(sy)));
    return 1;
}

void KxProjectMapping::Recenter(const QPoint& fixed, const KxRect& area)
{
    if (!HasScale() || area.IsRectEmpty()) return;
    double fx = 0.0, fy = 0.0;
    ClientToUtm(fixed, &fx, &fy);
    // ClientToUtm also gives (0, 0) when a pixel scale is missing, and HasScale looks at x only. A
    // point this close to zero on both axes therefore changes nothing.
    if (std::fabs(fx) < 0.01 && std::fabs(fy) < 0.01) return;
    PlaceOrigin(area, m_dPixelX);
    LayoutWorkspace(area);
    ScrollTo(UtmToWorkspace(fx, fy) - fixed);
}
