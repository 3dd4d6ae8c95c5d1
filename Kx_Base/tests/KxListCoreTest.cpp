// KxListCore: columns (titles, width factor, width string, scroll-bar compensation), rows (descriptors,
// first-field limit, fields), keys, text search, checks and enabled states, list modes and the
// data-window rows answered through message 1032.

#include "KxListTestHelpers.h"

#include "platform/KxMsg.h"

#include <gtest/gtest.h>

using kxtest::ListFixture;
using kxtest::RowSource;
using kxtest::TestList;

namespace
{
// Drives a list control through its public calls and compares what it reads back, or what the
// owner was told, with hand-computed values. SetTitle usually comes first, because it creates the
// columns; rows then go in as one string of separator-ended fields, and cells, keys and widths are
// read by index. Messages to the owner collect in owner.log as text such as "1041:2". The tests of
// DataWindowList swap the kept row texts for a second window that is asked for a row by its key.
class ListCore : public ListFixture
{
protected:
    // Asks the list anew at each call, so a result taken before a change can be compared with one
    // taken after it. A list without columns gives an empty vector.
    std::vector<int> Widths()
    {
        std::vector<int> widths;
        for (int i = 0; i < list.GetColumnCount(); ++i)
            widths.push_back(list.GetColumnWidth(i));
        return widths;
    }
    // Sums whole-pixel widths, so what each column loses by rounding adds up here; tests of scaled
    // widths need a tolerance.
    int TotalWidth()
    {
        int sum = 0;
        for (int w : Widths())
            sum += w;
        return sum;
    }
};

// ---- columns ----------------------------------------------------------------------------------------

TEST_F(ListCore, SetTitleSizesColumnsByTitleLengthOverTheUsableWidth)
{
    // 308 pixels less 6 points (8 pixels at 96 dpi): 300; "A|BB|" has 5 characters: 300 x 2 / 5, 300 x 3 / 5.
    list.SetTitle(QStringLiteral("A|BB|"), 1);
    // Stops the test here if the columns are missing, since the lines below read columns 0 and 1.
    ASSERT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(Widths(), (std::vector<int>{120, 180}));
    EXPECT_EQ(list.GetColumnHeading(0), QStringLiteral("A"));
    EXPECT_EQ(list.GetColumnHeading(1), QStringLiteral("BB"));
    EXPECT_DOUBLE_EQ(list.GetFactor(), 1.0);
    // The width can also be read as a floating-point value; right after SetTitle it must equal the
    // pixels of the control.
    EXPECT_DOUBLE_EQ(list.StoredWidth(1), 180.0);
}

TEST_F(ListCore, SetTitleTreatsMissingTrailingBarAndEmptyTitles)
{
    // The last title counts as if its bar were there: 2 + 3 = 5 characters, so the widths equal
    // those of "A|BB|".
    list.SetTitle(QStringLiteral("A|BB"), 1);
    EXPECT_EQ(Widths(), (std::vector<int>{120, 180}));
    // A null string still makes one column, with an empty heading, and replaces the two columns
    // from before.
    list.SetTitle(QString(), 1);
    ASSERT_EQ(list.GetColumnCount(), 1);
    EXPECT_EQ(list.GetColumnHeading(0), QString());
    // Blanks around a title are trimmed; those inside the string only stand next to the bars.
    list.SetTitle(QStringLiteral(" Name | Wert |"), 1);
    EXPECT_EQ(list.GetColumnHeading(0), QStringLiteral("Name"));
    EXPECT_EQ(list.GetColumnHeading(1), QStringLiteral("Wert"));
}

TEST_F(ListCore, SetTitleClampsTheFactorAndCorrectsTowardsIt)
{
    struct Case
    {
        double factor;
        int total; // expected sum of the column widths (usable width 300 x effective factor)
    };
    // 7 and 0.1 lie outside 0.2 .. 5 and act as 1; 2 doubles the total; 0.5 halves it (the columns keep
    // their widths instead of being corrected to nothing).
    for (const Case& c : {Case{7, 300}, Case{0.1, 300}, Case{1, 300}, Case{2, 600}, Case{0.5, 150}}) {
        // With their bars the titles have 6, 11 and 9 of 26 characters. At 300 pixels that is
        // 69.2, 126.9 and 103.8, none of them whole, which is why the sum below is compared with a
        // tolerance: 5 pixels for 300, 8 for 600, 3 for 150.
        list.SetTitle(QStringLiteral("Punkt|Rechtswert|Hochwert|"), c.factor);
        // The correction makes at most four passes of whole-pixel widths: within 1 % and 2 pixels.
        EXPECT_NEAR(TotalWidth(), c.total, c.total / 100 + 2) << c.factor;
        // The sum alone could hide a column squeezed to nothing beside one that is too wide.
        for (int w : Widths())
            EXPECT_GT(w, 0) << c.factor;
    }
    // The loop ended with factor 0.5, so this also shows that a new call does not build on the
    // factor before it.
    list.SetTitle(QStringLiteral("Punkt|Rechtswert|Hochwert|"), 2);
    EXPECT_NEAR(list.GetFactor(), 2.0, 0.01);
}

TEST_F(ListCore, SetTitleStopsAtOneHundredColumns)
{
    QString titles;
    // Each title carries its own number, so heading 99 proves that the first hundred are kept in
    // order and the last twenty dropped.
    for (int i = 0; i < 120; ++i)
        titles += QStringLiteral("T%1|").arg(i);
    list.SetTitle(titles, 1);
    EXPECT_EQ(list.GetColumnCount(), 100);
    EXPECT_EQ(list.GetColumnHeading(99), QStringLiteral("T99"));
}

TEST_F(ListCore, WidthStringRoundTrips)
{
    // The width of the window becomes the first field of the width string below, hence a round
    // 400.
    list.MoveWindow(0, 0, 400, 200);
    list.SetTitle(QStringLiteral("A|B|"), 1);
    // Two different widths, so that swapped fields would be noticed.
    list.SetColumnWidth(0, 100);
    list.SetColumnWidth(1, 200);
    const QString widths = list.GetColumnWidths();
    // The first field is the width of the list, not of a column; column 0 is the second field.
    EXPECT_EQ(widths, QStringLiteral("400|100|200|"));

    // Setting the titles again computes the widths afresh, and equally long titles give equal
    // columns. The check that follows makes sure 100 and 200 are really gone before they are
    // restored.
    list.SetTitle(QStringLiteral("A|B|"), 1);
    ASSERT_NE(Widths(), (std::vector<int>{100, 200}));
    list.SetColumnWidths(widths);
    EXPECT_EQ(Widths(), (std::vector<int>{100, 200}));
    EXPECT_EQ(list.GetColumnWidths(), QStringLiteral("400|100|200|"));
}

TEST_F(ListCore, SetColumnWidthsIgnoresEmptyTextAndKeepsColumnsBeyondItsFields)
{
    list.SetTitle(QStringLiteral("A|B|C|"), 1);
    // Taken after SetTitle and before any width string, as the reference for the columns that must
    // not move.
    const std::vector<int> before = Widths();
    list.SetColumnWidths(QString());
    EXPECT_EQ(Widths(), before);
    // After the leading list width there is a single field, for column 0. It is taken as it
    // stands: the list is not 400 pixels wide here, yet the column becomes exactly 100 and is not
    // scaled.
    list.SetColumnWidths(QStringLiteral("400|100|"));
    EXPECT_EQ(Widths(), (std::vector<int>{100, before[1], before[2]}));
}

TEST_F(ListCore, InsertingPastOnePageShrinksTheColumnsOnceForTheScrollBar)
{
    list.SetTitle(QStringLiteral("A|B|"), 1);
    list.OnSize(0, 308, 200); // the rows per page of the list's present size
    // The reference is taken with no rows in the list, before a scroll bar can matter.
    const int total = TotalWidth();
    const int perPage = list.GetCountPerPage();
    // With 0 rows per page the loop below would insert nothing and its checks would prove nothing.
    ASSERT_GT(perPage, 0);
    // Fills the page exactly, with rows 0 to perPage - 1, so no scroll bar is needed yet.
    for (int row = 0; row < perPage; ++row)
        list.InsertItem(row, QStringLiteral("r|x|"));
    EXPECT_EQ(TotalWidth(), total);
    EXPECT_EQ(list.ScrollAdjusted(), 0);

    // The first row that does not fit. ScrollAdjusted goes from 0 to 1 with the shrinking and
    // marks it as done, so the next insert leaves the widths alone.
    list.InsertItem(perPage, QStringLiteral("r|x|"));
    const int shrunk = TotalWidth();
    EXPECT_LT(shrunk, total);
    EXPECT_EQ(list.ScrollAdjusted(), 1);
    list.InsertItem(perPage + 1, QStringLiteral("r|x|"));
    EXPECT_EQ(TotalWidth(), shrunk); // once only

    // Rows that fit again (seen at the next size change) allow the shrinking again.
    list.DeleteItem(perPage + 1);
    // The higher index went first, so this one still names the row meant. Exactly one full page
    // remains.
    list.DeleteItem(perPage);
    // The size is the same as before; the message alone makes the list count its rows again and
    // reset the mark.
    list.SendMessage(kxm::WM_SIZE, 0, kxw::MakeLParam(308, 200));
    EXPECT_EQ(list.ScrollAdjusted(), 0);
}

TEST_F(ListCore, SizeChangeScalesColumnsByTheFactorWhenAsked)
{
    list.SetTitle(QStringLiteral("A|BB|"), 1); // 120, 180
    list.OnSize(0, 600, 200);
    EXPECT_EQ(Widths(), (std::vector<int>{120, 180})); // resizing of the header off

    list.SetResizingOfHeader(1);
    // Sum 300, factor 1, new width 600: each column is multiplied by 600 x 1 / 300 = 2.
    list.OnSize(0, 600, 200);
    EXPECT_EQ(Widths(), (std::vector<int>{240, 360}));
    list.OnSize(0, 300, 200); // mode 1 acts at the next change only
    EXPECT_EQ(Widths(), (std::vector<int>{240, 360}));
}

TEST_F(ListCore, UpdateFactorFollowsAColumnWidthChange)
{
    list.SetTitle(QStringLiteral("A|BB|"), 1); // 120 + 180, factor 1
    // Only the new width is announced, not set on the control. The sum goes from 120 + 180 to 420
    // + 180, so the factor goes from 1 to 600 / 300 = 2.
    list.UpdateFactor(0, 420);                 // sum 300 -> 600
    // Without a resizing mode OnSize would leave the columns as they are and the factor would not
    // show.
    list.SetResizingOfHeader(2);
    // A factor left at 1 would halve the columns to 210 and 90; with 2 they keep their widths.
    list.OnSize(0, 300, 200);
    // Each column: cx x factor / sum x width = 300 x 2 / 600 x width.
    EXPECT_EQ(Widths(), (std::vector<int>{420, 180}));
}

TEST_F(ListCore, GetColumnFindsTheColumnUnderAnXPosition)
{
    list.SetTitle(QStringLiteral("A|BB|"), 1); // 120, 180
    list.InsertItem(0, QStringLiteral("a|b|"));
    EXPECT_EQ(list.GetColumn(QPoint(0, 30)), 0);
    // The right edge belongs to the column: 120 is still column 0, and column 1 starts at 121.
    EXPECT_EQ(list.GetColumn(QPoint(120, 30)), 0);
    EXPECT_EQ(list.GetColumn(QPoint(121, 30)), 1);
    // The columns end at 300, so this point lies behind the last one and gives -1, not the nearest
    // column.
    EXPECT_EQ(list.GetColumn(QPoint(301, 30)), -1);
}

// ---- rows -------------------------------------------------------------------------------------------

TEST_F(ListCore, InsertItemRefusesNegativeIndexAndEnablesRowsOfListsWithoutCheckBoxes)
{
    list.SetTitle(QStringLiteral("A|"), 1);
    // A refused insert returns -1 and leaves the number of rows at 0; it is not moved to the first
    // row.
    EXPECT_EQ(list.InsertItem(-1, QStringLiteral("x|")), -1);
    EXPECT_EQ(list.GetItemCount(), 0);
    // The arguments after the text are the key, the check state, the image number and the enabled
    // state.
    EXPECT_EQ(list.InsertItem(0, QStringLiteral("plain|"), 1, 0, -1, 0), 0);
    // Switched between the two inserts: both rows ask for enabled 0, but only the second meets a
    // list with check boxes. The state is settled on insertion, so row 0 stays enabled after the
    // switch.
    list.SetListMode(1, 0);
    EXPECT_EQ(list.InsertItem(1, QStringLiteral("checked|"), 2, 0, -1, 0), 1);
    EXPECT_EQ(list.GetEnabled(0), 1); // enabled 0 only counts in a list with check boxes
    EXPECT_EQ(list.GetEnabled(1), 0);
}

TEST_F(ListCore, FieldsOfRowTexts)
{
    list.SetTitle(QStringLiteral("A|B|C|"), 1);
    // Two fields for three columns and no closing separator: the last field still counts, and the
    // missing third one reads as empty.
    list.InsertItem(0, QStringLiteral("a|b"));
    // The empty middle field keeps its place; if it were skipped, "c" would slide into column 1.
    list.InsertItem(1, QStringLiteral("a||c|"));
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("b")); // the stretch after the last separator
    EXPECT_EQ(list.GetItemText(0, 2), QString());
    EXPECT_EQ(list.GetItemText(1, 1), QString());
    EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("c"));
    EXPECT_EQ(list.GetItemText(2, 0), QString()); // row out of range
    EXPECT_EQ(list.GetItemText(0, -1), QString());
}

