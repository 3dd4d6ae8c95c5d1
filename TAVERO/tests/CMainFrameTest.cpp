// The editor's main frame: save all asking once about write protection, side by side at a third of the width minus
// 2, Escape in a view opening the File menu at "E&xit", Return in the find bar finding the next occurrence, the
// commands disabled with one document or until their parts come, the coupling that ends when too few documents are
// left, the show state of new child frames, the clipboard viewer, and files dropped on the frame.

#include "TaveroTestSupport.h"

#include "KxClipViewDialog.h"
#include "TaveroFindBox.h"
#include "TaveroTexts.h"
#include "TaveroView.h"
#include "editor/ui/KxEdiSetDlg3.h"
#include "editor/ui/KxEdiSetDlg7.h"
#include "editor/ui/KxEditSetDialog.h"
#include "files/KxFileAPI.h"
#include "files/ui/KxFileDlgList.h"
#include "framework/ui/KxStatusBar.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "utilities/KxFeedback.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <functional>

using taverotest::ReadBytes;
using taverotest::Root;
using taverotest::TestTavero;

namespace
{
/// Three files a, b and c opened in that order.
QStringList ThreeFiles(const Root& root)
{
    // The braces evaluate their elements from left to right, so the files are written in list
    // order. The tests rely on the indexes: 0 is a.txt, 1 is b.txt and 2 is c.txt.
    return {root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n"), root.WriteWork(QStringLiteral("b.txt"), "beta\r\n"),
            root.WriteWork(QStringLiteral("c.txt"), "gamma\r\n")};
}
} // namespace

// Sets up both special cases at once, a write-protected b.txt and a c.txt without a final line
// end, and expects a single question to settle them.
TEST(CMainFrameTest, SaveAllAsksOnceAboutTheWriteProtectionAndRemovesIt)
{
    Root root;
    QStringList files = ThreeFiles(root);
    // Writes c.txt a second time under the same name, before the application opens it.
    files[2] = root.WriteWork(QStringLiteral("c.txt"), "gamma"); // without a line end at its end
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance(files));
    for (int i = 0; i < 3; ++i)
        taverotest::TypeAtStart(*app.GetTextDoc(i), QStringLiteral("x"));
    // The protection is set after loading and typing, so b.txt was opened as a writable file and
    // the protection is first met while saving.
    KxFileAPI::SetReadOnly(files[1], 1, 0, KxFeedback::Silent());
    ASSERT_TRUE(KxFileAPI::IsReadOnly(files[1]));
    kxw::test::ModalDriver modal;
    // The part of the text before the first '|' is the question itself; it is filled with the
    // numbers 3, 1 and 1 and answered with 1. The answer must be registered before the command
    // runs, since the box opens inside RunCommand().
    modal.onBox(kxw::Format(tavero::Text(tavero::kSaveAllQuestion).section(QLatin1Char('|'), 0, 0), 3, 1, 1), 1);
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdSaveAll));
    EXPECT_EQ(modal.boxes().size(), 1) << "one question, none about the protection or the line end of a file";
    EXPECT_FALSE(KxFileAPI::IsReadOnly(files[1]));
    EXPECT_EQ(ReadBytes(files[0]), QByteArray("xalpha\r\n"));
    EXPECT_EQ(ReadBytes(files[1]), QByteArray("xbeta\r\n"));
    // The typed x is the only difference from the file as written: "gamma" becomes "xgamma", still
    // without "\r\n".
    EXPECT_EQ(ReadBytes(files[2]), QByteArray("xgamma")) << "no line end inserted";
    EXPECT_EQ(app.Titles(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
}

// Only a.txt is changed and only c.txt is protected, so the two checks after the command show
// separately that nothing was written and that no protection was removed.
TEST(CMainFrameTest, SaveAllCancelledSavesNothing)
{
    Root root;
    const QStringList files = ThreeFiles(root);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance(files));
    taverotest::TypeAtStart(*app.GetTextDoc(0), QStringLiteral("x"));
    KxFileAPI::SetReadOnly(files[2], 1, 0, KxFeedback::Silent());
    kxw::test::ModalDriver modal;
    // Matches on a part of the question, whose number 3 counts all open documents and not just the
    // changed one. The answer -2 stands for cancelling.
    modal.onBoxContaining(QStringLiteral("All (3) files will be saved"), -2);
    app.GetMainFrameWnd()->RunCommand(tavero::kCmdSaveAll);
    EXPECT_EQ(ReadBytes(files[0]), QByteArray("alpha\r\n"));
    EXPECT_TRUE(KxFileAPI::IsReadOnly(files[2]));
    // Lifts the protection so that the file is left writable. The checks above are EXPECT and not
    // ASSERT, so this line is reached even when one of them fails.
    KxFileAPI::SetReadOnly(files[2], 0, 0, KxFeedback::Silent());
}

