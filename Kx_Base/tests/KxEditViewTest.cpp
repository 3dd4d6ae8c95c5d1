// The editor view over a test document: the repaint that another view's change asks for, two views of one
// document in step after edits in either, the line-end switch, the replace-by-table message, the selection
// flags, and the macro bridge: events that replay a tool and go back in one undo step, the skipped event
// without its selection, the recording of a run, and a caret move that cannot be made.
#include "editor/ui/KxEditView.h"
#include "KxEditCoreWindowTest.h"
#include "editor/KxEditBase.h"
#include "editor/KxAutoInsertEvent.h"
#include "editor/KxBCharEvent.h"
#include "editor/KxColCalcEvent.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/KxLine2Event.h"
#include "editor/KxLineBreakEvent.h"
#include "editor/KxLineSelectEvent.h"
#include "editor/KxRecordEvent.h"
#include "editor/KxSortEvent.h"
#include "editor/KxTableRepEvent.h"
#include "editor/KxUmfEvent.h"
#include "editor/CUmformung.h"
#include "framework/KxDocument.h"
#include "platform/KxCmdUI.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QPaintEvent>
#include <QRegion>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
using int64 = std::int64_t;
using kxtest::EsLines;

/// The least text document: it holds the buffer its views show.
class TextDocument : public KxDocument
{
public:
    KxEditBase base;
};

/// A view that keeps the region of every paint and the events handed to the recorder.
class RecordingView : public KxEditView
{
public:
    using KxEditView::KxEditView;
    QRegion painted;
    std::vector<std::unique_ptr<KxRecordEvent>> recorded;

    void RecordEvent(KxRecordEvent* event, int flag) override
    {
        EXPECT_EQ(flag, 1);
        recorded.emplace_back(event);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted += event->region();
        KxEditView::paintEvent(event);
    }
};

class EditViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.Create(new QWidget);
        frame.GetWidget()->show();
        app.SetMainWnd(&frame);
        document.base.InitEdit();
        document.base.SetEOLType(13);
        for (int i = 0; i < 2; ++i) {
            views[i] = new RecordingView(&app);
            hosts[i].Create(views[i]);
            document.AddView(views[i]);
            views[i]->SetEditBase(&document.base);
        }
    }
    void TearDown() override
    {
        for (int i = 0; i < 2; ++i) {
            hosts[i].DestroyWindow();
            delete views[i];
        }
        app.SetMainWnd(nullptr);
    }

    /// Loads the text and prepares both views on it with `lines` visible lines.
    void Open(const std::u16string& text, int lines = 10)
    {
        if (!text.empty()) {
            ASSERT_EQ(document.base.AddText(text.data(), static_cast<int64>(text.size()), 1), 1);
        }
        for (RecordingView* view : views) {
            view->resize(400, 300);
            view->show();
            ASSERT_EQ(view->InitView(), 0);
            view->OnInitialUpdate();
            view->resize(view->m_LeftMargin + 80 * view->m_CharWidth, view->m_TopMargin + lines * view->m_LineHeight);
            view->OnSize(0, view->width(), view->height());
        }
        Settle();
    }
    /// Lets pending paints happen and forgets them.
    void Settle()
    {
        QCoreApplication::processEvents();
        for (RecordingView* view : views)
            view->painted = QRegion();
    }
    /// The rectangle of a visible line in a view, across the whole width.
    static QRect LineRect(const KxEditView& view, int64 line)
    {
        return QRect(0, static_cast<int>(view.m_TopMargin + (line - view.m_TopLine) * view.m_LineHeight),
                     view.ClientRight(), view.m_LineHeight);
    }
    std::u16string Text()
    {
        std::u16string text(static_cast<size_t>(document.base.CharsInDoc()), u'\0');
        document.base.GetText(0, text.data(), document.base.CharsInDoc());
        return text;
    }
    std::unique_ptr<KxRecordEvent> Parse(const QString& line)
    {
        int errors = 0;
        std::unique_ptr<KxRecordEvent> event = KxEditView::ParseRecordEvent(line, &errors, QString());
        EXPECT_TRUE(event) << line.toStdString();
        EXPECT_EQ(errors, 0);
        return event;
    }
    static QString Line(const char* keyword, const std::vector<QString>& fields)
    {
        QString line = QString::fromLatin1(keyword);
        for (const QString& field : fields)
            line += QChar(KxRecordEvent::kFieldSeparator) + field;
        return line;
    }

    kxw::RecordingBeep beep;
    KxWinApp app;
    kxw::Wnd frame;
    kxw::Wnd hosts[2];
    TextDocument document;
    RecordingView* views[2] = {nullptr, nullptr};
};

