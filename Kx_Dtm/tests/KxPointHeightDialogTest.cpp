// The dialogs of heights from the model offscreen, reached through their decisions: the one for plane points opens
// with the stored choice, hands the user's choice over and stores it, Cancel hands nothing over; the one of height
// differences has its own three scopes and keeps its box for a new project greyed.

#include "KxDtmRegisterResources.h"
#include "display/KxDtmHeightsDecision.h"
#include "display/ui/KxHeightDiffDialog.h"
#include "display/ui/KxPointHeightDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxpointheightdialogtest
{
using Probe = kxw::test::UiProbe;
using D = KxPointHeightDialog;

class KxPointHeightDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        kxtest::WriteFile(temp.path() + QStringLiteral("/usr/KxUser.INI"),
                          "[PointHeightDialog]\r\nSCOPE=2\r\nVISIB=1\r\nLIST=0\r\n");
        app.GetPersist()->ResetChain();
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxw::test::ModalDriver modal;
};

TEST_F(KxPointHeightDialogTest, OpensWithTheStoredChoiceHandsOverAndStoresTheNewOne)
{
    modal.onModal(D::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Höhen für Lagepunkte"));
        EXPECT_EQ(d.check(D::kActivePoint + 2), 1);
        EXPECT_EQ(d.check(D::kVisible), 1);
        EXPECT_EQ(d.check(D::kList), 0);
        d.click(D::kActivePoint + 3);
        d.click(D::kVisible);
        d.click(D::kList);
        d.click(IDOK);
    });
    KxDtmPlaneHeightsDecision decision(QStringLiteral("Höhen für Lagepunkte"));
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_TRUE(decision.accepted);
    EXPECT_EQ(decision.scope, 3);
    EXPECT_FALSE(decision.visibleOnly);
    EXPECT_TRUE(decision.list);

    modal.onModal(D::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.check(D::kActivePoint + 3), 1) << "stored";
        EXPECT_EQ(d.check(D::kVisible), 0);
        EXPECT_EQ(d.check(D::kList), 1);
        d.click(IDCANCEL);
    });
    KxDtmPlaneHeightsDecision cancelled(QStringLiteral("Höhen für Lagepunkte"));
    EXPECT_FALSE(KxDecisionDialogs::Show(cancelled));
    EXPECT_FALSE(cancelled.accepted);
}

TEST_F(KxPointHeightDialogTest, TheHeightDifferencesHaveThreeScopesAndANewProjectBox)
{
    modal.onModal(KxHeightDiffDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Höhendifferenz zu DGM"));
        EXPECT_EQ(d.check(KxHeightDiffDialog::kActivePoint), 1) << "the other dialog's stored scope is not its own";
        EXPECT_TRUE(d.enabled(KxHeightDiffDialog::kNewProject));
        d.click(KxHeightDiffDialog::kNewProject);
        d.click(KxHeightDiffDialog::kActivePoint + 2);
        d.click(KxHeightDiffDialog::kList);
        d.click(IDOK);
    });
    KxDtmHeightDiffDecision decision(QStringLiteral("Höhendifferenz zu DGM"));
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.scope, 2);
    EXPECT_TRUE(decision.list);
    EXPECT_FALSE(decision.visibleOnly);
    EXPECT_TRUE(decision.newProject);
}
} // namespace kxpointheightdialogtest
