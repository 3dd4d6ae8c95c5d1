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
#include "platform/KxIds.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

class KxDrawDoc;
class KxDrawSheet;
class KxPeephole;
class KxRightViewInput;
class QRegion;
class QWidget;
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
    /// The menu of a plan view without a sheet, its items and the commands they post to the parent.
    static constexpr unsigned kNoSheetMenu = 10060;
    static constexpr unsigned kNewSheetItem = 10061;
    static constexpr unsigned kLoadSheetsItem = 10062;
    static constexpr unsigned kCancelItem = IDCANCEL;
    static constexpr unsigned kNewSheetCommand = 57600;
    static constexpr unsigned kLoadSheetsCommand = 57601;
    /// Messages of task dialogs and of the element-selection dialog asking for a redraw.
    static constexpr unsigned kTaskRedrawMessage = 1044;
    static constexpr unsigned kElementsRedrawMessage = 1055;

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

    /// Creates the view's window with two scroll bars in a pane widget inside the parent's widget (parent may be
    /// null) and wires its input. The pane is what a splitter holds.
    bool CreateView(kxw::Wnd* parent, int id);
    /// The widget that holds the window and its scroll bars; null before CreateView.
    QWidget* GetPaneWidget() const { return m_pPane; }
    /// A window taken out of its pane (put into a splitter or a layout by itself) puts the pane in its place and
    /// goes back into the pane, so that its scroll bars come along.
    void KeepInPane();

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
    /// The frame's layer box (unless onlyView), the scroll sizes; a full repaint.
    void RefreshLayers(int onlyView);
    /// The focused peephole; else (unless focusedOnly) the only peephole of the shown sheet; else null.
    KxPeephole* GetPeephole(int focusedOnly);
    void GetFrameTransform(FrameTransform* transform) const;
    /// Copies the client area as a picture to the clipboard.
    void CopyViewToClipboard();

    // ---- Message handlers ----------------------------------------------------------------------------------

    /// Return without a running task or pick list starts the task bar's task; other keys go to the engine.
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
    void OnLButtonDown(unsigned flags, const QPoint& point);
    /// Peephole focus, else the engine's; without a sheet the menu of the empty view.
    void OnRButtonDown(unsigned flags, const QPoint& point);
    void OnHScroll(int code, int position);
    void OnVScroll(int code, int position);
    /// Message 1044: the running task asks for a redraw (mode, plan rectangle or null). 0.
    std::intptr_t OnTaskRedraw(int mode, const KxRect* rect);
    /// Message 1055: the element-selection dialog asks for a redraw. 0.
    std::intptr_t OnElementsRedraw(int mode, const KxRect* rect);
    /// After a scroll (not SB_ENDSCROLL) outside a free focus: the overview's focus rectangle follows the tracked
    /// scroll position.
    void UpdatePartnerFocus(int code);

    // ---- Engine operations ---------------------------------------------------------------------------------

    /// Inside the focused peephole the engine's drag; elsewhere a drag may focus a peephole first.
    void BeginMouseDrag(unsigned flags, const QPoint& client) override;
    void OnEditActiveElement() override;
    void OnEditProperties() override;
    /// The deletion, the undo and the redo over several plans when the selection or the next record spans them,
    /// else on the shown sheet.
    void OnEditDelete() override;
    void OnUndoOverPlans();
    void OnRedoOverPlans();

    // ---- Commands of the plan view -------------------------------------------------------------------------

    void OnPrevSheet();
    void OnNextSheet();
    /// 33069 and 33119: the map-service task for a new background on the shown sheet (after a running task ended).
    void OnNewWms();
    /// The map-service task that edits the map-service element (EditElement starts it); 0 when none could be
    /// started.
    int NewWMSImage(tagDRAWDESC* element) override;
    /// Ctrl+Tab: the focus steps through the frame sheet's peepholes and back to the frame sheet.
    void OnNextPeephole();
    void OnFixPeephole();
    void OnRemovePeephole();
    void OnEditPeephole();
    void OnResetPeepholeLayers();
    /// The peephole editing command (also properties with nothing selected): the checks, then its task (33081).
    void EditPeephole();
    /// Command 33084: the new peephole dialog after the view's questions.
    void OnNewPeephole();
    /// 1 when a new peephole may be made (ask: questions are asked).
    int CanNewPeephole(int ask);
    void OnUpdateActiveElement(kxw::CmdUI* ui);
    void OnUpdateNewFrame(kxw::CmdUI* ui);
    void OnUpdateNewPeephole(kxw::CmdUI* ui);
    void OnUpdatePeepholeEdit(kxw::CmdUI* ui);
    void OnUpdateFixPeephole(kxw::CmdUI* ui);
    void OnUpdatePeepholeExists(kxw::CmdUI* ui);
    void OnUpdatePeepholeScale(kxw::CmdUI* ui);
    void OnUpdateSheetCuts(kxw::CmdUI* ui);
    /// "Rahmen > Für Profile...": enabled when a profile sheet is checked (or current when none is).
    void OnUpdateProfileFrame(kxw::CmdUI* ui);
    void OnUpdateAngleInPolyline(kxw::CmdUI* ui);
    // The element clipboard: copy, cut and paste in world coordinates and (the "cm" commands) in sheet
    // coordinates; and the selected polylines as splines.
    void OnEditCopyGlobal() { CopyElements(1, 0); }
    void OnEditCopySheet() { CopyElements(0, 0); }
    void OnEditCutGlobal() { CopyElements(1, 1); }
    void OnEditCutSheet() { CopyElements(0, 1); }
    void OnEditPasteGlobal() { PasteElements(1); }
    void OnEditPasteSheet() { PasteElements(0); }
    void OnUpdateEditCopy(kxw::CmdUI* ui);
    void OnUpdateEditPasteGlobal(kxw::CmdUI* ui);
    void OnUpdateEditPasteSheet(kxw::CmdUI* ui);
    void OnSplines();
    void OnUpdateSplines(kxw::CmdUI* ui);
    /// Copies (with cut: cuts) the selection of the current sheet in the form.
    void CopyElements(int global, int cut);
    /// Pastes the clipboard's block of the form into the current sheet, into the visible part.
    void PasteElements(int global);

    /// The sheet tasks of KxSheetTasks are handled here after the map: enabled while a sheet is shown, a click
    /// tool checked while it runs, started on the command.
    bool OnCmdMsg(uint id, int code, kxw::CmdUI* ui = nullptr, kxw::CmdHandlerInfo* info = nullptr) override;
    /// Message 1057: the element pick list ended; it is deleted.
    std::intptr_t OnElementsDialogEnded();

    KXW_DECLARE_MAP();

    // ---- Plan view (private) -------------------------------------------------------------------------------
