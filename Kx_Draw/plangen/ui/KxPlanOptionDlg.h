#pragma once
// KxPlanOptionDlg ("Plan-Optionen"): the layer-name options of a site plan. Per theme (points, spot heights,
// lines, axes, profiles, pavement books, 3D objects) whether its object types get layers of their own and whether
// layer names come through the theme's masks; plan-wide the overwrite protection with its allowed overlap and
// transparent text backgrounds. It works on a copy of the plan settings; a theme dialog that opens it hands in its
// own unsaved values for its theme first. After OK the caller takes its theme's values back and writes the rest
// with WritePlanWide; nothing is stored in the settings here.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "plangen/KxPlanSettings.h"
#include "plangen/KxPlanTypeTables.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <memory>
#include <vector>

class KxCoorBase;
class KxListCtrl;

class KxPlanOptionDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10610;
    enum : int
    {
        kProtectCheck = 10612,
        kOverlapEdit = 10613,
        kTransparentCheck = 10629,
        kThemeList = 10617,
        kMaskUseList = 10615,
        kMaskList = 10614,
    };
    /// The mode is the caller: 0 the plan dialog, 1 points, 2 spot heights, 3 lines, 4 axes, 5 profiles,
    /// 6 3D objects, 7 pavement books.
    enum Mode
    {
        PlanMode,
        PointsMode,
        CotesMode,
        LinesMode,
        AxesMode,
        ProfilesMode,
        ObjectsMode,
        SurfacesMode
    };
    /// The themes in list order.
    static constexpr int kThemes = 7;
    static constexpr int kMaskThemes = 6;

    /// Over the plan's settings (copied) and, for the numbers of possible layers, the project and its tables
    /// (any of them may be null).
    KxPlanOptionDlg(kxw::Wnd* parent, int mode, const KxPlanSettings& plan, KxCoorBase* project,
                    const std::vector<PlanPointType>* pointTypes, const std::vector<PlanLineType>* lineTypes);
    ~KxPlanOptionDlg() override;

    /// The caller's unsaved values of its theme (masks: count masks from the theme's first; null none).
    void SetCallerValues(int distinguish, int useMask, const QString* masks, int count);

    /// The theme of a mode; the first mask and number of masks of a theme.
    static int ThemeOfMode(int mode);
    static int FirstMask(int theme);
    static int MaskCount(int theme);

    const KxPlanSettings& Settings() const { return m_settings; }
    bool DistinguishChanged() const { return m_distinguishChanged; }
    bool UseMaskChanged() const { return m_useMaskChanged; }
    bool MasksChanged() const { return m_masksChanged; }
    /// Step 2 of the protocol after OK: the plan-wide values where they differ, the flags and masks whose change
    /// flags are set.
    void WritePlanWide(KxPlanSettings& plan) const;

    bool OnInitDialog() override;
    void OnOK() override;

    KxListCtrl* GetThemeList() const { return m_pThemes.get(); }
    KxListCtrl* GetMaskUseList() const { return m_pMaskUse.get(); }
    KxListCtrl* GetMaskList() const { return m_pMasks.get(); }
    /// Shows the masks of a theme in the mask list (as a click into the mask-use list does).
    void ShowTheme(int theme);

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    bool OnMaskChanged(kxw::NMHDR* header, kxw::LRESULT* result);
    kxw::LRESULT OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void FillMaskList(int first, int count);
    bool ReadMaskList();
    int LayerCount(int theme) const;

    int m_mode;
    KxPlanSettings m_settings;
    KxCoorBase* m_pProject;
    const std::vector<PlanPointType>* m_pPointTypes;
    const std::vector<PlanLineType>* m_pLineTypes;
    bool m_hasCaller = false;
    int m_callerDistinguish = 0;
    int m_callerUseMask = 0;
    std::vector<QString> m_callerMasks;
    int m_shownTheme = 0;
    bool m_distinguishChanged = false;
    bool m_useMaskChanged = false;
    bool m_masksChanged = false;
    bool m_ready = false;
    std::unique_ptr<KxListCtrl> m_pThemes;
    std::unique_ptr<KxListCtrl> m_pMaskUse;
    std::unique_ptr<KxListCtrl> m_pMasks;
};
