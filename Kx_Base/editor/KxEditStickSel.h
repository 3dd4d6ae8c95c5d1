#pragma once
// KxEditStickSel: the stick selection of a text, the second, persistent selection that stays while the
// caret moves and limits the tools.
//
// Kinds: 0 none, 1 stream (from the begin position in text order to the end position), 2 column block (the
// columns from the begin to the end column on the lines from the begin to the end line). A stream stick
// selection follows the characters through edits: before the first edit its bounds become char indexes,
// which every replacement then moves; a block follows the lines. The edit paths of the window report
// every replacement (PrepareEdit before, FollowEdit after the buffer's SelReplace; PrepareLineEdit and
// FollowLineEdit around a column edit). A text that changed
// its length without such a report (a reload, an edit the selection never heard of) drops the stick
// selection rather than let it cover text it never held.

#include <cstdint>

class KxEditBase;

class KxEditStickSel
{
public:
    /// Stores the bounds and the kind as given for the buffer's text; kind 0 removes the stick selection.
    void Set(KxEditBase& base, std::int64_t beginLine, std::int64_t beginColumn, std::int64_t endLine,
             std::int64_t endColumn, int kind);
    /// The kind (0 none) and the bounds as lines and columns.
    int Get(KxEditBase& base, std::int64_t* beginLine, std::int64_t* beginColumn, std::int64_t* endLine,
            std::int64_t* endColumn);
    /// The kind, 0 as well when the text is not the one the selection was set for.
    int Kind(const KxEditBase& base) const;
    /// 1 when the length characters from the column on lie inside the stick selection.
    int InStickArea(KxEditBase& base, std::int64_t line, std::int64_t column, std::int64_t length);

    /// Before an edit: a stream stick selection takes its bounds as char indexes of the unchanged text.
    void PrepareEdit(KxEditBase& base);
    /// After the buffer replaced `removed` characters from the char index `start` by `inserted` ones:
    /// lastLine the last line of the replaced range (as the edit named it), lineDelta the change of the line
    /// count. Characters inserted at the stream begin become part of the selection, those inserted at its
    /// end too; a bound inside the removed range goes to its start.
    void FollowEdit(KxEditBase& base, std::int64_t start, std::int64_t removed, std::int64_t inserted,
                    std::int64_t lastLine, std::int64_t lineDelta);

    /// Around an edit that keeps every line where it is (a column block deleted or inserted): the bounds
    /// stay on their lines and columns.
    void PrepareLineEdit(KxEditBase& base);
    void FollowLineEdit(KxEditBase& base);

private:
    void FollowBlock(std::int64_t lastLine, std::int64_t lineDelta);
    bool IsCurrent(const KxEditBase& base) const;
    void ToLines(KxEditBase& base);

    const KxEditBase* m_pBase = nullptr;
    std::int64_t m_Chars = 0;
    int m_Kind = 0;
    bool m_bIndexes = false;
    std::int64_t m_BeginLine = 0, m_BeginCol = 0, m_EndLine = 0, m_EndCol = 0;
    std::int64_t m_BeginIndex = 0, m_EndIndex = 0;
};
