// The reference-system table dialog driven offscreen through KxRefSystems::Edit: it works on a copy, so Cancel leaves
// the table as it was; OK after a change makes the table take the copy over and moves the open projects' systems;
// OK without change ends as cancelled. The scope radios of a name stored beside a standard one, the rotation units
// with negated signs and the inverse display of the target "Lokal".

#include "refsys/ui/KxRefTableDialog.h"

#include "KxRefSysDialogFixture.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace kxreftabletest
{
using T = KxRefTableDialog;

// Puts one user system, "Baustelle", beside the standard ones. The tests change it through the
// dialog and read it back from the table with Own().
class KxRefSysTableDialogTest : public KxRefSysDialogFixture
{
protected:
    void SetUp() override
    {
        KxRefSysDialogFixture::SetUp();
        if (HasFatalFailure()) return;
        // Decisions go to the real dialog, where the modal driver can answer them as it would any
        // other box.
        feedback.DecideWith([](KxDecision& decision) { return KxDecisionDialogs::Show(decision); });
        // The text carries the shifts 10, 20 and 30 and the X rotation of 1.5 seconds that the
        // tests read back.
        auto* own = new KxRefSystem(QStringLiteral("Baustelle|1|10.000|20.000|30.000|2.0|1.5|0|0|Netz"),
                                    *table->GetEllipsoids());
        // The object's scope and the scope passed to AddDataSet must agree; Own() looks the system
        // up under 3 as well.
        own->SetScope(3);
        ASSERT_EQ(table->AddDataSet(QStringLiteral("Baustelle"), 3, own, 1), 1);
        // Clears the mark after the preparation, so GetModified later tells only what the dialog
        // did.
        table->SetModified(0);
    }
    void TearDown() override
    {
        // The list holds the address of a project local to the test, so it is emptied here, also
        // when a failed assertion ended the test early.
        KxTestProject::SetOpenProjects({});
        KxRefSysDialogFixture::TearDown();
    }
    // Looks the system up on each call, so a test sees what the table holds now. The cast is
    // unchecked: the entry must be a KxRefSystem.
    KxRefSystem* Own() const { return static_cast<KxRefSystem*>(table->GetData(QStringLiteral("Baustelle"), 3)); }
    static QString SelectedName(kxw::test::UiProbe& d) { return d.text(T::kName); }
};
} // namespace kxreftabletest

using kxreftabletest::KxRefSysTableDialogTest;
using kxreftabletest::T;

