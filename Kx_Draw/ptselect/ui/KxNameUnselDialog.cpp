// KxNameUnselDialog.

#include "ptselect/ui/KxNameUnselDialog.h"

#include "coorbase/KxCoorBase.h"

// Clears the marks of the named points through the inherited MarkNamed with select 0, and stays
// open when no mark changed.
KxNameUnselDialog::KxNameUnselDialog(KxCoorBase* project, kxw::Wnd* owner)
    : KxNameSelDialog(kTemplateId, project, owner)
{
    Create(kTemplateId, owner);
}

void KxNameUnselDialog::OnOK()
{
    UpdateData(true);
    if (!MarkNamed(*m_pBase, GetIndices(), 0, Feedback())) return;
    SaveINI(1);
    NotifyChanged(0, nullptr);
    KxTaskDialog::OnOK();
}
