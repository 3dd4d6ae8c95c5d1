#pragma once
// KxProfileSet: what a drawing sheet needs of the profile plan it shows. The profile plans live in another
// library; they implement this interface, and a sheet made for a profile plan calls it to redraw itself, to
// tell the plan's own elements from the ones the user added, to step through the plan's undo memory, to learn
// which profile a selected element stands for, and to read and set the plan's layout file.
//
// UI thread only.

#include <QString>
#include <cstdint>

class KxDrawSheet;
class KxProfile;
class KxUndoMemory;
struct tagDRAWDESC;

class KxProfileSet
{
public:
    virtual ~KxProfileSet() = default;

    /// Sheet type of the plan (1 profile plan, 2 cross section, 5 layout template).
    virtual unsigned GetPlanType() const = 0;
    /// The identifier of the set (0 none; below 1 marks a mirrored profile).
    virtual int GetID() const { return 0; }
    virtual QString GetPlanName() const = 0;
    /// 1 when the plan's elements are out of date and the sheet must be drawn again.
    virtual int NeedRedraw() = 0;
    /// Draws the plan into the sheet (its elements replace the sheet's); 0 on failure.
    virtual int Draw(KxDrawSheet* sheet) = 0;
    /// Paper size of the drawn plan in centimetres.
    virtual void GetPlanSize(double* width, double* height) const = 0;
    /// The layout file into `file`; 1 when the plan is drawn with one.
    virtual int GetLayoutFile(QString&) const { return 0; }
    /// Mode 0 standard output, 1 output with the layout file.
    virtual void SetLayoutFile(int, const QString&) {}
    /// The number of profiles the plan shows.
    virtual std::int64_t GetProfileCount() const { return 0; }
    /// 1 for an element the user added to the plan's sheet; the plan's generated elements answer 0.
    virtual int IsAdditionalItem(const tagDRAWDESC* element) const = 0;
    /// 1 while the plan holds its element references as pointers into the sheet.
    virtual int HasPtrStatus() const = 0;
    /// Turns the plan's element pointers into their stored form.
    virtual void PtrToMem() = 0;
    /// One step of the plan's own undo memory.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual int CanRedo() const = 0;
    /// The plan's undo memory; null when it has none.
    virtual KxUndoMemory* GetUndo() = 0;

    // Identification of the plan's elements on its sheet; a plan that cannot tell answers null.

    /// The profile whose horizon the line draws.
    virtual KxProfile* IdentifyHorizon(KxDrawSheet* /*sheet*/, tagDRAWDESC* /*line*/) { return nullptr; }
    /// The profile whose Elling line the line or area draws; its extra value into *extra when given.
    virtual KxProfile* IdentifyElling(KxDrawSheet* /*sheet*/, tagDRAWDESC* /*line*/, int* /*extra*/) { return nullptr; }
    /// The profile whose point the symbol draws, with the point's index, code and extra value (each may be null).
    virtual KxProfile* IdentifyPoint(KxDrawSheet* /*sheet*/, tagDRAWDESC* /*symbol*/, int* /*index*/, int* /*code*/,
                                     int* /*extra*/)
    {
        return nullptr;
    }
};
