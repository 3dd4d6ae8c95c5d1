// KxListExchangeRows: a list control as the rows of an attribute exchange - the key is the point, one column the
// value, the check mark the choice.

#include "objects/ui/KxListExchangeRows.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxWnd.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kxlistexchangerowstest
{
TEST(KxListExchangeRows, KeysValuesAndTicksAreTheListsOwn)
{
    kxw::Wnd frame;
    ASSERT_TRUE(frame.Create(new QWidget));
    kxw::GenericCtrl placeholder(kxw::Kind::ListView);
    ASSERT_TRUE(placeholder.CreateCtrl(kxw::ws::Child | kxw::ws::Visible, QRect(0, 0, 300, 150), &frame, 77));
    KxListCtrl list;
    ASSERT_EQ(list.Create(77, &frame, nullptr), 1);
    list.SetTitle(QStringLiteral("Punkt|Wert|Abstand"), 1.0);
    list.SetListMode(1, 1);
    list.InsertItem(0, QStringLiteral("P1|a|0.12"), 17);
    list.InsertItem(1, QStringLiteral("P2|b|"), 42, 1);

    KxListExchangeRows rows(list, 2);
    ASSERT_EQ(rows.GetRowCount(), 2);
    EXPECT_EQ(rows.GetPointIndex(1), 42);
    EXPECT_EQ(rows.GetValue(0), QStringLiteral("0.12"));
    EXPECT_FALSE(rows.IsChecked(0));
    EXPECT_TRUE(rows.IsChecked(1));
    rows.SetValue(1, QStringLiteral("0.3"));
    rows.SetChecked(0, true);
    EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("0.3"));
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("b")) << "the other columns stay";
    EXPECT_EQ(list.GetCheck(0), 1);
}
} // namespace kxlistexchangerowstest
