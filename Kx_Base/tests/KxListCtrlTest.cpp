// KxListCtrl and KxListView: creation over a placeholder (id, rectangle, Z order, styles), the window
// messages they route to the list (size, header notifications, header clicks reflected by the dialog),
// and the view as its own owner.

#include "KxListTestHelpers.h"

#include "list/ui/KxListView.h"
#include "platform/KxCtrl.h"

#include <QHeaderView>
#include <gtest/gtest.h>

using kxtest::kListPlaceholder;
using kxtest::kSecondPlaceholder;
using kxtest::ListFixture;
using kxtest::TestList;

namespace
{
// Brings lists to life in the ways a program does and watches window messages and header signals
// take effect. SetUp makes only the owner dialog, so tests create the list themselves: with Create
// over a placeholder, with MakeList, or as a LoggingView. A header click leaves the list as a
// notification to its parent and returns from there, so it needs a living parent window. Results
// are read back from styles, geometry, cells and the logs of owner and view.
class ListCtrl : public ListFixture
{
protected:
    // Takes the place of the fixture's own SetUp and leaves the list without a window, so that
    // Create can be tested on it.
    void SetUp() override { ASSERT_TRUE(owner.Create()); }

    // Qt keeps child widgets in stacking order, so a lower index lies further down. The list may
    // also hold children that are no widgets, hence indexes are only compared with each other. The
    // window must have a parent.
    static int StackIndex(kxw::Wnd* wnd)
    {
        const QWidget* w = wnd->GetWidget();
        return int(w->parentWidget()->children().indexOf(const_cast<QWidget*>(w)));
    }

    /// A plain window (no dialog) with a list-view placeholder 77 at (10, 20, 300, 150).
    static void CreateFrameWithPlaceholder(kxw::Wnd& frame, kxw::GenericCtrl& placeholder)
    {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_TRUE(frame.Create(new QWidget));
        frame.GetWidget()->resize(500, 400);
        ASSERT_TRUE(placeholder.CreateCtrl(kxw::ws::Child | kxw::ws::Visible, QRect(10, 20, 300, 150), &frame, 77));
    }
};

TEST_F(ListCtrl, CreateTakesThePlaceOfThePlaceholder)
{
    kxw::Wnd* placeholder = owner.GetDlgItem(kListPlaceholder);
    ASSERT_NE(placeholder, nullptr);
    // Read before Create, which removes the placeholder's window.
    const QRect rect = placeholder->GetWidget()->geometry();
    const int nextIndex = StackIndex(owner.GetDlgItem(kSecondPlaceholder));
    // Confirms the order to be preserved; without it the comparison after Create would mean
    // nothing.
    ASSERT_LT(StackIndex(placeholder), nextIndex);

    ASSERT_EQ(list.Create(kListPlaceholder, &owner, nullptr), 1);
    EXPECT_EQ(owner.GetDlgItem(kListPlaceholder), &list);
    EXPECT_EQ(list.GetDlgCtrlID(), kListPlaceholder);
    EXPECT_EQ(list.GetWidget()->geometry(), rect);
    // Both indexes are read again, because replacing a child may shift the numbers while the order
    // stays.
    EXPECT_LT(StackIndex(&list), StackIndex(owner.GetDlgItem(kSecondPlaceholder)));
    const std::uint32_t style = list.GetStyle();
    for (std::uint32_t bit : {kxw::ws::Child, kxw::ws::Visible, kxw::ws::Border, kxw::ws::VScroll, kxw::ws::TabStop,
                              kxw::LVS_REPORT, kxw::LVS_SHOWSELALWAYS, kxw::LVS_OWNERDRAWFIXED})
        EXPECT_NE(style & bit, 0u) << bit;
    EXPECT_EQ(style & kxw::LVS_NOSCROLL, 0u);
}

TEST_F(ListCtrl, CreateWithoutScrollingAndWithoutPlaceholder)
{
    // The fourth argument switches scrolling off; left out, as in the test above, it leaves
    // LVS_NOSCROLL clear.
    ASSERT_EQ(list.Create(kListPlaceholder, &owner, nullptr, 0), 1);
    EXPECT_NE(list.GetStyle() & kxw::LVS_NOSCROLL, 0u);
    TestList missing;
    // No control has this id. The call returns 0 and must not leave a window behind.
    EXPECT_EQ(missing.Create(4899, &owner, nullptr), 0);
    EXPECT_FALSE(missing.IsWindow());
    EXPECT_EQ(missing.Create(kListPlaceholder, nullptr, nullptr), 0);
}

TEST_F(ListCtrl, CreateInAWindowThatIsNoDialog)
{
    kxw::Wnd frame;
    kxw::GenericCtrl placeholder(kxw::Kind::ListView);
    ASSERT_NO_FATAL_FAILURE(CreateFrameWithPlaceholder(frame, placeholder));
    ASSERT_EQ(list.Create(77, &frame, nullptr), 1);
    EXPECT_EQ(frame.GetDlgItem(77), &list);
    EXPECT_EQ(list.GetWidget()->geometry(), QRect(10, 20, 300, 150));
    // Only the window of the placeholder is gone; its C++ object lives until the end of the test.
    EXPECT_FALSE(placeholder.IsWindow());
    // The list is a member of the fixture and outlives the local frame, so the parent window is
    // taken down while both objects exist.
    frame.DestroyWindow();
}

TEST_F(ListCtrl, HeaderClickInAWindowThatIsNoDialogSorts)
{
    // A frame or a view hosts the list as a dialog does: the list's notifications come back to it.
    kxw::Wnd frame;
    kxw::GenericCtrl placeholder(kxw::Kind::ListView);
    ASSERT_NO_FATAL_FAILURE(CreateFrameWithPlaceholder(frame, placeholder));
    ASSERT_EQ(list.Create(77, &frame, nullptr), 1);
    list.SetTitle(QStringLiteral("A|B|"), 1);
    // Gives column 1 a sort mode. Compared as text, "10" would come before "9"; the expected order
    // is the numeric one.
    list.SetSortModus(1, 3, 1);
    list.InsertItem(0, QStringLiteral("x|10|"));
    list.InsertItem(1, QStringLiteral("y|9|"));
    emit list.GetHeaderCtrl()->sectionClicked(1);
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("9"));
    // The sorted column is counted from 1 here, so column 1 reads as 2.
    EXPECT_EQ(list.GetSortedColumn(), 2);
    frame.DestroyWindow();
}

