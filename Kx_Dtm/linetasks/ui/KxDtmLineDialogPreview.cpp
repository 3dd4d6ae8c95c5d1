// KxDtmLineDialog: the drawing of the task, with the slope preview of the slope modes and the red marks.

#include "linetasks/ui/KxDtmLineDialog.h"

#include "platform/KxDC.h"
#include "points/KxPointArray.h"

#include <QPolygon>
#include <cmath>

namespace kxdtmlinepreview
{
/// The arrow on a fall line (pixels): tip beyond and base before the middle, half width.
constexpr double kArrowReach = 7.5;
constexpr double kArrowHalfWidth = 4.5;
/// The red marks: circles of this radius drawn with a pen of this width (pixels).
constexpr int kMarkRadius = 4;
constexpr int kMarkPen = 8;
} // namespace kxdtmlinepreview

void KxDtmLineDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double size)
{
    KxPolyDialog::Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
    if (!dc) return;
    if (m_nMode >= kExcavation) DrawSlopePreview(dc, pixelX, orgX, pixelY, orgY);
    DrawRedMarks(dc, pixelX, orgX, pixelY, orgY, colour);
}

void KxDtmLineDialog::DrawSlopePreview(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY)
{
    KxDoubleArray x, y, z;
    KxIntArray feet;
    KxUIntArray footToIntersection;
    if (!RunSlopeConstruction(&x, &y, &z, &feet, &footToIntersection) || x.GetSize() == 0) return;
    const std::vector<std::int64_t> line = LineVertices();
    const bool closed = line.size() > 2 && line.front() == line.back();
    std::int64_t shown = x.GetSize();
    // A closed ring's intersection line repeats its first point at the end: drawn once, then closed back.
    if (closed && shown > 1 && x[shown - 1] == x[0] && y[shown - 1] == y[0]) --shown;
    QPolygon cut;
    for (std::int64_t k = 0; k < shown; ++k) cut << GetDrawPoint(x[k], y[k], pixelX, orgX, pixelY, orgY);
    if (closed) cut << cut.front();
    dc->Polyline(cut);
    const std::int64_t footCount = closed ? feet.GetSize() - 1 : feet.GetSize();
    for (std::int64_t k = 0; k < footCount && k < footToIntersection.GetSize(); ++k) {
        const std::int64_t at = std::int64_t(footToIntersection[k]);
        if (at < 0 || at >= x.GetSize()) continue;
        double fx = 0.0, fy = 0.0, fz = 0.0;
        m_pPoints->GetPoint(feet[k], &fx, &fy, &fz);
        const QPoint foot = GetDrawPoint(fx, fy, pixelX, orgX, pixelY, orgY);
        const QPoint end = GetDrawPoint(x[at], y[at], pixelX, orgX, pixelY, orgY);
        dc->MoveTo(foot);
        dc->LineTo(end);
        DrawFallArrow(dc, foot, end, z[at] < fz);
    }
}

void KxDtmLineDialog::DrawFallArrow(kxw::DC* dc, const QPoint& foot, const QPoint& end, bool towardsEnd)
{
    using namespace kxdtmlinepreview;
    const double dx = end.x() - foot.x(), dy = end.y() - foot.y(), length = std::hypot(dx, dy);
    if (length <= 0.0) return;
    const double ux = (towardsEnd ? dx : -dx) / length, uy = (towardsEnd ? dy : -dy) / length;
    const double mx = 0.5 * (foot.x() + end.x()), my = 0.5 * (foot.y() + end.y());
    QPolygon arrow;
    arrow << QPoint(int(std::lround(mx + kArrowReach * ux)), int(std::lround(my + kArrowReach * uy)))
          << QPoint(int(std::lround(mx - kArrowReach * ux - kArrowHalfWidth * uy)),
                    int(std::lround(my - kArrowReach * uy + kArrowHalfWidth * ux)))
          << QPoint(int(std::lround(mx - kArrowReach * ux + kArrowHalfWidth * uy)),
                    int(std::lround(my - kArrowReach * uy - kArrowHalfWidth * ux)));
    dc->Polygon(arrow);
}

void KxDtmLineDialog::DrawRedMarks(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                   std::uint32_t colour)
{
    using namespace kxdtmlinepreview;
    if (m_RedMarks.GetSize() == 0 || !m_pPoints) return;
    const QColor layer(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    const QPen before = dc->SelectPen(QPen(layer, kMarkPen, Qt::SolidLine));
    const QBrush brush = dc->SelectBrush(Qt::NoBrush);
    for (std::int64_t k = 0; k < m_RedMarks.GetSize(); ++k) {
        double x = 0.0, y = 0.0, z = 0.0;
        m_pPoints->GetPoint(m_RedMarks[k], &x, &y, &z);
        const QPoint centre = GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
        dc->Ellipse(QRect(centre.x() - kMarkRadius, centre.y() - kMarkRadius, 2 * kMarkRadius, 2 * kMarkRadius));
    }
    dc->SelectBrush(brush);
    dc->SelectPen(before);
}
