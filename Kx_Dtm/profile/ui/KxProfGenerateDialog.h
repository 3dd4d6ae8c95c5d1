#pragma once
// KxProfGenerateDialog (template 17210), "Profile generieren": the task that makes profiles of an alignment from
// the project's points (KxProfGenerate): one set of detail points or one longitudinal section from the points of a
// station range and an offset band, or cross sections at the stations chosen in the stations sub-task
// (KxStationsDialog, "&Stationen...") from the points of a narrow band around each section line. The points can be
// limited to the selected ones, the visible ones and those with a valid height; the new profile points may get a
// type of their own and a height shift. A pick in the view chooses the alignment. While the stations sub-task is
// open it gets the picks, the preview and the wanted picks, and OK is refused. OK makes the profiles in one undo
// group and ends the task when at least one point was added. Messages carry the tag "ProfTran". Settings: section
// "ProfGenerateDialog" (TYPE, ONLY3D, ONLYVIS, LIST, INFO, MINL, MAXL, MINC, MAXC, STOL), written after a
// generation that made points.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axis/ui/KxStationsSubTask.h"
#include "platform/KxMessageMap.h"
#include "profile/KxProfGenerate.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxProfPointTypeRow;
class KxReports;
class KxStationsDialog;

class KxProfGenerateDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 17210;
    enum : int
    {
        kTypeBox = 17211,
        kAllPoints = 17212,
        kSelectedPoints = 17213,
        kOnly3D = 17214,
        kOnlyVisible = 17243,
        kAxisBox = 17215,
        kAxisRange = 17216,
        kRangeLabel = 17217,
        kFrom = 17218,
        kTo = 17219,
        kStations = 17220,
        kStationsInfo = 17221,
        kMinL = 17222,
        kMaxL = 17223,
        kMinC = 17224,
        kMaxC = 17225,
        kStatTolLabel = 17226,
        kStatTol = 17227,
        kHeightShift = 17250,
        kReport = 17204,
    };

    /// The task on the project's alignment `axis` (null: the first one). Creates the window.
    KxProfGenerateDialog(KxCoorBase* project, kxw::Wnd* parent, KxAxis* axis);
    ~KxProfGenerateDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    unsigned Wanted() override;
    int CatchAxis(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// The reports the generation writes into (the program's unless a test sets others; not owned).
    void SetReports(KxReports* reports) { m_pReports = reports; }
    /// Whether a point is visible, for "Nur sichtbare Punkte" (null: every point is).
    void SetVisibility(std::function<bool(std::int64_t)> visible) { m_visible = std::move(visible); }
    KxStationsDialog* GetStationsDialog() const { return m_stationsTask.Get(); }
    const KxDoubleArray& Stations() const { return m_stations; }
    KxAxis* GetAxis() const { return m_pAxis; }

    KXW_DECLARE_MAP();

private:
    void OnTypeChanged();
    void OnAxisSelChange();
    void OnStations();
    void OnPointInfo();
    void OnInfoClicked();
    void OnEditChanged();
    kxw::LRESULT OnEndTaskDialog();
    void UpdateAxis();
    /// Builds the computation's request from the fields; false (after the message) when they are not valid.
    bool MakeRequest(KxProfGenerate::Request& request);
    bool GenerateProfiles();
    KxAxesFacade* Axes() const;
    void DrawSections(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                      double size);
    void DrawRange(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour);

    KxAxis* m_pAxis = nullptr;
    std::int64_t m_AxisIndex = 0;
    unsigned m_Type = 3;
    int m_SelMode = 0;
    int m_bOnly3D = 1;
    int m_bOnlyVisible = 0;
    KxStationsSubTask m_stationsTask;
    KxDoubleArray m_stations{1};
    QString m_StationsInfo;
    QString m_StatFrom;
    QString m_StatTo;
    QString m_MinL = QStringLiteral("-2.0");
    QString m_MaxL = QStringLiteral("+2.0");
    QString m_MinC = QStringLiteral("-60.0");
    QString m_MaxC = QStringLiteral("+60.0");
    QString m_StatTol = QStringLiteral("2.00");
    int m_bReport = 1;
    int m_bInfo = 0;
    QString m_HeightShift = QStringLiteral("0.0");
    std::unique_ptr<KxProfPointTypeRow> m_pPointType;
    bool m_bWriting = false;
    KxReports* m_pReports = nullptr;
    std::function<bool(std::int64_t)> m_visible;
};
