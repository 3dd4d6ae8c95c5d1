#pragma once
// KxCoorView: the plan view of one project: points, lines and the project's layers drawn at their plan coordinates
// (x east, y north, metres) at a zoomable scale, with a scrollable workspace, middle-button panning, a zoom
// rectangle and the mouse wheel. KxMainView (main plan of a project window) and KxOverView (the whole project)
// derive from it. The mapping arithmetic is KxProjectMapping's; this class adds the window, the project and the
// drawing.
//
// The full plan is drawn once into a cached image (m_bmpCopy) at the current scroll position; scrolling shifts the
// cache and draws only the uncovered strips, overlay repaints (zoom rectangle) blit the cache and draw over it.
//
// UI thread only.

#include "framework/KxDocView.h"
#include "platform/KxWnd.h"
#include "project/KxNameTextCache.h"
#include "project/KxProjectMapping.h"
#include "sheet/KxSnapPoint.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class KxBatchLineDC;
class KxCoorBase;
class KxCoorViewInput;
class KxDatum;
class KxElementsDialog;
class KxFeedback;
class KxPointArray;
class KxTaskDialog;
struct KxPrintInfo;
struct tag_OBJINFO;
class QKeyEvent;
class QPainter;
class QPrintPreviewDialog;
namespace kxw
{
class CmdUI;
class PrinterDC;
}

class KxCoorView : public kxw::Wnd, public KxDocView, public KxProjectMapping
{
public:
    /// The number of view items of a project.
    static constexpr int kViewItems = 22;

    KxCoorView();
    ~KxCoorView() override;

    /// Creates the view as a child of `parent` for the project (may be null) and lays it out.
    bool CreateView(kxw::Wnd* parent, int id, KxCoorBase* base);
    KxCoorBase* GetBase() const { return m_pBase; }
    /// Takes the project (the initial update); first when the view had none before.
    void SetBase(KxCoorBase* base);
    kxw::Wnd* GetParentFrame() const override { return GetParent(); }
    int IsMainView() const { return m_bOverview ? 0 : 1; }
    void SetPeerView(KxCoorView* peer) { m_peerView = peer; }
    KxCoorView* GetPeerView() const { return m_peerView; }

    // ---- Mapping and extent ----------------------------------------------------------------------------

    /// The four mapping values and the contrast colour of the preview against the background (0x808000 without
    /// a project).
    void GetParameters(double* pixelX, double* orgX, double* pixelY, double* orgY, std::uint32_t* colour);
    /// The extent to show (the project's, see KxCoorBase::GetMinMaxBox); 1 when there is one.
    virtual int GetMinMaxBox(KxRect* rect, int grow, int flags, unsigned what);
    /// Scroll-bar positions times the bar scale.
    QPoint GetScrollBarPos() const;

    // ---- Zoom and scroll -------------------------------------------------------------------------------

    /// Fits the project into the client; 0 with an empty client.
    int FitEntireArea(int flags);
    /// Fit, lay out, scroll to the origin and refresh with the hint.
    void ZoomAll(int flags, long hint);
    /// Toggles the zoom-rectangle mode where scroll bars are allowed.
    void ZoomIn();
    void SetZooming(int zooming);
    int IsZooming() const { return m_bZooming; }
    /// Lays the workspace out for the project extent at the current scale; nothing without project or scale.
    void SetScrollSizes();
    using KxProjectMapping::SetScrollSizes;
    /// Scrolls (clamped) to the workspace position; ignored while printing.
    void ScrollToPosition(const QPoint& position, int scrollWindow);
    /// Re-lays the workspace for the current extent keeping the cursor's (or the centre's) plan point in place.
    void UpdateScroll(int atCursor);
    /// Scrolls the plan point into view when it is outside the client.
    void EnsureVisible(double x, double y, int moveCursor);
    void SetPanDirect() { m_bPanDirect = !m_bPanDirect; }
    int IsPanDirect() const { return m_bPanDirect; }
    /// The status text of the scale ("Maßstab 1 : 500"); empty without a scale.
    QString GetScaleText() const;
    /// The status text of the position under the client point ("Rechts %s, Hoch %s", or "Länge %s, Breite %s" when
    /// the project shows geographic positions on a complete reference system, whose name and central meridian then
    /// follow), decimals by the size of a pixel; empty outside the client or without a scale.
    QString GetPositionText(const QPoint& client) const;
    /// The geographic part of the position text on the reference system; empty where it gives no position.
    static QString GeoPositionText(const KxDatum& datum, double x, double y, double pixel);
    /// Update handlers of the status panes 33882 (the cursor's position; emptied outside the client) and 33883 (the
    /// scale); both leave the pane alone without a scale.
    void OnUpdatePositionUI(kxw::CmdUI* ui);
    void OnUpdateScaleUI(kxw::CmdUI* ui);
    /// "&Alles" (34029) and "&Hinein-Zoomen" (34107): enabled when there is something to draw; the zoom item is
    /// checked while the zoom-rectangle mode is on.
    void UpdateZoomAllUI(kxw::CmdUI* ui);
    void UpdateZoomInUI(kxw::CmdUI* ui);

