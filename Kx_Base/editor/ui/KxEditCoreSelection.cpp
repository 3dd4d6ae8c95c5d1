// KxEditCore: the selection and the stick selection: starting, extending (repainting only the cells whose
// state changes), setting, normalising and dropping a selection, the keyboard selection commands, the
// recall of the previous selection, sticking and unsticking, replacing the selected text and the two mark
// toggles of the caret line.

#include "editor/ui/KxEditCore.h"

#include "editor/KxEditBase.h"
#include "editor/KxEditStickSel.h"
#include "editor/KxEditUndo.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"

#include <algorithm>

KxEditStickSel& KxEditCore::Stick()
{
    if (!m_pStickSel) m_pStickSel = std::make_shared<KxEditStickSel>();
    return *m_pStickSel;
}

// ---- starting, extending, setting ------------------------------------------------------------------

void KxEditCore::StartSelection(int kind)
{
    if (kind == 2 && (!m_pBase || m_Line > m_pBase->LinesInDoc())) return;
    m_SelLine1 = m_SelLine2 = m_Line;
    m_SelCol1 = m_SelCol2 = m_Col;
    m_SelType = kind;
    m_bSelection = 0;
    m_ColTrace = -1;
}

void KxEditCore::StartIfNone()
{
    if (m_bSelection) return;
    const bool alt = kxw::KeyState::Instance().IsDown(kxm::VK_MENU);
    StartSelection(alt || m_bColumnMode ? 2 : 1);
}

void KxEditCore::UpdateSelection(int64 line, int64 column)
{
    if (m_SelType == 0 || !m_pBase) return;
    if (m_SelType == 2 && line >= m_pBase->LinesInDoc()) {
        const int64 last = m_pBase->LinesInDoc();
        line = m_pBase->TestLastLine(2) ? last : std::max<int64>(last - 1, 0);
    }
    int64 line1 = m_SelLine2, column1 = m_SelCol2, line2 = line, column2 = column;
    if (!NormalizeSel(line1, column1, line2, column2)) return;
    if (!m_bReplaying) {
        if (m_SelType == 1)
            RepaintStream(line1, column1, line2, column2);
        else
            RepaintBlockChange(line, column);
    }
    m_bSelection = 1;
    m_SelLine2 = line;
    m_SelCol2 = column;
}

void KxEditCore::RepaintCells(int64 line, int64 column1, int64 column2)
{
    if (line < m_TopLine || m_LineHeight <= 0) return;
    const int64 y = m_TopMargin + (line - m_TopLine) * m_LineHeight;
    if (y >= ClientBottom()) return;
    column1 = std::max(column1, m_LeftCol);
    if (column2 <= column1) return;
    const int64 x1 = m_LeftMargin + (column1 - m_LeftCol) * m_CharWidth;
    if (x1 >= ClientRight()) return;
    const int64 visible = (ClientRight() - x1) / std::max(m_CharWidth, 1) + 1;
    const int64 x2 = x1 + std::min(column2 - column1, visible) * m_CharWidth;
    update(QRect(static_cast<int>(x1), static_cast<int>(y), static_cast<int>(x2 - x1), m_LineHeight));
}

void KxEditCore::RepaintStream(int64 line1, int64 column1, int64 line2, int64 column2)
{
    const int64 lastVisible = m_TopLine + VisibleLines();
    for (int64 line = std::max(line1, m_TopLine); line <= std::min(line2, lastVisible); ++line) {
        const int64 from = line == line1 ? column1 : 0;
        const int64 to = line == line2 ? column2 : m_pBase->LineLength(line, 0) + 1;
        RepaintCells(line, from, to);
    }
}

