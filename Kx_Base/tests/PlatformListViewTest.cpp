// kxw::ListViewCtrl: when the item-changed notifications fire (as a Win32 list view), columns, hit test,
// scrolling, owner drawing and the user's mouse and keys.

#include "platform/KxDialog.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

using namespace kxw;
using namespace kxw::tpl;

namespace platform_listview_test
{
/// A modeless dialog that logs the list view's notifications as "code item old>new changed".
class ListParent : public Dialog
{
public:
    // The dialog is built from a code-made template whose one control is the OK button. The lists
    // under test are created as its children later, which makes this dialog the receiver of their
    // notifications.
    ListParent() : Dialog(Dlg(4700, u"Liste").defButton(IDOK, u"OK")) {}
    QStringList log;
    // Reply to each LVN_ITEMCHANGING. Zero lets a change through, any other value refuses it, and
    // it applies to every list under this parent, including the SetItemData calls in the fixture's
    // Make.
    LRESULT vetoChanging = 0;
    // Reply to LVN_DELETEALLITEMS. A nonzero value suppresses the LVN_DELETEITEM per row that
    // would follow, but the rows are removed all the same.
    LRESULT deleteAllResult = 0;
    QString dispText = QStringLiteral("cb");

    bool OnInitDialog() override { return true; }

    // Returning true marks the notification as handled, with the reply in *result. Every
    // notification structure starts with the same header, so the cast to NMLISTVIEW is enough to
    // read the code; the cases that carry another structure cast lParam again before they touch
    // its own fields.
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
        switch (nm->hdr.code) {
        case kxm::LVN_ITEMCHANGING:
            log << Line("CHANGING", *nm);
            *result = vetoChanging;
            return true;
        case kxm::LVN_ITEMCHANGED: log << Line("CHANGED", *nm); return true;
        case kxm::LVN_INSERTITEM: log << QStringLiteral("INSERT %1").arg(nm->iItem); return true;
        case kxm::LVN_DELETEITEM: log << QStringLiteral("DELETE %1 param=%2").arg(nm->iItem).arg(nm->lParam); return true;
        case kxm::LVN_DELETEALLITEMS:
            log << QStringLiteral("DELETEALL %1").arg(nm->iItem);
            *result = deleteAllResult;
            return true;
        case kxm::LVN_GETDISPINFO:
        {
            // This cast is not const because the answer travels back inside the structure: the
            // list reads item.text after the call. Item 1, sub-item 2 gives "cb 1/2" with the
            // default dispText.
            auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
            log << QStringLiteral("DISPINFO %1 %2 room=%3").arg(info->item.iItem).arg(info->item.iSubItem).arg(info->item.cchTextMax);
            info->item.text = QStringLiteral("%1 %2/%3").arg(dispText).arg(info->item.iItem).arg(info->item.iSubItem);
            return true;
        }
        case kxm::LVN_COLUMNCLICK: log << QStringLiteral("COLUMNCLICK %1").arg(nm->iSubItem); return true;
        case kxm::NM_CLICK: log << QStringLiteral("CLICK %1").arg(nm->iItem); return true;
        case kxm::NM_RCLICK: log << QStringLiteral("RCLICK %1").arg(nm->iItem); return true;
        case kxm::NM_DBLCLK: log << QStringLiteral("DBLCLK %1").arg(nm->iItem); return true;
        case kxm::NM_SETFOCUS: log << QStringLiteral("SETFOCUS"); return true;
        case kxm::NM_KILLFOCUS: log << QStringLiteral("KILLFOCUS"); return true;
        case kxm::LVN_KEYDOWN:
            log << QStringLiteral("KEYDOWN %1").arg(reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey);
            return true;
        default: return Dialog::OnNotify(wParam, lParam, result);
        }
    }
    void OnDrawItem(WPARAM, LPARAM lParam)
    {
        log << QStringLiteral("DRAWITEM %1").arg(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->itemID);
    }

    // States are written in hexadecimal and the change mask in decimal. "CHANGED 1 2>2002 8" is
    // row 1 with LVIS_SELECTED (2) gaining state image 2 (2 << 12 = 0x2000), and 8 is LVIF_STATE.
    // A mask of 1 stands for the text and 4 for the item data.
    static QString Line(const char* what, const NMLISTVIEW& nm)
    {
        return QStringLiteral("%1 %2 %3>%4 %5").arg(what).arg(nm.iItem).arg(nm.uOldState, 0, 16).arg(nm.uNewState, 0, 16).arg(nm.uChanged);
    }

    KXW_DECLARE_MAP();
};

// WM_DRAWITEM arrives through the message map and not through OnNotify, so without this entry the
// DRAWITEM lines would be missing from the log.
KXW_MAP(ListParent, Dialog).on(kxm::WM_DRAWITEM, &ListParent::OnDrawItem);

/// A list that records the rows it is asked to draw.
class RecordingList : public ListViewCtrl
{
public:
    // Values copied out of one DRAWITEMSTRUCT, so that a test can compare them after PaintRows has
    // returned.
    struct Drawn
    {
        unsigned item;
        unsigned state;
        QRect rect;
        LPARAM data;
    };
    std::vector<Drawn> drawn;
    // The base class is not called, so no text is drawn and no WM_DRAWITEM is passed on from here;
    // a test sees just the rows the list chose to paint.
    void DrawItem(DRAWITEMSTRUCT* dis) override
    {
        EXPECT_EQ(dis->CtlType, ODT_LISTVIEW);
        EXPECT_NE(dis->hDC, nullptr);
        drawn.push_back({dis->itemID, dis->itemState, dis->rcItem, dis->itemData});
    }
};

