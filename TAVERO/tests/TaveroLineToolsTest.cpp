// The editor's own line tools as macro steps: go to, select, truncate, extend, tab/blank replacement, line ends
// and leading zeros; each step's line read back, its run on a small text undone in one step, and its replay.

#include "KxGotoEvent.h"
#include "KxLiCutEvent.h"
#include "KxLiExtEvent.h"
#include "KxRecordData.h"
#include "KxSelectEvent.h"
#include "KxTaBlaEvent.h"
#include "KxUnixEvent.h"
#include "KxZeroEvent.h"
#include "KxZeroRemoveDialog.h"
#include "TaveroTruncateLinesDialog.h"
#include "KxLineExtDialog.h"
#include "KxGotoDialog.h"
#include "KxRecordTabStopEvent.h"
#include "TaveroSelectBlockDialog.h"
#include "KxTabToBlankDialog.h"
#include "KxUnixDialog.h"
#include "TaveroMacroCommands.h"
#include "TaveroMacroPlayer.h"
#include "TaveroTestSupport.h"
#include "TaveroToolCommands.h"
#include "TaveroToolExec.h"
#include "editor/ui/KxEditKeys.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxFeedback.h"

#include <functional>

using tavero::TaveroTruncateLinesDialog;
using tavero::TaveroSelectBlockDialog;
using taverotest::Root;
using taverotest::TestTavero;

namespace
{
const QChar kToolField(127);
const QChar kToolRemark(3);

std::unique_ptr<KxRecordEvent> Tool(int code, std::initializer_list<std::int64_t> values)
{
    std::unique_ptr<KxRecordEvent> event = tavero::AllocToolEvent(code);
    auto* fields = static_cast<KxFieldEvent*>(event.get());
    int field = 0;
    for (std::int64_t value : values)
        fields->SetInt(field++, value);
    return event;
}

std::unique_ptr<KxRecordEvent> Tabla(int task, int width, int use, std::vector<std::int64_t> positions = {})
{
    auto event = std::make_unique<KxTaBlaEvent>();
    event->SetTask(task);
    event->SetWidth(width);
    event->SetUseTabs(use);
    event->m_Positions = std::move(positions);
    return event;
}

/// A document of the text opened in the program, with its view.
class ToolFixture
{
public:
    explicit ToolFixture(const QByteArray& text)
        : m_app(m_root)
    {
        const QString path = m_root.WriteWork(QStringLiteral("t.txt"), text);
        m_ok = m_app.InitInstance({path});
    }
    bool Ok() const { return m_ok; }
    TaveroView& View() { return *m_app.GetTextDoc(0)->GetFirstEditView(); }
    QString Text() { return taverotest::TextOf(*m_app.GetTextDoc(0)); }

private:
    Root m_root;
    TestTavero m_app;
    bool m_ok = false;
};
} // namespace

TEST(TaveroLineToolsTest, EveryStepLineGivesBackItsFieldsAndItsRemark)
{
    std::vector<std::unique_ptr<KxRecordEvent>> events;
    events.push_back(Tool(KxGotoEvent::kType, {-1, 7, 1, 0}));
    events.push_back(Tool(KxSelectEvent::kType, {1, 2, 3, -1, 0}));
    events.push_back(Tool(KxLiCutEvent::kType, {2, 1, 80}));
    events.push_back(Tool(KxLiExtEvent::kType, {1, 120}));
    events.push_back(Tool(KxUnixEvent::kType, {1}));
    events.push_back(Tool(KxZeroEvent::kType, {1, 1}));
    events.push_back(Tabla(0, 4, 1, {10, 20}));
    events.push_back(Tabla(1, 8, 0));
    for (auto& event : events) {
        event->SetRemark(QStringLiteral("a|b"));
        const QString line = event->Format();
        std::unique_ptr<KxRecordEvent> back = tavero::ParseToolEvent(line, QString());
        ASSERT_TRUE(back) << line.toStdString();
        EXPECT_EQ(back->m_Type, event->m_Type);
        EXPECT_EQ(back->Format(), line);
        EXPECT_EQ(back->GetRemark(), QStringLiteral("a!b"));
    }
    EXPECT_EQ(events[6]->Format(), QStringLiteral("EditTabla") + kToolField + "0" + kToolField + "0" + kToolField + "4" + kToolField +
                                       "1" + kToolField + "10" + kToolField + "20" + kToolRemark + "a!b");
    EXPECT_EQ(static_cast<KxTaBlaEvent&>(*tavero::ParseToolEvent(events[7]->Format(), QString())).m_Positions.size(), 0u);
    EXPECT_FALSE(tavero::ParseToolEvent(QStringLiteral("editgoto") + kToolField + "1", QString()));
    KxTaBlaEvent copy;
    copy.m_Positions = {5};
    events[6]->CopyTo(copy);
    EXPECT_EQ(copy.m_Positions, (std::vector<std::int64_t>{5, 10, 20})) << "the copy appends the positions";
}

