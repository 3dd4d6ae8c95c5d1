// KxEditDialog: ending modal and modeless tool dialogs and telling the editor that the window is gone.

#include "framework/ui/KxEditDialog.h"

#include "platform/KxIds.h"
#include "platform/KxMessages.h"

using namespace kxw;

KxEditDialog::KxEditDialog(unsigned id, Wnd* parent)
    : KxDialog(id, parent), m_editor(parent ? parent->GetSafeHwnd() : Handle())
{
}

KxEditDialog::~KxEditDialog() = default;

void KxEditDialog::OnOK()
{
    if (m_bModeless)
        DestroyWindow();
    else
        EndDialog(IDOK);
}

void KxEditDialog::OnCancel()
{
    if (m_bModeless)
        DestroyWindow();
    else
        EndDialog(IDCANCEL);
}

void KxEditDialog::PostNcDestroy()
{
    if (!m_bModeless)
        return;
    // The editor may delete this object while it handles the message: nothing after the send.
    if (Wnd* editor = Wnd::FromHandle(m_editor))
        editor->SendMessage(kxm::ToolDlgGone, 0, reinterpret_cast<LPARAM>(this));
}
