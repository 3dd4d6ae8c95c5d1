// KxSheetTransforms: moving, copying, turning, scaling and transforming elements, with their undo records.
//
// The record blocks have the layouts of KxDrawUndo (parameter slots, then the element pointers). Beside the
// block each record keeps a copy of every element before the change (third value), so that undo restores the
// bytes instead of applying the inverse change, which rounding would leave a little off.

#include "sheet/KxSheetTransforms.h"

#include "sheet/KxSheetPeepholeLink.h"
#include "sheet/KxSlopeElements.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxDrawUndo.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace kxsheettransform
{
/// A record block: the parameter slots, then the elements; null when memory is short.
void* Block(const std::vector<double>& params, const std::vector<tagDRAWDESC*>& elements)
{
    // Parameters and pointers both take 8 bytes, so the layout needs 64-bit pointers. Five
    // parameters and three elements make 64 bytes, with the pointers from byte 40 on.
    const std::size_t bytes = 8 * (params.size() + elements.size());
    // Raw memory from ::operator new, so it must be released with ::operator delete, as
    // SaveTransformRecord does on failure.
    void* block = ::operator new(bytes, std::nothrow);
    if (!block) return nullptr;
    auto* bytesAt = static_cast<unsigned char*>(block);
    if (!params.empty()) std::memcpy(bytesAt, params.data(), 8 * params.size());
    if (!elements.empty()) std::memcpy(bytesAt + 8 * params.size(), elements.data(), 8 * elements.size());
    return block;
}

/// An integer flag in a double slot, as the transformation record keeps it.
double FlagSlot(std::int64_t flag)
{
    // The bits are copied, not the value converted: flag 1 does not become 1.0, and a reader must
    // copy the bits back into a 64-bit integer. The move and scale records store their flags as
    // plain doubles instead.
    double slot = 0.0;
    std::memcpy(&slot, &flag, sizeof slot);
    return slot;
}

/// The transformation as the first slot of a block.
double PointerSlot(const KxTransformation* t)
{
    // Only the address goes into the slot, so the transformation must live as long as the record
    // that holds it.
    double slot = 0.0;
    std::memcpy(&slot, &t, sizeof slot);
    return slot;
}
} // namespace kxsheettransform

// ---- Single elements ------------------------------------------------------------------------------------

void KxSheetTransforms::TransformElement(tagDRAWDESC* e, const KxTransformation& t, int fixedImages, int orientation)
{
    TransformRecordElement(e, t, fixedImages, orientation);
}

// ---- List forms -------------------------------------------------------------------------------------------

void KxSheetTransforms::MoveElements(tagDRAWDESC* const* list, std::int64_t n, double dx, double dy, double dz,
                                     int fixedImages, int peepholes, int textAnchor)
{
    if (m_bEditLock) return;
    DropSelection();
    for (std::int64_t i = 0; i < n; ++i)
        MoveRecordElement(list[i], dx, dy, dz, fixedImages, textAnchor);
    InvalidateMinMax();
    // The viewports follow the plan shift only; dz plays no part.
    if (peepholes) FollowPeepholes(dx, dy);
}

void KxSheetTransforms::ScaleElements(tagDRAWDESC* const* list, std::int64_t n, int selector, double factor,
                                      int fixedImages)
{
    if (m_bEditLock) return;
    DropSelection();
    for (std::int64_t i = 0; i < n; ++i)
        ScaleRecordElement(list[i], selector, factor, fixedImages);
    InvalidateMinMax();
}