struct ToolCase
{
    const char* name;
    QByteArray text;
    std::function<std::unique_ptr<KxRecordEvent>()> event;
    QString expected;
    bool columnSelection = false;
};

class TaveroLineToolCase : public ::testing::TestWithParam<ToolCase>
{
};

TEST_P(TaveroLineToolCase, TheReplayGivesTheResultAndOneUndoStepTakesItBack)
{
    const ToolCase& c = GetParam();
    ToolFixture doc(c.text);
    ASSERT_TRUE(doc.Ok());
    TaveroView& view = doc.View();
    const QString before = doc.Text();
    TaveroMacroPlayer player(view);
    view.SetReplaying(1);
    KxRecordData macro;
    if (c.columnSelection) macro.Add(Tool(KxSelectEvent::kType, {1, 0, 0, -1, 7}));
    // The step goes through its line, as a macro file holds it.
    macro.Add(tavero::ParseToolEvent(c.event()->Format(), QString()));
    EXPECT_EQ(player.ExecuteMacro(macro, 1, 0, {}), 1);
    view.SetReplaying(0);
    EXPECT_EQ(doc.Text(), c.expected);
    view.Keys().OnEditUndo();
    EXPECT_EQ(doc.Text(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, TaveroLineToolCase,
    ::testing::Values(
        ToolCase{"TruncateTo3", "abcdef\r\nab\r\n", [] { return Tool(KxLiCutEvent::kType, {0, 1, 3}); },
                 QStringLiteral("abc\r\nab\r\n")},
        ToolCase{"TrailingBlanksKeepTabs", "ab  \r\nc\t \r\n", [] { return Tool(KxLiCutEvent::kType, {0, 0, 0}); },
                 QStringLiteral("ab\r\nc\t\r\n")},
        ToolCase{"ExtendTo5", "ab\r\nabcdef\r\n", [] { return Tool(KxLiExtEvent::kType, {0, 5}); },
                 QStringLiteral("ab   \r\nabcdef\r\n")},
        ToolCase{"TabsToBlanksWidth4", "a\tb\r\n", [] { return Tabla(0, 4, 0); }, QStringLiteral("a   b\r\n")},
        ToolCase{"BlanksToTabsWidth4", "    b\r\nabc b\r\n", [] { return Tabla(1, 4, 0); },
                 QStringLiteral("\tb\r\nabc b\r\n")},
        ToolCase{"TabsOnRecordedPositions", "a\tb\tc\tx\r\n", [] { return Tabla(0, 4, 1, {10, 20}); },
                 QStringLiteral("a         b         c   x\r\n")},
        ToolCase{"ZerosRemoved", "0012.50\r\n000\r\n0.5\r\n", [] { return Tool(KxZeroEvent::kType, {0, 0}); },
                 QStringLiteral("  12.50\r\n   \r\n .5\r\n"), true},
        ToolCase{"ZerosInserted", "  12\r\n  -5\r\n", [] { return Tool(KxZeroEvent::kType, {0, 1}); },
                 QStringLiteral("0012\r\n00-5\r\n"), true}),
    [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

TEST(TaveroLineToolsTest, UnixLineEndsAndBackGiveTheSameLinesAndSwitchTheMode)
{
    ToolFixture doc("one\r\ntwo\r\nthree\r\n");
    ASSERT_TRUE(doc.Ok());
    TaveroView& view = doc.View();
    KxEditBase& base = *view.GetBase();
    const QString before = doc.Text();
    const std::int64_t lines = base.LinesInDoc();
    auto toUnix = Tool(KxUnixEvent::kType, {1});
    EXPECT_EQ(tavero::ReplayToolEvent(view, *toUnix), 1);
    EXPECT_EQ(base.GetEOLType(), u'\n');
    EXPECT_EQ(base.LinesInDoc(), lines) << "the view shows the line feeds as line ends";
    EXPECT_EQ(doc.Text(), QStringLiteral("one\ntwo\nthree\n"));
    auto toDos = Tool(KxUnixEvent::kType, {0});
    EXPECT_EQ(tavero::ReplayToolEvent(view, *toDos), 1);
    EXPECT_EQ(base.GetEOLType(), u'\r');
    EXPECT_EQ(base.LinesInDoc(), lines);
    EXPECT_EQ(doc.Text(), before);
}

TEST(TaveroLineToolsTest, GotoAndSelectPlaceTheCaretAndTheSelectionAsAsked)
{
    ToolFixture doc("l1\r\nl2\r\nline3\r\nl4\r\nlongest5\r\nl6\r\n");
    ASSERT_TRUE(doc.Ok());
    TaveroView& view = doc.View();
    std::int64_t column = 0;
    EXPECT_EQ(tavero::ReplayToolEvent(view, *Tool(KxGotoEvent::kType, {2, 1, 0, 0})), 1);
    EXPECT_EQ(view.GetCurrentLine(&column), 2);
    EXPECT_EQ(column, 1);
    tavero::ReplayToolEvent(view, *Tool(KxGotoEvent::kType, {1, 0, 1, 1}));
    EXPECT_EQ(view.GetCurrentLine(&column), 4) << "two lines further down";
    EXPECT_EQ(column, 2);
    tavero::ReplayToolEvent(view, *Tool(KxGotoEvent::kType, {-21, 0, 1, 0}));
    EXPECT_EQ(view.GetCurrentLine(&column), 0) << "stops at the first line";
    EXPECT_EQ(tavero::ReplayToolEvent(view, *Tool(KxGotoEvent::kType, {0, 50, 0, 0})), 0)
        << "a column beyond the line's end fails the step";
    tavero::ReplayToolEvent(view, *Tool(KxGotoEvent::kType, {-1, 0, 0, 0}));
    EXPECT_EQ(view.GetCurrentLine(&column), view.GetBase()->LinesInDoc()) << "line 0 shown goes to the end";

    std::int64_t l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    tavero::ReplayToolEvent(view, *Tool(KxSelectEvent::kType, {1, 1, 0, 4, 0}));
    EXPECT_EQ(view.GetSel(&l1, &c1, &l2, &c2), 2);
    EXPECT_EQ(l1, 1);
    EXPECT_EQ(l2, 4);
    EXPECT_EQ(c2, 8) << "the longest line of the range";
    tavero::ReplayToolEvent(view, *Tool(KxSelectEvent::kType, {0, 2, 0, 4, 0}));
    EXPECT_EQ(view.GetSel(&l1, &c1, &l2, &c2), 1);
    EXPECT_EQ(c2, 9) << "block to the last line's end";
    tavero::ReplayToolEvent(view, *Tool(KxSelectEvent::kType, {1, 0, 0, -1, 2}));
    view.GetSel(&l1, &c1, &l2, &c2);
    EXPECT_EQ(l2, 5) << "a last line below 0 is the text's last";
}

TEST(TaveroLineToolsTest, AUnixFileShownAsOneLineGetsOneLinePerLineFeed)
{
    ToolFixture doc("one\ntwo\nthree");
    ASSERT_TRUE(doc.Ok());
    TaveroView& view = doc.View();
    KxEditBase& base = *view.GetBase();
    base.SetEOLType(13);
    ASSERT_EQ(base.LinesInDoc(), 0);
    EXPECT_EQ(tavero::ReplayToolEvent(view, *Tool(KxUnixEvent::kType, {0})), 1);
    EXPECT_EQ(base.GetEOLType(), u'\r');
    EXPECT_EQ(base.LinesInDoc(), 2);
    EXPECT_EQ(doc.Text(), QStringLiteral("one\r\ntwo\r\nthree"));
}

TEST(TaveroLineToolsTest, TheLeadingZerosDialogRunsOnTheSelectedColumnAndRecordsOneStep)
{
    ToolFixture doc("  12\r\n  -5\r\n");
    ASSERT_TRUE(doc.Ok());
    TaveroView& view = doc.View();
    EXPECT_FALSE(view.IsCommandEnabled(30097)) << "no column selection";
    KxRecordData* macro = tavero::TaveroMacroCommands::Macro();
    ASSERT_TRUE(macro);
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStart, view));
    view.SetSel(0, 0, 1, 4, 2, 1);
    EXPECT_TRUE(view.IsCommandEnabled(30097));
    const std::int64_t before = macro->GetCount();
    kxw::test::ModalDriver modal;
    modal.onModal(KxZeroRemoveDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(KxZeroRemoveDialog::kRemoveId), 1) << "the default task";
        EXPECT_FALSE(d.enabled(KxZeroRemoveDialog::kMarkedOnlyId)) << "no marked lines in the selection";
        d.click(KxZeroRemoveDialog::kInsertId);
        d.click(IDOK);
    });
    ASSERT_TRUE(view.RunCommand(30097));
    EXPECT_EQ(doc.Text(), QStringLiteral("0012\r\n00-5\r\n"));
    ASSERT_GT(macro->GetCount(), before);
    const auto* step = dynamic_cast<KxZeroEvent*>(macro->GetAt(macro->GetCount() - 1));
    ASSERT_TRUE(step) << "the run is recorded as one step";
    EXPECT_EQ(step->GetTask(), 1);
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStop, view));
    view.Keys().OnEditUndo();
    EXPECT_EQ(doc.Text(), QStringLiteral("  12\r\n  -5\r\n"));

    KxZeroEvent recorded;
    kxw::test::ModalDriver editing;
    editing.onModal(KxZeroRemoveDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(KxZeroRemoveDialog::kRemoveId), 1);
        d.click(KxZeroRemoveDialog::kInsertId);
        d.click(KxZeroRemoveDialog::kMarkedOnlyId);
        d.click(IDOK);
    });
    KxZeroRemoveDialog dialog(&recorded, &view, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(recorded.GetTask(), 1);
    EXPECT_EQ(recorded.GetMarkedOnly(), 1);
    EXPECT_EQ(doc.Text(), QStringLiteral("  12\r\n  -5\r\n")) << "editing a step runs nothing";
}

