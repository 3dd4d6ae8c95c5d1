// KxEditCore: the caret movement primitives behind the caret keys and the mark navigation: one step in
// each direction, page moves, word moves, back space, the jumps to bookmarks and marked lines (plain and
// selecting) and the brace jump. Each answers 1 when the caret moved (or the text changed), 0 with the
// warning sound when nothing could be done.

#include "editor/ui/KxEditCore.h"

#include "editor/KxEditBase.h"
#include "editor/KxEditStickSel.h"

#include <algorithm>
#include <array>

// Moves the caret by steps, pages, words, marks and braces, and deletes backwards. Most moves
// first drop a selection, work out a target and leave clipping and scrolling to GotoLineCol. They
// share m_ColTrace, the column that vertical moves aim for (negative when none is remembered), and
// m_VirtualCol, a caret column past the end of the line (0 when there is none). Horizontal moves
// forget the remembered column, vertical ones keep it. In a read-only text the arrow steps scroll
// the window and leave the caret alone.
KxEditCore::int64 KxEditCore::PageLines(int divisor)
{
    // With a divisor of 100 the setting is a percentage: 40 visible lines at 90 give 36.
    // Multiplying first keeps the fraction from being lost early.
    return VisibleLines() * static_cast<int64>(EditParam(5)) / divisor;
}

std::array<KxEditCore::int64, 4> KxEditCore::MovingEnds() const
{
    // Without a selection the caret stands in for the moving end, so values from before and after
    // a selecting move can be compared even if the move started the selection.
    if (!m_bSelection) return {m_Line, m_Col, m_Line, m_Col};
    return {m_Line, m_Col, m_SelLine2, m_SelCol2};
}

// ---- single steps ----------------------------------------------------------------------------------

int KxEditCore::DoEditDown()
{
    if (!m_pBase) return 0;
    if (m_pBase->GetReadOnly()) {
        // The caret stays where it is and the answer is 0, without the warning sound.
        LineScroll(1, 0, 0, 1);
        return 0;
    }
    int64 line = m_Line, column = m_Col;
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    if (GetSel(&line1, &column1, &line2, &column2)) {
        if (m_Line == line1 && m_Col == column1) {
            line = line2;
            column = column2;
        }
        Clear();
    }
    if (m_VirtualCol) m_ColTrace = m_VirtualCol;
    // The wanted column is remembered apart from m_Col, which GotoLineCol clips. Going down from
    // column 40 over a line of 10 characters puts the caret at 10, and the next long line brings
    // it back to 40.
    if (m_ColTrace < 0) m_ColTrace = column;
    if (m_Line >= m_pBase->LinesInDoc()) {
        WarningBeep();
        return 0;
    }
    GotoLineCol(line + 1, m_ColTrace, 1, 1);
    return 1;
}

int KxEditCore::DoEditUp()
{
    if (!m_pBase) return 0;
    if (m_pBase->GetReadOnly()) {
        LineScroll(-1, 0, 0, 1);
        return 0;
    }
    int64 line = m_Line, column = m_Col;
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    if (GetSel(&line1, &column1, &line2, &column2)) {
        // Mirror of DoEditDown: the step counts from the upper end of the selection.
        if (m_Line == line2 && m_Col == column2) {
            line = line1;
            column = column1;
        }
        Clear();
    }
    if (m_VirtualCol)
        m_ColTrace = m_VirtualCol;
    else if (m_ColTrace < 0)
        m_ColTrace = column;
    if (m_Line <= 0) {
        WarningBeep();
        return 0;
    }
    GotoLineCol(line - 1, m_ColTrace, 1, 1);
    return 1;
}

