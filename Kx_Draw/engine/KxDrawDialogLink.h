#pragma once
// KxDrawDialogLink: what the drawing engine needs of the task dialog running on its window: its task id and
// visibility, the box of its preview, its preview drawing, the plan point it wants in sight and the change of
// the sheet shown. The drawing task dialog implements it; the engine owns the running one.
//
// UI thread only.

#include "geometry/KxRect.h"

#include <QPoint>
#include <cstdint>

class KxDrawSheet;
class QRegion;
namespace kxw
{
class DC;
}

class KxDrawDialogLink
{
public:
    virtual ~KxDrawDialogLink() = default;
    /// The command id the task runs under.
    virtual unsigned GetTaskID() const = 0;
    /// 1 while the dialog's window is visible.
    virtual int IsTaskVisible() const = 0;
    /// 1 with the box of the preview in plan centimetres.
    virtual int GetMinMaxBox(KxRect* box) = 0;
    /// Draws the preview with the view transformation {x0, y0, sx, sy, rotation}, the scroll origin, the
    /// colour (COLORREF) and the clip region (may be null).
    virtual void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                      const QRegion* clip) = 0;
    /// 1 with the plan point the task wants the view to show.
    virtual int GetHotPlace(double* x, double* y) = 0;
    /// The window shows another sheet.
    virtual void ChangeSheet(KxDrawSheet* sheet) = 0;
};
