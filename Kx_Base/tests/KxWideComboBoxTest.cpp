// Tests of the wide combo box: drop-down width, widening to the left, typed prefix search with its
// 2-second window and 5000-entry limit, item-data search and the tooltip question.

#include "framework/ui/KxWideComboBox.h"
#include "framework/ui/KxWinApp.h"
#include "KxComboTestParent.h"
#include "platform/KxScreenInfo.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace kxw;
using namespace kxm;

namespace
{
constexpr std::uint32_t kDropList = ws::Child | ws::Visible | ws::VScroll | ws::CbsDropDownList | ws::CbsHasStrings;

struct WideBoxFixture : ::testing::Test
{
    ManualClock clock; // before the box: the box notes the time of its construction
    KxWinApp app;
    kxtest::ComboParent parent;
    KxWideComboBox box;

    void Make(const QStringList& entries, int width = 120)
    {
        ASSERT_TRUE(box.Create(kDropList, QRect(10, 10, width, 200), &parent, 3001));
        for (const QString& e : entries)
            box.AddString(e);
    }
    int TextWidth(const QString& text) const { return QFontMetrics(box.GetFont()).horizontalAdvance(text); }
    static int ScrollBar() { return ScreenInfo::Current().GetSystemMetrics(SM_CXVSCROLL); }
};
} // namespace

TEST_F(WideBoxFixture, DropWidthFitsTheWidestEntry)
{
    Make({});
    EXPECT_EQ(box.CalcDropWidth(0), TextWidth(QStringLiteral("0"))) << "an empty box: the width of \"0\"";
    box.AddString(QStringLiteral("ab"));
    box.AddString(QStringLiteral("Hauptpolygonzug Nordost 17"));
    box.AddString(QStringLiteral("x"));
    const int widest = TextWidth(QStringLiteral("Hauptpolygonzug Nordost 17"));
    EXPECT_EQ(box.CalcDropWidth(0), widest + ScrollBar() + TextWidth(QStringLiteral("0")));
    EXPECT_EQ(box.CalcDropWidth(7) - box.CalcDropWidth(0), 7) << "extra pixels are added once, to the widest";
}

TEST_F(WideBoxFixture, OpeningWidensTheListAndKeepsTheSelection)
{
    Make({QStringLiteral("kurz"), QStringLiteral("ein sehr langer Eintrag, der nicht in die Box passt")}, 60);
    box.SetCurSel(1);
    box.UserCancelDropDown();
    EXPECT_GE(box.GetDroppedWidth(), box.CalcDropWidth(0));
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_EQ(parent.Commands(CBN_DROPDOWN), 1) << "the parent still receives CBN_DROPDOWN";
}

TEST_F(WideBoxFixture, RightAlignedListGrowsLeftAtItsColourRequestOnly)
{
    Make({QStringLiteral("ein sehr langer Eintrag, der nicht in die Box passt")}, 60);
    box.SetRightAlign(1);
    box.UserCancelDropDown();
    EXPECT_LT(box.GetDroppedWidth(), box.CalcDropWidth(0)) << "no widening at CBN_DROPDOWN";

    QWidget list;
    list.setGeometry(300, 50, 60, 90);
    box.OnCtlColorListBox(&list);
    const int needed = box.CalcDropWidth(0);
    EXPECT_EQ(list.geometry(), QRect(360 - needed, 50, needed, 90)) << "right edge, top and height stay";

    QWidget wideList;
    wideList.setGeometry(300, 50, needed + 40, 90);
    box.OnCtlColorListBox(&wideList);
    EXPECT_EQ(wideList.geometry(), QRect(300, 50, needed + 40, 90)) << "never made narrower";

    box.SetWide(0);
    list.setGeometry(300, 50, 60, 90);
    box.OnCtlColorListBox(&list);
    EXPECT_EQ(list.width(), 60) << "without the wide flag nothing moves";
}

