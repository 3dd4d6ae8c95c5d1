// KxDrawRender: rendering of polylines - line types, gaps between parts, direction arrows - and the device points
// of plan points under a view.

#include "drawing/KxDrawRender.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxPoint.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDC.h"
#include "utilities/KxAngles.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QRegion>
#include <climits>
#include <cmath>
#include <vector>

namespace
{
/// A plan length in device units: length x sx + 0.5, truncated.
int RenderDeviceLength(double length, const double view[5])
{
    return static_cast<int>(length * view[2] + 0.5);
}

/// The points as one connected polyline with the DC's pen.
void RenderPlainPolyline(kxw::DC& dc, const QPoint* points, int count)
{
    if (count < 2) return;
    if (QPainter* painter = dc.GetPainter()) {
        painter->save();
        painter->setPen(dc.GetPen());
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(points, count);
        painter->restore();
        return;
    }
    dc.MoveTo(points[0]);
    for (int i = 1; i < count; ++i)
        dc.LineTo(points[i]);
}

/// The point `distance` device units from `from` towards `to`, rounded.
QPoint RenderTowards(const QPointF& from, const QPointF& to, double distance)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double length = std::hypot(dx, dy);
    if (length < 1e-9) return from.toPoint();
    return QPoint(static_cast<int>(std::lround(from.x() + dx * distance / length)),
                  static_cast<int>(std::lround(from.y() + dy * distance / length)));
}

/// Moves `inner` to where the line from `inner` through `outer` leaves the circle (the far crossing);
/// unmoved when the circle misses the line or the crossing lies behind `inner`.
void RenderLeaveCircle(QPoint& inner, const QPoint& outer, const QPointF& centre, double radius)
{
    const double dx = outer.x() - inner.x();
    const double dy = outer.y() - inner.y();
    const double a = dx * dx + dy * dy;
    if (a < 1e-12) return;
    const double fx = inner.x() - centre.x();
    const double fy = inner.y() - centre.y();
    const double b = 2.0 * (fx * dx + fy * dy);
    const double c = fx * fx + fy * fy - radius * radius;
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0) return;
    const double t = (-b + std::sqrt(disc)) / (2.0 * a);
    if (t < 0.0) return;
    inner =
        QPoint(static_cast<int>(std::lround(inner.x() + t * dx)), static_cast<int>(std::lround(inner.y() + t * dy)));
}

bool RenderInsideCircle(const QPoint& point, const QPointF& centre, double radius)
{
    return std::hypot(point.x() - centre.x(), point.y() - centre.y()) < radius;
}

/// The part being collected while a polyline is cut at its gaps.
struct RenderPolyPartState
{
    int first = 0;
    int count = 1;
    int startGap = -1;
    QPointF startCentre;
    int startWidth = 0;
    int endGap = -1;
    QPointF endCentre;
    int endWidth = 0;
};

/// The line type of a polyline: its own, its layer's, else number 1 of the table.
KxLineType* RenderLineTypeOf(const tagDRAWDESC* e, KxLineTypes* lineTypes)
{
    if (e->pResource) return static_cast<KxLineType*>(e->pResource);
    if (e->pLayer && e->pLayer->GetStyle()) return e->pLayer->GetStyle();
    return lineTypes ? lineTypes->GetLineType(1, 0) : nullptr;
}

/// Whether the layer table's line-direction setting shows arrows in this pass.
bool RenderArrowsWanted(int noArrows, unsigned flags)
{
    if (noArrows || !(flags & 0x01u)) return false;
    KxLayers* layers = KxCoreServices::Get().FindLayers();
    const unsigned setting = layers ? layers->GetViewLineDirection() : 0;
    return setting == 2 || (setting == 1 && (flags & 0x10u));
}

