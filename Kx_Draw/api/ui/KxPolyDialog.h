#pragma once
// KxPolyDialog: the base of every modeless project task in which the user builds or edits one polyline by
// clicking points in the project view and by editing a point list (the line editing task here; the terrain-model
// and alignment line tasks derive from it too). It is never shown alone: a subclass constructs it with its
// template, sets the switches (columns, arcs, heights, tool-bar buttons, project mode, reduction), creates the
// window, and in its OnInitDialog creates the point list on control 11536, calls InitToolBarCtrl, LineToList and
// ListToLine(0). On OK it calls ListToLine(1), hands m_pLine to the project and calls the base's OnOK.
//
// The list is the master copy: one row a vertex in line order (key: point index + 1) and always one empty entry
// row at the end (key 0). Every edit goes into the list first and the line is rebuilt from it; the rows that
// did not change since the last build are not read again (a click at the end costs the same on a long line).
// Radius and arc type of a row belong to the segment from that row's point to the next one: signed metres,
// positive clockwise; "x" marks the longer arc.
//
// The rubber band from the neighbouring vertices to the cursor is kept as state in plan metres and painted with
// the preview; the view repaints the task's drawing on each move.
//
// Runs: with m_bProjectMode the run is one undo group of the project, closed on OK and rolled back on Cancel.
// The sub-dialogs (line part selection, point entry by names, relative coordinates, automatic point chain) are
// owned, at most one at a time, and end by message 1045 to this dialog; 1058 from the relative-coordinates dialog takes
// its point.
//
// Where the other halves live: clicks, arcs, rubber band and preview in KxPolyDialogClicks.cpp; tool bar,
// commands, keys and sub-dialogs in KxPolyDialogTools.cpp; list and line in KxPolyDialog.cpp.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "geometry/KxPoint.h"
#include "geometry/KxPoint3D.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"
#include "api/KxPolyArcs.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class KxAutoLineDialog;
class KxCoorLine;
class KxDatum;
class KxLineSelDialog;
class KxListCtrl;
class KxPolyEnterCoordsDlg;
class KxPolyEntryDialog;
class QObject;

namespace kxw
{
class AccelTable;
}

class KxPolyDialog : public KxTaskDialog
{
public:
    static constexpr int kListId = 11536;
    /// Bitmap of the tool bar (14 images of 16 x 15 pixels) and of the two row images (green, red dot).
    static constexpr unsigned kToolBarBitmap = 11500;
    static constexpr unsigned kRowImagesBitmap = 11507;
    static constexpr unsigned kAccelerators = 11502;
    /// Commands of the tool bar and the keys.
    enum Command : unsigned
    {
        kImportCommand = 11500,
        kInsertCommand = 11501,
        kDeleteCommand = 11502,
        kDeleteKeyCommand = 11503,
        kDeleteAllCommand = 11504,
        kBeepCommand = 11505,
        kLockCommand = 11506,
        kCircleCommand = 11507,
        kEndLineCommand = 11509,
        kEnsureVisibleCommand = 11510,
        kEnterCoordsCommand = 11511,
        kTanArcCommand = 11518,
        kAutoLineCommand = 11523,
    };
    /// Button indices of EnableToolBar.
    enum Button : int
    {
        kImportButton = 0,
        kInsertButton = 1,
        kDeleteButton = 2,
        kDeleteAllButton = 3,
        kBeepButton = 4,
        kLockButton = 5,
        kCircleButton = 6,
        kEndLineButton = 7,
        kEnterCoordsButton = 8,
        kTanArcButton = 9,
        kAutoLineButton = 10,
    };

    /// The dialog on template `templateId`; the parent is the project view. The subclass creates the window.
    KxPolyDialog(unsigned templateId, kxw::Wnd* parent);
    ~KxPolyDialog() override;
    KxPolyDialog(const KxPolyDialog&) = delete;
    KxPolyDialog& operator=(const KxPolyDialog&) = delete;

    // ---- Task protocol (KxPolyDialogClicks.cpp) -----------------------------------------------------------------

    /// A clicked line: handed to an open line-selection dialog; else 0.
    int CatchLine(std::int64_t index) override;
    /// A clicked project point becomes a vertex (or replaces the selected one with Shift); 1 when the list changed.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    /// Drags of arcs, the rubber band on moves; flags 0 move, 1 left down, 2 left up, 3 right down. 1 consumed.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// 1 when the drag cursor was set (a segment under the cursor can be dragged into an arc).
    int ShowCursor(double x, double y, double tolerance) override;
    /// The line, the markers, and the preview of an open sub-dialog.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    /// The open sub-dialog's wish mask, else the own one.
    unsigned Wanted() override;
    int AcceptPointSnap() override;

