/*
 * Tracks which virtual keys are down, which were pressed since last asked and which are toggled,
 * and translates between Qt key codes, virtual keys and scan codes. Track reads Qt key and mouse
 * events and hands the result to SetDown, which records presses and toggles; GetKeyState,
 * GetAsyncKeyState and IsDown answer from these tables. The left and right variants of Shift,
 * Control and Alt share one entry, because the tables are reached through Normalise. The
 * translation functions do not touch the tables.
 */
#include "platform/KxKeyState.h"

#include "platform/KxMessages.h"

#include <QGuiApplication>
#include <QInputEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kxw
{
KeyState& KeyState::Instance()
{
    static KeyState state;
    return state;
}

// The result is the index into the three tables and lies in 0 to 255: a value outside the cases is
// cut to its low byte, so 0x141 lands on the entry of 0x41.
int KeyState::Normalise(int vk)
{
    switch (vk)
    {
    case kxm::VK_LSHIFT:
    case kxm::VK_RSHIFT:
        return kxm::VK_SHIFT;
    case kxm::VK_LCONTROL:
    case kxm::VK_RCONTROL:
        return kxm::VK_CONTROL;
    case kxm::VK_LMENU:
    case kxm::VK_RMENU:
        return kxm::VK_MENU;
    default:
        return vk & 0xFF;
    }
}

short KeyState::GetKeyState(int vk) const
{
    const int k = Normalise(vk);
    // Bit 15 means down and bit 0 toggled. As a short the down bit is the sign, so a held key
    // gives a negative value: down and toggled is 0x8001, or -32767.
    int state = m_down[size_t(k)] ? 0x8000 : 0;
    if (m_toggled[size_t(k)])
        state |= 1;
    return static_cast<short>(state);
}

short KeyState::GetAsyncKeyState(int vk)
{
    const int k = Normalise(vk);
    int state = m_down[size_t(k)] ? 0x8000 : 0;
    if (m_pressed[size_t(k)])
        state |= 1;
    // Reading uses up the pressed mark, so a second call without a new press in between returns
    // bit 0 clear. This is why the method is not const.
    m_pressed[size_t(k)] = false;
    return static_cast<short>(state);
}

bool KeyState::IsDown(int vk) const
{
    return m_down[size_t(Normalise(vk))];
}

void KeyState::SetDown(int vk, bool down)
{
    const size_t k = size_t(Normalise(vk));
    // Only the change from up to down counts as a press. Track reports the same state again and
    // again, for instance a held Shift with every mouse move, and without this test each report
    // would be a new press. A lock key flips on the way down only: off, pressed on, released still
    // on, pressed again off.
    if (down && !m_down[k])
    {
        m_pressed[k] = true;
        if (k == kxm::VK_CAPITAL || k == kxm::VK_NUMLOCK || k == kxm::VK_SCROLL)
            m_toggled[k] = !m_toggled[k];
    }
    m_down[k] = down;
}

// Leaves the key up but marked as pressed, so the next GetAsyncKeyState returns 1. If the key was
// already down, no press is recorded and the key is just released.
void KeyState::Press(int vk)
{
    SetDown(vk, true);
    SetDown(vk, false);
}

// Sets the toggle directly, without marking the key as pressed or down.
void KeyState::SetToggled(int vk, bool on)
{
    m_toggled[size_t(Normalise(vk))] = on;
}

// The toggles survive: Caps Lock stays on after a reset, while held keys and pressed marks are
// forgotten.
void KeyState::Reset()
{
    m_down.fill(false);
    m_pressed.fill(false);
}

void KeyState::Track(const QEvent* event)
{
    switch (event->type())
    {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        // For the modifier that the event is about, press or release decides; for the other
        // modifiers these flags do. A release of Shift therefore clears VK_SHIFT even when the
        // flags still contain it.
        const Qt::KeyboardModifiers mods = key->modifiers();
        // Modifier keys themselves: the event's modifiers may not yet include the key pressed.
        SetDown(kxm::VK_SHIFT, key->key() == Qt::Key_Shift ? press : bool(mods & Qt::ShiftModifier));
        SetDown(kxm::VK_CONTROL, key->key() == Qt::Key_Control ? press : bool(mods & Qt::ControlModifier));
        // AltGr has no entry of its own and counts as Alt, as it does in VirtualKey.
        SetDown(kxm::VK_MENU, (key->key() == Qt::Key_Alt || key->key() == Qt::Key_AltGr) ? press
                                                                                          : bool(mods & Qt::AltModifier));
        const int vk = VirtualKey(key);
        // The three modifiers are already set above, and a key without a virtual key (0) is
        // ignored. Auto-repeat must not reach SetDown: Qt can send a repeat as a release and a
        // press, which would flip a held lock key each time. A repeated press only renews the
        // pressed mark.
        if (vk && vk != kxm::VK_SHIFT && vk != kxm::VK_CONTROL && vk != kxm::VK_MENU && !key->isAutoRepeat())
            SetDown(vk, press);
        else if (vk && key->isAutoRepeat() && press)
            m_pressed[size_t(vk)] = true;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // The buttons held after the event: a press includes its own button, a release no longer
        // does. One assignment per button therefore serves all four event types.
        const Qt::MouseButtons buttons = mouse->buttons();
        SetDown(kxm::VK_LBUTTON, buttons & Qt::LeftButton);
        SetDown(kxm::VK_RBUTTON, buttons & Qt::RightButton);
        SetDown(kxm::VK_MBUTTON, buttons & Qt::MiddleButton);
        // Mouse events carry the modifiers too, so a modifier change that came with no tracked key
        // event is caught up here.
        const Qt::KeyboardModifiers mods = mouse->modifiers();
        SetDown(kxm::VK_SHIFT, mods & Qt::ShiftModifier);
        SetDown(kxm::VK_CONTROL, mods & Qt::ControlModifier);
        SetDown(kxm::VK_MENU, mods & Qt::AltModifier);
        break;
    }
    default:
        break;
    }
}

