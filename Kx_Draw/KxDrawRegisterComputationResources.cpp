#include "api/KxDrawRegisterComputationResources.h"

#include "KxCoreRegisterComputationResources.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#define KXW_RESOURCE_SOURCE(name) void name##RegisterResources(kxw::ResourceRegistry& r);
#define KXW_UI_RESOURCE_SOURCE(name)
#include "KxDrawResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE

// The pipe model's line test for the users check of points and lines (pipes/KxPipeShift.cpp).
void KxDrawInstallPipeUsers();

void KxDrawRegisterComputationResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    KxCoreRegisterComputationResources();
    // The strings of the computations first, so that the sources registered below find them.
    kxw::StringTable::LoadModuleTable(QStringLiteral(KXW_MODULE_NAME));
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
#define KXW_RESOURCE_SOURCE(name) name##RegisterResources(registry);
#define KXW_UI_RESOURCE_SOURCE(name)
#include "KxDrawResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
    KxDrawInstallPipeUsers();
}
