// The CADdy import offscreen, started through the collection's file-type codes 115 and 116: a file without a
// station line shows its message and no dialog; an empty alignment name is refused and the dialog stays open; the
// export needs no dialog and writes what the import read.

#include "profile/formats/ui/KxProfCaddyDialog.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfCaddyFile.h"
#include "profile/formats/KxProfExchange.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxprofcaddydialogtest
{
// Runs the profile collection's file loading and saving with a scripted driver standing in for the
// user at the modal dialog. The fixture installs the application in a temporary folder and gives
// it a main window. LoadFile then either reports through the feedback object or opens the dialog,
// whose script types and clicks while the call is still running. The tests judge the return
// values, the recorded questions and the resulting profiles or bytes.
QString CaddyDialogFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("profformats/caddy/") + QString::fromLatin1(name));
}

class KxProfCaddyDialogTest : public ::testing::Test
{
protected:
    // The fatal asserts end the setup, and GoogleTest then skips the test body, so the tests may
    // use the facade and the folder without checking them again.
    void SetUp() override
    {
        kxtest::InstallUnder(app, installation.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        ASSERT_NE(profiles, nullptr);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, the window before the application, so the
        // application must let go of its pointer first.
        app.SetMainWnd(nullptr);
        // A script left over means that an expected dialog never opened.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    QTemporaryDir installation;
    QTemporaryDir dir;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxProfilesFacade* profiles = nullptr;
};

TEST_F(KxProfCaddyDialogTest, FileWithoutStationLineShowsItsMessageAndNoDialog)
{
    for (const int code : {KxProfExchange::kCodeCaddyCross, KxProfExchange::kCodeCaddyLong}) {
        // A fresh recorder for each code keeps the expected count at one in both rounds.
        KxRecordingFeedback own;
        EXPECT_EQ(profiles->LoadFile(CaddyDialogFixture("none.que"), code, own), 0);
        ASSERT_EQ(own.Questions().size(), 1) << code;
        EXPECT_EQ(own.Questions()[0].question.textId, KxProfCaddyFile::kNoProfileText);
    }
    EXPECT_TRUE(modal.dialogs().isEmpty());
}

TEST_F(KxProfCaddyDialogTest, ImportRefusesAnEmptyNameThenImportsAndTheExportWritesIt)
{
    using D = KxProfCaddyDialog;
    // The script must be registered before LoadFile, which returns only after the dialog has
    // closed.
    modal.onModal(D::kTemplateId, [this](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Import CADdy Profile"));
        // Two blanks count as an empty name, so the text is judged without its surrounding spaces.
        d.type(D::kAxisBox, QStringLiteral("  "));
        d.click(IDOK);
        ASSERT_EQ(feedback.Questions().size(), 1) << "the dialog stays open";
        EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfExchange::kNoAxisNameText);
        d.type(D::kAxisBox, QStringLiteral("A1"));
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->LoadFile(CaddyDialogFixture("cross.que"), KxProfExchange::kCodeCaddyCross, feedback), 1);
    // The last argument 0 only looks the profile up, so a null result shows that the import did
    // not create it.
    ASSERT_NE(profiles->GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 1234.56, 0), nullptr);
    EXPECT_EQ(profiles->GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 1234.56, 0)->GetPointCount(), 3);

    const QString path = dir.filePath(QStringLiteral("out.que"));
    EXPECT_EQ(profiles->SaveFile(path, KxProfExchange::kCodeCaddyCross, 4, feedback), 1);
    QFile written(path);
    QFile expected(CaddyDialogFixture("cross-export.que"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected.readAll());
}
} // namespace kxprofcaddydialogtest
