/*
 * Holds a selection of one buffer and keeps it in step with edits. It counts as current while the
 * buffer has the character count noted here. Around an edit, PrepareEdit runs before the text
 * changes and FollowEdit after it: kind 1 moves as character indexes, turned back into lines when
 * next read, and kind 2 moves by whole lines.
 */
#include "editor/KxEditStickSel.h"

#include "editor/KxEditBase.h"

void KxEditStickSel::Set(KxEditBase& base, std::int64_t beginLine, std::int64_t beginColumn, std::int64_t endLine,
                         std::int64_t endColumn, int kind)
{
    m_pBase = &base;
    m_Chars = base.CharsInDoc();
    m_bIndexes = false;
    const bool none = kind == 0 || (beginLine == 0 && beginColumn == 0 && endLine == 0 && endColumn == 0);
    m_Kind = none ? 0 : kind;
    m_BeginLine = beginLine;
    m_BeginCol = beginColumn;
    m_EndLine = endLine;
    m_EndCol = endColumn;
}

bool KxEditStickSel::IsCurrent(const KxEditBase& base) const
{
    return m_Kind != 0 && m_pBase == &base && m_Chars == base.CharsInDoc();
}

int KxEditStickSel::Kind(const KxEditBase& base) const
{
    return IsCurrent(base) ? m_Kind : 0;
}

void KxEditStickSel::ToLines(KxEditBase& base)
{
    if (!m_bIndexes) return;
    m_BeginLine = base.LineFromIndex(m_BeginIndex, &m_BeginCol);
    m_EndLine = base.LineFromIndex(m_EndIndex, &m_EndCol);
    m_bIndexes = false;
}

int KxEditStickSel::Get(KxEditBase& base, std::int64_t* beginLine, std::int64_t* beginColumn, std::int64_t* endLine,
                        std::int64_t* endColumn)
{
    if (!IsCurrent(base)) {
        m_Kind = 0;
        *beginLine = *beginColumn = *endLine = *endColumn = 0;
        return 0;
    }
    ToLines(base);
    *beginLine = m_BeginLine;
    *beginColumn = m_BeginCol;
    *endLine = m_EndLine;
    *endColumn = m_EndCol;
    return m_Kind;
}

int KxEditStickSel::InStickArea(KxEditBase& base, std::int64_t line, std::int64_t column, std::int64_t length)
{
    if (!IsCurrent(base)) return 0;
    ToLines(base);
    if (line < m_BeginLine || line > m_EndLine) return 0;
    // Kind 2 is a block: its columns bound every line, while kind 1 runs through to the line end
    // on all lines but the last.
    if (m_Kind == 2) return (column >= m_BeginCol && column + length <= m_EndCol) ? 1 : 0;
    if (line == m_BeginLine && column < m_BeginCol) return 0;
    const std::int64_t limit = line == m_EndLine ? m_EndCol : base.LineLength(line, 1);
    return column + length <= limit ? 1 : 0;
}

void KxEditStickSel::PrepareEdit(KxEditBase& base)
{
    if (!IsCurrent(base) || m_Kind != 1 || m_bIndexes) return;
    m_BeginIndex = base.LineStart(m_BeginLine) + m_BeginCol;
    m_EndIndex = base.LineStart(m_EndLine) + m_EndCol;
    m_bIndexes = true;
}

void KxEditStickSel::FollowEdit(KxEditBase& base, std::int64_t start, std::int64_t removed, std::int64_t inserted,
                                std::int64_t lastLine, std::int64_t lineDelta)
{
    // The count before the edit must come out: 100 noted, 5 removed and 2 inserted leave 97, and
    // 97 + 5 - 2 is 100. Otherwise the selection is dropped.
    if (m_Kind == 0 || m_pBase != &base || m_Chars != base.CharsInDoc() + removed - inserted) {
        m_Kind = 0;
        return;
    }
    m_Chars = base.CharsInDoc();
    if (m_Kind == 2) {
        FollowBlock(lastLine, lineDelta);
        return;
    }
    if (!m_bIndexes) return;
    auto close = [&](std::int64_t& index) {
        if (index >= start + removed)
            index -= removed;
        else if (index > start)
            index = start;
    };
    close(m_BeginIndex);
    close(m_EndIndex);
    // Text inserted at either edge joins the selection, hence > here and >= for the end. Replacing
    // 5 characters at 8 by 2 turns 10 to 20 into 8 to 17.
    if (m_BeginIndex > start) m_BeginIndex += inserted;
    if (m_EndIndex >= start) m_EndIndex += inserted;
}

void KxEditStickSel::FollowBlock(std::int64_t lastLine, std::int64_t lineDelta)
{
    if (m_EndLine > lastLine) {
        if (m_BeginLine > lastLine)
            m_BeginLine += lineDelta;
        else if (m_BeginLine > lastLine + lineDelta)
            m_BeginLine = lastLine + lineDelta + 1;
        m_EndLine += lineDelta;
        return;
    }
    if (m_EndLine > lastLine + lineDelta) {
        // No line of the block is left.
        if (m_BeginLine > lastLine + lineDelta) m_Kind = 0;
        m_EndLine = lastLine + lineDelta;
    }
}

void KxEditStickSel::PrepareLineEdit(KxEditBase& base)
{
    if (IsCurrent(base)) ToLines(base);
}

void KxEditStickSel::FollowLineEdit(KxEditBase& base)
{
    // Takes over the new count with lines and columns unchanged, which requires PrepareLineEdit
    // beforehand.
    if (m_Kind != 0 && m_pBase == &base && !m_bIndexes) m_Chars = base.CharsInDoc();
}