// Asks for the same six commands with one and with two documents; the second document is the only
// thing that changes in between.
TEST(CMainFrameTest, CommandsOverSeveralDocumentsWaitForASecondOne)
{
    Root root;
    const QStringList files = ThreeFiles(root);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({files[0]}));
    tavero::CMainFrame* frame = app.GetMainFrameWnd();
    for (unsigned id : {tavero::kCmdSaveAll, tavero::kCmdCloseAll, tavero::kCmdCouple, tavero::kCmdSideBySide,
                        tavero::kCmdCompare, tavero::kCmdMerge})
        EXPECT_FALSE(frame->IsCommandEnabled(id)) << id;
    app.OpenTextFile(files[1]);
    for (unsigned id : {tavero::kCmdSaveAll, tavero::kCmdCloseAll, tavero::kCmdCouple, tavero::kCmdSideBySide,
                        tavero::kCmdCompare, tavero::kCmdMerge})
        EXPECT_TRUE(frame->IsCommandEnabled(id)) << id;
    EXPECT_FALSE(frame->IsCommandEnabled(tavero::kCmdEndCompare)) << "no comparison runs";
    for (unsigned id : {tavero::kCmdMacroAll, tavero::kCmdMacroLoad})
        EXPECT_TRUE(frame->IsCommandEnabled(id)) << id;
    for (unsigned id : {tavero::kCmdSettings, tavero::kCmdColors, tavero::kCmdExport, tavero::kCmdMouse})
        EXPECT_TRUE(frame->IsCommandEnabled(id)) << id;
    // IsCommandEnabled() gives the present answer at once, while the menu actions take it over in
    // UpdateCommands(). The actions are therefore read after this call.
    frame->UpdateCommands();
    EXPECT_FALSE(frame->FindAction(tavero::kCmdEndCompare)->isEnabled());
    EXPECT_TRUE(frame->FindAction(tavero::kCmdSaveAll)->isEnabled());
}

TEST(CMainFrameTest, SideBySidePutsTheActiveFrameLeftAndEachAtAThirdOfTheWidthMinusTwo)
{
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance(ThreeFiles(root)));
    QMdiArea* area = app.GetMainFrameWnd()->GetMdiArea();
    // Makes the second document active, so that the expected order 1, 0, 2 differs from the order
    // of opening and shows that the active frame goes first.
    area->setActiveSubWindow(app.SubWindow(1));
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdSideBySide));
    // Read after the command, so that the expected rectangles use the viewport in which the frames
    // were placed.
    const QSize client = area->viewport()->size();
    // The division drops the remainder before 2 is taken off. A viewport 800 wide gives 800 / 3 -
    // 2 = 264, with the left edges at 0, 264 and 528. The height is the viewport's less 30.
    const int width = client.width() / 3 - 2;
    EXPECT_EQ(app.SubWindow(1)->geometry(), QRect(0, 0, width, client.height() - 30)) << "the active one first";
    EXPECT_EQ(app.SubWindow(0)->geometry(), QRect(width, 0, width, client.height() - 30));
    EXPECT_EQ(app.SubWindow(2)->geometry(), QRect(2 * width, 0, width, client.height() - 30));
}

