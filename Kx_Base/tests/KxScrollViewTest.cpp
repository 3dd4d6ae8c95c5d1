// Tests of KxScrollView: the scale of large extents, scrolling by code and thumb, the bars' own
// actions, wheel scrolling, auto-scroll and the picture copies.

#include "framework/ui/KxHelp.h"
#include "framework/ui/KxScrollView.h"
#include "KxAppWithWindow.h"
#include "KxTestInstallation.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingCursor.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
/// A window that records the scroll messages it receives.
class ScrollRecorder : public Wnd
{
public:
    ScrollRecorder() { Create(new QWidget); }
    // Records the message and the scroll code from the low word, then passes everything on so the
    // base class handles it as usual.
    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kxm::WM_VSCROLL || message == kxm::WM_HSCROLL)
            received.append({message, int(LoWord(qint64(wParam)))});
        return Wnd::WindowProc(message, wParam, lParam);
    }
    /// Delivers the posted messages and answers what arrived since the last call.
    QList<std::pair<uint, int>> Take()
    {
        // The scroll messages are posted, not sent, so without this they would still be waiting in
        // the queue and the list would look empty.
        QCoreApplication::sendPostedEvents();
        return std::exchange(received, {});
    }
    QList<std::pair<uint, int>> received;
};

using Posts = QList<std::pair<uint, int>>;
Posts Times(int n, uint message, int code)
{
    return Posts(n, {message, code});
}

/// A view whose client area is exactly `client` pixels.
class ScrollViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(view.CreateView(nullptr));
        view.GetWidget()->show();
        SetClient(QSize(500, 400));
    }
    // The difference between widget and client size is what frame and bars take up, so adding it
    // to the wanted size gives the right outer size. The assertion catches a layout in which that
    // share changed during the resize.
    void SetClient(QSize client)
    {
        QWidget* widget = view.GetWidget();
        widget->resize(client + (widget->size() - view.ClientSize()));
        QCoreApplication::processEvents();
        ASSERT_EQ(view.ClientSize(), client);
    }
    // The cast relies on the view's widget being a scroll area.
    QScrollBar* Bar(bool vertical) const
    {
        auto* area = static_cast<QAbstractScrollArea*>(view.GetWidget());
        return vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    }

    KxScrollView view;
};
} // namespace

TEST_F(ScrollViewTest, ScaleKeepsBarsBelow32000)
{
    const struct
    {
        QSize total;
        int scale;
    } cases[] = {{{31999, 31999}, 1}, {{32000, 10}, 2}, {{63999, 5}, 2}, {{64000, 5}, 3}, {{500, 100000}, 4}};
    // The larger extent sets one scale for both directions: its size divided by 32000, rounded
    // down, plus 1. So 31999 gives 1, 32000 gives 2, and 100000 gives 3 + 1 = 4 even though the
    // width is only 500.
    for (const auto& c : cases) {
        view.SetScrollSizes(0, c.total);
        EXPECT_EQ(view.GetScale(), c.scale) << c.total.width() << "x" << c.total.height();
        EXPECT_LT(Bar(false)->maximum(), KxScrollView::kMaxBarRange);
        EXPECT_LT(Bar(true)->maximum(), KxScrollView::kMaxBarRange);
    }
}

TEST_F(ScrollViewTest, ThumbPositionsAreScaledBack)
{
    view.SetScrollSizes(0, QSize(500, 100000), QSize(100, 100), QSize(10, 10));
    // At scale 4 the bar covers 100000 / 4 = 25000 steps, less the 100 that the visible 400 pixels
    // take up, so 24900.
    EXPECT_EQ(view.GetScrollLimit(true), 25000 - 400 / 4);
    // The thumb position travels in the high word in bar units: 12500 * 4 = 50000 pixels.
    view.SendMessage(kxm::WM_VSCROLL, MakeWParam(kxm::SB_THUMBTRACK, 12500));
    EXPECT_EQ(view.GetScrollPosition(), QPoint(0, 50000));
    EXPECT_EQ(Bar(true)->value(), 12500);
    // 30000 * 4 = 120000 lies past the end and is cut to 99601. Divided by 4 again that is 24900,
    // the bar's own limit.
    view.SendMessage(kxm::WM_VSCROLL, MakeWParam(kxm::SB_THUMBPOSITION, 30000));  // beyond the end
    EXPECT_EQ(view.GetScrollPosition().y(), 100000 - 400 + 1);
    EXPECT_EQ(Bar(true)->value(), view.GetScrollLimit(true));
}

