#pragma once
// KxPlanProfilesDlg ("Profile"): the profile options of a site plan - which cross sections and longitudinal
// profiles the plan draws (two lists with check marks, one row per profile of a listed alignment), the station
// labels of cross sections (text height, decimals, on the line or behind its end), whether one-sided cross
// sections are drawn up to the alignment, and the layers: the one profile layer or the alignment names, with the
// three masks of cross-section lines, their stations and longitudinal profiles. OK selects the checked profiles
// and deselects the others (KxProfile::Select) and stores the section "PlanProfilesDialog" with the window size;
// with no profile checked it says that nothing was done and stays open. Without a window the class only carries
// the settings (LoadSettings, Params).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "plangen/KxPlanProfilesParams.h"
#include "plangen/KxPlanSettings.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <array>
#include <memory>

class KxCoorBase;
class KxFeedback;
class KxListCtrl;

class KxPlanProfilesDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10740;
    /// "%Id Querprofile, %Id Längsprofile": the plan dialog's summary.
    static constexpr unsigned kSummaryString = 10777;
    /// "%Id Deckenbücher": the plan dialog's summary of the pavement books.
    static constexpr unsigned kBooksString = 10780;
    enum : int
    {
        kCrossList = 10742,
        kLongList = 10749,
        kSizeEdit = 10751,
        kDecimalsEdit = 10625,
        kDecimalsSpin = 10626,
        kEntireCheck = 10747,
        kPlacementCombo = 10746,
        kPlacementPreview = 10745,
        kLayerButton = 10634,
        kPreview = 10627,
        kOptionsButton = 10640,
        kUseMaskCheck = 10611,
        kDistinguishCheck = 10616,
        kMaskList = 10614,
    };
    /// The largest number of decimals the labels keep.
    static constexpr int kMaxDecimals = 5;

    /// Over the project's profiles and the plan's settings (their profile flags and masks are read at the opening
    /// and given back through the getters); corner the opening place or null.
    KxPlanProfilesDlg(KxCoorBase* project, const QPoint* corner, kxw::Wnd* parent, const KxPlanSettings& plan,
                      KxFeedback& feedback);
    ~KxPlanProfilesDlg() override;

    /// Defaults, the stored section, LAYER normalised through the layer table.
    void LoadSettings();

    bool OnInitDialog() override;
    void OnOK() override;

    const KxPlanProfilesParams& Params() const { return m_params; }
    int GetDistinguish() const { return m_distinguish; }
    int GetUseMask() const { return m_useMask; }
    /// The masks of cross-section lines, their stations and longitudinal profiles.
    const std::array<QString, 3>& GetMasks() const { return m_masks; }
    /// The plan-wide values the option dialog changed (taken by the plan dialog after OK).
    const KxPlanSettings& GetPlan() const { return m_plan; }
    KxListCtrl* GetCrossList() const { return m_pCross.get(); }
    KxListCtrl* GetLongList() const { return m_pLong.get(); }
    KxListCtrl* GetMaskList() const { return m_pMasks.get(); }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnDecimals();
    void OnPlacement();
    void OnLayer();
    void OnOptions();
    void OnUseMask();
    void OnDistinguish();

    std::unique_ptr<KxListCtrl> MakeList(int id, const QString& title, int checks);
    /// One row per profile of the type along each alignment, in the alignments' order, sorted by name.
    void FillProfiles(KxListCtrl& list, unsigned type);
    void FillMasks();
    /// The mask list's texts into the masks (letter case counts).
    void ReadMasks();
    void UpdateLayerButton();
    void Enable(int id, bool on);

    KxCoorBase* m_pProject;
    QPoint m_corner;
    bool m_hasCorner;
    KxPlanSettings m_plan;
    KxFeedback& m_feedback;
    KxPlanProfilesParams m_params;
    int m_distinguish = 0;
    int m_useMask = 0;
    std::array<QString, 3> m_masks;
    bool m_masksChanged = false;
    bool m_ready = false;
    std::unique_ptr<KxListCtrl> m_pCross;
    std::unique_ptr<KxListCtrl> m_pLong;
    std::unique_ptr<KxListCtrl> m_pMasks;
};
