// KxEditKeys: the key presses of the editor window and the commands of its table that are not selection, clipboard or
// paste commands: typing, the Alt code input, deletion, tabs, Home/End/Top/Bottom, the line commands, undo and redo,
// the marks, the go-to boxes and the tool and modeless dialogs.

#include "editor/ui/KxEditKeys.h"

#include "editor/KxEditBase.h"
#include "editor/KxXCharEvent.h"
#include "editor/KxEditCommands.h"
#include "editor/ui/KxAlignDialog.h"
#include "editor/ui/KxColCalcDialog.h"
#include "editor/ui/KxColFormDialog.h"
#include "editor/ui/KxColSumDialog.h"
#include "editor/ui/KxColWriteDialog.h"
#include "editor/ui/KxEditClipboard.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditFindDialogs.h"
#include "editor/ui/KxEditLineExec.h"
#include "editor/ui/KxEditPaste.h"
#include "editor/ui/KxEditPrintJob.h"
#include "editor/ui/KxBinCharDialog.h"
#include "editor/ui/KxExportDialog.h"
#include "editor/ui/KxExtCharDialog.h"
#include "editor/ui/KxImportDialog.h"
#include "editor/ui/KxSortDialog.h"
#include "editor/ui/KxUmFormDialog.h"
#include "editor/ui/KxLinSelectDialog.h"
#include "editor/ui/KxEditStatus.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWaitPane.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QKeyEvent>
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace KxEditKeysNames
{
const QString kModule = QStringLiteral("EditCore");
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kMarkLinesHelp = 2380;
constexpr unsigned kGotoLineHelp = 1400;
constexpr int kAltKey = 18;
constexpr unsigned kInsertModeParam = 12;
const QString kNoMarkedLine = QStringLiteral(
    "Für die gewählte Aufgabe muss mindestens eine Zeile markiert sein, was durch Anklicken der Vertikalleiste links "
    "gemacht werden kann");
const QString kNoColumn = QStringLiteral(
    "Für die gewählte Aufgabe muss eine Spalte markiert sein, was Sie mit niedergedrückter Alt-Taste und "
    "gleichzeitigem Ziehen mit der linken Maustaste erreichen");
const QString kGotoLine = QStringLiteral("Gehe zu Zeile");
const QString kGotoChanged = QStringLiteral("Gehe zu geänderter Zeile");
const QString kGotoMarked = QStringLiteral("Gehe zu markierter Zeile");
const QString kRunning = QStringLiteral("Operation läuft...");

// Gives one or two UTF-16 units: U+0041 has size 1, U+1F600 has size 2. Callers must therefore
// advance the caret by the string's size and not by one.
QString OneCharacter(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

} // namespace KxEditKeysNames

// The watcher sees the editor widget's events before the widget does. That is how Tab and key
// releases reach this class, while ordinary key presses come in through keyPressEvent.
KxEditKeys::KxEditKeys(KxEditCore& core) : m_core(core), m_watcher(*this)
{
    m_core.installEventFilter(&m_watcher);
}

KxEditKeys::~KxEditKeys()
{
    m_core.removeEventFilter(&m_watcher);
}

// Created on the first call, so the event filter is only in place from then on. The object belongs
// to the editor and refers back to it.
KxEditKeys& KxEditCore::Keys()
{
    if (!m_pKeys) m_pKeys = std::make_unique<KxEditKeys>(*this);
    return *m_pKeys;
}

void KxEditCore::keyPressEvent(QKeyEvent* event)
{
    if (Keys().KeyPress(event)) {
        event->accept();
        return;
    }
    // A key that KeyPress did not use goes to the base class, which ignores it, so that Qt can
    // offer it to the parent widget.
    QWidget::keyPressEvent(event);
}

bool KxEditKeys::KeyWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the widget see the release as well; here it only matters for ending an
    // Alt code.
    if (event->type() == QEvent::KeyRelease) {
        m_keys.KeyRelease(static_cast<QKeyEvent*>(event));
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // The editor's own keys go to the editor, not to a shortcut of the window around it.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting a ShortcutOverride makes Qt send the key as a normal KeyPress afterwards. The
        // command itself runs only then, not here.
        if (KxEditCommands::IdForKey(key->keyCombination())) key->accept();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // QWidget handles Tab and Backtab for the focus before keyPressEvent is called, so these two
    // must be caught in the filter. The other keys pass on, otherwise they would be handled twice.
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    // Tab is an editing key here, not a focus move.
    if (!m_keys.KeyPress(key)) return false;
    // Returning true ends the handling, which keeps the focus in the editor. A Tab that KeyPress
    // refuses has left above with false and still moves the focus.
    key->accept();
    return true;
}

// ---- dispatch ----------------------------------------------------------------------------------------------

int KxEditKeys::KeyPress(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    const bool alt = modifiers & Qt::AltModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Alt with a digit builds a character code: Alt+6 and Alt+5 pass on '6' and '5', and releasing
    // Alt types the result in OnKeyUp. This test precedes the command table, so a command on Alt
    // and a digit without Ctrl would not be reached.
    if (alt && !ctrl && key >= Qt::Key_0 && key <= Qt::Key_9) {
        OnSysChar(static_cast<char32_t>(U'0' + (key - Qt::Key_0)));
        return 1;
    }
    // A key of the command table never types its text, even when OnCommand answers 0.
    if (const int id = KxEditCommands::IdForKey(event->keyCombination())) return OnCommand(id) ? 1 : 0;
    const QString text = event->text();
    if (text.isEmpty()) return 0;
    // Ctrl+Alt with a printable text is AltGr on some systems.
    if ((alt || ctrl) && !(alt && ctrl && text.at(0).isPrint())) return 0;
    // Going through UCS-4 joins surrogate pairs, so OnChar receives one whole character and not
    // two halves.
    for (const char32_t character : text.toUcs4())
        OnChar(character, 1, kKeyboard);
    return 1;
}

void KxEditKeys::KeyRelease(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Alt) OnKeyUp(KxEditKeysNames::kAltKey);
}

