// kxw::ListViewCtrl in group view: the shown order (groups in their order, items in theirs, no header for an
// empty group, ungrouped items last), header rows in hit test, mouse, keys, scrolling and painting, and sorting
// within the groups. Item indices never change, so every expectation names items by index.

#include "platform/KxDialog.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kxw;
using namespace kxw::tpl;

namespace platform_listview_group_test
{
/// A modeless dialog that logs the clicks of its list as "CLICK item".
class GroupParent : public Dialog
{
public:
    GroupParent() : Dialog(Dlg(4740, u"Gruppen").defButton(IDOK, u"OK")) {}
    QStringList log;
    bool OnInitDialog() override { return true; }
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // The cast is made for any notification, but it is enough to read the common header at
        // first; iItem is read only once the code says that this is a click.
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (nm->hdr.code == kxm::NM_CLICK) {
            // A click that hits no item, such as one on a group header, is logged as "CLICK -1".
            log << QStringLiteral("CLICK %1").arg(nm->iItem);
            return true;
        }
        return Dialog::OnNotify(wParam, lParam, result);
    }
};

/// A list that records the items it is asked to draw, in drawing order.
class DrawnItemsList : public ListViewCtrl
{
public:
    std::vector<std::pair<int, QRect>> drawn;
    // Draws nothing. Text that turns up in a recording of the painting must therefore come from
    // the list itself.
    void DrawItem(DRAWITEMSTRUCT* dis) override { drawn.emplace_back(int(dis->itemID), dis->rcItem); }
};

// Compares the items' parameters and not their indices, and puts the larger one first. The third
// argument, the value passed along by SortItems, is not needed.
int CompareParamsDescending(LPARAM a, LPARAM b, LPARAM)
{
    return a > b ? -1 : a < b ? 1 : 0;
}
} // namespace platform_listview_group_test

using platform_listview_group_test::DrawnItemsList;
using platform_listview_group_test::GroupParent;

namespace
{
LVGROUP GroupOf(int id, const QString& header)
{
    LVGROUP group;
    // The mask says which fields count; an id without LVGF_GROUPID is treated as not given.
    group.mask = LVGF_GROUPID | LVGF_HEADER;
    group.iGroupId = id;
    group.header = header;
    return group;
}

/// Items a0..e4 (param 100 + i) in the groups 2, 1, none, 2, 1; the groups "Eins" (1), "Zwei" (2) and the empty
/// "Leer" (3). Shown rows: [Eins] b1 e4 [Zwei] a0 d3 c2.
class PlatformListViewGroups : public testing::Test
{
protected:
    void SetUp() override
    {
        // The parent must exist before Make, which creates the list as its child.
        ASSERT_TRUE(parent.Create());
        Make(list);
    }
    void TearDown() override { parent.DestroyWindow(); }

