// KxSheetUndo: the edit lock, the replace primitive and the undo events of a sheet.

#include "sheet/KxSheetUndo.h"

#include "sheet/KxSlopeElements.h"

#include "drawing/KxDrawImages.h"
#include "drawing/KxPeephole.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxPoint.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxDrawUndo.h"
#include "api/KxProfileSet.h"
#include "transform/KxTransformation.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace
{
/// A group announced with more single steps asks whether it is to be undoable.
constexpr std::int64_t kSheetUndoGroupSize = 5000;
constexpr unsigned kSheetUndoLockedText = 12464;

/// Locked elements are left as they are.
QString SheetUndoLockedText()
{
    return kxframework::Text(kSheetUndoLockedText);
}
} // namespace

// The callbacks capture this, so the undo memory replays only into the sheet that made it. They
// are wired to the low-level changes below and not to EditReplace, which would write new records
// and events while old ones are being replayed; for the same reason Replace gets record 0 here.
KxSheetUndo::KxSheetUndo()
{
    KxDrawUndo::Replays& r = m_undoReplays;
    r.dropSelection = [this] { DropSelection(); };
    r.select = [this](tagDRAWDESC* e) { SelectForReplace(e); };
    r.invalidateBoxes = [this] { InvalidateMinMax(); };
    r.freeSymbolSort = [this] { FreeSymbolSort(); };
    r.replace = [this](tagDRAWDESC* before, tagDRAWDESC* taken, tagDRAWDESC* put) { Replace(before, taken, put, 0); };
    r.restore = [this](tagDRAWDESC* e, const tagDRAWDESC* saved) { RestoreRecordElement(e, saved); };
    r.move = [this](tagDRAWDESC* e, double dx, double dy, double dz, int fixedImages, int textAnchor) {
        MoveRecordElement(e, dx, dy, dz, fixedImages, textAnchor);
    };
    r.scale = [this](tagDRAWDESC* e, int selector, double factor, int fixedImages) {
        ScaleRecordElement(e, selector, factor, fixedImages);
    };
    r.rotate = [this](tagDRAWDESC* e, double cx, double cy, double angle, int orientation) {
        RotateRecordElement(e, cx, cy, angle, orientation);
    };
    r.rotateOwn = [this](tagDRAWDESC* e, int selector, double angle) { RotateOwnRecordElement(e, selector, angle); };
    r.transform = [this](tagDRAWDESC* e, const KxTransformation& t, int fixedImages, int orientation) {
        TransformRecordElement(e, t, fixedImages, orientation);
    };
    r.swapPeephole = [this](tagUNDORECORD* record) { SwapPeepholeRecord(record); };
    r.startGroup = [this] { StartUndoGroup(); };
    r.groupDepth = [this] { return m_nGroupDepth; };
    r.closeGroup = [this] { CloseUndoGroup(); };
    r.removeEvents = [this](unsigned kind) { RemoveUndoEvents(kind); };
}

// Members are destroyed in reverse order of declaration, so the undo memory goes before the
// callbacks in m_undoReplays it was built with. Keep m_pUndo declared after m_undoReplays.
KxSheetUndo::~KxSheetUndo() = default;

// ---- Edit lock and element locks ------------------------------------------------------------------------

int KxSheetUndo::LockEdit(int lock)
{
    // The lock is a plain value and does not count nesting. A caller that may run inside another
    // lock has to put the returned value back: with the lock at 1, LockEdit(1) returns 1, and
    // writing 0 afterwards would release the outer lock too early.
    const int previous = m_bEditLock;
    m_bEditLock = lock;
    return previous;
}

// Refusal is the exception here: a sheet of another type, a missing layout, a null element or an
// element without a layer all give 1. Only inside a plan-frame design does the layer name decide.
int KxSheetUndo::CanEdit(const tagDRAWDESC* e, int report, KxFeedback& feedback) const
{
    if (m_nType != kSheetPlanFrame || !GetFrameLayout() || !e || !e->pLayer || !m_pLayers) return 1;
    const QString& layer = e->pLayer->GetName();
    // A result other than 0 means the names differ, so the element is free once it matches neither
    // the frame layer nor the grid layer.
    if (m_pLayers->CompareKeys(layer, kxsheet::Text(kxsheet::kFrameLayer)) != 0 &&
        m_pLayers->CompareKeys(layer, kxsheet::Text(kxsheet::kGridLayer)) != 0)
        return 1;
    if (report)
        feedback.Ask(kxsheet::kModule, kxsheet::kFrameDesignHelp, kxsheet::kFrameDesignPicture, 0, QStringLiteral("%s"),
                     kxsheet::Text(kxsheet::kFrameDesignNote));
    return 0;
}

