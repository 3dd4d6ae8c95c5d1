#pragma once
// KxProfiles: the profiles and road surfaces of a project - the least face the project database needs of it. The
// library that builds the part derives its facade from this class and installs its maker (KxProject::SetFacadeMaker).
//
// The drawing document of the program tells the profiles about its profile plans through KxProfilesDocLink, which
// the drawing side installs (SetDocLink): whether a plan holds a profile, the redrawing of the sheets that show a
// replaced profile and the parting from a collection that goes. Without a link no plan holds a profile.

#include "api/KxCoorFacade.h"
#include "api/KxProfile.h"

#include <QHash>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxes;
class KxAxis;
class KxPlanSurface;
class KxFeedback;
class KxProfile;
class KxProfiles;
class KxProject;
class KxProfileSet;
class KxRect;
namespace kxw
{
class DC;
class Wnd;
}

/// A profile plan shown on a sheet of the drawing document, with the type of that sheet (1 longitudinal plans, 2
/// cross sections).
struct KxSheetPlan
{
    unsigned sheetType = 0;
    KxProfileSet* set = nullptr;
};

/// What the profiles need of the drawing document's profile plans (installed by the drawing side, not owned).
class KxProfilesDocLink
{
public:
    virtual ~KxProfilesDocLink() = default;
    /// 1 when a profile set of the drawing document's profile pool holds the profile.
    virtual int HasProfile(const KxProfile* profile) const = 0;
    /// The number of profile sets of the drawing document's profile pool (0 without a pool).
    virtual std::int64_t GetProfileSetCount() const = 0;
    /// The sheets that show the old profile follow its replacement (old null: added; replacement null: removed).
    virtual void UpdateProfiles(KxProfile* old, KxProfile* replacement) = 0;
    /// The collection goes: the drawing document drops its links to it.
    virtual void DisconnectProfiles(const KxProfiles* profiles) = 0;
    /// The profile plans of the drawing document's sheets in sheet order; none without a document.
    virtual std::vector<KxSheetPlan> GetSheetPlans() const { return {}; }
};

