#pragma once
// KxTransDialog: the base of the control-point transformation tasks. It holds the pairs of the project's points
// (source) with the points of equal names of a second point store (target), one weight a pair (above 1e-6 active,
// below -1e-6 switched off with its value kept, 0 unusable), the fitted transformation with its residual record,
// the pair list with its protocol (a check box switches its pair, a typed weight is taken, "?" is not), the free or
// given scale, the control-point markers of the preview, and OK: the project's points transformed in one undo group,
// the list kept, the offer of the nominal coordinates. Every change of weights or settings makes the result stale
// until the task computes again. The derived tasks add their template, the fit, the rows and the report.
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "ctrltrans/KxCtrlPairs.h"
#include "ctrltrans/KxCtrlReports.h"
#include "ctrltrans/KxCtrlTaskChecks.h"
#include "ctrltrans/KxResidualCompensation.h"
#include "framework/ui/KxDialogFeedback.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"

#include <QColor>
#include <QFont>
#include <memory>
#include <vector>

class KxListCtrl;
namespace kxw
{
class Dlg;
}
class KxPointArray;

class KxTransDialog : public KxTaskDialog
{
public:
    /// Control ids the control-point templates share.
    enum : unsigned
    {
        kHeading = 22701,
        kList = 22702,
        kFreeScale = 22703,
        kGivenScale = 22704,
        kScaleShown = 22705,
        kScaleEntered = 22706,
        kCompute = 22710,
        kSave = 22711,
        kRmsEast = 22708,
        kRmsNorth = 22709,
        kShowReport = 22712,
        kGrid = 22714,
        kCompensate = 22713,
        kShowCorrections = 22715,
        kMethod = 22716,
    };

    /// The head of the templates: the heading, the group "Parameter" with the free and the given scale, the
    /// scale shown or typed, and the label of a third value at (x 150, y 28) and its static `valueId` below it;
    /// `width` the template's width (dialog units).
    static void AddParameters(kxw::Dlg& d, const char16_t* heading, int width, const char16_t* valueLabel,
                              unsigned valueId);

    /// The row of the plane tasks at height y: "&Gitter", "&Restklaffen verteilen", its method and "&Zeigen".
    static void AddCompensation(kxw::Dlg& d, int y);

    /// The task of template `templateId` and `kind` on `base` (the source points) fitted onto `target`; pair i is
    /// source point sourceIndices[i] with target point targetIndices[i]; `weightColumn` is the list column of the
    /// weight. The derived task makes the window.
    KxTransDialog(unsigned templateId, KxCtrlKind kind, int weightColumn, kxw::Wnd* parent, KxCoorBase* base,
                  KxPointArray* target, const KxIntArray& sourceIndices, const KxIntArray& targetIndices);
    ~KxTransDialog() override;

    /// The plane tasks' preview: the residual arrows of a computed fit and the control-point markers.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    /// The plane tasks' OK: a stale result is refused with a beep, the questions of KxCtrlTaskChecks::AcceptResult
    /// come first, then the project's points are transformed.
    void OnOK() override;

    /// A click on a project point selects its row; with Ctrl held the row's pair is switched on or off.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;

