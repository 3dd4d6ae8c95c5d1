// KxDtmFacade: the cuts of the project's 3D objects (spatial lines and planes) with the terrain model.

#include "facade/KxDtmFacade.h"

#include "model/KxDtmBase.h"

// Hands a spatial line or plane to the model and returns the model's result unchanged. Without a
// valid model both methods return 0 and leave the output arrays untouched, so a caller that reuses
// its arrays must go by the returned value and not by their contents.
std::int64_t KxDtmFacade::IntersectLine(double x, double y, double z, double bearing, double zenith,
                                        KxDoubleArray& distances, KxIntArray& kinds, double shift, int includeHidden)
{
    if (!IsValid())
        return 0;
    return GetDtmBase()->IntersectSpatialLine(x, y, z, bearing, zenith, distances, kinds, shift, includeHidden);
}

std::int64_t KxDtmFacade::IntersectPlane(const double plane[20], KxDoubleArray& x, KxDoubleArray& y,
                                         KxDoubleArray& z, KxIntArray& ends, KxIntArray& kinds, double shift,
                                         int includeHidden, int bounded)
{
    if (!IsValid())
        return 0;
    return GetDtmBase()->IntersectSpatialPlane(plane, x, y, z, ends, kinds, shift, includeHidden, bounded);
}
