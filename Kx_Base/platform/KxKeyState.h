#pragma once
// kxw::KeyState: the keyboard and mouse-button state (GetKeyState / GetAsyncKeyState), tracked
// from the input events Qt delivers (kxw::App feeds it) and settable by tests. Qt does not tell
// left from right Ctrl/Alt/Shift: VK_LCONTROL and VK_RCONTROL answer as VK_CONTROL, and so on.
// Also the mapping between Qt keys and Windows virtual keys (with the keypad distinction:
// keypad digits are VK_NUMPAD0..9, keypad + is VK_ADD, ...).

#include <QtGlobal>
#include <qnamespace.h>

#include <array>

class QEvent;
class QKeyEvent;

namespace kxw
{
class KeyState
{
public:
    /// The process-wide tracker.
    static KeyState& Instance();

    /// High bit set (negative) when down; low bit: toggle state of Caps/Num/Scroll Lock.
    short GetKeyState(int vk) const;
    /// High bit set (negative) when down now; low bit when the key was pressed since the last
    /// GetAsyncKeyState call for it (the call clears that bit).
    short GetAsyncKeyState(int vk);
    bool IsDown(int vk) const;
    /// Forgets a press of the key since the last GetAsyncKeyState call (its down state stays).
    void ForgetPress(int vk) { m_pressed[size_t(Normalise(vk))] = false; }

    // --- test setters (also used by the tracker) ------------------------------------------------
    void SetDown(int vk, bool down);
    /// A complete press and release: afterwards the key is up but GetAsyncKeyState reports the press.
    void Press(int vk);
    void SetToggled(int vk, bool on);
    /// All keys up, no pending presses.
    void Reset();

    /// Feeds one Qt input event (key, mouse button, or any input event's modifiers).
    void Track(const QEvent* event);

    // --- Qt <-> virtual keys ----------------------------------------------------------------------
    /// The virtual key of a key event (0 when there is none), with the keypad distinction.
    static int VirtualKey(const QKeyEvent* event);
    static int VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0);
    /// A Qt key for a virtual key (Qt::Key_unknown when none); keypad keys give Qt::KeypadModifier in keypad.
    static int QtKey(int vk, bool* keypad = nullptr);
    /// The Windows set-1 scan code of a virtual key (for the lParam of key messages), 0 when unknown.
    static int ScanCode(int vk);
    /// Whether Windows flags the key as "extended" in lParam bit 24 (navigation block, keypad Enter and /).
    static bool IsExtendedKey(int vk, bool keypad);

private:
    KeyState() = default;
    static int Normalise(int vk);

    std::array<bool, 256> m_down{};
    std::array<bool, 256> m_pressed{};
    std::array<bool, 256> m_toggled{};
};
} // namespace kxw
