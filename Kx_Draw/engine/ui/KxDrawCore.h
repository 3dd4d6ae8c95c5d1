#pragma once
// KxDrawCore: the engine of a drawing window - shows one drawing sheet with zoom, scrolling, a focus on a
// peephole of a plan frame, printing, a running task dialog, snapping and mouse handling. The drawing views and
// the drawing controls derive from it; a control is told apart by its owner window (m_pOwnerWnd set): it reports
// no drawing progress and cannot be cancelled.
//
// The mapping between plan, device and client coordinates and its state (zoom and cm-to-pixel factors, plan
// origin, focus transformation, scroll position) come from KxViewMapping.
//
// Repaints: m_bEraseBkgnd 1 asks for a full repaint (elements drawn), 0 for an overlay repaint over the copy of
// the last full paint (m_bmpCopy); the paint of the derived window sets it back to 1.
//
// UI thread only.
//
// The window's families, each a class of its own in engine/ui/ (KxDrawCore's own sources are KxDrawCore*.cpp):
//   printing hooks, print job, print preview      KxDrawCore (KxDrawCorePrint.cpp, KxDrawCorePreview.cpp)
//   print dialog choices, page grid, saved state  KxDrawCorePrintJob (KxDrawCorePrintJob.h/.cpp), a base
//   state, view mapping, resources                KxDrawCore (KxDrawCore.cpp)
//   rendering                                     KxDrawCore (KxDrawCoreRender.cpp)
//   axes icon                                     KxDrawCoreUcsIcon (KxDrawCoreUcsIcon.h/.cpp), a base
//   redraw requests, print page mapping           KxDrawCore (KxDrawCoreRedraw.cpp)
//   status panes, symbol information              KxDrawCore (KxDrawCoreStatus.cpp)
//   mouse and keyboard                            KxDrawCore (KxDrawCoreMouse.cpp; Qt input: KxDrawCoreInput)
//   tool tips, context menu, cursor shapes        KxDrawCore (KxDrawCoreToolTip.cpp, KxDrawCoreContextMenu.cpp,
//                                                 KxDrawCoreCursor.cpp)
//   scrolling, zooming, peephole focus            KxDrawCore (KxDrawCoreScroll.cpp, KxDrawCoreZoom.cpp)
//   commands of the drawing menu                  KxDrawCore (KxDrawCoreCommands.cpp)

#include "engine/KxDrawContextMenu.h"
#include "engine/KxDrawDialogLink.h"
#include "engine/KxElementsSelLink.h"
#include "engine/KxPrintInfo.h"
#include "engine/KxViewMapping.h"
#include "engine/KxViewNavigation.h"
#include "engine/ui/KxDrawCorePrintJob.h"
#include "engine/ui/KxDrawCoreUcsIcon.h"
#include "geometry/KxRect.h"
#include "platform/KxWnd.h"
#include "sheet/KxSnapPoint.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxCoreApp;
class KxDrawCoreInput;
class KxDrawData;
class KxDrawDialog;
class KxDrawFont;
class KxDrawSheet;
class KxFeedback;
class KxLayer;
class KxLineTypes;
class KxPeephole;
class KxPrintTarget;
class KxSymbols;
class KxToolTipCtrl;
class QKeyEvent;
class QPrintPreviewDialog;
class QScrollBar;
struct tagDRAWDESC;
namespace kxw
{
struct NMTTDISPINFO;
class AccelTable;
class CmdUI;
class DC;
} // namespace kxw

class KxDrawCore : public kxw::Wnd, public KxViewMapping, public KxDrawCorePrintJob, public KxDrawCoreUcsIcon
{
public:
    KxDrawCore();
    ~KxDrawCore() override;
    KxDrawCore(const KxDrawCore&) = delete;
    KxDrawCore& operator=(const KxDrawCore&) = delete;

    // ---- Printing hooks of the window ---------------------------------------------------------------------

    /// Paints the window's contents (empty in the engine).
    virtual void OnDraw(kxw::DC* dc);
    /// Runs the print dialog and takes its extent, scale, alignment, orientation, paper cut and pages; false
    /// without a sheet or when the dialog was left or marked no page. A preview keeps the last print's choices
    /// (false without any).
    /// The sheets to print are m_arrPrnSheets (the shown sheet when none is given).
    virtual bool OnPreparePrinting(KxPrintInfo* info);
    /// Switches to the printer: m_bPrinting, the orientation, the layout of the first sheet to print (every page
    /// of its grid when no pages were chosen) and the job's last page (pages times sheets) into info.
    virtual void OnBeginPrinting(kxw::DC* dc, KxPrintInfo* info);
    /// Maps the device context for the screen or, while printing, for the current page (info may be null).
    virtual void OnPrepareDC(kxw::DC* dc, KxPrintInfo* info);
    /// Back to the screen: orientation and printer of the application, the screen factors, a redraw.
    virtual void OnEndPrinting(kxw::DC* dc, KxPrintInfo* info);

