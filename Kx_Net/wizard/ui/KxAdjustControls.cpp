/*
 * Looks up the controls of a page by id to show, hide or enable several at once, skipping ids the
 * page has no control for, and puts refusals to the user through the wizard's feedback.
 */
#include "wizard/ui/KxAdjustControls.h"

#include "platform/KxCtrl.h"
#include "platform/KxDialog.h"
#include "platform/KxMessages.h"
#include "wizard/ui/KxAdjustDialog.h"

void KxAdjustControls::Show(kxw::Dialog& page, std::initializer_list<unsigned> ids, bool show)
{
    for (const unsigned id : ids)
        if (kxw::Ctrl* ctrl = page.GetDlgItem(static_cast<int>(id))) ctrl->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxAdjustControls::Enable(kxw::Dialog& page, std::initializer_list<unsigned> ids, bool enable)
{
    for (const unsigned id : ids)
        if (kxw::Ctrl* ctrl = page.GetDlgItem(static_cast<int>(id))) ctrl->EnableWindow(enable);
}

void KxAdjustControls::Refuse(KxAdjustDialog& wizard, kxw::Dialog& page, unsigned id, const QString& text,
                              unsigned picture)
{
    // The focus moves before the message appears, so the control concerned is already selected
    // when the user returns to the page.
    if (id != 0) page.GotoDlgCtrl(page.GetDlgItem(static_cast<int>(id)));
    wizard.Feedback().Ask(QStringLiteral("AdjDlg"), page.GetTemplateId(), picture, 0, text);
}
