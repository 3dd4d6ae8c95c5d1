/*
 * Turns model coordinates into device points and sorts out what need not be drawn in an update
 * area of one or two rectangles. DrawTriangles ties the steps together: the point range limits the
 * walk by model index, IsTriangleInView and the visibility test drop more triangles, and what
 * remains goes to the callback, followed by the cancel check. In the rectangles top is the larger
 * y and bottom the smaller, as the mapping turns y over.
 */
#include "display/KxDtmDrawArea.h"

#include "display/KxDtmTriangleWalk.h"
#include "model/KxDtmBase.h"
#include "platform/KxDC.h"
#include "utilities/KxFeedback.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
/// Truncation towards zero as the device mapping takes it, kept inside the range of device coordinates.
int DrawAreaTruncate(double value)
{
    // The limits fit an int, so the cast stays defined at extreme zoom. With the 0.5 added by Map,
    // 2.6 becomes 3 and -2.6 becomes -2.
    return static_cast<int>(std::trunc(std::clamp(value, -1.0e9, 1.0e9)));
}
} // namespace

KxDtmDrawArea::KxDtmDrawArea(kxw::DC& dc, double xScale, double xOrigin, double yScale, double yOrigin,
                             const KxRect& update, const KxRect* second, KxFeedback& feedback)
    : m_dc(dc), m_xScale(xScale), m_xOrigin(xOrigin), m_yScale(yScale), m_yOrigin(yOrigin), m_update(update),
      m_hasSecond(second != nullptr), m_area(update), m_feedback(feedback)
{
    if (second) {
        m_second = *second;
        m_area.UnionRect(&update, second);
    }
}

QPoint KxDtmDrawArea::Map(double x, double y) const
{
    return QPoint(DrawAreaTruncate((x - m_xOrigin) * m_xScale + 0.5),
                  DrawAreaTruncate((m_yOrigin - y) * m_yScale + 0.5));
}

bool KxDtmDrawArea::PointRange(KxDtmBase& model, std::int64_t* first, std::int64_t* last) const
{
    if (m_area.IsRectEmpty()) return false;
    return model.GetPointRange(m_area, first, last) != 0;
}

bool KxDtmDrawArea::IsTriangleInView(const double x[3], const double y[3]) const
{
    if (!m_hasSecond) return !(AllAtOrAbove(y, m_update.top) || AllAtOrBelow(y, m_update.bottom));
    if (AllAtOrAbove(y, m_area.top) || AllAtOrBelow(y, m_area.bottom)) return false;
    // A triangle that meets the second rectangle's y band passes whatever its x; outside that band
    // it must reach into the update rectangle's x range.
    if (!AllAtOrAbove(y, m_second.top) && !AllAtOrBelow(y, m_second.bottom)) return true;
    return !(AllAtOrBelow(x, m_update.left) || AllAtOrAbove(x, m_update.right));
}

bool KxDtmDrawArea::IsLineCulled(double x1, double y1, double x2, double y2) const
{
    if ((y1 >= m_area.top && y2 >= m_area.top) || (y1 <= m_area.bottom && y2 <= m_area.bottom)) return true;
    if (!m_hasSecond) return false;
    const bool outsideSecond =
        (y1 >= m_second.top && y2 >= m_second.top) || (y1 <= m_second.bottom && y2 <= m_second.bottom);
    const bool outsideUpdate =
        (x1 <= m_update.left && x2 <= m_update.left) || (x1 >= m_update.right && x2 >= m_update.right);
    return outsideSecond && outsideUpdate;
}

QRect KxDtmDrawArea::DeviceRect(const KxRect& rect) const
{
    const QPoint topLeft = Map(rect.left, rect.top);
    const QPoint bottomRight = Map(rect.right, rect.bottom);
    // A negative scale would swap the corners, and normalized() puts them back in order.
    return QRect(topLeft, bottomRight).normalized();
}

QRegion KxDtmDrawArea::ClipRegion() const
{
    QRegion region(DeviceRect(m_update));
    if (m_hasSecond) region = region.united(DeviceRect(m_second));
    return region;
}

bool KxDtmDrawArea::GoOn(double percent) const
{
    return m_feedback.Progress(percent);
}

int KxDtmDrawArea::DrawTriangles(KxDtmBase& model, bool clip, const TriangleDraw& draw)
{
    std::int64_t count = 0;
    if (!model.GetLineTable(&count) || count == 0) return 1;
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!PointRange(model, &first, &last)) return 1;
    QPainter* painter = clip ? m_dc.GetPainter() : nullptr;
    if (painter) {
        painter->save();
        painter->setClipRegion(ClipRegion());
    }
    int result = 1;
    KxDtmTriangleWalk walk(model);
    std::int64_t tri[3];
    double x[3], y[3], z[3];
    while (walk.Next(tri, x, y, z)) {
        // Stopping here relies on first indices that do not fall along the walk, and the test of
        // tri[2] on that being the triangle's highest index.
        if (tri[0] >= last) break;
        if (tri[2] <= first || !IsTriangleInView(x, y) || walk.Invisible(tri) != 0) continue;
        draw(tri, x, y, z);
        if (!GoOn(walk.Percent())) {
            // Stopping leaves the loop instead of returning, so that the painter's saved state is
            // restored below.
            result = 0;
            break;
        }
    }
    if (painter) painter->restore();
    return result;
}
