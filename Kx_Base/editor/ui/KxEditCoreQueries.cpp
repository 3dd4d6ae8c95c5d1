// KxEditCore: the queries of what the user has marked (the line range of a tool, the selection flags word
// and record, the ordered selection and its text), the word queries of double clicks and word moves, the
// clipboard text and the small accessors of the view and the control.

#include "editor/ui/KxEditCore.h"

#include "editor/ui/KxEditClipboard.h"

#include "editor/KxEditBase.h"
#include "editor/KxEditWords.h"
#include "editor/KxFindData.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxFrameworkText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <cstring>

namespace KxEditCoreQueryNames
{
constexpr unsigned kEmptyRange = 1928;
constexpr unsigned kWarningPicture = 1090;
} // namespace KxEditCoreQueryNames

void KxEditCore::OrderedRange(int kind, int64& line1, int64& column1, int64& line2, int64& column2, int wholeLines)
{
    if (kind == 2) {
        if (line2 < line1) std::swap(line1, line2);
        if (column2 < column1) std::swap(column1, column2);
        return;
    }
    if (line2 < line1 || (line1 == line2 && column2 < column1)) {
        std::swap(line1, line2);
        std::swap(column1, column2);
    }
    if (wholeLines && kind == 1 && column2 == 0 && line2 > line1 && m_pBase) {
        --line2;
        column2 = m_pBase->LineLength(line2, 1);
    }
}

// Packs the state into one word: bits 0-1 the selection type, bits 2-3 the stick type, 16 for
// marked lines. A block selection with a stream stick selection gives 2 + 4 = 6, and 22 once a
// line is marked. The record is optional.
unsigned KxEditCore::GetSelFlags(SelRecord* record)
{
    unsigned flags = m_bSelection == 1 ? static_cast<unsigned>(m_SelType & 3) : 0;
    SelRecord values;
    const int stick = GetStickSelection(&values.stickLine1, &values.stickCol1, &values.stickLine2, &values.stickCol2);
    flags |= static_cast<unsigned>(stick & 3) << 2;
    values.markedLines = LineMarkCount();
    if (values.markedLines > 0) flags |= 16;
    if (!record) return flags;
    // The stored bounds are copied even when no selection is active, so a reader of the record has
    // to look at the flags before using them.
    values.line1 = m_SelLine1;
    values.col1 = m_SelCol1;
    values.line2 = m_SelLine2;
    values.col2 = m_SelCol2;
    OrderedRange(m_SelType, values.line1, values.col1, values.line2, values.col2, 1);
    OrderedRange(stick, values.stickLine1, values.stickCol1, values.stickLine2, values.stickCol2, 1);
    values.lastLine = GetLineCount();
    *record = values;
    return flags;
}

// Turns a flags word into an inclusive line range and answers how many lines it concerns. The
// selection bits win over the stick bits, and with neither the whole document is taken. The flags
// are not checked against the present state, so pass only bits that GetSelFlags reported. An empty
// document leaves 0 and -1, on which a loop from first to last never runs.
KxEditCore::int64 KxEditCore::GetLineRange(unsigned flags, int64* first, int64* last, int report)
{
    int64 from = 0, to = -1, count = 0;
    if (m_pBase && m_pBase->CharsInDoc() > 0) {
        SelRecord record;
        GetSelFlags(&record);
        if (flags & 3) {
            from = record.line1;
            to = record.line2;
            count = to - from + 1;
        } else if (flags & 12) {
            from = record.stickLine1;
            to = record.stickLine2;
            count = to - from + 1;
        } else {
            // Lines count from 0 and LinesInDoc is the index of the last one: with 9 the count is
            // 10, or 9 when TestLastLine(2) answers zero and the last line is left out.
            to = m_pBase->TestLastLine(2) ? m_pBase->LinesInDoc() : m_pBase->LinesInDoc() - 1;
            count = to + 1;
        }
        if (flags & 16) {
            const KxEditMarks& marks = m_pBase->Marks();
            count = (flags & 15) ? marks.GetLineMarkCount(from, to, m_pBase->LinesInDoc())
                                 : marks.GetLineMarkCount(0, -1, m_pBase->LinesInDoc());
            count = std::max<int64>(count, 0);
        }
    }
    if (count <= 0 && report && !m_bReplaying) {
        using namespace KxEditCoreQueryNames;
        QueryBox(QStringLiteral("EditCore"), 0, kWarningPicture, 0,
                 kxframework::Text(kEmptyRange, QStringLiteral("Der von Ihnen gewählte (markierte) Bereich is offenbar "
                                                               "leer und erlaubt es nicht die gewünschte Aufgabe "
                                                               "durchzuführen (leider).")));
    }
    if (first) *first = from;
    if (last) *last = to;
    return std::max<int64>(count, 0);
}

