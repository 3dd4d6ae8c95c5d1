/*
 * Brings up everything the user interface needs, once per process: the core's resources first,
 * then the computation strings, the dialog installers and last the resources of the dialog sources
 * in the list.
 */
#include "KxNetRegisterResources.h"

#include "KxCoreRegisterResources.h"
#include "KxNetRegisterComputationResources.h"
#include "platform/KxResourceRegistry.h"

// Empty here, because KxNetRegisterComputationResources has its own pass over the computation
// entries.
#define KXW_RESOURCE_SOURCE(name)
#define KXW_UI_RESOURCE_SOURCE(name) void name##RegisterResources(kxw::ResourceRegistry& r);
#include "KxNetResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE

// Declared here by hand, so a changed signature must be changed here too.
void KxNetInstallDecisionDialogs();
void KxNetInstallViewDialog();
void KxNetInstallFacadeDialogs();
void KxNetInstallTaskDialogs();

void KxNetRegisterResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    KxCoreRegisterResources();
    KxNetRegisterComputationResources();
    KxNetInstallDecisionDialogs();
    KxNetInstallViewDialog();
    KxNetInstallFacadeDialogs();
    KxNetInstallTaskDialogs();
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
#define KXW_RESOURCE_SOURCE(name)
#define KXW_UI_RESOURCE_SOURCE(name) name##RegisterResources(registry);
#include "KxNetResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
}