int KeyState::VirtualKey(const QKeyEvent* event)
{
    return VirtualKey(event->key(), event->modifiers(), event->nativeScanCode());
}

namespace
{
// The keys of the number pad with their own virtual key; 0 for any other.
int KxKeyStateKeypadKey(int key)
{
    // Qt uses the same digit codes for the pad and the digit row, so the caller must have checked
    // KeypadModifier first. Key_7 gives VK_NUMPAD0 + 7 here.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return kxm::VK_NUMPAD0 + (key - Qt::Key_0);
    switch (key)
    {
    case Qt::Key_Asterisk:
        return kxm::VK_MULTIPLY;
    case Qt::Key_Plus:
        return kxm::VK_ADD;
    case Qt::Key_Minus:
        return kxm::VK_SUBTRACT;
    // The pad's decimal key types a point or a comma, depending on the layout; both are the same
    // key.
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return kxm::VK_DECIMAL;
    case Qt::Key_Slash:
        return kxm::VK_DIVIDE;
    // Pad keys that act as navigation keys, such as Home or Left, end here; VirtualKey then finds
    // them among the named keys.
    default:
        return 0;
    }
}

// The control, navigation and modifier keys; 0 for any other.
int KxKeyStateNamedKey(int key)
{
    switch (key)
    {
    case Qt::Key_Escape:
        return kxm::VK_ESCAPE;
    case Qt::Key_Tab:
    // Qt reports Tab with Shift held as Key_Backtab; the physical key is the same.
    case Qt::Key_Backtab:
        return kxm::VK_TAB;
    case Qt::Key_Backspace:
        return kxm::VK_BACK;
    // Key_Enter is the one on the number pad. Both give VK_RETURN, so whoever needs the difference
    // must keep the keypad flag, as IsExtendedKey expects.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kxm::VK_RETURN;
    case Qt::Key_Insert:
        return kxm::VK_INSERT;
    case Qt::Key_Delete:
        return kxm::VK_DELETE;
    case Qt::Key_Pause:
        return kxm::VK_PAUSE;
    case Qt::Key_Print:
        return kxm::VK_SNAPSHOT;
    case Qt::Key_Clear:
        return kxm::VK_CLEAR;
    case Qt::Key_Home:
        return kxm::VK_HOME;
    case Qt::Key_End:
        return kxm::VK_END;
    case Qt::Key_Left:
        return kxm::VK_LEFT;
    case Qt::Key_Up:
        return kxm::VK_UP;
    case Qt::Key_Right:
        return kxm::VK_RIGHT;
    case Qt::Key_Down:
        return kxm::VK_DOWN;
    case Qt::Key_PageUp:
        return kxm::VK_PRIOR;
    case Qt::Key_PageDown:
        return kxm::VK_NEXT;
    case Qt::Key_Shift:
        return kxm::VK_SHIFT;
    case Qt::Key_Control:
        return kxm::VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return kxm::VK_MENU;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return kxm::VK_LWIN;
    case Qt::Key_Super_R:
        return kxm::VK_RWIN;
    case Qt::Key_Menu:
        return kxm::VK_APPS;
    case Qt::Key_CapsLock:
        return kxm::VK_CAPITAL;
    case Qt::Key_NumLock:
        return kxm::VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return kxm::VK_SCROLL;
    case Qt::Key_Space:
        return kxm::VK_SPACE;
    case Qt::Key_Help:
        return kxm::VK_HELP;
    default:
        return 0;
    }
}

// The punctuation keys by their US position, the shifted digits as their digit; 0 for any other.
int KxKeyStatePunctuationKey(int key)
{
    switch (key)
    {
    case Qt::Key_Plus:
        return kxm::VK_OEM_PLUS;
    case Qt::Key_Comma:
        return kxm::VK_OEM_COMMA;
    case Qt::Key_Minus:
        return kxm::VK_OEM_MINUS;
    case Qt::Key_Period:
        return kxm::VK_OEM_PERIOD;
    // Qt names the character typed, not the key, so the plain and the shifted character of a US
    // key are listed together.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return kxm::VK_OEM_1;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return kxm::VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return kxm::VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return kxm::VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return kxm::VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return kxm::VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return kxm::VK_OEM_7;
    case Qt::Key_Less:
    case Qt::Key_Greater:
        return kxm::VK_OEM_102;
    // Shifted digits of the US layout (where no key code tells the position).
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    // Only an asterisk typed outside the number pad gets here; with KeypadModifier it has already
    // become VK_MULTIPLY.
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    default:
        return 0;
    }
}
} // namespace

