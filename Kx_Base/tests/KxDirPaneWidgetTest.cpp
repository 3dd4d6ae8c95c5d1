// A directory pane on screen (offscreen): keys typed into its list, the folder box, and the automatic refresh
// of a large list, which waits for Ctrl+R.

#include "dirview/ui/KxDirBoxDelegate.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "dirview/KxDirBoxModel.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirSpace.h"
#include "dirview/KxIconFinder.h"
#include "files/KxDirectory.h"
#include "framework/ui/KxWinApp.h"
#include "testsupport/KxFakeScreenInfo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <tuple>
#include <gtest/gtest.h>

namespace
{
/// A key pressed and released on the widget, as the user types it.
void PaneKeyClick(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    // sendEvent delivers directly to this widget, whichever has the focus, and returns once the
    // event is handled, so the caller can check the result at once.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void PaneKeyClicks(QWidget* widget, const QString& text)
{
    // The key code is derived from the character, or 0 where none belongs to it. Case survives
    // only in the text: d and D give the same key, and no Shift is sent.
    for (const QChar c : text)
        PaneKeyClick(widget, QKeySequence(QString(c)).isEmpty() ? 0 : QKeySequence(QString(c))[0].key(), Qt::NoModifier,
                     QString(c));
}

/// Runs the event loop for ms milliseconds.
void PaneWait(int ms)
{
    // Timers and repaints go on during the wait, which a plain sleep would hold up. The short
    // sleep in each round keeps the loop from using the processor fully.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

bool MakePaneFiles(const QString& folder, const QStringList& names)
{
    // Ends at the first file that cannot be written, leaving the earlier ones in place. Each file
    // holds 4 bytes, and one that exists is overwritten.
    for (const QString& name : names) {
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write("data") != 4) return false;
    }
    return true;
}

// The folder gives six rows with which the tests reckon: the parent entry .. at 0, docs at 1 and
// then the four files. The names are chosen so that a few typed letters tell them apart.
class KxDirPaneWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        ASSERT_TRUE(QDir(m_Dir.path()).mkdir(QStringLiteral("docs")));
        ASSERT_TRUE(MakePaneFiles(m_Dir.path(), {QStringLiteral("alpha.txt"), QStringLiteral("dart.dxf"),
                                                 QStringLiteral("delta.csv"), QStringLiteral("gamma.kxz")}));
        m_Pane.SetFolder(m_Dir.path());
        m_Widget = std::make_unique<KxDirPaneWidget>(m_Pane);
        m_Widget->resize(400, 300);
        m_Widget->show();
        // The focus starts in the report view; the test of the icon view relies on this when it
        // expects the focus to move along.
        m_Widget->GetListView()->setFocus();
    }
    // The focused row as the core knows it, asked for with index -1, whereas Current reads it from
    // the report view. Comparing both shows whether the view has followed the core.
    QString Focused() const { return m_Pane.GetDirCore()->GetItemName(-1, 0); }
    QString Current() const { return m_Widget->GetListView()->currentIndex().data().toString(); }
    /// The pane in the icon style, where the list allows icons; its icon view.
    QListView* ShowIconStyle()
    {
        // Icons must be allowed first: otherwise the core turns style 0 into 1. The widget changes
        // its view only with ShowPane.
        m_Pane.GetDirCore()->SetIconsAllowed(1);
        m_Pane.GetDirCore()->SetListStyle(0);
        m_Widget->ShowPane();
        return m_Widget->GetIconView();
    }

    QTemporaryDir m_Dir;
    KxDirSpace m_Pane;
    // Works on m_Pane and is declared after it, so it is destroyed first.
    std::unique_ptr<KxDirPaneWidget> m_Widget;
};
} // namespace

TEST_F(KxDirPaneWidgetTest, TypedLettersSelectTheBestMatchAndStartAfreshAfterAPause)
{
    QTreeView* list = m_Widget->GetListView();
    // The letter d alone would fit docs, dart.dxf and delta.csv; only the second letter decides.
    PaneKeyClicks(list, QStringLiteral("de"));
    EXPECT_EQ(Focused(), QStringLiteral("delta.csv"));
    EXPECT_EQ(Current(), QStringLiteral("delta.csv"));
    EXPECT_TRUE(list->selectionModel()->isRowSelected(list->currentIndex().row(), QModelIndex()));
    // Longer than the pause that ends a typed word. Without it the g would be added to de and the
    // search would be for deg.
    PaneWait(1600);
    PaneKeyClicks(list, QStringLiteral("g"));
    EXPECT_EQ(Focused(), QStringLiteral("gamma.kxz"));
    PaneWait(1600);
    // The capitals must find the lower-case extension dxf, so case does not count here.
    PaneKeyClicks(list, QStringLiteral(".DX"));
    EXPECT_EQ(Focused(), QStringLiteral("dart.dxf")) << "a point and letters select by extension";
}

