#pragma once
// A fixture with a core application (or a test's own application class), its main window and a temporary installation with data folders:
// program, data, regional, working (the current folder) and settings folder, each ending with "/".

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "tests/KxTestInstallation.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

template <class App>
class KxDataFoldersFixtureOf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
    }

    QTemporaryDir temp;
    App app;
    kxw::Wnd mainWindow;
    kxtest::DataFolders folders;
    const QString& program = folders.program;
    const QString& dat = folders.dat;
    const QString& reg = folders.reg;
    const QString& work = folders.work;
    const QString& settings = folders.settings;
};

using KxDataFoldersFixture = KxDataFoldersFixtureOf<KxCoreApp>;
