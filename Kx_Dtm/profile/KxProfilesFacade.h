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
#include "profile/KxProfilePlaceIndex.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class KxAxis;
class KxAxes;
class KxAxesFacade;
class KxCoreServices;
class KxFeedback;
class KxIntArray;
class KxProfile;
class KxProject;
class KxStringList;
class KxSurface;
class KxUndoMemory;
struct tagUNDORECORD;

/// The file dialogs of loading and saving profiles, which the program (or the user-interface target) installs with
/// KxProfilesFacade::SetFileDialogs; without them Load and Save say that they are not available.
class KxProfilesFileDialogs
{
public:
    virtual ~KxProfilesFileDialogs() = default;
    /// The open dialog "Profile laden" (18350) over the readable profile file types, the file must exist, starting
    /// at the proposal: the chosen path and file-type code; false when cancelled.
    virtual bool ChooseLoadFile(const QString& proposal, QString& path, int& code) = 0;
    /// The save dialog "Profile speichern" (18351) over the writable profile file types with the overwrite prompt
    /// that offers overwriting or appending (1135): the path, the code and the KxFile open mode (4 overwrite, 5
    /// append); false when cancelled.
    virtual bool ChooseSaveFile(const QString& proposal, QString& path, int& code, int& openMode) = 0;
};

class KxProfilesFacade : public KxProfiles
{
public:
    /// The record kinds of the collection's undo records: a profile, a pavement book, shifted levels.
    static constexpr int kUndoProfile = 26;
    static constexpr int kUndoSurface = 27;
    static constexpr int kUndoLevel = 28;
    /// The tolerance (m) of the identity of cross sections and longitudinal profiles.
    static constexpr double kIdentityTolerance = 5e-5;
    /// The file-type code of the native ".6" file; the KxFile open modes of saving.
    static constexpr int kNativeCode = 2;
    static constexpr int kOpenOverwrite = 4;
    static constexpr int kOpenAppend = 5;
    /// The module tag of the collection's messages.
    static const QString& Module();
    /// The module tag of the pavement-book messages.
    static const QString& SurfaceModule();

    /// The collection of the project (null: a collection of its own, without undo).
    explicit KxProfilesFacade(KxProject* project);
    ~KxProfilesFacade() override;

    /// The maker the library installs (KxProject::SetFacadeMaker).
    static std::unique_ptr<KxCoorFacade> Make(KxProject& project);

    KxProject* GetCoorBase() const override { return m_pProject; }
    /// The project's alignments (null without project).
    KxAxes* GetAxes() const override;
    /// The project's undo memory, or null.
    KxUndoMemory* GetUndo() const;

