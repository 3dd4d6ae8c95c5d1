/*
 * Fills the shared resource registry at program start, libraries first, then the program's own
 * module with its texts and the session dialog. The module is declared as the program before the
 * two functions that receive the registry run, and a static flag makes later calls return at once.
 */
#include "OrtelaRegisterResources.h"

#include "KxDrawRegisterResources.h"
#include "KxDtmRegisterResources.h"
#include "KxGeoRegisterResources.h"
#include "KxNetRegisterResources.h"
#include "platform/KxResourceRegistry.h"

void OrtelaTextsRegisterResources(kxw::ResourceRegistry& r);
void KxSelectSessionDialogRegisterResources(kxw::ResourceRegistry& r);
// The file dialogs of loading and saving the profiles (Kx_Dtm/profile/ui/KxProfilesFileChooser.cpp).
void KxDtmInstallProfilesFileDialogs();
// The alignment formats with their file dialogs (Kx_Dtm/axis/formats/ui/KxAxisFileChooser.cpp).
void KxDtmInstallAxisFileFormats();

void OrtelaRegisterResources()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work begins, so a call arriving during registration returns too.
    registered = true;
    KxDrawRegisterResources();
    KxDtmRegisterResources();
    KxDtmInstallProfilesFileDialogs();
    KxDtmInstallAxisFileFormats();
    KxGeoRegisterResources();
    KxNetRegisterResources();
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
    registry.RegisterModule(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceRegistry::ModuleKind::Program);
    OrtelaTextsRegisterResources(registry);
    KxSelectSessionDialogRegisterResources(registry);
}
