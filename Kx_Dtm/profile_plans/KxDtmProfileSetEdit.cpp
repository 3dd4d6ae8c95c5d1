// KxDtmProfileSet: the plan's undo memory and the single exchange through which every edit replaces, inserts or
// removes a plan profile, with the borrowed-pointer variant, the point lookup by mask and the elementary edits of
// horizon and Elling lines that the constructions build on.

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxAxes.h"
#include "api/KxProfBand.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint.h"
#include "platform/KxResourceRegistry.h"
#include "profile_plans/KxProfUndo.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxInvalidArgument.h"

#include <QStringList>

#include <cmath>
#include <memory>
#include <vector>

namespace kxdtmprofilesetedit
{
/// The question of a plan whose bands are all in use, with its help and picture.
constexpr unsigned kBandsFullText = 17303;
constexpr unsigned kBandsFullHelp = 17630;
constexpr unsigned kBandsFullPicture = 1085;
/// A new borrowed profile lies at the plan's place within this (m).
constexpr double kPlaceTolerance = 5e-5;
/// The flags of a complete point.
constexpr unsigned kComplete = 7;

/// The profile an edit took out of the plan: the undo record keeps it, else nobody needs it any more.
void DropReplaced(KxProfile* replaced, int recorded)
{
    if (!recorded) delete replaced;
}

void RegisterStringsProfileSetEdit(kxw::ResourceRegistry& registry)
{
    // The placeholders are filled in this order by the arguments ReplaceProfile gives to Ask, the
    // band limit and then the plan name, so a reworded text must keep both in place.
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), kBandsFullText,
                       QStringLiteral("Die maximal mögliche Anzahl von %d Bändern wurde im Profil %s überschritten. "
                                      "Der Horizont wird daher nicht hinzugefügt."));
}

/// The vertices (offset, elevation) of an Elling line in line order.
std::vector<double> LineVertices(KxProfile& profile, int position, int line)
{
    // The result is a flat list x0, y0, x1, y1 and so on, the form AddEllingPos takes, so a line
    // of three points gives six doubles.
    std::vector<PTPROF> records;
    profile.GetEllingLine(position, line, records, 0);
    std::vector<double> xy;
    xy.reserve(2 * records.size());
    for (const PTPROF& record : records) {
        xy.push_back(record.offset);
        xy.push_back(record.elevation);
    }
    return xy;
}
} // namespace kxdtmprofilesetedit

KXW_REGISTER_RESOURCES(KxDtmProfileSetEdit)
{
    kxdtmprofilesetedit::RegisterStringsProfileSetEdit(r);
}

// ---- Undo ---------------------------------------------------------------------------------------------------------

KxProfUndo* KxDtmProfileSet::GetProfUndo()
{
    // The undo memory is made on first access and then kept by the set. The queries below test
    // m_undo directly, so asking for a state does not create it.
    if (!m_undo) {
        m_undo = std::make_unique<KxProfUndo>(this);
        m_undo->SetGroupSize(KxProfUndo::kGroupSize);
    }
    return m_undo.get();
}

KxUndoMemory* KxDtmProfileSet::GetUndo()
{
    return GetProfUndo();
}

int KxDtmProfileSet::CanUndo() const
{
    return m_undo ? m_undo->CanUndo() : 0;
}

int KxDtmProfileSet::CanRedo() const
{
    return m_undo ? m_undo->CanRedo() : 0;
}

// Without an undo memory nothing was recorded, and -1 is returned.
std::int64_t KxDtmProfileSet::UndoStep()
{
    return m_undo ? m_undo->Undo() : -1;
}

std::int64_t KxDtmProfileSet::RedoStep()
{
    return m_undo ? m_undo->Redo() : -1;
}

int KxDtmProfileSet::GetModified() const
{
    return m_undo ? m_undo->GetModified(nullptr, 0) : 0;
}

// The changed state lives in the undo memory, so this has no effect before that exists, and
// GetModified reports 0 until then.
void KxDtmProfileSet::SetModified(int modified)
{
    if (m_undo) m_undo->SetModified(modified, nullptr, 0);
}

// ---- Replacing profiles -------------------------------------------------------------------------------------------

