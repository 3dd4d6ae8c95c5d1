#pragma once
// KxAxisDialogFixture: the offscreen frame of the alignment file dialog tests - the core services, an installation
// folder, the application with a main window and the modal driver whose scripts must all be used.

#include "app/KxCoreServices.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxWnd.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

class KxAxisDialogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = KxCoreServices::Install(&m_services);
        kxtest::InstallUnder(app, installation.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxCoreServices::Install(m_previous);
    }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    QTemporaryDir installation;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};