TEST(TaveroLineToolsTest, TheUnixDialogFollowsTheLineEndModeAndReportsTheLineCount)
{
    ToolFixture doc("one\r\ntwo\r\n");
    ASSERT_TRUE(doc.Ok());
    TaveroView& view = doc.View();
    kxw::test::ModalDriver modal;
    modal.onModal(KxUnixDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(KxUnixDialog::kToUnixId), 1) << "a text in the carriage-return mode";
        d.click(IDOK);
    });
    KxRecordingFeedback feedback;
    KxUnixDialog live(nullptr, &view, nullptr, feedback);
    EXPECT_EQ(live.DoModal(), IDOK);
    EXPECT_EQ(view.GetBase()->GetEOLType(), u'\n');
    EXPECT_EQ(doc.Text(), QStringLiteral("one\ntwo\n"));
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].startsWith(QStringLiteral("UnixDlg: 2 EOL characters were converted from DOS/Windows")))
        << feedback.Notes()[0].toStdString();
    modal.onAnyBox(1);
    modal.onModal(KxUnixDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(KxUnixDialog::kToDosId), 1) << "a text in the line-feed mode";
        d.click(IDOK);
    });
    ASSERT_TRUE(view.RunCommand(30099));
    EXPECT_EQ(doc.Text(), QStringLiteral("one\r\ntwo\r\n"));
}