// The caller must have checked m_pBase. A selection collapses to its start, and that alone counts
// as the move. Shared by the left step and by back space in a read-only text.
int KxEditCore::StepLeft()
{
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    if (GetSel(&line1, &column1, &line2, &column2)) {
        Clear();
        m_ColTrace = -1;
        GotoLineCol(line1, column1, 1, 1);
        return 1;
    }
    m_ColTrace = -1;
    int64 column = m_Col;
    if (m_VirtualCol) {
        // The step starts from the virtual column, but GotoLineCol still clips it: from virtual
        // column 12 on a line of 8 characters the target 11 becomes 8, the end of the line.
        column = m_VirtualCol;
        m_VirtualCol = 0;
    }
    if (column > 0) {
        GotoLineCol(m_Line, column - 1, 1, 1);
        return 1;
    }
    if (m_Line > 0) {
        GotoLineCol(m_Line - 1, m_pBase->LineLength(m_Line - 1, 0), 1, 1);
        return 1;
    }
    WarningBeep();
    return 0;
}

int KxEditCore::DoEditLeft()
{
    if (!m_pBase) return 0;
    if (m_pBase->GetReadOnly()) {
        LineScroll(0, -1, 0, 1);
        return 0;
    }
    return StepLeft();
}

int KxEditCore::DoEditRight()
{
    if (!m_pBase) return 0;
    if (m_pBase->GetReadOnly()) {
        LineScroll(0, 1, 0, 1);
        return 0;
    }
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    // A selection collapses to its end without a further step. The virtual column is dropped, not
    // stepped from.
    if (GetSel(&line1, &column1, &line2, &column2)) {
        Clear();
        m_VirtualCol = 0;
        m_ColTrace = -1;
        GotoLineCol(line2, column2, 1, 1);
        return 1;
    }
    m_VirtualCol = 0;
    m_ColTrace = -1;
    // At the end of a line the step goes to column 0 of the next one; only the end of the last
    // line gives the warning.
    if (m_Col < m_pBase->LineLength(m_Line, 0)) {
        GotoLineCol(m_Line, m_Col + 1, 1, 1);
        return 1;
    }
    if (m_Line < m_pBase->LinesInDoc()) {
        GotoLineCol(m_Line + 1, 0, 1, 1);
        return 1;
    }
    WarningBeep();
    return 0;
}

// ---- pages -------------------------------------------------------------------------------------------

int KxEditCore::DoEditPgDn()
{
    if (!m_pBase) return 0;
    if (m_bSelection) Clear();
    if (m_VirtualCol) {
        // The virtual column becomes the column to aim for and must be taken over here, before it
        // is cleared.
        m_ColTrace = m_Col = m_VirtualCol;
        m_VirtualCol = 0;
    }
    if (m_Line >= m_pBase->LinesInDoc()) {
        WarningBeep();
        return 0;
    }
    const int64 n = PageLines(100);
    // The window scrolls first and leaves m_Line alone (keepCaret is 0), so the next line can add
    // the same n to the old caret line and the caret keeps its row where the text allows. Past the
    // last line, GotoLineCol stops at the end of the text.
    LineScroll(n, 0, 0, 1);
    GotoLineCol(m_Line + n, m_ColTrace >= 0 ? m_ColTrace : m_Col, 1, 1);
    return 1;
}

int KxEditCore::DoEditPgUp()
{
    if (!m_pBase) return 0;
    if (m_bSelection) Clear();
    if (m_VirtualCol) {
        m_ColTrace = m_Col = m_VirtualCol;
        m_VirtualCol = 0;
    }
    if (m_Line <= 0) {
        WarningBeep();
        return 0;
    }
    const int64 n = PageLines(100);
    LineScroll(-n, 0, 0, 1);
    GotoLineCol(m_Line - n, m_ColTrace >= 0 ? m_ColTrace : m_Col, 1, 1);
    return 1;
}

// ---- back space ----------------------------------------------------------------------------------------

