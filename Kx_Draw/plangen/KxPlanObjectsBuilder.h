#pragma once
// KxPlanObjectsBuilder: the 3D-objects and measurements kinds of a site plan, which the libraries owning the data
// draw. The 3D objects of the kinds in the container's draw selection are handed kind by kind (lines, planes,
// circles, cylinders, spheres) with the progress shared by the weights 1, 1, 5, 10 and 10 per object, each with its
// kind's layer, or none while 3D-object names are distinguished (the container then places each object itself).
// The measurements go to the geodetic data with the density map; a project without geodetic data draws none and
// the run goes on.

#include "plangen/KxPlanObjectsParams.h"

#include <array>

class KxDensityMap;
struct KxPlanBuild;

class KxPlanObjectsBuilder
{
public:
    /// The progress weight of one object of each kind.
    static constexpr std::array<double, 5> kWeights = {1.0, 1.0, 5.0, 10.0, 10.0};

    KxPlanObjectsBuilder(KxPlanBuild& build, const KxPlanObjectsParams& params);

    /// The 3D objects; progress at the end (start + share). 1 to go on, 0 when a kind was refused or stopped.
    int DrawObjects(double start, double share, KxDensityMap* density);
    /// The measurements; 1 to go on, 0 when the geodetic data refused or the user stopped.
    int DrawObservations(double start, double share, KxDensityMap* density);

private:
    KxPlanBuild& m_build;
    KxPlanObjectsParams m_params;
};
