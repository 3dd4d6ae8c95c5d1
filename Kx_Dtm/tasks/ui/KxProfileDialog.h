#pragma once
// KxProfileDialog (template 16430), "DGM Profile": the task "Profile..." that cuts the project's terrain model, and
// the checked models of the other open projects, along an alignment of the project (KxDtmProfileRun): one long
// profile at a distance from the alignment, or cross profiles at the stations of the station sub-task
// (KxStationsDialog, "&Stationen...") with the offsets of "&Abstände..." (KxOffsetsDialog). Extra profile points
// where the cut crosses outer borders, holes, breaklines and other model lines; only the visible model on request;
// a height shift and a point type. A pick in the view chooses the alignment; while the station sub-task is open it
// gets the picks and the preview, and OK is refused. The preview draws the cross-profile lines with their stations,
// or the parallel of the long profile. OK checks the input (16434, 16433, 16432), runs the cut with progress
// ("&Abbrechen" stops it) and ends the task; no profile at all is told (nothing done).
//
// Settings: section "ProfileDialog" (ELSE, CROSS, DIST, WIDTH, HEIGHT), saved on OK and on Cancel. UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axis/ui/KxStationsSubTask.h"
#include "platform/KxMessageMap.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxDtmFacade;
class KxListCtrl;
class KxProfPointTypeRow;
class KxStationsDialog;

class KxProfileDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16430;
    enum : int
    {
        kAxisBox = 16431,
        kKindBox = 16434,
        kStations = 16435,
        kStationsInfo = 16436,
        kOffsets = 16437,
        kBorder = 16438,
        kHoles = 16439,
        kRidges = 16440,
        kOtherLines = 16441,
        kExtend = 16442,
        kOffsetsInfo = 16443,
        kDistance = 16444,
        kDistanceLabel = 16445,
        kDistanceHint = 16446,
        kModels = 16451,
        kVisibleOnly = 16356,
        kShift = 16389,
        kPointType = 16388,
        kPointTypePreview = 16387,
        kProgress = 16407,
    };

    KxProfileDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);
    ~KxProfileDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    unsigned Wanted() override;
    int CatchAxis(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int ShowProcess(double percent) override;
    using KxTaskDialog::ShowProcess;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxStationsDialog* GetStationsDialog() const { return m_stationsTask.Get(); }
    KxListCtrl* GetModelList() const { return m_pList.get(); }
    /// The other model whose outer border the preview shows: the one of the list's selected row.
    KxDtmFacade* GetPreviewModel() const { return m_pPreviewModel; }
    /// The stations and offsets as the sub-dialogs left them.
    void SetStations(const std::vector<double>& stations, const std::vector<double>& second);
    void SetOffsets(const std::vector<double>& offsets);
    const std::vector<double>& Stations() const { return m_stations; }

    KXW_DECLARE_MAP();

private:
    void AddBands();
    void CreateModelList();
    /// The switches that some model's features allow, set and enabled.
    void EnableFeatures();
    void ShowKind();
    void OnKindChanged();
    void OnAxisChanged();
    void OnStations();
    void OnOffsets();
    void OnPointType();
    void OnRedraw();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnEndTaskDialog();
    /// The station list reaching beyond the alignment sets and enables "Achse verlängern", else clears it.
    void CheckExtension();
    /// The own model and every checked one of the list.
    std::vector<KxDtmFacade*> Models() const;
    /// The other models in list order.
    std::vector<KxDtmFacade*> OtherModels() const;
    KxAxis* SelectedAxis() const;
    KxAxesFacade* Axes() const;
    void SaveSettings();
    void DrawCrossLines(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                        double size);
    void DrawParallel(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY);
    /// The outer border of the preview model, while that model is still open and has one.
    void DrawPreviewBorder(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY);

    KxDtmFacade& m_dtm;
    int m_cross = 1;
    std::vector<double> m_stations;
    std::vector<double> m_second;
    std::vector<double> m_offsets;
    QString m_offsetsText;
    QString m_stationsText;
    QString m_distance = QStringLiteral("0.0");
    QString m_shift = QStringLiteral("0.0");
    int m_extend = 0;
    int m_kinds[4] = {0, 0, 0, 1};
    int m_hidden = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    KxStationsSubTask m_stationsTask;
    std::unique_ptr<KxListCtrl> m_pList;
    KxDtmFacade* m_pPreviewModel = nullptr;
    std::unique_ptr<KxProfPointTypeRow> m_pPointType;
};
