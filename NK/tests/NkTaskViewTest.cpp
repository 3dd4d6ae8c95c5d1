// The program launcher of the right column: the default buttons, the stored and the older settings, starts with
// the selected files as an argument list after a question, moves of buttons and groups, the context menu, drops
// and the keyboard focus.

#include "CMyAppDlg.h"
#include "KxBottomTabView.h"
#include "KxFileView.h"
#include "KxTaskView.h"
#include "NkTestSupport.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "files/KxZip.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using nktest::FrameTest;

namespace
{
// Fixture for the launcher board. Its settings come from KxUser.INI below root, so they are
// written before the frame opens. The cell numbers used throughout are row times ten plus column:
// 61 is row 6, column 1. A button takes one cell, a group a run of rows in one column, given by
// its top cell and its number of rows.
class NkTaskView : public FrameTest
{
protected:
    void TearDown() override
    {
        FrameTest::TearDown();
        // The editors are static and would outlive the test, along with what their lambdas
        // captured; empty functions take their place.
        KxTaskView::SetRecordEditor({});
        KxTaskView::SetTitleEditor({});
    }
    /// Opens the frame with the launcher on folder a, the settings given after the view type.
    KxTaskView& OpenLauncher(const QByteArray& settings = {})
    {
        QDir().mkpath(root + QStringLiteral("a"));
        // The given settings follow the VIEWTYPE line, so they have to begin with a section header
        // of their own. Without one their keys would land in [Kx_Splitter].
        nktest::WriteFile(root + QStringLiteral("usr/KxUser.INI"), "[Kx_Splitter]\r\nVIEWTYPE=3\r\n" + settings);
        CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a")});
        // ASSERT cannot be used in a function that returns a value, hence EXPECT.
        EXPECT_EQ(main.GetViewType(), 3);
        EXPECT_NE(main.GetTaskView(), nullptr);
        return *main.GetTaskView();
    }
    /// A shell script with the execute bit.
    QString Program(const QString& name)
    {
        // The prog folder is also where the default buttons look, so Program("ORTELA") makes the
        // default ORTELA button's program exist.
        const QString path = root + QStringLiteral("prog/") + name;
        nktest::WriteFile(path, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }
    void SelectInLeftPane(const QStringList& names)
    {
        // Works on the open frame, so OpenLauncher has to come first. A name that the pane does
        // not list is passed over without a failure.
        KxDirCore& core = *frame->GetFileView1()->GetDirSpace().GetDirCore();
        core.OnDeselectAll();
        for (const QString& name : names)
            for (int row = 0; row < core.GetItemCount(); ++row)
                if (core.GetItem(row)->FileName == name)
                    core.SetSelected(row, 1);
    }
    static QStringList Cells(const KxTaskView& view)
    {
        // Buttons come first as title@cell, then groups as title@cellxrows. "ORTELA@20" is a
        // button in row 2, column 0; "Main Programs@0x4" is a group covering the cells 0, 10, 20
        // and 30.
        QStringList cells;
        for (const KxMyButton& button : view.GetButtons())
            cells.append(button.title + u'@' + QString::number(button.cell));
        for (const KxMyGroup& group : view.GetGroups())
            cells.append(group.title + u'@' + QString::number(group.cell) + u'x' + QString::number(group.rows));
        return cells;
    }
};
} // namespace

TEST_F(NkTaskView, WithoutStoredButtonsTheMainProgramsGroupHoldsTaveroAndOrtela)
{
    KxTaskView& view = OpenLauncher();
    EXPECT_EQ(Cells(view), (QStringList{"TAVERO@10", "ORTELA@20", "Main Programs@0x4"}));
    EXPECT_EQ(view.GetButtons()[0].path, root + QStringLiteral("prog/TAVERO"));
    ASSERT_NE(view.GetButtons()[1].window, nullptr);
    EXPECT_EQ(view.GetButtons()[1].window->text(), QStringLiteral("ORTELA"));
    EXPECT_TRUE(view.GetButtons()[1].window->isVisible());
    ASSERT_NE(view.GetGroups()[0].window, nullptr);
    EXPECT_EQ(view.GetGroups()[0].window->title(), QStringLiteral("Main Programs"));
    // The group box frames both buttons.
    EXPECT_TRUE(view.GetGroups()[0].window->geometry().contains(view.GetButtons()[0].window->geometry()));
    EXPECT_TRUE(view.GetGroups()[0].window->geometry().contains(view.GetButtons()[1].window->geometry()));
    // Closing the frame writes the settings and ends the life of view, which is not used after
    // this.
    CloseFrame();
    const QString settings = UserSettings();
    EXPECT_TRUE(settings.contains(QStringLiteral("BUTTONS=2"))) << settings.toStdString();
    // The fields of a button's record are path, title, icon file, tip, cell and parameters. The
    // icon is empty here, hence the two bars in a row.
    const QString ortela = QStringLiteral("BUTTON2=") + root + QStringLiteral("prog/ORTELA|ORTELA||ORTELA Surveying|20|%");
    EXPECT_TRUE(settings.contains(ortela)) << settings.toStdString();
    EXPECT_TRUE(settings.contains(QStringLiteral("GROUP1=Main Programs|0|4"))) << settings.toStdString();
}

TEST_F(NkTaskView, TheSelectedFilesTakeThePlaceOfThePercentSignAsArgumentsAfterAQuestion)
{
    const QString tool = Program(QStringLiteral("tool.sh"));
    nktest::WriteFile(root + QStringLiteral("a/A.K"), "1");
    nktest::WriteFile(root + QStringLiteral("a/B.K"), "2");
    nktest::WriteFile(root + QStringLiteral("a/C.K"), "3");
    // The template "-x % -y" has the files in its middle, which shows that they replace the
    // percent sign where it stands and are not appended.
    KxTaskView& view = OpenLauncher("[MyAppDialog2]\r\nBUTTONS=1\r\nBUTTON1=" + tool.toUtf8()
                                    + "|Tool||A tool|5|-x % -y\r\nGROUPS=0\r\n");
    ASSERT_EQ(view.GetButtons().size(), 1u);
    SelectInLeftPane({QStringLiteral("A.K"), QStringLiteral("B.K")});
    // No answer is queued, so the question counts as closed without consent.
    view.GetButtons()[0].window->click(); // the question closed: nothing starts
    EXPECT_TRUE(started.isEmpty());
    ASSERT_EQ(app.feedback.Questions().size(), 1);
    EXPECT_TRUE(app.feedback.Messages()[0].contains(tool));
    // Queues the answer for the next question; 1 agrees to the start.
    app.feedback.AnswerNext(1);
    view.GetButtons()[0].window->click();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], (QStringList{tool, "-x", root + "a/A.K", root + "a/B.K", "-y"}));
    // The program also gets the pane's folder as its working folder. C.K, not selected, does not
    // appear among the arguments.
    EXPECT_EQ(QDir(QDir::currentPath()), QDir(root + QStringLiteral("a")));
}

