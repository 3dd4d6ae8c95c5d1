// KxDrawDeleteDialog: the plans with selected elements and their deletion under one undo id.

#include "selection/ui/KxDrawDeleteDialog.h"

#include "framework/KxUndoMemory.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"

namespace kxdrawdeletedialog
{
/// The sheet's delete opens its own undo group, which starts with id 0: the records it saved from `first` on get
/// the action's id afterwards.
void StampStep(KxUndoMemory& memory, std::int64_t first, std::uint64_t id)
{
    for (std::int64_t index = first; index < memory.GetPos(); ++index)
        memory.GetRecord(index)->nUndoID = id;
}
} // namespace kxdrawdeletedialog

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
    Create(kTemplateId, view);
}

int KxDrawDeleteDialog::CanProcessSheet(KxDrawSheet* sheet, int* mark)
{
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
    const std::uint64_t groupId = GetUndoGroupID();
    int done = 0;
    for (int row = 0; row < GetPlanCount(); ++row) {
        if (m_pPlanList && m_pPlanList->GetCheck(row) != 1) continue;
        KxDrawSheet* sheet = m_pPlanList ? GetPlanAt(row) : m_pStartSheet;
        KxUndoMemory* memory = sheet ? sheet->GetUndo(1) : nullptr;
        if (!memory) continue;
        memory->SetID(groupId);
        const std::int64_t first = memory->GetPos();
        sheet->DeleteSelected(Feedback());
        kxdrawdeletedialog::StampStep(*memory, first, groupId);
        memory->SetID(0);
        ++done;
    }
    if (!done) {
        ReportNothingDone();
        return;
    }
    FinishDone();
}