// The result tells whether the id is known, not whether the command changed anything: a command
// that only beeps still gives 1, and so its key counts as used.
int KxEditKeys::OnCommand(int id)
{
    // The table's commands, by id; each runs on the keys or on the editor engine behind them.
    using Run = void (*)(KxEditKeys& keys, KxEditCore& core);
    struct Command
    {
        int id;
        Run run;
    };
    // The lambdas capture nothing and so convert to plain function pointers, which lets the table
    // be constexpr. The search takes the first entry with the id, so a second entry with the same
    // id would never run.
    static constexpr Command kCommands[] = {
        {1800, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditFormLr(); }},
        {1801, [](KxEditKeys& keys, KxEditCore&) { keys.OnBackSpace(); }},
        {1802, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditBackTab(); }},
        {1803, [](KxEditKeys& keys, KxEditCore&) { keys.OnClearBookMarks(); }},
        {1804, [](KxEditKeys&, KxEditCore& c) { c.DoNextBookMark(0); }},
        {1805, [](KxEditKeys&, KxEditCore& c) { c.DoNextBookMarkSel(0); }},
        {1806, [](KxEditKeys&, KxEditCore& c) { c.OnSetBookMark(); }},
        {1807, [](KxEditKeys&, KxEditCore& c) { c.DoPrevBookMark(0); }},
        {1808, [](KxEditKeys&, KxEditCore& c) { c.DoPrevBookMarkSel(0); }},
        {1809, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditBottom(); }},
        {1810, [](KxEditKeys& keys, KxEditCore&) { keys.OnGotoBrace(); }},
        {1811, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditCalcCol(); }},
        {1813, [](KxEditKeys& keys, KxEditCore&) { keys.OnColWrite(); }},
        {1814, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditCopy(0); }},
        {1815, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditCopy(1); }},
        {1816, [](KxEditKeys& keys, KxEditCore&) { keys.OnCopyPlus(1); }},
        {1817, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditCut(); }},
        {1818, [](KxEditKeys& keys, KxEditCore&) { keys.OnCopyPlus(0); }},
        {1819, [](KxEditKeys& keys, KxEditCore&) { keys.OnCharDelete(); }},
        {1820, [](KxEditKeys& keys, KxEditCore&) { keys.OnLineMarkDelete(); }},
        {1821, [](KxEditKeys&, KxEditCore& c) { c.DoEditDown(); }},
        {1822, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditEnd(); }},
        {1825, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditFormNum(); }},
        {1826, [](KxEditKeys& keys, KxEditCore&) { keys.OnGotoLine(); }},
        {1827, [](KxEditKeys& keys, KxEditCore&) { keys.OnGotoMarkedLine(); }},
        {1828, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditHome(); }},
        {1829, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditInsert(); }},
        {1832, [](KxEditKeys& keys, KxEditCore&) { keys.OnLineCopyPlus(); }},
        {1833, [](KxEditKeys& keys, KxEditCore&) { keys.OnLineCutPlus(); }},
        {1834, [](KxEditKeys&, KxEditCore& c) { c.DoEditLeft(); }},
        {1835, [](KxEditKeys& keys, KxEditCore&) { keys.OnLineMarkCopy(); }},
        {1836, [](KxEditKeys& keys, KxEditCore&) { keys.OnLineMarkCut(); }},
        {1837, [](KxEditKeys& keys, KxEditCore&) { keys.OnLineBefore(); }},
        {1838, [](KxEditKeys& keys, KxEditCore&) { keys.OnLineCutOff(); }},
        {1839, [](KxEditKeys& keys, KxEditCore&) { keys.OnLineDelete(); }},
        {1840, [](KxEditKeys& keys, KxEditCore&) { keys.OnLineInsert(); }},
        {1842, [](KxEditKeys&, KxEditCore& c) { c.DoNextLineMark(0); }},
        {1843, [](KxEditKeys&, KxEditCore& c) { c.DoNextLineMarkSel(0); }},
        {1845, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditPaste(); }},
        {1846, [](KxEditKeys&, KxEditCore& c) { c.DoEditPgDn(); }},
        {1847, [](KxEditKeys&, KxEditCore& c) { c.DoEditPgUp(); }},
        {1849, [](KxEditKeys&, KxEditCore& c) { c.DoPrevLineMark(0); }},
        {1850, [](KxEditKeys&, KxEditCore& c) { c.DoPrevLineMarkSel(0); }},
        {1852,
         [](KxEditKeys&, KxEditCore& c) {
             KxEditPrintJob(c).PrintDocument(
                 c.m_bIsView ? KxEditPrintJob::kFromView : KxEditPrintJob::kFromControl, -1);
         }},
        {1853, [](KxEditKeys&, KxEditCore& c) { c.DoQuickLeft(1); }},
        {1854, [](KxEditKeys&, KxEditCore& c) { c.DoQuickLeft(0); }},
        {1855, [](KxEditKeys&, KxEditCore& c) { c.DoQuickRight(1); }},
        {1856, [](KxEditKeys&, KxEditCore& c) { c.DoQuickRight(0); }},
        {1857, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditRedo(); }},
        {1859, [](KxEditKeys&, KxEditCore& c) { c.DoEditRight(); }},
        {1862, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditSort(); }},
        {1863, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditTab(); }},
        {1864, [](KxEditKeys& keys, KxEditCore&) { keys.OnTabStop(); }},
        {1865, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditTop(); }},
        {1866, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditFormLin(); }},
        {1867, [](KxEditKeys& keys, KxEditCore&) { keys.OnEditUndo(); }},
        {1868, [](KxEditKeys&, KxEditCore& c) { c.DoEditUp(); }},
        {1869, [](KxEditKeys&, KxEditCore& c) { c.OnSelectAll(); }},
        {1870, [](KxEditKeys&, KxEditCore& c) { c.OnSelectBottom(); }},
        {1871, [](KxEditKeys&, KxEditCore& c) { c.OnSelectBrace(); }},
        {1872, [](KxEditKeys&, KxEditCore& c) { c.OnSelectColumn(); }},
        {1873, [](KxEditKeys&, KxEditCore& c) { c.OnSelectDown(); }},
        {1874, [](KxEditKeys&, KxEditCore& c) { c.OnSelectEnd(); }},
        {1875, [](KxEditKeys&, KxEditCore& c) { c.OnSelectHome(); }},
        {1876, [](KxEditKeys&, KxEditCore& c) { c.OnSelectLeft(); }},
        {1877, [](KxEditKeys&, KxEditCore& c) { c.OnSelectLineMark(); }},
        {1878, [](KxEditKeys& keys, KxEditCore&) { keys.OnLineMarkClear(); }},
        {1879, [](KxEditKeys&, KxEditCore& c) { c.OnSelectPgDn(); }},
        {1880, [](KxEditKeys&, KxEditCore& c) { c.OnSelectPgUp(); }},
        {1881, [](KxEditKeys&, KxEditCore& c) { c.OnSelectQLeft(); }},
        {1882, [](KxEditKeys&, KxEditCore& c) { c.OnSelectQLeftEnd(); }},
        {1883, [](KxEditKeys&, KxEditCore& c) { c.OnSelectQRight(); }},
        {1884, [](KxEditKeys&, KxEditCore& c) { c.OnSelectQRightEnd(); }},
        {1885, [](KxEditKeys&, KxEditCore& c) { c.OnSelectRecall(); }},
        {1886, [](KxEditKeys&, KxEditCore& c) { c.OnSelectRemove(); }},
        {1887, [](KxEditKeys&, KxEditCore& c) { c.OnSelectRight(); }},
        {1888, [](KxEditKeys&, KxEditCore& c) { c.OnSelectStick(); }},
        {1889, [](KxEditKeys&, KxEditCore& c) { c.OnSelectTop(); }},
        {1890, [](KxEditKeys&, KxEditCore& c) { c.OnSelectUp(); }},
    };
    const auto command =
        std::find_if(std::begin(kCommands), std::end(kCommands), [id](const Command& entry) { return entry.id == id; });
    if (command != std::end(kCommands)) {
        command->run(*this, m_core);
        return 1;
    }
    // The quick find commands are not part of this window yet.
    if (!KxEditCommands::Find(id)) return 0;
    Unavailable();
    return 1;
}

