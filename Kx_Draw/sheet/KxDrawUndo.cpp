// KxDrawUndo: undo, redo and release of the record kinds of a drawing sheet.

#include "sheet/KxDrawUndo.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxPeephole.h"
#include "sheet/KxSlopeElements.h"
#include "transform/KxTransformation.h"

#include <QString>
#include <cstring>
#include <new>
#include <utility>

namespace
{
/// Undo and redo steps of this many records show a progress pane.
constexpr int kDrawUndoWaitThreshold = 100;

/// The parameter slots of a record block, before its element pointers.
constexpr std::int64_t kMoveSlots = 5;
// kUndoRotate and kUndoLayer have no constant here: their blocks start with n slots, one per
// element, so the element count itself serves as the offset of the pointers.
constexpr std::int64_t kScaleSlots = 2;
constexpr std::int64_t kRotateBaseSlots = 4;
// Three factors, three further values and two integers stored as doubles, in the order in which
// ScaleElement takes them.
constexpr std::int64_t kScaleBaseSlots = 8;
constexpr std::int64_t kTransformSlots = 3;

// A block is a row of slots the size of a double, in which numbers, pointers and integers share
// the same spacing. Offsets are therefore counted in slots, not bytes.
double* DrawUndoSlots(const tagUNDORECORD* record)
{
    return static_cast<double*>(record->pData);
}

/// Element pointer i behind `params` parameter slots of the block.
tagDRAWDESC* DrawUndoElement(const tagUNDORECORD* record, std::int64_t params, std::int64_t i)
{
    tagDRAWDESC* e = nullptr;
    // The slot holds the bytes of a pointer, so they are copied instead of being read as a double.
    // For a move record, element 2 lies in slot 5 + 2 = 7.
    std::memcpy(&e, DrawUndoSlots(record) + params + i, sizeof(e));
    return e;
}

/// The transformation held in the first slot of a transformation record.
KxTransformation* DrawUndoTransformation(const tagUNDORECORD* record)
{
    KxTransformation* t = nullptr;
    if (record->pData) std::memcpy(&t, record->pData, sizeof(t));
    return t;
}

/// An integer flag slot of a record block.
int DrawUndoFlag(const tagUNDORECORD* record, std::int64_t slot)
{
    std::int64_t flag = 0;
    // These flags are stored as 64-bit integers and must be read by their bytes. The flags of move
    // and scale records are stored as doubles and are cast instead; mixing up the two gives wrong
    // values.
    std::memcpy(&flag, DrawUndoSlots(record) + slot, sizeof(flag));
    return static_cast<int>(flag);
}

/// The kinds whose third value may hold a snapshot of their elements.
bool HasSnapshot(const tagUNDORECORD* record)
{
    switch (record->nType) {
    case kUndoMove:
    case kUndoScale:
    case kUndoRotate:
    case kUndoTransform:
    case kUndoRotateBase:
        // A zero in nAfter means that no snapshot exists, and the undo then computes the inverse
        // change. kUndoScaleBase is absent because its saved copies lie inside the block itself.
        return record->nAfter != 0 && record->pData;
    default:
        return false;
    }
}

/// The elements of a block for a loop (n in the second value).
std::int64_t DrawUndoCount(const tagUNDORECORD* record)
{
    // A record without a block counts as empty, so loops over it never touch the null slot
    // pointer. In replace and datum records nBefore holds a pointer, and the count must not be
    // used.
    return record->pData ? record->nBefore : 0;
}
} // namespace

// Builds an array of copies parallel to the elements, so copy i belongs to element i, and returns
// its address as an integer for a record's nAfter. The result is 0 when memory runs out, which
// HasSnapshot reads as no snapshot.
std::int64_t KxDrawUndo::MakeSnapshot(const std::vector<tagDRAWDESC*>& elements)
{
    auto* copies = static_cast<tagDRAWDESC**>(::operator new(sizeof(tagDRAWDESC*) * (elements.size() + 1), std::nothrow));
    if (!copies) return 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        copies[i] = KxDrawBase::CopyElement(elements[i], 0);
        if (elements[i] && !copies[i]) {
            // A partial snapshot would leave elements without their old state, so the copies made
            // before the failing one are released and none is kept.
            for (std::size_t j = 0; j < i; ++j)
                KxDrawBase::DeleteDrawItems(copies[j], 0);
            ::operator delete(copies);
            return 0;
        }
    }
    return reinterpret_cast<std::int64_t>(copies);
}

