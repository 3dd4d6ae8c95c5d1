// The editor view's commands: menu commands and their effect on the document, the key events handed to the
// recorder's hook while a macro is recorded (and only then), undo while recording, tab positions, the inserted file
// names, the menu entries' enabling and check marks from the view's update handlers, and the page pane.

#include "TaveroTestSupport.h"

#include "KxClipViewDialog.h"
#include "editor/ui/KxEditPrintPreview.h"
#include "editor/ui/KxLine2Dialog.h"
#include "editor/ui/KxLineBreakDialog.h"
#include "TaveroRecordHook.h"
#include "editor/KxEditBase.h"
#include "editor/KxRecordEvent.h"
#include "framework/CPrintParams.h"
#include "framework/ui/KxFontDialog.h"
#include "platform/KxIds.h"
#include "platform/KxPrinterService.h"
#include "print/ui/KxMyPrintDialog.h"
#include "print/ui/KxPrintDialog.h"
#include "utilities/KxTime.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontComboBox>
#include <QTest>

#include <utility>
#include <vector>

using taverotest::Root;
using taverotest::TestTavero;
using taverotest::TextOf;

namespace
{
/// A recorder that keeps what the views hand to it.
class FakeHook : public TaveroRecordHook
{
public:
    // Installs itself as the one hook all views share and takes itself out again on destruction.
    // Tests declare it after the opened program, so it is destroyed first and the views are never
    // left pointing at a dead recorder.
    FakeHook() { TaveroView::SetRecordHook(this); }
    ~FakeHook() override { TaveroView::SetRecordHook(nullptr); }
    void RecordKey(TaveroView&, int code, int parameter) override { keys.emplace_back(code, parameter); }
    void RecordTabStop(TaveroView&, std::int64_t column, int flag) override { tabs.emplace_back(column, flag); }
    // The recorder owns the event it is handed, so it is deleted here and only counted. A test
    // that wants to look into an event has to do so before the delete.
    void RecordEvent(TaveroView&, KxRecordEvent* event, int) override
    {
        delete event;
        ++events;
    }
    // Sums the three kinds of recorded steps: two keys, one tab position and one event give 4.
    // Taking a step back leaves the lists as they are, so the number never falls.
    int RecordedCount() const override { return int(keys.size() + tabs.size()) + events; }
    // Notes whether undo (false) or redo (true) was asked for and gives the preset answer. The
    // answer tells the view whether the step changed the text: 0 leaves the text alone, 1 lets the
    // view undo it.
    int TakeBackStep(TaveroView&, bool redo) override
    {
        takenBack.push_back(redo);
        return takeBackAnswer;
    }
    void ReturnToStepState(TaveroView&) override { ++returned; }
    void ViewClosing(TaveroView&) override { ++closing; }

    std::vector<std::pair<int, int>> keys;
    std::vector<std::pair<std::int64_t, int>> tabs;
    int events = 0;
    std::vector<bool> takenBack;
    int takeBackAnswer = 1;
    int returned = 0;
    int closing = 0;
};

using Keys = std::vector<std::pair<int, int>>;

/// The program with one file of the text open; its view.
struct Opened
{
    // The start is checked with EXPECT because the ASSERT macros return from the function and
    // cannot be used in a constructor. After a failed start the view may be null, which is why
    // some tests assert on it first.
    explicit Opened(const QByteArray& text) : app(root)
    {
        const QString path = root.WriteWork(QStringLiteral("a.txt"), text);
        EXPECT_TRUE(app.InitInstance({path}));
        view = app.GetActiveEditView();
        frame = app.GetMainFrameWnd();
    }
    // Must stay declared before the program, which is constructed from it. Members are destroyed
    // in reverse order, so the program also ends before its folder does.
    Root root;
    TestTavero app;
    TaveroView* view = nullptr;
    tavero::CMainFrame* frame = nullptr;
};
} // namespace