// ---- small helpers -----------------------------------------------------------------------------------------

bool KxEditKeys::IsReadOnly() const
{
    // Reads m_pBase without a test, so callers must have checked that there is a text.
    return m_core.m_pBase->GetReadOnly() != 0;
}

bool KxEditKeys::SelectionShown() const
{
    // Both conditions are needed, since a selection type may be set while the selection is not
    // shown. Callers use this to decide between replacing a range and working at the caret.
    return m_core.m_bSelection == 1 && m_core.m_SelType > 0;
}

void KxEditKeys::TargetRange(int64& line1, int64& column1, int64& line2, int64& column2)
{
    if (SelectionShown() && m_core.GetSel(&line1, &column1, &line2, &column2)) return;
    line1 = line2 = m_core.m_Line;
    column1 = column2 = m_core.m_Col;
}

void KxEditKeys::RepaintLine(int64 line, bool whole)
{
    if (whole) {
        m_core.update();
        return;
    }
    const int64 top = m_core.m_TopMargin + (line - m_core.m_TopLine) * m_core.m_LineHeight;
    // Only a line that is at least partly visible gets past this test, so the cast to int below
    // cannot cut off a large value.
    if (top + m_core.m_LineHeight <= 0 || top >= m_core.ClientBottom()) return;
    m_core.update(QRect(0, static_cast<int>(top), m_core.ClientRight(), m_core.m_LineHeight));
}

void KxEditKeys::RepaintFrom(int64 line, bool whole)
{
    // A line above the window is clamped to 0, which leads to a full repaint below, because
    // everything visible comes after it.
    const int64 top = std::max<int64>(m_core.m_TopMargin + (line - m_core.m_TopLine) * m_core.m_LineHeight, 0);
    if (whole || top == 0) {
        m_core.update();
        return;
    }
    // The change starts below the visible area, so nothing on the screen is affected.
    if (top >= m_core.ClientBottom()) return;
    m_core.update(QRect(0, static_cast<int>(top), m_core.ClientRight(), m_core.ClientBottom() - static_cast<int>(top)));
}

// The last step of an edit. With dynamic width the font setup runs again and the caret is placed
// anew; the vertical scroll bar is only updated when the edit changed the number of lines.
void KxEditKeys::AfterEdit(int64 lineDelta)
{
    if (m_core.m_pBase->GetDynamicWidth()) {
        m_core.InitFont(nullptr, 0, 0);
        m_core.UpdateCaretPos();
    }
    if (lineDelta != 0) m_core.UpdateVScroll(0, 1);
}

// Compares the width that the line numbers need now with the width in use. When they differ, for
// example after going from 99 to 100 lines, the text shifts sideways and repainting from the
// edited line down is not enough.
bool KxEditKeys::LineNumberWidthChanged()
{
    return m_core.GetLineNumberWidth() != m_core.m_LineNumWidth;
}

KxEditKeys::int64 KxEditKeys::SmallestTabStop()
{
    // The search starts at -1 and not at 0, so that a stop at column 0 can be found too.
    return m_core.Status().NextTabColumn(-1, 1);
}

// Encodings 0 and 4 take the character to its code page code and back, so the text gets what the
// code page can hold. A negative result means that the character has no place there; callers must
// test for it. Other encodings return the character unchanged.
KxEditKeys::int64 KxEditKeys::InCodePage(char32_t character)
{
    const int encoding = m_core.m_pBase->GetEncoding();
    if (encoding != 0 && encoding != 4) return static_cast<int64>(character);
    const int code = GetCodePageCodePoint(static_cast<int>(character), encoding);
    if (code < 0) return -1;
    return GetUnicodeCodePoint(code, encoding);
}

int KxEditKeys::IsInsertMode()
{
    // Only the value 1 means insert mode; every other value of parameter 12 counts as overwriting.
    return m_core.EditParam(12) == 1 ? 1 : 0;
}

// ---- character input ---------------------------------------------------------------------------------------

void KxEditKeys::OnChar(char32_t character, int repeat, unsigned flags)
{
    // All character input ends here: keys, Alt codes, the character dialog and the line commands.
    // Flags of 0 mark input that does not come from the keyboard, and repeat only matters for
    // Return.
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    KxEditBase& base = *c.m_pBase;
    if (character == U'\t' && flags) return; // the Tab key arrives as command 1863
    // LinesInDoc is the number of the last line counted from 0, not a count. In a read-only text
    // Return steps to the next line while there is one; other input, and Return on the last line,
    // only beeps.
    if (IsReadOnly()) {
        if (character == U'\r' && c.m_Line < base.LinesInDoc())
            c.GotoLineCol(c.m_Line + 1, c.m_TabStopCount > 0 ? SmallestTabStop() : 0, 1, 1);
        else
            c.WarningBeep();
        return;
    }
    // Control characters are refused from the keyboard only. With flags 0 they are let through, so
    // a form feed (12) can come from the character dialog or an Alt code.
    if (character < 32 && character != U'\t' && character != U'\r' && flags) {
        c.WarningBeep();
        return;
    }
    // A selection of type 2 is deleted in a step of its own. Other shown selections stay until
    // TargetRange hands them to ReplaceRange, which replaces them together with the typed text.
    if (c.m_bSelection == 1 && c.m_SelType == 2) OnCharDelete();
    if (c.m_ColTrace < 0) c.m_ColTrace = c.m_Col;

    const bool insertMode = IsInsertMode();
    // Read after the deletion above, because that can change whether a selection is shown.
    const bool shown = SelectionShown();
    bool insert = insertMode;
    if (character == U'\r') {
        // True only with the caret behind the last character of the text. There Return has no next
        // line to move to, so it inserts a line end even when overwriting.
        const bool atTextEnd = c.m_Line == base.LinesInDoc() && base.LineStart(c.m_Line) + c.m_Col == base.CharsInDoc();
        insert = insert || atTextEnd || (c.m_Line < base.LinesInDoc() && shown);
        if (insert)
            TypeReturn(repeat);
        else
            OverwriteReturn();
    } else {
        const int64 converted = InCodePage(character);
        if (converted < 0) {
            c.WarningBeep();
            return;
        }
        // Behind the last character there is nothing to overwrite. In "abc" the character typed at
        // column 1 replaces "b" when overwriting, while at column 3 it is added. A shown selection
        // is replaced in either mode.
        insert = insert || c.m_Col >= base.LineLength(c.m_Line, 0) || shown;
        TypeCharacter(static_cast<char32_t>(converted), insert);
    }
    // m_ColTrace holds a remembered column, with negative meaning none. It follows the caret after
    // typing unless parameter 11 keeps the old one.
    if (!c.EditParam(11)) c.m_ColTrace = c.m_Col;
}

