// The addition constant dialog of Leica GSI8 files: caption and row labels by mode, the proposed constant, the
// third row recomputed as the constant is typed, OK taking the typed constant and Cancel leaving the decision.

#include "axis/formats/ui/KxAxisGsiDialog.h"
#include "axis/formats/KxAxisGsiDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

// The handler looks at the dialog before anything is typed, so the proposal and its focus are
// checked first. The proposal is the distance between the two centres rounded to whole 100000 m:
// (3512000 - 12345.678) / 100000 = 34.997 gives 35, hence 3500000.
TEST(KxAxisGsiDialog, LoadingShowsTheFileCentreAndAddsTheConstant)
{
    // Alignment centre 12345.678 / 23456.789 in the file, project centre 3512000 / 5623000: proposed 3500000 and
    // 5600000.
    KxAxisGsiDecision decision(KxAxisGsiDecision::kLoad, 12345.678, 23456.789, true, 3512000.0, 5623000.0);
    // The handler has to be registered before Show, because Show returns only once the handler has
    // closed the dialog.
    kxw::test::ModalDriver modal;
    modal.onModal(KxAxisGsiDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Achse von GSI laden"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kFirstLabel), QStringLiteral("GSI-Koordinaten"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kThirdLabel), QStringLiteral("Projektkoordinaten"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kFirstX), QStringLiteral("12345.678"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kFirstY), QStringLiteral("23456.789"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kConstantX), QStringLiteral("3500000.000"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kConstantY), QStringLiteral("5600000.000"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kThirdX), QStringLiteral("3512345.678"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kThirdY), QStringLiteral("5623456.789"));
        EXPECT_EQ(d.focusId(), KxAxisGsiDialog::kConstantX);
        // The third row follows the typed text before OK is clicked: 12345.678 + 3400000 =
        // 3412345.678.
        d.type(KxAxisGsiDialog::kConstantX, QStringLiteral("3400000"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kThirdX), QStringLiteral("3412345.678"));
        d.click(IDOK);
    });
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.cx, 3400000.0);
    // Y was not typed, so OK takes over its proposal unchanged.
    EXPECT_EQ(decision.cy, 5600000.0);
}

TEST(KxAxisGsiDialog, SavingShowsTheProjectCentreAndSubtractsTheConstant)
{
    // Without a reference the constant comes from the centre alone: (3456789 - 50000) / 100000 =
    // 34.07 rounds to 34, hence 3400000, and 56789 remains for the file.
    KxAxisGsiDecision decision(KxAxisGsiDecision::kSave, 3456789.0, 5650000.0, false, 0.0, 0.0);
    kxw::test::ModalDriver modal;
    modal.onModal(KxAxisGsiDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Achse als GSI speichern"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kFirstLabel), QStringLiteral("Projektkoordinaten"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kThirdLabel), QStringLiteral("GSI-Koordinaten"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kConstantX), QStringLiteral("3400000.000"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kThirdX), QStringLiteral("56789.000"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kThirdY), QStringLiteral("50000.000"));
        // A decimal comma is accepted as input while the output uses a point: 5650000 - 5650000.5
        // = -0.500.
        d.type(KxAxisGsiDialog::kConstantY, QStringLiteral("5650000,5"));
        EXPECT_EQ(d.text(KxAxisGsiDialog::kThirdY), QStringLiteral("-0.500"));
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(KxDecisionDialogs::Show(decision));
    // Cancel discards the typed 5650000.5, and the decision still holds the proposal it was built
    // with.
    EXPECT_EQ(decision.cy, 5600000.0);
}

TEST(KxAxisGsiDialog, ConstantThatIsNoNumberIsRefused)
{
    KxAxisGsiDecision decision(KxAxisGsiDecision::kSave, 0.0, 0.0, false, 0.0, 0.0);
    kxw::test::ModalDriver modal;
    modal.onModal(KxAxisGsiDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxAxisGsiDialog::kConstantX, QStringLiteral("abc"));
        // Text that is no number empties the third row, so no stale result stays beside it.
        EXPECT_EQ(d.text(KxAxisGsiDialog::kThirdX), QString());
        d.click(IDOK);
        // The refused OK leaves the dialog open, so the same handler can correct the entry and
        // confirm again.
        EXPECT_TRUE(d.window()->IsWindowVisible());
        d.type(KxAxisGsiDialog::kConstantX, QStringLiteral("100000"));
        d.click(IDOK);
    });
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.cx, 100000.0);
}
