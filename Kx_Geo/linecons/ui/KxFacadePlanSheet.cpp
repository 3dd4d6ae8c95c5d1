/*
 * Starts a new sheet, draws a facade plan on it and empties the sheet again when drawing fails, so
 * that success and failure both end with the same EndSheet call.
 */
#include "linecons/ui/KxFacadePlanSheet.h"

#include "api/ui/KxSheetOutput.h"
#include "drawing/KxDrawBase.h"
#include "linecons/KxFacadePlanDrawing.h"

#include <QString>

namespace kxfacadeplansheet
{
constexpr unsigned kPlanSheet = 1;
} // namespace kxfacadeplansheet

int KxFacadePlanSheet::Output(const KxFacadePlanDrawing& plan, const QString& facadeName)
{
    double params[8];
    plan.GetSheetParams(params);
    KxDrawBase* sheet = KxSheetOutput::StartSheet(params, 1, kxfacadeplansheet::kPlanSheet, facadeName.trimmed());
    if (!sheet) return 1;
    const bool drawn = plan.Draw(*sheet);
    if (!drawn) Discard(*sheet);
    KxSheetOutput::EndSheet();
    return drawn ? 1 : 0;
}

void KxFacadePlanSheet::Discard(KxDrawBase& sheet)
{
    sheet.Close();
    // The head is fetched before the sheet lets go of it; otherwise the elements could no longer
    // be reached for deletion.
    tagDRAWDESC* head = sheet.GetElements();
    sheet.SetElements(nullptr);
    KxDrawBase::DeleteDrawItems(head, 1);
}
