#include "editor/ui/KxEditPaste.h"

#include "editor/KxEditBase.h"
#include "editor/KxEditClipText.h"
#include "editor/KxEditStickSel.h"
#include "editor/ui/KxEditClipboard.h"
#include "editor/ui/KxEditCore.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxTime.h"

#include <QDateTime>

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

KxEditPaste::KxEditPaste(KxEditCore& core) : m_core(core) {}

KxEditPaste::~KxEditPaste() = default;

KxEditPaste& KxEditCore::Pasting()
{
    if (!m_pPaste) m_pPaste = std::make_unique<KxEditPaste>(*this);
    return *m_pPaste;
}

// ---- paste -----------------------------------------------------------------------------------------------------

void KxEditPaste::Paste()
try {
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    if (c.m_pBase->GetReadOnly()) {
        c.WarningBeep();
        return;
    }
    int64 length = 0;
    const std::unique_ptr<char16_t[]> text = c.Clipboard().GetClipboardText(&length, 1);
    if (!text) return;
    KxEditClipText::ThroughCodePage(text.get(), length, c.m_pBase->GetEncoding());
    // Stands after the clipboard test, so a paste without text leaves the pending indent virtual.
    // It also has to precede the insert, because both routes take their column from the caret it
    // moves.
    MakeIndentReal();
    const std::u16string_view view(text.get(), static_cast<size_t>(length));
    int64 line = 0;
    if (KxEditClipText::IsCompleteColumnBlock(view)) {
        int64 rows = 0, width = 0;
        KxEditClipText::ReadColumnHeader(view, &rows, &width);
        line = PasteColumn(text.get(), rows, width);
    } else {
        line = PasteStream(text.get(), length);
    }
    AfterChange(line, 0);
} catch (const std::bad_alloc&) {
    // Without memory for the text the operation stops before it changed the text or the clipboard.
}

void KxEditPaste::MakeIndentReal()
{
    KxEditCore& c = m_core;
    // With the caret at column 3 and the virtual column at 8, five blanks go in and the caret
    // moves to 8. If the buffer refuses, the caret stays, and the pending indent is dropped all
    // the same.
    if (c.m_VirtualCol > 0 && c.m_Col < c.m_VirtualCol) {
        if (c.ReplaceRange(c.m_Line, c.m_Col, c.m_Line, c.m_Col, nullptr, c.m_VirtualCol - c.m_Col, 1, nullptr))
            c.m_Col = c.m_VirtualCol;
    }
    c.m_VirtualCol = 0;
}

KxEditPaste::int64 KxEditPaste::PasteColumn(const char16_t* block, int64 rows, int64 width)
{
    KxEditCore& c = m_core;
    KxEditBase& base = *c.m_pBase;
    int64 line = c.m_Line;
    int64 column = c.m_Col;
    if (!base.StartUndoGroup(0)) return line;
    KxEditStickSel& stick = c.Stick();
    stick.PrepareLineEdit(base);
    if (c.GetSelFlags() & 2) {
        int64 line2 = 0, column2 = 0;
        c.GetSel(&line, &column, &line2, &column2);
        if (InflateLines(line, line2 - line + 1, column2))
            base.DeleteColumn(line, column, line2 - line + 1, column2 - column, nullptr, 1, 1, nullptr);
    }
    kxw::WaitCursor wait;
    c.Clear();
    if (AppendLines(line + rows - 1) && (column == 0 || InflateLines(line, rows, column)))
        base.InsertColumn(line, column, rows, width, block, 1, 0, nullptr);
    base.CloseUndoGroup();
    stick.FollowLineEdit(base);
    // A caret that stood right of the removed block stays inside its line.
    if (c.m_Col > base.LineLength(c.m_Line, 0)) c.GotoLineCol(c.m_Line, c.m_Col, 0, 0);
    return line;
}

KxEditPaste::int64 KxEditPaste::PasteStream(const char16_t* text, int64 length)
{
    KxEditCore& c = m_core;
    KxEditBase& base = *c.m_pBase;
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    c.GetSel(&line1, &column1, &line2, &column2);
    kxw::WaitCursor wait;
    c.ReplaceRange(line1, column1, line2, column2, text, length, 1, nullptr);
    c.ResetSel();
    int64 column = 0;
    const int64 line = base.LineFromIndex(base.LineStart(line1) + column1 + length, &column);
    c.GotoLineCol(line, column, 1, 1);
    return line1;
}

// Running out of memory becomes the result 0 here, so PasteColumn still gets to close its undo
// group.
int KxEditPaste::InflateLines(int64 first, int64 count, int64 column)
try {
    // The short lines are padded in one pass over the text; undo keeps the places and blanks, not the lines.
    return m_core.m_pBase->InflateLines(first, count, column, 1, nullptr) >= 0 ? 1 : 0;
} catch (const std::bad_alloc&) {
    return 0;
}

int KxEditPaste::AppendLines(int64 line)
try {
    KxEditBase& base = *m_core.m_pBase;
    const int64 missing = line - base.LinesInDoc();
    if (missing <= 0) return 1;
    char16_t eol[4] = {};
    const unsigned eolLength = base.GetEOLText(eol, 0);
    std::u16string ends;
    ends.reserve(static_cast<size_t>(missing) * eolLength);
    for (int64 i = 0; i < missing; ++i)
        ends.append(eol, eolLength);
    const int64 last = base.LinesInDoc();
    const int64 end = base.LineLength(last, 0);
    return base.SelReplace(last, end, last, end, ends.data(), static_cast<int64>(ends.size()), 1);
} catch (const std::bad_alloc&) {
    return 0;
}

void KxEditPaste::AfterChange(int64 line, int all)
{
    KxEditCore& c = m_core;
    if (c.m_pBase->GetDynamicWidth()) {
        c.InitFont(nullptr, 1, 1);
        c.UpdateCaretPos();
    }
    c.update();
    c.UpdateViews(all ? 0 : line);
    c.UpdateHScroll(0);
    c.UpdateVScroll(0, 1);
    c.UpdateCaretPos();
}

// ---- undo --------------------------------------------------------------------------------------------------------

int KxEditPaste::Undo()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return 0;
    int64 column = 0;
    const int64 line = c.m_pBase->UndoEdit(&column);
    if (line < 0) {
        c.WarningBeep();
        return 0;
    }
    // A shown selection refers to positions from before the undo, so it goes before the caret is
    // placed.
    if (c.m_bSelection == 1 && c.m_SelType > 0) c.Clear();
    c.GotoLineCol(line, column, 1, 1);
    AfterChange(0, 1);
    return 1;
}

// ---- placeholders ------------------------------------------------------------------------------------------------

QString KxEditPaste::ResolvePlaceholders(const QString& text)
{
    KxTime now;
    now.SetTime(static_cast<int64_t>(QDateTime::currentSecsSinceEpoch()));
    const QString docName = m_core.m_pBase ? m_core.m_pBase->GetDocName() : QString();
    return KxEditClipText::ResolvePlaceholders(text, docName, now);
}
