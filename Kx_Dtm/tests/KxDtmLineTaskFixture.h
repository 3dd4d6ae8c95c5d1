#pragma once
// The test fixture of the terrain-model click and border task dialogs: an installation with the resources and the
// data folders, a host window as main window that ends and deletes the task, a KxDtmLineTaskProject and the modal
// driver. Start<D>() makes the dialog D(host, no base, the project's model) after the previous one is gone.

#include "KxDtmLineTaskProject.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "framework/ui/KxWinApp.h"
#include "testsupport/KxModalDriverGTest.h"
#include "tests/KxTestInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

class KxDtmLineTaskFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
    }
    void TearDown() override
    {
        delete host.task;
        host.task = nullptr;
        app.SetMainWnd(nullptr);
        Settle();
        QDir::setCurrent(previousFolder);
    }
    /// Lets the host delete an ended task.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    template <class D> D* Start()
    {
        delete host.task;
        host.task = nullptr;
        Settle();
        host.ended = false;
        auto* dialog = new D(&host, nullptr, *project.Dtm());
        host.task = dialog;
        return dialog;
    }
    /// The user's settings file as written so far.
    QString UserSettings() const
    {
        QFile file(temp.path() + QStringLiteral("/usr/KxUser.INI"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    KxDtmTaskHost host;
    KxDtmLineTaskProject project;
    kxw::test::ModalDriver modal;
};
