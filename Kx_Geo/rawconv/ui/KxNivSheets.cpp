#include "rawconv/ui/KxNivSheets.h"

#include "rawconv/KxNivSheetDecision.h"
#include "rawconv/ui/KxNivGeodiDialog.h"
#include "rawconv/ui/KxNivLeicaDialog.h"
#include "rawconv/ui/KxNivLandXMLDialog.h"
#include "rawconv/ui/KxNivLeicaSprinterDialog.h"
#include "rawconv/ui/KxNivSokkiaDialog.h"
#include "rawconv/ui/KxNivTopconDialog.h"
#include "rawconv/ui/KxNivZeissDialog.h"
#include "rawfile/KxRawTexts.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxIds.h"

namespace kxnivsheets
{
/// Runs the sheet; after OK the decision holds its Z-file, write mode, report, change points and centre line.
bool RunSheet(KxNivFormatDialog& dialog, KxNivSheetDecision& sheet)
{
    if (dialog.DoModal() != IDOK)
        return false;
    sheet.target.writeMode = dialog.GetZFile(sheet.target.zFile);
    sheet.target.overwriteAnswered = dialog.IsOverwriteAnswered();
    sheet.target.report = dialog.GetReport();
    sheet.changePointMode = dialog.GetChangePointMode(sheet.modeText);
    sheet.centerLine = dialog.GetDefaultCenterLine();
    return true;
}
} // namespace kxnivsheets

bool KxNivSheets::Show(KxNivSheetDecision& sheet)
{
    using kxnivsheets::RunSheet;
    switch (sheet.nivType) {
    case 2: {
        KxNivGeodiDialog dialog(sheet.files, sheet.GetText(), nullptr);
        if (!RunSheet(dialog, sheet))
            return false;
        sheet.geodi = dialog.GetLabelCodes();
        return true;
    }
    case 3:
    case 4: {
        KxNivLeicaDialog dialog(sheet.files, sheet.GetText(), sheet.nivType, nullptr);
        if (!RunSheet(dialog, sheet))
            return false;
        sheet.leica = dialog.GetWordCodes();
        sheet.sightOrderRVRV = dialog.GetSightOrderFlag();
        sheet.temperatureDecimals = dialog.GetTemperatureDecimals();
        return true;
    }
    case 5: {
        KxNivSokkiaDialog dialog(sheet.files, sheet.GetText(), nullptr);
        if (!RunSheet(dialog, sheet))
            return false;
        sheet.sokkia = dialog.GetColumns();
        return true;
    }
    case 6: {
        KxNivTopconDialog dialog(sheet.files, sheet.GetText(), nullptr);
        if (!RunSheet(dialog, sheet))
            return false;
        sheet.topcon = dialog.GetColumns();
        return true;
    }
    case 7:
    case 8: {
        KxNivZeissDialog dialog(sheet.files, sheet.GetText(), sheet.nivType, nullptr);
        if (!RunSheet(dialog, sheet))
            return false;
        sheet.zeiss = dialog.GetFieldSpecs();
        return true;
    }
    case 9: {
        KxNivLeicaSprinterDialog dialog(sheet.files, sheet.GetText(), nullptr);
        return RunSheet(dialog, sheet);
    }
    case 10: {
        KxNivLandXMLDialog dialog(sheet.files, sheet.GetText(), nullptr);
        return RunSheet(dialog, sheet);
    }
    default:
        NotYetImplemented(kxraw::NivModule());
        return false;
    }
}
