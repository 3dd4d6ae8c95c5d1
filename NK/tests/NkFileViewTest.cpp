// A file pane of the file manager: its summary in the status bar, the go-to-folder dialog, F4 and the settings
// it keeps.

#include "KxFileView.h"
#include "NkStatusBar.h"
#include "NkTestSupport.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirListCommands.h"
#include "dirview/ui/KxDirPaneWidget.h"

#include <QTest>
#include <QTreeView>

#include <utility>

using nktest::FrameTest;

namespace
{
// Fixture for tests that drive a single file pane through the main frame and read the outcome from
// the status bar, the pane or the recorded program starts.
class NkFileView : public FrameTest
{
protected:
    // Selects exactly the named items of the pane, despite its name. The previous selection is
    // cleared first, and a name that is not in the list is passed over without a failure. An empty
    // list therefore just deselects. The status bar is not checked here; the tests call
    // UpdateCounts before they read it.
    void SelectAll(KxFileView& view, const QStringList& names)
    {
        KxDirCore& core = *view.GetDirSpace().GetDirCore();
        core.OnDeselectAll();
        for (int row = 0; row < core.GetItemCount(); ++row)
            if (names.contains(core.GetItem(row)->FileName))
                core.SetSelected(row, 1);
    }
};
} // namespace

TEST_F(NkFileView, TheSummaryNamesTheSelectionOrTheFolder)
{
    // x.txt makes a/sub exist but does not count itself, so the left folder has three files and
    // one directory.
    for (const char* name : {"a/one.txt", "a/two.txt", "a/three.txt", "a/sub/x.txt"})
        nktest::WriteFile(root + QString::fromLatin1(name), "1234");
    QDir().mkpath(root + QStringLiteral("b/only"));
    CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a"),
                                  QStringLiteral("R=") + root + QStringLiteral("b")});
    KxFileView& left = *main.GetFileView1();
    SelectAll(left, {QStringLiteral("one.txt"), QStringLiteral("two.txt"), QStringLiteral("three.txt"),
                     QStringLiteral("sub")});
    left.UpdateCounts();
    const QString text = main.GetStatusBar()->GetPaneText(0);
    // The summary starts with a size whose wording is left open here; only the part behind it is
    // compared. The next check makes sure that something does stand in front of " in".
    EXPECT_TRUE(text.endsWith(QStringLiteral(" in 3 file(s) and 1 dir(s) selected"))) << text.toStdString();
    EXPECT_FALSE(text.startsWith(QStringLiteral(" in")));
    SelectAll(left, {QStringLiteral("sub")});
    left.UpdateCounts();
    // With folders alone selected there is no size and no " in", so the whole text can be
    // compared.
    EXPECT_EQ(main.GetStatusBar()->GetPaneText(0), QStringLiteral("1 dir(s) selected"));
    SelectAll(left, {QStringLiteral("two.txt")});
    left.UpdateCounts();
    EXPECT_TRUE(main.GetStatusBar()->GetPaneText(0).endsWith(QStringLiteral(" in 1 file(s) selected")));
    left.GetDirSpace().SetFileFilter(QStringLiteral("t*.txt"), 1);
    left.GetDirSpace().SetFilterActive(1);
    // The selection is made again after the filter has changed the list, so the check does not
    // depend on what a filter does to an existing selection.
    SelectAll(left, {QStringLiteral("two.txt")});
    left.UpdateCounts();
    const QString filtered = main.GetStatusBar()->GetPaneText(0);
    EXPECT_TRUE(filtered.endsWith(QStringLiteral(" in 1 file(s) selected  (File filter: t*.txt)"))) << filtered.toStdString();
    left.GetDirSpace().SetFilterActive(0);
    // Without a selection the summary describes the whole folder and the word "selected" is
    // missing. The filter note has to be gone too, as the text must end with the counts.
    SelectAll(left, {});
    left.UpdateCounts();
    EXPECT_TRUE(main.GetStatusBar()->GetPaneText(0).endsWith(QStringLiteral(" in 3 file(s) and 1 dir(s)")));
    main.GetFileView2()->UpdateCounts();
    EXPECT_EQ(main.GetStatusBar()->GetPaneText(1), QStringLiteral("1 dir(s)"));
}

TEST_F(NkFileView, GoToFolderAsksAgainUntilTheFolderExists)
{
    QDir().mkpath(root + QStringLiteral("a"));
    QDir().mkpath(root + QStringLiteral("target"));
    CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a")});
    QStringList answers = {root + QStringLiteral("missing"), root + QStringLiteral("target")};
    QStringList shown;
    // Takes the place of the dialog. The text arrives by reference, is recorded as shown and is
    // replaced by the next answer; true stands for OK. The first answer leads to the message and a
    // second question, the second one ends the loop. There are just two answers, so a third
    // question would find the list empty.
    KxFileView::SetFolderAsker([&](QString& folder) {
        shown.append(folder);
        folder = answers.takeFirst();
        return true;
    });
    EXPECT_EQ(main.GetFileView1()->GotoFolder(), 1);
    // The asker is shared by the whole class and the lambda refers to local variables, so it must
    // be taken out before this test returns.
    KxFileView::SetFolderAsker({});
    EXPECT_EQ(QDir(main.GetFileView1()->GetPaneFolder(0)), QDir(root + QStringLiteral("target")));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], root + QStringLiteral("missing")) << "the dialog comes again with the text entered";
    ASSERT_EQ(app.feedback.Messages().size(), 1);
    EXPECT_TRUE(app.feedback.Messages()[0].startsWith(QStringLiteral("The directory ") + root + QStringLiteral("missing does not exist!")));
}

