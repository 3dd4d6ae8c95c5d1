// KxToolTipCtrl and the platform tooltip under it: the text store's limit, the tool records of window
// and rectangle tools, the callback marker, multi-line tips, the quiet square of the delayed update
// (with a kxw::RecordingCursor) and the tip shown on Qt's tooltip event.

#include "framework/ui/KxToolTipCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxToolTip.h"
#include "platform/KxWnd.h"
#include "testsupport/KxRecordingCursor.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
constexpr unsigned kTool = KxToolTipCtrl::kMouseToolId;

/// A window that answers the tooltip's text question.
class AnsweringWnd : public kxw::Wnd
{
public:
    // The notification is read through its common header first. The cast to the larger
    // NMTTDISPINFO is valid only once the code has shown that this is a text question, so other
    // codes go to the base class before it.
    bool OnNotify(kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result) override
    {
        auto* hdr = reinterpret_cast<kxw::NMHDR*>(lParam);
        if (hdr->code != kxw::TTN_GETDISPINFOW)
            return kxw::Wnd::OnNotify(wParam, lParam, result);
        ++questions;
        reinterpret_cast<kxw::NMTTDISPINFO*>(lParam)->text = QStringLiteral("Punkt 17");
        return true;
    }
    int questions = 0;
};

class ToolTipCtrlTest : public ::testing::Test
{
protected:
    // The owner needs its window before the child and the tip can be created on it. The members
    // are declared in the same order, so the tip is destroyed first and the owner last.
    ToolTipCtrlTest()
    {
        owner.Create(new QWidget);
        owner.GetWidget()->resize(400, 300);
        child.Create(new QWidget, &owner, 17);
        tip.Create(&owner);
    }

    /// The text of the tool (window, id) as the platform control keeps it.
    QString ToolText(kxw::Wnd* window, unsigned id)
    {
        // EXPECT is used here because the ASSERT macros return without a value and do not compile
        // in a function that returns a QString. If the tool is not found, the test is marked as
        // failed and the helper goes on.
        kxw::ToolInfo info;
        QString text;
        EXPECT_TRUE(tip.GetToolInfo(info, text, window, id));
        return text;
    }

    static QString Repeat(int n) { return QString(n, QLatin1Char('a')); }
    // The pointer leads into the string's own buffer. It is valid only while that QString lives
    // and stays unchanged, which is why the tests keep long texts in named variables.
    static const char16_t* Utf16(const QString& s) { return reinterpret_cast<const char16_t*>(s.utf16()); }

    AnsweringWnd owner;
    kxw::Wnd child;
    KxToolTipCtrl tip;
};
} // namespace

TEST_F(ToolTipCtrlTest, StoreTakesATextOfExactlyTheRemainingRoom)
{
    struct Case
    {
        // The store holds 2000 characters, terminators included. "abc" takes 4, so 1995 + 1 fills
        // it exactly and 1996 + 1 is one too many. After a text of 1998 there is room for just the
        // terminator of an empty text; after 1999 there is none.
        int firstLength;
        int secondLength;
        bool fits;
    };
    // 4 characters used by "abc"; the second text needs its length + 1.
    const Case cases[] = {{3, 1995, true}, {3, 1996, false}, {1998, 0, true}, {1999, 0, false}};
    for (const Case& c : cases) {
        // A new control for each case, since the used count grows with the tools that are added
        // and would carry over.
        KxToolTipCtrl store;
        store.Create(&owner);
        const QString first = c.firstLength == 3 ? QStringLiteral("abc") : Repeat(c.firstLength);
        const QString second = QString(c.secondLength, QLatin1Char('b'));
        ASSERT_NE(store.AddRectTool(&owner, Utf16(first), QRect(0, 0, 10, 10), 1), 0);
        ASSERT_NE(store.AddRectTool(&owner, Utf16(second), QRect(10, 0, 10, 10), 2), 0);
        kxw::ToolInfo info;
        QString text;
        ASSERT_TRUE(store.GetToolInfo(info, text, &owner, 2));
        // A text that finds no room does not make the call fail. The second tool then shows the
        // first text, even in the last case, where its own text would have been empty.
        EXPECT_EQ(text, c.fits ? second : first) << c.firstLength << " + " << c.secondLength;
        // The 2 stands for the two terminators: 3 + 1995 + 2 = 2000. A refused text uses nothing,
        // so 3 + 1 = 4 remain.
        EXPECT_EQ(store.GetTextUsed(), c.fits ? c.firstLength + c.secondLength + 2 : c.firstLength + 1);
    }
}

TEST_F(ToolTipCtrlTest, FirstTextTooLongForTheStoreGivesAnEmptyText)
{
    const QString huge = Repeat(2500);
    // The tool is added although 2500 characters cannot fit. With no earlier text in the store to
    // fall back on, it gets an empty one.
    ASSERT_NE(tip.AddRectTool(&owner, Utf16(huge), QRect(0, 0, 10, 10), 1), 0);
    EXPECT_EQ(ToolText(&owner, 1), QString());
    EXPECT_EQ(tip.GetTextUsed(), 0);
}

