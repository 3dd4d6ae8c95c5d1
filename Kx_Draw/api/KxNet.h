#pragma once
// KxNet: the network adjustment of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxProject::SetFacadeMaker).

#include "api/KxCoorFacade.h"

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
    /// 1 when the project point of the index belongs to the network.
    virtual int ContainsPoint(std::int64_t /*index*/) const { return 0; }
};