// ---- Element exchange -------------------------------------------------------------------------------------

void KxSheetUndo::EditReplace(tagDRAWDESC* before, tagDRAWDESC* taken, tagDRAWDESC* put, int record)
{
    // The test comes before any link is touched, so a locked sheet gets neither a list change nor
    // a record. The caller is not told, which is why DeleteElement tests the lock itself before it
    // reports success.
    if (m_bEditLock) return;
    Replace(before, taken, put, record);
    // Replace only takes the leaving element out of the selection; selecting the new one is left
    // to this method.
    if (put) SelectForReplace(put);
    // Replace has already written the record. The event added here tells EditUndo that the next
    // step lies in the sheet's memory and not in the profile's, so a record without its event
    // would put the two histories out of step.
    if (record) {
        AddUndoEvent(kUndoEventSheet);
        KxProfileSet* profile = GetProfileSet();
        if (profile && profile->HasPtrStatus()) profile->PtrToMem();
    }
    InvalidateMinMax();
}

// The element before the place has to be the real predecessor of the taken one, since it is linked
// without a check. With the list A, B, C, taking B without a successor links A to C both ways;
// putting X for B links A to X and X to C. A null neighbour moves m_pFirst or m_pLast instead.
void KxSheetUndo::Replace(tagDRAWDESC* before, tagDRAWDESC* taken, tagDRAWDESC* put, int record)
{
    if (!taken && !put) return;
    if (taken) {
        tagDRAWDESC* next = taken->pNext;
        tagDRAWDESC* afterBefore = put ? put : next;
        tagDRAWDESC* beforeNext = put ? put : before;
        if (before)
            before->pNext = afterBefore;
        else
            m_pFirst = afterBefore;
        if (next)
            next->pPrev = beforeNext;
        else
            m_pLast = beforeNext;
        if (put) {
            put->pPrev = before;
            put->pNext = next;
        }
        // An element outside the list keeps no links into it.
        taken->pNext = nullptr;
        taken->pPrev = nullptr;
        // When both elements use the same resource, the attachment simply passes from one to the
        // other. Otherwise the old one is released and the new one taken, so that each listed
        // element accounts for its own.
        if (!put || put->pResource != taken->pResource) {
            DeleteAttachment(taken);
            if (put) AddAttachment(put);
        }
        // The selection holds plain pointers, so an element outside the list must not stay in it.
        UnselectForReplace(taken);
        // The symbol order is dropped when a symbol leaves as well as when one enters, since
        // either makes it stale.
        if (taken->nType == kDrawSymbol || (put && put->nType == kDrawSymbol)) FreeSymbolSort();
    } else {
        put->pPrev = before;
        // The successor is read before the predecessor is relinked below; the other way round, the
        // new element would become its own successor.
        put->pNext = before ? before->pNext : m_pFirst;
        if (put->pNext)
            put->pNext->pPrev = put;
        else
            m_pLast = put;
        if (before)
            before->pNext = put;
        else
            m_pFirst = put;
        AddAttachment(put);
        if (put->nType == kDrawSymbol) FreeSymbolSort();
    }
    // Replays stop here: they move elements between list and history without adding to it.
    if (!record) return;
    // The record keeps the addresses themselves, so an element it names must not be moved in
    // memory without telling the undo memory, see UpdateUndoPointers.
    if (KxDrawUndo* undo = GetUndo(1))
        undo->SaveRecord(reinterpret_cast<std::uint64_t>(before), reinterpret_cast<std::int64_t>(taken),
                         reinterpret_cast<std::int64_t>(put), taken, kUndoReplace);
}

int KxSheetUndo::DeleteElement(tagDRAWDESC* e)
{
    if (!e || m_bEditLock || IsLockedItem(e)) return 0;
    // This has to happen while the element is still in the list and before the record takes it
    // over.
    if (e->nType == kDrawWMS) SetWMSPersistent(e, 0);
    EditReplace(e->pPrev, e, nullptr, 1);
    return 1;
}

