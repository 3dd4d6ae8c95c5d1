#pragma once
// The fixture of the tests that drive the option sheets offscreen: the application installed with its data
// folders under a temporary folder, a main window, and a folder for the input files.

#include "KxRawTestSupport.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxWnd.h"
#include "tests/KxTestInstallation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

/// Keeps the object types' line link settings from construction and gives them back at destruction: the sheets
/// hand theirs to the object types on OK.
class KxLinkMethodGuard
{
public:
    KxLinkMethodGuard() : types(KxCoreServices::Get().GetObjectTypes())
    {
        if (types)
            m_method = types->GetLinkMethod(&m_first, &m_second, &m_codes);
    }
    ~KxLinkMethodGuard()
    {
        if (types)
            types->SetLinkMethod(m_method, m_first, m_second, &m_codes);
    }
    KxLinkMethodGuard(const KxLinkMethodGuard&) = delete;
    KxLinkMethodGuard& operator=(const KxLinkMethodGuard&) = delete;

    KxObjectTypes* const types;

private:
    int m_method = 0;
    int m_first = 0;
    int m_second = 0;
    std::vector<QString> m_codes;
};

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
