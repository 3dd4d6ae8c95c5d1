#pragma once
// KxDrawLineDialog: the base of the modeless task dialogs that make or edit one polyline or area of a drawing sheet
// through a vertex list and clicks in the drawing view. The vertex list (KxDrawLineVertices) is the master copy of
// the geometry: after every change the working element is built again from it, and the preview draws the working
// element. A vertex clicked onto the end of a polyline only extends the working element (in place while its
// record has room) and the list control by one row, with the same result as building again. Only the derived dialogs
// write the element to the sheet, on OK.
//
// Clicks: reports within 500 ms of the opening are ignored (the click that started the task is no vertex). A button
// release adds a vertex at the current row (appending on the trailing row), or with the move-vertex mode replaces
// the current vertex; a symbol under the cursor gives its exact position and height. A press on the middle half of
// a straight segment starts a drag that bends the segment into an arc through the pointer until the release. In
// finished mode clicks select the nearest vertex instead. Pointer movement shows the rubber band from the neighbouring
// vertices.
//
// Checks: the height commands fill or interpolate the height cells by the length along the line; the geometry check
// asks about spikes, repeated segments and self-intersections and marks the rows of a declined fault.
//
// Commands: delete the selected vertices, delete all, finish, refresh, the tangential-arc mode (new segments continue
// the one before as tangential arcs); a click on the name column's header reverses the line; the plan-coordinates
// check box switches the list between plan and world coordinates; a right click on a height cell opens the height
// menu, on another cell the list's menu that sets the column of the selected rows. With the reduction ticked (world
// coordinates on a sheet whose reference system reduces) radii are shown in the measuring horizon.
//
// Inserting a line (Ctrl+I): the child KxImportLineDialog takes vertices of a clicked line or of the ring around a
// clicked point; while it runs it gets the clicks and previews its vertices between the current row's neighbours;
// when it ends its ticked vertices are inserted at the current row.
//
// Relative coordinates (F10): the entry KxEnterCoordsDialog types the next vertex as an offset from the current one.
// While it runs it gets the clicks and draws the preview, knows the current vertex and the segment ending there, and
// follows the plan mode and the reduction; its target is added after the current vertex as a click would be. OK of
// the dialog then confirms the entry's point instead of ending; Cancel closes both.
//
// Messages go to the feedback the dialog was given (the program's by default). UI thread only.

#include "drawing/KxPolyVertex.h"
#include "elements/KxDrawLineVertices.h"
#include "engine/ui/KxDrawDialog.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxEnterCoordsDialog;
class KxImportLineDialog;
class KxDatum;
class KxFeedback;
class KxListCtrl;
struct tagPOLYVERTEX;

class KxDrawLineDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kListId = 11905;
    static constexpr unsigned kNameEdit = 11916;
    static constexpr unsigned kObjectDescription = 11917;
    static constexpr unsigned kFactorEdit = 11926;
    static constexpr unsigned kToolBarPlace = 11927;
    static constexpr unsigned kInsertLineCommand = 11928;
    static constexpr unsigned kDeletePointsCommand = 11929;
    static constexpr unsigned kDeleteAllCommand = 11930;
    static constexpr unsigned kCloseLineCommand = 11931;
    static constexpr unsigned kFinishCommand = 11932;
    static constexpr unsigned kRelativeCoordsCommand = 11933;
    static constexpr unsigned kRefreshCommand = 11934;
    static constexpr unsigned kInterpolateHeightsCheck = 11940;
    static constexpr unsigned kTangentialCommand = 11957;
    /// The row images (normal and marked row).
    static constexpr unsigned kRowImagesBitmap = 11507;
    /// The height menu's commands (11941 to 11947 for the height commands 1 to 7).
    static constexpr unsigned kFirstHeightMenuCommand = 11941;
    /// The height commands of the height column's menu (ApplyHeightCommand takes 1 to 7).
    enum HeightCommand
    {
        kSetHeight = 1,
        kFillConstant = 2,
        kAllConstant = 3,
        kRemoveZeroHeights = 4,
        kInterpolateRow = 5,
        kFillInterpolated = 6,
        kInterpolateAllGaps = 7,
    };
    /// Reports this soon after the opening are not taken (milliseconds).
    static constexpr std::int64_t kOpeningGuard = 500;
    /// The module tag of the messages.
    static QString Module() { return QStringLiteral("DrawEdit"); }

    KxDrawLineDialog(unsigned templateId, kxw::Wnd* parent);
    ~KxDrawLineDialog() override;

    /// Where messages go (the program's feedback unless a test gives its own).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    // ---- State for the host and for tests -----------------------------------------------------------------

    const KxDrawLineVertices& GetVertices() const { return m_vertices; }
    const tagDRAWDESC* GetWorkingElement() const { return m_pWorking; }
    const tagDRAWDESC* GetEditedElement() const { return m_pEdited; }
    int GetCurrentRow() const { return m_nCurrentRow; }
    int IsFinished() const { return m_bFinished; }
    int IsReversed() const { return m_bReversed; }
    /// The move-vertex mode: on only while the list has more than two rows, the dialog is not finished and the
    /// current row is a vertex row.
    void SetMoveVertex(int on);
    int IsMoveVertex() const { return m_bMoveVertex; }
    /// The list control (null before the window is made).
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The tool bar in place of control 11927 (no window before the derived dialog made it).
    KxToolBarCtrl& GetToolBar() { return m_ToolBar; }

    // ---- Commands -------------------------------------------------------------------------------------------

    /// Deletes the selected vertex rows (the current one when none is selected); the segment that then joins the
    /// neighbours is straight.
    virtual void OnDeletePoints();
    /// Only the trailing row remains.
    virtual void OnDeleteAll();
    /// The list was edited in place: the element is built again.
    virtual void OnListItemChanged();
    /// After every change of the list; nothing here.
    virtual void OnRefreshPreview();
    /// The plan-coordinates check box: the list shows the other system.
    virtual void OnPlanCoordinates();
    /// Finished mode on or off.
    void OnFinish();
    /// The tangential-arc mode on or off (its button shows as pressed while on).
    void OnTangentialMode();
    int IsTangential() const { return m_bTangential; }
    /// The check box "&Reduzieren": the flag follows it, the radius cells are converted into the other horizon.
    void OnReduce();
    /// The button "&Definition...": the sheet's reference system is defined (not while the property take-over
    /// runs).
    void OnReductionDef();
    /// The height menu on `row` at the cursor; a height command chosen runs on the row (set, fill and all ask
    /// for the height first), any other choice goes to the list's selection commands.
    void ShowHeightMenu(int row);
    /// The list's edit menu on the cell of `row` and `column` (not the height column) at the cursor: its first
    /// command sets that column of the selected rows; afterwards the list edits as after the opening.
    void ShowCellMenu(int row, int column);
    /// A header click on the name column reverses the line (the current row is mirrored).
    void OnReverseDirection();
    /// The line factor edit changed.
    void OnLineFactorChanged();
    /// Command 11933 (F10): opens the relative coordinates at the current vertex (the last one on the trailing row)
    /// with the direction of the segment ending there, or closes them when they run.
    void OnRelativeCoords();
    /// The running relative coordinates (null when none run).
    KxEnterCoordsDialog* GetCoordsDialog() const { return m_pCoords.get(); }
    /// Message 1058 of the relative coordinates: their target becomes a vertex after the current one (appended on
    /// the trailing row), which then is the entry's new base.
    kxw::LRESULT OnCoordsEntered();
    /// The window of the relative coordinates ended (their message 1045): they are forgotten and deleted later.
    void OnCoordsWindowEnded();
    /// Command 11928: the line import child starts (not while it runs); without a polyline or area on a visible
    /// layer the user is told that nothing was done.
    void OnInsertLine();
    /// The running line import child (null when none runs).
    KxImportLineDialog* GetImportLineDialog() const { return m_pImportLine.get(); }
    /// The line import child's window ended (its message 1045): its ticked vertices are inserted at the current
    /// row, it is forgotten and deleted later.
    void OnImportLineWindowEnded();
    unsigned WantElement() override;

    /// A height command on `row`; `height` is the value the commands 1 to 3 write (they ask for none here).
    /// False when the command does not apply to the row. The element follows the list.
    bool ApplyHeightCommand(int row, int command, const QString& height = QString());
    /// The geometry check of the line (spikes, repeated segments, self-intersections) with its questions; true
    /// when the user declined one: its segments' rows are then marked and the preview shows them.
    bool CheckLineGeometry();
    /// The rows the last declined check marked (sorted).
    const std::vector<int>& GetMarkedRows() const { return m_markedRows; }
    /// The number of faults of the last declined check (0 when none was declined).
    int GetCheckFaults() const { return m_nCheckFaults; }
    int IsInterpolateHeights() const { return m_bInterpolateHeights; }

    /// The working element built again from the list; with `messages` a rejected radius selects its row and
    /// shows message 12043. False when a radius was rejected with messages on.
    virtual bool ListToElement(bool messages);
    /// Fills the list from the working element (a new element keeps its trailing row only on the opening).
    virtual void FillVertexList(bool opening);

    // ---- Overrides ----------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    /// Closes running relative coordinates, then ends the task.
    void OnCancel() override;
    /// Shift pressed and released: the move-vertex mode on and off.
    bool PreTranslateMessage(kxw::Msg& msg) override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    int GetMinMaxBox(KxRect* box) override;
    /// The vertices of the rows a declined check marked (a vertex whose row or next row is marked) as filled
    /// circles of 5 pixels in the active layer colour.
    void DrawMarkedVertices(kxw::DC* dc, const double view[5], const QPoint& origin);
    KXW_DECLARE_MAP();