/// A list that logs the header notifications reaching its own WM_NOTIFY.
class HeaderLoggingList : public ListViewCtrl
{
public:
    QStringList log;
    // The two logged codes end here with true and do not reach the base class. All other
    // notifications go on to ListViewCtrl, which needs them for its normal header handling, such
    // as reporting a column click.
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* nm = reinterpret_cast<const NMHEADER*>(lParam);
        if (nm->hdr.code == kxm::HDN_ENDTRACK || nm->hdr.code == kxm::HDN_DIVIDERDBLCLICK) {
            log << QStringLiteral("%1 %2").arg(nm->hdr.code == kxm::HDN_ENDTRACK ? "ENDTRACK" : "DIVIDERDBLCLICK").arg(nm->iItem);
            return true;
        }
        return ListViewCtrl::OnNotify(wParam, lParam, result);
    }
};

/// A list that logs the mouse moves and characters reaching its own window procedure.
class InputLoggingList : public ListViewCtrl
{
public:
    QStringList log;
    // Each message is logged first and then always handed to the base class, so logging leaves the
    // list's behaviour as it is. Mouse coordinates are two signed 16-bit halves of lParam; the
    // qint16 casts keep a position left of or above the client area negative.
    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kxm::WM_MOUSEMOVE)
            log << QStringLiteral("MOUSEMOVE %1,%2 keys=%3").arg(qint16(lParam & 0xFFFF)).arg(qint16(lParam >> 16)).arg(wParam);
        if (message == kxm::WM_KEYDOWN)
            log << QStringLiteral("KEYDOWN %1").arg(wParam);
        if (message == kxm::WM_CHAR)
            log << QStringLiteral("CHAR %1").arg(QChar(char16_t(wParam)));
        return ListViewCtrl::WindowProc(message, wParam, lParam);
    }
};

// Receives the item data of two rows and returns a negative value when the first belongs above the
// second. It compares instead of subtracting, since a difference of two LPARAM values may not fit
// into an int. Data 100, 101, 102 is sorted to 102, 101, 100.
int CompareDescending(LPARAM a, LPARAM b, LPARAM)
{
    return a > b ? -1 : a < b ? 1 : 0;
}
} // namespace platform_listview_test

using platform_listview_test::ListParent;
using platform_listview_test::HeaderLoggingList;
using platform_listview_test::InputLoggingList;
using platform_listview_test::RecordingList;

namespace
{
// Gives each test a fresh parent dialog and a three-row list. Tests that need another style, row
// count or subclass create a second list through Make; it reports to the same parent, so both
// lists share one log.
class PlatformListView : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create());
        Make(list, 0);
    }
    // The window goes while both objects still exist. After that the members are destroyed in
    // reverse order of declaration, the list before its parent, so keep parent declared first.
    void TearDown() override { parent.DestroyWindow(); }

    /// Three columns, `count` items "row i" with param 100 + i, 200 pixels high.
    void Make(ListViewCtrl& l, std::uint32_t style, int count = 3)
    {
        // A failed ASSERT in a helper leaves just the helper, and the calling test carries on with
        // a list that has no columns or rows. Look at this line first when many later checks fail
        // together.
        ASSERT_TRUE(l.CreateCtrl(ws::Child | ws::Visible | LVS_REPORT | style, QRect(0, 0, 300, 200), &parent, 4701));
        l.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 80);
        l.InsertColumn(1, QStringLiteral("Rechtswert"), LVCFMT_RIGHT, 90);
        l.InsertColumn(2, QStringLiteral("Hochwert"), LVCFMT_RIGHT, 90);
        for (int i = 0; i < count; ++i) {
            l.InsertItem(i, QStringLiteral("row %1").arg(i));
            l.SetItemData(i, 100 + i);
        }
        // Filling the list sends notifications of its own: an INSERT per row and a
        // CHANGING/CHANGED pair with mask 4 per SetItemData. They are dropped here so that a test
        // starts from an empty log.
        parent.log.clear();
    }
    // The point is in client coordinates of the whole control, header included, as the mouse
    // messages expect. With columns of 80, 90 and 90 pixels the centre lies near x = 129, in the
    // second column, so clicks built on it also show that a hit beside the first column selects
    // the row.
    QPoint RowPoint(ListViewCtrl& l, int index)
    {
        QRect r;
        l.GetItemRect(index, &r, LVIR_BOUNDS);
        return r.center();
    }
    // Sends the button press alone, with no release, because selection, focus and NM_CLICK all
    // come with WM_LBUTTONDOWN. Ctrl and Shift are passed as MK_ flags in wParam, so the global
    // key state need not be touched.
    void Click(ListViewCtrl& l, int index, int keys = 0)
    {
        const QPoint pt = RowPoint(l, index);
        l.SendMessage(kxm::WM_LBUTTONDOWN, keys, MakeLParam(pt.x(), pt.y()));
    }
    // GetNextItem starts after the index it is given, so -1 begins the walk at row 0 and each hit
    // is the start of the next step. The rows come out in ascending order, and the walk ends at
    // the first negative result.
    std::vector<int> Selected(ListViewCtrl& l)
    {
        std::vector<int> rows;
        for (int i = l.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = l.GetNextItem(i, LVNI_SELECTED))
            rows.push_back(i);
        return rows;
    }

    ListParent parent;
    ListViewCtrl list;
};

// One row of the table below: before prepares the list, the log is cleared, then act runs. Its
// return value must equal result, and the log must match expected line for line, order included.
struct ChangeCase
{
    const char* name;
    std::uint32_t style;
    std::function<void(ListViewCtrl&)> before;
    std::function<bool(ListViewCtrl&)> act;
    bool result;
    QStringList expected;
};

