// The file manager's start: the command line's start folders and files, and the stored view of the right column.

#include "KxFileView.h"
#include "NkTestSupport.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirSpace.h"

using nktest::FrameTest;

namespace
{
class NkStartup : public FrameTest
{
};
} // namespace

TEST_F(NkStartup, RightStartFileIsSelectedWhateverTheStoredViewType)
{
    for (const char* viewType : {"3", "7", "0"}) {
        nktest::WriteFile(root + QStringLiteral("usr/KxUser.INI"),
                          QByteArray("[Kx_Splitter]\r\nVIEWTYPE=") + viewType + "\r\n");
        nktest::WriteFile(root + QStringLiteral("a/one.txt"), "1");
        nktest::WriteFile(root + QStringLiteral("b/x.txt"), "x");
        nktest::WriteFile(root + QStringLiteral("b/y.txt"), "y");
        CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a"),
                                      QStringLiteral("R=") + root + QStringLiteral("b/x.txt")});
        ASSERT_NE(main.GetFileView2(), nullptr);
        EXPECT_EQ(main.GetViewType(), 0) << viewType;
        EXPECT_EQ(QDir(main.GetFileView1()->GetPaneFolder(0)), QDir(root + QStringLiteral("a")));
        KxDirSpace& right = main.GetFileView2()->GetDirSpace();
        EXPECT_EQ(QDir(right.GetFolderName(0)), QDir(root + QStringLiteral("b")));
        QStringList selected;
        EXPECT_EQ(main.GetFileView2()->GetPaneSelection(selected), 1);
        EXPECT_EQ(selected, QStringList{root + QStringLiteral("b/x.txt")});
        CloseFrame();
    }
}

TEST_F(NkStartup, FoldersGivenOnTheCommandLineAreShownInThePanes)
{
    // Plain folders (the first for the left pane, the second for the right), "L=" and "R=" also with the flag
    // mark "-" or "/" that the suite's other programs take, and folders named relative to the working folder:
    // each pane shows its folder.
    nktest::WriteFile(root + QStringLiteral("a/one.txt"), "1");
    nktest::WriteFile(root + QStringLiteral("b/two.txt"), "2");
    QDir::setCurrent(root);
    const QStringList cases[] = {
        {root + QStringLiteral("a"), root + QStringLiteral("b")},
        {QStringLiteral("-L=") + root + QStringLiteral("a"), QStringLiteral("/R=") + root + QStringLiteral("b")},
        {QStringLiteral("L=a"), QStringLiteral("R=b/")},
        {QStringLiteral("a"), QStringLiteral("b")},
    };
    for (const QStringList& arguments : cases) {
        CMainFrame& main = OpenFrame(arguments);
        ASSERT_NE(main.GetFileView2(), nullptr) << arguments.join(u' ').toStdString();
        EXPECT_EQ(QDir(main.GetFileView1()->GetPaneFolder(0)).canonicalPath(),
                  QDir(root + QStringLiteral("a")).canonicalPath())
            << arguments.join(u' ').toStdString();
        EXPECT_EQ(QDir(main.GetFileView2()->GetPaneFolder(0)).canonicalPath(),
                  QDir(root + QStringLiteral("b")).canonicalPath())
            << arguments.join(u' ').toStdString();
        CloseFrame();
        QDir::setCurrent(root);
    }
}