    /// Refresh after a change: hints 3 to 6 repaint the plan, 2 the overview's rectangle, 7 fits the project.
    virtual void RefreshView(long hint, int flag, const KxRect* rect);
    /// A change of the project: RefreshView(hint, object given, null).
    void OnUpdate(KxDocView* sender, long hint, void* hintObject) override;

    // ---- Window events ---------------------------------------------------------------------------------

    void OnSize(int cx, int cy);
    /// One wheel step at the client point; 0 when ignored (drawing, overview, no scale, 32-bit limit).
    int OnMouseWheel(int delta, const QPoint& client);
    void OnMButtonDown(const QPoint& client);
    void OnMButtonUp(const QPoint& client);
    /// Left button and moves: the zoom rectangle in zoom mode, the pan while the middle button is held.
    virtual void OnLButtonDown(unsigned flags, const QPoint& client);
    virtual void OnLButtonUp(unsigned flags, const QPoint& client);
    virtual void OnMouseMove(unsigned flags, const QPoint& client);
    virtual void OnKillFocus();
    /// Hook between the project's layers and the points of each pass; draws nothing.
    virtual int DrawGrid(QPainter& painter, double orgX, double orgY, const KxRect* rect, int pass);
    QRect GetZoomRect() const { return m_rcZoom; }

    // ---- Drawing ---------------------------------------------------------------------------------------

    /// The picture of the client: the cached plan (drawn anew when invalid) and the overlays.
    virtual void OnDraw(QPainter& painter, const QRect& invalid);
    /// The whole client drawn into an image of the client's size.
    QImage Render();
    /// One pass (0 full, -1 selected, 1 activated) of the plan rectangle into the painter (workspace pixels
    /// shifted by the scroll position); 0 when nothing could be drawn.
    int Draw(QPainter& painter, const KxRect& rect, int pass, const KxRect* rect2);
    /// The terrain model's colour gradient (item 10) or else its slope shading (item 11), below everything else of
    /// the full pass; 0 when stopped.
    int DrawModelSurface(QPainter& painter, double x0, double y0, const KxRect& rect, const KxRect* rect2);
    /// The terrain model's lines (item 8; in the activated pass only with an active model line) and, in the full
    /// pass, its contour lines (item 9); 0 when stopped.
    int DrawModelLines(QPainter& painter, int pass, double x0, double y0, const KxRect& rect, const KxRect* rect2);
    /// The alignments when the view shows them (item 12), the active one alone in the later passes; always 1.
    int DrawAxes(QPainter& painter, int pass, double x0, double y0, const KxRect& rect);
    /// The project's network (item 17): whole in the full pass, the active point's control symbols in the
    /// activated pass. Its result does not stop the drawing.
    void DrawNetwork(QPainter& painter, int pass, double x0, double y0, const KxRect& rect);
    void DrawBackground(QPainter& painter, const QRect& area);
    /// Marks the plan for a full redraw and repaints the window.
    void InvalidatePlan();

    // ---- Display commands ------------------------------------------------------------------------------