TEST_F(NkTaskView, ArgumentTemplatesAreSplitBeforeTheFilesGoIn)
{
    const QStringList files = {QStringLiteral("/d/my file.K"), QStringLiteral("/d/it's \"x\".K")};
    // The blank and the quotation marks belong to the file names. Since the template is split
    // before the names go in, each name stays one argument.
    EXPECT_EQ(KxTaskView::BuildArguments(QStringLiteral("-x % -y"), files),
              (QStringList{"-x", "/d/my file.K", "/d/it's \"x\".K", "-y"}));
    // Without files the percent sign disappears altogether and leaves no empty argument behind.
    EXPECT_EQ(KxTaskView::BuildArguments(QStringLiteral("%"), {}), QStringList());
    // Quotation marks hold "--title=a b" together as one argument and are dropped themselves. The
    // semicolon is plain text, as no shell reads the list.
    EXPECT_EQ(KxTaskView::BuildArguments(QStringLiteral("\"--title=a b\" ; rm -rf %"), {QStringLiteral("/d/x")}),
              (QStringList{"--title=a b", ";", "rm", "-rf", "/d/x"}));
    // Inside a word the percent sign is replaced in place, so the file stays attached to its
    // option.
    EXPECT_EQ(KxTaskView::BuildArguments(QStringLiteral("--in=%"), {QStringLiteral("/d/x")}), QStringList{"--in=/d/x"});
}