/// A double truncated toward zero into the int range (NaN gives 0).
int RenderTruncate(double value)
{
    if (std::isnan(value)) return 0;
    if (!(value > INT_MIN)) return INT_MIN;
    if (!(value < INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}
} // namespace

void KxDrawRender::PlanToWorkspace(double x, double y, const double view[5], int* X, int* Y)
{
    const double r = view[4] / kRhoDeg;
    // Unturned views, nearly all, skip the trigonometry: cosine and sine of 0 are exactly 1 and 0.
    const double cosine = r == 0.0 ? 1.0 : std::cos(r);
    const double sine = r == 0.0 ? 0.0 : std::sin(r);
    const double u = view[2] * (x - view[0]);
    const double w = view[3] * (view[1] - y);
    *X = RenderTruncate(cosine * u + sine * w + 0.5);
    *Y = RenderTruncate(cosine * w - sine * u + 0.5);
}
QPoint KxDrawRender::PlanToWorkspace(double x, double y, const double view[5])
{
    int X = 0;
    int Y = 0;
    PlanToWorkspace(x, y, view, &X, &Y);
    return QPoint(X, Y);
}
QPoint KxDrawRender::PlanToWorkspace(const KxPoint& point, const double view[5])
{
    return PlanToWorkspace(point.x, point.y, view);
}
int KxDrawRender::PlanToWorkspaceLength(double length, const double view[5])
{
    return RenderTruncate(length * view[2]);
}

void KxDrawRender::DrawPolyLine(const tagDRAWDESC* e, KxLineTypes* lineTypes, const double view[5], int exact,
                                const QPoint& origin, const QRegion* clip, int noArrows, unsigned flags)
{
    const auto count = static_cast<int>(KxDrawDesc::VertexCount(e));
    if (count < 2) return;
    KxLineType* lineType = RenderLineTypeOf(e, lineTypes);
    if (!lineType) return;
    double factor = KxDrawAttributes::GetLineFactor(e);
    if (std::fabs(factor) < 1e-6) factor = 1.0;
    const double* d = KxDrawDesc::Slots(e);
    std::vector<QPoint> points(static_cast<std::size_t>(count));
    std::vector<int> gaps(static_cast<std::size_t>(count));
    bool visibleGaps = false;
    for (int i = 0; i < count; ++i) {
        const double* v = d + 4 * i;
        points[i] = PlanToWorkspace(v[0], v[1], view);
        gaps[i] = RenderDeviceLength(v[3], view);
        if (v[3] > 0.005 && gaps[i] > 2) visibleGaps = true;
    }
    kxw::DC* dc = lineType->GetLineTypeDC() ? lineType->GetLineTypeDC()->GetDC() : nullptr;
    if (!exact || !visibleGaps) {
        if (exact && lineType->GetNumber() != 1)
            lineType->Draw(points.data(), count, origin, factor, clip, 1);
        else if (dc)
            RenderPlainPolyline(*dc, points.data(), count);
    } else {
        const std::vector<QPoint> device = points;
        RenderPolyPartState part;
        auto drawPart = [&]() {
            DrawPolyPart(lineType, points.data(), part.first, part.count, part.startGap, part.startCentre,
                         part.startWidth, part.endGap, part.endCentre, part.endWidth, exact, factor, origin, clip);
        };
        auto startAt = [&](int i) {
            part = RenderPolyPartState{};
            part.first = i;
            if (gaps[i] > 2) {
                part.startGap = i;
                part.startCentre = device[i];
                part.startWidth = gaps[i];
            }
        };
        for (int i = 1; i < count; ++i) {
            const int w0 = gaps[i - 1] > 2 ? gaps[i - 1] : 0;
            const int w1 = gaps[i] > 2 ? gaps[i] : 0;
            if (w0) {
                part.startGap = i - 1;
                part.startCentre = device[i - 1];
                part.startWidth = w0;
            }
            if (w1) {
                part.endGap = i;
                part.endCentre = device[i];
                part.endWidth = w1;
            }
            if (!w0 && !w1) {
                ++part.count;
                continue;
            }
            const double* a = d + 4 * (i - 1);
            const double* b = d + 4 * i;
            const double half = ((w0 ? a[3] : 0.0) + (w1 ? b[3] : 0.0)) / 2.0;
            if (std::hypot(b[0] - a[0], b[1] - a[1]) > half) {
                if (w0) points[i - 1] = RenderTowards(device[i - 1], device[i], w0 / 2.0);
                if (w1) points[i] = RenderTowards(device[i], device[i - 1], w1 / 2.0);
                ++part.count;
                if (w1) {
                    drawPart();
                    startAt(i);
                }
            } else if (part.count == 1) {
                part.first = i;
            } else {
                drawPart();
                startAt(i);
            }
        }
        drawPart();
    }
    if (RenderArrowsWanted(noArrows, flags)) DrawArrows(e, dc, view);
}

void KxDrawRender::DrawPolyPart(KxLineType* lineType, const QPoint* points, int first, int count, int startGap,
                                const QPointF& startCentre, int startWidth, int endGap, const QPointF& endCentre,
                                int endWidth, int exact, double factor, const QPoint& origin, const QRegion* clip)
{
    if (!lineType || count < 2) return;
    std::vector<QPoint> part(points + first, points + first + count);
    if (startGap >= 0 && startWidth > 2 && startGap < first) {
        const double radius = startWidth / 2.0;
        std::size_t k = 1;
        while (k < part.size() && RenderInsideCircle(part[k], startCentre, radius))
            ++k;
        part.erase(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(k - 1));
        if (part.size() >= 2) RenderLeaveCircle(part[0], part[1], startCentre, radius);
    }
    const int last = first + count - 1;
    if (endGap >= 0 && endWidth > 2 && endGap > last && part.size() >= 2) {
        const double radius = endWidth / 2.0;
        std::size_t k = part.size() - 1;
        while (k > 0 && RenderInsideCircle(part[k - 1], endCentre, radius))
            --k;
        part.resize(k + 1);
        if (part.size() >= 2) RenderLeaveCircle(part[k], part[k - 1], endCentre, radius);
    }
    if (part.size() < 2) return;
    if (exact) {
        lineType->Draw(part.data(), static_cast<int>(part.size()), origin, factor, clip, 1);
        return;
    }
    kxw::DC* dc = lineType->GetLineTypeDC() ? lineType->GetLineTypeDC()->GetDC() : nullptr;
    if (dc) RenderPlainPolyline(*dc, part.data(), static_cast<int>(part.size()));
}

void KxDrawRender::DrawArrows(const tagDRAWDESC* e, kxw::DC* dc, const double view[5])
{
    if (!dc || !e || !KxDrawDesc::IsLine(e->nType) || KxDrawDesc::VertexCount(e) < 2) return;
    QPainter* painter = dc->GetPainter();
    const int dpi = painter && painter->device() ? painter->device()->logicalDpiX() : 96;
    const int length = (12 * dpi + 36) / 72; // 12 points, rounded to whole device units
    std::vector<tagPOLYVERTEX> list;
    KxDrawArcs::GetVerticesOfPolyline(e, list, 1);
    for (std::size_t i = 1; i < list.size(); ++i) {
        double x1 = list[i - 1].x, y1 = list[i - 1].y, x2 = list[i].x, y2 = list[i].y;
        const double bulge = list[i - 1].bulge;
        if (bulge != 0.0) {
            const double dx = x2 - x1, dy = y2 - y1;
            x1 += 0.5 * bulge * dy;
            y1 -= 0.5 * bulge * dx;
            x2 += 0.5 * bulge * dy;
            y2 -= 0.5 * bulge * dx;
        }
        const QPoint a = PlanToWorkspace(x1, y1, view);
        const QPoint b = PlanToWorkspace(x2, y2, view);
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double segment = std::hypot(dx, dy);
        if (segment < 2.0 * length) continue;
        const double ux = dx / segment, uy = dy / segment;
        const double mx = (a.x() + b.x()) / 2.0, my = (a.y() + b.y()) / 2.0;
        const double h = length / 2.0, s = 0.3 * length;
        QPolygon triangle;
        triangle << QPointF(mx + ux * h, my + uy * h).toPoint()
                 << QPointF(mx - ux * h - uy * s, my - uy * h + ux * s).toPoint()
                 << QPointF(mx - ux * h + uy * s, my - uy * h - ux * s).toPoint();
        dc->FillPolygon(triangle, dc->GetBrush().color(), Qt::WindingFill);
    }
}

int KxDrawRender::GetLineOfText(const QString& text, int range[2], int n)
{
    int counted = 0;
    int start = 0;
    const int size = static_cast<int>(text.size());
    for (int i = 0; i <= size; ++i) {
        if (i < size && text[i] != u'\r' && text[i] != u'\n') continue;
        if (i > start && ++counted == n) {
            range[0] = start;
            range[1] = i;
            return 1;
        }
        start = i + 1;
    }
    return 0;
}