// An empty sheet counts as success and opens no group.
int KxSheetUndo::DeleteAll(KxFeedback& feedback)
{
    KxDrawUndo* undo = GetUndo(1);
    if (!undo) return 0;
    if (!m_pFirst) return 1;
    // The feedback is lent only for the question StartGroup may ask and is taken back on both
    // outcomes, so the undo memory keeps no pointer to an object of the caller.
    undo->SetFeedback(&feedback);
    const int go = undo->StartGroup(GetElementCount(nullptr, 1), 0);
    undo->SetFeedback(nullptr);
    if (!go) return 0;
    for (tagDRAWDESC* e = m_pFirst; e;) {
        // The successor is fetched first because Replace clears the links of the element it takes
        // out.
        tagDRAWDESC* next = e->pNext;
        if (!IsLockedItem(e)) EditReplace(e->pPrev, e, nullptr, 1);
        e = next;
    }
    undo->CloseGroup();
    return 1;
}

// ---- Undo memory and events -------------------------------------------------------------------------------

KxDrawUndo* KxSheetUndo::GetUndo(int create)
{
    // Without create this is a pure query and may give null. Callers that only pass on a state,
    // such as ClearUndo and SetModified, look at m_pUndo directly and so do not make a memory just
    // for that.
    if (!m_pUndo && create) {
        m_pUndo = std::make_unique<KxDrawUndo>(&Sheet(), m_undoReplays);
        m_pUndo->SetGroupSize(kSheetUndoGroupSize);
    }
    return m_pUndo.get();
}

// Only the outermost start clears the group's event flag. An inner group therefore shares the
// event of the outer one, and the whole nest is undone as one step.
int KxSheetUndo::StartUndoGroup()
{
    if (!GetUndo(1)) return 0;
    if (m_nGroupDepth == 0) m_bGroupEvent = 0;
    ++m_nGroupDepth;
    return 1;
}

// The depth stops at 0, so a surplus close cannot make it negative and upset the next group.
int KxSheetUndo::CloseUndoGroup()
{
    if (!GetUndo(1)) return 0;
    if (m_nGroupDepth > 0) --m_nGroupDepth;
    if (m_nGroupDepth == 0) m_bGroupEvent = 0;
    return 1;
}

// Each call counts as a change, even when the group already has its event. Removing 300 elements
// in one group thus raises the change count by 300 but appends one event.
std::int64_t KxSheetUndo::AddUndoEvent(unsigned kind)
{
    ++m_nChangeCount;
    if (m_nGroupDepth > 0) {
        if (m_bGroupEvent) return m_nEventPos;
        m_bGroupEvent = 1;
    }
    // The array is cut to the new position before the event is added, which drops the redo part.
    // With five events and position 2, the position becomes 3, events 0 to 2 stay and the new one
    // lands at index 3.
    ++m_nEventPos;
    m_arrUndoEvents.SetSize(m_nEventPos);
    m_arrUndoEvents.Add(static_cast<std::uint64_t>(kind));
    return m_nEventPos;
}

// The position is the index of the last event done, -1 when there is none. With three events and
// position 1, undo looks at index 1 and redo at index 2. Since 0 stands for no event, an event
// kind must not be 0.
unsigned KxSheetUndo::GetUndoType(int undo) const
{
    const std::int64_t index = undo ? m_nEventPos : m_nEventPos + 1;
    if (index < 0 || index >= m_arrUndoEvents.GetSize()) return 0;
    return static_cast<unsigned>(m_arrUndoEvents[index]);
}

void KxSheetUndo::RemoveUndoEvents(unsigned kind)
{
    // Walking from the end keeps the indexes still to be visited valid while entries are removed.
    for (std::int64_t i = m_arrUndoEvents.GetSize() - 1; i >= 0; --i) {
        if (m_arrUndoEvents[i] == kind) m_arrUndoEvents.RemoveAt(i);
    }
    m_nEventPos = m_arrUndoEvents.GetSize() - 1;
}

int KxSheetUndo::CanUndo() const
{
    return m_nEventPos >= 0 ? 1 : 0;
}

int KxSheetUndo::CanRedo() const
{
    return m_nEventPos < m_arrUndoEvents.GetSize() - 1 ? 1 : 0;
}

std::int64_t KxSheetUndo::Undo()
{
    return GetUndo(1)->Undo();
}

std::int64_t KxSheetUndo::Redo()
{
    return GetUndo(1)->Redo();
}

