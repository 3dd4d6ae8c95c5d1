// KxPlanDocument: the command "Neuer Plan", a new empty sheet from the new-sheet dialog.

#include "document/ui/KxPlanDocument.h"

#include "document/KxDrawDocTexts.h"
#include "document/ui/KxDrawDocViews.h"
#include "document/ui/KxDrawFrame.h"
#include "data/KxDrawData.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/ui/KxNewSheetDialog.h"
#include "utilities/KxFeedback.h"

int KxPlanDocument::CreateNewSheet()
{
    if (!KxDrawDocViews::ClearTask(*this)) return 0;
    KxNewSheetDialog dialog(KxDrawDocViews::Frame(*this));
    if (dialog.DoModal() != IDOK) return 0;
    if (!AskSheetArea()) return 0;
    double params[8] = {};
    QString name;
    const unsigned type = dialog.GetResult(params, name);
    if (!StartSheet(params, 0, type, name, -1)) return 0;
    EndSheet();
    // The new sheet is empty: it enters the list all the same.
    AddPendingSheet();
    SetSheetIndex(GetSheetCount(-1) - 1, 1, nullptr, 1);
    return 1;
}

int KxPlanDocument::AskSheetArea()
{
    KxDrawData* data = GetData();
    if (data->GetSheetArea()) return 1;
    for (const auto& sheet : m_sheets)
        if (!sheet->HasElements(0)) return 1;
    const std::int64_t answer =
        KxFeedback::Default().Ask(QString::fromLatin1(kxdrawdoc::kModule), 0, 1075, 0, kxdrawdoc::kShowSheetArea);
    if (answer == 1) data->SetSheetArea(1);
    return answer == 1 || answer == -2 ? 1 : 0;
}
