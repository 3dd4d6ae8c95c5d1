// The reference-system selection dialog driven offscreen: the ellipsoid filter with its first entry, the hint of an
// ellipsoid without systems and the refusal of OK without a system, one row per stored scope of a name, the rotation
// and scale units (the expected texts are the unit conversions 1″ = π/648 mrad = 0.30864 mgon, worked out by hand),
// the rotation unit shared with the table dialog's settings, the window's size (only the list takes height) kept for
// the next opening, and "&Datum..." of the definition page.

#include "refsys/ui/KxSelRefDialog.h"

#include "KxRefSysDialogFixture.h"
#include "api/KxDatum.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "refsys/ui/KxDatumDialog.h"
#include "refsys/ui/KxDatumPage1.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxselreftest
{
using S = KxSelRefDialog;

/// The row texts of the dialog's list.
QStringList SelRefRows(KxSelRefDialog& dialog)
{
    QStringList rows;
    for (int row = 0; row < dialog.GetList()->GetItemCount(); ++row)
        rows << dialog.GetList()->GetItemText(row, 0);
    return rows;
}

/// Selects the row of that text as the user would (the list reports the selection to its dialog).
void SelRefPick(KxSelRefDialog& dialog, const QString& name)
{
    // indexOf gives -1 for a text that no row has and the first row for one that occurs twice, so
    // the name passed in should be unique in the list. A failed ASSERT leaves only this helper;
    // the caller's script goes on with the old selection.
    const int row = int(SelRefRows(dialog).indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    dialog.GetList()->SetCurSel(row);
    // The row is selected before the click is sent, so a handler that asks the list for its
    // selection while it treats the message finds the new row.
    dialog.SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(), 0);
}

/// A control's rectangle in the dialog's client coordinates.
QRect SelRefGeometry(KxSelRefDialog& dialog, int id)
{
    // An id without a control or without a widget gives a null rectangle of size 0 x 0 instead of
    // a null access.
    kxw::Wnd* ctrl = dialog.GetDlgItem(id);
    return ctrl && ctrl->GetWidget() ? ctrl->GetWidget()->geometry() : QRect();
}

/// The index of the ellipsoid entry that begins with the name.
int SelRefEllipsoidEntry(kxw::test::UiProbe& d, const QString& name)
{
    const QStringList items = d.comboItems(S::kEllipsoids);
    // The space after the name keeps a name from matching a longer one that merely begins with the
    // same letters; the entry goes on after it, as in "Ohne Systeme - Benutzerdefiniert". The
    // first match counts, and -1 means that there is none, so callers check the result or pass a
    // name known to be listed.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].startsWith(name + u' ')) return i;
    return -1;
}

// Adds two entries to the table of the base fixture for each test: a system with known parameters
// and an ellipsoid that no system uses. Run opens the dialog on that table, lets a script act on
// it while it is modal and keeps the system it reports afterwards.
class KxSelRefDialogTest : public KxRefSysDialogFixture
{
protected:
    void SetUp() override
    {
        KxRefSysDialogFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only. Without this check
        // the lines below would go on with a table that may not have been set up.
        if (HasFatalFailure()) return;
        const double shifts[3] = {10.0, 20.0, 30.0};
        // Three different amounts, one of them negative, so that swapped axes or a lost sign show
        // up in the texts. They are seconds of arc: the unit with index 0 shows them unchanged as
        // 1.000, 1.500 and -2.000.
        const double rotations[3] = {1.0, 1.5, -2.0};
        oneSecond =
            table->AddSystem(QStringLiteral("Testnetz"), QStringLiteral("1"), shifts, rotations, 2.5, nullptr, false);
        ASSERT_NE(oneSecond, nullptr);
        // No system refers to this ellipsoid, so filtering by it must empty the list. It adds an
        // entry to the ellipsoid box but no row to the list of systems.
        lonely = new KxEllipsoid(QStringLiteral("Ohne Systeme"), 6378000.0, 6357000.0);
        ASSERT_TRUE(table->GetEllipsoids()->Add(lonely, false));
    }

    /// Runs the dialog with the script; its result.
    int Run(KxRefSystem* preselect, const std::function<void(kxw::test::UiProbe&, KxSelRefDialog&)>& script)
    {
        // The handler has to be registered before DoModal, which returns only once the dialog is
        // closed. The script therefore has to end by closing the dialog, with OK or Cancel. An
        // ASSERT that fails in the script leaves the script, not the test.
        modal.onModal(S::kTemplateId, [&](kxw::test::UiProbe& d) {
            auto* dialog = dynamic_cast<KxSelRefDialog*>(d.window());
            ASSERT_NE(dialog, nullptr);
            script(d, *dialog);
        });
        KxSelRefDialog dialog(*table, preselect, std::nullopt, nullptr);
        const int result = int(dialog.DoModal());
        // Read while the dialog object still exists, and after Cancel as well as after OK. Each
        // further Run overwrites the value.
        chosen = dialog.GetSelectedSystem();
        return result;
    }

    // The system "Testnetz"; its rotation of one second about X gives the name, and the expected
    // unit texts are multiples of it.
    KxRefSystem* oneSecond = nullptr;
    KxEllipsoid* lonely = nullptr;
    KxRefSystem* chosen = nullptr;
};
} // namespace kxselreftest