void KxSheetTransforms::ScaleElements(std::int64_t* pairs, std::int64_t count, double sx, double sy, double sz,
                                      double x0, double y0, int restore, double angle, int fixedImages, int sizes,
                                      int peepholes)
{
    using namespace KxDrawDesc;
    if (m_bEditLock) return;
    DropSelection();
    // `count` is the number of slots, not of pairs; the bound also keeps an odd last slot from
    // being read as a pair.
    for (std::int64_t i = 0; i + 1 < count; i += 2) {
        auto* e = reinterpret_cast<tagDRAWDESC*>(pairs[i]);
        if (!e) continue;
        const bool line = IsLine(e->nType);
        const bool slope = e->nType == kDrawSlope;
        // Only lines and slopes have arcs to keep, so the slot of any other type is cleared in
        // both modes.
        if (!line && !slope) pairs[i + 1] = 0;
        // Read before the scaling, which may drop arcs; with restore set the slot is input and is
        // written back after the scaling.
        if (!restore && (line || slope)) pairs[i + 1] = slope ? GetBulgeSlope(e) : BulgeCount(e);
        if (slope)
            KxSlopeElements::ScaleSlope(e, sx, sy, sz, x0, y0, angle, sizes);
        else
            ScaleElement(e, sx, sy, sz, x0, y0, angle, fixedImages, sizes);
        if (restore && line) SetBulgeCount(e, static_cast<int>(pairs[i + 1]));
        if (restore && slope) SetBulgeSlope(e, pairs[i + 1]);
        SelectForReplace(e);
        if (e->nType == kDrawSymbol) FreeSymbolSort();
    }
    InvalidateMinMax();
    // Scaling maps x to sx * x + (1 - sx) * x0, so the constant part is the shift. With sx = 2 and
    // x0 = 100 the viewports move by -100.
    if (peepholes) FollowPeepholes((1.0 - sx) * x0, (1.0 - sy) * y0);
}

void KxSheetTransforms::RotateElements(void* block, std::int64_t n, int selector, int sign, int record)
{
    if (m_bEditLock || !block) return;
    DropSelection();
    // For n = 3 the angles fill slots 0 to 2 and the element pointers slots 3 to 5. The pointers
    // are copied out bytewise because the block is read as doubles.
    const auto* angles = static_cast<const double*>(block);
    for (std::int64_t i = 0; i < n; ++i) {
        tagDRAWDESC* e = nullptr;
        std::memcpy(&e, angles + n + i, sizeof e);
        // Running the same block again with the opposite sign turns the elements back.
        RotateOwnRecordElement(e, selector, sign ? angles[i] : -angles[i]);
    }
    InvalidateMinMax();
    KxDrawUndo* undo = record ? GetUndo(1) : nullptr;
    if (!undo) return;
    // The selector is widened with its sign first, so that -1 keeps its value when read back as a
    // signed 64-bit number. The record holds no snapshot (0), as the angles in the block suffice
    // to turn back.
    undo->SaveRecord(static_cast<std::uint64_t>(static_cast<std::int64_t>(selector)), n, 0, block, kUndoRotate);
    AddUndoEvent(kUndoEventSheet);
}

void KxSheetTransforms::RotBaseElements(tagDRAWDESC* const* list, std::int64_t n, double cx, double cy, double angle,
                                        int orientation, int fixedImages)
{
    if (m_bEditLock) return;
    for (std::int64_t i = 0; i < n; ++i) {
        if (!list[i]) continue;
        RotateBaseElement(list[i], cx, cy, angle, orientation, fixedImages);
        if (list[i]->nType == kDrawSymbol) FreeSymbolSort();
    }
    // The bounds are reset once after the loop, not for each element.
    InvalidateMinMax();
}

void KxSheetTransforms::TransformElements(tagDRAWDESC* const* list, std::int64_t n, const KxTransformation* t,
                                          int fixedImages, int orientation)
{
    if (m_bEditLock || !t) return;
    DropSelection();
    for (std::int64_t i = 0; i < n; ++i) {
        if (!list[i]) continue;
        TransformElement(list[i], *t, fixedImages, orientation);
        SelectForReplace(list[i]);
        if (list[i]->nType == kDrawSymbol) FreeSymbolSort();
    }
    InvalidateMinMax();
}

// ---- Selection forms ----------------------------------------------------------------------------------------

std::vector<tagDRAWDESC*> KxSheetTransforms::GetUsableSelection(unsigned excludedType, unsigned onlyType,
                                                                std::int64_t* locked) const
{
    std::vector<tagDRAWDESC*> usable;
    KxFeedback& silent = KxFeedback::Silent();
    for (tagDRAWDESC* e : m_setSelection) {
        // The type filter comes before the lock test, so elements left out by type are not counted
        // in `locked`.
        if ((excludedType != 0 && e->nType == excludedType) || (onlyType != 0 && e->nType != onlyType)) continue;
        // CanEdit gets the silent feedback because this is only a filter; the callers show one
        // note themselves when nothing is left.
        if (IsLockedItem(e) || !CanEdit(e, 0, silent)) {
            if (locked) ++*locked;
            continue;
        }
        usable.push_back(e);
    }
    return usable;
}

