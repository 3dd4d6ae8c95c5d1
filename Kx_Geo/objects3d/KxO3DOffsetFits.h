#pragma once
// KxO3DOffsetFits: the best fits of planes, spheres and spatial circles through measured points that lie off the
// surface by a known distance each (a target's radius, a cover's thickness). Every point is moved by its offset
// towards the surface of the current estimate and the model's fit runs again on the moved points, until the
// estimate settles. The plane and the circle start from the best of a few short runs from fixed candidates, the
// sphere from the fixed candidate centre that suits the offset points best before any fit (judged, for a large
// set, on an even sample of its points, which also brings the start near the centre before the passes over all).
// Points take part by weight (above 1e-6); offsets that sum to less than 1e-8 give the model's direct fit.
// Tolerances in metres, handed in by the caller.

#include <cstdint>
#include <memory>

class KxO3Dcircle;
class KxO3Dplane;
class KxO3Dsphere;

/// The arrays of one fit, all of count entries; none is owned.
struct KxO3DFitPoints
{
    const double* x = nullptr;
    const double* y = nullptr;
    const double* z = nullptr;
    const double* offsets = nullptr;
    const double* weights = nullptr;
    std::int64_t count = 0;
};

/// The two results of the spatial circle: the plane the circle lies in and the circle on the object's surface.
struct KxO3DCircleFit
{
    std::unique_ptr<KxO3Dplane> plane;
    std::unique_ptr<KxO3Dcircle> circle;
};

namespace kxo3doffsetfits
{
/// The sum of the absolute offsets of all points.
double OffsetSum(const KxO3DFitPoints& points);
/// The plane with its normal turned upwards, each taking point lying offset above it; tolerance (m) ends the
/// iteration by the move of the point 100 m (or the outline's diagonal) above the origin. Null when a fit fails.
std::unique_ptr<KxO3Dplane> FitPlane(const KxO3DFitPoints& points, double tolerance);
/// The sphere on whose surface the points lie offset outside; a radius above 1e-6 stays fixed. The iteration
/// ends when the centre moves by less than twice the tolerance (sum of the coordinate changes). Every point moves,
/// also those of weight 0; a point at the centre stays where it is. Null when a fit fails or does not settle.
std::unique_ptr<KxO3Dsphere> FitSphere(const KxO3DFitPoints& points, double fixedRadius, double tolerance);
/// The circle through the centres of the measuring spheres (radius r) put on the points: first the plane of the
/// points (without offsets), then the circle in it, the points moved in the plane by their offsets; the plane's
/// origin then lies at the circle's centre and its outline is the square of 2.4 fitted radii around it, and the
/// circle's radius is the fitted one + r. The plane alone when the circle fails; neither when the plane fails.
KxO3DCircleFit FitSpatialCircle(const KxO3DFitPoints& points, double sphereRadius, double fixedRadius,
                                double tolerance);
} // namespace kxo3doffsetfits