// Without an active selection both ends are set to the current position and the type is 0, so
// callers always get a usable, empty range. All four pointers are written unchecked and must not
// be null.
int KxEditCore::GetSel(int64* line1, int64* column1, int64* line2, int64* column2)
{
    if (m_bSelection != 1 || m_SelType == 0) {
        *line1 = *line2 = m_Line;
        *column1 = *column2 = m_Col;
        return 0;
    }
    *line1 = m_SelLine1;
    *column1 = m_SelCol1;
    *line2 = m_SelLine2;
    *column2 = m_SelCol2;
    // Works on the caller's copies; the stored ends keep the order they had.
    NormalizeSel(*line1, *column1, *line2, *column2);
    return m_SelType;
}

KxEditCore::int64 KxEditCore::GetSel(int64* begin, int64* end)
{
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    GetSel(&line1, &column1, &line2, &column2);
    *begin = m_pBase ? m_pBase->LineStart(line1) + column1 : 0;
    *end = m_pBase ? m_pBase->LineStart(line2) + column2 : 0;
    return *end;
}

// A positive capacity includes the terminator: with 10 and 25 characters selected, 9 are copied
// and buffer[9] is set to 0. With a capacity of 0 or less nothing is cut and no terminator is
// written, so the buffer must hold the whole selection. The early returns of 0 leave the buffer
// untouched.
KxEditCore::int64 KxEditCore::GetSelText(char16_t* buffer, int64 capacity)
{
    kxw::Trace(QStringLiteral("EditCore.GetSelText"));
    if (!m_pBase || !buffer) return 0;
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    if (GetSel(&line1, &column1, &line2, &column2) == 0) return 0;
    m_pBase->AdjustCol(line2, &column2);
    const int64 start = m_pBase->LineStart(line1) + column1;
    const int64 end = std::min(m_pBase->LineStart(line2) + column2, m_pBase->CharsInDoc());
    int64 n = end - start;
    if (n <= 0) return 0;
    if (capacity > 0 && n >= capacity) n = capacity - 1;
    const int64 copied = m_pBase->GetText(start, buffer, n);
    if (capacity > 0) buffer[copied] = 0;
    return copied;
}

int KxEditCore::GetStickMode()
{
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    return GetStickSelection(&line1, &column1, &line2, &column2);
}

// Both ends count as inside: for (2,4)-(2,8) column 8 still answers 1. A column beyond the text of
// its line does not, even on a line in the middle of the selection.
int KxEditCore::IsInStreamSel(int64 line, int64 column)
{
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    if (GetSel(&line1, &column1, &line2, &column2) != 1) return 0;
    if (line < line1 || line > line2) return 0;
    if (line == line1 && column < column1) return 0;
    if (line == line2 && column > column2) return 0;
    return column <= m_pBase->LineLength(line, 1) ? 1 : 0;
}

// Unlike the stream test this ignores the line length, so a cell of the rectangle to the right of
// a short line's text is inside too.
int KxEditCore::IsInBlockSel(int64 line, int64 column)
{
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    if (GetSel(&line1, &column1, &line2, &column2) != 2) return 0;
    return line >= line1 && line <= line2 && column >= column1 && column <= column2 ? 1 : 0;
}

int KxEditCore::IsLineStartSel(int64 /*line1*/, int64 column1, int64 /*line2*/, int64 column2)
{
    return column1 <= 0 && column2 <= 0 ? 1 : 0;
}

// The sign is the reverse of strcmp: 1 when the first position comes before the second, -1 when it
// comes after. (1,5) against (2,0) gives 1. MakePaintFrame swaps the stick ends on a negative
// answer and depends on this.
int KxEditCore::ComparePos(int64 line1, int64 column1, int64 line2, int64 column2)
{
    if (line1 == line2 && column1 == column2) return 0;
    return (line1 < line2 || (line1 == line2 && column1 < column2)) ? 1 : -1;
}

