// The directory comparison dialog on small temporary trees, driven through its template's controls: the top
// level at opening, sub-folders on request, the coupled trees, the view options that depend on each other,
// the operation images, the keys of the trees and of the accelerator table, and the identical folders.

#include "dirview/compare/KxDirCompOperations.h"
#include "dirview/compare/ui/KxDirCompareDialog.h"
#include "dirview/compare/ui/KxSyncTree.h"
#include "KxAppWithWindow.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Opens the dialog on two small trees without a modal loop, so a test can act on it step by step.
// a.txt and sub/x.txt exist on both sides, sub/y.txt on the left alone and b.txt on the right
// alone. m_ui holds a plain pointer to the dialog and is declared after it, so it goes first; the
// folders on disk go last.
class KxDirCompareDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* path : {"L/a.txt", "L/sub/x.txt", "L/sub/y.txt", "R/a.txt", "R/b.txt", "R/sub/x.txt"})
            Write(QString::fromLatin1(path));
        m_dialog = std::make_unique<KxDirCompareDialog>(m_dir.path() + QStringLiteral("/L"), m_dir.path() + QStringLiteral("/R"), nullptr);
        ASSERT_TRUE(m_dialog->Create(static_cast<kxw::Wnd*>(nullptr))); // the comparison of the top level at opening
        m_ui = std::make_unique<kxw::test::UiProbe>(m_dialog.get());
        // Opening posts a command to the dialog. It is delivered here, so that it cannot run in
        // the middle of a test.
        m_ui->pumpPosted();
    }

    // The window is destroyed while the dialog object and the probe still exist.
    void TearDown() override { m_dialog->DestroyWindow(); }

    void Write(const QString& relative)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte for every file, so files with a partner have the same size.
        file.write("1");
    }

    /// Ticks or unticks a view option as the list reports a click on its check box.
    void Check(int item, bool on)
    {
        KxListCtrl* list = m_dialog->GetViewList();
        ASSERT_NE(list, nullptr);
        // The mark is set first and then reported, so the dialog finds the list in its new state
        // when it handles the message.
        list->SetCheck(item, on ? 1 : 0);
        m_dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{item, on ? 1 : 0, 1}.encode(), list->GetSafeHwnd().toLParam());
    }

    // Role 1 is the left tree, 2 the right one and 3 the tree of operations between them.
    KxSyncTree* Tree(int role) const { return m_dialog->GetTree(role); }

    QTemporaryDir m_dir;
    std::unique_ptr<KxDirCompareDialog> m_dialog;
    std::unique_ptr<kxw::test::UiProbe> m_ui;
};

TEST_F(KxDirCompareDialogTest, OpensOnTheTopLevelAndScansSubFoldersOnRequest)
{
    EXPECT_EQ(m_ui->text(KxDirCompareDialog::kLeftFolder), m_dir.path() + QStringLiteral("/L/"));
    EXPECT_EQ(m_ui->text(KxDirCompareDialog::kRightFolder), m_dir.path() + QStringLiteral("/R/"));
    // The left tree also has a row for b.txt, which exists just on the right: every tree has a row
    // for each shown entry, and a missing partner leaves it empty.
    EXPECT_EQ(Tree(1)->GetRootCount(), 2) << "a.txt and b.txt, no folders";
    EXPECT_EQ(m_dialog->GetViewList()->GetCheck(0), 0);
    // Option 0 includes the sub-folders. Switching it on adds "sub" as the first root row with
    // x.txt and y.txt below it.
    Check(0, true);
    ASSERT_EQ(Tree(1)->GetRootCount(), 3) << "the folder first, then the files";
    KxSyncTree::Item folder = Tree(1)->GetRoot(0);
    EXPECT_EQ(folder->text(0), QStringLiteral("sub"));
    EXPECT_EQ(folder->childCount(), 2);
    EXPECT_EQ(Tree(2)->GetRoot(2)->text(0), QStringLiteral("b.txt"));
    EXPECT_EQ(Tree(1)->GetRoot(2)->text(0), QString()) << "no left partner: an empty row";
    // The right tree has two children as well, although y.txt is missing there.
    for (int role = 1; role <= 3; ++role)
        EXPECT_EQ(Tree(role)->GetRoot(0)->childCount(), 2);
}