// Each element is restored in place from the copy of the same index. The copies stay with the
// record, so that an undo after a redo can use them again.
void KxDrawUndo::RestoreSnapshot(tagUNDORECORD* record, std::int64_t params, bool select)
{
    auto* const* copies = reinterpret_cast<tagDRAWDESC* const*>(record->nAfter);
    if (select) m_replays.dropSelection();
    for (std::int64_t i = 0; i < DrawUndoCount(record); ++i) {
        tagDRAWDESC* e = DrawUndoElement(record, params, i);
        if (!e) continue;
        m_replays.restore(e, copies[i]);
        if (select) m_replays.select(e);
        if (e->nType == kDrawSymbol) m_replays.freeSymbolSort();
    }
}

// Must run while the record still has its block: the number of copies comes from DrawUndoCount,
// which is 0 once pData is null, and the copies would then be lost.
void KxDrawUndo::FreeSnapshot(tagUNDORECORD* record)
{
    auto** copies = reinterpret_cast<tagDRAWDESC**>(record->nAfter);
    if (!copies) return;
    for (std::int64_t i = 0; i < DrawUndoCount(record); ++i)
        KxDrawBase::DeleteDrawItems(copies[i], 0);
    ::operator delete(copies);
    record->nAfter = 0;
}

KxDrawUndo::KxDrawUndo(KxDrawSheet* sheet, Replays replays)
    : KxUndoMemory(kDrawUndoWaitThreshold), m_pSheet(sheet), m_replays(std::move(replays))
{
}

KxDrawUndo::~KxDrawUndo()
{
    // The base destructor reaches only the base release; the element blocks need this one.
    Free();
}

int KxDrawUndo::StartGroup(std::int64_t size, std::uint64_t undoID)
{
    m_replays.startGroup();
    return KxUndoMemory::StartGroup(size, undoID);
}

int KxDrawUndo::CloseGroup()
{
    // The outermost group of an operation that ran without undo drops the whole history.
    const bool dropsHistory = GetException() && m_replays.groupDepth() == 1;
    // The group depth was read above while the group was still open; read after this call, it
    // could no longer tell the outermost group from an inner one.
    m_replays.closeGroup();
    const int result = KxUndoMemory::CloseGroup();
    if (dropsHistory && GetCount() == 0) m_replays.removeEvents(kUndoEventSheet);
    return result;
}

// In a replace record nPos is the predecessor, nBefore the element taken out and nAfter the one
// put in; either of the two may be null. For a pure insertion, undo takes out nAfter, puts nothing
// in and returns 0.
std::int64_t KxDrawUndo::SwapReplaceRecord(tagUNDORECORD* record, bool undo)
{
    auto* before = reinterpret_cast<tagDRAWDESC*>(record->nPos);
    auto* taken = reinterpret_cast<tagDRAWDESC*>(record->nBefore);
    auto* put = reinterpret_cast<tagDRAWDESC*>(record->nAfter);
    tagDRAWDESC* leaving = undo ? put : taken;
    tagDRAWDESC* entering = undo ? taken : put;
    m_replays.replace(before, leaving, entering);
    // pData follows the element that is now outside the list, because FreeRecord deletes exactly
    // that one. Without this update, releasing the record after an undo would delete an element
    // still in the list.
    record->pData = leaving;
    m_replays.invalidateBoxes();
    return reinterpret_cast<std::int64_t>(entering);
}

