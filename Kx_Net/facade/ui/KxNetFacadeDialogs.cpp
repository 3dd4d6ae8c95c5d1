// The dialogs of the network facade's decisions: the file dialog of the user's own load and save of a network and
// the input box of its title. KxNetRegisterResources installs them.

#include "facade/KxNetFileDecision.h"
#include "facade/KxNetTitleDecision.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxIds.h"

namespace kxnetfacadedialogs
{
bool ChooseNetFile(KxNetFileDecision& decision)
{
    const unsigned flags = decision.save ? KxFileDialog::kOverwritePrompt : KxFileDialog::kFileMustExist;
    KxFileDialog dialog(decision.save ? 0 : 1, QString(), decision.path, flags, decision.filter, nullptr);
    dialog.m_pTitle = decision.GetText();
    dialog.m_bAllFiles = 0;
    dialog.m_nFilterIndex = 1;
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return false;
    decision.path = dialog.GetPathName();
    return true;
}

bool EnterNetTitle(KxNetTitleDecision& decision)
{
    KxMiniDialog box(decision.position, decision.GetText(), decision.title, nullptr);
    if (box.DoModal() != IDOK)
        return false;
    decision.title = box.GetText();
    return true;
}
} // namespace kxnetfacadedialogs

/// Installs the dialogs of the facade's decisions (KxNetFileDecision, KxNetTitleDecision).
void KxNetInstallFacadeDialogs()
{
    KxDecisionDialogs::Install<KxNetFileDecision>(kxnetfacadedialogs::ChooseNetFile);
    KxDecisionDialogs::Install<KxNetTitleDecision>(kxnetfacadedialogs::EnterNetTitle);
}