int KxEditCore::DeleteShownSelection()
{
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    const int kind = GetSel(&line1, &column1, &line2, &column2);
    if (kind == 2) {
        GotoLineCol(line1, column1, 1, 1);
        Stick().PrepareLineEdit(*m_pBase);
        m_pBase->DeleteColumn(line1, column1, line2 - line1 + 1, column2 - column1, nullptr, 1, 1, nullptr);
        Stick().FollowLineEdit(*m_pBase);
        ResetSel();
        update();
    } else {
        GotoLineCol(line1, column1, 1, 1);
        int64 lineDelta = 0;
        ReplaceRange(line1, column1, line2, column2, nullptr, 0, 1, &lineDelta);
        ResetSel();
        // Rows above the first changed one keep their look, so painting starts there. A start
        // above the window counts as 0. A changed number of lines repaints everything.
        const int64 top = std::max<int64>(m_TopMargin + (line1 - m_TopLine) * m_LineHeight, 0);
        if (lineDelta != 0 || top >= ClientBottom())
            update();
        else
            update(QRect(0, static_cast<int>(top), ClientRight(), ClientBottom() - static_cast<int>(top)));
    }
    UpdateViews(line1);
    UpdateCaretPos();
    return 1;
}

int KxEditCore::DoBackSpace()
{
    if (!m_pBase) return 0;
    // Nothing may be deleted here, so the key only moves the caret.
    if (m_pBase->GetReadOnly()) return StepLeft();
    // A selection whose two ends coincide holds no text and falls through to deleting a single
    // character.
    if (m_bSelection && m_SelType && (m_SelLine1 != m_SelLine2 || m_SelCol1 != m_SelCol2))
        return DeleteShownSelection();
    m_ColTrace = -1;
    // The gap up to the virtual column is filled first, so that there is something to delete. With
    // m_Col 8 and m_VirtualCol 12 a count of 4 goes in, the caret stands at 12, and the code below
    // deletes from 11 to 12.
    if (m_Col < m_VirtualCol) {
        int64 lineDelta = 0;
        ReplaceRange(m_Line, m_Col, m_Line, m_Col, nullptr, m_VirtualCol - m_Col, 1, &lineDelta);
        m_Col = m_VirtualCol;
        m_VirtualCol = 0;
        if (lineDelta > 1 || lineDelta < -1) update();
    }
    const int64 rowTop = m_TopMargin + (m_Line - m_TopLine) * m_LineHeight;
    if (m_Col == 0) {
        if (m_Line == 0) {
            WarningBeep();
            return 0;
        }
        // At column 0 the line is joined to the one before. The caret moves first, so m_Line then
        // names the upper line and m_Line + 1, column 0 is the old caret position; the range
        // between them is just the line break. If the edit is refused the answer is still 1, as
        // the caret has moved.
        GotoLineCol(m_Line - 1, m_pBase->LineLength(m_Line - 1, 0), 1, 1);
        int64 lineDelta = 0;
        if (!ReplaceRange(m_Line, m_Col, m_Line + 1, 0, nullptr, 0, 1, &lineDelta)) return 1;
        const int64 top = std::max<int64>(m_TopMargin + (m_Line - m_TopLine) * m_LineHeight, 0);
        if (lineDelta > 1 || lineDelta < -1 || top >= ClientBottom())
            update();
        else
            update(QRect(0, static_cast<int>(top), ClientRight(), ClientBottom() - static_cast<int>(top)));
        UpdateViews(m_Line);
    } else {
        // Kept from before the edit, so that the final step back does not depend on what the edit
        // does to m_Col.
        const int64 column = m_Col;
        int64 lineDelta = 0;
        if (!ReplaceRange(m_Line, column - 1, m_Line, column, nullptr, 0, 1, &lineDelta)) return 1;
        if (lineDelta != 0 || rowTop < 0 || rowTop >= ClientBottom())
            update();
        else
            update(QRect(0, static_cast<int>(rowTop), ClientRight(), m_LineHeight));
        UpdateViews(m_Line);
        GotoLineCol(m_Line, column - 1, 1, 1);
    }
    // The deleted character may have been the widest one, so the cell width is measured again over
    // the whole text.
    if (m_pBase->GetDynamicWidth()) {
        InitFont(nullptr, 0, 0);
        UpdateCaretPos();
    }
    return 1;
}