TEST_F(PlatformListView, ItemChangedFiresAsWin32)
{
    // The inner lambda captures i by value because it is stored in the table and runs long after
    // this call has returned.
    const auto select = [](int i) { return [i](ListViewCtrl& l) { l.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED); }; };
    const auto none = [](ListViewCtrl&) {};
    // A change that alters nothing is silent, which is why "select all" reports rows 0 and 2 but
    // not the already selected row 1. When focus or a single selection moves, the loss on the old
    // row is nested inside the gain on the new one: CHANGING 2, CHANGING 0, CHANGED 0, CHANGED 2.
    const std::vector<ChangeCase> cases = {
        {"select", 0, none, [](ListViewCtrl& l) { return l.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); }, true,
         {"CHANGING 1 0>2 8", "CHANGED 1 0>2 8"}},
        {"select again", 0, select(1), [](ListViewCtrl& l) { return l.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); }, true, {}},
        {"focus moves", 0, [](ListViewCtrl& l) { l.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED); },
         [](ListViewCtrl& l) { return l.SetItemState(2, LVIS_FOCUSED, LVIS_FOCUSED); }, true,
         {"CHANGING 2 0>1 8", "CHANGING 0 1>0 8", "CHANGED 0 1>0 8", "CHANGED 2 0>1 8"}},
        {"state image", 0, select(1),
         [](ListViewCtrl& l) { return l.SetItemState(1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK); }, true,
         {"CHANGING 1 2>2002 8", "CHANGED 1 2>2002 8"}},
        {"item text", 0, none, [](ListViewCtrl& l) { return l.SetItemText(0, 0, QStringLiteral("neu")); }, true,
         {"CHANGING 0 0>0 1", "CHANGED 0 0>0 1"}},
        {"same item text", 0, none, [](ListViewCtrl& l) { return l.SetItemText(0, 0, QStringLiteral("row 0")); }, true, {}},
        {"sub-item text", 0, none, [](ListViewCtrl& l) { return l.SetItemText(0, 2, QStringLiteral("5.0")); }, true, {}},
        {"item data", 0, none, [](ListViewCtrl& l) { return l.SetItemData(2, 7); }, true, {"CHANGING 2 0>0 4", "CHANGED 2 0>0 4"}},
        {"deselect all", 0, [](ListViewCtrl& l) { l.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED); l.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED); },
         [](ListViewCtrl& l) { return l.SetItemState(-1, 0, LVIS_SELECTED); }, true,
         {"CHANGING 0 2>0 8", "CHANGED 0 2>0 8", "CHANGING 2 2>0 8", "CHANGED 2 2>0 8"}},
        {"select all", 0, select(1), [](ListViewCtrl& l) { return l.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED); }, true,
         {"CHANGING 0 0>2 8", "CHANGED 0 0>2 8", "CHANGING 2 0>2 8", "CHANGED 2 0>2 8"}},
        {"focus all refused", 0, none, [](ListViewCtrl& l) { return l.SetItemState(-1, LVIS_FOCUSED, LVIS_FOCUSED); }, false, {}},
        {"single selection moves", LVS_SINGLESEL, select(0),
         [](ListViewCtrl& l) { return l.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED); }, true,
         {"CHANGING 2 0>2 8", "CHANGING 0 2>0 8", "CHANGED 0 2>0 8", "CHANGED 2 0>2 8"}},
        {"single selection: select all refused", LVS_SINGLESEL, none,
         [](ListViewCtrl& l) { return l.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED); }, false, {}},
    };
    // Every case gets its own list, so no selection or text carries over. The log belongs to the
    // shared parent and must be cleared after before() has run, or its notifications would count
    // as those of act().
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ListViewCtrl l;
        Make(l, c.style);
        c.before(l);
        parent.log.clear();
        EXPECT_EQ(c.act(l), c.result);
        EXPECT_EQ(parent.log, c.expected);
    }
}

// A refused change fails the setter, leaves state and text as they were, and sends no
// LVN_ITEMCHANGED. The two log lines differ in their mask: 8 for the state, 1 for the text.
TEST_F(PlatformListView, ChangingVetoKeepsTheItem)
{
    parent.vetoChanging = 1;
    EXPECT_FALSE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_FALSE(list.SetItemText(1, 0, QStringLiteral("neu")));
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), 0u);
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("row 1"));
    EXPECT_EQ(list.GetSelectedCount(), 0);
    EXPECT_EQ(parent.log, QStringList({"CHANGING 1 0>2 8", "CHANGING 1 0>0 1"}));
}

// The selected and focused row 1 moves to index 2 when a row is inserted at 0. Index 99 is beyond
// the end, so that row is appended at 4, the count at that moment. The new row 0 arrives already
// selected, yet no CHANGING or CHANGED is sent for it.
TEST_F(PlatformListView, InsertNotifiesInsertOnlyAndIndicesFollow)
{
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    parent.log.clear();
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_STATE | LVIF_PARAM;
    item.iItem = 0;
    item.text = QStringLiteral("neu");
    // The mask names the state bits that count, so both fields need the bit for the row to be
    // inserted as selected.
    item.state = item.stateMask = LVIS_SELECTED;
    item.lParam = 42;
    EXPECT_EQ(list.InsertItem(item), 0);
    EXPECT_EQ(list.InsertItem(99, QStringLiteral("ende")), 4);
    EXPECT_EQ(parent.log, QStringList({"INSERT 0", "INSERT 4"}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
    EXPECT_EQ(Selected(list), std::vector<int>({0, 2}));
    EXPECT_EQ(list.GetSelectedCount(), 2);
    EXPECT_EQ(list.GetItemData(0), 42);

    // Deleting the focused row leaves no row focused; the focus does not pass to a neighbour. "row
    // 2" moves up from index 3 to 2, and with four rows left index 4 is one past the end and is
    // refused.
    ASSERT_TRUE(list.DeleteItem(2));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), -1);
    EXPECT_EQ(list.GetSelectedCount(), 1);
    EXPECT_EQ(list.GetItemText(2, 0), QStringLiteral("row 2"));
    EXPECT_FALSE(list.DeleteItem(4));
}

