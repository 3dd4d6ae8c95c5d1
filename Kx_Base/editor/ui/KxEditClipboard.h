#pragma once
// KxEditClipboard: the clipboard transfer of the editor window: copy and cut of the selection, the copy for a
// spreadsheet, the appending variants, the copy of the marked lines and the clipboard text itself. Owned by the window
// (KxEditCore::Clipboard); UI thread only.
//
// The texts are those of KxEditClipText: plain text with "<#0>" for NUL, column blocks with their 25-character
// header, spreadsheet rows. A column block goes to the clipboard as text/plain and, beside it, under the editor's own
// MIME type (KxEditClipText::ColumnMimeType); reading takes the own type first. Qt's clipboard is never busy, so the
// retries of a busy clipboard have nothing to wait for.
//
// The switch m_bClipboard of the window (the control's CanUseClipboard) turns off Copy, CopyPlus (also when it
// cuts), CopyLines and CopyLinesPlus; Cut does not look at it.

#include <cstdint>
#include <memory>
#include <string>

class KxEditCore;

class KxEditClipboard
{
public:
    using int64 = std::int64_t;

    explicit KxEditClipboard(KxEditCore& core);
    ~KxEditClipboard();
    KxEditClipboard(const KxEditClipboard&) = delete;
    KxEditClipboard& operator=(const KxEditClipboard&) = delete;

    /// The clipboard's text as a new array of *length characters (no terminator), with every "<#0>" turned into
    /// a NUL when decode is 1; null (length 0) for an empty or missing text.
    std::unique_ptr<char16_t[]> GetClipboardText(int64* length, int decode);
    /// Puts the text on the clipboard, each NUL as "<#0>", a column block also under the own MIME type; 1, or 0
    /// without a clipboard.
    int SetClipboardText(const char16_t* text, int64 length);

    /// Copies the selection (no selection and the caret in column 0: the caret line); as spreadsheet rows when
    /// forSpreadsheet is 1 and a column block is selected.
    void Copy(int forSpreadsheet);
    /// Copies the selection and deletes it; a read-only text beeps.
    void Cut();
    /// Appends the selection (or the caret line) to the clipboard's text: copy 1 copies, 0 also deletes.
    void CopyPlus(int copy);
    /// Copies the marked lines, each with its line end.
    void CopyLines();
    /// Appends the marked lines to the clipboard's plain text.
    void CopyLinesPlus();
    /// Empties the clipboard; 1, or 0 without a clipboard.
    int ClipCls();
    /// Whether CopyPlus(copy) can append the selection to what the clipboard holds.
    int CanCopyPlus(int copy);
    /// Whether the marked lines can be appended (copy 1) or cut and appended (copy 0).
    int CanLineCopyPlus(int copy);

private:
    /// What the clipboard holds: nothing, plain text or a column block (of *width columns).
    enum class Held
    {
        None,
        Plain,
        Block
    };
    Held Holds(int64* width) const;
    int SelectionShown() const;
    /// Selects the caret line for a copy (from column 0 to the start of the next line, or to the end of the last).
    void SelectCaretLine();
    /// The normalised selection; 0 when it is empty (a column block of no width counts as empty).
    int SelectedRange(int64& line1, int64& column1, int64& line2, int64& column2);
    /// The text of a stream range (a column one past the line's end takes the line end along).
    std::u16string StreamText(int64 line1, int64 column1, int64 line2, int64& column2);
    /// The column block of the range: with its header, as spreadsheet rows (forSpreadsheet) or its rows alone.
    std::u16string BlockText(int64 line1, int64 column1, int64 line2, int64 column2, int forSpreadsheet,
                             int withHeader);
    /// The marked lines in text order, each with its line end (the last line with the document's).
    std::u16string MarkedLinesText();
    int PutOnClipboard(const std::u16string& text);
    /// Deletes the range as a stream (SelReplace) or, for a column range on several lines, as a block.
    void DeleteRange(int kind, int64 line1, int64 column1, int64 line2, int64 column2);
    /// The window after a cut: invalidated (whole: erasing), metrics for dynamic widths, views and scroll bar.
    void AfterCut(int whole);

    KxEditCore& m_core;
};
