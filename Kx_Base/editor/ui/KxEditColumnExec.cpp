/*
 * Carries out the column tools on a rectangle of lines and columns: TakeBlock turns the flags into
 * that rectangle, and a loop over its lines works out each line's new column text. The loops do
 * not write at once: Replace notes each change in m_pPlaces and CommitPlaces hands the whole list
 * to the window, so line starts and lengths read inside a loop are those of the text before the
 * run. LengthenTo commits its own list first, because the loop after it must see the longer lines.
 * The statistics take another path: ColumnValues reads the numbers, Statistic reduces them to one
 * and InsertSumText writes it below the selection. A read-only text is refused with a beep before
 * anything is written.
 */
#include "editor/ui/KxEditColumnExec.h"

#include "editor/KxAlignEvent.h"
#include "editor/KxColCalcEvent.h"
#include "editor/KxColFormEvent.h"
#include "editor/KxColSumEvent.h"
#include "editor/KxColWriteEvent.h"
#include "editor/KxEditBase.h"
#include "editor/KxEditUndo.h"
#include "editor/KxEditUndoGroup.h"
#include "editor/ui/KxEditCore.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLargeMemory.h"
#include "utilities/KxMathTerm.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>

namespace KxEditColumnExecParts
{
/// A digit or a place of a number format.
bool IsNumberPlace(char16_t c)
{
    // '#' and '*' count as places beside the digits, so a column that still shows a bare format is
    // recognised as a number field too.
    return (c >= u'0' && c <= u'9') || c == u'#' || c == u'*';
}
} // namespace KxEditColumnExecParts

KxEditColumnExec::KxEditColumnExec(KxEditCore& core, KxFeedback* progress) : m_core(core), m_pProgress(progress) {}

// Defined here because the header only forward-declares KxEditReplaceList, and the unique_ptr
// needs the complete type to delete it.
KxEditColumnExec::~KxEditColumnExec() = default;

bool KxEditColumnExec::Progress(double percent)
{
    // Without a progress receiver the answer is true, so such a run cannot be stopped from here.
    return !m_pProgress || m_pProgress->Progress(percent);
}

KxEditColumnExec::Block KxEditColumnExec::TakeBlock(unsigned flags, int report)
{
    // The columns are sorted, since a selection dragged from right to left has its larger column
    // first; later code relies on col1 <= col2 for its widths. Bit 2 wins over the stick selection
    // when both are asked for.
    Block block;
    block.count = m_core.GetLineRange(flags, &block.first, &block.last, report);
    KxEditCore::SelRecord record;
    m_core.GetSelFlags(&record);
    if (flags & 2u) {
        block.col1 = std::min(record.col1, record.col2);
        block.col2 = std::max(record.col1, record.col2);
    } else {
        block.col1 = std::min(record.stickCol1, record.stickCol2);
        block.col2 = std::max(record.stickCol1, record.stickCol2);
    }
    return block;
}

bool KxEditColumnExec::Takes(unsigned flags, int64 line) const
{
    // Without bit 16 each line takes part and the marks are not looked at.
    return !(flags & 16u) || m_core.m_pBase->Marks().GetLineMark(line);
}

void KxEditColumnExec::Replace(int64 line, int64 column, int64 length, const char16_t* text, int64 count)
{
    // The position is an offset into the whole text, line start plus column, and is valid only
    // while the text is unchanged. Hence no direct edit may come between the first noted place and
    // CommitPlaces. A null text stands for count blanks.
    KxEditBase& base = *m_core.m_pBase;
    if (!m_pPlaces) m_pPlaces = std::make_unique<KxEditReplaceList>();
    const std::u16string blanks = text ? std::u16string() : std::u16string(size_t(count), u' ');
    base.AddReplacePlace(*m_pPlaces, base.LineStart(line) + column, length,
                         text ? std::u16string_view(text, size_t(count)) : std::u16string_view(blanks));
}

void KxEditColumnExec::ExpectPlaces(int64 lines, int64 width)
{
    // Starts a fresh list sized for the run; places noted before and not committed are dropped.
    // Negative sizes are taken as 0 before the cast to size_t, which would otherwise make them
    // huge.
    m_pPlaces = std::make_unique<KxEditReplaceList>();
    m_pPlaces->Reserve(size_t(std::max<int64>(lines, 0)), size_t(std::max<int64>(lines * width, 0)));
}

