#pragma once
// KxDtmLineDialog: the base of the task dialogs that put a collected polyline into the terrain model or use it on the
// model (outer border, hole, breakline, line import, areas, excavation, deposit, terrace, slope section). It adds to
// the polyline entry of KxPolyDialog what the model needs:
//   - only points the model can use enter the point list, and a project point with a model twin within 0.01 m is
//     replaced by that twin (unless snapping is off, as in the slope constructions);
//   - the checks of the collected line: closure, legs that turn straight back, doubled legs, self crossings;
//   - the conversion into the model point list (GetDtmLine): the 1-based numbers of model points, in line order,
//     without consecutive duplicates, after inserting into the model the points it lacks (with the user's
//     consent, asked once per task);
//   - the shared model-insertion sequence of the border, hole, breakline and area tasks (InsertIntoModel);
//   - in the slope modes (1 to 4) the slope columns of the list and the live preview of the slopes.
//
// The whole run is one undo group of the project, opened with the window: Cancel rolls it back, so the model and
// the project are as they were when the task opened (the removal of an edited line, points a failed OK inserted
// and edges it forced included); OK closes it as one undo step.
//
// Settings: INSERT, TOL and (slope modes) INTERSECPTS in section "DtmLineDialog" (scope 1); the derived task keeps
// WIDTH and HEIGHT in its own section. Messages go out with the module tag "LineDlg" and the task's help id.
//
// Where the parts live: construction, settings, list and catching in KxDtmLineDialog.cpp; the checks in
// KxDtmLineDialogChecks.cpp; the conversion and the insertion sequence in KxDtmLineDialogModel.cpp; the preview in
// KxDtmLineDialogPreview.cpp; the slope construction run (RunSlopeConstruction) in KxDtmLineDialogSlopes.cpp;
// the border task's InsertBorder in KxDtmLineDialogBorder.cpp.
//
// UI thread only.

#include "api/ui/KxPolyDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "utilities/KxArrays.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxDtmBase;
class KxDtmFacade;
class KxFeedback;
class KxPointArray;
class KxProject;
class QPoint;

class KxDtmLineDialog : public KxPolyDialog
{
public:
    /// The mode of the task, fixed at construction: it decides the slope columns and the preview.
    enum Mode : int
    {
        kPlainLine = 0,  ///< border, hole, breakline, line import, area, areas
        kExcavation = 1, ///< one column: the cut slope
        kDeposit = 2,    ///< one column: the fill slope
        kTerrace = 3,    ///< two columns: cut and fill slope
        kSlopeSection = 4,
    };
    /// Controls shared by the line tasks' templates.
    static constexpr int kToolBarPlace = 16241;
    static constexpr int kInsertCheck = 16242;
    static constexpr int kToleranceEdit = 16243;
    static constexpr int kProgress = 16244;
    static constexpr int kStartNameEdit = 16245;
    static constexpr int kOnlyVisibleCheck = 16275;
    static constexpr int kListPlace = 16301;
    static constexpr int kObjectTypeButton = 16387;
    static constexpr int kObjectTypeSample = 16384;
    /// Image of a row in question (the red mark of the point list).
    static constexpr int kRedMark = 1;
    /// Twin distances: a caught point snaps to a model point within kSnapDistance; in the conversion a model point
    /// within kTwinDistance (and the height tolerance) is the point's twin.
    static constexpr double kSnapDistance = 0.01;
    static constexpr double kTwinDistance = 0.003;
    /// The most findings a check message lists.
    static constexpr int kListedFindings = 20;

