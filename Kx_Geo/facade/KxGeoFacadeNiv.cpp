// The loads of raw and levelling data of the geodetic part: the project's side of KxObsLevelLoad, and the saving
// of the held observations that a load may ask for first.

#include "facade/KxGeoFacade.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "niv/KxNivData.h"
#include "obs/KxObsData.h"
#include "obsanalysis/KxObsLevelLoad.h"
#include "obsmodel/KxObsForeBackCheck.h"
#include "obsmodel/KxObsForeBackList.h"
#include "obstasks/KxObsUniteStations.h"

namespace
{
/// The observations' display item of the project.
constexpr unsigned kGeoNivObservationsItem = 16;
/// The forward and backward comparison after a levelling load: distances and height differences of levelled
/// stations, single lines listed when more than 80 percent of them were run once.
constexpr int kGeoNivTwoWayPercent = 80;

class GeoNivLoadSteps : public KxObsLevelLoad::Steps
{
public:
    /// services: those of the running program, whose report writer the lists go to; null without.
    GeoNivLoadSteps(KxGeoFacade& geo, const KxObsPoints& points, KxFeedback& feedback, KxCoreServices* services)
        : m_geo(geo), m_points(points), m_feedback(feedback), m_services(services)
    {}

    bool Save() override { return m_geo.SaveHeldObs(m_feedback); }
    void Reduce(KxObsData& store, double distance, double direction, double height, double zenith) override
    {
        KxObsUniteStations::Unite(store, &m_points, {distance, direction, height, zenith}, nullptr, Reports());
    }
    void Check(KxObsData& store) override
    {
        KxReports* reports = Reports();
        KxObsForeBackCheck check(store.GetStations(), {true, true, 1, kGeoNivTwoWayPercent});
        if (reports && check.Check(true, m_feedback)) KxObsForeBackList::List(check, *reports);
    }
    void Show(KxObsData& /*store*/) override
    {
        KxProject& project = m_geo.GetProject();
        if (!project.GetShowOfItem(kGeoNivObservationsItem)) project.SetShowOfItem(kGeoNivObservationsItem, 1);
        m_geo.Reposition(1, kxGeoPlaceObservations);
    }
    void ShowList() override
    {
        if (KxReports* reports = Reports()) reports->ShowListReport();
    }
    void SetName(const QString& path) override { m_geo.GetProject().SetNameExt(path, 0, 1); }

private:
    KxReports* Reports() const { return m_services ? m_services->GetReports(1) : nullptr; }

    KxGeoFacade& m_geo;
    const KxObsPoints& m_points;
    KxFeedback& m_feedback;
    KxCoreServices* m_services;
};
} // namespace

KxNivServices KxGeoFacade::NivServices()
{
    return {KxCoreServices::IsInstalled() ? Core().GetObjectTypes() : nullptr, Settings()};
}

bool KxGeoFacade::SaveHeldObs(KxFeedback& feedback)
{
    KxObsData& obs = *GetObsData(1);
    return obs.GetFileType() == kxObsFileStandard && !obs.GetFileName().isEmpty() &&
           obs.SaveObsFile(obs.GetFileName(), kxObsFileStandard, feedback) == 1;
}

int KxGeoFacade::LoadNivData(KxFeedback& feedback)
{
    KxNivData data(&m_project, feedback, Core().GetReports(1));
    data.SetServices(NivServices());
    GeoNivLoadSteps steps(*this, m_points, feedback, KxCoreServices::IsInstalled() ? &Core() : nullptr);
    return KxObsLevelLoad::Load(*GetObsData(1), data, steps, feedback);
}
