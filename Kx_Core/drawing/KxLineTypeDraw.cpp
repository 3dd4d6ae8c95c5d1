// KxLineType: drawing a device polyline with the line type's pattern.

#include "objects/KxLineType.h"

#include "drawing/KxDrawDesc.h"
#include "objects/KxLineTypeDC.h"
#include "platform/KxDC.h"

#include <QPoint>
#include <cmath>

namespace
{
/// One whole pixel of a placed coordinate: plus 0.5, cut towards zero.
int LineTypeDrawPixel(double value)
{
    return static_cast<int>(value + 0.5);
}

/// The placing of one segment: start point, direction, length and the along values it covers.
struct LineTypeSegment
{
    QPoint a;
    double dx = 0.0;
    double dy = 0.0;
    double length = 0.0;
    double from = 0.0;
    double to = 0.0;

    /// The device point at along value u and offset v (to the left of the direction).
    QPoint Place(double u, double v) const
    {
        return QPoint(LineTypeDrawPixel(a.x() + ((u - from) * dx + v * dy) / length),
                      LineTypeDrawPixel(a.y() + ((u - from) * dy - v * dx) / length));
    }
};

/// Draws the part from (u1, v1) to (u2, v2) of a dash that reaches into the segment.
void LineTypeDrawPart(kxw::DC& dc, const LineTypeSegment& segment, double u1, double v1, double u2, double v2)
{
    if (u2 < segment.from || u1 > segment.to) return;
    if (u1 < u2) {
        const double slope = (v2 - v1) / (u2 - u1);
        if (u1 < segment.from) {
            v1 += (segment.from - u1) * slope;
            u1 = segment.from;
        }
        if (u2 > segment.to) {
            v2 -= (u2 - segment.to) * slope;
            u2 = segment.to;
        }
    }
    dc.MoveTo(segment.Place(u1, v1));
    dc.LineTo(segment.Place(u2, v2));
}

/// The polyline items of one period that starts at along value `start`, scaled by `scale`.
void LineTypeDrawItems(kxw::DC& dc, const tagDRAWDESC* items, const LineTypeSegment& segment, double start,
                       double scale)
{
    for (const tagDRAWDESC* e = items; e; e = e->pNext) {
        if (e->nType != kDrawPolyline) continue;
        const double* d = KxDrawDesc::Slots(e);
        const std::int64_t count = KxDrawDesc::VertexCount(e);
        for (std::int64_t i = 0; i + 1 < count; ++i) {
            const double* p = d + 4 * i;
            LineTypeDrawPart(dc, segment, scale * p[0] + start, scale * p[1], scale * p[4] + start, scale * p[5]);
        }
    }
}
} // namespace

void KxLineType::Draw(const QPoint* points, int count, const QPoint&, double factor, const QRegion*, int restart)
{
    kxw::DC* dc = m_pLineTypeDC ? m_pLineTypeDC->GetDC() : nullptr;
    if (!dc || !points || count < 2) return;
    if (m_number == 1) {
        dc->MoveTo(points[0]);
        for (int i = 1; i < count; ++i)
            dc->LineTo(points[i]);
        return;
    }
    if (restart) m_runningLength = 0.0;
    const double scale = m_pLineTypeDC->GetCmToPixel() * factor;
    const double period = scale * m_period;
    if (period < 0.001) return;
    for (int i = 0; i + 1 < count; ++i) {
        LineTypeSegment segment;
        segment.a = points[i];
        segment.dx = points[i + 1].x() - points[i].x();
        segment.dy = points[i + 1].y() - points[i].y();
        segment.length = std::hypot(segment.dx, segment.dy);
        if (segment.length <= 1e-4) continue;
        segment.from = m_runningLength;
        segment.to = m_runningLength + segment.length;
        // The periods are laid from the start of the polyline; the first one that reaches the segment
        // is found by division instead of walking the periods before it.
        double index = std::floor(segment.from / period) - 1.0;
        if (index < 0.0) index = 0.0;
        for (;; index += 1.0) {
            const double start = index * period;
            if (start + period < segment.from) continue;
            LineTypeDrawItems(*dc, m_pItems, segment, start, scale);
            if (start + period >= segment.to) break;
        }
        m_runningLength = segment.to;
    }
}
