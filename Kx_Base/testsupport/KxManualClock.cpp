#include "testsupport/KxManualClock.h"

namespace kxw
{
ManualClock::ManualClock(qint64 startMs, QDateTime wall, bool install) : m_now(startMs)
{
    if (!wall.isValid())
        wall = QDateTime(QDate(2024, 1, 15), QTime(10, 0, 0));
    m_wallOffsetMs = wall.toMSecsSinceEpoch() - startMs;
    if (install)
    {
        m_previous = Clock::SetCurrent(this);
        m_installed = true;
    }
}

ManualClock::~ManualClock()
{
    if (m_installed && &Clock::Current() == this)
        Clock::SetCurrent(m_previous);
}

QDateTime ManualClock::Now() const
{
    return QDateTime::fromMSecsSinceEpoch(m_wallOffsetMs + m_now);
}

void ManualClock::SetWallTime(const QDateTime& wall)
{
    m_wallOffsetMs = wall.toMSecsSinceEpoch() - m_now;
}

int ManualClock::StartTimer(int periodMs, TimerCallback fire)
{
    const int token = m_nextToken++;
    Timer t;
    t.period = periodMs > 0 ? periodMs : 1;
    t.due = m_now + t.period;
    t.order = m_nextOrder++;
    t.fire = std::move(fire);
    m_timers.emplace(token, std::move(t));
    return token;
}

void ManualClock::StopTimer(int token)
{
    m_timers.erase(token);
}

int ManualClock::PeriodOf(int token) const
{
    const auto it = m_timers.find(token);
    return it == m_timers.end() ? -1 : it->second.period;
}

int ManualClock::Advance(qint64 ms)
{
    const qint64 target = m_now + (ms > 0 ? ms : 0);
    int calls = 0;
    for (;;)
    {
        // The earliest due timer (ties: the one started first).
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it->second.due <= target &&
                (next == m_timers.end() || it->second.due < next->second.due ||
                 (it->second.due == next->second.due && it->second.order < next->second.order)))
                next = it;
        if (next == m_timers.end())
            break;
        m_now = next->second.due;
        next->second.due += next->second.period;
        next->second.order = m_nextOrder++;
        // The callback may stop or restart timers (also this one): call a copy.
        const TimerCallback fire = next->second.fire;
        fire();
        ++calls;
    }
    m_now = target;
    return calls;
}
} // namespace kxw
