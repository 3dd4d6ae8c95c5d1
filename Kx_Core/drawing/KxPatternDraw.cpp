// KxPattern: drawing and hit test (the DXF output is dxf/KxPatternDxf.cpp).

#include "objects/KxPattern.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"
#include "objects/KxLayers.h"
#include "objects/KxPatternLine.h"
#include "platform/KxDC.h"
#include "utilities/KxBitmap.h"

#include <QPen>
#include <algorithm>

namespace
{
constexpr std::uint32_t kPatternDimmedColour = 0xC0C0C0;

/// The bounding box (device, GDI rectangle) of the plan rectangle's corners.
QRect PatternDeviceBox(const KxRect& rect, const double view[5])
{
    // The view may be rotated, so two opposite corners would not span the box; all four are mapped
    // and their extremes taken.
    const QPoint corners[4] = {
        KxDrawBase::PlanToWorkspace(rect.left, rect.bottom, view),
        KxDrawBase::PlanToWorkspace(rect.right, rect.bottom, view),
        KxDrawBase::PlanToWorkspace(rect.right, rect.top, view),
        KxDrawBase::PlanToWorkspace(rect.left, rect.top, view),
    };
    int left = corners[0].x(), right = left, top = corners[0].y(), bottom = top;
    for (const QPoint& p : corners) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    // Device corners at x 10 and x 30 give a width of 20, without the extra pixel of an inclusive
    // rectangle.
    return QRect(left, top, right - left, bottom - top);
}
} // namespace

int KxPattern::Draw(kxw::DC* dc, const KxRect& rect, const double view[5], const std::int64_t* timeLimit,
                    std::uint32_t fillColour, double factor, double angle, std::uint32_t backColour, int highlight)
{
    // Having nothing to draw counts as finished; 0 is kept for a family that ran out of time.
    if (!dc || rect.IsRectEmpty()) return 1;
    const QRect box = PatternDeviceBox(rect, view);
    // A solid pattern ignores the line families, the background colour and the highlight.
    if (HasSolidStyle()) {
        dc->FillSolidRect(box, KxBitmap::ToQColor(fillColour));
        return 1;
    }
    if (backColour != kNoColour) dc->FillSolidRect(box, KxBitmap::ToQColor(backColour));
    // The families are anchored at this corner, so the hatch moves along with its rectangle.
    const KxPoint origin(rect.left, rect.bottom);
    // The highlight is one-based: 1 marks m_lines[0], and 0 leaves the caller's pen in use for all
    // families.
    const std::uint32_t selected = highlight ? KxCoreServices::Get().GetLayers()->GetSelColor() : 0;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        // A family that breaks the invariant (a caller kept a refused edit) is not drawn.
        if (!m_lines[i]->IsValid()) continue;
        QPen previous;
        if (highlight) {
            const bool chosen = static_cast<std::size_t>(highlight - 1) == i;
            previous = dc->SelectPen(QPen(KxBitmap::ToQColor(chosen ? selected : kPatternDimmedColour), 1));
        }
        const int finished = m_lines[i]->Draw(dc, rect, origin, view, timeLimit, factor, angle);
        // The pen goes back before the time-out return, so an aborted drawing does not leave the
        // highlight pen selected.
        if (highlight) dc->SelectPen(previous);
        if (!finished) return 0;
    }
    return 1;
}

// Relies on the frame that each family stored in its last Draw. On a tie the lower index wins, and
// a family answering 1e10 cannot beat the start value, so -1 means that no family qualified.
std::int64_t KxPattern::GetClickedLine(const QPoint& point) const
{
    std::int64_t nearest = -1;
    double best = 1e10;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const double distance = m_lines[i]->GetClickDistance(point);
        if (distance < best) {
            best = distance;
            nearest = static_cast<std::int64_t>(i);
        }
    }
    return nearest;
}
