// KxGeoFacade: the display options of the observations (see KxGeoFacade.h).

#include "facade/KxGeoFacade.h"

#include "utilities/KxServices.h"

namespace
{
KxPersistence* GeoViewPersist()
{
    return KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
}
} // namespace

KxObsViewOptions& KxGeoFacade::GetViewOptions()
{
    m_viewOptions.Read(GeoViewPersist());
    return m_viewOptions;
}

KxObsViewOptions::Colors KxGeoFacade::GetViewColors()
{
    return KxObsViewOptions::ReadColors(GeoViewPersist());
}

QString KxGeoFacade::GetDrawInfo()
{
    return GetViewOptions().GetDrawInfo(m_obs ? m_obs->GetStationCount() : 0, 0);
}
