#include "editor/ui/KxEditClipboard.h"

#include "editor/KxEditBase.h"
#include "editor/KxEditClipText.h"
#include "editor/KxEditStickSel.h"
#include "editor/ui/KxEditCore.h"
#include "platform/KxWaitCursor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cstring>
#include <new>

namespace KxEditClipboardNames
{
/// The clipboard's text, or its first `limit` characters (0: all): the own column type when it is there, else
/// text/plain (shared with the clipboard, not copied).
QString ClipboardString(qsizetype limit = 0)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return {};
    const QString mime = KxEditClipText::ColumnMimeType();
    if (data->hasFormat(mime)) {
        const QByteArray bytes = data->data(mime);
        qsizetype n = bytes.size() / static_cast<qsizetype>(sizeof(char16_t));
        if (limit > 0) n = std::min(n, limit);
        return QString(reinterpret_cast<const QChar*>(bytes.constData()), n);
    }
    return data->hasText() ? data->text() : QString();
}

std::u16string_view View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}
} // namespace KxEditClipboardNames

KxEditClipboard::KxEditClipboard(KxEditCore& core) : m_core(core) {}

KxEditClipboard::~KxEditClipboard() = default;

KxEditClipboard& KxEditCore::Clipboard()
{
    if (!m_pClipboard) m_pClipboard = std::make_unique<KxEditClipboard>(*this);
    return *m_pClipboard;
}

// ---- the clipboard text ----------------------------------------------------------------------------------------

std::unique_ptr<char16_t[]> KxEditClipboard::GetClipboardText(int64* length, int decode)
try {
    *length = 0;
    const QString text = KxEditClipboardNames::ClipboardString();
    if (text.isEmpty()) return nullptr;
    auto copy = std::make_unique<char16_t[]>(static_cast<size_t>(text.size()));
    std::memcpy(copy.get(), text.utf16(), static_cast<size_t>(text.size()) * sizeof(char16_t));
    *length = decode == 1 ? KxEditClipText::DecodeNul(copy.get(), text.size()) : text.size();
    return copy;
} catch (const std::bad_alloc&) {
    *length = 0;
    return nullptr;
}

int KxEditClipboard::SetClipboardText(const char16_t* text, int64 length)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return 0;
    const std::u16string coded = KxEditClipText::EncodeNul(std::u16string_view(text, static_cast<size_t>(length)));
    const QString plain = QString::fromUtf16(coded.data(), static_cast<qsizetype>(coded.size()));
    auto data = std::make_unique<QMimeData>();
    data->setText(plain);
    if (KxEditClipText::IsColumnBlock(coded))
        data->setData(KxEditClipText::ColumnMimeType(),
                      QByteArray(reinterpret_cast<const char*>(coded.data()),
                                 static_cast<qsizetype>(coded.size() * sizeof(char16_t))));
    clipboard->setMimeData(data.release());
    return 1;
}

int KxEditClipboard::PutOnClipboard(const std::u16string& text)
{
    kxw::WaitCursor wait;
    return SetClipboardText(text.data(), static_cast<int64>(text.size()));
}

int KxEditClipboard::ClipCls()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return 0;
    clipboard->clear();
    return 1;
}

KxEditClipboard::Held KxEditClipboard::Holds(int64* width) const
{
    *width = 0;
    const QString text = KxEditClipboardNames::ClipboardString(KxEditClipText::kHeaderLength);
    if (text.isEmpty()) return Held::None;
    if (!KxEditClipText::IsColumnBlock(KxEditClipboardNames::View(text))) return Held::Plain;
    int64 rows = 0;
    KxEditClipText::ReadColumnHeader(KxEditClipboardNames::View(text), &rows, width);
    return Held::Block;
}

// ---- selection helpers ------------------------------------------------------------------------------------------

int KxEditClipboard::SelectionShown() const
{
    return m_core.m_bSelection == 1 && m_core.m_SelType > 0 ? 1 : 0;
}

void KxEditClipboard::SelectCaretLine()
{
    KxEditCore& c = m_core;
    const int64 line = c.m_Line;
    if (line < c.m_pBase->LinesInDoc())
        c.SetSel(line, 0, line + 1, 0, 1, 0);
    else
        c.SetSel(line, 0, line, c.m_pBase->LineLength(line, 0), 1, 0);
}

int KxEditClipboard::SelectedRange(int64& line1, int64& column1, int64& line2, int64& column2)
{
    const int kind = m_core.GetSel(&line1, &column1, &line2, &column2);
    if (kind == 0 || (line1 == line2 && column1 == column2)) return 0;
    if (kind == 2 && line1 != line2 && column2 <= column1) return 0;
    return kind;
}