TEST_F(NkTaskView, TheOrtelaButtonPassesOnlyProjectsAndDrawings)
{
    const QString ortela = Program(QStringLiteral("ORTELA"));
    nktest::WriteFile(root + QStringLiteral("a/A.KX"), "1");
    nktest::WriteFile(root + QStringLiteral("a/B.TXT"), "2");
    nktest::WriteFile(root + QStringLiteral("a/plan.m"), "3");
    KxTaskView& view = OpenLauncher();
    // All three files are selected, but B.TXT has to be filtered out by its ending before the
    // argument list is built.
    SelectInLeftPane({QStringLiteral("A.KX"), QStringLiteral("B.TXT"), QStringLiteral("plan.m")});
    app.feedback.AnswerNext(1);
    // Index 1 is ORTELA, the second of the default buttons.
    view.OnButton(1);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], (QStringList{ortela, root + "a/A.KX", root + "a/plan.m"}));
}

TEST_F(NkTaskView, AMissingProgramIsNotStarted)
{
    KxTaskView& view = OpenLauncher();
    view.OnButton(0); // TAVERO does not exist in the test installation
    EXPECT_TRUE(started.isEmpty());
    ASSERT_EQ(app.feedback.Questions().size(), 1);
    EXPECT_FALSE(app.feedback.Messages()[0].contains(QStringLiteral("Would you like to start")));
}

TEST_F(NkTaskView, GroupsAndButtonsMoveOnlyOntoFreeCellsOfOneColumn)
{
    // A covers the cells 1 to 31 with button X inside it at 11, B covers 61 to 81. The second
    // argument of MoveObject chooses a group (1) or a button (0), the third is the index, the last
    // the target cell.
    KxTaskView& view = OpenLauncher("[MyAppDialog2]\r\nBUTTONS=1\r\nBUTTON1=/x|X||X|11|%\r\nGROUPS=2\r\n"
                                    "GROUP1=A|1|4\r\nGROUP2=B|61|3\r\n");
    EXPECT_FALSE(view.MoveObject(KxTaskView::Moving, 1, 1, 21)); // top inside A
    EXPECT_FALSE(view.MoveObject(KxTaskView::Moving, 1, 1, 1));  // onto A's top
    EXPECT_FALSE(view.MoveObject(KxTaskView::SizingTop, 1, 1, 31)); // onto A's bottom
    EXPECT_FALSE(view.MoveObject(KxTaskView::SizingBottom, 1, 1, 92)); // another column
    // With its three rows B would reach from 281 to 301.
    EXPECT_FALSE(view.MoveObject(KxTaskView::Moving, 1, 1, 281)); // below the last row
    EXPECT_FALSE(view.MoveObject(KxTaskView::Moving, 0, 0, 1));  // a button onto a group's top row
    // Refused moves leave everything where it was.
    EXPECT_EQ(Cells(view), (QStringList{"X@11", "A@1x4", "B@61x3"}));
    // From here the moves build on one another. B goes to 41, 51 and 61, directly below A's bottom
    // row 31.
    EXPECT_TRUE(view.MoveObject(KxTaskView::Moving, 1, 1, 41));
    // The bottom moves from 61 to 91, so B now has the six rows 41 to 91.
    EXPECT_TRUE(view.MoveObject(KxTaskView::SizingBottom, 1, 1, 91));
    // A shrinks to 21 and 31, which frees cell 1. That is why the button move refused above
    // succeeds next.
    EXPECT_TRUE(view.MoveObject(KxTaskView::SizingTop, 1, 0, 21));
    EXPECT_TRUE(view.MoveObject(KxTaskView::Moving, 0, 0, 1));
    EXPECT_FALSE(view.MoveObject(KxTaskView::SizingBottom, 1, 1, 31)); // above its top: onto A's bottom
    // The top is dragged from 41 to 101, past the bottom at 91. The lower number becomes the top:
    // B runs from 91 to 101 and has two rows.
    EXPECT_TRUE(view.MoveObject(KxTaskView::SizingTop, 1, 1, 101));    // below its bottom: the two swap
    EXPECT_EQ(Cells(view), (QStringList{"X@1", "A@21x2", "B@91x2"}));
    // The windows have to follow the cells, not just the stored numbers.
    EXPECT_EQ(view.GetGroups()[1].window->x(), view.CellOrigin(91).x());
    EXPECT_EQ(view.GetButtons()[0].window->y(), view.CellOrigin(1).y());
}

