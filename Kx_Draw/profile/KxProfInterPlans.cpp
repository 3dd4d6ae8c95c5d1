/*
 * Turns computed intermediate cross sections into plans of the drawing document. Commit takes the
 * profiles in turn and first tries to add the line to a plan that the pool already holds; when
 * that gives 0, MakePlan builds a plan from the start plan's layout, hands it to the pool and
 * opens it in the document. ExistingLines stands apart from this path: it only gathers text about
 * stations that already have the line, so it has to run before Commit to tell old from new.
 */
#include "profile/KxProfInterPlans.h"

#include "api/KxAxes.h"
#include "api/KxProfBand.h"
#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "document/KxDrawDoc.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxRect.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfileNewPlans.h"
#include "utilities/KxFeedback.h"

#include <array>
#include <cmath>

namespace kxprofinterplans
{
constexpr int kLayoutValues = 23;
constexpr int kBandCount = 20;
constexpr int kRefHeightIndex = 5;
/// A line number that names no line: only whether a plan shows a profile of the project counts.
constexpr int kAnyLine = 100;

bool IsLineNumber(int lineNo)
{
    return lineNo >= -99 && lineNo <= 99;
}

/// The band copies of a layout, deleted with the object.
struct Bands
{
    // The destructor deletes every pointer, so those that GetLayout leaves unset must be null, for
    // which delete does nothing.
    Bands() { copies.fill(nullptr); }
    ~Bands()
    {
        for (tagPROFBAND* band : copies) delete band;
    }
    // A copy would hold the same band pointers and delete them a second time.
    Bands(const Bands&) = delete;
    Bands& operator=(const Bands&) = delete;
    std::array<tagPROFBAND*, kBandCount> copies;
};

/// The start plan's layout that every new plan takes.
struct Layout
{
    double values[kLayoutValues] = {};
    Bands bands;
    tag_OBJINFO infos[3];
    QString file;
    int useFile = 0;
};
} // namespace kxprofinterplans

KxProfiles* KxProfInterPlans::ProfilesOf(const KxProfile& profile)
{
    KxProject* project = profile.GetBase();
    return project ? dynamic_cast<KxProfiles*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
}

QString KxProfInterPlans::ExistingLines(KxDrawDoc& doc, const KxProfile& start, int lineNo, int lineSub,
                                        const std::vector<double>& stations)
{
    const KxProfilePool* pool = doc.GetProfilePool(false);
    KxProfiles* profiles = ProfilesOf(start);
    KxProject* project = start.GetBase();
    const QString axisName = start.GetAxisName();
    QString text;
    for (double station : stations) {
        const QString at = KxProfileNewPlans::FormatStation(station, 3);
        // A station found in the pool skips the project check, so each station adds at most one
        // line of text.
        if (pool && pool->IsExistingStation(station, profiles, lineNo, lineSub)) {
            text += QStringLiteral("%1 / %2").arg(at, axisName) + u'\n';
            continue;
        }
        KxProfile* own = profiles ? profiles->GetProfileOf(axisName, KxProfile::kCrossSection, station, 0) : nullptr;
        // A non-null own implies non-null profiles, which ProfilesOf gives only when there is a
        // project, so project can be used below without a test.
        if (own && (!kxprofinterplans::IsLineNumber(lineNo) || own->HasProfileLine(lineNo, lineSub)))
            text += QStringLiteral("%1 / %2 / %3").arg(at, axisName, project->GetNameAlias()) + u'\n';
    }
    return text;
}

double KxProfInterPlans::RefHeightOf(double lowest, double verticalScale)
{
    // Adding 0.5 before the cut rounds a positive result to the nearest whole number. A lowest
    // height of 250.3 at scale 100 gives 250.3 - 4 + 0.5 = 246.8, cut to 246.
    return std::trunc(lowest - (verticalScale * 2.0 / 100.0 + 2.0) + 0.5);
}