TEST(TaveroViewTest, TypingAndEditingKeysAreRecordedWithTheirCodesOnlyWhileRecording)
{
    Opened opened("xy\r\n");
    TaveroView* view = opened.view;
    ASSERT_NE(view, nullptr);
    FakeHook hook;
    // This letter goes into the text but not to the hook. It is the "b" at the start of the text
    // checked below.
    QTest::keyClick(view, Qt::Key_B);
    EXPECT_TRUE(hook.keys.empty()) << "nothing is handed over while not recording";
    view->m_bRecording = 1;
    QTest::keyClick(view, Qt::Key_A);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Backspace);
    QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClick(view, Qt::Key_Home, Qt::ShiftModifier);
    // One entry for each of the five keys pressed while recording, in that order. Only the typed
    // letter carries a parameter, the character code 97 of "a"; the others carry 0.
    EXPECT_EQ(hook.keys, (Keys{{20, 97}, {15, 0}, {21, 0}, {24, 0}, {43, 0}}));
    // Traced from "xy": B and A give "baxy", Right steps over the x, Backspace deletes it, and Tab
    // inserts between "ba" and "y". Without the Tab the text would be "bay" and a line end, 5
    // characters, so a size above 5 proves the insertion whether it is a tab character or blanks.
    const QString text = TextOf(*view->GetTaveroDoc());
    EXPECT_TRUE(text.startsWith(QStringLiteral("ba")) && text.endsWith(QStringLiteral("y\r\n")) && text.size() > 5)
        << "the steps ran before they were recorded: " << text.toStdString();
    // Cleared while the hook is still installed, because the hook is destroyed before the view and
    // the view reports to it when it closes while recording.
    view->m_bRecording = 0;
}

TEST(TaveroViewTest, TheInsertToggleIsRecordedOnlyBehindAFirstStepWithTheNewState)
{
    Opened opened("xy\r\n");
    TaveroView* view = opened.view;
    FakeHook hook;
    view->m_bRecording = 1;
    QTest::keyClick(view, Qt::Key_Insert);
    EXPECT_TRUE(hook.keys.empty()) << "Insert as the first step records nothing";
    QTest::keyClick(view, Qt::Key_A);
    // Read after the first Insert and the typed letter, so the comparison below covers the second
    // Insert alone.
    const unsigned before = view->EditParam(12);
    QTest::keyClick(view, Qt::Key_Insert);
    ASSERT_EQ(hook.keys.size(), 2u);
    // The parameter is the state after the toggle, not before it: it must equal what the view
    // answers now, and the next check shows that this differs from the earlier value.
    EXPECT_EQ(hook.keys[1], std::make_pair(1, int(view->EditParam(12))));
    EXPECT_NE(view->EditParam(12), before);
    view->m_bRecording = 0;
}

TEST(TaveroViewTest, MenuCommandsReachTheViewAndRecordTheStepOfTheirKey)
{
    Opened opened("one\r\ntwo\r\n");
    TaveroView* view = opened.view;
    FakeHook hook;
    view->m_bRecording = 1;
    // Cut needs this selection. As it covers both lines, the text is empty after the cut and
    // complete again after the paste.
    ASSERT_TRUE(opened.frame->RunCommand(30044)) << "Select All";
    ASSERT_TRUE(opened.frame->RunCommand(57635)) << "Cut";
    EXPECT_EQ(TextOf(*view->GetTaveroDoc()), QString());
    ASSERT_TRUE(opened.frame->RunCommand(57637)) << "Paste";
    EXPECT_EQ(TextOf(*view->GetTaveroDoc()), QStringLiteral("one\r\ntwo\r\n"));
    ASSERT_TRUE(opened.frame->RunCommand(30053)) << "Set / Remove Bookmark";
    EXPECT_EQ(hook.keys, (Keys{{36, 0}, {37, 0}, {25, 0}})) << "select all is no recorded step";
    view->m_bRecording = 0;
}