class KxProfiles : public KxCoorFacade
{
public:
    /// The number of profiles.
    virtual std::int64_t GetCount() const { return 0; }
    /// The profile at the index (0 to GetCount - 1); the least face has none.
    virtual KxProfile* GetProfile(std::int64_t /*index*/) const { return nullptr; }
    /// The project of the collection, or null.
    virtual KxProject* GetCoorBase() const { return nullptr; }
    /// The project's alignments, on which its profiles find their alignment (null without project).
    virtual KxAxes* GetAxes() const { return nullptr; }
    /// The first profile of the alignment name, type and station (cross section) or axis distance; with create a
    /// new one filed into the list when there is none. The least face has none.
    virtual KxProfile* GetProfileOf(const QString& /*name*/, unsigned /*type*/, double /*value*/, int /*create*/)
    {
        return nullptr;
    }
    /// The index of the profile object, -1 when it is not in the list.
    virtual std::int64_t GetProfileIndex(const KxProfile* /*profile*/) const { return -1; }
    /// The profiles of the alignment name and type whose station (cross sections) or axis distance lies within the
    /// tolerance of the value, in list order.
    virtual std::vector<KxProfile*> GetProfilesAt(const QString& /*name*/, unsigned /*type*/, double /*value*/,
                                                  double /*tolerance*/) const
    {
        return {};
    }
    /// Starts reading what a look-up of the identity reads first, so that one that follows other work waits less
    /// for memory; changes nothing.
    virtual void PrefetchProfilesAt(const QString& /*name*/, unsigned /*type*/, double /*value*/) const {}
    /// The one change of the list: index < 0 inserts the profile (position < 0: in list order), index >= 0 with a
    /// profile replaces, with null removes; with undo recorded in the project's undo. What left the list and was
    /// not recorded goes back to the caller; the least face files nothing and hands the profile back.
    virtual std::unique_ptr<KxProfile> ReplaceProfile(std::int64_t /*index*/, std::unique_ptr<KxProfile> profile,
                                                      std::int64_t /*position*/, int /*undo*/)
    {
        return profile;
    }
    /// The number of profiles of the type (3 cross sections) along the alignment of the name.
    virtual std::int64_t GetCountOfAxis(const QString& /*axis*/, int /*type*/) const { return 0; }
    /// The number of alignments with profiles of the kind (1 cross sections, 0 longitudinal profiles).
    virtual std::int64_t GetProfAxisCount(int /*kind*/) const { return 0; }
    /// 1 when the profile overview can be drawn (mode 0: of the whole project).
    virtual int CanOverview(int /*mode*/) const { return 0; }
    /// The number of road surfaces (pavement books).
    virtual std::int64_t GetSurfaceCount() const { return 0; }
    /// The pavement book of the index as the plan generation draws it; the least face has none.
    virtual KxPlanSurface* GetPlanSurface(std::int64_t /*index*/) const { return nullptr; }
    /// The alignment of the pavement-book tasks among the alignments: of the pavement books whose alignment is
    /// resolved and has a gradient, the active alignment when it is one of them, else the first in list order;
    /// null after telling the feedback (18105) when there is none.
    virtual KxAxis* GetSurfaceAxis(KxAxes* /*axes*/, const KxAxis* /*active*/, KxFeedback& /*feedback*/) const
    {
        return nullptr;
    }
    // ---- Following a change of the project's reference system --------------------------------------------
    /// The plan position (m) of the profile of the index; 1 when the profile has one.
    virtual int GetPosition(std::int64_t /*index*/, double /*position*/[2]) const { return 0; }
    /// Shifts the heights of the profile of the index by the amount (m), recorded in the project's undo when undo is
    /// set; 1 when done.
    /// Files a new profile: inserted when its identity is new, else merged with or put in place of the one there as
    /// the mode or the user's answer says (undo: recorded). The mode for the next call, -1 on cancel or a refused
    /// point (the caller keeps and deletes the profile); a filed profile is taken from `profile`.
    virtual int MergeProfile(std::unique_ptr<KxProfile>& /*profile*/, int /*mode*/, int /*undo*/,
                             KxFeedback& /*feedback*/)
    {
        return -1;
    }
    virtual int ShiftProfileLevel(std::int64_t /*index*/, double /*shift*/, int /*undo*/) { return 0; }

    // ---- Loading and saving through the part's own dialogs --------------------------------------------------
    /// Loads the profiles and road surfaces interactively (the part asks for its file); 1 when loaded.
    virtual int Load(KxFeedback& /*feedback*/) { return 0; }
    /// Saves the profiles and road surfaces interactively; 1 when written.
    virtual int Save(KxFeedback& /*feedback*/) { return 0; }
    /// Loads the file of the file-type code (2: the native profile file) with the feedback's progress; 1 when loaded.
    virtual int LoadFile(const QString& /*path*/, int /*code*/, KxFeedback& /*feedback*/) { return 0; }
    /// Saves into the file of the code with the file's open mode (4 overwrite, 5 append); 1 when written.
    virtual int SaveFile(const QString& /*path*/, int /*code*/, int /*openMode*/, KxFeedback& /*feedback*/)
    {
        return 0;
    }

    // ---- The drawing document's profile plans ------------------------------------------------------------
    /// Installs the link to the drawing document (null: none); the previous one.
    static KxProfilesDocLink* SetDocLink(KxProfilesDocLink* link)
    {
        KxProfilesDocLink* previous = s_docLink;
        s_docLink = link;
        return previous;
    }
    static KxProfilesDocLink* GetDocLink() { return s_docLink; }