TEST_F(KxDirCompareDialogTest, TreesFollowEachOther)
{
    Check(0, true);
    // Each step starts in a different tree: expanding on the left, collapsing in the operations,
    // selecting on the right. This shows that the coupling works from any of the three.
    Tree(1)->GetRoot(0)->setExpanded(true);
    EXPECT_TRUE(Tree(2)->GetRoot(0)->isExpanded());
    EXPECT_TRUE(Tree(3)->GetRoot(0)->isExpanded());
    Tree(3)->GetRoot(0)->setExpanded(false);
    EXPECT_FALSE(Tree(1)->GetRoot(0)->isExpanded());
    Tree(2)->SelectItem(Tree(2)->GetRoot(2));
    EXPECT_EQ(Tree(1)->GetSelectedItem(), Tree(1)->GetRoot(2));
    EXPECT_EQ(Tree(3)->GetSelectedItem(), Tree(3)->GetRoot(2));
}

TEST_F(KxDirCompareDialogTest, FilesWithPartnerGovernsItsKinds)
{
    // Option 2 stands above the options 3 to 6. Clearing it clears them, and setting one of them
    // sets it again.
    Check(2, false);
    for (int item = 3; item <= 6; ++item)
        EXPECT_EQ(m_dialog->GetViewList()->GetCheck(item), 0) << item;
    EXPECT_EQ(Tree(1)->GetRootCount(), 1) << "only the right-only b.txt";
    // Option 6 shows identical files, so a.txt joins b.txt again and the count goes from 1 to 2.
    Check(6, true);
    EXPECT_EQ(m_dialog->GetViewList()->GetCheck(2), 1);
    EXPECT_EQ(Tree(1)->GetRootCount(), 2);
}

TEST_F(KxDirCompareDialogTest, OperationRowsCarryTheCodeText)
{
    Check(0, true);
    KxDirCompare& compare = m_dialog->GetCompare();
    const int b = compare.FindKey(QStringLiteral("b.txt"));
    ASSERT_GE(b, 0);
    EXPECT_EQ(Tree(3)->FindRow(b)->toolTip(0), QStringLiteral("Copy files to the left"));
    // Folder keys end with a slash, file keys do not.
    const int sub = compare.FindKey(QStringLiteral("sub/"));
    EXPECT_EQ(Tree(3)->FindRow(sub)->toolTip(0), QStringLiteral("Copy files to the right"))
        << "y.txt goes right, x.txt is identical";
}

TEST_F(KxDirCompareDialogTest, ReturnInTheRightTreeExpandsAFolderInAllThree)
{
    Check(0, true);
    Tree(2)->SelectItem(Tree(2)->GetRoot(0));
    // Keys go to the focused control, and the focus also decides the active side, which is 2
    // afterwards.
    m_ui->focus(KxDirCompareDialog::kRightTree);
    m_ui->pressKey(Qt::Key_Return);
    for (int role = 1; role <= 3; ++role)
        EXPECT_TRUE(Tree(role)->GetRoot(0)->isExpanded()) << role;
    EXPECT_EQ(m_dialog->GetActiveSide(), 2);
    EXPECT_TRUE(m_dialog->IsWindowVisible()) << "Return never closes the dialog";
}

TEST_F(KxDirCompareDialogTest, EditorGetsTheFilesOfTheSelectedEntryAsArgumentsThroughTheKeys)
{
    Check(0, true);
    QList<QStringList> started;
    // Records the program starts instead of running them, and returns true so that the dialog
    // takes each start as successful.
    const KxWinApp::Starter previous = KxWinApp::SetStarter([&started](const QString& program, const QStringList& arguments) {
        started.append(QStringList{QFileInfo(program).fileName()} + arguments);
        return true;
    });
    KxDirCompare& compare = m_dialog->GetCompare();
    KxSyncTree* left = Tree(1);
    m_ui->focus(KxDirCompareDialog::kLeftTree);
    left->SelectItem(left->FindRow(compare.FindKey(QStringLiteral("sub/y.txt"))));
    const QString y = m_dir.path() + QStringLiteral("/L/sub/y.txt");
    // y.txt has no partner, so the right path is empty and the command that compares two files is
    // disabled. Selecting a.txt, which is on both sides, enables it.
    EXPECT_EQ(m_dialog->GetSelectedPath(2), QString()) << "a left-only file has no right path";
    EXPECT_FALSE(m_dialog->GetToolBar().FindButton(KxDirCompareDialog::kCompareFilesCommand)->isEnabled());
    m_ui->pressKey(Qt::Key_F4);
    m_ui->pressKey(Qt::Key_F4, Qt::ControlModifier); // needs both sides: nothing
    left->SelectItem(left->FindRow(compare.FindKey(QStringLiteral("a.txt"))));
    EXPECT_TRUE(m_dialog->GetToolBar().FindButton(KxDirCompareDialog::kCompareFilesCommand)->isEnabled());
    m_ui->pressKey(Qt::Key_F4, Qt::ControlModifier);
    // The earlier starter is put back before the ASSERT below can leave the test, because the
    // lambda refers to the local list.
    KxWinApp::SetStarter(previous);
    // Three key presses but two starts: Ctrl+F4 on y.txt did nothing.
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[0], (QStringList{QStringLiteral("TAVERO"), y}));
    EXPECT_EQ(started[1], (QStringList{QStringLiteral("TAVERO"), QStringLiteral("-c"), m_dir.path() + QStringLiteral("/L/a.txt"),
                                       m_dir.path() + QStringLiteral("/R/a.txt")}));
}