TEST(TaveroLineToolsTest, TheTruncateDialogCutsTheMarkedRangeOrSaysThatNoLineIsLonger)
{
    ToolFixture doc("abcdef\r\nabcdefgh\r\n");
    ASSERT_TRUE(doc.Ok());
    TaveroView& view = doc.View();
    kxw::test::ModalDriver modal;
    modal.onModal(TaveroTruncateLinesDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(TaveroTruncateLinesDialog::kSelectedId)) << "no selection";
        EXPECT_FALSE(d.enabled(TaveroTruncateLinesDialog::kMarkedId)) << "no marked lines";
        EXPECT_FALSE(d.enabled(TaveroTruncateLinesDialog::kLengthId)) << "only for truncating";
        EXPECT_FALSE(d.enabled(TaveroTruncateLinesDialog::kSpinId)) << "only for truncating";
        d.click(TaveroTruncateLinesDialog::kTruncateId);
        EXPECT_TRUE(d.enabled(TaveroTruncateLinesDialog::kLengthId));
        EXPECT_TRUE(d.enabled(TaveroTruncateLinesDialog::kSpinId));
        d.click(IDOK);
    });
    KxRecordingFeedback feedback;
    TaveroTruncateLinesDialog live(nullptr, &view, nullptr, feedback);
    EXPECT_EQ(live.DoModal(), IDOK);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_EQ(feedback.Notes()[0], QStringLiteral("LiCutDlg: No lines with a length > 80 were found in the selected area."));
    modal.onModal(TaveroTruncateLinesDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(TaveroTruncateLinesDialog::kTruncateId);
        d.type(TaveroTruncateLinesDialog::kLengthId, QStringLiteral("3"));
        d.click(IDOK);
    });
    modal.onAnyBox(1);
    ASSERT_TRUE(view.RunCommand(30061));
    EXPECT_EQ(doc.Text(), QStringLiteral("abc\r\nabc\r\n"));
    view.Keys().OnEditUndo();
    EXPECT_EQ(doc.Text(), QStringLiteral("abcdef\r\nabcdefgh\r\n")) << "one undo step";
    EXPECT_EQ(doc.Text(), QStringLiteral("abcdef\r\nabcdefgh\r\n"));

    KxLiCutEvent recorded;
    modal.onModal(TaveroTruncateLinesDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(TaveroTruncateLinesDialog::kTruncateId), 0) << "a recorded step shows its own values";
        d.click(TaveroTruncateLinesDialog::kTruncateId);
        d.click(IDOK);
    });
    TaveroTruncateLinesDialog dialog(&recorded, &view, nullptr, KxFeedback::Default());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(recorded.GetTask(), 1);
    EXPECT_EQ(recorded.GetLength(), 0);
}

