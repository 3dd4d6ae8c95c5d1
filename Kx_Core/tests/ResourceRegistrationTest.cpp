// The explicit registration of the library's resources: the test main has run KxCoreRegisterResources, which
// registered Kx_Base first and then every family of Kx_Core, each under its own module name, once.

#include "KxCoreRegisterResources.h"
#include "platform/KxResourceRegistry.h"

#include <gtest/gtest.h>

using kxw::ResourceRegistry;
using kxw::ResourceType;

// Asks the registry for the module of one sample id from each family in the table. The type is
// part of the question: id 5250 appears twice, as a dialog and as a string, and each row is
// checked on its own.
TEST(KxCoreRegisterResources, EveryFamilyRegistersUnderItsLibrary)
{
    const struct
    {
        const char* source;
        ResourceType type;
        int id;
        const char* module;
    } cases[] = {
        {"framework/ui/KxQueryDlg", ResourceType::Dialog, 1070, "Kx_Base"},
        {"utilities/KxTime", ResourceType::String, 1051, "Kx_Base"},
        {"app/ui/KxCoreAppTemplates", ResourceType::String, 5093, "Kx_Core"},
        {"app/ui/KxReportBox", ResourceType::Dialog, 5250, "Kx_Core"},
        {"controls/ui/KxHexEditInput", ResourceType::Accelerator, 6230, "Kx_Core"},
        {"transform/ui/KxTransLoadDialog", ResourceType::Dialog, 6240, "Kx_Core"},
        {"app/KxReportTexts", ResourceType::String, 5250, "Kx_Core"},
        {"settings/ui/KxSetDlg12", ResourceType::Dialog, 5120, "Kx_Core"},
        {"stdfile/KxXMLError", ResourceType::String, 7350, "Kx_Core"},
        {"stdfile/ui/KxTachyPage1", ResourceType::Dialog, 5620, "Kx_Core"},
        {"wizard/KxWizardTexts", ResourceType::String, 5390, "Kx_Core"},
        {"wizard/ui/KxStepDialog", ResourceType::Dialog, 5470, "Kx_Core"},
    };
    const ResourceRegistry& registry = ResourceRegistry::Instance();
    // The source path is streamed only into a failure message, so a wrong or unregistered id is
    // reported with the family it belongs to, and the loop goes on to the next row.
    for (const auto& c : cases)
        EXPECT_EQ(registry.ModuleOf(c.type, c.id), QString::fromLatin1(c.module)) << c.source;
    // A collision anywhere in the registry fails this, including ids that the table does not
    // sample.
    EXPECT_TRUE(registry.Collisions().isEmpty()) << registry.CollisionReport().join(u'\n').toStdString();
}

TEST(KxCoreRegisterResources, BaseIsSearchedBeforeCoreAndASecondCallChangesNothing)
{
    const ResourceRegistry& registry = ResourceRegistry::Instance();
    const QStringList modules = registry.Modules();
    ASSERT_TRUE(modules.contains(QStringLiteral("Kx_Base")));
    ASSERT_TRUE(modules.contains(QStringLiteral("Kx_Core")));
    // The two assertions above are needed first: indexOf gives -1 for an absent name, so without
    // them a missing Kx_Base would count as coming before Kx_Core.
    EXPECT_LT(modules.indexOf(QStringLiteral("Kx_Base")), modules.indexOf(QStringLiteral("Kx_Core")));
    const kxw::DialogTemplate* before = registry.FindDialog(5250);
    // Without this stop, a dialog missing before and after the second call would compare as null
    // equal to null and pass.
    ASSERT_NE(before, nullptr);
    KxCoreRegisterResources();
    // The same address, not just equal content, shows that the registered template was not
    // replaced; the module list is compared with the copy taken before the call.
    EXPECT_EQ(registry.FindDialog(5250), before);
    EXPECT_EQ(registry.Modules(), modules);
}
