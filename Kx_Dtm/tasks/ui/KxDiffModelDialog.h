#pragma once
// KxDiffModelDialog (dialog 16390): the modeless task of "D&ifferenzmodell..." (mode 0, the difference model between
// the project's model, the later survey, and an earlier state) and "&Volumen..." (mode 1, "Volumenberechnung
// (REB-VB 22.013)": cut and fill, with the data for the check computation after REB 22.013 on request). The earlier
// state is the horizontal plane at a height (preset to the middle of the model's range) or the model of another open
// project ("&DGM mit Namen", disabled without one). Per survey: its outer border, its holes, its height shift and
// whether its computation border shows in the preview; the preview hatches the area both surveys share. OK runs
// the computation (KxDtmDiffModelRun) as the dialog's process ("&Abbrechen" asks before it stops) and ends the task;
// disjoint models are refused and the dialog stays. Nothing is stored in the settings.

#include "api/KxProject.h"
#include "api/ui/KxTaskDialog.h"

#include <QString>

#include "framework/ui/KxWideComboBox.h"
#include "tasks/KxDtmDiffModelRun.h"

#include <functional>
#include <vector>

class KxCoorBase;
class KxDtmFacade;
class KxFeedback;
class KxReports;
struct KxDtmPlanRing;

class KxDiffModelDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16390;
    /// The captions of the modes, the label of OK while the computation runs and the question before it stops.
    static constexpr unsigned kVolumeCaption = 16391;
    static constexpr unsigned kDifferenceCaption = 16392;
    static constexpr unsigned kAbortLabel = 16393;
    static constexpr unsigned kAbortQuestion = 16394;
    enum : int
    {
        kPlane = 16391,
        kModel = 16392,
        kPlaneHeight = 16393,
        kOtherModels = 16394,
        kBorderEarlier = 16395,
        kBorderLater = 16396,
        kHolesEarlier = 16397,
        kHolesLater = 16398,
        kShiftEarlier = 16399,
        kShiftLater = 16400,
        kShowEarlier = 16401,
        kShowLater = 16402,
        kStandardReport = 16403,
        kDetailedReport = 16404,
        kNewPoints = 16405,
        kCutLine = 16406,
        kProgress = 16407,
        kReb = 16408
    };

    /// The open projects (KxProject::GetOpenProjects), asked afresh at each use.
    using ProjectLister = std::function<std::vector<KxProject*>()>;

    /// Creates the modeless window for the mode (0 difference model, 1 volumes) over the project's model.
    KxDiffModelDialog(int mode, kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm,
                      ProjectLister projects = &KxProject::GetOpenProjects);

    /// The feedback of the computation (null: the dialog's own) and the list writer (null: the program's).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    void SetReports(KxReports* reports) { m_pReports = reports; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// The progress bar at the rounded percentage, then the base decides whether to go on.
    int ShowProcess(double percent) override;
    /// The computation borders shown (the other model's in the view's colour, the own one in red, width 2) and,
    /// with both and another model, their common area cross-hatched.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// The choice changed: the preview redrawn, then the enabling rules.
    void OnChoice();
    void OnShowEarlier();
    void OnShowLater();

    KXW_DECLARE_MAP();

private:
    /// The chosen other model of the combo box; null with the plane or none.
    KxDtmFacade* ChosenOther() const;
    void ApplyEnablingRules();
    void Enable(int id, bool on);
    /// The file of the REB output chosen by the user; empty when given up.
    QString ChooseRebFile(KxFeedback& feedback);
    /// The choices of the controls; false (said so) for a height that is no number.
    bool ReadChoice(KxDtmDiffModelRun::Choice& choice, KxFeedback& feedback) const;
    /// While the computation runs the progress bar stands over the REB box and OK reads "&Abbrechen".
    void ShowRunning(bool running);
    /// Runs the computation as the dialog's process; true when the task is to end.
    bool RunComputation(const KxDtmDiffModelRun::Choice& choice, const QString& rebPath, KxFeedback& feedback);
    void DrawRings(kxw::DC& dc, const std::vector<KxDtmPlanRing>& rings, const QColor& colour, double pixelX,
                   double orgX, double pixelY, double orgY) const;

    KxDtmFacade& m_dtm;
    int m_mode;
    ProjectLister m_projects;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;
    KxWideComboBox m_combo;
    /// False while the dialog fills its own controls.
    bool m_initialised = false;

    int m_reference = 0;
    QString m_planeHeight;
    int m_borderEarlier = 0;
    int m_borderLater = 0;
    int m_holesEarlier = 0;
    int m_holesLater = 0;
    QString m_shiftEarlier = QStringLiteral("0.000");
    QString m_shiftLater = QStringLiteral("0.000");
    int m_showEarlier = 1;
    int m_showLater = 0;
    int m_cutLine = 0;
    int m_report = 0;
    int m_newPoints = 1;
    int m_reb = 0;
};