TEST_F(NkTaskView, TheContextMenuOffersWhatTheCellAllows)
{
    KxTaskView& view = OpenLauncher();
    using T = KxTaskView;
    EXPECT_EQ(view.ContextCommands(55), (QList<int>{T::NewButton, T::NewGroup, T::ShowGrid}));
    // Cell 10 holds TAVERO and lies inside the group, so the commands of both are offered.
    EXPECT_EQ(view.ContextCommands(10), (QList<int>{T::RemoveButton, T::ButtonProperties, T::RemoveGroup,
                                                    T::GroupProperties, T::ShowGrid}));
    // 0 and 30 are the group's top and bottom row. Neither holds a button, yet no new button is
    // offered there, unlike at the free cell 55.
    EXPECT_EQ(view.ContextCommands(0), (QList<int>{T::RemoveGroup, T::GroupProperties, T::ShowGrid}));
    EXPECT_EQ(view.ContextCommands(30), (QList<int>{T::RemoveGroup, T::GroupProperties, T::ShowGrid}));
    view.RunCommand(T::ShowGrid, 55);
    EXPECT_EQ(view.IsGridShown(), 1);
}

TEST_F(NkTaskView, NewRemovedAndEditedObjectsAndTheGroupTitleBeforeABar)
{
    const QString tool = Program(QStringLiteral("tool.sh"));
    KxTaskView& view = OpenLauncher();
    KxTaskView::SetRecordEditor([](QString&) { return false; });
    // The new button exists before the editor opens; when the editor returns false it has to be
    // taken out again.
    view.RunCommand(KxTaskView::NewButton, 55); // cancelled: removed again
    EXPECT_EQ(view.GetButtons().size(), 2u);
    KxTaskView::SetRecordEditor([tool](QString& record) {
        // A new button's record is empty apart from its cell and the percent sign as parameters.
        EXPECT_EQ(record, QStringLiteral("||||55|%")) << record.toStdString();
        // The record ends in a bar, so the parameters are present but empty and no percent sign is
        // filled in. The cell 99 is there to be ignored.
        record = tool + QStringLiteral("|Tool|||99|");
        return true;
    });
    view.RunCommand(KxTaskView::NewButton, 55);
    ASSERT_EQ(view.GetButtons().size(), 3u);
    EXPECT_EQ(view.GetButtons()[2].cell, 55); // the cell is the button's, not the record's
    EXPECT_EQ(view.GetButtons()[2].parameters, QStringLiteral(""));
    EXPECT_EQ(view.GetButtons()[2].window->text(), QStringLiteral("Tool"));
    KxTaskView::SetTitleEditor([](QString& title) {
        // Bars also separate the fields of a stored group. Everything from the first bar on is cut
        // off, so 7 and 9 cannot end up as cell and rows.
        title = QStringLiteral("Survey|7|9");
        return true;
    });
    // Cell 20 holds a button; the group is found because its rows include that cell.
    view.RunCommand(KxTaskView::GroupProperties, 20);
    EXPECT_EQ(Cells(view).last(), QStringLiteral("Survey@0x4"));
    EXPECT_EQ(view.GetGroups()[0].window->title(), QStringLiteral("Survey"));
    view.RunCommand(KxTaskView::RemoveButton, 55); // the question closed
    EXPECT_EQ(view.GetButtons().size(), 3u);
    // Two answers are queued, one for each removal that follows.
    app.feedback.AnswerNext(1);
    app.feedback.AnswerNext(1);
    view.RunCommand(KxTaskView::RemoveButton, 55);
    // Removing the group leaves its buttons on the board.
    view.RunCommand(KxTaskView::RemoveGroup, 30);
    EXPECT_EQ(Cells(view), (QStringList{"TAVERO@10", "ORTELA@20"}));
    EXPECT_EQ(app.feedback.Messages().last(), QStringLiteral("Would you really like to remove the program group box?"));
    // view refers to a launcher that is gone after this switch, so the later checks fetch it anew
    // from the frame.
    frame->GetBottomTabView()->setCurrentIndex(2); // the launcher goes and saves its settings
    EXPECT_EQ(frame->GetTaskView(), nullptr);
    frame->GetBottomTabView()->setCurrentIndex(3);
    ASSERT_NE(frame->GetTaskView(), nullptr);
    // The stored state without groups is kept: the default group does not come back when the
    // launcher is opened again.
    EXPECT_EQ(Cells(*frame->GetTaskView()), (QStringList{"TAVERO@10", "ORTELA@20"}));
}