std::u16string KxEditClipboard::StreamText(int64 line1, int64 column1, int64 line2, int64& column2)
{
    KxEditBase& base = *m_core.m_pBase;
    base.AdjustCol(line2, &column2);
    const int64 start = base.LineStart(line1) + column1;
    const int64 end = std::min(base.LineStart(line2) + column2, base.CharsInDoc());
    if (end <= start) return {};
    std::u16string text(static_cast<size_t>(end - start), u'\0');
    text.resize(static_cast<size_t>(base.GetText(start, text.data(), end - start)));
    return text;
}

std::u16string KxEditClipboard::BlockText(int64 line1, int64 column1, int64 line2, int64 column2, int forSpreadsheet,
                                          int withHeader)
{
    KxEditBase& base = *m_core.m_pBase;
    const int64 rows = line2 - line1 + 1;
    const int64 width = column2 - column1;
    const int plain = forSpreadsheet ? 1 : 0;
    std::u16string text(
        static_cast<size_t>(base.GetColumnText(line1, column1, rows, width, nullptr, 0, nullptr, plain)), u'\0');
    base.GetColumnText(line1, column1, rows, width, text.data(), 0, nullptr, plain);
    if (!plain && !withHeader) text.erase(0, static_cast<size_t>(KxEditClipText::kHeaderLength));
    return text;
}

std::u16string KxEditClipboard::MarkedLinesText()
{
    KxEditBase& base = *m_core.m_pBase;
    const KxEditMarks& marks = base.Marks();
    const int64 last = base.LinesInDoc();
    std::u16string text;
    const int64 first = std::max<int64>(marks.MinLineMark(), 0);
    const int64 final = std::min(marks.MaxLineMark(), last);
    kxw::WaitCursor wait;
    for (int64 line = first; line <= final; ++line) {
        if (!marks.GetLineMark(line)) continue;
        if (line == last && !base.TestLastLine(2)) continue;
        const int64 length = base.LineLength(line, 1);
        const size_t at = text.size();
        text.resize(at + static_cast<size_t>(length));
        base.GetText(base.LineStart(line), text.data() + at, length);
        if (line == last) {
            char16_t eol[4] = {};
            text.append(eol, base.GetEOLText(eol, 0));
        }
    }
    return text;
}

// ---- copy ------------------------------------------------------------------------------------------------------

void KxEditClipboard::Copy(int forSpreadsheet)
try {
    KxEditCore& c = m_core;
    if (!c.m_bClipboard || !c.m_pBase) return;
    const bool caretLine = !SelectionShown();
    if (caretLine) {
        if (c.m_Col != 0) return;
        SelectCaretLine();
    }
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    const int kind = SelectedRange(line1, column1, line2, column2);
    if (kind == 1 || (kind == 2 && line1 == line2)) {
        const std::u16string text = StreamText(line1, column1, line2, column2);
        if (!text.empty()) PutOnClipboard(text);
    } else if (kind == 2) {
        const std::u16string block = BlockText(line1, column1, line2, column2, forSpreadsheet, 1);
        c.GotoLineCol(line1, column1, 1, 1);
        PutOnClipboard(block);
    }
    if (caretLine) c.Clear();
} catch (const std::bad_alloc&) {
    // Without memory for the text the operation stops before it changed the text or the clipboard.
}

void KxEditClipboard::Cut()
try {
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    if (c.m_pBase->GetReadOnly()) {
        c.WarningBeep();
        return;
    }
    if (!SelectionShown()) return;
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    const int kind = SelectedRange(line1, column1, line2, column2);
    if (kind == 0) return;
    const int block = kind == 2 && line1 != line2;
    const std::u16string text =
        block ? BlockText(line1, column1, line2, column2, 0, 1) : StreamText(line1, column1, line2, column2);
    // The text goes only when it is safe on the clipboard.
    if (!text.empty() && !PutOnClipboard(text)) return;
    c.GotoLineCol(line1, column1, 1, 1);
    const int64 lines = c.m_pBase->LinesInDoc();
    if (!text.empty()) DeleteRange(block ? 2 : 1, line1, column1, line2, column2);
    c.ResetSel();
    AfterCut(block || c.m_pBase->LinesInDoc() != lines);
} catch (const std::bad_alloc&) {
    // Without memory for the text the operation stops before it changed the text or the clipboard.
}

void KxEditClipboard::DeleteRange(int kind, int64 line1, int64 column1, int64 line2, int64 column2)
{
    KxEditCore& c = m_core;
    if (kind == 1) {
        c.ReplaceRange(line1, column1, line2, column2, nullptr, 0, 1, nullptr);
        return;
    }
    KxEditStickSel& stick = c.Stick();
    stick.PrepareLineEdit(*c.m_pBase);
    c.m_pBase->DeleteColumn(line1, column1, line2 - line1 + 1, column2 - column1, nullptr, 1, 1, nullptr);
    stick.FollowLineEdit(*c.m_pBase);
}