KxEditCore::int64 KxEditCore::MaxLineLength(unsigned flags)
{
    kxw::WaitCursor wait;
    int64 first = 0, last = -1;
    if (!m_pBase || GetLineRange(flags, &first, &last, 0) == 0) return 0;
    // For marked lines alone GetLineRange hands back the bounds of the document, so the loop has
    // to skip the unmarked lines itself.
    const bool markedOnly = flags == 16;
    const KxEditMarks& marks = m_pBase->Marks();
    int64 longest = 0;
    for (int64 line = first; line <= last; ++line)
        if (!markedOnly || marks.GetLineMark(line)) longest = std::max(longest, m_pBase->LineLength(line, 0));
    return longest;
}

int KxEditCore::IsWordChar(char16_t character)
{
    return KxEditWords::IsWordChar(character);
}

// On success limits receives two columns, so it must have room for two values. The line equal to
// LinesInDoc is valid, being the last one.
int KxEditCore::GetWordLimits(int64 line, int64 column, int64* limits)
{
    if (!m_pBase || line < 0 || line > m_pBase->LinesInDoc()) return 0;
    const std::u16string text = KxEditWords::LineText(*m_pBase, line);
    if (!KxEditWords::GetWordLimits(text, column, limits)) return 0;
    kxw::Trace(QStringLiteral("EditCore.GetWordLimits: Col1=%Id Col2=%Id"), limits[0], limits[1]);
    return 1;
}

// A negative line or column stands for the current one, each on its own. Only the text of that
// single line is searched, so a move on to a neighbouring line is up to the caller.
KxEditCore::int64 KxEditCore::FindWord(unsigned direction, int64 line, int64 column, int atLineStart, int toWordStart)
{
    if (!m_pBase) return 0;
    if (line < 0) line = m_Line;
    if (column < 0) column = m_Col;
    const std::u16string text = KxEditWords::LineText(*m_pBase, line);
    const int64 result = KxEditWords::FindWord(text, direction, column, atLineStart, toWordStart);
    kxw::Trace(QStringLiteral("EditCore.FindWord: Dir=%d Col=%Id"), direction, result);
    return result;
}

std::unique_ptr<char16_t[]> KxEditCore::GetClipboardText(int64* length, int decode)
{
    return Clipboard().GetClipboardText(length, decode);
}

int KxEditCore::CanPaste()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText() ? 1 : 0;
}

// Keeps the limit that the buffer answers, which need not be the one asked for. Without a buffer
// the request is dropped and the previous limit returned.
KxEditCore::int64 KxEditCore::LimitText(int64 maximum)
{
    kxw::Trace(QStringLiteral("EditCore.LimitText:"));
    if (!m_pBase) return m_TextLimit;
    m_TextLimit = m_pBase->SetMaxChars(maximum);
    return m_TextLimit;
}

KxEditCore::int64 KxEditCore::GetTextLength()
{
    kxw::Trace(QStringLiteral("EditCore.GetTextLength"));
    return m_pBase ? m_pBase->CharsInDoc() : 0;
}

// Answers the index of the last line, counted from 0, so a loop over all lines has to include this
// value.
KxEditCore::int64 KxEditCore::GetLineCount()
{
    return m_pBase ? m_pBase->LinesInDoc() : 0;
}

KxEditCore::int64 KxEditCore::LineFromIndex(int64 index)
{
    return m_pBase ? m_pBase->LineFromIndex(index) : 0;
}

// Only -1 means the current line; other values go to the buffer as they are.
KxEditCore::int64 KxEditCore::LineStart(int64 line)
{
    if (!m_pBase) return 0;
    return m_pBase->LineStart(line == -1 ? m_Line : line);
}

KxEditCore::int64 KxEditCore::LineLength(int64 line)
{
    return m_pBase ? m_pBase->LineLength(line, 1) : 0;
}

KxEditCore::int64 KxEditCore::LineMarkCount()
{
    if (!m_pBase) return 0;
    return std::max<int64>(m_pBase->Marks().GetLineMarkCount(0, -1, m_pBase->LinesInDoc()), 0);
}

int KxEditCore::GetModify()
{
    return m_pBase ? m_pBase->GetModified() : 0;
}

int KxEditCore::HasFindText()
{
    KxFindData* find = m_pApp ? m_pApp->GetFindData() : nullptr;
    return find ? find->HasEntries() : 0;
}
