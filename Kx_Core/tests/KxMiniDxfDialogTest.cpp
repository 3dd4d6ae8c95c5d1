// KxMiniDxfDialog offscreen: the value starts as a valid DXF name, what the user types is converted as the OK
// button updates (a dropped character gone, the caret after the characters kept), and OK hands back the name.

#include "dxf/ui/KxMiniDxfDialog.h"

#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

TEST(KxMiniDxfDialogTest, TheTextStaysAValidDxfNameWhileTyping)
{
    kxw::test::ModalDriver modal;
    KxMiniDxfDialog box(QPoint(100, 100), QStringLiteral("Layername"), QStringLiteral("Weg/Rand"), nullptr);
    modal.onModal(KxMiniDxfDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.text(KxMiniDxfDialog::kEditId), QStringLiteral("WegRand")) << "the start value converted";
        ui.type(KxMiniDxfDialog::kEditId, QStringLiteral("Str*a:sse 1"));
        ui.kickIdle();
        EXPECT_EQ(ui.text(KxMiniDxfDialog::kEditId), QStringLiteral("Strasse 1"));
        auto* edit = dynamic_cast<kxw::Edit*>(ui.ctrl(KxMiniDxfDialog::kEditId));
        ASSERT_NE(edit, nullptr);
        int start = -1;
        int end = -1;
        edit->GetSel(start, end);
        EXPECT_EQ(start, 9) << "the caret after the kept characters";
        EXPECT_EQ(end, 9);
        ui.click(IDOK);
    });
    ASSERT_EQ(box.DoModal(), IDOK);
    EXPECT_EQ(box.GetText(), QStringLiteral("Strasse 1"));
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
}
