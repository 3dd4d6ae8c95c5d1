#include "rawconv/ui/KxRawPrepareDialog.h"

#include "rawconv/KxRawPrepare.h"
#include "rawfile/KxRawFile.h"
#include "rawfile/ui/KxRawFileDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"

int KxRawPrepareDialog::Prepare(KxRawFile& file, kxw::Wnd* parent)
{
    KxRawFileDialog dialog(parent);
    dialog.SetFilesOnly(1);
    if (dialog.DoModal() != IDOK)
        return 0;
    const KxZFileChoice choice = dialog.GetChoice();
    KxDialogFeedback feedback;
    return KxRawPrepare(feedback, KxCoreServices::Get().GetReports(1)).Prepare(file, choice);
}
