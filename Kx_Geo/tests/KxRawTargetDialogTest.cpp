// The readings editor of a raw station driven offscreen: rows of the readings with the selected row in the fields,
// a changed field written into its row and into a new station on OK (with the caller's instrument height and
// number), OK without change closing as cancelled, "&>>" counting the name up and taking the context of the
// previous station, the checks on OK that keep the dialog open, and the field-book editor adding a station
// through "&Zur Messung >>".

#include "KxRawTargetTestSupport.h"
#include "KxTachyTestSupport.h"

#include "controls/ui/KxHexEdit.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxTreeCtrl.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/ui/KxRawEditDialog.h"
#include "tachy/ui/KxRawTargetDialog.h"
#include "testsupport/KxModalDriverGTest.h"

namespace kxrawtargetdialogtest
{
using Dialog = KxRawTargetDialog;

using kxrawtargettest::Reading;
using kxrawtargettest::Station;

// The path and the feedback object used by the field-book test come from the base class.
class KxRawTargetDialogTest : public KxTachyReductionFiles
{
protected:
    static KxListCtrl& List(kxw::test::UiProbe& d) { return kxrawtargettest::List(d); }

    kxw::test::ModalDriver modal;
};
} // namespace kxrawtargetdialogtest

using kxrawtargetdialogtest::Dialog;
using kxrawtargetdialogtest::KxRawTargetDialogTest;
using kxrawtargetdialogtest::Reading;
using kxrawtargetdialogtest::Station;

// The caller's values are a height of 1.55 in metres and instrument number 3. Readings store the
// height in millimetres, so the edited reading is expected to have 1550.
TEST_F(KxRawTargetDialogTest, AChangedDistanceMakesANewStation)
{
    const auto station = Station("S1", {Reading("P1", 20, 85.4731), Reading("P2", 30, 12.5)});
    Dialog dialog(nullptr, *station, 1.55, 3, nullptr);
    QString caption, shownName, shownDist, rowDist;
    int rows = 0;
    modal.onModal(Dialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // The caption, row count and field texts are taken before anything is typed, so they show
        // how the dialog opens with the first row selected.
        caption = d.caption();
        rows = List(d).GetItemCount();
        shownName = d.text(Dialog::kNameId);
        shownDist = d.text(Dialog::kDistId);
        d.type(Dialog::kDistId, QStringLiteral("85.5000"));
        // Read before OK is clicked, which proves that the typed distance goes into the row at
        // once and not when the dialog closes.
        rowDist = List(d).GetItemText(0, 1);
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, QStringLiteral("Standpunkt S1"));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(shownName, QStringLiteral("P1"));
    EXPECT_EQ(shownDist, QStringLiteral("85.4731"));
    EXPECT_EQ(rowDist, QStringLiteral("85.5000"));
    const std::unique_ptr<KxRawStation> edited = dialog.TakeStation();
    ASSERT_NE(edited, nullptr);
    ASSERT_EQ(edited->GetReadingCount(), 2);
    KxRawReading first, second;
    edited->GetReading(0, &first);
    edited->GetReading(1, &second);
    EXPECT_DOUBLE_EQ(first.dist, 85.5);
    EXPECT_EQ(first.instr, 3);
    EXPECT_DOUBLE_EQ(first.ih, 1550);
    // Names are stored right-justified to 16 characters, so they are trimmed before the
    // comparison. The second reading was not touched and must come through with its own code and
    // distance.
    EXPECT_EQ(second.name.trimmed(), QStringLiteral("P2"));
    EXPECT_EQ(second.code, 30u);
    EXPECT_DOUBLE_EQ(second.dist, 12.5);
}

