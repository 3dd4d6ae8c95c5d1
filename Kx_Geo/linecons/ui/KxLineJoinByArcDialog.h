#pragma once
// KxLineJoinByArcDialog: "Zwei Linien mit Bogen verbinden" (template 22550), the modeless task that joins the end of
// the project's active polyline (line 1) to a second line (line 2, defined in the line definition sub-dialog) by the
// circular arc that touches both. The centre comes from the first guess after line 2 is defined, from the centre
// definition sub-dialog (KxCenterDefDialog) or from a typed radius; "&Umkehren" takes the other arc about the same
// centre. The geometry is KxJoinArcSolver's; OK carries the join out with KxLineJoinByArc in one undo group (a
// failure undoes it and the dialog stays open). At most one sub-dialog is open; while it is, the view's clicks and
// drawing go to it and OK is refused.
//
// Settings: section "LineJoinByArcDialog", METHOD (delete the source lines) and START (interpolate heights).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "linecons/KxJoinArcSolver.h"
#include "linecons/KxLineDefReduction.h"
#include "linecons/KxLineJoinProjectTarget.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class KxLineDefLine;

class KxLineJoinByArcDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22550,
        kDatum = 22509,
        kReduce = 22508,
        kLine1Name = 22534,
        kReverse = 22558,
        kLine2 = 22552,
        kCentre = 22553,
        kCentreX = 22554,
        kCentreY = 22555,
        kRadius = 22556,
        kRadiusText = 22557,
        kStartName = 22540,
        kEndName = 22548,
        kDelete = 22559,
        kInterpolate = 22560,
    };
    /// Messages (module tag "LineDlg") and texts of the task.
    enum : unsigned
    {
        kRadiusPrompt = 22551,
        kNoArc = 22552,
        kNoCentre = 22554,
        kDefaultNames = 22555,
    };
    /// Which sub-dialog is open.
    enum class Sub
    {
        None,
        Line,
        Centre,
    };

    /// view: the parent and owner (the plan view); base: the project; line: the polyline to join (line 1; negative:
    /// the project's active polyline).
    KxLineJoinByArcDialog(kxw::Wnd* view, KxCoorBase* base, std::int64_t line);
    ~KxLineJoinByArcDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    int CatchLine(std::int64_t index) override;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    unsigned Wanted() override;

    /// "&Definition...": the line definition of line 2 (a warning beep while a sub-dialog is open).
    void OpenLineDefinition();
    /// "&Mittelpunkt...": the centre definition (the same guard).
    void OpenCentreDefinition();
    /// "&Radius...": the radius typed in a small input box, keeping the shown sign.
    void OnRadius();
    void OnReverse();
    void OnReduction();
    void OnDatum();

    KxJoinArcSolver& Solver() { return m_solver; }
    KxTaskDialog* GetSubDialog() const { return m_pSub.get(); }
    Sub GetSubKind() const { return m_subKind; }
    const std::optional<KxJoinArcSolver::Arc>& GetArc() const { return m_arc; }
    std::int64_t GetLine2Index() const { return m_nLine2Index; }
    /// The radius text for the radius (coordinates; 0: the radius at the centre), shown with "&Radius..." enabled;
    /// nothing changes when it gives none.
    void ShowRadius(double x);
    /// The centre's east and north shown.
    void ShowCentre();
    /// The arc preview from the solver's state.
    void RebuildArc();

    void SetFeedback(KxFeedback& feedback)
    {
        KxDialog::SetFeedback(feedback);
        m_solver.SetFeedback(feedback);
    }
    /// Where OK writes (the project's face unless replaced; not owned, null: the face again).
    void SetTarget(KxLineJoinTarget* target) { m_pTarget = target ? target : m_projectTarget.get(); }
    /// The reductions of radii (the project's reference system unless replaced; not owned, null: the own again).
    void SetReduction(KxLineDefReduction* reduction);

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnEndTaskDialog(kxw::WPARAM, kxw::LPARAM);
    void OnFocusField();
    /// A sub-dialog at 3 pixels right of the button's right edge; false (a warning beep) while one is open.
    bool CanOpenSub(unsigned button, QPoint* at);
    void SetSub(std::unique_ptr<KxTaskDialog> sub, Sub kind);
    void ClearCentre();
    void Enable(unsigned id, bool on);
    bool CheckNames();

    KxLineDefReduction m_ownReduction;
    KxLineDefReduction* m_pReduction = &m_ownReduction;
    std::unique_ptr<KxLineJoinProjectTarget> m_projectTarget;
    KxLineJoinTarget* m_pTarget = nullptr;
    KxJoinArcSolver m_solver;
    std::int64_t m_nLine1 = -1;
    std::unique_ptr<KxLineDefLine> m_line2;
    std::int64_t m_nLine2Index = -1;
    std::unique_ptr<KxTaskDialog> m_pSub;
    std::unique_ptr<KxTaskDialog> m_pRetired;
    Sub m_subKind = Sub::None;
    std::optional<KxJoinArcSolver::Arc> m_arc;
    QString m_startName;
    QString m_endName;
    int m_bReverse = 0;
    int m_bReduce = 0;
    int m_bDelete = 0;
    int m_bInterpolate = 0;
    bool m_bReady = false;
};