    /// The view item (0 ... 21) the item commands act on.
    void SetItemForView(int item) { m_nItemForView = item; }
    int GetItemForView() const { return m_nItemForView; }
    /// Inverts the item's show flag.
    void SetVisible();
    /// One size step of the item up or down.
    void ShowBigger();
    void ShowSmaller();
    /// The colours or view settings of the item: the terrain model's dialogs (8 to 11) and the network's (17);
    /// the view is refreshed when they changed. The other items' colour editors are not in this program yet.
    void SetColor(KxFeedback& feedback);
    /// Whether the size steps of the item are enabled.
    int CanShowBigger();
    int CanShowSmaller();
    /// The colour of the colour display of the item (message 1046's value).
    std::uint32_t GetItemDisplayColor();
    /// Exact display and transparency toggles.
    void OnViewExact();
    int IsExact() const;
    void OnTransparent();
    int IsTransparent() const;

    // ---- Interaction -----------------------------------------------------------------------------------

    /// The project activates the item at (x, y) (m) within the tolerance; its index, -1 without a project.
    std::int64_t ActivateItem(double x, double y, double tol);
    /// Whether the active item lies under the client point.
    int IsHotSpot(const QPoint& client);
    /// The activation changed: the window repaints (overlay only unless a menu was shown).
    virtual void UpdateActivated();
    /// The nearest project point within five times the tolerance while snapping is on; kind 0 otherwise.
    KxSnapPoint GetSnapPoint(double tol, double x, double y, bool pointsOnly);
    KxSnapPoint GetSnappedPoint() const { return m_snapPoint; }
    void SetSnapMode(int mode) { m_nSnapMode = mode; }
    int GetSnapMode() const { return m_nSnapMode; }
    int GetHitTolerance() const { return m_nHitTolerance; }
    /// The tool tip of the client point (empty: no tip), cut to 79 characters.
    QString GetTipText(const QPoint& client);
    /// Opens a hyperlink of a point or line (relative paths from the project's folder); refuses executable
    /// local files and desktop launchers with message 1290. 1 when the link was handed over.
    int OpenHyperlink(const QString& link, KxFeedback& feedback);
    /// The hyperlink marks drawn since the last whole picture: their centres (m) with the object information of the
    /// point or line they belong to; null until marks were first wanted.
    KxPointArray* GetHyperlinkMarks() const { return m_pHyperlinks.get(); }
    /// While the layer table shows hyperlink marks: the viewer of the mark nearest to the client point within the
    /// hit tolerance, on its owner's attribute text; true when the viewer was closed with OK.
    bool OpenHyperlinkMarkAt(const QPoint& client);
    /// The Alt key went down or up over the view: held, it is the zoom key (zoom-rectangle mode).
    void OnZoomKey(bool down);
    /// The running task dialog, which gets the view's key events (null: none).
    void SetTaskDialog(KxTaskDialog* dialog) { m_pTaskDialog = dialog; }
    KxTaskDialog* GetTaskDialog() const { return m_pTaskDialog; }
    /// Sends a key event of the view on to the running task dialog's window; true when the dialog's accelerator
    /// table knows the key, which the view then leaves alone.
    bool ForwardKeyToTask(const QKeyEvent& event);

    // ---- Overview and printing -------------------------------------------------------------------------

    int IsPrinting() const { return m_bPrinting; }
    /// The largest paper (mm) cut to a plot where the printer gives none: the largest page of a PDF file.
    static constexpr double kMaxPaperMm = 5080.0;
    /// Prints the whole project or the visible window (KxCoorPrintLayout's extent, scale mode and alignment) on
    /// the printer context, all tiles, optionally on paper cut to the plot. The screen mapping is restored
    /// afterwards. 0 when nothing could be printed; a paper beyond the printer's largest (either way round;
    /// kMaxPaperMm where the printer gives none) is refused with a note.
    int PrintOn(kxw::PrinterDC& dc, int extent, int scaleMode, int align, int adaptPaper, KxFeedback& feedback);

    // ---- Interaction: tasks, pick list, context menu, cursors and commands ------------------------------