TEST_F(KxRefSysTableDialogTest, CancelLeavesTheTableAndOkWithAChangeReplacesItAndMovesTheOpenProjects)
{
    KxTestProject project;
    KxDatum* datum = project->GetOrMakeDatum();
    ASSERT_NE(datum, nullptr);
    // The datum is given the values of the system, so a later change in the table reaches the
    // project only when it is carried over.
    datum->SetRefSystem(KxRefSysTableLink::ValuesOf(*Own()));
    KxTestProject::SetOpenProjects({&project});
    ASSERT_EQ(KxRefSystems::CountUses(*Own()), 1) << "the project uses the system";
    // Kept to compare the address after OK.
    KxRefSystem* own = Own();
    // The script is registered before Edit, because Edit returns only once the dialog has closed.
    modal.onModal(T::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(T::kName), QStringLiteral("Baustelle")) << "the first project's system is selected";
        d.type(T::kShiftX, QStringLiteral("11.5"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(table->Edit(feedback), 0);
    double shifts[3];
    Own()->GetShifts(shifts);
    EXPECT_EQ(shifts[0], 10.0) << "Cancel changes nothing";
    EXPECT_NE(table->GetEllipsoids(), nullptr) << "the ellipsoids come back";
    modal.onModal(T::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxRefTableDialog*>(d.window());
        ASSERT_NE(dialog, nullptr);
        const int row = dialog->GetList()->GetCurSel();
        EXPECT_EQ(dialog->GetList()->GetItemText(row, T::kColumnUses), QStringLiteral("1"));
        d.type(T::kShiftX, QStringLiteral("11.5"));
        // The list row follows the typing at once, before OK, and shows three decimals.
        EXPECT_EQ(dialog->GetList()->GetItemText(row, 2), QStringLiteral("11.500"));
        d.click(IDOK);
    });
    EXPECT_EQ(table->Edit(feedback), 1);
    // The new values go into the existing objects, so a pointer to a system taken before the
    // dialog stays usable after OK.
    EXPECT_EQ(Own(), own) << "the table keeps its system objects";
    Own()->GetShifts(shifts);
    EXPECT_EQ(shifts[0], 11.5);
    EXPECT_EQ(datum->GetRefSystem().shifts[0], 11.5) << "the open project follows";
    EXPECT_NE(table->GetEllipsoids(), nullptr);
}

TEST_F(KxRefSysTableDialogTest, OkWithoutAChangeEndsAsCancelled)
{
    modal.onModal(T::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    // The table has no system of this name, and the dialog opens all the same. OK then returns
    // IDCANCEL, so a caller needs no separate test for an unchanged table.
    KxRefTableDialog dialog(*table, QStringLiteral("Unbekannt"), nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(table->GetModified(), 0);
}

TEST_F(KxRefSysTableDialogTest, RotationUnitsAndTheInverseDisplay)
{
    modal.onModal(T::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxRefTableDialog*>(d.window());
        ASSERT_NE(dialog, nullptr);
        d.select(T::kRotationUnit, 4);
        // 1.5 / 3600 degrees x 400 / 360 = 0.00046296 gon, which is 0.46296 mgon, shown with the
        // opposite sign in this unit.
        EXPECT_EQ(d.text(T::kRotationX), QStringLiteral("-0.46296")) << "1.5 seconds of arc in mgon (-)";
        d.select(T::kRotationUnit, 0);
        EXPECT_EQ(d.text(T::kRotationX), QStringLiteral("1.500"));
        d.click(T::kTargetLocal);
        // Only the first six characters are compared: rotation and scale make the inverse differ
        // from the plain negated shift in the later digits.
        EXPECT_EQ(d.text(T::kShiftY).left(6), QStringLiteral("-20.00"));
        EXPECT_EQ(d.text(T::kRotationX), QStringLiteral("-1.500"));
        d.type(T::kShiftZ, QStringLiteral("-40"));
        d.click(T::kTargetWgs);
        // The typed -40 belongs to the inverse, so switching back gives about 40. The rotation
        // mixes a little of the other shifts into it, hence the tolerance of 0.01.
        EXPECT_NEAR(d.text(T::kShiftZ).toDouble(), 40.0, 0.01) << "the typed inverse gives the system";
        d.click(IDCANCEL);
    });
    KxRefTableDialog dialog(*table, QStringLiteral("Baustelle"), nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(KxRefSysTableDialogTest, ANameBesideAStandardSystemEnablesOnlyItsScopesAndStandardParametersAreReadOnly)
{
    // Shares its name with a standard system but has an X shift of 1.000, by which the script
    // tells which of the two is shown.
    auto* local = new KxRefSystem(QStringLiteral("ETRS89|14|1.000|0|0|0|0|0|0|lokal"), *table->GetEllipsoids());
    local->SetScope(3);
    ASSERT_EQ(table->AddDataSet(QStringLiteral("ETRS89"), 3, local, 1), 1);
    modal.onModal(T::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(T::kShiftX), QStringLiteral("1.000")) << "the local one is the visible one";
        EXPECT_EQ(d.check(T::kLocal), 1);
        EXPECT_TRUE(d.enabled(T::kLocal));
        EXPECT_FALSE(d.enabled(T::kGlobal));
        EXPECT_FALSE(d.enabled(T::kRegional));
        d.click(IDCANCEL);
    });
    KxRefTableDialog first(*table, QStringLiteral("ETRS89"), nullptr);
    first.DoModal();
    modal.onModal(T::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(T::kName), QStringLiteral("Deutschland - DHDN 2001"));
        EXPECT_FALSE(d.enabled(T::kEllipsoid)) << "a standard system";
        // The parameters of a standard system are locked, but its comment can still be edited.
        d.type(T::kComment, QStringLiteral("geändert"));
        d.click(IDCANCEL);
    });
    KxRefTableDialog second(*table, QStringLiteral("Deutschland - DHDN 2001"), nullptr);
    second.DoModal();
    // The dialog object outlives its window, so the working copy can be read after Cancel. The
    // typed comment stands in the copy and not in the table, so the two do not share their system
    // objects.
    EXPECT_EQ(second.GetWorkingCopy().FindByNumber(1)->GetComment(), QStringLiteral("geändert"));
    EXPECT_NE(table->FindByNumber(1)->GetComment(), QStringLiteral("geändert"));
}
