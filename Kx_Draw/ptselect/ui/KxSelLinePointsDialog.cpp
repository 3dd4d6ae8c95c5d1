#include "ptselect/ui/KxSelLinePointsDialog.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "ptselect/KxLinePointTasks.h"

KXW_REGISTER_RESOURCES(KxSelLinePointsDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                KxLineTicksDialog::Template(KxSelLinePointsDialog::kTemplateId, u"Auswahl von Linienpunkten", true,
                                            u"&Auswahl", true));
}

KxSelLinePointsDialog::KxSelLinePointsDialog(KxCoorBase* project, kxw::Wnd* view)
    : KxLineTicksDialog(kTemplateId, project, view, Kind{"SelLinePointsDialog", true, false, true})
{}

void KxSelLinePointsDialog::Apply(int select)
{
    TakeWithAll();
    KxLinePointTasks tasks(*m_pBase, Feedback(), kTemplateId);
    if (!tasks.SelectOnLines(TickedLines(), GetWithAll(), select)) return;
    SaveSettings();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxSelLinePointsDialog::OnOK()
{
    Apply(1);
}

void KxSelLinePointsDialog::OnDeselect()
{
    Apply(0);
}

void KxSelLinePointsDialog::OnCancel()
{
    TakeWithAll();
    SaveSettings();
    KxTaskDialog::OnCancel();
}
