// The new reference-system dialog driven offscreen: the reserved names of the standard systems in any letter case,
// a name already stored in the chosen place, the question for the temporary place, the comment set at opening, a
// listed system as template for the fields, and the target "Lokal", which shows the inverse set while the system
// keeps the parameters into WGS 84 (the inverse of a pure shift is the negated shift).

#include "refsys/ui/KxNewRefDialog.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "KxRefSysDialogFixture.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace kxnewreftest
{
using N = KxNewRefDialog;

// Fixture for the dialog's tests. The system handed to the dialog is its input and its output
// alike: the tests read it after the dialog has closed, and one reads it while the dialog is still
// open.
class KxNewRefDialogTest : public KxRefSysDialogFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next lines read the table. A failed ASSERT in it
        // leaves only the base function, so the fatal state has to be asked for before going on.
        KxRefSysDialogFixture::SetUp();
        if (HasFatalFailure()) return;
        // Ellipsoid 15 differs from ellipsoid 1 of the system used as template below, so a test
        // can tell whether the ellipsoid was kept or taken over.
        system.SetEllipsoid(table->GetEllipsoids()->GetAt(table->GetEllipsoids()->FindByNumber(15)));
        system.SetComment(QStringLiteral("alter Kommentar"));
    }

    // Opens the dialog on the shared system, lets the script operate it and returns the closing
    // code. The script is registered before DoModal, which blocks until the dialog closes; the
    // references it captures stay valid because Run is still on the stack then.
    int Run(int mode, const std::function<void(kxw::test::UiProbe&, KxNewRefDialog&)>& script)
    {
        modal.onModal(N::kTemplateId, [&](kxw::test::UiProbe& d) {
            auto* dialog = dynamic_cast<KxNewRefDialog*>(d.window());
            ASSERT_NE(dialog, nullptr);
            script(d, *dialog);
        });
        KxNewRefDialog dialog(*table, system, mode, std::nullopt, nullptr);
        dialog.SetUnits(0, 0);
        const int result = int(dialog.DoModal());
        // The chosen place is read here because the dialog object ends with this function.
        scope = dialog.GetScope();
        return result;
    }

    KxRefSystem system;
    // -1 stands for "no run yet"; the tests expect 3 for the local place and 4 for the temporary
    // one.
    int scope = -1;
};
} // namespace kxnewreftest

using kxnewreftest::KxNewRefDialogTest;