    // ---- Printing ------------------------------------------------------------------------------------------

    /// The print job of the window on the application's printer: the focus is left for the job and taken up
    /// again, the shown sheet kept. 1.
    int DoPrint();
    /// The pages of the prepared job (m_arrPrnSheets, m_pPrnPages, the print choices) from info's from-page to
    /// its to-page onto target, with the progress "Drucke..." and its stop; each page's paper cut to the printed
    /// extent with m_bPrnAdaptPaper. 1 when the document was printed, 0 when it was stopped or failed (the
    /// document is then dropped).
    int PrintJob(KxPrintTarget& target, KxPrintInfo& info, KxFeedback& feedback);
    /// Page grid, printed size, margins and printer factors of the sheet on the running job's target; the screen
    /// factors are saved first. 0 without sheet or target.
    int CalcPrintLayout(KxDrawSheet* sheet);
    /// The preview window of the prepared job: its pages are drawn by PrintJob on a printer of the application's
    /// printer's page and resolution (A4 without one).
    std::unique_ptr<QPrintPreviewDialog> MakePrintPreview();
    /// Shows the preview window until the user closes it.
    void RunPrintPreview();

    // ---- Virtual operations of the engine ------------------------------------------------------------------

    /// Ends the interactive zoom-rectangle mode.
    virtual void CancelZoomMode();
    /// Starts a drag (pan) at the client point.
    virtual void BeginMouseDrag(unsigned flags, const QPoint& client);
    /// Redraw request after a change: hint 3 drawing styles reloaded, 4 contents changed; others ignored.
    virtual void RefreshView(std::intptr_t hint, int all, const KxRect* rect);
    virtual void OnEditActiveElement();
    virtual void OnEditProperties();
    /// 33016: the selected elements that are not locked deleted as one undo step.
    virtual void OnEditDelete();
    /// Keys of the window's table (10045) become the window's commands when its own map carries them out
    /// (Delete, Ctrl+R, ...); other keys go on to the frame's table and the key handlers.
    bool PreTranslateMessage(kxw::Msg& msg) override;
    /// The element tasks on the shown sheet at (x, y), for a new element (templ null) or the element (a locked one
    /// is refused with message 11985); a template of another kind starts nothing. 1 when the task runs.
    virtual int NewSymbol(tagDRAWDESC* templ, double x, double y, int given);
    virtual int NewPolyline(tagDRAWDESC* templ, double x, double y, int given);
    virtual int NewArea(tagDRAWDESC* templ, double x, double y, int given);
    virtual int NewSlope(tagDRAWDESC* templ, double x, double y, int given);
    virtual int NewText(tagDRAWDESC* templ, double x, double y, int given);
    /// Where the element tasks and their refusals send messages: the program's feedback here.
    virtual KxFeedback& ElementFeedback() const;
    /// 1 when a task on the element may start: it is not locked (else 11985 is shown) and the running task closed.
    int MayStartElementTask(tagDRAWDESC* element, KxFeedback& feedback);
    virtual int NewImage(tagDRAWDESC* templ, double x, double y, int given);
    virtual int NewWMSImage(tagDRAWDESC* templ);
    virtual void ChangeProperties();
    /// Starts the editing task of the element's kind with the element as its template and the position (x, y)
    /// when given: nothing (0) without an element or sheet, or when the sheet refuses to edit it (with its message);
    /// otherwise the element's layer becomes the drawing data's current item (with the warning of a layer switched
    /// off) and the task starter's result is the result; 0 for a kind that has no editing task.
    int EditElement(tagDRAWDESC* element, double x, double y, int given);
    /// The layer the user chose in the frame's layer box: a running drawing task takes it, and while the drawing data
    /// moves the selection directly (LAYERDIRECT) and the sheet is not locked the selected elements go onto it.
    void UseLayer(KxLayer* layer);

    // ---- State and view mapping ----------------------------------------------------------------------------

    /// Marks the initial zoom as pending, sets the first scroll sizes, creates the tool tip and reads the client
    /// rectangle (unreduced). 1.
    int InitView();
    /// The drawing resources in use: the sheet's own, else the application's (stored in m_pSymbols ...).
    KxSymbols* GetSymbols();
    KxLineTypes* GetLineTypes();
    KxDrawFont* GetDrawFonts();
    /// Reads the client rectangle into m_rcClient with right and bottom reduced by one; copied to rect when
    /// given. 1 with a window.
    int UpdateClientRect(QRect* rect = nullptr);

