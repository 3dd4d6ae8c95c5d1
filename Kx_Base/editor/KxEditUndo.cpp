#include "editor/KxEditUndo.h"

#include "editor/KxEditBase.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

KxEditUndo::KxEditUndo(KxEditBase& buffer) : KxUndoMemory(100), m_buffer(buffer)
{
    SetGroupSize(10000);
}

KxEditUndo::~KxEditUndo()
{
    Free();
}

namespace kxeditundo
{
/// The former characters are the new ones (blanks when text is null).
bool SameText(const char16_t* former, const char16_t* text, std::int64_t count)
{
    if (text) return std::memcmp(former, text, static_cast<size_t>(count) * sizeof(char16_t)) == 0;
    return std::all_of(former, former + count, [](char16_t c) { return c == u' '; });
}
} // namespace kxeditundo

void KxEditUndo::SaveReplacement(std::int64_t start, std::int64_t end, const char16_t* text, std::int64_t count)
{
    const std::int64_t removed = end - start;
    if (removed == 0 && count == 0) return;
    if (removed <= 1 && count <= 1) {
        SaveSingleChar(start, removed, text, count);
        return;
    }
    // The former text is read straight into the record's block: a replacement of a whole large text copies it once.
    const size_t bytes = static_cast<size_t>(removed + count) * sizeof(char16_t);
    auto* block = static_cast<char16_t*>(::operator new(bytes, std::nothrow));
    if (!block) {
        Clear(1);
        return;
    }
    m_buffer.GetText(start, block, removed);
    if (removed == count && kxeditundo::SameText(block, text, count)) {
        ::operator delete(block);
        return;
    }
    if (text)
        std::memcpy(block + removed, text, static_cast<size_t>(count) * sizeof(char16_t));
    else
        std::fill(block + removed, block + removed + count, u' ');
    SaveRecord(static_cast<std::uint64_t>(start), removed, count, block, kBlock);
}

void KxEditUndo::SaveSingleChar(std::int64_t start, std::int64_t removed, const char16_t* text, std::int64_t count)
{
    char16_t former = 0;
    m_buffer.GetText(start, &former, removed);
    if (removed == count && kxeditundo::SameText(&former, text, count)) return;
    const std::uintptr_t before = removed ? former : 0;
    const std::uintptr_t after = count ? (text ? text[0] : u' ') : 0;
    SaveRecord(static_cast<std::uint64_t>(start), removed, count, reinterpret_cast<void*>(before | (after << 16)),
               kSingleChar);
}

namespace kxeditundo
{
bool IsReplaceListKind(unsigned kind)
{
    return kind == KxEditUndo::kReplaceAll || kind == KxEditUndo::kLineEndsToChar ||
           kind == KxEditUndo::kInsertColumn || kind == KxEditUndo::kTabsToBlanks ||
           kind == KxEditUndo::kBlanksToTabs || kind == KxEditUndo::kDeleteColumn || kind == KxEditUndo::kPadLines ||
           kind == KxEditUndo::kCutLines || kind == KxEditUndo::kBlankOver || kind == KxEditUndo::kBlankUpper ||
           kind == KxEditUndo::kCharToLineEnds;
}
} // namespace kxeditundo

