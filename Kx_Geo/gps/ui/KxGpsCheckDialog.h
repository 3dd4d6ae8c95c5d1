#pragma once
// KxGpsCheckDialog: "GNSS Basislinien prüfen", the modeless task that builds the WGS network of the project's GNSS
// baselines and lists every baseline's misclosure against it (east, north, height at the reference point, beside
// the measured vector), draws the network points and baselines into the project view with the selected baseline
// highlighted, picks a baseline by a click near it, and writes on request the report that marks suspicious
// baselines against their standard deviations. It changes no baseline; positions the network build derives for
// stations without one are stored and mark the GNSS data modified. The view's observation display is saved on
// opening and restored however the dialog ends. The lists are collected in temporary lists and kept in the list
// file only when the report was made. Settings: "WIDTH", "HEIGHT", "FACTOR" of "KxGpsCheckDialog".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "gps/KxGpsCheck.h"
#include "obsanalysis/KxObsViewOptions.h"
#include "obstasks/ui/KxObsViewSwitch.h"
#include "platform/KxMessageMap.h"

#include <memory>
#include <utility>

class KxGeoFacade;
class KxListCtrl;

class KxGpsCheckDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 21570;
    static constexpr unsigned kTitles = 21571;
    static constexpr int kList = 21541;
    static constexpr int kReport = 21483;

    /// The dialog on the project's GNSS data (made by the facade); adjust is the least-squares stage of the
    /// network refinement, feedback (not owned, null: the dialog's own) hears the messages of the build.
    KxGpsCheckDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade& geo, KxGpsWgsNet::Adjuster adjust = {},
                     KxFeedback* feedback = nullptr);
    ~KxGpsCheckDialog() override;

    bool OnInitDialog() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The check (null before the preparation or without GNSS data).
    const KxGpsCheck* GetCheck() const { return m_check.get(); }
    bool IsReportMade() const { return m_bReportMade; }
    /// "&Protokoll...": writes the report once per run and shows it.
    void OnReportClicked();

    KXW_DECLARE_MAP();

protected:
    void PostNcDestroy() override;

private:
    kxw::LRESULT OnListChanged(kxw::WPARAM, kxw::LPARAM);
    bool CreateList();
    void FillList();
    /// The running number of the selected row, -1 when none.
    std::int64_t SelectedBaseline() const;

    KxGeoFacade& m_geo;
    KxGpsWgsNet::Adjuster m_adjust;
    std::unique_ptr<KxGpsCheck> m_check;
    std::unique_ptr<KxListCtrl> m_pList;
    KxObsViewSwitch m_view;
    bool m_bReportMade = false;
    bool m_bReady = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.6;
};
