#pragma once
// kxw::TimerSet: the timers of one window by the suite's timer ids (SetTimer/KillTimer). A repeated
// id replaces the timer (new period, counted from now). Each expiry sends WM_TIMER(id) to the
// window through its Handle, so a window that is gone gets nothing. Runs on the current kxw::Clock
// (Qt timers in production, ManualClock in tests). Wnd owns one and kills all when its window goes.

#include "platform/KxHandle.h"

#include <map>

namespace kxw
{
class Clock;

class TimerSet
{
public:
    TimerSet() = default;
    explicit TimerSet(Handle owner) : m_owner(owner) {}
    ~TimerSet();
    TimerSet(const TimerSet&) = delete;
    TimerSet& operator=(const TimerSet&) = delete;

    void SetOwner(Handle owner) { m_owner = owner; }
    Handle Owner() const { return m_owner; }

    /// Starts or replaces timer id with a period of ms (at least 10 ms, as Windows); returns id.
    uint SetTimer(uint id, uint ms);
    /// Stops timer id; false when there was none.
    bool KillTimer(uint id);
    void KillAll();

    bool HasTimer(uint id) const { return m_timers.count(id) != 0; }
    /// Period in ms of timer id, or 0 when not running.
    uint Period(uint id) const;
    int Count() const { return int(m_timers.size()); }

    static constexpr uint MinimumPeriod = 10; // USER_TIMER_MINIMUM

private:
    struct Entry
    {
        uint period = 0;
        Clock* clock = nullptr;
        int token = 0;
    };
    void Stop(const Entry& entry);

    Handle m_owner;
    std::map<uint, Entry> m_timers;
};
} // namespace kxw