void KxEditKeys::TypeReturn(int repeat)
{
    KxEditCore& c = m_core;
    KxEditBase& base = *c.m_pBase;
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    TargetRange(line1, column1, line2, column2);
    // Must be found out before the replacement, which changes the lines: it tells whether text
    // behind the range will move down to the new line and need an indent.
    const bool textFollowed = column2 < base.LineLength(line2, 0);
    // Kept because m_Col may have changed by the time the indent is decided.
    const int64 caretColumn = c.m_Col;
    char16_t eol[8] = {13};
    // Repeat is a switch here and not a count: 0 inserts a single carriage return (13), anything
    // else one line end as the text uses it.
    const int64 eolLength = repeat ? static_cast<int64>(base.GetEOLText(eol, 0)) : 1;
    // The line end and the indent blanks form one undo group, so one undo takes back both. From
    // here on each way out must close the group.
    if (!base.StartUndoGroup(0)) return;
    int64 lineDelta = 0;
    const int done = c.ReplaceRange(line1, column1, line2, column2, eol, eolLength, 1, &lineDelta);
    if (SelectionShown()) c.ResetSel();
    if (!done) {
        base.CloseUndoGroup();
        return;
    }
    // Parameter 10 takes over the indent of the line that was left, unless a virtual column is
    // already set or the caret stood at column 0.
    if (c.EditParam(10) && c.m_VirtualCol <= 0 && caretColumn > 0) c.m_VirtualCol = base.IndentOfLine(line1);
    // Tab stops win over the indent just taken.
    if (c.m_TabStopCount > 0) c.m_VirtualCol = SmallestTabStop();
    int64 column = 0;
    // The caret position is found through the character index. If line1 starts at 100, column1 is
    // 5 and the line end has 2 characters, index 107 is column 0 of the next line.
    const int64 line = base.LineFromIndex(base.LineStart(line1) + column1 + eolLength, &column);
    const int64 indent = c.m_VirtualCol;
    int64 blanksDelta = 0;
    // Null text with a length inserts that many blanks. They are written only when text moved
    // down; otherwise the new line stays empty, and TypeCharacter adds the blanks from
    // m_VirtualCol with the first character.
    const bool indented = indent > 0 && textFollowed && line > line1 &&
                          c.ReplaceRange(line, 0, line, 0, nullptr, indent, 1, &blanksDelta);
    base.CloseUndoGroup();
    // Comes after both replacements, so that it covers the line end as well as the blanks.
    const bool whole = LineNumberWidthChanged() || blanksDelta != 0;
    if (indented)
        c.GotoLineCol(line, indent, 1, 1);
    else
        c.GotoLineCol(line, column, 0, 1);
    RepaintFrom(line1, whole);
    c.UpdateViews(line1);
    AfterEdit(lineDelta);
}

void KxEditKeys::TypeCharacter(char32_t character, bool insert)
{
    KxEditCore& c = m_core;
    KxEditBase& base = *c.m_pBase;
    // Overwriting replaces exactly one UTF-16 unit. A character outside the basic plane brings
    // two, so the line grows by one and the caret moves by two.
    if (!insert) {
        // Overwriting: the character under the caret gives way.
        const QString text = KxEditKeysNames::OneCharacter(character);
        const int64 line = c.m_Line, column = c.m_Col;
        int64 lineDelta = 0;
        if (!c.ReplaceRange(line, column, line, column + 1, reinterpret_cast<const char16_t*>(text.utf16()),
                            text.size(), 1, &lineDelta))
            return;
        c.GotoLineCol(line, column + text.size(), 1, 1);
        RepaintLine(line, lineDelta != 0);
        c.UpdateViews(~line);
        AfterEdit(lineDelta);
        return;
    }
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    TargetRange(line1, column1, line2, column2);
    QString text;
    // A caret standing right of the written text has its gap filled first: with m_Col 0 and
    // m_VirtualCol 8, eight blanks precede the character.
    if (c.m_VirtualCol >= 1) text.fill(QLatin1Char(' '), std::max<int64>(c.m_VirtualCol - c.m_Col, 1));
    text += KxEditKeysNames::OneCharacter(character);
    int64 lineDelta = 0;
    const int done = c.ReplaceRange(line1, column1, line2, column2, reinterpret_cast<const char16_t*>(text.utf16()),
                                    text.size(), 1, &lineDelta);
    // The selection is dropped even when the replacement failed, as in TypeReturn and OnInsertFF.
    if (SelectionShown()) c.ResetSel();
    if (!done) return;
    int64 column = 0;
    // Computed from the index because the replaced range may have spanned several lines, and
    // because the filled blanks count too.
    const int64 line = base.LineFromIndex(base.LineStart(line1) + column1 + text.size(), &column);
    c.GotoLineCol(line, column, 1, 1);
    // Cleared once the blanks are written, otherwise the next character would bring blanks again.
    c.m_VirtualCol = 0;
    // Within one line and with an unchanged number of lines a single line is repainted; in all
    // other cases the lines below may have moved.
    if (line1 == line2 && lineDelta == 0) {
        RepaintLine(line1, false);
        c.UpdateViews(~line1);
    } else {
        RepaintFrom(line1, LineNumberWidthChanged());
        c.UpdateViews(line1);
    }
    AfterEdit(lineDelta);
}

// Return in overwrite mode changes no text. It moves to the next line, at that line's own indent
// if parameter 10 is set, at the smallest tab stop if there are tab stops, otherwise at column 0.
void KxEditKeys::OverwriteReturn()
{
    KxEditCore& c = m_core;
    KxEditBase& base = *c.m_pBase;
    if (c.m_Line >= base.LinesInDoc()) {
        c.WarningBeep();
        return;
    }
    const int64 next = c.m_Line + 1;
    int64 column = c.EditParam(10) ? base.IndentOfLine(next) : 0;
    if (c.m_TabStopCount > 0) column = SmallestTabStop();
    c.GotoLineCol(next, column, 1, 1);
    // The caret only moved, so no blanks may be pending for the next character.
    c.m_VirtualCol = 0;
}

void KxEditKeys::OnSysChar(char32_t character)
{
    if (character < U'0' || character > U'9') return;
    // The editor gets the character code of the digit and not its value: '7' is passed as 55.
    m_core.OnSysChar(static_cast<int>(character));
}

void KxEditKeys::OnKeyUp(int virtualKey)
{
    KxEditCore& c = m_core;
    // A negative m_CodeInput means that no digits were entered, so pressing and releasing Alt
    // alone types nothing.
    if (virtualKey != KxEditKeysNames::kAltKey || c.m_CodeInput < 0) return;
    const int code = c.m_CodeInput;
    // Reset before any of the returns below, so that a code that cannot be used does not turn up
    // again at the next release of Alt.
    c.m_CodeInput = -1;
    if (!c.m_pBase) return;
    const int encoding = c.m_pBase->GetEncoding();
    // In encodings 1 to 3 the code is taken as a Unicode code point, so 65 types "A". In the
    // others it is a code of the code page and is converted first.
    const bool unicode = encoding >= 1 && encoding <= 3;
    const int character = unicode ? (code <= 65536 ? code : -1) : GetUnicodeCodePoint(code, encoding);
    if (character < 0) return;
    // Flags 0 let an Alt code type control characters too; code 9 gives a real tab character.
    OnChar(static_cast<char32_t>(character), 1, 0);
}