int KxSheetTransforms::NoteLockedElements(KxFeedback& feedback) const
{
    // The fixed result 0 lets callers return this call directly as their own failure answer.
    feedback.Ask(kxsheet::kModule, kxsheet::kEditHelp, kxsheet::kLockedElementsPicture, 0, QStringLiteral("%s"),
                 kxsheet::Text(kxsheet::kLockedElementsNote));
    return 0;
}

int KxSheetTransforms::SaveTransformRecord(unsigned kind, std::int64_t first, const std::vector<double>& params,
                                           const std::vector<tagDRAWDESC*>& elements)
{
    KxDrawUndo* undo = GetUndo(1);
    // Without undo memory the answer is 1, so that the change goes ahead unrecorded; 0 tells the
    // caller to change nothing.
    if (!undo) return 1;
    void* block = kxsheettransform::Block(params, elements);
    if (!block) return 0;
    // Copies the elements as they are now, so this method must run before the list form changes
    // them.
    const std::int64_t snapshot = KxDrawUndo::MakeSnapshot(elements);
    if (snapshot == 0) {
        ::operator delete(block);
        return 0;
    }
    // From here on the block belongs to the undo record and must not be deleted here.
    undo->SaveRecord(static_cast<std::uint64_t>(first), static_cast<std::int64_t>(elements.size()), snapshot, block,
                     kind);
    AddUndoEvent(kUndoEventSheet);
    return 1;
}

int KxSheetTransforms::MoveSelElements(double dx, double dy, double dz, int fixedImages, int peepholes, int textAnchor,
                                       KxFeedback& feedback)
{
    if (m_bEditLock) return 0;
    const std::vector<tagDRAWDESC*> list = GetUsableSelection(kDrawWMS, 0, nullptr);
    if (list.empty()) return NoteLockedElements(feedback);
    const std::vector<double> params = {dx, dy, dz, double(fixedImages), double(textAnchor)};
    // Saved before the move: a record made afterwards would hold the moved state, and a failure
    // here must leave the elements untouched.
    if (!SaveTransformRecord(kUndoMove, 0, params, list)) return 0;
    MoveElements(list.data(), static_cast<std::int64_t>(list.size()), dx, dy, dz, fixedImages, peepholes, textAnchor);
    return 1;
}

int KxSheetTransforms::CopySelElements(double dx, double dy, KxFeedback& feedback)
{
    if (m_bEditLock) return 0;
    std::vector<tagDRAWDESC*> list;
    // Collected first because DropSelection and the insertions below change m_setSelection.
    // CanEdit is not asked, as the originals stay as they are.
    for (tagDRAWDESC* e : m_setSelection)
        if (!IsLockedItem(e)) list.push_back(e);
    if (list.empty()) return 0;
    KxDrawUndo* undo = GetUndo(1);
    // The undo memory gets the caller's feedback for StartGroup only and drops it at once, so it
    // keeps no pointer beyond this call. A refused group ends the method before anything has
    // changed.
    if (undo) {
        undo->SetFeedback(&feedback);
        const int go = undo->StartGroup(static_cast<std::int64_t>(list.size()), 0);
        undo->SetFeedback(nullptr);
        if (!go) return 0;
    }
    DropSelection();
    for (const tagDRAWDESC* e : list) {
        // The list takes the copy's image when it enters (EditReplace).
        tagDRAWDESC* copy = CopyElement(e, 0);
        if (!copy) continue;
        ShiftElement(copy, dx, dy, 0.0, 0, 0);
        // The copy enters as a single element and must not bring a successor of its own.
        copy->pNext = nullptr;
        // The last element is fetched anew for each copy, so the copies follow one another in the
        // order of the list. The null stands for no element being replaced.
        EditReplace(GetLastElement(), nullptr, copy, 1);
    }
    if (undo) undo->CloseGroup();
    return 1;
}