// ---- repainting between the views ------------------------------------------------------------------------

TEST_F(EditViewTest, ASingleLineHintRepaintsThatLineOnlyAndNothingOutsideTheWindow)
{
    Open(EsLines(100));
    RecordingView& view = *views[1];
    view.LineScroll(20, 0, 0, 1);
    ASSERT_EQ(view.m_TopLine, 20);
    Settle();

    view.OnUpdate(views[0], ~static_cast<long>(25), nullptr);
    EXPECT_EQ(view.painted, QRegion(LineRect(view, 25)));

    const int64 visible = (view.ClientBottom() - view.m_TopMargin) / view.m_LineHeight + 1;
    for (const int64 outside : {int64(19), int64(20) + visible, int64(99)}) {
        view.painted = QRegion();
        view.OnUpdate(views[0], ~static_cast<long>(outside), nullptr);
        EXPECT_TRUE(view.painted.isEmpty()) << outside;
    }
    EXPECT_EQ(view.m_TopLine, 20);
}

TEST_F(EditViewTest, AChangeFromALineRepaintsDownToTheBottomAndDeletionsAboveMoveTheFirstVisibleLineUp)
{
    Open(EsLines(100));
    RecordingView& view = *views[1];
    view.LineScroll(30, 0, 0, 1);
    Settle();

    // Five lines deleted from line 10 on, above the window: the window keeps showing the same text.
    ASSERT_EQ(document.base.SelReplace(10, 0, 15, 0, nullptr, 0, 1), 1);
    view.OnUpdate(views[0], 10, nullptr);
    EXPECT_EQ(view.m_TopLine, 25);
    EXPECT_EQ(view.GetViewLineCount(), 95);
    EXPECT_EQ(view.painted, QRegion(0, 0, view.ClientRight(), view.ClientBottom()));

    // A change inside the window repaints from its line to the bottom.
    view.painted = QRegion();
    view.OnUpdate(views[0], 28, nullptr);
    const int top = LineRect(view, 28).top();
    EXPECT_EQ(view.painted, QRegion(0, top, view.ClientRight(), view.ClientBottom() - top));

    // Below the window: nothing to paint, the count is still taken.
    view.painted = QRegion();
    ASSERT_EQ(document.base.SelReplace(90, 0, 91, 0, nullptr, 0, 1), 1);
    view.OnUpdate(views[0], 90, nullptr);
    EXPECT_TRUE(view.painted.isEmpty());
    EXPECT_EQ(view.GetViewLineCount(), 94);
    EXPECT_EQ(view.m_TopLine, 25);

    // Many lines deleted above: the first visible line stops at 0.
    ASSERT_EQ(document.base.SelReplace(1, 0, 80, 0, nullptr, 0, 1), 1);
    view.OnUpdate(views[0], 1, nullptr);
    EXPECT_EQ(view.m_TopLine, 0);
}

TEST_F(EditViewTest, TwoViewsOfOneDocumentStayInStepAfterEditsInEither)
{
    Open(EsLines(60));
    RecordingView& a = *views[0];
    RecordingView& b = *views[1];
    b.LineScroll(40, 0, 0, 1);
    Settle();

    // Lines deleted in the first view above the second one's window.
    ASSERT_EQ(a.GotoLineCol(3, 0, 1, 1), 1);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(a.OnEditCommand(1839), 1);
    EXPECT_EQ(document.base.LinesInDoc(), 56);
    EXPECT_EQ(b.GetViewLineCount(), 56);
    EXPECT_EQ(b.m_TopLine, 36);
    EXPECT_FALSE(b.painted.isEmpty());

    // A character typed in the second view repaints that line in the first one only.
    Settle();
    ASSERT_EQ(b.GotoLineCol(40, 0, 1, 1), 1);
    ASSERT_EQ(a.GotoLineCol(38, 0, 1, 1), 1);
    a.LineScroll(38 - a.m_TopLine, 0, 0, 1);
    Settle();
    b.Keys().OnChar(U'X', 1, KxEditKeys::kKeyboard);
    EXPECT_EQ(QString::fromUtf16(Text().data() + document.base.LineStart(40), 7), QStringLiteral("Xline 4"));
    EXPECT_EQ(a.painted, QRegion(LineRect(a, 40)));

    // A line inserted in the second view inside the first one's window.
    Settle();
    b.Keys().OnChar(U'\r', 1, KxEditKeys::kKeyboard);
    EXPECT_EQ(a.GetViewLineCount(), 57);
    EXPECT_EQ(a.m_TopLine, 38);
    const int top = LineRect(a, 40).top();
    EXPECT_TRUE(a.painted.contains(QRect(0, top, a.ClientRight(), a.ClientBottom() - top)));
}