TEST_F(NkFileView, F4StartsTheEditorWithTheFocusedFile)
{
    nktest::WriteFile(root + QStringLiteral("a/plan.DXF"), "0\nEOF\n");
    CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a/plan.DXF")});
    QTreeView* list = main.GetFileView1()->GetPaneWidget()->GetListView();
    main.activateWindow();
    // The key is sent to the list of the left pane, which shows plan.DXF because the command line
    // named the file and not just its folder.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F4);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], (QStringList{Editor(), root + QStringLiteral("a/plan.DXF")}));
}

TEST_F(NkFileView, ALastFolderOfAnEnvironmentVariableIsExpanded)
{
    QDir().mkpath(root + QStringLiteral("env folder"));
    // The variable is needed only while the frame opens and reads its last folder. It is removed
    // right afterwards so that later tests do not inherit it; the pane has resolved the path by
    // then.
    qputenv("NK_TEST_FOLDER", (root + QStringLiteral("env folder")).toLocal8Bit());
    nktest::WriteFile(root + QStringLiteral("usr/KxUser.INI"), "[KxFileView]\r\nLASTFOLDER=$NK_TEST_FOLDER\r\n");
    CMainFrame& main = OpenFrame();
    qunsetenv("NK_TEST_FOLDER");
    EXPECT_EQ(QDir(main.GetFileView1()->GetPaneFolder(0)), QDir(root + QStringLiteral("env folder")));
}

TEST_F(NkFileView, TheListMenusEditCommandStartsTheEditor)
{
    nktest::WriteFile(root + QStringLiteral("a/notes.LOG"), "log");
    CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a/notes.LOG")});
    // Runs the edit command by its number, without key or menu events, and expects the same start
    // as F4: the editor followed by the full path of the file.
    EXPECT_EQ(main.GetFileView1()->GetCommands()->RunCommand(2053), 1);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], (QStringList{Editor(), root + QStringLiteral("a/notes.LOG")}));
}

TEST_F(NkFileView, BackspaceGoesUpWithTheFolderLeftSelected)
{
    QDir().mkpath(root + QStringLiteral("a/sub"));
    nktest::WriteFile(root + QStringLiteral("a/first.txt"), "1");
    CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a/sub")});
    KxFileView& left = *main.GetFileView1();
    QTest::keyClick(left.GetPaneWidget()->GetListView(), Qt::Key_Backspace);
    EXPECT_EQ(left.GetDirSpace().GetFolderName(0), root + QStringLiteral("a/"));
    // first.txt gives the parent folder a second entry, so "sub" cannot be the answer merely
    // because nothing else is there.
    EXPECT_EQ(left.GetDirSpace().GetDirCore()->GetItemName(-1, 0), QStringLiteral("sub"));
}

TEST_F(NkFileView, APanesListStyleOutsideTheReportsStartsAsTheListWithoutGrid)
{
    // The panes are views, which offer no icon style: a stored icon style (0) or any other value outside the two
    // report styles starts as style 1; the left pane's style is given to both panes, the right one's to itself.
    const struct
    {
        const char* left;
        const char* right;
        int leftStyle, rightStyle;
    } cases[] = {{"0", "2", 1, 2}, {"2", "0", 2, 1}, {"7", "1", 1, 1}, {"2", "2", 2, 2}};
    // In the round {"7", "1"} the unknown 7 becomes 1 on the left, while the right pane keeps its
    // own 1; {"0", "2"} shows that a corrected left value does not override the right one.
    for (const auto& c : cases) {
        // The frame of the previous round is closed before the file is written, because closing a
        // frame stores settings and would overwrite the new values.
        CloseFrame();
        nktest::WriteFile(root + QStringLiteral("usr/KxUser.INI"),
                          QByteArray("[KxFileView]\r\nREPSTYLE=") + c.left + "\r\n[KxFileView2]\r\nREPSTYLE=" + c.right + "\r\n");
        CMainFrame& main = OpenFrame();
        for (const auto& [view, style] : {std::pair{main.GetFileView1(), c.leftStyle}, {main.GetFileView2(), c.rightStyle}}) {
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->GetDirSpace().GetListStyle(), style) << c.left << " " << c.right;
            EXPECT_EQ(view->GetDirSpace().GetDirCore()->GetIconsAllowed(), 0);
            // The list must also be the view on display, not just the style on record.
            EXPECT_EQ(view->GetPaneWidget()->GetShownView(), view->GetPaneWidget()->GetListView()) << c.left << " " << c.right;
        }
    }
}
