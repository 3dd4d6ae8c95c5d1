#pragma once
// KxOrientDialog: the orientation of a station (template 23900 "Abriss auf %s"): the user lists target points with
// the directions measured to them (or takes the station's stored directions), the dialog shows the orientation with
// its standard deviation and per target the bearing, the residual and the lateral offset at the target's distance,
// unticks targets beyond 10 σ when a row is added, and draws the oriented directions in the view. It stores nothing
// in the project (KxStationOrientation computes).

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "traverse/KxStationOrientation.h"

#include <memory>

class KxGeoFacade;
class KxListCtrl;

class KxOrientDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23900,
        kList = 23901,
        kTarget = 23902,
        kDirection = 23903,
        kDeleteRow = 23904,
        kCalculate = 23905,
        kOrientation = 23906,
        kSigma = 23907,
        kReport = 23908,
    };

    /// The task on the project's point `station`; geo (may be null) holds the stored directions.
    KxOrientDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo, std::int64_t station);
    ~KxOrientDialog() override;

    bool OnInitDialog() override;
    /// ">>": the input line goes into the list and the orientation is recomputed with the outlier test.
    void OnOK() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnDeleteRow();
    void OnCalculate();
    void OnTargetFocus();
    void OnFocusDirection();
    /// "&Protokoll...": the orientation, its rows and, for a badly fitting ray, the project point it passes most
    /// closely, into the list file ("Geo.Orientation").
    void OnReport();

    /// Recomputes over the ticked rows; with factor above 1 rows beyond factor·σ are unticked and the last of them
    /// selected. The number of rows unticked.
    int CalcOrientation(double factor);
    double GetOrientation() const { return m_orientation; }
    double GetSigma() const { return m_sigma; }
    KxListCtrl* List() const { return m_list.get(); }

    KXW_DECLARE_MAP();

private:
    void AddBands();
    /// "target|direction" of the input fields; empty (after the message) when the target is no project point.
    QString GetInputText();
    QString GetRowText(int row);
    void ShowRow(int row);
    void ClearInput();
    KxProject& Project() const { return *GetProject(); }

    KxGeoFacade* m_geo;
    KxDialogFeedback m_feedback;
    std::int64_t m_station;
    std::unique_ptr<KxListCtrl> m_list;
    double m_orientation = KxStationOrientation::kNone;
    double m_sigma = 0;
    int m_width = 0, m_height = 0;
    double m_factor = 1.6;
    bool m_initialised = false;
};