TEST_F(EditViewTest, TheCaretOfTheOtherViewStaysOnItsTextWhenLinesAboveItGo)
{
    Open(EsLines(60));
    RecordingView& a = *views[0];
    RecordingView& b = *views[1];
    ASSERT_EQ(b.GotoLineCol(55, 2, 1, 1), 1);
    ASSERT_EQ(a.GotoLineCol(0, 0, 1, 1), 1);
    a.SetSel(0, 0, 40, 0, 1, 1);
    a.Keys().OnCharDelete();
    ASSERT_EQ(document.base.LinesInDoc(), 20);
    int64 column = 0;
    EXPECT_EQ(b.GetCurrentLine(&column), 15);
    EXPECT_EQ(column, 2);
    b.Keys().OnChar(U'X', 1, KxEditKeys::kKeyboard);
    EXPECT_EQ(QString::fromUtf16(Text().data() + document.base.LineStart(15), 8), QStringLiteral("liXne 55"));

    // Characters deleted behind the other view's caret on its line: the caret comes back to the line's end.
    ASSERT_EQ(b.GotoLineCol(15, 8, 1, 1), 1);
    a.SetSel(15, 1, 15, 8, 1, 1);
    a.Keys().OnCharDelete();
    EXPECT_EQ(b.GetCurrentLine(&column), 15);
    EXPECT_EQ(column, 1);
    b.Keys().OnChar(U'Y', 1, KxEditKeys::kKeyboard);
    EXPECT_EQ(QString::fromUtf16(Text().data() + document.base.LineStart(15), 2), QStringLiteral("lY"));
}

// ---- the view's own commands ----------------------------------------------------------------------------

TEST_F(EditViewTest, TheLineEndSwitchTogglesLineFeedAndItsTickFollows)
{
    Open(u"a\r\nb\r\nc");
    RecordingView& view = *views[0];
    kxw::TestCmdUI ui;
    view.OnUpdateUnixUI(&ui);
    EXPECT_EQ(ui.check, 0);

    view.OnViewUnix();
    EXPECT_EQ(document.base.GetEOLType(), 10);
    view.OnUpdateUnixUI(&ui);
    EXPECT_EQ(ui.check, 1);

    view.OnViewUnix();
    EXPECT_EQ(document.base.GetEOLType(), 13);
    view.OnUpdateUnixUI(&ui);
    EXPECT_EQ(ui.check, 0);
}

TEST_F(EditViewTest, AReplaceByTableMessageOfAForeignDialogIsRefused)
{
    Open(u"abc\r\n");
    RecordingView& view = *views[0];
    auto* own = new kxw::Wnd;
    kxw::Wnd foreign;
    view.m_pExtraDlg = own;

    EXPECT_EQ(view.OnEditReplTabDlg(1, &foreign), -1);
    EXPECT_EQ(view.OnEditReplTabDlg(0, &foreign), -1);
    EXPECT_EQ(view.OnEditReplTabDlg(0, nullptr), -1);
    EXPECT_EQ(view.m_pExtraDlg, own);

    // The view's own dialog closing: the view forgets it.
    EXPECT_EQ(view.OnEditReplTabDlg(0, own), 0);
    EXPECT_EQ(view.m_pExtraDlg, nullptr);
    delete own;
}

TEST_F(EditViewTest, SelectionFlagsEndAStreamSelectionInColumnZeroAtTheLineBefore)
{
    Open(EsLines(6));
    RecordingView& view = *views[0];
    view.SetSel(1, 2, 3, 0, 1, 1);
    KxEditCore::SelRecord record;
    EXPECT_EQ(view.GetSelFlags(&record), 1u);
    EXPECT_EQ(record.line1, 1);
    EXPECT_EQ(record.col1, 2);
    EXPECT_EQ(record.line2, 2);
    EXPECT_EQ(record.col2, document.base.LineLength(2, 1));
    EXPECT_EQ(record.lastLine, 6);

    document.base.Marks().SetLineMark(4, 1);
    view.SetSel(1, 2, 3, 4, 2, 1);
    EXPECT_EQ(view.GetSelFlags(&record), 2u | 16u);
    EXPECT_EQ(record.line2, 3);
    EXPECT_EQ(record.col2, 4);
    EXPECT_EQ(record.markedLines, 1);

    kxw::TestCmdUI ui;
    view.OnUpdateColumnUI(&ui);
    EXPECT_TRUE(ui.enabled);
    view.Clear();
    view.OnUpdateColumnUI(&ui);
    EXPECT_FALSE(ui.enabled);
}