int KxEditKeys::OnCharInsert(char32_t character, const void* dialog)
{
    // The pointer is only compared, never followed, so a request from a dialog that is no longer
    // the current one is answered with -1.
    if (!dialog || dialog != m_core.m_pToolDialog) return -1;
    // With repeat 0 a Return chosen in the dialog inserts just the carriage return and not the
    // line end of the text.
    OnChar(character, 0, 0);
    if (!m_core.IsRecording()) return 0;
    // The recorded step holds the character at index 0 and the number 1 at index 1. It is built
    // only while recording, after the character was handed to OnChar.
    auto* step = new KxXCharEvent;
    step->SetInt(0, std::int64_t(character));
    step->SetInt(1, 1);
    m_core.RecordEvent(step, 1);
    return 0;
}

int KxEditKeys::OnEndEditDialog(const void* dialog)
{
    if (!dialog || dialog != m_core.m_pToolDialog) return -1;
    // The tool dialog made in OpenCharDialog ends here. Clearing the pointer lets a second call
    // for the same dialog return -1 and not delete it again.
    delete m_core.m_pToolDialog;
    m_core.m_pToolDialog = nullptr;
    return 0;
}

// ---- deletion ----------------------------------------------------------------------------------------------

void KxEditKeys::OnBackSpace()
{
    m_core.DoBackSpace();
}

void KxEditKeys::OnCharDelete()
{
    if (!m_core.m_pBase) return;
    if (IsReadOnly()) {
        m_core.WarningBeep();
        return;
    }
    // OnChar calls this as well, to remove a selection of type 2 before it types.
    if (SelectionShown())
        DeleteSelection();
    else
        DeleteAtCaret();
}

void KxEditKeys::DeleteSelection()
{
    KxEditCore& c = m_core;
    // DeleteShownSelection reports no change in lines, so the count is taken before and after:
    // from 120 to 117 gives AfterEdit -3.
    const int64 lines = c.m_pBase->LinesInDoc();
    c.DeleteShownSelection();
    AfterEdit(c.m_pBase->LinesInDoc() - lines);
}

void KxEditKeys::DeleteAtCaret()
{
    KxEditCore& c = m_core;
    KxEditBase& base = *c.m_pBase;
    const int64 line = c.m_Line, column = c.m_Col;
    const int64 length = base.LineLength(line, 0);
    // At the very end of the text nothing follows the caret, neither a character nor a line end.
    if (column >= length && line >= base.LinesInDoc()) {
        c.WarningBeep();
        return;
    }
    int64 lineDelta = 0;
    if (column < length) {
        if (!c.ReplaceRange(line, column, line, column + 1, nullptr, 0, 1, &lineDelta)) return;
        RepaintLine(line, lineDelta != 0);
        c.UpdateViews(~line);
    } else {
        // At the end of a line the range runs to column 0 of the next line, which removes the line
        // end and joins the two lines. The lines below move up, hence the larger repaint.
        if (!c.ReplaceRange(line, column, line + 1, 0, nullptr, 0, 1, &lineDelta)) return;
        RepaintFrom(line, LineNumberWidthChanged());
        c.UpdateViews(line);
    }
    c.GotoLineCol(line, column, 1, 1);
    AfterEdit(lineDelta);
}

// ---- tabs and insert mode ----------------------------------------------------------------------------------

void KxEditKeys::OnEditTab()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    // TabBlock gets the first chance; an answer of 1 means that the key is done. Otherwise the
    // selection is cleared and Tab works at the caret.
    if (c.Status().TabBlock(1) == 1) return;
    c.Clear();
    const int64 line = c.m_Line, column = c.m_Col;
    // Starts from the virtual column when that lies further right, so repeated tabs move on from
    // where the caret is shown.
    const int64 target = c.Status().NextTabColumn(std::max(column, c.m_VirtualCol), 1);
    // With the caret at 3 and the next stop at 8, insert mode writes 5 blanks. When overwriting or
    // in a read-only text only the caret moves to 8.
    if (IsInsertMode() && !IsReadOnly() && target > column) {
        int64 lineDelta = 0;
        if (c.ReplaceRange(line, column, line, column, nullptr, target - column, 1, &lineDelta)) {
            RepaintLine(line, lineDelta != 0);
            c.UpdateViews(~line);
            AfterEdit(lineDelta);
        }
    }
    c.GotoLineCol(line, target, 1, 1);
}

void KxEditKeys::OnEditBackTab()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    if (c.Status().TabBlock(0) == 1) return;
    c.Clear();
    // Outside a block the back tab removes no text; it moves the caret to the previous stop.
    c.GotoLineCol(c.m_Line, c.Status().NextTabColumn(c.m_Col, 0), 0, 1);
}

void KxEditKeys::OnTabStop()
{
    m_core.OnTabStop();
}

void KxEditKeys::OnEditInsert()
{
    // The new mode is stored before the caret is created again, so that the caret is made with the
    // new mode already in force.
    m_core.StoreEditParam(12, IsInsertMode() ? 0 : 1);
    m_core.CreateCaret();
    m_core.UpdateCaretPos();
}

// ---- caret moves -------------------------------------------------------------------------------------------

void KxEditKeys::OnEditHome()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    if (IsReadOnly()) OnEditTop();
    if (SelectionShown()) c.Clear();
    c.m_ColTrace = -1;
    const int64 indent = c.m_pBase->IndentOfLine(c.m_Line);
    // Home switches between the indent and column 0. With an indent of 4, column 10 goes to 4,
    // columns 4 and 2 go to 0, and column 0 goes to 4.
    const int64 target = indent >= c.m_Col && c.m_Col != 0 ? 0 : indent;
    c.GotoLineCol(c.m_Line, target, 1, 1);
}

void KxEditKeys::OnEditEnd()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    // Like Home, End first jumps in a read-only text, here to the last line, so m_Line below is
    // that line.
    if (IsReadOnly()) OnEditBottom();
    if (SelectionShown()) c.Clear();
    c.m_ColTrace = -1;
    c.GotoLineCol(c.m_Line, c.m_pBase->LineLength(c.m_Line, 0), 1, 1);
}

void KxEditKeys::OnEditTop()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    if (SelectionShown()) c.Clear();
    c.m_VirtualCol = 0;
    c.GotoLineCol(0, 0, 1, 1);
}

void KxEditKeys::OnEditBottom()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    if (SelectionShown()) c.Clear();
    // Lines count from 0 and LinesInDoc is the last one, so no 1 is subtracted.
    const int64 last = c.m_pBase->LinesInDoc();
    c.GotoLineCol(last, c.m_pBase->LineLength(last, 0), 1, 1);
}

void KxEditKeys::OnGotoBrace()
{
    m_core.DoSelectBrace(0);
}

// ---- undo and redo -----------------------------------------------------------------------------------------

void KxEditKeys::OnEditUndo()
{
    m_core.Pasting().Undo();
}

// ---- clipboard and paste -----------------------------------------------------------------------------------

void KxEditKeys::OnEditCopy(int forSpreadsheet)
{
    m_core.Clipboard().Copy(forSpreadsheet);
}

void KxEditKeys::OnCopyPlus(int copy)
{
    m_core.Clipboard().CopyPlus(copy);
}

void KxEditKeys::OnEditCut()
{
    m_core.Clipboard().Cut();
}