// ---- word moves --------------------------------------------------------------------------------------

int KxEditCore::DoQuickLeft(int mode)
{
    if (!m_pBase) return 0;
    m_ColTrace = -1;
    if (m_bSelection) Clear();
    int64 line = m_Line, column = m_Col;
    // Inside a line the search starts at the caret; at column 0 it starts from the end of the line
    // above. At the start of the text the target stays the caret position, which gives the
    // warning.
    if (m_Col > 0) {
        column = FindWord(0, m_Line, m_Col, 0, mode);
    } else if (m_Line > 0) {
        line = m_Line - 1;
        column = FindWord(0, line, m_pBase->LineLength(line, 0), 0, mode);
    }
    if (line == m_Line && column == m_Col) {
        WarningBeep();
        return 0;
    }
    GotoLineCol(line, column, 1, 1);
    return 1;
}

int KxEditCore::DoQuickRight(int mode)
{
    if (!m_pBase) return 0;
    m_ColTrace = -1;
    if (m_bSelection) Clear();
    int64 line = m_Line, column = m_Col;
    if (m_Col < m_pBase->LineLength(m_Line, 0)) {
        column = FindWord(1, m_Line, m_Col, 0, mode);
    } else if (m_Line < m_pBase->LinesInDoc()) {
        line = m_Line + 1;
        // The third number is 1 only here, where the search enters a new line at column 0.
        column = FindWord(1, line, 0, 1, mode);
    }
    if (line == m_Line && column == m_Col) {
        WarningBeep();
        return 0;
    }
    GotoLineCol(line, column, 1, 1);
    return 1;
}

int KxEditCore::DoSelectQuickLeft(int mode)
{
    if (!m_pBase) return 0;
    // Has to be taken before StartIfNone and the move, since the answer rests on comparing it with
    // the ends afterwards.
    const std::array<int64, 4> before = MovingEnds();
    const int64 target = FindWord(0, -1, -1, 0, mode);
    m_ColTrace = -1;
    StartIfNone();
    // In a column block the moving end is tracked apart from the caret. GotoLineCol clips the
    // caret to the line, while UpdateSelection gets the unclipped target.
    if (m_SelType == 2) {
        if (m_SelCol2 > 0) {
            const int64 line = m_SelLine2;
            GotoLineCol(line, target, 1, 1);
            UpdateSelection(line, target);
        }
    } else {
        if (m_Col > 0)
            GotoLineCol(m_Line, target, 1, 1);
        else if (m_Line > 0)
            GotoLineCol(m_Line - 1, FindWord(0, m_Line - 1, m_pBase->LineLength(m_Line - 1, 0), 0, mode), 1, 1);
        // Here the selection follows the caret, so the position is read back after GotoLineCol has
        // clipped it.
        UpdateSelection(m_Line, m_Col);
    }
    NotifyToolDialog();
    return before != MovingEnds() ? 1 : 0;
}

int KxEditCore::DoSelectQuickRight(int mode)
{
    if (!m_pBase) return 0;
    const std::array<int64, 4> before = MovingEnds();
    const int64 target = FindWord(1, -1, -1, 0, mode);
    m_ColTrace = -1;
    StartIfNone();
    if (m_SelType == 2) {
        const int64 line = m_SelLine2;
        GotoLineCol(line, target, 1, 1);
        UpdateSelection(line, target);
    } else {
        // At the end of a line the target found above is not used; the search is repeated from the
        // start of the next line.
        if (m_Col < m_pBase->LineLength(m_Line, 0))
            GotoLineCol(m_Line, target, 1, 1);
        else if (m_Line < m_pBase->LinesInDoc())
            GotoLineCol(m_Line + 1, FindWord(1, m_Line + 1, 0, 1, mode), 1, 1);
        UpdateSelection(m_Line, m_Col);
    }
    NotifyToolDialog();
    return before != MovingEnds() ? 1 : 0;
}