// The kind of the event at the position chooses which of the two memories takes the step. The
// position then moves back by one, so the same event becomes the next one to redo.
int KxSheetUndo::EditUndo(double* x, double* y)
{
    // Records own the elements outside the list only while list and history agree: a task dialog that
    // previews on a locked sheet must end first.
    if (m_bEditLock) return 0;
    if (GetUndoType(1)) ++m_nChangeCount;
    switch (GetUndoType(1)) {
    case kUndoEventSheet: {
        --m_nEventPos;
        const std::int64_t result = Undo();
        // Only a positive result is the address of an element; with 0 or -1 there is no point to
        // report, and x and y stay as they were.
        if (result <= 0) return 0;
        GetElementCoords(reinterpret_cast<const tagDRAWDESC*>(result), x, y, nullptr);
        InvalidateMinMax();
        return 1;
    }
    case kUndoEventProfile:
        if (KxProfileSet* profile = GetProfileSet()) profile->Undo();
        InvalidateMinMax();
        --m_nEventPos;
        // The 0 says only that there is no element position to show; the profile step has been
        // taken.
        return 0;
    default:
        return 0;
    }
}

// Mirrors EditUndo, but looks one place beyond the position and moves forward to it.
int KxSheetUndo::EditRedo(double* x, double* y)
{
    if (m_bEditLock) return 0;
    if (GetUndoType(0)) ++m_nChangeCount;
    switch (GetUndoType(0)) {
    case kUndoEventSheet: {
        ++m_nEventPos;
        const std::int64_t result = Redo();
        if (result <= 0) return 0;
        GetElementCoords(reinterpret_cast<const tagDRAWDESC*>(result), x, y, nullptr);
        InvalidateMinMax();
        return 1;
    }
    case kUndoEventProfile:
        // The position advances only when the profile really has a step to redo, otherwise the
        // event stays ahead.
        if (KxProfileSet* profile = GetProfileSet(); profile && profile->CanRedo()) {
            profile->Redo();
            InvalidateMinMax();
            ++m_nEventPos;
        }
        return 0;
    default:
        return 0;
    }
}

int KxSheetUndo::ClearUndo(int ask, KxFeedback& feedback)
{
    // Steps that can only be redone are dropped without a question: their records would be stale too.
    if (!CanUndo() && !CanRedo()) return 1;
    // Only the answer 1 goes on; any other leaves both histories untouched.
    if (ask && CanUndo() &&
        feedback.Ask(kxsheet::kModule, 0, kxsheet::kClearUndoPicture, 0, QStringLiteral("%s"),
                     kxsheet::Text(kxsheet::kClearUndoQuestion)) != 1)
        return 0;
    // Both memories are emptied together with the event list, because the list is the only thing
    // that orders their steps. The open group state is reset too, so the next event starts at
    // index 0.
    if (m_pUndo) m_pUndo->Clear(0);
    if (KxProfileSet* profile = GetProfileSet()) {
        if (KxUndoMemory* profileUndo = profile->GetUndo()) profileUndo->Clear(0);
    }
    m_nEventPos = -1;
    m_arrUndoEvents.RemoveAll();
    m_bGroupEvent = 0;
    m_nGroupDepth = 0;
    return 1;
}

std::int64_t KxSheetUndo::UpdateUndoPointers(const tagDRAWDESC* oldElement, tagDRAWDESC* newElement)
{
    KxDrawUndo* undo = GetUndo(1);
    return undo ? undo->UpdatePrevPointer(oldElement, newElement) : 0;
}

// ---- Selection bookkeeping of the replace primitive ----------------------------------------------------------

// ---- Element changes of the undo records ---------------------------------------------------------------------

void KxSheetUndo::MoveRecordElement(tagDRAWDESC* e, double dx, double dy, double dz, int fixedImages, int textAnchor)
{
    if (!e || e->nType == kDrawWMS) return;
    // The symbol order is dropped after the move, once the new place is known.
    ShiftElement(e, dx, dy, dz, fixedImages, textAnchor);
    SelectForReplace(e);
    if (e->nType == kDrawSymbol) FreeSymbolSort();
}

