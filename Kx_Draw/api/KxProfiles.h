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
    /// The number of profiles of the type (3 cross sections) along the alignment of the name.
    virtual std::int64_t GetCountOfAxis(const QString& /*axis*/, int /*type*/) const { return 0; }
    /// The number of alignments with profiles of the kind (1 cross sections, 0 longitudinal profiles).
    virtual std::int64_t GetProfAxisCount(int /*kind*/) const { return 0; }
    /// 1 when the profile overview can be drawn (mode 0: of the whole project).
    virtual int CanOverview(int /*mode*/) const { return 0; }
    /// The number of road surfaces (pavement books).
    virtual std::int64_t GetSurfaceCount() const { return 0; }
};
