// The directory list as a dialog control: it takes the placeholder's place, Enter opens folders in the list
// and tells the dialog of a file row, Esc closes the dialog, its keys run the file commands, and a reply of
// the companion for another folder changes nothing.

#include "dirview/ui/KxDirList.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirListCommands.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "framework/KxNKCommand.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListView>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

/// A dialog that records the messages of the list.
class KxDirListOwner : public kxw::Dialog
{
public:
    explicit KxDirListOwner(const kxw::DialogTemplate& t) : kxw::Dialog(t) {}
    // Notes a kOpenedMessage and then hands it to the base class like the rest, so recording takes
    // nothing away from the dialog's own handling.
    kxw::LRESULT WindowProc(unsigned message, kxw::WPARAM wParam, kxw::LPARAM lParam) override
    {
        if (message == KxDirList::kOpenedMessage)
            opened.emplace_back(int(wParam), int(lParam));
        return kxw::Dialog::WindowProc(message, wParam, lParam);
    }
    // One pair per message in order of arrival, wParam first and lParam second. After Enter on a
    // file the tests expect the row index and the value 2.
    std::vector<std::pair<int, int>> opened;
};

// Gives each test a folder with the subfolder Feld and the file p.txt, a pane set to that folder
// and a created dialog. The test itself puts the list in place of control 4701 by calling Create.
class KxDirListDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The slash at the end lets the tests append names directly and compare the path with
        // GetFolderName(0), which ends in a slash too.
        m_root = m_dir.path() + QLatin1Char('/');
        QDir().mkpath(m_root + QStringLiteral("Feld"));
        // Opening for writing is enough to create the file; nothing is written, so it stays empty.
        QFile file(m_root + QStringLiteral("p.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The folder is set only after both entries exist, so Row finds them without a refresh. An
        // entry made later by a test needs one.
        m_pane.SetFolder(m_root);
        ASSERT_TRUE(m_owner.Create());
    }
    void TearDown() override
    {
        KxNKCommand::SetSender({});
        // The clipboard belongs to the application and not to the fixture, so a file cut in one
        // test would still be on it in the next.
        QApplication::clipboard()->clear();
        // The Esc tests have closed the window by now, so it is destroyed only if it still exists.
        if (m_owner.IsWindow())
            m_owner.DestroyWindow();
    }
    // Index of the first row whose FileName equals name, case included, or -1. The index fits only
    // the present listing, so the tests ask again after a change of folder or a refresh.
    int Row(const QString& name) const
    {
        for (int row = 0; row < m_pane.GetDirCore()->GetItemCount(); ++row)
            if (m_pane.GetDirCore()->GetItem(row)->FileName == name)
                return row;
        return -1;
    }
    /// A key typed by the user with the focus in the list: the dialog sees it first, as in the program.
    void Key(KxDirList& list, int key)
    {
        m_owner.GotoDlgCtrl(&list);
        // A failed ASSERT leaves this helper alone: the key is not sent, but the calling test runs
        // on.
        ASSERT_EQ(m_owner.GetWidget()->focusWidget(), list.GetListView());
        kxw::test::UiProbe ui(&m_owner);
        ui.pressKey(key);
    }

    // Members are built in order of declaration and destroyed in reverse, so these units hold
    // before the dialog is made and until after it is gone.
    kxw::DialogUnits::Scoped m_units{6, 13};
    QTemporaryDir m_dir;
    QString m_root;
    // The pane outlives the dialog, which is declared later, and a list local to a test is gone
    // even before TearDown. The folder on disk, declared earlier, outlives the pane.
    KxDirSpace m_pane;
    KxRecordingFeedback m_feedback;
    // The OK button follows the list box directly, and the Tab test counts on this order when it
    // expects the focus to go from the list to OK.
    KxDirListOwner m_owner{kxw::Dlg(4700, u"Datei öffnen")
                               .size(300, 200)
                               .listBox(4701)
                               .at(7, 7, 200, 150)
                               .defButton(IDOK, u"OK")
                               .at(240, 7, 50, 14)
                               .button(IDCANCEL, u"Abbrechen")
                               .at(240, 25, 50, 14)};
};

TEST_F(KxDirListDialog, TakesThePlaceholdersPlaceAndIdAndRefusesAMissingOne)
{
    // Taken before Create, because afterwards id 4701 leads to the new list and no longer to the
    // placeholder.
    const QRect place = m_owner.GetDlgItem(4701)->GetWidget()->geometry();
    KxDirList list;
    ASSERT_EQ(list.Create(4701, &m_pane, &m_owner, m_feedback), 1);
    EXPECT_EQ(m_owner.GetDlgItem(4701), &list);
    EXPECT_EQ(list.GetWidget()->geometry(), place);
    EXPECT_FALSE(list.GetPaneWidget()->GetFolderBox()->isVisible());
    EXPECT_EQ(list.GetListView()->model()->rowCount(), m_pane.GetDirCore()->GetItemCount());
    // The dialog has no control 4799 whose place could be taken, so Create answers 0 instead of 1.
    KxDirList other;
    EXPECT_EQ(other.Create(4799, &m_pane, &m_owner, m_feedback), 0);
}