TEST_F(EditViewTest, TheReplaceByTableCommandClosesItsOpenDialogAndReleasesTheStickSelection)
{
    Open(EsLines(4));
    RecordingView& view = *views[0];
    view.SetSel(1, 0, 2, 3, 1, 1);
    view.StickSelection();
    ASSERT_EQ(view.GetSelFlags() & 12, 4u);
    view.m_pExtraDlg = new kxw::Wnd;
    view.OnEditReplTab();
    EXPECT_EQ(view.m_pExtraDlg, nullptr);
    EXPECT_EQ(view.GetSelFlags() & 15, 1u);

    // On an empty text the command only sounds.
    document.base.InitEdit();
    view.InitView();
    beep.Clear();
    view.OnEditReplTab();
    EXPECT_EQ(beep.Count(), 1);
}

TEST_F(EditViewTest, UpdateHandlersFollowTheTextTheMarksAndTheSelection)
{
    Open(u"a\r\n");
    RecordingView& view = *views[0];
    const auto enabled = [&view](void (KxEditView::*handler)(kxw::CmdUI*)) {
        kxw::TestCmdUI ui;
        (view.*handler)(&ui);
        return ui.enabled;
    };
    EXPECT_TRUE(enabled(&KxEditView::OnUpdateExistUI));
    EXPECT_TRUE(enabled(&KxEditView::OnUpdateSortUI));
    EXPECT_FALSE(enabled(&KxEditView::OnUpdateMarkedLinUI));
    EXPECT_FALSE(enabled(&KxEditView::OnUpdateFlyMarkUI));
    EXPECT_FALSE(enabled(&KxEditView::OnUpdateUndoUI));
    document.base.Marks().SetLineMark(0, 1);
    EXPECT_TRUE(enabled(&KxEditView::OnUpdateMarkedLinUI));
    EXPECT_TRUE(enabled(&KxEditView::OnUpdateLineMarxUI));
    view.m_ChangeMode = 1;
    EXPECT_FALSE(enabled(&KxEditView::OnUpdateLineMarxUI));
    EXPECT_FALSE(enabled(&KxEditView::OnUpdateLine2UI));
    view.m_ChangeMode = 0;
    view.SetSel(0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(enabled(&KxEditView::OnUpdateFlyMarkUI));
    EXPECT_FALSE(enabled(&KxEditView::OnUpdateFixMarkUI));
    EXPECT_TRUE(enabled(&KxEditView::OnUpdateRemoveUI));
    EXPECT_EQ(view.InsertText(QString()), 1);
    EXPECT_EQ(view.InsertText(QStringLiteral("b")), 1);
    EXPECT_EQ(Text(), u"ab\r\n"); // at the caret, which the selection left at its end
    EXPECT_TRUE(enabled(&KxEditView::OnUpdateUndoUI));
    EXPECT_EQ(view.QueryOnSave(), 1);
    // A paint tells the document whether its text was changed.
    view.repaint();
    EXPECT_TRUE(document.IsModified());
    document.base.SetModified(0);
    view.repaint();
    EXPECT_FALSE(document.IsModified());

    // One character is text but nothing to sort.
    document.base.InitEdit();
    ASSERT_EQ(document.base.AddText(u"x", 1, 1), 1);
    EXPECT_TRUE(enabled(&KxEditView::OnUpdateExistUI));
    EXPECT_FALSE(enabled(&KxEditView::OnUpdateSortUI));
}

TEST_F(EditViewTest, TheViewsWindowHoldsItAndOffersItsCommandsToTheView)
{
    struct RoutingView : RecordingView
    {
        using RecordingView::RecordingView;
        std::vector<uint> commands;
        bool OnViewCmdMsg(uint id, int code, kxw::CmdUI*, kxw::CmdHandlerInfo*) override
        {
            if (code != kxw::CN_COMMAND) return false;
            commands.push_back(id);
            return true;
        }
    };
    auto view = std::make_unique<RoutingView>(&app);
    ASSERT_TRUE(view->CreateView(&frame, 4711));
    kxw::Wnd* window = view->GetWnd();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetDlgCtrlID(), 4711);
    EXPECT_EQ(view->GetParentFrame(), &frame);
    EXPECT_TRUE(window->OnCmdMsg(30148, kxw::CN_COMMAND));
    EXPECT_EQ(view->commands, std::vector<uint>{30148});
    EXPECT_FALSE(view->CreateView(&frame, 4712));

    // The window may go first; the view stays until its owner deletes it.
    window->DestroyWindow();
    EXPECT_EQ(view->GetWnd(), nullptr);
    EXPECT_EQ(view->parentWidget(), nullptr);
}

// ---- the macro bridge -----------------------------------------------------------------------------------

