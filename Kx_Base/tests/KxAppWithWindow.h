#pragma once
// An application object with a shown main window, so that the messages of the code under test appear
// (QueryBox shows nothing without a main window).

#include "framework/ui/KxWinApp.h"
#include "platform/KxWnd.h"

#include <QWidget>

namespace kxtest
{
struct AppWithWindow
{
    AppWithWindow()
    {
        main.Create(new QWidget);
        main.GetWidget()->show();
        app.SetMainWnd(&main);
    }
    ~AppWithWindow() { app.SetMainWnd(nullptr); }
    KxWinApp app;
    kxw::Wnd main;
};
} // namespace kxtest
