// KxHexEdit's input: the line edit that hands keys and clicks to the control instead of editing by
// itself, typed characters, keys, the mouse, the focus and the clipboard.

#include "controls/ui/KxHexEdit.h"

#include "controls/KxHexPart.h"
#include "platform/KxAccelTable.h"
#include "platform/KxBeep.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

using namespace kxw;

namespace
{
/// The control's window: a line edit that edits nothing by itself. Keys arrive at the control as
/// WM_KEYDOWN and WM_CHAR, a left click as WM_LBUTTONDOWN; the caret is never placed by the mouse, and
/// Qt's own menu, drops, input methods, drag selection and select-all on focus stay out, since the text
/// is always rebuilt from the parts.
class HexLineEdit : public QLineEdit
{
public:
    HexLineEdit()
    {
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
        setAttribute(Qt::WA_InputMethodEnabled, false);
    }

    /// The x of the left edge of character `index` (the caret position before it), in widget pixels.
    int CharLeft(int index) const
    {
        const QFontMetrics metrics(font());
        const QString shown = text();
        const int caret = cursorRect().center().x();
        return caret + metrics.horizontalAdvance(shown.left(index)) - metrics.horizontalAdvance(shown.left(cursorPosition()));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        Wnd* control = Wnd::FromWidget(this);
        if (!control)
            return;
        const Handle self = control->GetSafeHwnd();
        QString text = event->text();
        if (text.isEmpty() && event->key() == Qt::Key_Backspace)
            text = QStringLiteral("\b");
        if (const int key = KeyState::VirtualKey(event))
            control->SendMessage(kxm::WM_KEYDOWN, key, 0);
        if (!text.isEmpty() && Handle::Lookup(self) == control)
            control->SendMessage(kxm::WM_CHAR, text.at(0).unicode(), 0);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        Wnd* control = Wnd::FromWidget(this);
        if (!control || event->button() != Qt::LeftButton)
            return;
        const QPoint at = event->position().toPoint();
        control->SendMessage(kxm::WM_LBUTTONDOWN, kxm::MK_LBUTTON, MakeLParam(at.x(), at.y()));
    }
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void focusInEvent(QFocusEvent* event) override
    {
        QFocusEvent plain(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&plain);
    }
};

AccelTable HexKeys()
{
    constexpr quint8 ctrl = FVIRTKEY | FCONTROL;
    return AccelTable{{ctrl, 'C', quint16(KxHexEdit::kCmdCopy)},
                      {ctrl, 'V', quint16(KxHexEdit::kCmdPaste)},
                      {ctrl, 'A', quint16(KxHexEdit::kCmdSelectAll)}};
}
} // namespace

KXW_REGISTER_RESOURCES(KxHexEditInput)
{
    r.Add(QStringLiteral(KXW_MODULE_NAME), ResourceType::Accelerator, int(KxHexEdit::kAccelId), HexKeys());
}

KXW_MAP(KxHexEdit, Edit)
    .on(kxm::WM_SETFOCUS, &KxHexEdit::OnSetFocus)
    .on(kxm::WM_CHAR, &KxHexEdit::OnChar)
    .on(kxm::WM_KEYDOWN, &KxHexEdit::OnKeyDown)
    .on(kxm::WM_LBUTTONDOWN, &KxHexEdit::OnLButtonDown)
    .onCommand(KxHexEdit::kCmdCopy, &KxHexEdit::OnCopy)
    .onCommand(KxHexEdit::kCmdPaste, &KxHexEdit::OnPaste)
    .onCommand(KxHexEdit::kCmdSelectAll, &KxHexEdit::OnSelectAll);

QWidget* KxHexEdit::CreateWidget()
{
    return new HexLineEdit;
}

bool KxHexEdit::PreTranslateMessage(Msg& msg)
{
    if (m_accel && m_accel->TranslateAccelerator(this, msg))
        return true;
    return Edit::PreTranslateMessage(msg);
}

void KxHexEdit::OnSetFocus()
{
    if (!m_settingFocus)
        SetFocus(0, 1);
}

bool KxHexEdit::ReplacesAll(unsigned ch) const
{
    return m_allSelected &&
           (ch == u'\b' || ch == u'-' || ch == u'.' || ch == u',' || (ch >= u'0' && ch <= u'9'));
}

void KxHexEdit::OnChar(unsigned ch)
{
    if (m_readOnly || m_parts.empty())
        return;
    // Backspace on the first part or on the whole angle empties the control; a digit over the whole angle
    // starts it anew.
    if (ReplacesAll(ch) || (ch == u'\b' && m_current == 0)) {
        ClearAll();
        if (ch == u'\b') {
            SetFocus(0, 1);
            return;
        }
    }
    switch (m_parts[m_current]->OnChar(char16_t(ch))) {
    case KxHexPart::Typed::Ignored: return;
    case KxHexPart::Typed::Refused: Beep::Current().MessageBeep(MB_ICONWARNING); break;
    case KxHexPart::Typed::Next:
        m_current = std::min(m_current + 1, LastPart());
        m_parts[m_current]->ResetTyped();
        break;
    case KxHexPart::Typed::Stay: break;
    }
    SetFocus(m_current, 0);
}

void KxHexEdit::OnKeyDown(unsigned key)
{
    if (m_parts.empty())
        return;
    switch (int(key)) {
    case kxm::VK_NEXT:
        if (m_comboShown)
            m_combo.OpenFromKeyboard();
        return;
    case kxm::VK_END: SetFocus(LastPart(), 1); return;
    case kxm::VK_HOME: SetFocus(0, 1); return;
    case kxm::VK_LEFT: SetFocus(m_current - 1, 1); return;
    case kxm::VK_RIGHT: SetFocus(m_current + 1, 1); return;
    case kxm::VK_UP:
    case kxm::VK_DOWN:
        if (m_readOnly)
            return;
        Increment(m_current, int(key) == kxm::VK_UP);
        SetFocus(m_current, 1);
        return;
    case kxm::VK_DELETE:
        if (m_readOnly)
            return;
        Clear(m_allSelected ? 0 : m_current);
        SetFocus(m_current, 1);
        return;
    default: return;
    }
}

// The first part whose digits end at or right of the click: the end is the left edge of the character
// after its digits, or of the last character of the text.
void KxHexEdit::OnLButtonDown(unsigned, LPARAM point)
{
    const auto* line = dynamic_cast<const HexLineEdit*>(GetWidget());
    if (!line || m_parts.empty())
        return;
    const int x = qint16(LoWord(point));
    const int length = int(line->text().size());
    for (int i = 0; i < LastPart(); ++i) {
        const int end = std::min(GetShift(i) + m_parts[i]->GetWidth(false), length - 1);
        if (line->CharLeft(end) >= x) {
            SetFocus(i, 1);
            return;
        }
    }
    SetFocus(LastPart(), 1);
}

void KxHexEdit::OnCopy()
{
    QGuiApplication::clipboard()->setText(FormatDouble(GetAngle(2), 8, 0, 2));
}

void KxHexEdit::OnPaste()
{
    SetAngle(QGuiApplication::clipboard()->text());
}

void KxHexEdit::OnSelectAll()
{
    if (m_parts.empty())
        return;
    Refresh();
    SetSel(0, -1);
    m_allSelected = true;
}