TEST_F(WideBoxFixture, TypedPrefixSelectsWithinTwoSeconds)
{
    Make({QStringLiteral("Achse"), QStringLiteral("Bach"), QStringLiteral("BAHN"), QStringLiteral("band")});
    clock.Advance(10'000);
    EXPECT_TRUE(box.OnChar(u'b'));
    EXPECT_EQ(box.GetCurSel(), 1);
    clock.Advance(2'000);
    EXPECT_TRUE(box.OnChar(u'a'));
    EXPECT_EQ(box.GetCurSel(), 1) << "\"ba\" still names Bach";
    EXPECT_TRUE(box.OnChar(u'h'));
    EXPECT_EQ(box.GetCurSel(), 2) << "\"bah\" matches BAHN, case ignored";

    clock.Advance(3'000);
    EXPECT_TRUE(box.OnChar(u'a'));
    EXPECT_EQ(box.GetCurSel(), 0) << "3 seconds later the a starts a new prefix";

    parent.received.clear();
    kxtest::ComboParent::Pump();
    EXPECT_EQ(parent.Commands(CBN_SELCHANGE), 4) << "each selection is posted to the parent";
}

TEST_F(WideBoxFixture, PrefixWithoutMatchIsLeftToTheComboBox)
{
    Make({QStringLiteral("Achse"), QStringLiteral("Bach")});
    box.SetCurSel(1);
    EXPECT_FALSE(box.OnChar(u'z'));
    EXPECT_EQ(box.GetCurSel(), 1);
    kxtest::ComboParent::Pump();
    EXPECT_EQ(parent.Commands(CBN_SELCHANGE), 0);
}

TEST_F(WideBoxFixture, MoreThan5000EntriesDropTypedCharacters)
{
    Make({});
    for (int i = 0; i < 4999; ++i)
        box.AddString(QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')));
    box.AddString(QStringLiteral("Zielpunkt"));
    ASSERT_EQ(box.GetCount(), 5000);
    EXPECT_TRUE(box.OnChar(u'z'));
    EXPECT_EQ(box.GetCurSel(), 4999) << "5000 entries are searched";

    box.AddString(QStringLiteral("Anfang"));
    box.SetCurSel(0);
    clock.Advance(5'000);
    EXPECT_TRUE(box.OnChar(u'a')) << "the character is dropped";
    EXPECT_EQ(box.GetCurSel(), 0);
}

TEST_F(WideBoxFixture, FindsEntriesByItemData)
{
    Make({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    int anchor = 0;
    box.SetItemData(0, 7);
    box.SetItemData(1, std::int64_t(reinterpret_cast<std::intptr_t>(&anchor)));
    box.SetItemData(2, 7);
    EXPECT_EQ(box.FindItemData(7), 0);
    EXPECT_EQ(box.FindItemDataPtr(&anchor), 1);
    EXPECT_EQ(box.FindItemData(8), -1);
    EXPECT_EQ(box.FindItemDataPtr(nullptr), -1);
}

TEST_F(WideBoxFixture, ToolTipOnlyWhenTheTextDoesNotFit)
{
    Make({QStringLiteral("Fluchtpunkt"), QStringLiteral("ein sehr langer Eintrag, der nicht in die Box passt")}, 600);
    box.SetCurSel(1);
    QString text = QStringLiteral("unberührt");
    EXPECT_EQ(box.GetToolTip(text, 0), 0) << "600 pixels are enough";
    EXPECT_EQ(text, QStringLiteral("unberührt"));
    EXPECT_EQ(box.GetToolTip(text, 600), 1) << "extra decoration widths count";
    EXPECT_EQ(text, box.GetLBText(1));
    box.MoveWindow(10, 10, 40, 24);
    QString narrow;
    EXPECT_EQ(box.GetToolTip(narrow, 0), 1);
    EXPECT_EQ(narrow, box.GetLBText(1));
}

TEST_F(WideBoxFixture, KeysTypedIntoTheBoxReachThePrefixSearch)
{
    Make({QStringLiteral("Achse"), QStringLiteral("Bach"), QStringLiteral("BAHN")});
    box.SetCurSel(0);
    for (const char* key : {"b", "a", "h"}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromLatin1(key));
        press.setAccepted(false);
        QCoreApplication::sendEvent(box.GetWidget(), &press);
    }
    EXPECT_EQ(box.GetCurSel(), 2);
    kxtest::ComboParent::Pump();
    EXPECT_EQ(parent.Commands(CBN_SELCHANGE), 3) << "each character went through the box's own search";
}