TEST_F(ListCore, ItemTextsOfARowAreItsFieldsInOrder)
{
    struct Case
    {
        QString text;
        char16_t separator;
        // Number of fields asked for, independent of the three columns: 5 gives five strings,
        // padded with empty ones, and 0 gives an empty list.
        int count;
        QStringList fields;
    };
    const Case cases[] = {
        {QStringLiteral("a|b"), u'|', 3, {"a", "b", ""}},
        {QStringLiteral("a||c|"), u'|', 5, {"a", "", "c", "", ""}},
        {QString(), u'|', 2, {"", ""}},
        {QStringLiteral("a|1;b;"), u';', 3, {"a|1", "b", ""}},
        {QStringLiteral("p") + QChar(0) + QStringLiteral("q|r"), u'|', 2, {"p", ""}}, // the text ends at a zero
        {QStringLiteral("x|y|z|"), u'|', 0, {}},
    };
    list.SetTitle(QStringLiteral("A|B|C|"), 1);
    for (const Case& c : cases) {
        // Empties the list so that the text of each case is row 0 again.
        list.DeleteAllItems();
        list.SetSeparator(c.separator);
        list.InsertItem(0, c.text);
        EXPECT_EQ(list.GetItemTexts(0, c.count), c.fields) << c.text.toStdString();
    }
    // Only row 0 exists after the loop. A missing row still gives as many strings as were asked
    // for, so callers can index the result.
    EXPECT_EQ(list.GetItemTexts(3, 2), QStringList({"", ""})); // row out of range
    list.SetSeparator(u'|');
    list.InsertItem(1, QStringLiteral("abcdef|ghij|"));
    // The limit is set after the row went in and still applies, so it acts on reading. Column 0
    // has none and stays whole.
    list.SetMaxLen(1, 3);
    EXPECT_EQ(list.GetItemTexts(1, 2), QStringList({"abcdef", "ghi"}));
}

