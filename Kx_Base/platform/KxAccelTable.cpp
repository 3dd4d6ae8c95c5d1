#include "platform/KxAccelTable.h"

#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWnd.h"

#include <QChar>

#include <algorithm>

namespace kxw
{
const AccelTable* AccelTable::Load(unsigned id)
{
    return ResourceRegistry::Instance().FindAs<AccelTable>(ResourceType::Accelerator, int(id));
}

int AccelTable::CopyAcceleratorTable(ACCEL* out, int count) const
{
    if (!out)
        return Count();
    const int n = std::min(count, Count());
    for (int i = 0; i < n; ++i)
        out[i] = m_entries[size_t(i)];
    return n;
}

unsigned AccelTable::Match(const Msg& msg) const
{
    const KeyState& keys = KeyState::Instance();
    const bool shift = keys.IsDown(kxm::VK_SHIFT);
    const bool control = keys.IsDown(kxm::VK_CONTROL);
    const bool alt = keys.IsDown(kxm::VK_MENU);
    const bool keyDown = msg.message == kxm::WM_KEYDOWN || msg.message == kxm::WM_SYSKEYDOWN;
    const bool character = msg.message == kxm::WM_CHAR || msg.message == kxm::WM_SYSCHAR;
    if (!keyDown && !character)
        return 0;
    for (const ACCEL& a : m_entries)
    {
        if (a.fVirt & FVIRTKEY)
        {
            // Virtual-key entries: the key and exactly the modifiers of the entry.
            if (!keyDown || int(msg.wParam) != int(a.key))
                continue;
            if (bool(a.fVirt & FSHIFT) != shift || bool(a.fVirt & FCONTROL) != control || bool(a.fVirt & FALT) != alt)
                continue;
            return a.cmd;
        }
        // Character entries: the character (case as typed) and the Alt state.
        if (!character)
            continue;
        if (bool(a.fVirt & FALT) != alt)
            continue;
        const QChar typed(char16_t(msg.wParam));
        if (typed == QChar(char16_t(a.key)) ||
            (msg.message == kxm::WM_SYSCHAR && typed.toUpper() == QChar(char16_t(a.key)).toUpper()))
            return a.cmd;
    }
    return 0;
}

bool AccelTable::TranslateAccelerator(Wnd* target, const Msg& msg) const
{
    if (!target || !target->IsWindow())
        return false;
    const unsigned cmd = Match(msg);
    if (cmd == 0)
        return false;
    target->SendMessage(kxm::WM_COMMAND, MakeWParam(cmd, 1), 0);
    return true;
}
} // namespace kxw
