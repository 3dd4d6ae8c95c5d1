// KxEditCore: caret placement (GotoLineCol), the one scrolling primitive (LineScroll), the preparation of
// the window on a loaded text (InitView) and the position queries.

#include "editor/ui/KxEditCore.h"

#include "editor/KxEditBase.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"

#include <algorithm>
#include <cstdlib>

// Places the caret and decides which part of the text the window shows. GotoLineCol clips the
// wanted position to the text, picks a first visible line and column with the target helpers and
// passes the difference to LineScroll, which changes m_TopLine and m_LeftCol and shifts or
// repaints the picture. Lines and columns count from 0, and a pixel position is the distance from
// the first visible cell times the cell size plus the margin. InitView sets this state back to the
// start of the text and needs a window with a width.
KxEditCore::int64 KxEditCore::VerticalTarget(int64 line, int64 visible) const
{
    if (line >= m_TopLine && line <= m_TopLine + visible - 1) return m_TopLine;
    if (line == m_TopLine - 1) return line;
    if (line == m_TopLine + visible) return line - visible + 1;
    return line - visible / 2;
}

KxEditCore::int64 KxEditCore::AvoidTarget(int64 line, int64 visible, int64 top) const
{
    const int64 rectTop = m_AvoidRect.top();
    const int64 rectBottom = m_AvoidRect.top() + m_AvoidRect.height();
    // A first line t is good when the caret row lies wholly below or wholly above the rectangle.
    const auto good = [&](int64 t) {
        const int64 y1 = (line - t) * m_LineHeight + m_TopMargin;
        const int64 y2 = y1 + m_LineHeight;
        return y1 >= rectBottom || y2 <= rectTop;
    };
    const int64 first = std::max<int64>(line - visible + 1, 0);
    if (m_TopLine >= first && m_TopLine <= line && good(m_TopLine)) return m_TopLine;
    // Small t puts the line low in the window (below the rectangle), large t high (above it).
    int64 run1Start = -1, run1Length = 0, run2Start = -1, run2Length = 0;
    bool covered = false;
    for (int64 t = first; t <= line; ++t) {
        if (!good(t)) {
            if (run1Length > 0) covered = true;
            continue;
        }
        if (!covered && run2Length == 0) {
            if (run1Start < 0) run1Start = t;
            ++run1Length;
            continue;
        }
        if (run2Start < 0) run2Start = t;
        ++run2Length;
    }
    // The rectangle leaves no room for the row, so the plain target stays.
    if (run1Length == 0 && run2Length == 0) return top;
    const int64 target = run1Length > run2Length ? run1Start + run1Length / 2 : run2Start + run2Length / 2;
    return std::min(target, line);
}

// Answers 1 only when the caret stands exactly where it was asked to go; a clipped position gives
// 0. A line past the end leads to the end of the last line. Without reset the virtual column
// survives and is kept in view too.
int KxEditCore::GotoLineCol(int64 line, int64 column, int reset, int notify)
{
    if (!m_pBase) return 0;
    const int64 wantedLine = line;
    const int64 wantedColumn = column;
    const int64 lastLine = m_pBase->LinesInDoc();
    line = std::max<int64>(line, 0);
    if (line > lastLine) {
        line = lastLine;
        column = m_pBase->LineLength(lastLine, 0);
    }
    column = std::clamp<int64>(column, 0, m_pBase->LineLength(line, 0));

    const int64 visible = VisibleLines();
    const int64 across = VisibleColumns();
    const int64 margin = EditParam(6);
    int64 top = VerticalTarget(line, visible);
    int64 left = m_LeftCol;
    // With 80 columns across, a margin of 5 and left at 0, column 120 gives left = 45, so the
    // caret has some text beyond it.
    if (column > left + across - 1) left = column - across + margin;
    if (column < left) left = column - margin;
    // The rectangle and the column count below serve a single call and are cleared once used.
    if (!m_AvoidRect.isEmpty()) {
        top = AvoidTarget(line, visible, top);
        m_AvoidRect = QRect();
    }
    if (m_AvoidCols != 0) {
        if (column + m_AvoidCols > left + across - 1) left = column + m_AvoidCols - across + 1;
        // When the columns to keep visible do not fit into the window, the caret itself takes
        // precedence.
        left = std::min(left, column);
        m_AvoidCols = 0;
    }
    if (!reset && m_VirtualCol > 0) {
        if (m_VirtualCol > left + across - 1) left = m_VirtualCol - across + margin;
        if (m_VirtualCol < left) left = m_VirtualCol - margin;
    }
    // Must come before the caret is stored, because LineScroll may pull m_Line and m_Col to the
    // window edge.
    if (top != m_TopLine || left != m_LeftCol) LineScroll(top - m_TopLine, left - m_LeftCol, 1, 1);

    if (line != m_Line) {
        m_Line = line;
        const int mode = GetCurLineMode();
        // repaint paints at once, so m_Line must already hold the new line.
        if (mode == 1) repaint(QRect(0, 0, m_LeftMargin, ClientBottom()));
        if (mode == 2) repaint(QRect(m_LeftMargin, 0, ClientRight() - m_LeftMargin, ClientBottom()));
        if (m_pToolDialog) m_pToolDialog->CaretLineChanged(line);
    }
    m_Col = column;
    if (reset) m_VirtualCol = 0;
    if (notify) {
        if (m_ChangeMode && m_pApp) {
            if (kxw::Wnd* frame = m_pApp->GetMainFrame())
                frame->SendMessage(kxm::EditCaretLine, static_cast<kxw::WPARAM>(m_Line), WindowLParam());
        }
        UpdateCaretPos();
    }
    return m_Line == wantedLine && m_Col == wantedColumn ? 1 : 0;
}