void KxEditKeys::OnEditPaste()
{
    m_core.Pasting().Paste();
}

void KxEditKeys::Unavailable()
{
    // A replay must not stop at a message box, so the command is passed over silently there.
    if (!m_core.m_bReplaying) NotYetImplemented(KxEditKeysNames::kModule);
}

void KxEditKeys::OnEditRedo()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    int64 column = 0;
    const int64 line = c.m_pBase->RedoEdit(&column);
    // A negative line means that there was nothing to redo; the column is then not used.
    if (line < 0) {
        c.WarningBeep();
        return;
    }
    AfterUndoStep(line, column);
}

void KxEditKeys::AfterUndoStep(int64 line, int64 column)
{
    KxEditCore& c = m_core;
    if (SelectionShown()) c.Clear();
    c.GotoLineCol(line, column, 1, 1);
    if (c.m_pBase->GetDynamicWidth()) c.InitFont(nullptr, 0, 0);
    c.UpdateVScroll(0, 1);
    c.UpdateCaretPos();
    c.update();
    c.UpdateViews(0);
}

// ---- line commands -----------------------------------------------------------------------------------------

void KxEditKeys::OnLineInsert()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    // A new line never takes the place of a shown selection.
    if (SelectionShown()) c.Clear();
    // Return at the end of the line leaves the text of the line whole. The column is set directly
    // because OnChar places the caret itself afterwards.
    c.m_Col = c.m_pBase->LineLength(c.m_Line, 0);
    c.m_VirtualCol = 0;
    OnChar(U'\r', 1, 0);
}

void KxEditKeys::OnLineBefore()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    // A new line never takes the place of a shown selection.
    if (SelectionShown()) c.Clear();
    // From column 0 the whole line moves down. TypeReturn takes over an indent only from a caret
    // right of column 0, so the new line above gets none from there.
    c.m_Col = 0;
    c.m_VirtualCol = 0;
    OnChar(U'\r', 1, 0);
}

void KxEditKeys::OnLineCutOff()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    if (IsReadOnly()) {
        c.WarningBeep();
        return;
    }
    if (SelectionShown()) c.Clear();
    const int64 line = c.m_Line, column = c.m_Col;
    const int64 length = c.m_pBase->LineLength(line, 0);
    // With nothing right of the caret the command ends without a beep and without an undo step.
    // The line end is never part of the range, so the next line is not pulled up.
    if (column >= length) return;
    int64 lineDelta = 0;
    if (!c.ReplaceRange(line, column, line, length, nullptr, 0, 1, &lineDelta)) return;
    RepaintFrom(line, lineDelta != 0);
    c.UpdateViews(~line);
    c.GotoLineCol(line, column, 1, 1);
    AfterEdit(lineDelta);
}

void KxEditKeys::OnLineDelete()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    KxEditBase& base = *c.m_pBase;
    if (IsReadOnly()) {
        c.WarningBeep();
        return;
    }
    if (SelectionShown()) c.Clear();
    const int64 line = c.m_Line;
    int64 lineDelta = 0;
    // The last line has no line end to remove, so only its text goes and an empty line remains.
    // Any other line is removed up to column 0 of the next one.
    const bool last = line >= base.LinesInDoc();
    const int done = last ? c.ReplaceRange(line, 0, line, base.LineLength(line, 0), nullptr, 0, 1, &lineDelta)
                          : c.ReplaceRange(line, 0, line + 1, 0, nullptr, 0, 1, &lineDelta);
    if (!done) return;
    c.GotoLineCol(line, 0, 1, 1);
    c.update();
    c.UpdateViews(line);
    AfterEdit(lineDelta);
}

void KxEditKeys::OnInsertFF()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    KxEditBase& base = *c.m_pBase;
    if (IsReadOnly()) {
        c.WarningBeep();
        return;
    }
    // A type 2 selection over several lines is only cleared and its text stays. One within a
    // single line is replaced like any other range.
    if (c.m_bSelection == 1 && c.m_SelType == 2 && c.m_SelLine1 != c.m_SelLine2) c.Clear();
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    TargetRange(line1, column1, line2, column2);
    char16_t text[8] = {12};
    // The form feed is followed by the text's line end; with a line end of 2 characters the length
    // is 3.
    const int64 length = 1 + static_cast<int64>(base.GetEOLText(text + 1, 0));
    int64 lineDelta = 0;
    const int done = c.ReplaceRange(line1, column1, line2, column2, text, length, 1, &lineDelta);
    if (SelectionShown()) c.ResetSel();
    if (!done) return;
    int64 column = 0;
    const int64 line = base.LineFromIndex(base.LineStart(line1) + column1 + length, &column);
    // The caret goes to the start of the line behind the form feed.
    c.GotoLineCol(line, 0, 1, 1);
    RepaintFrom(line1, LineNumberWidthChanged());
    c.UpdateViews(line1);
    AfterEdit(lineDelta);
}

// ---- marks -------------------------------------------------------------------------------------------------

void KxEditKeys::OnClearBookMarks()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    c.m_pBase->Marks().RemoveBookMarks(0);
    // Only the strip of the left margin is repainted, since the text itself has not changed.
    c.update(QRect(0, c.m_TopMargin, c.m_LeftMargin, c.ClientBottom() - c.m_TopMargin));
}

// The result is 0 in each case, so that a command can return it directly as "nothing done". During
// a replay no box appears.
int KxEditKeys::ShowLineMessage(unsigned helpId)
{
    if (m_core.m_bReplaying) return 0;
    QueryBox(KxEditKeysNames::kModule, helpId, KxEditKeysNames::kInfoPicture, 0, KxEditKeysNames::kNoMarkedLine);
    return 0;
}

int KxEditKeys::NoMarkedLines()
{
    return ShowLineMessage(KxEditKeysNames::kMarkLinesHelp);
}

void KxEditKeys::OnLineMarkClear()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    // In change mode the line marks stand for changed lines, as the caption in OnGotoMarkedLine
    // shows, so they cannot be cleared by this command.
    if (c.m_ChangeMode) {
        c.WarningBeep();
        return;
    }
    // 16 is the flag for marked lines in the selection flags.
    if (!(c.GetSelFlags() & 16)) {
        NoMarkedLines();
        return;
    }
    c.m_pBase->Marks().ClearLineMarks();
    c.update();
}

void KxEditKeys::OnLineMarkDelete()
{
    if (!m_core.m_pBase) return;
    DeleteMarkedLines();
}

