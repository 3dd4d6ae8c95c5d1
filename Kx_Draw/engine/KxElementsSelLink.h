#pragma once
// KxElementsSelLink: what the drawing engine needs of the element-selection dialog: drawing its highlight
// over the elements. The dialog implements it; the engine does not own it.
//
// UI thread only.

#include <QPoint>
#include <cstdint>

class QRegion;
struct tagDRAWDESC;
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

    // ---- Mouse and keyboard input ----------------------------------------------------------------------------

    /// The click position the list was opened for.
    virtual void GetClickPos(double* x, double* y, double* z) const { *x = *y = *z = 0.0; }
    /// Its catch radius (plan units).
    virtual double GetCatchRadius() const { return 0.0; }
    /// The element picked, or null.
    virtual tagDRAWDESC* GetPickedElement() const { return nullptr; }
};