TEST(TaveroLineToolsTest, TheExtendDialogOffersTheLongestLineOfEachRangeAndRefusesColumnZero)
{
    ToolFixture doc("ab\r\nabcdef\r\nabc\r\n");
    ASSERT_TRUE(doc.Ok());
    TaveroView& view = doc.View();
    view.GetBase()->Marks().SetLineMark(2, 1);
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
    modal.onModal(KxLineExtDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxLineExtDialog::kColumnId), QStringLiteral("6")) << "the longest line";
        d.type(KxLineExtDialog::kColumnId, QStringLiteral("0"));
        d.click(IDOK);
        EXPECT_TRUE(d.enabled(IDOK)) << "column 0 is refused and the dialog stays";
        d.type(KxLineExtDialog::kColumnId, QStringLiteral("9"));
        d.click(KxLineExtDialog::kMarkedId);
        EXPECT_EQ(d.text(KxLineExtDialog::kColumnId), QStringLiteral("3")) << "the longest marked line";
        d.click(KxLineExtDialog::kEntireId);
        EXPECT_EQ(d.text(KxLineExtDialog::kColumnId), QStringLiteral("9")) << "the value last typed";
        d.type(KxLineExtDialog::kColumnId, QStringLiteral("5"));
        d.click(IDOK);
    });
    KxLineExtDialog dialog(nullptr, &view, nullptr, feedback);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_GE(feedback.Notes().size(), 1);
    EXPECT_EQ(feedback.Notes()[0], QStringLiteral("LiExtDlg: The last column must be greater than zero (at least 1)."));
    EXPECT_EQ(doc.Text(), QStringLiteral("ab   \r\nabcdef\r\nabc  \r\n"));
    view.Keys().OnEditUndo();
    EXPECT_EQ(doc.Text(), QStringLiteral("ab\r\nabcdef\r\nabc\r\n"));
}

