// The row dialog of the profile frames ("Blattaufteilung"): the rows shown in the list and the fields, ">>" that
// moves on or appends an empty row, OK that keeps the valid rows (a count, or a positive height) and refuses to end
// without one, and a fixed inner frame height shown as the maximum height, disabled.

#include "sheet/ui/KxProLayoutDialog.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kxprolayoutdialogtest
{
using D = KxProLayoutDialog;

// Runs the row dialog modally and checks it from inside and again after it has closed. Run builds
// the dialog over a set of rows and registers a script with the modal driver before DoModal
// starts; the script types, clicks and ends the dialog, and the end code is what Run returns. The
// fixture keeps the dialog afterwards, so the tests read the accepted rows through GetRows once
// the modal loop is over. A script therefore has to finish with an OnOK that is accepted or with
// OnCancel.
class KxProLayoutDialogTest : public ::testing::Test
{
protected:
    /// Runs the dialog over the rows with the script; the dialog's answer.
    std::int64_t Run(const std::vector<PROFROW>& shown, double maxHeight, double innerHeight,
                     const std::function<void(D*)>& script)
    {
        dialog = std::make_unique<D>(nullptr, &feedback);
        // The rows go in by address. A braced list written in the call of Run lives until that
        // whole expression ends, which covers DoModal.
        dialog->SetRows(&shown, maxHeight, innerHeight, 0);
        // Has to be registered before DoModal, which does not return until the dialog ends.
        // Capturing the script by reference is enough because the modal loop runs inside this
        // call.
        modal.onModal(D::kTemplateId, [&script](kxw::test::UiProbe& ui) {
            auto* d = dynamic_cast<D*>(ui.dialog());
            ASSERT_NE(d, nullptr);
            script(d);
        });
        return dialog->DoModal();
    }
    static void ClickRow(D* d, int row)
    {
        // The row is selected first, so that the handler already finds it as the current one when
        // the left click arrives.
        d->GetList()->SetCurSel(row);
        d->OnListNotify(kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(),
                        reinterpret_cast<kxw::LPARAM>(d->GetList()));
    }

    std::unique_ptr<D> dialog;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};

TEST_F(KxProLayoutDialogTest, OkKeepsTheValidRowsAndDropsAnEmptyOne)
{
    // The first row is valid by its count, the second by its height, and the third has neither, so
    // three rows are shown and two are kept.
    const std::vector<PROFROW> shown{{2, 0.0}, {0, 5.0}, {0, 0.0}};
    ASSERT_EQ(Run(shown, 0.0, 0.0,
                  [](D* d) {
                      EXPECT_EQ(d->GetList()->GetItemCount(), 3);
                      EXPECT_EQ(d->GetDlgItemText(D::kCountEdit), QStringLiteral("2"));
                      EXPECT_EQ(d->GetDlgItemText(D::kHeightEdit), QStringLiteral("0.00"));
                      d->OnOK();
                  }),
              IDOK);
    // Starts with a foreign row to prove that GetRows replaces the content: appending would give
    // three rows instead of two.
    std::vector<PROFROW> taken{{9, 9.0}};
    // Starts at -1 so that the 0 expected below can only come from GetRows.
    int aligned = -1;
    EXPECT_DOUBLE_EQ(dialog->GetRows(taken, &aligned), 0.0);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].nCount, 2);
    EXPECT_DOUBLE_EQ(taken[0].dHeight, 0.0);
    EXPECT_EQ(taken[1].nCount, 0);
    EXPECT_DOUBLE_EQ(taken[1].dHeight, 5.0);
    EXPECT_EQ(aligned, 0);
}