void KxEditCore::RepaintBlockChange(int64 line, int64 column)
{
    const int64 oldTop = std::min(m_SelLine1, m_SelLine2), oldBottom = std::max(m_SelLine1, m_SelLine2);
    const int64 newTop = std::min(m_SelLine1, line), newBottom = std::max(m_SelLine1, line);
    const int64 oldLeft = std::min(m_SelCol1, m_SelCol2), oldRight = std::max(m_SelCol1, m_SelCol2);
    const int64 newLeft = std::min(m_SelCol1, column), newRight = std::max(m_SelCol1, column);
    const int64 first = std::max(std::min(oldTop, newTop), m_TopLine);
    const int64 last = std::min(std::max(oldBottom, newBottom), m_TopLine + VisibleLines());
    for (int64 l = first; l <= last; ++l) {
        const bool inOld = l >= oldTop && l <= oldBottom, inNew = l >= newTop && l <= newBottom;
        if (inOld && inNew)
            RepaintCells(l, std::min(m_SelCol2, column), std::max(m_SelCol2, column));
        else if (inNew)
            RepaintCells(l, newLeft, newRight);
        else if (inOld)
            RepaintCells(l, oldLeft, oldRight);
    }
}

int KxEditCore::NormalizeSel(int64& line1, int64& column1, int64& line2, int64& column2)
{
    if (line1 == line2 && column1 == column2) return 0;
    OrderedRange(m_SelType, line1, column1, line2, column2, 0);
    return 1;
}

void KxEditCore::ResetSel()
{
    m_SelLine1 = m_SelCol1 = m_SelLine2 = m_SelCol2 = 0;
    m_SelType = 0;
    m_bSelection = 0;
    NotifyToolDialog();
}

void KxEditCore::SetSel(int64 line1, int64 column1, int64 line2, int64 column2, int kind, int toEnd)
{
    kxw::Trace(QStringLiteral("EditCore.SetSel: Line1=%Id Col1=%Id Line2=%Id Col2=%Id Type=%Id ToEnd=%d:"), line1,
               column1, line2, column2, kind, toEnd);
    Clear();
    if (toEnd == 0) {
        GotoLineCol(line1, column1, 1, 1);
    } else {
        m_Line = line1;
        m_Col = column1;
    }
    StartSelection(kind);
    UpdateSelection(line2, column2);
    if (toEnd) GotoLineCol(line2, column2, 1, 1);
}

void KxEditCore::SetSel(int64 start, int64 end)
{
    if (!m_pBase) return;
    int64 column1 = 0, column2 = 0;
    const int64 line1 = m_pBase->LineFromIndex(start, &column1);
    const int64 line2 = m_pBase->LineFromIndex(end, &column2);
    SetSel(line1, column1, line2, column2, 1, 1);
}

void KxEditCore::SelectAll()
{
    if (!m_pBase) return;
    Clear();
    GotoLineCol(0, 0, 1, 1);
    StartSelection(1);
    const int64 last = m_pBase->LinesInDoc();
    GotoLineCol(last, m_pBase->LineLength(last, 0), 1, 1);
    UpdateSelection(m_Line, m_Col);
}

// ---- replacing -----------------------------------------------------------------------------------

int KxEditCore::ReplaceRange(int64 line1, int64 column1, int64 line2, int64 column2, const char16_t* text, int64 count,
                             int undo, int64* lineDelta)
{
    if (lineDelta) *lineDelta = 0;
    if (!m_pBase) return 0;
    KxEditBase& base = *m_pBase;
    // The range as the buffer's SelReplace takes it.
    const int64 first = std::clamp<int64>(line1, 0, base.LinesInDoc());
    const int64 last = std::clamp<int64>(line2, first, base.LinesInDoc());
    const int64 lastLength = base.LineLength(last, 0);
    const int64 endColumn = column2 > lastLength ? base.LineLength(last, 1) : std::max<int64>(column2, 0);
    const int64 start = std::min(base.LineStart(first) + std::max<int64>(0, column1), base.CharsInDoc());
    const int64 end = std::clamp(base.LineStart(last) + endColumn, start, base.CharsInDoc());
    const int64 chars = base.CharsInDoc(), lines = base.LinesInDoc();
    KxEditStickSel& stick = Stick();
    stick.PrepareEdit(base);
    if (!base.SelReplace(line1, column1, line2, column2, text, count, undo)) return 0;
    const int64 removed = end - start;
    stick.FollowEdit(base, start, removed, removed + base.CharsInDoc() - chars, line2, base.LinesInDoc() - lines);
    if (lineDelta) *lineDelta = base.LinesInDoc() - lines;
    return 1;
}

