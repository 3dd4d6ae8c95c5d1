#pragma once
// kxw::FakeScreenInfo: a display for tests. Default: one 1920 x 1080 monitor with a 40-pixel panel
// at the bottom, 96 dpi, 37.8 pixels per cm. Installs itself while it lives.

#include "platform/KxScreenInfo.h"

#include <map>

namespace kxw
{
class FakeScreenInfo : public ScreenInfo
{
public:
    explicit FakeScreenInfo(bool install = true);
    ~FakeScreenInfo() override;

    QList<QRect> Monitors() const override { return m_monitors; }
    QList<QRect> WorkAreas() const override { return m_workAreas; }
    int LogicalDpiX() const override { return m_dpiX; }
    int LogicalDpiY() const override { return m_dpiY; }
    double PixelsPerCmX() const override { return m_cmX; }
    double PixelsPerCmY() const override { return m_cmY; }
    int GetSystemMetrics(int index) const override;

    /// Replaces the monitors (primary first); work areas equal the monitors unless given.
    void SetMonitors(const QList<QRect>& monitors, const QList<QRect>& workAreas = {});
    void AddMonitor(const QRect& monitor, const QRect& workArea = QRect());
    /// Sets both logical resolutions (and pixels per cm = dpi / 2.54).
    void SetDpi(int dpi);
    void SetDpi(int dpiX, int dpiY);
    void SetPixelsPerCm(double x, double y);
    /// Fixes one system metric (overrides the derived value).
    void SetMetric(int index, int value) { m_metrics[index] = value; }

private:
    QList<QRect> m_monitors;
    QList<QRect> m_workAreas;
    int m_dpiX = 96;
    int m_dpiY = 96;
    double m_cmX = 96 / 2.54;
    double m_cmY = 96 / 2.54;
    std::map<int, int> m_metrics;
    ScreenInfo* m_previous = nullptr;
    bool m_installed = false;
};
} // namespace kxw