// The caller must have checked m_pBase. Returns 1 when the deletion was carried out, including one
// that stopped early, and 0 when it never started.
int KxEditKeys::DeleteMarkedLines()
{
    KxEditCore& c = m_core;
    KxEditBase& base = *c.m_pBase;
    const int64 count = c.LineMarkCount();
    if (count <= 0) return NoMarkedLines();
    if (IsReadOnly()) {
        c.WarningBeep();
        return 0;
    }
    if (!base.StartUndoGroup(count)) return 0;
    // Runs of consecutive marked lines, removed from the bottom up so that the lines above keep their numbers.
    std::vector<std::pair<int64, int64>> runs;
    const KxEditMarks& marks = base.Marks();
    const int64 lines = base.LinesInDoc();
    // The loop includes LinesInDoc because that is the last line. Marks on 2, 3, 4 and 7 give the
    // runs 2-4 and 7-7, and 7 is removed first.
    for (int64 line = 0; line <= lines; ++line) {
        if (!marks.GetLineMark(line)) continue;
        if (!runs.empty() && runs.back().second == line - 1)
            runs.back().second = line;
        else
            runs.emplace_back(line, line);
    }
    const int64 lastMarked = runs.empty() ? 0 : runs.back().second;
    std::unique_ptr<KxWaitPane> pane;
    if (!c.m_bReplaying) pane = std::make_unique<KxWaitPane>(KxEditKeysNames::kRunning, nullptr, -1, 0);
    int64 removed = 0;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        const auto [first, last] = *run;
        // A run that reaches the last line has no following line to end at, so it ends at the last
        // line's length and leaves an empty line.
        const bool atEnd = last >= base.LinesInDoc();
        const int done = atEnd ? c.ReplaceRange(first, 0, last, base.LineLength(last, 0), nullptr, 0, 1, nullptr)
                               : c.ReplaceRange(first, 0, last + 1, 0, nullptr, 0, 1, nullptr);
        if (!done) break;
        removed += last - first + 1;
        // When ShowProcess answers false the loop stops. The runs already removed stay removed,
        // and the undo group below still covers them.
        if (pane && !pane->ShowProcess(100.0 * static_cast<double>(removed) / static_cast<double>(count))) break;
    }
    pane.reset();
    base.CloseUndoGroup();
    base.Marks().ClearLineMarks();
    c.ResetSel();
    c.UpdateVScroll(0, 1);
    c.GotoLineCol(lastMarked - count + 1, 0, 1, 1);
    c.update();
    c.UpdateViews(0);
    // The scroll bar was already updated above, so 0 is enough; only the dynamic width is left to
    // handle.
    AfterEdit(0);
    return 1;
}

void KxEditKeys::OnLineMarkInvert()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    if (c.m_pBase->CharsInDoc() == 0) {
        c.WarningBeep();
        return;
    }
    int64 state[5] = {};
    // The state has to be taken before the marks are inverted and given back afterwards, with the
    // array carrying it from one call to the other.
    c.RememberState(state, 1);
    c.m_pBase->Marks().InvertLineMark(c.m_pBase->LinesInDoc());
    c.RestoreState(state);
    c.update();
}

void KxEditKeys::OnLineMarkCopy()
{
    // Without marked lines the copy and cut commands end silently, unlike the deletion, which
    // shows a message.
    if (!m_core.m_pBase || !(m_core.GetSelFlags() & 16)) return;
    m_core.Clipboard().CopyLines();
}

void KxEditKeys::OnLineCopyPlus()
{
    if (!m_core.m_pBase || !(m_core.GetSelFlags() & 16)) return;
    m_core.Clipboard().CopyLinesPlus();
}

void KxEditKeys::OnLineMarkCut()
{
    if (!m_core.m_pBase || !(m_core.GetSelFlags() & 16)) return;
    // Copying must come first, because the deletion removes the lines and clears their marks. In a
    // read-only text the deletion beeps and only the copy takes effect.
    OnLineMarkCopy();
    OnLineMarkDelete();
}

void KxEditKeys::OnLineCutPlus()
{
    if (!m_core.m_pBase || !(m_core.GetSelFlags() & 16)) return;
    OnLineCopyPlus();
    OnLineMarkDelete();
}

void KxEditKeys::OnMarkLines()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    // Marking needs some text, and in change mode the marks already stand for the changed lines.
    if (c.m_pBase->CharsInDoc() == 0 || c.m_ChangeMode) {
        c.WarningBeep();
        return;
    }
    RunTool(kMarkLinesDialog);
}

// ---- go-to boxes -------------------------------------------------------------------------------------------

QPoint KxEditKeys::MiniDialogPosition() const
{
    const QRect window(m_core.mapToGlobal(QPoint(0, 0)), m_core.size());
    const int right = window.left() + window.width();
    const int bottom = window.top() + window.height();
    // One third across and half way down the editor: with left 300 and width 900, right is 1200
    // and x is (1200 + 600) / 3 = 600. The edges are computed by hand because QRect::right() is
    // one less than left plus width.
    return QPoint((right + 2 * window.left()) / 3, (window.top() + bottom) / 2);
}

void KxEditKeys::OnGotoLine()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    KxMiniDialog box(MiniDialogPosition(), KxEditKeysNames::kGotoLine, QString::number(c.m_Line + 1), nullptr);
    box.SetHelpID(KxEditKeysNames::kGotoLineHelp);
    if (box.DoModal() != IDOK) return;
    // The selection is cleared only after OK, so cancelling the box leaves it as it was.
    c.Clear();
    int64 n = GetInt(box.GetText());
    if (n <= 0) n = c.m_pBase->LinesInDoc();
    c.GotoLineCol(n - 1, 0, 1, 1);
}

void KxEditKeys::OnGotoMarkedLine()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return;
    // Checked before the box opens, so the user is not asked for a number when no line is marked.
    if (c.LineMarkCount() <= 0) {
        c.WarningBeep();
        return;
    }
    const QString& caption = c.m_ChangeMode ? KxEditKeysNames::kGotoChanged : KxEditKeysNames::kGotoMarked;
    KxMiniDialog box(MiniDialogPosition(), caption, QStringLiteral("1"), nullptr);
    box.SetHelpID(KxEditKeysNames::kMarkLinesHelp);
    if (box.DoModal() != IDOK) return;
    ExecuteGotoMarkedLine(GetInt(box.GetText()));
}

int KxEditKeys::ExecuteGotoMarkedLine(int64 n)
{
    KxEditLineExec exec(m_core, KxFeedback::Default());
    return exec.ExecuteGotoMarkedLine(n, nullptr);
}

// ---- tool dialogs ------------------------------------------------------------------------------------------

int KxEditKeys::ToolGuard(unsigned dialogId, bool needsColumn)
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return 0;
    if (c.m_pBase->CharsInDoc() == 0) {
        c.WarningBeep();
        return 0;
    }
    if (!c.ClearTask()) return 0;
    // Flag 2 is a selected column. It is read after ClearTask, so it describes the selection as
    // the dialog will find it.
    if (needsColumn && !(c.GetSelFlags() & 2)) {
        if (!c.m_bReplaying)
            QueryBox(KxEditKeysNames::kModule, dialogId, KxEditKeysNames::kInfoPicture, 0, KxEditKeysNames::kNoColumn);
        return 0;
    }
    return 1;
}