TEST_F(ListCore, FirstFieldIsCutTo260CharactersOnInsertAndEdit)
{
    list.SetTitle(QStringLiteral("A|B|"), 1);
    // The cut must spare the separator: 40 characters go, yet "b" is still field 1.
    list.InsertItem(0, QString(300, u'x') + QStringLiteral("|b|"));
    EXPECT_EQ(list.GetItemText(0, 0), QString(260, u'x'));
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("b"));
    // The same limit holds for a replaced field, here 270 characters long, and again the field
    // behind it stays in place.
    list.SetItemText(0, 0, QString(270, u'y'));
    EXPECT_EQ(list.GetItemText(0, 0), QString(260, u'y'));
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("b"));
    list.SetItemText(0, 1, QString(300, u'z')); // only the first field is limited
    EXPECT_EQ(list.GetItemText(0, 1).size(), 300);
}

TEST_F(ListCore, SetItemTextReplacesOneFieldOfEnabledRows)
{
    list.SetTitle(QStringLiteral("A|B|C|"), 1);
    // Needed for the disabled row below, because enabled 0 is ignored in a list without check
    // boxes.
    list.SetListMode(1, 0);
    list.InsertItem(0, QStringLiteral("a|b|c|"));
    list.InsertItem(1, QStringLiteral("a|b|c|"), 0, 0, -1, 0);
    list.SetItemText(0, 1, QStringLiteral("X"));
    // Row 1 is disabled, so the text is dropped without a return value or message; only reading
    // the cell shows it.
    list.SetItemText(1, 1, QStringLiteral("X"));
    list.SetItemText(0, 7, QStringLiteral("Y")); // no such field
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("X"));
    // The whole row is one string, so the neighbours of the replaced field are checked for damage
    // as well.
    EXPECT_EQ(QStringList({list.GetItemText(0, 0), list.GetItemText(0, 2)}), QStringList({"a", "c"}));
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("b"));
}

