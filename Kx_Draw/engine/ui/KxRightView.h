#pragma once
// KxRightView: the plan view of a drawing window - the large right-hand pane in which the document's current sheet
// is shown and edited. A sheet may hold peepholes, each showing its child sheet through a border under a
// transformation: the plan view draws the sheet with the contents of all its peepholes, lets the user step into
// a peephole by a click inside it (the peephole focus: the child sheet is shown and edited in place) and out of
// it by a click outside, keeps the overview's focus rectangle in step while scrolling, and routes the edit and
// peephole commands of the drawing menu.
//
// Its input comes from the window's widget: the engine's input (KxDrawCoreInput) and, before it, the plan view's
// own handlers of the left, right and middle button, the keys and the scroll bars.
//
// UI thread only.

#include "engine/ui/KxDrawView.h"

#include <QPoint>
#include <QString>
#include <memory>

class KxDrawSheet;
class KxPeephole;
class KxRightViewInput;
class QRegion;
namespace kxw
{
class CmdUI;
class DC;
class Wnd;
} // namespace kxw

class KxRightView : public KxDrawView
{
public:
    /// Peephole focus modes of FocusPeepholeAt.
    static constexpr int kFocusRightClick = 0;
    static constexpr int kFocusLeftClick = 1;
    static constexpr int kFocusDrag = 2;
    /// The menu of a plan view without a sheet and its commands.
    static constexpr unsigned kNoSheetMenu = 10060;

    /// The transformation a peephole-rotation dialog draws the frame sheet with.
    struct FrameTransform
    {
        double planLeft = 0.0;
        double planTop = 0.0;
        double cmToPixelX = 0.0;
        double cmToPixelY = 0.0;
        double rotation = 0.0;
    };

    KxRightView();
    ~KxRightView() override;

    /// Creates the view's window (with two scroll bars) as a child of parent and wires its input.
    bool CreateView(kxw::Wnd* parent, int id);

    // ---- Painting ------------------------------------------------------------------------------------------

    void OnDraw(kxw::DC* dc) override;
    /// Draws the sheet and its peepholes' contents for one pass (0 elements, 1 overlays); 0 when cancelled.
    int Draw(kxw::DC* dc, KxPeephole* focus, const KxRect* rect, int pass, const KxRect* second);
    /// Clips the drawing to the peephole and focuses it; the previous clip region (owned by the caller) or null.
    std::unique_ptr<QRegion> SetPeepholeClip(KxPeephole* peephole, kxw::DC* dc);
    /// Puts the saved clip region back (none: no clip) and ends the focus.
    void RestorePeepholeClip(kxw::DC* dc, std::unique_ptr<QRegion> saved);
    /// The dotted outline of the sheet area when the drawing settings ask for it.
    void DrawSheetBoundary(kxw::DC* dc);

    // ---- Sheet and peephole focus --------------------------------------------------------------------------

    /// Focuses the peephole under the client point (mode: 1 left click, 0 right click, 2 drag start) or leaves
    /// the focus; 1 when the focus changed (the click is consumed).
    int FocusPeepholeAt(const QPoint& client, int mode);
    /// Shows the sheet, then refreshes the layers.
    void SetSheet(KxDrawSheet* sheet);
    /// The frame's layer box (unless onlyView), the task's layer list, the scroll sizes; a full repaint.
    void RefreshLayers(int onlyView);
    /// The focused peephole; else (unless focusedOnly) the only peephole of the shown sheet; else null.
    KxPeephole* GetPeephole(int focusedOnly);
    void GetFrameTransform(FrameTransform* transform) const;
    /// Copies the client area as a picture to the clipboard.
    void CopyViewToClipboard();

    // ---- Message handlers ----------------------------------------------------------------------------------

    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
    void OnChar(unsigned ch, unsigned repeat, unsigned flags);
    void OnLButtonDown(unsigned flags, const QPoint& point);
    void OnRButtonDown(unsigned flags, const QPoint& point);
    void OnHScroll(int code, int position);
    void OnVScroll(int code, int position);
    /// Message 1044: the running task asks for a redraw (mode, plan rectangle or null). 0.
    std::intptr_t OnTaskRedraw(int mode, const KxRect* rect);
    /// Message 1055: the element-selection dialog asks for a redraw. 0.
    std::intptr_t OnElementsRedraw(int mode, const KxRect* rect);
    /// The overview's focus rectangle follows the tracked scroll position.
    void UpdatePartnerFocus(int code);

    // ---- Engine operations ---------------------------------------------------------------------------------

    void BeginMouseDrag(unsigned flags, const QPoint& client) override;
    void OnEditActiveElement() override;
    void OnEditProperties() override;
    void OnEditDelete() override;

    // ---- Commands of the plan view -------------------------------------------------------------------------

    void OnPrevSheet();
    void OnNextSheet();
    void OnNextPeephole();
    void OnFixPeephole();
    void OnRemovePeephole();
    void OnEditPeephole();
    /// The peephole editing task (also the properties command with nothing selected).
    void EditPeephole();
    /// 1 when a new peephole may be made (ask: questions are asked).
    int CanNewPeephole(int ask);
    void OnUpdateActiveElement(kxw::CmdUI* ui);
    void OnUpdatePeepholeEdit(kxw::CmdUI* ui);
    void OnUpdateFixPeephole(kxw::CmdUI* ui);
    void OnUpdatePeepholeExists(kxw::CmdUI* ui);
    void OnUpdateNewPeephole(kxw::CmdUI* ui);
    void OnUpdateSheetCuts(kxw::CmdUI* ui);
    void OnUpdateNewFrame(kxw::CmdUI* ui);

    KXW_DECLARE_MAP();

private:
    /// The peephole index of the peephole in its frame sheet, or -1.
    static int PeepholeIndex(KxPeephole* peephole);

    KxRightViewInput* m_pRightInput = nullptr;
};