namespace KxEditKeysNames
{
/// A tool dialog of the editor: whether its command needs a column selected, and how it runs on the editor.
struct Tool
{
    unsigned dialogId;
    // Only RunGuardedTool looks at this; RunTool opens the dialog whatever is selected.
    bool needsColumn;
    int (*run)(KxEditKeys& keys, KxEditCore& core);
};

/// A modal tool dialog of the editor engine on the editor; 1 when it closed with OK.
template <class Dialog>
int RunModalTool(KxEditKeys&, KxEditCore& c)
{
    // The dialog is a temporary that lives until DoModal has returned, so nothing has to be
    // deleted afterwards.
    return Dialog(&c, nullptr, c.m_pParentWnd).DoModal() == IDOK ? 1 : 0;
}

constexpr Tool kTools[] = {
    {KxEditKeys::kAlignDialog, true, RunModalTool<KxAlignDialog>},
    {KxEditKeys::kColWriteDialog, true, RunModalTool<KxColWriteDialog>},
    {KxEditKeys::kColFormDialog, true, RunModalTool<KxColFormDialog>},
    {KxEditKeys::kColCalcDialog, true, RunModalTool<KxColCalcDialog>},
    {KxEditKeys::kColSumDialog, true, RunModalTool<KxColSumDialog>},
    {KxEditKeys::kSortDialog, false,
     [](KxEditKeys&, KxEditCore& c) {
         // The last argument is 0 when a column is selected and 1 otherwise, so sorting is offered
         // with and without a column.
         return KxSortDialog(&c, nullptr, c.m_pParentWnd, (c.GetSelFlags() & 2) ? 0 : 1).DoModal() == IDOK ? 1 : 0;
     }},
    {KxEditKeys::kMarkLinesDialog, false, RunModalTool<KxLinSelectDialog>},
    {KxEditKeys::kReformatDialog, false, RunModalTool<KxUmFormDialog>},
    {KxEditKeys::kImportDialog, false,
     [](KxEditKeys&, KxEditCore& c) {
         // The import dialog gets the caret position as it is when the dialog opens.
         return KxImportDialog(c.m_Line, c.m_Col, &c, c.m_pParentWnd).DoModal() == IDOK ? 1 : 0;
     }},
    {KxEditKeys::kBinCharDialog, false, [](KxEditKeys& keys, KxEditCore&) { return keys.OpenCharDialog(false); }},
    {KxEditKeys::kExtCharDialog, false, [](KxEditKeys& keys, KxEditCore&) { return keys.OpenCharDialog(true); }},
};

/// The tool of a dialog id; null for a tool that is not part of this window yet.
const Tool* FindTool(unsigned dialogId)
{
    const auto tool = std::find_if(std::begin(kTools), std::end(kTools),
                                   [dialogId](const Tool& entry) { return entry.dialogId == dialogId; });
    return tool == std::end(kTools) ? nullptr : tool;
}
} // namespace KxEditKeysNames

// Runs the tool without any check of text, selection or running task; those are up to the caller.
int KxEditKeys::RunTool(unsigned dialogId)
{
    if (const KxEditKeysNames::Tool* tool = KxEditKeysNames::FindTool(dialogId)) return tool->run(*this, m_core);
    // The other tool dialogs are not part of this window yet.
    Unavailable();
    return 0;
}

int KxEditKeys::RunGuardedTool(unsigned dialogId)
{
    const KxEditKeysNames::Tool* tool = KxEditKeysNames::FindTool(dialogId);
    // An id without a table entry needs no column but still passes the other checks, and RunTool
    // then reports it as unavailable.
    return ToolGuard(dialogId, tool && tool->needsColumn) ? RunTool(dialogId) : 0;
}

int KxEditKeys::OnEditFormLr()
{
    return RunGuardedTool(kAlignDialog);
}

int KxEditKeys::OnEditCalcCol()
{
    return RunGuardedTool(kColCalcDialog);
}

int KxEditKeys::OnColWrite()
{
    return RunGuardedTool(kColWriteDialog);
}

int KxEditKeys::OnEditFormNum()
{
    return RunGuardedTool(kColFormDialog);
}

int KxEditKeys::OnEditColSum()
{
    return RunGuardedTool(kColSumDialog);
}

int KxEditKeys::OnEditSort()
{
    return RunGuardedTool(kSortDialog);
}

int KxEditKeys::OnEditFormLin()
{
    return RunGuardedTool(kReformatDialog);
}

int KxEditKeys::OnFileExport()
{
    KxEditCore& c = m_core;
    if (!c.m_pBase) return 0;
    // The dialog supplies the request, and the callback carries it out with a KxEditLineExec made
    // for that one call. Messages go to the default feedback, while the progress goes to the one
    // the dialog hands in.
    return KxExportDialog::Run(c, c.m_pParentWnd, [&c](const KxExportDialog::Request& request, KxFeedback& progress) {
        return KxEditLineExec(c, KxFeedback::Default())
            .ExecuteExport(request.flags, request.path, request.openMode, request.withLineEnds, request.deleteAfter,
                           &progress);
    });
}

int KxEditKeys::OnFileImport()
{
    if (!m_core.m_pBase) return 0;
    // ToolGuard is left out here because it refuses an empty text, and a file can be imported into
    // one.
    return RunTool(kImportDialog);
}

// ---- modeless dialogs --------------------------------------------------------------------------------------

void KxEditKeys::ToggleFindDialog(bool replace)
{
    KxEditFindDialogs::Toggle(m_core, replace ? KxEditFindDialogs::kReplace : KxEditFindDialogs::kFind);
}

void KxEditKeys::OnEditFind()
{
    ToggleFindDialog(false);
}

void KxEditKeys::OnEditReplace()
{
    ToggleFindDialog(true);
}

int KxEditKeys::OnEditFindDlg(unsigned request, const void* dialog)
{
    // The find and replace requests share one handler and differ only in the message passed, which
    // tells it which dialog is speaking.
    return KxEditFindDialogs::Request(m_core, kxm::FindDlgRequest, int(request), dialog);
}

int KxEditKeys::OnEditReplaceDlg(unsigned request, const void* dialog)
{
    return KxEditFindDialogs::Request(m_core, kxm::ReplaceDlgRequest, int(request), dialog);
}

int KxEditKeys::OpenCharDialog(bool extended)
{
    KxEditCore& c = m_core;
    // During a replay the dialog is not opened; the characters it inserted were recorded as steps
    // of their own by OnCharInsert.
    if (!c.m_pBase || c.m_bReplaying) return 0;
    const int insertMode = c.EditParam(KxEditKeysNames::kInsertModeParam) ? 1 : 0;
    // The cast gives both branches of the conditional one common type, without which it would not
    // compile.
    KxCharDialog* dialog = extended ? static_cast<KxCharDialog*>(
                                          new KxExtCharDialog(&c, nullptr, insertMode, c.m_pBase->GetEncoding()))
                                    : new KxBinCharDialog(&c, nullptr, insertMode);
    // The pointer is stored before the window exists, so that OnCharInsert and OnEndEditDialog
    // recognise the dialog from its first request. The object stays until OnEndEditDialog deletes
    // it.
    c.m_pToolDialog = dialog;
    dialog->CreateModeless();
    return 1;
}

void KxEditKeys::OnBinChar()
{
    // The editor keeps one tool dialog in m_pToolDialog, so a running task has to end first. If
    // ClearTask refuses, no dialog is opened.
    if (m_core.ClearTask()) RunTool(kBinCharDialog);
}

void KxEditKeys::OnExtChar()
{
    if (m_core.ClearTask()) RunTool(kExtCharDialog);
}