TEST(CMainFrameTest, EscapeInAViewOpensTheFileMenuAtExit)
{
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance(ThreeFiles(root)));
    QMainWindow* window = app.GetMainFrameWnd()->GetMainWindow();
    window->activateWindow();
    TaveroView* view = app.GetActiveEditView();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Escape);
    // The File menu is found by its place as the first entry of the menu bar, not by its text.
    QMenu* file = window->menuBar()->actions().first()->menu();
    ASSERT_NE(file->activeAction(), nullptr);
    EXPECT_EQ(file->activeAction()->text(), QStringLiteral("E&xit"));
    // The menu bar has to mark File too, as it would if the menu had been opened from the bar.
    EXPECT_EQ(window->menuBar()->activeAction(), window->menuBar()->actions().first());
    EXPECT_EQ(app.GetTextDocCount(), 3) << "nothing was closed";
    // Closes the popup, which would otherwise stay open beyond the checks and could take the keys
    // sent after them.
    file->close();
}

TEST(CMainFrameTest, ReturnInTheFindBarFindsTheNextOccurrenceAndKeepsTheBoxFocused)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "one\r\ntwo key\r\nthree\r\nkey four\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    QMainWindow* window = app.GetMainFrameWnd()->GetMainWindow();
    window->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // check at the end depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 2000));
    TaveroFindBox* box = app.GetMainFrameWnd()->GetFindBox();
    box->setFocus();
    box->lineEdit()->setText(QStringLiteral("key"));
    TaveroView* view = app.GetActiveEditView();
    // -1 is no valid position, so a call to GetSel() that fills in nothing cannot pass for a
    // match.
    std::int64_t line1 = -1, column1 = -1, line2 = -1, column2 = -1;
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    view->GetSel(&line1, &column1, &line2, &column2);
    // Lines and columns count from 0 and the end column is exclusive: in "two key" the match
    // starts at column 4 and ends at 4 + 3 = 7.
    EXPECT_EQ(QList<std::int64_t>({line1, column1, line2, column2}), QList<std::int64_t>({1, 4, 1, 7}));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    view->GetSel(&line1, &column1, &line2, &column2);
    EXPECT_EQ(QList<std::int64_t>({line1, column1, line2, column2}), QList<std::int64_t>({3, 0, 3, 3}));
    // The focus may sit on the combo box itself or on the line edit inside it, and both count as
    // the box.
    EXPECT_TRUE(box->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == box)
        << "the focus is back in the box";
    EXPECT_EQ(box->itemText(0), QStringLiteral("key")) << "the text went into the history";
}

TEST(CMainFrameTest, TheCouplingEndsWhenOneOfTwoDocumentsClosesAndStaysWithThree)
{
    // Each round has its own folder and application, so the coupling of the first round cannot
    // reach the second.
    for (const int documents : {2, 3}) {
        Root root;
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance(ThreeFiles(root).mid(0, documents)));
        tavero::CMainFrame* frame = app.GetMainFrameWnd();
        ASSERT_TRUE(frame->RunCommand(tavero::kCmdCouple));
        EXPECT_TRUE(frame->IsCoupled());
        // Closing the first document leaves one of two, too few to couple, or two of three, which
        // is enough for the coupling to go on.
        ASSERT_TRUE(app.GetTextTemplate()->OnCloseCommand(app.GetTextDoc(0)));
        EXPECT_EQ(frame->IsCoupled(), documents == 3) << documents;
    }
}