TEST_F(ScrollViewTest, PositionIsKeptWithinTheExtent)
{
    view.SetScrollSizes(0, QSize(2000, 3000));
    const struct
    {
        QPoint to, expected;
    } cases[] = {{{-5, -7}, {0, 0}},
                 {{700, 900}, {700, 900}},
                 {{5000, 5000}, {2000 - 500 + 1, 3000 - 400 + 1}}};
    for (const auto& c : cases) {
        view.ScrollToPosition(c.to);
        EXPECT_EQ(view.GetScrollPosition(), c.expected);
    }
    view.SetScrollSizes(0, QSize(100, 3000));  // narrower than the window: the upper bound wins
    view.ScrollToPosition(QPoint(0, 0));
    // The upper bound is 100 - 500 + 1 = -399. It overrides the lower bound of 0, so a position
    // can be negative when the extent is smaller than the window.
    EXPECT_EQ(view.GetScrollPosition().x(), 100 - 500 + 1);
}

TEST_F(ScrollViewTest, PagesAndLinesFollowTheWindowNotTheSizesGiven)
{
    view.SetScrollSizes(0, QSize(10000, 10000), QSize(1000, 1000), QSize(1, 1));
    view.ScrollToPosition(QPoint(1000, 1000));
    const struct
    {
        uint message;
        int code;
        // Each row starts from the position the row before it left. A page is four fifths of the
        // client size, 400 across and 320 down, and a line is a twenty-fifth, 20 and 16. The sizes
        // 1000 and 1 passed above play no part, and SB_ENDSCROLL moves nothing.
        QPoint expected;
    } cases[] = {{kxm::WM_HSCROLL, kxm::SB_PAGEDOWN, {1400, 1000}}, {kxm::WM_HSCROLL, kxm::SB_LINEUP, {1380, 1000}},
                 {kxm::WM_HSCROLL, kxm::SB_PAGEUP, {980, 1000}},    {kxm::WM_VSCROLL, kxm::SB_PAGEDOWN, {980, 1320}},
                 {kxm::WM_VSCROLL, kxm::SB_LINEDOWN, {980, 1336}},  {kxm::WM_VSCROLL, kxm::SB_ENDSCROLL, {980, 1336}}};
    for (const auto& c : cases) {
        view.SendMessage(c.message, MakeWParam(uint(c.code), 0));
        EXPECT_EQ(view.GetScrollPosition(), c.expected) << "code " << c.code;
    }
}

TEST_F(ScrollViewTest, BarActionsScrollThroughTheView)
{
    view.SetScrollSizes(0, QSize(500, 100000));
    // The bar's own action becomes a page of the view, 320 pixels. At scale 4 the bar must then
    // show 80.
    Bar(true)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view.GetScrollPosition().y(), 320);
    EXPECT_EQ(Bar(true)->value(), 320 / 4);  // the bar shows the view's position, not its own step
    Bar(true)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view.GetScrollPosition().y(), 336);
    // 1000 bar units at scale 4 are 4000 pixels.
    Bar(true)->setSliderPosition(1000);  // a drag: the thumb position scaled back
    EXPECT_EQ(view.GetScrollPosition().y(), 4000);
}

