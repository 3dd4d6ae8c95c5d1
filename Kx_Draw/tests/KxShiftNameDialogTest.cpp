// The dialog that shifts point numbers, run modally as the project window runs it: its defaults, the refusal of a
// zero shift that keeps it open, a shift of the selected points only, and undo of the whole run.

#include "KxCoorTestSupport.h"

#include "app/KxCoreServices.h"
#include "files/KxPersistence.h"
#include "platform/KxIds.h"
#include "ptnames/ui/KxShiftNameDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxServices.h"

#include <gtest/gtest.h>

namespace
{
// Runs the real dialog through DoModal, with a callback registered beforehand that plays the user
// while the call blocks. Each test checks how the dialog opens, clears the report box, types a
// shift and presses OK, then compares the project's point names once DoModal has returned. The
// project and the recording feedback belong to the fixture, so they outlive the dialog that works
// on them.
class KxShiftNameDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxcoortest::AddPoints(project, {{QStringLiteral("17"), 10.0, 10.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("A5"), 20.0, 10.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("P007"), 30.0, 10.0, 0.0, 3, QString(), QString()}});
    }
    void TearDown() override
    {
        // The next dialog opens with the defaults again.
        if (KxPersistence* persist = KxServices::Get().GetPersist()) {
            // Otherwise a shift or a cleared report box kept from one test could greet the next,
            // and the checks for 1000 and a ticked report would depend on the test order.
            QString shift = QStringLiteral("1000");
            int list = 1;
            persist->SaveKey(1, QStringLiteral("ShiftNameDialog"), QStringLiteral("SHIFT"), &shift);
            persist->SaveKey(1, QStringLiteral("ShiftNameDialog"), QStringLiteral("LIST"), &list);
        }
    }
    QStringList Names() const
    {
        QStringList names;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            names << project.GetPointName(i, 0);
        return names;
    }

    KxCoorBase project;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};

TEST_F(KxShiftNameDialogTest, AZeroShiftKeepsTheDialogOpenAndTheDefaultShiftsAllPoints)
{
    modal.onModal(KxShiftNameDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.text(KxShiftNameDialog::kShiftEdit), QStringLiteral("1000"));
        EXPECT_EQ(ui.check(KxShiftNameDialog::kReportCheck), 1);
        EXPECT_EQ(ui.check(KxEditRangeDialog::kAllRadio), 1) << "no point is selected";
        ui.click(KxShiftNameDialog::kReportCheck);
        // 0.4 rounds to a shift of 0, so this OK is refused: one message is recorded and the same
        // dialog takes the second entry.
        ui.type(KxShiftNameDialog::kShiftEdit, QStringLiteral("0.4"));
        ui.click(IDOK);
        EXPECT_EQ(feedback.Messages().size(), 1);
        ui.type(KxShiftNameDialog::kShiftEdit, QStringLiteral("1000"));
        ui.click(IDOK);
    });
    KxShiftNameDialog dialog(&project, nullptr);
    dialog.SetFeedback(feedback);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(
        QStringLiteral("Die Punktnummern werden durch Addition einer Konstanten verschoben.")));
    // 7 plus 1000 needs four digits, so P007 has no leading zero left to keep.
    EXPECT_EQ(Names(), (QStringList{"1017", "A1005", "P1007"}));
    EXPECT_EQ(project.Undo(), 1);
    EXPECT_EQ(Names(), (QStringList{"17", "A5", "P007"}));
}

TEST_F(KxShiftNameDialogTest, TheSelectedPointsAloneAreShifted)
{
    // Index 1 is A5. The selection is made before the dialog exists, because the range it opens
    // with depends on it.
    project.SetPointSel(1, 1);
    modal.onModal(KxShiftNameDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.check(KxEditRangeDialog::kSelectedRadio), 1);
        ui.click(KxShiftNameDialog::kReportCheck);
        ui.type(KxShiftNameDialog::kShiftEdit, QStringLiteral("250000000"));
        ui.click(IDOK);
    });
    KxShiftNameDialog dialog(&project, nullptr);
    dialog.SetFeedback(feedback);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Only the 5 is raised, to 250000005; the letter in front stays.
    EXPECT_EQ(Names(), (QStringList{"17", "A250000005", "P007"}));
    EXPECT_TRUE(feedback.Messages().isEmpty());
}
} // namespace
