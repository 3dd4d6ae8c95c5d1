/*
 * Runs the levelling file dialog for its choice only and passes that choice to KxNivPrepare, whose
 * result is returned.
 */
#include "rawfile/ui/KxNivPrepareDialog.h"

#include "rawconv/KxNivPrepare.h"
#include "rawfile/KxNivFile.h"
#include "rawfile/ui/KxNivFileDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"

int KxNivPrepareDialog::Prepare(KxNivFile& file, kxw::Wnd* parent)
{
    KxNivFileDialog dialog(parent);
    dialog.SetFilesOnly(1);
    if (dialog.DoModal() != IDOK)
        return 0;
    // The choice is a copy, so the preparation no longer depends on the dialog's members.
    const KxZFileChoice choice = dialog.GetChoice();
    KxDialogFeedback feedback;
    return KxNivPrepare(feedback, KxCoreServices::Get().GetReports(1)).Prepare(file, choice);
}
