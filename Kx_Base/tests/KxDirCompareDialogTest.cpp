// The directory comparison dialog on small temporary trees: the top level at opening, sub-folders on
// request, the coupled trees, the view options that depend on each other and the operation images.

#include "dirview/compare/KxDirCompOperations.h"
#include "dirview/compare/ui/KxDirCompareDialog.h"
#include "dirview/compare/ui/KxSyncTree.h"
#include "framework/ui/KxWinApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class KxDirCompareDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* path : {"L/a.txt", "L/sub/x.txt", "L/sub/y.txt", "R/a.txt", "R/b.txt", "R/sub/x.txt"})
            Write(QString::fromLatin1(path));
        m_dialog = std::make_unique<KxDirCompareDialog>(m_dir.path() + QStringLiteral("/L"), m_dir.path() + QStringLiteral("/R"), nullptr);
        QApplication::processEvents(); // the comparison of the top level at opening
    }

    void Write(const QString& relative)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1");
    }

    void Check(int item, bool on)
    {
        m_dialog->GetViewList()->item(item)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<KxDirCompareDialog> m_dialog;
};

TEST_F(KxDirCompareDialogTest, OpensOnTheTopLevelAndScansSubFoldersOnRequest)
{
    EXPECT_EQ(m_dialog->GetTree(1)->topLevelItemCount(), 2) << "a.txt and b.txt, no folders";
    EXPECT_EQ(m_dialog->GetViewList()->item(0)->checkState(), Qt::Unchecked);
    Check(0, true);
    ASSERT_EQ(m_dialog->GetTree(1)->topLevelItemCount(), 3) << "the folder first, then the files";
    QTreeWidgetItem* folder = m_dialog->GetTree(1)->topLevelItem(0);
    EXPECT_EQ(folder->text(0), QStringLiteral("sub"));
    EXPECT_EQ(folder->childCount(), 2);
    EXPECT_EQ(m_dialog->GetTree(2)->topLevelItem(2)->text(0), QStringLiteral("b.txt"));
    EXPECT_EQ(m_dialog->GetTree(1)->topLevelItem(2)->text(0), QString()) << "no left partner: an empty row";
    for (int role = 1; role <= 3; ++role)
        EXPECT_EQ(m_dialog->GetTree(role)->topLevelItem(0)->childCount(), 2);
}

TEST_F(KxDirCompareDialogTest, TreesFollowEachOther)
{
    Check(0, true);
    m_dialog->GetTree(1)->topLevelItem(0)->setExpanded(true);
    EXPECT_TRUE(m_dialog->GetTree(2)->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(m_dialog->GetTree(3)->topLevelItem(0)->isExpanded());
    m_dialog->GetTree(3)->topLevelItem(0)->setExpanded(false);
    EXPECT_FALSE(m_dialog->GetTree(1)->topLevelItem(0)->isExpanded());
    m_dialog->GetTree(2)->setCurrentItem(m_dialog->GetTree(2)->topLevelItem(2));
    EXPECT_EQ(m_dialog->GetTree(1)->currentItem(), m_dialog->GetTree(1)->topLevelItem(2));
    EXPECT_EQ(m_dialog->GetTree(3)->currentItem(), m_dialog->GetTree(3)->topLevelItem(2));
}

TEST_F(KxDirCompareDialogTest, FilesWithPartnerGovernsItsKinds)
{
    Check(2, false);
    for (int item = 3; item <= 6; ++item)
        EXPECT_EQ(m_dialog->GetViewList()->item(item)->checkState(), Qt::Unchecked) << item;
    EXPECT_EQ(m_dialog->GetTree(1)->topLevelItemCount(), 1) << "only the right-only b.txt";
    Check(6, true);
    EXPECT_EQ(m_dialog->GetViewList()->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(m_dialog->GetTree(1)->topLevelItemCount(), 2);
}

TEST_F(KxDirCompareDialogTest, OperationRowsCarryTheCodeText)
{
    Check(0, true);
    KxDirCompare& compare = m_dialog->GetCompare();
    const int b = compare.FindKey(QStringLiteral("b.txt"));
    ASSERT_GE(b, 0);
    EXPECT_EQ(m_dialog->GetTree(3)->FindRow(b)->toolTip(0), QStringLiteral("Copy files to the left"));
    const int sub = compare.FindKey(QStringLiteral("sub/"));
    EXPECT_EQ(m_dialog->GetTree(3)->FindRow(sub)->toolTip(0), QStringLiteral("Copy files to the right"))
        << "y.txt goes right, x.txt is identical";
}

TEST_F(KxDirCompareDialogTest, ReturnInTheRightTreeExpandsAFolderInAllThree)
{
    Check(0, true);
    KxSyncTree* right = m_dialog->GetTree(2);
    right->setCurrentItem(right->topLevelItem(0));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(right, &press);
    for (int role = 1; role <= 3; ++role)
        EXPECT_TRUE(m_dialog->GetTree(role)->topLevelItem(0)->isExpanded()) << role;
    EXPECT_EQ(m_dialog->GetActiveSide(), 2);
}

TEST_F(KxDirCompareDialogTest, EditorGetsTheFilesOfTheSelectedEntryAsArguments)
{
    Check(0, true);
    QList<QStringList> started;
    const KxWinApp::Starter previous = KxWinApp::SetStarter([&started](const QString& program, const QStringList& arguments) {
        started.append(QStringList{QFileInfo(program).fileName()} + arguments);
        return true;
    });
    KxDirCompare& compare = m_dialog->GetCompare();
    KxSyncTree* left = m_dialog->GetTree(1);
    left->setCurrentItem(left->FindRow(compare.FindKey(QStringLiteral("sub/y.txt"))));
    const QString y = m_dir.path() + QStringLiteral("/L/sub/y.txt");
    EXPECT_EQ(m_dialog->GetSelectedPath(2), QString()) << "a left-only file has no right path";
    m_dialog->OnEditFile();
    m_dialog->OnCompareFiles(); // needs both sides: nothing
    left->setCurrentItem(left->FindRow(compare.FindKey(QStringLiteral("a.txt"))));
    m_dialog->OnCompareFiles();
    KxWinApp::SetStarter(previous);
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[0], (QStringList{QStringLiteral("TAVERO"), y}));
    EXPECT_EQ(started[1], (QStringList{QStringLiteral("TAVERO"), QStringLiteral("-c"), m_dir.path() + QStringLiteral("/L/a.txt"),
                                       m_dir.path() + QStringLiteral("/R/a.txt")}));
}

TEST_F(KxDirCompareDialogTest, FolderTipCountsVisibleFiles)
{
    Check(0, true);
    Check(6, false); // identical files hidden: x.txt
    const int sub = m_dialog->GetCompare().FindKey(QStringLiteral("sub/"));
    EXPECT_EQ(m_dialog->GetTree(1)->FindRow(sub)->toolTip(0), QStringLiteral("1 visible (out of 2) files in the directory"));
    EXPECT_EQ(m_dialog->GetTree(2)->FindRow(sub)->toolTip(0), QStringLiteral("0 visible (out of 1) files in the directory"));
}