// Tests the choice twice, first as a plain function over a table and then through the file dialog,
// where several files load in one go.
TEST(CMainFrameTest, TheFirstActivationShowsAChildMaximisedAloneNormalWhileSeveralLoad)
{
    struct Case
    {
        bool first;
        bool multiLoad;
        int docs;
        int asked;
        int expected;
    };
    // Row one is a first document alone, shown maximised; row two is the same while several files
    // load, so normal. In the last two rows, with a second document or a later activation, the
    // requested state comes back unchanged, be it -1 or SW_SHOWNORMAL.
    const Case cases[] = {
        {true, false, 1, -1, kxm::SW_SHOWMAXIMIZED}, {true, true, 1, -1, kxm::SW_SHOWNORMAL},
        {true, false, 2, -1, -1},                    {false, false, 1, kxm::SW_SHOWNORMAL, kxm::SW_SHOWNORMAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChildFrame::ChooseShowState(c.first, c.multiLoad, c.docs, c.asked), c.expected);

    Root root;
    const QStringList files = ThreeFiles(root);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    kxw::test::ModalDriver modal;
    // The handler runs while OnFileOpen() has the dialog open, so it must be registered before
    // that call. It selects the three names in the list and confirms.
    modal.onModal(1130, [&](kxw::test::UiProbe& dialog) {
        dynamic_cast<KxFileDlgList*>(dialog.ctrl(1154))
            ->SelectNames({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
        dialog.click(IDOK);
    });
    app.OnFileOpen();
    ASSERT_EQ(app.Titles(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
    // A maximised child here would mean that the first file was treated as a document opened
    // alone, though two more were to follow.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(app.SubWindow(i)->isMaximized()) << i;
    EXPECT_EQ(app.GetLoadPane(), nullptr) << "the load pane goes when all are open";
}

TEST(CMainFrameTest, TheClipboardViewerDescribesATextOrAColumnBlock)
{
    QString shown;
    // The function returns the description and passes the text to display through the pointer; for
    // plain text that is the text itself.
    EXPECT_EQ(KxClipViewDialog::DescribeText(QStringLiteral("abc"), &shown),
              QStringLiteral("Text string: 3 characters in total"));
    EXPECT_EQ(shown, QStringLiteral("abc"));
    // A column block starts with a marker, the line count 00000002, the width 00004 and a null
    // character. The description takes 2 and 4 from this header, and the text shown begins after
    // the null character.
    const QString block = QStringLiteral("!#!COL!#!00000002 00004 ") + QChar(0) + QStringLiteral("abcd\r\nefgh\r\n");
    EXPECT_EQ(KxClipViewDialog::DescribeText(block, &shown),
              QStringLiteral("Column: 2 lines, each containing 4 characters"));
    EXPECT_EQ(shown, QStringLiteral("abcd\r\nefgh\r\n"));
}

TEST(CMainFrameTest, TheClipboardViewerShowsTheTextReadOnlyAndEmptiesTheClipboard)
{
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    // The clipboard belongs to the whole program and not to the application object, so each test
    // that needs a text puts its own there.
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    kxw::test::ModalDriver modal;
    modal.onModal(KxClipViewDialog::kTemplateId, [](kxw::test::UiProbe& dialog) {
        EXPECT_EQ(dialog.text(KxClipViewDialog::kInfoId), QStringLiteral("Text string: 3 characters in total"));
        dialog.click(KxClipViewDialog::kEmptyId);
    });
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdClipboard));
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    // With nothing left to show, the command that opened the viewer is disabled.
    EXPECT_FALSE(app.GetMainFrameWnd()->IsCommandEnabled(tavero::kCmdClipboard));
}

TEST(CMainFrameTest, TheFileMenuListsTheRecentFilesOfTheLastRunAndOpensThem)
{
    Root root;
    const QStringList files = ThreeFiles(root);
    {
        // The first run opens a.txt and then b.txt and has ended completely before the second
        // starts on the same root, so the list can reach the second run only through what was
        // stored.
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance({files[0]}));
        app.OpenTextFile(files[1]);
        EXPECT_EQ(app.GetMainFrameWnd()->GetMainWindow()->windowTitle(), QStringLiteral("TAVERO - [b.txt]"))
            << "the caption names the active maximised document";
        app.ExitInstance(0);
    }
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    QMenu* file = app.GetMainFrameWnd()->GetMainWindow()->menuBar()->actions().first()->menu();
    // Does by hand what opening the menu would do: the entries of the recent files are brought up
    // to date before the search for them.
    app.GetMainFrameWnd()->InitMenuPopup(file);
    QAction* recent = nullptr;
    // The first recent entry carries the id ID_FILE_MRU_FIRST and must be b.txt, the file opened
    // last.
    for (QAction* action : file->actions())
        if (action->data().toUInt() == uint(ID_FILE_MRU_FIRST))
            recent = action;
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->text().contains(QStringLiteral("b.txt"))) << recent->text().toStdString();
    // Raises the signal of the menu with the entry as its argument, as a choice by the user would,
    // without showing the menu.
    emit file->triggered(recent);
    EXPECT_EQ(app.Titles(), QStringList{QStringLiteral("b.txt")});
}

TEST(CMainFrameTest, TheStatusPanesFollowTheCaretOfTheActiveView)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "one\r\ntwo\r\nthree\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    tavero::CMainFrame* frame = app.GetMainFrameWnd();
    // Called directly before each reading, so that the pane texts belong to the present caret
    // position and the test does not wait for an idle update.
    frame->UpdateStatusPanes();
    const QString first = frame->GetStatusBar()->GetPaneText(3);
    EXPECT_FALSE(first.isEmpty());
    app.GetActiveEditView()->GotoLineCol(2, 1, 1, 1);
    frame->UpdateStatusPanes();
    // Compares with the earlier text instead of a fixed one, so the wording of the pane may change
    // without breaking the test.
    EXPECT_NE(frame->GetStatusBar()->GetPaneText(3), first) << "the line pane";
    EXPECT_FALSE(frame->GetStatusBar()->GetPaneText(6).isEmpty()) << "the insert mode pane";
}

