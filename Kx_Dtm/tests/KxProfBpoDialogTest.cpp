// The BPO ASPHALT export offscreen, started through the collection's file-type code 123: the dialog offers the
// alignments with cross sections and writes the widths of the chosen one.

#include "profile/formats/ui/KxProfExpoBPODialog.h"

#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfBpoFile.h"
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

#include <memory>

namespace kxprofbpodialogtest
{
// Three alignments cover the cases of the list: Ost has two cross sections, Nord has one and Leer
// has none. The project is a member declared after the application and window, so it is destroyed
// before them.
class KxProfBpoDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxtest::InstallUnder(app, installation.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        ASSERT_NE(axes, nullptr);
        for (const char* name : {"Nord", "Leer", "Ost"})
            axes->AddAxis(std::make_unique<KxAxis>(QString::fromLatin1(name),
                                                   std::vector<KxPoint>{KxPoint(0, 0), KxPoint(0, 500)}, 0.0),
                          0);
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        ASSERT_NE(profiles, nullptr);
        // Both sections reach from -4.1 to 3.4. That is a width of 3.4 + 4.1 = 7.5 and a middle at
        // (-4.1 + 3.4) / 2 = -0.35, the numbers expected in the written file.
        for (const double station : {120.0, 200.0}) {
            KxProfile* section = profiles->GetProfile(QStringLiteral("Ost"), KxProfile::kCrossSection, station, 1);
            section->AddPoint(QStringLiteral("1"), -4.1, station, 100.0, nullptr, 7);
            section->AddPoint(QStringLiteral("2"), 3.4, station, 100.0, nullptr, 7);
        }
        // One section is enough for Nord to be offered, which gives the list a second entry to
        // choose from.
        profiles->GetProfile(QStringLiteral("Nord"), KxProfile::kCrossSection, 10.0, 1)
            ->AddPoint(QStringLiteral("3"), 1.0, 10.0, 100.0, nullptr, 7);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the application lets go of the window while it
        // still exists. A script left unused means that an expected dialog never opened.
        app.SetMainWnd(nullptr);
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

TEST_F(KxProfBpoDialogTest, TheChosenAlignmentsWidthsAreWritten)
{
    using D = KxProfExpoBPODialog;
    const QString path = dir.filePath(QStringLiteral("widths.csv"));
    // The path may be captured by reference because the script runs inside SaveFile below, while
    // the local is still alive.
    modal.onModal(D::kTemplateId, [&path](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Export für BPO Asphalt"));
        EXPECT_EQ(d.text(D::kPathText), path);
        EXPECT_EQ(d.comboItems(D::kAxisList), (QStringList{"Nord", "Ost"})) << "only alignments with cross sections";
        EXPECT_FALSE(d.enabled(D::kCodeButton)) << "edge points by code are off at first";
        // Index 1 is Ost, as Leer is not in the list. The choice also renews the count, which the
        // next line reads as 2.
        d.select(D::kAxisList, 1);
        EXPECT_EQ(d.text(D::kCountText), QStringLiteral("2 Querprofil(e)"));
        d.click(IDOK);
    });
    EXPECT_TRUE(KxProfExchange::CanSave(KxProfExchange::kCodeBpo));
    // The 1 stands for success and is not a count: two stations are written.
    EXPECT_EQ(profiles->SaveFile(path, KxProfExchange::kCodeBpo, 4, feedback), 1);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file was opened without text mode, so the comparison covers the line ends \r\n and the
    // closing one after the last line.
    EXPECT_EQ(written.readAll(),
              QByteArray("Station;Breite;Achse\r\n120.000;7.500;-0.350\r\n200.000;7.500;-0.350\r\n"));
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().last().question.textId, KxProfBpoFile::kWrittenText);
}
} // namespace kxprofbpodialogtest
