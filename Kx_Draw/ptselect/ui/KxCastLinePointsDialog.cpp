#include "ptselect/ui/KxCastLinePointsDialog.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "ptselect/KxLinePointTasks.h"

KXW_REGISTER_RESOURCES(KxCastLinePointsDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                KxLineTicksDialog::Template(KxCastLinePointsDialog::kTemplateId,
                                            u"Objektart auf Linienpunkte übertragen", true, u"&OK", false));
}

KxCastLinePointsDialog::KxCastLinePointsDialog(KxCoorBase* project, kxw::Wnd* view)
    : KxLineTicksDialog(kTemplateId, project, view, Kind{"CastLinePointsDialog", true, false, false})
{}

void KxCastLinePointsDialog::OnOK()
{
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    TakeWithAll();
    m_pBase->LockEdit(0);
    KxLinePointTasks tasks(*m_pBase, Feedback(), kTemplateId);
    tasks.CastLinePoints(TickedLines(), GetWithAll());
    SaveSettings();
    EndTask();
    KxTaskDialog::OnOK();
}