TEST_F(EditViewTest, TheEventFactoryKnowsTheEngineCodesOnly)
{
    for (const int code : {0, 92, 98, 80, 101})
        EXPECT_FALSE(KxEditView::AllocRecordEvent(code)) << code;
    const std::unique_ptr<KxRecordEvent> table = KxEditView::AllocRecordEvent(86);
    ASSERT_TRUE(dynamic_cast<KxTableRepEvent*>(table.get()));
    EXPECT_EQ(table->m_Type, 86);
    EXPECT_FALSE(KxEditView::ParseRecordEvent(Line("EditSortX", {"0"}), nullptr, QString()));
}

TEST_F(EditViewTest, ReplayedEventsRunTheirToolAndOneUndoStepTakesEachBack)
{
    struct Case
    {
        const char* what;
        QString line;
        std::u16string before;
        std::u16string after;
    };
    const Case cases[] = {
        {"sort", Line("EditSort", {"0", "0", "0", "1", "1", "0"}), u"b\r\nA\r\na\r\n", u"A\r\na\r\nb\r\n"},
        {"a character becomes a line end", Line("EditLineBreak", {"1", "59", "0", "0"}), u"a;b;c\r\n",
         u"a\r\nb\r\nc\r\n"},
        {"a line end every 2 characters", Line("EditLineBreak", {"3", "0", "0", "2"}), u"abcde\r\n",
         u"ab\r\ncd\r\ne\r\n"},
        {"line ends removed", Line("EditLineBreak", {"2", "0", "0", "0"}), u"a\r\nb\r\nc", u"abc"},
        {"a line end before the character", Line("EditLineBreak", {"4", "44", "0", "0"}), u"a,b\r\n",
         u"a\r\n,b\r\n"},
        {"a line end after the character", Line("EditLineBreak", {"5", "44", "0", "0"}), u"a,b\r\n",
         u"a,\r\nb\r\n"},
    };
    RecordingView& view = *views[0];
    for (const Case& c : cases) {
        document.base.InitEdit();
        document.base.SetEOLType(13);
        Open(c.before);
        const std::unique_ptr<KxRecordEvent> event = Parse(c.line);
        view.SetReplaying(1);
        int result = 0;
        if (auto* sort = dynamic_cast<KxSortEvent*>(event.get()))
            result = view.ExecuteLineSort(*sort, nullptr, 0.0, 100.0, 0);
        else if (auto* lineBreak = dynamic_cast<KxLineBreakEvent*>(event.get()))
            result = view.ExecuteLineUmb(0, 0, 0, 0, nullptr, 0.0, 100.0, 1, lineBreak);
        view.SetReplaying(0);
        EXPECT_EQ(result, 1) << c.what;
        EXPECT_EQ(Text(), c.after) << c.what;
        int64 column = 0;
        EXPECT_GE(document.base.UndoEdit(&column), 0) << c.what;
        EXPECT_EQ(Text(), c.before) << c.what;
        EXPECT_TRUE(view.recorded.empty()) << c.what;
    }
}

TEST_F(EditViewTest, AReplayedColumnCalculationIsUndoneInOneStepAndRecordedWhileRecording)
{
    const std::u16string before = u"A   12.50 x\r\nB 0042    y\r\n";
    Open(before);
    RecordingView& view = *views[0];
    view.SetSel(0, 2, 1, 9, 2, 1);
    const QString line = Line("EditColCalc", {"0", "2.000000", "0.000000", "", "0", "1", "", "0", "0", "0"});
    const std::unique_ptr<KxRecordEvent> event = Parse(line);
    view.m_bRecording = 1;
    view.SetReplaying(1);
    EXPECT_EQ(view.ExecuteColCalc(0, 0, 0.0, 0.0, QString(), 0, nullptr, dynamic_cast<KxColCalcEvent*>(event.get())),
              1);
    view.SetReplaying(0);
    view.m_bRecording = 0;
    EXPECT_EQ(Text(), u"A   25.00 x\r\nB 0084    y\r\n");
    ASSERT_EQ(view.recorded.size(), 1u);
    EXPECT_EQ(view.recorded[0]->Format(), event->Format());
    int64 column = 0;
    document.base.UndoEdit(&column);
    EXPECT_EQ(Text(), before);
}

TEST_F(EditViewTest, MergingWithTheMarkedLinesScopeJoinsEveryLineOfTheRange)
{
    Open(u"a\r\nb\r\nc\r\nd");
    RecordingView& view = *views[0];
    document.base.Marks().SetLineMark(1, 1);
    EXPECT_EQ(view.ExecuteLineMerge(16, 0, '+', nullptr, 0.0, 100.0, 0), 1);
    EXPECT_EQ(Text(), u"a+b+c+d");
}