TEST_F(NkTaskView, ARecordWithPathAndTitleOnlyGetsThePercentSign)
{
    KxMyButton button;
    button.Parse(QStringLiteral("/opt/x/run|Run"));
    EXPECT_EQ(button.path, QStringLiteral("/opt/x/run"));
    EXPECT_EQ(button.title, QStringLiteral("Run"));
    // A missing parameter field means the percent sign. A field that is there but empty, as in the
    // next record, means no parameters at all.
    EXPECT_EQ(button.parameters, QStringLiteral("%"));
    // The same object is filled again, so the percent sign from the first record must not survive.
    // Format has to give back the same text, including the closing bar.
    button.Parse(QStringLiteral("/opt/x/run|Run|icon.bmp|Tip|37|"));
    EXPECT_EQ(button.parameters, QString());
    EXPECT_EQ(button.cell, 37);
    EXPECT_EQ(button.Format(), QStringLiteral("/opt/x/run|Run|icon.bmp|Tip|37|"));
}

TEST_F(NkTaskView, DroppedFilesStartAButtonsProgramOrBecomeANewButton)
{
    const QString tool = Program(QStringLiteral("tool.sh"));
    const QString other = Program(QStringLiteral("other.tool.sh"));
    nktest::WriteFile(root + QStringLiteral("a/notes.txt"), "x");
    KxTaskView& view = OpenLauncher("[MyAppDialog2]\r\nBUTTONS=1\r\nBUTTON1=" + tool.toUtf8()
                                    + "|Tool||Tool|5|-x %\r\nGROUPS=1\r\nGROUP1=G|1|3\r\n");
    const QString text = root + QStringLiteral("a/notes.txt");
    KxTaskView::SetRecordEditor([](QString&) { return true; });
    // Refused for the place, although a program is among the files; a group's top row takes no
    // button.
    EXPECT_EQ(view.DropFiles(1, {text, other}), 0); // a group's top row
    EXPECT_EQ(view.DropFiles(7, {text}), 0);        // no program among them
    // The text file is skipped and the program becomes the button, with its name up to the last
    // dot as title: other.tool.sh gives "other.tool".
    EXPECT_EQ(view.DropFiles(7, {text, other}), 1);
    ASSERT_EQ(view.GetButtons().size(), 2u);
    EXPECT_EQ(view.GetButtons()[1].path, other);
    EXPECT_EQ(view.GetButtons()[1].title, QStringLiteral("other.tool"));
    EXPECT_EQ(view.GetButtons()[1].cell, 7);
    EXPECT_EQ(view.GetButtons()[1].parameters, QStringLiteral("%"));
    app.feedback.AnswerNext(1);
    // Cell 5 already holds a button, so the dropped file goes to that button's program after the
    // usual question.
    EXPECT_EQ(view.DropFiles(5, {text}), 1);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], (QStringList{tool, text})); // the files alone, without the template
}

