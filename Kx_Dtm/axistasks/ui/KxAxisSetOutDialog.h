#pragma once
// KxAxisSetOutDialog (template 16710), "Stationspunkte": the set-out of one alignment of the project, modeless on
// the project view. The user picks the alignment ("&Bezugsachse", or a click on it in the view), the stations in
// the station list sub-task ("&Stationen...", KxStationsDialog), the offset ("&Achsabstand (m)", right positive),
// the height of the points (none, the gradient's, the road surface's, or above one of them) and whether the main
// points (element boundaries and TS stations) and the station points are made and kept, each kind with its object
// type ("Punktart..."), with a name mask ("&Namensmaske", "Na&me inkrementieren" only for a plain name).
// "Ausführen" computes (KxSetoutPoints) and lists ("&Protokoll erstellen", into temporary list 1), "Übernehmen" adds
// the computed points to the project in one undo step, keeps the list and ends the task; closing adds nothing and
// discards the list. While the station list is open it gets the clicks and the preview.
// Started on a polyline of the project, the task is "Achsabsteckung": the group "Absteckung" lists every side of
// the polyline with the set-out points near it ("Protokoll"), walked "&Vorwärts" or "&Rückwärts", the sides
// lengthened by "Seiten verlängern (m)"; the point list starts switched off.
// Settings: section "AxisSetOutDialog" (DIST, TYPE1, BASE1, INFO1, BASE2, INFO2, LEVEL, ABOVE, STAKE, BACK, EXTEND,
// NAMEINC) and ADDPNAME of section "IncrementNames", written by "Übernehmen".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axis/ui/KxStationsSubTask.h"
#include "axistasks/KxSetoutPoints.h"
#include "axistasks/KxStakeOutLine.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxObjectTypePreview;
class KxReports;
class KxStationsDialog;

class KxAxisSetOutDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16710;
    enum : int
    {
        kAxisBox = 16701,
        kMask = 16702,
        kProtocol = 16703,
        kStations = 16711,
        kStationsInfo = 16712,
        kOffset = 16713,
        kMainPoints = 16714,
        kSaveMainPoints = 16715,
        kMainPointType = 16716,
        kStationPoints = 16717,
        kSaveStationPoints = 16718,
        kStationPointType = 16719,
        kPolygonProtocol = 16720,
        kPolygonInfo = 16721,
        kForward = 16722,
        kBackward = 16723,
        kExtendLabel = 16724,
        kExtend = 16725,
        kHeightMode = 16726,
        kHeightAbove = 16727,
        kResult = 16741,
        kApply = 16802,
        kExecute = 16803,
        kIncrement = 16921,
    };

    /// The task on the project's alignment (none: the first one) over the view `parent`, against the project's
    /// polyline at the index `line` (-1: none). Creates the window.
    KxAxisSetOutDialog(KxCoorBase* project, KxAxis* axis, kxw::Wnd* parent, std::int64_t line = -1);
    ~KxAxisSetOutDialog() override;

    /// Where the list goes (the program's unless a test sets others; not owned).
    void SetReports(KxReports* reports) { m_pReports = reports; }
    KxStationsDialog* GetStationsDialog() const { return m_stationsTask.Get(); }
    const KxSetoutPoints& Computation() const { return *m_pSetout; }
    KxAxis* GetSelectedAxis() const;
    const tag_OBJINFO& MainPointType() const { return m_mainInfo; }
    const tag_OBJINFO& StationPointType() const { return m_stationInfo; }

    bool OnInitDialog() override;
    void OnCancel() override;
    unsigned Wanted() override;
    int CatchAxis(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxAxesFacade* Axes() const;
    const KxSurface* Surface() const;
    KxReports* Reports() const;
    void SelectAxis(KxAxis* axis);
    void FillHeightModes();
    void UpdateChecks();
    void UpdateNameIncrement();
    void OnStations();
    void OnMainPointType();
    void OnStationPointType();
    void ChoosePointType(int button, const QString& title, tag_OBJINFO& info);
    void ShowPointType(int button, const tag_OBJINFO& info);
    void ShowPolygonGroup();
    kxw::LRESULT OnEndTaskDialog();
    void OnAxisChanged();
    void OnHeightModeChanged();
    void OnExecute();
    void OnShowResult();
    void OnApply();
    /// The selected alignment's parallel at the offset over its whole length, with the current pen.
    void DrawParallel(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY);
    void EnableCtrl(int id, bool enable);
    void WriteControls();

    KxAxis* m_pAxis = nullptr;
    KxStationsSubTask m_stationsTask;
    KxDoubleArray m_stations;
    std::unique_ptr<KxSetoutPoints> m_pSetout;
    QString m_stationsInfo;
    QString m_offsetText = QStringLiteral("0.000");
    int m_bMainPoints = 1;
    int m_bStationPoints = 0;
    int m_bSaveMainPoints = 0;
    int m_bSaveStationPoints = 0;
    int m_heightMode = 0;
    QString m_aboveText = QStringLiteral("0.000");
    int m_bProtocol = 1;
    tag_OBJINFO m_mainInfo;
    QString m_mainInfoText;
    tag_OBJINFO m_stationInfo;
    QString m_stationInfoText;
    std::unique_ptr<KxObjectTypePreview> m_pPreview;
    KxStakeOutLine m_line;
    int m_bPolygonProtocol = 1;
    int m_direction = 0;
    QString m_extendText = QStringLiteral("10.0");
    QString m_mask = QStringLiteral("SSSSSSSS.sss");
    int m_bIncrement = 0;
    bool m_bWriting = false;
    bool m_bStarted = false;
    KxReports* m_pReports = nullptr;
};
