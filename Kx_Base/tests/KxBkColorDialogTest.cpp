// The background colouring dialogs offscreen: a method defined in the method list, with stripes in both lists of
// the method editor, is saved into "BkColor.DAT", read back by a new store and taken by an open editor; the method
// editor refuses faulty stripes with their messages and shows the failing one; Cancel restores the method; the
// permanent stripes are shown while the list is open.

#include "KxInstalledDialogTest.h"
#include "editor/KxBkColor.h"
#include "editor/KxBkColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxBkColorDialog.h"
#include "editor/ui/KxBkMethodDialog.h"
#include "editor/ui/KxEditCore.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <vector>

namespace
{
using BCD = KxBkColorDialog;
using BMD = KxBkMethodDialog;
using Stripe = KxBkHighlight;

class BkColorDialogTest : public kxtest::InstalledDialogTest
{
protected:
    /// The store reads and writes its local file only.
    void Open(KxBkColor& rules)
    {
        QDir().mkpath(root + QStringLiteral("local"));
        rules.SetFeedback(&KxFeedback::Default());
        rules.SetFileNames(QString(), QString(), QString(), LocalFile(), 0);
        rules.LoadData(0);
    }
    QString LocalFile() const { return root + QStringLiteral("local/BkColor.DAT"); }
    static KxListCtrl* List(kxw::test::UiProbe& d, int id) { return dynamic_cast<KxListCtrl*>(d.ctrl(id)); }
    static QStringList Rows(kxw::test::UiProbe& d, int id)
    {
        QStringList rows;
        KxListCtrl* list = List(d, id);
        for (int row = 0; list && row < list->GetItemCount(); ++row) {
            QStringList cells;
            for (int cell = 0; cell < 6; ++cell) cells << list->GetItemText(row, cell);
            rows << cells.join(u'\t');
        }
        return rows;
    }
    /// Fills the selected row through the fields below the list.
    static void EnterRow(kxw::test::UiProbe& d, const QString& start, const QString& end, const QString& coloured = {},
                         const QString& free = {})
    {
        d.type(BMD::kStart, start);
        d.type(BMD::kEnd, end);
        if (coloured.isEmpty()) return;
        d.click(BMD::kPeriodic);
        d.type(BMD::kColoured, coloured);
        d.type(BMD::kFree, free);
    }
    static void ChooseType(kxw::test::UiProbe& d, int type) { d.select(BMD::kType, type); }
    /// The buffer of "Feld.KOO", taking its rules from the store, in an editor window.
    void Show(KxEditBase& buffer, KxEditCore& core)
    {
        buffer.InitEdit();
        buffer.SetBkColorMethodFinder(
            [this](const QString& name) -> const KxBkColorMethod* { return store.FindMethodForFile(name); });
        buffer.SetDocName(QStringLiteral("Feld.KOO"));
        core.SetEditBase(&buffer);
    }

    KxBkColor store{false};
};
} // namespace

