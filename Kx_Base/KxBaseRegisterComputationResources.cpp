#include "KxBaseRegisterComputationResources.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#define KXW_RESOURCE_SOURCE(name) void name##RegisterResources(kxw::ResourceRegistry& r);
#define KXW_UI_RESOURCE_SOURCE(name)
#include "KxBaseResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE

void KxBaseRegisterComputationResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The strings of the computations first, so that the sources registered below find them.
    kxw::StringTable::LoadModuleTable(QStringLiteral(KXW_MODULE_NAME));
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
#define KXW_RESOURCE_SOURCE(name) name##RegisterResources(registry);
#define KXW_UI_RESOURCE_SOURCE(name)
#include "KxBaseResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
}
