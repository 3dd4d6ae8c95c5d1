// Tests of the drawing control of the dialogs: it takes the place of the dialog's placeholder, lets clicks through
// when transparent, locks the task bar while any control lives, draws the sheet its owner fills, and as the
// editors' drawing area draws its guides (grid lines counted from the origin, the circle, the band) and ends its
// context menu with "Alle skalieren".

#include "engine/ui/KxDrawCtrl.h"

#include "KxDrawViewTestSupport.h"
#include "data/KxOverFrameLink.h"
#include "engine/KxSymbolGridGuides.h"
#include "engine/ui/KxSymbolGridCtrl.h"
#include "testsupport/KxModalDriverGTest.h"

#include "testsupport/KxRecordingCursor.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <vector>

namespace
{
/// A main frame that records the locks of its task bar.
class KxLockRecordingFrame : public KxOverFrameLink
{
public:
    KxLockRecordingFrame() : m_previous(KxOverFrameLink::Install(this)) {}
    ~KxLockRecordingFrame() override { KxOverFrameLink::Install(m_previous); }
    void StartTask(unsigned) override {}
    void CloseTask(unsigned) override {}
    void LockTaskBar(int lock) override { locks.push_back(lock); }
    std::vector<int> locks;

private:
    KxOverFrameLink* m_previous;
};

/// Counts the key events that reach the watched window.
class KxKeyCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) ++keys;
        return false;
    }
    int keys = 0;
};

constexpr int kDrawCtrlPlaceholder = 10431;
/// A sheet of 10 x 8 cm at 1 : 1.
const double kDrawCtrlParams[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 10.0, 8.0};

class KxDrawCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create(new QWidget));
        dialog.GetWidget()->resize(300, 200);
        ASSERT_TRUE(placeholder.Create(new QWidget(dialog.GetWidget()), &dialog, kDrawCtrlPlaceholder));
        placeholder.GetWidget()->setGeometry(10, 20, 200, 150);
        dialog.GetWidget()->show();
    }

    /// The control over the placeholder, laid out, its sheet holding a red line at y 4.
    bool OpenWithLine(KxDrawCtrl& control, int scrollBars)
    {
        if (!control.Initialize(kDrawCtrlPlaceholder, &dialog, 0, 0, scrollBars)) return false;
        if (QLayout* pane = control.GetWidget()->parentWidget()->layout()) pane->activate();
        KxDrawSheet* sheet = control.StartSheet(kDrawCtrlParams, 0, 1);
        kxviewtest::RedLine(sheet, {{1.0, 4.0}, {9.0, 4.0}});
        control.CloseSheet();
        return true;
    }

    kxw::Wnd dialog;
    kxw::Wnd placeholder;
    KxLockRecordingFrame frame;
};
} // namespace

