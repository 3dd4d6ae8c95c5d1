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
class KxFeedback;
class KxPoint;
class QRegion;
class QString;
struct tagDRAWDESC;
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
    /// Before the window ends the running task: 1 when it may go, 0 to keep it running. A task that holds data
    /// not saved yet asks through the feedback, as closing it does; the others may always go.
    virtual int MayEnd(KxFeedback& /*feedback*/) { return 1; }
    /// 1 for a task on profile plans and for a task on several plans: the current sheet may change meanwhile.
    virtual int IsProfileDialog() const { return 0; }
    virtual int IsMultiDialog() const { return 0; }

    // ---- Mouse and keyboard input ----------------------------------------------------------------------------

    /// A click or move of the window: plan x and y of the shown sheet, the pick tolerance in plan units (the wheel
    /// delta or key step for the dynamic-scale task), flags (0 move, 1 left button down, 2 left button up), the
    /// name of a snapped named point (16 characters padded with blanks; null for moves), the height and the
    /// element picked (or null).
    virtual void CatchCoords(double /*x*/, double /*y*/, double /*tolerance*/, int /*flags*/,
                             const QString* /*name*/, double /*z*/, tagDRAWDESC* /*element*/)
    {
    }
    /// 1 with the reference point of perpendicular snaps.
    virtual int GetOrthoSnapPt(KxPoint* /*point*/) { return 0; }
    /// The element kinds the task wants from the pick list (0: any).
    virtual unsigned WantElement() { return 0; }
    /// The cursor over the plan point (x, y) with the pick tolerance: 1 when the task has set a cursor of its
    /// own, 0 to leave the window's.
    virtual int ShowCursor(double /*x*/, double /*y*/, double /*tolerance*/) { return 0; }
    /// 1 while the task shows a rubber band (the window shows no tool tip meanwhile).
    virtual int HasRubberBand() const { return 0; }
    /// Paints what the task shows over the window's picture outside its preview (its rubber band); `origin` is
    /// the scroll origin in device pixels.
    virtual void PaintOverlay(kxw::DC* /*dc*/, const QPoint& /*origin*/) const {}
};