    // Also used by tests that need a fresh or derived list with the same contents. It sets rowsTop
    // anew and leaves the parent's log empty.
    void Make(ListViewCtrl& l, std::uint32_t style = 0)
    {
        ASSERT_TRUE(l.CreateCtrl(ws::Child | ws::Visible | LVS_REPORT | style, QRect(0, 0, 300, 200), &parent, 4741));
        l.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 120);
        // The index is the item and the value its group, chosen so that the shown order differs
        // from the index order.
        const int groups[] = {2, 1, I_GROUPIDNONE, 2, 1};
        for (int i = 0; i < 5; ++i) {
            LVITEM item;
            item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_GROUPID;
            item.iItem = i;
            item.text = QStringLiteral("%1%2").arg(QChar(u'a' + i)).arg(i);
            item.lParam = 100 + i;
            item.iGroupId = groups[i];
            ASSERT_EQ(l.InsertItem(item), i);
        }
        // Measured before group view is switched on, while item 0 is still in the first row. Later
        // a group header takes that row, and no item could give its top edge.
        QRect first;
        l.GetItemRect(0, &first, LVIR_BOUNDS);
        rowsTop = first.top();
        ASSERT_EQ(l.InsertGroup(0, GroupOf(1, QStringLiteral("Eins"))), 0);
        ASSERT_EQ(l.InsertGroup(1, GroupOf(2, QStringLiteral("Zwei"))), 1);
        ASSERT_EQ(l.InsertGroup(2, GroupOf(3, QStringLiteral("Leer"))), 2);
        // 1 means that the state was changed; a call that changes nothing returns 0.
        ASSERT_EQ(l.EnableGroupView(true), 1);
        parent.log.clear();
    }
    /// The shown row of an item, from its rectangle.
    int RowOf(ListViewCtrl& l, int item) const
    {
        QRect r;
        EXPECT_TRUE(l.GetItemRect(item, &r, LVIR_BOUNDS));
        // Counts header rows as well, since they are as high as item rows. In the list from Make,
        // a0 starts four row heights below rowsTop and so is in row 4.
        return (r.top() - rowsTop) / l.GetItemHeight();
    }
    // Two pixels below the upper edge of the row, and far enough to the right to hit the label.
    QPoint RowPoint(ListViewCtrl& l, int row) const { return QPoint(20, rowsTop + row * l.GetItemHeight() + 2); }
    /// The items from top to bottom.
    static std::vector<int> ShownOrder(ListViewCtrl& l)
    {
        std::vector<std::pair<int, int>> byTop;
        for (int i = 0; i < l.GetItemCount(); ++i) {
            QRect r;
            l.GetItemRect(i, &r, LVIR_BOUNDS);
            byTop.emplace_back(r.top(), i);
        }
        // Sorting the pairs by their top edge turns the positions into the order seen on screen,
        // without relying on how the list keeps its groups.
        std::sort(byTop.begin(), byTop.end());
        std::vector<int> order;
        for (const auto& entry : byTop)
            order.push_back(entry.second);
        return order;
    }
    static std::vector<int> Selected(ListViewCtrl& l)
    {
        std::vector<int> items;
        // Each call continues after the item found last, and the items come by ascending index.
        // The expected lists are therefore sorted by index and not by the shown order.
        for (int i = l.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = l.GetNextItem(i, LVNI_SELECTED))
            items.push_back(i);
        return items;
    }
    void ClickRow(ListViewCtrl& l, int row, WPARAM keys = 0)
    {
        const QPoint pt = RowPoint(l, row);
        // Only the button press is sent; selection and the click notification already follow from
        // it. keys carries modifiers such as MK_SHIFT.
        l.SendMessage(kxm::WM_LBUTTONDOWN, keys, MakeLParam(pt.x(), pt.y()));
    }

    GroupParent parent;
    ListViewCtrl list;
    int rowsTop = 0;
};