    /// "&Speichern...": the fitted parameters stored under SaveType (the store's dialog beside the button); a
    /// stale result is refused with a beep.
    void OnSave();
    /// "&Restklaffen verteilen" and the choice of its method: the corrections of every project point follow; with
    /// the compensation on the list shows the factor of each pair, which can be typed.
    void OnCompensate();
    void OnMethod();
    /// "&Zeigen": the corrections of the project points in the preview on or off.
    void OnShowCorrections();
    /// The corrections the residual compensation gives the project's points (empty while it is off).
    const KxCtrlCorrections& GetCorrections() const { return m_corrections; }
    const std::vector<double>& GetFactors() const { return m_factors; }
    /// "&Gitter": the grid of the target system in the preview on or off (the point names then turn with the fit's
    /// rotation).
    void OnGrid();
    /// A row of a list selected by a click: the project point of its pair becomes the task's hot point.
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);
    void OnFreeScale();
    void OnGivenScale();
    void OnScaleEdited();
    /// A check box of the list (or of the height list) switched its pair; the result goes stale.
    kxw::LRESULT OnListCheck(kxw::ListCheck check, kxw::LPARAM list);
    /// Weights typed into the selected rows of a list are taken ("?" is not a weight); the result goes stale.
    kxw::LRESULT OnListEdited(kxw::ListChange change, kxw::LPARAM list);

    /// After the task ended accepted: the 8 plane parameters of the fit (east, north and height shift, M11, M12,
    /// M21, M22, height scale); false (nothing copied) before.
    bool GetParams(double params[8]) const;
    /// After the task ended accepted: the plan (mask bits 1|2) and/or the height parameters (bit 4) of the fit
    /// copied into `into`; false (nothing copied) before.
    bool TakeParams(KxTransformation& into, unsigned mask) const;
    /// The corrections of the residual compensation for the project's points, handed to the caller, which then
    /// applies them itself: n point indices 0..n-1, then the n east (north) corrections in m, each in an 8-byte
    /// slot. Empty when there are none or they were handed over already (OK hands them to the project).
    std::vector<double> DetachEastCorrections();
    std::vector<double> DetachNorthCorrections();
    /// 1 once the task ended accepted, 2 before.
    int GetResultState() const { return m_nResultState; }
    /// True when the dialog reviews a fit modally (KxCtrlTransform): no project, OK only ends the dialog.
    bool IsModal() const { return m_bModal; }

    /// The fitted transformation (valid while IsComputed).
    const KxTransformation& GetTransformation() const { return m_transformation; }
    const KxCtrlFitRecord& GetRecord() const { return m_record; }
    const std::vector<double>& GetWeights() const { return m_weights; }
    bool IsComputed() const { return m_bComputed; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    KxCtrlKind GetKind() const { return m_kind; }
    /// The message posted to the parent when the user wants the nominal coordinates set in the control points
    /// (0: no offer): wParam a new KxIntArray with the index block (the receiver owns it), lParam the target
    /// point store.
    void SetReplaceMessage(unsigned message) { m_nReplaceMessage = message; }
    /// Where the questions go (the dialog's own by default; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The name of the target's document, as the reports show it.
    void SetTargetName(const QString& name) { m_targetName = name; }
    /// Keeps the list's column factor and the compensation method before the task ends (a modal review ends
    /// unaccepted).
    void OnCancel() override;

    KXW_DECLARE_MAP();

protected:
    KxCtrlPairs Pairs() const;
    /// Makes the task the modal review of a fit between `source` and `target` (not owned): the weights and the fit
    /// taken as they are.
    void MakeReview(KxPointArray* source, const std::vector<double>& weights, const KxTransformation& fit,
                    const KxCtrlFitRecord& record);
    /// A modal review's OK: the result accepted, the dialog ended.
    void EndReview();
    /// The pairs whose rows the list (heights: the height list) shows.
    virtual KxCtrlPairs ListPairs(bool /*heights*/) const { return Pairs(); }
    /// The list over the placeholder with the titles (at the column width factor) and the editable cells
    /// ("|"-separated prompts).
    void CreateList(const QString& titles, const QString& prompts, double factor = 1.0);
    /// A list over the placeholder `id` as CreateList makes it; null when it cannot be made.
    std::unique_ptr<KxListCtrl> MakeList(unsigned id, const QString& titles, const QString& prompts, double factor);
    /// Sorts a filled list again by the column and direction the user chose last (nothing before a sort).
    static void SortAgain(KxListCtrl* list);
    /// The height list of the tasks that weigh heights apart (its own weights m_heightWeights, in column 2).
    void CreateHeightList(unsigned id);
    /// After a weight of the list (heights: of the height list) changed.
    virtual void WeightsChanged(bool /*heights*/) {}
    /// The check box of a row switched its pair's weight in `weights` (magnitude kept, cell `column` rewritten).
    void SwitchRow(KxListCtrl& list, std::vector<double>& weights, int column, const kxw::ListCheck& check);
    /// The weights typed into the selected rows of `list` (cell `column`) taken into `weights`.
    void TakeTypedWeights(KxListCtrl& list, std::vector<double>& weights, int column);
    /// Fills the list, one row a pair (key: the pair), checked while its weight is active.
    void FillList();
    /// The text of pair i's row.
    virtual QString FormatRow(std::int64_t pair) const = 0;
    /// Shows the fitted parameters and the rows, then ShowFitted.
    virtual void ShowResult() = 0;
    /// The transformation type the parameters are stored under: the task's kind unless the fit tells a finer one.
    virtual unsigned SaveType() const { return unsigned(m_kind); }
    /// The report of a fit into the temporary list (the plane tasks); nothing by default.
    virtual void WriteFitReport() {}
    /// The start: the temporary lists emptied, then the first fit (`fitted` non-zero when it succeeded) shown and
    /// reported, or the result stale.
    void StartWith(int fitted);
    /// "&Berechnen": a fit that failed (`fitted` 0) says so (22705); else it is shown and reported.
    void Recomputed(int fitted);
    /// The result is stale: "&Berechnen" enabled and the default, OK and "&Speichern..." disabled (and
    /// "Ergebnis..." of the plane tasks), the preview redrawn.
    void MakeStale();
    /// The column titles and the editable cells of the plane tasks' list.
    static QString PlaneTitles() { return QStringLiteral("Punktname       |Rechts  |Hoch    |Gewicht "); }
    static QString PlanePrompts() { return QStringLiteral("|||Gewicht?"); }
    /// The titles of the list of a modal review: the residuals, the weight, bearing and distance from the image of
    /// the source origin.
    static QString ReviewTitles() { return QStringLiteral("Punktname       |Rechts  |Hoch    |Gewicht |RiWi    |Strecke "); }
    /// The plane tasks' row of pair i: the target name, the east and north residuals (target minus transformed
    /// source, one decimal fewer than the coordinates), the weight and, with the compensation on, the pair's factor
    /// (empty while the pair is not active).
    QString PlaneRow(std::int64_t pair) const;
    /// The RMS of the east and north residuals into their statics.
    void ShowPlaneRms();
    /// The grid of the system `grid` maps into: the project's extent carried into it, nodes at a spacing of
    /// 0.001 m times a power of 5 with at most 20 spacings along the longer side, a cross at each node with arms
    /// of 10 pixels in that system, every arm end carried back.
    void DrawGrid(kxw::DC* dc, const KxTransformation& grid, double pixelX, double orgX, double pixelY, double orgY);
    /// A vertical bar of 1000 times the height residual (north up) at the source point of each active pair of
    /// `pairs` with weights `weights` whose residual exceeds the levelling tolerance (a computed fit only).
    void DrawHeightBars(kxw::DC* dc, const KxCtrlPairs& pairs, const std::vector<double>& weights, double pixelX,
                        double orgX, double pixelY, double orgY, double size);
    /// The plane tasks' checks of OK: a stale result refused with a beep, then the questions of
    /// KxCtrlTaskChecks::AcceptResult. True when the result may be applied.
    bool AcceptPlaneResult();
    /// The list's column factor ("FACTOR") and the compensation method ("METHOD") of the settings section, with
    /// `withSize` also the size of the window's client area ("WIDTH", "HEIGHT"; the template's at first); before
    /// the base's OnInitDialog.
    void LoadLayout(const QString& section, bool withSize = false);
    /// Keeps them (the factor as the list has it now, the size as the window has it now).
    void SaveLayout();
    /// The compensation's method choice filled (the plane tasks).
    void InitCompensation();
    /// The pairs and weights the offer of the nominal coordinates judges (those of the list by default).
    virtual KxCtrlTaskPairs NominalTask() const;
    /// The corrections of the project points that are no control points, 1000 times enlarged from each point, in red,
    /// when "&Zeigen" is ticked and they exceed the distance tolerance.
    void DrawCorrections(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, double size);
    /// The residual arrow of every active pair of a computed fit, from the source point towards the target point
    /// carried back, 1000 times enlarged, with a head from 32 pixels.
    void DrawResidualArrows(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                            std::uint32_t colour, double size);
    /// "Ergebnis...": the report of the last fit in the temporary list.
    void OnShowReport();
    /// After a fit: "&Berechnen" disabled, OK and "&Speichern..." enabled, OK the default, the preview redrawn.
    void ShowFitted();
    /// Shows the free (0) or given (1) scale.
    void SetScaleMode(int mode);
    /// The scale of the fit: 0 for a free one, else the typed one.
    double GivenScale() const;
    /// Whether the scale field `id` holds a number (or nothing); else the message for a bad number through the
    /// dialog's feedback, the focus on the field, and false: letters would be read as a scale of 0.
    bool ScaleIsNumber(unsigned id);
    /// The same for the given scale, when the scale is given.
    bool GivenScaleIsNumber() { return !m_nScaleMode || ScaleIsNumber(kScaleEntered); }
    /// What the reports of the fit take: the pairs, their weights, the transformation and its residual record.
    KxCtrlReportInput ReportInput() const;
    /// The preview's font and text colour, put back when the drawing ends.
    struct DrawState
    {
        QFont font;
        QColor text;
        int escapement = 0;
    };
    static DrawState BeginDraw(kxw::DC* dc, std::uint32_t colour, double size);
    /// Puts the font and text colour back and clears the hot place.
    void EndDraw(kxw::DC* dc, const DrawState& state);
    /// The extent of the project's points with a position.
    KxRect ProjectExtent() const;
    /// The control-point markers: a filled circle for a pair in use, a cross for one switched off, at the source
    /// point (height task) or at the target point carried back by the fit; the names beside them.
    void DrawCtrlPoints(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour);
    /// OK's end: the project's points transformed by the fit (nothing else when that is refused), the list kept,
    /// the nominal coordinates offered, the task ended.
    void ApplyToProject();

    KxPointArray* m_pTarget = nullptr;
    KxIntArray m_sourceIndices;
    KxIntArray m_targetIndices;
    std::vector<double> m_weights;
    KxTransformation m_transformation;
    KxCtrlFitRecord m_record;
    std::unique_ptr<KxListCtrl> m_pList;
    /// The height weights and their list, of the tasks that weigh heights apart (else empty and null).
    std::vector<double> m_heightWeights;
    std::unique_ptr<KxListCtrl> m_pHeightList;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
    unsigned m_nReplaceMessage = 0;
    int m_nScaleMode = 0;
    int m_bGrid = 0;
    int m_bCompensate = 0;
    int m_bShowCorrections = 0;
    /// The compensation factor of each pair (1 at the start), in the list's column after the weight.
    std::vector<double> m_factors;
    int m_nMethod = 1;
    double m_dFactor = 1.0;
    bool m_bLayoutLoaded = false;
    /// The size of the window's client area kept in the settings (pixels), when the task keeps it.
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bSizeKept = false;
    /// 1 while a selection of the list is handled: clicks in the view are ignored meanwhile.
    bool m_bInSelection = false;
    int m_nResultState = 2;
    /// The source points of a modal review (else the project's) and whether the dialog is one.
    KxPointArray* m_pSource = nullptr;
    bool m_bModal = false;
    KxCtrlCorrections m_corrections;
    bool m_bComputed = false;
    /// While set, the changes of the fields are the task's own.
    bool m_bFilling = false;

private:
    /// With the compensation on and a fit, the corrections of the residuals (and their lists in the temporary
    /// list); else none.
    void Compensate();
    /// The factors typed into the selected rows of the list.
    void TakeTypedFactors();
    /// The plan position of a target point carried back by the inverse of the fit (in space for the spatial task).
    KxPoint CarriedBack(const KxTransformation& inverse, const KxCtrlPoint3& target) const;
    void DrawArrow(kxw::DC* dc, const QPoint& from, const QPoint& to, const QColor& colour) const;
    /// After the transformation: offers the nominal coordinates for the control points that still differ.
    void OfferReplace();

    KxCtrlKind m_kind;
    int m_nWeightColumn;
    QString m_targetName;
};
