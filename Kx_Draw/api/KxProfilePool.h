#pragma once
// KxProfilePool: the profile plans of a drawing document (KxProfileSet), owned by the pool. A plan is connected (it
// shows the projects' own profiles through pointers) or disconnected (it holds copies that the user edits in the
// drawing). The pool makes new plans through the maker that the library of the profile plans installs, finds the
// profiles of a plan in all open projects, connects and disconnects plans, writes edited copies back into the
// projects (one undo group per project and write-back, asking before it overwrites a profile that was replaced in
// its project after the plan took its copies), keeps copies of the alignments whose project was closed, and caches
// one layout (KxProfParam) per distinct layout.
//
// Two positions (stations or axis distances) are equal when they differ by less than 5e-5 m. The plans are indexed
// by position, so that a replacement in a project, the test for an existing station and the adding of a profile
// find their plans without a pass over all plans.
//
// UI thread only.

#include "api/KxPlanPlaces.h"
#include "api/KxPlanSources.h"
#include "utilities/KxFeedback.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class KxAxis;
class KxAxes;
class KxCoorFacade;
class KxCoreServices;
class KxProfParam;
class KxProject;
class KxDrawDoc;
class KxLayers;
class KxProfile;
class KxProfiles;
class KxProfileSet;

/// What a new profile set is made of: the plan's axis name, plan type (1, 2 long sections, 3 cross sections),
/// position (station or axis distance in metres), layout file (empty: the standard layout), layout block, option
/// value, identifier (null: none) and the projects to take profiles from (null: all open projects); with empty set
/// the plan is made without profiles (a new plan that the drawing fills itself). The services are those whose tables
/// (object types, hatch patterns) the plan draws with; the pool hands its own when the request names none.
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
    int empty = 0;
    KxCoreServices* services = nullptr;
};

class KxProfilePool
{
public:
    /// Makes a set with every matching profile of the open projects (or an empty one when the request asks for it);
    /// null when nothing matches.
    using Maker = std::function<KxProfileSet*(KxProfilePool& pool, const KxProfileSetRequest& request)>;

    /// Strings and question texts of the pool.
    static constexpr unsigned kDisconnectQuestion = 12403; ///< "%Id" plans would show fewer profiles
    static constexpr unsigned kDisconnectHelp = 11800;
    static constexpr unsigned kDisconnectPicture = 1075;
    static constexpr unsigned kNotWrittenBackText = 11879; ///< "%1" station, "%2" alignment
    /// Two positions closer than this are one (m).
    static constexpr double kTolerance = 5e-5;
    /// The module tag of the pool's questions.
    static QString Module();
    /// The question before a write-back overwrites a profile that its project replaced after the plan took its
    /// copies: station text, alignment name, project name.
    static QString OverwriteQuestion();
    /// The profile line of the profile's point `index` as lines are numbered everywhere else (horizons 0 .. 99 with
    /// sub-number -1, Elling positions negative with their sub-number); 100 and -1 for a point on no line. The
    /// profile itself answers an Elling point with its positive position.
    static int PointLine(const KxProfile& profile, std::int64_t index, int* lineSub);

    /// The pool of the document (may be null) whose plans are made with and report to `services`.
    KxProfilePool(KxDrawDoc* doc, KxCoreServices& services);
    ~KxProfilePool();
    KxProfilePool(const KxProfilePool&) = delete;
    KxProfilePool& operator=(const KxProfilePool&) = delete;

    /// Installs the maker of new sets (an empty one: none); returns the previous one.
    static Maker SetMaker(Maker maker);
    /// The services the pool was made with (its document's): the one place the document's profile plans take them
    /// from. The plans the pool makes are handed them, and the edits over the document's plan sheets write into their
    /// reports.
    KxCoreServices& Services() const { return m_services; }

    KxDrawDoc* GetDocument() const { return m_pDoc; }
    /// A new set through the installed maker (the caller owns it until AddProfileSet); null without maker or match.
    KxProfileSet* NewProfileSet(const KxProfileSetRequest& request);
    /// Lets the set take its own copies and adopts it (the pool deletes it); 0 for null, a set the pool holds
    /// already, or when the copies cannot be made (the caller keeps and deletes the set).
    int AddProfileSet(KxProfileSet* set);
    /// Deletes the set when the pool holds it; 1 then, else 0.
    int DeleteProfileSet(KxProfileSet* set);
    /// 1 when the pool holds the set.
    int HoldsProfileSet(const KxProfileSet* set) const;
    std::int64_t GetCount() const { return static_cast<std::int64_t>(m_sets.size()); }
    std::int64_t GetSetCount() const { return GetCount(); }
    /// The set at index (0 .. GetCount() - 1).
    KxProfileSet* GetSet(std::int64_t index) const { return m_sets[static_cast<size_t>(index)].get(); }
    /// Deletes every set.
    void FreeTable();

