// KxEditView: the execute operations, each running one tool over the view's buffer with explicit values or
// with those of a replayed macro event, and recording the step while a macro is recorded.

#include "editor/ui/KxEditView.h"

#include "editor/KxAutoInsertEvent.h"
#include "editor/KxBCharEvent.h"
#include "editor/KxColCalcEvent.h"
#include "editor/KxColFormEvent.h"
#include "editor/KxEditBase.h"
#include "editor/KxEditUndoGroup.h"
#include "editor/KxGotoSelectedLineEvent.h"
#include "editor/KxLine2Event.h"
#include "editor/KxLineBreakEvent.h"
#include "editor/KxLineSelectEvent.h"
#include "editor/KxReplaceTable.h"
#include "editor/KxSortEvent.h"
#include "editor/KxTableRepEvent.h"
#include "editor/KxUmfEvent.h"
#include "editor/CUmformung.h"
#include "editor/KxXCharEvent.h"
#include "editor/ui/KxEditColumnExec.h"
#include "editor/ui/KxEditLineExec.h"
#include "editor/ui/KxEditFindExec.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxEditSortExec.h"
#include "editor/ui/KxEditTableExec.h"
#include "editor/ui/KxEditUmformExec.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLogiTerm.h"
#include "utilities/KxMathTerm.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace KxEditViewExecParts
{
// Each operation here takes its values from the arguments or, if a macro event is passed, from
// that event. Find, sort, reformat, column, line-mark and table work is handed to helper objects
// built around this view, while tabs, line ends, auto-insert and line pairs are run directly
// against the buffer. The direct tools that change text first settle read-only text and the scope,
// remember the view's state, make the buffer call and then restore that state. Progress passes
// through an adapter that maps a step's percentage onto its share of a longer run. Operations that
// record do so last, through RecordCopy, with the replayed event or one built from the arguments.
const QString kModule = QStringLiteral("EditView");
constexpr unsigned kLine2Help = 2420;
constexpr unsigned kInformationPicture = 1050;
constexpr unsigned kWarningPicture = 1090;

/// The progress of one step as its share of a longer run: offset + p x span / 100 to the run's feedback.
class SpanProgress : public KxFeedback
{
public:
    // Only a reference to the target is kept, so the target has to outlive this object.
    SpanProgress(KxFeedback& target, double offset, double span) : m_target(target), m_offset(offset), m_span(span)
    {
    }
    // With offset 50 and span 25, a step at 40 percent reports 50 + 40 x 25 / 100 = 60. The
    // target's false answer is passed back unchanged, which is how a stop request reaches the
    // running tool.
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
    // Without a target the optional stays empty and get() returns null, so tools can pass
    // report.get() on without asking whether the caller wanted progress.
    OptionalSpan(KxFeedback* target, double offset, double span)
    {
        if (target) m_span.emplace(*target, offset, span);
    }
    // The pointer refers to the object held inside, so the OptionalSpan must stay alive until the
    // buffer call that uses it has returned.
    KxFeedback* get() { return m_span ? &*m_span : nullptr; }

private:
    std::optional<SpanProgress> m_span;
};

/// The text of an auto-insert event's file, as the editor reads it; trailing end-of-file characters dropped
/// when asked.
} // namespace KxEditViewExecParts

// ---- shared steps ------------------------------------------------------------------------------------

int KxEditView::SelectionMode(unsigned scope)
{
    // Scope 3 with selection flags 1 leaves 1 and gives mode 1. Scope 3 with flags 2 or 3 gives
    // mode 2, and so does a scope without selection bits, because nothing is shared.
    return ((scope & 3) & (GetSelFlags() & 3)) == 1 ? 1 : 2;
}

// With a selection bit in the scope, first and last are ignored and the bounds come from the
// selection record.
KxEditView::ScopeRange KxEditView::RangeOf(unsigned scope, int64 first, int64 last)
{
    // Without selection bits the scope value itself becomes the mode, so 0 or 16 reaches the
    // buffer unchanged. Both columns are 0, also on the last line, so a tool that needs the end of
    // the last line has to set it itself, as ExecuteLineBreak does.
    ScopeRange range{static_cast<int>(scope), first, 0, last, 0};
    if (!(scope & 3)) return range;
    SelRecord record;
    GetSelFlags(&record);
    return ScopeRange{SelectionMode(scope), record.line1, record.col1, record.line2, record.col2};
}

