// KxCoorBase: the project's members that run dialogs of the user interface: the point list asked through the point
// store's list dialog, and the view and the management of the back scenes.

#include "coorbase/KxCoorBase.h"

#include "platform/KxIds.h"
#include "points/KxPointReports.h"
#include "project/ui/KxBackSceneManageDialog.h"
#include "project/ui/KxBackSceneViewDialog.h"
#include "sheet/KxDrawSheet.h"

void KxCoorBase::ListPoints(int markedOnly, int ask)
{
    if (m_pPtArray) KxPointReports(*m_pPtArray).Report(markedOnly, GetName(0), GetRefSysName(), ask);
}

int KxCoorBase::SetBackSceneColors()
{
    if (m_BackScenes.empty()) return 0;
    KxBackSceneViewDialog dialog(this, &m_BackScenes, nullptr);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int KxCoorBase::ManageBackScene()
{
    KxBackSceneManageDialog dialog(this, &m_BackScenes, nullptr);
    return dialog.DoModal() == IDOK ? 1 : 0;
}