TEST_F(PlatformListViewGroups, ItemsAreShownByGroupUnderTheirHeaders)
{
    EXPECT_EQ(ShownOrder(list), std::vector<int>({1, 4, 0, 3, 2}));
    EXPECT_EQ(RowOf(list, 1), 1) << "below the header of Eins";
    EXPECT_EQ(RowOf(list, 0), 4) << "below the header of Zwei";
    EXPECT_EQ(RowOf(list, 2), 6) << "the item of no group comes last, and the empty group shows no header";
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("a0")) << "indices stay";
    EXPECT_EQ(list.GetItemGroupId(3), 2);

    struct HitCase
    {
        int row;
        int item;
        unsigned flags;
        int group;
    };
    // A header hit has no item but names its group, and an item hit has no group. Rows 0 to 6 are
    // filled, so row 7 lies below everything.
    const HitCase hits[] = {{0, -1, LVHT_EX_GROUP_HEADER, 1}, {2, 4, LVHT_ONITEMLABEL, -1}, {3, -1, LVHT_EX_GROUP_HEADER, 2},
                            {6, 2, LVHT_ONITEMLABEL, -1},     {7, -1, LVHT_NOWHERE, -1}};
    for (const HitCase& c : hits) {
        SCOPED_TRACE(c.row);
        LVHITTESTINFO info;
        info.pt = RowPoint(list, c.row);
        EXPECT_EQ(list.HitTest(&info), c.item);
        EXPECT_EQ(info.flags, c.flags);
        EXPECT_EQ(info.iGroup, c.group);
    }
    // Two headers and five items make 7 rows. If they all fit on a page, the scroll range is 0.
    QScrollBar* bar = static_cast<QAbstractScrollArea*>(list.GetWidget())->verticalScrollBar();
    EXPECT_EQ(bar->maximum(), std::max(0, 7 - list.GetCountPerPage())) << "the range counts the header rows";

    ASSERT_EQ(list.EnableGroupView(false), 1);
    EXPECT_EQ(ShownOrder(list), std::vector<int>({0, 1, 2, 3, 4})) << "without group view the groups are not looked at";
    EXPECT_EQ(list.EnableGroupView(false), 0);
}

TEST_F(PlatformListViewGroups, GroupsAreRefusedWithoutANewIdAndItemsMoveBetweenThem)
{
    LVGROUP noId = GroupOf(7, QStringLiteral("ohne"));
    // The id 7 is still in the structure, but the mask no longer announces it, so the group counts
    // as one without an id.
    noId.mask = LVGF_HEADER;
    EXPECT_EQ(list.InsertGroup(0, noId), -1);
    EXPECT_EQ(list.InsertGroup(0, GroupOf(-1, QStringLiteral("negativ"))), -1);
    EXPECT_EQ(list.InsertGroup(0, GroupOf(2, QStringLiteral("doppelt"))), -1);
    EXPECT_EQ(list.GetGroupCount(), 3);
    EXPECT_EQ(list.InsertGroup(0, GroupOf(4, QStringLiteral("Null"))), 0) << "a group in front comes first";

    // The first move puts c2 into the new front group, the second puts a0 into "Leer". With this
    // all four groups have an item, and all four headers appear.
    ASSERT_TRUE(list.SetItemGroupId(2, 4));
    ASSERT_TRUE(list.SetItemGroupId(0, 3));
    EXPECT_EQ(ShownOrder(list), std::vector<int>({2, 1, 4, 3, 0}));
    EXPECT_EQ(RowOf(list, 0), 8) << "four headers and four items above the last item";
    // The items run from 0 to 4, so 5 does not exist and the call fails.
    EXPECT_FALSE(list.SetItemGroupId(5, 1));
}

TEST_F(PlatformListViewGroups, AHeaderClickKeepsTheSelectionAndRangesFollowTheShownOrder)
{
    ClickRow(list, 1);
    // Row 3 is the header of "Zwei". The click is reported, but b1 stays selected.
    ClickRow(list, 3);
    EXPECT_EQ(Selected(list), std::vector<int>({1}));
    EXPECT_EQ(parent.log, QStringList({"CLICK 1", "CLICK -1"}));

    // Row 5 is d3. The range still starts at b1, so the click on the header did not move the
    // anchor either.
    ClickRow(list, 5, kxm::MK_SHIFT);
    EXPECT_EQ(Selected(list), std::vector<int>({0, 1, 3, 4})) << "b1 e4 a0 d3 are shown from b1 to d3; c2 is not";
    ClickRow(list, 6);
    EXPECT_EQ(Selected(list), std::vector<int>({2}));
}