TEST_F(ListCore, MaximumLengthCutsTheShownText)
{
    list.SetTitle(QStringLiteral("A|B|"), 1);
    list.InsertItem(0, QStringLiteral("abcdef|gh|"));
    // Limits belong to a column and may be set after the rows. In column 1 the limit exceeds the
    // two characters of "gh", which stay as they are.
    list.SetMaxLen(0, 3);
    list.SetMaxLen(1, 3);
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("abc"));
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("gh"));
}

TEST_F(ListCore, OtherSeparator)
{
    list.SetTitle(QStringLiteral("A|B|"), 1);
    // The titles were split at the bar before; from here on rows are split at the semicolon and a
    // bar is ordinary text.
    list.SetSeparator(u';');
    list.InsertItem(0, QStringLiteral("a|1;b;"));
    EXPECT_EQ(list.GetSeparator(), u';');
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("a|1"));
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("b"));
}

TEST_F(ListCore, DeleteItemTellsTheOwnerAndRefusesRowsOutOfRange)
{
    list.SetTitle(QStringLiteral("A|"), 1);
    Fill(list, {"a|", "b|"});
    // With two rows, index 2 is the first one out of range. A refused deletion returns 0 and sends
    // nothing.
    EXPECT_EQ(list.DeleteItem(2), 0);
    EXPECT_EQ(list.DeleteItem(-1), 0);
    EXPECT_TRUE(owner.log.isEmpty());
    // Success returns 1, and the rows behind move up, so "b" is now row 0.
    EXPECT_EQ(list.DeleteItem(0), 1);
    EXPECT_EQ(owner.log, QStringList({"1041:2"}));
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("b"));
    // Clearing the list reports the same 1041:2 as deleting one row.
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(owner.log, QStringList({"1041:2", "1041:2"}));
}

