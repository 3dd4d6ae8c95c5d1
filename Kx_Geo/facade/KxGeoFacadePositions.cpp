// KxGeoFacade: the positions of the stations - placed on their points or as free stations on known targets and on
// the points the GNSS baselines place, kept for the store's list until it changes or the project's points change;
// the GNSS stations placed on their points or by a WGS network.

#include "facade/KxGeoFacade.h"

#include "obsanalysis/KxStationChaining.h"

#include <algorithm>

namespace
{
/// The stores of KxGeo::Reposition: both (or kxGeoPlaceObservations, the observations alone).
constexpr unsigned kGeoPlaceBoth = 0;
/// KxGpsData::UpdatePositions: stations that cannot place themselves take the positions of a WGS network.
constexpr int kGeoGpsNetMode = 7;
} // namespace

bool KxGeoFacade::PositionStations(unsigned what)
{
    if (!m_obs) return false;
    // The stations placed before keep their positions while the list is the one they were placed for.
    if (!m_obs->IsPositioned()) {
        m_placed.clear();
        m_placed.reserve(static_cast<size_t>(m_obs->GetStationCount()));
        for (const KxObsStationRecord& record : m_obs->GetStations()) {
            m_placed.emplace_back(&m_points, record);
            m_placed.back().AssignIndices();
        }
    }
    bool all = true;
    for (KxObsStation& station : m_placed) {
        all = station.Reposition(what) && all;
        if (!all && what == 0) break;
    }
    if ((what & KxObsStation::kPlan) != 0) m_obs->SetPositioned(true);
    return all;
}

int KxGeoFacade::Reposition(int rebuild, unsigned what)
{
    if (what != kGeoPlaceBoth && what != kxGeoPlaceObservations && what != kxGeoPlaceGnss) return 0;
    // The GNSS data first: the chaining of the observations takes their approximate points.
    const int gps = what == kxGeoPlaceObservations ? -1 : RepositionGps(rebuild);
    const int obs = what == kxGeoPlaceGnss ? -1 : RepositionObs(rebuild);
    if (gps < 0 && obs < 0) return 0;
    return gps != 0 && obs != 0 ? 1 : 0;
}

int KxGeoFacade::RepositionObs(int rebuild)
{
    if (!m_obs) return -1;
    if (!rebuild) return PositionStations(0) ? 1 : 0;
    m_obs->AssignIndices();
    InvalidateObsPos();
    // Stations that cannot place themselves are chained onto the known points or through local systems.
    const QList<KxObsStation> placed =
        KxStationChaining::PlacedStations(*m_obs, &m_points, m_gps.get(), KxCtrlTolerances::Of(Core()));
    m_placed.assign(placed.begin(), placed.end());
    m_obs->SetPositioned(true);
    const bool all = std::all_of(m_placed.begin(), m_placed.end(), [](const KxObsStation& station) {
        KxPoint at;
        return station.GetPos(at);
    });
    return all ? 1 : 0;
}

int KxGeoFacade::RepositionGps(int rebuild)
{
    if (!m_gps || m_gps->GetStationCount() == 0) return -1;
    if (rebuild) {
        m_gps->AssignIndices();
        m_gps->InvalidatePos();
    }
    m_gps->UpdatePositions(rebuild ? kGeoGpsNetMode : 0);
    const QList<KxGpsStation>& stations = m_gps->GetStations();
    return std::all_of(stations.begin(), stations.end(), [](const KxGpsStation& s) { return s.IsPositioned(); }) ? 1
                                                                                                                 : 0;
}

void KxGeoFacade::InvalidatePos()
{
    InvalidateObsPos();
    if (m_gps) m_gps->InvalidatePos();
}

void KxGeoFacade::InvalidateObsPos()
{
    m_placed.clear();
    if (m_obs) m_obs->SetPositioned(false);
}

const std::vector<KxObsStation>& KxGeoFacade::GetPositionedStations() const
{
    static const std::vector<KxObsStation> none;
    return m_obs && m_obs->IsPositioned() ? m_placed : none;
}
