/*
 * Hides the sheet's own OK, Cancel, Apply and Help buttons and passes OK and Cancel to the owning
 * wizard without calling the base handlers, so that the wizard alone decides what follows.
 */
#include "wizard/ui/KxStepSheet.h"

#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "wizard/ui/KxStepDialog.h"

using namespace kxw;

KxStepSheet::KxStepSheet(KxStepDialog* parent) : KxPropertySheet(parent), m_pStepDialog(parent)
{
}

bool KxStepSheet::OnInitDialog()
{
    KxPropertySheet::OnInitDialog();
    for (const int id : {IDOK, IDCANCEL, int(ID_APPLY_NOW), IDHELP})
        if (Ctrl* button = GetDlgItem(id))
            button->ShowWindow(kxm::SW_HIDE);
    return true;
}

void KxStepSheet::OnOK()
{
    if (m_pStepDialog)
        m_pStepDialog->OnOK();
}

void KxStepSheet::OnCancel()
{
    if (m_pStepDialog)
        m_pStepDialog->OnCancel();
}
