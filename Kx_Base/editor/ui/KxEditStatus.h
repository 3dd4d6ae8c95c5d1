#pragma once
// KxEditStatus: the status indicators of the editor window, the user tab stops and the next tab column, Tab and
// Back-Tab on whole lines and the small display values painting and scrolling ask for. Owned by the window
// (KxEditCore::Status); UI thread only.
//
// The font steps (ChangeFontSize) and the line gap, current-line mode and line-number width stay on the window
// (KxEditCoreFont.cpp), which paints with them; the forwarders here give the same answers.

#include <QRect>
#include <QString>
#include <cstdint>

class KxEditCore;

class KxEditStatus
{
public:
    using int64 = std::int64_t;

    /// Indicator kinds of GetIndicatorText.
    enum Indicator
    {
        kLine = 1,      ///< "Zeile n "
        kColumn = 2,    ///< "Spalte n " (the pending indent column while there is one)
        kCode = 3,      ///< "Code n " / "EOL  " / "EOF  " / "???  ", then " (encoding)"
        kInsert = 4,    ///< "Einf" or "ÜB"
        kSelection = 5, ///< "n Zeilen" or "Markiert: M|S|fM|fS"
    };
    /// The answer of GetTabStop when there are fewer stops than asked for.
    static constexpr int64 kNoTabStop = 999999999;

    explicit KxEditStatus(KxEditCore& core);
    ~KxEditStatus();
    KxEditStatus(const KxEditStatus&) = delete;
    KxEditStatus& operator=(const KxEditStatus&) = delete;

    /// The text of an indicator pane (set only for the kinds 1 to 5, kind 5 only while something is marked) and
    /// its value: the caret line, the column, the character code (-1 two-character line end, -2 end of text,
    /// another negative value: no character), the insert flag, the selection flags word; 0 for other kinds.
    int64 GetIndicatorText(int kind, QString& text);

    /// sorted 0: the index-th stop as set; sorted 1: the index-th smallest distinct stop. kNoTabStop when there
    /// are fewer.
    int64 GetTabStop(int64 index, int sorted) const;
    int64 GetTabStopCount() const;
    /// The next tab column right of (forward 1) or left of (forward 0) the column: the nearest user tab stop,
    /// else the next or previous multiple of the tab size (editor parameter 9), never below 0 backwards.
    int64 NextTabColumn(int64 column, int forward);

    /// Tab (forward 1) or Back-Tab (0) on the whole lines of a shown stream selection: indents or unindents them
    /// by one tab width and keeps them selected; 1 when done, 0 when the key's usual action should follow.
    int TabBlock(int forward);

    int ChangeFontSize(int bigger);
    int GetLineGap();
    int GetCurLineMode();
    int GetLineNumberWidth();
    int GetColumnMode() const;
    QRect GetClientArea() const;
    /// The back-space command: the caret movement primitive only.
    int OnBackSpace();

private:
    QString CodeText(int64& code);
    QString SelectionText(unsigned& flags);
    int TabSize();
    /// The lines first .. first + count - 1 all begin with width blanks (a shorter line counts as blank-filled).
    bool LinesStartBlank(int64 first, int64 count, int64 width);
    /// Inserts (forward) or removes width blanks at column 0 of the lines, as one undo step; 1 when done.
    int ShiftLines(int64 first, int64 count, int64 width, int forward);

    KxEditCore& m_core;
};
