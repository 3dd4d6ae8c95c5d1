// KxProfExpo55Dialog: the REB 055 export dialog.

#include "profile/formats/ui/KxProfExpo55Dialog.h"

#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/formats/KxProfReb55File.h"

// Only the count label and the two buttons: with no option to exchange or keep, the class needs no
// DoDataExchange of its own and no settings section.
KXW_REGISTER_RESOURCES(KxProfExpo55Dialog)
{
    using D = KxProfExpo55Dialog;
    kxw::Dlg d(D::kTemplateId, u"Profil-Export im Format DA 055");
    d.font(u"Microsoft Sans Serif", 8).size(186, 50);
    d.label(D::kCountLabel, u"").at(7, 9, 172, 10);
    d.defButton(IDOK, u"OK").at(78, 29, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(129, 29, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxProfExpo55Dialog::KxProfExpo55Dialog(KxProfilesFacade& profiles, const QString& path, int openMode, kxw::Wnd* parent)
    : KxProfRebExpoDialog(kTemplateId, profiles, path, openMode, parent)
{}

bool KxProfExpo55Dialog::OnInitDialog()
{
    const bool result = KxProfRebExpoDialog::OnInitDialog();
    // The count label can be filled only after the base has initialised the dialog.
    ShowSectionCount();
    return result;
}

void KxProfExpo55Dialog::OnOK()
{
    if (!UpdateData(true)) return;
    bool written = false;
    {
        kxw::WaitCursor wait;
        written = KxProfReb55File(Feedback()).Export(Profiles(), GetPath(), GetOpenMode());
    }
    // The result goes straight through, false meaning that the dialog stays open. The dialogs with
    // options test it first, because they must skip saving their settings after a failure.
    EndExport(written);
}