    /// TRUE when a task runs and, for an id other than 0, has that id.
    int IsTaskRunning(unsigned taskId = 0) const;
    int IsTaskHidden() const;
    /// Ends the running task: 1 without one; a visible task dialog asks first (10031), and the task whether its
    /// unsaved data may go (KxDrawDialogLink::MayEnd); 0 when the user keeps it.
    int CloseTaskDialog(KxFeedback& feedback);
    /// Message 1045: the running task reported its end. The engine forgets it at once and deletes it once the
    /// message has returned (the task's own handler is still on the stack). 0.
    std::intptr_t OnTaskDialogEnded();
    int IsEditRestricted() const { return m_bEditRestricted; }
    int IsDragScroll() const { return m_bDragScroll; }
    QPoint GetScrollPosition() const { return m_ptScrollPos; }
    /// Both scroll-bar positions multiplied by m_BarScale.
    QPoint GetScrollBarPosition() const;
    KxSnapPoint GetLastSnapPoint() const { return m_ptSnap; }

    /// Plan length of the pick tolerance (m_nTolPixels) at the client point.
    double GetPlanTolerance(const QPoint& client, int focus) const;
    /// The plan rectangle of the client area (without focus).
    void GetVisibleRect(KxRect* rect);
    /// The sheet's extents (united with the running task's box), with margin when asked; without a sheet
    /// (0, 0)-(m_dPlanW, m_dPlanH) and 0.
    int GetSheetExtents(KxDrawSheet* sheet, KxRect* rect, int margin);
    /// The sheet whose extents define the view: the frame sheet of a fixed focus, else m_pSheet.
    KxDrawSheet* GetViewSheet() const;
    /// Plan left and top of the view sheet's extents with margin; 0 (outputs unchanged) without them.
    int GetPlanOrigin(double* left, double* top);
    /// Takes the zoom from the sheet's stored view or fits the view, then the factors and the plan origin.
    void CalcZoomFactors();
    /// The bookkeeping of the initial zoom for callers that set the view up themselves.
    void AllowInitialZoom();

    /// TRUE while a focus peephole is set that is not fixed.
    int IsFreeFocus() const;
    /// Ends a running peephole focus: the frame sheet is shown again, the focus is the identity.
    void EndPeepholeFocus();
    /// Stores a new focus transformation; 0 when it does not differ (rotation not compared).
    int SetFocusTransform(double shiftX, double shiftY, double scaleX, double scaleY, double rotation);
    /// The focus peephole's box in client pixels.
    void GetFocusClientRect(QRect* rect) const;
    /// The view transformation for task and selection dialogs: scales, offsets, rotation, and the preview colour
    /// (contrast against the background).
    void GetViewTransform(double* scaleX, double* offsetX, double* scaleY, double* offsetY, double* rotation,
                          std::uint32_t* colour) const;
    using KxViewMapping::GetViewTransform;
    /// The snap colour (contrast against the background).
    std::uint32_t GetSnapColor() const;
    /// The preview colour of tasks (contrast against the background).
    std::uint32_t GetTaskColor() const;

    // ---- Rendering -----------------------------------------------------------------------------------------

    /// Symbols, line types and fonts on the device context (printing flag, cm-to-pixel factor, background);
    /// 0 when one is missing.
    int PrepareResources(kxw::DC* dc);
    /// The resources taken off the device context again.
    void ResetResources();
    /// Draws the elements of one sheet pass by pass; 1 when finished, 0 when the user cancelled.
    int DrawSheet(kxw::DC* dc, KxDrawSheet* sheet, const KxRect* update, const KxRect* second);
    /// The sheet or, with taskOnly, the preview of the running task; then the snap point and the highlight of
    /// the element-selection dialog. The result of DrawSheet or 1.
    int DrawContents(KxDrawSheet* sheet, kxw::DC* dc, const KxRect* update, int taskOnly, const KxRect* second);
    /// Fills the clip box with the background colour when the engine paints it and a full repaint runs.
    void DrawBackground(kxw::DC* dc);
    /// The pending selection drawn over the saved copy of the client area; the copy is renewed.
    void DrawSelWaiting(KxDrawSheet* sheet, kxw::DC* dc, const QRect& client, const KxRect* update, const QRect& copy,
                        const KxRect* second);
    /// The marker of the last snap point.
    void DrawSnapPoint(kxw::DC* dc);
    /// 0 when nothing is to be erased by the window (the engine paints the background or an overlay repaint).
    int OnEraseBkgnd();
    /// Logical screen resolution in dots per inch: horizontal (1) or vertical (2).
    static int ScreenDpi(unsigned which);

