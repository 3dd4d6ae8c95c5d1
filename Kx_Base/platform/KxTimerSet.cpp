/*
 * Keeps a window's timers by id and delivers each tick as a WM_TIMER message. Every entry
 * remembers the clock that started it, because Clock::Current() may be another one by the time the
 * timer is stopped.
 */
#include "platform/KxTimerSet.h"

#include "platform/KxClock.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"

namespace kxw
{
TimerSet::~TimerSet()
{
    KillAll();
}

void TimerSet::Stop(const Entry& entry)
{
    // The clock may be gone before the timer set; its pointer must not be used then.
    if (Clock::IsAlive(entry.clock))
        entry.clock->StopTimer(entry.token);
}

uint TimerSet::SetTimer(uint id, uint ms)
{
    if (id == 0)
        id = 1; // Windows would pick one; the suite always names its timers
    const auto it = m_timers.find(id);
    if (it != m_timers.end())
    {
        Stop(it->second);
        m_timers.erase(it);
    }
    const uint period = ms < MinimumPeriod ? MinimumPeriod : ms;
    Clock& clock = Clock::Current();
    const Handle owner = m_owner;
    // Captures the handle rather than a window pointer, so a tick that finds no window is dropped.
    const int token = clock.StartTimer(int(period), [owner, id]() {
        if (Wnd* wnd = Wnd::FromHandle(owner))
            wnd->SendMessage(kxm::WM_TIMER, WPARAM(id), 0);
    });
    m_timers[id] = Entry{period, &clock, token};
    return id;
}

bool TimerSet::KillTimer(uint id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return false;
    const Entry entry = it->second;
    // Removed before Stop(), so the map no longer lists the timer when clock code runs.
    m_timers.erase(it);
    Stop(entry);
    return true;
}

void TimerSet::KillAll()
{
    std::map<uint, Entry> timers;
    timers.swap(m_timers);
    for (const auto& [id, entry] : timers)
        Stop(entry);
}

uint TimerSet::Period(uint id) const
{
    const auto it = m_timers.find(id);
    return it == m_timers.end() ? 0 : it->second.period;
}
} // namespace kxw