    // ---- Layout cache ---------------------------------------------------------------------------------------
    /// A cached layout compatible with the plan type, layout file (empty: the standard layout) and layout block
    /// (may be null), searched from the newest; a new one (cached) when none is, or after InitProfPar. Owned by
    /// the pool; null when it cannot be made.
    KxProfParam* GetProfParam(unsigned type, const QString& file, const double* layout);
    /// Forgets the cached layouts.
    void FreeParams();
    /// The next layout request makes a new layout instead of searching the cache.
    void InitProfPar() { m_bReloadParams = 1; }
    int IsReloadingParams() const { return m_bReloadParams; }
    std::int64_t GetParamCount() const { return static_cast<std::int64_t>(m_params.size()); }
    /// Re-binds the cached layouts' and the sets' layer references to the table.
    void UpdateLayerPointers(KxLayers* layers);
    /// Re-binds the sets' object types.
    void UpdateObjTypePointers();

    // ---- Alignment copies -------------------------------------------------------------------------------------
    /// Appends a copy of the alignment; null when it cannot be made.
    KxAxis* AddAxis(const KxAxis& axis);
    std::int64_t GetAxisCount() const { return static_cast<std::int64_t>(m_axes.size()); }
    /// The copy at the index; an index outside the list raises kx::InvalidArgument.
    KxAxis* GetAxis(std::int64_t index) const;
    /// The first copy with exactly that name, or null.
    KxAxis* GetAxis(const QString& name) const;
    /// The copy with the alignment's name, or null.
    KxAxis* GetAxis(const KxAxis* axis) const;

    // ---- Plans and the projects' profiles ---------------------------------------------------------------------
    /// Connects every matching profile of all open projects to the set; 0 for null or a set of type 0.
    int FillProfileSet(KxProfileSet* set);
    /// Whether a sheet of the document shows the set.
    using ShownTest = std::function<bool(const KxProfileSet* set)>;
    /// A project replaced the profile old by replacement (old null: added; replacement null: removed): every
    /// connected set at its position that a sheet shows and that holds old (or, for an addition, has the
    /// replacement's alignment) is filled again.
    void UpdateProfile(KxProfile* old, KxProfile* replacement, const ShownTest& shown);
    /// 1 when a set contains the profile.
    int HasProfile(const KxProfile* profile) const;
    /// Adds the new profile's points (line -100: those of every profile line the plan's profile of the same
    /// project lacks; a line -99 .. 99 with its sub-number: the points of that line, 0 when the profile has it
    /// already), or the profile itself, to the first plan of its alignment at its station; 1 when something was
    /// added.
    int AddProfileToSet(KxProfile* profile, int line, int lineNumber);
    /// 1 when a plan at the position has this alignment name.
    int IsExistingStation(double position, const QString& axisName) const;
    /// 1 when a plan at the position holds a profile of the collection that (for a line -99 .. 99) has that
    /// profile line.
    int IsExistingStation(double position, const KxProfiles* profiles, int line, int lineNumber) const;
    /// The project of the profiles closes: the connected sets that show its profiles are offered to take their
    /// copies (asked through feedback); the others drop those profiles. Every profile on the project's alignments
    /// then moves onto the pool's copy of its alignment, and no set keeps a pointer into the project. 0 when the
    /// question is closed or copies fail.
    int DisconnectProfiles(const KxProfiles* profiles, KxFeedback& feedback);
    /// With open, a connected set takes its own copies (PtrToMem's result; else 0); without, a set with its own
    /// copies drops them with its undo and is filled from the projects again (FillProfileSet's result; else 0).
    int ImportProfile(KxProfileSet* set, int open);
    /// With open, as ImportProfile; without, a set with its own copies writes them into the projects (replacing
    /// the profiles of the same alignment, type and position, in one undo group per project until CloseExport),
    /// shows the projects' profiles again and is refilled; 0 for a connected set or a set whose only profile has
    /// no points.
    int ExportProfile(KxProfileSet* set, int open, KxFeedback& feedback);
    /// Ends the exports since the last call: the undo groups close, the bands written back release their
    /// alignments and name their projects.
    void CloseExport();
    /// What an exchange of a list of sets answers: the number of sets that did not answer 0 and the last set's
    /// answer (0 for an empty list).
    struct Exchanged
    {
        std::int64_t done = 0;
        int last = 0;
    };
    /// ImportProfile of every set of the list (none null) in list order, with the same effects and answers; while
    /// one set is refilled, the data of the sets after it is read from memory a few sets ahead, so that the reads
    /// of several sets overlap.
    Exchanged ImportProfiles(const std::vector<KxProfileSet*>& sets, int open);
    /// ExportProfile of every set of the list (none null) in list order, reading ahead as ImportProfiles;
    /// CloseExport stays the caller's.
    Exchanged ExportProfiles(const std::vector<KxProfileSet*>& sets, int open, KxFeedback& feedback);

private:
    /// A copy of an alignment with its name.
    struct AxisCopy
    {
        std::shared_ptr<KxAxis> axis;
        QString name;
    };

    /// The profile collection of an open project, with its facade as the project holds it.
    struct OpenCollection
    {
        const KxCoorFacade* facade;
        const KxProfiles* profiles;
    };