    // ---- Redraw requests and print page mapping -------------------------------------------------------------

    /// Body of message 1044: the running task wants its preview (bFull 0) or everything redrawn.
    void PrepareTaskDraw(int bFull, const KxRect* rect);
    /// Body of message 1055: the element-selection dialog wants its marks (bFull 0) or everything redrawn.
    void PrepareElementsDraw(int bFull, const KxRect* rect);
    /// Repaint after a click on an element: a selected element waits and is drawn alone over the copy.
    void MarkSelWaiting(tagDRAWDESC* element);
    /// The client rectangle of a plan rectangle (through the focus).
    QRect PlanRectToClient(const KxRect& rect) const;
    /// OnPreparePrinting on a fresh preview print information.
    bool PreparePrintPreview();
    void SaveScreenFactors();
    void RestoreScreenFactors();
    /// Sets the device context's window origin for the page at device offset (x, y) of the sheet.
    virtual void CalcWindowOrg(kxw::DC* dc, int x, int y);
    /// Maps the 1-based page of the print job to its sheet and page: m_PrnIndex, and the window origin of the
    /// page's column and row. The sheet index, or -1 without chosen pages.
    int MapPrintPage(kxw::DC* dc, int currentPage, int pageWidth, int pageHeight);
    /// Scrolls a plan point outside the client area into its middle when the view is zoomed in.
    void GotoPlanPoint(double x, double y, int moveCursor);
    /// Invalidates a client rectangle (null: the whole client area) and updates the window at once when asked.
    virtual void InvalidateClient(const QRect* rect, int updateNow);

    // ---- Fields --------------------------------------------------------------------------------------------

    KxDrawSheet* m_pSheet = nullptr;
    KxDrawData* m_pDrawData = nullptr;
    int m_bOverview = 0;
    int m_bInitialZoom = 0;
    /// The dialog hosting a drawing control; null for views.
    kxw::Wnd* m_pOwnerWnd = nullptr;
    int m_bDrawBackground = 1;
    /// Background colour (COLORREF): the layer table's; white while printing.
    std::uint32_t m_crBackground = 0xFFFFFF;
    int m_bInDraw = 0;
    int m_bUpdatePartner = 0;
    int m_bSizesSet = 0;
    int m_BarScale = 0;
    int m_bScrollBars = 1;
    QSize m_sizeTotal{0, 0};
    QSize m_sizePage{0, 0};
    QSize m_sizeLine{0, 0};
    QPoint m_ptTrack;
    int m_bZoomMode = 0;
    QPoint m_ptZoomStart;
    QRect m_rcZoom;
    int m_nZoomCount = 0;
    QPoint m_ptFocusOrg;
    std::uint64_t m_tLButtonDown = 0;
    int m_bDragging = 0;
    int m_bDragScroll = 1;
    QPoint m_ptDragStart;
    QPoint m_ptDragLast;
    QPoint m_ptDragOrg;
    /// Client rectangle with right and bottom reduced by one (right() and bottom() are the last pixels + 0).
    QRect m_rcClient{0, 0, 0, 0};
    double m_dPlanW = 0.0;
    double m_dPlanH = 0.0;
    double m_xPlanScale = 0.0;
    double m_yPlanScale = 0.0;
    KxPeephole* m_pFocusPeephole = nullptr;
    KxSymbols* m_pSymbols = nullptr;
    KxLineTypes* m_pLineTypes = nullptr;
    KxDrawFont* m_pFonts = nullptr;
    std::unique_ptr<QRegion> m_pClipRgn;
    const kxw::AccelTable* m_hAccel = nullptr;
    std::unique_ptr<KxDrawDialogLink> m_pTaskDialog;
    /// A task that reported its end and waits for its deferred deletion.
    std::unique_ptr<KxDrawDialogLink> m_pEndedTask;
    KxElementsSelLink* m_pSelDialog = nullptr;
    int m_bEditRestricted = 0;
    int m_bLButtonDown = 0;
    QPoint m_ptLastMouse;
    int m_bEraseBkgnd = 1;
    QImage m_bmpCopy;
    QPoint m_ptPaintScroll;
    /// The snap point shown last; x and y kNotSet while there is none.
    KxSnapPoint m_ptSnap{kNotSet, kNotSet, 0.0, kSnapNone, QString()};
    /// Pick tolerance in pixels: 15 points at the screen's horizontal resolution.
    int m_nTolPixels = 20;
    /// Cursor image ids (zoom mode, dragging, normal) after the resolution's choice.
    unsigned m_hZoomCursor = 0;
    unsigned m_hMoveCursor = 0;
    unsigned m_hDrawCursor = 0;
    unsigned m_nCursorShown = 0;
    std::unique_ptr<KxToolTipCtrl> m_pToolTip;
    KxCoreApp* m_pApp = nullptr;