int KxSheetTransforms::RotBaseSelElements(double cx, double cy, double angle, int orientation, int fixedImages,
                                          KxFeedback& feedback)
{
    if (m_bEditLock) return 0;
    std::int64_t locked = 0;
    std::vector<tagDRAWDESC*> list;
    // Does its own filtering instead of calling GetUsableSelection: locked elements are counted
    // for the note, web-map and fixed images are passed over without it, and CanEdit reports to
    // the caller's feedback.
    for (tagDRAWDESC* e : m_setSelection) {
        if (IsLockedItem(e)) {
            ++locked;
            continue;
        }
        if (e->nType == kDrawWMS || (e->nType == kDrawImage && (e->nInfo & kImageFixed) && !fixedImages)) continue;
        if (CanEdit(e, 0, feedback)) list.push_back(e);
    }
    // Shown even when other elements can still be turned, unlike in the forms that show the note
    // only for an empty list.
    if (locked > 0) NoteLockedElements(feedback);
    if (list.empty()) return 0;
    if (!SaveTransformRecord(kUndoRotateBase, 0, {cx, cy, angle, double(orientation)}, list)) return 0;
    RotBaseElements(list.data(), static_cast<std::int64_t>(list.size()), cx, cy, angle, orientation, fixedImages);
    return 1;
}

int KxSheetTransforms::ScaleSelElements(double factor, int selector, KxCoreServices& services, KxFeedback& feedback)
{
    if (m_bEditLock) return 0;
    // The sign of the selector picks the type: below 0 symbols, otherwise texts.
    const unsigned kind = selector < 0 ? kDrawSymbol : kDrawText;
    if (factor >= 0.0) {
        const std::vector<tagDRAWDESC*> list = GetUsableSelection(0, kind, nullptr);
        if (list.empty()) return NoteLockedElements(feedback);
        // The selector becomes the first value of the record. The second slot is the place of
        // fixedImages in the scale record, 0 here as in the call below.
        if (!SaveTransformRecord(kUndoScale, selector, {factor, 0.0}, list)) return 0;
        ScaleElements(list.data(), static_cast<std::int64_t>(list.size()), selector, factor, 0);
        return 1;
    }
    if (selector >= 0) return NoteLockedElements(feedback);
    return ResetSymbolSizes(services, feedback);
}

int KxSheetTransforms::ResetSymbolSizes(KxCoreServices& services, KxFeedback& feedback)
{
    KxDrawUndo* undo = GetUndo(1);
    if (undo) {
        undo->SetFeedback(&feedback);
        // The count of selected symbols is an upper limit, since symbols that are locked, unnamed
        // or without a known type are skipped below.
        const int go = undo->StartGroup(GetSelectedCount(kDrawSymbol), 0);
        undo->SetFeedback(nullptr);
        if (!go) return 0;
    }
    KxObjectTypes* types = services.GetObjectTypes();
    std::int64_t reset = 0;
    // The loop runs over a separate vector, so replacing elements cannot disturb it.
    for (tagDRAWDESC* e : GetUsableSelection(0, kDrawSymbol, nullptr)) {
        if (!IsNamedSymbol(e) || !types) continue;
        const QString text = QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots));
        // Takes the second field between the bars: "a|b|c" gives "b".
        const KxObjectType* type = types->GetObjectType(text.section(u'|', 1, 1), 1, 1);
        double size = 0.0;
        if (!type) continue;
        type->GetSymbol(&size, nullptr);
        // The size is changed in a copy that takes the element's place inside the open group, so
        // this path needs no record with a block.
        tagDRAWDESC* copy = CopyElement(e, 0);
        if (!copy) continue;
        KxDrawDesc::Slots(copy)[3] = size;
        EditReplace(GetPrevOfElement(e), e, copy, 1);
        ++reset;
    }
    if (undo) undo->CloseGroup();
    // When no symbol was replaced the group is still closed, and the note gives the answer 0.
    return reset > 0 ? 1 : NoteLockedElements(feedback);
}

int KxSheetTransforms::ScaleSelElements(int fixedImages, double factor, KxFeedback& feedback)
{
    if (m_bEditLock) return 0;
    const std::vector<tagDRAWDESC*> list = GetUsableSelection(0, 0, nullptr);
    if (list.empty()) return NoteLockedElements(feedback);
    if (!SaveTransformRecord(kUndoScale, -1, {factor, double(fixedImages)}, list)) return 0;
    ScaleElements(list.data(), static_cast<std::int64_t>(list.size()), -1, factor, fixedImages);
    return 1;
}