private:
    /// The layer table's background colour for the screen.
    std::uint32_t ScreenBackground() const;
    /// While printing: shows the sheet of the current page.
    void ShowPrintedSheet(kxw::DC* dc);
    /// The first paint of a sheet sets up zoom and scrolling; 1 when the paint ends there.
    int ApplyInitialZoom();
    /// The screen paint (full or overlay) into the memory context; the result of the last Draw.
    int DrawScreen(kxw::DC* memDC, kxw::DC* target, KxPeephole* focus, const QRect& client);
    /// The axes icon of the shown sheet over the picture.
    void ShowAxesIcon(kxw::DC* dc, KxPeephole* focus);
    /// The overlay paint: pending selections over the copy of the last full paint.
    void DrawOverlays(kxw::DC* dc, KxPeephole* focus, const QRect& client, const QRect& paint, const KxRect& planRect);
    static void ClearElementFlags(KxDrawSheet* sheet);
    /// The running task sees the cursor again (its rubber band).
    void RepeatTaskMove(const QRect& client);
    /// The contents of one peephole for one pass; 0 when cancelled.
    int DrawPeephole(kxw::DC* dc, KxPeephole* peephole, KxPeephole* focus, const KxRect* rect, int pass,
                     const KxRect* second);
    /// The bounding box in the focused child sheet of a frame-sheet rectangle.
    KxRect ChildRect(const KxRect& frameRect) const;
    /// While printing: the clip of the printed area.
    void UpdatePrintClip(kxw::DC* dc);
    /// 1 when the candidate under (x, y) may take the focus for the mode.
    int MayFocus(KxPeephole* candidate, double x, double y, const QPoint& client, int mode);
    /// Ends a running task (a visible one after the user's consent); 1 when none runs afterwards.
    int EndRunningTask();
    /// The shown sheet's index of the peephole, or -1.
    static int PeepholeIndex(KxPeephole* peephole);
    /// The frame sheet of the peephole, or null.
    static KxDrawSheet* FrameSheetOf(KxPeephole* peephole);
    /// Whether a frame design holds the peephole (its frame sheet has a frame layout).
    static int InFrameDesign(KxPeephole* peephole);
    /// Makes the peephole anew when its layer display differs from the layer table's; the peephole then.
    static KxPeephole* RenewPeepholeLayers(KxPeephole* peephole, KxDrawSheet* frame);
    /// The document's current sheet moves by step (-1 previous, 1 next) when there is such a sheet.
    void StepSheet(int step);
    /// The drawing frame refills its layer box.
    void RefreshFrameLayers();
    /// The empty view's menu at the client point.
    void TrackNoSheetMenu(const QPoint& point);

    /// The pane of the window and its scroll bars; without a parent window it is the view's own (see the destructor).
    QPointer<QWidget> m_pPane;
    KxRightViewInput* m_pRightInput = nullptr;
};
