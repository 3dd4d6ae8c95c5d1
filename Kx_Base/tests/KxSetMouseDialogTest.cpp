// The mouse pointer options: the option read once through the dialog's loader, stored by the dialog on OK, and
// read again after KxWinApp::SetMouseOptions.

#include "KxEditDialogsTestHelpers.h"
#include "framework/ui/KxSetMouseDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

using namespace kxw;

using KxSetMouseDialogTest = kxtest::EditDialogsFixture;

TEST_F(KxSetMouseDialogTest, OptionChangedInTheDialogIsStoredAndReadAgain)
{
    EXPECT_EQ(app.GetMouseOption(), 1); // the default
    test::ModalDriver modal;
    modal.onModal(KxSetMouseDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Mauszeiger"));
        EXPECT_EQ(d.check(KxSetMouseDialog::kAutoId), 1);
        d.click(KxSetMouseDialog::kAutoId);
        d.click(IDOK);
    });
    EXPECT_EQ(app.SetMouseOptions(), 1);
    EXPECT_EQ(app.GetMouseOption(), 0);
    int stored = -1;
    app.GetPersist()->LoadKey(1, QStringLiteral("MouseOptions"), QStringLiteral("AUTO"), &stored);
    EXPECT_EQ(stored, 0);

    modal.onModal(KxSetMouseDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.check(KxSetMouseDialog::kAutoId), 0);
        d.click(KxSetMouseDialog::kAutoId);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(app.SetMouseOptions(), 0);
    EXPECT_EQ(app.GetMouseOption(), 0);
}