TEST_F(KxDirListDialog, EnterOpensAFolderInTheListAndTellsTheDialogOfAFile)
{
    KxDirList list;
    ASSERT_EQ(list.Create(4701, &m_pane, &m_owner, m_feedback), 1);
    const int file = Row(QStringLiteral("p.txt"));
    m_pane.GetDirCore()->SelectItemById(file, 0);
    Key(list, Qt::Key_Return);
    ASSERT_EQ(m_owner.opened.size(), 1u);
    EXPECT_EQ(m_owner.opened.front(), std::make_pair(file, 2));
    EXPECT_EQ(m_pane.GetFolderName(0), m_root);

    m_pane.GetDirCore()->SelectItemById(Row(QStringLiteral("Feld")), 0);
    Key(list, Qt::Key_Return);
    EXPECT_EQ(m_pane.GetFolderName(0), m_root + QStringLiteral("Feld/"));
    // The count is still 1: the folder was opened inside the list, and no second message went to
    // the dialog.
    EXPECT_EQ(m_owner.opened.size(), 1u);
}

TEST_F(KxDirListDialog, EscClosesTheDialog)
{
    KxDirList list;
    ASSERT_EQ(list.Create(4701, &m_pane, &m_owner, m_feedback), 1);
    Key(list, Qt::Key_Escape);
    EXPECT_FALSE(m_owner.IsWindow());
}

TEST_F(KxDirListDialog, AReplyForAnotherFolderChangesNothingButStillAnswersOne)
{
    KxDirList list;
    ASSERT_EQ(list.Create(4701, &m_pane, &m_owner, m_feedback), 1);
    // Renamed behind the pane's back: its rows go on showing p.txt until something makes it read
    // the folder again.
    QFile::rename(m_root + QStringLiteral("p.txt"), m_root + QStringLiteral("q.txt"));
    // The fourth field names the folder the reply is for. Feld/ is not the pane's folder, so the
    // old row p.txt must survive although the disk has changed.
    EXPECT_EQ(list.OnCopyData({"1", "3", "0", m_root + QStringLiteral("Feld/"), "q.txt"}), 1);
    EXPECT_GE(Row(QStringLiteral("p.txt")), 0);
    // With the pane's own folder the same reply brings the listing up to date, and the name in the
    // last field, q.txt, becomes the focused row.
    EXPECT_EQ(list.OnCopyData({"1", "3", "0", m_root, "q.txt"}), 1);
    EXPECT_EQ(Row(QStringLiteral("p.txt")), -1);
    EXPECT_EQ(m_pane.GetDirCore()->GetItemName(-1, 0), QStringLiteral("q.txt"));
}

TEST_F(KxDirListDialog, TheFileCommandsRunOnTheListsKeys)
{
    KxDirList list;
    ASSERT_EQ(list.Create(4701, &m_pane, &m_owner, m_feedback), 1);
    KxDirListCommands::InstallJobRunner(m_feedback);
    m_pane.GetDirCore()->SelectItemById(Row(QStringLiteral("p.txt")), 0);
    QKeyEvent cut(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
    // Sent straight to the view and not through the dialog as Key does, so the list's own key
    // handling is what answers.
    QApplication::sendEvent(list.GetListView(), &cut);
    // The change of folder between the two keys makes Feld the target: the paste goes to the
    // folder shown at that moment.
    m_pane.SetFolder(m_root + QStringLiteral("Feld/"));
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(list.GetListView(), &paste);
    EXPECT_TRUE(QFileInfo::exists(m_root + QStringLiteral("Feld/p.txt")));
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("p.txt")));
    EXPECT_GE(Row(QStringLiteral("p.txt")), 0) << "the list shows the pasted file";
}

TEST_F(KxDirListDialog, TabMovesOnToTheNextControlWhileArrowsStayInTheList)
{
    KxDirList list;
    ASSERT_EQ(list.Create(4701, &m_pane, &m_owner, m_feedback), 1);
    m_pane.GetDirCore()->SelectItemById(0, 0);
    list.GetPaneWidget()->ShowPane();
    // In a dialog an arrow key can move the focus between controls; here the list must keep it for
    // its own rows.
    Key(list, Qt::Key_Down);
    EXPECT_EQ(m_owner.GetWidget()->focusWidget(), list.GetListView());
    Key(list, Qt::Key_Tab);
    EXPECT_EQ(m_owner.GetWidget()->focusWidget(), m_owner.GetDlgItem(IDOK)->GetWidget());
}