// The caller keeps its event. A new one of the same type code is allocated and filled from it, and
// release() ends this function's ownership, so the recorder has to take the copy over.
void KxEditView::RecordCopy(const KxRecordEvent& event)
{
    if (!m_bRecording) return;
    std::unique_ptr<KxRecordEvent> record = AllocRecordEvent(event.m_Type);
    // A type code that AllocRecordEvent doesn't know yields null, and the step then goes
    // unrecorded without a message.
    if (!record) return;
    event.CopyTo(*record);
    RecordEvent(record.release(), 1);
}

// ---- find, replace, sort and the column tools ----------------------------------------------------------

int KxEditView::ExecuteFind(int kind, const KxFindEvent* asked, const KxFindEvent* event)
{
    // A new executor is made for each call, so no search state is kept in it from one call to the
    // next.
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
    // The step is recorded whatever the sort returned, even 0. The overload with single values
    // ends up here too, so it must not record a second time.
    RecordCopy(event);
    return result;
}

int KxEditView::ExecuteLineUmform(unsigned flags, CUmformung* recipe, KxFeedback* progress, double offset,
                                  double span, int notify, const KxUmfEvent* event)
{
    const int result = KxEditUmformExec(*this, KxFeedback::Default())
                           .ExecuteLineUmform(flags, recipe, progress, offset, span, notify, event);
    // Unlike the sort, a reformatting that failed or did nothing is left out of the macro.
    if (!result) return 0;
    if (event) {
        RecordCopy(*event);
    } else if (recipe) {
        KxUmfEvent made;
        // The recipe is recorded by name, not by content, so a replay depends on a recipe being
        // found under that name.
        made.SetText(0, recipe->GetName());
        // The scope is reduced to three codes: 0 stays 0, exactly 16 becomes 2, and any other
        // value becomes 1. Scope 3 is therefore stored as 1, and so is 19, the selection combined
        // with marked lines.
        made.SetInt(1, flags == 16u ? 2 : flags == 0u ? 0 : 1);
        RecordCopy(made);
    }
    return result;
}

int KxEditView::ExecuteLineSort(int kind, int dateForm, int timeForm, int ascending, KxFeedback* progress,
                                double offset, double span, int notify)
{
    KxSortEvent event;
    // The last two of the six sort values have no argument in this overload and are set to 0.
    event.SetParams({kind, dateForm, timeForm, ascending, 0, 0});
    return ExecuteLineSort(event, progress, offset, span, notify);
}

int KxEditView::ExecuteColAlign(unsigned scope, int alignment, int extend, KxFeedback* progress, double offset,
                                double span, const KxAlignEvent* event)
{
    // The run's feedback goes to the executor's constructor, while offset and span go with the
    // call. The same split applies to ExecuteColReplace.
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
    // With an event, its own values drive the run and the other arguments are not read. The event
    // is recorded after the run, whatever the result.
    if (event) {
        const int result = exec.ExecuteColForm(*event);
        RecordCopy(*event);
        return result;
    }
    // Formatting runs as a calculation that leaves the numbers' values alone, so it shares one
    // path with ExecuteColCalc.
    const int result = exec.ExecuteColCalc(scope, mode, 1.0, 0.0, format, rounding);
    KxColFormEvent done;
    // The event stores scope and mode as flags: mode 3 becomes 1 and other modes 0, and a scope
    // containing bit 16 becomes 1. Scope 19 with mode 3 is thus stored as 1 and 1.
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
    // Here mode 0 is stored as its own flag next to the calculation, and mode 3 goes with the
    // scope below. Any other mode leaves both flags at 0.
    done.SetCalculation(factor, addend, mode == 0 ? 1 : 0, format, rounding);
    done.SetScope(mode == 3 ? 1 : 0, (scope & 16) ? 1 : 0);
    RecordCopy(done);
    return result;
}

// ---- single characters ---------------------------------------------------------------------------------

