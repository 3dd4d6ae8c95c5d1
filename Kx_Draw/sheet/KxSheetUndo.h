#pragma once
// KxSheetUndo: the undo memory of a drawing sheet (KxDrawUndo), the undo event list that puts it and the undo
// memory of a shown profile plan into one order, the edit lock and the count of changes since the last backup.
//
// Every change of the element list goes through EditReplace and is recorded in the sheet's undo memory; elements
// outside the list are owned by the undo records that hold them. The element changes of the undo records (moves,
// scales, turns, transformations, viewport records) live here too. A family layer of KxDrawSheet above
// KxSheetSelection. UI thread only; the edit lock is a flag, not a synchronisation object.

#include "sheet/KxDrawUndo.h"
#include "sheet/KxSheetSelection.h"
#include "utilities/KxArrays.h"

#include <cstdint>
#include <memory>

class KxTransformation;
struct tagUNDORECORD;

class KxSheetUndo : public KxSheetSelection
{
public:
    // ---- Undo and edit lock -------------------------------------------------------------------------------

    /// Sets the edit lock; the previous value.
    int LockEdit(int lock);
    int IsLocked() const { return m_bEditLock; }
    /// 0 for a frame or grid element of a plan-frame design (reported through the feedback with `report`).
    int CanEdit(const tagDRAWDESC* e, int report, KxFeedback& feedback) const;

    /// Exchanges, inserts (taken null, after `before`, at the head for null) or removes (put null) one element,
    /// recorded with `record`; `put` is selected. Nothing happens while the sheet is locked.
    void EditReplace(tagDRAWDESC* before, tagDRAWDESC* taken, tagDRAWDESC* put, int record);
    /// Removes an element with undo; 0 for a locked element.
    int DeleteElement(tagDRAWDESC* e);
    /// Removes every element that is not locked, in one undo group; 0 when the group is refused (questions go
    /// to the feedback) or the undo memory cannot be made.
    int DeleteAll(KxFeedback& feedback);

    /// Single elements turned by the angle (degrees): symbols about their insertion point, area patterns, images
    /// (fixed ones only with fixedImages).
    static void RotateSymbol(tagDRAWDESC* e, double angle);
    static void RotatePattern(tagDRAWDESC* e, double angle);
    static void RotateImage(tagDRAWDESC* e, double angle, int fixedImages);
    /// Turns the text about the anchor of `alignment` in its box (its reference point for 0, its own
    /// alignment or a text aligned 10) while it keeps its own alignment.
    static void RotateText(tagDRAWDESC* e, int alignment, double angle);

    /// The undo memory, made with `create` (group size 5000).
    KxDrawUndo* GetUndo(int create);
    /// Nesting of the sheet's undo groups (called by KxDrawUndo's groups); 0 without undo memory.
    int StartUndoGroup();
    int CloseUndoGroup();
    /// Appends an event (inside a group only the first); drops the events that could have been redone. The
    /// new event position.
    std::int64_t AddUndoEvent(unsigned kind);
    /// The kind of the event to undo (undo 1) or to redo (undo 0); 0 for none.
    unsigned GetUndoType(int undo) const;
    /// Removes every event of the kind; the position goes to the last remaining event.
    void RemoveUndoEvents(unsigned kind);
    int CanUndo() const;
    int CanRedo() const;
    /// Undoes (redoes) one event. 1 with the reference point of the element restored (put in) by the last
    /// replacement in x and y; 0 otherwise, and always while the sheet is locked.
    int EditUndo(double* x, double* y);
    int EditRedo(double* x, double* y);
    /// Drops the undo history of the sheet and its profile plan; with ask the user may refuse (0) when a step can
    /// be undone (steps that can only be redone go without a question).
    int ClearUndo(int ask, KxFeedback& feedback);
    /// Replaces the address of an element held by the records as the element before a place.
    std::int64_t UpdateUndoPointers(const tagDRAWDESC* oldElement, tagDRAWDESC* newElement);