// The list asks once with item -1. After a nonzero reply nothing more is sent; after zero each row
// is reported with its index from before the deletion (0, 1, 2, not 0, 0, 0) and its item data,
// which lets a parent free what the data points to.
TEST_F(PlatformListView, DeleteAllAsksOnceThenPerItemUnlessRefused)
{
    parent.deleteAllResult = 1;
    ListViewCtrl quiet;
    Make(quiet, 0, 2);
    ASSERT_TRUE(quiet.DeleteAllItems());
    EXPECT_EQ(parent.log, QStringList({"DELETEALL -1"}));

    parent.deleteAllResult = 0;
    parent.log.clear();
    ASSERT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(parent.log, QStringList({"DELETEALL -1", "DELETE 0 param=100", "DELETE 1 param=101", "DELETE 2 param=102"}));
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(PlatformListView, SortPermutesItemsWithStatesAndFocusWithoutNotifying)
{
    // A sub-item text serves as a marker: finding it in row 2 afterwards shows that the whole row
    // moved and not just its data.
    list.SetItemText(0, 1, QStringLiteral("r0"));
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    parent.log.clear();
    // Row 0 with data 100 ends up last under the descending order, and its selection and focus go
    // with it to row 2. The states move with their rows and are not changed, hence the empty log.
    ASSERT_TRUE(list.SortItems(&platform_listview_test::CompareDescending, 0));
    EXPECT_TRUE(parent.log.isEmpty());
    EXPECT_EQ(list.GetItemData(0), 102);
    EXPECT_EQ(list.GetItemData(2), 100);
    EXPECT_EQ(list.GetItemText(2, 1), QStringLiteral("r0"));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
    EXPECT_EQ(Selected(list), std::vector<int>({2}));
}

TEST_F(PlatformListView, PermuteItemsMovesWholeItemsOrNothing)
{
    list.SetItemText(0, 1, QStringLiteral("r0"));
    // A click is used instead of SetItemState because it sets the selection mark as well, which is
    // checked further down.
    Click(list, 0);
    parent.log.clear();
    // order[new row] is the old row. With {2, 0, 1} the new row 0 shows old row 2 (data 102), row
    // 1 shows old row 0 (data 100) and row 2 shows old row 1 (data 101).
    ASSERT_TRUE(list.PermuteItems({2, 0, 1}));
    EXPECT_TRUE(parent.log.isEmpty());
    EXPECT_EQ(list.GetItemData(0), 102);
    EXPECT_EQ(list.GetItemData(1), 100);
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("r0"));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
    EXPECT_EQ(Selected(list), std::vector<int>({1}));
    EXPECT_EQ(list.GetSelectionMark(), 1) << "the selection mark stays with its item";

    // An order must name each row exactly once. The entries are too short, hold a duplicate, hold
    // an index past the end, hold a negative index, and are too long. All are rejected before any
    // row moves, so data 102 and 101 stay in rows 0 and 2.
    const std::vector<std::vector<int>> refused = {{0, 1}, {0, 1, 1}, {0, 1, 3}, {-1, 0, 1}, {0, 1, 2, 3}};
    for (const auto& order : refused) {
        EXPECT_FALSE(list.PermuteItems(order));
        EXPECT_EQ(list.GetItemData(0), 102);
        EXPECT_EQ(list.GetItemData(2), 101);
    }
}

TEST_F(PlatformListView, PermuteItemsFollowsEveryCycleOfTheOrder)
{
    // Cycles of lengths 1 to 4 and a two-cycle at the end; the selection mark and the focus go with their items.
    ListViewCtrl many;
    Make(many, 0, 10);
    for (int i = 0; i < 10; ++i)
        many.SetItemText(i, 1, QStringLiteral("r%1").arg(i));
    many.SetSelectionMark(5);
    many.SetItemState(7, LVIS_FOCUSED, LVIS_FOCUSED);
    // Rows 0 and 9 stay, 1 and 2 swap, and 3-4-5 and 6-7-8 each rotate by one: new row 3 takes old
    // 4, row 4 takes old 5, row 5 takes old 3.
    const std::vector<int> order = {0, 2, 1, 4, 5, 3, 7, 8, 6, 9};
    const std::vector<int> twice = {0, 1, 2, 3, 4, 5, 6, 7, 9, 8};
    ASSERT_TRUE(many.PermuteItems(order));
    ASSERT_TRUE(many.PermuteItems(twice));
    // The second order swaps just the last two rows, applied to the result of the first, so old
    // rows 6 and 9 trade places at the end. The mark set on old row 5 is then found at row 4, and
    // the focus set on old row 7 at row 6.
    const std::vector<int> expected = {0, 2, 1, 4, 5, 3, 7, 8, 9, 6};
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(many.GetItemData(row), 100 + expected[size_t(row)]) << "row " << row;
        EXPECT_EQ(many.GetItemText(row, 1), QStringLiteral("r%1").arg(expected[size_t(row)])) << "row " << row;
    }
    EXPECT_EQ(many.GetSelectionMark(), 4);
    EXPECT_EQ(many.GetNextItem(-1, LVNI_FOCUSED), 6);
}

TEST_F(PlatformListView, ColumnsKeepWidthsFormatsAndSubItemTexts)
{
    list.SetItemText(0, 1, QStringLiteral("R"));
    list.SetItemText(0, 2, QStringLiteral("H"));
    // Inserting a column at 1 shifts the sub-item texts with their columns: "R" goes from sub-item
    // 1 to 2 and "H" from 2 to 3. Deleting that column again brings them back.
    EXPECT_EQ(list.InsertColumn(1, QStringLiteral("Code"), LVCFMT_CENTER, 40), 1);
    EXPECT_EQ(list.GetColumnCount(), 4);
    EXPECT_EQ(list.GetColumnWidth(1), 40);
    EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_CENTER);
    EXPECT_EQ(list.GetColumnHeading(2), QStringLiteral("Rechtswert"));
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("R"));
    EXPECT_EQ(list.GetItemText(0, 3), QStringLiteral("H"));
    ASSERT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("R"));
    ASSERT_TRUE(list.SetColumnWidth(2, 120));
    EXPECT_EQ(list.GetColumnWidth(2), 120);
    // Three columns remain, so index 3 no longer exists and the width is refused.
    EXPECT_FALSE(list.SetColumnWidth(3, 10));
    QRect cell;
    ASSERT_TRUE(list.GetSubItemRect(0, 2, LVIR_LABEL, &cell));
    EXPECT_EQ(cell.left(), 80 + 90);
    EXPECT_EQ(cell.width(), 120);
}

