#pragma once
// KxEditRememberedState: the window state of an editor window by line and column (RememberState mode 1), brought
// back on every way out of the scope that made it.
//
// UI thread only.

#include "editor/ui/KxEditCore.h"

#include <array>
#include <cstdint>

class KxEditRememberedState
{
public:
    explicit KxEditRememberedState(KxEditCore& core) : m_core(core) { m_core.RememberState(m_state.data(), 1); }
    ~KxEditRememberedState() { m_core.RestoreState(m_state.data()); }
    KxEditRememberedState(const KxEditRememberedState&) = delete;
    KxEditRememberedState& operator=(const KxEditRememberedState&) = delete;

private:
    KxEditCore& m_core;
    std::array<std::int64_t, 5> m_state{};
};