TEST(TaveroLineToolsTest, TheTabDialogNamesTheColumnsOfTheViewsTabsAndReplacesTheTabs)
{
    ToolFixture doc("a\tb\tc\r\n");
    ASSERT_TRUE(doc.Ok());
    TaveroView& view = doc.View();
    view.AddTabStop(20);
    view.AddTabStop(10);
    kxw::test::ModalDriver modal;
    modal.onModal(KxTabToBlankDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxTabToBlankDialog::kWidthId, QStringLiteral("4"));
        d.click(KxTabToBlankDialog::kToTabsId);
        EXPECT_EQ(d.text(KxTabToBlankDialog::kHintId),
                  QStringLiteral("Two or more blanks before the columns 5, 9, 13... will be replaced with a tab character."));
        d.click(KxTabToBlankDialog::kToBlanksId);
        EXPECT_TRUE(d.enabled(KxTabToBlankDialog::kUseTabsId)) << "the view has tab positions";
        d.click(KxTabToBlankDialog::kUseTabsId);
        EXPECT_TRUE(d.text(KxTabToBlankDialog::kHintId).contains(QStringLiteral("column 11, 21, 25...")))
            << d.text(KxTabToBlankDialog::kHintId).toStdString();
        d.click(IDOK);
    });
    ASSERT_TRUE(view.RunCommand(30098));
    EXPECT_EQ(doc.Text(), QStringLiteral("a         b         c\r\n"));
    view.Keys().OnEditUndo();
    EXPECT_EQ(doc.Text(), QStringLiteral("a\tb\tc\r\n"));
}

TEST(TaveroLineToolsTest, TheSelectDialogSelectsAColumnToTheEndOfTheText)
{
    ToolFixture doc("l1\r\nl2\r\nline3\r\nl4\r\n");
    ASSERT_TRUE(doc.Ok());
    TaveroView& view = doc.View();
    kxw::test::ModalDriver modal;
    modal.onModal(TaveroSelectBlockDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(TaveroSelectBlockDialog::kFirstLineId), QStringLiteral("1")) << "from the caret";
        d.click(TaveroSelectBlockDialog::kColumnId);
        d.type(TaveroSelectBlockDialog::kFirstLineId, QStringLiteral("2"));
        d.type(TaveroSelectBlockDialog::kLastLineId, QStringLiteral("0"));
        d.type(TaveroSelectBlockDialog::kEndColumnId, QStringLiteral("0"));
        d.click(IDOK);
    });
    ASSERT_TRUE(view.RunCommand(30042));
    std::int64_t l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    EXPECT_EQ(view.GetSel(&l1, &c1, &l2, &c2), 2);
    EXPECT_EQ(l1, 1);
    EXPECT_EQ(l2, 3) << "last line 0 shown: the end of the text";
    EXPECT_EQ(c2, 5) << "the longest line of the range";

    KxSelectEvent step;
    modal.onModal(TaveroSelectBlockDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(TaveroSelectBlockDialog::kLastLineId), QStringLiteral("0")) << "an event holding 0 shows 0";
        d.type(TaveroSelectBlockDialog::kLastLineId, QStringLiteral("3"));
        d.click(IDOK);
    });
    TaveroSelectBlockDialog dialog(step, &view, false, nullptr, KxFeedback::Default());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(step.GetLastLine(), 2);
}

TEST(TaveroLineToolsTest, TheMacroEditorEditsAStepInItsToolsDialogWithoutRunningIt)
{
    KxLiExtEvent step;
    step.SetRange(1);
    step.SetLastColumn(40);
    kxw::test::ModalDriver modal;
    modal.onModal(KxLineExtDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(KxLineExtDialog::kSelectedId), 1);
        EXPECT_EQ(d.text(KxLineExtDialog::kColumnId), QStringLiteral("40"));
        d.type(KxLineExtDialog::kColumnId, QStringLiteral("50"));
        d.click(IDOK);
    });
    EXPECT_EQ(tavero::EditToolStep(step, nullptr), 1);
    EXPECT_EQ(step.GetLastColumn(), 50);
    modal.onModal(KxLineExtDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxLineExtDialog::kColumnId, QStringLiteral("60"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(tavero::EditToolStep(step, nullptr), 0);
    EXPECT_EQ(step.GetLastColumn(), 50);
    KxRecordTabStopEvent other;
    EXPECT_EQ(tavero::EditToolStep(other, nullptr), -1);
}

TEST(TaveroLineToolsTest, TheGotoDialogWritesTheDistancesOfARecordedStep)
{
    KxGotoEvent step;
    kxw::test::ModalDriver modal;
    modal.onModal(KxGotoDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxGotoDialog::kLineId), QStringLiteral("1"));
        d.type(KxGotoDialog::kLineId, QStringLiteral("0"));
        d.click(KxGotoDialog::kColumnRelativeId);
        d.click(IDOK);
    });
    EXPECT_EQ(tavero::EditToolStep(step, nullptr), 1);
    EXPECT_EQ(step.GetLine(), -1) << "line 0 shown: the end of the text";
    EXPECT_EQ(step.GetColumnRelative(), 1);
}

