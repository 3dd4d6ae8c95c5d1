// The dialog of KxObsFileDecision: the suite's file dialog with the observation file types as its filters, the
// preselected type first chosen; the type of the filter row the user leaves chosen is the answer.

#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "obs/KxObsFileDecision.h"
#include "platform/KxResourceRegistry.h"

namespace kxobsfilechoice
{
bool ChooseObsFile(KxObsFileDecision& decision)
{
    QList<QPair<QString, QString>> filters;
    int row = 0;
    for (int k = 0; k < decision.types.size(); ++k) {
        filters.append({decision.types.at(k).description, decision.types.at(k).wildcards});
        if (decision.types.at(k).type == decision.type) row = k;
    }
    if (!KxFileDialog::ChooseTyped(decision.save, decision.GetText(), filters, decision.path, row)) return false;
    if (!decision.types.isEmpty()) decision.type = decision.types.at(row).type;
    return true;
}
} // namespace kxobsfilechoice

KXW_REGISTER_RESOURCES(KxObsFileChoice)
{
    (void)r;
    KxDecisionDialogs::Install<KxObsFileDecision>(kxobsfilechoice::ChooseObsFile);
}