TEST_F(ListCore, AddEmptyInitLineOnlyInAnEmptyList)
{
    list.SetTitle(QStringLiteral("A|B|C|"), 1);
    list.AddEmptyInitLine();
    ASSERT_EQ(list.GetItemCount(), 1);
    // The added line is also made the current row, with key 0 and no text.
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.GetKey(0), 0u);
    // Runs to column 3, one past the last, which must read as empty too.
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(list.GetItemText(0, column), QString()) << column;
    // The list now has a row, so the second call does nothing.
    list.AddEmptyInitLine();
    EXPECT_EQ(list.GetItemCount(), 1);
}

// ---- keys and text search ---------------------------------------------------------------------------

TEST_F(ListCore, KeysOfRows)
{
    list.SetTitle(QStringLiteral("A|"), 1);
    // This key has the highest bit set, so it would turn negative or be cut if keys were kept
    // signed or in 32 bits.
    list.InsertItem(0, QStringLiteral("a|"), 0xFFFFFFFFFFFFFFF0ull);
    list.InsertItem(1, QStringLiteral("b|"), 7);
    EXPECT_EQ(list.GetKey(0), 0xFFFFFFFFFFFFFFF0ull);
    // A missing row gives 0, which is also the key of a row inserted without one; 0 alone does not
    // tell the two apart.
    EXPECT_EQ(list.GetKey(2), 0u);
    EXPECT_EQ(list.SeekIndexOfKey(7), 1);
    EXPECT_EQ(list.SeekIndexOfKey(8), -1);
    list.SetKey(1, 8);
    // There is no row 5: the call is ignored and adds no row.
    list.SetKey(5, 9);
    EXPECT_EQ(list.SeekIndexOfKey(8), 1);
}

