// KxProfRebExpoDialog: the shared part of the REB export dialogs.

#include "profile/formats/ui/KxProfRebExpoDialog.h"

#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/formats/KxProfRebFile.h"

// Common base of the REB exports: the constructor takes path and open mode, ShowSectionCount fills
// the count label, and EndExport closes the dialog depending on the write result.
KXW_REGISTER_RESOURCES(KxProfRebExpoDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxProfRebExpoDialog::kCountText, QStringLiteral("%Id Querprofil(e)"));
}

KxProfRebExpoDialog::KxProfRebExpoDialog(unsigned templateId, KxProfilesFacade& profiles, const QString& path,
                                         int openMode, kxw::Wnd* parent)
    : KxProfExchangeDialog(templateId, profiles, parent), m_openMode(openMode)
{
    SetPath(path);
}

void KxProfRebExpoDialog::ShowSectionCount()
{
    // The count is taken at the time of the call, so a later change to the profiles needs another
    // call.
    SetTextOf(kCountLabel, kxw::Format(kxw::LoadString(kCountText), KxProfRebFile::CountSections(Profiles())));
}

void KxProfRebExpoDialog::EndExport(bool written)
{
    if (written) EndDialog(IDOK);
}
