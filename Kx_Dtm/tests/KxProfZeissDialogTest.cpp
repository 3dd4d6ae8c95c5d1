// The Zeiss recording-file import offscreen, started through the collection's file-type code 114: a file without a
// variant shows its message and no dialog; a tachymeter file asks for the alignment name, a levelling file names
// its alignments itself.

#include "profile/formats/ui/KxProfZeissDialog.h"

#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfZeissFile.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxprofzeissdialogtest
{
QString ZeissDialogFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("profformats/zeiss/") + QString::fromLatin1(name));
}

// A fatal failure in SetUp, such as a facade cast that yields null, keeps the test body from
// running, so the tests use profiles without checking it again.
class KxProfZeissDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxtest::InstallUnder(app, installation.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        ASSERT_NE(profiles, nullptr);
    }
    void TearDown() override
    {
        // mainWindow is declared after app and is therefore destroyed first. Without this reset
        // app would still hold the address of a window that is gone.
        app.SetMainWnd(nullptr);
        // A script that was registered but never used means that an expected dialog did not open.
        // The test then fails here, with the names of the scripts left over.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    QTemporaryDir installation;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxProfilesFacade* profiles = nullptr;
};

TEST_F(KxProfZeissDialogTest, FileWithoutVariantShowsItsMessageAndNoDialog)
{
    // LoadFile returns 0 when nothing was imported; the two tests below get 1 from a successful
    // import.
    EXPECT_EQ(profiles->LoadFile(ZeissDialogFixture("none.dat"), KxProfExchange::kCodeZeiss, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfZeissFile::kNoProfileText);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Auf Datei ") + ZeissDialogFixture("none.dat") +
                                                  QStringLiteral(" konnte kein Profil im ZEISS-Format")));
    EXPECT_TRUE(modal.dialogs().isEmpty());
    EXPECT_FALSE(KxProfExchange::CanSave(KxProfExchange::kCodeZeiss));
}

TEST_F(KxProfZeissDialogTest, TachymeterFileRefusesAnEmptyNameThenImportsIntoTheNamedAlignment)
{
    using D = KxProfZeissDialog;
    // The script has to be registered before LoadFile, because the dialog runs modally inside that
    // call. A failed ASSERT in the lambda leaves the lambda alone, and the test goes on after
    // LoadFile.
    modal.onModal(D::kTemplateId, [this](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Profile im ZEISS-Format"));
        EXPECT_EQ(d.text(D::kVariantText), QStringLiteral("Tachymeter REC 500"));
        EXPECT_EQ(d.text(D::kAxisBox), QStringLiteral("A1")) << "the default of AXIS";
        EXPECT_TRUE(d.enabled(D::kStationCheck));
        // Two blanks instead of an empty text show that a name of nothing but spaces counts as
        // missing too.
        d.type(D::kAxisBox, QStringLiteral("  "));
        d.click(IDOK);
        ASSERT_EQ(feedback.Questions().size(), 1) << "the dialog stays open";
        EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfExchange::kNoAxisNameText);
        d.type(D::kAxisBox, QStringLiteral("B7"));
        // The second OK closes the same dialog, so one script covers both the refusal and the
        // import.
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->LoadFile(ZeissDialogFixture("tachymeter.dat"), KxProfExchange::kCodeZeiss, feedback), 1);
    // The cross section is looked up under its nominal station 100.0, while its first point was
    // measured at 99.98. That point must keep its own station and not take over the one of the
    // profile.
    const KxProfile* section = profiles->GetProfile(QStringLiteral("B7"), KxProfile::kCrossSection, 100.0, 0);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetPointCount(), 3);
    EXPECT_NEAR(section->GetPoint(0).station, 99.98, 1e-9);
}

TEST_F(KxProfZeissDialogTest, LevelFileNamesItsAlignmentsItself)
{
    using D = KxProfZeissDialog;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(D::kVariantText), QStringLiteral("DiNi REC 500"));
        EXPECT_EQ(d.text(D::kAxisBox), QStringLiteral("Achsnummer von Datei"));
        EXPECT_FALSE(d.enabled(D::kAxisBox));
        EXPECT_FALSE(d.enabled(D::kStationCheck));
        EXPECT_FALSE(d.enabled(D::kStationTolerance));
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->LoadFile(ZeissDialogFixture("level.dat"), KxProfExchange::kCodeZeiss, feedback), 1);
    // Both alignments have a cross section at station 12.5, so the alignment name is what keeps
    // the two apart.
    EXPECT_NE(profiles->GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 12.5, 0), nullptr);
    EXPECT_NE(profiles->GetProfile(QStringLiteral("A2"), KxProfile::kCrossSection, 12.5, 0), nullptr);
    // The text shown in the disabled name box is a hint for the user and must not end up as the
    // name of an alignment.
    EXPECT_EQ(profiles->GetProfile(QStringLiteral("Achsnummer von Datei"), KxProfile::kLongSection, 0.0, 0), nullptr);
}
} // namespace kxprofzeissdialogtest