TEST(TaveroViewTest, TheInsertedFileNameDateAndTimeReplaceTheSelectionAndAreRecorded)
{
    Opened opened("abc\r\n");
    TaveroView* view = opened.view;
    FakeHook hook;
    view->m_bRecording = 1;
    // Selects the "b" of "abc", from column 1 to column 2. The name takes its place: "a" + "a.txt"
    // + "c" gives "aa.txtc", and the caret ends at 1 + 5 = 6.
    view->SetSel(0, 1, 0, 2, 1, 0);
    ASSERT_TRUE(opened.frame->RunCommand(30100));
    EXPECT_EQ(TextOf(*view->GetTaveroDoc()), QStringLiteral("aa.txtc\r\n"));
    std::int64_t column = 0;
    EXPECT_EQ(view->GetCurrentLine(&column), 0);
    EXPECT_EQ(column, 6) << "the caret stands behind the name";
    // Nothing is selected any more, so the date goes in at the caret, between the name and the
    // "c".
    ASSERT_TRUE(opened.frame->RunCommand(30102));
    EXPECT_EQ(TextOf(*view->GetTaveroDoc()),
              QStringLiteral("aa.txt") + KxTime().FormatDate() + QStringLiteral("c\r\n"));
    EXPECT_EQ(hook.keys, (Keys{{71, 0}, {29, 0}}));
    view->m_bRecording = 0;
}

TEST(TaveroViewTest, TheFileNameOfAnUntitledDocumentIsEmptyAndStillRecorded)
{
    // Set up by hand instead of with Opened, which always loads a file and so would give the
    // document a name.
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdNew));
    TaveroView* view = app.GetActiveEditView();
    ASSERT_NE(view, nullptr);
    FakeHook hook;
    view->m_bRecording = 1;
    ASSERT_TRUE(view->RunCommand(30100));
    EXPECT_EQ(TextOf(*view->GetTaveroDoc()), QString());
    // The step is recorded although it inserted nothing, unlike a page break on an empty text,
    // which leaves no step.
    EXPECT_EQ(hook.keys, (Keys{{71, 0}}));
    view->m_bRecording = 0;
}

TEST(TaveroViewTest, ATabPositionSetAndRemovedAtColumnTenRecordsTwoEventsWithFlagsZeroAndOne)
{
    Opened opened("0123456789abc\r\n");
    TaveroView* view = opened.view;
    FakeHook hook;
    view->m_bRecording = 1;
    // The caret column decides where the tab position goes, and the same column 10 comes back in
    // the recorded events.
    view->GotoLineCol(0, 10, 1, 1);
    ASSERT_TRUE(opened.frame->RunCommand(30086));
    EXPECT_EQ(view->GetTabStopCount(), 1);
    ASSERT_TRUE(opened.frame->RunCommand(30086));
    EXPECT_EQ(view->GetTabStopCount(), 0);
    // Sets the position once more so that the next command, 30087, has one to remove.
    ASSERT_TRUE(opened.frame->RunCommand(30086));
    ASSERT_TRUE(opened.frame->RunCommand(30087));
    EXPECT_EQ(view->GetTabStopCount(), 0);
    // The flag tells the cases apart: 0 for a position set, 1 for one removed by the same command,
    // 2 for the removal through 30087. The third entry is the position set again in between.
    EXPECT_EQ(hook.tabs, (std::vector<std::pair<std::int64_t, int>>{{10, 0}, {10, 1}, {10, 0}, {10, 2}}));
    view->m_bRecording = 0;
}