TEST(CMainFrameTest, TheFontPickedInTheFontBarBecomesTheFontOfEveryView)
{
    Root root;
    const QStringList files = ThreeFiles(root);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({files[0], files[1]}));
    QFontComboBox* box = app.GetMainFrameWnd()->GetFontBox();
    // Picks index 1 when the box stands on 0 and index 0 otherwise, so that the choice is a real
    // change of font.
    const int other = box->currentIndex() == 0 ? 1 : 0;
    box->setCurrentIndex(other);
    const QString family = box->currentFont().family();
    // setCurrentIndex() does not emit activated(), which QComboBox keeps for choices made by the
    // user, so the signal is raised here.
    emit box->activated(other);
    QString stored;
    // With a string pointer, index 0 gives the name of the font. Without one, the same index gives
    // the number that switches full paths in the titles, so the two must not be mixed up.
    app.GetEditParam(0u, &stored);
    EXPECT_EQ(stored, family);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(app.GetTextDoc(i)->GetFirstEditView()->font().family(), family) << i;
}

TEST(CMainFrameTest, CoupledViewsFollowTheFirstVisibleLineOfTheActiveOne)
{
    Root root;
    QByteArray lines;
    for (int i = 0; i < 400; ++i)
        lines += "line " + QByteArray::number(i) + "\r\n";
    const QString a = root.WriteWork(QStringLiteral("a.txt"), lines);
    const QString b = root.WriteWork(QStringLiteral("b.txt"), lines);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a, b}));
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdSideBySide));
    TaveroView* active = app.GetActiveEditView();
    // b.txt was opened last and is active, so document 0 is the one that has to follow.
    TaveroView* other = app.GetTextDoc(0)->GetFirstEditView();
    ASSERT_NE(active, other);
    // Scrolls before the coupling, so the views stand at 40 and 0 and the command has a difference
    // to level out.
    active->LineScroll(40, 0, 0, 0);
    EXPECT_EQ(other->GetFirstVisibleLine(), 0) << "not coupled yet";
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdCouple));
    EXPECT_EQ(other->GetFirstVisibleLine(), active->GetFirstVisibleLine()) << "coupling follows at once";
    active->LineScroll(25, 0, 0, 0);
    QCoreApplication::processEvents(); // the view tells the frame by a posted message
    // 40 lines from before the coupling and 25 after it make 65, and the follower must reach the
    // same line, not just move by 25.
    EXPECT_EQ(active->GetFirstVisibleLine(), 65);
    EXPECT_EQ(other->GetFirstVisibleLine(), 65);
}