void KxSheetUndo::ScaleRecordElement(tagDRAWDESC* e, int selector, double factor, int fixedImages)
{
    if (!e) return;
    // A selector of 0 or more goes straight to the text scaling, so the caller must pair it with a
    // text. A negative one lets the element kind decide; kinds without a case keep their size but
    // are still selected.
    if (selector >= 0) {
        ScaleText(e, selector, factor);
    } else {
        switch (e->nType) {
        case kDrawPolyline:
            ScaleLine(e, factor);
            break;
        case kDrawSymbol:
            ScaleSymbol(e, factor);
            break;
        case kDrawText:
            ScaleText(e, 0, factor);
            break;
        case kDrawArea:
            ScaleArea(e, factor);
            break;
        case kDrawImage:
            ScaleImage(e, factor, fixedImages);
            break;
        case kDrawSlope:
            KxSlopeElements::ScaleSlope(e, factor);
            break;
        default:
            break;
        }
    }
    SelectForReplace(e);
}

void KxSheetUndo::RotateRecordElement(tagDRAWDESC* e, double cx, double cy, double angle, int orientation)
{
    if (!e) return;
    RotateBaseElement(e, cx, cy, angle, orientation, 1);
    if (e->nType == kDrawSymbol) FreeSymbolSort();
}

void KxSheetUndo::RotateOwnRecordElement(tagDRAWDESC* e, int selector, double angle)
{
    if (!e) return;
    if (selector < 0) {
        // An element of the wrong kind returns here, before the selection is touched.
        if (e->nType != kDrawSymbol) return;
        RotateSymbol(e, angle);
        FreeSymbolSort();
    } else {
        if (e->nType != kDrawText) return;
        RotateText(e, selector, angle);
    }
    SelectForReplace(e);
}

void KxSheetUndo::RestoreRecordElement(tagDRAWDESC* e, const tagDRAWDESC* saved)
{
    if (!e || !saved || e->nType != saved->nType) return;
    // The scaled record shrinks in place at most, so the element's block holds the saved one.
    const std::uint64_t size = GetElementSize(saved);
    if (size < GetElementSize(e)) return;
    // The saved copy carries the links of the time it was made. The element may have other
    // neighbours by now, so its present links are kept aside and written back after the copy.
    tagDRAWDESC* next = e->pNext;
    tagDRAWDESC* previous = e->pPrev;
    std::memcpy(static_cast<void*>(e), saved, size);
    e->pNext = next;
    e->pPrev = previous;
}

// Points go from plan to world coordinates, through the transformation and back. Only x and y are
// mapped; heights stay.
void KxSheetUndo::TransformRecordElement(tagDRAWDESC* e, const KxTransformation& t, int fixedImages, int orientation)
{
    using namespace KxDrawDesc;
    if (!e || e->nType == kDrawWMS) return;
    // A sheet that cannot convert points leaves the element as it is rather than collapse its points.
    double probeEast = 0.0;
    double probeNorth = 0.0;
    if (!PlanToUtm(0.0, 0.0, &probeEast, &probeNorth)) return;
    if (e->nType == kDrawImage && (e->nInfo & kImageFixed) && !fixedImages) return;
    // The results of the conversions are not looked at here; the probe above has to succeed first.
    const auto map = [this, &t](double* p) {
        double east = 0.0;
        double north = 0.0;
        PlanToUtm(p[0], p[1], &east, &north);
        const KxPoint q = t.TransPoint(east, north);
        UtmToPlan(q.x, q.y, &p[0], &p[1]);
    };
    double* d = Slots(e);
    const double scale = t.GetScale(3);
    const double turn = -t.GetAngle(KxAngleDegree);
    switch (e->nType) {
    case kDrawSlope:
        KxSlopeElements::ForEachSlopePoint(e, map);
        return;
    case kDrawPolyline:
    case kDrawArea:
        // A vertex takes four doubles, so vertex 2 starts at slot 8; its third and fourth values
        // are not changed.
        for (std::int64_t i = 0, v = VertexCount(e); i < v; ++i)
            map(d + 4 * i);
        if (!orientation) break;
        ScaleLine(e, scale);
        if (e->nType == kDrawArea) {
            ScaleArea(e, scale);
            RotatePattern(e, turn);
        }
        break;
    case kDrawSymbol:
        map(d);
        if (!orientation) break;
        ScaleSymbol(e, scale);
        RotateSymbol(e, turn);
        break;
    case kDrawText:
        map(d);
        map(d + kTextRefX);
        // The stored outline belongs to the old place, so it is marked as not computed.
        d[kTextOutline] = kNotComputed;
        if (!orientation) break;
        ScaleText(e, 0, scale);
        RotateText(e, 0, turn);
        break;
    case kDrawImage:
        // Images scale and turn even without orientation, unlike the other kinds.
        map(d);
        ScaleImage(e, scale, fixedImages);
        RotateImage(e, turn, fixedImages);
        break;
    default:
        break;
    }
}