TEST(TaveroViewTest, UndoWhileRecordingUndoesTheTextOnlyWhenTheTakenBackStepChangedIt)
{
    Opened opened("x\r\n");
    TaveroView* view = opened.view;
    FakeHook hook;
    view->m_bRecording = 1;
    QTest::keyClick(view, Qt::Key_A);
    QTest::keyClick(view, Qt::Key_B);
    // The hook now says that the step taken back had not changed the text, so the view must leave
    // both typed letters in place.
    hook.takeBackAnswer = 0;
    ASSERT_TRUE(view->RunCommand(57643));
    EXPECT_EQ(TextOf(*view->GetTaveroDoc()), QStringLiteral("abx\r\n")) << "a step without text change";
    hook.takeBackAnswer = 1;
    ASSERT_TRUE(view->RunCommand(57643));
    // Only a change is demanded, not a certain text, so the test does not fix how many letters one
    // undo takes away. The redo below has to bring back "abx" in one go.
    EXPECT_NE(TextOf(*view->GetTaveroDoc()), QStringLiteral("abx\r\n"));
    EXPECT_EQ(hook.takenBack, (std::vector<bool>{false, false}));
    // The view returns to the state of the step after both undos, whether or not the text was
    // undone.
    EXPECT_EQ(hook.returned, 2);
    view->m_bRecording = 0;
    ASSERT_TRUE(view->RunCommand(57644));
    EXPECT_EQ(TextOf(*view->GetTaveroDoc()), QStringLiteral("abx\r\n")) << "redo without recording is the engine's";
    // Still 2: with recording off, the redo did not ask the hook.
    EXPECT_EQ(hook.takenBack.size(), 2u);
}

TEST(TaveroViewTest, MenuEntriesFollowTheViewsUpdateHandlers)
{
    Opened opened("");
    tavero::CMainFrame* frame = opened.frame;
    TaveroView* view = opened.view;
    // Brings the entries up to date with the empty text before their state is read. The same call
    // is repeated below after the text, the selection or a mode has changed.
    frame->UpdateCommands();
    for (unsigned id : {30043u, 30094u, 57607u, 30084u})
        EXPECT_FALSE(frame->FindAction(id)->isEnabled()) << id << " needs a text";
    // These entries do not depend on the text and are enabled even while it is empty.
    for (unsigned id : {30011u, 30130u, 30134u, 30100u})
        EXPECT_TRUE(frame->FindAction(id)->isEnabled()) << id;
    view->InsertText(QStringLiteral("a(b)c\r\n"));
    frame->UpdateCommands();
    // The first four are the entries that were disabled on the empty text; the inserted line is
    // what enables them.
    for (unsigned id : {30043u, 30094u, 57607u, 30084u, 30044u, 30061u, 30099u})
        EXPECT_TRUE(frame->FindAction(id)->isEnabled()) << id;
    EXPECT_FALSE(frame->FindAction(30097)->isEnabled()) << "leading zeros need a column selection";
    EXPECT_FALSE(frame->FindAction(30079)->isEnabled()) << "converting needs a column selection";
    EXPECT_TRUE(frame->FindAction(30085)->isEnabled()) << "packing works on the text";
    for (unsigned id : {57636u, 57641u, 30048u})
        EXPECT_TRUE(frame->FindAction(id)->isEnabled()) << id << " the find dialogs";
    ASSERT_TRUE(frame->RunCommand(57636));
    EXPECT_NE(view->m_pFindDlg, nullptr) << "Find... opens the find dialog";
    ASSERT_TRUE(frame->RunCommand(57636));
    EXPECT_EQ(view->m_pFindDlg, nullptr) << "and closes it again";
    EXPECT_FALSE(frame->FindAction(57635)->isEnabled()) << "Cut without a selection";
    EXPECT_FALSE(frame->FindAction(30071)->isEnabled()) << "no marked line";
    // Cut needs the selection to become enabled, and the line mark command that follows is run on
    // it, which enables 30071 as well.
    view->OnSelectAll();
    ASSERT_TRUE(frame->RunCommand(30066)) << "Line Mark On / Off";
    frame->UpdateCommands();
    EXPECT_TRUE(frame->FindAction(57635)->isEnabled());
    EXPECT_TRUE(frame->FindAction(30071)->isEnabled());

    EXPECT_FALSE(frame->FindAction(30084)->isChecked());
    ASSERT_TRUE(frame->RunCommand(30084));
    frame->UpdateCommands();
    EXPECT_TRUE(frame->GetColumnMode()) << "the column mode goes back to the frame";
    EXPECT_TRUE(frame->FindAction(30084)->isChecked());
    // The same command switches the mode off again, so the checks below run without column mode.
    ASSERT_TRUE(frame->RunCommand(30084));
    EXPECT_FALSE(frame->GetColumnMode());

    // The start value is kept because the check mark is expected to be its opposite, whichever it
    // is. Running the command a second time at the end puts the parameter back as it was.
    const bool eol = view->EditParam(3) != 0;
    ASSERT_TRUE(frame->RunCommand(30133));
    frame->UpdateCommands();
    EXPECT_EQ(frame->FindAction(30133)->isChecked(), !eol);
    ASSERT_TRUE(frame->RunCommand(30133));
}