bool KxEditColumnExec::CommitPlaces()
{
    // The list is moved out, so the next Replace finds m_pPlaces empty and begins a new one.
    return m_core.ReplacePlaces(std::move(m_pPlaces)) != 0;
}

bool KxEditColumnExec::LengthenTo(const Block& block, unsigned flags, int64 column)
{
    KxEditBase& base = *m_core.m_pBase;
    for (int64 line = block.first; line <= block.last; ++line) {
        if (!Takes(flags, line)) continue;
        // Only the missing blanks are added: with column 10 a line of 7 characters gets 3 blanks
        // at position 7, and a line of 10 or more stays as it is.
        const int64 length = base.LineLength(line, 0);
        if (length >= column) continue;
        Replace(line, length, 0, nullptr, column - length);
    }
    return CommitPlaces();
}

// ---- column calculation -----------------------------------------------------------------------------------------

int KxEditColumnExec::ExecuteColCalc(const KxColCalcEvent& event)
{
    // The term lives only in this function. SetTerm(nullptr) after the run takes the pointer back
    // before the term is destroyed, and an invalid formula returns before it was ever set.
    KxMathTerm term;
    term.SetFeedback(&KxFeedback::Default());
    if (event.GetUseTerm()) {
        term.SetAngleUnit(event.GetAngleUnit());
        if (!term.SetTerm(event.GetTerm(), 0, m_core.m_bReplaying ? 0 : 1)) {
            kxw::Trace(QStringLiteral("EditCore.ExecuteColCalc: invalid formula, Term=%s"), event.GetTerm());
            return 0;
        }
        SetTerm(&term);
    }
    // Keeping the format wins over extending: the lengthening bit 2 is set only in mode 3. The
    // flags 18 are 2 + 16, the marked lines of the current selection.
    const int mode = event.GetKeepFormat() ? 0 : (event.GetExtend() ? 3 : 1);
    const int result = ExecuteColCalc(event.GetMarkedOnly() ? 18u : 2u, mode, event.GetFactor(), event.GetAddend(),
                                      event.GetFormat(), event.GetRounding());
    SetTerm(nullptr);
    return result;
}

int KxEditColumnExec::ExecuteColForm(const KxColFormEvent& event)
{
    // Factor 1 and addend 0 leave the number as it is, so only its format and rounding change.
    // Mode 0 is not used here, since the format comes from the event.
    return ExecuteColCalc(event.GetMarkedOnly() ? 18u : 2u, event.GetExtend() ? 3 : 1, 1.0, 0.0, event.GetFormat(),
                          event.GetRounding());
}

int KxEditColumnExec::ExecuteColCalc(unsigned flags, int mode, double factor, double addend, const QString& format,
                                     int rounding)
{
    KxEditBase* base = m_core.m_pBase;
    if (!base) return 1;
    if (base->GetReadOnly()) {
        m_core.WarningBeep();
        return 1;
    }
    const Block block = TakeBlock(flags, 1);
    if (block.count <= 0) return 1;
    const int64 width = block.col2 - block.col1;
    if (width <= 0 || !m_core.CheckSelection(flags)) return 1;
    // One buffer serves all lines; DoSingleColCalc fills at most width characters of it and
    // Replace notes them before the next line overwrites it.
    std::vector<char16_t> out(static_cast<size_t>(width) + 1);
    int64 state[5] = {};
    m_core.RememberState(state, 1);
    int result = 1;
    {
        KxEditUndoGroup group(*base, block.count);
        if (!group.IsOpen()) return 0;
        // Lines that end before the column are filled up to it first, inside the undo group, so
        // that one undo takes back the blanks and the numbers together. In the other modes such
        // lines are skipped, because DoSingleColCalc finds no characters for them.
        if ((mode & 2) && block.col1 > 0 && !LengthenTo(block, flags, block.col1)) result = 0;
        int64 done = 0;
        int64 markedBefore = 0;
        for (int64 line = 0; m_pTerm && m_pTerm->NeedMarkLin() && line < block.first; ++line)
            if (base->Marks().GetLineMark(line)) ++markedBefore;
        // A formula may refer to columns right of the selection, so each line is read at least as
        // far as the formula reaches.
        const int64 reach = std::max<int64>(block.col2, m_pTerm ? m_pTerm->GetMinLineLen() : 0);
        ExpectPlaces(block.count, width);
        for (int64 line = block.first; result && line <= block.last; ++line) {
            if (m_pTerm) SetLineValues(line, block.first, markedBefore);
            if (base->Marks().GetLineMark(line)) ++markedBefore;
            if (!Takes(flags, line)) continue;
            const int64 n = DoSingleColCalc(line, reach, factor, addend, format, mode, out.data(), block.col1,
                                            width, rounding);
            if (n > 0) {
                const int64 length = base->LineLength(line, 0);
                // The old length can be shorter than the new text: for column 10, width 8 and a
                // line of 14 characters, mode 3 replaces 4 characters by 8.
                Replace(line, block.col1, std::min(length - block.col1, width), out.data(), n);
            }
            ++done;
            if (!Progress(done * 100.0 / double(block.count))) result = 0;
        }
        // Runs after a stop as well, so the lines calculated up to then are still written. The end
        // of this scope closes the undo group before the window is repainted and its state
        // restored.
        if (!CommitPlaces()) result = 0;
    }
    m_core.update();
    m_core.RestoreState(state);
    return result;
}

