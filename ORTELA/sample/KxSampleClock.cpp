/*
 * Sample clocks must be destroyed in reverse order of construction, because each destructor
 * reinstates the clock that was current when its object was built.
 */
#include "KxSampleClock.h"

#include <utility>

KxSampleClock::KxSampleClock(const QDateTime& wall) : m_wall(wall)
{
    m_previous = kxw::Clock::SetCurrent(this);
}

KxSampleClock::~KxSampleClock()
{
    kxw::Clock::SetCurrent(m_previous);
}

qint64 KxSampleClock::Milliseconds() const
{
    return m_previous->Milliseconds();
}

int KxSampleClock::StartTimer(int periodMs, TimerCallback fire)
{
    return m_previous->StartTimer(periodMs, std::move(fire));
}

void KxSampleClock::StopTimer(int token)
{
    m_previous->StopTimer(token);
}
