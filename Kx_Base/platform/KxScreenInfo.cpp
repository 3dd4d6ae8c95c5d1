/*
 * Answers questions about the display from Qt's screens, with fixed fallback values when Qt
 * reports none. Monitors(), WorkAreas() and the two dpi calls are the virtual sources; the
 * geometry helpers, the point look-ups and GetSystemMetrics() are computed from them, so an
 * override of a source changes the derived answers too. Callers reach the object through
 * Current(), which yields the installed one or else a default. The installed object and the scroll
 * bar callback are process-wide state.
 */
#include "platform/KxScreenInfo.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace kxw
{
namespace
{
ScreenInfo* g_currentScreenInfo = nullptr;
int (*g_scrollBarExtent)() = nullptr;

ScreenInfo& DefaultScreenInfo()
{
    // Allocated once and never deleted, so the reference stays valid even while other static
    // objects are destroyed at exit.
    static ScreenInfo* info = new ScreenInfo;
    return *info;
}

QList<QScreen*> OrderedScreens()
{
    // Both Monitors() and WorkAreas() go through this order, which keeps their indices parallel
    // and puts the primary screen at index 0.
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary && screens.removeOne(primary))
        screens.prepend(primary);
    return screens;
}
} // namespace

ScreenInfo::ScreenInfo() = default;

ScreenInfo::~ScreenInfo()
{
    // An installed object that dies uninstalls itself, and Current() then falls back to the
    // default, not to whatever was installed before it.
    if (g_currentScreenInfo == this)
        g_currentScreenInfo = nullptr;
}

QList<QRect> ScreenInfo::Monitors() const
{
    QList<QRect> rects;
    for (QScreen* s : OrderedScreens())
        rects.append(s->geometry());
    // Without screens one 1024x768 monitor is reported, so this implementation never returns an
    // empty list; WorkAreas() has the same fallback.
    if (rects.isEmpty())
        rects.append(QRect(0, 0, 1024, 768));
    return rects;
}

QList<QRect> ScreenInfo::WorkAreas() const
{
    QList<QRect> rects;
    for (QScreen* s : OrderedScreens())
        rects.append(s->availableGeometry());
    if (rects.isEmpty())
        rects.append(QRect(0, 0, 1024, 768));
    return rects;
}

int ScreenInfo::LogicalDpiX() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? int(std::lround(s->logicalDotsPerInchX())) : 96;
}

int ScreenInfo::LogicalDpiY() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? int(std::lround(s->logicalDotsPerInchY())) : 96;
}

double ScreenInfo::PixelsPerCmX() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    // Some screens report no physical size, so a density of 0 or less falls back to the logical
    // one: 96 dpi gives 96 / 2.54, about 37.8 pixels per cm.
    return s && s->physicalDotsPerInchX() > 0 ? s->physicalDotsPerInchX() / 2.54 : LogicalDpiX() / 2.54;
}

double ScreenInfo::PixelsPerCmY() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s && s->physicalDotsPerInchY() > 0 ? s->physicalDotsPerInchY() / 2.54 : LogicalDpiY() / 2.54;
}

QRect ScreenInfo::VirtualScreen() const
{
    // Uniting with a null rectangle yields the other one, so the origin is not drawn in. Monitors
    // at x 0 (1920 wide) and x -1280 (1280 wide) give x -1280 and width 3200.
    QRect all;
    for (const QRect& r : Monitors())
        all = all.united(r);
    return all;
}

QRect ScreenInfo::PrimaryGeometry() const
{
    const QList<QRect> monitors = Monitors();
    return monitors.isEmpty() ? QRect() : monitors.first();
}

QRect ScreenInfo::WorkArea() const
{
    const QList<QRect> areas = WorkAreas();
    return areas.isEmpty() ? PrimaryGeometry() : areas.first();
}