TEST(TaveroViewTest, ThePrintConfigurationsShowTheirStoredNames)
{
    Opened opened("a\r\n");
    opened.frame->UpdateCommands();
    // The expected names are loaded at run time, so the test holds for whatever names are stored.
    // The first and the eighth configuration are checked, and the shortcut of the eighth ends in
    // its number.
    EXPECT_EQ(opened.frame->FindAction(30014)->text(), CPrintParams::LoadCfgName(1) + QStringLiteral("..."));
    EXPECT_EQ(opened.frame->FindAction(30033)->text(), CPrintParams::LoadCfgName(8) + QStringLiteral("..."));
    EXPECT_EQ(opened.frame->FindAction(30033)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+8")));
}

TEST(TaveroViewTest, APageBreakOnAnEmptyTextDoesNothingAndIsNotRecorded)
{
    Opened opened("");
    TaveroView* view = opened.view;
    FakeHook hook;
    view->m_bRecording = 1;
    // The command reports false on the empty text, and the list checked at the end shows that no
    // step was handed over for it.
    EXPECT_FALSE(view->RunCommand(30094));
    view->InsertText(QStringLiteral("a"));
    EXPECT_TRUE(view->RunCommand(30094));
    // Character 12 is the form feed, so exactly one page break is in the text. The direct
    // InsertText call leaves no step of its own, which is why the list below holds only the page
    // break.
    EXPECT_EQ(TextOf(*view->GetTaveroDoc()).count(QChar(12)), 1);
    EXPECT_EQ(hook.keys, (Keys{{57, 0}}));
    view->m_bRecording = 0;
}

TEST(TaveroViewTest, AFormFeedInLineZeroBeginsPageTwoOnlyLeftOfThePointer)
{
    Opened opened(QByteArray("ab\fcd\r\n") + QByteArray("x\r\n").repeated(30));
    TaveroView* view = opened.view;
    // The table of form feeds has to be built from the loaded text before pages are asked for.
    view->GetBase()->BuildFFTable();
    EXPECT_EQ(view->PageAt(0, 4, 10, 12), 2) << "right of the form feed";
    EXPECT_EQ(view->PageAt(0, 1, 10, 12), 1) << "left of it";
    EXPECT_EQ(view->PageAt(9, 0, 10, 12), 2);
    EXPECT_EQ(view->PageAt(10, 0, 10, 12), 3) << "the first page's length, then the following pages'";
    EXPECT_EQ(view->PageAt(22, 0, 10, 12), 4);
    EXPECT_EQ(view->PagePaneText(), QStringLiteral("Page:               ")) << "no printer lays the pages out";
}

TEST(TaveroViewTest, ThePagePaneNamesThePageOfTheLineUnderThePointerFromThePrintersLayout)
{
    Root root;
    auto backend = std::make_unique<kxw::PdfPrinterBackend>();
    backend->AddPrinter(kxw::FakePrinter(QStringLiteral("Fake A4 600"), 600, QPageSize::A4, true,
                                         root.Work() + QStringLiteral("druck.pdf")));
    // Takes over the backend and must be in place before the program is built. Being declared
    // earlier, it also outlives the program.
    kxw::PrinterService::Scoped printers(std::move(backend));
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({root.WriteWork(QStringLiteral("a.txt"), QByteArray("x\r\n").repeated(400))}));
    TaveroView* view = app.GetActiveEditView();
    ASSERT_EQ(app.SetPrinterName(QStringLiteral("Fake A4 600")), 1);
    app.m_bPrinterChanged = 0;
    // Parameter 28 switches the page breaks on and off. Its value is kept here and written back at
    // the end of the test.
    const unsigned shown = view->EditParam(28);
    view->StoreEditParam(28, 1);
    view->GetBase()->BuildFFTable();

    // Puts the pointer just inside the margins, on the first visible line. Changing the top line
    // below is then enough to choose the line under the pointer, without moving the mouse.
    QCursor::setPos(view->mapToGlobal(QPoint(view->m_LeftMargin + 2, view->m_TopMargin + 1)));
    EXPECT_EQ(view->PagePaneText(), QStringLiteral("Page 1"));
    int columns = 0, first = 0, following = 0;
    KxEditCore::int64 firstPage = 0, lastPage = 0;
    // Supplies the line counts of the first and the following pages from the printer's layout, so
    // the cases below are derived from them and not fixed.
    view->CalcPrintPageExtent(view->ClientBottom(), &columns, &firstPage, &lastPage, &first, &following);
    // An A4 page at 600 dpi in 9 points holds 60 to 80 lines and about 80 characters.
    ASSERT_GT(first, 50);
    ASSERT_GT(following, 50);
    EXPECT_GT(columns, 60);
    const struct
    {
        int line;
        const char* pane;
    } cases[] = {{0, "Page 1"}, {first - 1, "Page 1"}, {first, "Page 2"}, {first + following - 1, "Page 2"},
                 {first + following, "Page 3"}, {first + 3 * following + 5, "Page 5"}};
    for (const auto& c : cases) {
        view->m_TopLine = c.line;
        EXPECT_EQ(view->PagePaneText(), QString::fromLatin1(c.pane)) << c.line;
    }
    view->StoreEditParam(28, 0);
    EXPECT_EQ(view->PagePaneText(), QStringLiteral("Page:               ")) << "page breaks hidden";
    view->StoreEditParam(28, shown);
}