TEST_F(KxNewRefDialogTest, AStandardNameInAnyLetterCaseIsRefusedAndAFreeNameFillsTheSystem)
{
    using namespace kxnewreftest;
    // Two reserved names are tried, one in lower case and one as written, so the box is expected
    // twice.
    modal.onBoxContaining(QStringLiteral("Der eingegebene Name ist für ein Standard-Referenzsystem reserviert."), 1, 2);
    ASSERT_EQ(Run(1,
                  [&](kxw::test::UiProbe& d, KxNewRefDialog&) {
                      EXPECT_EQ(d.caption(), QStringLiteral("Neues Referenzsystem"));
                      EXPECT_EQ(d.text(N::kComment), QStringLiteral("Benutzerdefiniert"));
                      for (const char* name : {"world geodetic system 1984", "ETRS89"}) {
                          d.type(N::kName, QString::fromUtf8(name));
                          d.click(IDOK);
                          // A refusal leaves the dialog open with the focus back in the name
                          // field, so the loop can type the next name straight away.
                          EXPECT_EQ(d.focusId(), int(N::kName));
                      }
                      EXPECT_EQ(modal.boxes().size(), 2);
                      d.type(N::kName, QStringLiteral("Baustellennetz"));
                      d.type(N::kShiftX, QStringLiteral("12.5"));
                      d.type(N::kRotationZ, QStringLiteral("1.25"));
                      d.type(N::kScale, QStringLiteral("-3"));
                      d.click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(scope, 3) << "the local place at first";
    EXPECT_EQ(system.GetName(), QStringLiteral("Baustellennetz"));
    EXPECT_EQ(system.GetNumber(), 0);
    EXPECT_EQ(system.GetComment(), QStringLiteral("Benutzerdefiniert"));
    // No list row was clicked, so the ellipsoid from SetUp is still there, while the old comment
    // has been replaced.
    EXPECT_EQ(system.GetEllipsoid()->GetNumber(), 15);
    double shifts[3], rotations[3];
    system.GetShifts(shifts);
    // The call returns the scale and fills the rotations as well, so it has to run before
    // rotations[2] is compared.
    EXPECT_DOUBLE_EQ(system.GetRotations(rotations, 0, false, false), -3.0);
    EXPECT_DOUBLE_EQ(shifts[0], 12.5);
    EXPECT_DOUBLE_EQ(rotations[2], 1.25);
}

TEST_F(KxNewRefDialogTest, ANameStoredInTheChosenPlaceIsRefusedAndTheTemporaryPlaceIsAskedFor)
{
    using namespace kxnewreftest;
    auto* stored = new KxRefSystem(QStringLiteral("Vorhanden|7|1.000|2.000|3.000|0|0|0|0|x"), *table->GetEllipsoids());
    stored->SetScope(3);
    // Stored under place 3, the one the dialog starts with, so the first OK collides without a
    // place being clicked.
    ASSERT_EQ(table->AddDataSet(QStringLiteral("Vorhanden"), 3, stored, 1), 1);
    modal.onBoxContaining(QStringLiteral("Der Datensatz 'Vorhanden' im Speicherort 'Lokal' ist bereits vorhanden!"), 1);
    modal.onBoxContaining(QStringLiteral("Das neue Referenzsystem wird nicht gespeichert"), 1);
    modal.onBoxContaining(QStringLiteral("Das neue Referenzsystem wird nicht gespeichert"), -2);
    ASSERT_EQ(Run(1,
                  [&](kxw::test::UiProbe& d, KxNewRefDialog& s) {
                      d.type(N::kName, QStringLiteral("Vorhanden"));
                      d.click(IDOK);
                      EXPECT_EQ(modal.boxes().size(), 1);
                      // The refusal also selects the stored system of that name in the list.
                      EXPECT_EQ(s.GetList()->GetItemText(s.GetList()->GetCurSel(), 0), QStringLiteral("Vorhanden"));
                      d.click(N::kTemporary);
                      // The name check covers the chosen place only: "Vorhanden" passes here
                      // although it is stored locally, and the question about not saving comes
                      // instead.
                      d.click(IDOK);
                      EXPECT_EQ(modal.boxes().size(), 2) << "\"&Nein\" keeps the dialog";
                      // The same question comes again, and this time the answer lets the dialog
                      // close.
                      d.click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(scope, 4);
    EXPECT_EQ(system.GetName(), QStringLiteral("Vorhanden"));
}

TEST_F(KxNewRefDialogTest, AListedSystemIsATemplateAndTheLocalTargetShowsTheInverseSet)
{
    using namespace kxnewreftest;
    ASSERT_EQ(Run(1,
                  [&](kxw::test::UiProbe& d, KxNewRefDialog& s) {
                      // Typed before the template is chosen, to show that the click fills the
                      // parameters but leaves the name alone.
                      d.type(N::kName, QStringLiteral("Meins"));
                      const int row = s.GetList()->SeekIndexOfText(QStringLiteral("Deutschland - DHDN 2001"));
                      ASSERT_GE(row, 0);
                      s.GetList()->SetCurSel(row);
                      // The dialog fills its fields in answer to the list's click message, so the
                      // test sends it after selecting the row.
                      s.SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(), 0);
                      EXPECT_EQ(d.text(N::kShiftX), QStringLiteral("598.100"));
                      EXPECT_EQ(d.text(N::kScale), QStringLiteral("6.700"));
                      EXPECT_EQ(d.text(N::kEllipsoid), table->FindByNumber(1)->GetEllipsoidName());
                      EXPECT_EQ(d.text(N::kName), QStringLiteral("Meins"));
                      // With rotations, scale and the other shifts at zero a pure shift remains,
                      // whose inverse is exact: 100 becomes -100.000. Leftover template values
                      // would change the expected number.
                      for (const int id : {int(N::kShiftY), int(N::kShiftZ), int(N::kRotationX), int(N::kRotationY),
                                           int(N::kRotationZ), int(N::kScale)})
                          d.type(id, QStringLiteral("0"));
                      d.type(N::kShiftX, QStringLiteral("100"));
                      d.click(N::kTargetLocal);
                      EXPECT_EQ(d.text(N::kShiftX), QStringLiteral("-100.000"));
                      double shifts[3];
                      system.GetShifts(shifts);
                      EXPECT_DOUBLE_EQ(shifts[0], 100.0) << "stored into WGS 84 before the switch";
                      d.click(IDOK);
                  }),
              IDOK);
    double shifts[3];
    system.GetShifts(shifts);
    // The field showed -100 at OK, so the value has been inverted back to 100; the comparison
    // leaves room for rounding.
    EXPECT_NEAR(shifts[0], 100.0, 1e-9);
    // The template's ellipsoid 1 has replaced the 15 from SetUp.
    EXPECT_EQ(system.GetEllipsoid()->GetNumber(), 1);
}
