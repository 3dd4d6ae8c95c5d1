#pragma once
// KxProfiles: the profiles and road surfaces of a project - the least face the project database needs of it. The
// library that builds the part derives its facade from this class and installs its maker (KxCoorBase::SetFacadeMaker).

#include "api/KxCoorFacade.h"

#include <cstdint>

class KxProfiles : public KxCoorFacade
{
public:
    /// The number of profiles.
    virtual std::int64_t GetCount() const { return 0; }
};
