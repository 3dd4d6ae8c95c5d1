#pragma once
// kxw::Clock: the time source of the suite and of the window timers (GetTickCount64, time(),
// SetTimer). Production uses the system clock with Qt timers; tests install a kxw::ManualClock, on
// which timers fire deterministically when the test advances the time.

#include <QDateTime>
#include <QtGlobal>

#include <functional>

namespace kxw
{
class Clock
{
public:
    Clock();
    virtual ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    /// Monotonic milliseconds (GetTickCount64 role); only differences mean something.
    virtual qint64 Milliseconds() const = 0;
    /// Local wall-clock time (time()/CTime::GetCurrentTime role).
    virtual QDateTime Now() const = 0;
    qint64 SecondsSinceEpoch() const { return Now().toSecsSinceEpoch(); }

    /// Timer service used by kxw::TimerSet: calls fire every periodMs until stopped. Returns a token > 0.
    using TimerCallback = std::function<void()>;
    virtual int StartTimer(int periodMs, TimerCallback fire) = 0;
    virtual void StopTimer(int token) = 0;

    /// The clock in use (the system clock unless a test installed another).
    static Clock& Current();
    /// Installs a clock (null: the system clock again); returns the one installed before.
    static Clock* SetCurrent(Clock* clock);
    /// Whether a clock object still exists (timer tokens of a destroyed clock are void).
    static bool IsAlive(const Clock* clock);
};
} // namespace kxw
