#pragma once
// KxPolarPtDialog: polar points from station observations (template 21670 "Polarpunkte berechnen"). The user ticks
// stations; "&Berechnen" fits each onto the control points of equal names and carries its targets into the project
// (KxPolarPoints computes), lists stations, residuals and new points, and "&Übernehmen" stores the results in one
// undo group. Settings in section "PolarDialog".

#include "ptcalc/KxPolarPoints.h"
#include "ptcalc/ui/KxMultiPtDialog.h"

#include <QString>
#include <memory>

class KxGeoFacade;
class KxListCtrl;
class KxObsData;
class KxProjectObsPoints;

class KxPolarPtDialog : public KxMultiPtDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21670,
        kStations = 21671,
        kPosition = 21672,
        kScaleFree = 21673,
        kScaleFixed = 21674,
        kScale = 21675,
        kHeight = 21676,
        kReduce = 21677,
        kDefinition = 21678,
        kExtend = 21679,
        kExtensionMode = 21680,
        kSupplement = 21681,
        kShowFit = 21682,
        kShowOnProblems = 21683,
        kShowAlways = 21684,
        kControlTolerance = 21685,
        kHzTolerance = 21686,
        kVtTolerance = 21687,
        kCalculate = 21688,
        kResult = 21689,
        kSorted = 21690,
    };

    KxPolarPtDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo);
    ~KxPolarPtDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&Übernehmen": stores the results; the dialog stays open when the project refused a point.
    void OnOK() override;
    /// A click on a station's point selects its row (Ctrl toggles its tick); 1 when it was a station.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    /// The computed stations with their observations, solid in the colour, then dotted over them.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnPosition();
    void OnScaleMode();
    void OnHeight();
    void OnExtend();
    void OnShowFit();
    void OnDefinition();
    void OnCalculate();

    const KxPolarPoints* LastRun() const { return m_polar.get(); }
    KxListCtrl* StationList() const { return m_list.get(); }

    KXW_DECLARE_MAP();

private:
    void Enable(unsigned id, bool enable);
    void FillStationList();
    bool CheckScale();

    KxGeoFacade* m_geo;
    std::unique_ptr<KxListCtrl> m_list;
    std::unique_ptr<KxProjectObsPoints> m_points;
    std::unique_ptr<KxPolarPoints> m_polar;
    int m_nFixedScale = 0;
    QString m_strScale = QStringLiteral("1.000000");
    QString m_strHzTol = QStringLiteral("0.20");
    QString m_strVtTol = QStringLiteral("0.20");
    QString m_strCtrlTol = QStringLiteral("0.10");
    int m_bPosition = 0;
    int m_bHeight = 0;
    int m_bExtend = 0;
    unsigned m_nExtMode = 0;
    int m_bShowFit = 1;
    int m_nShowAlways = 0;
    int m_bSorted = 0;
};
