/*
 * Runs OK in a fixed order, UpdateData, BeforeStore, SaveINI, EndDialog, so a refusal by either of
 * the first two stores nothing.
 */
#include "display/ui/KxDtmViewDialog.h"

#include "platform/KxIds.h"

KxDtmViewDialog::KxDtmViewDialog(unsigned templateId, kxw::Wnd* parent) : KxDialog(templateId, parent) {}

void KxDtmViewDialog::OnOK()
{
    if (!UpdateData(true) || !BeforeStore()) return;
    SaveINI(1);
    EndDialog(IDOK);
}

void KxDtmViewDialog::OnColor(unsigned id)
{
    m_colors.Choose(*this, static_cast<int>(id));
}

void KxDtmViewDialog::ShowColors()
{
    m_colors.Install(*this, [this](int id) { return GetRectOf(id); });
}
