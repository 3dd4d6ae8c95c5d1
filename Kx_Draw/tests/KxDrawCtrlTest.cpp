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

    kxw::Wnd dialog;
    kxw::Wnd placeholder;
    KxLockRecordingFrame frame;
};
} // namespace

TEST_F(KxDrawCtrlTest, ControlTakesThePlaceOfThePlaceholder)
{
    KxDrawCtrl control;
    ASSERT_TRUE(control.Initialize(kDrawCtrlPlaceholder, &dialog, 1, 0));
    EXPECT_EQ(placeholder.GetWidget(), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(kDrawCtrlPlaceholder), &control);
    EXPECT_EQ(control.GetWidget()->geometry(), QRect(10, 20, 200, 150));
    EXPECT_TRUE(control.GetWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(control.m_pOwnerWnd, &dialog);

    // A second placeholder of that id no longer exists.
    KxDrawCtrl second;
    EXPECT_FALSE(second.Initialize(kDrawCtrlPlaceholder + 1, &dialog, 0, 0));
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
        ASSERT_TRUE(first->Initialize(kDrawCtrlPlaceholder, &dialog, 0, 0));
        first->DestroyWindow();
        EXPECT_EQ(frame.locks, (std::vector<int>{1, 0}));
    }
    EXPECT_EQ(frame.locks, (std::vector<int>{1, 0}));
    EXPECT_EQ(KxDrawCtrl::GetLiveCount(), 0);
}

TEST_F(KxDrawCtrlTest, ControlDrawsTheSheetItsOwnerFilled)
{
    KxDrawCtrl control;
    ASSERT_TRUE(control.Initialize(kDrawCtrlPlaceholder, &dialog, 0, 0));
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
    ASSERT_TRUE(control.Initialize(kDrawCtrlPlaceholder, &dialog, 0, 0));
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
