#include "testsupport/KxFakeScreenInfo.h"

namespace kxw
{
FakeScreenInfo::FakeScreenInfo(bool install)
{
    m_monitors = {QRect(0, 0, 1920, 1080)};
    m_workAreas = {QRect(0, 0, 1920, 1040)};
    if (install)
    {
        m_previous = ScreenInfo::SetCurrent(this);
        m_installed = true;
    }
}

FakeScreenInfo::~FakeScreenInfo()
{
    if (m_installed && &ScreenInfo::Current() == this)
        ScreenInfo::SetCurrent(m_previous);
}

int FakeScreenInfo::GetSystemMetrics(int index) const
{
    const auto it = m_metrics.find(index);
    if (it != m_metrics.end())
        return it->second;
    if (index == SM_CXVSCROLL || index == SM_CYHSCROLL)
        return ScaledDefaultMetric(index); // not the style's: tests fix the Windows value
    return ScreenInfo::GetSystemMetrics(index);
}

void FakeScreenInfo::SetMonitors(const QList<QRect>& monitors, const QList<QRect>& workAreas)
{
    m_monitors = monitors;
    m_workAreas = workAreas.size() == monitors.size() ? workAreas : monitors;
}

void FakeScreenInfo::AddMonitor(const QRect& monitor, const QRect& workArea)
{
    m_monitors.append(monitor);
    m_workAreas.append(workArea.isValid() ? workArea : monitor);
}

void FakeScreenInfo::SetDpi(int dpi)
{
    SetDpi(dpi, dpi);
}

void FakeScreenInfo::SetDpi(int dpiX, int dpiY)
{
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    m_cmX = dpiX / 2.54;
    m_cmY = dpiY / 2.54;
}

void FakeScreenInfo::SetPixelsPerCm(double x, double y)
{
    m_cmX = x;
    m_cmY = y;
}
} // namespace kxw