TEST_F(KxRawTargetDialogTest, OkWithoutChangeClosesAsCancelled)
{
    // The height and number are set to what the dialog is given, 1.55 m and 3. OK writes these two
    // into the readings, so other values here would not be a clean case of nothing changed.
    KxRawReading r = Reading("P1", 20, 85.4731);
    r.ih = 1550;
    r.instr = 3;
    const auto station = Station("S1", {r});
    Dialog dialog(nullptr, *station, 1.55, 3, nullptr);
    modal.onModal(Dialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // A caller has to expect null here: without a change there is no new station, and the one
    // passed in stays valid.
    EXPECT_EQ(dialog.TakeStation(), nullptr);
}

TEST_F(KxRawTargetDialogTest, NextEntryCountsTheNameUpAndTakesThePreviousContext)
{
    // Temperature and pressure are the context to be carried over; they are set to values that can
    // be recognised in the new rows.
    KxRawReading last = Reading("9", 20, 10);
    last.temp = 18;
    last.press = 1002;
    // The dialog gets a plain pointer to this station, so it stays owned here and is declared
    // before the dialog in order to outlive it.
    const auto previous = Station("S0", {last});
    const auto station = Station("S1", {});
    Dialog dialog(nullptr, *station, 1.5, 1, previous.get());
    int rowsAtStart = 0, rowsAfterNext = 0;
    QString nextName, zenithAfterNext, firstTemp;
    int codeAfterNext = -1;
    modal.onModal(Dialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        rowsAtStart = List(d).GetItemCount();
        d.type(Dialog::kNameId, QStringLiteral("10"));
        d.type(Dialog::kDistId, QStringLiteral("20.0000"));
        // Angle edits are filled key by key, where "." moves to the next part, and not by setting
        // their whole text as for name and distance.
        kxrawtargettest::TypeKeys(d, Dialog::kHzId, "100.0");
        kxrawtargettest::TypeKeys(d, Dialog::kZenithId, "99.0");
        firstTemp = List(d).GetItemText(0, 8);
        // Code 30 needs neither a direction nor a vertical value. As the code stays for the next
        // row, a distance is enough there for OK to accept it.
        d.select(Dialog::kCodeId, 1); // d (30)
        d.click(Dialog::kNextId);
        rowsAfterNext = List(d).GetItemCount();
        // The name typed above was 10, so the next row is expected to be 11.
        nextName = d.text(Dialog::kNameId);
        zenithAfterNext = d.text(Dialog::kZenithId);
        // Without removing the mask the text would not be empty, even though no angle has been
        // entered.
        KxHexEdit::CompressText(zenithAfterNext); // the angle edit shows its empty mask
        codeAfterNext = d.comboSel(Dialog::kCodeId);
        d.type(Dialog::kDistId, QStringLiteral("21.0000"));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(rowsAtStart, 1) << "a station without readings opens with one empty row";
    EXPECT_EQ(firstTemp, QStringLiteral("18")) << "the first row takes the previous station's last reading";
    EXPECT_EQ(rowsAfterNext, 2);
    EXPECT_EQ(nextName, QStringLiteral("11"));
    EXPECT_TRUE(zenithAfterNext.isEmpty());
    EXPECT_EQ(codeAfterNext, 1) << "the code stays";
    const std::unique_ptr<KxRawStation> edited = dialog.TakeStation();
    ASSERT_NE(edited, nullptr);
    ASSERT_EQ(edited->GetReadingCount(), 2);
    KxRawReading second;
    edited->GetReading(1, &second);
    EXPECT_EQ(second.name.trimmed(), QStringLiteral("11"));
    EXPECT_EQ(second.code, 30u);
    EXPECT_DOUBLE_EQ(second.dist, 21);
    EXPECT_DOUBLE_EQ(second.temp, 18) << "the appended row takes the row before";
    EXPECT_DOUBLE_EQ(second.press, 1002);
}

// The tens digit of the code follows from the code combo and the units digit from the position:
// index 0 with position 2 gives 22, index 6 with position 3 gives 83. Index 7 is the exception, a
// fixed 85 without position or distance.
TEST_F(KxRawTargetDialogTest, ChosenCodesAndPositionsWriteTheirCode)
{
    struct Case
    {
        int codeIndex, position;
        const char* code;
        bool positionShown, distanceShown;
    };
    const Case cases[] = {
        {0, 2, "22", true, true}, {6, 3, "83", true, false}, {7, 2, "85", false, false},
        {8, 0, "90", true, false}, {4, 1, "61", true, true},
    };
    const auto station = Station("S1", {Reading("P1", 20, 10)});
    Dialog dialog(nullptr, *station, 1.5, 1, nullptr);
    modal.onModal(Dialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // All cases run in one open dialog, so each starts from the combos the case before has
        // left, and the fields must reappear after a code that hid them.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            // The position is chosen before the code. For 85 this puts 2 into the combo first, and
            // the change of code has to set it back to 0.
            d.select(Dialog::kPositionId, c.position);
            d.select(Dialog::kCodeId, c.codeIndex);
            EXPECT_EQ(List(d).GetItemText(0, 6), QString::fromLatin1(c.code));
            EXPECT_EQ(d.visible(Dialog::kPositionId), c.positionShown);
            EXPECT_EQ(d.visible(Dialog::kDistId), c.distanceShown);
            EXPECT_EQ(d.comboSel(Dialog::kPositionId), c.positionShown ? c.position : 0)
                << "a control direction is centric";
        }
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Each case puts one bad value into the second row and expects one message, the row selected and
// no station handed out.
TEST_F(KxRawTargetDialogTest, InvalidValuesKeepTheDialogOpen)
{
    // The byte array has to stay alive as a variable, because the cases keep a bare pointer into
    // it; a temporary would leave them with a dangling one.
    const QByteArray letters = kxw::DataExchange::MsgNumber().toUtf8();
    const char* const kLettersMessage = letters.constData();
    // A reading, and a cell of its row typed in the list (column -1: none).
    struct Case
    {
        KxRawReading reading;
        int column;
        const char* cell;
        const char* message;
    };
    // Pressure is checked in two steps with different messages: 300 is refused as not valid, while
    // 600 passes that limit and is reported as unusual. The type of message thus depends on how
    // far off the value is.
    const Case cases[] = {
        {Reading("P1", 30, 0.00002), -1, "", "D/E nicht gültig"},
        {Reading("P1", 40, 0), -1, "", "dh/V nicht gültig"},
        {Reading("P1", 20, 10), 9, "300", "Luftdruck nicht gültig"},
        {Reading("P1", 20, 10), 9, "600", "Ungewöhnlicher Luftdruck"},
        {Reading("P1", 20, 10), 8, "60", "Ungewöhnliche Temperatur"},
        {Reading("P1", 20, 10), 10, "32.13.2026", "Datum nicht gültig"},
        {Reading("S1", 20, 10), -1, "", "Zielpunktname und Standpunktname sind gleich."},
        // Letters in a number cell would read as their digits or 0.
        {Reading("P1", 20, 10), 1, "8O.5", kLettersMessage},
        {Reading("P1", 50, 10), 3, "-O.43", kLettersMessage},
        {Reading("P1", 20, 10), 4, "l.5", kLettersMessage},
        {Reading("P1", 20, 10), 7, "x", kLettersMessage},
        {Reading("P1", 20, 10), 8, "2O", kLettersMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        KxRawReading second = c.reading;
        // The zenith angle of 0 is the fault wanted for code 40. The other cases get a good one,
        // so that the check does not stop at the vertical value before it reaches the one under
        // test.
        second.v = c.reading.code == 40 ? 0 : 98.4211;
        // A good reading comes first. The dialog opens on row 0, so finding row 1 selected
        // afterwards shows that the check has moved the selection.
        const auto station = Station("S1", {Reading("P0", 20, 5), second});
        Dialog dialog(nullptr, *station, 1.5, 1, nullptr);
        int selected = -1;
        QString shownName;
        kxw::test::ModalDriver driver;
        driver.onModal(Dialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            if (c.column >= 0)
                List(d).SetItemText(1, c.column, QString::fromLatin1(c.cell));
            // The box is answered within this click and the dialog stays open, so selection and
            // name can be read next; the cancel at the end is what closes it.
            d.click(IDOK);
            selected = List(d).GetCurSel();
            shownName = d.text(Dialog::kNameId);
            d.click(IDCANCEL);
        });
        driver.onBox(QString::fromUtf8(c.message), 1);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // Exactly one box is expected, so the check must stop at the first finding. The driver is
        // made anew for each case, which keeps the count to this case.
        EXPECT_EQ(driver.boxes().size(), 1);
        EXPECT_EQ(selected, 1) << "the row concerned is selected";
        EXPECT_EQ(shownName, c.reading.name.trimmed());
        EXPECT_EQ(dialog.TakeStation(), nullptr);
    }
}

// The field book opens the readings editor for a new set-up, and the station made there must end
// up in the data with the height typed in the field book.
TEST_F(KxRawTargetDialogTest, TheFieldBookAddsAStationThroughItsReadings)
{
    KxRawData data(feedback, nullptr);
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
    KxRawEditDialog editor(&data);
    int treeCount = 0;
    bool toReadingsOnRoot = true;
    modal.onModal(KxRawEditDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::TreeCtrl* tree = dynamic_cast<KxRawEditDialog*>(d.dialog())->GetTree();
        // Name and height belong to the new set-up only if its entry in the tree is selected
        // before they are typed.
        tree->SelectItem(tree->FindItem(KxRawEditDialog::kNewItem));
        d.type(KxRawEditDialog::kNameId, QStringLiteral("S9"));
        d.type(KxRawEditDialog::kHeightId, QStringLiteral("1.600"));
        // The button's state is brought up to date when the program is idle, which the test has to
        // trigger itself before it looks; the same holds after the root is selected.
        d.kickIdle();
        EXPECT_TRUE(d.enabled(KxRawEditDialog::kToReadingsId));
        // The whole readings dialog runs inside this click, so the tree is counted after the
        // station has been added: five entries before, six now.
        d.click(KxRawEditDialog::kToReadingsId);
        treeCount = tree->GetCount();
        tree->SelectItem(tree->FindItem(KxRawEditDialog::kRootItem));
        d.kickIdle();
        toReadingsOnRoot = d.visible(KxRawEditDialog::kToReadingsId);
        d.click(IDCANCEL);
    });
    modal.onModal(Dialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Standpunkt S9"));
        d.type(Dialog::kNameId, QStringLiteral("Q7"));
        d.type(Dialog::kDistId, QStringLiteral("30.0000"));
        d.click(IDOK);
    });
    // With this answer the added station stays in the data although the editor is left with
    // Cancel; the count of 4 below depends on it.
    modal.onBoxContaining(QStringLiteral("Messwerte wurden geändert oder neu eingegeben."), -2);
    editor.DoModal();
    EXPECT_EQ(treeCount, 6) << "root, three set-ups, the new one, Neu";
    EXPECT_FALSE(toReadingsOnRoot) << "the job panel has no readings button";
    ASSERT_EQ(data.GetStationCount(), 4);
    // The new station follows the three from the file, so its index is 3. The pointer is not owned
    // here.
    KxRawStation* added = data.GetStation(3);
    EXPECT_EQ(added->GetName(), QStringLiteral("S9").rightJustified(16));
    ASSERT_EQ(added->GetReadingCount(), 1);
    KxRawReading reading;
    added->GetReading(0, &reading);
    EXPECT_EQ(reading.name.trimmed(), QStringLiteral("Q7"));
    EXPECT_DOUBLE_EQ(reading.dist, 30);
    // The height typed as 1.600 in metres is passed on to the readings editor and stored in
    // millimetres.
    EXPECT_DOUBLE_EQ(reading.ih, 1600);
}