    // ---- The catalogue of standard profiles ----------------------------------------------------------------
    /// The catalogue's choice: with a parent its dialog with the name preselected, without one the standard
    /// profile of the name; the copy (the caller's) or null.
    using StdProfileChooser = std::unique_ptr<KxProfile> (*)(const QString& name, kxw::Wnd* parent,
                                                            KxFeedback* feedback);
    /// Installs the catalogue's choice (null: none); the previous one.
    static StdProfileChooser SetStdProfileChooser(StdProfileChooser chooser)
    {
        StdProfileChooser previous = s_stdProfileChooser;
        s_stdProfileChooser = chooser;
        return previous;
    }
    /// The standard profile chosen from the catalogue; null without a catalogue or when nothing was chosen.
    static std::unique_ptr<KxProfile> SelectStdProfile(const QString& name, kxw::Wnd* parent, KxFeedback* feedback)
    {
        return s_stdProfileChooser ? s_stdProfileChooser(name, parent, feedback) : nullptr;
    }
    /// The catalogue's saving: the profile's copy (every point with -1, else that horizon) offered in its save
    /// dialog; 1 when it was saved.
    using StdProfileSaver = int (*)(const KxProfile& profile, int copyOption, kxw::Wnd* parent);
    /// Installs the catalogue's saving (null: none); the previous one.
    static StdProfileSaver SetStdProfileSaver(StdProfileSaver saver)
    {
        StdProfileSaver previous = s_stdProfileSaver;
        s_stdProfileSaver = saver;
        return previous;
    }
    /// Offers the profile's horizon (-1: all its points) for saving as a standard profile; 0 without a catalogue.
    static int AddStdProfile(const KxProfile& profile, int copyOption, kxw::Wnd* parent)
    {
        return s_stdProfileSaver ? s_stdProfileSaver(profile, copyOption, parent) : 0;
    }

    // ---- Drawing ---------------------------------------------------------------------------------------------
    // The project view draws the profiles with its pixel transform: pixels per metre and the plan x of column 0,
    // pixels per metre and the plan y of row 0.

    /// Draws the profiles (only -1: all of them and then the pavement books; else the profile of that index
    /// alone, in the emphasis colour, dotted with highlight) meeting the clip rectangle (m; null: all); size is
    /// the alignment drawing value, textHeight the height of the station labels (mm). 1 when drawn, 0 when the
    /// feedback's progress test stopped it. The least face draws nothing.
    virtual int Draw(kxw::DC& /*dc*/, double /*scaleX*/, double /*x0*/, double /*scaleY*/, double /*y0*/,
                     const KxRect* /*clip*/, std::int64_t /*only*/, double /*size*/, int /*highlight*/,
                     double /*textHeight*/, KxFeedback& /*feedback*/)
    {
        return 1;
    }
    /// Draws the points of every profile as crosses with their names; 1, or 0 when stopped.
    virtual int DrawPoints(kxw::DC& /*dc*/, double /*scaleX*/, double /*x0*/, double /*scaleY*/, double /*y0*/,
                           const KxRect* /*clip*/, KxFeedback& /*feedback*/)
    {
        return 1;
    }
    /// The plan extent of all profiles (m); 1 with at least one profile.
    virtual int GetMinMaxBox(KxRect& /*box*/) const { return 0; }
    /// With apply 0 the number of object types the map (old code to new code) would replace in the profiles;
    /// with 1 replaces them.
    virtual std::int64_t ReplaceObjTypes(const QHash<QString, QString>& /*map*/, int /*apply*/) { return 0; }
    /// The view values the project keeps in its "PROFILES=" line: colour (0x00BBGGRR), show stations, colour mode.
    /// Runs the view dialog of the profiles (colour, stations, colour mode); 1 when confirmed.
    virtual int AskProfileColors() { return 0; }
    virtual void SetViewParameters(std::uint32_t /*colour*/, int /*showStations*/, int /*colourMode*/) {}
    virtual void GetViewParameters(std::uint32_t* colour, int* showStations, int* colourMode) const
    {
        if (colour) *colour = 0;
        if (showStations) *showStations = 0;
        if (colourMode) *colourMode = 0;
    }
    /// Starts reading what a look-up of the identity reads after the first place that PrefetchProfilesAt asked
    /// for: stage 1 the list entries of the profiles found there, stage 2 (once the entries are read) the profile
    /// objects; so that a list of plans asks for each step a few plans before it is taken. Changes nothing.
    virtual void PrefetchFoundAt(const QString& /*name*/, unsigned /*type*/, double /*value*/, int /*stage*/) const {}

private:
    static inline KxProfilesDocLink* s_docLink = nullptr;
    static inline StdProfileChooser s_stdProfileChooser = nullptr;
    static inline StdProfileSaver s_stdProfileSaver = nullptr;
};