KxProfile* KxDtmProfileSet::ReplaceProfile(std::int64_t index, KxProfile* newProfile, std::int64_t insertAt,
                                           int recordUndo)
{
    using namespace kxdtmprofilesetedit;
    // A plan that works on borrowed pointers, not on copies, refuses the edit. The new profile was
    // handed over with the call, so it is deleted here and the caller must not use it again.
    if (m_ptrStatus && !PointersToCopies()) {
        delete newProfile;
        return nullptr;
    }
    if (index < 0 && !newProfile) return nullptr;
    // Only an insertion can need another band, so replacing and removing still work in a plan at
    // its limit. The test comes before the swap, so a refused insertion leaves the list as it was.
    if (index < 0 && GetBandCount(1) >= kMaxBands) {
        KxFeedback& feedback = m_feedback ? *m_feedback : KxFeedback::Silent();
        feedback.Ask(Module(), kBandsFullHelp, kBandsFullPicture, 0, kBandsFullText,
                     static_cast<std::int64_t>(kMaxBands), GetPlanName());
        delete newProfile;
        return nullptr;
    }
    // The swap fills this with the band that a removal took away, so that the undo record can hold
    // it together with the profile.
    KxProfUndo::RemovedBand band;
    KxProfile* old = SwapProfile(index, newProfile, insertAt, band);
    // The memory is fetched even when nothing is recorded, because the changed state needs it as
    // its place.
    KxProfUndo* undo = GetProfUndo();
    // SwapProfile has by now turned insertAt into the real place. With three profiles, index -1
    // and insertAt -1 the new profile lies at 3, and 3 is the number recorded.
    if (recordUndo)
        undo->SaveProfileRecord(static_cast<std::uint64_t>(index < 0 ? insertAt : index), index, insertAt, old, band);
    else
        undo->SetModified(1, nullptr, 0); // no undo leads back: the plan stays changed until it is written back
    // With recordUndo the returned profile belongs to the undo record; without it the caller has
    // to free it, which DropReplaced does. It is null after an insertion.
    return old;
}

// A negative index inserts, an index with a new profile replaces, and an index without one
// removes. On return insertAt is the new profile's place, or -1 after a removal. This makes each
// exchange reversible: an insertion at 3 is taken back by removing index 3, a replacement by
// swapping the old profile in again, and a removal by inserting the old profile at its former
// index with the band handed back.
KxProfile* KxDtmProfileSet::SwapProfile(std::int64_t index, KxProfile* newProfile, std::int64_t& insertAt,
                                        KxProfUndo::RemovedBand& band)
{
    const std::size_t before = m_profiles.size();
    KxProfile* old = nullptr;
    if (index < 0) {
        if (!newProfile) return nullptr;
        // A place equal to the count is allowed and appends, as does a negative one. Both range
        // checks throw before the list is touched.
        if (insertAt > GetProfileCount()) throw kx::InvalidArgument("KxDtmProfileSet::SwapProfile");
        if (insertAt < 0) insertAt = GetProfileCount();
        m_profiles.insert(m_profiles.begin() + insertAt, newProfile);
    } else {
        if (index >= GetProfileCount()) throw kx::InvalidArgument("KxDtmProfileSet::SwapProfile");
        old = m_profiles[static_cast<std::size_t>(index)];
        if (newProfile) {
            m_profiles[static_cast<std::size_t>(index)] = newProfile;
            insertAt = index;
        } else {
            m_profiles.erase(m_profiles.begin() + index);
            insertAt = -1;
        }
    }
    UpdateBandsAfterSwap(before, old, newProfile, band);
    m_redraw = 1;
    return old;
}

// The list size before and after the swap tells the three cases apart: smaller is a removal, equal
// a replacement, which leaves the bands alone, and larger an insertion.
void KxDtmProfileSet::UpdateBandsAfterSwap(std::size_t before, const KxProfile* old, const KxProfile* added,
                                           KxProfUndo::RemovedBand& band)
{
    // The parameter works both ways: it brings in a band to restore and takes out a removed one.
    // It is cleared after the copy, so only a removal hands a band back.
    const KxProfUndo::RemovedBand restore = band;
    band = KxProfUndo::RemovedBand();
    if (m_profiles.size() < before) {
        const int removed = old ? GetBandIndex(old->GetBase()) : -1;
        if (removed < 0) return;
        band.index = removed;
        // The band is copied by value before RemoveBand takes it from the plan, which keeps its
        // name for a later undo.
        band.band = *m_bands[static_cast<std::size_t>(removed)];
        RemoveBand(removed);
        return;
    }
    if (m_profiles.size() == before || !added) return;
    int found = GetBandOfProfile(added, 1);
    // An undone removal puts the band back where it was, with its name.
    if (found < 0 && restore.index >= 0 && InsertBand(restore.index, restore.band) >= 0) return;
    // A free band is used before a new one is added.
    if (found < 0) found = GetFirstFreeBand();
    KxProject* project = added->GetBase();
    KxAxis* axis = added->GetAxis();
    if (found < 0) {
        AddBand(project, axis, nullptr);
        // The layout file has no band for the new project.
        m_useLayoutFile = 0;
        return;
    }
    // A profile without a project names its band after its axis, and one with neither gets an
    // empty name.
    const QString name = project ? project->GetNameAlias() : axis ? axis->GetName() : QString();
    SetBand(found, project, axis, &name);
}