TEST_F(KxDrawCtrlTest, ControlTakesThePlaceOfThePlaceholder)
{
    KxDrawCtrl control;
    ASSERT_TRUE(control.Initialize(kDrawCtrlPlaceholder, &dialog, 0, 1, 0));
    EXPECT_EQ(placeholder.GetWidget(), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(kDrawCtrlPlaceholder), &control);
    EXPECT_EQ(control.GetWidget()->geometry(), QRect(10, 20, 200, 150));
    EXPECT_TRUE(control.GetWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(control.m_pOwnerWnd, &dialog);

    // A second placeholder of that id no longer exists.
    KxDrawCtrl second;
    EXPECT_FALSE(second.Initialize(kDrawCtrlPlaceholder + 1, &dialog, 0, 0, 0));
}

TEST_F(KxDrawCtrlTest, TaskBarIsLockedWhileAControlLives)
{
    {
        auto first = std::make_unique<KxDrawCtrl>();
        EXPECT_EQ(frame.locks, std::vector<int>{1});
        {
            KxDrawCtrl second;
            EXPECT_EQ(KxDrawCtrl::GetLiveCount(), 2);
        }
        // The first control still runs: the bar stays locked.
        EXPECT_EQ(frame.locks, std::vector<int>{1});
        ASSERT_TRUE(first->Initialize(kDrawCtrlPlaceholder, &dialog, 0, 0, 0));
        first->DestroyWindow();
        EXPECT_EQ(frame.locks, (std::vector<int>{1, 0}));
    }
    EXPECT_EQ(frame.locks, (std::vector<int>{1, 0}));
    EXPECT_EQ(KxDrawCtrl::GetLiveCount(), 0);
}

TEST_F(KxDrawCtrlTest, ControlDrawsTheSheetItsOwnerFilled)
{
    KxDrawCtrl control;
    ASSERT_TRUE(control.Initialize(kDrawCtrlPlaceholder, &dialog, 0, 0, 0));
    KxDrawSheet* sheet = control.StartSheet(kDrawCtrlParams, 0, 1);
    ASSERT_NE(sheet, nullptr);
    double width = 0.0;
    double height = 0.0;
    sheet->GetSize(&width, &height);
    EXPECT_NEAR(width, 10.0, 1e-4);
    kxviewtest::RedLine(sheet, {{1.0, 4.0}, {9.0, 4.0}});
    control.CloseSheet();
    const QImage picture = control.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(kxviewtest::RedNear(picture, control.PlanToClient(5.0, 4.0, 0)));
    EXPECT_FALSE(kxviewtest::RedNear(picture, control.PlanToClient(5.0, 7.0, 0)));
}

TEST(KxSymbolGridGuidesTest, GridCircleAndBand)
{
    // 0..2 by 0..2 with dx 0.5 and dy 0: five vertical and five horizontal lines, the last at 2.0.
    const auto grid = KxSymbolGridGuides::Grid(0.0, 0.0, 2.0, 2.0, 0.5, 0.0);
    ASSERT_EQ(grid.size(), 10u);
    EXPECT_DOUBLE_EQ(grid[4][0].x(), 2.0);
    EXPECT_DOUBLE_EQ(grid[4][1].y(), 2.0);
    EXPECT_DOUBLE_EQ(grid[9][0].y(), 2.0);
    EXPECT_DOUBLE_EQ(grid[9][1].x(), 2.0);
    EXPECT_TRUE(KxSymbolGridGuides::Grid(0.0, 0.0, 2.0, 2.0, 0.0, 0.0).empty());
    // A steps of 0.1 over 1.0 that sums to 0.9999... still reaches 1.0: 11 lines each way.
    EXPECT_EQ(KxSymbolGridGuides::Grid(0.0, 0.0, 1.0, 1.0, 0.1, 0.1).size(), 22u);

    const auto circle = KxSymbolGridGuides::Circle(1.0, 2.0, 3.0);
    ASSERT_EQ(circle.size(), 73u);
    EXPECT_EQ(circle.front(), circle.back());
    EXPECT_NEAR(circle[18].x(), 1.0, 1e-12); // 90 degrees
    EXPECT_NEAR(circle[18].y(), 5.0, 1e-12);

    // The band of length 3 at y = 1: its line and a frame 0.2 high around it.
    const auto band = KxSymbolGridGuides::Band(0.0, 1.0, 3.0);
    ASSERT_EQ(band.size(), 2u);
    EXPECT_EQ(band[0], (KxSymbolGridGuides::Polyline{QPointF(0.0, 1.0), QPointF(3.0, 1.0)}));
    ASSERT_EQ(band[1].size(), 5u);
    EXPECT_NEAR(band[1][1].y() - band[1][0].y(), 0.2, 1e-12);
    EXPECT_EQ(band[1].front(), band[1].back());
}

TEST_F(KxDrawCtrlTest, SymbolGridControlDrawsItsGridAndOffersScaleAll)
{
    KxSymbolGridCtrl control;
    ASSERT_TRUE(control.Initialize(kDrawCtrlPlaceholder, &dialog, 0, 0, 0));
    KxDrawSheet* sheet = control.StartSheet(kDrawCtrlParams, 0, 1);
    kxviewtest::RedLine(sheet, {{1.0, 1.5}, {9.0, 1.5}});
    control.CloseSheet();
    control.SetGrid(0.0, 0.0, 10.0, 8.0, 2.0, 0.0, 1);
    const QImage picture = control.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A grid line at x = 4 (grey), the drawing above the guides (red).
    const QPoint onGrid = control.PlanToClient(4.0, 5.0, 0);
    EXPECT_EQ(qGray(picture.pixel(onGrid)), 0xC0) << onGrid.x() << "," << onGrid.y();
    EXPECT_TRUE(kxviewtest::RedNear(picture, control.PlanToClient(5.0, 1.5, 0)));

    kxw::test::ModalDriver modal;
    kxw::PopupMenuRecord shown;
    modal.onMenu([&shown](const kxw::PopupMenuRecord& menu) {
        shown = menu;
        return 0;
    });
    control.OnRButtonDown(0, control.PlanToClient(5.0, 6.0, 0));
    ASSERT_FALSE(shown.texts.isEmpty());
    EXPECT_EQ(shown.texts.last(), QStringLiteral("Alle skalieren"));
}

TEST_F(KxDrawCtrlTest, ExtendedStyleGivesTheFrameAndScrollBarsStayInside)
{
    struct Case
    {
        std::uint32_t exStyle;
        int scrollBars;
        int frameWidth; // -1: no frame around the window
    };
    const Case cases[] = {
        {0, 0, -1},
        {0x20, 0, -1}, // a style bit without meaning here
        {KxDrawCtrl::kExClientEdge, 0, 2},
        {KxDrawCtrl::kExStaticEdge, 0, 1},
        {KxDrawCtrl::kExClientEdge, 1, 2},
        {0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exStyle " << c.exStyle << " bars " << c.scrollBars);
        kxw::Wnd stand;
        ASSERT_TRUE(stand.Create(new QWidget(dialog.GetWidget()), &dialog, kDrawCtrlPlaceholder));
        stand.GetWidget()->setGeometry(10, 20, 200, 150);
        KxDrawCtrl control;
        ASSERT_TRUE(control.Initialize(kDrawCtrlPlaceholder, &dialog, c.exStyle, 0, c.scrollBars));
        QWidget* window = control.GetWidget();
        auto* frame = qobject_cast<QFrame*>(window->parentWidget());
        ASSERT_EQ(frame != nullptr, c.frameWidth >= 0);
        QWidget* outer = frame ? frame : window;
        if (frame) {
            frame->layout()->activate();
        }
        EXPECT_EQ(outer->geometry(), QRect(10, 20, 200, 150));
        if (frame) {
            EXPECT_EQ(frame->frameWidth(), c.frameWidth);
        }
        const auto bars = outer->findChildren<QScrollBar*>();
        ASSERT_EQ(bars.size(), c.scrollBars ? 2 : 0);
        for (QScrollBar* bar : bars)
            EXPECT_FALSE(window->geometry().intersects(bar->geometry()));
        control.DestroyWindow();
    }
}

TEST_F(KxDrawCtrlTest, OwnScrollBarsScrollTheZoomedSheet)
{
    KxDrawCtrl control;
    ASSERT_TRUE(OpenWithLine(control, 1));
    QWidget* window = control.GetWidget();
    const auto bars = window->parentWidget()->findChildren<QScrollBar*>();
    ASSERT_EQ(bars.size(), 2);
    QScrollBar* horizontal = bars[0]->orientation() == Qt::Horizontal ? bars[0] : bars[1];
    EXPECT_FALSE(horizontal->isEnabled()); // the whole sheet is seen

    control.SetZoom(4.0, 4.0, 0);
    ASSERT_TRUE(horizontal->isEnabled());
    const QPoint before = control.PlanToClient(5.0, 4.0, 0);
    horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(control.GetScrollPosition().x(), 0);
    const QPoint after = control.PlanToClient(5.0, 4.0, 0);
    EXPECT_LT(after.x(), before.x());
    EXPECT_EQ(after.y(), before.y());
    EXPECT_EQ(horizontal->value() * std::max(1, control.m_BarScale), control.GetScrollPosition().x());
    control.DestroyWindow();
}

TEST_F(KxDrawCtrlTest, CursorCoordsOnlyInsideTheClientAreaWithASheet)
{
    KxDrawCtrl control;
    ASSERT_TRUE(control.Initialize(kDrawCtrlPlaceholder, &dialog, 0, 0, 0));
    kxw::RecordingCursor cursor;
    double coords[2] = {-1.0, -1.0};
    cursor.SetPos(control.GetWidget()->mapToGlobal(QPoint(50, 50)));
    EXPECT_EQ(control.GetCursorCoords(coords), 0); // no sheet yet

    const double params[8] = {1000.0, 2000.0, 2.0, 0.0, 0.0, 2.0, 10.0, 8.0};
    KxDrawSheet* sheet = control.StartSheet(params, 0, 1);
    control.CloseSheet();
    cursor.SetPos(control.GetWidget()->mapToGlobal(control.PlanToClient(3.0, 6.0, 0)));
    ASSERT_EQ(control.GetCursorCoords(coords), 1);
    double east = 0.0;
    double north = 0.0;
    ASSERT_EQ(sheet->PlanToUtm(3.0, 6.0, &east, &north), 1);
    const double pixel = 1.0 / control.m_xCmToPixelFact;
    const KxPoint pixelStep = sheet->PlanToUtm(pixel, pixel);
    const KxPoint origin = sheet->PlanToUtm(0.0, 0.0);
    EXPECT_NEAR(coords[0], east, std::fabs(pixelStep.x - origin.x) + 1e-9);
    EXPECT_NEAR(coords[1], north, std::fabs(pixelStep.y - origin.y) + 1e-9);

    coords[0] = -1.0;
    for (const QPoint outside : {QPoint(-5, 40), QPoint(40, 400), QPoint(250, 40)}) {
        cursor.SetPos(control.GetWidget()->mapToGlobal(outside));
        EXPECT_EQ(control.GetCursorCoords(coords), 0) << outside.x() << "," << outside.y();
    }
    EXPECT_EQ(coords[0], -1.0);
}

TEST_F(KxDrawCtrlTest, ControlKeepsEveryKeyAsADialogChild)
{
    KxDrawCtrl control;
    ASSERT_TRUE(OpenWithLine(control, 0));
    auto* next = new QLineEdit(dialog.GetWidget());
    next->show();
    QWidget::setTabOrder(control.GetWidget(), next);
    KxKeyCounter counter;
    dialog.GetWidget()->installEventFilter(&counter);

    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {{Qt::Key_Tab, Qt::NoModifier},   {Qt::Key_Backtab, Qt::ShiftModifier},
                          {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier},
                          {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        control.GetWidget()->setFocus();
        ASSERT_EQ(dialog.GetWidget()->focusWidget(), control.GetWidget());
        const QPoint track = control.m_ptTrack;
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers);
        QApplication::sendEvent(control.GetWidget(), &press);
        QApplication::sendEvent(control.GetWidget(), &release);
        EXPECT_EQ(dialog.GetWidget()->focusWidget(), control.GetWidget());
        EXPECT_EQ(counter.keys, 0);
        // The engine saw the arrows: they move its scroll target by a quarter of the window.
        if (c.key == Qt::Key_Right) {
            EXPECT_GT(control.m_ptTrack.x(), track.x());
        }
        if (c.key == Qt::Key_Down) {
            EXPECT_GT(control.m_ptTrack.y(), track.y());
        }
    }
    dialog.GetWidget()->removeEventFilter(&counter);
}

TEST_F(KxDrawCtrlTest, ClickTakesTheFocusAndStillReachesTheEngine)
{
    KxDrawCtrl control;
    ASSERT_TRUE(OpenWithLine(control, 0));
    auto* other = new QLineEdit(dialog.GetWidget());
    other->show();
    QWidget* window = control.GetWidget();
    const QPoint at = control.PlanToClient(5.0, 7.0, 0);
    const auto press = [&](Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), QPointF(window->mapToGlobal(at)), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    };

    other->setFocus();
    ASSERT_EQ(dialog.GetWidget()->focusWidget(), other);
    press(Qt::LeftButton);
    EXPECT_EQ(dialog.GetWidget()->focusWidget(), window);
    EXPECT_EQ(control.m_bLButtonDown, 1);

    other->setFocus();
    kxw::test::ModalDriver modal;
    int menus = 0;
    modal.onMenu([&menus](const kxw::PopupMenuRecord&) {
        ++menus;
        return 0;
    });
    press(Qt::RightButton);
    EXPECT_EQ(dialog.GetWidget()->focusWidget(), window);
    EXPECT_EQ(menus, 1);
}

TEST_F(KxDrawCtrlTest, AWindowThatOutlivesItsControlTakesEventsWithoutIt)
{
    // The window owns the control's two event filters, which point back to the control.
    const auto helpers = [](const QWidget* window) {
        int count = 0;
        for (const QObject* child : window->children())
            if (!child->isWidgetType()) ++count;
        return count;
    };
    QPointer<QWidget> window;
    int withControl = 0;
    {
        KxDrawCtrl control;
        ASSERT_TRUE(OpenWithLine(control, 0));
        window = control.GetWidget();
        withControl = helpers(window);
    }
    if (!window) GTEST_SKIP() << "the window went with its control";
    EXPECT_EQ(helpers(window), withControl - 2) << "the filters go with the control";
    // A press and a key reach the window alone.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(window->mapToGlobal(QPoint(5, 5))),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window, &key);
    EXPECT_FALSE(window.isNull());
}
