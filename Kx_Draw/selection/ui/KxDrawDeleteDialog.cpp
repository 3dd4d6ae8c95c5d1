// KxDrawDeleteDialog: the plans with selected elements and their deletion under one undo id.

#include "selection/ui/KxDrawDeleteDialog.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "selection/KxPlanUndoGroups.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"

// Offers the plans that hold selected elements and deletes those elements in the ticked ones.
// CanProcessSheet decides which plans get a row, and OnOK runs in three passes: gather the ticked
// plans with their element counts, open all undo groups, then delete and close plan by plan. The
// base class supplies the list, the walk over its ticks and the end of the task.
KXW_REGISTER_RESOURCES(KxDrawDeleteDialog)
{
    using namespace kxw::tpl;
    using D = KxDrawDeleteDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Ausgewählte Elemente löschen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(200, 140)
                            .label(D::kExplanation, u"")
                            .at(5, 5, 190, 24)
                            .label(D::kPlanList, u"Plans")
                            .at(5, 32, 190, 76)
                            .label(D::kPlanCount, u"")
                            .at(5, 111, 120, 8)
                            .defButton(IDOK, u"OK")
                            .at(145, 121, 50, 14));
    r.AddString(module, int(D::kRequestText),
                QStringLiteral("Bitte markieren Sie alle Pläne, in denen Sie die ausgewählten Elemente löschen "
                               "möchten."));
}

KxDrawDeleteDialog::KxDrawDeleteDialog(kxw::Wnd* view, KxDrawSheet* sheet) : KxDrawMultiDialog(view, sheet, kTemplateId)
{
    // The window is made here and not in the base constructor, where virtual calls would still
    // reach the base CanProcessSheet, which lists no plan.
    Create(kTemplateId, view);
}

int KxDrawDeleteDialog::CanProcessSheet(KxDrawSheet* sheet, int* mark)
{
    // A plan without selected elements gets no row, and `*mark` keeps the caller's preset.
    if (sheet->GetSelectedCount(nullptr, 0, 0) <= 0) return 0;
    if (mark) *mark = 1;
    return 1;
}

bool KxDrawDeleteDialog::OnInitDialog()
{
    LoadINI(1, QStringLiteral("KxDrawDeleteDialog"));
    const bool result = KxDrawMultiDialog::OnInitDialog();
    SetDlgItemText(int(kExplanation), kxw::LoadString(kRequestText));
    return result;
}

void KxDrawDeleteDialog::OnOK()
{
    if (!UpdateData(true)) return;
    const std::vector<KxDrawSheet*> sheets = CheckedSheets();
    if (sheets.empty()) {
        ReportNothingDone();
        return;
    }
    // groups[i] belongs to sheets[i]; the deleting loop below relies on both having the same order
    // and length.
    std::vector<KxPlanUndoGroups::Plan> groups;
    for (KxDrawSheet* sheet : sheets)
        groups.push_back({sheet->GetUndo(1), sheet->GetSelectedCount(nullptr, 0, 0)});
    // Every plan's group is open before anything is deleted: a plan that refuses its group leaves all as they were.
    if (!KxPlanUndoGroups::OpenAll(groups, GetUndoGroupID(), Feedback())) return;
    for (std::size_t plan = 0; plan < sheets.size(); ++plan) {
        sheets[plan]->DeleteSelected(Feedback());
        KxPlanUndoGroups::Close(groups[plan].undo);
    }
    FinishDone();
}
