#pragma once
// KxDrawUndo: the undo memory of a drawing sheet. It knows how to undo, redo and free the record kinds that
// sheet operations write, and keeps the sheet's group nesting and undo events in step with its own groups.
//
// Records (tagUNDORECORD): first value nPos, second nBefore, third nAfter. Kind 1 (element exchange): the
// element before the place (null at the head), the element taken out (null for an insertion), the element put
// in (null for a removal); the data block is the element currently outside the list, freed with the record.
// The blocks of the kinds 2-6, 8 and 10 (made with ::operator new) hold their parameters as 8-byte slots followed
// by n element pointers (n in the second value); the elements named there stay in the list and are never freed by a
// record. Kind 4: n angles, then the n elements (first value -1 for symbols, else the text alignment to turn about).
// Kind 8 (second value 2n): sx, sy, sz, x0, y0, axes angle (radians), fixed-images and sizes flags (doubles), then
// n pairs (element, copy of its record before the scaling or null); the copies (KxDrawBase::CopyElement without
// image) belong to the record, so that undo restores arcs that unequal scaling dropped. Kind 9: the first slot a
// KxTransformation (new) owned by the record, then the fixed-images and orientation flags (integers) and the n
// elements. Kind 7 holds a viewport object (new) while it is outside the sheet, with the element before its border,
// the border and the viewport's index as values. Kind 11: second value and data block the previous parameters,
// third value the new ones (six doubles each, ::operator new). Kind 12: four texts (new QString) - the previous
// definition and geoid in the first and second value, the new ones in the third value and the data block.
// The peephole flag of kind 8 (third value) is not acted on here. The kinds 2, 3, 4, 9 and 10 may keep in their
// third value a snapshot (MakeSnapshot): copies of their n elements before the change, which undo copies back
// instead of applying the inverse change, so that the elements come back byte for byte.
//
// UI thread only.

#include "framework/KxUndoMemory.h"

#include <cstdint>
#include <functional>
#include <vector>

class KxDrawSheet;
class KxTransformation;
struct tagDRAWDESC;
struct tagUNDORECORD;

/// Record kinds of the sheet's undo memory.
enum KxDrawUndoKind : unsigned
{
    kUndoReplace = 1,      ///< element exchange, insertion, removal
    kUndoMove = 2,         ///< dx, dy, dz, fixed images, text anchor; n elements
    kUndoScale = 3,        ///< factor, images flag; n elements (first value the property selector)
    kUndoRotate = 4,       ///< n angles; n elements (first value the selector)
    kUndoLayer = 5,        ///< n previous layers; n elements (first value the new layer)
    kUndoTranslate = 6,    ///< six plan-to-plan parameters of the whole sheet
    kUndoPeephole = 7,     ///< a viewport taken out of or put into a plan frame
    kUndoScaleBase = 8,    ///< sx, sy, sz, x0, y0, angle, two flags; n pairs (element, arc code)
    kUndoTransform = 9,    ///< transformation, images flag, orientation flag; n elements
    kUndoRotateBase = 10,  ///< cx, cy, angle, orientation flag; n elements
    kUndoTransParams = 11, ///< previous and new transformation parameters
    kUndoDatum = 12,       ///< previous and new reference-system texts
};

/// Kinds of the undo event list: a step of the sheet's own undo memory, a step of the profile plan's.
enum KxSheetUndoEvent : unsigned
{
    kUndoEventSheet = 1,
    kUndoEventProfile = 2,
};