    // ---- Status panes and symbol information ---------------------------------------------------------------

    /// Update handler of the coordinate pane (33882): the cursor's coordinates when it lies in the client area.
    void OnUpdateCoordsPane(kxw::CmdUI* ui);
    /// Update handler of the scale pane (33883): the screen scale of the sheet.
    void OnUpdateScalePane(kxw::CmdUI* ui);
    /// The coordinate pane's text for a client point; null when the pane is to be left alone.
    QString GetCoordsPaneText(const QPoint& client) const;
    /// The map coordinates (east, north) of the mouse cursor into coords when it lies in the client area and a
    /// sheet is shown (through no peephole): the sheet's answer, else 0.
    int GetCursorCoords(double coords[2]) const;
    /// The coordinate text of plan point (x, y) of the sheet seen through a peephole's shift (dx, dy) and scales
    /// (sx, sy) (0, 0, 1, 1 for none).
    QString FormatCursorCoords(KxDrawSheet* sheet, double x, double y, double dx, double dy, double sx,
                               double sy) const;
    /// The ground length of one screen pixel, horizontal or vertical.
    double GetPixelSize(KxDrawSheet* sheet, double dx, double dy, double sx, double sy, int bHorizontal) const;
    /// The information popup of a symbol at its position (command 33146); the chosen item is ignored.
    void ShowSymbolInfo(tagDRAWDESC* symbol);

    // ---- Mouse and keyboard --------------------------------------------------------------------------------

    /// Tasks that the input starts or feeds: the move task of the selection, the dynamic-scale task, zoom-in.
    static constexpr unsigned kMoveTaskId = 33124;
    static constexpr unsigned kDynScaleTaskId = 33117;
    static constexpr unsigned kZoomInTaskId = 33152;
    /// The zoom key (virtual key 136): zoom-rectangle mode while it is held. Alt held serves as it.
    static constexpr int kZoomKey = 0x88;
    /// The accelerator table of the drawing windows.
    static constexpr unsigned kAccelTableId = 10045;
    /// Message of the element-selection dialog: something was picked.
    static constexpr unsigned kElementsPickedMessage = 1056;
    /// Core setting NAVHELP: navigation by space (pan) and the + and - keys (zoom).
    static constexpr unsigned kNavHelpSetting = 15;

    /// Routes the Qt input of the window's widget (buttons, moves, wheel, keys, resize, scroll bars) to the
    /// handlers below; the middle button drags. The host calls it once the window exists.
    void AttachInput();
    void OnLButtonDown(unsigned flags, const QPoint& point);
    void OnLButtonUp(unsigned flags, const QPoint& point);
    /// A double click on a hyperlink marker (while the layer table shows them) opens the viewer of the symbol's
    /// links; nothing in zoom mode, while a task runs or without a sheet.
    void OnLButtonDblClk(unsigned flags, const QPoint& point);
    void OnMouseMove(unsigned flags, const QPoint& point);
    /// 1 when the wheel was handled (zoom or dynamic scale), 0 to let it go on.
    int OnMouseWheel(unsigned flags, short delta, const QPoint& screen);
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
    void OnKeyUp(unsigned key, unsigned repeat, unsigned flags);
    /// A key over the window while a task dialog with a window runs goes to that dialog first (its Enter, Esc
    /// and accelerators); true when the key is used up: it ended the task or is one of the dialog's accelerators.
    bool ForwardKeyToTask(const QKeyEvent& event);
    void OnHScroll(int code, int position);
    /// The end of a drag.
    void OnMButtonUp(unsigned flags, const QPoint& point);
    /// Message 1056: the element-selection dialog picked an element (or none). 0.
    std::intptr_t OnElementsPicked();
    /// The snap point at the plan position (SNAPMODE on), else an invalid one of kind 0.
    KxSnapPoint GetSnapPoint(double tolerance, double x, double y);
    /// 1 when a selected element lies under the client point.
    int IsHotElement(const QPoint& client);
    // ---- Tool tips ------------------------------------------------------------------------------------------

