// The shared part of the profile import dialogs offscreen: the values one import dialog stores in the section
// "ProfImpoDialog" (alignment history, near-axis switch and distance) are the starting values of the next import
// dialog, also of another format; the alignment box lists the project's alignments first, then the remembered
// names, and limits names to 16 characters; the distance edit follows the near-axis check box.

#include "profile/formats/ui/KxProfExchangeDialog.h"

#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/ui/KxProfBaw41Dialog.h"
#include "profile/formats/ui/KxProfDesyDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxprofexchangedialogtest
{
QString ExchangeFixture(const char* name)
{
    return kxtest::DataPath(QString::fromLatin1(name));
}

// Runs the real dialogs offscreen. The modal driver plays a script for each dialog template as it
// opens, and the recording feedback takes the messages that would otherwise appear on screen.
class KxProfExchangeDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test has an installation folder of its own, so the first dialog finds no remembered
        // names from an earlier run.
        kxtest::InstallUnder(app, installation.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        ASSERT_NE(profiles, nullptr);
        ASSERT_NE(axes, nullptr);
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("Achse 1"), 0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0), 0);
    }
    // The application lets go of the main window before the members are destroyed, since
    // mainWindow goes before app. A script still unused means that an expected dialog never
    // opened, and this fails the test.
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    // Declared first and so destroyed last: the folder remains while the application and the
    // dialogs' helpers are taken down.
    QTemporaryDir installation;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxProfilesFacade* profiles = nullptr;
    KxAxesFacade* axes = nullptr;
};
} // namespace kxprofexchangedialogtest

using kxprofexchangedialogtest::ExchangeFixture;
using kxprofexchangedialogtest::KxProfExchangeDialogTest;

TEST_F(KxProfExchangeDialogTest, TheSharedSectionCarriesTheValuesFromOneImportDialogToTheNext)
{
    using D = KxProfDesyDialog;
    // The script must be registered before the call that opens the dialog, because that call
    // returns only after the dialog has closed.
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.comboItems(D::kAxisBox), QStringList{"Achse 1"}) << "the project's alignment";
        EXPECT_EQ(d.text(D::kAxisBox), QStringLiteral("Achse 1"));
        d.type(D::kAxisBox, QStringLiteral("Nord"));
        // The distance is typed before the check box is cleared, since clearing it disables the
        // edit.
        d.type(D::kNearAxisDist, QStringLiteral("0,25"));
        d.click(D::kNearAxisCheck);
        EXPECT_FALSE(d.enabled(D::kNearAxisDist)) << "the distance needs the check box";
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->LoadFile(ExchangeFixture("profformats/desy/sections.des"), 113, feedback), 1);
    // The last argument 0 looks a profile up without creating it, so the check does not produce
    // what it tests for.
    EXPECT_EQ(profiles->GetProfile(QStringLiteral("Nord"), 2, 0.0, 0), nullptr) << "ADD was off";

    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.comboItems(D::kAxisBox), (QStringList{"Achse 1", "Nord"}));
        EXPECT_EQ(d.check(D::kNearAxisCheck), 0);
        EXPECT_EQ(d.text(D::kNearAxisDist), QStringLiteral("0,25"));
        EXPECT_FALSE(d.enabled(D::kNearAxisDist));
        // The text has 26 characters, of which the box may keep no more than 16.
        d.type(D::kAxisBox, QStringLiteral("A name longer than sixteen"));
        EXPECT_LE(d.text(D::kAxisBox).size(), 16);
        // Cancelling must not store the long name. The next dialog proves this, as its history
        // still starts with Nord.
        d.click(IDCANCEL);
    });
    // Here the dialog is run directly, so the test itself does the preparation: set the feedback
    // and check the file, then call DoModal.
    KxProfDesyDialog again(*profiles);
    again.SetFeedback(&feedback);
    ASSERT_TRUE(again.CheckFile(ExchangeFixture("profformats/desy/sections.des")));
    EXPECT_EQ(again.DoModal(), IDCANCEL);

    KxProfBaw41Dialog baw(*profiles);
    baw.SetFeedback(&feedback);
    // The script reads the dialog object while it is open, through a reference to baw, which
    // therefore has to live until DoModal returns.
    modal.onModal(KxProfBaw41Dialog::kTemplateId, [&baw](kxw::test::UiProbe& d) {
        EXPECT_EQ(baw.GetAdd(), 0) << "another format's dialog starts with the stored values";
        EXPECT_EQ(baw.GetDist(), QStringLiteral("0,25"));
        EXPECT_TRUE(baw.GetAxisHistory().startsWith(QStringLiteral("Nord"))) << baw.GetAxisHistory().toStdString();
        d.click(IDCANCEL);
    });
    EXPECT_EQ(baw.DoModal(), IDCANCEL);
    EXPECT_EQ(feedback.Questions().size(), 0u) << feedback.Messages().join(u'\n').toStdString();
}