KxEditColumnExec::int64 KxEditColumnExec::DoSingleColCalc(int64 line, int64 readLength, double factor, double addend,
                                                          const QString& format, int mode, char16_t* out, int64 col1,
                                                          int64 width, int rounding)
{
    KxEditBase& base = *m_core.m_pBase;
    const int64 length = base.LineLength(line, 0);
    // The number of characters to write. With column 10 and width 8 a line of 30 characters gives
    // 8; a line of 14 gives 4, or 8 when mode has bit 2; a line of 10 gives 0, or 8 with bit 2.
    const int64 n = (length - col1 > width || (length - col1 < width && (mode & 2))) ? width : length - col1;
    if (n < 1) return 0;
    const int64 reach = std::max(readLength, col1 + n);
    // Filled with NUL and one longer than the text read, so whatever the line does not supply is a
    // defined character and the text is terminated.
    std::vector<char16_t> text(static_cast<size_t>(reach) + 1, u'\0');
    base.TextOfLine(line, text.data(), reach, 0, -1, 0, 0);
    if (mode != 0) {
        StrEntry(out, n, reinterpret_cast<const char16_t*>(format.utf16()), format.size());
    } else {
        // The format of the number that stands in the column: its places, its sign and its leading zeros.
        const char16_t* old = text.data() + col1;
        int64 first = -1;
        int64 point = -1;
        for (int64 i = 0; i < n; ++i) {
            const bool place = KxEditColumnExecParts::IsNumberPlace(old[i]);
            // Example for mode 0: "  -012.50" first becomes "  -###.##", with the first place at 3
            // and the point at 6.
            out[i] = place ? u'#' : old[i];
            if (place && first < 0) first = i;
            if (old[i] == u'.' && point < 0) point = i;
        }
        // A field without any place holds no number; the line stays untouched.
        if (first < 0) return 0;
        const int64 zeroFill = (old[first] == u'0' || old[first] == u'*') ? first : -1;
        // Blanks and the minus sign before the number become places, so a longer result or another
        // sign finds room: the example is now "######.##".
        for (int64 i = 0; i < first; ++i) {
            if (out[i] == u' ' || out[i] == u'-') out[i] = u'#';
        }
        // A leading zero asks for zero filling. The places from it up to, but without, the last
        // one before the point become '*': the example ends as "###**#.##". A single 0 before the
        // point therefore does not switch filling on.
        const int64 units = (point >= 0 ? point : n) - 1;
        for (int64 i = std::max<int64>(zeroFill, 0); zeroFill >= 0 && i < units; ++i) {
            if (out[i] == u'#') out[i] = u'*';
        }
    }
    double value = 0.0;
    if (m_pTerm) {
        // The formula gets the line from column 0 and the values SetLineValues stored for this
        // line; a caller with a formula must fill them before each call.
        value = m_pTerm->CalculateResult(text.data(), m_lineValues, nullptr,
                                         m_core.m_bReplaying ? 0 : m_nShowErrors);
    } else {
        value = ::GetDouble(text.data(), col1, std::max<int64>(readLength - col1, 1)) * factor + addend;
    }
    // out is both input and output: it holds the format prepared above and receives the finished
    // number in its place.
    SetDouble(value, out, 0, n, rounding);
    return n;
}