TEST_F(KxProLayoutDialogTest, TypingChangesTheRowAndNextAppendsAnEmptyOne)
{
    ASSERT_EQ(Run({PROFROW{}}, 12.5, 0.0,
                  [](D* d) {
                      EXPECT_EQ(d->GetDlgItemText(D::kMaxHeightEdit), QStringLiteral("12.50"));
                      d->SetDlgItemText(D::kHeightEdit, QStringLiteral("4.5"));
                      // The typed height reaches the list cell at once, without OK or ">>", and
                      // stands there as typed and not as "4.50".
                      EXPECT_EQ(d->GetList()->GetItemText(0, 1).trimmed(), QStringLiteral("4.5"));
                      d->OnNextEntry();
                      EXPECT_EQ(d->GetList()->GetItemCount(), 2);
                      EXPECT_EQ(d->GetList()->GetCurSel(), 1);
                      EXPECT_EQ(d->GetDlgItemText(D::kCountEdit), QStringLiteral("0"));
                      EXPECT_EQ(d->GetDlgItemText(D::kHeightEdit), QStringLiteral("0"));
                      // ">>" on the empty row does not move on.
                      d->OnNextEntry();
                      EXPECT_EQ(d->GetList()->GetItemCount(), 2);
                      EXPECT_EQ(d->GetList()->GetCurSel(), 1);
                      // Selecting the empty last row removes it and moves on as ">>" does.
                      ClickRow(d, 1);
                      // The count is 2 again because the empty row was removed (2 to 1) and a new
                      // one appended (1 to 2).
                      EXPECT_EQ(d->GetList()->GetItemCount(), 2);
                      d->SetDlgItemText(D::kCountEdit, QStringLiteral("3"));
                      d->OnOK();
                  }),
              IDOK);
    std::vector<PROFROW> taken;
    EXPECT_DOUBLE_EQ(dialog->GetRows(taken, nullptr), 12.5);
    ASSERT_EQ(taken.size(), 2u);
    // No count was typed for this row; the 1 comes from the default PROFROW.
    EXPECT_EQ(taken[0].nCount, 1);
    EXPECT_DOUBLE_EQ(taken[0].dHeight, 4.5);
    EXPECT_EQ(taken[1].nCount, 3);
}

TEST_F(KxProLayoutDialogTest, WithoutAValidRowOkIsRefusedAndTheDialogStaysOpen)
{
    ASSERT_EQ(Run({{0, 0.0}}, 0.0, 0.0,
                  [this](D* d) {
                      // This OK must not end the dialog. If it did, Run would return IDOK and not
                      // the IDCANCEL of the OnCancel below.
                      d->OnOK();
                      ASSERT_EQ(feedback.Messages().size(), 1);
                      EXPECT_EQ(feedback.Messages().first(),
                                QStringLiteral("Es wurde keine gültige Reihe gefunden. Eine gültige Reihe enthält "
                                               "mindestens 1 Profil oder hat eine positive Höhe."));
                      EXPECT_EQ(d->GetList()->GetCurSel(), 0);
                      d->OnCancel();
                  }),
              IDCANCEL);
}

TEST_F(KxProLayoutDialogTest, FixedInnerHeightIsTheMaximumHeightAndCannotBeEdited)
{
    // A non-zero inner height wins over the maximum height of 30, and its sign is dropped: -18.0
    // is shown and returned as 18.
    ASSERT_EQ(Run({PROFROW{}}, 30.0, -18.0,
                  [](D* d) {
                      EXPECT_EQ(d->GetDlgItemText(D::kMaxHeightEdit), QStringLiteral("18.00"));
                      EXPECT_FALSE(d->GetDlgItem(D::kMaxHeightEdit)->IsWindowEnabled());
                      d->OnOK();
                  }),
              IDOK);
    std::vector<PROFROW> taken;
    EXPECT_DOUBLE_EQ(dialog->GetRows(taken, nullptr), 18.0);
}

TEST(KxProLayoutDialogSummaryTest, SummaryNamesTheRowsAndTheirCounts)
{
    // Rows with the same count are merged into one phrase although their heights differ; the text
    // ends with a blank.
    EXPECT_EQ(KxProLayoutDialog::FormatRows({{2, 0.0}, {2, 3.0}}, 0), QStringLiteral("2 Reihen mit 2 Profilen "));
}
} // namespace kxprolayoutdialogtest
