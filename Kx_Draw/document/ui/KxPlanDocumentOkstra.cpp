// KxPlanDocument: the OKSTRA plan exchange of the plan window's drawing.

#include "document/ui/KxPlanDocument.h"

#include "document/KxDrawDocOpenTexts.h"
#include "framework/ui/KxQueryBox.h"
#include "imex/ui/KxOkstraLoadPlanDialog.h"
#include "imex/ui/KxOkstraSavePlanDialog.h"
#include "okstra/KxOkstraFile.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

// Exchanges one plan with an OKSTRA file in either direction, each after a dialog whose cancelling
// returns 0. Saving accepts only a site plan sheet and writes it with the header, tables and slope
// choice of the dialog. Loading opens and preloads the file first, lets the dialog make the sheet,
// then takes that sheet over into the document.
int KxPlanDocument::SaveOkstraFile(const QString& path, KxDrawSheet* sheet)
{
    if (!sheet || sheet->GetType() != kSheetSitePlan) {
        QueryBox(QStringLiteral("DrawDoc"), kxdrawopen::kHelpSave, 1050, 1, kxdrawopen::kOkstraSitePlan);
        return 0;
    }
    KxOkstraSavePlanDialog dialog(path, sheet, KxFeedback::Default());
    if (dialog.DoModal() != IDOK) return 0;
    return sheet->SaveOkstraFile(dialog.GetHeader(), dialog.GetTables(), dialog.GetSlopeExport() == 1,
                                 KxFeedback::Default());
}

int KxPlanDocument::LoadOkstraFile(const QString& path)
{
    KxOkstraFile file(true, true, true, true, &KxFeedback::Default());
    if (file.OpenFile(path, 1) != 1 || file.PreloadData(path) != 1) return 0;
    file.ShowProgress(0);
    KxOkstraLoadPlanDialog dialog(file, GetData(), KxFeedback::Default());
    if (dialog.DoModal() != IDOK) return 0;
    std::unique_ptr<KxDrawSheet> made = dialog.TakeNewSheet();
    if (!made) return 0;
    AddLoadedSheet(std::move(made));
    UpdateAllViews(nullptr, 0);
    // The new sheet is the last one: with three sheets before, the count is 4 and index 3 becomes
    // current.
    SetSheetIndex(GetSheetCount() - 1, 1, nullptr, 0);
    return 1;
}
