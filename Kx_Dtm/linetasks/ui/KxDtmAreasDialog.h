#pragma once
// KxDtmAreasDialog (template 16251), "DGM-Flächen berechnen": the task that computes the plane and surface areas of
// the terrain model inside several project polylines at once, each with a title, and lists them with their sums.
// The list holds every polyline of more than two vertices whose every vertex has a model twin; the user ticks the
// areas and types their titles. OK checks every ticked line first (its model point list, the closure and the
// point sequence: a line that crosses itself stops the run before anything is forced or listed), asks once before
// the triangulation changes, then forces each line's legs into the model (one undo step) and lists RING2D, AREA2D,
// RING3D and AREA3D of each area, reduced to the ellipsoid (LEVEL 1) or the terrain horizon (LEVEL 2) of the
// project's reference system when chosen, and the totals (KxDtmAreaSeriesList).
//
// Settings LEVEL, WIDTH, HEIGHT and FACTOR in section "DtmAreasDialog" (scope 1), stored on OK and on Cancel.
//
// UI thread only.

#include "linetasks/ui/KxDtmLineDialog.h"
#include "platform/KxCtrl.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxListCtrl;

class KxDtmAreasDialog : public KxDtmLineDialog
{
public:
    static constexpr unsigned kTemplateId = 16251;
    static constexpr int kLinePlace = 16301;
    static constexpr int kTitleLabel = 16256;
    static constexpr int kTitleEdit = 16302;
    static constexpr int kVisibleTriangles = 16255;
    static constexpr int kDatumButton = 16257;
    static constexpr int kLevelList = 16258;
    static constexpr int kProtocolGroup = 16252;
    static constexpr int kShortProtocol = 16253;
    static constexpr int kDetailedProtocol = 16322;
    /// The columns of the line list.
    static constexpr int kNameColumn = 0;
    static constexpr int kTitleColumn = 1;
    static constexpr int kCodeColumn = 2;
    /// "Es wurde keine Linie ausgewählt. ...".
    static constexpr unsigned kNothingChecked = 16299;

    KxDtmAreasDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);
    ~KxDtmAreasDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    /// Selects the line's row (Ctrl held: toggles its tick); 1, 0 for a negative index.
    int CatchLine(std::int64_t index) override;
    /// Left button down: the project line nearest to the click goes to CatchLine.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// The ticked lines in the selection colour, the selected one in the active colour (dotted when not ticked).
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Korrektion...": the project's reference system; after a choice the level list is filled anew.
    void OnDatum();
    void OnTitleChanged();
    void OnProtocol();

    /// The line list (null before the window exists).
    KxListCtrl* GetLineList() const { return m_pLineList.get(); }
    /// The row of the project polyline, -1 when it has none.
    int RowOfLine(std::int64_t line) const;
    /// The number of areas of the last run and their sums (plane and reduced values: RING2D, AREA2D, RING3D, AREA3D).
    std::int64_t GetAreaCount() const { return m_nAreas; }
    const double* GetPlaneSums() const { return m_PlaneSums; }
    const double* GetReducedSums() const { return m_ReducedSums; }

    KXW_DECLARE_MAP();

private:
    /// One ticked row of the run: its polyline's project points (twins taken), the text for $TITLE and the title.
    struct Area
    {
        std::vector<std::int64_t> line;
        QString name;
        QString title;
    };

    void AddBands();
    void CreateLineList();
    void FillLineList();
    /// The row's polyline becomes the active line, its first vertex the hot place; the view is redrawn.
    void ShowListLine(int row);
    void ShowRowTitle(int row, bool editable);
    std::int64_t LineOf(int row) const;
    std::vector<std::int64_t> VerticesOfLine(std::int64_t line) const;
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);

    /// First round: the ticked rows with a model point list of more than two entries, closed, their point sequence
    /// checked; false when the run must not go on (declined closure, a crossing line, nothing ticked).
    bool CollectAreas(std::vector<Area>& areas);
    /// The closed model point list of the area's line (GetDtmLine, the first entry appended when open); false when
    /// it has two entries or fewer.
    bool AreaPointList(Area& area);
    /// Second round: 16276 once when some area's legs are not model edges yet; false when declined.
    bool AgreeToMeshChange(std::vector<Area>& areas);
    /// Forces each area into the model and lists it, then the totals; false when the list cannot be opened.
    bool ListAreas(std::vector<Area>& areas);
    void SaveListSettings();

    std::unique_ptr<KxListCtrl> m_pLineList;
    double m_dFactor = 1.0;
    QString m_strRowTitle;
    int m_bVisibleTriangles = 1;
    int m_nLevel = 0;
    int m_nProtocol = 0;
    kxw::ComboBox m_LevelBox;
    std::int64_t m_nAreas = 0;
    double m_PlaneSums[4] = {0, 0, 0, 0};
    double m_ReducedSums[4] = {0, 0, 0, 0};
};
