#include "KxDrawRegisterResources.h"

#include "KxCoreRegisterResources.h"
#include "api/KxDrawRegisterComputationResources.h"
#include "platform/KxResourceRegistry.h"

#define KXW_RESOURCE_SOURCE(name)
#define KXW_UI_RESOURCE_SOURCE(name) void name##RegisterResources(kxw::ResourceRegistry& r);
#include "KxDrawResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
// The drawing document's views and application (document/ui/KxDrawDocPresenter.cpp).
void KxDrawInstallDocPresenter();
// The dialog of the choice with which equal point names are made unique (project/ui/KxPurgeNameDialog.cpp).
void KxDrawInstallPurgeNameDialog();
// The dialog of the choice of a new point's object type (project/ui/KxPointTypeDialog.cpp).
void KxDrawInstallPointTypeDialog();
// The project's back-scene loader and the dialog of its plan choice (sheet/ui/KxBackSceneLoader.cpp).
void KxDrawInstallBackSceneLoader();
// The view options and the snapping of the drawing data (engine/ui/KxViewSettingsDialog.cpp).
void KxDrawInstallSettingsDecisionDialogs();
// The map-service task of the plan view (wms/ui/KxEditWMSDialog.cpp).
void KxDrawInstallWmsDialog();
// The dialogs of the project's own task families (project/ui/KxProjectDialogFamily.cpp), the line directory
// among them (polytasks/ui/KxEditLineListDlg.cpp).
void KxDrawInstallProjectDialogFamily();
void KxDrawInstallLineDirectory();
// The divide and join tasks of the line sets (polytasks/ui/KxDivideLinesDialog.cpp, KxJointLineDialog.cpp).
void KxDrawInstallDivideLinesDialog();
void KxDrawInstallJointLineDialog();
// The line-set tasks on arcs, heights and added points (polytasks/ui/KxLineAprxDialog.cpp,
// KxInterpolateLineDialog.cpp, KxAddPointsToLinesDialog.cpp).
void KxDrawInstallLineAprxDialog();
void KxDrawInstallInterpolateLineDialog();
void KxDrawInstallAddPointsToLinesDialog();
// The line-set tasks thinning and exploding lines (polytasks/ui/KxReduceLinesDialog.cpp, KxExplodeLinesDialog.cpp).
void KxDrawInstallReduceLines();
void KxDrawInstallExplodeLines();
// The point directory of the main view (ptedit/ui/KxEditPointListDlg.cpp).
void KxDrawInstallPointDirectory();
// The dialog of the comparison of the points of two projects (ptcompare/ui/KxComparePtDialog.cpp).
void KxDrawInstallComparePtDialog();
// The smoothing sheet of the terrain model's form parameters (plangen/ui/KxContourDialog.cpp).
void KxDrawInstallContourDialog();
// The point and polyline editing tasks of the project views (polytasks/ui/KxEditTaskStarter.cpp).
void KxDrawInstallEditTaskStarter();
// The profile collections' link to the drawing document (document/ui/KxDrawDocProfilesInstall.cpp).
void KxDrawInstallProfilesDocLink();
// The engine's pick list, move and wheel-scaling tasks of the selection (selection/ui/KxSelectionTaskStarter.cpp).
void KxDrawInstallSelectionTaskStarter();

void KxDrawRegisterResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    KxCoreRegisterResources();
    KxDrawRegisterComputationResources();
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
#define KXW_RESOURCE_SOURCE(name)
#define KXW_UI_RESOURCE_SOURCE(name) name##RegisterResources(registry);
#include "KxDrawResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
    KxDrawInstallDocPresenter();
    KxDrawInstallPurgeNameDialog();
    KxDrawInstallPointTypeDialog();
    KxDrawInstallBackSceneLoader();
    KxDrawInstallSettingsDecisionDialogs();
    KxDrawInstallWmsDialog();
    KxDrawInstallProjectDialogFamily();
    KxDrawInstallLineDirectory();
    KxDrawInstallDivideLinesDialog();
    KxDrawInstallJointLineDialog();
    KxDrawInstallLineAprxDialog();
    KxDrawInstallInterpolateLineDialog();
    KxDrawInstallAddPointsToLinesDialog();
    KxDrawInstallReduceLines();
    KxDrawInstallExplodeLines();
    KxDrawInstallPointDirectory();
    KxDrawInstallComparePtDialog();
    KxDrawInstallContourDialog();
    KxDrawInstallEditTaskStarter();
    KxDrawInstallProfilesDocLink();
    KxDrawInstallSelectionTaskStarter();
}
