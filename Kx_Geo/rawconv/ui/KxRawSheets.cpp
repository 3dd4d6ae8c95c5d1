#include "rawconv/ui/KxRawSheets.h"

#include "rawconv/KxNivSheetDecision.h"
#include "rawconv/KxRawSheetDecision.h"
#include "rawconv/KxRawTrimbleConverter.h"
#include "rawconv/ui/KxNivSheets.h"
#include "rawconv/ui/KxRawBetanDialog.h"
#include "rawconv/ui/KxRawLandXMLDialog.h"
#include "rawconv/ui/KxRawJobXMLDialog.h"
#include "rawconv/ui/KxRawMaXMLDialog.h"
#include "rawconv/ui/KxRawFormatDialog.h"
#include "rawconv/ui/KxRawGeodiDialog.h"
#include "rawconv/ui/KxRawLeicaDialog.h"
#include "rawconv/ui/KxRawRW5Dialog.h"
#include "rawconv/ui/KxRawSokkiaDialog.h"
#include "rawconv/ui/KxRawTopconDialog.h"
#include "rawconv/ui/KxRawTrimbleDialog.h"
#include "rawconv/ui/KxRawZeissDialog.h"
#include "rawfile/KxRawTexts.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "instruments/KxTrimbleRecords.h"
#include "utilities/KxFeedback.h"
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
    KxDecisionDialogs::Install<KxNivSheetDecision>(&KxNivSheets::Show);
}

namespace kxrawsheets
{
/// 1 when the DC file is of a version V10-7x, whose records the sheet presets differently; else 0.
int TrimbleVersionOf(const QString& path)
{
    int version = 0;
    DetectTrimbleType(path, 0, KxFeedback::Default(), &version);
    return version;
}

/// Runs the option sheet; after OK the decision holds its Z-file, write mode, report and target-height switch.
bool RunTachySheet(KxRawTachyDialog& dialog, KxRawSheetDecision& sheet)
{
    if (dialog.DoModal() != IDOK)
        return false;
    sheet.target.writeMode = dialog.GetZFile(sheet.target.zFile);
    sheet.target.overwriteAnswered = dialog.IsOverwriteAnswered();
    sheet.target.report = dialog.GetReport();
    sheet.target.checkTargetHeight = dialog.m_page3.checkTargetHeight;
    return true;
}

bool RunFormatDialog(KxRawSheetDecision& sheet)
{
    if (sheet.rawType == 13) {
        KxFormatCaddyDialog dialog(sheet.files, nullptr);
        if (dialog.DoModal() != IDOK)
            return false;
        sheet.target = dialog.GetTarget();
        sheet.threeDigitCodes = dialog.IsCode3();
        return true;
    }
    KxRawFormatDialog dialog(sheet.rawType, sheet.files, nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    sheet.target = dialog.GetTarget();
    return true;
}
} // namespace kxrawsheets

bool KxRawSheets::Show(KxRawSheetDecision& sheet)
{
    using namespace kxrawsheets;
    const unsigned type = sheet.rawType;
    if (KxRawFormatDialog::TemplateOf(type) != 0)
        return RunFormatDialog(sheet);
    if (type == 2) {
        KxRawGeodiDialog dialog(sheet.files, sheet.GetText(), nullptr);
        const bool confirmed = RunTachySheet(dialog, sheet);
        sheet.geodi = dialog.GetLabelCodes();
        return confirmed;
    }
    if (type == 3 || type == 4) {
        KxRawLeicaDialog dialog(sheet.files, sheet.GetText(), type, nullptr);
        const bool confirmed = RunTachySheet(dialog, sheet);
        sheet.leica = dialog.GetWordCodes();
        return confirmed;
    }
    if (type == 5 || type == 6) {
        KxRawSokkiaDialog dialog(sheet.files, type, sheet.GetText(), nullptr);
        const bool confirmed = RunTachySheet(dialog, sheet);
        sheet.sokkia = dialog.GetColumns();
        return confirmed;
    }
    if (type == 7 || type == 17 || type == 20) {
        KxRawTopconDialog dialog(sheet.files, type, sheet.GetText(), nullptr);
        const bool confirmed = RunTachySheet(dialog, sheet);
        sheet.topcon = dialog.GetSettings();
        return confirmed;
    }
    if (type == 16) {
        const int version = TrimbleVersionOf(sheet.files.value(0));
        KxRawTrimbleDialog dialog(sheet.files, sheet.GetText(), version, nullptr);
        const bool confirmed = RunTachySheet(dialog, sheet);
        sheet.trimble = dialog.GetFieldSpecs();
        return confirmed;
    }
    if (type >= 8 && type <= 11) {
        KxRawZeissDialog dialog(sheet.files, sheet.GetText(), type, nullptr);
        const bool confirmed = RunTachySheet(dialog, sheet);
        sheet.zeiss = dialog.GetFieldSpecs();
        return confirmed;
    }
    if (type == 24) {
        KxRawRW5Dialog dialog(sheet.files, sheet.GetText(), nullptr);
        const bool confirmed = RunTachySheet(dialog, sheet);
        sheet.rw5 = dialog.GetOptions();
        return confirmed;
    }
    if (type == 26) {
        KxRawBetanDialog dialog(sheet.files, sheet.GetText(), nullptr);
        return RunTachySheet(dialog, sheet);
    }
    if (type == 23) {
        KxRawLandXMLDialog dialog(sheet.files, sheet.GetText(), &sheet.xmlLineAttribute, &sheet.xmlAttributes,
                                  nullptr);
        const bool confirmed = RunTachySheet(dialog, sheet);
        sheet.xmlPrismConstants = dialog.PrismConstants();
        return confirmed;
    }
    if (type == 22) {
        KxRawJobXMLDialog dialog(sheet.files, sheet.GetText(), &sheet.xmlLineAttribute, &sheet.xmlAttributes,
                                 &sheet.jobXml, nullptr);
        return RunTachySheet(dialog, sheet);
    }
    if (type == 27) {
        KxRawMaXMLDialog dialog(sheet.files, sheet.GetText(), &sheet.xmlLineAttribute, &sheet.xmlAttributes, nullptr);
        return RunTachySheet(dialog, sheet);
    }
    NotYetImplemented(kxraw::RawModule());
    return false;
}