    std::int64_t GetUndoEventCount() const { return m_arrUndoEvents.GetSize(); }
    std::int64_t GetUndoEventPos() const { return m_nEventPos; }

    /// Deletes the selected elements that are not locked, in one undo group (without records when the user
    /// chose to go on without undo), and empties the selection. Locked elements are reported once through the
    /// feedback. 0 without change for a locked sheet, an empty selection, no undo memory or a refused group.
    int DeleteSelected(KxFeedback& feedback);

    void SetModified(int modified);
    /// 1 when the sheet is marked changed or its undo memory has changes not saved.
    int GetModified() const;

    // ---- Changes since the last backup --------------------------------------------------------------------
    /// Counts every start, SetModified, recorded change and undo or redo step; it never goes back, so a
    /// backup compares it with the count it wrote.
    std::uint64_t GetChangeCount() const { return m_nChangeCount; }

protected:
    KxSheetUndo();
    ~KxSheetUndo() override;

    /// Changes only links: exchange, insertion or removal (see EditReplace); the attachment of the element
    /// leaving the list is released, that of the element entering it taken. With record one undo record.
    void Replace(tagDRAWDESC* before, tagDRAWDESC* taken, tagDRAWDESC* put, int record);
    /// One step of the sheet's undo memory; the last element put back, 0 or -1.
    std::int64_t Undo();
    std::int64_t Redo();

    /// The element changes of the undo records; each changed element is selected (rotation leaves the selection).
    /// Moves all but map-service images.
    void MoveRecordElement(tagDRAWDESC* e, double dx, double dy, double dz, int fixedImages, int textAnchor);
    /// Selector -1: each element by its size property (map-service images and slopes stay); otherwise the text
    /// property of that number.
    void ScaleRecordElement(tagDRAWDESC* e, int selector, double factor, int fixedImages);
    /// Turns about (cx, cy), fixed images included.
    void RotateRecordElement(tagDRAWDESC* e, double cx, double cy, double angle, int orientation);
    /// Turns by its own angle: a symbol (selector -1) about its insertion point, a text about the point of the
    /// alignment code `selector` (its insertion point when either code is not a box code); the angle stays in
    /// 0 .. 360.
    void RotateOwnRecordElement(tagDRAWDESC* e, int selector, double angle);
    /// Copies the saved record over the element, links kept; nothing when the saved record is of another kind
    /// or larger than the element's own.
    void RestoreRecordElement(tagDRAWDESC* e, const tagDRAWDESC* saved);
    /// Maps the points through world coordinates by the transformation; images turn and scale with it, and with
    /// `orientation` lines, symbols, texts and area patterns scale and turn their sizes and angles as well. Nothing
    /// on a sheet that cannot convert points.
    void TransformRecordElement(tagDRAWDESC* e, const KxTransformation& t, int fixedImages, int orientation);
    /// A viewport record: a viewport held by the record goes back into the viewport list at the record's index
    /// (a negative index appends) with its border taken out of the element list; otherwise the viewport at the
    /// index (the last for a negative one) leaves the list, its border goes back behind the record's element
    /// and the record holds the viewport.
    void SwapPeepholeRecord(tagUNDORECORD* record);

    int m_bEditLock = 0;
    /// What the undo memory calls to replay its records: this layer's element changes and groups, and the area
    /// layer's whole-sheet changes (filled in by its constructor).
    KxDrawUndo::Replays m_undoReplays;
    /// Nesting of the undo groups.
    std::int64_t m_nGroupDepth = 0;
    std::uint64_t m_nChangeCount = 0;

private:
    std::unique_ptr<KxDrawUndo> m_pUndo;
    KxUIntArray m_arrUndoEvents;
    std::int64_t m_nEventPos = -1;
    int m_bGroupEvent = 0;
    int m_bModified = 0;
};
