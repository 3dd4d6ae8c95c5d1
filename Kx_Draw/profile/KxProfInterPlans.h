#pragma once
// KxProfInterPlans: the commit of the intermediate cross sections (KxProfInterpolation) into the drawing
// document's profile pool. Before anything is made, the stations where the line exists already - as a plan of the
// pool whose profile of the project holds it, or as a cross section of the project that holds it - are listed for
// message 11780. Then each intermediate cross section either adds its line to the plan of the pool at its station
// that shows a profile of the same project, or becomes a new plan: the start plan's layout (its layout numbers with
// a reference height below the section's lowest point, its bands and object types), not from a project, with the
// start plan's id (the new plans carry the start plan's time mark), on a sheet of its own; the new sheets are
// checked. Nothing is written into the projects.
//
// UI thread only.

#include <QString>

#include <memory>
#include <vector>

class KxDrawDoc;
class KxFeedback;
class KxProfile;
class KxProfileSet;
class KxProfiles;

class KxProfInterPlans
{
public:
    /// The project's profiles of the profile (through its alignments' project), or null.
    static KxProfiles* ProfilesOf(const KxProfile& profile);
    /// The lines of message 11780, each followed by a line break: per station "%s / %s" (station, alignment) when a
    /// plan of the pool at it holds a profile of the project with the line, else "%s / %s / %s" (with the project's
    /// name) when the project has a cross section of the alignment there that holds it (always for a line outside
    /// -99 .. 99). Empty when the line is new everywhere.
    static QString ExistingLines(KxDrawDoc& doc, const KxProfile& start, int lineNo, int lineSub,
                                 const std::vector<double>& stations);
    /// The reference height of a new plan: the lowest height less (v 2 / 100 + 2), plus 0.5, cut to a whole number.
    static double RefHeightOf(double lowest, double verticalScale);
    /// Puts the intermediate cross sections into the pool: the line added where the project's plan exists, else a
    /// new plan after the start plan (see above; verticalScale: of the sheets the sections were drawn on). The new
    /// sheets from the former count on are checked. The number of new plans; lines added go to *added (may be
    /// null).
    static int Commit(KxDrawDoc& doc, KxProfileSet& startSet, const std::vector<std::unique_ptr<KxProfile>>& profiles,
                      int lineNo, int lineSub, double verticalScale, KxFeedback& feedback, int* added);

private:
    static int AddToExistingPlan(KxDrawDoc& doc, const KxProfiles* profiles, KxProfile& profile, int lineNo,
                                 int lineSub);
    static int MakePlan(KxDrawDoc& doc, KxProfileSet& startSet, KxProfile& profile, double verticalScale,
                        KxFeedback& feedback);
};
