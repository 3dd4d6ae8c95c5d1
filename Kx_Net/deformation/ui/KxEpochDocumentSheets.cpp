/*
 * Forwards each call of the epoch diagrams' sheet interface to the static sheet output functions;
 * it keeps no state of its own, so the current sheet and the sheet count are those of
 * KxSheetOutput.
 */
#include "deformation/ui/KxEpochDocumentSheets.h"

#include "api/ui/KxSheetOutput.h"

#include <QString>

KxDrawBase* KxEpochDocumentSheets::StartSheet(const double params[8], int modified, unsigned type,
                                              const QString& title)
{
    return KxSheetOutput::StartSheet(params, modified, type, title);
}

void KxEpochDocumentSheets::EndSheet()
{
    KxSheetOutput::EndSheet();
}

int KxEpochDocumentSheets::SheetCount() const
{
    return KxSheetOutput::SheetCount();
}

void KxEpochDocumentSheets::SelectSheet(int index)
{
    KxSheetOutput::SelectSheet(index);
}

void KxEpochDocumentSheets::ShowLastSheet()
{
    KxSheetOutput::ShowLastSheet();
}

// Passes on the result code and lets the output function fill the caller's vector.
int KxEpochDocumentSheets::LoadFrame(const QString& file, std::vector<double>& values)
{
    return KxSheetOutput::LoadFrameParams(file, values);
}

void KxEpochDocumentSheets::SetComment(KxDrawBase& sheet, const QString& comment)
{
    KxSheetOutput::SetComment(sheet, comment);
}

// Unpacks the call structure into single arguments; their order must match PrepareFrame of the
// sheet output, with the frame before the diagram.
int KxEpochDocumentSheets::PrepareFrame(KxDrawBase& frame, KxDrawBase& diagram, const FrameCall& call)
{
    return KxSheetOutput::PrepareFrame(frame, diagram, call.name, call.file, call.params, call.rect, call.noGrid);
}

void KxEpochDocumentSheets::DeleteElements(KxDrawBase& frame, const double rect[4])
{
    KxSheetOutput::DeleteElementsIn(frame, rect);
}

void KxEpochDocumentSheets::ZoomToSheet(KxDrawBase& sheet)
{
    KxSheetOutput::FitToDrawing(sheet);
}
