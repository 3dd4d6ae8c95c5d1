// Tests of the attribute list page of XML field books: the stored list and its numbers across a
// fill and a read, the numbering of ticked rows up to MAXATT (8 by the settings table), the ticking
// by an edited number, and the check of the numbers before OK.

#include "stdfile/ui/KxTachyPage3AttList.h"

#include "KxUniFormatTesting.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"

using namespace kxunitest;
using namespace kxw;
using namespace kxw::tpl;

namespace
{
// This character ends each entry of the stored list. Line ends separate entries on input as well,
// but the text built for storing uses this character alone.
const QChar kDel(0x7f);

// The closing delimiter belongs to the format, so two entries give two delimiters, the second one
// at the very end.
QString StoredTachyPage3AttList(const QStringList& entries)
{
    return entries.join(kDel) + kDel;
}

class KxTachyPage3AttListTest : public UniFileFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(host.Create(static_cast<Wnd*>(nullptr))); }
    void TearDown() override { host.DestroyWindow(); }

    /// Shows the page with the stored list and the keys.
    KxListCtrl& Show(const QString& stored, const KxTachyPage3AttList::NameSet& keys)
    {
        // The stored list comes before FillList because the rows take their numbers from it. The
        // window is created last, so the list control is asked for only once it exists.
        page.SetStoredList(stored);
        page.FillList(keys, 0);
        EXPECT_TRUE(page.Create(&host));
        return *page.GetList();
    }

    /// Column 2 of every row.
    QStringList Numbers()
    {
        QStringList numbers;
        for (int row = 0; row < page.GetList()->GetItemCount(); ++row)
            numbers << page.GetList()->GetItemText(row, 2);
        return numbers;
    }

    Dialog host{Dlg(4990, u"Wirt").size(300, 200)};
    KxTachyPage3AttList page;
};

TEST(KxTachyAttListRules, StoredListFirstEntryOfAKeyWins)
{
    // The text after the last bar is the number and the part up to and including that bar is the
    // key. "Baum|Art|" comes twice, so the 3 stays and the 5 is dropped. "no bar" has no key and
    // vanishes, which leaves two entries.
    const auto map = KxTachyPage3AttList::ParseStoredList(
        QStringLiteral("Baum|Art|3\nBaum|Art|5\r\nBaum|Höhe|") + kDel + QStringLiteral("no bar") + kDel);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(QStringLiteral("Baum|Art|")), QStringLiteral("3"));
    EXPECT_EQ(map.at(QStringLiteral("Baum|Höhe|")), QString());
    EXPECT_EQ(KxTachyPage3AttList::JoinStoredList(map), StoredTachyPage3AttList({"Baum|Art|3", "Baum|Höhe|"}));
}

TEST(KxTachyAttListRules, SmallestFreeNumberUpToMaxAtt)
{
    struct Case
    {
        std::vector<int> used;
        int expected;
    };
    // A gap is filled before the row is extended, whatever the order of the used numbers: 1, 2, 4
    // give 3, while 2, 1, 3 give 4. With all eight used the result is 8 again, a duplicate and not
    // an error value.
    const Case cases[] = {{{}, 1}, {{1, 2, 4}, 3}, {{2, 1, 3}, 4}, {{1, 2, 3, 4, 5, 6, 7, 8}, 8}, {{8, 1}, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(KxTachyPage3AttList::SmallestFreeNumber(c.used, 8), c.expected);
}

TEST(KxTachyAttListRules, BadNumbersAreOutsideTheRange)
{
    // The four bad ones are "0", "9", "x" and "-1". Blanks around a number are ignored, and an
    // empty or blank text counts as no number, not as a bad one.
    EXPECT_EQ(KxTachyPage3AttList::CountBadNumbers({"0", "9", " 8 ", "", "  ", "1", "x", "-1"}, 8), 4);
}

TEST_F(KxTachyPage3AttListTest, FillTicksStoredNumbersAndReadKeepsUnknownEntries)
{
    KxListCtrl& list = Show(StoredTachyPage3AttList({"Baum|Art|3", "Mast|Typ|", "Weg|Belag|2"}),
                            {"Baum|Art|", "Baum|Höhe|", "Mast|Typ|"});
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetCheck(0), 1);
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(list.GetCheck(2), 0);
    EXPECT_EQ(Numbers(), QStringList({"3", "", ""}));
    // Only the ticked row is handed out, as key and number in one text.
    KxTachyPage3AttList::NameSet entries;
    page.ReadList(entries);
    EXPECT_EQ(entries, (KxTachyPage3AttList::NameSet{"Baum|Art|3"}));
    // "Weg|Belag|" is not in the file but stays stored; the new key is stored without number.
    EXPECT_EQ(page.GetStoredList(), StoredTachyPage3AttList({"Baum|Art|3", "Baum|Höhe|", "Mast|Typ|", "Weg|Belag|2"}));
}

TEST_F(KxTachyPage3AttListTest, TickingGivesTheSmallestFreeNumber)
{
    KxListCtrl& list = Show(StoredTachyPage3AttList({"F|a|1", "F|b|2", "F|c|4"}), {"F|a|", "F|b|", "F|c|", "F|d|", "F|e|"});
    // The numbers 1, 2 and 4 are taken, so row 3 gets 3.
    list.SetCheck(3, 1);
    EXPECT_EQ(Numbers(), QStringList({"1", "2", "4", "3", ""}));
    // Unticking clears the number; ticking again gives the smallest free one, not the old one.
    list.SetCheck(0, 0);
    EXPECT_EQ(list.GetItemText(0, 2), QString());
    list.SetCheck(4, 1);
    EXPECT_EQ(list.GetItemText(4, 2), QStringLiteral("1"));
    // By now rows 4, 1, 3 and 2 hold 1, 2, 3 and 4, so 5 is the smallest free number for row 0.
    list.SetCheck(0, 1);
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("5"));
}