    using Source = KxPlanSources::Source;

    int TakeCopies(KxProfileSet* set);
    /// The set's profiles are the sources of the copies it takes (an edit replaces a copy by a copy of it).
    void RememberSources(const KxProfileSet* set);
    /// The cell of a position: 1 mm wide, one cell for the positions that are not finite or beyond 10^12 m.
    static std::int64_t CellOf(double position);
    void Index(KxProfileSet* set);
    void Unindex(const KxProfileSet* set);
    /// The sets at the position (with the alignment name when one is given), in the order they were added.
    std::vector<KxProfileSet*> SetsAt(double position, const QString* axisName) const;
    /// FillProfileSet of a plan that dropped its copies; the plan's sources follow what it shows now.
    int Refill(KxProfileSet* set);
    int ConnectMatches(KxProfileSet* set, int type, const QString& name, double position);
    /// Asks ahead for what a refill of the set reads from memory one piece after the other: the names its copies
    /// release and the first places of the open projects' look-ups at its station.
    static void PrefetchRefill(const KxProfileSet& set);
    /// Asks ahead for the first places of the look-ups that write the set's copies back into their projects.
    static void PrefetchWriteBack(const KxProfileSet& set);
    /// ImportProfile and ExportProfile; with prefetch asking for the set's data just before it is read (a list
    /// exchange asks for it a few sets before instead).
    int Import(KxProfileSet* set, int open, bool prefetch);
    int Export(KxProfileSet* set, int open, KxFeedback& feedback, bool prefetch);
    /// One stage of reading a set ahead of its exchange (kxprofilepool::kAhead), each stage reading only what the
    /// stage before asked for: (0) the set object's first lines and the slot of its sources; (1) the set's other
    /// fields (PrefetchExchange), its sources, the pool's index at its station and the first places of the open
    /// projects' look-ups there; (2) the set's bands, its copies and the projects' entries found; (3) the points
    /// that a refill releases and the projects' profiles; (4) the names that a refill releases. Reads only what the
    /// set, the pool and the collections hold now, and only of a set with its own copies; changes nothing.
    void PrefetchAhead(const KxProfileSet& set, int stage, const std::vector<OpenCollection>& open,
                       bool refill) const;
    /// The copies' part of PrefetchAhead: from stage 2 on, their objects, then (refill only) their points and names.
    static void PrefetchCopies(const KxProfileSet& set, int stage, bool refill);
    /// The projects' part of PrefetchAhead, stages 1 to 3: the look-ups at the set's station.
    static void PrefetchLookUps(const KxProfileSet& set, int stage, const std::vector<OpenCollection>& open);
    /// The profile collections of the open projects in their order, the ones of open kept where their project
    /// still holds them.
    static void TakeOpenProfiles(std::vector<OpenCollection>& open);
    /// The set's sources and (for a write-back) the pool's index cells at its station, as PrefetchAhead's second
    /// stage.
    void PrefetchOwnData(const KxProfileSet& set, bool refill) const;
    /// The exchange of every set of the list by the step, in list order, with the stages of PrefetchAhead for
    /// the sets after the one in work when ahead is set.
    template <class Step>
    Exchanged ExchangeList(const std::vector<KxProfileSet*>& sets, bool ahead, bool refill, Step step) const;
    static int AddPointsToProfile(KxProfile& target, KxProfile& source, int line, int lineNumber);
    void DropProfilesOf(KxProfileSet& set, const KxProfiles& profiles);
    void MoveOntoCopies(KxProfileSet& set, const KxProfiles& profiles);
    KxProfiles* GetProfiles(KxProfile& profile);
    /// Where the set's copy (or the copy an edit made of it) was taken from, or null.
    const Source* SourceOf(const KxProfileSet& set, const KxProfile* copy) const;
    /// Whether the project's profile is the one the copy was taken from.
    static bool IsAsTaken(const KxProfile* existing, const Source* taken);
    int OpenUndoGroup(KxProject* project);
    int WriteBack(KxProfileSet& set, std::int64_t index, KxFeedback& feedback);
    void NoteExported(KxProfileSet& set);

    KxDrawDoc* m_pDoc;
    KxCoreServices& m_services;
    std::vector<std::unique_ptr<KxProfileSet>> m_sets;
    std::vector<AxisCopy> m_axes;
    std::vector<KxProfileSet*> m_exported; ///< sets written back since the last CloseExport, not owned
    std::vector<std::unique_ptr<KxProfParam>> m_params;
    int m_bReloadParams = 1;
    /// The plans by cells of positions (CellOf), so that a lookup reads one or two cells.
    KxPlanPlaces m_index;
    std::uint64_t m_nextOrder = 0;
    /// Per set: the project profiles its copies were or will be taken from.
    KxPlanSources m_sources;
    /// The projects whose undo group the write-back opened, in order.
    std::vector<KxProject*> m_undoGroups;
    /// Per alignment: the project that the first exported band of it names.
    std::unordered_map<const KxAxis*, KxProject*> m_exportBands;
};