    // ---- Dialog overrides ---------------------------------------------------------------------------------------

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // ---- Added operations (slot order) ------------------------------------------------------------------------

    /// Inserts before the selected row the points of `line` marked with 1 in user slot 2 of the point store (in
    /// line order, or reversed), with their arcs; clears slot 2 of all points afterwards. 1.
    virtual int LoadLinePart(KxCoorLine* line, int reverse);
    /// Opens the line-selection sub-dialog (command 11500).
    virtual void OnImport();
    /// Called after every change of the list; empty here.
    virtual void ListChanged();
    /// The row text for a point; in replace mode the subclass columns (or radius and type) of `row` are kept.
    virtual QString GetListLineFromPoint(std::int64_t point, int row);
    /// Called when the line's object type was taken from a point; empty here.
    virtual void UpdateObjectType();

    // ---- State for hosts and tests -----------------------------------------------------------------------------

    KxCoorLine* GetLine() const { return m_pLine.get(); }
    KxListCtrl* GetPointList() const { return m_pPointList.get(); }
    KxToolBarCtrl& GetToolBar() { return m_ToolBar; }
    int GetReplaceMode() const { return m_bReplaceMode; }
    int GetLockMode() const { return m_bLockMode; }
    int GetTangentArcMode() const { return m_bTangentArcMode; }
    int GetBeepOn() const { return m_bBeepOn; }
    int GetEnsureVisibleOn() const { return m_bEnsureVisibleOn; }
    KxLineSelDialog* GetLineSelDialog() const { return m_pLineSelDialog.get(); }
    KxPolyEnterCoordsDlg* GetCoordsDialog() const { return m_pCoordsDialog.get(); }
    KxAutoLineDialog* GetAutoLineDialog() const { return m_pAutoLineDialog.get(); }
    KxPolyEntryDialog* GetPointEntryDialog() const { return m_pPointEntryDialog.get(); }
    /// The tool-tip text of a command (its part of string 11503), empty for an unknown command.
    static QString ToolTipOf(unsigned command);
    /// The image (of bitmap 11500) that the command's button shows, -1 without the button.
    int GetButtonImage(unsigned command) const;
    /// The rubber band as shown: 1 with its first anchor, second anchor and cursor end (plan metres).
    int GetRubberBand(KxPoint* first, KxPoint* second, KxPoint* cursor) const;

    KXW_DECLARE_MAP();

protected:
    // ---- List and line (KxPolyDialog.cpp) ---------------------------------------------------------------------

    /// Fills the empty list from a project line (-1: the line being edited) and selects the active point's row.
    void LineToList(std::int64_t lineIndex);
    /// Rebuilds m_pLine from the list; check 1 reports faults and runs the line checks. 1 on success.
    int ListToLine(int check);
    /// The point index of a row, -1 without a point (reported with `report` set).
    std::int64_t GetPtIndex(int row, int report);
    /// 1 when the first point stands again in a later row; `lastRow` (may be null) gets the last such row.
    int IsClosedLine(int* lastRow);
    /// 1 when the line may be closed now.
    int CanEndLine();
    /// Converts a distance between the measurement horizon and the grid at the two points (direction 1: to the
    /// grid, 0: to the horizon); the sign is kept.
    double ReduceDist(std::int64_t from, std::int64_t to, double distance, int direction);

    // ---- Clicks and preview (KxPolyDialogClicks.cpp) -------------------------------------------------------------

    /// Redraw with the selected row's point as hot point (when m_bEnsureVisibleOn).
    void UpdatePreview();
    /// 1 with the start and end point of a segment under the cursor that can be dragged into an arc.
    int CanDragArc(double x, double y, double tolerance, std::int64_t segment[2]);
    /// The three-point circle test (ask: messages and questions to the user); 1 when it can be built.
    int CanCircle(int ask);
    /// The circle through the selected point and the two above it: 1 a full circle, 0 an arc, -1 none.
    int CalcCircle(double* radius);
    /// Erases the band drawn before and, unless clearOnly, draws the new one (an arc from `first` with the
    /// centre and radius in metres when both are given).
    void DrawRubberBand(KxPoint& first, KxPoint& second, int clearOnly, KxPoint* centre, double* radius);
    /// Command 11507: the circle or arc through three points.
    void OnCircle();