TEST_F(KxDirPaneWidgetTest, InsertTogglesAndEnterAndBackspaceMoveThroughFolders)
{
    QTreeView* list = m_Widget->GetListView();
    ASSERT_EQ(Focused(), QStringLiteral(".."));
    // On the parent entry Insert selects nothing but still moves the focus one row down, to docs,
    // which the next key then opens.
    PaneKeyClick(list, Qt::Key_Insert);
    EXPECT_EQ(m_Pane.GetDirCore()->GetItemFocus(), 1);
    EXPECT_EQ(m_Pane.GetDirCore()->IsSelected(0), 0);
    EXPECT_EQ(Focused(), QStringLiteral("docs"));
    PaneKeyClick(list, Qt::Key_Return);
    EXPECT_EQ(m_Pane.GetFolderName(0), m_Dir.path() + QStringLiteral("/docs/"));
    // docs is empty, so only the parent entry is left.
    EXPECT_EQ(list->model()->rowCount(), 1);
    PaneKeyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(m_Pane.GetFolderName(0), m_Dir.path() + QLatin1Char('/'));
    // After going up, the current row is the folder just left and not the first row.
    EXPECT_EQ(Current(), QStringLiteral("docs"));
}

TEST_F(KxDirPaneWidgetTest, FolderBoxShowsTheTreeAndGoesWhereChosen)
{
    QComboBox* box = m_Widget->GetFolderBox();
    // A reference, so the checks after the choice below read the pane's new entries and not a copy
    // of the old ones.
    const KxDirBoxModel& entries = m_Pane.GetDirBox();
    ASSERT_EQ(box->count(), entries.GetCount());
    EXPECT_EQ(box->currentIndex(), entries.GetCurSel());
    EXPECT_EQ(box->itemText(box->currentIndex()).trimmed(), QDir(m_Dir.path()).dirName());
    EXPECT_EQ(box->itemText(2), QStringLiteral("/"));
    // The drop-down draws the entries itself: full indent steps up to indent 2, half steps beyond.
    const auto* drawer = dynamic_cast<const KxDirBoxDelegate*>(box->itemDelegate());
    ASSERT_NE(drawer, nullptr);
    const int step = drawer->GetStep();
    const QRect rect(10, 40, 300, 20);
    for (int i = 0; i < entries.GetCount(); ++i) {
        const int indent = entries.GetItem(i).indent;
        // With a step of 10, indent 1 gives 12, indent 2 gives 22 and indent 3 gives 22 + 1 * 10 /
        // 2 = 27. Multiplying before the division keeps an odd step from losing half a pixel at
        // each level.
        const int expected = indent <= 2 ? 2 + indent * step : 2 + 2 * step + (indent - 2) * step / 2;
        EXPECT_EQ(drawer->IconPosition(i, rect), QPoint(10 + expected, 41)) << i;
    }
    // Makes sure that the loop above has been through the half steps too, and not only through the
    // full ones.
    EXPECT_GE(entries.GetItem(entries.GetCurSel()).indent, 3) << "the temporary folder lies deeper than indent 2";
    // The entry just above the current one is its parent folder, since the box lists each folder
    // on the path below the one that holds it.
    const int parent = box->currentIndex() - 1;
    // Emits the signal that a user's choice in the drop-down would send.
    box->activated(parent);
    EXPECT_EQ(m_Pane.GetFolderName(0), QFileInfo(m_Dir.path()).absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(box->count(), entries.GetCount()) << "the entry below the chosen one is dropped";
    EXPECT_EQ(box->currentIndex(), parent);
}

TEST(KxDirPaneWidget, AnAutomaticRefreshOfMoreThan500RowsWaitsForCtrlR)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList names;
    // 501 files are one more than the limit. With the parent entry they make the 502 rows expected
    // below.
    for (int i = 0; i < 501; ++i)
        names << QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'));
    ASSERT_TRUE(MakePaneFiles(dir.path(), names));
    KxDirSpace pane;
    pane.SetFolder(dir.path());
    KxDirPaneWidget widget(pane);
    widget.show();
    // Written after the widget has read the folder, so the new file is a change the pane has yet
    // to notice.
    ASSERT_TRUE(MakePaneFiles(dir.path(), {QStringLiteral("late.txt")}));
    QElapsedTimer timer;
    timer.start();
    // The flag is raised from another thread, so the test waits for it, at most 3 seconds, and
    // keeps the event loop running meanwhile.
    while (!pane.GetObserverChanged() && timer.elapsed() < 3000)
        PaneWait(50);
    ASSERT_TRUE(pane.GetObserverChanged());
    // The answer 0 means that no refresh took place: the change is known, but the view still has
    // its 502 rows.
    EXPECT_EQ(widget.CheckForChanges(), 0);
    EXPECT_EQ(widget.GetListView()->model()->rowCount(), 502);
    // The key asks for the refresh outright, so the limit does not hold: late.txt brings the rows
    // to 503, and the flag is cleared.
    PaneKeyClick(widget.GetListView(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(widget.GetListView()->model()->rowCount(), 503);
    EXPECT_EQ(pane.GetObserverChanged(), 0);
}

TEST_F(KxDirPaneWidgetTest, AShortcutFileToAFolderOpensTheFolderAndOtherFilesGoToTheOwner)
{
    const QString docs = m_Dir.path() + QStringLiteral("/docs");
    QFile link(m_Dir.path() + QStringLiteral("/docs.desktop"));
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    link.write("[Desktop Entry]\nType=Link\nURL=file://" + docs.toUtf8() + "\n");
    // Closed before the refresh, so the whole text is on disk when the pane comes to read the
    // shortcut.
    link.close();
    m_Pane.Refresh(QString(), 0, 1);
    int opened = -1;
    m_Widget->SetOpenFileHandler([&opened](int row) { opened = row; });
    const KxDirCore& core = *m_Pane.GetDirCore();
    int row = -1;
    for (int i = 0; i < core.GetItemCount(); ++i)
        if (core.GetItem(i)->DispName == QLatin1String("alpha.txt")) row = i;
    ASSERT_GE(row, 0);
    // Returns 0 for a file, which goes to the handler, and 1 when the widget has dealt with the
    // row itself, as with the shortcut below.
    EXPECT_EQ(m_Widget->Execute(row, 18), 0);
    EXPECT_EQ(opened, row);
    for (int i = 0; i < core.GetItemCount(); ++i)
        if (core.GetItem(i)->DispName == QLatin1String("docs.desktop")) row = i;
    EXPECT_EQ(m_Widget->Execute(row, 18), 1);
    EXPECT_EQ(m_Pane.GetFolderName(0), docs + QLatin1Char('/'));
}

TEST_F(KxDirPaneWidgetTest, ArrowKeysOnTheClosedFolderBoxOpenItsListAndKeepTheFolder)
{
    QComboBox* box = m_Widget->GetFolderBox();
    box->setFocus();
    const QString folder = m_Pane.GetFolderName(0);
    const int current = box->currentIndex();
    // A closed combo box normally steps to the entry above on this key, which here would change
    // the folder as well. Instead the list opens and the index stays.
    PaneKeyClick(box, Qt::Key_Up);
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_EQ(box->currentIndex(), current);
    EXPECT_EQ(m_Pane.GetFolderName(0), folder);
    // The popup is a window of its own and would otherwise stay open beyond the checks.
    box->hidePopup();
}

TEST(KxDirPaneWidget, ALinkIconCarriesTheArrow)
{
    const int icon = KxIconFinder::IconIndex(QStringLiteral("text-x-generic"));
    const QImage plain = KxWinApp::IconPixmap(icon, 0).toImage();
    // The icon number lies in the low bits and the overlay from bit 24 up, so one value carries
    // both.
    const QImage linked = KxWinApp::IconPixmap(icon | (KxIconFinder::OverlayLink << 24), 0).toImage();
    ASSERT_EQ(plain.size(), QSize(16, 16));
    ASSERT_EQ(linked.size(), plain.size());
    EXPECT_NE(plain, linked);
    // Compares the upper right quarter of the 16 x 16 image, x and y from (8, 0), which the arrow
    // must leave as it was; the check before has shown that the images do differ.
    EXPECT_EQ(plain.copy(8, 0, 8, 8), linked.copy(8, 0, 8, 8)) << "the arrow sits in the lower left quarter";
}

TEST_F(KxDirPaneWidgetTest, TheSizeColumnNamesTheKindsOfRowsThatHaveNoSize)
{
    // A symbolic link to a folder, so the row is a shortcut and not a folder of its own.
    ASSERT_TRUE(QFile::link(m_Dir.path() + QStringLiteral("/docs"), m_Dir.path() + QStringLiteral("/linked")));
    m_Pane.Refresh(QString(), 0, 1);
    m_Widget->ShowPane();
    const QAbstractItemModel* model = m_Widget->GetListView()->model();
    // Keyed by the name in column 0, so the checks do not depend on the order of the rows. Column
    // 2 is the size and column 3 the date.
    QMap<QString, QString> sizes;
    QMap<QString, QString> dates;
    for (int row = 0; row < model->rowCount(); ++row) {
        sizes[model->index(row, 0).data().toString()] = model->index(row, 2).data().toString();
        dates[model->index(row, 0).data().toString()] = model->index(row, 3).data().toString();
    }
    EXPECT_EQ(sizes.value(QStringLiteral("..")), QStringLiteral("Up-Dir"));
    EXPECT_EQ(sizes.value(QStringLiteral("docs")), QStringLiteral("Sub-Dir"));
    EXPECT_EQ(sizes.value(QStringLiteral("linked")), QString()) << "a folder shortcut has no size text";
    EXPECT_EQ(dates.value(QStringLiteral("linked")), QString());
    EXPECT_FALSE(dates.value(QStringLiteral("docs")).isEmpty());
    EXPECT_FALSE(sizes.value(QStringLiteral("alpha.txt")).isEmpty());
}

TEST(KxDirPaneWidget, FindResultsShowWhereTheyLieAndTheirFoldersDoNotOpen)
{
    // The argument makes the pane a container for find results, filled row by row with AddFindFile
    // instead of from a folder.
    KxDirSpace pane(1);
    KX_FILE_DATA data;
    data.size = 3;
    pane.AddFindFile(data, QStringLiteral("/x/one.txt"), 1, QStringLiteral("gefunden in /x"));
    // The same record is used again, now marked as a directory; this is what makes the second row
    // a folder.
    data.attributes = KX_ATTR_DIRECTORY;
    pane.AddFindFile(data, QStringLiteral("/x/sub"), 0, QString());
    KxDirPaneWidget widget(pane);
    const QAbstractItemModel* model = widget.GetListView()->model();
    ASSERT_EQ(model->rowCount(), 2);
    int folder = -1;
    // The rows are told apart by type, as the test does not rely on the order in which they were
    // added.
    for (int row = 0; row < 2; ++row) {
        const tagITEMINFO* item = pane.GetDirCore()->GetItem(row);
        if (item->Type == KX_ITEM_FOLDER) folder = row;
        else
            EXPECT_EQ(model->index(row, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("gefunden in /x"));
    }
    ASSERT_GE(folder, 0);
    // The folder was added with an empty text. The model then returns no value at all rather than
    // an empty string, so no tooltip appears.
    EXPECT_FALSE(model->index(folder, 0).data(Qt::ToolTipRole).isValid());
    // The result 1 says that the widget has dealt with the row, so it does not go to an owner as a
    // file would; the pane stays on its results.
    EXPECT_EQ(widget.Execute(folder, 18), 1);
    EXPECT_EQ(pane.IsFindContainer(), 1);
    EXPECT_EQ(pane.GetDirCore()->GetItemCount(), 2) << "the results stay";
}

TEST_F(KxDirPaneWidgetTest, TheListStyleDecidesWhereTheExtensionShows)
{
    KxDirCore& core = *m_Pane.GetDirCore();
    core.SetListStyle(0);
    EXPECT_EQ(core.GetListStyle(), 1) << "without icons the icon style becomes the report";
    const QAbstractItemModel* model = m_Widget->GetListView()->model();
    ASSERT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Erw"));
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("zuletzt geändert"));
    auto rowOf = [&core](const char* name) {
        for (int row = 0; row < core.GetItemCount(); ++row)
            if (core.GetItem(row)->DispName == QLatin1String(name)) return row;
        return -1;
    };
    // The row numbers are taken once and used for both styles, since a change of style alters what
    // the columns show and not the order of the rows.
    const int file = rowOf("alpha.txt");
    const int folder = rowOf("docs");
    ASSERT_GE(file, 0);
    EXPECT_EQ(model->index(file, 0).data().toString(), QStringLiteral("alpha.txt"));
    EXPECT_EQ(model->index(file, 1).data().toString(), QString());
    // Style 2 moves the extension into its own column: alpha.txt becomes alpha and txt. A folder
    // keeps its whole name and leaves that column empty.
    core.SetListStyle(2);
    m_Widget->ShowPane();
    EXPECT_EQ(model->index(file, 0).data().toString(), QStringLiteral("alpha"));
    EXPECT_EQ(model->index(file, 1).data().toString(), QStringLiteral("txt"));
    EXPECT_EQ(model->index(folder, 0).data().toString(), QStringLiteral("docs"));
    EXPECT_EQ(model->index(folder, 1).data().toString(), QString());
    EXPECT_FALSE(m_Widget->GetListView()->styleSheet().isEmpty()) << "grid lines";
    core.SetListStyle(1);
    // The grid lines are drawn by a style sheet, so going back to style 1 has to remove it again.
    m_Widget->ShowPane();
    EXPECT_TRUE(m_Widget->GetListView()->styleSheet().isEmpty());
}

namespace
{
/// The distinct tops of the rows' cells in the view: one per line of the arrangement.
QList<int> PaneLineTops(const QAbstractItemView& view)
{
    // Cells of one line share their top edge, so the number of distinct tops is the number of
    // lines: six rows at two a line give three.
    QList<int> tops;
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        const int top = view.visualRect(view.model()->index(row, 0)).top();
        if (!tops.contains(top)) tops.append(top);
    }
    return tops;
}
} // namespace

TEST_F(KxDirPaneWidgetTest, TheIconStyleArrangesTheRowsAcrossThePaneAndAnewWhenItsWidthChanges)
{
    KxDirCore& core = *m_Pane.GetDirCore();
    QListView* icons = ShowIconStyle();
    ASSERT_EQ(m_Widget->GetShownView(), icons);
    EXPECT_TRUE(icons->isVisible());
    EXPECT_FALSE(m_Widget->GetListView()->isVisible()) << "the report gives way to the icon view";
    const int rows = icons->model()->rowCount();
    ASSERT_EQ(rows, 6);
    // The widths below are reckoned from the real cell, so the test does not depend on the font.
    // The check against 16 rules out a cell with no room beside the icon.
    const int cell = icons->gridSize().width();
    ASSERT_GT(cell, 16);

    // Wide enough for all cells: one line, left to right in the list's order.
    m_Widget->resize(cell * rows + 60, 300);
    // The rows are arranged anew while events are handled, not within resize itself, so positions
    // may be read only after this wait.
    PaneWait(300);
    EXPECT_EQ(PaneLineTops(*icons).size(), 1);
    for (int row = 1; row < rows; ++row)
        EXPECT_GT(icons->visualRect(icons->model()->index(row, 0)).left(),
                  icons->visualRect(icons->model()->index(row - 1, 0)).left());

    // Room for two cells a line: the rows wrap into three lines.
    m_Widget->resize(cell * 2 + 30, 300);
    PaneWait(300);
    EXPECT_EQ(PaneLineTops(*icons).size(), 3);
    EXPECT_EQ(icons->visualRect(icons->model()->index(2, 0)).left(), icons->visualRect(icons->model()->index(0, 0)).left());

    core.SetListStyle(1);
    m_Widget->ShowPane();
    EXPECT_EQ(m_Widget->GetShownView(), m_Widget->GetListView());
    EXPECT_FALSE(icons->isVisible());
    EXPECT_TRUE(m_Widget->GetListView()->isVisible());
}

TEST_F(KxDirPaneWidgetTest, TheIconViewTakesKeysAndDoubleClicksAndSharesTheSelectionWithTheReport)
{
    KxDirCore& core = *m_Pane.GetDirCore();
    QListView* icons = ShowIconStyle();
    EXPECT_EQ(m_Widget->focusWidget(), icons) << "the focus follows into the shown view";

    PaneKeyClicks(icons, QStringLiteral("ga"));
    EXPECT_EQ(Focused(), QStringLiteral("gamma.kxz"));
    EXPECT_EQ(icons->currentIndex().data().toString(), QStringLiteral("gamma.kxz"));
    // Noted before Insert is pressed, because that key can move the current row on.
    const int gamma = icons->currentIndex().row();
    PaneKeyClick(icons, Qt::Key_Insert);
    EXPECT_EQ(core.IsSelected(gamma), 1);

    // The other style shows the same selection.
    core.SetListStyle(2);
    m_Widget->ShowPane();
    // The selection was made in the icon view; the report shows it because both views take it from
    // the pane's core.
    EXPECT_TRUE(m_Widget->GetListView()->selectionModel()->isRowSelected(gamma, QModelIndex()));
    core.SetListStyle(0);
    m_Widget->ShowPane();

    // A click in the icon view selects the row for the pane, and the report shows it whole.
    const QPoint third = icons->visualRect(icons->model()->index(2, 0)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The last but one argument holds the buttons still down: the left one during the press,
        // none on release.
        QMouseEvent press(type, QPointF(third), QPointF(icons->viewport()->mapToGlobal(third)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(icons->viewport(), &press);
    }
    EXPECT_EQ(core.IsSelected(2), 1);
    // A plain click replaces the selection, so the row chosen with Insert before is no longer part
    // of it.
    EXPECT_EQ(core.IsSelected(gamma), 0);
    EXPECT_EQ(core.GetItemFocus(), 2);
    EXPECT_TRUE(m_Widget->GetListView()->selectionModel()->isRowSelected(2, QModelIndex()));

    const QRect folder = icons->visualRect(icons->model()->index(1, 0));
    ASSERT_EQ(icons->model()->index(1, 0).data().toString(), QStringLiteral("docs"));
    // Row 1 is docs, as just checked. The double click must open it in the pane just as Enter does
    // in the report.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(folder.center()), QPointF(icons->viewport()->mapToGlobal(folder.center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(icons->viewport(), &click);
    EXPECT_EQ(m_Pane.GetFolderName(0), m_Dir.path() + QStringLiteral("/docs/"));
    PaneKeyClick(icons, Qt::Key_Backspace);
    EXPECT_EQ(m_Pane.GetFolderName(0), m_Dir.path() + QLatin1Char('/'));
    // Going up sets the current row of the icon view as well, again on the folder just left.
    EXPECT_EQ(icons->currentIndex().data().toString(), QStringLiteral("docs"));
}

TEST(KxDirPaneWidgetImages, TheFolderBoxsIconsHaveTheApplicationsImageSize)
{
    // dpi, image size, entry height
    for (const auto& [dpi, image, height] :
         {std::tuple{96, 16, 19}, std::tuple{144, 24, 27}, std::tuple{192, 32, 35}}) {
        // Set up before the application object and the widget, which take their sizes from the
        // screen. All of them are made anew for each resolution, so no size is carried over.
        kxw::FakeScreenInfo screen;
        screen.SetDpi(dpi);
        KxWinApp app;
        QTemporaryDir dir;
        KxDirSpace pane;
        pane.SetFolder(dir.path());
        KxDirPaneWidget widget(pane);
        QComboBox* box = widget.GetFolderBox();
        // The image grows with the resolution from 16 pixels at 96 dpi: 16 * 144 / 96 is 24 and 16
        // * 192 / 96 is 32.
        EXPECT_EQ(box->iconSize(), QSize(image, image)) << dpi;
        const auto* drawer = dynamic_cast<const KxDirBoxDelegate*>(box->itemDelegate());
        ASSERT_NE(drawer, nullptr);
        // An entry is 3 pixels higher than its image at every resolution: 19, 27 and 35. The 3
        // pixels are not scaled.
        EXPECT_EQ(drawer->sizeHint(QStyleOptionViewItem(), box->model()->index(0, 0)).height(), height) << dpi;
        // The pixmap itself must have the larger size, so that the icon fills the space the box
        // keeps for it.
        EXPECT_EQ(KxDirBoxDelegate::EntryPixmap(pane.GetIcon(0), box->iconSize()).width(), image);
    }
}
