#pragma once
// KxConvergenceFigure: the small figure of the meridian convergence task - the grid north and grid east axes and the
// meridian drawn as a bent line that leaves the grid north axis at its top by a side offset growing with the
// convergence and meets it at the bottom. Only the geometry, in the pixels of the figure's frame (left, top, right,
// bottom as a window rectangle: right and bottom lie just outside); the dialog paints it.

#include <QPoint>
#include <QRect>
#include <vector>

class KxConvergenceFigure
{
public:
    /// The distance (pixels) of the grid north axis's top below the frame's top.
    static constexpr int kTopMargin = 20;

    /// The frame's centre (integer halves of left + right and top + bottom).
    static QPoint Centre(const QRect& frame);
    /// The side offset (pixels) of the meridian at the top for a convergence (degrees or gon as shown): |12 c|
    /// truncated, at least 6 and at most 50; 0 for a convergence within 1e-8 of 0 (no meridian).
    static int SideOffset(double convergence);
    /// The meridian as a polyline: from (cx - s e, top + 20) twelve points bending back to (cx, bottom - 1), s the
    /// convergence's sign and e the side offset; empty when there is no meridian.
    static std::vector<QPoint> Meridian(const QRect& frame, double convergence);
    /// Where the result text starts: at the left edge for a negative convergence, right of the axis otherwise.
    static QPoint ResultPosition(const QRect& frame, double convergence);
};