    // ---- Tool bar and commands (KxPolyDialogTools.cpp) ----------------------------------------------------------

    /// Enables or disables a button by its index (Button); disabling kTanArcButton also ends the tangent mode.
    void EnableToolBar(int button, int enable);
    /// Replaces the placeholder control by the vertical tool bar.
    void InitToolBarCtrl(unsigned placeholder);
    void OnInsert();
    void OnDelete();
    void OnDeleteKey();
    void OnDeleteAll();
    void OnBeep();
    void OnLock();
    void OnEndLine();
    void OnEnsureVisible();
    void OnEnterCoords();
    void OnTanArc();
    void OnAutoLine();
    void OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnEndSubDialog(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnTakeCoords(kxw::WPARAM wParam, kxw::LPARAM lParam);

    // ---- Members ------------------------------------------------------------------------------------------------

    std::unique_ptr<KxCoorLine> m_pLine;
    std::unique_ptr<KxListCtrl> m_pPointList;
    QImage m_ListImages;
    int m_bLockMode = 0;
    int m_bCloseAllowed = 1;
    int m_bBeepButton = 0;
    int m_bBeepOn = 0;
    int m_nColumnCount = 2;
    int m_bReplaceMode = 0;
    int m_bEnsureVisibleButton = 0;
    int m_bProjectMode = 1;
    int m_bEnsureVisibleOn = 1;
    int m_bTakingPoint = 0;
    int m_bReduction = 0;
    KxDatum* m_pDatum = nullptr;
    std::unique_ptr<KxLineSelDialog> m_pLineSelDialog;
    std::unique_ptr<KxPolyEnterCoordsDlg> m_pCoordsDialog;
    std::unique_ptr<KxAutoLineDialog> m_pAutoLineDialog;
    std::unique_ptr<KxPolyEntryDialog> m_pPointEntryDialog;
    int m_bTangentArcMode = 0;
    int m_bShowHeights = 0;
    int m_bArcsEnabled = 0;
    int m_nAutoLineRow = -1;
    std::int64_t m_nDragSegment[2] = {-1, -1};
    int m_bRubberBandEnabled = 0;
    int m_bSuppressRubberBand = 0;
    KxToolBarCtrl m_ToolBar;
    QString m_strLineName;
    tag_OBJINFO m_LineInfo;
    int m_bTypeFromFirstPoint = 0;
    const kxw::AccelTable* m_pAccelerators = nullptr;

    // ---- Added for the subclasses -------------------------------------------------------------------------------

    /// A commit that failed part-way: the changes of the run are undone and a new undo group is started, so that
    /// the dialog can stay open with nothing half-written in the project (with m_bProjectMode; else nothing).
    void RollBackRun();
    /// The selected row, or the entry row when none is selected.
    int SelectedRow() const;
    /// The entry row (the last row), -1 without a list.
    int EntryRow() const;
    /// The number of point rows (all rows but the entry row).
    int PointRowCount() const;
    /// Tells the next build that the list was changed directly from `fromRow` on (a subclass that writes rows
    /// itself calls it; the base's own edits and a changed row count are noticed without it).
    void MarkListChanged(int fromRow = 0);
    /// Deletes the line (a commit that handed it on, or subclasses that cannot see it).
    void DeleteLine();
    /// The point indices of the line's vertices in order (empty without a line).
    std::vector<std::int64_t> LineVertices() const;
    /// The point indices of a project line's vertices in order, and its trimmed name (for subclasses outside this
    /// library, which see the line only as a handle).
    static std::vector<std::int64_t> VerticesOf(const KxCoorLine* line);
    static QString NameOf(const KxCoorLine* line);
    /// Inserts a row with its text and the point (key point + 1; -1: no point) before `row`.
    void InsertRow(int row, const QString& text, std::int64_t point);
    /// The empty entry row at the end.
    void AppendEntryRow();
    void SelectRow(int row);
    QString Cell(int row, int column) const;
    /// Delete, delete all, relative coordinates and automatic line by the point count, the close button.
    void RefreshButtons();

private:
    /// What the last build took from a row: its point (-1 none), the arc of its segment, and the number of
    /// line entries before the row.
    struct BuiltRow
    {
        std::int64_t point = -1;
        double radius = 0.0;
        bool longArc = false;
        std::int64_t entryStart = 0;
    };
    /// The rubber band as it is shown (plan metres): from `first` (an arc around `centre` when `arc`) and from
    /// `second`, when it differs, to `cursor`.
    struct RubberBand
    {
        bool shown = false;
        KxPoint first;
        KxPoint cursor;
        KxPoint second;
        bool arc = false;
        KxPoint centre;
        double radius = 0.0;
    };

    // List rows (KxPolyDialog.cpp)
    /// Sets a cell and marks the row changed for the next build.
    void SetCell(int row, int column, const QString& text);
    void DeleteRow(int row);
    int RowHasRadius(int row) const;
    /// Clears radius and type of a row that has a radius.
    void ClearArc(int row);
    void SetArc(int row, const QString& radius, const QString& type);
    /// The row's radius in the grid (converted from the measurement horizon with m_bReduction) and its type.
    KxPolyArcs::Arc RowArc(int row);
    void MarkChanged(int row);
    QChar Separator() const;
    QString PointName(std::int64_t point) const;
    QString PointCode(std::int64_t point) const;
    QString PointHeight(std::int64_t point) const;
    KxPoint PlanOf(std::int64_t point) const;
    /// The row whose key is the point's, -1 when none.
    int RowOfPoint(std::int64_t point) const;
    /// Rebuilds the rows from the first changed one on (all with `check`); fills the rows of the vertices.
    int BuildLine(int check, std::vector<int>* vertexRows);
    int NewLine();
    /// The line checks with the rows they report marked red; 1 when none found anything.
    int RunLineChecks(const std::vector<int>& vertexRows);
    void RefreshTangentButton();

    // Clicks (KxPolyDialogClicks.cpp)
    int ForwardCatchPoint(std::int64_t index, int* result);
    int OwnCatchPoint(std::int64_t index);
    int TangentArcTo(std::int64_t point, int row, QString* radius, QString* type, KxPoint* centre);
    int DragArc(double x, double y, double tolerance);
    int MoveRubberBand(double x, double y, double tolerance);
    void DrawMarkers(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour);
    void PaintRubberBand(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour);
    void EraseRubberBand();
    /// The three points of the circle command: the selected row (the last point on the entry row) and two above.
    int CircleRows(int rows[3]);
    void OnWindowMoved();

    // Tool bar and sub-dialogs (KxPolyDialogTools.cpp)
    void SetButtonImage(unsigned command, int image);
    void SetButtonPressed(unsigned command, bool pressed);
    /// The three-dimensional point of a row, unset without one.
    KxPoint3D Point3DOfRow(int row);
    /// Re-bases an open relative-coordinates dialog on the selected row.
    void RebaseCoordsDialog();
    void EndLineSelection();
    void EndCoordsDialog();
    void EndAutoLine();
    /// The named points of the ended point entry go before the selected row; 0 when it named none.
    int EndPointEntry();
    /// 1 while one of the sub-dialogs is open.
    bool HasSubDialog() const;
    void OnRefresh();
    /// Runs `work` with the point bit of the wish mask cleared.
    template <class F>
    void WithoutPointWish(F work)
    {
        const unsigned wanted = m_nWanted;
        m_nWanted &= ~unsigned(kWantPoint);
        work();
        m_nWanted = wanted;
    }

    std::vector<BuiltRow> m_BuiltRows;
    int m_nFirstChangedRow = 0;
    /// What the current line was made for (a change of any rebuilds it whole).
    int m_nBuiltObjType = -1;
    QString m_strBuiltName;
    QString m_strBuiltInfo;
    RubberBand m_Band;
    /// The cursor of the last CatchCoords (plan metres; the view's snapped point when it has one).
    KxPoint m_ptMouse;
    /// Sub-dialogs that ended: deleted once their end message has returned.
    std::vector<std::unique_ptr<KxTaskDialog>> m_EndedChildren;
    /// The context of the deferred deletion: it goes with the dialog, so a deletion still pending goes too.
    std::unique_ptr<QObject> m_pReaper;
    bool m_bDragging = false;
    std::vector<int> m_FaultyRows;
    std::map<unsigned, int> m_ButtonImages;
    /// Set while the dialog changes the list itself (the list's change messages are its own then).
    int m_nOwnEdits = 0;
};
