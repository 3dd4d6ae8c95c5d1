#include "rawconv/ui/KxRawSheets.h"

#include "rawconv/KxRawSheetDecision.h"
#include "rawconv/ui/KxRawFormatDialog.h"
#include "rawconv/ui/KxRawLeicaDialog.h"
#include "rawfile/KxRawTexts.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxRawSheets)
{
    // Nothing to register but the sheets' answer to the decisions.
    static_cast<void>(r);
    KxRawSheets::Install();
}

void KxRawSheets::Install()
{
    KxDecisionDialogs::Install<KxRawSheetDecision>(&KxRawSheets::Show);
}

bool KxRawSheets::Show(KxRawSheetDecision& sheet)
{
    if (sheet.rawType == 13) {
        KxFormatCaddyDialog dialog(sheet.files, nullptr);
        if (dialog.DoModal() != IDOK)
            return false;
        sheet.target = dialog.GetTarget();
        sheet.threeDigitCodes = dialog.IsCode3();
        return true;
    }
    if (sheet.rawType == 3 || sheet.rawType == 4) {
        KxRawLeicaDialog dialog(sheet.files, sheet.GetText(), sheet.rawType, nullptr);
        if (dialog.DoModal() != IDOK)
            return false;
        sheet.target.writeMode = dialog.GetZFile(sheet.target.zFile);
        sheet.target.report = dialog.GetReport();
        sheet.target.checkTargetHeight = dialog.m_page3.checkTargetHeight;
        sheet.leica = dialog.GetWordCodes();
        return true;
    }
    if (KxRawFormatDialog::TemplateOf(sheet.rawType) != 0) {
        KxRawFormatDialog dialog(sheet.rawType, sheet.files, nullptr);
        if (dialog.DoModal() != IDOK)
            return false;
        sheet.target = dialog.GetTarget();
        return true;
    }
    NotYetImplemented(kxraw::RawModule());
    return false;
}