int KeyState::VirtualKey(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode)
{
    // The pad must be asked first, or its digits would match the digit row below: Key_5 gives
    // VK_NUMPAD0 + 5 with KeypadModifier and '5' without it. A 0 means that the pad has no key of
    // its own for this code, and the search goes on.
    if (modifiers & Qt::KeypadModifier)
    {
        if (const int vk = KxKeyStateKeypadKey(key)) return vk;
    }
    // Letter and digit virtual keys equal the ASCII codes of the capital letters and the digits,
    // so an offset is enough.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return kxm::VK_F1 + (key - Qt::Key_F1);
    // X11 key codes of the digit row (evdev + 8): the digit keys by position, as Windows does with Shift.
    if (nativeScanCode >= 10 && nativeScanCode <= 19 && QGuiApplication::platformName() == QLatin1String("xcb"))
        return nativeScanCode == 19 ? '0' : int('1' + (nativeScanCode - 10));
    // The two tables have no key code in common, so their order does not matter. A 0 from both
    // means no virtual key.
    if (const int vk = KxKeyStateNamedKey(key)) return vk;
    return KxKeyStatePunctuationKey(key);
}

// The way back from VirtualKey, though not for every key: where several Qt keys share a virtual
// key, one of them is chosen. VK_MENU gives Key_Alt even if it came from AltGr, and VK_DECIMAL
// gives the point even if it came from the comma.
int KeyState::QtKey(int vk, bool* keypad)
{
    // The flag is optional. It is cleared first so that every return below leaves it defined.
    if (keypad)
        *keypad = false;
    // Marks the key as one of the number pad while passing its code through: VK_NUMPAD5 gives
    // Key_5 with the flag set, '5' gives Key_5 without it.
    auto pad = [keypad](int key) {
        if (keypad)
            *keypad = true;
        return key;
    };
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9')
        return Qt::Key_0 + (vk - '0');
    if (vk >= kxm::VK_NUMPAD0 && vk <= kxm::VK_NUMPAD9)
        return pad(Qt::Key_0 + (vk - kxm::VK_NUMPAD0));
    if (vk >= kxm::VK_F1 && vk <= kxm::VK_F24)
        return Qt::Key_F1 + (vk - kxm::VK_F1);
    switch (vk)
    {
    case kxm::VK_MULTIPLY:
        return pad(Qt::Key_Asterisk);
    case kxm::VK_ADD:
        return pad(Qt::Key_Plus);
    case kxm::VK_SUBTRACT:
        return pad(Qt::Key_Minus);
    case kxm::VK_DECIMAL:
        return pad(Qt::Key_Period);
    case kxm::VK_DIVIDE:
        return pad(Qt::Key_Slash);
    case kxm::VK_ESCAPE:
        return Qt::Key_Escape;
    case kxm::VK_TAB:
        return Qt::Key_Tab;
    case kxm::VK_BACK:
        return Qt::Key_Backspace;
    case kxm::VK_RETURN:
        return Qt::Key_Return;
    case kxm::VK_INSERT:
        return Qt::Key_Insert;
    case kxm::VK_DELETE:
        return Qt::Key_Delete;
    case kxm::VK_PAUSE:
        return Qt::Key_Pause;
    case kxm::VK_SNAPSHOT:
        return Qt::Key_Print;
    case kxm::VK_CLEAR:
        return Qt::Key_Clear;
    case kxm::VK_HOME:
        return Qt::Key_Home;
    case kxm::VK_END:
        return Qt::Key_End;
    case kxm::VK_LEFT:
        return Qt::Key_Left;
    case kxm::VK_UP:
        return Qt::Key_Up;
    case kxm::VK_RIGHT:
        return Qt::Key_Right;
    case kxm::VK_DOWN:
        return Qt::Key_Down;
    case kxm::VK_PRIOR:
        return Qt::Key_PageUp;
    case kxm::VK_NEXT:
        return Qt::Key_PageDown;
    case kxm::VK_SHIFT:
    case kxm::VK_LSHIFT:
    case kxm::VK_RSHIFT:
        return Qt::Key_Shift;
    case kxm::VK_CONTROL:
    case kxm::VK_LCONTROL:
    case kxm::VK_RCONTROL:
        return Qt::Key_Control;
    case kxm::VK_MENU:
    case kxm::VK_LMENU:
    case kxm::VK_RMENU:
        return Qt::Key_Alt;
    case kxm::VK_APPS:
        return Qt::Key_Menu;
    case kxm::VK_CAPITAL:
        return Qt::Key_CapsLock;
    case kxm::VK_NUMLOCK:
        return Qt::Key_NumLock;
    case kxm::VK_SCROLL:
        return Qt::Key_ScrollLock;
    case kxm::VK_SPACE:
        return Qt::Key_Space;
    case kxm::VK_HELP:
        return Qt::Key_Help;
    case kxm::VK_OEM_PLUS:
        return Qt::Key_Plus;
    case kxm::VK_OEM_COMMA:
        return Qt::Key_Comma;
    case kxm::VK_OEM_MINUS:
        return Qt::Key_Minus;
    case kxm::VK_OEM_PERIOD:
        return Qt::Key_Period;
    // Virtual keys without a case, VK_LWIN for instance, give Key_unknown and not 0.
    default:
        return Qt::Key_unknown;
    }
}

