#pragma once
// KxProfilesFacade: the profiles and pavement books of one project as the project and the other libraries see
// them (the project's face KxProfiles). The profiles stand sorted by their identity (alignment name, type,
// station or axis distance within 5e-5 m); the pavement books (KxSurface) in the order of adding. Replacing a
// profile, a pavement book or shifting a profile's levels with undo records data kinds 26, 27 and 28 in the
// project's undo memory; the modified state of the collection is the undo memory's state of these kinds.
//
// Families and where they live: the list, lookups, merging and the following of alignment changes:
// KxProfilesFacade.cpp; the undo records: KxProfilesFacadeUndo.cpp; the pavement books:
// KxProfilesFacadeSurfaces.cpp; the native ".6" file: KxProfilesFacadeStandard.cpp; loading and saving by file
// type: KxProfilesFacadeFiles.cpp; drawing, selection and texts: KxProfilesFacadeDraw.cpp; the task functions:
// KxProfilesFacadeTasks.cpp. Indexes are 0-based list positions. UI thread only.

#include "api/KxProfiles.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxAxes;
class KxProfile;
class KxProject;
class KxSurface;
class KxUndoMemory;

class KxProfilesFacade : public KxProfiles
{
public:
    /// The record kinds of the collection's undo records: a profile, a pavement book, shifted levels.
    static constexpr int kUndoProfile = 26;
    static constexpr int kUndoSurface = 27;
    static constexpr int kUndoLevel = 28;
    /// The module tag of the collection's messages.
    static const QString& Module();

    /// The collection of the project (null: a collection of its own, without undo).
    explicit KxProfilesFacade(KxProject* project);
    ~KxProfilesFacade() override;

    /// The maker the library installs (KxProject::SetFacadeMaker).
    static std::unique_ptr<KxCoorFacade> Make(KxProject& project);

    KxProject* GetCoorBase() const { return m_pProject; }
    /// The project's alignments (null without project).
    KxAxes* GetAxes() const;
    /// The project's undo memory, or null.
    KxUndoMemory* GetUndo() const;

    // ---- The list and lookups (KxProfilesFacade.cpp) ------------------------------------------------------
    std::int64_t GetCount() const override { return static_cast<std::int64_t>(m_profiles.size()); }
    /// The profile at the index; std::invalid_argument outside the list.
    KxProfile* GetProfile(std::int64_t index) const;
    /// The first profile of the identity; with create a new one filed into the list when there is none.
    KxProfile* GetProfile(const QString& name, unsigned type, double value, int create);

    // ---- Pavement books (KxProfilesFacadeSurfaces.cpp) ----------------------------------------------------
    std::int64_t GetSurfaceCount() const override { return static_cast<std::int64_t>(m_surfaces.size()); }
    /// The pavement book at the index; std::invalid_argument outside the list.
    KxSurface* GetSurface(std::int64_t index) const;
    /// The first pavement book of the alignment name; with create a new empty one appended when there is none.
    KxSurface* GetSurface(const QString& name, int create);

    // ---- The native ".6" file (KxProfilesFacadeStandard.cpp) ----------------------------------------------

    // ---- Drawing, selection, texts and tasks (KxProfilesFacadeDraw.cpp, KxProfilesFacadeTasks.cpp) --------

private:
    KxProject* m_pProject;
    std::vector<std::unique_ptr<KxProfile>> m_profiles;
    std::vector<std::unique_ptr<KxSurface>> m_surfaces;
};
