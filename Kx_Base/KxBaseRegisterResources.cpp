#include "KxBaseRegisterResources.h"

#include "KxBaseRegisterComputationResources.h"
#include "files/KxZipSupport.h"
#include "platform/KxResourceRegistry.h"

#define KXW_RESOURCE_SOURCE(name)
#define KXW_UI_RESOURCE_SOURCE(name) void name##RegisterResources(kxw::ResourceRegistry& r);
#include "KxBaseResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
// The dialogs of the computations' decisions (files/ui/KxBaseDecisionDialogs.cpp).
void KxBaseInstallDecisionDialogs();
// The progress bar of data-set loads on the main frame (files/ui/KxDataLoadDisplay.cpp).
void KxBaseInstallDataLoadDisplay();
namespace kxw
{
// The system beep and the widget style's metrics for the platform layer (platform/KxWidgetServices.cpp).
void InstallWidgetServices();
} // namespace kxw

void KxBaseRegisterResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    KxBaseRegisterComputationResources();
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
#define KXW_RESOURCE_SOURCE(name)
#define KXW_UI_RESOURCE_SOURCE(name) name##RegisterResources(registry);
#include "KxBaseResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
    kxw::InstallWidgetServices();
    kxzip::SetPasswordBox(&kxzip::AskPasswordInBox);
    KxBaseInstallDataLoadDisplay();
    KxBaseInstallDecisionDialogs();
}