void KxEditClipboard::AfterCut(int whole)
{
    KxEditCore& c = m_core;
    if (whole) {
        c.update();
    } else {
        const int64 top = std::max<int64>(c.m_TopMargin + (c.m_Line - c.m_TopLine) * c.m_LineHeight, 0);
        if (top < c.ClientBottom())
            c.update(QRect(0, static_cast<int>(top), c.ClientRight(), c.ClientBottom() - static_cast<int>(top)));
    }
    if (c.m_pBase->GetDynamicWidth()) {
        c.InitFont(nullptr, 1, 1);
        c.UpdateCaretPos();
    }
    c.UpdateViews(c.m_Line);
    c.UpdateVScroll(0, 1);
    c.UpdateCaretPos();
}

// ---- appending --------------------------------------------------------------------------------------------------

int KxEditClipboard::CanCopyPlus(int copy)
{
    KxEditCore& c = m_core;
    if (!c.m_bClipboard || !c.m_pBase) return 0;
    if (!SelectionShown()) return c.m_Col == 0 && copy == 1 ? 1 : 0;
    if (c.m_pBase->GetReadOnly() && copy == 0) return 0;
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    const int kind = SelectedRange(line1, column1, line2, column2);
    if (kind == 0) return 0;
    int64 width = 0;
    switch (Holds(&width)) {
    case Held::None:
        return 1;
    case Held::Block:
        return (kind == 2 || line1 == line2) && column2 - column1 == width ? 1 : 0;
    case Held::Plain:
        return kind == 1 || line1 == line2 ? 1 : 0;
    }
    return 0;
}

void KxEditClipboard::CopyPlus(int copy)
try {
    KxEditCore& c = m_core;
    if (!CanCopyPlus(copy)) return;
    int64 length = 0;
    const std::unique_ptr<char16_t[]> held = GetClipboardText(&length, 1);
    if (!held) {
        if (copy)
            Copy(0);
        else
            Cut();
        return;
    }
    std::u16string text(held.get(), static_cast<size_t>(length));
    const bool caretLine = !SelectionShown();
    if (caretLine) SelectCaretLine();
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    const int kind = SelectedRange(line1, column1, line2, column2);
    if (kind == 0) {
        if (caretLine) c.Clear();
        return;
    }
    int64 rows = 0, width = 0;
    const bool onBlock = KxEditClipText::ReadColumnHeader(text, &rows, &width) != 0;
    if (onBlock) {
        c.GotoLineCol(line1, column1, 1, 1);
        // The row count is raised first: a block whose count no longer fits its places stays as it was.
        if (!KxEditClipText::SetColumnRows(text, rows + line2 - line1 + 1)) {
            if (caretLine) c.Clear();
            return;
        }
        text += BlockText(line1, column1, line2, column1 + width, 0, 0);
    } else {
        text += StreamText(line1, column1, line2, column2);
    }
    if (!PutOnClipboard(text)) return;
    if (copy) {
        if (caretLine) c.Clear();
        return;
    }
    c.GotoLineCol(line1, column1, 1, 1);
    DeleteRange(kind == 2 && line1 != line2 ? 2 : 1, line1, column1, line2, column2);
    c.ResetSel();
    AfterCut(1);
} catch (const std::bad_alloc&) {
    // Without memory for the text the operation stops before it changed the text or the clipboard.
}

// ---- marked lines -----------------------------------------------------------------------------------------------

int KxEditClipboard::CanLineCopyPlus(int copy)
{
    KxEditCore& c = m_core;
    if (!c.m_bClipboard || !c.m_pBase) return 0;
    if (c.m_pBase->GetReadOnly() && copy == 0) return 0;
    if (c.m_pBase->CharsInDoc() == 0 || c.LineMarkCount() <= 0) return 0;
    int64 width = 0;
    return Holds(&width) == Held::Block ? 0 : 1;
}

void KxEditClipboard::CopyLines()
try {
    KxEditCore& c = m_core;
    if (!c.m_bClipboard || !c.m_pBase) return;
    if (c.m_pBase->CharsInDoc() == 0 || c.LineMarkCount() <= 0) return;
    const std::u16string lines = MarkedLinesText();
    if (!lines.empty()) PutOnClipboard(lines);
} catch (const std::bad_alloc&) {
    // Without memory for the text the operation stops before it changed the text or the clipboard.
}

void KxEditClipboard::CopyLinesPlus()
try {
    if (!CanLineCopyPlus(1)) return;
    int64 length = 0;
    const std::unique_ptr<char16_t[]> held = GetClipboardText(&length, 1);
    if (!held) {
        CopyLines();
        return;
    }
    const std::u16string lines = MarkedLinesText();
    if (lines.empty()) return;
    PutOnClipboard(std::u16string(held.get(), static_cast<size_t>(length)) + lines);
} catch (const std::bad_alloc&) {
    // Without memory for the text the operation stops before it changed the text or the clipboard.
}