// ---- marks -----------------------------------------------------------------------------------------------

int KxEditCore::MarkJump(int64 found, int noWrap, int next, int select)
{
    if (found < 0) return 0;
    if (noWrap && (next ? found < m_Line : found > m_Line)) return 0;
    if (!select) {
        GotoLineCol(found, 0, 1, 1);
        return 1;
    }
    if (!m_bSelection) StartSelection(1);
    const int reached = GotoLineCol(found, 0, 1, 1);
    // A column block keeps the column of its moving end and only its line changes; other
    // selections end at column 0 of the marked line.
    UpdateSelection(found, m_SelType == 2 ? m_SelCol2 : 0);
    return reached;
}

// This and the seven functions below differ in the search they ask for and in the direction and
// selection flags given to MarkJump. Without a document they answer 0.
int KxEditCore::DoNextBookMark(int noWrap)
{
    return m_pBase ? MarkJump(m_pBase->Marks().GetNextBookMark(m_Line), noWrap, 1, 0) : 0;
}

int KxEditCore::DoNextBookMarkSel(int noWrap)
{
    return m_pBase ? MarkJump(m_pBase->Marks().GetNextBookMark(m_Line), noWrap, 1, 1) : 0;
}

int KxEditCore::DoPrevBookMark(int noWrap)
{
    return m_pBase ? MarkJump(m_pBase->Marks().GetPrevBookMark(m_Line), noWrap, 0, 0) : 0;
}

int KxEditCore::DoPrevBookMarkSel(int noWrap)
{
    return m_pBase ? MarkJump(m_pBase->Marks().GetPrevBookMark(m_Line), noWrap, 0, 1) : 0;
}

int KxEditCore::DoNextLineMark(int noWrap)
{
    return m_pBase ? MarkJump(m_pBase->Marks().GetNextLineMark(m_Line), noWrap, 1, 0) : 0;
}

int KxEditCore::DoNextLineMarkSel(int noWrap)
{
    return m_pBase ? MarkJump(m_pBase->Marks().GetNextLineMark(m_Line), noWrap, 1, 1) : 0;
}

int KxEditCore::DoPrevLineMark(int noWrap)
{
    return m_pBase ? MarkJump(m_pBase->Marks().GetPrevLineMark(m_Line), noWrap, 0, 0) : 0;
}

int KxEditCore::DoPrevLineMarkSel(int noWrap)
{
    return m_pBase ? MarkJump(m_pBase->Marks().GetPrevLineMark(m_Line), noWrap, 0, 1) : 0;
}

// ---- braces ------------------------------------------------------------------------------------------------

int KxEditCore::DoSelectBrace(int select)
{
    if (!m_pBase) return 0;
    int64 range[2] = {0, 0};
    // Without a match an existing selection stays as it is, because it is cleared only further
    // down.
    if (!m_pBase->MatchBrace(m_Line, m_Col, range)) return 0;
    int64 column = 0;
    if (!select) {
        // The second value lies one past the last character. For the range 10 to 25 the plain jump
        // puts the caret on 24, while the selecting one runs from 10 to 25 and so includes that
        // character.
        const int64 line = m_pBase->LineFromIndex(range[1] - 1, &column);
        GotoLineCol(line, column, 1, 1);
        return 1;
    }
    if (m_bSelection) Clear();
    const int64 line1 = m_pBase->LineFromIndex(range[0], &column);
    // The caret has to stand at the start of the range before StartSelection is called, and only
    // then moves to the end.
    GotoLineCol(line1, column, 1, 1);
    StartSelection(1);
    const int64 line2 = m_pBase->LineFromIndex(range[1], &column);
    GotoLineCol(line2, column, 1, 1);
    UpdateSelection(m_Line, m_SelType == 2 ? m_SelCol2 : m_Col);
    NotifyToolDialog();
    return 1;
}