// Follows Qt's rules for mouse events: a move has no causing button but reports the left one as
// held, and a release names the left button while the held set is already empty. sendEvent
// delivers synchronously, so results can be checked right after the call. The target has to be the
// viewport, where scroll areas receive the mouse.
void SendMouse(QWidget* to, QEvent::Type type, QPoint pt)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, pt, to->mapToGlobal(pt), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
}

TEST_F(PlatformListView, HeaderClickSendsColumnClick)
{
    QHeaderView* header = list.GetHeaderCtrl();
    // Twenty pixels into a section of 90 is well away from both dividers, so the press is taken as
    // a click on the heading and not as the start of a resize.
    const QPoint pt(header->sectionViewportPosition(1) + 20, header->height() / 2);
    SendMouse(header->viewport(), QEvent::MouseButtonPress, pt);
    SendMouse(header->viewport(), QEvent::MouseButtonRelease, pt);
    EXPECT_EQ(parent.log, QStringList({"COLUMNCLICK 1"}));
}

TEST_F(PlatformListView, DividerDragAndDoubleClickReachTheListItself)
{
    HeaderLoggingList l;
    Make(l, 0);
    QHeaderView* header = l.GetHeaderCtrl();
    const int y = header->height() / 2;
    // Column 0 covers x = 0 to 79, so 79 is its last pixel and grabs its divider. Dragging to 99
    // adds 20 pixels, giving a width of 100, and puts the divider at 99, where the double click
    // has to go.
    SendMouse(header->viewport(), QEvent::MouseButtonPress, QPoint(79, y));
    SendMouse(header->viewport(), QEvent::MouseMove, QPoint(99, y));
    EXPECT_TRUE(l.log.isEmpty()) << "no end while the mouse is down";
    SendMouse(header->viewport(), QEvent::MouseButtonRelease, QPoint(99, y));
    EXPECT_EQ(l.GetColumnWidth(0), 100);
    SendMouse(header->viewport(), QEvent::MouseButtonDblClick, QPoint(99, y));
    EXPECT_EQ(l.log, QStringList({"ENDTRACK 0", "DIVIDERDBLCLICK 0"}));
    EXPECT_TRUE(parent.log.isEmpty()) << "header notifications stay with the list";
}

TEST_F(PlatformListView, RectsHitTestAndScrolling)
{
    ListViewCtrl big;
    Make(big, 0, 100);
    const int h = big.GetItemHeight();
    QRect r0, r1;
    ASSERT_TRUE(big.GetItemRect(0, &r0, LVIR_BOUNDS));
    ASSERT_TRUE(big.GetItemRect(1, &r1, LVIR_BOUNDS));
    EXPECT_EQ(r1.top(), r0.top() + h);
    EXPECT_EQ(r0.width(), 80 + 90 + 90);
    EXPECT_GT(r0.top(), 0) << "the header is above the first row";

    unsigned flags = 0;
    EXPECT_EQ(big.HitTest(r1.center(), &flags), 1);
    EXPECT_EQ(flags, LVHT_ONITEMLABEL);
    // The columns end at 260 pixels while the control is 300 wide, so x = 270 is inside the
    // control but on no item.
    EXPECT_EQ(big.HitTest(QPoint(r1.left() + 270, r1.center().y()), &flags), -1) << "right of the columns";
    EXPECT_EQ(flags, LVHT_NOWHERE);
    LVHITTESTINFO info;
    // Column 1 covers x = 80 to 169, so an offset of 100 falls into it.
    info.pt = QPoint(r1.left() + 100, r1.center().y());
    EXPECT_EQ(big.SubItemHitTest(&info), 1);
    EXPECT_EQ(info.iSubItem, 1);

    const int perPage = big.GetCountPerPage();
    ASSERT_GT(perPage, 3);
    EXPECT_EQ(big.GetTopIndex(), 0);
    ASSERT_TRUE(big.EnsureVisible(50, false));
    // Scrolling goes no further than needed. Coming from above, row 50 becomes the last full row:
    // with 8 rows per page the top index would be 50 - 8 + 1 = 43. Row 10 then lies above the
    // visible part and becomes the top row itself.
    EXPECT_EQ(big.GetTopIndex(), 50 - perPage + 1);
    ASSERT_TRUE(big.EnsureVisible(10, false));
    EXPECT_EQ(big.GetTopIndex(), 10);
    // The distance is given in pixels, so three row heights move the top from row 10 to row 13. A
    // point in the second visible row then hits row 14, and row 13 has the place row 0 had at the
    // start.
    ASSERT_TRUE(big.Scroll(QSize(0, 3 * h)));
    EXPECT_EQ(big.GetTopIndex(), 13);
    EXPECT_EQ(big.HitTest(r1.center()), 14) << "hit test counts from the top row";
    ASSERT_TRUE(big.GetItemRect(13, &r0, LVIR_BOUNDS));
    EXPECT_EQ(r0.top(), r1.top() - h);
    // A distance far beyond the first row is clamped to the top instead of leaving a negative
    // index.
    big.Scroll(QSize(0, -1000 * h));
    EXPECT_EQ(big.GetTopIndex(), 0);
    big.EnsureVisible(99, false);
    EXPECT_EQ(big.GetTopIndex(), 100 - perPage) << "the last row ends at the bottom";
}

