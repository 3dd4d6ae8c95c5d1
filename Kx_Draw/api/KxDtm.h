#pragma once
// KxDtm: the terrain model of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxCoorBase::SetFacadeMaker).

#include "api/KxCoorFacade.h"

class KxDtm : public KxCoorFacade
{
public:
    /// 1 when the model holds a valid triangulation.
    virtual int IsValid() const { return 0; }
};
