#pragma once
// KxProfLineEditDialog: "Profillinie" (task 33169), enters a new horizon or Elling line in the cross section of a
// profile sheet, or reshapes an existing one, and writes it into the sheet's plan. A horizon's distances must grow
// along the line (an overhang or a vertical step is refused and corrected on request by 1 mm); an Elling line may be
// closed. For a new line the user chooses the open project and the horizon number or Elling position (kept for the
// next new line); an edited line keeps its kind and number. An unchanged line is not written.
//
// Settings section "ProfHZEditDialog" (PANEL, WIDTH, HEIGHT, FACTOR, DNAMEHZ, DNAMEEP; for a new line PROFLINE,
// HORTYPE, HORNO and POSNO).
//
// UI thread only.

#include "profile/ui/KxProfLineDialog.h"

#include <QString>

#include <memory>

class KxCoorBase;
class KxFeedback;

class KxProfLineEditDialog : public KxProfLineDialog
{
public:
    static constexpr unsigned kDialogId = 11695;
    static constexpr unsigned kTaskId = 33169;
    static constexpr unsigned kHorizonRadio = 11764;
    static constexpr unsigned kEllingRadio = 11765;
    static constexpr unsigned kHorizonButton = 11653;
    static constexpr unsigned kPositionButton = 11752;
    static constexpr unsigned kHorizonLabel = 11652;
    static constexpr unsigned kPositionLabel = 11782;
    /// The anchors at the right edge that stretch the rows of the line's target.
    static constexpr unsigned kRightAnchorTop = 11696;
    static constexpr unsigned kRightAnchorBottom = 11697;
    static constexpr unsigned kHelpId = 11695;
    static QString Module() { return QStringLiteral("DrawProf"); }
    /// The refusals and questions of OK.
    static QString TooFewPointsText();
    static QString OverhangQuestion();
    static QString HorizonExistsQuestion();
    static QString EllingExistsNote();

    /// The task on the sheet shown by `view`, opened at (x, y) for the selected profile line element of `profile`
    /// (a polyline or area), or for a new line when no profile is given or no such element is selected.
    KxProfLineEditDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, KxProfile* profile, int lineNo,
                         int lineSub);
    ~KxProfLineEditDialog() override;
    /// The plan view's start: the task with its window, messages to `feedback`; null when the window cannot be made.
    static std::unique_ptr<KxProfLineEditDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y,
                                                       KxProfile* profile, int lineNo, int lineSub,
                                                       KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The checks, then the line written into the plan; the task ends.
    void OnOK() override;
    void OnCancel() override;

    /// Buttons 11653 and 11752: the chooser of the kind's number and project.
    void OnSelectLineId();
    /// Radios 11764 and 11765.
    void OnLineKind();
    /// The chooser; 1 when a project and number are chosen (also when unchanged).
    int SelectLineId();
    /// The first open project of that exact name, null when none.
    static KxCoorBase* FindProject(const QString& name);
    void UpdateLineLabels();

    int IsEditing() const { return m_bEditing; }
    int GetLineKind() const { return m_iLineKind; }
    int GetHorizonNumber() const { return m_iHorNo; }
    int GetEllingPosition() const { return m_iPosNo; }
    void SetTarget(int kind, KxCoorBase* project, int number);
    QString HorizonLabel() const;
    QString EllingLabel() const;
    /// The first row of the horizon line whose distance does not grow, -1 when none.
    int CheckOverhangs() const { return m_rows.FindOverhang(m_bReversed != 0); }
    /// The correction of the overhangs; the number of rows changed.
    int FixOverhangs();
    KXW_DECLARE_MAP();

private:
    /// The seven resizing bands of the template, the last three below the panel.
    void AddBands();
    /// The dialog's size for the settings.
    void TakeSize();
    /// Each OK step that may stop it: false when OK ends there.
    bool CheckHorizon();
    bool CheckTarget();
    /// The plan's profile of the line's project (the Elling project's cross section added to the plan when it
    /// has none); null when there is none.
    KxProfile* TargetProfile();
    void WriteLine(KxProfile* target);

    int m_bEditing = 0;
    int m_iLineKind = 0;
    KxCoorBase* m_pHorizonProject = nullptr;
    KxCoorBase* m_pEllingProject = nullptr;
    QString m_strHorizonProject;
    QString m_strEllingProject;
    int m_iHorNo = 1;
    int m_iPosNo = 1;
    int m_iOldPosition = 0;
    int m_iOldSub = 0;
    KxProfile* m_pCallerProfile = nullptr;
    int m_iProfLine = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