TEST_F(PlatformListViewGroups, KeysMoveThroughTheShownOrderOverTheHeaders)
{
    struct KeyCase
    {
        const char* name;
        int focused;
        int vk;
        int expected;
    };
    const KeyCase cases[] = {
        {"Down leaves a group over the next header", 4, kxm::VK_DOWN, 0},
        {"Up goes back over it", 0, kxm::VK_UP, 4},
        {"Down from the last item of a group to an ungrouped item", 3, kxm::VK_DOWN, 2},
        {"Down at the end stays", 2, kxm::VK_DOWN, 2},
        {"Up at the first item stays", 1, kxm::VK_UP, 1},
        {"Home is the first shown item", 3, kxm::VK_HOME, 1},
        {"End is the last shown item", 1, kxm::VK_END, 2},
        {"Page Down ends on the last item of a short list", 1, kxm::VK_NEXT, 2},
        {"Page Up ends on the first item", 2, kxm::VK_PRIOR, 1},
        {"Down without focus takes the first shown item", -1, kxm::VK_DOWN, 1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, so that focus and selection from the case before cannot help
        // or disturb.
        ListViewCtrl l;
        Make(l);
        // A focus of -1 means that the list is left without a focused item, as it was created.
        if (c.focused >= 0)
            l.SetItemState(c.focused, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        l.SendMessage(kxm::WM_KEYDOWN, c.vk, 0);
        EXPECT_EQ(l.GetNextItem(-1, LVNI_FOCUSED), c.expected);
        EXPECT_EQ(Selected(l), std::vector<int>({c.expected}));
    }

    list.SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    // The mark is the fixed end of a range made with Shift; setting the focus alone is not relied
    // on to place it.
    list.SetSelectionMark(1);
    // WM_KEYDOWN carries no modifiers; the list looks up Shift in KeyState. It is reset before the
    // check so that Shift does not stay down for later tests.
    KeyState::Instance().SetDown(kxm::VK_SHIFT, true);
    list.SendMessage(kxm::WM_KEYDOWN, kxm::VK_END, 0);
    KeyState::Instance().Reset();
    EXPECT_EQ(Selected(list), std::vector<int>({0, 1, 2, 3, 4})) << "Shift+End selects down to the last shown item";
}

TEST_F(PlatformListViewGroups, TypedCharactersSearchInTheShownOrder)
{
    // Installed as the current clock while it lives, so the test decides how much time passes
    // between two typed characters and does not have to wait.
    ManualClock clock;
    clock.Advance(5000);
    ListViewCtrl l;
    ASSERT_TRUE(l.CreateCtrl(ws::Child | ws::Visible | LVS_REPORT, QRect(0, 0, 300, 200), &parent, 4742));
    l.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 120);
    // Berg has the lower index but goes into the second group. A search by index would find it
    // first, a search in the shown order finds Bach.
    l.InsertItem(0, QStringLiteral("Berg"));
    l.InsertItem(1, QStringLiteral("Bach"));
    l.InsertGroup(0, GroupOf(1, QStringLiteral("Eins")));
    l.InsertGroup(1, GroupOf(2, QStringLiteral("Zwei")));
    l.SetItemGroupId(0, 2);
    l.SetItemGroupId(1, 1);
    l.EnableGroupView(true);
    l.SendMessage(kxm::WM_CHAR, u'b', 0);
    EXPECT_EQ(l.GetNextItem(-1, LVNI_FOCUSED), 1) << "Bach is shown first";
    // Time passes, so the second b counts as a new search. It goes on after the focused Bach and
    // reaches Berg in the next group.
    clock.Advance(2000);
    l.SendMessage(kxm::WM_CHAR, u'b', 0);
    EXPECT_EQ(l.GetNextItem(-1, LVNI_FOCUSED), 0);
}

TEST_F(PlatformListViewGroups, SortingSortsWithinTheGroups)
{
    // Focus is set on index 1 by item, and sorting gives b1 the index 3. The last check shows that
    // the focus moves with the item and is not tied to the number.
    list.SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
    ASSERT_TRUE(list.SortItems(&platform_listview_group_test::CompareParamsDescending, 0));
    // Item order now e4 d3 c2 b1 a0; the groups keep their members.
    std::vector<QString> shown;
    // Read as texts, because after sorting an index names another item than it did in SetUp.
    for (const int item : ShownOrder(list))
        shown.push_back(list.GetItemText(item, 0));
    EXPECT_EQ(shown, std::vector<QString>({"e4", "b1", "d3", "a0", "c2"}));
    // Index 0 is now e4, which brought its group 1 along.
    EXPECT_EQ(list.GetItemGroupId(0), 1);
    EXPECT_EQ(list.GetItemText(list.GetNextItem(-1, LVNI_FOCUSED), 0), QStringLiteral("b1")) << "the focus stays with b1";
}

TEST_F(PlatformListViewGroups, ScrollingCountsHeaderRowsAndShowsAGroupsFirstItemWithItsHeader)
{
    ListViewCtrl big;
    ASSERT_TRUE(big.CreateCtrl(ws::Child | ws::Visible | LVS_REPORT, QRect(0, 0, 300, 200), &parent, 4743));
    big.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 120);
    big.InsertGroup(0, GroupOf(1, QStringLiteral("gerade")));
    big.InsertGroup(1, GroupOf(2, QStringLiteral("ungerade")));
    for (int i = 0; i < 60; ++i) {
        big.InsertItem(i, QStringLiteral("p%1").arg(i));
        // Even items go to group 1 and odd ones to group 2, so neighbours by index lie about 30
        // rows apart on the screen.
        big.SetItemGroupId(i, 1 + i % 2);
    }
    big.EnableGroupView(true);
    // Rows: [gerade] 0 2 ... 58 (rows 1 to 30), [ungerade] (row 31), 1 3 ... 59 (rows 32 to 61).
    const int perPage = big.GetCountPerPage();
    // The checks below need a page that is larger than a few rows and yet too small to show item 1
    // in row 32 without scrolling.
    ASSERT_GT(perPage, 3);
    ASSERT_LT(perPage, 30);
    QScrollBar* bar = static_cast<QAbstractScrollArea*>(big.GetWidget())->verticalScrollBar();
    // 60 items and 2 headers make 62 rows; the scroll bar counts in rows.
    EXPECT_EQ(bar->maximum(), 62 - perPage);

    ASSERT_TRUE(big.EnsureVisible(1, false));
    // With 10 rows on a page the value would be 23, which shows rows 23 to 32. The list scrolls no
    // further than it must.
    EXPECT_EQ(bar->value(), 32 - perPage + 1) << "item 1 is the last row of the page";
    QRect r;
    big.GetItemRect(1, &r, LVIR_BOUNDS);
    // geometry() is relative to the list's widget and not to the viewport itself, so an offset of
    // the viewport within the list is included.
    const QWidget* viewport = static_cast<QAbstractScrollArea*>(big.GetWidget())->viewport();
    EXPECT_LE(r.bottom(), viewport->geometry().bottom());

    ASSERT_TRUE(big.EnsureVisible(0, false));
    // Item 0 is in row 1, so a value of 1 would already show it. The list goes one row further
    // because the item is the first of its group.
    EXPECT_EQ(bar->value(), 0) << "the header above the first item comes into view too";
    EXPECT_EQ(big.GetTopIndex(), 0);

    // The distance is in pixels and starts from the top, so 31 row heights bring row 31, the
    // second header, to the upper edge.
    ASSERT_TRUE(big.Scroll(QSize(0, 31 * big.GetItemHeight())));
    EXPECT_EQ(big.GetTopIndex(), 1) << "the top row is the header of ungerade; its first item is the top item";
    LVHITTESTINFO info;
    big.GetItemRect(1, &r, LVIR_BOUNDS);
    // Two pixels above the first item of the second group is still inside that group's header row,
    // so the hit has a group but no item.
    info.pt = QPoint(10, r.top() - 2);
    EXPECT_EQ(big.HitTest(&info), -1);
    EXPECT_EQ(info.iGroup, 2);
}