int KxEditCore::ReplacePlaces(std::unique_ptr<KxEditReplaceList> list)
{
    if (!m_pBase) return 0;
    Stick().PrepareLineEdit(*m_pBase);
    const int result = m_pBase->ReplacePlaces(std::move(list), 1);
    Stick().FollowLineEdit(*m_pBase);
    return result;
}

void KxEditCore::ReplaceSel(const QString& text, int undo, int repaint)
{
    if (!m_pBase) return;
    if (m_pBase->GetReadOnly()) {
        WarningBeep();
        return;
    }
    if (m_bSelection != 1 || m_SelType != 1) return;
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    GetSel(&line1, &column1, &line2, &column2);
    int64 lineDelta = 0;
    ReplaceRange(line1, column1, line2, column2, reinterpret_cast<const char16_t*>(text.utf16()), text.size(), undo,
                 &lineDelta);
    ResetSel();
    if (!repaint) return;
    if (lineDelta != 0) {
        update();
    } else {
        const int64 top = std::max<int64>(m_TopMargin + (m_Line - m_TopLine) * m_LineHeight, 0);
        if (top < ClientBottom())
            update(QRect(0, static_cast<int>(top), ClientRight(), ClientBottom() - static_cast<int>(top)));
    }
    UpdateViews(m_Line);
    UpdateVScroll(0, 1);
    UpdateCaretPos();
}

// ---- stick selection -------------------------------------------------------------------------------

int KxEditCore::GetStickSelection(int64* line1, int64* column1, int64* line2, int64* column2)
{
    if (!m_pBase) {
        *line1 = *column1 = *line2 = *column2 = 0;
        return 0;
    }
    return Stick().Get(*m_pBase, line1, column1, line2, column2);
}

int KxEditCore::InStickArea(int64 line, int64 column, int64 length)
{
    return m_pBase ? Stick().InStickArea(*m_pBase, line, column, length) : 0;
}

void KxEditCore::StickSelection()
{
    if (!m_pBase) return;
    if (Stick().Kind(*m_pBase)) {
        kxw::Trace(QStringLiteral("EditCore.StickSelection: WARNING - Unstick the stick selection prior"));
        return;
    }
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    const int kind = GetSel(&line1, &column1, &line2, &column2);
    if (kind == 0 || (line1 == line2 && column1 == column2)) return;
    Clear();
    Stick().Set(*m_pBase, line1, column1, line2, column2, kind);
    update();
    UpdateViews(0);
}

void KxEditCore::ApplyStickSelection()
{
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    const int kind = GetStickSelection(&line1, &column1, &line2, &column2);
    if (kind == 0) return;
    int64 state[5] = {};
    RememberState(state, 1);
    Clear();
    SetSel(line1, column1, line2, column2, kind, 0);
    Stick().Set(*m_pBase, 0, 0, 0, 0, 0);
    update();
    RestoreState(state);
}

// ---- commands ----------------------------------------------------------------------------------------

void KxEditCore::OnSelectAll()
{
    SelectAll();
    NotifyToolDialog();
}

void KxEditCore::OnSelectColumn()
{
    m_bColumnMode = m_bColumnMode ? 0 : 1;
}

void KxEditCore::OnSelectDown()
{
    if (!m_pBase) return;
    StartIfNone();
    if (m_ColTrace < 0) m_ColTrace = m_Col;
    kxw::Trace(QStringLiteral("EditCore::OnSelectDown: m_Line=%Id m_Col=%Id m_ColTrace=%Id"), m_Line, m_Col,
               m_ColTrace);
    if (m_SelType == 2) {
        if (m_SelLine2 < m_pBase->LinesInDoc()) {
            const int64 line = m_SelLine2 + 1, column = m_SelCol2;
            GotoLineCol(line, column, 1, 1);
            UpdateSelection(line, column);
        }
    } else {
        GotoLineCol(m_Line + 1, m_ColTrace, 1, 1);
        UpdateSelection(m_Line, m_Col);
    }
    NotifyToolDialog();
}