TEST(CMainFrameTest, TheClipboardViewerKeepsItsSize)
{
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    QSize first;
    kxw::test::ModalDriver modal;
    modal.onModal(KxClipViewDialog::kTemplateId, [&](kxw::test::UiProbe& dialog) {
        QWidget* window = dialog.window()->GetWidget();
        // Changes the size by 40 and 30, so that a viewer which simply opened at its default size
        // again would fail the comparison.
        window->resize(window->width() + 40, window->height() + 30);
        first = window->size();
        dialog.click(IDOK);
    });
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdClipboard));
    QSize second;
    // A second handler for the second opening; it only measures the window before closing it.
    modal.onModal(KxClipViewDialog::kTemplateId, [&](kxw::test::UiProbe& dialog) {
        second = dialog.window()->GetWidget()->size();
        dialog.click(IDOK);
    });
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdClipboard));
    EXPECT_EQ(second, first);
    // Leaves no text behind for the tests that run after this one in the same process.
    QApplication::clipboard()->clear();
}

TEST(CMainFrameTest, TheSettingsSheetGivesTheActiveViewItsTabStopsAndTheProgramItsBackupPeriod)
{
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({root.WriteWork(QStringLiteral("a.txt"), "a\tb\r\n")}));
    kxw::test::ModalDriver modal;
    modal.onModal(KxEditSetDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // The ASSERT lines in this handler leave only the lambda and not the test, and the sheet
        // would then not be confirmed by the click at the end. The checks after the command are
        // what tell whether the values arrived.
        auto* sheet = dynamic_cast<KxEditSetDialog*>(d.dialog());
        ASSERT_NE(sheet, nullptr);
        EXPECT_GE(sheet->GetPageIndex(&sheet->m_Page7), 0) << "the program's sheet keeps its backup page";
        // Each page is made the active one before anything is typed into its controls.
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_Page3));
        // The input mixes a semicolon, a comma and a blank as separators and must still give
        // exactly three stops.
        kxw::test::UiProbe(&sheet->m_Page3).type(KxEdiSetDlg3::kTabStopsId, QStringLiteral("5;9, 13"));
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_Page7));
        kxw::test::UiProbe(&sheet->m_Page7).type(KxEdiSetDlg7::kPeriodId, QStringLiteral("7"));
        d.click(IDOK);
    });
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdSettings));
    ASSERT_EQ(modal.dialogs().size(), 1);
    TaveroView* view = app.GetActiveEditView();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->GetTabStopCount(), 3);
    // The sheet counts columns from 1 and the view from 0: the first stop 5 is read back as 4 and
    // the third, 13, as 12.
    EXPECT_EQ(view->GetTabStop(0, 1), 4);
    EXPECT_EQ(view->GetTabStop(2, 1), 12);
    EXPECT_EQ(app.GetBackupPeriod(), 7);
}