// Prefers a snapshot to the inverse change, since computing back can leave rounding differences.
// Only a replace record returns an element, the one that entered the list; the other kinds return
// 0.
std::int64_t KxDrawUndo::UndoRecord(tagUNDORECORD* record, KxFeedback*)
{
    if (!record) return 0;
    if (HasSnapshot(record)) {
        const std::int64_t n = DrawUndoCount(record);
        // The offset must match the layout of the kind. A rotate record of three elements has its
        // angles in slots 0 to 2 and its pointers in slots 3 to 5, hence n.
        const std::int64_t params = record->nType == kUndoMove        ? kMoveSlots
                                    : record->nType == kUndoScale     ? kScaleSlots
                                    : record->nType == kUndoRotate    ? n
                                    : record->nType == kUndoTransform ? kTransformSlots
                                                                      : kRotateBaseSlots;
        // The turn about a point leaves the selection as it is; the other changes select their elements.
        RestoreSnapshot(record, params, record->nType != kUndoRotateBase);
        m_replays.invalidateBoxes();
        return 0;
    }
    double* d = DrawUndoSlots(record);
    const std::int64_t n = DrawUndoCount(record);
    switch (record->nType) {
    case kUndoReplace:
        // Returns at once because the swap has already invalidated the boxes and its result has to
        // reach the caller.
        return SwapReplaceRecord(record, true);
    case kUndoMove:
        m_replays.dropSelection();
        for (std::int64_t i = 0; i < n; ++i)
            m_replays.move(DrawUndoElement(record, kMoveSlots, i), -d[0], -d[1], -d[2],
                                        static_cast<int>(d[3]), static_cast<int>(d[4]));
        break;
    case kUndoScale:
        // The inverse of a uniform scaling is its reciprocal: a stored factor of 4 is undone with
        // 0.25. The mode in nPos and the flag in slot 1 are the same in both directions.
        m_replays.dropSelection();
        for (std::int64_t i = 0; i < n; ++i)
            m_replays.scale(DrawUndoElement(record, kScaleSlots, i), static_cast<int>(record->nPos),
                                         1.0 / d[0], static_cast<int>(d[1]));
        break;
    case kUndoRotate:
        m_replays.dropSelection();
        for (std::int64_t i = 0; i < n; ++i)
            m_replays.rotateOwn(DrawUndoElement(record, n, i), static_cast<int>(record->nPos), -d[i]);
        break;
    case kUndoScaleBase:
        UndoScaleBaseRecord(record);
        break;
    case kUndoTransform:
        UndoTransformRecord(record);
        break;
    case kUndoPeephole:
        m_replays.swapPeephole(record);
        break;
    case kUndoLayer:
        // The first n slots hold the layer each element had before, since these may differ; redo
        // needs just the one new layer in nPos.
        for (std::int64_t i = 0; i < n; ++i) {
            KxLayer* previous = nullptr;
            std::memcpy(&previous, d + i, sizeof(previous));
            DrawUndoElement(record, n, i)->pLayer = previous;
        }
        break;
    case kUndoRotateBase:
        for (std::int64_t i = 0; i < n; ++i) {
            m_replays.rotate(DrawUndoElement(record, kRotateBaseSlots, i), d[0], d[1], -d[2],
                                          static_cast<int>(d[3]));
        }
        break;
    case kUndoTranslate:
        m_replays.transElements(d);
        break;
    case kUndoTransParams:
        m_replays.swapTransParams(record, true);
        break;
    case kUndoDatum:
        m_replays.swapDatum(record, true);
        break;
    default:
        break;
    }
    m_replays.invalidateBoxes();
    return 0;
}