TEST_F(PlatformListView, FontSetsTheRowHeightAndTheRowsPerPage)
{
    ListViewCtrl big;
    Make(big, 0, 100);
    const int perPage = big.GetCountPerPage();
    QFont font = big.GetWidget()->font();
    // QFont::pixelSize() is -1 for a font set in points, so doubling it would be useless; 26 is
    // used in that case.
    font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * 2 : 26);
    // In this library the font is passed as a pointer to a QFont in lParam, with wParam zero.
    big.SendMessage(kxm::WM_SETFONT, 0, reinterpret_cast<LPARAM>(&font));
    EXPECT_EQ(big.GetItemHeight(), QFontMetrics(font).height() + 1);
    EXPECT_LT(big.GetCountPerPage(), perPage);
    QScrollBar* bar = static_cast<QAbstractScrollArea*>(big.GetWidget())->verticalScrollBar();
    // The scroll bar counts rows, not pixels: its maximum is the top index at which the last row
    // is the last full one. A new row height has to update this range too.
    EXPECT_EQ(bar->maximum(), 100 - big.GetCountPerPage());
}

TEST_F(PlatformListView, RedrawOffDefersTheScrollRange)
{
    list.SetRedraw(false);
    for (int i = 0; i < 500; ++i)
        list.InsertItem(list.GetItemCount(), QStringLiteral("p"));
    QScrollBar* bar = static_cast<QAbstractScrollArea*>(list.GetWidget())->verticalScrollBar();
    // Although 503 rows exist by now, the range is still that of the three original rows, which
    // fit on the page. Turning redraw on computes it once for all insertions, and EnsureVisible
    // can then reach row 400.
    EXPECT_EQ(bar->maximum(), 0);
    list.SetRedraw(true);
    EXPECT_EQ(bar->maximum(), list.GetItemCount() - list.GetCountPerPage());
    ASSERT_TRUE(list.EnsureVisible(400, false));
    EXPECT_EQ(list.GetTopIndex(), 400 - list.GetCountPerPage() + 1);
}

TEST_F(PlatformListView, PaintDrawsTheVisibleRowsOnly)
{
    RecordingList l;
    Make(l, 0, 1000);
    l.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
    l.EnsureVisible(0, false);
    DC dc;
    l.PaintRows(dc);
    ASSERT_FALSE(l.drawn.empty());
    // One more than the full rows per page is allowed for a row cut off at the bottom edge.
    EXPECT_LE(int(l.drawn.size()), l.GetCountPerPage() + 1);
    for (const auto& d : l.drawn) {
        QRect expected;
        l.GetItemRect(int(d.item), &expected, LVIR_BOUNDS);
        EXPECT_EQ(d.rect, expected);
        EXPECT_EQ(d.data, 100 + LPARAM(d.item));
        EXPECT_EQ(d.state & ODS_SELECTED, d.item == 5 ? ODS_SELECTED : 0u);
    }
    l.drawn.clear();
    l.EnsureVisible(900, false);
    l.PaintRows(dc);
    ASSERT_FALSE(l.drawn.empty());
    EXPECT_EQ(int(l.drawn.front().item), l.GetTopIndex());
    // After scrolling down, row 900 is the last full row, so at most row 901 may follow, partly
    // visible.
    EXPECT_LE(l.drawn.back().item, 900u + 1);
}

TEST_F(PlatformListView, OwnerDrawAsksTheParentAndDefaultDrawsTheTexts)
{
    ListViewCtrl owner;
    Make(owner, LVS_OWNERDRAWFIXED, 2);
    DC none;
    // With LVS_OWNERDRAWFIXED and no DrawItem override, each row turns into a WM_DRAWITEM for the
    // parent, in row order.
    owner.PaintRows(none);
    EXPECT_EQ(parent.log, QStringList({"DRAWITEM 0", "DRAWITEM 1"}));

    list.SetItemText(1, 2, QStringLiteral("5432.10"));
    RecordingDC dc;
    list.PaintRows(dc);
    QStringList texts;
    // Cells without text may still produce a text operation with an empty string, so those are
    // skipped. What is left runs row by row and then column by column, which puts "5432.10"
    // between "row 1" and "row 2".
    for (const RecordingDC::Op& op : dc.OpsOf(RecordingDC::Op::Text))
        if (!op.text.isEmpty())
            texts << op.text;
    EXPECT_EQ(texts, QStringList({"row 0", "row 1", "5432.10", "row 2"}));
}

TEST_F(PlatformListView, CallbackTextsComeFromTheParent)
{
    ListViewCtrl l;
    // Created by hand because Make would store fixed texts and leave nothing to ask the parent
    // for.
    ASSERT_TRUE(l.CreateCtrl(ws::Child | ws::Visible | LVS_REPORT | LVS_OWNERDRAWFIXED, QRect(0, 0, 300, 200), &parent, 4702));
    l.InsertColumn(0, QStringLiteral("Name"));
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.textCallback = true;
    for (int i = 0; i < 2; ++i) {
        item.iItem = i;
        ASSERT_EQ(l.InsertItem(item), i);
    }
    parent.log.clear();
    EXPECT_EQ(l.GetItemText(1, 2), QStringLiteral("cb 1/2"));
    DC none;
    l.PaintRows(none);
    // The first line comes from GetItemText, which asks even for sub-item 2 of a list with one
    // column. While painting, each row's text is fetched just before that row's DRAWITEM.
    EXPECT_EQ(parent.log, QStringList({"DISPINFO 1 2 room=260", "DISPINFO 0 0 room=260", "DRAWITEM 0", "DISPINFO 1 0 room=260",
                                       "DRAWITEM 1"}));
    parent.dispText = QString(300, QLatin1Char('x'));
    // The parent is asked again and gives the new text, so the one fetched while painting was not
    // kept. A room of 260 includes the terminating zero, which leaves 259 of the 300 characters.
    EXPECT_EQ(l.GetItemText(0, 0).size(), 259) << "cut to the buffer";
}

