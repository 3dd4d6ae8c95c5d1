// KxSheetTasks: the table of the plan view's sheet tasks by command id.

#include "engine/ui/KxSheetTasks.h"

#include "drawing/KxDrawDesc.h"
#include "elements/ui/KxAreaToLineDialog.h"
#include "elements/ui/KxDrawLinArcDialog.h"
#include "elements/ui/KxDrawPeepDialog.h"
#include "elements/ui/KxEditHatchDialog.h"
#include "elements/ui/KxEditImageDialog.h"
#include "elements/ui/KxEditRectDialog.h"
#include "elements/ui/KxEditSlopeDialog.h"
#include "elements/ui/KxExtractSlopeDialog.h"
#include "elements/ui/KxFillVerticesDialog.h"
#include "elements/ui/KxLineDivideDialog.h"
#include "elements/ui/KxLoadImagesDialog.h"
#include "elements/ui/KxNewCircleDialog.h"
#include "elements/ui/KxNewEllipsDialog.h"
#include "elements/ui/KxNumberSelDialog.h"
#include "elements/ui/KxParallelDialog.h"
#include "elements/ui/KxPeepEditDialog.h"
#include "elements/ui/KxPeepholeDialog.h"
#include "elements/ui/KxRotBaseSelDialog.h"
#include "elements/ui/KxRotatePeepholeDialog.h"
#include "elements/ui/KxRotateSelDialog.h"
#include "elements/ui/KxScaleSelDialog.h"
#include "elements/ui/KxShiftSelDialog.h"
#include "elements/ui/KxShiftSelXYZDialog.h"
#include "elements/ui/KxTransSelDialog.h"
#include "engine/KxDrawDialogLink.h"
#include "engine/ui/KxDrawView.h"
#include "measure/ui/KxAdjustRectDialog.h"
#include "measure/ui/KxCalcAreaDialog.h"
#include "measure/ui/KxCalcDistDialog.h"
#include "measure/ui/KxCalcJoinByArcDialog.h"
#include "measure/ui/KxCalcSchnittDialog.h"
#include "measure/ui/KxCalcTrimDialog.h"
#include "measure/ui/KxDimenCoordsDialog.h"
#include "measure/ui/KxDimenDistDialog.h"
#include "measure/ui/KxLabelContoursDialog.h"
#include "measure/ui/KxLineAngleDialog.h"
#include "measure/ui/KxLineDimensionDialog.h"
#include "measure/ui/KxLineGradeDialog.h"
#include "measure/ui/KxMeasureDialog.h"
#include "measure/ui/KxScaleBarDialog.h"
#include "selection/ui/KxClickSelTasks.h"
#include "selection/ui/KxDrawSelDialog.h"
#include "selection/ui/KxSymbolAttrDialog.h"
#include "selection/ui/KxTextReplaceDialog.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/ui/KxFramePlanAreasDialog.h"
#include "sheet/ui/KxPlanAreasDialog.h"
#include "sheet/ui/KxPlanFrameDialog.h"
#include "sheet/ui/KxProFrameDialog.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <array>