TEST_F(ListCore, SeekIndexOfTextComparesTheKeyboardColumnFromItsFirstNonBlank)
{
    list.SetTitle(QStringLiteral("A|B|"), 1);
    list.SetKeybColumn(1);
    Fill(list, {"1|xab|", "2|  ABC|", "3|ab|"});
    // Row 0 contains "ab" but does not begin with it. Row 1 matches after its two blanks and
    // without regard to case, and being the first match it wins over row 2.
    EXPECT_EQ(list.SeekIndexOfText(QStringLiteral("ab")), 1);
    EXPECT_EQ(list.SeekIndexOfText(QStringLiteral("Xa")), 0);
    // The whole search text must match the beginning of the field; a partial match is not enough.
    EXPECT_EQ(list.SeekIndexOfText(QStringLiteral("abz")), -1);
    list.SetKeybColumn(0);
    EXPECT_EQ(list.SeekIndexOfText(QStringLiteral("3")), 2);
}

TEST_F(ListCore, SeekIndexOfTextRefusesListsOfMoreThan5000Rows)
{
    list.SetTitle(QStringLiteral("A|"), 1);
    // Keeps the control from repainting after each of the thousands of inserts.
    list.SetRedraw(false);
    for (int row = 0; row < 5000; ++row)
        list.InsertItem(row, QStringLiteral("r%1|").arg(row));
    // 5000 rows are still searched, down to the very last one.
    EXPECT_EQ(list.SeekIndexOfText(QStringLiteral("r4999")), 4999);
    // "r0" is in row 0, so the -1 comes from the limit and not from a missing text.
    list.InsertItem(5000, QStringLiteral("r5000|"));
    EXPECT_EQ(list.SeekIndexOfText(QStringLiteral("r0")), -1);
}

// ---- checks, enabled states, images, modes ----------------------------------------------------------

TEST_F(ListCore, ChecksOfEnabledRowsAreKeptAndReported)
{
    list.SetTitle(QStringLiteral("A|"), 1);
    list.SetListMode(1, 0);
    list.InsertItem(0, QStringLiteral("a|"), 1, 1);
    list.InsertItem(1, QStringLiteral("b|"), 2, 0, -1, 0);
    EXPECT_EQ(list.GetCheck(0), 1);
    list.SetCheck(0, 0);
    list.SetCheck(1, 1); // disabled: unchanged, not reported
    // Row 3 does not exist. Of the three calls only the first leaves an entry in the log.
    list.SetCheck(3, 1);
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(list.GetCheck(5), 0);
    EXPECT_EQ(owner.log, QStringList({"1031:1"})); // row 0 x 100 + state 0 x 10 + single 1
}

