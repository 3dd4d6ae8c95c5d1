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

KxReports* GeoNivReports()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetReports(1) : nullptr;
}

class GeoNivLoadSteps : public KxObsLevelLoad::Steps
{
public:
    GeoNivLoadSteps(KxGeoFacade& geo, const KxObsPoints& points, KxFeedback& feedback)
        : m_geo(geo), m_points(points), m_feedback(feedback)
    {}

    bool Save() override { return m_geo.SaveHeldObs(m_feedback); }
    void Reduce(KxObsData& store, double distance, double direction, double height, double zenith) override
    {
        KxObsUniteStations::Unite(store, &m_points, {distance, direction, height, zenith}, nullptr, GeoNivReports());
    }
    void Check(KxObsData& store) override
    {
        KxReports* reports = GeoNivReports();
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
        if (KxReports* reports = GeoNivReports()) reports->ShowListReport();
    }
    void SetName(const QString& path) override { m_geo.GetProject().SetNameExt(path, 0, 1); }

private:
    KxGeoFacade& m_geo;
    const KxObsPoints& m_points;
    KxFeedback& m_feedback;
};
} // namespace

bool KxGeoFacade::SaveHeldObs(KxFeedback& feedback)
{
    KxObsData& obs = *GetObsData(1);
    return obs.GetFileType() == kxObsFileStandard && !obs.GetFileName().isEmpty() &&
           obs.SaveObsFile(obs.GetFileName(), kxObsFileStandard, feedback) == 1;
}

int KxGeoFacade::LoadNivData(KxFeedback& feedback)
{
    KxNivData data(&m_project);
    GeoNivLoadSteps steps(*this, m_points, feedback);
    return KxObsLevelLoad::Load(*GetObsData(1), data, steps, feedback);
}