int KxEditView::TypeCode(std::int64_t code)
{
    // The range is tested on the 64-bit value before it is narrowed to a character. 0x10FFFF is
    // accepted and 0x110000 refused, while narrowing first could turn a huge stored number into a
    // valid-looking code.
    if (!m_pBase || code < 0 || code > 0x10FFFF) return 0;
    // The code goes through the normal key handling, like a typed character. The 1 returned
    // afterwards only says that it was handed over.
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
    // Without user tab stops the list is the single tab width.
    if (!useTabStops || m_TabStopCount <= 0) return {tabWidth};
    // The stops are sorted in a copy, so the view's own list keeps its order. Only the first
    // m_TabStopCount entries count.
    std::vector<int64> stops(m_TabStops.begin(), m_TabStops.begin() + m_TabStopCount);
    std::sort(stops.begin(), stops.end());
    // Positions become distances: stops 8, 4 and 20 with tab width 4 sort to 4, 8, 20 and give the
    // widths 4, 4, 12 and finally 4. The sorting comes first because unsorted stops would give
    // negative distances.
    std::vector<int> widths{static_cast<int>(stops.front())};
    for (size_t i = 1; i < stops.size(); ++i)
        widths.push_back(static_cast<int>(stops[i] - stops[i - 1]));
    widths.push_back(tabWidth);
    return widths;
}

// The answer is three-way: 0 without a buffer, 1 when there is nothing to do, and -1 to go on. The
// range is filled only for -1, so callers must return any value of 0 or more before using it.
int KxEditView::StartTabTool(unsigned scope, int notify, int alwaysBeep, ScopeRange& range)
{
    if (!m_pBase) return 0;
    if (m_pBase->GetReadOnly()) {
        // Tabs-to-blanks passes alwaysBeep 1 and beeps on read-only text even without notify.
        // Blanks-to-tabs beeps only when notify is set.
        if (alwaysBeep || notify) WarningBeep();
        return 1;
    }
    int64 first = 0, last = 0;
    // The count also delivers the first and last line that RangeOf needs when the scope has no
    // selection bits. An empty range ends the test before the selection is checked.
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
    // The state is taken before the edit and put back after it, whatever result the buffer
    // returned.
    RememberState(state, 1);
    const std::vector<int> widths = TabWidths(tabWidth, useTabStops);
    KxEditViewExecParts::OptionalSpan report(progress, offset, span);
    // The widths vector is passed as a bare pointer with its count, so it has to live through the
    // call.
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
    // This direction works with the one tab width given. User tab stops play no part.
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
    // A missing selection returns 0 here, while ExecuteLineMerge returns 1 for it.
    if (!CheckSelection(scope)) return 0;
    const int64 lastLine = m_pBase->LinesInDoc();
    // The whole text has to end at the length of the last line. The range from RangeOf would stop
    // at column 0 there and leave the last line's characters out.
    ScopeRange range{0, 0, 0, lastLine, m_pBase->LineLength(lastLine, 0)};
    if (scope & 3) range = RangeOf(scope, 0, lastLine);
    int64 state[5];
    RememberState(state, 0);
    KxEditViewExecParts::OptionalSpan report(progress, offset, span);
    const int result = m_pBase->CharToEol(range.mode, range.line1, range.col1, range.line2, range.col2, character,
                                          width, wordWrap, 1, report.get());
    // The new line ends move text to other lines, so Clear and RestoreState come only after the
    // buffer has finished.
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
    // Whole lines from first to last are joined. With a selection, its columns are not passed on.
    const int result = m_pBase->EolToChar(SelectionMode(scope), first, last, kind, character, 1, report.get());
    // Joining removes lines, so selection bounds from before the run no longer fit the text. The
    // selection is dropped before the remembered state goes back.
    ResetSel();
    RestoreState(state);
    return result;
}

