#pragma once
// KxProfVol1: step "&Positionen" of the volume wizard. The reference alignment (its change gives every position
// the new alignment), the quantity positions of the task's set with their check marks (loaded from and saved to a
// position file "*.H", made and edited in "Position definieren", deleted without asking), and for the current
// position its station list with the calculation limits: checked stations take part, limits are switched on and
// off, added as "100;200:300" ("Nullprofil hinzufügen") and deleted after a question. "&Weiter >>" wants one
// checked position (17734). Clicks on alignments and cross sections in the project view choose rows.

#include "profile_plans/ui/KxProfPickPage.h"
#include "wizard/ui/KxStepPage.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kxw
{
class DC;
}

class KxAxis;
class KxListCtrl;
class KxPosition;
class KxProfile;
class KxProfVolumeDialog;

class KxProfVol1 : public KxStepPage
{
public:
    static constexpr unsigned kTemplateId = 17710;
    static constexpr int kLoad = 17711;
    static constexpr int kNew = 17712;
    static constexpr int kEdit = 17713;
    static constexpr int kSave = 17714;
    static constexpr int kPositionList = 17715;
    static constexpr int kZeroSections = 17721;
    static constexpr int kDelete = 17781;
    static constexpr int kDeleteAll = 17782;
    static constexpr int kAxisList = 17783;
    static constexpr int kStationList = 17784;
    static constexpr int kAddLimit = 17786;
    static constexpr int kDeleteLimit = 17787;
    /// Texts of the page.
    static constexpr unsigned kPositionTitles = 17709;
    static constexpr unsigned kStationTitles = 17744;
    static constexpr unsigned kDeleteRangeText = 17791;
    static constexpr unsigned kDeleteLimitText = 17790;
    static constexpr unsigned kNewLimitPrompt = 17915;
    /// The filters of the position files to load and to save (17716 is the interval list's column heads).
    static constexpr unsigned kLoadFilterText = 17720;
    static constexpr unsigned kSaveFilterText = 17721;
    /// The key of a limit row: the limit's index with this bit.
    static constexpr std::uint64_t kLimitKey = std::uint64_t{1} << 40;

    explicit KxProfVol1(KxProfVolumeDialog& wizard);
    ~KxProfVol1() override;
    /// What the wizard hands the views' clicks and its preview to while this page is shown.
    const KxProfPickPage& Pick() const { return m_pick; }

    int m_zeroSections = 0;

    KxAxis* GetAxis() const;
    /// The position of the row (through its key); null without one.
    KxPosition* GetRowPosition(int row) const;
    KxPosition* GetCurrentPosition() const;
    /// The check mark of the row of the set's index; 0 when it has none.
    int GetPositionCheck(std::int64_t index) const;
    /// The cross sections that the task draws as plans, by station (built once).
    int GetDrawProfileCount();
    KxProfile* GetDrawProfile(int index);
    KxListCtrl* PositionList() const { return m_positions.get(); }
    KxListCtrl* StationList() const { return m_stations.get(); }

    void FillPositionList();
    void FillStationList();
    /// Opens "Position definieren" for the position of the set's index (-1: a new one); true when it changed.
    bool EditPosition(std::int64_t index);
    /// Gives the set the reference alignment and its horizon entries (again, while it has no positions); false
    /// when there are too few (told).
    bool PrepareSet();
    /// Adds the calculation limits of the text ("100;200:300"); the part that failed, empty when all were added.
    QString AddLimits(KxPosition& position, const QString& text);

    int CatchAxis(std::int64_t index);
    int CatchProf(std::int64_t index);
    int CatchCoords(double x, double y, double tolerance);
    void DrawPreview(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void FillAxisList();
    void OnAxisChanged();
    void OnLoadPositions();
    void OnSavePositions();
    void OnNewPosition();
    void OnEditPosition();
    void OnDeletePosition();
    void OnDeleteAllPositions();
    void OnAddZeroProfile();
    void OnDeleteZeroProfile();
    void OnZeroSections();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void EnablePositionButtons();
    void Enable(int id, bool on);
    /// Makes current the station row within 1e-4 of the station; its row, -1 when none.
    int SelectStationRow(double station);
    /// The kind of the station list's row: 0 a station, else the limit's kind.
    unsigned RowKind(int row) const;

    KxProfVolumeDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_positions;
    std::unique_ptr<KxListCtrl> m_stations;
    std::vector<KxProfile*> m_drawList;
    bool m_drawListBuilt = false;
    KxProfPickPage m_pick{*this};
};