TEST(TaveroViewTest, ReinvokeSelectionFromTheMenuOrByCtrlRSelectsTheDroppedSelectionAgain)
{
    for (const bool byKey : {false, true}) {
        // Opened anew for each of the two ways, so the second pass cannot find a selection left
        // behind by the first.
        Opened opened("alpha\r\nbravo\r\ncharlie\r\ndelta\r\n");
        TaveroView* view = opened.view;
        ASSERT_NE(view, nullptr);
        view->SetSel(1, 2, 2, 4, 1, 1);
        QTest::keyClick(view, Qt::Key_Down); // the caret moves on and the selection is dropped
        // Makes sure the selection is really gone; otherwise the comparison below would pass
        // without the command doing anything.
        ASSERT_EQ(view->GetSelFlags(), 0u);
        if (byKey)
            QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
        else
            ASSERT_TRUE(opened.frame->RunCommand(30045)) << "Reinvoke Selection";
        KxEditCore::int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
        view->GetSel(&line1, &column1, &line2, &column2);
        EXPECT_EQ(std::vector<KxEditCore::int64>({line1, column1, line2, column2}),
                  std::vector<KxEditCore::int64>({1, 2, 2, 4}))
            << (byKey ? "Ctrl+R" : "menu");
    }
}

TEST(TaveroViewTest, ContextMenuCommandsAreRecordedAsTheSameCommandsFromTheMenu)
{
    Opened opened("ab\r\n");
    TaveroView* view = opened.view;
    FakeHook hook;
    view->m_bRecording = 1;
    // Places the caret behind "ab". The context command then deletes the character left of it and
    // records code 21, the same as the Backspace key.
    view->GotoLineCol(0, 2, 1, 1);
    EXPECT_EQ(view->RunContextCommand(1801), 1);
    EXPECT_EQ(TextOf(*view->GetTaveroDoc()), QStringLiteral("a\r\n"));
    EXPECT_EQ(hook.keys, (Keys{{21, 0}}));
    view->m_bRecording = 0;
}

