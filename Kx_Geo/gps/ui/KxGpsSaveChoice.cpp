// The dialog of KxGpsSaveDecision: the suite's save dialog with the native baseline file as its one file type,
// without "all files"; an existing file is overwritten or appended to as the user answers the dialog's question.

#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "gps/KxGpsSaveDecision.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

namespace kxgpssavechoice
{
/// The existing-file question that offers appending (KxFileDialog::m_ExistMode).
constexpr int kAskOverwriteOrAppend = 1;

bool ChooseGpsFile(KxGpsSaveDecision& decision)
{
    KxFileDialog dialog(0, QString(), decision.path, KxFileDialog::kOverwritePrompt,
                        decision.description + u'|' + decision.filter + u'|', nullptr);
    dialog.m_pTitle = decision.GetText();
    dialog.m_bAllFiles = 0;
    dialog.m_nFilterIndex = 1;
    dialog.m_ExistMode = kAskOverwriteOrAppend;
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty()) return false;
    decision.path = dialog.GetPathName();
    decision.mode =
        dialog.m_SaveMode == KxFileDialog::kSaveAppend ? KxGpsSaveDecision::kAppend : KxGpsSaveDecision::kOverwrite;
    return true;
}
} // namespace kxgpssavechoice

KXW_REGISTER_RESOURCES(KxGpsSaveChoice)
{
    (void)r;
    KxDecisionDialogs::Install<KxGpsSaveDecision>(kxgpssavechoice::ChooseGpsFile);
}
