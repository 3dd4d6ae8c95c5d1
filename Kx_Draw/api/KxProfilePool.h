#pragma once
// KxProfilePool: the profile sets of a drawing document's profile plans, owned by the pool. It makes new sets
// through the maker that the library of the profile plans installs, adopts and deletes sets, refills them from
// the projects, lets them follow a project's changed profile, prepares them for the closing of a project, and
// moves profile data between the sets and the projects (loading a set from the projects again, storing its
// copies back). What a set shows and how it finds its profiles is the set's own business (KxProfileSet).
//
// UI thread only.

#include "utilities/KxFeedback.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxProject;
class KxDrawDoc;
class KxLayers;
class KxProfile;
class KxProfiles;
class KxProfileSet;

/// What a new profile set is made of: the plan's axis name, plan type (1, 2 long sections, 3 cross sections),
/// position (station or axis distance in metres), layout file (empty: the standard layout), layout block, option
/// value, identifier (null: none) and the projects to take profiles from (null: all open projects).
struct KxProfileSetRequest
{
    QString name;
    unsigned type = 0;
    double value = 0.0;
    QString layoutFile;
    const double* layout = nullptr;
    int flag = 0;
    long* numbers = nullptr;
    const std::vector<KxProject*>* projects = nullptr;
};

class KxProfilePool
{
public:
    /// Makes a set with every matching profile of the open projects; null when nothing matches.
    using Maker = std::function<KxProfileSet*(KxProfilePool& pool, const KxProfileSetRequest& request)>;

    /// Strings and question texts of the pool.
    static constexpr unsigned kDisconnectQuestion = 12403; ///< "%Id" plans would show fewer profiles
    static constexpr unsigned kDisconnectHelp = 11800;
    static constexpr unsigned kDisconnectPicture = 1075;

    explicit KxProfilePool(KxDrawDoc* doc);
    ~KxProfilePool();
    KxProfilePool(const KxProfilePool&) = delete;
    KxProfilePool& operator=(const KxProfilePool&) = delete;

    /// Installs the maker of new sets (an empty one: none); returns the previous one.
    static Maker SetMaker(Maker maker);

    KxDrawDoc* GetDocument() const { return m_pDoc; }
    /// A new set through the installed maker (the caller owns it until AddProfileSet); null without maker or match.
    KxProfileSet* NewProfileSet(const KxProfileSetRequest& request);
    /// Turns a set that shows the projects' profiles into its own copies and adopts it (the pool deletes it); 0
    /// for null or a set the pool holds already.
    int AddProfileSet(KxProfileSet* set);
    /// Deletes the set when the pool holds it; 1 then, else 0.
    int DeleteProfileSet(KxProfileSet* set);
    /// 1 when the pool holds the set.
    int HoldsProfileSet(const KxProfileSet* set) const;
    std::int64_t GetCount() const { return static_cast<std::int64_t>(m_sets.size()); }
    /// The set at index (0 .. GetCount() - 1).
    KxProfileSet* GetSet(std::int64_t index) const { return m_sets[static_cast<size_t>(index)].get(); }
    /// Deletes every set.
    void FreeTable();
    /// Forgets the cached layout parameters.
    void FreeParams();
    /// The next layout request loads the layout parameters again.
    void InitProfPar() { m_bReloadParams = 1; }
    int IsReloadingParams() const { return m_bReloadParams; }
    /// Re-binds the sets' layer references to the table.
    void UpdateLayerPointers(KxLayers* layers);
    /// Re-binds the sets' object types.
    void UpdateObjTypePointers();

    /// Connects the matching profiles of the open projects to the set; 0 for null or a set of type 0.
    int FillProfileSet(KxProfileSet* set);
    /// Whether a sheet of the document shows the set.
    using ShownTest = std::function<bool(const KxProfileSet* set)>;
    /// Every set that a sheet of the document shows follows the replacement of old by replacement; a set that
    /// changed is filled again.
    void UpdateProfile(KxProfile* old, KxProfile* replacement, const ShownTest& shown);
    /// 1 when a set contains the profile.
    int HasProfile(const KxProfile* profile) const;
    /// The project of the profiles closes: the sets that show its profiles are offered to become copies (asked
    /// through feedback), then every set stops referring to its axes. 0 when the question is closed.
    int DisconnectProfiles(const KxProfiles* profiles, KxFeedback& feedback);
    /// With open, a set that shows the projects' profiles takes its own copies (1; else 0); without, a set with
    /// its own copies drops them with its undo and is filled from the projects again (else 0).
    int ImportProfile(KxProfileSet* set, int open);
    /// With open, as ImportProfile; without, a set with its own copies writes them into the projects, shows the
    /// projects' profiles again and is refilled (0 for a set without copies or when storing fails).
    int ExportProfile(KxProfileSet* set, int open);
    /// Ends the exports since the last call: the sets written back release their bands to the projects.
    void CloseExport();

private:
    /// With open, a set showing pointers takes its copies; 1 then, else 0.
    static int TakeCopies(KxProfileSet* set, int open);

    KxDrawDoc* m_pDoc;
    std::vector<std::unique_ptr<KxProfileSet>> m_sets;
    std::vector<KxProfileSet*> m_exported; ///< sets written back since the last CloseExport, not owned
    int m_bReloadParams = 1;
};