TEST_F(ScrollViewTest, PrepareDCMovesTheOriginExceptWhenPrinting)
{
    view.SetScrollSizes(0, QSize(5000, 5000));
    view.ScrollToPosition(QPoint(120, 340));
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    // The printing call comes first, while the painter's transform is still untouched. The second
    // call shifts it so that the scroll position lands on the origin.
    view.OnPrepareDC(&painter, true);
    EXPECT_EQ(painter.transform().map(QPoint(0, 0)), QPoint(0, 0));
    view.OnPrepareDC(&painter, false);
    EXPECT_EQ(painter.transform().map(QPoint(120, 340)), QPoint(0, 0));
}

TEST_F(ScrollViewTest, LeftButtonRunsTheAutoScrollTimer)
{
    QWidget* viewport = static_cast<QAbstractScrollArea*>(view.GetWidget())->viewport();
    // The cursor is placed in screen coordinates, hence mapToGlobal. The press in the middle sets
    // auto-scroll up with the viewport's area.
    RecordingCursor cursor(viewport->mapToGlobal(QPoint(250, 200)));
    view.OnLButtonDown();
    EXPECT_TRUE(view.Timers().HasTimer(KxScrollView::kAutoScrollTimer));
    EXPECT_EQ(view.Timers().Period(KxScrollView::kAutoScrollTimer), 100u);
    view.SetScrollSizes(0, QSize(500, 100000));
    // The margin is a tenth of the height, so the inner area ends at 400 - 40 = 360 and the cursor
    // stands at 385.
    cursor.SetPos(viewport->mapToGlobal(QPoint(250, 400 - 40 + 25)));  // 25 px below the inner rect
    view.OnTimer(KxScrollView::kAutoScrollTimer);
    // The timer only posts the scroll message; the position changes once it is delivered.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(view.GetScrollPosition().y(), 16);  // one line of a 400 px window
    view.OnLButtonUp();
    EXPECT_FALSE(view.Timers().HasTimer(KxScrollView::kAutoScrollTimer));
}

TEST(KxScrollViewWheel, LinesOrPagesByTheUserSetting)
{
    ScrollRecorder target;
    const struct
    {
        int setting;
        unsigned keys;
        short delta;
        int result;
        Posts posts;
    } cases[] = {
        {0, 0, -120, 1, Times(3, kxm::WM_VSCROLL, kxm::SB_LINEDOWN)},
        {5, 0, 120, 1, Times(5, kxm::WM_VSCROLL, kxm::SB_LINEUP)},
        {5, 0, -720, 1, Times(5, kxm::WM_VSCROLL, kxm::SB_LINEDOWN)},  // not more for a bigger delta
        {3, unsigned(kxm::MK_CONTROL), -120, 1, Times(1, kxm::WM_VSCROLL, kxm::SB_PAGEDOWN)},
        {-1, 0, 240, 1, Times(1, kxm::WM_VSCROLL, kxm::SB_PAGEUP)},
        {-1, 0, 120, 0, {}},  // one notch under the page setting: the default handling
        {-3, 0, -120, 1, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KxScrollView::ProcessMouseWheel(c.keys, c.delta, QPoint(), &target, c.setting), c.result)
            << c.setting;
        EXPECT_EQ(target.Take(), c.posts) << "setting " << c.setting << " delta " << c.delta;
    }
}

TEST(KxScrollViewWheel, WithoutWindowOnlyTheWindowUnderTheCursor)
{
    ScrollRecorder under, other;
    under.GetWidget()->setGeometry(100, 100, 200, 200);
    under.GetWidget()->show();
    const int saved = QApplication::wheelScrollLines();
    // With no setting passed, the number of lines comes from Qt. That value belongs to the whole
    // application, so the test puts the saved one back at its end.
    QApplication::setWheelScrollLines(3);
    const QPoint inside = under.GetWidget()->mapToGlobal(QPoint(50, 50));
    EXPECT_EQ(KxScrollView::ProcessMouseWheel(0, -120, inside, nullptr), 1);
    EXPECT_EQ(under.Take(), Times(3, kxm::WM_VSCROLL, kxm::SB_LINEDOWN));
    EXPECT_TRUE(other.Take().isEmpty());  // no broadcast to every top-level window
    QApplication::setWheelScrollLines(saved);
}

