// KxListCtrl over the control's group view: the focus moves it tells its owner (1030) follow the shown order,
// a click on a group header reaches the owner as nothing, and a sort keeps the rows in their groups.

#include "KxListTestHelpers.h"

#include <QCoreApplication>

namespace
{
using kxtest::ListFixture;

/// Rows r0, r1, r2 (keys 100 to 102); r1 and r2 in the group "Erste", r0 in "Zweite". Shown: [Erste] r1 r2
/// [Zweite] r0.
class KxListGroups : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        list.SetTitle(QStringLiteral("Name|"), 1);
        list.SetSortModus(0, 1, 1);
        Fill(list, {QStringLiteral("r0|"), QStringLiteral("r1|"), QStringLiteral("r2|")});
        list.EnableGroupView(true);
        const QString headers[] = {QStringLiteral("Erste"), QStringLiteral("Zweite")};
        for (int id = 0; id < 2; ++id) {
            kxw::LVGROUP group;
            group.mask = kxw::LVGF_GROUPID | kxw::LVGF_HEADER;
            group.iGroupId = id;
            group.header = headers[id];
            ASSERT_EQ(list.InsertGroup(id, group), id);
        }
        // Row 0 goes to the second group, so the shown order 1, 2, 0 differs from the row order.
        // Without that, the tests could not tell a move by row number from a move by position.
        list.SetItemGroupId(0, 1);
        list.SetItemGroupId(1, 0);
        list.SetItemGroupId(2, 0);
        owner.log.clear();
    }
    // The row is the list's own index, not the place where it is shown.
    static QString Move(int row) { return QStringLiteral("1030:%1").arg(kxw::ListClick{row, 0, kxw::ListClick::FocusMove}.encode()); }
};

TEST_F(KxListGroups, KeysTellTheOwnerTheRowShownNext)
{
    struct KeyCase
    {
        const char* name;
        int current;
        int vk;
        QStringList expected;
    };
    const KeyCase cases[] = {
        {"Down over the header of the next group", 2, kxm::VK_DOWN, {Move(0)}},
        {"Up back over it", 0, kxm::VK_UP, {Move(2)}},
        {"Home is the first shown row, not row 0", 0, kxm::VK_HOME, {Move(1)}},
        {"End is the last shown row", 1, kxm::VK_END, {Move(0)}},
        {"Up at the first shown row moves nothing", 1, kxm::VK_UP, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        list.SetCurSel(c.current);
        // Messages still queued from SetCurSel are delivered before the log is cleared; otherwise
        // they would arrive with those of the key. The second call delivers what the key itself
        // posted.
        QCoreApplication::sendPostedEvents();
        owner.log.clear();
        list.SendMessage(kxm::WM_KEYDOWN, c.vk, 0);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(owner.log, c.expected);
    }
}

TEST_F(KxListGroups, AClickOnAHeaderNeitherSelectsNorTellsTheOwner)
{
    list.SetCurSel(2);
    QRect first;
    ASSERT_TRUE(list.GetItemRect(0, &first, kxw::LVIR_BOUNDS));
    // Row 0 is the first row of Zweite, so half a row height above its top lies that group's
    // header.
    const QPoint header(first.left() + 20, first.top() - first.height() / 2);
    list.SendMessage(kxm::WM_LBUTTONDOWN, 0, kxw::MakeLParam(header.x(), header.y()));
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_TRUE(owner.log.isEmpty()) << owner.log.join(u' ').toStdString();

    // The same press on the row itself selects and notifies, which shows that the silence above
    // comes from the header and not from a press that had no effect.
    const QPoint onRow = first.center();
    list.SendMessage(kxm::WM_LBUTTONDOWN, 0, kxw::MakeLParam(onRow.x(), onRow.y()));
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(owner.log, QStringList({QStringLiteral("1030:%1").arg(kxw::ListClick{0, 0, kxw::ListClick::Left}.encode())}));
}

TEST_F(KxListGroups, SortingKeepsTheRowsInTheirGroups)
{
    list.Sort(0);
    ASSERT_EQ(Column(list), QStringList({"r0", "r1", "r2"}));
    list.Sort(0);
    EXPECT_EQ(Column(list), QStringList({"r2", "r1", "r0"})) << "the second sort reverses";
    QRect r2, r1, r0;
    list.GetItemRect(0, &r2, kxw::LVIR_BOUNDS);
    list.GetItemRect(1, &r1, kxw::LVIR_BOUNDS);
    list.GetItemRect(2, &r0, kxw::LVIR_BOUNDS);
    EXPECT_LT(r2.top(), r1.top()) << "within Erste: r2 before r1";
    // Directly below r1 the top would equal r1's bottom edge; being strictly greater leaves room
    // for the header.
    EXPECT_GT(r0.top(), r1.top() + r1.height()) << "r0 stays below the header of Zweite";
    // Row 2 was r2 in group 0 before sorting and is now r0 in group 1, so the group moved with the
    // row instead of staying at the index.
    EXPECT_EQ(list.GetItemGroupId(2), 1);
}
} // namespace
