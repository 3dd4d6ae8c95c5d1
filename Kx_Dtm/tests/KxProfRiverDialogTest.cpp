// The river profile export offscreen, started through the collection's file-type code 122: with neither kind chosen
// the dialog stays open with its message; with cross sections it writes them.

#include "profile/formats/ui/KxProfExpoRiverDialog.h"

#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfRiverFile.h"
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

namespace kxprofriverdialogtest
{
class KxProfRiverDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxtest::InstallUnder(app, installation.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        ASSERT_NE(axes, nullptr);
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                               std::vector<KxPoint>{KxPoint(1000, 2000), KxPoint(3000, 2000)}, 0.0),
                      0);
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        ASSERT_NE(profiles, nullptr);
        profiles->GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 10.0, 1)
            ->AddPoint(QStringLiteral("P1"), -1.5, 10.0, 100.0, nullptr, 7);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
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

TEST_F(KxProfRiverDialogTest, NothingChosenKeepsTheDialogOpenThenCrossSectionsAreWritten)
{
    using D = KxProfExpoRiverDialog;
    const QString path = dir.filePath(QStringLiteral("river.prf"));
    modal.onModal(D::kTemplateId, [this](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Export von Gewässerprofilen"));
        EXPECT_EQ(d.check(D::kLongCheck), 0);
        EXPECT_EQ(d.check(D::kCrossCheck), 1);
        EXPECT_EQ(d.text(D::kSeparator), QStringLiteral(";"));
        EXPECT_EQ(d.text(D::kCrossCount), QStringLiteral("1 Querprofil(e)"));
        EXPECT_EQ(d.text(D::kLongCount), QStringLiteral("0 Längsprofil(e)"));
        EXPECT_FALSE(d.enabled(D::kCodeButton));
        d.click(D::kCrossCheck);
        d.click(IDOK);
        ASSERT_EQ(feedback.Questions().size(), 1) << "the dialog stays open";
        EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfRiverFile::kNothingChosenText);
        d.click(D::kCrossCheck);
        d.click(D::kShiftCheck);
        EXPECT_TRUE(d.enabled(D::kCodeButton));
        d.click(D::kShiftCheck);
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->SaveFile(path, KxProfExchange::kCodeRiver, 4, feedback), 1);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("      10.000;    -1.500;              P1;        ;    1010.000;    "
                                            "2001.500;  100.000;              A1\r\n"));
}
} // namespace kxprofriverdialogtest