TEST_F(ListCtrl, SizeMessagesScaleTheColumns)
{
    MakeList(list);
    list.SetTitle(QStringLiteral("A|BB|"), 1); // 120, 180
    list.SetResizingOfHeader(2);
    // Moving the window sends the size message. The exact widths are 243.2 and 364.8, so rounding
    // up would already fail the second check.
    list.MoveWindow(0, 0, 608, 200);
    // cx x factor / sum of the widths x width: 608 / 300 x 120 and 608 / 300 x 180, truncated.
    EXPECT_EQ(list.GetColumnWidth(0), 243);
    EXPECT_EQ(list.GetColumnWidth(1), 364);
}

TEST_F(ListCtrl, HeaderClickReflectedByTheDialogSorts)
{
    MakeList(list);
    list.SetTitle(QStringLiteral("A|B|"), 1);
    // Only column 1 gets a sort mode; column 0 stays at 0, which the last click relies on.
    list.SetSortModus(1, 3, 1);
    list.InsertItem(0, QStringLiteral("x|10|"));
    list.InsertItem(1, QStringLiteral("y|9|"));
    emit list.GetHeaderCtrl()->sectionClicked(1);
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("9"));
    EXPECT_EQ(list.GetSortedColumn(), 2);
    emit list.GetHeaderCtrl()->sectionClicked(0); // mode 0: nothing
    EXPECT_EQ(list.GetSortedColumn(), 2);
}