TEST_F(KxDirListDialog, AListWithIconsAllowedStartsInTheIconStyleWithNamesOfSixteenCharacters)
{
    QFile longName(m_root + QStringLiteral("Messung_2026_03.txt")); // 19 characters
    ASSERT_TRUE(longName.open(QIODevice::WriteOnly));
    longName.close();
    // The pane read its folder in SetUp, before the long name existed, so without this refresh Row
    // would return -1 for it.
    m_pane.Refresh(QString(), 0, 1);
    KxDirList list;
    // The last argument allows the icon style. The other tests leave it out and get the report
    // view.
    ASSERT_EQ(list.Create(4701, &m_pane, &m_owner, m_feedback, 0, 1), 1);
    EXPECT_EQ(m_pane.GetListStyle(), 0);
    QTreeView* view = list.GetListView();
    EXPECT_TRUE(view->isHeaderHidden());
    EXPECT_TRUE(view->isColumnHidden(2)) << "icons and names alone";
    const QAbstractItemModel* model = view->model();
    // A name over 16 characters keeps its first 13 and gets three dots: of the 19 characters here
    // Messung_2026_ remains, and 13 + 3 is 16.
    EXPECT_EQ(model->index(Row(QStringLiteral("Messung_2026_03.txt")), 0).data().toString(),
              QStringLiteral("Messung_2026_..."));
    EXPECT_EQ(model->index(Row(QStringLiteral("p.txt")), 0).data().toString(), QStringLiteral("p.txt"));
    EXPECT_EQ(model->index(Row(QStringLiteral("Feld")), 0).data().toString(), QStringLiteral("Feld"));

    m_pane.SetListStyle(1, 0, 0);
    // SetListStyle changes the pane's setting; ShowPane then brings the widget into line with it,
    // here the header and the size column.
    list.GetPaneWidget()->ShowPane();
    EXPECT_FALSE(view->isHeaderHidden());
    EXPECT_FALSE(view->isColumnHidden(2));
    EXPECT_EQ(model->index(Row(QStringLiteral("Messung_2026_03.txt")), 0).data().toString(),
              QStringLiteral("Messung_2026_03.txt"))
        << "the report styles show the whole name";
}

TEST_F(KxDirListDialog, InTheIconStyleTheIconViewTakesTheFocusAndTheListsKeys)
{
    KxDirList list;
    ASSERT_EQ(list.Create(4701, &m_pane, &m_owner, m_feedback, 0, 1), 1);
    ASSERT_EQ(m_pane.GetListStyle(), 0);
    QListView* icons = list.GetPaneWidget()->GetIconView();
    m_owner.GotoDlgCtrl(&list);
    EXPECT_EQ(m_owner.GetWidget()->focusWidget(), icons);

    const int file = Row(QStringLiteral("p.txt"));
    m_pane.GetDirCore()->SelectItemById(file, 0);
    // The helper Key is no use here, since it insists on the focus being in the report view, while
    // this style puts it in the icon view.
    kxw::test::UiProbe ui(&m_owner);
    ui.pressKey(Qt::Key_Return);
    ASSERT_EQ(m_owner.opened.size(), 1u);
    EXPECT_EQ(m_owner.opened.front(), std::make_pair(file, 2));

    // The file commands on the icon view's keys.
    KxDirListCommands::InstallJobRunner(m_feedback);
    QKeyEvent cut(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
    QApplication::sendEvent(icons, &cut);
    m_pane.SetFolder(m_root + QStringLiteral("Feld/"));
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(icons, &paste);
    EXPECT_TRUE(QFileInfo::exists(m_root + QStringLiteral("Feld/p.txt")));
    EXPECT_GE(Row(QStringLiteral("p.txt")), 0) << "the icon view shows the pasted file";

    ui.pressKey(Qt::Key_Escape);
    EXPECT_FALSE(m_owner.IsWindow());
}

TEST_F(KxDirListDialog, WithoutIconsTheIconStyleBecomesTheList)
{
    KxDirList list;
    ASSERT_EQ(list.Create(4701, &m_pane, &m_owner, m_feedback), 1);
    // Create was called without allowing icons, so the request for style 0 ends as style 1, and
    // the header stays visible.
    m_pane.SetListStyle(0, 0, 0);
    EXPECT_EQ(m_pane.GetListStyle(), 1);
    list.GetPaneWidget()->ShowPane();
    EXPECT_FALSE(list.GetListView()->isHeaderHidden());
}