// Shifts the existing pixels, so that only the uncovered strip needs painting. A positive distance
// moves the text up: 3 lines of 20 pixels shift it by -60.
void KxEditCore::ScrollRows(int64 distance, int caretLineMoved)
{
    const QRect rows(0, m_TopMargin, ClientRight(), ClientBottom() - m_TopMargin);
    scroll(0, static_cast<int>(-distance * m_LineHeight), rows);
    if (caretLineMoved) update(QRect(0, m_TopMargin, m_LeftMargin, ClientBottom() - m_TopMargin));
}

void KxEditCore::ScrollColumns(int64 distance)
{
    const QRect columns(m_LeftMargin, m_TopMargin, ClientRight() - m_LeftMargin, ClientBottom() - m_TopMargin);
    scroll(static_cast<int>(-distance * m_CharWidth), 0, columns);
    // The ruler is not part of the shifted area and is painted anew.
    if (m_TopMargin > 0) update(QRect(0, 0, ClientRight(), m_TopMargin));
}

void KxEditCore::LineScroll(int64 lineDelta, int64 columnDelta, int keepCaret, int caret)
{
    if (m_bReplaying || !m_pBase) return;
    const int64 visible = VisibleLines();
    const int64 across = VisibleColumns();
    const int64 lastLine = m_pBase->LinesInDoc();

    const int64 oldTop = m_TopLine;
    int64 top = oldTop + lineDelta;
    // At least the last line but one stays as first visible line; the next step catches the -1 of
    // a text with a single line.
    if (top >= lastLine) top = lastLine - 1;
    top = std::max<int64>(top, 0);
    m_TopLine = top;
    int caretLineMoved = 0;
    if (keepCaret && m_Line < top) {
        m_Line = top;
        caretLineMoved = 1;
    } else if (keepCaret && m_Line > top + visible - 1) {
        m_Line = top + visible - 1;
        caretLineMoved = 1;
    }
    if (top != oldTop) {
        UpdateVScroll(0, caret);
        const int64 distance = top - oldTop;
        // Shifting pays only while old and new view overlap, and it would be wrong when the line
        // number strip changes its width, since the text then starts elsewhere.
        if (std::llabs(distance) < visible && GetLineNumberWidth() == m_LineNumWidth)
            ScrollRows(distance, caretLineMoved);
        else
            update();
    }

    const int64 oldLeft = m_LeftCol;
    const int64 left = std::max<int64>(std::min(oldLeft + columnDelta, m_pBase->MaxLineLen()), 0);
    m_LeftCol = left;
    if (left != oldLeft) {
        const int64 distance = left - oldLeft;
        if (std::llabs(distance) < across)
            ScrollColumns(distance);
        else
            update();
        UpdateHScroll(0);
    }

    if (keepCaret) {
        if (lineDelta != 0 && top == oldTop) m_Line = std::clamp<int64>(m_Line + lineDelta, 0, lastLine);
        const int64 length = m_pBase->LineLength(m_Line, 0);
        m_Col = std::min(m_Col, length);
        // The caret follows to the left edge only on a line long enough to reach it.
        if (m_Col < left && length >= left) m_Col = left;
        if (m_Col > left + across) m_Col = left + across;
    }
    if (caret) UpdateCaretPos();
}

int KxEditCore::InitView()
{
    if (!m_pBase) return -1;
    m_LeftCol = 0;
    m_TabStopCount = 0;
    // A negative value means that no column is remembered for vertical moves.
    m_ColTrace = -9;
    InitFont(nullptr, 0, 0);
    m_ClientRect = QRect(0, 0, width(), height());
    if (m_ClientRect.width() <= 0) return -1;
    m_AvoidRect = QRect();
    m_AvoidCols = 0;
    m_TextLimit = INT64_MAX;
    CreateCaret();
    ResetSel();
    m_PrevSel = {};
    m_PrevSelType = 0;
    if (m_bDragTimer) ReleaseDrag();
    m_DragTimer.stop();
    m_Line = 0;
    m_Col = 0;
    m_TopLine = 0;
    m_LeftCol = 0;
    UpdateVScroll(1, 0);
    UpdateHScroll(1);
    // Runs after the resets above, so they cannot overwrite what it sets; the scroll bars are then
    // brought up to date again.
    RestoreDocSet();
    UpdateVScroll(0, 1);
    UpdateHScroll(0);
    const bool hadFocus = hasFocus();
    setFocus();
    // Qt sends no focus event when the window already has the focus or does not get it, so the
    // handler is called directly.
    if (hadFocus || !hasFocus()) OnSetFocus();
    m_DocChangeTimer.start();
    return 0;
}

QPoint KxEditCore::GetCharPos(int64 index)
{
    if (m_pApp && m_pApp->IsTraceOn()) m_pApp->Trace(QStringLiteral("EditCore.GetCharPos"));
    int64 column = 0;
    const int64 line = m_pBase ? m_pBase->LineFromIndex(index, &column) : 0;
    // Positions outside the window are answered too: column 3 with m_LeftCol 10, cells of 8 and a
    // margin of 20 gives x = -36.
    const int64 x = (column - m_LeftCol) * m_CharWidth + m_LeftMargin;
    const int64 y = (line - m_TopLine) * m_LineHeight + m_TopMargin;
    const auto clamped = [](int64 v) { return static_cast<int>(std::clamp<int64>(v, INT32_MIN, INT32_MAX)); };
    return QPoint(clamped(x), clamped(y));
}

KxEditCore::int64 KxEditCore::GetCurrentLine(int64* column) const
{
    if (column) *column = m_Col;
    return m_Line;
}