TEST(TaveroViewTest, AViewClosingWhileItRecordsStopsTheRecording)
{
    Opened opened("ab\r\n");
    FakeHook hook;
    opened.view->m_bRecording = 1;
    // The flag is not cleared afterwards as in the other tests: the command closes the view, and
    // its pointer is not used again.
    ASSERT_TRUE(opened.frame->RunCommand(tavero::kCmdClose));
    EXPECT_EQ(hook.closing, 1);
}

TEST(TaveroViewTest, TheFontDialogStartsWithTheViewsBoldFlagAndStoresSizeAndBoldAsEditorParameters)
{
    Opened opened("a\r\n");
    TaveroView* view = opened.view;
    view->m_FontBold = 1;
    view->m_FontSize = 14;
    // Starts with a value that is neither checked nor unchecked, so the 1 expected below also
    // proves that the dialog was shown.
    int shownBold = -1;
    kxw::test::ModalDriver modal;
    // Registered before the command is run, because a modal dialog does not return until it is
    // closed and could not be answered from the lines after it.
    modal.onModal(KxFontDialog::kTemplateId, [&](kxw::test::UiProbe& dialog) {
        shownBold = dialog.check(2604);
        dialog.click(IDOK);
    });
    ASSERT_TRUE(opened.frame->RunCommand(30136));
    EXPECT_EQ(shownBold, 1);
    EXPECT_EQ(view->EditParam(31), 1u);
    // Compared with the size the view holds after OK, not with the 14 set above, so the check is
    // that the view and its stored parameter agree.
    EXPECT_EQ(view->EditParam(30), unsigned(view->m_FontSize));
    EXPECT_EQ(opened.frame->GetFontBox()->currentFont().family(), QFont(view->m_FontName).family());
}

TEST(TaveroViewTest, EmptyingTheClipboardInTheViewerIsRecordedAsItsStep)
{
    Opened opened("a\r\n");
    FakeHook hook;
    opened.view->m_bRecording = 1;
    // Gives the viewer something to empty; with an empty clipboard the check below would prove
    // nothing.
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    kxw::test::ModalDriver modal;
    modal.onModal(KxClipViewDialog::kTemplateId,
                  [](kxw::test::UiProbe& dialog) { dialog.click(KxClipViewDialog::kEmptyId); });
    ASSERT_TRUE(opened.frame->RunCommand(tavero::kCmdClipboard));
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(hook.keys, (Keys{{66, 0}}));
    opened.view->m_bRecording = 0;
}

TEST(TaveroViewTest, TheLineMenuOpensTheLineBreakAndLinePairTools)
{
    Opened opened("a;b\r\n");
    EXPECT_TRUE(opened.frame->IsCommandEnabled(30068));
    EXPECT_TRUE(opened.frame->IsCommandEnabled(30065));
    kxw::test::ModalDriver modal;
    // Breaks the line at the semicolon and drops the character itself: "a;b" becomes the two lines
    // "a" and "b".
    modal.onModal(KxLineBreakDialog::kTemplateId, [](kxw::test::UiProbe& dialog) {
        dialog.select(KxLineBreakDialog::kTaskId, 1);
        dialog.type(KxLineBreakDialog::kCharId, QStringLiteral(";"));
        dialog.click(IDOK);
    });
    modal.onModal(KxLine2Dialog::kTemplateId, [](kxw::test::UiProbe& dialog) { dialog.click(IDCANCEL); });
    ASSERT_TRUE(opened.frame->RunCommand(30068)) << "Manipulate";
    EXPECT_EQ(TextOf(*opened.view->GetTaveroDoc()), QStringLiteral("a\r\nb\r\n"));
    ASSERT_TRUE(opened.frame->RunCommand(30065)) << "Compare Two Lines";
    // Counts both dialogs, which shows that the second command opened its own one although it was
    // cancelled and changed no text.
    EXPECT_EQ(modal.dialogs().size(), 2);
}

