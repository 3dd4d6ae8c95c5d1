#pragma once
// KxTaskDialog: the base of every modeless task dialog that works on a project, and the task protocol.
//
// A host window (a project view, or the main frame for tasks on two projects) creates the derived dialog, keeps
// it as its running task and calls SetTaskID with the command it runs under, which records the start on the main
// frame's task bar. The host hands it clicks (CatchCoords, CatchPoint, ...), cursor requests and paints (Draw);
// the dialog asks for repaints with message 1044 (NotifyChanged sends, InitDraw posts; wParam the redraw mode:
// 0 only the preview, 1 the whole plan, 2 plan and point list; lParam a KxRect* in plan metres or null) to its
// parent. While parent and owner are the same window, the project is locked for editing and watched from
// OnInitDialog until the end.
//
// Ending: OK and Cancel (unless the dialog's own computation runs: then only its abort question) call
// PostNcDestroy, which releases the lock and sends message 1045 to the owner exactly once. The owner forgets its
// pointer and deletes the dialog later (never inside the message, since the dialog's handler is still on the
// stack); nothing of the dialog is touched after the message. A host may also delete a running dialog directly:
// no 1045 then. The destructor releases what is still held and tells the task bar that the task ended.
//
// UI thread only.

#include "geometry/KxRect.h"
#include "platform/KxHandle.h"
#include "wizard/ui/KxStepDialog.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxProject;
class KxObjectTypes;
class QPainter;

namespace kxw
{
class DC;
}

class KxTaskDialog : public KxStepDialog
{
public:
    /// Bits of Wanted: the project items the task wants to be handed with clicks.
    enum WantedBits : unsigned
    {
        kWantPoint = 0x01,
        kWantLine = 0x02,
        kWantAxis = 0x04,
        kWantProfile = 0x08,
        kWantObject3D = 0x10,
    };
    /// The preview item of the project views, switched on while a task runs.
    static constexpr unsigned kPreviewItem = 21;

    /// A plain task dialog on its template.
    KxTaskDialog(unsigned templateId, kxw::Wnd* parent);
    /// A task dialog with wizard pages.
    explicit KxTaskDialog(kxw::Wnd* parent);
    ~KxTaskDialog() override;

    // ---- Identity -----------------------------------------------------------------------------------------------

    /// The command the task runs under: the main frame shows its project tasks and records the start; the
    /// project's preview item is switched on.
    void SetTaskID(unsigned id);
    unsigned GetTaskID() const { return m_nTaskID; }
    KxCoorBase* GetBase() const { return m_pBase; }
    // The project as the upper libraries see it: their task dialogs reach it through its face only.
    KxProject* GetProject() const;
    /// The window that receives message 1045 (the parent unless changed).
    kxw::Wnd* GetOwnerWnd() const { return kxw::Wnd::FromHandle(m_hOwner); }
    void SetOwnerWnd(kxw::Wnd* owner);

    // ---- Called by the host -------------------------------------------------------------------------------------

