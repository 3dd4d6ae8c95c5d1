#pragma once
// KxSurfFromProfDialog (template 18760), "Deckenbuch von Querprofil ableiten": derives the pavement book of an
// alignment from its cross sections (KxSurfaceFromSections). The user chooses the alignment (those with a gradient
// and cross sections with horizons), the horizon whose points mark the lane edges, the cross sections to use (the
// station list, each row with the masks of its outermost horizon points) and the lanes of each side (the lane
// lists, as many as every checked section allows; the checked ones are numbered L1, L2, ... and R1, R2, ... in list
// order). An existing book of the alignment is overwritten or supplemented - keeping or replacing its points at the
// sections' stations - and the book goes into the profiles as one undo step. Settings in section
// "KxSurfFromProfDialog" (the window size). UI thread only.

#include "surface/ui/KxSurfTaskDialog.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxListCtrl;
class KxProfile;
class KxProfilesFacade;

class KxSurfFromProfDialog : public KxSurfTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 18760;
    /// Texts: the lists' titles, the lane counts, the questions.
    static constexpr unsigned kStationTitles = 18760;
    static constexpr unsigned kLeftTitles = 18761;
    static constexpr unsigned kRightTitles = 18762;
    static constexpr unsigned kLeftCountText = 18763;
    static constexpr unsigned kRightCountText = 18764;
    static constexpr unsigned kExistingText = 18765;
    static constexpr unsigned kSameStationsText = 18766;
    enum : int
    {
        kHorizon = 18109,
        kStationList = 18103,
        kLeftCount = 18155,
        kRightCount = 18113,
        kLeftList = 18145,
        kRightList = 18760,
    };

    KxSurfFromProfDialog(KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent);
    ~KxSurfFromProfDialog() override;

    /// The start alignment: the active one when it has a gradient and cross sections with horizons, else the first
    /// such; null (the task has told the user) when there is none.
    static const KxAxis* FindStartAxis(const KxProfilesFacade& profiles);

    KxListCtrl* GetStationList() const { return m_pStations.get(); }
    KxListCtrl* GetLeftList() const { return m_pLeft.get(); }
    KxListCtrl* GetRightList() const { return m_pRight.get(); }
    int GetHorizon() const { return m_horizon; }
    /// The station list's checks changed: the lanes are counted again.
    void OnStationChecks();
    /// A lane list's checks changed: its lanes are numbered again.
    void OnLaneChecks();

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

protected:
    std::vector<const KxAxis*> Candidates() const override;
    void OnAxisChanged() override;

private:
    void FillHorizons();
    void OnHorizonChanged();
    void FillStations();
    void RebuildLanes(KxListCtrl& list, int count, bool right);
    static void Renumber(KxListCtrl& list, bool right);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    std::vector<KxProfile*> CheckedSections() const;
    static QStringList CheckedMasks(KxListCtrl& list);
    /// The choice of the existing book's treatment: 1 overwrite, 2 supplement keeping, 3 supplement replacing;
    /// 0 stops.
    int AskTreatment(const KxSurface& existing);

    std::unique_ptr<KxListCtrl> m_pStations;
    std::unique_ptr<KxListCtrl> m_pLeft;
    std::unique_ptr<KxListCtrl> m_pRight;
    int m_horizon = -1;
    long m_width = 0;
    long m_height = 0;
    bool m_bBuilding = false;
};