int KxProfInterPlans::AddToExistingPlan(KxDrawDoc& doc, const KxProfiles* profiles, KxProfile& profile, int lineNo,
                                        int lineSub)
{
    KxProfilePool* pool = doc.GetProfilePool(false);
    if (!pool || !profiles || !pool->IsExistingStation(profile.GetStation(), profiles, kxprofinterplans::kAnyLine, -1))
        return 0;
    // A 0 from here counts like a missing plan: Commit then makes a new plan for the profile.
    return pool->AddProfileToSet(&profile, lineNo, lineSub);
}

int KxProfInterPlans::MakePlan(KxDrawDoc& doc, KxProfileSet& startSet, KxProfile& profile, double verticalScale,
                               KxFeedback& feedback)
{
    using namespace kxprofinterplans;
    Layout layout;
    startSet.GetLayout(layout.values, layout.bands.copies.data(), &layout.infos[0], &layout.infos[1],
                       &layout.infos[2]);
    layout.useFile = startSet.GetLayoutFile(layout.file);
    KxRect box;
    // When the profile gives no minimum and maximum, the start plan's own reference height stays
    // in the layout.
    if (profile.GetMinMaxValues(box)) layout.values[kRefHeightIndex] = RefHeightOf(box.bottom, verticalScale);
    KxProfileSetRequest request;
    request.name = profile.GetAxisName();
    request.type = KxProfile::kCrossSection;
    request.value = profile.GetStation();
    if (layout.useFile) request.layoutFile = layout.file;
    request.layout = layout.values;
    request.empty = 1;
    KxProfilePool* pool = doc.GetProfilePool(true);
    std::unique_ptr<KxProfileSet> set(pool->NewProfileSet(request));
    if (!set) return 0;
    set->SetFromProject(0);
    // The profile first: the start plan's bands then find the band of its project and show it there.
    set->AddProfPtr(&profile);
    // An info without an object type is passed as null instead of as an empty record.
    const auto info = [&layout](int k) { return layout.infos[k].pObjType ? &layout.infos[k] : nullptr; };
    set->SetLayout(layout.values, layout.bands.copies.data(), info(0), info(1), info(2));
    // The pool gives the plan its own copy of the profile.
    if (!pool->AddProfileSet(set.get())) {
        // The unique_ptr still owns the set at this point, so the return deletes it.
        feedback.Note(KxProfileNewPlans::Module(), kxw::LoadString(KxProfileNewPlans::kInterRefusedText)
                                                       .arg(KxProfileNewPlans::FormatStation(profile.GetStation(), 3)));
        return 0;
    }
    // From here on the set belongs to the pool. Releasing it prevents a second delete, and a
    // failed start has to remove it through the pool.
    KxProfileSet* held = set.release();
    held->SetID(startSet.GetID());
    if (!doc.StartProfile(held, feedback)) {
        pool->DeleteProfileSet(held);
        return 0;
    }
    if (KxUndoMemory* undo = held->GetUndo()) undo->SetModified(1, nullptr, 0);
    return 1;
}

int KxProfInterPlans::Commit(KxDrawDoc& doc, KxProfileSet& startSet,
                             const std::vector<std::unique_ptr<KxProfile>>& profiles, int lineNo, int lineSub,
                             double verticalScale, KxFeedback& feedback, int* added)
{
    // Taken before the loop so that the sheets opened by MakePlan form the range to check: with 3
    // sheets before and 5 after, SetSheetSelection gets 3 and 5.
    const int before = doc.GetSheetCount();
    int made = 0;
    int lines = 0;
    for (const std::unique_ptr<KxProfile>& profile : profiles) {
        // Each new plan enters the pool at once, so a later profile at the same station can join
        // it instead of getting a second plan.
        if (AddToExistingPlan(doc, ProfilesOf(*profile), *profile, lineNo, lineSub)) {
            ++lines;
            continue;
        }
        made += MakePlan(doc, startSet, *profile, verticalScale, feedback);
    }
    const int after = doc.GetSheetCount();
    if (after > before) doc.SetSheetSelection(before, after, 1);
    // A profile that could neither join a plan nor get a new one counts in neither number.
    if (added) *added = lines;
    return made;
}