    /// The task on template `templateId` over the terrain model `dtm` of the project `base` in `mode`; the derived
    /// constructor creates the window.
    KxDtmLineDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm, int mode);
    ~KxDtmLineDialog() override;

    // ---- Overrides of the bases (slot order) ----------------------------------------------------------------

    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Defaults and settings of section "DtmLineDialog", then the polyline base's (which opens the run's undo group).
    bool OnInitDialog() override;
    /// While a process runs only the stop question; else the controls are read and the insertion tolerance set
    /// (TOL; -1 with INSERT off; 0.0001 for a TOL of 0 or less). The derived OnOK calls it first.
    void OnOK() override;
    void OnCancel() override;
    /// Moves progress bar 16244 to the rounded percentage; 0 when the user stopped the process.
    int ShowProcess(double percent) override;
    using KxPolyDialog::ShowProcess;
    /// The model twin of the point (unless locked), then the polyline base's catch when the point is usable; an
    /// unusable one beeps and is refused. 1 when taken.
    int CatchPoint(std::int64_t index) override;
    using KxPolyDialog::CatchPoint;
    /// The polyline base's drawing, the slope preview (modes 1 to 4) and the red marks.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    /// Loads the part of a picked line marked in user slot 2 (asking about unusable vertices first). 1 when loaded.
    int LoadLinePart(KxCoorLine* line, int reverse) override;
    /// The row text of a caught point: its name and the slope columns (kept, or taken from the row above).
    QString GetListLineFromPoint(std::int64_t point, int row) override;

    // ---- Message handlers -------------------------------------------------------------------------------------

    void OnInsertClicked();
    void OnOnlyVisibleClicked();
    void OnStartNameChanged();
    void OnObjectType();

    // ---- State for hosts and tests ----------------------------------------------------------------------------

    int GetMode() const { return m_nMode; }
    /// The model point list of the last conversion (1-based model point numbers).
    const std::vector<std::int64_t>& GetModelPointList() const { return m_DtmLine; }
    std::int64_t GetModelPointCapacity() const { return m_nDtmCapacity; }
    double GetInsertTolerance() const { return m_dInsertTolerance; }
    int GetModelChanged() const { return m_bModelChanged; }
    int GetAskNewPoints() const { return m_bAskNewPoints; }
    const KxIntArray& GetRedMarks() const { return m_RedMarks; }
    /// Where the task's questions, messages and error-file lines go (null: the dialog's own boxes).
    void SetFeedback(KxFeedback* feedback);
    KxFeedback& Feedback();
    /// The insertion tolerance of an INSERT state and a TOL text: -1 off, 0.0001 for a TOL of 0 or less.
    static double ToleranceOf(int insert, const QString& text);

    KXW_DECLARE_MAP();

protected:
    // ---- Operations for the derived tasks (1 pass, 0 fail for the checks) -----------------------------------

    /// Fills the empty list from the project points of a line (twins taken, unusable and repeated points left out),
    /// the closing empty row, the selection by the project's active point or model line.
    void LineToPointList(const std::vector<std::int64_t>& line);
    /// 1 when the project point can enter the model: a valid position, and a height or the model visible at its
    /// position.
    int IsUsablePoint(std::int64_t index);
    /// The project point or its model twin within kSnapDistance (when snapping is on and it is no model point).
    std::int64_t SnapToModel(std::int64_t index);
    /// SnapToModel of each point, in order. The model is searched for the points in the order of their x, so that
    /// neighbouring searches read the same part of the model's x order instead of one far apart per point.
    std::vector<std::int64_t> SnapToModel(const std::vector<std::int64_t>& indices);
    /// The closure of the collected polyline (asks 16273; "&Ja" closes it in the list).
    int CheckLineClosure();
    /// The closure of the model point list (asks 16273; "&Ja" appends the first point).
    int CheckClosure();
    /// Turned-back legs, doubled legs, then self crossings of the model point list; the first finding is shown
    /// and its rows get the red mark.
    int CheckPointSequence();
    /// 1 when some vertex of the line has no model twin (within the height tolerance).
    int NeedsNewModelPoints(const std::vector<std::int64_t>& line, double heightTolerance);
    /// 1 with the twin (a model point itself, or the nearest model point within kTwinDistance whose height is within
    /// the tolerance), 0 when the point must be inserted.
    int FindModelTwin(std::int64_t index, std::int64_t* twin, double heightTolerance);
    /// 1 when two consecutive entries of the model point list are no edge of the triangulation yet.
    int HasNewModelEdges();
    /// Converts the polyline (project point indices, changed in place: twins and inserted points) into the model
    /// point list; with `insert` the missing points are inserted into the model first. The list, or null (no
    /// model, the user declined, no undo memory).
    const std::int64_t* GetDtmLine(std::vector<std::int64_t>& line, int insert, double heightTolerance);
    /// The collected polyline's project points, twins taken.
    std::vector<std::int64_t> CollectedLine();
    /// Drops inner vertices on the straight line (plan and height within 0.0001 m) of their neighbours and compacts
    /// the four parallel arrays with them; the kept count.
    std::int64_t RemoveStraightVertices(std::vector<std::int64_t>& points, std::vector<double>& cut,
                                        std::vector<double>& fill, std::vector<QString>& cutText,
                                        std::vector<QString>& fillText);
    /// Twice-halved signed area of the collected polyline: positive runs clockwise on the map; 0 with 2 vertices or
    /// fewer.
    double GetRingOrientation();
    /// The window size into WIDTH and HEIGHT and the settings saved (scope 1).
    void SaveWindowSettings();
    /// The shared model-insertion sequence: touching points into the list, progress and stop, the legs forced
    /// into the triangulation (`bordersRemoved`, may be null: whether forcing removed the outer borders), then
    /// `work` (the task's own calls). 1 when the triangulation and `work` succeeded.
    template <class Work>
    int InsertIntoModel(int* bordersRemoved, Work work)
    {
        if (!BeginModelInsertion()) return 0;
        int ok = TriangulateModelLine(bordersRemoved);
        if (ok) ok = work();
        EndModelInsertion();
        return ok;
    }
    /// While held, the progress bar and the OK button's "&Abbrechen" stay shown from one insertion to the next (a
    /// run of many lines shows them once instead of once per line); releasing restores them.
    void HoldInsertionControls(bool hold);
    /// The border task's check-and-build step (with the border task); 1 when the border was built.
    int InsertBorder();
    /// The slope construction run: with all five arrays the preview (pass 3) for Draw; without them the OK run
    /// (passes 2, 1, 0). 1 when the pass went through.
    int RunSlopeConstruction(KxDoubleArray* x, KxDoubleArray* y, KxDoubleArray* z, KxIntArray* feet,
                             KxUIntArray* footToIntersection);

    /// The text of a message of the string table (module of this dialog).
    static QString Text(unsigned id);
    /// The model point's trimmed name (1-based model number).
    QString ModelPointName(std::int64_t modelNumber) const;
    /// The rows of the project points get the red mark, all others lose it.
    void MarkRows(const std::vector<std::int64_t>& projectPoints);
    /// The facade and the model (may be null).
    KxDtmFacade& Dtm() const { return m_dtm; }
    KxDtmBase* Model() const { return m_pModel; }
    KxProject* Project() const;
    /// A message of this task (module "LineDlg", the task's help id); the answer as QueryBox gives it.
    std::int64_t Ask(unsigned picture, const QString& text);
    /// The list row of a project point, -1 when none.
    int RowOfProjectPoint(std::int64_t point) const;
    /// 16277 (and 16278 when more than one other vertex remains); true when the rest is to be loaded.
    bool AskLoadRest(const QString& name, std::int64_t vertices, std::int64_t unusable);

    // ---- Members (the Part's order) ---------------------------------------------------------------------------

    double m_dInsertTolerance = -1.0;
    std::vector<std::int64_t> m_DtmLine;
    std::int64_t m_nDtmCapacity = 0;
    int m_bInsert = 1;
    QString m_strTolerance = QStringLiteral("0.002");
    int m_bModelChanged = 0;
    int m_bSnapToModel = 1;
    QString m_strDefault1;
    QString m_strDefault2;
    int m_nExtraColumns = 0;
    KxIntArray m_RedMarks;
    int m_nHeightMode = 0;
    QString m_strFixedHeight;
    int m_bOnlyVisible = 0;
    int m_bNewProject = 0;
    int m_nSlopeSides = 0;
    int m_nMode = kPlainLine;
    QString m_strStartName;
    KxDtmFacade& m_dtm;
    KxDtmBase* m_pModel = nullptr;
    KxPointArray* m_pPoints = nullptr;
    int m_bAskNewPoints = 1;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    KxDialogFeedback m_dialogFeedback{this};
    KxFeedback* m_pFeedback = nullptr;