using kxselreftest::KxSelRefDialogTest;

// The preselected system must not narrow the filter to its own ellipsoid: the box stands at entry
// 0, all systems are listed, and the preselection shows only as the selected row and in the fields
// below the list.
TEST_F(KxSelRefDialogTest, AllEllipsoidsComesFirstAndListsEveryStandardSystemWithThePreselectionShown)
{
    using namespace kxselreftest;
    ASSERT_EQ(Run(oneSecond,
                  [&](kxw::test::UiProbe& d, KxSelRefDialog& s) {
                      EXPECT_EQ(d.comboItems(S::kEllipsoids).value(0), QStringLiteral("Alle Ellipsoide"));
                      EXPECT_EQ(d.comboSel(S::kEllipsoids), 0);
                      const QStringList rows = SelRefRows(s);
                      // The count follows the standard table and SetUp: a system added to either
                      // changes it, an ellipsoid does not.
                      EXPECT_EQ(rows.size(), 44) << "43 standard systems and the temporary one";
                      EXPECT_TRUE(rows.contains(QStringLiteral("World Geodetic System 1984")));
                      EXPECT_EQ(s.GetList()->GetItemText(s.GetList()->GetCurSel(), 0), QStringLiteral("Testnetz"));
                      EXPECT_EQ(d.text(S::kName), QStringLiteral("Testnetz"));
                      EXPECT_EQ(d.text(S::kEllipsoid), oneSecond->GetEllipsoidName());
                      EXPECT_EQ(d.text(S::kScope), QStringLiteral("Temporär"));
                      EXPECT_EQ(d.text(S::kShiftX), QStringLiteral("10.000"));
                      EXPECT_EQ(d.text(S::kScale), QStringLiteral("2.500"));
                      d.click(IDOK);
                  }),
              IDOK);
    // Compares pointers: the dialog hands out the very object that was preselected, not a copy
    // with equal values.
    EXPECT_EQ(chosen, oneSecond);
}