int KxDtmProfileSet::InsertBand(int index, const tagPROFBAND& band)
{
    if (m_bandCount >= kMaxBands || index < 0) return -1;
    // An index past the last band appends: 7 in a plan of three bands becomes 3.
    const int at = std::min(index, m_bandCount);
    // The shift runs from the top so that no pointer is overwritten before it has moved. Inserting
    // at 1 into A, B, C moves C to 3 and B to 2, then fills 1.
    for (int i = m_bandCount; i > at; --i)
        m_bands[static_cast<std::size_t>(i)] = m_bands[static_cast<std::size_t>(i - 1)];
    m_bands[static_cast<std::size_t>(at)] = new tagPROFBAND(band);
    ++m_bandCount;
    return at;
}

// This works only on borrowed pointers: the old profile is taken from the list but not deleted,
// and no undo is recorded. It stays out even if the new profile is then turned down for its type,
// place or axis.
int KxDtmProfileSet::UpdateProfile(KxProfile* oldProfile, KxProfile* newProfile, int /*unused*/)
{
    using namespace kxdtmprofilesetedit;
    if (!m_ptrStatus) return 0;
    if (oldProfile) {
        const std::int64_t index = GetProfileIndex(oldProfile);
        if (index < 0) return 0;
        m_profiles.erase(m_profiles.begin() + index);
        m_redraw = 1;
    }
    if (!newProfile) return 0;
    if (newProfile->GetType() != TypeToProfType(static_cast<unsigned>(GetType()))) return 0;
    const double place = m_type == kTypeCrossSection ? newProfile->GetStation() : newProfile->GetAxisDist();
    if (std::fabs(place - m_station) > kPlaceTolerance) return 0;
    // The first profile of an empty plan is not compared. As the old one is erased before, a plan
    // of a single profile can change to another axis this way.
    if (!m_profiles.empty() && newProfile->GetAxisName() != m_axisName) return 0;
    AddProfPtr(newProfile);
    m_redraw = 1;
    return 0;
}

std::int64_t KxDtmProfileSet::GetProfileIndex(const KxAxes* axes) const
{
    for (std::size_t i = 0; i < m_profiles.size(); ++i) {
        if (m_profiles[i]->GetAxes() == axes) return static_cast<std::int64_t>(i);
    }
    return -1;
}

// The profile given need not be the plan's own object: it is found by its axes, then axis name and
// type must agree. The edits below use this index to reach the plan's own profile.
std::int64_t KxDtmProfileSet::GetPlanProfileIndex(const KxProfile* profile) const
{
    if (!profile) return -1;
    const std::int64_t index = GetProfileIndex(profile->GetAxes());
    if (index < 0) return -1;
    const KxProfile& plan = *m_profiles[static_cast<std::size_t>(index)];
    if (plan.GetAxisName() != profile->GetAxisName() || plan.GetType() != profile->GetType()) return -1;
    return index;
}

int KxDtmProfileSet::IsEqualProfileLine(const KxProfile* a, int h1, int l1, const KxProfile* b, int h2, int l2)
{
    if (a != b || h1 != h2) return 0;
    return h1 >= 0 || l1 == l2 ? 1 : 0;
}

KxPoint* KxDtmProfileSet::GetProfilePoint(const KxProfile* profile, int h, int l, const QString& mask,
                                          KxReports* reports)
{
    const std::int64_t index = GetPlanProfileIndex(profile);
    if (index < 0) return nullptr;
    KxProfile& plan = *m_profiles[static_cast<std::size_t>(index)];
    if (!plan.HasProfileLine(h, l)) return nullptr;
    KxIntArray indices;
    QStringList messages;
    plan.GetPointsFromMask(mask, h, l, indices, &messages);
    if (!messages.isEmpty()) {
        if (reports) {
            for (const QString& message : messages) reports->WriteError(2, Module(), message);
        }
        return nullptr;
    }
    // The mask must name exactly one point. The point returned is a new object that the caller
    // owns.
    if (indices.GetSize() != 1) return nullptr;
    return new KxPoint(plan.GetPoint(indices[0], nullptr));
}