TEST_F(EditViewTest, AMacroLineWhoseTableIsMissingStillGivesItsEventAndCountsAnError)
{
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("wurde nicht gefunden"), 1, -1);
    int errors = 0;
    const std::unique_ptr<KxRecordEvent> event = KxEditView::ParseRecordEvent(
        Line("EditTableRep", {"NIRGENDS-DA.TAB", "1", "0", "0", "0", "0", "1"}), &errors, QStringLiteral("/tmp/x.CER"));
    EXPECT_TRUE(dynamic_cast<KxTableRepEvent*>(event.get()));
    EXPECT_EQ(errors, 1);
}

TEST_F(EditViewTest, AReplayedCharacterEventTypesItsCode)
{
    Open(u"ab\r\n");
    RecordingView& view = *views[0];
    ASSERT_EQ(view.GotoLineCol(0, 1, 1, 1), 1);
    const std::unique_ptr<KxRecordEvent> event = Parse(Line("EditBChar", {"9", "1"}));
    view.SetReplaying(1);
    EXPECT_EQ(view.ExecuteBinChar(*dynamic_cast<KxBCharEvent*>(event.get())), 1);
    view.SetReplaying(0);
    EXPECT_EQ(Text(), u"a\tb\r\n");
}

TEST_F(EditViewTest, AReplayedEventWithoutItsSelectionIsSkipped)
{
    Open(u"a;b\r\nc;d\r\n");
    RecordingView& view = *views[0];
    view.SetSel(0, 0, 1, 1, 1, 1);
    view.SetReplaying(1);
    // Scope 2 asks for a column selection; only a stream selection is shown.
    EXPECT_EQ(view.ExecuteLineBreak(2, ';', 0, nullptr, 0.0, 100.0, 0, 0), 0);
    EXPECT_EQ(view.ExecuteTabToBlank(2, 8, 0, nullptr, 0.0, 100.0, 0), 1);
    view.SetReplaying(0);
    EXPECT_EQ(Text(), u"a;b\r\nc;d\r\n");
}

TEST_F(EditViewTest, ARunIsRecordedAsAnEventThatReadsBackTheSameValues)
{
    Open(u"a;b\r\n");
    RecordingView& view = *views[0];
    view.m_bRecording = 1;
    EXPECT_EQ(view.ExecuteLineUmb(0, 1, ';', 0, nullptr, 0.0, 100.0, 0, nullptr), 1);
    view.m_bRecording = 0;
    ASSERT_EQ(view.recorded.size(), 1u);
    const QString line = view.recorded[0]->Format();
    EXPECT_EQ(line, Line("EditLineBreak", {"1", "59", "0", "0"}));
    EXPECT_EQ(Text(), u"a\r\nb\r\n");
}

TEST_F(EditViewTest, AutoInsertPutsTheTextIntoEveryMarkedLineInOneUndoStep)
{
    struct Case
    {
        int place;
        std::u16string after;
    };
    const Case cases[] = {
        {0, u"#a\r\nb\r\n#c"},
        {1, u"a#\r\nb\r\nc#"},
        {2, u"a\r\n#b\r\nc#"}, // after the line end; the last line has none: at its end
    };
    RecordingView& view = *views[0];
    for (const Case& c : cases) {
        document.base.InitEdit();
        document.base.SetEOLType(13);
        Open(u"a\r\nb\r\nc");
        document.base.Marks().SetLineMark(0, 1);
        document.base.Marks().SetLineMark(2, 1);
        const std::unique_ptr<KxRecordEvent> event =
            Parse(Line("EditAutoInsert", {"0", "#", "0", "", "1", QString::number(c.place)}));
        EXPECT_EQ(view.ExecuteAutoInsert(QString(), 0, nullptr, dynamic_cast<KxAutoInsertEvent*>(event.get())), 1);
        EXPECT_EQ(Text(), c.after) << c.place;
        int64 column = 0;
        document.base.UndoEdit(&column);
        EXPECT_EQ(Text(), u"a\r\nb\r\nc") << c.place;
    }
    // Without a marked line: the warning sound, nothing inserted.
    document.base.Marks().SetLineMark(0, 0);
    document.base.Marks().SetLineMark(2, 0);
    beep.Clear();
    EXPECT_EQ(view.ExecuteAutoInsert(QStringLiteral("#"), 0, nullptr, nullptr), 1);
    EXPECT_EQ(beep.Count(), 1);
    EXPECT_EQ(Text(), u"a\r\nb\r\nc");
}