protected:
    /// Stores the list's font factor and the dialog's settings.
    void SaveDialogSettings();
    tagDRAWDESC* GetPreviewElement() override { return m_pWorking; }
    KxFeedback& Feedback() const;
    /// The element text of the dialog's name, object code and attributes.
    QString ElementText() const;
    /// The element carries the element text and the line factor of the dialog.
    bool HasTextAndFactor(const tagDRAWDESC* element) const;
    /// The name of the visible point symbol at the vertex (within the sheet's scale factor x 0.01, in 3D).
    QString SymbolNameAt(const tagPOLYVERTEX& vertex) const;
    /// The column titles of the list in the present coordinates.
    const QString& ListTitles() const;
    /// The list's editing as after the opening: the titles as prompts with the edit limits, a double click
    /// opening the row.
    void EnableListEditing();
    /// Writes the rows into the list control (its notifications are ignored meanwhile) and selects the current row.
    void ShowList();
    /// Takes the list control's cells into the rows.
    void ReadList();
    /// The rows were changed: the element is built again, the preview follows.
    void RowsChanged();
    /// A vertex row appended after the last one by a click: the list control gets that row, the working polyline
    /// the vertex, the preview follows; false (nothing done) when the element must be built again instead.
    bool AppendClickedRow(int row);
    /// Writes the appended row into the list control and the changed cells of the row before.
    void ShowAppendedRow(int row);
    /// The list control's current row becomes `to`; while the current row is the only selected one without
    /// looking at the other rows.
    void MoveListSelection(int to);
    /// The message box of the module with the warning picture; the answer.
    std::int64_t Warn(const QString& text) const;
    /// Puts the tool bar with the list commands where the placeholder control was.
    void CreateToolBar(unsigned placeholder);
    /// Enables the tool bar's buttons by the list: deleting with vertex rows, closing when the line can be
    /// closed; inserting a line and relative coordinates are not offered yet.
    virtual void EnableToolBar();
    /// While the relative coordinates run, OK confirms their point (true: the dialog stays open).
    bool ConfirmRunningCoords();
    /// Closes running relative coordinates at once (the tool bar button no longer pressed).
    void CloseCoords();
    /// The relative coordinates take the current vertex and the segment ending there as their base.
    void TellCoordsSegment();
    /// The plan radius of the segment from the vertex of `row` to the next one (in world coordinates with the
    /// reduction the radius cell is read in the measuring horizon).
    double SegmentPlanRadius(int row) const;
    /// The ticked vertices of the line import child go into the list at the current row; a first vertex equal
    /// to the one before replaces it, a last one equal to the current vertex is left out.
    void InsertImportedVertices(const KxImportLineDialog& child);
    /// The sheet's datum for the relative coordinates' reduction.
    KxDatum* CoordsDatum() const;
    /// Stamps the opening time (the derived constructors call it once the window is made).
    void MarkOpened();
    /// The reduction controls by what the sheet can reduce (after the window was made): without a reference
    /// system that reduces, or in plan coordinates, the check box is unticked and disabled; with one the preset
    /// of the reference system ticks it.
    void InitReductionControls();
    /// The list's radii follow the reduction flag and the sheet's reference system.
    void BindReduction();
    /// In plan coordinates the reduction is switched off (radii back to the grid before the units change) and
    /// its controls disabled; in world coordinates they are enabled by what the sheet can reduce.
    void UpdateReductionForMode();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// The start of a top-level element task of the element kind at the clicked place on the sheet: the list's
    /// factor and the height interpolation from the settings.
    void StartOnSheet(KxDrawSheet* sheet, unsigned elementType, double x, double y);
    /// Takes the element to edit: its attributes, a working copy and the name, code and attributes of its text.
    void TakeEditedElement(tagDRAWDESC* element);
    /// A new working element of the element kind with two vertices.
    void MakeEmptyElement();
    void OnListNotify(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnHeaderClick(kxw::NMHDR* header);
    /// The line's real vertices as the list gives them (with their bulges); the line check and its marks read them.
    virtual std::vector<tagPOLYVERTEX> ListVertices() const;

    tagDRAWDESC* m_pEdited = nullptr;
    tagDRAWDESC* m_pWorking = nullptr;
    unsigned m_nElementType = 1;
    KxDrawLineVertices m_vertices;
    std::unique_ptr<KxListCtrl> m_pList;
    QImage m_rowImages;
    KxToolBarCtrl m_ToolBar;
    KxFeedback* m_pFeedback = nullptr;
    int m_nCurrentRow = 0;
    std::int64_t m_nOpenTime = 0;
    int m_bFinished = 0;
    int m_bMoveVertex = 0;
    int m_bReversed = 0;
    int m_bTangential = 0;
    /// 0: the tool bar has no tangential-arc button.
    int m_bTangentialButton = 1;
    /// The start row of the segment being bent by a drag, -1 while none is.
    int m_nDragRow = -1;
    /// Set once the rows were changed: until then the working element stays the exact copy of the edited one
    /// (the cells round the coordinates).
    int m_bRowsChanged = 0;
    /// 0 while the dialog writes the list itself (its notifications are then ignored).
    int m_bActive = 0;
    double m_dListFactor = 1.25;
    /// Missing heights are interpolated on OK (check box 11940, setting INTERH).
    int m_bInterpolateHeights = 0;
    /// While `m_pCachedElement` is the working element, `m_nCachedRows` (0: none) is the number of vertex rows it
    /// was built from: a vertex row appended after them extends it.
    const tagDRAWDESC* m_pCachedElement = nullptr;
    int m_nCachedRows = 0;
    std::vector<int> m_markedRows;
    int m_nCheckFaults = 0;
    /// The relative coordinates while they run; an ended entry waits in `m_pEndedCoords` until its window's
    /// handlers have returned. Their end message reaches `m_pCoordsRelay`, so that it is not taken for the end of
    /// the property take-over.
    std::unique_ptr<KxEnterCoordsDialog> m_pCoords;
    std::unique_ptr<KxEnterCoordsDialog> m_pEndedCoords;
    std::unique_ptr<kxw::Wnd> m_pCoordsRelay;
    /// The line import child, the same way.
    std::unique_ptr<KxImportLineDialog> m_pImportLine;
    std::unique_ptr<KxImportLineDialog> m_pEndedImportLine;
    std::unique_ptr<kxw::Wnd> m_pImportLineRelay;
    /// On while a point of the relative coordinates is added (its clicks are then the dialog's own).
    int m_bPointFromChild = 0;
    QString m_strName;
    QString m_strObjectCode;
    QString m_strAttributes;
    QString m_strLineFactor = QStringLiteral("1.0");
};