TEST_F(PlatformListViewGroups, TheScrollRangeCountsTheHeadersThroughEveryChange)
{
    ListViewCtrl l;
    ASSERT_TRUE(l.CreateCtrl(ws::Child | ws::Visible | LVS_REPORT, QRect(0, 0, 300, 200), &parent, 4744));
    l.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 120);
    l.EnableGroupView(true);
    l.InsertGroup(0, GroupOf(1, QStringLiteral("Eins")));
    // Taken once while the list is empty; the expected ranges below all use this page size.
    const int perPage = l.GetCountPerPage();
    QScrollBar* bar = static_cast<QAbstractScrollArea*>(l.GetWidget())->verticalScrollBar();
    // The expected value is given in rows, headers included, so each step below can be read as a
    // change in the number of rows.
    const auto expectRows = [&](int rows, const char* after) {
        EXPECT_EQ(bar->maximum(), std::max(0, rows - perPage)) << after;
    };
    // Five rows more than a page, so that the range is above zero and a header more or less
    // changes it by exactly one.
    for (int i = 0; i < perPage + 5; ++i)
        l.InsertItem(i, QStringLiteral("p%1").arg(i));
    expectRows(perPage + 5, "items of no group: no header");
    l.SetItemGroupId(0, 1);
    expectRows(perPage + 6, "the first item of a group brings its header");
    l.SetItemGroupId(1, 2);
    expectRows(perPage + 6, "a group never inserted shows no header");
    l.InsertGroup(1, GroupOf(2, QStringLiteral("Zwei")));
    expectRows(perPage + 7, "inserting the group finds its item");
    // Takes away two rows at once, the item and the header of "Zwei", since item 1 was the only
    // one in that group.
    l.DeleteItem(1);
    expectRows(perPage + 5, "its last item gone, the header goes");
    l.SetItemGroupId(0, I_GROUPIDNONE);
    expectRows(perPage + 4, "out of its group");
    l.DeleteAllItems();
    l.InsertItem(0, QStringLiteral("neu"));
    // DeleteAllItems removed the items but not the groups, so group 2 can be used again without
    // being inserted anew.
    l.SetItemGroupId(0, 2);
    EXPECT_EQ(bar->maximum(), 0);
    QRect r;
    ASSERT_TRUE(l.GetItemRect(0, &r, LVIR_BOUNDS));
    // Header and item fit on one page and the range says nothing about them, so the header is
    // shown by the item standing one row lower than rowsTop.
    EXPECT_EQ(r.top(), rowsTop + l.GetItemHeight()) << "one header above the item after the list was emptied";
}

TEST_F(PlatformListViewGroups, PaintDrawsTheHeadersItselfAndHandsOnlyItemsToTheDrawing)
{
    DrawnItemsList l;
    Make(l);
    RecordingDC dc;
    // Called directly with the recording DC, so the drawing can be checked without a real paint
    // event.
    l.PaintRows(dc);
    std::vector<int> items;
    for (const auto& [item, rect] : l.drawn) {
        items.push_back(item);
        QRect expected;
        l.GetItemRect(item, &expected, LVIR_BOUNDS);
        // The rectangle handed to DrawItem must be the one that GetItemRect reports, or the
        // drawing and the mouse would disagree about where an item is.
        EXPECT_EQ(rect, expected);
    }
    // Each item comes once and in the shown order, with no entry for a header.
    EXPECT_EQ(items, std::vector<int>({1, 4, 0, 3, 2}));
    QStringList texts;
    for (const RecordingDC::Op& op : dc.OpsOf(RecordingDC::Op::Text))
        texts << op.text;
    // DrawItem above draws nothing, so these two texts were drawn by the list itself. "Leer" is
    // missing because an empty group has no header row.
    EXPECT_EQ(texts, QStringList({"Eins", "Zwei"}));
}
} // namespace