// Each call flips the record between holding a viewport and holding none, so the same code serves
// undo and redo.
void KxSheetUndo::SwapPeepholeRecord(tagUNDORECORD* record)
{
    const auto count = static_cast<std::int64_t>(m_arrPeepholes.size());
    const std::int64_t index = record->nAfter;
    if (auto* peephole = static_cast<KxPeephole*>(record->pData)) {
        if (auto* border = reinterpret_cast<tagDRAWDESC*>(record->nBefore)) {
            // The border leaves the element list without a record and is handed to the viewport.
            Replace(border->pPrev, border, nullptr, 0);
            peephole->SetBorder(border);
        }
        // Inserting may use the place behind the last entry, removing may not: with three
        // viewports, index 3 appends here, while the branch below takes entry 2.
        const std::int64_t at = index < 0 || index > count ? count : index;
        m_arrPeepholes.insert(m_arrPeepholes.begin() + at, peephole);
        record->pData = nullptr;
    } else {
        if (count == 0) return;
        const std::int64_t at = index < 0 || index >= count ? count - 1 : index;
        KxPeephole* leaving = m_arrPeepholes[static_cast<std::size_t>(at)];
        m_arrPeepholes.erase(m_arrPeepholes.begin() + at);
        if (tagDRAWDESC* border = leaving->GetBorder(1))
            Replace(reinterpret_cast<tagDRAWDESC*>(record->nPos), nullptr, border, 0);
        record->pData = leaving;
    }
    InvalidateMinMax();
}

void KxSheetUndo::SetModified(int modified)
{
    ++m_nChangeCount;
    m_bModified = modified;
    if (m_pUndo) m_pUndo->SetModified(modified, nullptr, 0);
}

int KxSheetUndo::GetModified() const
{
    // The flag covers changes that left no record; the undo memory answers for the rest.
    if (m_bModified) return 1;
    return m_pUndo && m_pUndo->GetModified(nullptr, 0) ? 1 : 0;
}

int KxSheetUndo::DeleteSelected(KxFeedback& feedback)
{
    if (IsLocked() || m_setSelection.empty()) return 0;
    KxDrawUndo* undo = GetUndo(1);
    if (!undo) return 0;
    undo->SetFeedback(&feedback);
    const int go = undo->StartGroup(static_cast<std::int64_t>(m_setSelection.size()), 0);
    if (!go) {
        undo->SetFeedback(nullptr);
        return 0;
    }
    // The walk deletes from a copy: removing an element also takes it out of the selection.
    const std::vector<tagDRAWDESC*> selected(m_setSelection.begin(), m_setSelection.end());
    std::int64_t locked = 0;
    if (undo->GetException()) {
        // The user chose to go on without undo: the elements are marked and removed in one sweep.
        for (tagDRAWDESC* e : selected) {
            if (IsLockedItem(e)) {
                ++locked;
                continue;
            }
            // Symbol order and image are dealt with before the type is overwritten, because the
            // type tells which of them applies.
            if (e->nType == kDrawSymbol)
                FreeSymbolSort();
            else if (KxDrawDesc::IsImage(e->nType))
                KxDrawImages::Release(KxDrawDesc::ImageKey(e));
            e->nType = kDrawNone;
        }
        // The waiting element and the selection are cleared before the sweep, or they would keep
        // pointers to removed elements.
        const tagDRAWDESC* waiting = GetSelWaiting();
        if (waiting && waiting->nType == kDrawNone) SetSelWaiting(nullptr);
        DropSelection();
        RemoveItems(kDrawNone);
        InvalidateMinMax();
        // Nothing in the undo memory tells that the sheet changed.
        m_bModified = 1;
    } else {
        for (tagDRAWDESC* e : selected) {
            if (!DeleteElement(e)) ++locked;
        }
    }
    // Both ways end here, so the group is closed with or without records.
    undo->CloseGroup();
    undo->SetFeedback(nullptr);
    if (locked > 0) feedback.Ask(kxsheet::kModule, 0, 0, 0, QStringLiteral("%s"), SheetUndoLockedText());
    DropSelection();
    return 1;
}
