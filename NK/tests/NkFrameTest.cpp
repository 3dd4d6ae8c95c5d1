// The file manager's main frame: the persisted column widths, the locked splitter of the right column with its
// tab strip, swapping the directories and the favourites bar.

#include "KxBottomTabView.h"
#include "KxFileView.h"
#include "KxFavouritesDialog.h"
#include "KxMruBar.h"
#include "KxSplitterWnd.h"
#include "NkStatusBar.h"
#include "NkTestSupport.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "dirview/compare/ui/KxDirCompareDialog.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "framework/ui/KxSetMouseDialog.h"
#include "platform/KxIds.h"
#include "platform/KxScreenInfo.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSplitter>
#include <QSplitterHandle>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using nktest::FrameTest;

namespace
{
// Fixture for tests of the frame as a whole. It adds a start with two folders and readings of the
// column ratio, once from the stored settings and once from the splitter on screen.
class NkFrame : public FrameTest
{
protected:
    // Creates both folders if they are missing and opens the frame on them. A test may call it
    // again after CloseFrame to see what the settings carried over.
    CMainFrame& OpenOn(const QString& left, const QString& right)
    {
        QDir().mkpath(root + left);
        QDir().mkpath(root + right);
        return OpenFrame({QStringLiteral("L=") + root + left, QStringLiteral("R=") + root + right});
    }
    /// The value of RATIO in the user's settings.
    double StoredRatio() const
    {
        // Cuts the number out between "RATIO=" and the end of its line. In
        // "[Kx_Splitter]\r\nRATIO=0.3\r\n" the key is at 15 and the carriage return at 24, so 24 -
        // 15 - 6 = 3 characters remain. A missing key gives -1, which no real share can equal.
        const QString settings = UserSettings();
        const qsizetype at = settings.indexOf(QStringLiteral("RATIO="));
        return at < 0 ? -1.0 : settings.mid(at + 6, settings.indexOf(u'\r', at) - at - 6).trimmed().toDouble();
    }
    /// The share of the left column in the outer splitter.
    static double LeftShare(CMainFrame& main)
    {
        // The sizes leave out the bar between the columns, so 300 and 700 give 0.3 whatever the
        // bar's width.
        const QList<int> sizes = main.GetOuterSplitter()->sizes();
        return double(sizes[0]) / (sizes[0] + sizes[1]);
    }
};
} // namespace

TEST_F(NkFrame, TheColumnRatioPersistsAndResizingKeepsIt)
{
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    main.resize(1000, 600);
    QApplication::processEvents();
    // The bar's width is taken off first, so that the two sizes add up to the space the columns
    // really have. With 996 pixels they are 298 and 698.
    const int width = main.GetOuterSplitter()->width() - main.GetOuterSplitter()->handleWidth();
    main.GetOuterSplitter()->setSizes({width * 3 / 10, width - width * 3 / 10});
    // The wait lets the frame take over the new sizes before closing stores the ratio; closing at
    // once would test something else.
    nktest::Wait(250);
    CloseFrame();
    const QString settings = UserSettings();
    EXPECT_TRUE(settings.contains(QStringLiteral("[Kx_Splitter]"))) << settings.toStdString();
    EXPECT_NEAR(StoredRatio(), 0.3, 0.005) << settings.toStdString();

    CMainFrame& again = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    // The second frame gets two widths that differ from the first one's. The left column should
    // take about 240 of 800 pixels and about 360 of 1200, which shows that a share is kept and not
    // a pixel width.
    again.resize(800, 500);
    QApplication::processEvents();
    EXPECT_NEAR(LeftShare(again), 0.3, 0.01);
    again.resize(1200, 500);
    QApplication::processEvents();
    EXPECT_NEAR(LeftShare(again), 0.3, 0.01);
}

