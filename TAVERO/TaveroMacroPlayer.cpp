// TaveroMacroPlayer: the passes, the repetitions, the sub-macros and the dispatcher of the step types.

#include "TaveroMacroPlayer.h"

#include "KxRecordData.h"
#include "KxRecordExecuteEvent.h"
#include "KxRecordKeyEvent.h"
#include "KxRecordState.h"
#include "KxRecordTabStopEvent.h"
#include "KxBOverEvent.h"
#include "KxCaseEvent.h"
#include "TaveroCaseTools.h"
#include "KxColPackEvent.h"
#include "TaveroColPack.h"
#include "KxFreeFormatEvent.h"
#include "TaveroFreeFormat.h"
#include "editor/KxAlignEvent.h"
#include "editor/KxAutoInsertEvent.h"
#include "editor/KxBCharEvent.h"
#include "editor/KxColCalcEvent.h"
#include "editor/KxColFormEvent.h"
#include "editor/KxColSumEvent.h"
#include "editor/KxColWriteEvent.h"
#include "editor/KxEditBase.h"
#include "editor/KxFindEvent.h"
#include "editor/KxGotoSelectedLineEvent.h"
#include "editor/KxLine2Event.h"
#include "editor/KxLineBreakEvent.h"
#include "editor/KxLineSelectEvent.h"
#include "editor/KxReplEvent.h"
#include "editor/KxSortEvent.h"
#include "editor/KxUmfEvent.h"
#include "editor/KxTableRepEvent.h"
#include "editor/KxXCharEvent.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxEditView.h"
#include "framework/ui/KxWaitPane.h"
#include "framework/ui/KxWinApp.h"
#include "TaveroToolExec.h"
#include "platform/KxCmdTarget.h"
#include "utilities/KxFeedback.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>

#include <ctime>

