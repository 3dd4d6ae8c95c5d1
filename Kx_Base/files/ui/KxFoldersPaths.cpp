// KxFolders::EditPaths: the dialog "Datenverzeichnisse" over this object's folders. Kept apart from the
// folder computations, which include no dialog.

#include "files/KxFolders.h"

#include "files/KxPersistence.h"
#include "files/ui/KxPathsDialog.h"
#include "platform/KxIds.h"

int KxFolders::EditPaths(kxw::Wnd* parent)
{
    KxPathsDialog dialog(this, parent);
    if (dialog.DoModal() != IDOK)
        return 0;
    m_bFavLoaded = 0;
    ResetCurINI();
    // The application's settings follow the new project settings folder at once.
    if (KxPersistence* persist = GetAppPersistence(); persist && dialog.IsChanged())
        persist->ResetChain();
    return dialog.IsChanged();
}
