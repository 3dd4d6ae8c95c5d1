// KxCoorOutputPass: the points of a clipped output pass through the point store's rectangle query, so that a pass over
// a small part of a large project does not walk over all points.

#include "coorbase/KxCoorOutputPass.h"

#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
/// Above this share of the points' extent the clip rectangles are served by the walk over all points.
constexpr double kOutputQueryMaxShare = 0.5;

/// Whether the rectangle is ordered and finite.
bool IsOutputQueryRect(const KxRect& rect)
{
    return std::isfinite(rect.left) && std::isfinite(rect.right) && std::isfinite(rect.bottom) &&
           std::isfinite(rect.top) && rect.left <= rect.right && rect.bottom <= rect.top;
}

/// The area of the part of the rectangle inside the box.
double OutputQueryArea(const KxRect& rect, const KxRect& box)
{
    const double width = std::min(rect.right, box.right) - std::max(rect.left, box.left);
    const double height = std::min(rect.top, box.top) - std::max(rect.bottom, box.bottom);
    return width > 0.0 && height > 0.0 ? width * height : 0.0;
}
} // namespace

bool KxCoorOutputPass::QueryCandidates(std::vector<std::int64_t>& candidates)
{
    candidates.clear();
    if (m_OutLabelRects.empty()) return false;
    // A label box L placed at p meets the clip C only where C.left - L.right <= p.x <= C.right - L.left (and alike
    // in y): the clip grown by the extreme sides of all label boxes holds every point that can pass.
    double minLeft = m_OutLabelRects.front().left, maxRight = m_OutLabelRects.front().right;
    double minBottom = m_OutLabelRects.front().bottom, maxTop = m_OutLabelRects.front().top;
    for (const KxRect& label : m_OutLabelRects) {
        minLeft = std::min(minLeft, label.left);
        maxRight = std::max(maxRight, label.right);
        minBottom = std::min(minBottom, label.bottom);
        maxTop = std::max(maxTop, label.top);
    }
    std::vector<KxRect> grown;
    for (const KxRect* clip : {static_cast<const KxRect*>(&m_state.clipRect), m_state.clip2}) {
        if (!clip) continue;
        KxRect rect;
        rect.left = clip->left - maxRight;
        rect.right = clip->right - minLeft;
        rect.bottom = clip->bottom - maxTop;
        rect.top = clip->top - minBottom;
        if (!IsOutputQueryRect(*clip) || !IsOutputQueryRect(rect)) return false;
        // The sums of the exact test round; a margin far above their error keeps points on the edges.
        const double margin = 1e-9 * (1.0 + std::max({std::fabs(rect.left), std::fabs(rect.right),
                                                      std::fabs(rect.bottom), std::fabs(rect.top)}));
        rect.InflateRect(margin, margin);
        grown.push_back(rect);
    }
    KxRect box;
    if (!m_state.points->GetMinMaxBox(&box, 0)) return false;
    const double boxArea = box.Width() * box.Height();
    double area = 0.0;
    for (const KxRect& rect : grown)
        area += OutputQueryArea(rect, box);
    if (!(boxArea > 0.0) || area > kOutputQueryMaxShare * boxArea) return false;
    candidates = m_state.points->GetPointsInRects(grown.data(), static_cast<int>(grown.size()));
    return true;
}

bool KxCoorOutputPass::IsClipHoldingAll()
{
    // A point p inside the clip C with a label box L around it: p.x + L.left <= p.x <= C.right and so on, also in
    // rounded sums, so the box meets C.
    for (const KxRect& label : m_OutLabelRects)
        if (!(label.left <= 0.0 && label.right >= 0.0 && label.bottom <= 0.0 && label.top >= 0.0)) return false;
    KxRect extent;
    if (!m_state.points->GetPositionExtent(&extent)) return false;
    for (const KxRect* clip : {static_cast<const KxRect*>(&m_state.clipRect), m_state.clip2})
        if (clip && clip->left <= extent.left && extent.right <= clip->right && clip->bottom <= extent.bottom &&
            extent.top <= clip->top)
            return true;
    return false;
}