TEST_F(BkColorDialogTest, aNewMethodWithStripesOfBothListsIsSavedReadBackAndTakenByAnOpenEditor)
{
    Open(store);
    KxEditBase buffer;
    KxEditCore core(&window.app);
    Show(buffer, core);
    QStringList before;
    QStringList columnRows;
    QStringList lineRows;
    modal.onModal(BCD::kTemplateId, [&](kxw::test::UiProbe& d) {
        before = Rows(d, BCD::kList);
        for (const int id : {BCD::kEdit, BCD::kCopy, BCD::kRemove, BCD::RadioOfScope(1), BCD::RadioOfScope(3)})
            EXPECT_FALSE(d.enabled(id)) << id; // the placeholder selects nothing
        d.click(BCD::kNew);
        EXPECT_EQ(d.text(BCD::kPatterns), QStringLiteral("*.KOO"));
        EXPECT_TRUE(d.enabled(BCD::RadioOfScope(3)));
        d.click(IDOK);
    });
    modal.onModal(BMD::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(BMD::kName), QStringLiteral("Unbenannt"));
        EXPECT_EQ(d.comboItems(BMD::kType), QStringList({"Spaltenfärbung", "Zeilenfärbung"}));
        d.type(BMD::kName, QStringLiteral("Feldbuch"));
        d.type(BMD::kPatterns, QStringLiteral("*.KOO"));
        EnterRow(d, QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("2"), QStringLiteral("3"));
        d.click(BMD::kNext);
        EnterRow(d, QStringLiteral("30"), QStringLiteral("0"));
        ChooseType(d, 1);
        EnterRow(d, QStringLiteral("5"), QStringLiteral("8"));
        ChooseType(d, 0);
        columnRows = Rows(d, BMD::kList);
        ChooseType(d, 1);
        lineRows = Rows(d, BMD::kList);
        d.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("Daten wurden geändert oder neu erstellt."), 1);
    EXPECT_EQ(BCD::EditBkColors(store, &buffer, nullptr), 1);
    EXPECT_EQ(before, QStringList({"Unbenannt\t\t\t\t\t"}));
    // Switching the list type keeps the rows of both lists; a new stripe's colour is 0 until one is chosen.
    EXPECT_EQ(columnRows, QStringList({"1\t20\t0\tx\t2\t3", "30\t0\t0\t\t\t", "\t\t\t\t\t"}));
    EXPECT_EQ(lineRows, QStringList({"5\t8\t0\t\t\t", "\t\t\t\t\t"}));
    ASSERT_NE(buffer.GetBkColorMethod(), nullptr);
    EXPECT_EQ(buffer.GetBkColorMethod()->GetName(), QStringLiteral("Feldbuch"));

    KxBkColor reread{false};
    Open(reread);
    const KxBkColorMethod* method = reread.FindMethodForFile(QStringLiteral("/daten/tag2.koo"));
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->ColumnStripes(), (std::vector<Stripe>{{1, 20, 3, 2, 0}, {30, 0, -1, -1, 0}}));
    EXPECT_EQ(method->LineStripes(), (std::vector<Stripe>{{5, 8, -1, -1, 0}}));

    // The method editor opens again on the list type shown last, and Cancel gives the method its values back.
    std::unique_ptr<KxBkColorMethod> copy = method->Clone();
    int shownType = -1;
    modal.onModal(BMD::kTemplateId, [&](kxw::test::UiProbe& d) {
        shownType = d.comboSel(BMD::kType);
        EnterRow(d, QStringLiteral("2"), QStringLiteral("3"));
        d.type(BMD::kPatterns, QString());
        d.click(IDCANCEL);
    });
    BMD editor(*copy, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(shownType, 1);
    EXPECT_TRUE(copy->IsEqual(*method));
}

struct BkStripeCase
{
    const char* name;
    int type;          ///< the list the faulty stripe is in
    Stripe stripe;
    const char* message; ///< the box's text after the heading; null: accepted
};

void PrintTo(const BkStripeCase& c, std::ostream* os)
{
    *os << c.name;
}

class BkMethodValidationTest : public BkColorDialogTest, public ::testing::WithParamInterface<BkStripeCase>
{
};

TEST_P(BkMethodValidationTest, okChecksEveryStripeAndShowsTheFailingOne)
{
    const BkStripeCase& c = GetParam();
    KxBkColorMethod method;
    method.SetName(QStringLiteral("Feld"));
    method.SetExtensions(QStringLiteral("*.FLD"));
    // The faulty stripe is the second of its list, behind a sound one; the other list holds a sound one.
    method.SetStripes(1 - c.type, {{1, 40, -1, -1, 255}});
    method.SetStripes(c.type, {{1, 8, -1, -1, 65280}, c.stripe});
    const int faultyRow = 1;
    int shownType = -1;
    int shownRow = -1;
    QString shownStart;
    modal.onModal(BMD::kTemplateId, [&](kxw::test::UiProbe& d) {
        ChooseType(d, 1 - c.type); // the other list is shown when OK is pressed
        d.click(IDOK);
        if (!c.message) return;
        shownType = d.comboSel(BMD::kType);
        shownRow = List(d, BMD::kList)->GetCurSel();
        shownStart = d.text(BMD::kStart);
        d.click(IDCANCEL);
    });
    if (c.message) modal.onBox(QString::fromUtf8(c.message), 1);
    BMD dialog(method, nullptr);
    const auto result = dialog.DoModal();
    if (!c.message) {
        EXPECT_EQ(result, IDOK);
        return;
    }
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(shownType, c.type);
    EXPECT_EQ(shownRow, faultyRow);
    EXPECT_EQ(shownStart, QString::number(c.stripe.start));
}