void KxEditColumnExec::SetLineValues(int64 line, int64 first, int64 markedBefore)
{
    KxEditBase& base = *m_core.m_pBase;
    KxEditCore::SelRecord record;
    // The selection record is fetched only for formulas that use the count of marked lines.
    if (m_pTerm->NeedMarkCount()) m_core.GetSelFlags(&record);
    m_lineValues[0] = line + 1;
    m_lineValues[1] = base.LineLength(line, 0);
    m_lineValues[2] = base.Marks().GetLineMark(line) ? markedBefore + 1 : 0;
    m_lineValues[3] = line - first + 1;
    m_lineValues[4] = record.markedLines;
}

// ---- alignment --------------------------------------------------------------------------------------------------

int KxEditColumnExec::ExecuteColAlign(unsigned flags, int alignment, int extend, double start, double span,
                                      const KxAlignEvent* event)
{
    KxEditBase* base = m_core.m_pBase;
    if (!base) return 0;
    if (base->GetReadOnly()) {
        m_core.WarningBeep();
        return 1;
    }
    // The event's parameters replace the arguments before the block is taken, because its
    // marked-only switch decides the flags.
    if (event) {
        int markedOnly = 0;
        event->GetParams(&alignment, &extend, &markedOnly);
        flags = markedOnly ? 18u : 2u;
    }
    const Block block = TakeBlock(flags, 1);
    const int64 width = block.col2 - block.col1;
    // Stays 0 when there is no block to align, unlike the calculation, which answers 1 in that
    // case.
    int result = 0;
    if (block.count >= 1 && width >= 1 && m_core.CheckSelection(flags)) {
        int64 state[5] = {};
        m_core.RememberState(state, 1);
        KxEditUndoGroup group(*base, block.count);
        result = group.IsOpen() ? 1 : 0;
        std::vector<char16_t> part(static_cast<size_t>(width) + 1);
        std::vector<char16_t> aligned(static_cast<size_t>(width) + 1);
        ExpectPlaces(block.count, width);
        int64 done = 0;
        for (int64 line = block.first; result && line <= block.last; ++line) {
            if (!Takes(flags, line)) continue;
            ++done;
            const int64 length = base->LineLength(line, 0);
            if (length > block.col1) {
                // Only the part of the column the line really has is read; a line ending at or
                // before the column is left alone, even with extend.
                const int64 m = std::min(width, length - block.col1);
                base->GetText(base->LineStart(line) + block.col1, part.data(), m);
                int64 from = 0;
                int64 to = m;
                // Only blanks are trimmed, not tabs, and blanks inside the text stay.
                while (from < m && part[size_t(from)] == u' ')
                    ++from;
                while (to > from && part[size_t(to - 1)] == u' ')
                    --to;
                if (from < to) {
                    const int64 f = extend ? width : m;
                    const int64 textLength = to - from;
                    // In a field of 10 characters a text of 5 starts at 2 when centred, the odd
                    // blank going to the right, and at 5 when set right. The offset is never
                    // negative, since the trimmed text is no longer than the field.
                    const int64 offset = alignment == 1 ? (f - textLength) / 2 : (alignment == 2 ? f - textLength : 0);
                    std::fill(aligned.begin(), aligned.begin() + f, u' ');
                    std::copy(part.begin() + from, part.begin() + to, aligned.begin() + offset);
                    // A line that is already aligned is not noted, so it is not rewritten.
                    if (f != m || !std::equal(part.begin(), part.begin() + m, aligned.begin()))
                        Replace(line, block.col1, m, aligned.data(), f);
                }
            }
            if (!event && m_pProgress && !m_pProgress->Progress(start + done * span / double(block.count))) result = 0;
        }
        if (!CommitPlaces()) result = 0;
        m_core.RestoreState(state);
        m_core.update();
    }
    if (event) return 1;
    if (m_pProgress && !m_pProgress->Progress(start + span)) return 0;
    return result;
}

// ---- column write -------------------------------------------------------------------------------------------------

