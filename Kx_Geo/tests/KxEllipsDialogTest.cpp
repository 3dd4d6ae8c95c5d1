// The ellipsoid dialog driven offscreen: the fields that follow a typed one (expected values from the WGS 84
// defining constants a = 6378137 m, 1/f = 298.257223563: b = a(1 − f), e² = 2f − f², e'² = e²/(1 − e²), worked out
// with Python's floats), the fixed axes of a standard ellipsoid, the question that names every system on a changed
// ellipsoid, and new ellipsoids with their names and their note.

#include "refsys/ui/KxEllipsDialog.h"

#include "framework/ui/KxMiniDialog.h"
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

namespace kxellipstest
{
using E = KxEllipsDialog;

/// Selects the row of the ellipsoid's name as the user would.
void EllipsPick(KxEllipsDialog& dialog, const QString& name)
{
    KxListCtrl& list = *dialog.GetList();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (list.GetItemText(row, 0) != name) continue;
        // The row is made current before the click message goes out, so code that reads the
        // selection while handling the click finds the new row and not the old one.
        list.SetCurSel(row);
        dialog.SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(), 0);
        return;
    }
    // This records a failure without ending the test, so the script goes on with the row that was
    // selected before.
    ADD_FAILURE() << "no row " << name.toStdString();
}

// Gives each test a table with one user ellipsoid that two reference systems stand on, and a way
// to run a script inside the modal dialog.
class KxEllipsDialogTest : public KxRefSysDialogFixture
{
protected:
    void SetUp() override
    {
        KxRefSysDialogFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the lines below would go on with a table that may not be ready.
        if (HasFatalFailure()) return;
        user = new KxEllipsoid(QStringLiteral("Mein Bessel"), 6377397.155, 6356078.963);
        ASSERT_TRUE(table->GetEllipsoids()->Add(user, false));
        const double zero[3] = {0.0, 0.0, 0.0};
        // Both systems refer to the ellipsoid by its key, which is what ties them to it in the
        // question about a changed ellipsoid. The names go through fromUtf8 because "Süd" holds a
        // letter outside ASCII.
        for (const char* name : {"Netz Nord", "Netz Süd"})
            ASSERT_NE(table->AddSystem(QString::fromUtf8(name), user->GetKey(), zero, zero, 0.0, nullptr, false),
                      nullptr);
    }

    // Opens the dialog and returns the code it closed with. The script runs while the dialog is
    // open and has to close it itself, by clicking OK or Cancel. The handler must be registered
    // before DoModal, and preselect may be null.
    int Run(KxEllipsoid* preselect, const std::function<void(kxw::test::UiProbe&, KxEllipsDialog&)>& script)
    {
        modal.onModal(E::kTemplateId, [&](kxw::test::UiProbe& d) {
            auto* dialog = dynamic_cast<KxEllipsDialog*>(d.window());
            ASSERT_NE(dialog, nullptr);
            script(d, *dialog);
        });
        KxEllipsDialog dialog(*table, preselect, nullptr);
        const int result = int(dialog.DoModal());
        // Read here because the dialog is local to this function; the tests look at the result
        // after it is gone.
        result_ = dialog.GetSelectedEllipsoid();
        return result;
    }

    KxEllipsoid* user = nullptr;
    KxEllipsoid* result_ = nullptr;
};
} // namespace kxellipstest

using kxellipstest::KxEllipsDialogTest;

