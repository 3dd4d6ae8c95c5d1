#include "rawfile/ui/KxNivPrepareDialog.h"

#include "rawfile/KxNivFile.h"
#include "rawfile/ui/KxNivFileDialog.h"

#include "platform/KxIds.h"

int KxNivPrepareDialog::Prepare(KxNivFile& file, kxw::Wnd* parent)
{
    KxNivFileDialog dialog(parent);
    dialog.SetFilesOnly(1);
    if (dialog.DoModal() != IDOK)
        return 0;
    return file.Prepare(dialog.GetChoice());
}