    // ---- The list and lookups (KxProfilesFacade.cpp) ------------------------------------------------------
    /// The list order: alignment names (ordinal, with case), then types, then for two cross sections the
    /// stations (-1 below the second minus 1e-5, +1 above it plus 1e-5); every other pair of equal name and type
    /// is equal.
    static int Compare(const KxProfile& first, const KxProfile& second);
    /// Deletes every profile and pavement book without undo (the drawings are told); 1.
    int DeleteContents();
    int IsEmpty() const override { return m_profiles.empty() && m_surfaces.empty() ? 1 : 0; }
    std::int64_t GetCount() const override { return static_cast<std::int64_t>(m_profiles.size()); }
    /// The number of profiles of the type whose alignment name is the name (case-sensitive).
    std::int64_t GetCount(const QString& name, unsigned type) const;
    std::int64_t GetCountOfAxis(const QString& axis, int type) const override
    {
        return GetCount(axis, static_cast<unsigned>(type));
    }
    /// The profile at the index; std::invalid_argument outside the list.
    KxProfile* GetProfile(std::int64_t index) const override;
    /// The first profile of the identity; with create a new one filed into the list when there is none.
    KxProfile* GetProfile(const QString& name, unsigned type, double value, int create);
    KxProfile* GetProfileOf(const QString& name, unsigned type, double value, int create) override
    {
        return GetProfile(name, type, value, create);
    }
    /// The index of the profile (by pointer), -1 when it is not in the list.
    std::int64_t GetProfileIndex(const KxProfile* profile) const override;
    /// The profiles of the alignment and type whose station (cross sections) or axis distance lies within the
    /// tolerance of the value, in list order; found in the sorted list by binary search.
    std::vector<KxProfile*> GetProfilesAt(const QString& name, unsigned type, double value,
                                          double tolerance) const override;
    void PrefetchProfilesAt(const QString& name, unsigned type, double value) const override
    {
        m_index.Prefetch(name, type, value);
    }
    /// A profile with the value that names it: its station (cross section) or axis distance.
    struct Place
    {
        double value;
        KxProfile* profile;
    };
    /// The profiles of the alignment and type with their values, in list order: the block of the sorted list while
    /// it is ordered (cross sections and longitudinal profiles with the values kept beside the list), else every
    /// match of a scan, whose profiles are fetched from memory a few ahead of their reading.
    std::vector<Place> GetPlacesOf(const QString& name, unsigned type) const;
    /// The type of the profile at the index; std::invalid_argument outside the list.
    unsigned GetProfileType(std::int64_t index) const;
    /// start >= 0: the first profile from there within the tolerance of (x, y); start < 0: the nearest within
    /// it (the first of equal ones); -1 when none.
    std::int64_t GetNearestProfile(double x, double y, double tolerance, std::int64_t start) const;
    std::int64_t GetNearestItem(double x, double y, double tolerance, std::int64_t start) const override
    {
        return GetNearestProfile(x, y, tolerance, start);
    }
    /// The number of the project's alignments with a cross section (cross set) or a longitudinal profile.
    std::int64_t GetProfAxisCount(int cross) const override;
    /// 1 when a cross section (cross set) or a longitudinal profile of the alignment's name exists.
    int IsProfAxis(const KxAxis* axis, int cross) const;
    /// The stations (ascending) of the cross sections of the alignment's name, each once within the tolerance.
    std::vector<double> GetStations(const KxAxis* axis, double tolerance) const;
    /// Adds the object-type codes of the profiles of the type (0: all); the list's count.
    std::int64_t GetUsedObjCodes(KxStringList& codes, unsigned type) const;
    /// The texts of the project's active-item line: mode 0 the profile's short description, mode 1 its alignment
    /// name; empty for an index outside the list (the project activates a profile without a test of the index).
    QString GetInfo(std::int64_t index, int mode) const override;
    /// The property line of the kind of the profile at the index (KxProfile::GetInfo); std::invalid_argument
    /// outside the list.
    QString GetProfileInfo(std::int64_t index, int kind) const;
    /// The plan position (m) of the profile's middle; 1 when it has one.
    int GetPosition(std::int64_t index, double position[2]) const override;
    /// Every profile forgets its placement on its alignment; the object types are bound again.
    void Invalidate();
    void UpdateObjTypePointers();