TEST_F(ListCore, SetEnabledTwiceWithZeroLeavesTheRowDisabled)
{
    list.SetTitle(QStringLiteral("A|"), 1);
    list.SetListMode(1, 0);
    list.InsertItem(0, QStringLiteral("a|"), 1, 1);
    list.SetEnabled(0, 0);
    // The second call must not switch the row back, and the check mark must survive being
    // disabled.
    list.SetEnabled(0, 0);
    EXPECT_EQ(list.GetEnabled(0), 0);
    EXPECT_EQ(list.GetCheck(0), 1);
    list.SetEnabled(0, 1);
    EXPECT_EQ(list.GetEnabled(0), 1);
    // A row that does not exist counts as enabled.
    EXPECT_EQ(list.GetEnabled(4), 1);
}

TEST_F(ListCore, SingleSelectionListsCheckBySelection)
{
    list.SetTitle(QStringLiteral("A|"), 1);
    Fill(list, {"a|", "b|"});
    // No list mode is set, so the current row is the checked one and there are no boxes.
    list.SetCurSel(1);
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(list.GetCheck(1), 1);
    // Unchecking the current row has no effect; in this mode the check moves only when another row
    // is checked.
    list.SetCheck(1, 0);
    EXPECT_EQ(list.GetCheck(1), 1);
    list.SetCheck(0, 1);
    EXPECT_EQ(list.GetCheck(0), 1);
}

TEST_F(ListCore, MultipleSelectionListsCheckBySelectedState)
{
    list.SetTitle(QStringLiteral("A|"), 1);
    list.SetListMode(2, 0);
    Fill(list, {"a|", "b|", "c|"});
    list.SetCheck(0, 1);
    list.SetCheck(2, 1);
    EXPECT_NE(list.GetItemState(0, kxw::LVIS_SELECTED), 0u);
    EXPECT_NE(list.GetItemState(2, kxw::LVIS_SELECTED), 0u);
    // Clearing one row must leave the other selected rows alone.
    list.SetCheck(0, 0);
    EXPECT_EQ(list.GetItemState(0, kxw::LVIS_SELECTED), 0u);
    EXPECT_NE(list.GetItemState(2, kxw::LVIS_SELECTED), 0u);
}

TEST_F(ListCore, ImagesOnlyWithAnImageStrip)
{
    list.SetTitle(QStringLiteral("A|"), 1);
    // Image number 4 is kept even though there is no strip yet; reading gives -1 until one is set,
    // and then 4.
    list.InsertItem(0, QStringLiteral("a|"), 1, 0, 4);
    EXPECT_EQ(list.GetImageNo(0), -1);
    // The pixels are left uninitialised, because only the presence of a strip matters here.
    const QImage strip(64, 16, QImage::Format_RGB32);
    list.SetImageList(&strip, 2, 0xFF00FF);
    EXPECT_EQ(list.GetImageNo(0), 4);
    list.SetImageNo(0, 2);
    EXPECT_EQ(list.GetImageNo(0), 2);
    EXPECT_EQ(list.GetImageNo(1), -1);
}

TEST_F(ListCore, ListModes)
{
    struct Case
    {
        int mode, value;
        int checkBoxes, multiSel, minOneSel;
    };
    // Derived locally to reach the protected mode flags, which are compared together as one
    // vector.
    class ModeList : public TestList
    {
    public:
        std::vector<int> State() const { return {m_bCheckBoxes, m_bMultiSel, m_bMinOneSel}; }
    };
    ModeList l;
    // All cases run on one list in this order, so each starts from the state the case before it
    // left; the last one depends on that.
    for (const Case& c : {Case{0, 0, 0, 0, 1}, Case{1, 0, 1, 0, 0}, Case{2, 1, 0, 1, 1}, Case{3, 0, 1, 1, 0},
                          Case{4, 0, 1, 1, 0}}) {
        l.SetListMode(c.mode, c.value); // mode 4 changes nothing: the state of mode 3 stays
        EXPECT_EQ(l.State(), (std::vector<int>{c.checkBoxes, c.multiSel, c.minOneSel})) << c.mode;
    }
}