TEST_F(ToolTipCtrlTest, WindowAndRectangleToolRecords)
{
    ASSERT_NE(tip.AddWindowTool(&child, u"Kind"), 0);
    ASSERT_NE(tip.AddRectTool(&owner, u"Fläche", QRect(5, 6, 50, 20), kTool), 0);

    kxw::ToolInfo info;
    QString text;
    // A window tool is looked up by its own window and id 0. The record itself keeps the parent as
    // hwnd and the child's handle as uId, whereas a rectangle tool keeps its own window and the id
    // it was given.
    ASSERT_TRUE(tip.GetToolInfo(info, text, &child, 0));
    EXPECT_EQ(info.uFlags, kxw::TTF_IDISHWND | kxw::TTF_SUBCLASS);
    EXPECT_EQ(info.hwnd, owner.GetSafeHwnd());
    EXPECT_EQ(info.uId, child.GetSafeHwnd().value());
    EXPECT_EQ(text, QStringLiteral("Kind"));

    ASSERT_TRUE(tip.GetToolInfo(info, text, &owner, kTool));
    EXPECT_EQ(info.uFlags, kxw::TTF_SUBCLASS);
    EXPECT_EQ(info.hwnd, owner.GetSafeHwnd());
    EXPECT_EQ(info.uId, kTool);
    EXPECT_EQ(info.rect, QRect(5, 6, 50, 20));
    EXPECT_EQ(text, QStringLiteral("Fläche"));
}

TEST_F(ToolTipCtrlTest, WindowToolOfAWindowWithoutParentHasNoHoldingWindow)
{
    kxw::Wnd lonely;
    lonely.Create(new QWidget);
    ASSERT_NE(tip.AddWindowTool(&lonely, u"allein"), 0);
    EXPECT_EQ(tip.GetToolCount(), 1);
    kxw::ToolInfo info;
    QString text;
    // The lookup works without a parent because the tool is identified by the handle in uId. The
    // holding window merely stays null.
    ASSERT_TRUE(tip.GetToolInfo(info, text, &lonely, 0));
    EXPECT_TRUE(info.hwnd.isNull());
    EXPECT_EQ(info.uId, lonely.GetSafeHwnd().value());
}

TEST_F(ToolTipCtrlTest, CallbackMarkerIsNeverCopiedIntoTheStore)
{
    ASSERT_NE(tip.AddWindowTool(&child, kxw::LPSTR_TEXTCALLBACKW), 0);
    // The marker may also arrive as a 64-bit number with all bits set. It ends up in the record as
    // the same callback value, as the last check shows.
    ASSERT_NE(tip.AddRectTool(&owner, ~std::uint64_t(0), QRect(0, 0, 10, 10), kTool), 0);
    EXPECT_EQ(tip.GetTextUsed(), 0);
    // 1999 characters and a terminator fill the store of 2000 exactly. This text would not fit if
    // either marker had used even one character.
    const QString full = Repeat(1999);
    ASSERT_NE(tip.AddRectTool(&owner, Utf16(full), QRect(10, 0, 10, 10), 2), 0);
    EXPECT_EQ(ToolText(&owner, 2), full);

    kxw::ToolInfo info;
    QString text;
    ASSERT_TRUE(tip.GetToolInfo(info, text, &owner, kTool));
    EXPECT_EQ(info.lpszText, kxw::LPSTR_TEXTCALLBACKW);
}

TEST_F(ToolTipCtrlTest, LineBreakMakesAMultiLineTipOf300Pixels)
{
    ASSERT_NE(tip.AddRectTool(&owner, u"", QRect(0, 0, 400, 300), kTool), 0);
    // It is the pair CR LF that switches to a width of 300. The setting is worked out anew with
    // each text, so the next one without a break puts it back to -1, and a lone LF does not count.
    tip.UpdateTipText(u"Punkt 17\r\nHöhe 312.45", &owner, kTool);
    EXPECT_EQ(tip.GetMaxTipWidth(), 300);
    EXPECT_EQ(ToolText(&owner, kTool), QStringLiteral("Punkt 17\r\nHöhe 312.45"));
    tip.UpdateTipText(u"Punkt 17 Höhe 312.45", &owner, kTool);
    EXPECT_EQ(tip.GetMaxTipWidth(), -1);
    tip.UpdateTipText(u"nur\nLF", &owner, kTool);
    EXPECT_EQ(tip.GetMaxTipWidth(), -1);
}