void KxEditCore::OnSelectUp()
{
    if (!m_pBase) return;
    StartIfNone();
    if (m_ColTrace < 0) m_ColTrace = m_Col;
    if (m_SelType == 2) {
        if (m_SelLine2 > 0) {
            const int64 line = m_SelLine2 - 1, column = m_SelCol2;
            GotoLineCol(line, column, 1, 1);
            UpdateSelection(line, column);
        }
    } else {
        GotoLineCol(std::max<int64>(m_Line - 1, 0), m_ColTrace, 1, 1);
        UpdateSelection(m_Line, m_Col);
    }
    NotifyToolDialog();
}

void KxEditCore::OnSelectLeft()
{
    if (!m_pBase) return;
    StartIfNone();
    m_ColTrace = -1;
    if (m_SelType == 2) {
        if (m_SelCol2 > 0) {
            const int64 line = m_SelLine2, column = m_SelCol2 - 1;
            GotoLineCol(line, column, 1, 1);
            UpdateSelection(line, column);
        }
    } else {
        if (m_Col > 0)
            GotoLineCol(m_Line, m_Col - 1, 1, 1);
        else if (m_Line > 0)
            GotoLineCol(m_Line - 1, m_pBase->LineLength(m_Line - 1, 0), 1, 1);
        UpdateSelection(m_Line, m_Col);
    }
    NotifyToolDialog();
}

void KxEditCore::OnSelectRight()
{
    if (!m_pBase) return;
    StartIfNone();
    m_ColTrace = -1;
    if (m_SelType == 2) {
        const int64 line = m_SelLine2, column = m_SelCol2 + 1;
        GotoLineCol(line, column, 1, 1);
        UpdateSelection(line, column);
    } else {
        if (m_Col < m_pBase->LineLength(m_Line, 0))
            GotoLineCol(m_Line, m_Col + 1, 1, 1);
        else if (m_Line < m_pBase->LinesInDoc())
            GotoLineCol(m_Line + 1, 0, 1, 1);
        UpdateSelection(m_Line, m_Col);
    }
    NotifyToolDialog();
}

void KxEditCore::OnSelectEnd()
{
    if (!m_pBase) return;
    StartIfNone();
    m_ColTrace = -1;
    const int64 line = m_SelType == 2 ? m_SelLine2 : m_Line;
    GotoLineCol(line, m_pBase->LineLength(line, 0), 1, 1);
    UpdateSelection(m_Line, m_Col);
    NotifyToolDialog();
}

void KxEditCore::OnSelectHome()
{
    if (!m_pBase) return;
    StartIfNone();
    m_ColTrace = -1;
    const int64 line = m_SelType == 2 ? m_SelLine2 : m_Line;
    const int64 indent = m_pBase->IndentOfLine(line);
    const int64 target = (indent >= m_Col && m_Col != 0) ? 0 : indent;
    GotoLineCol(line, target, 1, 1);
    UpdateSelection(m_Line, m_Col);
    NotifyToolDialog();
}

void KxEditCore::OnSelectPgDn()
{
    if (!m_pBase) return;
    StartIfNone();
    const int64 n = PageLines(200);
    if (m_SelType == 2) {
        GotoLineCol(m_SelLine2 + n, m_SelCol2, 1, 1);
        UpdateSelection(m_Line, m_SelCol2);
    } else {
        GotoLineCol(m_Line + n, m_ColTrace > 0 ? m_ColTrace : m_Col, 1, 1);
        UpdateSelection(m_Line, m_Col);
    }
    NotifyToolDialog();
}

