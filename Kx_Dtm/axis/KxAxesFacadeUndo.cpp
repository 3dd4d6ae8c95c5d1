// KxAxesFacade: the alignment records of the project's undo memory (kind 25) and their replay. A record holds the
// entry that is not in the list: pos is its list index, before is 1 when the list held an alignment there before the
// change, after 1 when it holds one after it. Undo and redo both swap the record's entry with the list's, or put it
// back into the list, or take the list's out into the record, so that the record always holds what the opposite
// direction needs.

#include "axis/KxAxesFacade.h"

#include "api/KxCoorUndoData.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "framework/KxUndoMemory.h"

namespace kxaxesfacadeundo
{
/// The data of an alignment record: the entry outside the list (may be null).
class Step : public KxCoorUndoData
{
public:
    explicit Step(std::unique_ptr<KxAxesEntry> entry) : outside(std::move(entry)) {}
    std::unique_ptr<KxAxesEntry> outside;
};
} // namespace kxaxesfacadeundo

std::int64_t KxAxesFacade::AddAxis(std::unique_ptr<KxAxis> axis, int undo)
{
    if (!axis) return -1;
    auto entry = std::make_unique<KxAxesEntry>();
    entry->axis = std::move(axis);
    entry->axis->SetPrecision(&Services());
    CountName(entry.get(), 1);
    m_entries.push_back(std::move(entry));
    const std::int64_t index = GetCount() - 1;
    if (undo) RecordUndo(index, nullptr, false, true);
    return index;
}

int KxAxesFacade::ReplaceAxis(std::int64_t index, std::unique_ptr<KxAxis> axis, int undo)
{
    KxAxesEntry* entry = GetEntry(index);
    if (!entry || !axis) return 0;
    CountName(entry, -1);
    auto old = std::make_unique<KxAxesEntry>();
    old->axis = std::move(entry->axis);
    old->draw = entry->draw;
    entry->axis = std::move(axis);
    entry->axis->SetPrecision(&Services());
    CountName(entry, 1);
    if (undo) RecordUndo(index, std::move(old), true, true);
    return 1;
}

int KxAxesFacade::DeleteAxis(std::int64_t index, int undo, int /*mode*/)
{
    if (!GetEntry(index)) return 0;
    const auto at = m_entries.begin() + static_cast<std::ptrdiff_t>(index);
    std::unique_ptr<KxAxesEntry> old = std::move(*at);
    m_entries.erase(at);
    CountName(old.get(), -1);
    ResetNextElement();
    if (undo) RecordUndo(index, std::move(old), true, false);
    return 1;
}

void KxAxesFacade::RecordUndo(std::int64_t index, std::unique_ptr<KxAxesEntry> outside, bool before, bool after)
{
    KxUndoMemory* memory = GetUndo();
    if (!memory) return;
    auto* step = new kxaxesfacadeundo::Step(std::move(outside));
    memory->SaveRecord(static_cast<std::uint64_t>(index), before ? 1 : 0, after ? 1 : 0,
                       static_cast<KxCoorUndoData*>(step), kUndoKind);
}

int KxAxesFacade::ReplayUndo(tagUNDORECORD& record, bool undo)
{
    if (record.nType != static_cast<std::uint32_t>(kUndoKind) || !record.pData) return 0;
    auto* step = static_cast<kxaxesfacadeundo::Step*>(static_cast<KxCoorUndoData*>(record.pData));
    const std::int64_t index = static_cast<std::int64_t>(record.nPos);
    // The list holds an alignment at the index in the state the replay leaves, and held one in the state it leaves.
    const bool heldNow = undo ? record.nAfter != 0 : record.nBefore != 0;
    const bool holdsThen = undo ? record.nBefore != 0 : record.nAfter != 0;
    if (heldNow && !GetEntry(index)) return 0;
    if (!heldNow && (index > GetCount() || !step->outside)) return 0;
    const auto at = m_entries.begin() + static_cast<std::ptrdiff_t>(index);
    if (heldNow && holdsThen) {
        if (!step->outside) return 0;
        CountName(at->get(), -1);
        std::swap(*at, step->outside);
        CountName(at->get(), 1);
    } else if (heldNow) {
        CountName(at->get(), -1);
        step->outside = std::move(*at);
        m_entries.erase(at);
    } else if (holdsThen) {
        CountName(step->outside.get(), 1);
        m_entries.insert(at, std::move(step->outside));
    }
    ResetNextElement();
    return 1;
}