std::int64_t KxEditUndo::Apply(const tagUNDORECORD& record, bool undo)
{
    const auto pos = static_cast<std::int64_t>(record.nPos);
    const std::int64_t removed = record.nBefore;
    const std::int64_t inserted = record.nAfter;
    char16_t pair[2] = {};
    const char16_t* before = nullptr;
    const char16_t* after = nullptr;
    if (record.nType == kSingleChar) {
        const auto packed = reinterpret_cast<std::uintptr_t>(record.pData);
        pair[0] = static_cast<char16_t>(packed & 0xFFFF);
        pair[1] = static_cast<char16_t>((packed >> 16) & 0xFFFF);
        before = pair;
        after = pair + 1;
    } else if (record.nType == kTrace) {
        m_buffer.Marks().SetLineMark(removed, undo ? 0 : 1);
        return pos;
    } else if (record.nType == kDroppedMarks) {
        if (undo) m_buffer.Marks().RestoreDropped(*static_cast<const KxEditDroppedMarks*>(record.pData));
        return pos;
    } else if (record.nType == kChangeCase || record.nType == kZerosBlanks) {
        const auto& list = *static_cast<const KxEditPositionList*>(record.pData);
        m_buffer.ApplyPositions(record.nType, list.positions, undo ? 1 - list.flag : list.flag);
        return list.positions.empty() ? -1 : list.positions.front();
    } else if (record.nType == kLineOrder) {
        return m_buffer.ApplyLineOrder(*static_cast<const KxEditLineOrder*>(record.pData), undo ? 0 : 1);
    } else if (kxeditundo::IsReplaceListKind(record.nType)) {
        return m_buffer.ApplyReplaceList(*static_cast<KxEditReplaceList*>(record.pData), undo ? 0 : 1, nullptr);
    } else if (record.nType == kBlock) {
        before = static_cast<const char16_t*>(record.pData);
        after = before + removed;
    } else {
        return -1;
    }
    if (undo) {
        m_buffer.ReplaceRange(pos, pos + inserted, before, removed, 0);
        return pos;
    }
    m_buffer.ReplaceRange(pos, pos + removed, after, inserted, 0);
    return pos + inserted;
}

std::int64_t KxEditUndo::UndoRecord(tagUNDORECORD* record, KxFeedback*)
{
    return Apply(*record, true);
}

std::int64_t KxEditUndo::RedoRecord(tagUNDORECORD* record, KxFeedback*)
{
    return Apply(*record, false);
}

void KxEditUndo::FreeRecord(tagUNDORECORD* record)
{
    if (!record) return;
    // The lists are objects whose vectors and texts own memory of their own; a block of text is raw memory.
    if (record->nType == kChangeCase || record->nType == kZerosBlanks)
        delete static_cast<KxEditPositionList*>(record->pData);
    else if (kxeditundo::IsReplaceListKind(record->nType))
        delete static_cast<KxEditReplaceList*>(record->pData);
    else if (record->nType == kLineOrder)
        delete static_cast<KxEditLineOrder*>(record->pData);
    else if (record->nType == kDroppedMarks)
        delete static_cast<KxEditDroppedMarks*>(record->pData);
    else if (record->nType == kBlock)
        ::operator delete(record->pData);
    record->pData = nullptr;
    record->nType = 0;
}

void KxEditUndo::SavePositions(KxEditPositionList* list, unsigned kind)
{
    const auto first = list->positions.empty() ? 0 : list->positions.front();
    SaveRecord(static_cast<std::uint64_t>(first), static_cast<std::int64_t>(list->positions.size()), list->flag, list,
               kind);
}

void KxEditUndo::SaveReplaceAll(KxEditReplaceList* list, unsigned kind)
{
    const auto count = static_cast<std::uint64_t>(list->positions.size());
    const auto searchLength = list->lengths.empty() ? 0 : list->lengths.front();
    SaveRecord(count, searchLength, static_cast<std::int64_t>(list->replacement.size()), list, kind);
}

void KxEditUndo::SaveDroppedMarks(std::int64_t pos, KxEditDroppedMarks* dropped)
{
    SaveRecord(static_cast<std::uint64_t>(pos), static_cast<std::int64_t>(dropped->lineMarks.size()),
               static_cast<std::int64_t>(dropped->bookMarks.size()), dropped, kDroppedMarks);
}

void KxEditUndo::SaveLineOrder(std::int64_t pos, KxEditLineOrder* order)
{
    const auto count = static_cast<std::int64_t>(order->source.size());
    SaveRecord(static_cast<std::uint64_t>(pos), count, count, order, kLineOrder);
}