TEST(CMainFrameTest, BackgroundColorationOpensTheRulesAndItsSwitchWaitsForATextWithStripes)
{
    Root root;
    const QStringList files = ThreeFiles(root);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({files[0]}));
    tavero::CMainFrame* frame = app.GetMainFrameWnd();
    KxEditBase& base = app.GetTextDoc(0)->GetBase();
    ASSERT_EQ(base.GetBkColorMethod(), nullptr) << "a.txt has no rules";
    EXPECT_FALSE(frame->IsCommandEnabled(tavero::kCmdBkShow));
    // One temporary colour is enough to enable the switch, although the text still has no
    // colouring rules.
    ASSERT_EQ(base.AddTempBkColor(3, 5, 255), 1);
    EXPECT_TRUE(frame->IsCommandEnabled(tavero::kCmdBkShow));
    // The switch is compared with the value found here, so the test holds whichever way it is set
    // at the start.
    const unsigned shown = app.GetEditParam(27);
    ASSERT_TRUE(frame->RunCommand(tavero::kCmdBkShow));
    EXPECT_EQ(app.GetEditParam(27), shown ? 0u : 1u);
    frame->UpdateCommands();
    EXPECT_EQ(frame->FindAction(tavero::kCmdBkShow)->isChecked(), !shown);

    kxw::test::ModalDriver modal;
    QString caption;
    // The caption is copied while the dialog is open, because the probe is valid only inside the
    // handler; Escape then leaves the list without changes.
    modal.onModal(3070, [&caption](kxw::test::UiProbe& dialog) {
        caption = dialog.caption();
        dialog.pressKey(Qt::Key_Escape);
    });
    ASSERT_TRUE(frame->RunCommand(tavero::kCmdBkColors));
    EXPECT_EQ(caption, QStringLiteral("Hintergrundfärbung definieren"));
    // Opening the list may turn the colouring on for a while, but after closing, parameter 27 must
    // be back at the value the switch gave it.
    EXPECT_EQ(app.GetEditParam(27), shown ? 0u : 1u) << "the list shows the rules only while it is open";
}

TEST(CMainFrameTest, FilesDroppedOnAViewOpenInTheirOrderAndAnOpenOneIsActivated)
{
    Root root;
    const QStringList files = ThreeFiles(root);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({files[0]}));
    QWidget* target = app.GetActiveEditView();
    ASSERT_NE(target, nullptr);
    // Plays a drop as Qt delivers it: a target that does not accept the entering drag gets no drop
    // event. sendEvent() returns after the event is handled, so the data may live on the stack.
    const auto drop = [target](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        return dropped.isAccepted();
    };
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://example.org/a.txt")), QUrl::fromLocalFile(root.Work())}))
        << "neither a remote file nor a folder is taken";
    EXPECT_EQ(app.GetTextDocCount(), 1);
    // Dropped as c.txt, then b.txt, against the alphabet, so the titles a, c, b show that the
    // order of the drop is kept and the files are not sorted.
    ASSERT_TRUE(drop({QUrl::fromLocalFile(files[2]), QUrl::fromLocalFile(files[1])}));
    EXPECT_EQ(app.Titles(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt"), QStringLiteral("b.txt")}));
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(1)), QStringLiteral("gamma\r\n"));
    // a.txt is open but not active, so a count that stays at 3 together with a change of the
    // active view shows that its own view was brought forward.
    ASSERT_TRUE(drop({QUrl::fromLocalFile(files[0])}));
    EXPECT_EQ(app.GetTextDocCount(), 3) << "an open file is not opened twice";
    EXPECT_EQ(app.GetActiveEditView(), app.GetTextDoc(0)->GetFirstEditView());
}

