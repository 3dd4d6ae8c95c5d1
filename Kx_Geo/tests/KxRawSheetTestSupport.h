#pragma once
// The fixture of the tests that drive the option sheets offscreen: the application installed with its data
// folders under a temporary folder, a main window, and a folder for the input files.

#include "KxRawTestSupport.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxWnd.h"
#include "tests/KxTestInstallation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

class KxRawSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }

    /// Runs `load` with the comment header of written files switched off, as the expected files have none.
    template <class F>
    static int WithoutCommentHeader(F&& load)
    {
        const int comment = KxCoreServices::Get().GetSetting(27);
        KxCoreServices::Get().SetSetting(0, 27);
        const int result = load();
        KxCoreServices::Get().SetSetting(comment, 27);
        return result;
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    QTemporaryDir data;
    kxw::Wnd mainWindow;
    KxWinApp app;
    kxtest::DataFolders folders;
};
