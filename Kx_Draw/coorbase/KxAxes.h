#pragma once
// KxAxes: the alignments of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxCoorBase::SetFacadeMaker).

#include "coorbase/KxCoorFacade.h"

#include <cstdint>

class KxAxes : public KxCoorFacade
{
public:
    /// The number of alignments.
    virtual std::int64_t GetCount() const { return 0; }
};
