// Program starts of the file manager: double-clicks on files, the editor, the repeat guard and the comparison of
// two files. Every start is recorded as program and argument list.

#include "KxFileView.h"
#include "NkTestSupport.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirPaneWidget.h"

using nktest::FrameTest;

namespace
{
// Fixture for starts from the two panes. A test writes its files below root first, then opens the
// frame on their folders, then acts. The checks read started, where each entry is the program
// followed by its arguments, and opened, which takes the paths handed to the desktop.
class NkStarts : public FrameTest
{
protected:
    int RowOf(KxFileView& view, const QString& fileName)
    {
        KxDirCore& core = *view.GetDirSpace().GetDirCore();
        for (int row = 0; row < core.GetItemCount(); ++row)
            if (core.GetItem(row)->FileName == fileName)
                return row;
        // No such row: DoubleClick turns this into a test failure.
        return -1;
    }
    void DoubleClick(KxFileView& view, const QString& fileName)
    {
        const int row = RowOf(view, fileName);
        // A failed ASSERT leaves only this helper, not the calling test; it keeps Execute from
        // being called with row -1.
        ASSERT_GE(row, 0) << fileName.toStdString();
        view.GetPaneWidget()->Execute(row, 100);
    }
    void Select(KxFileView& view, const QStringList& fileNames)
    {
        KxDirCore& core = *view.GetDirSpace().GetDirCore();
        // Earlier selections are dropped first, so an empty list simply clears the pane.
        core.OnDeselectAll();
        for (const QString& name : fileNames)
            core.SetSelected(RowOf(view, name), 1);
    }
    CMainFrame& OpenOn(const QString& left, const QString& right)
    {
        // The folder name is joined directly to root, so root has to end in a slash: "a" becomes
        // "L=<root>a".
        return OpenFrame({QStringLiteral("L=") + root + left, QStringLiteral("R=") + root + right});
    }
};
} // namespace

TEST_F(NkStarts, FilesOfTheLaunchWithListGoToTheEditorAsOneArgument)
{
    // Blanks and quotation marks in the name would break a command line put together as text. The
    // whole path has to arrive as one list element.
    nktest::WriteFile(root + QStringLiteral("a/my \"field\" notes.LOG"), "x");
    nktest::WriteFile(root + QStringLiteral("b/other.txt"), "x");
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    DoubleClick(*main.GetFileView1(), QStringLiteral("my \"field\" notes.LOG"));
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], (QStringList{Editor(), root + QStringLiteral("a/my \"field\" notes.LOG")}));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(NkStarts, OtherDocumentsGoToTheDesktopAndToTheEditorWhenItCannotOpenThem)
{
    nktest::WriteFile(root + QStringLiteral("a/plan.pdf"), "%PDF");
    nktest::WriteFile(root + QStringLiteral("b/other.txt"), "x");
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    DoubleClick(*main.GetFileView1(), QStringLiteral("plan.pdf"));
    EXPECT_EQ(opened, QStringList{root + QStringLiteral("a/plan.pdf")});
    EXPECT_TRUE(started.isEmpty());
    // The clock counts in days, so this is ten seconds. It moves the second double-click on the
    // same file out of the three-second repeat guard, which would otherwise swallow it.
    now += 10.0 / 86400.0;
    // From here the desktop reports that it could not open the document, and the editor has to
    // step in with the same path.
    shellOpens = false;
    DoubleClick(*main.GetFileView1(), QStringLiteral("plan.pdf"));
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], (QStringList{Editor(), root + QStringLiteral("a/plan.pdf")}));
}

TEST_F(NkStarts, ProgramsAndShortcutTargetsStartWithTheirArgumentList)
{
    nktest::WriteFile(root + QStringLiteral("a/run.sh"), "#!/bin/sh\nexit 0\n");
    // The execute bit is added to the permissions the file already has; it marks run.sh as a
    // program rather than a document to be opened.
    QFile::setPermissions(root + QStringLiteral("a/run.sh"), QFile::permissions(root + QStringLiteral("a/run.sh"))
                                                                  | QFile::ExeOwner);
    // The Exec line has to be taken apart: "run.sh --job 7" is expected as the program and the two
    // arguments "--job" and "7", not as one string.
    nktest::WriteFile(root + QStringLiteral("a/start.desktop"),
                      ("[Desktop Entry]\nType=Application\nName=Start\nExec=" + root + "a/run.sh --job 7\n").toUtf8());
    nktest::WriteFile(root + QStringLiteral("b/other.txt"), "x");
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    DoubleClick(*main.GetFileView1(), QStringLiteral("run.sh"));
    now += 10.0 / 86400.0;
    DoubleClick(*main.GetFileView1(), QStringLiteral("start.desktop"));
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[0], QStringList{root + QStringLiteral("a/run.sh")});
    EXPECT_EQ(started[1], (QStringList{root + QStringLiteral("a/run.sh"), QStringLiteral("--job"), QStringLiteral("7")}));
}

