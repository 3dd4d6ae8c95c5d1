// KxPlanDocument: the OKSTRA plan exchange of the plan window's drawing.

#include "document/ui/KxPlanDocument.h"

#include "document/KxDrawDocOpenTexts.h"
#include "framework/ui/KxQueryBox.h"
#include "imex/ui/KxOkstraSavePlanDialog.h"
#include "okstra/KxOkstraFile.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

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
    // The assignment of the plan objects to the drawing is not part of this build yet.
    QueryBox(QStringLiteral("DrawDoc"), 0, 1065, 0, kxdrawopen::kNotAvailable, path);
    return 1;
}