int ScreenInfo::IndexAt(QPoint point) const
{
    const QList<QRect> monitors = Monitors();
    // Stays 0 when there are no monitors, so callers must check the index against their list.
    int best = 0;
    qint64 bestDistance = -1;
    for (int i = 0; i < monitors.size(); ++i)
    {
        const QRect& r = monitors[i];
        if (r.contains(point))
            return i;
        // QRect's right() and bottom() are the last pixels inside, so a point just past the edge
        // is at distance 1. With monitors 1920x1080 at (0,0) and 1280x1024 at (1920,0), point
        // (2000,1100) gives 81² + 21² = 7002 and 0 + 77² = 5929, so index 1 wins.
        const qint64 dx = point.x() < r.left() ? r.left() - point.x() : point.x() > r.right() ? point.x() - r.right() : 0;
        const qint64 dy = point.y() < r.top() ? r.top() - point.y() : point.y() > r.bottom() ? point.y() - r.bottom() : 0;
        const qint64 d = dx * dx + dy * dy;
        // The strict comparison lets the lower index win a tie, which favours the primary monitor.
        if (bestDistance < 0 || d < bestDistance)
        {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

QRect ScreenInfo::MonitorAt(QPoint point) const
{
    const QList<QRect> monitors = Monitors();
    return monitors.isEmpty() ? QRect() : monitors.value(IndexAt(point));
}

QRect ScreenInfo::WorkAreaAt(QPoint point) const
{
    const QList<QRect> areas = WorkAreas();
    // The monitor is chosen by its full rectangle, so a point on a task bar still gets the work
    // area of its own monitor.
    const int i = IndexAt(point);
    return i < areas.size() ? areas[i] : MonitorAt(point);
}

int ScreenInfo::ScaledDefaultMetric(int index) const
{
    int base;
    switch (index)
    {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        base = 17;
        break;
    case SM_CYCAPTION:
        base = 23;
        break;
    case SM_CXBORDER:
    case SM_CYBORDER:
        // Returned directly, so borders stay one pixel wide at every dpi.
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        base = 3;
        break;
    case SM_CXEDGE:
    case SM_CYEDGE:
        base = 2;
        break;
    case SM_CXFRAME:
    case SM_CYFRAME:
        base = 4;
        break;
    case SM_CXICON:
    case SM_CYICON:
        base = 32;
        break;
    case SM_CXSMICON:
    case SM_CYSMICON:
        base = 16;
        break;
    case SM_CYMENU:
        base = 20;
        break;
    case SM_CXMIN:
        base = 136;
        break;
    case SM_CYMIN:
        base = 39;
        break;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        base = 4;
        break;
    case SM_CXDRAG:
    case SM_CYDRAG:
        base = 4;
        break;
    case SM_CXMENUCHECK:
        base = 15;
        break;
    default:
        return -1;
    }
    // Adding 48 rounds to the nearest pixel: 17 at 144 dpi is (2448 + 48) / 96 = 26. Vertical
    // metrics are scaled by the horizontal dpi as well.
    return (base * LogicalDpiX() + 48) / 96;
}

int ScreenInfo::GetSystemMetrics(int index) const
{
    switch (index)
    {
    case SM_CXSCREEN:
        return PrimaryGeometry().width();
    case SM_CYSCREEN:
        return PrimaryGeometry().height();
    case SM_XVIRTUALSCREEN:
        return VirtualScreen().x();
    case SM_YVIRTUALSCREEN:
        return VirtualScreen().y();
    case SM_CXVIRTUALSCREEN:
        return VirtualScreen().width();
    case SM_CYVIRTUALSCREEN:
        return VirtualScreen().height();
    case SM_CMONITORS:
        return int(Monitors().size());
    case SM_CXFULLSCREEN:
        return WorkArea().width();
    case SM_CYFULLSCREEN:
        // At 96 dpi a work area 1040 high gives 1040 - 23 = 1017 here and 1040 + 2 * 4 = 1048 for
        // SM_CYMAXIMIZED.
        return WorkArea().height() - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXMAXIMIZED:
        return WorkArea().width() + 2 * GetSystemMetrics(SM_CXFRAME);
    case SM_CYMAXIMIZED:
        return WorkArea().height() + 2 * GetSystemMetrics(SM_CYFRAME);
    case SM_SWAPBUTTON:
        return 0;
    case SM_MOUSEWHEELPRESENT:
        return 1;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        // An extent of 0 counts as an answer; only a negative one or a missing callback leads to
        // the scaled value.
        if (const int extent = g_scrollBarExtent ? g_scrollBarExtent() : -1; extent >= 0)
            return extent;
        return ScaledDefaultMetric(index);
    default:
        // Turns the -1 of an unknown index into 0.
        return std::max(0, ScaledDefaultMetric(index));
    }
}

int (*ScreenInfo::SetScrollBarExtent(int (*extent)()))()
{
    int (*previous)() = g_scrollBarExtent;
    g_scrollBarExtent = extent;
    return previous;
}

ScreenInfo& ScreenInfo::Current()
{
    return g_currentScreenInfo ? *g_currentScreenInfo : DefaultScreenInfo();
}

ScreenInfo* ScreenInfo::SetCurrent(ScreenInfo* info)
{
    // Taken through Current(), so the result is never null and can be passed back later to restore
    // the former state. Ownership of info stays with the caller.
    ScreenInfo* previous = &Current();
    g_currentScreenInfo = info;
    return previous;
}
} // namespace kxw