TEST_F(NkStarts, GuardedStartsWithinThreeSecondsStartOnce)
{
    nktest::WriteFile(root + QStringLiteral("a/notes.LOG"), "x");
    nktest::WriteFile(root + QStringLiteral("b/other.txt"), "x");
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    const double second = 1.0 / 86400.0;
    // All times below are offsets from the first start: 0 s starts, 2 s is held back, 4 s starts
    // again. The refused attempt at 2 s must not restart the waiting time, or the one at 4 s, just
    // two seconds later, would be refused too.
    const double start = now;
    DoubleClick(*main.GetFileView1(), QStringLiteral("notes.LOG"));
    now = start + 2 * second;
    DoubleClick(*main.GetFileView1(), QStringLiteral("notes.LOG"));
    EXPECT_EQ(started.size(), 1);
    now = start + 4 * second;
    DoubleClick(*main.GetFileView1(), QStringLiteral("notes.LOG"));
    EXPECT_EQ(started.size(), 2);
    now = start + 5 * second;
    // Only one second after the last start, but the final argument 0 asks for no guard.
    main.ExecuteCommand(QStringLiteral("/bin/true"), {}, 0);
    EXPECT_EQ(started.size(), 3) << "an unguarded start goes through";
    // The clock still stands at 5 s, one second after notes.LOG last went to the editor. The call
    // reports success to its caller although nothing is opened again.
    EXPECT_EQ(main.ExecuteShell(root + QStringLiteral("a/notes.LOG")), 34) << "a second opening counts as done";
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(NkStarts, CtrlF4ComparesTwoFilesOfOnePaneOrOneOfEachPane)
{
    for (const char* name : {"a/one.txt", "a/two.txt", "a/three.txt", "b/one.txt"})
        nktest::WriteFile(root + QString::fromLatin1(name), name);
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    KxFileView& left = *main.GetFileView1();
    KxFileView& right = *main.GetFileView2();
    // The right pane is cleared explicitly, so that the two files can come only from the left,
    // active pane.
    Select(right, {});
    Select(left, {QStringLiteral("one.txt"), QStringLiteral("two.txt")});
    main.ActivateLeftView();
    main.UpdateCommandStates();
    EXPECT_TRUE(main.GetAction(33022)->isEnabled());
    main.OnCompareFile();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], (QStringList{Editor(), QStringLiteral("-c"), root + QStringLiteral("a/one.txt"),
                                       root + QStringLiteral("a/two.txt")}));

    now += 10.0 / 86400.0;
    Select(left, {QStringLiteral("one.txt"), QStringLiteral("two.txt"), QStringLiteral("three.txt")});
    main.UpdateCommandStates();
    EXPECT_FALSE(main.GetAction(33022)->isEnabled());
    // The handler is called directly, past the disabled action, so it has to check the number of
    // files itself.
    main.OnCompareFile();
    EXPECT_EQ(started.size(), 1) << "three selected files are not compared";

    // One file in each pane: the left one comes first in the argument list. The clock was already
    // moved on after the first comparison and nothing has started since.
    Select(left, {QStringLiteral("one.txt")});
    Select(right, {QStringLiteral("one.txt")});
    main.OnCompareFile();
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[1], (QStringList{Editor(), QStringLiteral("-c"), root + QStringLiteral("a/one.txt"),
                                       root + QStringLiteral("b/one.txt")}));
}

TEST_F(NkStarts, AFileIsNotComparedToItself)
{
    nktest::WriteFile(root + QStringLiteral("a/one.txt"), "1");
    // Both panes show the same folder, so one selected file in each gives the same path twice.
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("a"));
    Select(*main.GetFileView1(), {QStringLiteral("one.txt")});
    Select(*main.GetFileView2(), {QStringLiteral("one.txt")});
    main.OnCompareFile();
    EXPECT_TRUE(started.isEmpty());
    ASSERT_EQ(app.feedback.Messages().size(), 1);
    // Only the beginning and the end are compared; the part between them, which names the file's
    // place, is left open.
    EXPECT_TRUE(app.feedback.Messages()[0].startsWith(QStringLiteral("Unfortunately the file ")));
    EXPECT_TRUE(app.feedback.Messages()[0].endsWith(QStringLiteral("one.txt cannot be compared to itself.")));
}

TEST_F(NkStarts, TheCommandPromptStartsInTheActivePanesFolder)
{
    // The starts are recorded and not run, so the script needs no content beyond its first line;
    // it just has to be found as an executable file.
    nktest::WriteFile(root + QStringLiteral("bin/x-terminal-emulator"), "#!/bin/sh\n");
    QFile::setPermissions(root + QStringLiteral("bin/x-terminal-emulator"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The test's bin folder goes in front of the search path, so its terminal is found before one
    // installed on the machine.
    qputenv("PATH", (root + QStringLiteral("bin:")).toLocal8Bit() + path);
    QDir().mkpath(root + QStringLiteral("a"));
    QDir().mkpath(root + QStringLiteral("b"));
    CMainFrame& main = OpenOn(QStringLiteral("a"), QStringLiteral("b"));
    main.ActivateRightView();
    main.OnCommandPrompt();
    const QString current = QDir::currentPath();
    // The search path is restored before the first ASSERT, because a failing ASSERT leaves the
    // test at once and later tests would inherit the changed path.
    qputenv("PATH", path);
    ASSERT_EQ(started.size(), 1);
    // The terminal gets no arguments. The folder reaches it through the working folder, which has
    // to be the right pane's, as that one is active.
    EXPECT_EQ(started[0], QStringList{root + QStringLiteral("bin/x-terminal-emulator")});
    EXPECT_EQ(QDir(current), QDir(root + QStringLiteral("b")));
}

TEST_F(NkStarts, AProgramThatCannotBeStartedIsNamedInTheMessage)
{
    CMainFrame& main = OpenFrame();
    // This starter reports each start as failed, which is what brings up the message.
    KxWinApp::SetStarter([](const QString&, const QStringList&) { return false; });
    main.ExecuteCommand(QStringLiteral("/no/such/tool"), {}, 0);
    ASSERT_EQ(app.feedback.Messages().size(), 1);
    EXPECT_EQ(app.feedback.Messages()[0], QStringLiteral("Das Programm /no/such/tool konnte nicht gestartet werden."));
}