TEST(TaveroLineToolsTest, AReadOnlyTextKeepsItsLineEndsAndItsMode)
{
    ToolFixture doc("one\r\ntwo\r\n");
    ASSERT_TRUE(doc.Ok());
    TaveroView& view = doc.View();
    view.GetBase()->SetReadOnly(1);
    EXPECT_EQ(tavero::ReplayToolEvent(view, *Tool(KxUnixEvent::kType, {1})), 1);
    EXPECT_EQ(view.GetBase()->GetEOLType(), u'\r');
    EXPECT_EQ(doc.Text(), QStringLiteral("one\r\ntwo\r\n"));
}

namespace
{
/// An arrow of an up-down control pressed after a number typed into its edit.
struct SpinCase
{
    unsigned command;
    unsigned templateId;
    int editId;
    int spinId;
    const char* typed;
    int direction;
    const char* shown;
};

class TaveroSpinCase : public ::testing::TestWithParam<SpinCase>
{
};
} // namespace

TEST_P(TaveroSpinCase, TheArrowStepsTheNumberWithinTheRange)
{
    const SpinCase c = GetParam();
    ToolFixture doc("ab\r\nabcdef\r\n");
    ASSERT_TRUE(doc.Ok());
    kxw::test::ModalDriver modal;
    QString shown;
    modal.onModal(c.templateId, [&c, &shown](kxw::test::UiProbe& d) {
        if (c.editId == TaveroTruncateLinesDialog::kLengthId) d.click(TaveroTruncateLinesDialog::kTruncateId);
        d.type(c.editId, QString::fromLatin1(c.typed));
        d.spin(c.spinId, c.direction);
        shown = d.text(c.editId);
        d.click(IDCANCEL);
    });
    ASSERT_TRUE(doc.View().RunCommand(c.command));
    EXPECT_EQ(shown, QString::fromLatin1(c.shown));
}

namespace TaveroSpinCaseParts
{
using Cut = TaveroTruncateLinesDialog;
using Ext = KxLineExtDialog;
using Tab = KxTabToBlankDialog;
using Sel = TaveroSelectBlockDialog;
const SpinCase kSpinCases[] = {
    SpinCase{30061, Cut::kTemplateId, Cut::kLengthId, Cut::kSpinId, "80", 1, "81"},
    SpinCase{30061, Cut::kTemplateId, Cut::kLengthId, Cut::kSpinId, "0", -1, "0"},
    SpinCase{30062, Ext::kTemplateId, Ext::kColumnId, Ext::kSpinId, "1", -1, "1"},
    SpinCase{30062, Ext::kTemplateId, Ext::kColumnId, Ext::kSpinId, "6", 1, "7"},
    SpinCase{30098, Tab::kTemplateId, Tab::kWidthId, Tab::kSpinId, "32", 1, "32"},
    SpinCase{30098, Tab::kTemplateId, Tab::kWidthId, Tab::kSpinId, "2", -1, "2"},
    SpinCase{30098, Tab::kTemplateId, Tab::kWidthId, Tab::kSpinId, "4", 1, "5"},
    SpinCase{30042, Sel::kTemplateId, Sel::kFirstLineId, Sel::kFirstLineSpinId, "1", -1, "1"},
    SpinCase{30042, Sel::kTemplateId, Sel::kFirstColumnId, Sel::kFirstColumnSpinId, "3", 1, "4"},
    SpinCase{30042, Sel::kTemplateId, Sel::kLastLineId, Sel::kLastLineSpinId, "0", -1, "-1"},
    SpinCase{30042, Sel::kTemplateId, Sel::kEndColumnId, Sel::kEndColumnSpinId, "-1", -1, "-1"},
};
} // namespace TaveroSpinCaseParts

INSTANTIATE_TEST_SUITE_P(TaveroLineToolsTest, TaveroSpinCase, ::testing::ValuesIn(TaveroSpinCaseParts::kSpinCases));