TEST_F(PlatformListView, MouseSelectsLikeTheListView)
{
    Click(list, 1);
    EXPECT_EQ(Selected(list), std::vector<int>({1}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
    EXPECT_EQ(parent.log.last(), QStringLiteral("CLICK 1")) << "NM_CLICK after the state changes";

    // Ctrl toggles the clicked row and leaves the others alone. The second Ctrl click takes row 1
    // out of the selection, yet the focus still moves to it.
    Click(list, 2, kxm::MK_CONTROL);
    EXPECT_EQ(Selected(list), std::vector<int>({1, 2}));
    Click(list, 1, kxm::MK_CONTROL);
    EXPECT_EQ(Selected(list), std::vector<int>({2}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);

    // The plain click sets the selection mark on row 0, and the Shift click selects from there to
    // row 2 without moving the mark, so a further Shift click would start from row 0 again.
    Click(list, 0);
    Click(list, 2, kxm::MK_SHIFT);
    EXPECT_EQ(Selected(list), std::vector<int>({0, 1, 2}));
    EXPECT_EQ(list.GetSelectionMark(), 0);

    QRect last;
    list.GetItemRect(2, &last, LVIR_BOUNDS);
    parent.log.clear();
    list.SendMessage(kxm::WM_LBUTTONDOWN, 0, MakeLParam(10, last.bottom() + 20));
    EXPECT_TRUE(Selected(list).empty()) << "a click below the rows clears the selection";
    EXPECT_EQ(parent.log.last(), QStringLiteral("CLICK -1"));
}

TEST_F(PlatformListView, KeysSendKeyDownThenMoveTheFocus)
{
    Click(list, 0);
    parent.log.clear();
    list.SendMessage(kxm::WM_KEYDOWN, kxm::VK_DOWN, 0);
    EXPECT_EQ(parent.log.first(), QStringLiteral("KEYDOWN %1").arg(kxm::VK_DOWN));
    EXPECT_EQ(Selected(list), std::vector<int>({1}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
    list.SendMessage(kxm::WM_KEYDOWN, kxm::VK_END, 0);
    EXPECT_EQ(Selected(list), std::vector<int>({2}));
    list.SendMessage(kxm::WM_KEYDOWN, kxm::VK_DOWN, 0);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2) << "stays on the last row";
    list.SendMessage(kxm::WM_KEYDOWN, kxm::VK_HOME, 0);
    EXPECT_EQ(Selected(list), std::vector<int>({0}));

    // WM_KEYDOWN carries no modifier flags, so the list takes Shift from the shared KeyState. It
    // is reset right after the key and before the checks, or Shift would stay down for every test
    // that follows. The Home key before had put the mark on row 0, hence the range 0 to 2.
    KeyState::Instance().SetDown(kxm::VK_SHIFT, true);
    list.SendMessage(kxm::WM_KEYDOWN, kxm::VK_END, 0);
    KeyState::Instance().Reset();
    EXPECT_EQ(Selected(list), std::vector<int>({0, 1, 2})) << "Shift extends from the selection mark";
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
}

TEST_F(PlatformListView, RealInputTakesTheSamePaths)
{
    auto* area = static_cast<QAbstractScrollArea*>(list.GetWidget());
    QRect row;
    list.GetItemRect(1, &row, LVIR_BOUNDS);
    // GetItemRect counts from the top of the control, header included, while events for the
    // viewport count from below the header. Without subtracting the viewport's y the press would
    // land too low.
    const QPoint inViewport = row.center() - QPoint(0, area->viewport()->y());
    SendMouse(area->viewport(), QEvent::MouseButtonPress, inViewport);
    SendMouse(area->viewport(), QEvent::MouseButtonRelease, inViewport);
    EXPECT_EQ(Selected(list), std::vector<int>({1}));
    SendMouse(area->viewport(), QEvent::MouseButtonDblClick, inViewport);
    EXPECT_EQ(parent.log.last(), QStringLiteral("DBLCLK 1"));

    // Key events go to the scroll area itself, unlike the mouse events, which go to its viewport.
    // From row 1 the selection moves to row 2.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(area, &down);
    EXPECT_EQ(Selected(list), std::vector<int>({2}));
}
TEST_F(PlatformListView, SpaceSelectsTheFocusedItemAndCtrlSpaceToggles)
{
    // Focus and selection are put on different rows on purpose, so the result shows which of the
    // two Space follows.
    list.SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    list.SendMessage(kxm::WM_KEYDOWN, kxm::VK_SPACE, 0);
    EXPECT_EQ(Selected(list), std::vector<int>({1})) << "Space selects the focused item alone";

    KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    list.SendMessage(kxm::WM_KEYDOWN, kxm::VK_SPACE, 0);
    EXPECT_TRUE(Selected(list).empty()) << "Ctrl+Space takes the selection away";
    // The second Ctrl+Space selects row 1 again. The focus stays on it throughout, even while
    // nothing is selected.
    list.SendMessage(kxm::WM_KEYDOWN, kxm::VK_SPACE, 0);
    KeyState::Instance().Reset();
    EXPECT_EQ(Selected(list), std::vector<int>({1}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
}

struct TypeCasePlatformListView
{
    const char* name;
    // -1 means that no item has the focus, here and in focusedAfter.
    int focusedBefore;
    std::vector<std::pair<char16_t, qint64>> keys; ///< character and milliseconds waited before it
    int focusedAfter;
};

TEST_F(PlatformListView, TypedCharactersSearchTheFirstColumn)
{
    const QStringList texts = {QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Bravo"), QStringLiteral("charlie")};
    // Rows are 0 Alpha, 1 beta, 2 Bravo, 3 charlie, and case is ignored. A single "b" starts after
    // the focused row: none gives 1, 1 gives 2, and 2 wraps to 1. "r" after 200 ms makes the text
    // "br" and finds 2; "c" after 1500 ms is a new search and finds 3, but after 100 ms it makes
    // "bc", which matches nothing and leaves the focus on 1.
    const std::vector<TypeCasePlatformListView> cases = {
        {"first letter, any case", -1, {{u'B', 0}}, 1},
        {"the same letter later walks its items", 1, {{u'b', 0}}, 2},
        {"and wraps around", 2, {{u'b', 0}}, 1},
        {"quick letters extend the search text", -1, {{u'b', 0}, {u'r', 200}}, 2},
        {"a slow second letter starts anew", -1, {{u'b', 0}, {u'c', 1500}}, 3},
        {"no match keeps the focus", 0, {{u'x', 0}}, 0},
        {"an extended text without match keeps the focus", -1, {{u'b', 0}, {u'c', 100}}, 1},
        {"a blank alone searches nothing", 0, {{u' ', 0}}, 0},
    };
    for (const TypeCasePlatformListView& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        clock.Advance(5000); // every case starts long after the previous one's keys
        ListViewCtrl l;
        // Created without rows, since the "row i" texts of Make would take part in the search.
        Make(l, 0, 0);
        for (int i = 0; i < texts.size(); ++i)
            l.InsertItem(i, texts[i]);
        if (c.focusedBefore >= 0)
            l.SetItemState(c.focusedBefore, LVIS_FOCUSED, LVIS_FOCUSED);
        for (const auto& [ch, wait] : c.keys) {
            clock.Advance(wait);
            l.SendMessage(kxm::WM_CHAR, ch, 0);
        }
        EXPECT_EQ(l.GetNextItem(-1, LVNI_FOCUSED), c.focusedAfter);
        // The starting focus is set without selecting, so a case in which the focus stays put has
        // no selection to compare.
        if (c.focusedAfter != c.focusedBefore) {
            EXPECT_EQ(Selected(l), std::vector<int>({c.focusedAfter})) << "the found item is selected as by a click";
        }
    }
}

TEST_F(PlatformListView, RealKeyWithTextSendsKeyDownThenChar)
{
    InputLoggingList l;
    Make(l, 0, 0);
    l.InsertItem(0, QStringLiteral("Alpha"));
    l.InsertItem(1, QStringLiteral("Bravo"));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(l.GetWidget(), &key);
    // One Qt key event becomes two messages: WM_KEYDOWN with the key code, 66 for B whatever the
    // case, and then WM_CHAR with the typed text. The character is what drives the search that
    // moves the focus to "Bravo".
    EXPECT_EQ(l.log, QStringList({QStringLiteral("KEYDOWN %1").arg(int('B')), QStringLiteral("CHAR b")}));
    EXPECT_EQ(l.GetNextItem(-1, LVNI_FOCUSED), 1);
}

TEST_F(PlatformListView, FocusChangesNotifyTheParent)
{
    // The focus events are sent directly to the widget, so the test does not depend on the window
    // being active on the desktop.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(list.GetWidget(), &in);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(list.GetWidget(), &out);
    EXPECT_EQ(parent.log, QStringList({QStringLiteral("SETFOCUS"), QStringLiteral("KILLFOCUS")}));
}

TEST_F(PlatformListView, MouseMovesReachTheListInClientCoordinates)
{
    InputLoggingList l;
    Make(l, 0);
    auto* area = static_cast<QAbstractScrollArea*>(l.GetWidget());
    const QPoint inViewport(30, 5);
    QMouseEvent move(QEvent::MouseMove, inViewport, area->viewport()->mapToGlobal(inViewport), Qt::NoButton, Qt::NoButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(area->viewport(), &move);
    ASSERT_EQ(l.log.size(), 1);
    // x is passed on unchanged, while y grows by the viewport's offset below the header, so
    // WM_MOUSEMOVE uses the same coordinates as GetItemRect and HitTest. No button is held, so
    // wParam holds just the Shift flag.
    EXPECT_EQ(l.log.first(), QStringLiteral("MOUSEMOVE 30,%1 keys=%2").arg(5 + area->viewport()->y()).arg(kxm::MK_SHIFT));
}
} // namespace

namespace platform_listview_test
{
/// A dialog whose list view comes from its template; it logs the notifications of that list.
class TemplateListDialog : public Dialog
{
public:
    TemplateListDialog()
        : Dialog(Dlg(4710, u"Liste").control(4711, Kind::ListView).at(4, 4, 150, 80).defButton(IDOK, u"OK"))
    {
    }
    QStringList log;
    bool OnInitDialog() override { return true; }
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // The sender's id is checked as well, because OnNotify receives the notifications of every
        // control in the dialog. The method only listens: each notification still goes on to the
        // base class.
        if (nm->hdr.idFrom == 4711 && nm->hdr.code == kxm::LVN_INSERTITEM)
            log << QStringLiteral("INSERT %1").arg(nm->iItem);
        return Dialog::OnNotify(wParam, lParam, result);
    }
};
} // namespace platform_listview_test

TEST(PlatformListViewFactory, TheTemplatesListViewIsAListViewControl)
{
    platform_listview_test::TemplateListDialog dlg;
    ASSERT_TRUE(dlg.Create());
    // No list is created by hand here; the control has to come out of the template as a
    // ListViewCtrl, otherwise the calls below would have nothing to work on.
    auto* list = dlg.GetDlgItemAs<ListViewCtrl>(4711);
    ASSERT_NE(list, nullptr);
    // Template coordinates are dialog units, so the expected pixel rectangle has to go through
    // MapDialogRect, whose result depends on the dialog's font.
    EXPECT_EQ(list->GetWidget()->geometry(), dlg.MapDialogRect(QRect(4, 4, 150, 80)));
    list->InsertColumn(0, QStringLiteral("Name"));
    EXPECT_EQ(list->InsertItem(0, QStringLiteral("P1")), 0);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("P1"));
    EXPECT_EQ(dlg.log, QStringList({"INSERT 0"}));
    dlg.DestroyWindow();
}