TEST_F(EditViewTest, TabsBecomeBlanksUpToTheUserTabStops)
{
    Open(u"a\tb\tc\r\n");
    RecordingView& view = *views[0];
    view.AddTabStop(3);
    view.AddTabStop(7);
    EXPECT_EQ(view.ExecuteTabToBlank(0, 4, 1, nullptr, 0.0, 100.0, 0), 1);
    EXPECT_EQ(Text(), u"a  b   c\r\n");
    int64 column = 0;
    document.base.UndoEdit(&column);
    EXPECT_EQ(view.ExecuteTabToBlank(0, 4, 0, nullptr, 0.0, 100.0, 0), 1);
    EXPECT_EQ(Text(), u"a   b   c\r\n");
}

TEST_F(EditViewTest, LinePairsMarkTheLinesOfEveryMatchingPair)
{
    struct Case
    {
        const char* what;
        std::vector<QString> fields; // range, mark mode, clear, first term, second term, relation, unit, tolerance,
                                     // case
        std::vector<int64> marked;
    };
    const Case cases[] = {
        {"first less than the next, first lines", {"0", "0", "1", "[1-2]", "[1-2]", "1", "0", "0", "0"}, {0, 2}},
        {"greater, following lines", {"0", "1", "1", "[1-2]", "[1-2]", "3", "0", "0", "0"}, {2, 4}},
        {"equal within a tolerance, both", {"0", "2", "1", "[1-2]", "[1-2]", "6", "0", "1.5", "0"}, {3, 4}},
        {"tolerance 0 never matches", {"0", "2", "1", "[1-2]", "[1-2]", "6", "0", "0", "0"}, {}},
        {"equal texts without case", {"0", "0", "1", "[4-4]", "[4-4]", "7", "0", "0", "0"}, {1, 2}},
        {"equal texts with case", {"0", "0", "1", "[4-4]", "[4-4]", "7", "0", "0", "1"}, {2}},
        {"differing texts", {"0", "0", "1", "[4-4]", "[4-4]", "8", "0", "0", "0"}, {0, 3}},
    };
    Open(u" 1 a\r\n 5 B\r\n 3 b\r\n 9 b\r\n 8 c\r\n");
    RecordingView& view = *views[0];
    view.SetReplaying(1);
    for (const Case& c : cases) {
        const std::unique_ptr<KxRecordEvent> event = Parse(Line("EditLine2", c.fields));
        const int64 matches = view.ExecuteLine2(0, 0, 0, QString(), QString(), 0, 0, 0.0, 0, nullptr,
                                                dynamic_cast<KxLine2Event*>(event.get()));
        std::vector<int64> marked;
        for (int64 line = 0; line <= document.base.LinesInDoc(); ++line)
            if (document.base.Marks().GetLineMark(line)) marked.push_back(line);
        EXPECT_EQ(marked, c.marked) << c.what;
        EXPECT_EQ(matches > 0, !c.marked.empty()) << c.what;
    }
    view.SetReplaying(0);
}

TEST_F(EditViewTest, LinePairsOfASingleLineCompareNothingAndSaySo)
{
    Open(u"12\r\n");
    RecordingView& view = *views[0];
    kxw::test::ModalDriver modal;
    modal.onBox(u"Es wurden keine Zeilen mit dem vorgegebenen logischen Filter gefunden.", 1);
    EXPECT_EQ(view.ExecuteLine2(0, 0, 0, QStringLiteral("[1-2]"), QStringLiteral("[1-2]"), 2, 0, 0.0, 0, nullptr,
                                nullptr),
              0);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(EditViewTest, ACaretMoveThatCannotBeMadeFailsAndLeavesTheCaret)
{
    Open(EsLines(3));
    RecordingView& view = *views[0];
    ASSERT_EQ(view.GotoLineCol(0, 0, 1, 1), 1);
    EXPECT_EQ(view.DoEditUp(), 0);
    EXPECT_EQ(view.DoEditLeft(), 0);
    EXPECT_EQ(view.DoNextBookMark(1), 0);
    EXPECT_EQ(view.GetCurrentLine(nullptr), 0);
    EXPECT_EQ(view.DoEditDown(), 1);
    EXPECT_EQ(view.GetCurrentLine(nullptr), 1);
}
} // namespace

