#pragma once
// KxElementsSelLink: what the drawing engine needs of the element-selection dialog: drawing its highlight
// over the elements. The dialog implements it; the engine does not own it.
//
// UI thread only.

#include <QPoint>
#include <cstdint>

class QRegion;
namespace kxw
{
class DC;
}

class KxElementsSelLink
{
public:
    virtual ~KxElementsSelLink() = default;
    /// Draws the highlight with the view transformation {x0, y0, sx, sy, rotation}, the scroll origin, the
    /// colour (COLORREF) and the clip region (may be null).
    virtual void DrawHighlight(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                               const QRegion* clip) = 0;
};