// ---- data-window rows -------------------------------------------------------------------------------

class DataWindowList : public ListFixture
{
protected:
    void SetUp() override
    {
        // The owner window must exist before the data window and the list are made under it.
        ASSERT_TRUE(owner.Create());
        ASSERT_TRUE(source.Make(&owner));
        // Set before the list is made, so the way back is in place before the first question.
        source.list = &rows;
        MakeList(rows, &source);
        rows.SetTitle(QStringLiteral("Name|Wert|"), 1);
        source.texts = {{7, "P7|12.5|"}, {9, "P9|3|"}};
    }
    // Declared before rows, so it is destroyed after the list that was made with a pointer to it.
    RowSource source;
    TestList rows;
};

TEST_F(DataWindowList, RowsAreAskedFromTheDataWindowByKey)
{
    // The keys run against the order of the rows, so an answer looked up by row index would be
    // noticed.
    rows.InsertItem(0, QString(), 9);
    rows.InsertItem(1, QString(), 7);
    EXPECT_TRUE(source.requests.isEmpty()); // nothing is kept or asked on insert
    EXPECT_EQ(rows.GetItemText(1, 0), QStringLiteral("P7"));
    EXPECT_EQ(rows.GetItemText(0, 1), QStringLiteral("3"));
    // One request for each cell read, in the order of reading, naming the key and not the row.
    EXPECT_EQ(source.requests, QStringList({"7/list", "9/list"}));
    EXPECT_EQ(rows.GetItemTexts(1, 3), QStringList({"P7", "12.5", ""}));
    EXPECT_EQ(source.requests.size(), 3) << "the row is asked once for all its columns";
    EXPECT_EQ(rows.GetKey(1), 7u);
    EXPECT_EQ(rows.SeekIndexOfKey(7), 1);
    // The text search works on answered texts too, and also ignores case here.
    EXPECT_EQ(rows.SeekIndexOfText(QStringLiteral("p9")), 0);
}

TEST_F(DataWindowList, TextsAndChecksStayWithTheDataWindow)
{
    rows.SetListMode(1, 0);
    rows.InsertItem(0, QString(), 7);
    // The list has no text of its own to replace, so the next read brings the answer of the data
    // window again.
    rows.SetItemText(0, 0, QStringLiteral("X"));
    EXPECT_EQ(rows.GetItemText(0, 0), QStringLiteral("P7"));
    // The owner is told 0 x 100 + 1 x 10 + 1 = 11, but the list stores nothing.
    rows.SetCheck(0, 1);
    EXPECT_EQ(owner.log, QStringList({"1031:11"}));
    EXPECT_EQ(rows.GetCheck(0), 0); // the data window keeps its state
    // Changed behind the list's back: the next GetCheck sees it, so the list must not keep an
    // earlier answer.
    source.checks[7] = 1;
    EXPECT_EQ(rows.GetCheck(0), 1);
}

TEST_F(DataWindowList, SilentDataWindowGivesEmptyRowsNotTheRowBefore)
{
    rows.InsertItem(0, QString(), 7);
    rows.InsertItem(1, QString(), 9);
    // Leaves "P7" behind as the last answer. Without clearing it before the next request, the
    // unanswered row would show that text.
    EXPECT_EQ(rows.GetItemText(0, 0), QStringLiteral("P7"));
    source.answer = false;
    EXPECT_EQ(rows.GetItemText(1, 0), QString());
}
} // namespace
