// KxListUndo: row descriptors replaced, inserted and removed through the undo memory.

#include "list/ui/KxListUndo.h"

#include "framework/ui/KxWaitPaneFeedback.h"
#include "list/ui/KxListCore.h"
#include "platform/KxListViewCtrl.h"

namespace
{
tagITEMDESC* DescOf(kxw::LPARAM data)
{
    return reinterpret_cast<tagITEMDESC*>(data);
}
} // namespace

KxListUndo::KxListUndo(kxw::ListViewCtrl* list)
    : KxUndoMemory(kWaitThreshold), m_pList(list)
{
}

KxListUndo::~KxListUndo()
{
    // The base destructor reaches only the base release; the descriptors need this one.
    Free();
}

tagITEMDESC* KxListUndo::Apply(std::uint64_t pos, bool before, bool after, tagITEMDESC* data, bool& done)
{
    done = false;
    const int row = pos < std::uint64_t(m_pList->GetItemCount()) + (before ? 0 : 1) ? int(pos) : -1;
    if (row < 0)
        return data;
    if (before) {
        tagITEMDESC* old = DescOf(m_pList->GetItemData(row));
        done = after ? m_pList->SetItemData(row, reinterpret_cast<kxw::LPARAM>(data)) : m_pList->DeleteItem(row);
        return done ? old : data;
    }
    kxw::LVITEM item;
    item.mask = kxw::LVIF_TEXT | kxw::LVIF_PARAM;
    item.iItem = row;
    item.textCallback = true;
    item.lParam = reinterpret_cast<kxw::LPARAM>(data);
    done = m_pList->InsertItem(item) >= 0;
    return done ? nullptr : data;
}

tagITEMDESC* KxListUndo::ChangeItem(std::uint64_t pos, int before, int after, tagITEMDESC* data, int save)
{
    bool done = false;
    tagITEMDESC* left = Apply(pos, before != 0, after != 0, data, done);
    if (!save)
        return left;
    if (!done) {
        delete data;
        return nullptr;
    }
    SaveRecord(pos, before ? 1 : 0, after ? 1 : 0, left, 0);
    return left;
}

std::int64_t KxListUndo::UndoRecord(tagUNDORECORD* record, KxFeedback*)
{
    bool done = false;
    record->pData = Apply(record->nPos, record->nAfter != 0, record->nBefore != 0, static_cast<tagITEMDESC*>(record->pData), done);
    return std::int64_t(record->nPos);
}

std::int64_t KxListUndo::RedoRecord(tagUNDORECORD* record, KxFeedback*)
{
    bool done = false;
    record->pData = Apply(record->nPos, record->nBefore != 0, record->nAfter != 0, static_cast<tagITEMDESC*>(record->pData), done);
    return std::int64_t(record->nPos);
}

std::unique_ptr<KxFeedback> KxListUndo::MakeStepFeedback(unsigned titleId)
{
    return std::make_unique<KxWaitPaneFeedback>(titleId);
}

void KxListUndo::FreeRecord(tagUNDORECORD* record)
{
    if (!record)
        return;
    delete static_cast<tagITEMDESC*>(record->pData);
    record->pData = nullptr;
}