TEST_F(KxDirCompareDialogTest, FolderTipCountsVisibleFiles)
{
    Check(0, true);
    // On the left y.txt stays visible out of two files; on the right x.txt is the sole file and is
    // hidden, hence 0 out of 1.
    Check(6, false); // identical files hidden: x.txt
    const int sub = m_dialog->GetCompare().FindKey(QStringLiteral("sub/"));
    EXPECT_EQ(Tree(1)->FindRow(sub)->toolTip(0), QStringLiteral("1 visible (out of 2) files in the directory"));
    EXPECT_EQ(Tree(2)->FindRow(sub)->toolTip(0), QStringLiteral("0 visible (out of 1) files in the directory"));
}

TEST_F(KxDirCompareDialogTest, TheRowsOfTheThreeTreesLineUp)
{
    Check(0, true);
    ASSERT_EQ(Tree(3)->GetRootCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Item rectangles are relative to the viewport of their own tree. Equal tops and heights
        // keep a file on one line across the three trees; rows of different height would drift
        // apart further down.
        const QRect left = static_cast<QTreeWidget*>(Tree(1)->GetWidget())->visualItemRect(Tree(1)->GetRoot(i));
        for (int role = 2; role <= 3; ++role) {
            const QRect other = static_cast<QTreeWidget*>(Tree(role)->GetWidget())->visualItemRect(Tree(role)->GetRoot(i));
            EXPECT_EQ(other.top(), left.top()) << "row " << i << " of tree " << role;
            EXPECT_EQ(other.height(), left.height()) << "row " << i << " of tree " << role;
        }
    }
}

TEST_F(KxDirCompareDialogTest, TheOperationMenuOfARightOnlyFileOffersItsCodesAndShowsTheChoice)
{
    const int b = m_dialog->GetCompare().FindKey(QStringLiteral("b.txt"));
    ASSERT_GE(b, 0);
    kxw::test::ModalDriver modal;
    kxw::PopupMenuRecord shown;
    // The menu is copied for the checks below, and the returned value acts as the user's choice.
    // Commands are 31949 plus the code, so 31958 sets code 9.
    modal.onMenu([&shown](const kxw::PopupMenuRecord& menu) {
        shown = menu;
        return 31958; // delete right
    });
    auto* todo = static_cast<QTreeWidget*>(Tree(3)->GetWidget());
    kxw::Msg press;
    press.hwnd = Tree(3)->GetSafeHwnd();
    press.message = kxm::WM_RBUTTONDOWN;
    // The message carries a global position, so the centre of the row is converted from viewport
    // coordinates.
    press.pt = todo->viewport()->mapToGlobal(todo->visualItemRect(Tree(3)->FindRow(b)).center());
    // The menu opens and is answered inside this call, so its record and the new code can be
    // checked right after it.
    EXPECT_TRUE(m_dialog->PreTranslateMessage(press));
    EXPECT_EQ(shown.commands, (QList<int>{31951, 31952, 31954, 31956, 31958, 0, 31960}))
        << "on the right only: no copy or move to the right, no deleting on the left";
    EXPECT_EQ(shown.defaultCommand, 31954) << "copy to the left, the default of a right-only file";
    EXPECT_EQ(m_dialog->GetCompare().Entry(b).m_nOperation, 9);
    EXPECT_EQ(Tree(3)->FindRow(b)->toolTip(0), QStringLiteral("Delete files on the right"));
}

TEST(KxDirCompareDialogIdentical, IdenticalFoldersAreReportedAndTheDialogCloses)
{
    QTemporaryDir dir;
    kxtest::AppWithWindow app;
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("are identical"), 1);
    // The box comes from the posted command at opening and closes the dialog: the script leaves it alone
    // (a dialog that a script leaves open fails the test).
    modal.onModal(KxDirCompareDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.pumpPosted(); });
    // Both names lead to the same empty folder, so the comparison cannot find a difference.
    KxDirCompareDialog dialog(dir.path(), dir.path() + QStringLiteral("/."), nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 1);
}