    // ---- Changing the list (KxProfilesFacade.cpp, undo records in KxProfilesFacadeUndo.cpp) ----------------
    /// The one change of the list. index < 0 inserts the profile (position < 0: in list order, else there);
    /// index >= 0 with a profile replaces in place, with null removes. With undo and an undo memory the change is
    /// recorded (kind 26) and the record holds what left the list; else that is returned to the caller. With
    /// undo, a replacement by an equal profile records nothing and deletes the old one.
    std::unique_ptr<KxProfile> ReplaceProfile(std::int64_t index, std::unique_ptr<KxProfile> profile,
                                              std::int64_t position, int undo) override;
    /// Copies the other collection's profile at the index onto this collection's alignments and inserts it with
    /// undo; its index, -1 when there is none.
    std::int64_t AddProfile(const KxProfilesFacade& other, std::int64_t index);
    /// Removes the profile at the index (with undo when set); 0 for a negative index and, after telling the
    /// feedback (18365), for a profile that a profile plan of the drawing document holds; else 1.
    int DeleteProfile(std::int64_t index, int undo, KxFeedback& feedback);
    int DeleteProfile(const KxProfile* profile, int undo, KxFeedback& feedback);
    /// Files the new profile: inserted when its identity is new, else merged with or put in place of the one
    /// there as the mode or the user's answer (18355, 18356) says. The mode for the next call, -1 on cancel or a
    /// refused point (the caller keeps and deletes the profile). A filed profile is taken from `profile`; one
    /// skipped by the answer "Nächstes" is deleted (profile null, result 0).
    int MergeProfile(std::unique_ptr<KxProfile>& profile, int mode, int undo, KxFeedback& feedback) override;
    /// The same; `filed` tells whether the profile went into the list (false when it was skipped or refused).
    int MergeProfile(std::unique_ptr<KxProfile>& profile, int mode, int undo, KxFeedback& feedback, bool& filed);
    /// The profile of the identity in this collection (mode 0: returned, nothing changed); else the new profile
    /// is put on this project's alignments (the alignment copied in when missing), completed with the points of
    /// the one there (mode 2) and filed in its place: the profile that left the list is returned when there was
    /// no undo record for it, else null. A refused point deletes the new profile.
    KxProfile* MergeOrGetAt(std::unique_ptr<KxProfile>& profile, int mode, int undo);
    /// Raises the profile's elevations by micrometres x 1e-6 m, recorded (kind 28) with undo.
    void ShiftProfileLevel(KxProfile* profile, std::int64_t micrometres, int undo);
    int ShiftProfileLevel(std::int64_t index, double shift, int undo) override;
    /// Puts the object-type codes of the map (old code to new) on the points, with apply set through a replaced
    /// copy per profile; the number of points with a mapped code.
    std::int64_t ReplaceObjTypes(const QHash<QString, QString>& map, int apply) override;

    // ---- Following the alignments (KxProfilesFacade.cpp) -----------------------------------------------------
    /// The profiles and pavement books of the old name take the new one (no undo, no re-sorting).
    void RenameAxis(const QString& oldName, const QString& newName);
    /// The profiles of the alignment's name turn with its direction; its pavement books are reversed.
    void Reverse(const KxAxis* axis, int undo);
    /// The profiles of the alignment's name move by the shift along it; its pavement books too.
    void ShiftStations(const KxAxis* axis, double shift, int undo);

    // ---- Horizons and Elling positions over all profiles (KxProfilesFacade.cpp) ------------------------------
    /// Type filter: 0 every profile, 1 longitudinal profiles and cross sections, 2 or 3 exactly that type.
    int HasMixedHorizon(const QString& name, int filter) const;
    /// Counts the points per horizon of the profiles that pass the filter, the name (empty: any) and the stations
    /// (within 0.001, null: any); the number of horizons 0 to 99 met.
    int GetHorizons(const QString& name, int counts[100], int filter, const std::vector<double>* stations) const;
    /// The same over the Elling positions; the number of positions 1 to 99 met.
    int GetEllingPositions(const QString& name, int counts[100], int filter, const std::vector<double>* stations,
                           std::vector<KxIntArray*>* lines) const;
    static QString GetHorizonText(int horizon);
    static QString GetEllingText(int position);

    // ---- Modified state and undo (KxProfilesFacadeUndo.cpp) ------------------------------------------------
    int GetModified() const override;
    void SetModified(int modified);
    int ReplayUndo(tagUNDORECORD& record, bool undo) override;

