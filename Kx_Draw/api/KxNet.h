#pragma once
// KxNet: the network adjustment of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxProject::SetFacadeMaker).

#include "api/KxCoorFacade.h"

class KxPointArray;

class KxNet : public KxCoorFacade
{
public:
    /// 1 when the network is valid.
    virtual int IsValid() const { return 0; }
    /// 1 level, 2 plan, 3 spatial network; 0 none.
    virtual int GetType() const { return 0; }
    /// 1 when the network is built from real observations (not a planned network).
    virtual int HasObsReal() const { return 0; }
    /// 1 when the network holds observations of the kind (3 distances, 6 and 7 height differences, 9 GNSS
    /// baselines).
    virtual int HasObsType(int /*kind*/) const { return 0; }
    /// 1 when the network can give WGS 84 positions of its points (a spatial network with GNSS baselines).
    virtual int CanBuildWgs() const { return 0; }
    /// Adds the WGS 84 cartesian positions (m) of the network's points to the array under their names; 1 when any.
    virtual int BuildWgsNet(KxPointArray& /*points*/) { return 0; }
    /// 1 when the project point of the index belongs to the network.
    virtual int ContainsPoint(std::int64_t /*index*/) const { return 0; }
};
