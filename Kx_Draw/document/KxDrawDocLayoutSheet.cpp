// KxDrawDoc: the empty sheet on which the profile layout dialog designs a layout.

#include "document/KxDrawDoc.h"

#include "sheet/KxDrawSheet.h"

KxDrawSheet* KxDrawDoc::StartLayoutSheet(const double* params, const QString& name)
{
    if (!StartSheet(params, 0, kSheetProfileLayout, name, -1)) return nullptr;
    EndSheet();
    // The sheet is empty until the layout dialog draws its sample: it enters the list all the same.
    if (m_pPending) return AddPendingSheet();
    return SheetAt(GetSheetCount(-1) - 1);
}
