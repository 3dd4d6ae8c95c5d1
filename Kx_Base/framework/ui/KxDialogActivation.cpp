// KxDialog: following the application's focus window, so that a dialog learns when another window takes the
// activation from it.

#include "framework/ui/KxDialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

void KxDialog::WatchActivation()
{
    if (QWidget* widget = GetWidget()) m_bHoldsActivation = widget->isActiveWindow();
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, Context(),
                     [this](QWindow* window) { OnFocusWindow(window); });
}

void KxDialog::OnFocusWindow(QWindow* window)
{
    QWidget* widget = GetWidget();
    if (!widget) return;
    if (window && widget->window()->windowHandle() == window) {
        m_bHoldsActivation = true;
        return;
    }
    if (!m_bHoldsActivation) return;
    m_bHoldsActivation = false;
    const kxw::Wnd* other = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (window && top->windowHandle() == window) other = kxw::Wnd::FromWidgetOrAncestor(top);
    OnActivationLost(other);
}