namespace TaveroMacroPlayerNs
{
const QString kViewModule = QStringLiteral("TavView");
const char* const kNoProgress =
    "The currently loaded macro was executed only once. No repetition is possible, as the first and the last "
    "operation act upon the same line.\n\nHint: append a line break and retry.";
// Command ids that ExecutePlain sends to the view for the step codes 71, 72, 29 and 30.
constexpr unsigned kInsertFileName = 30100;
constexpr unsigned kInsertFilePath = 30101;
constexpr unsigned kInsertDate = 30102;
constexpr unsigned kInsertTime = 30103;

// The milliseconds since the epoch of the coarse wall clock: the replay asks for it before each step, and the
// exact clock costs there a good part of a step; the coarse one (a few milliseconds fine) suffices for pauses of
// kPumpMs and kProgressMs.
std::int64_t Now()
{
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
        return QDateTime::currentMSecsSinceEpoch();
    // 12 seconds and 345678901 nanoseconds give 12345; the rest of the millisecond is cut off.
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void Trace(const QString& format, std::int64_t value)
{
    if (KxWinApp* app = KxWinApp::Current(); app && app->GetTraceMode())
        app->Trace(format, value);
}

/// Counts the replays that run, also when one ends early.
class RunningGuard
{
public:
    // The destructor takes the count back on every return path of ExecuteMacro. A sub-macro adds a
    // second count on top of its caller's, so the number falls to zero only when the outermost
    // replay ends.
    explicit RunningGuard(int& running) : m_running(running) { ++m_running; }
    ~RunningGuard() { --m_running; }
    RunningGuard(const RunningGuard&) = delete;
    RunningGuard& operator=(const RunningGuard&) = delete;

private:
    int& m_running;
};
} // namespace TaveroMacroPlayerNs
using namespace TaveroMacroPlayerNs;

// Shared by all players, so a replay in one view is noticed by commands for any other view.
int TaveroMacroPlayer::s_Running = 0;

// Keeps only a reference; the view must outlive the player.
TaveroMacroPlayer::TaveroMacroPlayer(KxEditView& view) : m_View(view) {}

KxFeedback& TaveroMacroPlayer::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// Lets waiting events through at most once every kPumpMs, so that the window stays responsive
// without slowing each step.
void TaveroMacroPlayer::PumpMessages()
{
    const std::int64_t now = Now();
    if (now - m_LastPump < kPumpMs)
        return;
    // Stored before the events run, so the time they take counts towards the next pause.
    m_LastPump = now;
    // An event handler may move the focus, so the next step has to take it again.
    m_bFocusKept = false;
    QCoreApplication::processEvents();
}

// The focus is taken before every step, as a message let through or a step that runs a command may have moved it;
// between steps that only move or edit in the view, with the application's focus where it was, it stays.
void TaveroMacroPlayer::FocusView()
{
    // Compares with the widget that held the focus after the last setFocus, not with the view.
    // That may be another widget or none, for example while the application is inactive, and
    // setFocus is then not repeated for every step.
    if (m_bFocusKept && QApplication::focusWidget() == m_pFocusAfter)
        return;
    m_View.setFocus();
    m_bFocusKept = true;
    m_pFocusAfter = QApplication::focusWidget();
}

// Speaks for the step about to run: code 20, a typed character, keeps the focus, while code 29,
// which goes through ViewCommand, does not.
bool TaveroMacroPlayer::KeepsFocus(std::uint8_t code)
{
    // The toggles, the view's own commands and the clipboard's clearing run commands of the program.
    return code > 5 && code != 29 && code != 30 && code != 66 && code != 71 && code != 72;
}

// False means cancelled. The flag is set as well, so that callers further out, such as the macro
// around a sub-macro, stop too. Without a pane or a flag the answer is true and the replay goes
// on.
bool TaveroMacroPlayer::ShowProgress(const Run& run, double percent)
{
    if (!run.pane || !run.cancel)
        return true;
    if (run.pane->ShowProcess(percent))
        return true;
    *run.cancel = 1;
    return false;
}

// ---- passes and repetitions ----------------------------------------------------------------------------------

int TaveroMacroPlayer::ExecuteMacro(const KxRecordData& macro, std::int64_t passes, int noWrap, const Run& run)
{
    // Replays the steps in order, pass after pass, and returns 1 only if no step failed and
    // nothing was cancelled. An empty macro or a read-only text gives 0. A failing step ends its
    // own pass; the remaining passes still run, but the result stays 0.
    KxEditBase* base = m_View.GetBase();
    if (macro.GetCount() == 0 || !base)
        return 0;
    if (base->GetReadOnly()) {
        m_View.WarningBeep();
        return 0;
    }
    RunningGuard running(s_Running);
    // Only the outermost macro clears the mark. A sub-macro must not, or the report of a nesting
    // that went too deep would be lost on its way up.
    if (m_Depth == 0)
        m_bDepthExceeded = false;
    m_View.setFocus();
    double percent = run.start;
    int result = 1;
    // The part of the bar for one step: a range of 100 over 2 passes of 10 steps gives 5. Zero
    // passes would divide by zero, hence the test.
    const double share = passes > 0 ? run.range / double(passes) / double(macro.GetCount()) : 0.0;
    for (std::int64_t pass = 0; pass < passes; ++pass) {
        // Asked before the undo group opens, so that this return leaves no group open.
        if (!ShowProgress(run, percent))
            return 0;
        // Each pass forms an undo group of its own. The exits from the step loop below are breaks,
        // not returns, so that they reach CloseUndoGroup.
        base->StartUndoGroup(0);
        m_bFocusKept = false;
        for (std::int64_t i = 0; i < macro.GetCount(); ++i) {
            PumpMessages();
            if (run.pane && run.cancel && Now() - m_LastProgress >= kProgressMs) {
                m_LastProgress = Now();
                // Updating the pane may take the focus away from the view.
                m_bFocusKept = false;
                if (!ShowProgress(run, percent)) {
                    result = 0;
                    break;
                }
            }
            // The step receives its own slice as start and range, so a sub-macro moves the bar
            // only within the share of the step that called it.
            if (!ExecuteRecordEvent(*macro.GetAt(i), noWrap, Run{run.pane, run.cancel, percent, share})) {
                result = 0;
                break;
            }
            // A sub-macro may have been cancelled although its step counts as done, so the flag is
            // looked at separately.
            if (run.cancel && *run.cancel)
                break;
            Trace(QStringLiteral("TaveroView.ExecuteMacro: executed macro nr %Id"), i + 1);
            percent += share;
        }
        base->CloseUndoGroup();
        m_View.UnstickSelection();
        if (run.cancel && *run.cancel)
            return 0;
    }
    return result;
}

int TaveroMacroPlayer::ExecuteMacroUntilEnd(const KxRecordData& macro, int message, const Run& run)
{
    return Repeat(macro, message, run, true);
}

int TaveroMacroPlayer::ExecuteMacroUntilStart(const KxRecordData& macro, int message, const Run& run)
{
    return Repeat(macro, message, run, false);
}

// Replays until the cursor has no lines left in the given direction. The first pass is a trial: if
// it brings the cursor no further, the macro would repeat forever and the method stops there. Each
// later pass shows progress here, not in ExecuteMacro.
int TaveroMacroPlayer::Repeat(const KxRecordData& macro, int message, const Run& run, bool towardsEnd)
{
    KxEditBase* base = m_View.GetBase();
    if (!base)
        return 0;
    auto distance = [&] {
        std::int64_t column = 0;
        const std::int64_t line = m_View.GetCurrentLine(&column);
        return std::pair<std::int64_t, std::int64_t>(towardsEnd ? base->LinesInDoc() - line : line, column);
    };
    // No pane, because the progress of one pass says nothing about the distance covered. The
    // cancel flag is still shared.
    const Run single{nullptr, run.cancel, 0.0, 100.0};
    auto [left, column] = distance();
    const std::int64_t atStart = left;
    if (!ExecuteMacro(macro, 1, 1, single) || (run.cancel && *run.cancel))
        return 0;
    auto [nowLeft, nowColumn] = distance();
    // Progress means fewer lines left, or the same number with a larger column, in both
    // directions. From 10 lines and column 5, ending at 10 and 8 is progress; ending at 10 and 5,
    // or at 11, is not.
    if (nowLeft > left || (nowLeft == left && nowColumn <= column)) {
        if (message)
            Feedback().Ask(kViewModule, 30540, 1090, 0, QString::fromUtf8(kNoProgress));
        return 0;
    }
    std::int64_t sameLine = 0;
    while (nowLeft > 0) {
        // Counts passes in a row that leave the distance in lines unchanged; any change starts the
        // count again.
        sameLine = nowLeft == left ? sameLine + 1 : 0;
        // Without a pane nobody can cancel, so the number of passes on the same line is limited.
        // With a pane the user decides.
        if (!run.pane && sameLine > kMaxUnboundedPasses)
            return 0;
        left = nowLeft;
        // With 200 lines left at the start and 50 now, the bar shows 75. A start at 0 would divide
        // by zero and is left out.
        if (run.pane && run.cancel && atStart > 0 && !ShowProgress(run, double(atStart - left) * 100.0 / double(atStart)))
            return 0;
        if (!ExecuteMacro(macro, 1, 1, single) || (run.cancel && *run.cancel))
            return 0;
        std::tie(nowLeft, nowColumn) = distance();
    }
    return 1;
}

// A sub-macro that cannot run, because the text is read-only or its file does not load, counts as
// done, and the calling macro continues with its next step.
int TaveroMacroPlayer::ExecuteSubMacro(const KxRecordExecuteEvent& step, const Run& run)
{
    KxEditBase* base = m_View.GetBase();
    if (!base || base->GetReadOnly() == 1) {
        m_View.WarningBeep();
        return 1;
    }
    // Stops a macro that calls itself, directly or through others. The mark lets every level above
    // tell this case from an ordinary failing step.
    if (m_Depth >= kMaxDepth) {
        m_bDepthExceeded = true;
        Trace(QStringLiteral("TaveroView.ExecuteSubMacro: sub-macros nested deeper than %Id"), kMaxDepth);
        return 0;
    }
    KxRecordData macro;
    macro.SetFeedback(&KxFeedback::Silent());
    if (!macro.Load(step.GetPath()))
        return 1;
    // Nothing returns between this and the matching decrement, so the depth is right again after
    // every mode.
    ++m_Depth;
    int result = 1;
    // Mode 0 replays a fixed number of times, 1 until the end and 2 until the start, the last two
    // without the message about missing progress. An unknown mode does nothing and counts as done.
    switch (step.GetMode()) {
    case 0:
        result = ExecuteMacro(macro, step.GetCount(), 0, run);
        break;
    case 1:
        result = ExecuteMacroUntilEnd(macro, 0, run);
        break;
    case 2:
        result = ExecuteMacroUntilStart(macro, 0, run);
        break;
    default:
        break;
    }
    --m_Depth;
    // Only a nesting that went too deep fails the step (and so every step that called it); a sub-macro's own
    // failing step ends only its own pass.
    return result || !m_bDepthExceeded ? 1 : 0;
}

// ---- the dispatcher ------------------------------------------------------------------------------------------

int TaveroMacroPlayer::ExecuteRecordEvent(const KxRecordEvent& step, int noWrap, const Run& run)
{
    // Runs one step and returns 0 when the pass has to end. Plain codes go to ExecutePlain,
    // sub-macros and tab stops are handled here, and the rest goes to ExecuteTool.
    KxEditBase* base = m_View.GetBase();
    if (!base || base->GetReadOnly()) {
        m_View.WarningBeep();
        return 0;
    }
    FocusView();
    const std::uint8_t code = step.m_Type;
    // These codes have no action; they count as done, so that a macro containing them still plays
    // to its end.
    if (code == 0 || code == 46 || code == 47 || code > 103)
        return 1;
    if (code < KxRecordExecuteEvent::kType) {
        // Decided before the step runs and only ever lowered here, so a step that runs a command
        // makes the next FocusView take the focus again.
        m_bFocusKept = m_bFocusKept && KeepsFocus(code);
        // A step with a plain code that is not a key event has no value and runs with 0.
        const auto* plain = dynamic_cast<const KxRecordKeyEvent*>(&step);
        return ExecutePlain(code, plain ? plain->m_Value : 0, noWrap);
    }
    // Sub-macros, tab stops and tools may move the focus, so none of them is trusted to keep it.
    m_bFocusKept = false;
    if (code == KxRecordExecuteEvent::kType)
        return ExecuteSubMacro(static_cast<const KxRecordExecuteEvent&>(step), run);
    if (code == KxRecordTabStopEvent::kType) {
        static_cast<const KxRecordTabStopEvent&>(step).Apply(m_View);
        return 1;
    }
    return ExecuteTool(step);
}

// Toggle uses the result only as zero or not zero, so the different value types behind it do not
// matter.
unsigned TaveroMacroPlayer::ToggleState(std::uint8_t code)
{
    switch (code) {
    case 1:
        return m_View.EditParam(KxRecordState::kInsertParam);
    case 2:
        return unsigned(m_View.m_bColumnMode);
    case 3:
        return m_View.EditParam(KxRecordState::kIndentParam);
    case 4:
        return m_View.EditParam(KxRecordState::kColAssistParam);
    default:
        return m_View.GetBase()->GetTraceEdit();
    }
}

// Runs the command once in any case, then a second time if the state does not match the recorded
// value. With 1 recorded, a state of 0 needs one run; a state of 1 goes to 0 and back to 1. The
// replay thus ends in the recorded state, whatever the view had before.
void TaveroMacroPlayer::Toggle(std::uint8_t code, std::uint16_t value)
{
    for (int run = 0; run < 2; ++run) {
        if (run == 1 && (ToggleState(code) != 0) == (value != 0))
            return;
        switch (code) {
        case 1:
            m_View.Keys().OnEditInsert();
            break;
        case 2:
            m_View.OnSelectColumn();
            break;
        case 3:
            m_View.OnIndent();
            break;
        case 4:
            m_View.OnColAssist();
            break;
        default:
            m_View.OnTraceEdit();
            break;
        }
    }
}

void TaveroMacroPlayer::ViewCommand(unsigned id)
{
    m_View.OnViewCmdMsg(id, kxw::CN_COMMAND, nullptr, nullptr);
}

// Steps whose method reports success pass that on as 0 or 1, and a 0 ends the pass; the others
// count as done. noWrap, set by the runs until the end or start, reaches only the bookmark and
// line mark searches.
int TaveroMacroPlayer::ExecutePlain(std::uint8_t code, std::uint16_t value, int noWrap)
{
    KxEditView& v = m_View;
    KxEditKeys& keys = v.Keys();
    switch (code) {
    case 1: case 2: case 3: case 4: case 5: Toggle(code, value); return 1;
    case 6: keys.OnCopyPlus(1); return 1;
    case 7: keys.OnCopyPlus(0); return 1;
    case 8: return v.DoSelectBrace(0) != 0;
    case 9: return v.DoSelectBrace(1) != 0;
    case 10: keys.OnEditBottom(); return 1;
    case 11: return v.DoEditDown() != 0;
    case 12: keys.OnEditEnd(); return 1;
    case 13: keys.OnEditHome(); return 1;
    case 14: return v.DoEditLeft() != 0;
    case 15: return v.DoEditRight() != 0;
    case 16: keys.OnEditTop(); return 1;
    case 17: return v.DoEditUp() != 0;
    case 18: return v.DoQuickLeft(1) != 0;
    case 19: return v.DoQuickRight(1) != 0;
    // The only code here besides the toggles that uses the value: it is the typed character, held
    // in 16 bits.
    case 20: keys.OnChar(char32_t(value), 1, 0); return 1;
    case 21: return v.DoBackSpace() != 0;
    case 22: keys.OnCharDelete(); return 1;
    case 23: keys.OnEditBackTab(); return 1;
    case 24: keys.OnEditTab(); return 1;
    case 25: v.OnSetBookMark(); return 1;
    case 26: return v.DoNextBookMark(noWrap) != 0;
    case 27: return v.DoPrevBookMark(noWrap) != 0;
    case 28: keys.OnClearBookMarks(); return 1;
    case 29: ViewCommand(kInsertDate); return 1;
    case 30: ViewCommand(kInsertTime); return 1;
    case 31: keys.OnLineInsert(); return 1;
    case 32: keys.OnLineBefore(); return 1;
    case 33: keys.OnLineDelete(); return 1;
    case 34: keys.OnLineCutOff(); return 1;
    case 35: keys.OnEditCopy(0); return 1;
    case 36: keys.OnEditCut(); return 1;
    case 37: keys.OnEditPaste(); return 1;
    case 38: v.OnSelectQLeft(); return 1;
    case 39: v.OnSelectQRight(); return 1;
    case 40: v.OnSelectBottom(); return 1;
    case 41: v.OnSelectDown(); return 1;
    case 42: v.OnSelectEnd(); return 1;
    case 43: v.OnSelectHome(); return 1;
    case 44: v.OnSelectLeft(); return 1;
    case 45: v.OnSelectLineMark(); return 1;
    case 48: v.OnSelectRight(); return 1;
    case 49: v.OnSelectUp(); return 1;
    case 50: v.OnSelectTop(); return 1;
    case 51: return v.DoNextBookMarkSel(noWrap) != 0;
    case 52: return v.DoPrevBookMarkSel(noWrap) != 0;
    case 53: return v.DoNextLineMarkSel(noWrap) != 0;
    case 54: return v.DoPrevLineMarkSel(noWrap) != 0;
    case 55: return v.DoNextLineMark(noWrap) != 0;
    case 56: return v.DoPrevLineMark(noWrap) != 0;
    case 57: keys.OnInsertFF(); return 1;
    case 58: v.OnSelectRemove(); return 1;
    case 59: keys.OnLineMarkDelete(); return 1;
    case 60: keys.OnLineMarkClear(); return 1;
    case 61: keys.OnLineMarkInvert(); return 1;
    case 62: keys.OnLineMarkCut(); return 1;
    case 63: keys.OnLineMarkCopy(); return 1;
    case 64: keys.OnLineCutPlus(); return 1;
    case 65: keys.OnLineCopyPlus(); return 1;
    case 66: QApplication::clipboard()->clear(); return 1;
    case 67: return v.DoQuickLeft(0) != 0;
    case 68: return v.DoQuickRight(0) != 0;
    case 69: v.OnSelectQLeftEnd(); return 1;
    case 70: v.OnSelectQRightEnd(); return 1;
    case 71: ViewCommand(kInsertFileName); return 1;
    case 72: ViewCommand(kInsertFilePath); return 1;
    // A code without an entry counts as done.
    default: return 1;
    }
}

// Picks the tool by the step's type and hands the step over whole, so its settings come from the
// recording, not from a dialog. Some tools report a result that can end the pass; the others count
// as done whatever they achieved.
int TaveroMacroPlayer::ExecuteTool(const KxRecordEvent& step)
{
    KxEditView& v = m_View;
    switch (step.m_Type) {
    case KxFindEvent::kType:
        return v.ExecuteFind(-1, nullptr, static_cast<const KxFindEvent*>(&step)) != 0;
    case KxReplEvent::kType:
        // ExecuteReplace takes a pointer to a non-const step, while the replay holds its macro as
        // const.
        v.ExecuteReplace(-1, nullptr, const_cast<KxReplEvent*>(static_cast<const KxReplEvent*>(&step)));
        return 1;
    case KxBCharEvent::kType:
        v.ExecuteBinChar(static_cast<const KxBCharEvent&>(step));
        return 1;
    case KxXCharEvent::kType:
        v.ExecuteExtChar(static_cast<const KxXCharEvent&>(step));
        return 1;
    case KxAlignEvent::kType:
        v.ExecuteColAlign(0, 0, 0, nullptr, 0.0, 100.0, static_cast<const KxAlignEvent*>(&step));
        return 1;
    case KxColWriteEvent::kType:
        v.ExecuteColReplace(0, 0, QString(), 0, nullptr, 0.0, 100.0, 0, static_cast<const KxColWriteEvent*>(&step));
        return 1;
    case KxColFormEvent::kType:
        v.ExecuteColForm(0, 0, QString(), 0, nullptr, static_cast<const KxColFormEvent*>(&step));
        return 1;
    case KxSortEvent::kType:
        v.ExecuteLineSort(static_cast<const KxSortEvent&>(step), nullptr, 0.0, 100.0, 0);
        return 1;
    case KxTableRepEvent::kType:
        return v.ExecuteTableRep(static_cast<const KxTableRepEvent&>(step), nullptr);
    case KxLineBreakEvent::kType:
        v.ExecuteLineUmb(0, 0, 0, 0, nullptr, 0.0, 100.0, 0, static_cast<const KxLineBreakEvent*>(&step));
        return 1;
    case KxLineSelectEvent::kType:
        v.ExecuteLineMark(0, 0, QString(), nullptr, 0, 0, 0.0, 100.0, static_cast<const KxLineSelectEvent*>(&step));
        return 1;
    case KxLine2Event::kType:
        v.ExecuteLine2(0, 0, 0, QString(), QString(), 0, 0, 0.0, 0, nullptr, static_cast<const KxLine2Event*>(&step));
        return 1;
    case KxColCalcEvent::kType:
        v.ExecuteColCalc(0, 0, 1.0, 0.0, QString(), 0, nullptr, static_cast<const KxColCalcEvent*>(&step));
        return 1;
    case KxColSumEvent::kType:
        v.ExecuteColSum(static_cast<const KxColSumEvent&>(step));
        return 1;
    case KxAutoInsertEvent::kType:
        v.ExecuteAutoInsert(QString(), 0, nullptr, static_cast<const KxAutoInsertEvent*>(&step));
        return 1;
    case KxGotoSelectedLineEvent::kType:
        return v.ExecuteGotoMarkedLine(static_cast<const KxGotoSelectedLineEvent&>(step)) != 0;
    case KxUmfEvent::kType:
        return v.ExecuteLineUmform(0, nullptr, nullptr, 0.0, 100.0, 0, static_cast<const KxUmfEvent*>(&step)) != 0;
    case KxCaseEvent::kType:
        return TaveroCaseTools::ExecuteCaseEvent(v, static_cast<const KxCaseEvent&>(step), nullptr);
    case KxBOverEvent::kType:
        return TaveroCaseTools::ExecuteBOverEvent(v, static_cast<const KxBOverEvent&>(step), nullptr);
    case KxColPackEvent::kType:
        return TaveroColPack::ExecuteColPackEvent(v, static_cast<const KxColPackEvent&>(step), nullptr);
    case KxFreeFormatEvent::kType:
        return TaveroFreeFormat::ExecuteFreeFormatEvent(v, static_cast<const KxFreeFormatEvent&>(step), nullptr);
    default:
        // A negative answer means that the step is of no type known there; 0 and above is the
        // step's own result.
        if (const int replayed = tavero::ReplayToolEvent(v, step); replayed >= 0) return replayed;
        // A tool this program cannot run yet: the text would come out different from the recording.
        Trace(QStringLiteral("TaveroView.ExecuteRecordEvent: no execution for type %Id"), step.m_Type);
        // The 0 ends the pass and makes ExecuteMacro fail, so the batch runs do not save the
        // incomplete text.
        return 0;
    }
}
