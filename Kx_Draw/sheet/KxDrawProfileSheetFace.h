#pragma once
// KxDrawProfileSheetFace: the drawing sheet's side of a profile plan's drawing (api/KxProfileSheetFace.h): each
// operation is the sheet's own, for the sheet it was made for.

#include "api/KxProfileSheetFace.h"

class KxDrawSheet;

class KxDrawProfileSheetFace : public KxProfileSheetFace
{
public:
    explicit KxDrawProfileSheetFace(KxDrawSheet& sheet) : m_sheet(sheet) {}

    int StartProfileSheet(const double params[8], int modified, int clear, int clearUndo) override;
    void CloseProfileSheet() override;
    void DeleteProfileSheetContents(int free) override;
    void MoveProfileSheetElements(double dx, double dy) override;
    void ClearProfileSheetUndo() override;
    void UpdateProfileSheetUndoPointers(const tagDRAWDESC* oldElement, tagDRAWDESC* newElement) override;
    void RemoveProfileSheetUndoEvents(unsigned kind) override;
    void AddProfileSheetUndoEvent(unsigned kind) override;
    void SetProfileSheetInvisibleColor() override;
    int FitProfileSheet(double left, double bottom, double right, double top) override;

private:
    KxDrawSheet& m_sheet;
};
