/*
 * Creates, parses, records and carries out the events of the line tools. ParseToolEvent turns a
 * macro line into an event, ReplayToolEvent dispatches it by type code to an Execute function, and
 * the live Select Block dialog calls its Execute function directly and then RecordToolRun.
 * Settings therefore have one interpretation, whether they come from a dialog or a macro. On
 * replay the Execute functions get a null progress pointer, and one of them uses that to recognise
 * a replay.
 */
#include "TaveroToolExec.h"

#include "KxConvertEvent.h"
#include "KxGotoEvent.h"
#include "KxLiCutEvent.h"
#include "KxLiExtEvent.h"
#include "KxSelectEvent.h"
#include "KxTaBlaEvent.h"
#include "KxUnixEvent.h"
#include "KxZeroEvent.h"
#include "TaveroConvert.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditView.h"

#include <algorithm>

namespace tavero
{
namespace
{
/// The last line of the text: the one after the last line end unless it holds nothing but the end-of-file mark.
std::int64_t LastTextLine(KxEditBase& base)
{
    const std::int64_t lines = base.LinesInDoc();
    // The result is a line index counted from 0. With LinesInDoc at 10 it is 10 if text follows
    // the last line end and 9 if not; the lower bound of 0 covers a text without lines.
    return base.TestLastLine(2) ? lines : std::max<std::int64_t>(0, lines - 1);
}

// Both ends are included. If first lies after last the loop does not run and the result is 0.
std::int64_t LongestLine(KxEditBase& base, std::int64_t first, std::int64_t last)
{
    std::int64_t longest = 0;
    for (std::int64_t line = first; line <= last; ++line)
        longest = std::max(longest, base.LineLength(line, 0));
    return longest;
}

// Each code listed here needs a case in AllocToolEvent, because ParseToolEvent uses the allocated
// event without testing for null. The order is the order in which the classes are tried.
constexpr int kCodes[] = {KxGotoEvent::kType,  KxSelectEvent::kType, KxLiCutEvent::kType, KxLiExtEvent::kType,
                          KxTaBlaEvent::kType, KxUnixEvent::kType,   KxZeroEvent::kType,  KxConvertEvent::kType};
} // namespace

std::unique_ptr<KxRecordEvent> AllocToolEvent(int code)
{
    switch (code) {
    case KxGotoEvent::kType:
        return std::make_unique<KxGotoEvent>();
    case KxSelectEvent::kType:
        return std::make_unique<KxSelectEvent>();
    case KxLiCutEvent::kType:
        return std::make_unique<KxLiCutEvent>();
    case KxLiExtEvent::kType:
        return std::make_unique<KxLiExtEvent>();
    case KxTaBlaEvent::kType:
        return std::make_unique<KxTaBlaEvent>();
    case KxUnixEvent::kType:
        return std::make_unique<KxUnixEvent>();
    case KxZeroEvent::kType:
        return std::make_unique<KxZeroEvent>();
    case KxConvertEvent::kType:
        return std::make_unique<KxConvertEvent>();
    default:
        return nullptr;
    }
}

std::unique_ptr<KxRecordEvent> ParseToolEvent(const QString& line, const QString& mainFile)
{
    // Every attempt gets a fresh event, so nothing a failed Parse may have stored reaches the next
    // one. The main file is set before parsing, and the first class that accepts the line wins.
    for (int code : kCodes) {
        std::unique_ptr<KxRecordEvent> event = AllocToolEvent(code);
        event->SetMainFile(mainFile);
        if (event->Parse(line)) return event;
    }
    return nullptr;
}

void RecordToolRun(KxEditView& view, const KxRecordEvent& event)
{
    if (!view.IsRecording()) return;
    std::unique_ptr<KxRecordEvent> copy = AllocToolEvent(event.m_Type);
    if (!copy) return;
    event.CopyTo(*copy);
    // The caller's event may be a local, so a copy is recorded; release gives up ownership of it
    // to the view.
    view.RecordEvent(copy.release(), 1);
}

int ReplayToolEvent(KxEditView& view, const KxRecordEvent& step)
{
    switch (step.m_Type) {
    case KxGotoEvent::kType:
        return ExecuteGotoEvent(view, static_cast<const KxGotoEvent&>(step));
    case KxSelectEvent::kType:
        // This extra step belongs to replay; the live dialog calls ExecuteSelectEvent without it.
        view.UnstickSelection();
        ExecuteSelectEvent(view, static_cast<const KxSelectEvent&>(step));
        return 1;
    case KxLiCutEvent::kType:
        // The comparison turns the count into 1 or 0, so a run that changed no line still counts
        // as a success and a negative result as a failure.
        return ExecuteLiCutEvent(view, static_cast<const KxLiCutEvent&>(step), nullptr) >= 0;
    case KxLiExtEvent::kType:
        return ExecuteLiExtEvent(view, static_cast<const KxLiExtEvent&>(step), nullptr) >= 0;
    case KxTaBlaEvent::kType:
        ExecuteTaBlaEvent(view, static_cast<const KxTaBlaEvent&>(step), nullptr);
        return 1;
    case KxUnixEvent::kType:
        ExecuteUnixEvent(view, static_cast<const KxUnixEvent&>(step), nullptr);
        return 1;
    case KxZeroEvent::kType:
        ExecuteZeroEvent(view, static_cast<const KxZeroEvent&>(step), nullptr);
        return 1;
    case KxConvertEvent::kType:
        return TaveroConvert::ExecuteConvertEvent(view, static_cast<const KxConvertEvent&>(step), nullptr, 1);
    default:
        return -1;
    }
}

unsigned RangeFlags(int range)
{
    switch (range) {
    case 1:
        // 3 covers both selection bits, so the range applies to a block as well as to a column
        // selection. An unknown range falls back to 0, like the entire file.
        return 3;
    case 2:
        return KxEditBase::kScopeMarked;
    default:
        return 0;
    }
}

int ExecuteGotoEvent(KxEditView& view, const KxGotoEvent& event)
{
    view.Clear();
    std::int64_t line = event.GetLine();
    std::int64_t column = event.GetColumn();
    // A negative absolute line means the end of the text. The test leaves out relative lines,
    // where a negative number is an ordinary step backwards.
    if (!event.GetLineRelative() && line < 0) line = view.GetBase()->LinesInDoc();
    std::int64_t caretColumn = 0;
    const std::int64_t caretLine = view.GetCurrentLine(&caretColumn);
    if (event.GetLineRelative()) line = caretLine + line + 1;
    if (event.GetColumnRelative()) column = caretColumn + column + 1;
    return view.GotoLineCol(line, column, 0, 1);
}

void ExecuteSelectEvent(KxEditView& view, const KxSelectEvent& event)
{
    KxEditBase& base = *view.GetBase();
    const std::int64_t lastLine = LastTextLine(base);
    const std::int64_t first = std::clamp<std::int64_t>(event.GetFirstLine(), 0, lastLine);
    // A negative last line, or one past the text, means the last text line. With lastLine at 20,
    // both -1 and 35 become 20.
    const std::int64_t last = event.GetLastLine() >= 0 && event.GetLastLine() <= lastLine ? event.GetLastLine() : lastLine;
    const std::int64_t firstColumn = std::max<std::int64_t>(0, event.GetFirstColumn());
    const bool column = event.GetMode() == 1;
    std::int64_t end = event.GetEndColumn();
    if (end < 0) end = firstColumn;
    // End column 0 is automatic: a column reaches to the longest of its lines, a block to one past
    // the length of its last line. If that line has 12 characters, the block ends at 13.
    if (end == 0) end = column ? LongestLine(base, first, last) : base.LineLength(last, 0) + 1;
    // A block cannot end beyond its last line, so 50 also becomes 13 there. A column keeps its
    // end, since its lines may be of different lengths.
    if (!column) end = std::min(end, base.LineLength(last, 0) + 1);
    view.SetSel(first, firstColumn, last, end, column ? 2 : 1, 1);
}

std::int64_t ExecuteLiCutEvent(KxEditView& view, const KxLiCutEvent& event, KxFeedback* progress)
{
    const unsigned flags = RangeFlags(event.GetRange());
    if (event.GetTask() == 1) return view.ExecuteLineCut(flags, event.GetLength(), progress);
    return view.ExecuteLineInflate(flags, 0, progress);
}

std::int64_t ExecuteLiExtEvent(KxEditView& view, const KxLiExtEvent& event, KxFeedback* progress)
{
    return view.ExecuteLineInflate(RangeFlags(event.GetRange()), event.GetLastColumn(), progress);
}

int ExecuteTaBlaEvent(KxEditView& view, const KxTaBlaEvent& event, KxFeedback* progress)
{
    const unsigned flags = RangeFlags(event.GetRange());
    if (event.GetTask() == 1) return view.ExecuteBlankToTab(flags, event.GetWidth(), progress, 0.0, 100.0, 0);
    // Without progress the call is a replay, and the stops stored in the step are added to the
    // view before the conversion uses them. A caller with a progress object leaves the stops of
    // the view as they are.
    if (!progress && event.GetUseTabs())
        for (std::int64_t position : event.m_Positions)
            view.AddTabStop(position);
    return view.ExecuteTabToBlank(flags, event.GetWidth(), event.GetUseTabs(), progress, 0.0, 100.0, 0);
}

int ExecuteUnixEvent(KxEditView& view, const KxUnixEvent& event, KxFeedback* progress)
{
    KxEditBase& base = *view.GetBase();
    // Tested before the line end type is touched, so a read-only text keeps its mode.
    if (base.GetReadOnly()) {
        view.WarningBeep();
        return 0;
    }
    const bool toUnix = event.GetDirection() == 1;
    // Both ways work in the carriage-return mode, in which a lone line feed is a character of its line.
    if (base.GetEOLType() != 13) base.SetEOLType(13);
    const int result = toUnix ? view.ExecuteLineMerge(0, 1, 10, progress, 0.0, 100.0, 1)
                              : view.ExecuteLineBreak(0, 10, 0, progress, 0.0, 100.0, 1, 0);
    // The final type is set after the pass, because the merge or break itself has to run in mode
    // 13.
    base.SetEOLType(toUnix ? 10 : 13);
    view.RedrawView(0);
    return result;
}

int ExecuteZeroEvent(KxEditView& view, const KxZeroEvent& event, KxFeedback* progress)
{
    if (view.GetBase()->GetReadOnly()) {
        view.WarningBeep();
        return 0;
    }
    // Without marked lines the scope is 2, the same value that HasColumnSelection looks for.
    const unsigned flags = event.GetMarkedOnly() ? KxEditBase::kScopeMarkedBlock : 2u;
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (view.GetExecuteCount(flags, &first, &last, 1) <= 0 || !view.CheckSelection(flags)) return 0;
    std::int64_t line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    view.GetSel(&line1, &column1, &line2, &column2);
    // The column range needs a width: columns 5 to 9 are processed, 5 to 5 ends here with 0 before
    // any state is saved.
    if (column2 <= column1) return 0;
    std::int64_t state[5] = {};
    // The view state is saved just before the text changes and restored right after, so both calls
    // must stay on either side of RemoveZeros.
    view.RememberState(state, 1);
    const int result = view.GetBase()->RemoveZeros(int(flags), first, column1, last, column2,
                                                   event.GetTask() == 0 ? 1 : 0, 1, progress);
    view.RestoreState(state);
    return result;
}
} // namespace tavero
