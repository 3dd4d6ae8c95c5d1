#pragma once
// KxSelStationDialog ("Auswahl nach Standpunkt", dialog 11068): selects or deselects the points of the observation
// stations ticked in a list of the terrestrial ("T") and GNSS ("G") stations with their number of targets
// (KxPointSelCriteria::StationRows, SelectByStations). Settings: section "SelStationDlg" (WIDTH, HEIGHT, FACTOR),
// saved whenever it ends.

#include "ptselect/KxPointSelCriteria.h"
#include "ptselect/ui/KxSelListDialog.h"

#include <memory>
#include <vector>

class KxSelStationDialog : public KxSelListDialog
{
public:
    static constexpr unsigned kTemplateId = 11068;

    /// geo: the project's geodetic data as the selection asks them (null: the project's part through its face).
    KxSelStationDialog(KxCoorBase& project, kxw::Wnd* parent = nullptr, KxSelGeoData* geo = nullptr);
    ~KxSelStationDialog() override;

protected:
    void FillList(KxListCtrl& list) override;
    int Apply(int select) override;

private:
    KxSelGeoData* m_pGeo = nullptr;
    std::unique_ptr<KxSelGeoData> m_pOwnGeo;
    std::vector<KxPointSelCriteria::StationRow> m_rows;
};
