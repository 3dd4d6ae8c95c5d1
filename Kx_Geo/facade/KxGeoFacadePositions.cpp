// KxGeoFacade: the positions of the stations - placed on their points or as free stations on known targets, kept
// for the store's list until it changes or the project's points change.

#include "facade/KxGeoFacade.h"

namespace
{
/// The stores of KxGeo::Reposition: both (or kxGeoPlaceObservations, the observations alone).
constexpr unsigned kGeoPlaceBoth = 0;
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
    if ((what != kGeoPlaceBoth && what != kxGeoPlaceObservations) || !m_obs) return 0;
    if (!rebuild) return PositionStations(0) ? 1 : 0;
    m_obs->AssignIndices();
    InvalidatePos();
    const bool placed = PositionStations(KxObsStation::kPlan);
    PositionStations(KxObsStation::kLevel);
    return placed ? 1 : 0;
}

void KxGeoFacade::InvalidatePos()
{
    m_placed.clear();
    if (m_obs) m_obs->SetPositioned(false);
}

const std::vector<KxObsStation>& KxGeoFacade::GetPositionedStations() const
{
    static const std::vector<KxObsStation> none;
    return m_obs && m_obs->IsPositioned() ? m_placed : none;
}