TEST_F(NkTaskView, TheFocusMovesBetweenButtons)
{
    // The buttons lie at 0, 2, 3, 32 and 12: three in row 0, and column 2 has further ones in rows
    // 1 and 3. The list order differs from the order on the board, so moves have to go by cell.
    KxTaskView& view = OpenLauncher("[MyAppDialog2]\r\nBUTTONS=5\r\nBUTTON1=/a|A||A|0|\r\nBUTTON2=/b|B||B|2|\r\n"
                                    "BUTTON3=/c|C||C|3|\r\nBUTTON4=/d|D||D|32|\r\nBUTTON5=/e|E||E|12|\r\nGROUPS=0\r\n");
    frame->activateWindow();
    // The search starts after the first cell, so the button at 0 is passed over and the one at 2
    // is reached.
    QTest::keyClick(&view, Qt::Key_Right); // from the board itself: from its first cell
    EXPECT_EQ(view.GetFocusCell(), 2);
    ASSERT_EQ(view.FocusButtonAt(0), 1);
    EXPECT_TRUE(view.GetButtons()[0].window->isDefault());
    EXPECT_EQ(view.GetFocusCell(), 0);
    QTest::keyClick(view.GetButtons()[0].window, Qt::Key_Right);
    EXPECT_EQ(view.GetFocusCell(), 2);
    // The default mark moves along with the focus and must not stay on the old button.
    EXPECT_FALSE(view.GetButtons()[0].window->isDefault());
    QTest::keyClick(view.GetButtons()[1].window, Qt::Key_Right); // column 3 lies beyond the right limit
    EXPECT_EQ(view.GetFocusCell(), 2);
    // Page Down goes to the last button of column 2, skipping the one at 12; Up then stops at 12,
    // and Page Up returns to 2.
    view.MoveFocus(Qt::Key_PageDown);
    EXPECT_EQ(view.GetFocusCell(), 32);
    view.MoveFocus(Qt::Key_Up);
    EXPECT_EQ(view.GetFocusCell(), 12);
    view.MoveFocus(Qt::Key_PageUp);
    EXPECT_EQ(view.GetFocusCell(), 2);
    view.MoveFocus(Qt::Key_Left);
    EXPECT_EQ(view.GetFocusCell(), 0);
    view.MoveFocus(Qt::Key_End);
    EXPECT_EQ(view.GetFocusCell(), 0); // no button at the last cell
}

TEST_F(NkTaskView, TheOlderSettingsBecomeButtonsOfTheSecondColumn)
{
    // The older records take column 1 from the top in the order found. MYAPP2 is absent and leaves
    // no gap, so MYAPP3 gets cell 11, and the 0 in its record is not used. The default buttons and
    // their group are still added.
    KxTaskView& view = OpenLauncher("[MyAppDialog]\r\nMYAPP1=/p/a|A\r\nMYAPP3=/p/b|B|||0|-v %\r\n");
    EXPECT_EQ(Cells(view), (QStringList{"TAVERO@10", "ORTELA@20", "A@1", "B@11", "Main Programs@0x4"}));
    EXPECT_EQ(view.GetButtons()[3].parameters, QStringLiteral("-v %"));
}

