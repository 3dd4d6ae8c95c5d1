#pragma once
// KxSampleClock: the wall clock of the sample generator. The file writers stamp their headers with the time of
// writing ("... am %s um %s erzeugt."); the sample job is committed, so every run of the generator must stamp
// the same moment. It installs itself as the suite's clock while it lives and hands the monotonic time and the
// timers to the clock it replaced.

#include "platform/KxClock.h"

class KxSampleClock : public kxw::Clock
{
public:
    /// Installs the clock with the wall time `wall` (local time).
    explicit KxSampleClock(const QDateTime& wall);
    ~KxSampleClock() override;

    qint64 Milliseconds() const override;
    QDateTime Now() const override { return m_wall; }
    int StartTimer(int periodMs, TimerCallback fire) override;
    void StopTimer(int token) override;

private:
    QDateTime m_wall;
    kxw::Clock* m_previous = nullptr;
};