    /// The right button: Alt fits the plan, a running task takes the click, else the context menu.
    virtual void OnRButtonDown(unsigned flags, const QPoint& client);
    /// The double click: ignored while a task runs; Ctrl shows a profile, else the item there is edited.
    virtual void OnLButtonDblClk(unsigned flags, const QPoint& client);
    /// Sets the window's cursor for the client point (zoom, pan, hot item, the task's own, normal); 1.
    virtual int OnSetCursor(const QPoint& client);
    /// Starts the edit of the active item (the line's vertex at (x, y) with atPoint); 0 when nothing was started.
    virtual int TryToEdit(double x, double y, int atPoint);
    /// Ends the running task before an edit; 1 when none is left running.
    virtual int ClearTask() { return 1; }
    /// 1 when the project may be changed; a locked project beeps.
    int CanEditData();
    void Undo();
    void Redo();
    /// The profile drawing of the active profile, line or alignment; 1 when one was drawn.
    int ShowProfile();
    /// Selects exactly the visible points.
    void SelectAllVisiblePoints();
    /// Deletes the selected points.
    void DeleteSelected(KxFeedback& feedback);
    /// The running task's result, or the selection text of the project.
    QString GetResultText() const;
    /// The object pick list (null: none) and its protocol: redraw of its highlight (keep 0: overlay only), its
    /// end (deleting it when asked) and its pick handed on to the running task.
    KxElementsDialog* GetElementsDialog() const { return m_pElementsDialog.get(); }
    void PrepareElementsDraw(unsigned keep);
    void EndElementsDialog(int deleteIt);
    void InformTaskDialog();
    /// The view's keys (accelerator table 11450) as commands to the frame (the view without one); true when the
    /// key was one of them.
    bool TranslateViewKey(const QKeyEvent& event);
    /// The plan view's own keys (KxViewKeys): Enter, the arrow keys and, with NAVHELP, space, "+" and "-"; true
    /// when the key was one of them.
    bool RunViewKey(const QKeyEvent& event);
    /// 1 while a popup menu was shown since the last activation update.
    int IsMenuShown() const { return m_bMenuShown; }

    // Command handlers of the view (the main view's message map binds them).
    void OnView();
    void OnEdit();
    void OnRename(KxFeedback& feedback);
    void OnDelete(KxFeedback& feedback);
    /// Copies to the clipboard (kind 0 the selection or the active item, 1 the active item, 2 the selection),
    /// pastes it, duplicates the active item under a name asked for at the screen position.
    void OnCopy(int kind);
    void OnPaste(KxFeedback& feedback);
    void OnDuplicate(const QPoint& screen, KxFeedback& feedback);
    /// What the clipboard commands may do now.
    int CanCopy(int kind) const;
    int CanPaste() const;
    int CanDuplicate() const;
    void OnEscape();
    void OnSelectElements();
    void OnSnapPoint();
    void OnSnapType();
    void OnProfile() { ShowProfile(); }
    /// Enabling of the commands: an active point or line (view, rename, delete: the other kinds have no such
    /// commands here), an active item with an editing task (edit), snapping, profiles and the selection rectangle.
    int CanViewActive() const;
    int CanRenameActive() const { return CanViewActive(); }
    int CanEditActive() const;
    int CanSnapPoint();
    int CanSnapType() const;
    int CanShowProfile() const;
    int CanSelectInRectangle() const;

    // ---- Overview's wait for the main view's drawing ---------------------------------------------------

    /// Whether the view is drawing its plan (the main view); the overview does not draw meanwhile.
    int IsDrawing() const { return m_bDrawing; }
    /// The overview asked for a repaint while the view was drawing.
    void SetOverviewPending(int pending) { m_bOverviewPending = pending; }
    int IsOverviewPending() const { return m_bOverviewPending; }

    // ---- Printing set-up, print loop and preview ----------------------------------------------------------