int KxEditView::ExecuteLineUmb(unsigned scope, int method, int character, int64 width, KxFeedback* progress,
                               double offset, double span, int notify, const KxLineBreakEvent* event)
{
    // A replayed event overrides all values and also turns notify off, so the replay does not
    // interrupt the user.
    if (event) {
        notify = 0;
        method = static_cast<int>(event->GetInt(0));
        // The code is cut to 16 bits, so a stored -1 would arrive as 65535. Methods 2, 3 and 6 are
        // not affected, because they pass -1 themselves.
        character = static_cast<std::uint16_t>(event->GetInt(1));
        // The event knows only whether a selection was used. On replay any nonzero value becomes
        // 3, which accepts a stream or a column selection.
        scope = event->GetInt(2) ? 3 : 0;
        width = event->GetInt(3);
    }
    int result = 0;
    // Methods 0 and 2 join lines: 0 joins the records that begin at marked lines, 2 every line end
    // of the range. The others break lines: 1 at the character, 3 every width characters, 4 before
    // the character, and 6 like 3 but with word wrap. Method 3 with width 80, for example, breaks
    // every 80 characters.
    switch (method) {
    case 0: result = ExecuteLineMerge(scope, 2, character, progress, offset, span, notify); break;
    case 1: result = ExecuteLineBreak(scope, character, 0, progress, offset, span, notify, 0); break;
    case 2: result = ExecuteLineMerge(scope, 0, -1, progress, offset, span, notify); break;
    case 3: result = ExecuteLineBreak(scope, -1, width, progress, offset, span, notify, 0); break;
    case 4: result = ExecuteLineBreak(scope, character, -1, progress, offset, span, notify, 0); break;
    case 6: result = ExecuteLineBreak(scope, -1, width, progress, offset, span, notify, 1); break;
    // Method 5 lands here, as does any unknown number, and breaks after the character.
    default: result = ExecuteLineBreak(scope, character, -2, progress, offset, span, notify, 0); break;
    }
    if (event) {
        RecordCopy(*event);
        return result;
    }
    // The step is recorded with the caller's values, even those the method did not use, and
    // regardless of the result.
    KxLineBreakEvent done;
    done.SetInt(0, method);
    done.SetInt(1, character);
    done.SetInt(2, (scope & 3) ? 1 : 0);
    done.SetInt(3, width);
    RecordCopy(done);
    return result;
}

// ---- auto insert ---------------------------------------------------------------------------------------

QString KxEditView::ReadInsertFile(const QString& path, int dropEof)
{
    // The file is loaded into a temporary buffer of the editor's own class, so it is decoded as an
    // opened document would be. InitEdit has to succeed before ReadFile, and a negative answer
    // from ReadFile counts as a failure.
    if (path.isEmpty()) return QString();
    KxEditBase file;
    if (!file.InitEdit() || file.ReadFile(path, 0, 0.0, 100.0) < 0) return QString();
    std::u16string text(static_cast<size_t>(file.CharsInDoc()), u'\0');
    file.GetText(0, text.data(), file.CharsInDoc());
    // Only codes at the very end go: "abc" followed by two of them becomes "abc", while one in the
    // middle of the text stays.
    if (dropEof)
        while (!text.empty() && text.back() == 26)
            text.pop_back();
    return QString::fromStdU16String(text);
}


