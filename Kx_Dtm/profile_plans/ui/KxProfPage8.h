#pragma once
// KxProfPage8: step "&Bänder" of the longitudinal and cross-section plan wizards: one row per band, the projects of
// the chosen profiles in order and, for a layout file with more bands, empty bands ("Leeres Band %d"). A row can be
// moved to another place, its label edited in "&Bezeichnung". Leaving the page makes the band records in list order
// (each project once) and gives each project its label as alias.

#include "wizard/ui/KxStepPage.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class KxListCtrl;
class KxProfPlanDialog;
class KxProject;
struct tagPROFBAND;

class KxProfPage8 : public KxStepPage
{
public:
    static constexpr unsigned kTemplateId = 17630;
    static constexpr int kBandList = 17631;
    static constexpr int kLabel = 17632;
    static constexpr int kLabelTitle = 17634;
    static constexpr unsigned kEmptyBandText = 17633;
    static constexpr int kMaxBands = 20;

    explicit KxProfPage8(KxProfPlanDialog& wizard);
    ~KxProfPage8() override;

    void FillBandList();
    /// Moves the row to the place `to` (0 the top), as a drag of the row does.
    void MoveRow(int from, int to);
    /// The band records in list order, null after the last.
    tagPROFBAND* GetBand(int i) const;
    int GetBandRecordCount() const { return static_cast<int>(m_records.size()); }
    KxListCtrl* BandList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// Stores the label of the field as the current item's label and row text.
    void CommitLabel();
    void SelectRow(int row);
    void MakeBands();

    KxProfPlanDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nCurRow = -1;
    int m_nCurItem = -1;
    std::array<KxProject*, kMaxBands> m_projects{};
    std::array<QString, kMaxBands> m_labels;
    std::vector<std::unique_ptr<tagPROFBAND>> m_records;
};