// Worked values: 1.5 seconds are 1.5 x 0.30864 = 0.46296 mgon, and -2 seconds are -2 x 0.0048481 =
// -0.0096963 mrad. Unit 3 shows the values of unit 0 with the sign turned, and unit 5 does the
// same for unit 2.
TEST_F(KxSelRefDialogTest, RotationsFollowTheChosenUnitWithItsDecimalsAndSign)
{
    using namespace kxselreftest;
    struct Case
    {
        int unit;
        // Expected values are texts, not numbers, because the decimals are part of the check:
        // three for seconds, five for mgon, seven for mrad.
        const char* x;
        const char* y;
        const char* z;
    };
    // 1″ = 1000·π/648000 mrad = 0.0048481 mrad and 0.30864 mgon (1 gon = 3240″).
    const Case cases[] = {
        {0, "1.000", "1.500", "-2.000"},
        {1, "0.30864", "0.46296", "-0.61728"},
        {2, "0.0048481", "0.0072722", "-0.0096963"},
        {5, "-0.0048481", "-0.0072722", "0.0096963"},
    };
    ASSERT_EQ(Run(oneSecond,
                  [&](kxw::test::UiProbe& d, KxSelRefDialog&) {
                      // Holds only while no other unit is stored under ROTUNIT; the second opening
                      // at the end of this test shows that a stored unit replaces this start
                      // value.
                      EXPECT_EQ(d.comboSel(S::kRotationUnit), 3) << "seconds of arc, negated, at first";
                      EXPECT_EQ(d.text(S::kRotationX), QStringLiteral("-1.000"));
                      // The last case decides which unit is in force when OK is clicked, so the
                      // value 5 expected below has to change with the order of the table.
                      for (const Case& c : cases) {
                          d.select(S::kRotationUnit, c.unit);
                          EXPECT_EQ(d.text(S::kRotationX), QString::fromUtf8(c.x)) << c.unit;
                          EXPECT_EQ(d.text(S::kRotationY), QString::fromUtf8(c.y)) << c.unit;
                          EXPECT_EQ(d.text(S::kRotationZ), QString::fromUtf8(c.z)) << c.unit;
                      }
                      d.select(S::kScaleUnit, 1);
                      EXPECT_EQ(d.text(S::kScale), QStringLiteral("1.000002500")) << "1 + 2.5 ppm, 10 decimals";
                      d.click(IDOK);
                  }),
              IDOK);
    // Starts at a value that is no index of the box, so a key that was never written cannot pass
    // for a stored unit.
    int stored = -1;
    KxServices::Get().GetPersist()->LoadKey(1, QStringLiteral("RefSystemsTable"), QStringLiteral("ROTUNIT"), &stored);
    EXPECT_EQ(stored, 5) << "the unit confirmed here is the table dialog's next start value";
    ASSERT_EQ(Run(nullptr,
                  [&](kxw::test::UiProbe& d, KxSelRefDialog&) {
                      EXPECT_EQ(d.comboSel(S::kRotationUnit), 5);
                      d.click(IDCANCEL);
                  }),
              IDCANCEL);
}

TEST_F(KxSelRefDialogTest, AnEllipsoidWithoutSystemsShowsTheHintAndOkSaysThatNoSystemWasChosen)
{
    using namespace kxselreftest;
    // Registered before the dialog runs, because the box opens inside the click on OK and has to
    // be answered there.
    modal.onBoxContaining(QStringLiteral("Es wurde kein Referenzsystem ausgewählt."), 1);
    ASSERT_EQ(Run(nullptr,
                  [&](kxw::test::UiProbe& d, KxSelRefDialog& s) {
                      const int entry = SelRefEllipsoidEntry(d, QStringLiteral("Ohne Systeme"));
                      // Greater than 0 rules out both -1, the name not found, and 0, the entry for
                      // all ellipsoids.
                      ASSERT_GT(entry, 0);
                      EXPECT_TRUE(d.comboItems(S::kEllipsoids)[entry].endsWith(QStringLiteral(" - Benutzerdefiniert")));
                      d.select(S::kEllipsoids, entry);
                      EXPECT_EQ(s.GetList()->GetItemCount(), 0);
                      EXPECT_FALSE(d.visible(S::kList));
                      EXPECT_TRUE(d.visible(S::kHint));
                      EXPECT_EQ(d.text(S::kName), QStringLiteral("Kein Referenzsystem ausgewählt"));
                      // The refused OK must leave the dialog open: one box has appeared, the steps
                      // after it still work on the same dialog, and Run ends with IDCANCEL instead
                      // of IDOK.
                      d.click(IDOK);
                      EXPECT_EQ(modal.boxes().size(), 1);
                      d.select(S::kEllipsoids, 0);
                      EXPECT_TRUE(d.visible(S::kList));
                      EXPECT_FALSE(d.visible(S::kHint));
                      d.click(IDCANCEL);
                  }),
              IDCANCEL);
}

