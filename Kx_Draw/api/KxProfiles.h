#pragma once
// KxProfiles: the profiles and road surfaces of a project - the least face the project database needs of it. The
// library that builds the part derives its facade from this class and installs its maker (KxProject::SetFacadeMaker).

#include "api/KxCoorFacade.h"

#include <cstdint>

class KxFeedback;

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
    // ---- Following a change of the project's reference system --------------------------------------------
    /// The plan position (m) of the profile of the index; 1 when the profile has one.
    virtual int GetPosition(std::int64_t /*index*/, double /*position*/[2]) const { return 0; }
    /// Shifts the heights of the profile of the index by the amount (m), recorded in the project's undo when undo is
    /// set; 1 when done.
    virtual int ShiftProfileLevel(std::int64_t /*index*/, double /*shift*/, int /*undo*/) { return 0; }

    // ---- Loading and saving through the part's own dialogs --------------------------------------------------
    /// Loads the profiles and road surfaces interactively (the part asks for its file); 1 when loaded.
    virtual int Load(KxFeedback& /*feedback*/) { return 0; }
    /// Saves the profiles and road surfaces interactively; 1 when written.
    virtual int Save(KxFeedback& /*feedback*/) { return 0; }
};
