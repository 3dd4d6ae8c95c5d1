/*
 * Registers two callbacks, for the beep and the scroll-bar width; each checks for a QApplication
 * when it is called, so they may be installed before one exists.
 */
#include "platform/KxWidgetServices.h"

#include "platform/KxBeep.h"
#include "platform/KxScreenInfo.h"

#include <QApplication>
#include <QStyle>

namespace kxw
{
namespace
{
bool HasWidgetApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void WidgetSystemBeep()
{
    if (HasWidgetApplication())
        QApplication::beep();
}

int WidgetScrollBarExtent()
{
    // Without a widget style, -1 stands for "no width known".
    if (!HasWidgetApplication() || !QApplication::style())
        return -1;
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}
} // namespace

void InstallWidgetServices()
{
    Beep::SetSystemBeep(&WidgetSystemBeep);
    ScreenInfo::SetScrollBarExtent(&WidgetScrollBarExtent);
}
} // namespace kxw