INSTANTIATE_TEST_SUITE_P(
    Stripes, BkMethodValidationTest,
    ::testing::Values(
        BkStripeCase{"periodLessThanTheRange", 1, {1, 20, 3, 2, 0}, nullptr},
        BkStripeCase{"openEndNotCheckedAgainstThePeriod", 0, {1, 0, 50, 50, 0}, nullptr},
        BkStripeCase{"startEqualToEnd", 0, {7, 7, -1, -1, 0}, nullptr},
        BkStripeCase{"startBelowOne", 0, {0, 5, -1, -1, 0}, "Spaltenfärbung\nDer Anfangswert muss grösser Null sein."},
        BkStripeCase{"endBelowZero", 1, {3, -1, -1, -1, 0}, "Zeilenfärbung\nDer Endwert muss grösser oder gleich Null sein."},
        BkStripeCase{"endBeforeStart", 1, {5, 3, -1, -1, 0}, "Zeilenfärbung\nDer Anfangswert muss kleiner als der Endwert sein."},
        BkStripeCase{"colouredWithoutFree",
                     0,
                     {1, 20, 3, -1, 0},
                     "Spaltenfärbung\nDie Anzahl der farbigen und freien Spalten / Zeilen muss grösser Null sein."},
        BkStripeCase{"periodNotBelowTheRange",
                     1,
                     {10, 14, 3, 2, 0},
                     "Die Summe der Bereiche 'Farbig' (=2) und 'Frei' (=3) ist die Periodenlänge (=5), die kleiner "
                     "sein muss als der Gesamtbereich zwischen 'Anfang' (=10) und 'Ende' (=14)."}),
    [](const ::testing::TestParamInfo<BkStripeCase>& info) { return std::string(info.param.name); });

TEST_F(BkColorDialogTest, aMethodWithoutPatternsIsRefused)
{
    KxBkColorMethod method;
    bool openAfterRefusal = false;
    modal.onModal(BMD::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.type(BMD::kName, QStringLiteral("Ohne"));
        d.click(IDOK);
        openAfterRefusal = d.window()->IsWindowVisible();
        d.click(IDCANCEL);
    });
    modal.onBox(QStringLiteral("Bei der Überprüfung der Methode sind Fehler aufgetreten:\n\nKeine Dateierweiterung angegeben."), 1);
    BMD dialog(method, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(method.GetName().isEmpty()); // Cancel restored it
}

TEST_F(BkColorDialogTest, thePermanentStripesShowWhileTheListIsOpenAndItsRemovalReachesTheEditors)
{
    Open(store);
    auto method = std::make_unique<KxBkColorMethod>();
    method->SetName(QStringLiteral("Feld"));
    method->SetExtensions(QStringLiteral("*.KOO"));
    method->SetStripes(0, {{3, 4, -1, -1, 255}});
    ASSERT_EQ(store.AddDataSet(QStringLiteral("Feld"), 3, method.get(), 1), 1);
    method.release();
    auto other = std::make_unique<KxBkColorMethod>();
    other->SetName(QStringLiteral("Text"));
    other->SetExtensions(QStringLiteral("*.TXT"));
    ASSERT_EQ(store.AddDataSet(QStringLiteral("Text"), 3, other.get(), 1), 1);
    other.release();
    ASSERT_EQ(store.SaveData(), 1);
    KxEditBase buffer;
    KxEditCore core(&window.app);
    Show(buffer, core);
    ASSERT_EQ(buffer.AddTempBkColor(10, 12, 65280), 1);
    window.app.SetEditParam(27, 0);
    unsigned shownWhileOpen = 0;
    QString selected;
    bool afterRemoval = true;
    modal.onModal(BCD::kTemplateId, [&](kxw::test::UiProbe& d) {
        shownWhileOpen = window.app.GetEditParam(27);
        selected = d.text(BCD::kName);
        d.click(BCD::kRemove);
        afterRemoval = buffer.GetBkColorMethod() && !buffer.GetBkColorMethod()->GetName().isEmpty();
        d.pressKey(Qt::Key_Escape);
    });
    modal.onBoxContaining(QStringLiteral("Daten wurden geändert oder neu erstellt."), -2);
    EXPECT_EQ(BCD::EditBkColors(store, &buffer, nullptr), 0);
    EXPECT_EQ(shownWhileOpen, 1u);
    EXPECT_EQ(window.app.GetEditParam(27), 0u);
    EXPECT_EQ(selected, QStringLiteral("Feld"));
    // The editor lost its rules with the removal at once; "&Nein" brought them back from the file.
    EXPECT_FALSE(afterRemoval);
    ASSERT_NE(buffer.GetBkColorMethod(), nullptr);
    EXPECT_EQ(buffer.GetBkColorMethod()->GetName(), QStringLiteral("Feld"));
    EXPECT_EQ(buffer.GetBkColorMethod()->ColumnStripes(), (std::vector<Stripe>{{3, 4, -1, -1, 255}}));
}
