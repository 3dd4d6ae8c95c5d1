// The dialog of KxObsFileDecision: the suite's file dialog with the observation file types as its filters, the
// preselected type first chosen; the type of the filter row the user leaves chosen is the answer.

#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "obs/KxObsFileDecision.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

namespace kxobsfilechoice
{
bool ChooseObsFile(KxObsFileDecision& decision)
{
    QString filter;
    int preselected = 1;
    for (int row = 0; row < decision.types.size(); ++row) {
        const KxObsFileDecision::Type& type = decision.types.at(row);
        filter += type.description + u'|' + type.wildcards + u'|';
        if (type.type == decision.type) preselected = row + 1;
    }
    const unsigned flags = decision.save ? KxFileDialog::kOverwritePrompt : KxFileDialog::kFileMustExist;
    KxFileDialog dialog(decision.save ? 0 : 1, QString(), decision.path, flags, filter, nullptr);
    dialog.m_pTitle = decision.GetText();
    dialog.m_bAllFiles = 0;
    dialog.m_nFilterIndex = preselected;
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty()) return false;
    decision.path = dialog.GetPathName();
    // Without a filter of the user's own the index counts the rows from 1.
    const int row = std::clamp(dialog.m_nFilterIndex - 1, 0, static_cast<int>(decision.types.size()) - 1);
    if (!decision.types.isEmpty()) decision.type = decision.types.at(row).type;
    return true;
}
} // namespace kxobsfilechoice

KXW_REGISTER_RESOURCES(KxObsFileChoice)
{
    (void)r;
    KxDecisionDialogs::Install<KxObsFileDecision>(kxobsfilechoice::ChooseObsFile);
}