    // ---- Pavement books (KxProfilesFacadeSurfaces.cpp) ----------------------------------------------------
    std::int64_t GetSurfaceCount() const override { return static_cast<std::int64_t>(m_surfaces.size()); }
    /// The pavement book at the index; std::invalid_argument outside the list.
    KxSurface* GetSurface(std::int64_t index) const;
    /// The pavement book at the index as the plan generation draws it; null outside the list.
    KxPlanSurface* GetPlanSurface(std::int64_t index) const override;
    /// The first pavement book whose resolved alignment is the alignment, or null.
    KxSurface* GetSurface(const KxAxis* axis) const;
    /// The first pavement book of the alignment name; with create a new empty one appended when there is none.
    KxSurface* GetSurface(const QString& name, int create);
    /// The index of the pavement book (by pointer), -1 when it is not in the list.
    std::int64_t GetSurfaceIndex(const KxSurface* surface) const;
    /// Appends a new pavement book of the name, or the book; its index. No undo.
    std::int64_t AddSurface(const QString& name);
    std::int64_t AddSurface(std::unique_ptr<KxSurface> surface);
    /// 1 when a pavement book carries the alignment's name.
    int IsSurfaceAxis(const KxAxis* axis) const;
    /// As ReplaceProfile for pavement books: an insertion with position < 0 appends, equality is KxSurface::IsEqual,
    /// the record has kind 27.
    std::unique_ptr<KxSurface> ReplaceSurface(std::int64_t index, std::unique_ptr<KxSurface> surface,
                                              std::int64_t position, int undo);
    /// Every pavement book computes its crossfalls again.
    void UpdateSurfaceCrossfalls();
    /// A pavement book of the alignment name with a left and a right lane from a superelevation table (the tables
    /// at least as long as the stations; mode 0 one-sided by the side code, 1 rotated about the axis); appended
    /// without undo; null without stations.
    KxSurface* AddSurfaceFromSuperElevations(const QString& name, std::vector<double> stations,
                                             std::vector<double> endStations, std::vector<double> startValues,
                                             std::vector<double> endValues, std::vector<int> sides, unsigned mode,
                                             double width);
    /// Splits the pavement book of the first alignment at the station gap: the first keeps the points up to the
    /// gap, a new one of the second alignment the points from it, shifted to the new station (returned); null
    /// when the first alignment has no pavement book.
    KxSurface* SplitSurfaceAtStationGap(const KxAxis* first, const KxAxis* second, double gapStation,
                                        double newStation);
    KxAxis* GetSurfaceAxis(KxAxes* axes, const KxAxis* active, KxFeedback& feedback) const override;

    // ---- Loading and saving by file type (KxProfilesFacadeFiles.cpp) ---------------------------------------
    /// Installs the file dialogs (not owned; null: loading and saving interactively are not available).
    static void SetFileDialogs(KxProfilesFileDialogs* dialogs);
    static KxProfilesFileDialogs* GetFileDialogs();
    /// 1 when empty or not modified; else asks 18352 whether to save: yes gives Save's result, no 1, else 0.
    int SaveModified(KxFeedback& feedback);
    int Load(KxFeedback& feedback) override;
    int Save(KxFeedback& feedback) override;
    /// Loads the file of the file-type code into the collection (asking 18357 first when it holds profiles); 1
    /// when loaded, the collection then modified. Code 2 is the native file (LoadStandard); the exchange codes 110
    /// to 123 go to the functions their formats registered (KxProfExchange); a code without one answers that it is
    /// not implemented.
    int LoadFile(const QString& path, int code, KxFeedback& feedback) override;
    /// Saves into the file of the code with the KxFile open mode (4 overwrite, 5 append): code 2 through
    /// SaveStandard; the format's result.
    int SaveFile(const QString& path, int code, int openMode, KxFeedback& feedback) override;
    const QString& GetLoadName() const { return m_loadName; }
    const QString& GetSaveName() const { return m_saveName; }

    // ---- The native ".6" file (KxProfilesFacadeStandard.cpp) ----------------------------------------------
    /// Writes the profiles that have points and the pavement books into the native profile file; mode 5 appends
    /// to the file, any other mode replaces it. The old file stays as it was unless everything was written.
    /// Progress (may be null) gets the percentage and stops the writing. 1 when written (also when there is
    /// nothing to write: then no file is made), 0 on a failure or stop.
    int SaveStandard(const QString& path, int mode, KxFeedback* progress);
    /// Reads the native profile file into the collection (records of existing profiles and pavement books are
    /// added to them). 1 when read, 0 on a failure or stop (what was read so far stays).
    int LoadStandard(const QString& path, KxFeedback* progress);