// Repeats the change from the stored parameters and never reads a snapshot, which holds only the
// state before the change. The parameters must therefore stay in the block even when undo does not
// need them.
std::int64_t KxDrawUndo::RedoRecord(tagUNDORECORD* record, KxFeedback*)
{
    if (!record) return 0;
    double* d = DrawUndoSlots(record);
    const std::int64_t n = DrawUndoCount(record);
    switch (record->nType) {
    case kUndoReplace:
        return SwapReplaceRecord(record, false);
    case kUndoMove:
        m_replays.dropSelection();
        for (std::int64_t i = 0; i < n; ++i)
            m_replays.move(DrawUndoElement(record, kMoveSlots, i), d[0], d[1], d[2],
                                        static_cast<int>(d[3]), static_cast<int>(d[4]));
        break;
    case kUndoScale:
        m_replays.dropSelection();
        for (std::int64_t i = 0; i < n; ++i)
            m_replays.scale(DrawUndoElement(record, kScaleSlots, i), static_cast<int>(record->nPos), d[0],
                                         static_cast<int>(d[1]));
        break;
    case kUndoRotate:
        m_replays.dropSelection();
        for (std::int64_t i = 0; i < n; ++i)
            m_replays.rotateOwn(DrawUndoElement(record, n, i), static_cast<int>(record->nPos), d[i]);
        break;
    case kUndoScaleBase:
        RedoScaleBaseRecord(record);
        break;
    case kUndoTransform:
        // The stored transformation is applied as it is; a record without one leaves the elements
        // unchanged.
        if (const KxTransformation* t = DrawUndoTransformation(record)) TransformRecordElements(record, *t);
        break;
    case kUndoPeephole:
        m_replays.swapPeephole(record);
        break;
    case kUndoLayer:
        for (std::int64_t i = 0; i < n; ++i)
            DrawUndoElement(record, n, i)->pLayer = reinterpret_cast<KxLayer*>(record->nPos);
        break;
    case kUndoRotateBase:
        for (std::int64_t i = 0; i < n; ++i)
            m_replays.rotate(DrawUndoElement(record, kRotateBaseSlots, i), d[0], d[1], d[2],
                                          static_cast<int>(d[3]));
        break;
    case kUndoTranslate:
        m_replays.transElements(d);
        break;
    case kUndoTransParams:
        m_replays.swapTransParams(record, false);
        break;
    case kUndoDatum:
        m_replays.swapDatum(record, false);
        break;
    default:
        break;
    }
    m_replays.invalidateBoxes();
    return 0;
}

// Releases what the record owns, which depends on its kind: the same field can be a number, a
// borrowed pointer or an owned object. Elements and layers named in a block are borrowed and are
// not deleted here.
void KxDrawUndo::FreeRecord(tagUNDORECORD* record)
{
    if (!record) return;
    switch (record->nType) {
    case kUndoReplace:
        // The element outside the list: its attachment was released when it left the list.
        KxDrawBase::DeleteDrawItems(static_cast<tagDRAWDESC*>(record->pData), 0);
        break;
    case kUndoPeephole:
        delete static_cast<KxPeephole*>(record->pData);
        break;
    case kUndoTransParams:
        ::operator delete(reinterpret_cast<void*>(record->nAfter));
        record->nAfter = 0;
        ::operator delete(record->pData);
        break;
    case kUndoDatum:
        delete reinterpret_cast<QString*>(record->nPos);
        delete reinterpret_cast<QString*>(record->nBefore);
        delete reinterpret_cast<QString*>(record->nAfter);
        delete static_cast<QString*>(record->pData);
        // Cleared so that a second release finds null pointers, for which delete does nothing.
        record->nPos = 0;
        record->nBefore = 0;
        record->nAfter = 0;
        break;
    case kUndoScaleBase:
        // nBefore counts pointers here, two per element: the live element and then its saved copy.
        // With nBefore = 6 the copies at 1, 3 and 5 are deleted, and the elements at 0, 2 and 4
        // are left alone.
        for (std::int64_t i = 0; i < DrawUndoCount(record) / 2; ++i)
            KxDrawBase::DeleteDrawItems(DrawUndoElement(record, kScaleBaseSlots, 2 * i + 1), 0);
        ::operator delete(record->pData);
        break;
    case kUndoTransform:
        // The snapshot and the transformation go first, because both are reached through the block
        // that is released last.
        FreeSnapshot(record);
        delete DrawUndoTransformation(record);
        ::operator delete(record->pData);
        break;
    case kUndoMove:
    case kUndoScale:
    case kUndoRotate:
    case kUndoRotateBase:
        FreeSnapshot(record);
        ::operator delete(record->pData);
        break;
    case kUndoLayer:
    case kUndoTranslate:
        ::operator delete(record->pData);
        break;
    default:
        // An unknown kind keeps its pData, as nothing here knows how to release it.
        return;
    }
    record->pData = nullptr;
}

