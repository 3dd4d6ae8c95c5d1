#pragma once
// KxProfEll1: step "&Positionen" of the Elling wizard. The reference alignment (combo box of the alignments with
// cross sections), the Elling positions of the alignment over the open projects with ticks for the used ones, and
// the stations of the current position with ticks for the selected ones, the zero mark and the centroid distance.
// The tool bar adds zero profiles and calculation limits ("10;20:30", "-5"), changes the centroid distance of a
// zero profile and deletes it. Clicks on alignments and cross sections in the views choose the alignment and the
// station; the preview draws the selected stations' cross sections. "&Weiter >>" wants a used position, and each
// used one needs two selected stations of which one is not a zero profile (17918, 17919).

#include "framework/ui/KxToolBarCtrl.h"
#include "profile_plans/ui/KxProfPickPage.h"
#include "wizard/ui/KxStepPage.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxEllPosition;
class KxListCtrl;
class KxProfEllingDialog;
class KxProfile;
namespace kxw
{
class DC;
}

class KxProfEll1 : public KxStepPage
{
public:
    static constexpr unsigned kTemplateId = 17910;
    static constexpr int kAxisCombo = 17911;
    static constexpr int kPositionList = 17912;
    static constexpr int kStationList = 17913;
    static constexpr int kToolBarPlace = 17914;
    /// The tool bar's commands.
    static constexpr unsigned kAddZero = 17915;
    static constexpr unsigned kChangeCentroid = 17916;
    static constexpr unsigned kDeleteZero = 17917;
    /// The command the page posts itself to collect the positions once it is shown.
    static constexpr unsigned kCollect = 17944;
    static constexpr unsigned kPositionTitles = 17911;
    static constexpr unsigned kStationTitles = 17912;
    static constexpr unsigned kToolTips = 17913;
    static constexpr unsigned kDeleteText = 17917;
    static constexpr unsigned kNoPositionText = 17918;
    static constexpr unsigned kTooFewText = 17919;
    static constexpr unsigned kBitmap = 17918;

    explicit KxProfEll1(KxProfEllingDialog& wizard);
    ~KxProfEll1() override;
    /// What the wizard hands the views' clicks and its preview to while this page is shown.
    const KxProfPickPage& Pick() const { return m_pick; }

    KxListCtrl* PositionList() const { return m_pPositions.get(); }
    KxListCtrl* StationList() const { return m_pStations.get(); }
    /// The tool bar button of a command; null before the bar exists.
    QAction* ToolButton(unsigned command) const;
    /// The alignment chosen in the combo box; null when none.
    KxAxis* GetAxis();
    /// The position of the positions list's current row; null when none.
    KxEllPosition* CurrentPosition();

    /// Collects the positions of the chosen alignment (when none are collected) and fills both lists.
    void CollectPositions();
    void FillPositionList();
    void FillStationList();
    /// The profiles of the selected stations of the used positions in increasing station order, stations within
    /// 0.0001 m once (zero profiles included); built when empty.
    const std::vector<KxProfile*>& CollectDrawProfiles();
    void ClearDrawProfiles() { m_drawProfiles.clear(); }

    /// The tool bar's entries (the dialogs ask; tests call them).
    void OnAddZero();
    void OnChangeCentroid();
    void OnDeleteZero();
    /// Choosing another alignment in the combo box.
    void OnAxisChosen();

    int CatchAxis(std::int64_t index);
    /// A caught profile; with the Ctrl key held its tick is toggled.
    int CatchProf(std::int64_t index);
    int CatchCoords(double x, double y, double tolerance);
    void DrawPreview(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void CreateToolBar();
    void EnableButton(unsigned command, bool on);
    void UpdateRowButtons();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnCollect();
    void FillAxisCombo();
    /// The position of the current stations row and its index; null when none.
    KxEllPosition* CurrentStation(std::int64_t* index);
    /// Where the input box opens: the left edge and vertical middle of the stations list (screen).
    QPoint InputPlace() const;
    /// Adds the entries of the text; false with the failing entry when one fails.
    bool AddEntries(KxEllPosition& position, const QString& text, QString* failing, double* last);
    void SelectStation(KxEllPosition& position, double station);
    bool CheckPositions();
    int PickProfile(std::int64_t index, bool toggle);

    KxProfEllingDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_pPositions;
    std::unique_ptr<KxListCtrl> m_pStations;
    KxToolBarCtrl m_toolBar;
    std::vector<KxProfile*> m_drawProfiles;
    KxProfPickPage m_pick{*this};
};