TEST_F(KxEllipsDialogTest, TypingOneFieldRewritesTheOthersFromTheMajorAxis)
{
    using namespace kxellipstest;
    modal.onAnyBox(-2);
    ASSERT_EQ(Run(user,
                  [&](kxw::test::UiProbe& d, KxEllipsDialog&) {
                      EXPECT_EQ(d.text(E::kMajor), QStringLiteral("6377397.155"));
                      // The major axis has to come first, since the inverse flattening typed next
                      // is applied to it: 6378137 · (1 − 1/298.257223563) = 6356752.314.
                      d.type(E::kMajor, QStringLiteral("6378137"));
                      d.type(E::kInverseFlattening, QStringLiteral("298.257223563"));
                      EXPECT_EQ(d.text(E::kMinor), QStringLiteral("6356752.314"));
                      EXPECT_EQ(d.text(E::kFlattening), QStringLiteral("0.003352810665"));
                      EXPECT_EQ(d.text(E::kFirstEccentricity), QStringLiteral("0.006694379990"));
                      // From the value above: 0.006694379990 / (1 − 0.006694379990) =
                      // 0.006739496742.
                      EXPECT_EQ(d.text(E::kSecondEccentricity), QStringLiteral("0.006739496742"));
                      EXPECT_EQ(d.text(E::kInverseFlattening), QStringLiteral("298.257223563")) << "kept as typed";
                      // This is the flattening rounded to twelve decimals, so its reciprocal is
                      // 298.25722354 and no longer the number typed before. The derived field
                      // shows it with seven decimals, while the minor axis stays the same to the
                      // millimetre.
                      d.type(E::kFlattening, QStringLiteral("0.003352810665"));
                      EXPECT_EQ(d.text(E::kInverseFlattening), QStringLiteral("298.2572235"));
                      EXPECT_EQ(d.text(E::kMinor), QStringLiteral("6356752.314"));
                      // A flattening of 1/0 does not exist, so the last valid values have to stay
                      // in place.
                      d.type(E::kInverseFlattening, QStringLiteral("0"));
                      EXPECT_EQ(d.text(E::kMinor), QStringLiteral("6356752.314")) << "1/f of 0 leaves the fields";
                      d.click(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_NEAR(user->GetMinorAxis(), 6356078.963, 1e-6) << "cancel changes nothing";
}

TEST_F(KxEllipsDialogTest, AStandardEllipsoidIsReadOnlyAndOkWithoutChangesAsksNothing)
{
    using namespace kxellipstest;
    // The lookup by number yields a position in the list, which GetAt turns into the ellipsoid.
    // The same number reappears in the second column as "Standard (15)".
    KxEllipsoid* wgs = table->GetEllipsoids()->GetAt(table->GetEllipsoids()->FindByNumber(15));
    ASSERT_EQ(Run(wgs,
                  [&](kxw::test::UiProbe& d, KxEllipsDialog& s) {
                      EXPECT_EQ(s.GetList()->GetItemText(s.GetList()->GetCurSel(), 0), wgs->GetName());
                      EXPECT_EQ(s.GetList()->GetItemText(s.GetList()->GetCurSel(), 1), QStringLiteral("Standard (15)"));
                      auto* edit = dynamic_cast<QWidget*>(d.ctrl(E::kMinor)->GetWidget());
                      ASSERT_NE(edit, nullptr);
                      // The flag is read as a Qt property by name, so the test needs no concrete
                      // edit class. A widget without such a property would yield false and fail
                      // here.
                      EXPECT_TRUE(edit->property("readOnly").toBool());
                      d.click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(result_, wgs);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxEllipsDialogTest, AChangedEllipsoidNamesEverySystemOnItAndNoKeepsTheDialog)
{
    using namespace kxellipstest;
    const QString question = QStringLiteral("Das Ellipsoid Mein Bessel wurde geändert. Dieses Ellipsoid ist Grundlage "
                                            "für die folgenden Referenzsysteme:\n\nNetz Nord\nNetz Süd\n\nWollen Sie "
                                            "die Änderung wirklich durchführen?");
    // The same question is expected twice and the answers are used in this order: -2 declines and
    // leaves the dialog open, 1 accepts and lets it close.
    modal.onBox(question, -2);
    modal.onBox(question, 1);
    ASSERT_EQ(Run(user,
                  [&](kxw::test::UiProbe& d, KxEllipsDialog&) {
                      // The step from 6356078.963 to 6356079.000 is 0.037 m, far above the
                      // tolerance of 1e-6, so the checks can tell the old axis from the new one.
                      d.type(E::kMinor, QStringLiteral("6356079.000"));
                      d.click(IDOK);
                      EXPECT_EQ(modal.boxes().size(), 1);
                      EXPECT_NEAR(user->GetMinorAxis(), 6356078.963, 1e-6) << "nothing changes before the yes";
                      d.click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(result_, user);
    EXPECT_NEAR(user->GetMinorAxis(), 6356079.0, 1e-6);
}

TEST_F(KxEllipsDialogTest, NewEllipsoidsNeedAFreeNameTheNoteNamesTheLastAndTheSelectedOneIsTheResult)
{
    using namespace kxellipstest;
    // One name for each prompt. The first is already taken by the fixture's ellipsoid, so the
    // first click on New uses up two names and the second click one, which gives the three
    // openings registered below.
    const char* names[] = {"Mein Bessel", "Neu A", "Neu B"};
    int asked = 0;
    modal.onModal(
        KxMiniDialog::kTemplateId,
        [&](kxw::test::UiProbe& d) {
            if (asked == 0) {
                EXPECT_EQ(d.text(KxMiniDialog::kEditId), QStringLiteral("Ohne Name"));
            }
            d.type(KxMiniDialog::kEditId, QString::fromUtf8(names[asked++]));
            d.click(IDOK);
        },
        3);
    modal.onBoxContaining(QStringLiteral("Es gibt bereits ein Ellipsoid mit dem Namen 'Mein Bessel'."), 1);
    // The note is expected to name Neu B, the ellipsoid created last, although Neu A is the one
    // selected at OK.
    modal.onBoxContaining(QStringLiteral("Sie haben ein neues Ellipsoid (Neu B) eingegeben."), 1);
    const int before = table->GetEllipsoids()->GetCount();
    ASSERT_EQ(Run(nullptr,
                  [&](kxw::test::UiProbe& d, KxEllipsDialog& s) {
                      d.click(E::kNew);
                      EXPECT_EQ(asked, 2) << "a taken name is asked again";
                      EXPECT_EQ(s.GetList()->GetItemText(s.GetList()->GetCurSel(), 0), QStringLiteral("Neu A"));
                      EXPECT_EQ(d.text(E::kMinor), QStringLiteral("6356752.314"));
                      d.click(E::kNew);
                      // Going back to the first new row makes the selected ellipsoid differ from
                      // the last one created; otherwise the result could not show which of the two
                      // the dialog returns.
                      EllipsPick(s, QStringLiteral("Neu A"));
                      d.click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(table->GetEllipsoids()->GetCount(), before + 2);
    ASSERT_NE(result_, nullptr);
    EXPECT_EQ(result_->GetName(), QStringLiteral("Neu A")) << "the row selected at OK, not the last one checked";
    // New ellipsoids are appended, so the old count is the index of the first new one and the
    // count plus one that of the second.
    EXPECT_EQ(result_, table->GetEllipsoids()->GetAt(before));
    EXPECT_EQ(table->GetEllipsoids()->GetAt(before + 1)->GetName(), QStringLiteral("Neu B"));
}
