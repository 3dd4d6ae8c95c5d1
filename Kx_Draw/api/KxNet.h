#pragma once
// KxNet: the network adjustment of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxCoorBase::SetFacadeMaker).

#include "api/KxCoorFacade.h"

class KxNet : public KxCoorFacade
{
public:
    /// 1 when the network is valid.
    virtual int IsValid() const { return 0; }
    /// 1 level, 2 plan, 3 spatial network; 0 none.
    virtual int GetType() const { return 0; }
};