TEST_F(NkFrame, ASmallDragOfTheBarChangesNeitherRatioNorStatusPanes)
{
    OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    nktest::Wait(150);
    CloseFrame();
    const double stored = StoredRatio();
    ASSERT_GT(stored, 0.4);
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    nktest::Wait(150);
    // The first label found is pane 0, because the status bar's constructor creates it first. Its
    // fixed width follows the left column, so it would change if the drag were taken over.
    const int statusWidth = main.GetStatusBar()->findChildren<QLabel*>()[0]->width();
    const QList<int> before = main.GetOuterSplitter()->sizes();
    // Three pixels are moved from right to left, so the total stays the same. Neither the status
    // pane nor the stored ratio may follow such a small shift.
    main.GetOuterSplitter()->setSizes({before[0] + 3, before[1] - 3});
    nktest::Wait(250);
    EXPECT_EQ(main.GetStatusBar()->findChildren<QLabel*>()[0]->width(), statusWidth);
    CloseFrame();
    EXPECT_DOUBLE_EQ(StoredRatio(), stored) << UserSettings().toStdString();
}

TEST_F(NkFrame, NoColumnFallsBelowFiftyPixels)
{
    // A ratio of 0.01 would leave the left column about 3 of 300 pixels or 10 of 1000, so the
    // minimum of 50 has to take effect at both widths.
    nktest::WriteFile(root + QStringLiteral("usr/KxUser.INI"), "[Kx_Splitter]\r\nRATIO=0.01\r\nCREATEFIRST=0\r\n");
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    for (int width : {300, 1000}) {
        main.resize(width, 400);
        QApplication::processEvents();
        const QList<int> sizes = main.GetOuterSplitter()->sizes();
        EXPECT_GE(sizes[0], 50) << width;
        EXPECT_GE(sizes[1], 50) << width;
    }
}