TEST_F(KxTachyPage3AttListTest, AllNumbersUsedGivesMaxAtt)
{
    KxTachyPage3AttList::NameSet keys;
    QStringList stored;
    for (int i = 1; i <= 9; ++i) {
        keys.insert(QStringLiteral("F|%1|").arg(i));
        // Keys 1 to 8 carry their own number and key 9 carries none, so row 8 starts unticked with
        // no number left for it.
        stored << QStringLiteral("F|%1|%2").arg(i).arg(i <= 8 ? QString::number(i) : QString());
    }
    KxListCtrl& list = Show(StoredTachyPage3AttList(stored), keys);
    ASSERT_EQ(list.GetCheck(8), 0);
    list.SetCheck(8, 1);
    // Row 7 already has the 8; once all numbers are used, two rows share the last one.
    EXPECT_EQ(list.GetItemText(8, 2), QStringLiteral("8"));
}

TEST_F(KxTachyPage3AttListTest, EditedNumberTicksTheSelectedRow)
{
    KxListCtrl& list = Show(StoredTachyPage3AttList({"F|a|1"}), {"F|a|", "F|b|"});
    // The handler works on the selected row, so the selection must be set before the message is
    // sent.
    list.SetCurSel(1);
    // The smallest free number would be 2, so a 6 that survives shows that this way of ticking
    // skips the numbering.
    list.SetItemText(1, 2, QStringLiteral("6"));
    page.SendMessage(kxm::ListChanged, ListChange{ListChange::Changed}.encode(), list.GetSafeHwnd().toLParam());
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("6")) << "the edited number is not renumbered";
    list.SetItemText(1, 2, QString());
    page.SendMessage(kxm::ListChanged, ListChange{ListChange::Changed}.encode(), list.GetSafeHwnd().toLParam());
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(list.GetCheck(0), 1) << "rows not selected keep their state";
}

TEST_F(KxTachyPage3AttListTest, NumbersOutsideTheRangeInTickedRowsFailTheCheck)
{
    // Filling ticks a row for any stored number, even one out of range, so rows 0 and 1 start
    // ticked and both count in the message.
    KxListCtrl& list = Show(StoredTachyPage3AttList({"F|a|0", "F|b|9"}), {"F|a|", "F|b|", "F|c|"});
    modal.onBox(QStringLiteral("In 2 Zeilen der Liste liegt der Attributindex außerhalb des erlaubten Bereichs von 1 "
                               "bis 8. Bitte korrigieren Sie Ihre Einträge."),
                1);
    EXPECT_FALSE(page.CheckAttributeIndexes());
    // The same numbers in unticked rows, and a ticked row without number, pass.
    list.SetCheck(0, 0);
    list.SetCheck(1, 0);
    // Unticking has cleared the text, so the bad number is written back to have one in an unticked
    // row.
    list.SetItemText(0, 2, QStringLiteral("0"));
    list.SetCheck(2, 1);
    // Ticking has just given this row a number, so it can be emptied only afterwards.
    list.SetItemText(2, 2, QString());
    EXPECT_TRUE(page.CheckAttributeIndexes());
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(KxTachyPage3AttListTest, ReadWithoutWindowUsesTheStoredNumbers)
{
    KxTachyPage3AttList hidden;
    // This page is never created, so there is no list control and the result rests on the stored
    // numbers alone.
    hidden.SetStoredList(QStringLiteral("F|a|2\nF|b|"));
    hidden.FillList({"F|a|", "F|b|", "F|c|"}, 1);
    KxTachyPage3AttList::NameSet entries;
    hidden.ReadList(entries);
    EXPECT_EQ(entries, (KxTachyPage3AttList::NameSet{"F|a|2"}));
    EXPECT_EQ(hidden.GetStoredList(), StoredTachyPage3AttList({"F|a|2", "F|b|", "F|c|"}));
}
} // namespace
