// KxWaitPane: the plain control with whole percentages, the KxProgressBar with decimals, the text line,
// the title, and the stop through Cancel and its question (answered by a ModalDriver; the application
// has a main window so that the question can be shown).

#include "framework/ui/KxProgressBar.h"
#include "framework/ui/KxWaitPane.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace
{
const QString kStopQuestion = QStringLiteral("Soll der Prozess abgebrochen werden?");

class WaitPaneTest : public ::testing::Test
{
protected:
    WaitPaneTest()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    kxw::ManualClock clock;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(WaitPaneTest, PlainControlShowsWholePercentages)
{
    KxWaitPane pane(QStringLiteral("Punkte laden"), nullptr, -1, 0);
    ASSERT_TRUE(pane.IsWindow());
    EXPECT_EQ(pane.IsProcessRunning(), 1);
    EXPECT_EQ(pane.ShowProcess(33.6), 1);
    EXPECT_EQ(pane.GetPercent(), 34);
    auto* progress = pane.GetDlgItemAs<kxw::ProgressCtrl>(KxWaitPane::kProgressId);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetPos(), 34);
    EXPECT_EQ(pane.GetDlgItemAs<KxProgressBar>(KxWaitPane::kProgressId), nullptr);
    EXPECT_EQ(kxw::test::UiProbe(&pane).caption(), QStringLiteral("Punkte laden"));
}

TEST_F(WaitPaneTest, PrecisionLaysAProgressBarOverTheControl)
{
    KxWaitPane pane(2640u, nullptr, 1, 0);
    EXPECT_EQ(kxw::test::UiProbe(&pane).caption(), QStringLiteral("Rückgängig machen"));
    auto* bar = pane.GetDlgItemAs<KxProgressBar>(KxWaitPane::kProgressId);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(pane.ShowProcess(33.6), 1);
    EXPECT_DOUBLE_EQ(pane.GetPercent(), 33.6);
    EXPECT_DOUBLE_EQ(bar->GetPos(), 33.6);
    pane.SetBarColor(QColor(200, 0, 0));
    EXPECT_EQ(bar->GetBarColor(), QColor(200, 0, 0));
}

TEST_F(WaitPaneTest, TextGoesIntoTheTextLine)
{
    KxWaitPane pane(QStringLiteral("Export"), nullptr, -1, 0);
    EXPECT_EQ(pane.ShowProcess(QStringLiteral("Datei 3 von 7")), 1);
    EXPECT_EQ(kxw::test::UiProbe(&pane).text(KxWaitPane::kTextId), QStringLiteral("Datei 3 von 7"));
}

TEST_F(WaitPaneTest, ConfirmedStopEndsThePane)
{
    modal.onBox(kStopQuestion, 1);
    KxWaitPane pane(QStringLiteral("Export"), nullptr, 0, 0);
    ASSERT_EQ(pane.ShowProcess(10.0), 1);
    kxw::test::UiProbe(&pane).click(IDCANCEL);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(pane.IsWindow());  // the pane stays until the operation looks again
    EXPECT_EQ(pane.ShowProcess(20.0), 0);
    EXPECT_FALSE(pane.IsWindow());
    EXPECT_EQ(pane.ShowProcess(30.0), 0);
    EXPECT_EQ(pane.ShowProcess(QStringLiteral("weiter")), 0);
}

TEST_F(WaitPaneTest, DeclinedStopGoesOn)
{
    modal.onBox(kStopQuestion, -2);
    KxWaitPane pane(QStringLiteral("Export"), nullptr, -1, 0);
    kxw::test::UiProbe(&pane).click(IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(pane.ShowProcess(20.0), 1);
    EXPECT_TRUE(pane.IsWindow());
}
