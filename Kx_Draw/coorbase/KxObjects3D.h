#pragma once
// KxObjects3D: the 3D objects of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxCoorBase::SetFacadeMaker).

#include "coorbase/KxCoorFacade.h"

#include <cstdint>

class KxObjects3D : public KxCoorFacade
{
public:
    /// The number of 3D objects.
    virtual std::int64_t GetCount() const { return 0; }
};
