#pragma once
// kxw::ManualClock: a clock for tests. Time moves only when the test calls Advance; timers started on
// it fire in due order during Advance, each as often as its period fits (a 30-minute autosave timer
// fires once on Advance(30 * 60 * 1000)). Installs itself as the current clock while it lives.

#include "platform/KxClock.h"

#include <map>

namespace kxw
{
class ManualClock : public Clock
{
public:
    /// Starts at the given monotonic time and wall time (default: 2024-01-15 10:00:00 local).
    explicit ManualClock(qint64 startMs = 1'000'000, QDateTime wall = QDateTime(), bool install = true);
    ~ManualClock() override;

    qint64 Milliseconds() const override { return m_now; }
    QDateTime Now() const override;

    int StartTimer(int periodMs, TimerCallback fire) override;
    void StopTimer(int token) override;

    /// Moves time forward by ms, firing due timers in order (ties: in start order). Returns the
    /// number of timer calls made.
    int Advance(qint64 ms);
    void AdvanceSeconds(qint64 seconds) { Advance(seconds * 1000); }
    /// Sets the wall-clock time without moving the monotonic time or firing timers.
    void SetWallTime(const QDateTime& wall);

    int ActiveTimers() const { return int(m_timers.size()); }
    /// Period of a running timer token, or -1.
    int PeriodOf(int token) const;

private:
    struct Timer
    {
        int period = 0;
        qint64 due = 0;
        quint64 order = 0;
        TimerCallback fire;
    };
    qint64 m_now;
    qint64 m_wallOffsetMs;   // wall time in ms since epoch at m_now == 0
    std::map<int, Timer> m_timers;
    int m_nextToken = 1;
    quint64 m_nextOrder = 1;
    Clock* m_previous = nullptr;
    bool m_installed = false;
};
} // namespace kxw
