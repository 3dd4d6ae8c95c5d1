// KxProfilesFacade: the records of the project's undo memory - kind 26 for profiles, 27 for pavement books, 28 for
// shifted levels - their replay and the modified state of these kinds.
//
// A record of kind 26 or 27 holds the entry that is not in the list: pos is its list index, before is 1 when the
// list held an entry there before the change, after 1 when it holds one after it. Undo and redo both swap the
// record's entry with the list's, or put it back into the list, or take the list's out into the record, so that the
// record always holds what the opposite direction needs. A record of kind 28 names the profile (not owned) and its
// list index then, and holds the shift in micrometres in before; undo shifts back, redo again, while the list holds
// the profile.

#include "profile/KxProfilesFacade.h"

#include "api/KxCoorUndoData.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "framework/KxUndoMemory.h"
#include "surface/KxSurface.h"

#include <algorithm>

namespace kxprofilesfacadeundo
{
/// The data of a profile or pavement-book record: the entry outside the list (may be null).
template <class T> class Step : public KxCoorUndoData
{
public:
    explicit Step(std::unique_ptr<T> entry) : outside(std::move(entry)) {}
    std::unique_ptr<T> outside;
};

using ProfileStep = Step<KxProfile>;
using SurfaceStep = Step<KxSurface>;

const int kKinds[] = {KxProfilesFacade::kUndoProfile, KxProfilesFacade::kUndoSurface, KxProfilesFacade::kUndoLevel};
constexpr int kKindCount = 3;

/// What a replay does with the list entry at the record's index.
struct Turn
{
    bool heldNow = false;   ///< the list holds an entry there in the state the replay leaves
    bool holdsThen = false; ///< and holds one in the state it makes
};

Turn TurnOf(const tagUNDORECORD& record, bool undo)
{
    return {undo ? record.nAfter != 0 : record.nBefore != 0, undo ? record.nBefore != 0 : record.nAfter != 0};
}
} // namespace kxprofilesfacadeundo

int KxProfilesFacade::GetModified() const
{
    const KxUndoMemory* undo = GetUndo();
    return undo ? undo->GetModified(kxprofilesfacadeundo::kKinds, kxprofilesfacadeundo::kKindCount) : 0;
}

void KxProfilesFacade::SetModified(int modified)
{
    if (m_pProject && GetUndo())
        m_pProject->SetModified(modified, kxprofilesfacadeundo::kKinds, kxprofilesfacadeundo::kKindCount);
}

void KxProfilesFacade::RecordProfile(std::int64_t index, int before, int after, std::unique_ptr<KxProfile> out)
{
    KxUndoMemory* memory = GetUndo();
    if (!memory) return;
    auto* step = new kxprofilesfacadeundo::ProfileStep(std::move(out));
    memory->SaveRecord(static_cast<std::uint64_t>(index), before, after, static_cast<KxCoorUndoData*>(step),
                       static_cast<unsigned>(kUndoProfile));
}

void KxProfilesFacade::RecordSurface(std::int64_t index, int before, int after, std::unique_ptr<KxSurface> out)
{
    KxUndoMemory* memory = GetUndo();
    if (!memory) return;
    auto* step = new kxprofilesfacadeundo::SurfaceStep(std::move(out));
    memory->SaveRecord(static_cast<std::uint64_t>(index), before, after, static_cast<KxCoorUndoData*>(step),
                       static_cast<unsigned>(kUndoSurface));
}

int KxProfilesFacade::ReplayUndo(tagUNDORECORD& record, bool undo)
{
    switch (record.nType) {
    case kUndoProfile:
        return ReplayProfile(record, undo);
    case kUndoSurface:
        return ReplaySurface(record, undo);
    case kUndoLevel:
        return ReplayLevel(record, undo);
    default:
        return 0;
    }
}

int KxProfilesFacade::ReplayProfile(tagUNDORECORD& record, bool undo)
{
    if (!record.pData) return 0;
    auto* step = static_cast<kxprofilesfacadeundo::ProfileStep*>(static_cast<KxCoorUndoData*>(record.pData));
    const auto index = static_cast<std::int64_t>(record.nPos);
    const kxprofilesfacadeundo::Turn turn = kxprofilesfacadeundo::TurnOf(record, undo);
    if (turn.heldNow && index >= GetCount()) return 0;
    if (!turn.heldNow && (index > GetCount() || !step->outside)) return 0;
    if (turn.heldNow && turn.holdsThen) {
        if (!step->outside) return 0;
        KxProfile* back = step->outside.get();
        step->outside = PutAt(index, std::move(step->outside));
        UpdateDrawings(step->outside.get(), back);
    } else if (turn.heldNow) {
        step->outside = TakeAt(index);
        UpdateDrawings(step->outside.get(), nullptr);
    } else if (turn.holdsThen) {
        KxProfile* back = step->outside.get();
        InsertAt(index, std::move(step->outside));
        UpdateDrawings(nullptr, back);
    }
    return 1;
}

int KxProfilesFacade::ReplaySurface(tagUNDORECORD& record, bool undo)
{
    if (!record.pData) return 0;
    auto* step = static_cast<kxprofilesfacadeundo::SurfaceStep*>(static_cast<KxCoorUndoData*>(record.pData));
    const auto index = static_cast<std::int64_t>(record.nPos);
    const kxprofilesfacadeundo::Turn turn = kxprofilesfacadeundo::TurnOf(record, undo);
    if (turn.heldNow && index >= GetSurfaceCount()) return 0;
    if (!turn.heldNow && (index > GetSurfaceCount() || !step->outside)) return 0;
    const auto at = m_surfaces.begin() + static_cast<std::ptrdiff_t>(index);
    if (turn.heldNow && turn.holdsThen) {
        if (!step->outside) return 0;
        std::swap(*at, step->outside);
    } else if (turn.heldNow) {
        step->outside = std::move(*at);
        m_surfaces.erase(at);
    } else if (turn.holdsThen) {
        m_surfaces.insert(at, std::move(step->outside));
    }
    return 1;
}

int KxProfilesFacade::ReplayLevel(tagUNDORECORD& record, bool undo)
{
    // The profile may have left the list without a record (the contents deleted): then it is not touched.
    auto* profile = static_cast<KxProfile*>(record.pData);
    const auto holds = [profile](const std::unique_ptr<KxProfile>& e) { return e.get() == profile; };
    const bool atPlace = record.nPos < m_profiles.size() && holds(m_profiles[record.nPos]);
    if (!profile || (!atPlace && std::none_of(m_profiles.begin(), m_profiles.end(), holds))) return 0;
    ShiftProfileLevel(profile, undo ? -record.nBefore : record.nBefore, 0);
    return 1;
}