    /// The command id of the preview, also the id of its modal window.
    static constexpr unsigned kPrintPreviewCommand = 57609;
    /// The set-up of a print (info->bPreview 0: the set-up dialog runs, OK with marked tiles keeps them) or of
    /// the preview's pages (the dialog only loads its stored choices; the tiles of the last set-up stay). The
    /// extent, scale, alignment, orientation and paper choices are taken; 0 when nothing is to be printed (the
    /// printer name and orientation are then as before).
    int OnPreparePrinting(KxPrintInfo* info);
    /// The view's print command: set-up, then the marked tiles on the application's printer (or into the file
    /// chosen for print to a file) with a cancellable progress "Drucke...". 1 also when the user cancelled the
    /// set-up (nothing printed).
    int DoPrint();
    /// The print job on the application's printer: set-up, then the tiles of the info's page range. 0 when
    /// nothing was printed, when the job failed or was cancelled (no partial output remains then).
    int PrintJob(KxPrintInfo& info, KxFeedback& feedback);
    /// The print preview: the set-up dialog once (with the preview captions), then the preview window.
    void DoPrintPreview();
    /// The preview window over the chosen tiles (not shown), its pages painted by PrintPages; null without a
    /// set-up or printer.
    std::unique_ptr<QPrintPreviewDialog> MakePrintPreview();
    /// Prints the chosen tiles (all when none is chosen) of the info's page range (from/to within 1 and the
    /// number of tiles, upwards or downwards) on the printer context, with the current choices. Progress per
    /// page; a stop at a progress or a failing page aborts the document. 0 when nothing (complete) was printed.
    int PrintPages(kxw::PrinterDC& dc, const KxPrintInfo& info, KxFeedback& feedback);
    /// The tiles chosen by the last set-up (row x tiles across + column).
    const std::vector<int>& GetPrintTiles() const { return m_pPages; }
    /// Print and preview are enabled while the project has something to draw.
    void OnUpdatePrintUI(kxw::CmdUI* ui);

protected:
    /// The largest screen text height of labels: 25 points.
    int GetTextLimit() const;

    KxCoorView* m_peerView = nullptr;
    int m_bActivated = 0;
    KxCoorBase* m_pBase = nullptr;
    std::uint32_t m_crBkgnd = 0xFFFFFF;
    int m_bSizesSet = 0;
    int m_bScrollBars = 1;
    QPoint m_ptTrack;
    int m_bZooming = 0;
    QPoint m_ptZoom;
    QRect m_rcZoom;
    int m_bZoomDragging = 0;
    int m_bOverview = 0;
    int m_bPanning = 0;
    int m_bPanDirect = 1;
    QPoint m_ptPanLast;
    QPoint m_ptPanCur;
    QPoint m_ptPanScroll;
    double m_dDevPixelX = 0.0;
    double m_dDevPixelY = 0.0;
    double m_dSymbolFactor = 0.0;
    double m_dTextFactor = 1.0;
    int m_nItemForView = -1;
    int m_bPrinting = 0;
    int m_nHitTolerance = 3;
    int m_bRealInvalid = 1;
    QImage m_bmpCopy;
    QPoint m_ptCopy;
    int m_bDrawing = 0;
    int m_bOverviewPending = 0;
    std::unique_ptr<KxPointArray> m_pHyperlinks;
    /// Set while a pass of the whole plan on the screen draws hyperlink marks.
    int m_bHyperlinkMarks = 0;
    /// True while another project of the document is drawn under this one: its points offer no hyperlinks here.
    bool m_bDrawingOverlay = false;

private:
    /// Draws the plan of the client rectangle and of an optional second one (empty: none) into the image.
    void DrawPlanInto(QImage& image, const QRect& client, const QRect& client2);
    /// The document's overlays (the other projects chosen to be shown) under the project, in a main view only.
    void DrawOverlayProjects(QPainter& painter, const KxRect& rect, const KxRect* rect2);
    /// Brings the cache to the current scroll position and client size, drawing what is uncovered.
    void UpdateCopy();
    void DrawPoints(QPainter& painter, int pass, double u, double x0, double y0);
    /// Draws the hyperlink mark beside a point of `size` (m) whose attributes hold a link, and keeps its centre.
    void DrawPointHyperlink(QPainter& painter, const char16_t* name, double x, double y, double size,
                            const tag_OBJINFO& info, const double view[5]);
    void DrawLines(KxBatchLineDC& dc, double u, double x0, double y0);
    /// Size factors of the current scale (symbols, texts).
    void UpdateSizeFactors();
    /// The item's size multiplied by the step, or left alone, by the item's rule.
    double SteppedSize(int item, double size, int bigger);

