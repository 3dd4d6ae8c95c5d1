// KxEditView: the execute operations, each running one tool over the view's buffer with explicit values or
// with those of a replayed macro event, and recording the step while a macro is recorded.

#include "editor/ui/KxEditView.h"

#include "editor/KxAutoInsertEvent.h"
#include "editor/KxBCharEvent.h"
#include "editor/KxColCalcEvent.h"
#include "editor/KxColFormEvent.h"
#include "editor/KxEditBase.h"
#include "editor/KxLineBreakEvent.h"
#include "editor/KxSortEvent.h"
#include "editor/KxXCharEvent.h"
#include "editor/ui/KxEditColumnExec.h"
#include "editor/ui/KxEditFindExec.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxEditSortExec.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace KxEditViewExecParts
{
/// The progress of one step as its share of a longer run: offset + p x span / 100 to the run's feedback.
class SpanProgress : public KxFeedback
{
public:
    SpanProgress(KxFeedback& target, double offset, double span) : m_target(target), m_offset(offset), m_span(span)
    {
    }
    bool Progress(double percent) override { return m_target.Progress(m_offset + percent * m_span / 100.0); }
    bool Progress(const QString& text) override { return m_target.Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override { return m_target.Ask(question); }
    void Note(const QString& module, const QString& text) override { m_target.Note(module, text); }

private:
    KxFeedback& m_target;
    double m_offset;
    double m_span;
};

/// The span feedback over a run's feedback, or nothing without one.
class OptionalSpan
{
public:
    OptionalSpan(KxFeedback* target, double offset, double span)
    {
        if (target) m_span.emplace(*target, offset, span);
    }
    KxFeedback* get() { return m_span ? &*m_span : nullptr; }

private:
    std::optional<SpanProgress> m_span;
};

/// The text of an auto-insert event's file, as the editor reads it; trailing end-of-file characters dropped
/// when asked.
QString ReadInsertFile(const QString& path, int dropEof)
{
    if (path.isEmpty()) return QString();
    KxEditBase file;
    if (!file.InitEdit() || file.ReadFile(path, 0, 0.0, 100.0) < 0) return QString();
    std::u16string text(static_cast<size_t>(file.CharsInDoc()), u'\0');
    file.GetText(0, text.data(), file.CharsInDoc());
    if (dropEof)
        while (!text.empty() && text.back() == 26)
            text.pop_back();
    return QString::fromStdU16String(text);
}
} // namespace KxEditViewExecParts

// ---- shared steps ------------------------------------------------------------------------------------

int KxEditView::SelectionMode(unsigned scope)
{
    return ((scope & 3) & (GetSelFlags() & 3)) == 1 ? 1 : 2;
}

KxEditView::ScopeRange KxEditView::RangeOf(unsigned scope, int64 first, int64 last)
{
    ScopeRange range{static_cast<int>(scope), first, 0, last, 0};
    if (!(scope & 3)) return range;
    SelRecord record;
    GetSelFlags(&record);
    return ScopeRange{SelectionMode(scope), record.line1, record.col1, record.line2, record.col2};
}

void KxEditView::RecordCopy(const KxRecordEvent& event)
{
    if (!m_bRecording) return;
    std::unique_ptr<KxRecordEvent> record = AllocRecordEvent(event.m_Type);
    if (!record) return;
    event.CopyTo(*record);
    RecordEvent(record.release(), 1);
}

// ---- find, replace, sort and the column tools ----------------------------------------------------------

int KxEditView::ExecuteFind(int kind, const KxFindEvent* asked, const KxFindEvent* event)
{
    return KxEditFindExec(*this, KxFeedback::Default(), nullptr).ExecuteFind(kind, asked, event);
}

void KxEditView::ExecuteReplace(int action, const KxReplEvent* asked, KxReplEvent* event)
{
    KxEditFindExec(*this, KxFeedback::Default(), nullptr).ExecuteReplace(action, asked, event);
}

int KxEditView::ExecuteLineSort(const KxSortEvent& event, KxFeedback* progress, double offset, double span, int notify)
{
    const int result = KxEditSortExec(*this, KxFeedback::Default()).ExecuteLineSort(event, progress, offset, span,
                                                                                    notify);
    RecordCopy(event);
    return result;
}

int KxEditView::ExecuteLineSort(int kind, int dateForm, int timeForm, int ascending, KxFeedback* progress,
                                double offset, double span, int notify)
{
    KxSortEvent event;
    event.SetParams({kind, dateForm, timeForm, ascending, 0, 0});
    return ExecuteLineSort(event, progress, offset, span, notify);
}

int KxEditView::ExecuteColAlign(unsigned scope, int alignment, int extend, KxFeedback* progress, double offset,
                                double span, const KxAlignEvent* event)
{
    return KxEditColumnExec(*this, progress).ExecuteColAlign(scope, alignment, extend, offset, span, event);
}

int KxEditView::ExecuteColReplace(unsigned scope, int extend, const QString& text, int mode, KxFeedback* progress,
                                  double offset, double span, int notify, const KxColWriteEvent* event)
{
    return KxEditColumnExec(*this, progress)
        .ExecuteColReplace(scope, extend, text, mode, offset, span, notify, event);
}

void KxEditView::ExecuteColSum(const KxColSumEvent& event)
{
    KxEditColumnExec(*this, nullptr).ExecuteColSum(event);
}

int KxEditView::ExecuteColForm(unsigned scope, int mode, const QString& format, int rounding, KxFeedback* progress,
                               const KxColFormEvent* event)
{
    KxEditColumnExec exec(*this, progress);
    if (event) {
        const int result = exec.ExecuteColForm(*event);
        RecordCopy(*event);
        return result;
    }
    const int result = exec.ExecuteColCalc(scope, mode, 1.0, 0.0, format, rounding);
    KxColFormEvent done;
    done.SetParams(format, rounding, mode == 3 ? 1 : 0, (scope & 16) ? 1 : 0);
    RecordCopy(done);
    return result;
}

int KxEditView::ExecuteColCalc(unsigned scope, int mode, double factor, double addend, const QString& format,
                               int rounding, KxFeedback* progress, const KxColCalcEvent* event)
{
    KxEditColumnExec exec(*this, progress);
    if (event) {
        const int result = exec.ExecuteColCalc(*event);
        RecordCopy(*event);
        return result;
    }
    const int result = exec.ExecuteColCalc(scope, mode, factor, addend, format, rounding);
    KxColCalcEvent done;
    done.SetCalculation(factor, addend, mode == 0 ? 1 : 0, format, rounding);
    done.SetScope(mode == 3 ? 1 : 0, (scope & 16) ? 1 : 0);
    RecordCopy(done);
    return result;
}

// ---- single characters ---------------------------------------------------------------------------------

int KxEditView::TypeCode(std::int64_t code)
{
    if (!m_pBase || code < 0 || code > 0x10FFFF) return 0;
    Keys().OnChar(static_cast<char32_t>(code), 1, 0);
    return 1;
}

int KxEditView::ExecuteBinChar(const KxBCharEvent& event)
{
    return TypeCode(event.GetInt(0));
}

int KxEditView::ExecuteExtChar(const KxXCharEvent& event)
{
    return TypeCode(event.GetInt(0));
}

// ---- tabs and blanks -----------------------------------------------------------------------------------

std::vector<int> KxEditView::TabWidths(int tabWidth, int useTabStops) const
{
    if (!useTabStops || m_TabStopCount <= 0) return {tabWidth};
    std::vector<int64> stops(m_TabStops.begin(), m_TabStops.begin() + m_TabStopCount);
    std::sort(stops.begin(), stops.end());
    std::vector<int> widths{static_cast<int>(stops.front())};
    for (size_t i = 1; i < stops.size(); ++i)
        widths.push_back(static_cast<int>(stops[i] - stops[i - 1]));
    widths.push_back(tabWidth);
    return widths;
}

int KxEditView::StartTabTool(unsigned scope, int notify, int alwaysBeep, ScopeRange& range)
{
    if (!m_pBase) return 0;
    if (m_pBase->GetReadOnly()) {
        if (alwaysBeep || notify) WarningBeep();
        return 1;
    }
    int64 first = 0, last = 0;
    if (GetExecuteCount(scope, &first, &last, notify) <= 0 || !CheckSelection(scope)) return 1;
    range = RangeOf(scope, first, last);
    return -1;
}

int KxEditView::ExecuteTabToBlank(unsigned scope, int tabWidth, int useTabStops, KxFeedback* progress, double offset,
                                  double span, int notify)
{
    ScopeRange range;
    if (const int refused = StartTabTool(scope, notify, 1, range); refused >= 0) return refused;
    int64 state[5];
    RememberState(state, 1);
    const std::vector<int> widths = TabWidths(tabWidth, useTabStops);
    KxEditViewExecParts::OptionalSpan report(progress, offset, span);
    const int result = m_pBase->TabToBlank(range.mode, range.line1, range.col1, range.line2, range.col2,
                                           widths.data(), static_cast<int>(widths.size()), 1, report.get());
    RestoreState(state);
    return result;
}

int KxEditView::ExecuteBlankToTab(unsigned scope, int tabWidth, KxFeedback* progress, double offset, double span,
                                  int notify)
{
    ScopeRange range;
    if (const int refused = StartTabTool(scope, notify, 0, range); refused >= 0) return refused;
    int64 state[5];
    RememberState(state, 1);
    KxEditViewExecParts::OptionalSpan report(progress, offset, span);
    const int result = m_pBase->BlankToTab(range.mode, range.line1, range.col1, range.line2, range.col2, tabWidth, 1,
                                           report.get());
    RestoreState(state);
    return result;
}

// ---- line ends -----------------------------------------------------------------------------------------

int KxEditView::ExecuteLineBreak(unsigned scope, int character, int64 width, KxFeedback* progress, double offset,
                                 double span, int notify, int wordWrap)
{
    if (!m_pBase) return 0;
    if (m_pBase->GetReadOnly()) {
        if (notify) WarningBeep();
        return 1;
    }
    if (!CheckSelection(scope)) return 0;
    const int64 lastLine = m_pBase->LinesInDoc();
    ScopeRange range{0, 0, 0, lastLine, m_pBase->LineLength(lastLine, 0)};
    if (scope & 3) range = RangeOf(scope, 0, lastLine);
    int64 state[5];
    RememberState(state, 0);
    KxEditViewExecParts::OptionalSpan report(progress, offset, span);
    const int result = m_pBase->CharToEol(range.mode, range.line1, range.col1, range.line2, range.col2, character,
                                          width, wordWrap, 1, report.get());
    Clear();
    RestoreState(state);
    return result;
}

int KxEditView::ExecuteLineMerge(unsigned scope, int kind, int character, KxFeedback* progress, double offset,
                                 double span, int notify)
{
    if (!m_pBase) return 0;
    if (m_pBase->GetReadOnly()) {
        if (notify) WarningBeep();
        return 1;
    }
    int64 first = 0, last = 0;
    if (GetExecuteCount(scope, &first, &last, notify) < 1 || !CheckSelection(scope)) return 1;
    int64 state[5];
    RememberState(state, 0);
    KxEditViewExecParts::OptionalSpan report(progress, offset, span);
    const int result = m_pBase->EolToChar(SelectionMode(scope), first, last, kind, character, 1, report.get());
    ResetSel();
    RestoreState(state);
    return result;
}

int KxEditView::ExecuteLineUmb(unsigned scope, int method, int character, int64 width, KxFeedback* progress,
                               double offset, double span, int notify, const KxLineBreakEvent* event)
{
    if (event) {
        notify = 0;
        method = static_cast<int>(event->GetInt(0));
        character = static_cast<std::uint16_t>(event->GetInt(1));
        scope = event->GetInt(2) ? 3 : 0;
        width = event->GetInt(3);
    }
    int result = 0;
    switch (method) {
    case 0: result = ExecuteLineMerge(scope, 2, character, progress, offset, span, notify); break;
    case 1: result = ExecuteLineBreak(scope, character, 0, progress, offset, span, notify, 0); break;
    case 2: result = ExecuteLineMerge(scope, 0, -1, progress, offset, span, notify); break;
    case 3: result = ExecuteLineBreak(scope, -1, width, progress, offset, span, notify, 0); break;
    case 4: result = ExecuteLineBreak(scope, character, -1, progress, offset, span, notify, 0); break;
    case 6: result = ExecuteLineBreak(scope, -1, width, progress, offset, span, notify, 1); break;
    default: result = ExecuteLineBreak(scope, character, -2, progress, offset, span, notify, 0); break;
    }
    if (event) {
        RecordCopy(*event);
        return result;
    }
    KxLineBreakEvent done;
    done.SetInt(0, method);
    done.SetInt(1, character);
    done.SetInt(2, (scope & 3) ? 1 : 0);
    done.SetInt(3, width);
    RecordCopy(done);
    return result;
}

// ---- auto insert ---------------------------------------------------------------------------------------

QString KxEditView::AutoInsertText(const KxAutoInsertEvent& event)
{
    switch (event.GetInt(0)) {
    case 1: {
        int64 length = 0;
        const std::unique_ptr<char16_t[]> text = GetClipboardText(&length, 0);
        return text ? QString::fromUtf16(text.get(), length) : QString();
    }
    case 2: return KxEditViewExecParts::ReadInsertFile(event.AddPath(event.GetText(3)), event.GetInt(4) != 0);
    default:
        if (!event.GetInt(2)) return event.GetText(1);
        return StrConvert(event.GetText(1), nullptr, m_pBase->GetEncoding(), 1, 1);
    }
}

int KxEditView::ExecuteAutoInsert(const QString& text, int place, KxFeedback* progress,
                                  const KxAutoInsertEvent* event)
{
    if (!m_pBase) return 0;
    const int64 marked = LineMarkCount();
    if (marked <= 0 || m_pBase->GetReadOnly()) {
        WarningBeep();
        return 1;
    }
    const QString insert = event ? AutoInsertText(*event) : text;
    if (event) place = static_cast<int>(event->GetInt(5));
    if (insert.isEmpty()) return 1;
    int64 state[5];
    RememberState(state, 1);
    kxw::WaitCursor wait;
    if (!m_pBase->StartUndoGroup(marked)) return 1;
    const auto* characters = reinterpret_cast<const char16_t*>(insert.utf16());
    int64 done = 0;
    int result = 1;
    const KxEditMarks& marks = m_pBase->Marks();
    for (int64 line = m_pBase->LinesInDoc(); line >= 0 && result; --line) {
        if (!marks.GetLineMark(line)) continue;
        // After the line end is the start of the next line; the last line has none.
        const bool next = place == 2 && line < m_pBase->LinesInDoc();
        const int64 at = next ? line + 1 : line;
        const int64 column = place == 0 || next ? 0 : m_pBase->LineLength(line, 0);
        ReplaceRange(at, column, at, column, characters, insert.size(), 1, nullptr);
        ++done;
        if (progress && !progress->Progress(100.0 * static_cast<double>(done) / static_cast<double>(marked)))
            result = 0;
    }
    m_pBase->CloseUndoGroup();
    RestoreState(state);
    if (event) {
        RecordCopy(*event);
        return result;
    }
    KxAutoInsertEvent record;
    record.SetText(1, text);
    record.SetInt(4, 1);
    record.SetInt(5, place);
    RecordCopy(record);
    return result;
}