int KxSheetTransforms::ScaleSelElements(double sx, double sy, double sz, double x0, double y0, double angle,
                                        int fixedImages, int sizes, int peepholes, KxFeedback& feedback)
{
    if (m_bEditLock) return 0;
    const std::vector<tagDRAWDESC*> list = GetUsableSelection(0, 0, nullptr);
    if (list.empty()) return NoteLockedElements(feedback);
    // Pairs of (element, its record before the scaling): undo copies the record back, arcs included.
    std::vector<tagDRAWDESC*> pairs;
    // Even places hold the sheet's own elements, odd places the copies made here. The clean-up
    // loops therefore start at 1 and step by 2; deleting an even place would destroy a live
    // element.
    for (tagDRAWDESC* e : list) {
        pairs.push_back(e);
        pairs.push_back(CopyElement(e, 0));
        if (!pairs.back()) {
            for (std::size_t i = 1; i < pairs.size(); i += 2)
                DeleteDrawItems(pairs[i], 0);
            return 0;
        }
    }
    const std::vector<double> params = {sx, sy, sz, x0, y0, angle, double(fixedImages), double(sizes)};
    KxDrawUndo* undo = GetUndo(1);
    // Eight parameters and then the pairs: two elements give 8 + 4 = 12 slots, or 96 bytes. It is
    // made before the scaling so that a shortage of memory leaves the elements unchanged.
    void* block = undo ? kxsheettransform::Block(params, pairs) : nullptr;
    if (undo && !block) {
        for (std::size_t i = 1; i < pairs.size(); i += 2)
            DeleteDrawItems(pairs[i], 0);
        return 0;
    }
    // A separate array, because the list form writes arc codes into the second slot of each pair,
    // which would overwrite the pointers to the copies in `pairs`.
    std::vector<std::int64_t> entries(list.size() * 2);
    for (std::size_t i = 0; i < list.size(); ++i)
        entries[2 * i] = reinterpret_cast<std::int64_t>(list[i]);
    ScaleElements(entries.data(), static_cast<std::int64_t>(entries.size()), sx, sy, sz, x0, y0, 0, angle, fixedImages,
                  sizes, peepholes);
    // Without a record nothing else holds the copies, so they are deleted here; otherwise they go
    // with the block to the undo memory.
    if (!undo) {
        for (std::size_t i = 1; i < pairs.size(); i += 2)
            DeleteDrawItems(pairs[i], 0);
        return 1;
    }
    // The number counts both halves of the pairs, so two elements give 4. The third value carries
    // `peepholes` in this kind of record, not a snapshot, since the copies are in the block
    // itself.
    undo->SaveRecord(0, static_cast<std::int64_t>(pairs.size()), peepholes, block, kUndoScaleBase);
    AddUndoEvent(kUndoEventSheet);
    return 1;
}

int KxSheetTransforms::TransformSelElements(const KxTransformation* t, int fixedImages, int orientation,
                                            KxFeedback& feedback)
{
    if (m_bEditLock || !t) return 0;
    const std::vector<tagDRAWDESC*> list = GetUsableSelection(kDrawWMS, 0, nullptr);
    if (list.empty()) return NoteLockedElements(feedback);
    // Handled apart because SaveTransformRecord also answers 1 without undo memory; past this
    // point a 1 means that a record has taken over `kept`.
    if (!GetUndo(1)) {
        TransformElements(list.data(), static_cast<std::int64_t>(list.size()), t, fixedImages, orientation);
        return 1;
    }
    // The record outlives this call, while `t` belongs to the caller, so the record gets its own
    // transformation.
    auto* kept = new KxTransformation(*t);
    const std::vector<double> params = {kxsheettransform::PointerSlot(kept), kxsheettransform::FlagSlot(fixedImages),
                                        kxsheettransform::FlagSlot(orientation)};
    // On 0 no record was made, so `kept` is still owned here and is deleted.
    if (!SaveTransformRecord(kUndoTransform, 0, params, list)) {
        delete kept;
        return 0;
    }
    TransformElements(list.data(), static_cast<std::int64_t>(list.size()), t, fixedImages, orientation);
    return 1;
}
