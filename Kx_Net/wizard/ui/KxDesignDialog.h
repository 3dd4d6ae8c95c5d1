#pragma once
// KxDesignDialog: "Planned Network", the modeless task dialog in which a control network is planned against the
// points of the project before it is measured. Page 1 chooses the network type, the title and the weighting rules;
// page 2 edits the stations and their planned targets: the station and target fields take point clicks from the
// project view, each target row holds the group and the planned standard errors (computed from the weighting rules
// and the geometry of the points, KxDesignPlan), and the planned sight lines are drawn into the view. Apply hands
// the stations to the network facade, which replaces the project's network by a planned one (KxNetFacade::
// CreatePlan), and writes the plan into the list file when "&Write report" is checked. Cancel leaves everything as
// it was; the display switches of the network, cleared while page 2 shows, come back either way.
//
// Settings: section "DesignDialog" ("KSIGMA" the gyro field, "DSIGMA" the slope-distance field, the position).
// Messages go through the feedback (module "Design"). UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "network/KxDesignStation.h"
#include "wizard/KxDesignPlan.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxToolTipCtrl;
class KxNetFacade;
class KxNetwork;

class KxDesignDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 28500,
        kType = 28501,
        kTitle = 28502,
        kCoordinateSystem = 28504,
        kRuleButton = 28506, ///< six buttons: distances, directions, levelled, other heights, zenith angles, baselines
        kRuleText = 28512,   ///< the six rule texts beside them
        kGyroLabel = 28518,
        kGyro = 28519,
        kSlopeLabel = 28520,
        kSlope = 28521,
        kRecalcAll = 28522,
        kStandardErrors = 28523,
        kHint = 28524,
        kHintPath = 28525,
        kTitleLabel = 28526,
        kTypeLabel = 28527,
        kStations = 28530,
        kTargets = 28531,
        kStationLabel = 28532,
        kStation = 28533,
        kRecalcStation = 28534,
        kNextStation = 28535,
        kDeleteStation = 28536,
        kTargetGroup = 28537,
        kTargetLabel = 28538,
        kTarget = 28539,
        kGroupLabel = 28540,
        kGroup = 28541,
        kKindCheck = 28542, ///< eight boxes in the order of the row cells (E, R, K, L, H, D, V, GNSS)
        kDisplayAll = 28551,
        kWriteReport = 28552,
        kContinue = 28553,
    };
    /// The task the project view runs the dialog under.
    static constexpr unsigned kTaskId = 34354;

    /// Creates the modeless window at once; network (may be null) is the project's current network, feedback
    /// (may be null: the dialog's own) is told the messages.
    KxDesignDialog(kxw::Wnd* parent, KxCoorBase* base, KxNetFacade& facade, KxFeedback* feedback);
    ~KxDesignDialog() override;

    // ---- State for the owner and the tests ----------------------------------------------------------------

    int Page() const { return m_page; }
    unsigned Type() const { return m_type; }
    const std::vector<KxDesignStation>& Stations() const { return m_stations; }
    int CurrentStation() const { return m_current; }
    KxListCtrl* StationList() const { return m_stationList.get(); }
    KxListCtrl* TargetList() const { return m_targetList.get(); }
    const KxDesignPlan& Plan() const { return m_plan; }
    /// The row's twelve cells joined by "|".
    QString GetRowText(int row) const;

    // ---- Handlers ------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Next target (the target ">>", the Enter key).
    void OnOK() override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnTypeChanged();
    void OnCoordinateSystem();
    void OnWeightRule(unsigned id);
    void OnRecalcAll();
    void OnRecalcStation();
    void OnDeleteStation();
    void OnNextStation();
    void OnContinue();
    void OnDisplayAll();
    void OnStationKillFocus();
    void OnTargetKillFocus();
    void OnTargetFieldChanged();
    void OnFieldFocus();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);

    KXW_DECLARE_MAP();

protected:
    void PostNcDestroy() override;

private:
    void ShowPage();
    bool ReadRules();
    void StartDesign();
    void FillStationList();
    void GotoStation(int n);
    /// The edited station from the controls; false only when a check failed.
    bool BuildEditStation(bool checks);
    bool CommitStation(int n);
    void OnStationChosen(int row);
    void OnTargetSelected();
    QStringList TargetRows() const;
    QString GetFieldsText();
    void LoadTargetFields(int row);
    void ReplaceRow(int row, const QString& text);
    void InsertRow(int row, const QString& text);
    void SetRuleTexts();
    void AddToolTips();
    void EnableKinds();
    void WriteReport();
    std::int64_t StationPoint() const;
    void Beep() const;
    void Enable(unsigned id, bool enable);
    void Show(unsigned id, bool show);

    KxNetFacade& m_facade;
    KxNetwork* m_network;
    KxDialogFeedback m_dialogFeedback;
    KxFeedback* m_pFeedback;
    KxDesignPlan m_plan;
    unsigned m_type = 2;
    QString m_title;
    std::vector<KxDesignStation> m_stations;
    std::array<bool, 4> m_possible{};
    int m_page = 1;
    bool m_page2Reached = false;
    QString m_gyroText = QStringLiteral("1.0");
    QString m_slopeText = QStringLiteral("3.0");
    std::unique_ptr<KxListCtrl> m_stationList;
    std::unique_ptr<KxListCtrl> m_targetList;
    std::unique_ptr<KxToolTipCtrl> m_tips;
    QStringList m_tipTexts;
    QString m_stationText;
    std::optional<KxDesignStation> m_edit;
    int m_current = 0;
    QString m_targetText;
    QString m_groupText = QStringLiteral("0");
    std::array<int, 8> m_kinds{};
    int m_typeIndex = 1;
    int m_displayAll = 0;
    int m_writeReport = 1;
    bool m_reacting = false;
    int m_savedNetShow[11] = {};
};
