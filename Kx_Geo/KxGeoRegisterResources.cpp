#include "KxGeoRegisterResources.h"

#include "KxCoreRegisterResources.h"
#include "KxGeoRegisterComputationResources.h"
#include "platform/KxResourceRegistry.h"

// The task dialogs of the geodetic part (ptcalc/ui/KxGeoTaskDialogs.cpp).
void KxGeoInstallTaskDialogs();
// The review of the control-point fits of the point computations (ctrltrans/ui/KxCtrlReviewDialogs.cpp).
void KxGeoInstallCtrlReview();
// The instrument editor of the calibration's undefined instruments (calib/ui/KxInstrCalibraDialog.cpp).
void KxGeoInstallInstrumentEditor();
// The program's maker of the geodetic part, whose questions go to the user (facade/ui/KxGeoUserFacade.cpp).
void KxGeoInstallUserFacade();
// The observation view's options and sheet kinds (obsanalysis/ui/KxViewObsDecisionDialog.cpp).
void KxGeoInstallViewObsDialog();
// The file dialog of the WGS point files load and save (obsanalysis/ui/KxWgsFileDialog.cpp).
void KxGeoInstallWgsFileDialog();
// The import dialogs of the receivers' WGS point files (wgsfiles/ui/KxWgsFormatDialogs.cpp).
void KxGeoInstallWgsImportDialogs();
// The GNSS file types for the core's settings sheet (gps/KxGpsTypeLinkInstall.cpp).
void KxGeoInstallGpsTypeLink();
// The choice of the levelling file to load (niv/ui/KxNivSelectDialog.cpp).
void KxGeoInstallNivSelectDialog();
// The conversion of a levelling file to heights (niv/ui/KxZtoHeightsDialog.cpp).
void KxGeoInstallZtoHeightsDialog();
// The line-code dialog of the object types' line codes (tachy/ui/KxLineCodesDialog.cpp).
void KxGeoInstallLineCodesDialog();

#define KXW_RESOURCE_SOURCE(name)
#define KXW_UI_RESOURCE_SOURCE(name) void name##RegisterResources(kxw::ResourceRegistry& r);
#include "KxGeoResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE

void KxGeoRegisterResources()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    KxCoreRegisterResources();
    KxGeoRegisterComputationResources();
    KxGeoInstallTaskDialogs();
    KxGeoInstallCtrlReview();
    KxGeoInstallInstrumentEditor();
    KxGeoInstallUserFacade();
    KxGeoInstallViewObsDialog();
    KxGeoInstallWgsFileDialog();
    KxGeoInstallWgsImportDialogs();
    KxGeoInstallGpsTypeLink();
    KxGeoInstallNivSelectDialog();
    KxGeoInstallZtoHeightsDialog();
    KxGeoInstallLineCodesDialog();
    [[maybe_unused]] kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
#define KXW_RESOURCE_SOURCE(name)
#define KXW_UI_RESOURCE_SOURCE(name) name##RegisterResources(registry);
#include "KxGeoResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
}