TEST(KxScrollViewAutoScroll, SpeedGrowsWithTheDistanceBeyondTheMargin)
{
    ScrollRecorder target;
    const QRect rect(1000, 2000, 400, 500);  // inner: x 1040..1360, y 2050..2450
    RecordingCursor cursor(QPoint(1200, 2250));
    // The call with a rectangle and a target only starts auto-scroll. Both are kept between calls,
    // so the later calls pass null for them and work only after this one.
    ASSERT_EQ(KxScrollView::ProcessAutoScroll(&rect, &target, 10), 1);
    const struct
    {
        QPoint at;
        int result;
        Posts posts;
    } cases[] = {
        {{1200, 2250}, 0, {}},
        {{1200, 2475}, 1, Times(1, kxm::WM_VSCROLL, kxm::SB_LINEDOWN)},
        {{1200, 2550}, 1, Times(1, kxm::WM_VSCROLL, kxm::SB_PAGEDOWN)},
        {{1200, 2650}, 1, Times(2, kxm::WM_VSCROLL, kxm::SB_PAGEDOWN)},
        {{1200, 2040}, 1, Times(1, kxm::WM_VSCROLL, kxm::SB_LINEUP)},
        {{1390, 2250}, 1, Times(1, kxm::WM_HSCROLL, kxm::SB_LINEDOWN)},  // 30 px: 6000 / 4000 = 1 line
        {{1000, 2250}, 1, Times(2, kxm::WM_HSCROLL, kxm::SB_LINEUP)},    // 40 px: two lines left
    };
    for (const auto& c : cases) {
        cursor.SetPos(c.at);
        EXPECT_EQ(KxScrollView::ProcessAutoScroll(nullptr, nullptr, 10), c.result) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(target.Take(), c.posts) << c.at.x() << "," << c.at.y();
    }
}

TEST(KxScrollViewAutoScroll, PressInsideTheMarginWaitsBeyondThePressPoint)
{
    ScrollRecorder target;
    const QRect rect(0, 0, 400, 500);
    RecordingCursor cursor(QPoint(500, 10));
    EXPECT_EQ(KxScrollView::ProcessAutoScroll(&rect, &target, 10), 0);  // outside: nothing set up
    // The inner area ends at 450, so a press at 480 is already in the margin. Scrolling then waits
    // until the cursor passes the press point: 470 does nothing and 490 gives a line. Otherwise a
    // mere click near the edge would scroll at once.
    cursor.SetPos(QPoint(200, 480));                                      // in the bottom margin
    ASSERT_EQ(KxScrollView::ProcessAutoScroll(&rect, &target, 10), 1);
    cursor.SetPos(QPoint(200, 470));
    EXPECT_EQ(KxScrollView::ProcessAutoScroll(nullptr, nullptr, 10), 0);
    cursor.SetPos(QPoint(200, 490));
    EXPECT_EQ(KxScrollView::ProcessAutoScroll(nullptr, nullptr, 10), 1);
    EXPECT_EQ(target.Take(), Times(1, kxm::WM_VSCROLL, kxm::SB_LINEDOWN));
}