TEST_F(ToolTipCtrlTest, QuietSquareKeepsTheTextWithinTwoPixels)
{
    struct Case
    {
        QPoint move;
        bool replaced;
    };
    // The quiet square around the last update point p is GDI's (p - 3, p + 3): -3 in, +3 out.
    const Case cases[] = {{{2, 2}, false},  {{-2, -2}, false}, {{-3, -3}, false}, {{-3, 2}, false},
                          {{3, 0}, true},   {{0, 3}, true},    {{-4, 0}, true},   {{0, -4}, true}};
    ASSERT_NE(tip.AddRectTool(&owner, u"", QRect(0, 0, 400, 300), kTool), 0);
    for (const Case& c : cases) {
        kxw::RecordingCursor cursor(QPoint(100, 100));
        tip.UpdateTextOnDelay(u"first", &owner, kTool);  // far from the last case: always replaces
        ASSERT_EQ(ToolText(&owner, kTool), QStringLiteral("first"));
        // Seen from (100, 100) the square covers 97 to 102 on both axes: a move of -3 lands on 97
        // and keeps the text, a move of +3 lands on 103 and replaces it.
        cursor.SetPos(QPoint(100, 100) + c.move);
        tip.UpdateTextOnDelay(u"second", &owner, kTool);
        EXPECT_EQ(ToolText(&owner, kTool), c.replaced ? QStringLiteral("second") : QStringLiteral("first"))
            << c.move.x() << "," << c.move.y();
        // The control remembers its last update point across rounds. After the move (3, 0) that
        // point is (103, 100), and (100, 100) would still lie in its square, so the next "first"
        // would be ignored. Going far away with a null text prevents this.
        cursor.SetPos(QPoint(500, 500));
        tip.UpdateTextOnDelay(nullptr, &owner, kTool);  // moves the square away, keeps the text
    }
}

TEST_F(ToolTipCtrlTest, DelayedUpdateEmptiesTheStoreFirst)
{
    kxw::RecordingCursor cursor(QPoint(10, 10));
    ASSERT_NE(tip.AddRectTool(&owner, u"", QRect(0, 0, 400, 300), kTool), 0);
    const QString big = Repeat(1500);
    for (int i = 0; i < 3; ++i) {
        // Steps of 10 pixels leave the quiet square, so each update does replace the text. Two
        // texts of 1501 characters would need 3002 of the 2000 available, so the second round
        // works only if the store has been emptied.
        cursor.SetPos(QPoint(10 + 10 * i, 10));
        tip.UpdateTextOnDelay(Utf16(big), &owner, kTool);
        EXPECT_EQ(ToolText(&owner, kTool), big);
    }
    EXPECT_EQ(tip.GetTextUsed(), 1501);
}

TEST_F(ToolTipCtrlTest, TipShowsOnQtsTooltipEventAndAsksACallbackTool)
{
    owner.GetWidget()->show();
    // The tool is registered with the marker instead of a text, so the owner has to supply "Punkt
    // 17" through OnNotify when the tip is about to show.
    ASSERT_NE(tip.AddRectTool(&owner, ~std::uint64_t(0), QRect(0, 0, 100, 100), kTool), 0);
    QHelpEvent inside(QEvent::ToolTip, QPoint(20, 20), owner.GetWidget()->mapToGlobal(QPoint(20, 20)));
    // sendEvent delivers the event before it returns, so the results can be checked at once
    // without an event loop.
    QApplication::sendEvent(owner.GetWidget(), &inside);
    EXPECT_EQ(owner.questions, 1);
    EXPECT_EQ(tip.GetShownText(), QStringLiteral("Punkt 17"));
    tip.Pop();
    EXPECT_EQ(tip.GetShownText(), QString());

    // x = 200 lies outside the tool's rectangle of 100 x 100. The owner is not asked again, so its
    // counter stays at 1.
    QHelpEvent outside(QEvent::ToolTip, QPoint(200, 20), owner.GetWidget()->mapToGlobal(QPoint(200, 20)));
    QApplication::sendEvent(owner.GetWidget(), &outside);
    EXPECT_EQ(owner.questions, 1);
    EXPECT_EQ(tip.GetShownText(), QString());
}

TEST(PlatformToolTip, LayoutBreaksLinesOnlyWithAMaximumWidth)
{
    const QFontMetrics metrics(QApplication::font());
    const QString text = QStringLiteral("Punkt 17\r\nHöhe 312.45");
    // Without a maximum width the CR LF pair collapses into a single blank; with one it becomes a
    // plain LF.
    EXPECT_EQ(kxw::ToolTip::LayoutText(text, -1, metrics), QStringLiteral("Punkt 17 Höhe 312.45"));
    EXPECT_EQ(kxw::ToolTip::LayoutText(text, 300, metrics), QStringLiteral("Punkt 17\nHöhe 312.45"));

    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("Wort%1 ").arg(i);
    const QStringList lines = kxw::ToolTip::LayoutText(longText.trimmed(), 300, metrics).split(QLatin1Char('\n'));
    EXPECT_GT(lines.size(), 1);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), 300) << line.toStdString();
    // Joining the lines with blanks gives back the text, so wrapping replaced blanks by breaks and
    // lost no word. The text is trimmed because the loop leaves a blank after the last word.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), longText.trimmed());
}