private:
    /// The row selected after filling: the active point's, or the first point's of the active model line.
    int InitialRow() const;
    int BeginModelInsertion();
    int TriangulateModelLine(int* bordersRemoved);
    void EndModelInsertion();
    /// The progress bar shown and "&Abbrechen" on the OK button (its text kept), and back.
    void ShowInsertionControls();
    void HideInsertionControls();
    /// Step 3 of the conversion for one vertex: its twin, or the inserted (possibly new) point; 0 when the user
    /// cancelled at 16254.
    int InsertVertex(std::vector<std::int64_t>& line, std::size_t vertex, double heightTolerance,
                     std::vector<std::int64_t>& outside);
    void FillModelPointList(const std::vector<std::int64_t>& line, const std::vector<std::int64_t>& outside,
                            bool inserted);
    /// Lists up to kListedFindings legs (pairs of model numbers) with the line string `lineId` under the heading.
    void ReportLegs(unsigned headingId, unsigned lineId, std::int64_t count, const std::vector<std::int64_t>& legs,
                    int legsPerLine);
    void DrawSlopePreview(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY);
    /// The filled arrow at the middle of a fall line, towards its end or back towards the foot.
    void DrawFallArrow(kxw::DC* dc, const QPoint& foot, const QPoint& end, bool towardsEnd);
    /// A new project point at the vertex's position with the model height (its name and object info); -1 when
    /// the project refused it. Noted in the error file.
    std::int64_t AddPointAtModelHeight(std::int64_t point, double x, double y, double modelZ);
    void DrawRedMarks(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour);
    QString RowTextOf(std::int64_t point) const;
    /// Whether SnapToModel searches the model for the project point (with its position).
    bool SnapsToModel(std::int64_t index, double* x, double* y) const;
    /// The project index of the model point nearest to the position within kSnapDistance, else `otherwise`.
    std::int64_t ModelPointAt(double x, double y, std::int64_t otherwise) const;

    /// The OK button's text while the model work shows "&Abbrechen" there.
    QString m_strOkText;
    /// Whether a run holds the insertion controls (HoldInsertionControls).
    bool m_bControlsHeld = false;
};
