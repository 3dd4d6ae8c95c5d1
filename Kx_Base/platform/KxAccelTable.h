#pragma once
// kxw::AccelTable: an accelerator table (the HACCEL role): entries {fVirt, key, cmd} with virtual
// keys (FVIRTKEY) or characters, and the modifiers FSHIFT, FCONTROL, FALT. TranslateAccelerator
// turns a matching WM_KEYDOWN/WM_SYSKEYDOWN (or WM_CHAR for character entries) into
// WM_COMMAND(MAKEWPARAM(cmd, 1), 0) sent to the target, as Windows does; a command whose update
// handler disables it is then dropped by Wnd::OnCommand. Modifier state comes from kxw::KeyState.
// Tables are registered in the ResourceRegistry (ResourceType::Accelerator) as AccelTable values.

#include "platform/KxMsg.h"

#include <initializer_list>
#include <vector>

namespace kxw
{
class Wnd;

inline constexpr quint8 FVIRTKEY = 0x01;
inline constexpr quint8 FNOINVERT = 0x02;
inline constexpr quint8 FSHIFT = 0x04;
inline constexpr quint8 FCONTROL = 0x08;
inline constexpr quint8 FALT = 0x10;

struct ACCEL
{
    quint8 fVirt = 0;
    quint16 key = 0;
    quint16 cmd = 0;
};

class AccelTable
{
public:
    AccelTable() = default;
    AccelTable(std::initializer_list<ACCEL> entries) : m_entries(entries) {}

    /// The table registered under id, or null.
    static const AccelTable* Load(unsigned id);

    AccelTable& Add(quint8 fVirt, quint16 key, quint16 cmd)
    {
        m_entries.push_back(ACCEL{fVirt, key, cmd});
        return *this;
    }
    const std::vector<ACCEL>& Entries() const { return m_entries; }
    int Count() const { return int(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    /// CopyAcceleratorTable: copies up to count entries to out (null: only counts); returns the number.
    int CopyAcceleratorTable(ACCEL* out, int count) const;

    /// The command of the first entry that matches msg with the present modifier state, or 0.
    unsigned Match(const Msg& msg) const;
    /// Sends WM_COMMAND for a matching message to target; true when the message was translated.
    bool TranslateAccelerator(Wnd* target, const Msg& msg) const;

private:
    std::vector<ACCEL> m_entries;
};
} // namespace kxw
