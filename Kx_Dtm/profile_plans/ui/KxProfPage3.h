#pragma once
// KxProfPage3: step "&Layout" of the profile plan wizards: standard output or output with a layout file ("*.PRM"),
// the plan height, and the summary of the layout details (TS type, mirroring, zero shift, label thinning), which
// "Weitere &Details..." edits; in longitudinal plans also the axis gradient with its bands ("&Achsgradiente...").
// The axis gradient and mirrored longitudinal sections exclude each other (17573); a layout file with fewer bands
// than the chosen projects is refused (17564). The two detail dialogs are installed by their own sources
// (SetDetailsRunner, SetAxisGradientRunner).

#include "objects/KxObjectType.h"
#include "wizard/ui/KxStepPage.h"

#include <QString>

class KxAxis;
class KxProfPlanDialog;

class KxProfPage3 : public KxStepPage
{
public:
    static constexpr unsigned kTemplateId = 17570;
    static constexpr int kStandard = 17571;
    static constexpr int kWithFile = 17572;
    static constexpr int kLoad = 17573;
    static constexpr int kPlanHeight = 17574;
    static constexpr int kDetails = 17575;
    static constexpr int kGradient = 17576;
    static constexpr int kGradientDialog = 17577;
    static constexpr int kSummary = 17552;
    static constexpr int kFileField = 17632;
    static constexpr unsigned kLoadTitle = 17571;
    static constexpr unsigned kLoadFilter = 17572;
    static constexpr unsigned kMirrorText = 17573;
    static constexpr unsigned kBandsText = 17564;

    /// The values of "Weitere &Details...".
    struct Details
    {
        int crossPlan = 0;
        tag_OBJINFO tsType;
        double thinning = 0.0;
        int mirror = 0;
        int zeroShift = 0;
        int shiftTarget = 0;
        tag_OBJINFO zeroType;
    };
    /// The switches of "&Achsgradiente...".
    struct AxisOptions
    {
        int intermediate = 0;
        int gradientBand = 0;
        int curvatureBand = 0;
        int crossfallBand = 0;
        int widthBand = 0;
    };
    /// Runs a detail dialog under the page on the values; true on OK.
    using DetailsRunner = bool (*)(kxw::Wnd* parent, Details& details);
    using AxisGradientRunner = bool (*)(kxw::Wnd* parent, KxProfPlanDialog& wizard, AxisOptions& options);
    static void SetDetailsRunner(DetailsRunner runner);
    static void SetAxisGradientRunner(AxisGradientRunner runner);

    explicit KxProfPage3(KxProfPlanDialog& wizard);
    ~KxProfPage3() override;

    // The members the wizards register as settings and read into the layout values.
    int& Output() { return m_nOutput; }
    QString& PlanHeight() { return m_strPlanHeight; }
    QString& ControlFile() { return m_strControlFile; }
    double& Thinning() { return m_dThinning; }
    int& Mirror() { return m_nMirror; }
    int& ZeroShift() { return m_nZeroShift; }
    int& ShiftTarget() { return m_nShiftTarget; }
    tag_OBJINFO& TsType() { return m_tsType; }
    tag_OBJINFO& ZeroType() { return m_zeroType; }
    int& Gradient() { return m_nGradient; }
    AxisOptions& Axis() { return m_axis; }

    /// The layout file when output with it is chosen, else empty.
    QString ChosenFile() const;
    int GetBandCount() const;
    int HasWaterLevel() const;
    void UpdateLayoutText();
    /// The axis-gradient switches from the layout (the file when given).
    void LoadAxisOptions(const QString& file);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnStandard();
    void OnWithFile();
    void OnLoad();
    void OnDetails();
    void OnAxisGradient();

    KXW_DECLARE_MAP();

private:
    void Show(int id, bool on);
    /// The mirror is cleared with 17573 when the axis gradient is on too; true when it was.
    bool ClearMirrorForGradient();
    bool ActiveAxisHasGradient() const;
    /// The active alignment of the wizard's project, or null.
    const KxAxis* ActiveAxis() const;
    /// Chooses the first lane of each side of the active alignment's pavement book where none is chosen.
    void ChooseLanesOfActiveAxis() const;

    KxProfPlanDialog& m_wizard;
    int m_nOutput = 0;
    QString m_strPlanHeight;
    tag_OBJINFO m_tsType;
    double m_dThinning = 0.0;
    int m_nMirror = 0;
    int m_nZeroShift = 0;
    int m_nShiftTarget = 0;
    tag_OBJINFO m_zeroType;
    int m_nGradient = 0;
    AxisOptions m_axis;
    QString m_strControlFile;
};