TEST(TaveroViewTest, PrintPreviewOfTheMenusShowsThePagesAndPrintsFromThePreview)
{
    Root root;
    const QString output = root.Work() + QStringLiteral("druck.pdf");
    auto backend = std::make_unique<kxw::PdfPrinterBackend>();
    backend->AddPrinter(kxw::FakePrinter(QStringLiteral("Fake A4 600"), 600, QPageSize::A4, true, output));
    kxw::PrinterService::Scoped printers(std::move(backend));
    TestTavero app(root);
    // The two form feeds divide the text into the three pages that the preview is expected to
    // count.
    ASSERT_TRUE(app.InitInstance({root.WriteWork(QStringLiteral("a.txt"), "Seite 1\r\n\fSeite 2\r\n\fSeite 3\r\n")}));
    tavero::CMainFrame* frame = app.GetMainFrameWnd();
    TaveroView* view = app.GetActiveEditView();
    ASSERT_EQ(app.SetPrinterName(QStringLiteral("Fake A4 600")), 1);
    app.m_bPrinterChanged = 0;
    CPrintParams setup;
    // Configuration 3 is stored with the fake printer before any command runs, because the second
    // half of the test prints through this stored set-up.
    setup.LoadINI(3);
    setup.m_strPrinter = QStringLiteral("Fake A4 600");
    setup.SaveINI();
    setup.ReleaseINI();

    frame->UpdateCommands();
    for (unsigned id : {57609u, 30025u, 30028u})
        EXPECT_TRUE(frame->FindAction(id)->isEnabled()) << id;
    kxw::test::ModalDriver modal;
    // File > Print Preview: the print sheet in preview mode, then the preview of the three pages, closed.
    modal.onModal(KxPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), "Druckvorschau");
        d.click(IDOK);
    });
    // Looks the preview up among the view's children at every call instead of keeping a pointer,
    // since each preview is a new window and the last check needs to see that none is left.
    const auto preview = [view] { return view->findChild<KxEditPrintPreview*>(); };
    modal.onModal(KxEditPrintPreview::kTemplateId, [&preview](kxw::test::UiProbe&) {
        // A failed ASSERT leaves only this handler, not the test, but it keeps the next lines from
        // using a null pointer.
        ASSERT_NE(preview(), nullptr);
        EXPECT_EQ(preview()->PageCount(), 3);
        preview()->reject();
    });
    ASSERT_TRUE(frame->RunCommand(57609));
    // Closing the preview must not print. This also makes sure that the file found at the end
    // comes from the second preview.
    EXPECT_FALSE(QFile::exists(output));

    // Ctrl+Shift+3: stored set-up 3 in preview mode; the preview's print prints it.
    modal.onModal(KxMyPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), "Druckvorschau - Konfiguration 3");
        d.click(IDOK);
    });
    modal.onModal(KxEditPrintPreview::kTemplateId, [&preview](kxw::test::UiProbe&) {
        for (QAction* action : preview()->findChildren<QAction*>())
            if (action->text() == QStringLiteral("&Drucken..."))
                action->trigger();
    });
    // The second handler for the same dialog: the first answers it in preview mode, this one when
    // the preview's print action opens it again. The captions tell the two apart.
    modal.onModal(KxMyPrintDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), "Drucken - Konfiguration 3");
        d.click(IDOK);
    });
    ASSERT_TRUE(frame->RunCommand(30028));
    EXPECT_TRUE(QFile::exists(output));
    EXPECT_EQ(preview(), nullptr);
}
