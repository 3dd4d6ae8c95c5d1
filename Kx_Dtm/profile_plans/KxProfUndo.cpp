/*
 * Keeps one entry per recorded edit and applies it in both directions: undo and redo meet in
 * ApplyRecord, which swaps a profile or sets one of two file names. The Save methods hand a new
 * entry over to the base memory, where it stays until FreeRecord deletes it, and then ask for the
 * sheet event. The group depth and the event flag, kept by StartGroup and CloseGroup, limit these
 * events to one per outermost group.
 */
#include "profile_plans/KxProfUndo.h"

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxProfile.h"
#include "api/KxProfileSheetFace.h"

#include <memory>

KxProfUndo::KxProfUndo(KxDtmProfileSet* plan) : KxUndoMemory(0), m_plan(plan) {}

KxProfUndo::~KxProfUndo()
{
    // Freed here because virtual calls still reach this class's FreeRecord; in the base destructor
    // they would no longer do so.
    Free();
}

int KxProfUndo::StartGroup(std::int64_t size, std::uint64_t undoID)
{
    if (m_depth == 0) m_groupEvent = 0;
    ++m_depth;
    const int go = KxUndoMemory::StartGroup(size, undoID);
    // A refused group gives its level back, or the next outermost group would count as nested and
    // keep the old event flag.
    if (!go && m_depth > 0) --m_depth;
    return go;
}

int KxProfUndo::CloseGroup()
{
    // The outermost group of an edit that ran without undo drops the history: the sheet's events of the plan go too.
    const bool dropsHistory = GetException() && m_depth == 1;
    if (m_depth > 0) --m_depth;
    if (m_depth == 0) m_groupEvent = 0;
    const int result = KxUndoMemory::CloseGroup();
    KxDrawSheet* sheet = m_plan ? m_plan->GetDrawSheet() : nullptr;
    if (dropsHistory && GetCount() == 0 && sheet)
        KxProfileSet::ProfileSheetFaceOf(sheet)->RemoveProfileSheetUndoEvents(2);
    return result;
}

std::int64_t KxProfUndo::SwapProfileRecord(tagUNDORECORD* record, std::int64_t index)
{
    auto* entry = static_cast<ProfileEntry*>(record->pData);
    if (!entry || !m_plan) return -1;
    std::int64_t insertAt = static_cast<std::int64_t>(record->nPos);
    entry->profile = m_plan->SwapProfile(index, entry->profile, insertAt, entry->band);
    return static_cast<std::int64_t>(record->nPos);
}

std::int64_t KxProfUndo::ApplyRecord(tagUNDORECORD* record, bool undo)
{
    if (!record || !m_plan) return -1;
    // An insertion recorded with -1 and 4 is undone from slot 4 and redone from -1, where no
    // profile leaves the plan.
    if (record->nType == kProfileRecord) return SwapProfileRecord(record, undo ? record->nAfter : record->nBefore);
    if (record->nType != kLayoutFileRecord || !record->pData) return -1;
    const auto* entry = static_cast<const LayoutFileEntry*>(record->pData);
    m_plan->SetLayoutFile(static_cast<int>(undo ? record->nBefore : record->nAfter),
                          undo ? entry->oldName : entry->newName, 0);
    return static_cast<std::int64_t>(record->nPos);
}

std::int64_t KxProfUndo::UndoRecord(tagUNDORECORD* record, KxFeedback* /*progress*/)
{
    return ApplyRecord(record, true);
}

std::int64_t KxProfUndo::RedoRecord(tagUNDORECORD* record, KxFeedback* /*progress*/)
{
    return ApplyRecord(record, false);
}

void KxProfUndo::FreeRecord(tagUNDORECORD* record)
{
    if (!record) return;
    if (record->nType == kProfileRecord) {
        auto* entry = static_cast<ProfileEntry*>(record->pData);
        if (entry) delete entry->profile;
        delete entry;
    } else if (record->nType == kLayoutFileRecord) {
        delete static_cast<LayoutFileEntry*>(record->pData);
    } else {
        return;
    }
    // With the pointer null and the type 0, a second call on the same record ends in the last
    // branch and deletes nothing twice.
    record->pData = nullptr;
    record->nType = 0;
}

void KxProfUndo::SaveProfileRecord(std::uint64_t position, std::int64_t index, std::int64_t insertAt,
                                   KxProfile* old, const RemovedBand& band)
{
    auto entry = std::make_unique<ProfileEntry>();
    entry->profile = old;
    entry->band = band;
    SaveRecord(position, index, insertAt, entry.release(), kProfileRecord);
    AddSheetEvent();
}

void KxProfUndo::SaveLayoutFileRecord(const QString& oldName, const QString& newName, int newFlag)
{
    auto entry = std::make_unique<LayoutFileEntry>();
    entry->oldName = oldName;
    entry->newName = newName;
    // The 0 or 1 stored for the old name is the flag that an undo hands to SetLayoutFile.
    SaveRecord(0, oldName.isEmpty() ? 0 : 1, newFlag, entry.release(), kLayoutFileRecord);
    AddSheetEvent();
}

void KxProfUndo::AddSheetEvent()
{
    if (GetException()) return;
    if (m_depth > 0) {
        if (m_groupEvent) return;
        m_groupEvent = 1;
    }
    KxDrawSheet* sheet = m_plan ? m_plan->GetDrawSheet() : nullptr;
    if (sheet) KxProfileSet::ProfileSheetFaceOf(sheet)->AddProfileSheetUndoEvent(2);
}
