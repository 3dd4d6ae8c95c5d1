/*
 * Gathers the computation strings once per process. The resource list is read twice under two
 * meanings of its marks: first it declares one registration function for each computation source,
 * then it calls each of them with the process registry.
 */
#include "KxNetRegisterComputationResources.h"

#include "api/KxDrawRegisterComputationResources.h"
#include "api/KxProject.h"
#include "facade/KxNetFacade.h"
#include "platform/KxResourceRegistry.h"

#define KXW_RESOURCE_SOURCE(name) void name##RegisterResources(kxw::ResourceRegistry& r);
// Empty, so the dialog entries leave no reference to user interface code.
#define KXW_UI_RESOURCE_SOURCE(name)
#include "KxNetResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE

void KxNetRegisterComputationResources()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a call made from within it returns at once.
    registered = true;
    KxDrawRegisterComputationResources();
    // Every project makes its network with this library's facade.
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Net, KxNetFacade::Make);
    [[maybe_unused]] kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
#define KXW_RESOURCE_SOURCE(name) name##RegisterResources(registry);
#define KXW_UI_RESOURCE_SOURCE(name)
#include "KxNetResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
}