TEST_F(NkTaskView, EntriesOfAnArchiveStartAsReadOnlyCopies)
{
    const QString tool = Program(QStringLiteral("tool.sh"));
    nktest::WriteFile(root + QStringLiteral("src/list.K"), "P1 100.0 200.0\n");
    QDir().mkpath(root + QStringLiteral("a"));
    {
        // The inner block ends the archive object's life before the pane opens the same file.
        KxZip zip(root + QStringLiteral("a/job.zip"));
        ASSERT_EQ(zip.Pack(root + QStringLiteral("src"), {root + QStringLiteral("src/list.K")}, 5), 1);
    }
    KxTaskView& view = OpenLauncher("[MyAppDialog2]\r\nBUTTONS=1\r\nBUTTON1=" + tool.toUtf8()
                                    + "|Tool||Tool|5|-i %\r\nGROUPS=0\r\n");
    KxDirSpace& left = frame->GetFileView1()->GetDirSpace();
    left.SetFolder(root + QStringLiteral("a/job.zip"));
    ASSERT_NE(left.GetZipItem(), nullptr);
    SelectInLeftPane({QStringLiteral("list.K")});
    app.feedback.AnswerNext(1);
    view.OnButton(0);
    ASSERT_EQ(started.size(), 1);
    ASSERT_EQ(started[0].size(), 3);
    EXPECT_EQ(started[0].mid(0, 2), (QStringList{tool, "-i"}));
    const QString copy = started[0][2];
    // A path inside the archive would mean nothing to another program, so the entry has to be
    // unpacked and the copy's path passed on.
    EXPECT_NE(copy, root + QStringLiteral("a/job.zip/list.K"));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << copy.toStdString();
    EXPECT_EQ(file.readAll(), QByteArray("P1 100.0 200.0\n"));
    // The permission bit is checked rather than an attempt to write, which would succeed for root.
    EXPECT_FALSE(QFile::permissions(copy) & QFileDevice::WriteOwner); // root writes all the same
}

TEST_F(NkTaskView, ThePropertiesDialogAcceptsOnlyAnExistingProgram)
{
    const QString tool = Program(QStringLiteral("tool.sh"));
    nktest::WriteFile(root + QStringLiteral("a/notes.txt"), "x");
    // A record with only tip and cell filled. The empty icon field is shown as a text in the
    // dialog, but that text must not get into the record.
    CMyAppDlg dialog(QStringLiteral("|||x|42|%"));
    EXPECT_EQ(dialog.GetIconEdit()->text(), QStringLiteral("From Executable"));
    EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
    dialog.GetPathEdit()->setText(root + QStringLiteral("a/notes.txt"));
    dialog.GetTitleEdit()->setText(QStringLiteral("My|Tool"));
    // The button only needs path and title to be filled. Whether the path is a program is decided
    // in accept, which keeps the dialog open if not.
    EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
    dialog.accept(); // not a program
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(app.feedback.Messages().size(), 1);
    EXPECT_TRUE(app.feedback.Messages()[0].startsWith(QStringLiteral("Please enter an executable file name")));
    dialog.GetPathEdit()->setText(root + QStringLiteral("a/missing.sh"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0);
    dialog.GetPathEdit()->setText(tool);
    dialog.GetParametersEdit()->setText(QStringLiteral("-v %"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // A bar typed into a field would split the record: it is dropped.
    EXPECT_EQ(dialog.GetRecord(), tool + QStringLiteral("|MyTool||x|42|-v %|"));
    KxMyButton button;
    // The dialog's record has one more bar at its end than Format writes; Parse must not take it
    // into the parameters.
    button.Parse(dialog.GetRecord());
    EXPECT_EQ(button.parameters, QStringLiteral("-v %"));
    EXPECT_EQ(button.iconFile, QString());
}

TEST_F(NkTaskView, TheQuestionBeforeAStartNamesTheProgramAndTheNumberOfFiles)
{
    const QString tool = Program(QStringLiteral("tool.sh"));
    for (const QString& name : {QStringLiteral("A.K"), QStringLiteral("B.K"), QStringLiteral("C.K")})
        nktest::WriteFile(root + QStringLiteral("a/") + name, "1");
    KxTaskView& view = OpenLauncher("[MyAppDialog2]\r\nBUTTONS=1\r\nBUTTON1=" + tool.toUtf8()
                                    + "|Tool||A tool|5|%\r\nGROUPS=0\r\n");
    ASSERT_EQ(view.GetButtons().size(), 1u);
    SelectInLeftPane({QStringLiteral("A.K"), QStringLiteral("B.K"), QStringLiteral("C.K")});
    view.GetButtons()[0].window->click();
    ASSERT_EQ(app.feedback.Questions().size(), 1);
    // The number counts the selected files, 3 here, and the program appears with its full path.
    EXPECT_EQ(app.feedback.Messages()[0], QStringLiteral("Wollen Sie %1 mit 3 Datei(en) starten?").arg(tool));
    EXPECT_TRUE(started.isEmpty()) << "the question closed";
}
