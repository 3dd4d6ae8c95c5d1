// The dialog of KxO3DFileDecision: the suite's file dialog with the filter of the 3D objects file; saving onto an
// existing file asks whether to overwrite it or to append to it.

#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "objects3d/KxO3DFileDecision.h"
#include "objects3d/KxO3DTexts.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

namespace kxo3dfilechoice
{
bool ChooseObjectsFile(KxO3DFileDecision& decision)
{
    const unsigned flags = decision.save ? KxFileDialog::kOverwritePrompt : KxFileDialog::kFileMustExist;
    KxFileDialog dialog(decision.save ? 0 : 1, QString(), decision.path, flags, kxo3d::Text(KxO3DFileDecision::kFilter));
    dialog.m_pTitle = decision.GetText();
    dialog.m_nFilterIndex = 1;
    dialog.m_bAllFiles = decision.save ? 1 : 0;
    if (decision.save) dialog.m_ExistMode = 2;
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty()) return false;
    decision.path = dialog.GetPathName();
    decision.openMode = dialog.m_SaveMode == KxFileDialog::kSaveAppend ? KxFileDialog::kSaveAppend
                                                                       : KxFileDialog::kSaveOverwrite;
    return true;
}
} // namespace kxo3dfilechoice

KXW_REGISTER_RESOURCES(KxO3DFileChoice)
{
    (void)r;
    KxDecisionDialogs::Install<KxO3DFileDecision>(kxo3dfilechoice::ChooseObjectsFile);
}
