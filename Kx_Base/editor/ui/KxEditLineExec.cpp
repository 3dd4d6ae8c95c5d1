#include "editor/ui/KxEditLineExec.h"
#include "editor/ui/KxEditRememberedState.h"

#include "editor/KxEditBase.h"
#include "editor/KxEditUndoGroup.h"
#include "editor/KxGotoSelectedLineEvent.h"
#include "editor/KxLineSelectEvent.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditKeys.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLogiTerm.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <vector>

namespace KxEditLineExecParts
{
constexpr unsigned kExportHelp = 1170;
constexpr unsigned kImportHelp = 2280;
constexpr int kDeleteCommand = 1819;
constexpr int kMixedEncoding = 5;

/// a + b, held at the ends of the 64-bit range.
std::int64_t SaturatedSum(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
} // namespace KxEditLineExecParts

KxEditLineExec::KxEditLineExec(KxEditCore& core, KxFeedback& feedback) : m_core(core), m_feedback(feedback) {}

bool KxEditLineExec::Progress(KxFeedback* progress, double percent)
{
    return !progress || progress->Progress(percent);
}

// ---- export -------------------------------------------------------------------------------------------------

KxEditLineExec::int64 KxEditLineExec::ExecuteExport(unsigned flags, const QString& path, int openMode,
                                                    int withLineEnds, int deleteAfter, KxFeedback* progress)
{
    KxEditBase* base = m_core.m_pBase;
    if (!base) return 0;
    kxw::WaitCursor wait;
    Range range;
    range.count = m_core.GetLineRange(flags, &range.first, &range.last, 1);
    if (range.count < 1) return 0;
    if (base->GetEncoding() == KxEditLineExecParts::kMixedEncoding) {
        kxw::Trace(QStringLiteral("EditCore.ExecuteExport: no code page to write %s"), path);
        return 0;
    }
    if (flags == 0) {
        // The whole text as the buffer holds it, every line with its own line end.
        range.first = 0;
        range.last = base->LinesInDoc();
        range.count = range.last + 1;
        withLineEnds = 1;
    }
    KxEditCore::SelRecord record;
    m_core.GetSelFlags(&record);
    m_SelKind = m_core.m_bSelection == 1 ? m_core.m_SelType : 0;
    m_SelLine1 = record.line1;
    m_SelCol1 = record.col1;
    m_SelLine2 = record.line2;
    m_SelCol2 = record.col2;

    if (deleteAfter) m_core.GotoLineCol(range.first, 0, 1, 1);
    KxEditRememberedState state(m_core);
    if (!MayOverwrite(path)) return 0;
    KxFile file(1);
    file.SetFeedback(&m_feedback);
    file.SetAppendSafely(true);
    file.SetWriteBuffered(true);
    if (!file.Open(path, openMode, withLineEnds ? 0 : 13, withLineEnds ? 0 : 26)) return 0;
    file.SetEncoding(base->GetEncoding());
    const int64 written = WriteLines(file, flags, range, withLineEnds, progress);
    if (!file.Close(1)) return 0;
    const bool complete = written == range.count;
    if (flags == 0) return complete ? base->LinesInDoc() : 0;
    if (deleteAfter && complete && DeletesSelectionAfterExport(flags))
        m_core.Keys().OnCommand(KxEditLineExecParts::kDeleteCommand);
    return written;
}

bool KxEditLineExec::MayOverwrite(const QString& path)
{
    if (!KxFileAPI::IsReadOnly(path)) return true;
    const std::int64_t answer =
        m_feedback.Ask(QStringLiteral("EditCore"), KxEditLineExecParts::kExportHelp, 1090, 0,
                       QStringLiteral("Datei hat den Nur-Lesen-Status. Soll dieser Status aufgehoben werden?|&Ja|&Nein"),
                       path);
    if (answer != 1) return false;
    KxFileAPI::SetReadOnly(path, 0, 0, m_feedback);
    return true;
}

KxEditLineExec::int64 KxEditLineExec::WriteLines(KxFile& file, unsigned flags, const Range& range, int withLineEnds,
                                                 KxFeedback* progress)
{
    KxEditBase& base = *m_core.m_pBase;
    std::vector<char16_t> text;
    int64 written = 0;
    for (int64 line = range.first; line <= range.last && written < range.count; ++line) {
        if ((flags & 16u) && !base.Marks().GetLineMark(line)) continue;
        const Part part = LinePart(line, flags, withLineEnds);
        const int64 n = part.to - part.from;
        text.resize(static_cast<size_t>(n + part.blanks + 1));
        const int64 got = n > 0 ? base.GetText(base.LineStart(line) + part.from, text.data(), n) : 0;
        std::fill(text.begin() + got, text.begin() + got + part.blanks, u' ');
        if (!file.Write(text.data(), got + part.blanks, withLineEnds ? 3 : 2, 1)) break;
        ++written;
        if (!Progress(progress, written * 100.0 / double(range.count))) break;
    }
    return written;
}

KxEditLineExec::Part KxEditLineExec::LinePart(int64 line, unsigned flags, int withLineEnds) const
{
    KxEditBase& base = *m_core.m_pBase;
    const int64 available = base.LineLength(line, withLineEnds ? 1 : 0);
    Part part;
    part.to = available;
    if (!(flags & 3u) || m_SelKind == 0) return part;
    if (m_SelKind == 2) {
        part.from = std::min(m_SelCol1, available);
        part.to = std::min(m_SelCol2, available);
        part.blanks = (m_SelCol2 - m_SelCol1) - (part.to - part.from);
        return part;
    }
    if (line == m_SelLine1) part.from = std::min(m_SelCol1, available);
    if (line == m_SelLine2) part.to = std::clamp(m_SelCol2, part.from, available);
    return part;
}

bool KxEditLineExec::DeletesSelectionAfterExport(unsigned flags) const
{
    // Only what was written goes: the shown selection, exported whole.
    return (flags & 3u) && !(flags & 16u) && m_SelKind != 0 && m_core.m_bSelection == 1;
}

// ---- import -------------------------------------------------------------------------------------------------

int KxEditLineExec::ExecuteImport(const QString& path, int removeEof)
{
    KxEditBase* base = m_core.m_pBase;
    if (!base) return -1;
    if (base->GetReadOnly()) {
        m_core.WarningBeep();
        return 0;
    }
    int64 characters = 0;
    int64 eofCount = 0;
    {
        KxFile file(1);
        file.SetFeedback(&m_feedback);
        if (!file.Open(path, 1, 13, 26)) return -1;
        file.SetEncoding(GetFileEncoding(path));
        characters = static_cast<int64>(file.GetNumChars());
        eofCount = file.EofCount();
        file.Close(1);
    }
    if (eofCount > 0 && !removeEof) {
        const std::int64_t answer = m_feedback.Ask(
            QStringLiteral("EditCore"), KxEditLineExecParts::kImportHelp, 1070, 0,
            QStringLiteral("Am Ende der Datei %s wurden %Id EOF-Zeichen (ASCII 26) gefunden. Beim Import in eine "
                           "Textdatei sollten diese entfernt werden.|&Entfernen|&Belassen|&Abbrechen"),
            path, eofCount);
        if (answer == -2)
            eofCount = 0;
        else if (answer != 1)
            return 0;
    }
    KxEditRememberedState state(m_core);
    if (base->MergeFile(m_core.m_Line, m_core.m_Col, path, characters, eofCount, 1) < 0) return -1;
    return 0;
}

// ---- go to a marked line ------------------------------------------------------------------------------------

int KxEditLineExec::ExecuteGotoMarkedLine(int64 n, const KxGotoSelectedLineEvent* event)
{
    KxEditBase* base = m_core.m_pBase;
    if (!base) return 0;
    if (event) n = event->GetInt(0);
    int result = 0;
    const int64 target = m_core.LineMarkCount() > 0 ? MarkedLineNumber(n) : -1;
    if (target >= 0) {
        result = m_core.GotoLineCol(target, 0, 1, 1);
        if (m_core.m_bSelection) m_core.UpdateSelection(target, m_core.m_SelType == 2 ? m_core.m_SelCol2 : 0);
    }
    if (m_core.m_bRecording) {
        auto* record = new KxGotoSelectedLineEvent;
        record->SetInt(0, n);
        m_core.RecordEvent(record, 1);
    }
    return result;
}

KxEditLineExec::int64 KxEditLineExec::MarkedLineNumber(int64 n) const
{
    const KxEditMarks& marks = m_core.m_pBase->Marks();
    if (n <= 0) return marks.MaxLineMark();
    int64 line = marks.MinLineMark();
    for (int64 seen = 1; line >= 0 && seen < n; ++seen) {
        const int64 next = marks.GetNextLineMark(line);
        if (next <= line) return -1; // the search wrapped round: there is no n-th mark
        line = next;
    }
    return line;
}

// ---- cutting lines off --------------------------------------------------------------------------------------

bool KxEditLineExec::TakeEditRange(unsigned flags, Range& range)
{
    KxEditBase* base = m_core.m_pBase;
    if (!base) return false;
    if (base->GetReadOnly()) {
        m_core.WarningBeep();
        return false;
    }
    range.count = m_core.GetLineRange(flags, &range.first, &range.last, 1);
    return range.count >= 1 && m_core.CheckSelection(flags);
}

KxEditLineExec::int64 KxEditLineExec::ExecuteLineCut(unsigned flags, int64 column, KxFeedback* progress)
{
    Range range;
    if (!TakeEditRange(flags, range)) return 0;
    KxEditBase* base = m_core.m_pBase;
    column = std::max<int64>(column, 0);
    kxw::WaitCursor wait;
    const bool markedOnly = flags == 16u;
    std::vector<int64> lines;
    for (int64 line = range.first; line <= range.last; ++line) {
        if (markedOnly && !base->Marks().GetLineMark(line)) continue;
        if (base->LineLength(line, 0) > column) lines.push_back(line);
    }
    if (lines.empty()) return 0;
    KxEditRememberedState state(m_core);
    m_core.Clear();
    const int64 number = static_cast<int64>(lines.size());
    int64 cut = 0;
    KxEditUndoGroup group(*base, number);
    if (!group.IsOpen()) return 0;
    for (int64 line : lines) {
        m_core.ReplaceRange(line, column, line, base->LineLength(line, 0), nullptr, 0, 1, nullptr);
        if (!Progress(progress, cut * 100.0 / double(number))) break;
        ++cut;
    }
    return cut;
}

// ---- lengthening and trimming -------------------------------------------------------------------------------

KxEditLineExec::int64 KxEditLineExec::ExecuteLineInflate(unsigned flags, int64 length, KxFeedback* progress)
{
    Range range;
    if (!TakeEditRange(flags, range)) return 0;
    KxEditBase* base = m_core.m_pBase;
    kxw::WaitCursor wait;
    KxEditRememberedState state(m_core);
    m_core.Clear();
    if (flags == 16u) return TrimOrPadMarked(range, length, progress);
    const int64 lines = range.last - range.first + 1;
    const int64 changed = length < 1 ? base->ReduceLines(range.first, lines, 1, progress)
                                     : base->InflateLines(range.first, lines, length, 1, progress);
    return std::max<int64>(changed, 0);
}

KxEditLineExec::int64 KxEditLineExec::TrimOrPadMarked(const Range& range, int64 length, KxFeedback* progress)
{
    KxEditBase& base = *m_core.m_pBase;
    KxEditUndoGroup group(base, range.count);
    if (!group.IsOpen()) return 0;
    int64 changed = 0;
    int64 done = 0;
    for (int64 line = range.first; line <= range.last; ++line) {
        if (!base.Marks().GetLineMark(line)) continue;
        const int64 lineLength = base.LineLength(line, 0);
        if (length < 1) {
            const int64 reduced = base.ReducedLineLength(line);
            if (reduced < lineLength && m_core.ReplaceRange(line, reduced, line, lineLength, nullptr, 0, 1, nullptr))
                ++changed;
        } else if (lineLength < length &&
                   m_core.ReplaceRange(line, lineLength, line, lineLength, nullptr, length - lineLength, 1, nullptr)) {
            ++changed;
        }
        ++done;
        if (!Progress(progress, done * 100.0 / double(range.count))) break;
    }
    return changed;
}

// ---- marking lines by a condition ---------------------------------------------------------------------------

KxEditLineExec::int64 KxEditLineExec::ExecuteLineMark(const KxLineSelectEvent& event, KxFeedback* progress,
                                                      double start, double span)
{
    KxLogiTerm term;
    term.SetAngleUnit(int(event.GetInt(3)));
    if (!term.SetTerm(event.GetTerm(), m_core.m_bReplaying ? 0 : 1)) return 0;
    return ExecuteLineMark(static_cast<unsigned>(event.GetScope()), event.GetClearFirst(), term, progress,
                           event.GetOffset(), event.GetExtent(), start, span);
}

KxEditLineExec::int64 KxEditLineExec::ExecuteLineMark(unsigned flags, int clearFirst, KxLogiTerm& term,
                                                      KxFeedback* progress, int64 offset, int64 extent, double start,
                                                      double span)
{
    KxEditBase* base = m_core.m_pBase;
    if (!base) return 0;
    KxEditMarks& marks = base->Marks();
    if (marks.GetLineMarkCount(0, -1, base->LinesInDoc()) < 0) return -1;
    Range range;
    range.count = m_core.GetLineRange(flags, &range.first, &range.last, 1);
    if (range.count <= 0) return 0;
    const int64 page = std::max<int64>((m_core.ClientBottom() - m_core.m_TopMargin) / m_core.m_LineHeight, 1);
    int64 ordinal = 0;
    if (clearFirst)
        marks.ClearLineMarks();
    else if (range.first > 0)
        ordinal = std::max<int64>(marks.GetLineMarkCount(0, range.first - 1, base->LinesInDoc()), 0);
    kxw::WaitCursor wait;
    const int64 extraLines = base->TestLastLine(3) ? 1 : 0;
    const int64 bound = base->LinesInDoc() + extraLines;

    std::array<int64, KxTerm::kMaxItems> first{}, last{}, offsets{}, absolute{};
    const int64 areas = term.GetTextNumberAreas(first.data(), last.data(), offsets.data(), absolute.data());
    const int64 rangeLines = range.last - range.first + 1;
    const int64 top = m_core.m_TopLine;
    int64 marked = 0;
    int64 target = top;
    bool targetFound = false;
    for (int64 line = range.first; line <= range.last; ++line) {
        const int64 markOrdinal = marks.GetLineMark(line) ? ++ordinal : 0;
        const int64 values[5] = {line + 1, base->LineLength(line, 0), markOrdinal, SelectionOrdinal(line),
                                 std::max<int64>(marks.GetLineMarkCount(0, -1, base->LinesInDoc()), 0)};
        const QStringList fields = FillTextNumberAreas(*base, first.data(), last.data(), offsets.data(),
                                                       absolute.data(), areas, line, extraLines);
        if (term.CalculateResult(fields, values) == 1 && extent != std::numeric_limits<int64>::min()) {
            const int64 from = KxEditLineExecParts::SaturatedSum(line, offset);
            const int64 to = KxEditLineExecParts::SaturatedSum(from, extent);
            const int64 lowest = std::max<int64>(std::min(from, to), 0);
            const int64 highest = std::min(std::max(from, to), bound - 1);
            for (int64 l = lowest; l <= highest; ++l)
                marked += marks.SetLineMark(l, 1);
            if (from >= 0 && from < bound) {
                const int64 proposal = (from >= top && from <= top + page - 1) ? top : from - page / 2;
                if (!targetFound || std::abs(proposal - top) < std::abs(target - top)) target = proposal;
                targetFound = true;
            }
        }
        if (!Progress(progress, start + (line - range.first + 1) * span / double(rangeLines))) break;
    }
    if (marked == 0 && !clearFirst) return 0;
    if (marked > 0 && !m_core.m_bReplaying) m_core.LineScroll(std::max<int64>(target, 0) - top, 0, 1, 1);
    m_core.update();
    m_core.UpdateViews(0);
    m_core.NotifyToolDialog();
    return marked;
}

KxEditLineExec::int64 KxEditLineExec::SelectionOrdinal(int64 line) const
{
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    if (!m_core.GetSel(&line1, &column1, &line2, &column2)) return 0;
    return line >= line1 && line <= line2 ? line - line1 + 1 : 0;
}

QStringList KxEditLineExec::FillTextNumberAreas(KxEditBase& base, const int64* first, const int64* last,
                                                const int64* offsets, const int64* absolute, int64 count, int64 line,
                                                int64 extraLines)
{
    return base.FillTextNumberAreas(first, last, offsets, absolute, count, line, extraLines);
}
