/*
 * Passes the calls of a profile plan on to the one drawing sheet it refers to and supplies the
 * arguments that the narrower interface leaves out, such as silent feedback. It holds no state
 * besides that reference, so the sheet must outlive it, and the order of calls matters just as it
 * does on the sheet itself.
 */
#include "sheet/KxDrawProfileSheetFace.h"

#include "geometry/KxRect.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

int KxDrawProfileSheetFace::StartProfileSheet(const double params[8], int modified, int clear, int clearUndo)
{
    return m_sheet.Start(params, modified, clear, clearUndo);
}

void KxDrawProfileSheetFace::CloseProfileSheet()
{
    m_sheet.Close();
}

void KxDrawProfileSheetFace::DeleteProfileSheetContents(int free)
{
    m_sheet.DeleteContents(free);
}

void KxDrawProfileSheetFace::MoveProfileSheetElements(double dx, double dy)
{
    // The null layer means no filter: every element is shifted, and no undo record is made.
    m_sheet.MoveElements(dx, dy, nullptr);
}

void KxDrawProfileSheetFace::ClearProfileSheetUndo()
{
    m_sheet.ClearUndo(0, KxFeedback::Silent());
}

void KxDrawProfileSheetFace::UpdateProfileSheetUndoPointers(const tagDRAWDESC* oldElement, tagDRAWDESC* newElement)
{
    m_sheet.UpdateUndoPointers(oldElement, newElement);
}

void KxDrawProfileSheetFace::RemoveProfileSheetUndoEvents(unsigned kind)
{
    m_sheet.RemoveUndoEvents(kind);
}

void KxDrawProfileSheetFace::AddProfileSheetUndoEvent(unsigned kind)
{
    m_sheet.AddUndoEvent(kind);
}

void KxDrawProfileSheetFace::SetProfileSheetInvisibleColor()
{
    m_sheet.SetInvisibleColor();
}

int KxDrawProfileSheetFace::FitProfileSheet(double left, double bottom, double right, double top)
{
    KxRect area(left, bottom, right, top);
    return m_sheet.FitEntireArea(area, 0, 1, KxFeedback::Silent());
}
