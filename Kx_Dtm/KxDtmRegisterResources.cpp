/*
 * Runs the registrations once per process: the core library first, then the computation strings,
 * the dialog installers, and last the dialogs' own resources. KxDtmResourceList.h is expanded
 * twice, first to declare the functions and then to call them; its computation entries expand to
 * nothing here.
 */
#include "KxDtmRegisterResources.h"

#include "KxCoreRegisterResources.h"
#include "KxDtmRegisterComputationResources.h"
#include "platform/KxResourceRegistry.h"

#define KXW_RESOURCE_SOURCE(name)
#define KXW_UI_RESOURCE_SOURCE(name) void name##RegisterResources(kxw::ResourceRegistry& r);
#include "KxDtmResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE

void KxDtmInstallDecisionDialogs();
void KxDtmInstallViewDialogs();
void KxDtmInstallTaskDialogs();

void KxDtmRegisterResources()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    KxCoreRegisterResources();
    KxDtmRegisterComputationResources();
    KxDtmInstallDecisionDialogs();
    KxDtmInstallViewDialogs();
    KxDtmInstallTaskDialogs();
    [[maybe_unused]] kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
#define KXW_RESOURCE_SOURCE(name)
#define KXW_UI_RESOURCE_SOURCE(name) name##RegisterResources(registry);
#include "KxDtmResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
}