TEST_F(ListCtrl, DividerDoubleClickSizesTheColumnToItsTexts)
{
    MakeList(list);
    list.SetTitle(QStringLiteral("A|B|"), 1);
    list.InsertItem(0, QStringLiteral("x|a fairly long text in the second column|"));
    list.InsertItem(1, QStringLiteral("y|short|"));
    // Far narrower than the long text, so the fitting has to widen the column.
    list.SetColumnWidth(1, 20);
    kxw::NMHEADER nm;
    nm.hdr.code = kxm::HDN_DIVIDERDBLCLICK;
    nm.iItem = 1;
    // The notification is built by hand with just its code and column. SendMessage returns after
    // handling it, so the local structure lives long enough.
    list.SendMessage(kxm::WM_NOTIFY, 0, reinterpret_cast<kxw::LPARAM>(&nm));
    const int fitted = list.GetColumnWidth(1);
    // The exact width depends on the font, so only a lower bound is checked.
    EXPECT_GT(fitted, 100);
    // The stored width must follow the control, as later scaling would otherwise start from the
    // old value.
    EXPECT_DOUBLE_EQ(list.StoredWidth(1), fitted);

    list.SetColorMode(1, 1); // a colour column keeps its width
    list.SetColumnWidth(1, 20);
    list.SendMessage(kxm::WM_NOTIFY, 0, reinterpret_cast<kxw::LPARAM>(&nm));
    EXPECT_EQ(list.GetColumnWidth(1), 20);
}

TEST_F(ListCtrl, DestroyingTheWindowEmptiesTheList)
{
    MakeList(list);
    list.SetTitle(QStringLiteral("A|"), 1);
    list.InsertItem(0, QStringLiteral("a|"));
    // The list object survives its window; it must be empty afterwards and have told the owner.
    list.DestroyWindow();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(owner.log, QStringList({"1041:2"}));
}

// ---- the view -------------------------------------------------------------------------------------------

/// A view that logs the list messages it receives itself.
class LoggingView : public KxListView
{
public:
    QStringList log;
    // Logs before handing the message on, so the view behaves as it would without the log.
    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override
    {
        // Limited to three messages; sizing and painting would otherwise fill the log.
        if (message == kxm::ListChanged || message == kxm::ListGotFocus || message == kxm::ListCheck)
            log << QStringLiteral("%1:%2").arg(message).arg(wParam);
        return KxListView::WindowProc(message, wParam, lParam);
    }
    // PreCreateWindow changes the style in place, so it must run before CreateCtrl uses it, and
    // InitView needs the finished window. The chain stops at the first failure.
    bool Make(kxw::Wnd* parent)
    {
        std::uint32_t style = kxw::ws::Child | kxw::ws::Visible | 0x0002; // small icons asked for
        return PreCreateWindow(style) && CreateCtrl(style, QRect(0, 0, 308, 200), parent, 4810) && InitView(nullptr);
    }
};

TEST_F(ListCtrl, ViewStyleIsReportOwnerDrawn)
{
    LoggingView view;
    std::uint32_t style = 0x0002 | kxw::ws::Child;
    EXPECT_TRUE(view.PreCreateWindow(style));
    // Compared as a whole: the small-icon bit is dropped, the child bit kept, and nothing else
    // added.
    EXPECT_EQ(style, kxw::ws::Child | kxw::ws::VScroll | kxw::LVS_REPORT | kxw::LVS_SHOWSELALWAYS | kxw::LVS_OWNERDRAWFIXED);
}

TEST_F(ListCtrl, ViewIsItsOwnOwner)
{
    LoggingView view;
    ASSERT_TRUE(view.Make(&owner));
    view.SetTitle(QStringLiteral("A|"));
    view.SetListMode(1, 0);
    view.InsertItem(0, QStringLiteral("a|"));
    view.SetCheck(0, 1);
    view.DeleteItem(0);
    // Activating logs the 1059:0 entry; deactivating only clears the focus flag and adds none.
    view.OnActivateView(true);
    EXPECT_EQ(view.HasFocus(), 1);
    view.OnActivateView(false);
    EXPECT_EQ(view.HasFocus(), 0);
    EXPECT_EQ(view.log, QStringList({"1031:11", "1041:2", "1059:0"}));
    // The dialog is the parent of the view, so messages sent to the parent would show up here.
    EXPECT_TRUE(owner.log.isEmpty());
}

TEST_F(ListCtrl, ViewTitlesUseFactorOne)
{
    LoggingView view;
    ASSERT_TRUE(view.Make(&owner));
    MakeList(list);
    // The view's SetTitle takes no factor. Both windows must be equally wide for the comparison
    // with factor 1 to hold.
    view.SetTitle(QStringLiteral("Punkt|Rechtswert|Hochwert|"));
    list.SetTitle(QStringLiteral("Punkt|Rechtswert|Hochwert|"), 1);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(view.GetColumnWidth(column), list.GetColumnWidth(column)) << column;
}
} // namespace