class KxDrawUndo : public KxUndoMemory
{
public:
    /// The sheet's operations that replaying a record calls, handed in by the sheet's undo layer: the memory knows
    /// the sheet only through them.
    struct Replays
    {
        std::function<void()> dropSelection;
        /// Selects an element put back (the selection's replace mode).
        std::function<void(tagDRAWDESC*)> select;
        /// The cached element boxes are stale.
        std::function<void()> invalidateBoxes;
        std::function<void()> freeSymbolSort;
        /// Exchanges `taken` for `put` after `before`, unrecorded.
        std::function<void(tagDRAWDESC* before, tagDRAWDESC* taken, tagDRAWDESC* put)> replace;
        std::function<void(tagDRAWDESC* e, const tagDRAWDESC* saved)> restore;
        std::function<void(tagDRAWDESC* e, double dx, double dy, double dz, int fixedImages, int textAnchor)> move;
        std::function<void(tagDRAWDESC* e, int selector, double factor, int fixedImages)> scale;
        std::function<void(tagDRAWDESC* e, double cx, double cy, double angle, int orientation)> rotate;
        std::function<void(tagDRAWDESC* e, int selector, double angle)> rotateOwn;
        std::function<void(tagDRAWDESC* e, const KxTransformation& t, int fixedImages, int orientation)> transform;
        std::function<void(tagUNDORECORD* record)> swapPeephole;
        /// Maps every element by the six plan-to-plan parameters.
        std::function<void(double* params)> transElements;
        std::function<void(const tagUNDORECORD* record, bool undo)> swapTransParams;
        std::function<void(const tagUNDORECORD* record, bool undo)> swapDatum;
        /// The sheet's group nesting: opened, its depth, closed.
        std::function<void()> startGroup;
        std::function<std::int64_t()> groupDepth;
        std::function<void()> closeGroup;
        /// Removes the sheet's undo events of the kind.
        std::function<void(unsigned kind)> removeEvents;
    };

    /// Undo and redo steps of 100 records and more show a progress pane.
    KxDrawUndo(KxDrawSheet* sheet, Replays replays);
    /// Frees every record through FreeRecord.
    ~KxDrawUndo() override;

    KxDrawSheet* GetSheet() const { return m_pSheet; }

    /// Opens a sheet group too; 0 when the user cancels at the group-size question.
    int StartGroup(std::int64_t size, std::uint64_t undoID) override;
    /// Closes the sheet group too; when the operation ran without undo and the history is dropped, the sheet
    /// loses its events of this memory as well.
    int CloseGroup() override;
    /// Kind 1 answers the element put back into the list (as an integer), every other kind 0; a null record 0.
    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback* progress) override;
    std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback* progress) override;
    void FreeRecord(tagUNDORECORD* record) override;

    /// A snapshot of the elements for the third value of a record (an array of copies, owned by the record that
    /// takes it); 0 when memory is short. Null entries stay null.
    static std::int64_t MakeSnapshot(const std::vector<tagDRAWDESC*>& elements);

    /// Rewrites the element before a place in the records of kinds 1 and 7; the number of records changed.
    std::int64_t UpdatePrevPointer(const tagDRAWDESC* oldElement, tagDRAWDESC* newElement);

private:
    /// Kind 1: exchanges the element outside the list for the one inside; the element now inside.
    std::int64_t SwapReplaceRecord(tagUNDORECORD* record, bool undo);
    /// Kind 8: every element gets its saved record back (or is scaled by the inverse factors when none was saved).
    void UndoScaleBaseRecord(tagUNDORECORD* record);
    /// Kind 8: every element is scaled again; the saved records stay, they still hold the state before.
    void RedoScaleBaseRecord(tagUNDORECORD* record);
    /// Copies the snapshot of a record back over its elements; with select each ends selected.
    void RestoreSnapshot(tagUNDORECORD* record, std::int64_t params, bool select);
    /// Frees the snapshot of a record.
    static void FreeSnapshot(tagUNDORECORD* record);
    /// Kind 9: the elements mapped by the inverse of a copy of the stored transformation.
    void UndoTransformRecord(tagUNDORECORD* record);
    /// Kind 9: the elements mapped by the transformation; each is selected.
    void TransformRecordElements(tagUNDORECORD* record, const KxTransformation& t);

    KxDrawSheet* m_pSheet = nullptr; ///< not owned
    Replays m_replays;
};