    /// The tool tip's request for its text (WM_NOTIFY, TTN_GETDISPINFOW); other notifications go to the window.
    bool OnNotify(kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result) override;
    /// Fills the request of the window's mouse tool with the tip of the element under the cursor (its layer's
    /// name, a point symbol's data), at most 79 characters, empty over no element. 0 (request left alone)
    /// without a sheet, while the task shows a rubber band, or for another tool.
    int UpdateToolTip(kxw::NMTTDISPINFO* request);

    // ---- Context menu ---------------------------------------------------------------------------------------

    /// The right button: Alt zooms all; a running task gets the click (a hidden one ends, a visible one beeps);
    /// else the context menu of the element clicked on (activated when nothing is selected) and its command at
    /// the click's plan point.
    void OnRButtonDown(unsigned flags, const QPoint& point);
    /// The folder a relative hyperlink of a symbol is read from (empty in the engine: the working folder).
    virtual QString GetLinkFolder() const { return QString(); }
    /// The menu's items as shown last.
    const std::vector<KxDrawContextMenu::Item>& GetContextItems() const { return m_contextItems; }

    // ---- Cursor shapes --------------------------------------------------------------------------------------

    /// Hit-test code of the client area.
    static constexpr int kHitClient = 1;
    /// The cursor of the window for the hit-test code: in the client area the zoom cursor in the zoom mode, the
    /// move cursor while dragging or over a selected element (layers not locked, no task, Ctrl not held), the
    /// running task's own when it sets one, else the drawing cursor. 1 when a cursor was set, 0 outside the
    /// client area (the window's default).
    int OnSetCursor(int hitTest);
    /// The cursor image id set last (m_hZoomCursor, m_hMoveCursor, m_hDrawCursor; 0 none or the task's own).
    unsigned GetCursorShown() const { return m_nCursorShown; }
    /// Shows the shape on the window and records its image id.
    void ShowCursorShape(int shape);

    /// The overlays of the input in client pixels, for the paint to draw over the picture: the zoom rectangle being
    /// dragged (a one-pixel frame inverting what lies below) and the pan line of a drag by line (red).
    void PaintInputOverlays(kxw::DC* dc) const;
    /// Paints the running task's overlay (its rubber band) over the picture.
    void PaintTaskOverlay(kxw::DC* dc) const;

    // ---- Scrolling and scroll bars -------------------------------------------------------------------------

    /// The auto-scroll timer answered with one step while the left button is held (started by the hosts).
    static constexpr unsigned kAutoScrollTimer = 10036;

    /// Stores the sizes (device pixels), the bar scale and the default steps; updates the bars.
    void SetScrollSizes(QSize total, QSize page, QSize line);
    /// Recomputes the sizes from the sheet (or the focused child sheet) and sets them.
    void UpdateScrollSizes();
    /// Range, page and position to the horizontal (vertical) bar, divided by m_BarScale (range 500 with init).
    void UpdateHScrollInfo(int init);
    void UpdateVScrollInfo(int init);
    /// Moves the view so that the device point lies at the client's top left (in a free focus with focus set:
    /// moves the focus instead).
    void ScrollToPosition(QPoint point, int focus, int scrollWindow);
    void OnVScroll(int code, int position);
    void OnSize(unsigned type, int cx, int cy);
    void OnTimer(unsigned id);
    /// The window's scroll-bar controls (either may be null); the window's own bars are these.
    void SetScrollBarCtrls(QScrollBar* horizontal, QScrollBar* vertical);
    /// The bar of the axis (0 horizontal, 1 vertical), or null.
    QScrollBar* GetScrollBarCtrl(int bar) const;

    // ---- Zooming, sheet change and peephole focus ----------------------------------------------------------

    static constexpr unsigned kZoomAllCommand = 33148;
    static constexpr unsigned kZoomAllHorzCommand = 33150;
    static constexpr unsigned kZoomAllVertCommand = 33156;
    static constexpr unsigned kZoomInCommand = 33152;
    static constexpr unsigned kViewScaleCommand = 33113;
    /// The zoom factor of one wheel or key step.
    static constexpr double kZoomStep = 1.2;

    void OnZoomAll();
    void OnZoomAllHorz();
    void OnZoomAllVert();
    void OnZoomIn();
    void OnViewScale();
    /// The states of the zoom commands: enabled (33148, 33113, 33152; 33150 and 33156) and the check of 33152.
    int CanZoomAll();
    int CanZoomAllAxis();
    int IsZoomInChecked();
    /// Update handlers of the zoom commands by these states.
    void OnUpdateZoomAll(kxw::CmdUI* ui);
    void OnUpdateZoomAllAxis(kxw::CmdUI* ui);
    void OnUpdateZoomIn(kxw::CmdUI* ui);

