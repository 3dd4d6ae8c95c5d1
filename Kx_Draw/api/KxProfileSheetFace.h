#pragma once
// KxProfileSheetFace: what a profile plan (api/KxProfileSet.h) of another library draws its drawing sheet with - the
// building of the sheet from the plan's transformation, emptying and shifting it, and the parts of its undo memory
// that the plan's redraws keep in step. The drawing library gives one for a sheet (KxProfileSet::ProfileSheetFaceOf).

struct tagDRAWDESC;

class KxProfileSheetFace
{
public:
    virtual ~KxProfileSheetFace() = default;

    /// Begins (re)building with the transformation (0-5) and the size (6, 7); with clear the sheet is emptied
    /// first, with clearUndo its undo memory cleared. 1 when started.
    virtual int StartProfileSheet(const double params[8], int modified, int clear, int clearUndo) = 0;
    /// Flushes the pending polyline and ends the building.
    virtual void CloseProfileSheet() = 0;
    /// Empties the sheet (attachments with `free`).
    virtual void DeleteProfileSheetContents(int free) = 0;
    /// Shifts every element by (dx, dy), no undo.
    virtual void MoveProfileSheetElements(double dx, double dy) = 0;
    /// Drops the sheet's undo memory without asking.
    virtual void ClearProfileSheetUndo() = 0;
    /// The undo records that refer to the old element refer to the new one.
    virtual void UpdateProfileSheetUndoPointers(const tagDRAWDESC* oldElement, tagDRAWDESC* newElement) = 0;
    /// Removes the undo events of the kind (2: the profile plan's).
    virtual void RemoveProfileSheetUndoEvents(unsigned kind) = 0;
    /// Appends an undo event of the kind (2: a step of the profile plan's own undo memory).
    virtual void AddProfileSheetUndoEvent(unsigned kind) = 0;
    /// Gives the invisible layer its colour.
    virtual void SetProfileSheetInvisibleColor() = 0;
    /// Makes the rectangle (sheet centimetres) the sheet, without asking, with undo; 1 when done.
    virtual int FitProfileSheet(double /*left*/, double /*bottom*/, double /*right*/, double /*top*/) { return 0; }
};