// ---- Elementary edits ---------------------------------------------------------------------------------------------

int KxDtmProfileSet::InsertPoint(const KxProfile* profile, int h, int l, const QString& name,
                                 const tag_OBJINFO* info, const KxPoint& point, int after, int recordUndo,
                                 std::uint64_t undoId, int grouped)
{
    using namespace kxdtmprofilesetedit;
    const std::int64_t index = GetPlanProfileIndex(profile);
    if (index < 0 || !point.Valid()) return 0;
    KxProfile& plan = *m_profiles[static_cast<std::size_t>(index)];
    if (!plan.HasProfileLine(h, l)) return 0;
    if (h >= 0) {
        // The edit is made on a copy that then replaces the plan's profile, so the old state stays
        // whole for the undo record. If AddPoint fails, the copy is dropped and the plan is
        // unchanged.
        std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(plan, -1);
        if (!copy) return 0;
        QString adapted = name;
        copy->AdaptPointName(adapted);
        if (copy->AddPoint(adapted, point.x, copy->GetStation(), point.y, info, kComplete) < 0) return 0;
        kxdtmprofilesetedit::DropReplaced(ReplaceProfile(index, copy.release(), -1, recordUndo), recordUndo);
        return 1;
    }
    std::vector<double> xy = LineVertices(plan, -h, l);
    const std::size_t vertices = xy.size() / 2;
    // The new vertex follows vertex number after, and -1 puts it first. With four vertices, after
    // may be -1 to 3; after = 1 inserts at double 4, which makes it the third vertex.
    if (after < -1 || static_cast<std::size_t>(after + 1) > vertices) return 0;
    const auto at = xy.begin() + 2 * (after + 1);
    xy.insert(at, {point.x, point.y});
    return ReplaceEllingPos(profile, -h, l, profile, -h, l, xy.data(), static_cast<int>(xy.size() / 2), recordUndo,
                            undoId, grouped);
}

// A result of 1 also covers a profile or position that is not there, so ReplaceEllingPos can go on
// to add the line. Only a failed copy gives 0.
int KxDtmProfileSet::RemoveEllingPos(const KxProfile* profile, int position, int line, int recordUndo)
{
    const std::int64_t index = GetPlanProfileIndex(profile);
    if (index < 0) return 1;
    KxProfile& plan = *m_profiles[static_cast<std::size_t>(index)];
    if (!plan.HasEllingPos(position, line)) return 1;
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(plan, -1);
    if (!copy) return 0;
    copy->RemoveEllingPos(position, line > 0 ? line : 0);
    kxdtmprofilesetedit::DropReplaced(ReplaceProfile(index, copy.release(), -1, recordUndo), recordUndo);
    return 1;
}

int KxDtmProfileSet::AddEllingPos(const KxProfile* profile, int position, const double* xy, int count, int line,
                                  int recordUndo)
{
    const std::int64_t index = GetPlanProfileIndex(profile);
    if (index < 0) return 1;
    KxProfile& plan = *m_profiles[static_cast<std::size_t>(index)];
    // A line number of 0 or less asks for a free one at this position; if there is none, nothing
    // is added and the result is still 1.
    const int number = line > 0 ? line : plan.GetFreeEllingLine(position);
    if (number <= 0) return 1;
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(plan, -1);
    if (!copy) return 0;
    copy->AddEllingPos(position, number, xy, count);
    kxdtmprofilesetedit::DropReplaced(ReplaceProfile(index, copy.release(), -1, recordUndo), recordUndo);
    return 1;
}

int KxDtmProfileSet::ReplaceEllingPos(const KxProfile* oldProfile, int oldPosition, int oldLine,
                                      const KxProfile* newProfile, int newPosition, int newLine, const double* xy,
                                      int count, int recordUndo, std::uint64_t undoId, int grouped)
{
    // Removing and adding are two records, and the group joins them into one undo step. A caller
    // that passes grouped looks after the group itself.
    KxProfUndo* undo = recordUndo && !grouped ? GetProfUndo() : nullptr;
    if (undo && !undo->StartGroup(2, undoId)) return 0;
    int result = 1;
    if (oldProfile) result = RemoveEllingPos(oldProfile, oldPosition, oldLine, recordUndo);
    // The old line is removed first, so its number is free when the new vertices are added under
    // it.
    if (result) result = AddEllingPos(newProfile, newPosition, xy, count, newLine, recordUndo);
    // The group is closed even after a failed step, or later edits would fall into it.
    if (undo) undo->CloseGroup();
    return result;
}
