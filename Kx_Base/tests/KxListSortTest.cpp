// KxListCore sorting: the order of each sort mode (empty cells first, numbers first in the text modes,
// tolerances), the direction toggling of repeated sorts, header clicks, data-window rows asked with
// lParam 0, and sort settings that belong to one list only.

#include "KxListSortReference.h"
#include "KxListTestHelpers.h"

#include <gtest/gtest.h>

using kxtest::ListFixture;
using kxtest::RowSource;
using kxtest::TestList;

namespace
{
class ListSort : public ListFixture
{
protected:
    void Titled(TestList& l, int mode, int direction = 1)
    {
        l.SetTitle(QStringLiteral("Wert|Rest|"), 1);
        l.SetSortModus(0, unsigned(mode), direction);
    }
    /// Rows "cell|i|" for the cells in order.
    void Rows(TestList& l, const QStringList& cells)
    {
        for (const QString& cell : cells)
            l.InsertItem(l.GetItemCount(), cell + QStringLiteral("|%1|").arg(l.GetItemCount()));
    }
    /// Clicks the header of a column as the control reports it.
    bool ClickHeader(TestList& l, int column)
    {
        kxw::NMLISTVIEW nm;
        nm.hdr.code = kxm::LVN_COLUMNCLICK;
        nm.iSubItem = column;
        return l.OnColumnClick(&nm) != 0;
    }
};

int ByLength(const QString& a, const QString& b)
{
    return int(a.size() - b.size());
}

TEST_F(ListSort, RepeatedSortOfOneColumnTogglesTheDirection)
{
    Titled(list, 2);
    Rows(list, {"b", "c", "a"});
    list.Sort(0);
    EXPECT_EQ(Column(list), QStringList({"a", "b", "c"}));
    EXPECT_EQ(list.GetSortedColumn(), 1);
    list.Sort(0);
    EXPECT_EQ(Column(list), QStringList({"c", "b", "a"}));
    EXPECT_EQ(list.GetColToSort(), -1);
    EXPECT_EQ(list.GetSortedColumn(), 1);
    list.Sort(0);
    EXPECT_EQ(Column(list), QStringList({"a", "b", "c"}));
    list.Sort(0, 1); // forced: the base direction again
    EXPECT_EQ(Column(list), QStringList({"a", "b", "c"}));
}

TEST_F(ListSort, NegativeColumnSortsAgainByThePreviousColumnAndDirection)
{
    Titled(list, 2);
    Rows(list, {"b", "c", "a"});
    list.Sort(0);
    list.Sort(0); // descending
    list.InsertItem(0, QStringLiteral("d|x|"));
    list.InsertItem(4, QStringLiteral("0|x|"));
    list.Sort(-1);
    EXPECT_EQ(Column(list), QStringList({"d", "c", "b", "a", "0"}));
    EXPECT_EQ(list.GetColToSort(), -1);
    EXPECT_EQ(list.GetSortedColumn(), 1);
}

TEST_F(ListSort, DirectionZeroSortsDescendingFirst)
{
    Titled(list, 3, 0);
    Rows(list, {"2", "10", "1"});
    list.Sort(0);
    EXPECT_EQ(Column(list), QStringList({"10", "2", "1"}));
}

TEST_F(ListSort, OrderOfEachMode)
{
    struct Case
    {
        int mode;
        QStringList cells;
        QStringList sorted;
    };
    // Expected orders worked out by hand from the rules: empty cells first in the base direction; modes 1
    // and 2 put cells that read as numbers first, by value within 1e-7, then texts (case only in mode 1
    // decides between otherwise equal texts); mode 3 compares the cells' numbers.
    const Case cases[] = {
        {3, {"10", "9", ""}, {"", "9", "10"}},
        {3, {"1.5", "-2", "0", "  "}, {"  ", "-2", "0", "1.5"}},
        {2, {"ABD", "abc"}, {"abc", "ABD"}},
        {2, {"10", "x", "2", ""}, {"", "2", "10", "x"}},
        {1, {"b", "10", "B", "2"}, {"2", "10", "B", "b"}},
        {2, {"1.00000001", "b", "1"}, {"1", "1.00000001", "b"}}, // equal numbers keep their text order
        {0, {"b", "", "a"}, {"", "b", "a"}},                    // mode 0: only empty cells move
    };
    for (const Case& c : cases) {
        list.DeleteAllItems();
        Titled(list, c.mode);
        Rows(list, c.cells);
        list.Sort(0, 1);
        EXPECT_EQ(Column(list), c.sorted) << c.mode << " " << c.cells.join(',').toStdString();
    }
}

TEST_F(ListSort, DateColumnSortsByTimeValue)
{
    list.SetTitle(QStringLiteral("Datum|"), 1);
    list.SetSortModus(0, 4, 1, u"dmy");
    Rows(list, {"01.02.2020", "15.01.2021", "31.12.2019"});
    list.Sort(0);
    EXPECT_EQ(Column(list), QStringList({"31.12.2019", "01.02.2020", "15.01.2021"}));
}

TEST_F(ListSort, TextModesUseTheColumnCallback)
{
    list.SetTitle(QStringLiteral("Wert|"), 1);
    list.SetSortModus(0, 1, 1, nullptr, &ByLength);
    Rows(list, {"ccc", "a", "bb"});
    list.Sort(0);
    EXPECT_EQ(Column(list), QStringList({"a", "bb", "ccc"}));
}

TEST_F(ListSort, ColumnBeyondTheLastIsTheLast)
{
    list.SetTitle(QStringLiteral("A|B|"), 1);
    list.SetSortModus(1, 3, 1);
    list.InsertItem(0, QStringLiteral("x|10|"));
    list.InsertItem(1, QStringLiteral("y|9|"));
    list.Sort(7);
    EXPECT_EQ(Column(list, 1), QStringList({"9", "10"}));
    EXPECT_EQ(list.GetSortedColumn(), 2);
}

TEST_F(ListSort, ListsOfFewerThanTwoRowsAreNeverSorted)
{
    Titled(list, 2);
    Rows(list, {"a"});
    list.Sort(0);
    EXPECT_EQ(list.GetSortedColumn(), 0);
    EXPECT_FALSE(ClickHeader(list, 0));
    EXPECT_EQ(list.GetSortedColumn(), 0);
}

TEST_F(ListSort, HeaderClickSortsOnlyColumnsWithAMode)
{
    list.SetTitle(QStringLiteral("A|B|"), 1);
    list.SetSortModus(1, 3, 1);
    list.InsertItem(0, QStringLiteral("b|10|"));
    list.InsertItem(1, QStringLiteral("a|9|"));
    EXPECT_FALSE(ClickHeader(list, 0));
    EXPECT_EQ(list.GetSortedColumn(), 0);
    EXPECT_EQ(Column(list), QStringList({"b", "a"}));
    EXPECT_TRUE(ClickHeader(list, 1));
    EXPECT_EQ(Column(list, 1), QStringList({"9", "10"}));
    EXPECT_TRUE(ClickHeader(list, 1));
    EXPECT_EQ(Column(list, 1), QStringList({"10", "9"}));
    EXPECT_EQ(list.GetSortedColumn(), 2);
    EXPECT_TRUE(owner.log.isEmpty()); // a header click tells the owner nothing
}

TEST_F(ListSort, SortKeepsTheDescriptorsWithTheirRows)
{
    list.SetTitle(QStringLiteral("A|"), 1);
    list.SetListMode(1, 0);
    list.SetSortModus(0, 2, 1);
    list.InsertItem(0, QStringLiteral("b|"), 2, 1);
    list.InsertItem(1, QStringLiteral("a|"), 1, 0, -1, 0);
    list.Sort(0);
    EXPECT_EQ(list.GetKey(0), 1u);
    EXPECT_EQ(list.GetEnabled(0), 0);
    EXPECT_EQ(list.GetKey(1), 2u);
    EXPECT_EQ(list.GetCheck(1), 1);
}

TEST_F(ListSort, RandomRowsSortAsTheirCellsCompareInEveryModeAndDirection)
{
    // Rows "cell|n|": the first sort runs in the base direction, the second reverses it on the sorted rows.
    std::vector<QString> cells = kxtest::RandomSortCells(29, 1500);
    for (size_t i = 0; i < cells.size(); i += 7)
        cells[i] += QStringLiteral(" \t"); // trailing blanks and tabs are not part of the cell
    for (const int mode : {0, 1, 2, 3, 4}) {
        for (const int direction : {1, 0}) {
            list.DeleteAllItems();
            list.SetTitle(QStringLiteral("Wert|Nr|"), 1);
            list.SetSortModus(0, unsigned(mode), direction, u"dmy");
            for (size_t i = 0; i < cells.size(); ++i)
                list.InsertItem(int(i), cells[i] + QStringLiteral("|%1|").arg(i));
            const int baseSign = direction == 1 ? 1 : -1;
            for (const int sign : {baseSign, -baseSign}) {
                const QStringList before = Column(list, 1);
                std::vector<QString> texts;
                for (const QString& cell : Column(list))
                    texts.push_back(cell.left(StrLen(cell)));
                QStringList expected;
                for (const int row : kxtest::ReferenceSortOrder(texts, mode, sign, nullptr, QStringLiteral("dmy")))
                    expected << before[row];
                list.Sort(0, sign == baseSign);
                EXPECT_EQ(Column(list, 1), expected) << "mode " << mode << ", direction " << direction << ", sign " << sign;
            }
        }
    }
}

// ---- data-window rows and settings of one list --------------------------------------------------------

TEST_F(ListSort, DataWindowRowsAreAskedOnceEachWithLParamZero)
{
    RowSource source;
    TestList rows;
    MakeSourceList(source, rows, QStringLiteral("Name|Wert|"), {{1, "P1|30|"}, {2, "P2|4|"}, {3, "P3||"}, {4, "P4|100|"}});
    rows.SetSortModus(1, 3, 1);
    rows.Sort(1);
    EXPECT_EQ(source.requests, QStringList({"1/0", "2/0", "3/0", "4/0"}));
    source.requests.clear();
    EXPECT_EQ(Column(rows, 1), QStringList({"", "4", "30", "100"}));
    EXPECT_EQ(rows.GetKey(0), 3u);
    EXPECT_EQ(source.requests.size(), 4);
    EXPECT_TRUE(source.requests.front().endsWith(QStringLiteral("/list")));
}

TEST_F(ListSort, EachListSortsByItsOwnSettings)
{
    // A list with a data window and a callback, and a plain list: neither sort reads the other's.
    RowSource source;
    TestList other;
    MakeSourceList(source, other, QStringLiteral("A|"), {{1, "a|"}, {2, "ccc|"}});
    other.SetSortModus(0, 1, 0, nullptr, &ByLength);

    Titled(list, 1);
    Rows(list, {"bb", "c", "aaa"});
    list.Sort(0);
    EXPECT_EQ(Column(list), QStringList({"aaa", "bb", "c"})); // text order, ascending
    EXPECT_TRUE(source.requests.isEmpty());

    other.Sort(0);
    EXPECT_EQ(Column(other), QStringList({"ccc", "a"})); // by length, descending first
    EXPECT_EQ(Column(list), QStringList({"aaa", "bb", "c"}));
}
} // namespace
