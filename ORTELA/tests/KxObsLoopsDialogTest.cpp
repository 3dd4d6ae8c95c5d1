// The options of the height loop closures: the kinds offered, the refusal of no kind and of both loop sources
// (the dialog stays open), and the options read back after OK.

#include "obstasks/ui/KxObsLoopsDialog.h"
#include "KxGeoRegisterResources.h"
#include "app/ui/KxCoreApp.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace obsloopsdialogtest
{
TEST(KxObsLoopsDialogTest, RefusesNoKindAndBothLoopSourcesThenGivesTheOptions)
{
    KxCoreApp app;
    kxw::test::ModalDriver modal;
    KxGeoRegisterResources();
    KxRecordingFeedback told;
    KxObsLoopsDialog dialog(true, false, true, nullptr);
    dialog.SetFeedback(told);
    modal.onModal(KxObsLoopsDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        // Only other height differences: the levelled ones are offered again while variances are estimated.
        d.click(KxObsLoopsDialog::kVariances);
        if (d.dialog()->IsDlgButtonChecked(KxObsLoopsDialog::kVariances) != 1) d.click(KxObsLoopsDialog::kVariances);
        EXPECT_TRUE(d.enabled(KxObsLoopsDialog::kLevelled));
        EXPECT_TRUE(d.dialog()->IsDlgButtonChecked(KxObsLoopsDialog::kOthers) == 1);
        EXPECT_FALSE(d.dialog()->IsDlgButtonChecked(KxObsLoopsDialog::kLevelled) == 1);
        EXPECT_FALSE(d.enabled(KxObsLoopsDialog::kNormalHeights));
        d.dialog()->CheckDlgButton(KxObsLoopsDialog::kOthers, 0);
        d.click(IDOK);
        ASSERT_EQ(told.Questions().size(), 1);
        EXPECT_EQ(told.Questions()[0].question.textId, 21161u);
        d.dialog()->CheckDlgButton(KxObsLoopsDialog::kOthers, 1);
        d.dialog()->CheckDlgButton(KxObsLoopsDialog::kClosedLines, 1);
        d.dialog()->CheckDlgButton(KxObsLoopsDialog::kNewLines, 1);
        d.click(IDOK);
        ASSERT_EQ(told.Questions().size(), 2);
        EXPECT_EQ(told.Questions()[1].question.textId, 21160u);
        d.dialog()->CheckDlgButton(KxObsLoopsDialog::kNewLines, 0);
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    bool variances = false;
    bool normalHeights = true;
    EXPECT_FALSE(dialog.GetLevelling(variances, normalHeights));
    EXPECT_TRUE(variances);
    EXPECT_FALSE(normalHeights);
    EXPECT_TRUE(dialog.GetOthers(variances));
    EXPECT_TRUE(dialog.GetClosedLines());
    EXPECT_FALSE(dialog.GetNewLines());
}
} // namespace obsloopsdialogtest