// Parameter 0 picks the source: 1 the clipboard, 2 a file, anything else the event's own text. The
// last case reads the buffer's encoding, so the caller must have checked that a buffer is
// attached.
QString KxEditView::AutoInsertText(const KxAutoInsertEvent& event)
{
    switch (event.GetInt(0)) {
    case 1: {
        int64 length = 0;
        const std::unique_ptr<char16_t[]> text = GetClipboardText(&length, 0);
        // The length is passed explicitly, so a zero character inside the clipboard text does not
        // end it. A missing clipboard text becomes an empty string, which makes the insertion do
        // nothing.
        return text ? QString::fromUtf16(text.get(), length) : QString();
    }
    case 2: return ReadInsertFile(event.AddPath(event.GetText(3)), event.GetInt(4) != 0);
    default:
        // Text whose conversion flag is not set is inserted as it stands.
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
    // An empty text returns before the undo group is opened, so it leaves neither an undo step nor
    // a macro event.
    if (insert.isEmpty()) return 1;
    int64 state[5];
    RememberState(state, 1);
    kxw::WaitCursor wait;
    // The marked lines share one group, so a single undo takes back all the insertions. Once it
    // has started, every path has to reach CloseUndoGroup, which is why a stop only ends the loop.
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
        // For place 2 on the last line, next is false, so the text goes to the end of that line,
        // as for place 1.
        const int64 column = place == 0 || next ? 0 : m_pBase->LineLength(line, 0);
        // Start and end are the same position, so nothing is replaced and the text is purely
        // inserted.
        ReplaceRange(at, column, at, column, characters, insert.size(), 1, nullptr);
        ++done;
        // The share counts insertions, not lines walked: the second of four marks reports 50.
        // After a stop the insertions already made remain, and the step is still recorded.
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

// ---- line pairs and marked lines -------------------------------------------------------------------------

/// One side of a line pair: an arithmetic term (comparisons 0 to 6) or a text term (7 and 8) on a line.
struct KxEditView::PairTest
{
    // Both kinds of term exist side by side, and the flag texts, set by Prepare, decides which
    // pair is used. Prepare therefore has to succeed before the other methods are called.
    KxMathTerm math[2];
    TextTerm text[2];
    bool texts = false;

    /// Parses both terms; false when one is not valid.
    bool Prepare(const QString& first, const QString& second, int comparison, int angleUnit, int showErrors)
    {
        texts = comparison == 7 || comparison == 8;
        // The second term is parsed only when the first is valid, so at most one faulty term is
        // reported at a time.
        if (texts) return text[0].SetTerm(first, showErrors) && text[1].SetTerm(second, showErrors);
        // The angle unit is set before the terms are parsed. Text terms have none.
        for (KxMathTerm& term : math)
            term.SetAngleUnit(angleUnit);
        return math[0].SetTerm(first, 0, showErrors) && math[1].SetTerm(second, 0, showErrors);
    }
    // The longer need of the two terms counts, because ExecuteLine2 uses each line buffer in turn
    // for the second and then for the first term.
    int64 LineLength() const
    {
        if (texts) return std::max(text[0].GetMinLineLen(), text[1].GetMinLineLen());
        return std::max(math[0].GetMinLineLen(), math[1].GetMinLineLen());
    }
    bool Matches(const char16_t* line, const char16_t* next, int comparison, int caseSensitive, double tolerance)
    {
        if (texts) {
            const int difference = text[0].GetTextString(line).compare(
                text[1].GetTextString(next), caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
            return comparison == 7 ? difference == 0 : difference != 0;
        }
        constexpr double e = 1e-20;
        const double x = math[0].CalculateResult(line);
        const double y = math[1].CalculateResult(next);
        switch (comparison) {
        case 0: return std::abs(x - y) < e;
        case 1: return x < y - e;
        case 2: return x < y + e;
        case 3: return x > y + e;
        case 4: return x > y - e;
        case 5: return std::abs(x - y) >= e;
        // Comparison 6 and unknown numbers test against the tolerance, strictly: with 0.5, the
        // values 3.0 and 3.5 do not match. It suits computed values, since 0.1 + 0.2 against 0.3
        // fails the equality of comparison 0 but passes here with tolerance 1e-9.
        default: return std::abs(x - y) < tolerance;
        }
    }
};

KxEditView::int64 KxEditView::ScrollProposal(int64 line) const
{
    const int64 visible = VisibleLines();
    if (line >= m_TopLine && line < m_TopLine + visible) return m_TopLine;
    return std::max<int64>(line - visible / 2, 0);
}

KxEditView::int64 KxEditView::ExecuteLine2(unsigned scope, int markMode, int clearFirst, const QString& firstTerm,
                                           const QString& secondTerm, int comparison, int caseSensitive,
                                           double tolerance, int angleUnit, KxFeedback* progress,
                                           const KxLine2Event* event)
{
    using namespace KxEditViewExecParts;
    if (!m_pBase) return 0;
    QString terms[2] = {firstTerm, secondTerm};
    if (event) {
        scope = event->GetInt(0) ? 3 : 0;
        markMode = static_cast<int>(event->GetInt(1));
        clearFirst = static_cast<int>(event->GetInt(2));
        terms[0] = event->GetText(3);
        terms[1] = event->GetText(4);
        comparison = static_cast<int>(event->GetInt(5));
        angleUnit = static_cast<int>(event->GetInt(6));
        tolerance = event->GetReal(7);
        caseSensitive = static_cast<int>(event->GetInt(8));
    }
    KxEditMarks& marks = m_pBase->Marks();
    if (!marks.HasLineMarks() && !event) {
        QueryBox(kModule, kLine2Help, kWarningPicture, 0,
                 QStringLiteral("Die Zeilenauswahl wurde gesperrt, wahrscheinlich weil die Zeilenanzahl zu groß "
                                "ist.\n\nDie Aufgabe ist daher nicht durchführbar (leider)."));
        return 0;
    }
    int64 first = 0, last = 0;
    const int64 count = GetExecuteCount(scope, &first, &last, 1);
    if (count < 1) return 0;
    auto test = std::make_unique<PairTest>();
    // The terms are parsed before any mark is cleared, so an invalid term leaves the user's marks
    // as they were. Term errors are not shown during a replay.
    if (!test->Prepare(terms[0], terms[1], comparison, angleUnit, m_bReplaying ? 0 : 1)) return 0;
    // Each line is read only as far as the terms need, plus a reserve, so very long lines do not
    // enlarge the buffers.
    const int64 size = test->LineLength() + 64;
    std::vector<char16_t> lines[2] = {std::vector<char16_t>(static_cast<size_t>(size) + 1),
                                      std::vector<char16_t>(static_cast<size_t>(size) + 1)};
    if (clearFirst) marks.ClearLineMarks();
    kxw::WaitCursor wait;
    int64 matches = 0;
    int64 top = m_TopLine;
    bool proposed = false;
    // The first line is read ahead. After that each pass reads just one new line, because the
    // second line of a pair is the first of the next.
    m_pBase->TextOfLine(first, lines[0].data(), size, 0, -1, 0, 0);
    for (int64 line = first; line < last; ++line) {
        // The two buffers swap roles by the parity of the distance from first: on even passes
        // lines[0] is the current line, on odd passes lines[1]. Starting at first matches the
        // read-ahead above, also when first is odd.
        std::vector<char16_t>& current = lines[(line - first) % 2];
        std::vector<char16_t>& next = lines[(line - first + 1) % 2];
        m_pBase->TextOfLine(line + 1, next.data(), size, 0, -1, 0, 0);
        if (test->Matches(current.data(), next.data(), comparison, caseSensitive, tolerance)) {
            ++matches;
            if (markMode == 0 || markMode == 2) marks.SetLineMark(line, 1);
            if (markMode == 1 || markMode == 2) marks.SetLineMark(line + 1, 1);
            const int64 proposal = ScrollProposal(line);
            // Of all proposals, the one nearest to the present top line wins, and the earlier one
            // on a tie. The flag is needed because top starts at the present top line with
            // distance 0, which no proposal could beat.
            if (!proposed || std::abs(proposal - m_TopLine) < std::abs(top - m_TopLine)) top = proposal;
            proposed = true;
        }
        // Stopping ends only the search. Marks already set remain, and the step is still recorded
        // and shown.
        if (progress && !progress->Progress(100.0 * static_cast<double>(line - first + 1) / static_cast<double>(count)))
            break;
    }
    // Scrolling waits until the loop is over, because the proposals are measured against m_TopLine
    // and would shift if it changed in between.
    if (matches > 0 && top != m_TopLine) LineScroll(top - m_TopLine, 0, 0, 1);
    if (matches == 0 && !m_bReplaying)
        QueryBox(kModule, kLine2Help, kInformationPicture, 0,
                 QStringLiteral("Es wurden keine Zeilen mit dem vorgegebenen logischen Filter gefunden."));
    if (event) {
        RecordCopy(*event);
    } else {
        KxLine2Event done;
        done.SetInt(0, (scope & 3) ? 1 : 0);
        done.SetInt(1, markMode);
        done.SetInt(2, clearFirst);
        done.SetText(3, firstTerm);
        done.SetText(4, secondTerm);
        done.SetInt(5, comparison);
        done.SetInt(6, angleUnit);
        done.SetReal(7, tolerance);
        done.SetInt(8, caseSensitive);
        RecordCopy(done);
    }
    // The marks changed without an edit of the text, so this view is repainted explicitly and the
    // other views are told that anything may have changed.
    update();
    UpdateViews(0);
    return matches;
}

int KxEditView::ExecuteGotoMarkedLine(const KxGotoSelectedLineEvent& event)
{
    return Keys().ExecuteGotoMarkedLine(event.GetInt(0));
}

KxEditView::int64 KxEditView::ExecuteLineMark(unsigned scope, int clearFirst, const QString& term,
                                              KxFeedback* progress, int64 offset, int64 extent, double start,
                                              double span, const KxLineSelectEvent* event)
{
    KxEditLineExec exec(*this, KxFeedback::Default());
    if (event) {
        const int64 marks = exec.ExecuteLineMark(*event, progress, start, span);
        RecordCopy(*event);
        return marks;
    }
    KxLogiTerm condition;
    // An invalid term returns before any mark is touched, and nothing is recorded.
    if (!condition.SetTerm(term, m_bReplaying ? 0 : 1)) return 0;
    const int64 marks = exec.ExecuteLineMark(scope, clearFirst, condition, progress, offset, extent, start, span);
    KxLineSelectEvent done;
    // The scope is stored whole, so bit 16 and the kind of selection survive in the macro, unlike
    // in the line-end and line-pair events.
    done.SetInt(0, scope);
    done.SetText(2, term);
    done.SetInt(4, clearFirst);
    done.SetInt(5, offset);
    done.SetInt(6, extent);
    RecordCopy(done);
    return marks;
}

int KxEditView::ExecuteTableRep(const KxTableRepEvent& event, KxFeedback* progress)
{
    if (!m_pBase) return 0;
    KxFeedback& feedback = m_bReplaying ? KxFeedback::Silent() : KxFeedback::Default();
    // FindTableFile receives a pointer to this copy and can replace the name with the place where
    // it found the file. LoadTable then uses the result, while the event keeps its original name.
    QString name = event.GetTableName();
    if (!KxReplaceTable::FindTableFile(&name)) return 0;
    KxReplaceTable table(feedback, m_pBase->GetEncoding());
    if (!table.LoadTable(name, KxTableRepEvent::kType, !m_bReplaying)) return 0;
    const std::array<int, 6> stored = event.GetOptions();
    // The first five of the six stored options are passed on to the executor.
    const KxEditTableExec::Options options{stored[0], stored[1], stored[2], stored[3], stored[4]};
    const KxEditTableExec::Prepared prepared =
        KxEditTableExec::Prepare(table, options, m_pBase->GetEncoding(), feedback, KxTableRepEvent::kType, !m_bReplaying);
    if (prepared.Count() == 0) return 0;
    // An action outside 1 to 6 is treated as 1, a find.
    const int action = event.GetAction() >= 1 && event.GetAction() <= 6 ? event.GetAction() : 1;
    int pair = -1;
    {
        // The block ends the undo group's life right after the run, so it is over before the step
        // is recorded and the other views are updated.
        KxEditUndoGroup group(*m_pBase, 1);
        pair = KxEditTableExec(*this, feedback).ExecuteTableRep(action, prepared, options, -1, !m_bReplaying, progress);
    }
    RecordCopy(event);
    update();
    UpdateViews(0);
    // Replace all counts as run even when no pair was found. The other actions need a found pair,
    // whose index is 0 or more.
    return action == 6 || pair >= 0 ? 1 : 0;
}

KxEditView::int64 KxEditView::ExecuteLineCut(unsigned scope, int64 column, KxFeedback* progress)
{
    // The caller's progress goes with the call, while the executor itself gets the default
    // feedback. ExecuteLineInflate works the same way, and neither wrapper records a step itself.
    return KxEditLineExec(*this, KxFeedback::Default()).ExecuteLineCut(scope, column, progress);
}

KxEditView::int64 KxEditView::ExecuteLineInflate(unsigned scope, int64 length, KxFeedback* progress)
{
    return KxEditLineExec(*this, KxFeedback::Default()).ExecuteLineInflate(scope, length, progress);
}