TEST_F(KxSelRefDialogTest, ANameStoredInTwoScopesIsListedOncePerScope)
{
    using namespace kxselreftest;
    for (const int scope : {1, 3}) {
        // Each scope needs its own clone, since the scope is kept in the object: with a shared one
        // the second pass would also change the entry added first. The clones keep the ellipsoid
        // of the original, which the filter below relies on.
        auto* system = oneSecond->Clone();
        system->SetName(QStringLiteral("Doppelt"));
        system->SetScope(scope);
        ASSERT_EQ(table->AddDataSet(QStringLiteral("Doppelt"), scope, system, 1), 1);
    }
    ASSERT_EQ(Run(nullptr,
                  [&](kxw::test::UiProbe& d, KxSelRefDialog& s) {
                      EXPECT_EQ(SelRefRows(s).count(QStringLiteral("Doppelt")), 2);
                      // Filtering must keep both entries of the name and still drop systems on
                      // other ellipsoids; the missing WGS 84 row proves that the filter was
                      // applied at all.
                      d.select(S::kEllipsoids, SelRefEllipsoidEntry(d, oneSecond->GetEllipsoidName()));
                      EXPECT_EQ(SelRefRows(s).count(QStringLiteral("Doppelt")), 2) << "both rest on Bessel";
                      EXPECT_FALSE(SelRefRows(s).contains(QStringLiteral("World Geodetic System 1984")));
                      d.click(IDCANCEL);
                  }),
              IDCANCEL);
}

TEST_F(KxSelRefDialogTest, TheDatumButtonOfTheDefinitionPageTakesTheChosenSystem)
{
    using namespace kxselreftest;
    KxRefSysTableLink link(*table, feedback);
    // The installed link is global and the new one is a local of this test, so the former one is
    // remembered and put back before the test ends.
    KxRefSysLink* previous = KxRefSysLink::Get();
    KxRefSysLink::Install(&link);
    KxDatum datum;
    datum.SetDefinition(QStringLiteral("Deutschland - DHDN 2001|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|"
                                       "2.4550|0|1.000000000|9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|"
                                       "6371000|0.13|"),
                        QString());
    datum.SetSourceRect({3500000.0, 5540000.0, 3502000.0, 5542000.0});
    kxw::test::ModalDriver driver;
    driver.onAnyBox(-2);
    // The two dialogs are nested. The handler of the sheet, registered below, clicks the button;
    // that click opens the selection dialog, and this handler runs and closes it before the click
    // returns. The handlers are found by dialog id, so the order of registration does not matter.
    driver.onModal(S::kTemplateId, [&](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxSelRefDialog*>(d.window());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetList()->GetItemText(dialog->GetList()->GetCurSel(), 0),
                  QStringLiteral("Deutschland - DHDN 2001"))
            << "the system in use is preselected";
        SelRefPick(*dialog, QStringLiteral("ETRS89"));
        d.click(IDOK);
    });
    driver.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        // The controls of the page need a probe of their own, while OK belongs to the sheet and is
        // clicked through d.
        kxw::test::UiProbe page(&sheet->GetPage1());
        EXPECT_TRUE(page.enabled(KxDatumPage1::kSelectDatum));
        page.click(KxDatumPage1::kSelectDatum);
        // Can be read straight after the click, which returns only when the selection dialog has
        // closed and the page has taken over the system.
        EXPECT_EQ(page.text(KxDatumPage1::kSystemName), QStringLiteral("ETRS89"));
        EXPECT_EQ(page.text(KxDatumPage1::kEllipsoidName), QStringLiteral("GRS 1980"));
        d.click(IDOK);
    });
    KxDialogFeedback sheetFeedback;
    const int confirmed = datum.Query(QString(), nullptr, 0, 15, 1, sheetFeedback);
    // Restored before the ASSERT, which would otherwise leave the test early with the global
    // pointer aimed at a destroyed local.
    KxRefSysLink::Install(previous);
    ASSERT_EQ(confirmed, 1);
    QString geoid;
    // The zeros matter as much as the name: the parameters of the chosen system must replace the
    // old 598.100, 73.700 and 418.200.
    EXPECT_TRUE(datum.GetDefinition(geoid).startsWith(QStringLiteral("ETRS89|14|0.000|0.000|0.000|")))
        << datum.GetDefinition(geoid).toStdString();
}