TEST_F(NkFrame, TheTabStripNamesItsViewsAndTheLockedBarDoesNotMove)
{
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    KxBottomTabView& tabs = *main.GetBottomTabView();
    ASSERT_EQ(tabs.count(), 4);
    EXPECT_EQ(tabs.tabToolTip(2), QStringLiteral("Define mathematical expressions"));
    EXPECT_EQ(tabs.tabText(2), QStringLiteral("Calculator"));
    // Four tabs have the indexes 0 to 3; index 4 lies just past the end and gives an empty tip.
    EXPECT_TRUE(KxBottomTabView::GetTabTip(4).isEmpty());
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_GT(tabs.GetTabHeight(), 0);

    KxSplitterWnd& column = *main.GetRightSplitter();
    EXPECT_TRUE(column.IsLocked());
    const QList<int> before = column.sizes();
    // In a QSplitter handle 0 is hidden, so handle 1 is the bar between the first two widgets.
    QSplitterHandle* bar = column.handle(1);
    const QPoint middle = bar->rect().center();
    QTest::mousePress(bar, Qt::LeftButton, {}, middle);
    // The move is built by hand so that it reports the left button as held, as in a drag, while no
    // button is named as its cause. A drag of 100 pixels upwards would clearly change the sizes if
    // the bar were not locked.
    QMouseEvent move(QEvent::MouseMove, QPointF(middle - QPoint(0, 100)), bar->mapToGlobal(QPointF(middle - QPoint(0, 100))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, middle - QPoint(0, 100));
    EXPECT_EQ(column.sizes(), before);
    EXPECT_EQ(bar->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(NkFrame, SwappingTheDirectoriesCarriesTheSelections)
{
    nktest::WriteFile(root + QStringLiteral("a/left.txt"), "l");
    nktest::WriteFile(root + QStringLiteral("b/right.txt"), "r");
    // Naming files instead of folders makes each pane open with that file selected, which gives
    // the swap a selection to carry.
    CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a/left.txt"),
                                  QStringLiteral("R=") + root + QStringLiteral("b/right.txt")});
    // The enabled state of an action is brought up to date by this call, so it has to run before
    // the state is read or the action triggered.
    main.UpdateCommandStates();
    ASSERT_TRUE(main.GetAction(33018)->isEnabled());
    main.GetAction(33018)->trigger();
    EXPECT_EQ(QDir(main.GetFileView1()->GetPaneFolder(0)), QDir(root + QStringLiteral("b")));
    EXPECT_EQ(QDir(main.GetFileView2()->GetPaneFolder(0)), QDir(root + QStringLiteral("a")));
    QStringList left, right;
    main.GetFileView1()->GetPaneSelection(left);
    main.GetFileView2()->GetPaneSelection(right);
    EXPECT_EQ(left, QStringList{root + QStringLiteral("b/right.txt")});
    EXPECT_EQ(right, QStringList{root + QStringLiteral("a/left.txt")});
    // The right pane ends up as the active one, so a command that follows the swap works on that
    // side.
    EXPECT_TRUE(main.IsRightActive());
}

TEST_F(NkFrame, FavouritesKeepOneEntryPerFolderAndNeverTheirPlaceholder)
{
    nktest::WriteFile(root + QStringLiteral("usr/KxUser.INI"),
                      "[FileDlg]\r\nFAVNK=/media/kx-missing-stick/job/\x7f/net/kx-share/job/\x7f\r\n");
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    KxMruBar& bar = *main.GetMruBar();
    // AddFavourite takes the folder of the active pane, so the left one is activated first. The
    // second call must find the folder already there and add nothing.
    main.ActivateLeftView();
    bar.AddFavourite();
    bar.AddFavourite();
    const QString folder = main.GetFileView1()->GetPaneFolder(0);
    EXPECT_EQ(bar.GetFavourites().count(folder), 1);
    // Until the list is dropped down, row 0 shows the placeholder. Opening it removes the
    // placeholder and the entries on missing removable volumes, after which row 0 is a real
    // folder.
    EXPECT_EQ(bar.GetBox()->itemText(0), QString::fromLatin1(KxMruBar::kPlaceholder));
    bar.OnDropDown();
    EXPECT_EQ(bar.GetFavourites(), (QStringList{folder, QStringLiteral("/net/kx-share/job/")}))
        << "the missing removable volume is dropped, the share stays";
    EXPECT_NE(bar.GetBox()->itemText(0), QString::fromLatin1(KxMruBar::kPlaceholder));
    CloseFrame();
    const QString settings = UserSettings();
    // The stored entries are separated by the character 127. The placeholder belongs to the box
    // alone and must not reach the file.
    EXPECT_TRUE(settings.contains(QStringLiteral("FAVNK=") + folder + QChar(127) + QStringLiteral("/net/kx-share/job/")))
        << settings.toStdString();
    EXPECT_FALSE(settings.contains(QString::fromLatin1(KxMruBar::kPlaceholder)));
}

TEST_F(NkFrame, ChoosingAFavouriteShowsItInTheActivePane)
{
    QDir().mkpath(root + QStringLiteral("fav"));
    nktest::WriteFile(root + QStringLiteral("usr/KxUser.INI"),
                      ("[FileDlg]\r\nFAVNK=" + root + "fav/\x7f\r\n").toUtf8());
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    main.ActivateRightView();
    // The choice is 1 because row 0 is still the placeholder. The folder goes to the right pane,
    // which was activated just before, and the left one keeps its own.
    main.GetMruBar()->OnChoice(1);
    EXPECT_EQ(QDir(main.GetFileView2()->GetPaneFolder(0)), QDir(root + QStringLiteral("fav")));
    EXPECT_EQ(QDir(main.GetFileView1()->GetPaneFolder(0)), QDir(root + QStringLiteral("a")));
}

TEST_F(NkFrame, RightEqualsLeftAndTheDirectoryComparisonNeedTwoFolders)
{
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(main.CanCompareDirectories(), 1);
    main.UpdateCommandStates();
    ASSERT_TRUE(main.GetAction(33014)->isEnabled());
    QString compared;
    kxw::test::ModalDriver modal;
    // The handler has to be in place before the action is triggered, since the modal dialog blocks
    // until something closes it. It notes both folders and then cancels, so no comparison is run.
    modal.onModal(KxDirCompareDialog::kTemplateId, [&compared](kxw::test::UiProbe& d) {
        compared = d.text(KxDirCompareDialog::kLeftFolder) + QLatin1Char('|') + d.text(KxDirCompareDialog::kRightFolder);
        d.click(IDCANCEL);
    });
    main.GetAction(33014)->trigger();
    EXPECT_EQ(modal.dialogs(), QList<unsigned>{KxDirCompareDialog::kTemplateId});
    EXPECT_TRUE(compared.contains(QStringLiteral("/a")) && compared.contains(QStringLiteral("/b"))) << compared.toStdString();
    ASSERT_TRUE(main.GetAction(33053)->isEnabled());
    // This shows the left folder in the right pane as well. With both panes on the same folder
    // there is nothing left to compare or to copy across, so both commands must be disabled
    // afterwards.
    main.GetAction(33053)->trigger();
    EXPECT_EQ(QDir(main.GetFileView2()->GetPaneFolder(0)), QDir(root + QStringLiteral("a")));
    EXPECT_TRUE(main.IsRightActive());
    EXPECT_EQ(main.CanCompareDirectories(), 0);
    main.UpdateCommandStates();
    EXPECT_FALSE(main.GetAction(33053)->isEnabled());
    EXPECT_FALSE(main.GetAction(33014)->isEnabled());
}

TEST_F(NkFrame, AChangeOfTheVolumesRebuildsThePanesWhenTheWindowIsActivated)
{
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    nktest::WriteFile(root + QStringLiteral("b/new.txt"), "n");
    // The count is taken after the file was written but still shows the old list, which has not
    // been read again. The reference is used after the rebuild too, so it relies on the pane
    // keeping the same core object.
    const KxDirCore& right = *main.GetFileView2()->GetDirSpace().GetDirCore();
    const int rows = right.GetItemCount();
    // Reports the change of volumes; the following activation of the right pane must then bring
    // the new file into the list as exactly one more row.
    main.OnDeviceChange();
    main.ActivateRightView();
    EXPECT_EQ(right.GetItemCount(), rows + 1);
}

TEST_F(NkFrame, MousePointerOfTheOptionsMenuShowsTheMouseOptions)
{
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    kxw::test::ModalDriver modal;
    // The driver closes the dialog as soon as it appears, as the trigger below would otherwise not
    // return. The list of dialogs then proves that this one was shown and no other.
    modal.onModal(KxSetMouseDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    ASSERT_TRUE(main.GetAction(31506));
    main.GetAction(31506)->trigger();
    EXPECT_EQ(modal.dialogs(), QList<unsigned>{KxSetMouseDialog::kTemplateId});
}

TEST_F(NkFrame, AutoRefreshSwitchesThePanesWatchersAndItsStoredStateHoldsFromTheStart)
{
    // The switch is stored as 0 before the start, so both panes must open without their watchers.
    // Triggering the action turns both on together, and a second trigger turns them off again.
    nktest::WriteFile(root + QStringLiteral("usr/KxUser.INI"), "[Kx_Splitter]\r\nAUTOREFRESH=0\r\n");
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_FALSE(main.GetFileView1()->GetPaneWidget()->IsAutoRefresh());
    EXPECT_FALSE(main.GetFileView2()->GetPaneWidget()->IsAutoRefresh());
    main.GetAction(33001)->trigger();
    EXPECT_EQ(main.GetAutoRefresh(), 1);
    EXPECT_TRUE(main.GetFileView1()->GetPaneWidget()->IsAutoRefresh());
    EXPECT_TRUE(main.GetFileView2()->GetPaneWidget()->IsAutoRefresh());
    main.GetAction(33001)->trigger();
    EXPECT_FALSE(main.GetFileView1()->GetPaneWidget()->IsAutoRefresh());
}

TEST_F(NkFrame, TheWindowOpensWhereItWasClosedAndBackOnTheScreen)
{
    {
        CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
        // The size is above the minimum and the position within reach, so the next start must
        // restore this rectangle unchanged.
        main.setGeometry(QRect(20, 30, 600, 400));
        QApplication::processEvents();
        CloseFrame();
    }
    {
        CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
        EXPECT_EQ(main.geometry(), QRect(20, 30, 600, 400));
        // A window left on a screen that is gone comes back within reach, at least 500 x 300 pixels.
        main.setGeometry(QRect(-5000, 20, 200, 100));
        QApplication::processEvents();
        CloseFrame();
    }
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    // The last start finds a window of 200 x 100 far to the left of the screens. The position is
    // compared with the whole virtual screen, whose left edge may itself be negative with several
    // monitors.
    const QRect screen = kxw::ScreenInfo::Current().VirtualScreen();
    EXPECT_GE(main.geometry().left(), screen.left());
    EXPECT_GE(main.geometry().width(), 500);
    EXPECT_GE(main.geometry().height(), 300);
}

TEST(NkFavouritesDialog, RemovingAndMovingChangeTheListAndTheEndsStayPut)
{
    const QStringList folders{QStringLiteral("/a/"), QStringLiteral("/b/"), QStringLiteral("/c/")};
    const struct
    {
        int row;
        const char* button;
        QStringList result;
    } cases[] = {
        {1, "remove", {QStringLiteral("/a/"), QStringLiteral("/c/")}},
        {1, "up", {QStringLiteral("/b/"), QStringLiteral("/a/"), QStringLiteral("/c/")}},
        {1, "down", {QStringLiteral("/a/"), QStringLiteral("/c/"), QStringLiteral("/b/")}},
        {0, "up", folders},
        {2, "down", folders},
    };
    // Each case gets a fresh dialog, so one change cannot influence the next. Row 1 is "/b/":
    // moved up it changes places with "/a/", moved down with "/c/".
    for (const auto& c : cases) {
        KxFavouritesDialog dialog(folders);
        dialog.GetList()->setCurrentRow(c.row);
        QPushButton* button = QByteArray(c.button) == "remove" ? dialog.GetRemoveButton()
                              : QByteArray(c.button) == "up"   ? dialog.GetUpButton()
                                                               : dialog.GetDownButton();
        button->click();
        EXPECT_EQ(dialog.GetFolders(), c.result) << c.row << c.button;
    }
    // With no entry there is nothing to remove or move, so the buttons must be disabled from the
    // start.
    KxFavouritesDialog empty({});
    EXPECT_FALSE(empty.GetRemoveButton()->isEnabled());
    EXPECT_FALSE(empty.GetUpButton()->isEnabled());
}

TEST_F(NkFrame, TheFirstButtonOfTheFavouritesBarManagesTheListAndOkStoresIt)
{
    nktest::WriteFile(root + QStringLiteral("usr/KxUser.INI"), "[FileDlg]\r\nFAVNK=/x/one/\x7f/x/two/\x7f\r\n");
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    KxMruBar& bar = *main.GetMruBar();
    QAction* manage = main.GetAction(33039);
    ASSERT_NE(manage, nullptr);
    EXPECT_EQ(bar.actions().value(0), manage);
    EXPECT_TRUE(manage->isEnabled());
    // The cancelled round comes first and must leave the list as it was. The accepted round then
    // starts from the same order, so one expectation per round is enough.
    for (bool ok : {false, true}) {
        // The trigger below blocks in the dialog's own event loop. A timer of 0 queued beforehand
        // runs inside that loop, when the dialog is already the active modal widget.
        QTimer::singleShot(0, [ok] {
            auto* dialog = dynamic_cast<KxFavouritesDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Row 1 is "/x/two/"; moving it up puts it before "/x/one/".
            dialog->GetList()->setCurrentRow(1);
            dialog->GetUpButton()->click();
            ok ? dialog->accept() : dialog->reject();
        });
        manage->trigger();
        const QStringList expected = ok ? QStringList{QStringLiteral("/x/two/"), QStringLiteral("/x/one/")}
                                        : QStringList{QStringLiteral("/x/one/"), QStringLiteral("/x/two/")};
        EXPECT_EQ(bar.GetFavourites(), expected) << ok;
    }
    EXPECT_EQ(bar.GetBox()->itemText(0), QString::fromLatin1(KxMruBar::kPlaceholder));
    // The frame is still open here, so the new order was written when the dialog was accepted and
    // not on closing.
    EXPECT_TRUE(UserSettings().contains(QStringLiteral("FAVNK=/x/two/") + QChar(127) + QStringLiteral("/x/one/")));
}
