// The explicit registration of the library's resources: the test main has run KxBaseRegisterResources, which
// registered every family of the library under its module name, once.

#include "KxBaseRegisterResources.h"
#include "platform/KxResourceRegistry.h"

#include <gtest/gtest.h>

using kxw::ResourceRegistry;
using kxw::ResourceType;

TEST(KxBaseRegisterResources, EveryFamilyRegistersUnderTheLibrary)
{
    const struct
    {
        const char* source;
        ResourceType type;
        int id;
    } cases[] = {
        {"files/ui/KxCopyDialog", ResourceType::Dialog, 1240},
        {"files/ui/KxPathsDialog", ResourceType::Dialog, 3000},
        {"framework/ui/KxQueryDlg", ResourceType::Dialog, 1070},
        {"framework/ui/KxTextView", ResourceType::Dialog, 1620},
        {"framework/ui/KxComboSupport", ResourceType::Bitmap, 1135},
        {"list/KxUniFilters", ResourceType::String, 2814},
        {"list/ui/KxListCoreMenu", ResourceType::String, 2817},
        {"print/ui/KxPrintDlg3", ResourceType::Dialog, 1490},
        {"utilities/KxTerm", ResourceType::String, 2160},
        {"utilities/KxTime", ResourceType::String, 1051},
    };
    const ResourceRegistry& registry = ResourceRegistry::Instance();
    for (const auto& c : cases)
        EXPECT_EQ(registry.ModuleOf(c.type, c.id), QStringLiteral("Kx_Base")) << c.source;
    EXPECT_TRUE(registry.Collisions().isEmpty()) << registry.CollisionReport().join(u'\n').toStdString();
}

TEST(KxBaseRegisterResources, SecondCallRegistersNothingAgain)
{
    // A template registered again would be a new object; the one the dialogs found stays.
    const ResourceRegistry& registry = ResourceRegistry::Instance();
    const kxw::DialogTemplate* before = registry.FindDialog(1070);
    const QStringList modules = registry.Modules();
    ASSERT_NE(before, nullptr);
    KxBaseRegisterResources();
    EXPECT_EQ(registry.FindDialog(1070), before);
    EXPECT_EQ(registry.Modules(), modules);
}