    KxCoorViewInput* m_pInput = nullptr;

private:
    /// The Ctrl-click: toggles the selection of the point within three tolerances of the click.
    void ToggleSelectionAt(const QPoint& client);
    /// A plain click: activates the item under the (snapped) click.
    void ActivateAt(const QPoint& client);
    /// The point nearest to (x, y) within the radius (m) through the point store's index; -1 when none.
    std::int64_t NearestPointWithin(double x, double y, double radius, double* px, double* py, double* pz);
    /// After a change of the points: the snapped project point's label and height as the store holds them now;
    /// no snap when no point stands at its place any more.
    void RefreshSnappedPoint();
    double PickTolerance() const;

    KxSnapPoint m_snapPoint;
    int m_nSnapMode = 0;
    int m_bMenuShown = 0;
    KxTaskDialog* m_pTaskDialog = nullptr;

private:
    // Interaction: tasks, pick list, context menu, cursors and commands.
    /// Offers the active item to the running task.
    void OfferActiveToTask(unsigned kind, std::int64_t index);
    /// The snap point of the back scenes within the radius (m); kind 0 when none.
    KxSnapPoint GetBackSceneSnap(double x, double y, double radius);
    /// m_snapPoint follows s; the window repaints its overlay when it moved. (x, y) becomes the snapped position.
    void FollowSnap(const KxSnapPoint& snap, double* x, double* y);
    /// The click of the left button for a running task; true when the task used it.
    bool LButtonDownForTask(double x, double y, double tol);
    /// Opens the pick list at (x, y) for the wanted kinds unless one is open.
    void OpenPickList(double x, double y, double radius, unsigned wanted);
    /// The task's part of a mouse move and of the left button's release.
    void MouseMoveForTask(double x, double y, double tol);
    void LButtonUpForTask(const QPoint& client);
    /// Builds, shows and carries out the context menu at the client point.
    void RunContextMenu(const QPoint& client, double x, double y, double tol, bool atPlan);
    void RunMenuCommand(int command, const QPoint& client, double x, double y, const QStringList& links);
    /// 1 when the command of the context menu has a handler here for the active kind (-1 none).
    int HasMenuHandler(unsigned command, int kind) const;
    /// The snap marker over the plan.
    void DrawSnapPoint(QPainter& painter);
    /// The pick list's highlight over the plan.
    void DrawPickHighlight(QPainter& painter);
    /// The interaction's overlays over the cached plan.
    void DrawInteractionOverlays(QPainter& painter);
    /// The running task's preview over the plan, while the project shows the preview item.
    void DrawTaskPreview(QPainter& painter);
    /// Reverses the active polyline.
    void ReverseActiveLine();
    /// Shows the point an undo or redo changed and refreshes by its result.
    void ShowUndoResult(std::int64_t r);
    /// The popup of the active item's information lines at its position nearest to the cursor.
    void ShowActiveInfo(const QPoint& cursor);

    std::unique_ptr<KxElementsDialog> m_pElementsDialog;

    // Printing set-up, print loop and preview
private:
    /// The largest paper of the printer context (mm); kMaxPaperMm where the printer gives none.
    static QSizeF MaxPaperOf(const kxw::PrinterDC& dc);
    /// A context of the application's printer writing its pages into the print file; null when the printer is
    /// unknown.
    std::unique_ptr<kxw::PrinterDC> CreatePrintFileDC() const;
    /// The print of the job's pages in the info's range with the layout of the current choices.
    int PrintTiles(kxw::PrinterDC& dc, const KxPrintInfo& info, KxFeedback& feedback);

    int m_nPrintExtent = 0;
    int m_nPrintScale = 1;
    int m_nPrintAlign = 0;
    int m_nOrientation = 1;
    int m_bAdaptPaper = 0;
    int m_nSavedOrientation = -1;
    QString m_strSavedPrinter;
    std::vector<int> m_pPages;
    int m_bPreviewSetup = 0;
    QString m_strPrintFile;

    // Frame speed of the plan.
    /// The names of the plan laid out for the screen's painter, kept between paints.
    KxNameTextCache m_nameTexts;
};
