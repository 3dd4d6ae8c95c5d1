#include "KxBaseRegisterResources.h"

#include "platform/KxResourceRegistry.h"

#define KXW_RESOURCE_SOURCE(name) void name##RegisterResources(kxw::ResourceRegistry& r);
#include "KxBaseResourceList.h"
#undef KXW_RESOURCE_SOURCE
// The dialogs of the computations' decisions (files/ui/KxBaseDecisionDialogs.cpp).
void KxBaseInstallDecisionDialogs();

void KxBaseRegisterResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
#define KXW_RESOURCE_SOURCE(name) name##RegisterResources(registry);
#include "KxBaseResourceList.h"
#undef KXW_RESOURCE_SOURCE
    KxBaseInstallDecisionDialogs();
}
