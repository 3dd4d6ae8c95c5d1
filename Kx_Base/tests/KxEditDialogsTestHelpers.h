#pragma once
// The fixture of the editor's settings, colour, export and mouse dialog tests: an application installed in a
// temporary folder (its settings file), a shown main window, and an editor control on a few lines of text.

#include "KxSettingsFileHelpers.h"
#include "KxTestInstallation.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCtrl.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxWnd.h"
#include "testsupport/KxFakeScreenInfo.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxtest
{
class EditDialogsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen.SetMonitors({QRect(0, 0, 1600, 1000)});
        InstallUnder(app, temp.path() + QLatin1Char('/'));
        main.Create(new QWidget);
        main.GetWidget()->show();
        app.SetMainWnd(&main);
        editor.LoadText(QStringLiteral("1001  100.000  200.000\r\n1002  110.000  205.000\r\n1003  120.000  210.000\r\n"),
                        0, 0);
    }
    void TearDown() override { app.SetMainWnd(nullptr); }

    kxw::FakeScreenInfo screen;
    QTemporaryDir temp;
    KxWinApp app;
    kxw::Wnd main;
    KxEditCtrl editor{&app};
};
} // namespace kxtest
