// An up-down control goes where its field is: when the field has a rectangle in the template, so must the up-down.
// Left without one, the automatic layout puts it in a row of its own below the lowest placed control, away from
// its field, and makes the window taller. Every template the program and its libraries register is looked at.

#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

#include <gtest/gtest.h>

namespace dialogtemplateplacement_test
{
TEST(KxDialogTemplatePlacement, NoUpDownIsLeftUnplacedBesideAPlacedField)
{
    const kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
    QStringList strays;
    int upDowns = 0;
    for (unsigned id = 1; id < 0x10000; ++id) {
        const kxw::DialogTemplate* tpl = registry.FindDialog(id);
        if (!tpl)
            continue;
        for (size_t i = 1; i < tpl->controls.size(); ++i) {
            const kxw::ControlSpec& control = tpl->controls[i];
            if (control.kind != kxw::Kind::Spin)
                continue;
            ++upDowns;
            if (!control.rect && tpl->controls[i - 1].rect)
                strays << QStringLiteral("template %1, up-down %2").arg(id).arg(control.id);
        }
    }
    EXPECT_GT(upDowns, 3) << "the templates with up-down controls are registered";
    EXPECT_TRUE(strays.isEmpty()) << strays.join(u'\n').toStdString();
}
} // namespace dialogtemplateplacement_test