void KxEditCore::OnSelectPgUp()
{
    if (!m_pBase) return;
    StartIfNone();
    const int64 n = PageLines(200);
    if (m_SelType == 2) {
        if (m_SelLine2 > 0) {
            GotoLineCol(m_SelLine2 - n, m_SelCol2, 1, 1);
            UpdateSelection(m_Line, m_SelCol2);
        }
    } else {
        GotoLineCol(m_Line - n, m_ColTrace > 0 ? m_ColTrace : m_Col, 1, 1);
        UpdateSelection(m_Line, m_Col);
    }
    NotifyToolDialog();
}

void KxEditCore::OnSelectQLeft()
{
    DoSelectQuickLeft(1);
}

void KxEditCore::OnSelectQLeftEnd()
{
    DoSelectQuickLeft(0);
}

void KxEditCore::OnSelectQRight()
{
    DoSelectQuickRight(1);
}

void KxEditCore::OnSelectQRightEnd()
{
    DoSelectQuickRight(0);
}

void KxEditCore::OnSelectBrace()
{
    DoSelectBrace(1);
}

void KxEditCore::OnSelectTop()
{
    if (!m_pBase) return;
    if (!m_bSelection) StartSelection(1);
    kxw::Trace(QStringLiteral("EditCore.OnSelectTop"));
    GotoLineCol(0, 0, 1, 1);
    UpdateSelection(m_Line, m_SelType == 2 ? m_SelCol2 : m_Col);
    NotifyToolDialog();
}

void KxEditCore::OnSelectBottom()
{
    if (!m_pBase) return;
    if (!m_bSelection) StartSelection(1);
    const int64 last = m_pBase->LinesInDoc();
    GotoLineCol(last, m_pBase->LineLength(last, 0), 1, 1);
    UpdateSelection(m_Line, m_SelType == 2 ? m_SelCol2 : m_Col);
    NotifyToolDialog();
}

void KxEditCore::OnSelectRecall()
{
    if (m_PrevSelType == 0 || !m_pBase) return;
    const std::array<int64, 4> previous = m_PrevSel;
    const int kind = m_PrevSelType;
    Clear();
    GotoLineCol(previous[0], previous[1], 1, 1);
    StartSelection(kind);
    const int64 line = std::min(previous[2], m_pBase->LinesInDoc());
    const int64 column = kind == 1 ? std::min(previous[3], m_pBase->LineLength(line, 0)) : previous[3];
    UpdateSelection(line, column);
    NotifyToolDialog();
}

void KxEditCore::OnSelectRemove()
{
    ApplyStickSelection();
    Clear();
    NotifyToolDialog();
}

void KxEditCore::OnSelectStick()
{
    if (!m_pBase) return;
    if (m_pBase->CharsInDoc() < 1) {
        WarningBeep();
        return;
    }
    if (GetSelFlags(nullptr) & 12)
        ApplyStickSelection();
    else
        StickSelection();
}

// ---- marks of the caret line -----------------------------------------------------------------------

void KxEditCore::OnSelectLineMark()
{
    if (!m_pBase) return;
    if (m_ChangeMode) {
        WarningBeep();
        return;
    }
    KxEditMarks& marks = m_pBase->Marks();
    if (!marks.SetLineMark(m_Line, marks.GetLineMark(m_Line) ? 0 : 1)) {
        WarningBeep();
        return;
    }
    const int64 y = m_TopMargin + (m_Line - m_TopLine) * m_LineHeight;
    if (y >= 0 && y < ClientBottom()) update(QRect(0, static_cast<int>(y), ClientRight(), m_LineHeight));
    UpdateViews(~m_Line);
    NotifyToolDialog();
}

void KxEditCore::OnSetBookMark()
{
    if (!m_pBase) return;
    if (!m_pBase->Marks().ToggleBookMark(m_Line)) {
        WarningBeep();
        return;
    }
    const int64 y = m_TopMargin + (m_Line - m_TopLine) * m_LineHeight;
    if (y >= 0 && y < ClientBottom()) update(QRect(0, static_cast<int>(y), ClientRight(), m_LineHeight));
}
