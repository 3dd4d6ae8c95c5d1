#pragma once
// KxSelObsDialog ("Punktauswahl nach Bedeutung", dialog 11020): selects or deselects the points by their role -
// terrain-model points, network points, points measured by tachymetry, levelling or GNSS, and the GNSS point
// categories (KxPointSelCriteria::SelectByRole). A box is enabled only while its part has data: the terrain model and
// the network when valid, the observations and categories with the project's geodetic part, tachymetry and levelling
// with terrestrial stations, GNSS and the categories with GNSS data. Settings: section "SelObsDialog" (DTM, NET,
// OBS, OBSTACHY, OBSGNSS, CAT, CATREF, CATSTAT, CATTIE, CATPOLAR), saved after a change; levelling is not kept.

#include "ptselect/KxPointSelCriteria.h"
#include "ptselect/ui/KxSelCriterionDialog.h"

#include <memory>

class KxSelObsDialog : public KxSelCriterionDialog
{
public:
    static constexpr unsigned kTemplateId = 11020;
    enum : int
    {
        kDtm = 11021,
        kNet = 11022,
        kObservations = 11045,
        kTachymetry = 11023,
        kLevelling = 11024,
        kGnss = 11025,
        kCategories = 11026,
        kReferences = 11027,
        kStations = 11028,
        kTies = 11029,
        kPolar = 11030,
    };

    /// geo: the project's geodetic data as the selection asks them (null: the project's part through its face, when
    /// the project has one).
    KxSelObsDialog(KxCoorBase& project, kxw::Wnd* parent = nullptr, KxSelGeoData* geo = nullptr);
    ~KxSelObsDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam) override;

protected:
    int Apply(int select) override;

private:
    void UpdateEnabling();

    KxSelGeoData* m_pGeo = nullptr;
    std::unique_ptr<KxSelGeoData> m_pOwnGeo;
    KxPointSelCriteria::RoleOptions m_options;
};
