#pragma once
// KxGpsToUtmDialog: "GNSS Basislinien ins Landessystem", the modeless task that turns the points of the project's
// GNSS baselines into project points in the map system (KxGpsToUtm: the WGS network, the conversion through the
// project's reference system and, per network, the automatic fits onto the project's known points in position and
// height). The user picks the network shown in the drop-down list, sees each point before the fit with its
// residuals after it, may replace a fit in the control-point fit dialogs (shown modally), and "Übernehmen" stores all
// network points carried by their network's fit through the new-point merge (the points that differ from existing ones
// by more than 0.1 m are listed; one undo group). The system close button stores nothing. The GNSS data is only read.
// The view's observation display is saved on opening and restored however the dialog ends; the lists stay in temporary
// lists until the task ends with "Übernehmen". Settings: "WIDTH", "HEIGHT", "FACTOR" of "KxGpsToUtmDialog".
//
// UI thread only.

#include "gps/KxGpsToUtm.h"
#include "obsanalysis/KxObsViewOptions.h"
#include "obstasks/ui/KxObsViewSwitch.h"
#include "platform/KxMessageMap.h"
#include "ptcalc/ui/KxMultiPtDialog.h"

#include <memory>
#include <utility>

class KxGeoFacade;
class KxListCtrl;

class KxGpsToUtmDialog : public KxMultiPtDialog
{
public:
    static constexpr unsigned kTemplateId = 21580;
    static constexpr unsigned kNetworkTexts = 21581;
    static constexpr unsigned kTitles = 21582;
    static constexpr unsigned kWarningButtons = 21591;
    static constexpr int kNetworkLabel = 21467;
    static constexpr int kNetwork = 21581;
    static constexpr int kList = 21541;
    static constexpr int kFitGroup = 21468;
    static constexpr int kHzFit = 21582;
    static constexpr int kHzFitText = 21584;
    static constexpr int kVtFit = 21583;
    static constexpr int kVtFitText = 21585;
    static constexpr int kResult = 21483;

    /// The dialog on the project's GNSS data (made by the facade); adjust is the least-squares stage of the
    /// network refinement, feedback (not owned, null: the dialog's own) hears the messages and questions.
    KxGpsToUtmDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade& geo, KxGpsWgsNet::Adjuster adjust = {},
                     KxFeedback* feedback = nullptr);
    ~KxGpsToUtmDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The computation (null before the preparation or without GNSS data or network).
    const KxGpsToUtm* GetTransfer() const { return m_utm.get(); }
    /// The 1-based number of the network chosen in the drop-down list, 0 when none.
    int SelectedNetwork() const;
    /// "&Ergebnis...": writes the result report anew and shows the list.
    void OnResultClicked();
    /// "In &Lage...", "In &Höhe...": the chosen network's fit in the plane Helmert or the height fit dialog; its
    /// accepted parameters replace the fit.
    void OnHzFitClicked();
    void OnVtFitClicked();

    KXW_DECLARE_MAP();

protected:
    void PostNcDestroy() override;

private:
    kxw::LRESULT OnListChanged(kxw::WPARAM, kxw::LPARAM);
    void OnNetworkChosen();
    bool CreateList();
    /// The entry of the network in the drop-down list ("Gesamtnetz" when there is only one).
    QString NetworkText(std::uint64_t network) const;
    void FillNetworks();
    void FillList();
    void ShowFits();
    void SaveSettings();
    bool ConfirmWarning();
    /// Shows the fit of the kind (3 position, 4 height) of the chosen network for review.
    void ReviewFit(unsigned kind);
    void DrawPoint(kxw::DC* dc, const KxGpsToUtm::MapPoint& p, double pixelX, double orgX, double pixelY, double orgY);

    KxGeoFacade& m_geo;
    KxGpsWgsNet::Adjuster m_adjust;
    std::unique_ptr<KxGpsToUtm> m_utm;
    std::unique_ptr<KxListCtrl> m_pList;
    KxObsViewSwitch m_view;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.5;
};