    /// 1 when the dialog window is not visible.
    virtual int IsHidden();
    virtual unsigned Wanted() { return m_nWanted; }
    virtual int AcceptPointSnap() { return m_bPointSnap; }
    /// A position in plan metres; flags 0 move, 1 left button down, 2 left button up, 3 right button down.
    /// 1 when the click was used.
    virtual int CatchCoords(double x, double y, double tolerance, unsigned flags);
    virtual int CatchPoint(std::int64_t index);
    virtual int CatchPoint(const QString& name);
    virtual int CatchLine(std::int64_t index);
    virtual int CatchAxis(std::int64_t index);
    virtual int CatchProf(std::int64_t index);
    virtual int CatchObj3D(std::int64_t index);
    /// Non-zero when the dialog has set the cursor itself.
    virtual int ShowCursor(double x, double y, double tolerance);
    /// Paints the task's preview over the plan (pixels per metre and the plan position of the top left corner).
    virtual void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                      double size);

    std::int64_t GetHotPoint() const { return m_nHotPoint; }
    /// 0 while a hot point is set; else the hot place and whether it is valid.
    int GetHotPlace(double* x, double* y) const;
    /// 0 when the task draws nothing; else its extent.
    int GetMinMaxBox(KxRect* rect) const;
    QString GetResult() const { return m_strResult; }
    int HasRubberBand() const { return m_bRubberBand; }
    /// Ends the dialog as Cancel does.
    void Close() { OnCancel(); }
    /// The polygon of a selection task, read when it ends: the corners as point indices (the point polygon) or
    /// as plan positions (the free polygon). Other tasks have none.
    virtual std::vector<std::int64_t> GetPolygonPoints() const { return {}; }
    virtual std::vector<KxPoint> GetPolygonVertices() const { return {}; }

    // ---- For derived dialogs ------------------------------------------------------------------------------------

    void SetHotPlace(double x, double y, int valid);
    /// Makes the point the hot point and the project's only active point, then asks for a preview repaint.
    void GotoPoint(std::int64_t index);
    /// Sends message 1044 to the parent and returns after the host has handled it.
    void NotifyChanged(unsigned mode, KxRect* rect);
    /// Makes the task's own project the active window again (sheets drawn by the task put the plan window in
    /// front); nothing without a window of that project.
    void ActivateOwnProject();

    // ---- Overrides ----------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    /// Posts message 1044 (mode, no rectangle) to the parent.
    void InitDraw(int mode);
    /// The device point of a plan position for the mapping values of Draw.
    static QPoint GetDrawPoint(double x, double y, double pixelX, double orgX, double pixelY, double orgY);
    static QPoint GetDrawPoint(const KxPoint& p, double pixelX, double orgX, double pixelY, double orgY);
    /// An error ellipse: semi-axis a along the bearing (gon, clockwise from north), b across it, at `scale`
    /// centimetres per unit, as a closed polyline around the device point `centre`.
    void DrawEllipse(kxw::DC* dc, const QPoint& centre, double a, double b, double bearing, double scale) const;
    /// The corners of DrawEllipse (the last one closes the figure).
    std::vector<QPoint> EllipsePoints(const QPoint& centre, double a, double b, double bearing, double scale) const;
    /// Remembers the control with the keyboard focus.
    void OnFocus();
    int HasFocus(unsigned id) const;
    void ClearFocus() { m_hFocusCtrl = kxw::Handle(); }
    /// Moves the focus to control `id`, when from1 is 0 or the focus is on from1, from2 or from3. 1 when moved.
    int GotoCtrl(unsigned id, unsigned from1, unsigned from2, unsigned from3);
    /// Tells the main frame that the task ended.
    void EndTask();
    /// Sends message 1045 to the owner once (releasing the project first when parent and owner are the same).
    void PostNcDestroy() override;

    KxCoorBase* m_pBase = nullptr;
    std::int64_t m_nEditIndex = -1;
    std::int64_t m_nHotPoint = -1;
    double m_dHotX = 0.0;
    double m_dHotY = 0.0;
    int m_bHotPlace = 0;
    double m_dPixelPerCM = 0.0;
    int m_nMarkRadius = 0;
    int m_bRubberBand = 0;
    kxw::Handle m_hFocusCtrl;
    QString m_strResult;
    KxRect m_rcMinMax;
    unsigned m_nWanted = 0;
    int m_bPointSnap = 0;
    KxObjectTypes* m_pObjectTypes = nullptr;

private:
    void Init(kxw::Wnd* parent);
    bool ParentIsOwner() const;
    /// Unlocks and unwatches the project and clears its task mark, while this dialog holds them.
    void ReleaseProject();

    unsigned m_nTaskID = 0;
    kxw::Handle m_hOwner;
    bool m_bEndSent = false;
    /// The project is locked, watched and marked by this dialog (from OnInitDialog until its end).
    bool m_bHoldsProject = false;
};