void KxDrawUndo::UndoScaleBaseRecord(tagUNDORECORD* record)
{
    const double* d = DrawUndoSlots(record);
    m_replays.dropSelection();
    for (std::int64_t i = 0; i < DrawUndoCount(record) / 2; ++i) {
        // Pair i starts at slot 8 + 2 * i, so the second element is in slot 10 and its saved copy
        // in slot 11.
        tagDRAWDESC* e = DrawUndoElement(record, kScaleBaseSlots, 2 * i);
        // The saved record brings back what unequal scaling dropped (arcs); the inverse scaling is the fallback.
        if (const tagDRAWDESC* saved = DrawUndoElement(record, kScaleBaseSlots, 2 * i + 1))
            m_replays.restore(e, saved);
        else if (e)
            KxDrawBase::ScaleElement(e, 1.0 / d[0], 1.0 / d[1], 1.0 / d[2], d[3], d[4], d[5], static_cast<int>(d[6]),
                                     static_cast<int>(d[7]));
        if (!e) continue;
        m_replays.select(e);
        if (e->nType == kDrawSymbol) m_replays.freeSymbolSort();
    }
}

void KxDrawUndo::RedoScaleBaseRecord(tagUNDORECORD* record)
{
    const double* d = DrawUndoSlots(record);
    m_replays.dropSelection();
    for (std::int64_t i = 0; i < DrawUndoCount(record) / 2; ++i) {
        tagDRAWDESC* e = DrawUndoElement(record, kScaleBaseSlots, 2 * i);
        if (!e) continue;
        // Slopes have their own scaling, which takes the factors, the three values after them and
        // the flag in slot 7, but not the one in slot 6.
        if (e->nType == kDrawSlope)
            KxSlopeElements::ScaleSlope(e, d[0], d[1], d[2], d[3], d[4], d[5], static_cast<int>(d[7]));
        else
            KxDrawBase::ScaleElement(e, d[0], d[1], d[2], d[3], d[4], d[5], static_cast<int>(d[6]),
                                     static_cast<int>(d[7]));
        m_replays.select(e);
        if (e->nType == kDrawSymbol) m_replays.freeSymbolSort();
    }
}

void KxDrawUndo::UndoTransformRecord(tagUNDORECORD* record)
{
    const KxTransformation* stored = DrawUndoTransformation(record);
    if (!stored) return;
    // The inversion works on a copy, because redo needs the stored transformation in its forward
    // form. This path is taken only for records without a snapshot.
    KxTransformation inverse(*stored);
    // A singular transformation has no inverse: the elements stay as they are.
    if (inverse.Invert()) TransformRecordElements(record, inverse);
}

// Serves both directions: redo passes the stored transformation and undo its inverse, while the
// two flags and the elements come from the record either way.
void KxDrawUndo::TransformRecordElements(tagUNDORECORD* record, const KxTransformation& t)
{
    const int fixedImages = DrawUndoFlag(record, 1);
    const int orientation = DrawUndoFlag(record, 2);
    m_replays.dropSelection();
    for (std::int64_t i = 0; i < DrawUndoCount(record); ++i) {
        tagDRAWDESC* e = DrawUndoElement(record, kTransformSlots, i);
        if (!e) continue;
        m_replays.transform(e, t, fixedImages, orientation);
        m_replays.select(e);
        if (e->nType == kDrawSymbol) m_replays.freeSymbolSort();
    }
}

// Keeps records usable when an element is exchanged for another: a later undo would otherwise look
// for its place behind an element that is gone. Returns the number of records changed.
std::int64_t KxDrawUndo::UpdatePrevPointer(const tagDRAWDESC* oldElement, tagDRAWDESC* newElement)
{
    std::int64_t changed = 0;
    const auto oldValue = reinterpret_cast<std::uint64_t>(oldElement);
    for (std::int64_t i = 0; i < GetCount(); ++i) {
        tagUNDORECORD* record = GetRecord(i);
        // The kind is checked first because nPos means something else in other records, such as a
        // mode for scaling, a layer or a string, and a value that happens to be equal must not be
        // overwritten.
        if ((record->nType == kUndoReplace || record->nType == kUndoPeephole) && record->nPos == oldValue) {
            record->nPos = reinterpret_cast<std::uint64_t>(newElement);
            ++changed;
        }
    }
    return changed;
}