int KxEditColumnExec::ExecuteColReplace(unsigned flags, int extend, const QString& text, int mode, double start,
                                        double span, int report, const KxColWriteEvent* event)
{
    KxEditBase* base = m_core.m_pBase;
    if (!base) return 1;
    if (base->GetReadOnly()) {
        m_core.WarningBeep();
        return 1;
    }
    QString written = text;
    if (event) {
        int listed = 0, interpret = 0, markedOnly = 0;
        written = event->GetParams(&listed, &interpret, &extend, &markedOnly);
        if (interpret) written = StrConvert(written, nullptr, base->GetEncoding(), 0, 1);
        // Translates the order of the dialog's list: 0 is replace (mode 1), 1 is overwrite (mode
        // 0), anything else insert (mode 2).
        mode = listed == 0 ? 1 : (listed == 1 ? 0 : 2);
        flags = markedOnly ? 18u : 2u;
        report = 0;
    }
    const Block block = TakeBlock(flags, report);
    if (block.count <= 0 || !m_core.CheckSelection(flags)) return 1;
    const int64 column = block.col1;
    const int64 width = block.col2 - block.col1;
    // Replacing takes the text at its own length, so "AB" makes a column of 5 two characters wide
    // and an empty text removes it. Overwriting and inserting bring the text to the width of the
    // column.
    const int64 entryLength = mode == 1 ? written.size() : width;
    // At least one element, so that an empty text still has a valid address: a null pointer would
    // make Replace write blanks.
    std::vector<char16_t> entry(static_cast<size_t>(std::max<int64>(entryLength, 1)));
    StrEntry(entry.data(), entryLength, reinterpret_cast<const char16_t*>(written.utf16()), written.size());
    int64 state[5] = {};
    m_core.RememberState(state, 1);
    int result = 1;
    {
        KxEditUndoGroup group(*base, block.count);
        if (!group.IsOpen()) return 0;
        if (extend && column > 0 && !LengthenTo(block, flags, column)) return 0;
        ExpectPlaces(block.count, std::max(width, entryLength));
        int64 done = 0;
        for (int64 line = block.first; result && line <= block.last; ++line) {
            if (!Takes(flags, line)) continue;
            const int64 length = base->LineLength(line, 0);
            // A line ending exactly at the column takes part with nothing to replace (k = 0); a
            // shorter one is passed over.
            if (length >= column) {
                const int64 d = length - column;
                // For column 10, width 5 and a line of 12 characters k is 2: overwriting writes 2
                // characters, or all 5 with extend, while replacing swaps the 2 for the whole
                // text.
                const int64 k = std::min(d, width);
                if (mode == 0)
                    Replace(line, column, k, entry.data(), extend ? width : k);
                else if (mode == 1)
                    Replace(line, column, k, entry.data(), entryLength);
                else
                    Replace(line, column, 0, entry.data(), entryLength);
            }
            ++done;
            if (m_pProgress && !event && !m_pProgress->Progress(start + done * span / double(block.count))) result = 0;
        }
        if (!CommitPlaces()) result = 0;
    }
    m_core.RestoreState(state);
    // Replacing and inserting can shift the text behind the column, and the selection is dropped;
    // overwriting keeps it.
    if (mode != 0) m_core.Clear();
    m_core.update();
    return result;
}

// ---- column statistics --------------------------------------------------------------------------------------------

double KxEditColumnExec::Statistic(const std::vector<double>& values, int kind)
{
    const double n = double(values.size());
    // Leaves before the division by the count.
    if (values.empty()) return 0.0;
    double sum = 0.0;
    double minimum = 1e20;
    double maximum = -1e20;
    for (double value : values) {
        sum += value;
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
    }
    const double mean = sum / n;
    double squares = 0.0;
    for (double value : values)
        squares += (mean - value) * (mean - value);
    // The sample deviation, divided by n - 1, and 0 for a single value. For 2, 4, 6 the mean is 4,
    // the squares sum to 8 and sd is 2.
    const double sd = values.size() > 1 ? std::sqrt(squares / (n - 1)) : 0.0;
    switch (kind) {
    case 0:
        return sum;
    case 1:
        return mean;
    case 2:
        return values.size() < 2 ? 0.0 : sd / std::sqrt(n);
    case 3:
        return sd;
    case 4:
        // The sum of the squared values equals squares + n * mean * mean; with the mean drawn out
        // of the root, the result takes its sign. For 2, 4, 6: 4 * sqrt(8 / 16 + 3) = 7.48, the
        // root of 56.
        return mean * std::sqrt(squares / mean / mean + n);
    case 5:
        return n;
    case 6:
        return minimum;
    case 7:
        return maximum;
    default:
        return 0.0;
    }
}

