#include "ptselect/ui/KxSelInLinesDialog.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "ptselect/KxLinePointTasks.h"

KXW_REGISTER_RESOURCES(KxSelInLinesDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                KxLineTicksDialog::Template(KxSelInLinesDialog::kTemplateId, u"Auswahl in Linienumringen", false,
                                            u"&Auswahl", true));
}

KxSelInLinesDialog::KxSelInLinesDialog(KxCoorBase* project, kxw::Wnd* view)
    : KxLineTicksDialog(kTemplateId, project, view, Kind{"SelInLinesDialog", false, true, true})
{}

void KxSelInLinesDialog::Apply(int select)
{
    KxLinePointTasks tasks(*m_pBase, Feedback(), kTemplateId);
    if (tasks.SelectInLines(TickedLines(), select) <= 0) return;
    SaveSettings();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxSelInLinesDialog::OnOK()
{
    Apply(1);
}

void KxSelInLinesDialog::OnDeselect()
{
    Apply(0);
}

void KxSelInLinesDialog::OnCancel()
{
    SaveSettings();
    KxTaskDialog::OnCancel();
}