namespace kxsheettasks
{
using Call = KxSheetTaskCall;
using Task = std::unique_ptr<KxDrawDialogLink>;

struct Entry
{
    unsigned command;
    KxSheetTasks::Starter start;
    /// Given again while its task runs, the command ends it.
    bool endsItself = false;
};

Task MoveSelection(const Call& c)
{
    auto task = std::make_unique<KxShiftSelDialog>(c.view, c.sheet, false, 0.0, 0.0, false);
    task->SetFeedback(c.feedback);
    task->SetTaskID(KxShiftSelDialog::kTaskId);
    return task;
}

Task ClickSelection(const Call& c, unsigned command)
{
    return KxClickSelTasks::Make(c.view, c.sheet, command);
}

/// A dialog that failed to make its window is no running task.
template <class Dialog> Task IfShown(std::unique_ptr<Dialog> task)
{
    if (task && !task->GetSafeHwnd()) return nullptr;
    return task;
}

// Ascending by command.
const std::array kEntries{
    Entry{33000, [](const Call& c) -> Task { return KxCalcAreaDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33009, [](const Call& c) -> Task { return KxLabelContoursDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33012, [](const Call& c) { return ClickSelection(c, 33012); }, true},
    Entry{33015,
          [](const Call& c) -> Task {
              return KxCalcTrimDialog::Start(c.view, c.sheet, KxCalcTrimDialog::kExtendTaskId, *c.feedback);
          }},
    Entry{33018, [](const Call& c) -> Task { return KxDimenDistDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33022, [](const Call& c) -> Task { return KxCalcDistDialog::Start(c.view, c.sheet); }, true},
    Entry{33024,
          [](const Call& c) -> Task {
              return KxLineDivideDialog::Start(c.view, c.sheet, c.sheet->GetFocusElement(), *c.feedback);
          }},
    Entry{33036, [](const Call& c) -> Task { return KxEditHatchDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33042, [](const Call& c) -> Task { return KxLineDimensionDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33043, [](const Call& c) -> Task { return KxLineGradeDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33044,
          [](const Call& c) -> Task {
              return KxLineMergeDialog::Start(c.view, c.sheet, c.sheet->GetFocusElement(), *c.feedback);
          }},
    Entry{33046, [](const Call& c) -> Task { return KxParallelDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33048, [](const Call& c) { return ClickSelection(c, 33048); }, true},
    Entry{33051,
          [](const Call& c) -> Task {
              return KxCalcTrimDialog::Start(c.view, c.sheet, KxCalcTrimDialog::kTrimTaskId, *c.feedback);
          }},
    Entry{33056, [](const Call& c) -> Task { return KxAreaToLineDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33058,
          [](const Call& c) -> Task {
              return IfShown(KxEditImageDialog::Start(c.view, c.sheet, c.x, c.y, nullptr, *c.feedback));
          }},
    Entry{33059,
          [](const Call& c) -> Task { return KxNewCircleDialog::Start(c.view, c.sheet, c.x, c.y, *c.feedback); }},
    Entry{33060,
          [](const Call& c) -> Task { return KxNewEllipsDialog::Start(c.view, c.sheet, c.x, c.y, *c.feedback); }},
    Entry{33061,
          [](const Call& c) -> Task {
              return KxPlanFrameDialog::Start(c.view, c.view->GetDocument(), c.sheet, *c.feedback);
          }},
    Entry{
        33066,
        [](const Call& c) -> Task { return KxEditRectDialog::Start(c.view, c.sheet, c.x, c.y, nullptr, *c.feedback); }},
    Entry{33067,
          [](const Call& c) -> Task { return KxAdjustRectDialog::Start(c.view, c.sheet, c.x, c.y, *c.feedback); }},
    Entry{33081,
          [](const Call& c) -> Task {
              return KxPeepEditDialog::Start(c.view, c.view->GetDocument(), c.sheet, c.viewport, *c.feedback);
          }},
    Entry{33084,
          [](const Call& c) -> Task {
              // A modal dialog: no task keeps running; the view shows the new viewport.
              if (KxPeepholeDialog::Run(c.view->GetDocument(), c.sheet, c.view))
                  c.view->RefreshView(KxDrawView::kHintContents, 0, nullptr);
              return nullptr;
          }},
    Entry{
        33085,
        [](const Call& c) -> Task { return KxRotatePeepholeDialog::Start(c.view, c.viewport, c.sheet, *c.feedback); }},
    Entry{33089,
          [](const Call& c) -> Task {
              return KxPlanAreasDialog::Start(c.view, c.view->GetDocument(), c.sheet, *c.feedback);
          }},
    Entry{33090, [](const Call& c) { return ClickSelection(c, 33090); }, true},
    Entry{33092, [](const Call& c) -> Task { return KxProFrameDialog::Start(c.view, *c.feedback); }},
    Entry{33093,
          [](const Call& c) -> Task {
              return KxFramePlanAreasDialog::Start(c.view, c.view->GetDocument(), c.sheet, *c.feedback);
          }},
    Entry{33096, [](const Call& c) -> Task { return KxDrawSelDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33098, [](const Call& c) { return ClickSelection(c, 33098); }, true},
    Entry{33102, [](const Call& c) -> Task { return KxMeasureDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33115, [](const Call& c) -> Task { return KxCalcSchnittDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33121, [](const Call& c) -> Task { return KxCalcJoinByArcDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33124, &MoveSelection},
    Entry{33125,
          [](const Call& c) -> Task {
              auto task = KxShiftSelXYZDialog::Start(c.view, c.sheet, c.shownInViewports);
              if (task) task->SetFeedback(c.feedback);
              return IfShown(std::move(task));
          }},
    Entry{33126,
          [](const Call& c) -> Task {
              return KxEditSlopeDialog::Start(c.view, c.sheet, c.sheet->GetFocusElement(), *c.feedback);
          }},
    Entry{33127, [](const Call& c) -> Task { return KxExtractSlopeDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33131, [](const Call& c) -> Task { return KxSymbolAttrDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33132, [](const Call& c) -> Task { return KxRotateSelDialog::Start(c.view, c.sheet, true, *c.feedback); }},
    Entry{33133,
          [](const Call& c) -> Task {
              return KxDrawPeepDialog::Start(c.view, c.view->GetDocument(), c.sheet, *c.feedback);
          }},
    Entry{33134, [](const Call& c) -> Task { return KxScaleSelDialog::Start(c.view, c.sheet, true, *c.feedback); }},
    Entry{33135, [](const Call& c) -> Task { return KxTextReplaceDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33136, [](const Call& c) -> Task { return KxRotateSelDialog::Start(c.view, c.sheet, false, *c.feedback); }},
    Entry{33137, [](const Call& c) -> Task { return KxNumberSelDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33138, [](const Call& c) -> Task { return KxScaleSelDialog::Start(c.view, c.sheet, false, *c.feedback); }},
    Entry{33154, [](const Call& c) -> Task { return KxFillVerticesDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33176, [](const Call& c) -> Task { return IfShown(KxTransSelDialog::Start(c.view, c.sheet, *c.feedback)); }},
    Entry{33185, [](const Call& c) -> Task { return KxScaleBarDialog::Start(c.view, c.sheet, c.viewport); }},
    Entry{33188,
          [](const Call& c) -> Task { return KxLineAngleDialog::Start(c.view, c.sheet, c.sheet->GetFocusElement()); }},
    Entry{33189, [](const Call& c) -> Task { return KxDimenCoordsDialog::Start(c.view, c.sheet, *c.feedback); }},
    Entry{33190,
          [](const Call& c) -> Task {
              auto task = KxRotBaseSelDialog::Start(c.view, c.sheet);
              if (task) task->SetFeedback(c.feedback);
              return IfShown(std::move(task));
          }},
    Entry{33205, [](const Call& c) -> Task { return KxDrawLinArcDialog::Start(c.view, c.sheet, *c.feedback); }, true},
    Entry{33209,
          [](const Call& c) -> Task { return IfShown(KxLoadImagesDialog::Start(c.view, c.sheet, *c.feedback)); }},
};

const Entry* FindEntry(unsigned command)
{
    const auto* found = std::lower_bound(kEntries.begin(), kEntries.end(), command,
                                         [](const Entry& e, unsigned c) { return e.command < c; });
    return found != kEntries.end() && found->command == command ? found : nullptr;
}
} // namespace kxsheettasks

KxSheetTasks::Starter KxSheetTasks::Find(unsigned command)
{
    const auto* entry = kxsheettasks::FindEntry(command);
    return entry ? entry->start : nullptr;
}

bool KxSheetTasks::EndsItsOwnTask(unsigned command)
{
    const auto* entry = kxsheettasks::FindEntry(command);
    return entry && entry->endsItself;
}

std::unique_ptr<KxDrawDialogLink> KxSheetTasks::Start(unsigned command, const KxSheetTaskCall& call)
{
    const Starter start = Find(command);
    if (!start || !call.view || !call.sheet || !call.feedback) return nullptr;
    return start(call);
}

std::unique_ptr<KxDrawDialogLink> KxSheetTasks::EditElement(tagDRAWDESC* element, const KxSheetTaskCall& call)
{
    if (!element || !call.view || !call.sheet || !call.feedback) return nullptr;
    if (element->nType == kDrawImage)
        return kxsheettasks::IfShown(
            KxEditImageDialog::Start(call.view, call.sheet, call.x, call.y, element, *call.feedback));
    if (element->nType == kDrawSlope) return KxEditSlopeDialog::Start(call.view, call.sheet, element, *call.feedback);
    return nullptr;
}

std::vector<unsigned> KxSheetTasks::Commands()
{
    std::vector<unsigned> commands;
    for (const auto& entry : kxsheettasks::kEntries)
        commands.push_back(entry.command);
    return commands;
}