TEST(CMainFrameTest, TheHelpAndOptionsEntriesOpenTheProgramsNewsMailAndTimeFormatDialogs)
{
    Root root;
    const QStringList files = ThreeFiles(root);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({files[0]}));
    tavero::CMainFrame* frame = app.GetMainFrameWnd();
    // The tutorial and the remote entry are checked for being there and enabled, but they are not
    // run below.
    for (unsigned id : {tavero::kCmdTutorial, tavero::kCmdNews, tavero::kCmdFeedback, tavero::kCmdRemote,
                        tavero::kCmdTimeFormat}) {
        ASSERT_NE(frame->FindAction(id), nullptr) << id;
        EXPECT_TRUE(frame->IsCommandEnabled(id)) << id;
    }
    const struct
    {
        unsigned command;
        unsigned dialog;
    } opened[] = {{tavero::kCmdNews, 1620}, {tavero::kCmdFeedback, 2440}, {tavero::kCmdTimeFormat, 1050}};
    for (const auto& c : opened) {
        // A new driver for each command, so that a handler left over from one dialog cannot answer
        // the next.
        kxw::test::ModalDriver modal;
        bool shown = false;
        modal.onModal(c.dialog, [&shown](kxw::test::UiProbe& dialog) {
            shown = true;
            dialog.pressKey(Qt::Key_Escape);
        });
        ASSERT_TRUE(frame->RunCommand(c.command)) << c.command;
        // RunCommand() could succeed without a dialog, so the flag set in the handler is the proof
        // that the expected one opened.
        EXPECT_TRUE(shown) << c.command;
    }
}

TEST(CMainFrameTest, TheFrameRunsTheCommandsOfItsTableAndHandsAnyOtherToTheActiveView)
{
    // Two files, b.txt (opened last) active and changed to "xbeta" before each command.
    struct Case
    {
        const char* name;
        unsigned id;
        // The result expected from RunCommand(): true when the frame or the active view knows the
        // id, false when neither does.
        bool known;
        std::function<void(TestTavero& app, const QStringList& files)> check;
    };
    // Undo stands for the commands that the frame hands on: it takes back the typed x in the
    // active view. The unknown id must leave both the documents and the files as they were.
    const Case cases[] = {
        {"new", tavero::kCmdNew, true, [](TestTavero& app, const QStringList&) { EXPECT_EQ(app.GetTextDocCount(), 3); }},
        {"save", tavero::kCmdSave, true,
         [](TestTavero&, const QStringList& files) {
             EXPECT_EQ(ReadBytes(files[1]), QByteArray("xbeta\r\n"));
             EXPECT_EQ(ReadBytes(files[0]), QByteArray("alpha\r\n")) << "only the active document";
         }},
        {"full path", tavero::kCmdFullPath, true,
         [](TestTavero& app, const QStringList& files) {
             // The number at index 0 switches the full paths, and the titles then hold the whole
             // path of a.txt, although it is not the active document.
             EXPECT_EQ(app.GetEditParam(0u), 1u);
             EXPECT_TRUE(app.Titles().contains(files[0])) << app.Titles().join(u',').toStdString();
         }},
        {"undo, the view's", 57643, true,
         [](TestTavero& app, const QStringList&) {
             EXPECT_EQ(taverotest::TextOf(*app.GetActiveEditView()->GetTaveroDoc()), QStringLiteral("beta\r\n"));
         }},
        {"unknown", 12345, false,
         [](TestTavero& app, const QStringList& files) {
             EXPECT_EQ(app.GetTextDocCount(), 2);
             // The typed x is still only in the document, so the file on the disk shows the old
             // text.
             EXPECT_EQ(ReadBytes(files[1]), QByteArray("beta\r\n"));
         }},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to each failure message, which otherwise would not tell the
        // rounds of the loop apart.
        SCOPED_TRACE(c.name);
        Root root;
        const QStringList files{root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n"),
                                root.WriteWork(QStringLiteral("b.txt"), "beta\r\n")};
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance(files));
        TaveroView* active = app.GetActiveEditView();
        ASSERT_NE(active, nullptr);
        // All cases count on b.txt being the active document, so a different one stops the test
        // before any command runs.
        ASSERT_EQ(active->GetTaveroDoc()->GetPathName(), files[1]);
        taverotest::TypeAtStart(*active->GetTaveroDoc(), QStringLiteral("x"));
        EXPECT_EQ(app.GetMainFrameWnd()->RunCommand(c.id), c.known);
        c.check(app, files);
        // Takes back the switch that the "full path" case turns on, so that it does not stay set
        // when the round ends.
        app.SetEditParam(0u, 0u);
    }
}
