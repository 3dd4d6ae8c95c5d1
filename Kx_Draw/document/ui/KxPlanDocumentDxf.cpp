// KxPlanDocument: the DXF export of the plan window's sheets through the export sheet.

#include "document/ui/KxPlanDocument.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDocTexts.h"
#include "drawing/KxPeephole.h"
#include "imex/ui/KxSaveInDxfSheet.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace
{
/// The text alignment whose height labels the export can split.
constexpr int kPlanDocumentDxfSplitAlign = 10;
/// Core setting: the object types' attribute count.
constexpr unsigned kPlanDocumentDxfMaxAttributes = 55;

const KxDrawSheet* PlanDocumentDxfFrame(const std::vector<KxDrawSheet*>& sheets)
{
    const auto frame = std::find_if(sheets.begin(), sheets.end(),
                                    [](const KxDrawSheet* sheet) { return sheet->GetType() == kSheetPlanFrame; });
    return frame == sheets.end() ? nullptr : *frame;
}

/// A sheet, or a sheet a plan frame among them shows, holds a text whose height label can be split.
int PlanDocumentDxfSplitOffered(const std::vector<KxDrawSheet*>& sheets)
{
    for (const KxDrawSheet* sheet : sheets) {
        if (sheet->HasTextWithAlign(kPlanDocumentDxfSplitAlign)) return 1;
        if (sheet->GetType() != kSheetPlanFrame) continue;
        for (std::int64_t v = 0; v < sheet->GetPeepholeCount(); ++v) {
            const KxDrawBase* child = sheet->GetPeephole(v)->GetChildSheet();
            if (child && child->HasTextWithAlign(kPlanDocumentDxfSplitAlign)) return 1;
        }
    }
    return 0;
}

/// The scale factor of the export: with a plan frame that of the first sheet its viewports show (1 without), else
/// that of the current sheet.
double PlanDocumentDxfScale(const std::vector<KxDrawSheet*>& sheets, const KxDrawSheet* current)
{
    if (const KxDrawSheet* frame = PlanDocumentDxfFrame(sheets)) {
        for (std::int64_t v = 0; v < frame->GetPeepholeCount(); ++v)
            if (const KxDrawBase* child = frame->GetPeephole(v)->GetChildSheet()) return child->GetXScale();
        return 1.0;
    }
    return (current ? current : sheets.front())->GetXScale();
}
} // namespace

int KxPlanDocument::SaveSheetsToDxf(const QString& target, std::vector<KxDrawSheet*>* sheets, int version,
                                    int handover)
{
    KxFeedback& feedback = KxFeedback::Default();
    if (!CheckDxfSheets(sheets, feedback)) return 0;
    if (!PlanDocumentDxfFrame(*sheets) && sheets->size() > 1)
        feedback.Ask(QString::fromUtf8(kxdrawdoc::kModule), kxdrawdoc::kDxfHelp, kxdrawdoc::kDxfPicture, 0,
                     kxdrawdoc::kDxfSideBySide, static_cast<int>(sheets->size()));
    KxCoreServices& services = KxCoreServices::Get();
    KxSaveInDxfSheet dialog(PlanDocumentDxfScale(*sheets, GetSheet(-1)), *sheets, version, target,
                            PlanDocumentDxfSplitOffered(*sheets),
                            services.GetSetting(kPlanDocumentDxfMaxAttributes));
    if (dialog.DoModal() != IDOK) return 0;
    const int written = SaveToDxf(services, feedback, target, *sheets, version, handover, dialog.GetChoices());
    UpdateAllViews(nullptr, kHintRedraw);
    return written;
}
