#include "platform/KxClock.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimerEvent>

#include <set>

namespace kxw
{
namespace
{
std::set<const Clock*>& LiveClocks()
{
    static std::set<const Clock*> clocks;
    return clocks;
}

/// Receives the Qt timers of the system clock and calls their callbacks.
class TimerHost : public QObject
{
public:
    QHash<int, Clock::TimerCallback> callbacks;

protected:
    void timerEvent(QTimerEvent* event) override
    {
        const auto it = callbacks.constFind(event->timerId());
        if (it == callbacks.constEnd())
            return;
        // The callback may stop this or other timers: call a copy.
        const Clock::TimerCallback fire = it.value();
        fire();
    }
};

class SystemClock final : public Clock
{
public:
    SystemClock() { m_elapsed.start(); }

    qint64 Milliseconds() const override { return m_elapsed.elapsed(); }
    QDateTime Now() const override { return QDateTime::currentDateTime(); }

    int StartTimer(int periodMs, TimerCallback fire) override
    {
        if (!m_host)
            m_host = new TimerHost; // lives until the process ends (Qt may already be gone by then)
        const int id = m_host->startTimer(periodMs, Qt::PreciseTimer);
        if (id > 0)
            m_host->callbacks.insert(id, std::move(fire));
        return id;
    }

    void StopTimer(int token) override
    {
        if (!m_host || !m_host->callbacks.remove(token))
            return;
        m_host->killTimer(token);
    }

private:
    QElapsedTimer m_elapsed;
    TimerHost* m_host = nullptr;
};

Clock* g_currentClock = nullptr;

SystemClock& System()
{
    static SystemClock* clock = new SystemClock; // never destroyed: timers may outlive statics
    return *clock;
}
} // namespace

Clock::Clock()
{
    LiveClocks().insert(this);
}

Clock::~Clock()
{
    LiveClocks().erase(this);
    if (g_currentClock == this)
        g_currentClock = nullptr;
}

Clock& Clock::Current()
{
    return g_currentClock ? *g_currentClock : System();
}

Clock* Clock::SetCurrent(Clock* clock)
{
    Clock* previous = g_currentClock ? g_currentClock : &System();
    g_currentClock = clock;
    return previous;
}

bool Clock::IsAlive(const Clock* clock)
{
    return clock && LiveClocks().count(clock) != 0;
}
} // namespace kxw
