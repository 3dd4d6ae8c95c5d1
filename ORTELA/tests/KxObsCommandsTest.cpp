// The project's observation commands through the geodetic facade's task call: the two distance-scaling commands
// share one function and each scales its own distances (the observations' or the network's, never both), and the
// fore and back check runs as a direct command.

#include "obstasks/ui/KxScaleDistDialog.h"
#include "KxGeoRegisterResources.h"
#include "KxObsTaskTestSupport.h"
#include "KxPointDialogTestSupport.h"
#include "OrtelaLibraryFixtures.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "obs/KxObsData.h"
#include "obsmodel/ui/KxObsCheckDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace obscommandstest
{
// The two scaling tests differ only in the command number put into the task call; the function
// name is "ScaleDistances" both times.
constexpr unsigned kObsScaleCommand = 34291;
constexpr unsigned kCheckCommand = 34279;

// A project with one line observed from both ends, and the facade that runs its commands. The
// tests put a handler for the dialog in place first, then build a call with Call and hand it to
// RunTask; the distances are read back through ObsDistance and NetDistance. A network is there
// only after LoadNetwork, so a test without that call covers the case of a project that has none.
class KxObsCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        // The same line seen from S and from A, 250 and 250.004, gives the fore and back check a
        // pair to compare. S is added first, so ObsDistance reads its 250.
        const KxObsTarget t = kxobstasktest::Sight("A", 250, 12.5);
        const KxObsTarget back = kxobstasktest::Sight("S", 250.004, 12.5);
        KxRecordingFeedback added;
        geo->GetObsData(1)->AddStation({QStringLiteral("S"), QString(), {t}}, true, added);
        geo->GetObsData(1)->AddStation({QStringLiteral("A"), QString(), {back}}, true, added);
    }
    // gtest runs this before the fixture's members are destroyed, so the project and the
    // application still exist here.
    void TearDown() override { kxpointdialogtest::EndDialog(host); }
    /// The plan fixture as the project's network; its first distance.
    double LoadNetwork()
    {
        // The network is read from the file while this function still owns it; the facade takes it
        // over in SetNetwork, and from then on it is reached through net.
        std::unique_ptr<KxNetwork> network = KxNetFacade::CreateNetwork(project, KxNetwork::kPlan);
        KxRecordingFeedback feedback;
        EXPECT_TRUE(network->LoadFile(
            ortelatest::LibraryDataPath(QStringLiteral("Kx_Net"), QStringLiteral("netfile/plan.N")), feedback));
        net = dynamic_cast<KxNetFacade*>(project.GetNet(1));
        EXPECT_NE(net, nullptr);
        net->SetNetwork(std::move(network));
        return NetDistance();
    }
    double NetDistance() const
    {
        std::int64_t count = 0;
        const std::int64_t first = net->GetNetwork()->GetObsBlock(kxNetDistance, &count);
        // Without any distance the result is -1, which the caller's check for a positive start
        // value turns into a failure.
        return count > 0 ? net->GetNetwork()->GetObs(first).value : -1;
    }
    double ObsDistance() const { return geo->GetObsData()->GetStation(0)->targets[0].e; }
    /// OK in the scale dialog with the factor 2.
    void ScaleByTwo()
    {
        // The dialog runs inside RunTask, so its handler has to be in place before the call. With
        // the constant 0 the new distance is just the old one times 2: 250 becomes 500.
        modal.onModal(KxScaleDistDialog::kTemplate, [&](kxw::test::UiProbe& d) {
            d.type(KxScaleDistDialog::kScale, QStringLiteral("2"));
            d.type(KxScaleDistDialog::kConstant, QStringLiteral("0"));
            d.click(IDOK);
        });
    }
    KxTaskCall Call(const char* function, unsigned command)
    {
        return kxobstasktest::Call(function, project, &host, 0, command);
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    // Both facades are reached through the project and are not deleted here; net stays null until
    // LoadNetwork sets it.
    KxGeoFacade* geo = nullptr;
    KxNetFacade* net = nullptr;
};

TEST_F(KxObsCommandsTest, EachScalingCommandScalesOnlyItsOwnDistances)
{
    const double netBefore = LoadNetwork();
    ASSERT_GT(netBefore, 0);
    struct Case
    {
        unsigned command;
        double obsFactor, netFactor;
    };
    // The network factor is measured against the value before the first case: the observations'
    // command leaves it at 1, the network's command then brings it to 2.
    const Case cases[] = {{kObsScaleCommand, 2, 1}, {KxScaleDistDialog::kNetworkCommand, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ScaleByTwo();
        KxTaskCall call = Call("ScaleDistances", c.command);
        EXPECT_EQ(geo->RunTask(call), nullptr);
        EXPECT_TRUE(call.available);
        EXPECT_EQ(call.result, 1);
        // The expected value is the same in both rounds: the first command doubles 250 to 500, and
        // the second would make it 1000 if it touched the observations too.
        EXPECT_NEAR(ObsDistance(), 500, 1e-9) << "the observations scaled once, by their own command";
        EXPECT_NEAR(NetDistance(), netBefore * c.netFactor, 1e-6);
    }
}

TEST_F(KxObsCommandsTest, NetworkScalingWithoutNetworkDoesNotAsk)
{
    // LoadNetwork is not called here, so the command has nothing to scale: it counts as handled,
    // with no task to run on, and gives the result 0.
    KxTaskCall call = Call("ScaleDistances", KxScaleDistDialog::kNetworkCommand);
    EXPECT_EQ(geo->RunTask(call), nullptr);
    EXPECT_EQ(call.result, 0);
    EXPECT_TRUE(modal.dialogs().isEmpty()) << "no dialog without a network";
    EXPECT_DOUBLE_EQ(ObsDistance(), 250);
}

TEST_F(KxObsCommandsTest, CheckCommandRunsTheForeAndBackCheck)
{
    bool shown = false;
    modal.onModal(KxObsCheckDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        shown = true;
        // A click turns the switch over, so it is pressed only when it is off; pressing it
        // regardless could turn the distances out of the check.
        if (d.check(KxObsCheckDialog::kDistances) == 0) d.click(KxObsCheckDialog::kDistances);
        d.click(IDOK);
    });
    KxTaskCall call = Call("CheckPolar", kCheckCommand);
    EXPECT_EQ(geo->RunTask(call), nullptr);
    EXPECT_TRUE(call.available);
    EXPECT_TRUE(shown);
    EXPECT_EQ(call.result, 1) << "the fore and back distances of S and A listed";
}
} // namespace obscommandstest