TEST_F(KxSelRefDialogTest, TheListTakesTheGrowthAndTheSizeComesBackAtTheNextOpening)
{
    using namespace kxselreftest;
    // Width and height grow by different amounts, so that a mix-up of the two cannot go unnoticed.
    const QSize growth(120, 90);
    QSize initial;
    ASSERT_EQ(Run(oneSecond,
                  [&](kxw::test::UiProbe&, KxSelRefDialog& s) {
                      QWidget* window = s.GetWidget();
                      initial = window->size();
                      EXPECT_EQ(window->minimumSize(), initial) << "not smaller than the template";
                      // All rectangles are taken before the resize; the checks after it compare
                      // against them.
                      const QRect list = s.GetList()->GetWidget()->geometry();
                      const QRect ellipsoids = SelRefGeometry(s, S::kEllipsoids);
                      const QRect name = SelRefGeometry(s, S::kName);
                      const QRect shiftX = SelRefGeometry(s, S::kShiftX);
                      const QRect scale = SelRefGeometry(s, S::kScale);
                      const QRect ok = SelRefGeometry(s, IDOK);
                      window->resize(initial + growth);
                      // Lets pending resize and layout events run; without it the geometries read
                      // below could still be the old ones.
                      QCoreApplication::processEvents();
                      EXPECT_EQ(s.GetList()->GetWidget()->geometry().size(), list.size() + growth);
                      // The rows above keep their place, the ellipsoid list takes the width only.
                      EXPECT_EQ(SelRefGeometry(s, S::kEllipsoids).topLeft(), ellipsoids.topLeft());
                      EXPECT_EQ(SelRefGeometry(s, S::kEllipsoids).width(), ellipsoids.width() + growth.width());
                      // Below the list everything moves down by the growth; value labels and the scale column
                      // take the width, the shift and rotation columns keep theirs.
                      EXPECT_EQ(SelRefGeometry(s, S::kName).top(), name.top() + growth.height());
                      EXPECT_EQ(SelRefGeometry(s, S::kName).width(), name.width() + growth.width());
                      // The whole rectangle is compared, so this also checks that left edge, width
                      // and height stay as they were.
                      EXPECT_EQ(SelRefGeometry(s, S::kShiftX), shiftX.translated(0, growth.height()));
                      EXPECT_EQ(SelRefGeometry(s, S::kScale).top(), scale.top() + growth.height());
                      EXPECT_EQ(SelRefGeometry(s, S::kScale).width(), scale.width() + growth.width());
                      EXPECT_EQ(SelRefGeometry(s, IDOK).size(), ok.size());
                      EXPECT_EQ(SelRefGeometry(s, IDOK).top(), ok.top() + growth.height());
                      s.OnOK();
                  }),
              IDOK);
    int width = 0, height = 0;
    KxServices::Get().GetPersist()->LoadKey(1, QStringLiteral("SelRefDialog"), QStringLiteral("WIDTH"), &width);
    KxServices::Get().GetPersist()->LoadKey(1, QStringLiteral("SelRefDialog"), QStringLiteral("HEIGHT"), &height);
    EXPECT_EQ(QSize(width, height), initial + growth);
    ASSERT_EQ(Run(nullptr,
                  [&](kxw::test::UiProbe&, KxSelRefDialog& s) {
                      EXPECT_EQ(s.GetWidget()->size(), initial + growth);
                      // A size different from the stored one, so that a Cancel that saved it would
                      // show: the width would then be 300 above the initial one instead of 120.
                      s.GetWidget()->resize(initial + QSize(300, 300));
                      QCoreApplication::processEvents();
                      s.OnCancel();
                  }),
              IDCANCEL);
    KxServices::Get().GetPersist()->LoadKey(1, QStringLiteral("SelRefDialog"), QStringLiteral("WIDTH"), &width);
    EXPECT_EQ(width, initial.width() + growth.width()) << "cancel keeps no size";
}