// The argument is not normalised here: VK_SHIFT has a code, VK_LSHIFT gives 0. Callers pass the
// common key of a left and right pair.
int KeyState::ScanCode(int vk)
{
    if (vk >= 'A' && vk <= 'Z')
    {
        // Scan codes follow the place on the keyboard and not the alphabet, so the letters need a
        // table, indexed from 'A': 'C' reads entry 2, 0x2E.
        static const int letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                         0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
        return letters[vk - 'A'];
    }
    if (vk >= '1' && vk <= '9')
        return 0x02 + (vk - '1');
    // On the keyboard 0 comes after 9, but its character code lies before '1'. The range above
    // ends with '9' at 0x0A, and 0 takes the next code.
    if (vk == '0')
        return 0x0B;
    // The run covers F1 to F10 and ends at 0x3B + 9 = 0x44; later function keys get 0.
    if (vk >= kxm::VK_F1 && vk <= kxm::VK_F1 + 9)
        return 0x3B + (vk - kxm::VK_F1);
    switch (vk)
    {
    case kxm::VK_ESCAPE:
        return 0x01;
    case kxm::VK_BACK:
        return 0x0E;
    case kxm::VK_TAB:
        return 0x0F;
    case kxm::VK_RETURN:
        return 0x1C;
    case kxm::VK_CONTROL:
        return 0x1D;
    case kxm::VK_SHIFT:
        return 0x2A;
    case kxm::VK_MENU:
        return 0x38;
    case kxm::VK_SPACE:
        return 0x39;
    // The navigation keys share these codes with the number pad, 0x47 being both Home and the
    // pad's 7. The code alone does not tell them apart; IsExtendedKey does.
    case kxm::VK_HOME:
        return 0x47;
    case kxm::VK_UP:
        return 0x48;
    case kxm::VK_PRIOR:
        return 0x49;
    case kxm::VK_LEFT:
        return 0x4B;
    case kxm::VK_RIGHT:
        return 0x4D;
    case kxm::VK_END:
        return 0x4F;
    case kxm::VK_DOWN:
        return 0x50;
    case kxm::VK_NEXT:
        return 0x51;
    case kxm::VK_INSERT:
        return 0x52;
    case kxm::VK_DELETE:
        return 0x53;
    case kxm::VK_PAUSE:
        return 0x45;
    default:
        return 0;
    }
}

bool KeyState::IsExtendedKey(int vk, bool keypad)
{
    switch (vk)
    {
    // These keys exist twice: the separate block is extended, the same keys on the number pad are
    // not.
    case kxm::VK_INSERT:
    case kxm::VK_DELETE:
    case kxm::VK_HOME:
    case kxm::VK_END:
    case kxm::VK_PRIOR:
    case kxm::VK_NEXT:
    case kxm::VK_LEFT:
    case kxm::VK_RIGHT:
    case kxm::VK_UP:
    case kxm::VK_DOWN:
        return !keypad;
    // The other way round: the Enter of the number pad is the extended one.
    case kxm::VK_RETURN:
        return keypad;
    // Extended whatever the keypad argument says. For Control and Alt the side matters, so the
    // right-hand key must be passed as such; VK_CONTROL and VK_MENU give false.
    case kxm::VK_DIVIDE:
    case kxm::VK_NUMLOCK:
    case kxm::VK_RCONTROL:
    case kxm::VK_RMENU:
        return true;
    default:
        return false;
    }
}
} // namespace kxw
