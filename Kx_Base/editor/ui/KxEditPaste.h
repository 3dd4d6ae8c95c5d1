#pragma once
// KxEditPaste: paste, undo and the replacement placeholders of the editor window.
// Owned by the window (KxEditCore::Pasting); UI thread only.
//
// Paste takes the clipboard's text (KxEditClipboard::GetClipboardText, "<#0>" decoded). A text that begins with
// the column header and holds all the rows it names is inserted as a block: in place of a shown column selection,
// else at the caret, with lines appended and short lines padded with blanks so that every row finds its place; the
// block is one undo step. Any other text (also a block whose header names more rows than it holds) replaces the
// selection or goes in at the caret, which then stands behind it. In an ANSI or DOS text a character the code
// page lacks arrives as the page's default character.

#include <QString>
#include <cstdint>

class KxEditCore;

class KxEditPaste
{
public:
    using int64 = std::int64_t;

    explicit KxEditPaste(KxEditCore& core);
    ~KxEditPaste();
    KxEditPaste(const KxEditPaste&) = delete;
    KxEditPaste& operator=(const KxEditPaste&) = delete;

    /// Pastes the clipboard's text; a read-only text beeps.
    void Paste();
    /// Takes back the last edit step and puts the caret where it was; 1, or 0 (with the warning sound) when there
    /// is nothing to undo.
    int Undo();
    /// The text with its date, time and document-name placeholders filled in (see KxEditClipText).
    QString ResolvePlaceholders(const QString& text);

private:
    /// Pads the lines first .. first + count - 1 that are shorter than the column with blanks up to it (one undo
    /// record); 1, or 0 when the buffer refused.
    int InflateLines(int64 first, int64 count, int64 column);
    /// Appends line ends at the end of the text until the line exists; 1, or 0 when the buffer refused.
    int AppendLines(int64 line);
    /// Makes a pending indent real: blanks from the caret to the virtual column.
    void MakeIndentReal();
    /// Inserts the block of rows x width; the line from which the text changed.
    int64 PasteColumn(const char16_t* block, int64 rows, int64 width);
    /// Replaces the selection (or the empty range at the caret) by the text; the line from which it changed.
    int64 PasteStream(const char16_t* text, int64 length);
    /// The window after a change: metrics for dynamic widths, repaint, the other views from the line on, scroll bars.
    void AfterChange(int64 line, int all);

    KxEditCore& m_core;
};
