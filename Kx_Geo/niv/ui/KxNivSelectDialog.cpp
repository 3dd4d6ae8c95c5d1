/*
 * Answers the question for a levelling file by running its preparation in dialogs, and installs
 * that answer for the decision type.
 */
#include "niv/ui/KxNivSelectDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxDialogFeedback.h"
#include "niv/KxNivSelectDecision.h"
#include "rawfile/KxNivFile.h"
#include "rawfile/ui/KxNivPrepareDialog.h"

bool KxNivSelectDialog::Ask(KxNivSelectDecision& decision)
{
    KxDialogFeedback feedback;
    KxNivFile file(feedback);
    if (!KxNivPrepareDialog::Prepare(file, nullptr))
        return false;
    // Path and acceptance are set together; after a failed preparation the decision stays as it
    // came.
    decision.path = file.GetFileName();
    decision.accepted = true;
    return true;
}

/// Installs the levelling file choice for KxNivSelectDecision.
void KxGeoInstallNivSelectDialog()
{
    KxDecisionDialogs::Install<KxNivSelectDecision>(KxNivSelectDialog::Ask);
}