    // ---- Selection, undo and switches of the window's sheet (commands of the drawing menu) ----------------

    /// 33116, 33006, 33118: all, no or the other elements selected; the window repaints when that changed.
    void OnSelectAll();
    void OnSelectNone();
    void OnSelectInvert();
    /// 33104: everything drawn anew; the window takes the keyboard focus.
    void OnRedraw();
    /// 33142, 33100: a running task ends first (its lock would keep the sheet unchanged); the sheet's undo or
    /// redo step, and the view goes to the plan point the step names.
    void OnEditUndo();
    void OnEditRedo();
    /// 33128, 33192, 33088, 33144: the snap, object choice, plan coordinates and deselect switches of the draw
    /// data toggled.
    void OnToggleSnap();
    void OnToggleObjectSelect();
    void OnTogglePlanCoords();
    void OnToggleDeselect();
    /// 33052: the global lock of the layers switched (while it is set no element can be changed); ticked while set.
    void OnLockAll();
    void OnUpdateLockAll(kxw::CmdUI* ui);
    /// 33076: the direct pan with the middle mouse button switched; ticked while on.
    void OnToggleDragScroll();
    void OnUpdateDragScroll(kxw::CmdUI* ui);
    /// The commands this program lacks, which say so when given: 33055, 33207, 33054 and 33206 (the drops of the
    /// clipboard's elements onto the cursor or by a base point, enabled as the pastes), 33050 (reversing the
    /// focused polyline) and 33071 (the world file of a selected map-service image).
    void OnNotBuilt(uint command);
    void OnUpdateReverseLine(kxw::CmdUI* ui);
    void OnUpdateMapWorldFile(kxw::CmdUI* ui);
    /// 33105: the arcs of the selected polylines and areas taken out, as one undo step.
    void OnRemoveArcs();
    /// 33208: a running task ends first; the selected polylines and areas fall apart into their segments, with
    /// undo; enabled as 33105.
    void OnExplodeLines();
    /// 33141: the gaps of the sheet's polylines and texts at its symbols made anew; enabled with elements (as
    /// 33116).
    void OnRegenGaps();
    /// 33035: the user picks a named point symbol ("Gehe zu Punkt"); the view goes there with the cursor and the
    /// symbol's selection switches; enabled with elements (as 33116).
    void OnGotoPoint();
    void OnUpdateSelectAll(kxw::CmdUI* ui);
    void OnUpdateSelectNone(kxw::CmdUI* ui);
    void OnUpdateRedraw(kxw::CmdUI* ui);
    void OnUpdateEditUndo(kxw::CmdUI* ui);
    void OnUpdateEditRedo(kxw::CmdUI* ui);
    void OnUpdateToggleSnap(kxw::CmdUI* ui);
    void OnUpdateToggleObjectSelect(kxw::CmdUI* ui);
    void OnUpdateTogglePlanCoords(kxw::CmdUI* ui);
    void OnUpdateToggleDeselect(kxw::CmdUI* ui);
    void OnUpdateRemoveArcs(kxw::CmdUI* ui);
    /// 33073: writes the world files of the selected images (after asking when some exist already) and reports
    /// how many were written.
    void SaveWorldFiles(KxFeedback& feedback);
    void OnSaveWorldFiles();
    void OnUpdateSaveWorldFiles(kxw::CmdUI* ui);
    /// Zoom about the cursor (bAtCursor) or the centre of the focus peephole or the client.
    void SetZoom(double xZoom, double yZoom, int atCursor);
    /// Zoom so that the client rectangle spanned by p1 and p2 fills the window; rectangles narrower or lower than
    /// one pixel are ignored.
    void ZoomToClientRect(QPoint p1, QPoint p2, int redraw);
    void ZoomToPlanRect(const KxRect& rect, int redraw);
    /// Fits the child-sheet rectangle into the focus peephole: mode 0 both axes, 1 horizontal, 2 vertical.
    void FitFocusToRect(KxRect& rect, int mode);
    /// Fits the turned rectangle of three child-sheet corners (left bottom, right bottom, right top).
    void FitFocusToCorners(const double x[3], const double y[3]);
    void SetSheet(KxDrawSheet* sheet);
    void StartPeepholeFocus(KxPeephole* peephole);

    /// The running and the ended task go at once: a window that owns its sheet drops them before the sheet.
    void DropTasks();

private:
    KxDrawContextMenu::State ContextMenuState(tagDRAWDESC* element) const;
    /// Shows the menu at the client point; the chosen command or 0.
    unsigned TrackContextMenu(const QPoint& point, const KxDrawContextMenu::State& state);
    void RunContextCommand(unsigned command, double x, double y);
    void OpenLink(const QString& link);
    std::vector<KxDrawContextMenu::Item> m_contextItems;

