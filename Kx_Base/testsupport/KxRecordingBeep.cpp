/*
 * Makes itself the current beep while it lives; on destruction the previous one returns only if
 * this one is still current.
 */
#include "testsupport/KxRecordingBeep.h"

namespace kxw
{
RecordingBeep::RecordingBeep(bool install)
{
    if (install)
    {
        m_previous = Beep::SetCurrent(this);
        m_installed = true;
    }
}

RecordingBeep::~RecordingBeep()
{
    if (m_installed && &Beep::Current() == this)
        Beep::SetCurrent(m_previous);
}
} // namespace kxw