TEST(KxScrollViewPicture, CopiesDrawsAndShifts)
{
    QImage screen(40, 30, QImage::Format_RGB32);
    // Each pixel carries its own coordinates as its colour, so a copied pixel tells where it came
    // from.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            screen.setPixel(x, y, qRgb(x, y, 0));
    const QRect whole(10, 5, 20, 20);

    QImage bitmap;
    // The empty image is given the size of the whole area. Its origin stands for the area's
    // corner, so pixel (0, 0) is screen pixel (10, 5).
    KxScrollView::MakeCopy(&screen, &bitmap, whole, whole);
    ASSERT_EQ(bitmap.size(), QSize(20, 20));
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(10, 5, 0));

    screen.fill(qRgb(200, 200, 200));
    // The part is given in screen coordinates: (15, 10) less the corner (10, 5) is (5, 5) in the
    // bitmap. Pixel (4, 4) lies just outside the part and keeps the earlier colour.
    KxScrollView::MakeCopy(&screen, &bitmap, whole, QRect(15, 10, 5, 5));  // part only
    EXPECT_EQ(bitmap.pixel(5, 5), qRgb(200, 200, 200));
    EXPECT_EQ(bitmap.pixel(4, 4), qRgb(14, 9, 0));

    // QImage shares its data until one of the copies is written to, so this one keeps the old
    // pixels when the bitmap is shifted.
    const QImage before = bitmap;
    // A shift of 20 equals the full width, so no old pixel would stay in view. In both calls there
    // is nothing worth moving, and the bitmap must stay as it is.
    KxScrollView::MoveCopy(&bitmap, whole, QRect(10, 5, 5, 5), QPoint(20, 0));  // whole width: nothing
    KxScrollView::MoveCopy(&bitmap, whole, whole, QPoint(3, 0));                 // part covers whole
    EXPECT_EQ(bitmap, before);
    // A shift by (3, 2) brings the pixel from (0, 0) to (3, 2) and the one from (16, 17) to (19,
    // 19). Source and destination overlap, so the move must not read pixels it has already
    // overwritten.
    KxScrollView::MoveCopy(&bitmap, whole, QRect(10, 5, 3, 20), QPoint(3, 2));
    EXPECT_EQ(bitmap.pixel(3, 2), before.pixel(0, 0));
    EXPECT_EQ(bitmap.pixel(19, 19), before.pixel(16, 17));
    EXPECT_EQ(bitmap.pixel(1, 1), before.pixel(1, 1));  // the uncovered strip keeps its pixels

    QImage target(40, 30, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&target);
        KxScrollView::DrawCopy(&bitmap, &painter, whole, QRect(12, 7, 4, 4));
    }
    EXPECT_EQ(target.pixel(12, 7), bitmap.pixel(2, 2));
    EXPECT_EQ(target.pixel(15, 10), bitmap.pixel(5, 5));
    // The part covers x 12 to 15 and y 7 to 10, so (16, 11) is the first pixel past its corner and
    // stays black.
    EXPECT_EQ(target.pixel(16, 11), qRgb(0, 0, 0));
}

TEST(KxScrollViewHelp, F1AndTheHelpCommandsShowTheViewsTopic)
{
    QTemporaryDir temp;
    kxtest::AppWithWindow window;
    kxtest::InstallUnder(window.app, temp.path() + QLatin1Char('/'));
    // The help file has to exist and contain the id 2660 before the view is asked for its topic.
    kxtest::WriteFile(temp.path() + QStringLiteral("/prog/") + KxHelp::HelpName(), "<p id=\"2660\">Rollen</p>");
    QList<QString> fragments;
    // The opener records the address's fragment in place of showing the page, and true reports
    // that it was opened.
    const KxHelp::Opener previous = KxHelp::SetOpener([&fragments](const QUrl& url) {
        fragments.append(url.fragment());
        return true;
    });
    KxScrollView view;
    ASSERT_TRUE(view.CreateView(nullptr));
    view.SetHelpID(2660);
    EXPECT_EQ(view.SendMessage(kxm::WM_HELP), 1);
    view.SendMessage(kxm::WM_COMMAND, MakeWParam(KxScrollView::kHelpCommand, 0));
    view.SendMessage(kxm::WM_COMMAND, MakeWParam(KxScrollView::kHelpTotalCommand, 0));
    // The lambda refers to the local list, so it must be taken out again before the test returns
    // and the list is gone.
    KxHelp::SetOpener(previous);
    EXPECT_EQ(fragments, (QList<QString>{QStringLiteral("2660"), QStringLiteral("2660"), QStringLiteral("2660")}));
}