    // ---- Drawing, selection, texts and tasks (KxProfilesFacadeDraw.cpp, KxProfilesFacadeTasks.cpp) --------
    /// The three view values of the project view: the profile colour (0x00BBGGRR), whether stations are shown
    /// and the colour mode (0 all in the profile colour, 1 each in its alignment's colour).
    void SetViewParameters(std::uint32_t colour, int showStations, int colourMode) override;
    void GetViewParameters(std::uint32_t* colour, int* showStations, int* colourMode) const override;
    /// The view dialog of the profiles (installed through KxProfViewChoice): 1 when confirmed (the values then set),
    /// else 0.
    int AskProfileColors() override;
    int Draw(kxw::DC& dc, double scaleX, double x0, double scaleY, double y0, const KxRect* clip, std::int64_t only,
             double size, int highlight, double textHeight, KxFeedback& feedback) override;
    int DrawPoints(kxw::DC& dc, double scaleX, double x0, double scaleY, double y0, const KxRect* clip,
                   KxFeedback& feedback) override;
    int GetMinMaxBox(KxRect& box) const override;
    /// The tip of the nearest profile within the tolerance; empty when there is none.
    QString GetTipText(double x, double y, double tolerance, int level) const override;
    void ClearSel();
    std::int64_t GetSelCount() const;
    /// The sheets that show the old profile follow its replacement (through the drawing document's link).
    void UpdateDrawings(KxProfile* old, KxProfile* replacement);
    /// Opens the profile of the index as a plan of the drawing document; 0 when it cannot (the profile plans are
    /// not in the program yet: always 0).
    int DrawPlan(std::int64_t index);
    /// "Kleinpunkte", "Längsprofil" or "Querprofil" and, for a cross section, its station.
    static QString GetProfileTypeDesc(const KxProfile* profile);
    QString GetProfileTypeDesc(std::int64_t index) const;
    /// The slope text of the rise over the distance: unit 0 percent or a ratio, 1 percent, any other per mille.
    static QString FormatGradient(double distance, double rise, int decimals, int unit);
    /// 0 without a cross section; else 1 for this project (allProjects 0), or when every other open project
    /// with cross sections has unique alignment names (the face's form tells nothing; this one tells feedback).
    int CanOverview(int allProjects) const override;
    int CanOverview(int allProjects, KxFeedback& feedback) const;
    /// The task functions of the profiles (see KxProfilesFacadeTasks.cpp).
    KxTaskDialog* RunTask(KxTaskCall& call) override;
    /// The alignment of the task that builds a pavement book from profiles: of the alignments with a gradient and
    /// cross sections with horizons, the active one, else the first; null when there is none.
    const KxAxis* GetSurfaceSourceAxis() const;

private:
    /// The view values (see SetViewParameters); black, stations hidden, one colour at the start.
    std::uint32_t m_profileColour = 0;
    int m_showStations = 0;
    int m_colourMode = 0;
    std::int64_t CountOfType(unsigned type) const;

private:
    /// The program's services, asked at each use: the object types, the layer table, the file-type registry and
    /// the file settings that the facade's entries hand their steps.
    static KxCoreServices& Services();
    /// Inserts the profile before the first one that compares greater; its index. No undo.
    std::int64_t AddProfile(std::unique_ptr<KxProfile> profile);
    /// Where AddProfile puts a profile: before the first that compares greater, else at the end.
    std::int64_t InsertionIndex(const KxProfile& profile) const;
    /// The index of the first profile of the identity, -1 when none.
    std::int64_t FindProfile(const QString& name, unsigned type, double value) const;
    /// The positions the place index gives for the name, type, value and tolerance (m), in list order, in the
    /// collection's buffer, which the next lookup overwrites; null when the index cannot answer (a tolerance wider
    /// than its cell, or stale and not yet worth a rebuild).
    const std::vector<std::int64_t>* IndexedCandidates(const QString& name, unsigned type, double value,
                                                       double tolerance) const;
    void InsertAt(std::int64_t index, std::unique_ptr<KxProfile> profile);
    std::unique_ptr<KxProfile> TakeAt(std::int64_t index);
    std::unique_ptr<KxProfile> PutAt(std::int64_t index, std::unique_ptr<KxProfile> profile);
    /// How the pair at index - 1, index stands against the strict key order: 0 in order, 1 two cross sections of one
    /// alignment out of station order, 2 out of name or type order.
    int Disorder(std::int64_t index) const;
    /// Counts the pair ending at the index (CountPair) or the two pairs around it into the disorder counters.
    void CountPair(std::int64_t index, int sign);
    void CountPairs(std::int64_t index, int sign);
    void RecountDisorder();
    /// The index range of the profiles of the name and type while the list is in name and type order.
    std::pair<std::int64_t, std::int64_t> BlockOf(const QString& name, unsigned type) const;
    /// Whether the list is in key order and ends with a cross section of the name: a file read in station order
    /// adds behind it, which the block searches would find only after two binary searches.
    bool EndsWithCrossSectionOf(const QString& name, unsigned type) const;
    /// Records the change at the index: whether the list held an entry there before and after it, and the entry
    /// that is out of the list.
    void RecordProfile(std::int64_t index, int before, int after, std::unique_ptr<KxProfile> out);
    void RecordSurface(std::int64_t index, int before, int after, std::unique_ptr<KxSurface> out);
    /// Adds the points of `from` to `to` (tolerance 5e-5); false when a point was refused.
    static bool AddPointsOf(const KxProfile& from, KxProfile& to);
    /// A new profile of the same type for the alignment with the points moved by the function.
    std::unique_ptr<KxProfile> FollowedProfile(const KxProfile& profile, const KxAxis* axis, double value,
                                               double stationFactor, double stationShift, double offsetFactor) const;
    KxAxesFacade* ProjectAxes(int create) const;
    int ReplayProfile(tagUNDORECORD& record, bool undo);
    int ReplaySurface(tagUNDORECORD& record, bool undo);
    int ReplayLevel(tagUNDORECORD& record, bool undo);
    int AskMerge(const KxProfile& existing, const KxProfile& profile, KxFeedback& feedback) const;
    int LoadFormat(const QString& path, int code, KxFeedback& feedback);
    int SaveFormat(const QString& path, int code, int openMode, KxFeedback& feedback);
    bool PassesFilter(const KxProfile& profile, const QString& name, int filter,
                      const std::vector<double>* stations) const;

    KxProject* m_pProject;
    QString m_loadName;
    QString m_saveName;
    std::vector<std::unique_ptr<KxProfile>> m_profiles;
    /// The identity value (station or axis distance) of the profile at each list position, set where the list
    /// changes (InsertAt, TakeAt, PutAt, DeleteContents): the place lists read them without visiting the profiles.
    std::vector<double> m_places;
    std::vector<std::unique_ptr<KxSurface>> m_surfaces;
    /// The numbers of adjacent pairs out of station order ([0]) and out of name or type order ([1]): while the
    /// second is 0 the lookups find the block of a name and type binary, while both are 0 the station too.
    std::int64_t m_disordered[2] = {0, 0};
    /// The positions by name, type and value: the lookups' answers without a search, while it follows the list.
    mutable KxProfilePlaceIndex m_index;
    /// The candidates of the last indexed lookup (see IndexedCandidates).
    mutable std::vector<std::int64_t> m_candidates;

public:
    void PrefetchFoundAt(const QString& name, unsigned type, double value, int stage) const override
    {
        m_index.PrefetchFound(name, type, value, m_profiles, m_places, stage);
    }
};
