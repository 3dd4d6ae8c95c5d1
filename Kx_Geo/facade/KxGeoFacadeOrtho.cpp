// KxGeoFacade: the normal-height parameters that other parts (the network's height set-up) let the user choose.

#include "facade/KxGeoFacade.h"

#include "api/KxDatum.h"

#include <algorithm>
#include <iterator>

namespace
{
KxGeoFacade::OrthoChooser g_geoOrthoChooser = nullptr;
} // namespace

void KxGeoFacade::SetOrthoChooser(OrthoChooser chooser)
{
    g_geoOrthoChooser = chooser;
}

int KxGeoFacade::GetOrthoParameters(double coefficients[4], std::int64_t* gravityType)
{
    // The coefficient k1 follows from the latitude: without a complete reference system there is nothing to choose.
    const KxDatum* datum = m_project.GetDatum();
    if (!GetObsData(0) || !datum || !datum->IsValid(1) || !g_geoOrthoChooser) return -1;
    KxObsOrtho::Params params;
    const int attribute = g_geoOrthoChooser(*this, params);
    if (attribute < 0) return -1;
    std::copy(std::begin(params.coeff), std::end(params.coeff), coefficients);
    if (gravityType) *gravityType = params.method;
    return attribute;
}
