// The name dialogs of Sinning (18030) and Toporail 2 (18040) refusing "A,B" with 16046 and staying open, the start
// station of Toporail 2 read over its kilometre notation, the Toporail 3 list (18045) with its rows, in-place
// renaming and unchecked rows, and the choice of the reference alignment of a Verm.esn gradient.

#include "axis/formats/KxAxisNameDecision.h"
#include "axis/formats/KxAxisReferenceDecision.h"
#include "axis/formats/KxAxisTopo3Decision.h"
#include "axis/formats/ui/KxAxisLoadTopo3Dialog.h"
#include "axis/formats/ui/KxAxisLoadTopoDialog.h"
#include "axis/formats/ui/KxAxisLoadZeissDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace kxaxisraildialogstest
{
/// Whether the refusal of "A,B" (16046) was put up (without a main window the box goes to the error output).
bool Refused(const std::string& output)
{
    // Looks for part of the output only, because the error stream may carry other lines. The
    // quoted name ties the match to the "A,B" that the scripts type.
    return QString::fromStdString(output).contains(QStringLiteral("Der Achsname 'A,B' ist ungültig"));
}
} // namespace kxaxisraildialogstest

TEST(KxAxisRailDialogs, SinningNameDialogRefusesAnInvalidName)
{
    // The decision carries data both ways: the name given here is the dialog's preset, and the
    // accepted name is read from the same object afterwards.
    KxAxisNameDecision decision(KxAxisNameDecision::kSinningDialog, QStringLiteral("ROAD"));
    kxw::test::ModalDriver modal;
    // The capture has to begin before the dialog runs, since the refusal is printed while the
    // script is clicking. It ends with GetCapturedStderr at the bottom of the test.
    testing::internal::CaptureStderr();
    // The script is registered before Show, because Show returns only once the dialog has closed.
    // The checks inside it run while the dialog is open.
    modal.onModal(KxAxisLoadZeissDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Achse im Sinning-Format laden"));
        EXPECT_EQ(d.text(KxAxisLoadZeissDialog::kName), QStringLiteral("ROAD"));
        d.type(KxAxisLoadZeissDialog::kName, QStringLiteral("A,B"));
        d.click(IDOK);
        // The first OK must be refused with the window still up; only the second one, with a valid
        // name, closes it.
        EXPECT_TRUE(d.window()->IsWindowVisible());
        d.type(KxAxisLoadZeissDialog::kName, QStringLiteral("Gleis 4"));
        d.click(IDOK);
    });
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    // The refused "A,B" must not have reached the decision; it holds the name of the OK that went
    // through.
    EXPECT_EQ(decision.name, QStringLiteral("Gleis 4"));
    EXPECT_TRUE(kxaxisraildialogstest::Refused(testing::internal::GetCapturedStderr()));
}

TEST(KxAxisRailDialogs, ToporailNameDialogRefusesAnInvalidNameAndReadsTheStation)
{
    KxAxisNameDecision decision(KxAxisNameDecision::kToporailDialog, QStringLiteral("12"));
    kxw::test::ModalDriver modal;
    testing::internal::CaptureStderr();
    modal.onModal(KxAxisLoadTopoDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Achse von Toporail 2 laden"));
        EXPECT_EQ(d.text(KxAxisLoadTopoDialog::kName), QStringLiteral("12"));
        // The station starts at 0, shown in kilometre notation as kilometres, a plus sign and
        // metres.
        EXPECT_EQ(d.text(KxAxisLoadTopoDialog::kStation), QStringLiteral("0+000.000"));
        d.type(KxAxisLoadTopoDialog::kName, QStringLiteral("A,B"));
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindowVisible());
        d.type(KxAxisLoadTopoDialog::kName, QStringLiteral("Gleis 5"));
        d.type(KxAxisLoadTopoDialog::kStation, QStringLiteral("1+234.500"));
        d.click(IDOK);
    });
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.name, QStringLiteral("Gleis 5"));
    // The kilometre part counts a thousand metres: "1+234.500" is 1 * 1000 + 234.5 = 1234.5.
    EXPECT_DOUBLE_EQ(decision.station, 1234.5);
    EXPECT_TRUE(kxaxisraildialogstest::Refused(testing::internal::GetCapturedStderr()));
}

TEST(KxAxisRailDialogs, Toporail3ListRenamesInPlaceAndTakesTheChecks)
{
    // The first five values of a row appear as list columns 0 to 4 in this order, and the last one
    // sets the check mark. Name and second text differ in the first row, so a mix-up of columns 0
    // and 1 would show.
    KxAxisTopo3Decision decision(QStringLiteral("/daten/gleise.xtr"),
                                 {{QStringLiteral("NORDGLEIS_12"), QStringLiteral("NORDGLEISABSCHNITT_12"),
                                   QStringLiteral("0+000.000"), QStringLiteral("340.000"), 5, true},
                                  {QStringLiteral("A_1"), QStringLiteral("A_1"), QStringLiteral("2+000.000"),
                                   QStringLiteral("60.000"), 1, true}});
    kxw::test::ModalDriver modal;
    modal.onModal(KxAxisLoadTopo3Dialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Achse von Toporail 3 laden"));
        EXPECT_EQ(d.text(KxAxisLoadTopo3Dialog::kPath), QStringLiteral("/daten/gleise.xtr"));
        auto* dialog = dynamic_cast<KxAxisLoadTopo3Dialog*>(d.window());
        ASSERT_NE(dialog, nullptr);
        KxListCtrl* list = dialog->List();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("NORDGLEISABSCHNITT_12"));
        EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("0+000.000"));
        EXPECT_EQ(list->GetItemText(1, 4), QStringLiteral("1"));
        EXPECT_EQ(list->GetCheck(0), 1);
        // Column 0 is the name that will be taken over; the text in column 1 stays as the file
        // gave it.
        list->SetItemText(0, 0, QStringLiteral("Nordgleis"));
        // The first row is renamed and the second unchecked, so the results below show that each
        // change lands in its own row.
        list->SetCheck(1, 0);
        d.click(IDOK);
    });
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.rows[0].name, QStringLiteral("Nordgleis"));
    EXPECT_TRUE(decision.rows[0].take);
    // An unchecked row stays in the list of rows and only loses its mark, so whoever uses the
    // decision has to look at take for each row.
    EXPECT_FALSE(decision.rows[1].take);
}

TEST(KxAxisRailDialogs, ReferenceChoiceListsTheAlignments)
{
    // Nothing is selected beforehand. Each string is one alignment, and row is the index of the
    // chosen one.
    KxAxisReferenceDecision decision({QStringLiteral("A1|Nord"), QStringLiteral("A2|Süd")});
    EXPECT_EQ(decision.GetText(), QString::fromUtf8("Stationierungsachse wählen"));
    kxw::test::ModalDriver modal;
    modal.onModal(5220, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QString::fromUtf8("Stationierungsachse wählen"));
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(KxDecisionDialogs::Show(decision));
    // After a cancel Show returns false and row is -1, which is no valid index, so the return
    // value has to be checked before row is used.
    EXPECT_EQ(decision.row, -1);
}
