#pragma once
// kxw::ScreenInfo: the facts of the display (virtual screen, monitors and their work areas,
// logical resolution, pixels per centimetre, system metrics). The default reads Qt's screens;
// tests install a kxw::FakeScreenInfo (several monitors, 96/120/144/168 dpi).

#include <QList>
#include <QPoint>
#include <QRect>

namespace kxw
{
// GetSystemMetrics indices the suite uses.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_SWAPBUTTON = 23;
inline constexpr int SM_CXMIN = 28;
inline constexpr int SM_CYMIN = 29;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
inline constexpr int SM_CXMAXIMIZED = 61;
inline constexpr int SM_CYMAXIMIZED = 62;
inline constexpr int SM_CXDRAG = 68;
inline constexpr int SM_CYDRAG = 69;
inline constexpr int SM_CXMENUCHECK = 71;
inline constexpr int SM_MOUSEWHEELPRESENT = 75;
inline constexpr int SM_XVIRTUALSCREEN = 76;
inline constexpr int SM_YVIRTUALSCREEN = 77;
inline constexpr int SM_CXVIRTUALSCREEN = 78;
inline constexpr int SM_CYVIRTUALSCREEN = 79;
inline constexpr int SM_CMONITORS = 80;

class ScreenInfo
{
public:
    ScreenInfo();
    virtual ~ScreenInfo();
    ScreenInfo(const ScreenInfo&) = delete;
    ScreenInfo& operator=(const ScreenInfo&) = delete;

    /// Monitor rectangles in the virtual desktop, the primary first.
    virtual QList<QRect> Monitors() const;
    /// Work areas (without task bars and panels), parallel to Monitors().
    virtual QList<QRect> WorkAreas() const;
    /// Logical resolution (LOGPIXELSX/Y): 96, 120, 144, 168, ...
    virtual int LogicalDpiX() const;
    virtual int LogicalDpiY() const;
    /// Physical resolution of the primary monitor in pixels per centimetre.
    virtual double PixelsPerCmX() const;
    virtual double PixelsPerCmY() const;
    /// GetSystemMetrics; derived from the above where it can be, Windows' values scaled by dpi otherwise.
    virtual int GetSystemMetrics(int index) const;

    QRect VirtualScreen() const;
    QRect PrimaryGeometry() const;
    /// SPI_GETWORKAREA: the primary monitor's work area.
    QRect WorkArea() const;
    /// The monitor containing the point, else the nearest one (MONITOR_DEFAULTTONEAREST).
    QRect MonitorAt(QPoint point) const;
    QRect WorkAreaAt(QPoint point) const;

    /// The width of scroll bars in the widget style (SM_CXVSCROLL, SM_CYHSCROLL), which the user interface
    /// installs; null or a negative answer: Windows' value scaled. Returns the previous one.
    static int (*SetScrollBarExtent(int (*extent)()))();

    static ScreenInfo& Current();
    /// Installs a service (null: the default); returns the previous one.
    static ScreenInfo* SetCurrent(ScreenInfo* info);

protected:
    int IndexAt(QPoint point) const;
    /// Windows' value of a metric at 96 dpi, scaled to LogicalDpiX; -1 when unknown.
    int ScaledDefaultMetric(int index) const;
};
} // namespace kxw
