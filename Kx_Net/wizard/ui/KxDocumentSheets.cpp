/*
 * Forwards each call with its arguments unchanged to the function of the same name in
 * KxSheetOutput. The class adds no state or checks, so the sheet from StartSheet and the count
 * come straight from there.
 */
#include "wizard/ui/KxDocumentSheets.h"

#include "api/ui/KxSheetOutput.h"

KxDrawBase* KxDocumentSheets::StartSheet(const double params[8], int modified, unsigned type, const QString& title)
{
    return KxSheetOutput::StartSheet(params, modified, type, title);
}

void KxDocumentSheets::EndSheet()
{
    KxSheetOutput::EndSheet();
}

void KxDocumentSheets::FitSheet(KxDrawBase& sheet)
{
    KxSheetOutput::FitSheet(sheet);
}

int KxDocumentSheets::SheetCount() const
{
    return KxSheetOutput::SheetCount();
}

void KxDocumentSheets::SelectSheet(int index)
{
    KxSheetOutput::SelectSheet(index);
}

void KxDocumentSheets::ShowLastSheet()
{
    KxSheetOutput::ShowLastSheet();
}
