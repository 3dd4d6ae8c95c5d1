// KxDtmBase: the cuts of spatial lines and planes with the model, computed by KxDtmSpatialCuts.

#include "model/KxDtmBase.h"

#include "model/KxDtmSpatialCuts.h"

// A KxDtmSpatialCuts made for this one call works on the model and is dropped afterwards. Any
// nonzero includeHidden counts as true.
std::int64_t KxDtmBase::IntersectSpatialLine(double x, double y, double z, double bearing, double zenith,
                                             KxDoubleArray& distances, KxIntArray& kinds, double shift,
                                             int includeHidden)
{
    return KxDtmSpatialCuts(*this).IntersectLine(x, y, z, bearing, zenith, distances, kinds, shift,
                                                 includeHidden != 0);
}

// Works like IntersectSpatialLine, with a temporary helper per call. The results come back through
// the caller's arrays and the return value is the helper's own, passed on unchanged; bounded is
// reduced to true or false just as includeHidden is.
std::int64_t KxDtmBase::IntersectSpatialPlane(const double plane[20], KxDoubleArray& x, KxDoubleArray& y,
                                              KxDoubleArray& z, KxIntArray& ends, KxIntArray& kinds, double shift,
                                              int includeHidden, int bounded)
{
    return KxDtmSpatialCuts(*this).IntersectPlane(plane, x, y, z, ends, kinds, shift, includeHidden != 0,
                                                  bounded != 0);
}
