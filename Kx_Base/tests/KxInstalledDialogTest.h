#pragma once
// The fixture of dialog tests that keep settings: a temporary installation (its user settings file), a
// shown main window (so that messages appear), dialog units pinned to 6 x 13, and a ModalDriver whose
// scripts must all have been used when the test ends.

#include "KxAppWithWindow.h"
#include "KxTestInstallation.h"
#include "platform/KxDialogUnits.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxtest
{
class InstalledDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + QLatin1Char('/');
        InstallUnder(window.app, root);
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    QTemporaryDir temp;  // outlives the application, which writes its settings when destroyed
    QString root;        ///< the installation's root, with "/"
    kxw::FakeScreenInfo screen;
    kxw::DialogUnits::Scoped units{6, 13};
    AppWithWindow window;
    kxw::test::ModalDriver modal;
};
} // namespace kxtest