    // ---- Mouse and keyboard --------------------------------------------------------------------------------

    /// The click coordinates with the snap point applied: x, y, z and the name buffer.
    void ApplySnap(const KxSnapPoint& snap, double* x, double* y, double* z, QString* name) const;
    /// Ends the running task (the dialog is deleted).
    void EndInputTask();
    /// Without a task starts the dynamic-scale task; while it runs hands it the step at the client point. 1 when
    /// handled, 0 while another task runs.
    int DynamicScaleStep(int step, const QPoint& client);
    /// Creates the element-selection dialog (m_pSelDialog); an element found at once goes into *found.
    KxElementsSelLink* StartElementsSelection(double x, double y, double tolerance, unsigned wanted, int taskMode,
                                              int snapValid, tagDRAWDESC** found);
    /// The client position of the mouse cursor.
    QPoint CursorClientPos() const;
    int IsNavHelp() const;
    /// Scrolls to m_ptTrack as the scroll bars and keys do: icon erased, dragging during the scroll, hint 4.
    void ScrollToTrack(const char* trace);

    // ---- Scrolling and scroll bars -------------------------------------------------------------------------

    void UpdateScrollInfo(int bar, int init);
    /// Client width (bar 0) or height of the focus peephole in a free focus, else of the client.
    int ScrollExtent(int bar) const;

    // ---- Zooming, sheet change and peephole focus ----------------------------------------------------------

    /// Fits the sheet to the client along one axis (1 horizontal, 2 vertical); in a free focus fits the focus.
    void ZoomAllAxis(int axis);
    /// The focus transformation as one value.
    KxFocusParams FocusParams() const;
    void ApplyFocusParams(const KxFocusParams& focus);

    QScrollBar* m_pHBar = nullptr;
    QScrollBar* m_pVBar = nullptr;
    KxDrawCoreInput* m_pInput = nullptr;

    // ---- Rendering (private) -------------------------------------------------------------------------------
private:
    /// Starts the polyline, area, symbol or text task of `type` (an element of another type starts nothing).
    int StartElementTask(unsigned type, tagDRAWDESC* element, double x, double y);
    /// The element dialog of the kind on the sheet, asking through the feedback.
    template <class Dialog>
    std::unique_ptr<KxDrawDialog> MakeElementDialog(tagDRAWDESC* element, double x, double y, KxFeedback& feedback);

    /// The draw settings that act on the current output (screen or printer).
    struct DrawSettings
    {
        int exact = 1;
        int blackOnly = 0;
        int lineWeight = 0;
        int lineEnd = 0;
        int contrast = 0;
    };
    DrawSettings ReadDrawSettings(KxDrawSheet* sheet) const;
    /// A view (no owner window) whose window is the active one: direction arrows are drawn.
    int IsActiveView() const;
    /// Resets the text corners; with exact drawing measures those of the texts near the update rectangle (all
    /// without one). 1 when corners changed.
    int PrepareTexts(KxDrawSheet* sheet, kxw::DC* dc, int exact, const KxRect* update);
    int DrawPasses(kxw::DC* dc, KxDrawSheet* sheet, const DrawSettings& settings);
    void DrawElement(kxw::DC* dc, tagDRAWDESC* e, const double view[5], const DrawSettings& settings,
                     std::uint32_t colour, std::uint32_t pen, int selectionPass, unsigned flags);
    void DrawAreaElement(tagDRAWDESC* e, const double view[5], const DrawSettings& settings, std::uint32_t colour,
                         int selectionPass, unsigned flags);
    /// Runs draw with a cosmetic one-pixel pen, a brush and the text colour of colour selected.
    static void DrawWithTaskPen(kxw::DC* dc, std::uint32_t colour, const std::function<void()>& draw);
    /// Invalidates the client rectangle of a plan rectangle (null: everything) without updating at once.
    void InvalidateRequested(const KxRect* rect);

    /// What the text corners of the last pre-pass were measured for.
    struct TextPrepKey
    {
        const KxDrawSheet* sheet = nullptr;
        std::uint64_t stamp = 0;
        double scale = 0.0;
        double rotation = 0.0;
        const KxDrawFont* fonts = nullptr;
        int printing = 0;
        bool operator==(const TextPrepKey&) const = default;
    };
    struct TextPrep
    {
        int valid = 0;
        TextPrepKey key;
        /// The query measured last, or every text.
        int all = 0;
        KxRect area;
    };
    TextPrep m_textPrep;
};