TEST_F(EditViewTest, MarkingByAConditionIsRecordedWithItsValuesAndReplaysToTheSameMarks)
{
    Open(u"X1\r\n-\r\n-\r\nX2\r\n-\r\n-\r\n");
    RecordingView& view = *views[0];
    view.m_bRecording = 1;
    EXPECT_EQ(view.ExecuteLineMark(0, 1, QStringLiteral("[1]='X'"), nullptr, 1, 1, 0.0, 100.0, nullptr), 4);
    view.m_bRecording = 0;
    ASSERT_EQ(view.recorded.size(), 1u);
    const QString line = view.recorded[0]->Format();
    EXPECT_EQ(line, Line("EditLineSelect", {"0", "0", "[1]='X'", "0", "1", "1", "1"}));
    std::vector<int64> marked;
    for (int64 i = 0; i < document.base.LinesInDoc(); ++i)
        if (document.base.Marks().GetLineMark(i)) marked.push_back(i);
    EXPECT_EQ(marked, (std::vector<int64>{1, 2, 4, 5}));

    document.base.Marks().ClearLineMarks();
    const std::unique_ptr<KxRecordEvent> event = Parse(line);
    view.SetReplaying(1);
    EXPECT_EQ(view.ExecuteLineMark(3, 0, QString(), nullptr, 0, 0, 0.0, 100.0,
                                   dynamic_cast<KxLineSelectEvent*>(event.get())),
              4);
    view.SetReplaying(0);
    for (int64 i = 0; i < document.base.LinesInDoc(); ++i)
        EXPECT_EQ(document.base.Marks().GetLineMark(i) != 0, i == 1 || i == 2 || i == 4 || i == 5) << i;
}

TEST_F(EditViewTest, CuttingAndLengtheningLinesThroughTheViewAreEachUndoneInOneStep)
{
    const std::u16string before = u"abcdef\r\nab\r\n";
    Open(before);
    RecordingView& view = *views[0];
    EXPECT_EQ(view.ExecuteLineCut(0, 3, nullptr), 1);
    EXPECT_EQ(Text(), u"abc\r\nab\r\n");
    EXPECT_EQ(view.ExecuteLineInflate(0, 3, nullptr), 1);
    EXPECT_EQ(Text(), u"abc\r\nab \r\n");
    int64 column = 0;
    document.base.UndoEdit(&column);
    EXPECT_EQ(Text(), u"abc\r\nab\r\n");
    document.base.UndoEdit(&column);
    EXPECT_EQ(Text(), before);
}

TEST_F(EditViewTest, AReplayedReplaceByTableStepReplacesEveryPlaceInOneUndoStep)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString tableFile = folder.filePath(QStringLiteral("CODES.TAB"));
    QFile file(tableFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"ab\" \"X\"\r\n\"a\" \"Y\"\r\n");
    file.close();
    const std::u16string before = u"ab a b\r\naab\r\n";
    Open(before);
    RecordingView& view = *views[0];
    const std::unique_ptr<KxRecordEvent> event =
        Parse(Line("EditTableRep", {tableFile, "1", "0", "0", "0", "0", "6"}));
    auto* step = dynamic_cast<KxTableRepEvent*>(event.get());
    ASSERT_TRUE(step);
    view.m_bRecording = 1;
    view.SetReplaying(1);
    EXPECT_EQ(view.ExecuteTableRep(*step, nullptr), 1);
    view.SetReplaying(0);
    view.m_bRecording = 0;
    EXPECT_EQ(Text(), u"X Y b\r\nYX\r\n") << "the first pair of the table wins at a place";
    ASSERT_EQ(view.recorded.size(), 1u);
    EXPECT_EQ(view.recorded[0]->Format(), event->Format());
    int64 column = 0;
    document.base.UndoEdit(&column);
    EXPECT_EQ(Text(), before);
}

TEST_F(EditViewTest, AReformattingFromTheViewIsOneUndoStepAndRecordsItsRecipeAndRange)
{
    const std::u16string before = u"12345\r\nabcde\r\n";
    Open(before);
    RecordingView& view = *views[0];
    const QString field = QString(QChar(KxRecordEvent::kFieldSeparator));
    CUmformung recipe;
    recipe.Load(field + "TAUSCH" + field + "1|" + field + "1-2" + field + "4-5" + field + "1" + field + field + "0|" +
                field + "3-3" + field + ":" + field + "0" + field);
    view.m_bRecording = 1;
    EXPECT_EQ(view.ExecuteLineUmform(0, &recipe, nullptr, 0.0, 100.0, 0, nullptr), 1);
    view.m_bRecording = 0;
    EXPECT_EQ(Text(), u"45:\r\nde:\r\n");
    ASSERT_EQ(view.recorded.size(), 1u);
    EXPECT_EQ(view.recorded[0]->Format(), Line("EditUmf", {QStringLiteral("TAUSCH"), QStringLiteral("0")}));

    int64 column = 0;
    document.base.UndoEdit(&column);
    EXPECT_EQ(Text(), before);
    const std::unique_ptr<KxRecordEvent> replay = Parse(view.recorded[0]->Format());
    EXPECT_EQ(replay->m_Type, KxUmfEvent::kType);
}