void KxEditColumnExec::ExecuteColSum(const KxColSumEvent& event)
{
    KxEditBase* base = m_core.m_pBase;
    if (!base) return;
    if (base->GetReadOnly()) {
        m_core.WarningBeep();
        return;
    }
    int kind = 0, markedOnly = 0;
    const QString format = event.GetParams(&kind, &markedOnly);
    const unsigned flags = markedOnly ? 18u : 2u;
    if (m_core.CheckSelection(flags)) {
        int64 l1 = 0, c1 = 0, l2 = 0, c2 = 0;
        m_core.GetSel(&l1, &c1, &l2, &c2);
        // Sorted so that the result goes below the lower line and starts at the left column,
        // whichever way the selection was dragged.
        if (l2 < l1) std::swap(l1, l2);
        if (c2 < c1) std::swap(c1, c2);
        const std::vector<double> values = ColumnValues(markedOnly != 0, nullptr);
        if (!values.empty()) {
            // The twelve extra places give a large result room left of the format; afterwards only
            // the rightmost characters, as many as the column is wide, are inserted. Width 8 and
            // format "##.##" cut 17 characters down to 8.
            QString field = QStringLiteral("############") + format;
            SetDouble(Statistic(values, kind), field, -1, 0, 0);
            InsertSumText(field.right(std::max<int64>(c2 - c1, 0)), l2 + 1, c1);
        }
    }
    // Recorded also when the selection held no values.
    if (m_core.m_bRecording) {
        auto* record = new KxColSumEvent;
        event.CopyTo(*record);
        m_core.RecordEvent(record, 1);
    }
}

std::vector<double> KxEditColumnExec::ColumnValues(bool markedOnly, std::vector<int64>* lines)
{
    std::vector<double> values;
    KxEditBase* base = m_core.m_pBase;
    if (!base) return values;
    int64 l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    m_core.GetSel(&l1, &c1, &l2, &c2);
    if (l2 < l1) std::swap(l1, l2);
    if (c2 < c1) std::swap(c1, c2);
    // One value a line at most: the array is taken once, not doubled and copied as it fills.
    KxLargeMemory::Reserve(values, size_t(l2 - l1 + 1));
    // New entries are appended behind what the caller's list already holds, hence its size is
    // added.
    if (lines) KxLargeMemory::Reserve(*lines, lines->size() + size_t(l2 - l1 + 1));
    std::vector<char16_t> text(static_cast<size_t>(std::max<int64>(c2, 1)));
    for (int64 line = l1; line <= l2; ++line) {
        if (markedOnly && !base->Marks().GetLineMark(line)) continue;
        base->TextOfLine(line, text.data(), c2, 0, -1, 0, 0);
        // The line is read from column 0, so c1 indexes it directly. A selection without width
        // gives 0 for each line, and these zeros count in the statistics.
        values.push_back(c2 > c1 ? ::GetDouble(text.data(), c1, c2 - c1) : 0.0);
        if (lines) lines->push_back(line);
    }
    return values;
}

void KxEditColumnExec::InsertSumText(const QString& text, int64 line, int64 column)
{
    KxEditBase* base = m_core.m_pBase;
    if (!base) return;
    if (base->GetReadOnly()) {
        m_core.WarningBeep();
        return;
    }
    // Up to two changes, the new line end and the text, are undone together.
    KxEditUndoGroup group(*base, 2);
    // LinesInDoc is the index of the last line, so only a larger number lies behind the text;
    // after AppendEOL it is asked again and names the new line.
    if (line > base->LinesInDoc()) {
        // Behind the text: the sum goes on a new last line.
        base->AppendEOL();
        line = base->LinesInDoc();
    }
    // A short line takes the text at its end; no blanks are put in to reach the column.
    column = std::min(column, base->LineLength(line, 0));
    m_core.ReplaceRange(line, column, line, column, reinterpret_cast<const char16_t*>(text.utf16()), text.size(), 1,
                        nullptr);
    m_core.GotoLineCol(line, column, 1, 1);
    m_core.update();
    m_core.UpdateViews(0);
}
