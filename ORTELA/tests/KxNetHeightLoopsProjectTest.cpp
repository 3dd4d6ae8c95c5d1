// The loop list of the height differences on a real project whose network came from a ".N" file: the project makes
// its geodetic part for the loop search, which finds the independent loops of the levelling fixture (eleven legs
// over seven points, one fixed height: five loops).

#include "KxGeoRegisterComputationResources.h"
#include "KxNetRegisterComputationResources.h"
#include "KxPointDialogTestSupport.h"
#include "OrtelaLibraryFixtures.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxnetheightloopsprojecttest
{
TEST(KxNetHeightLoopsProjectTest, TheLevellingFixtureListsItsFiveLoops)
{
    KxGeoRegisterComputationResources();
    KxNetRegisterComputationResources();
    kxpointdialogtest::ReportsApp app;
    auto project = std::make_unique<KxCoorBase>();
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetwork> network = KxNetFacade::CreateNetwork(*project, KxNetwork::kVertical);
    ASSERT_TRUE(network->LoadFile(
        ortelatest::LibraryDataPath(QStringLiteral("Kx_Net"), QStringLiteral("netfile/levelling.N")), feedback))
        << feedback.Messages().join(u'\n').toStdString();
    project->LockView(0);
    auto* facade = dynamic_cast<KxNetFacade*>(project->GetNet(1));
    ASSERT_NE(facade, nullptr);
    facade->SetNetwork(std::move(network));
    ASSERT_EQ(project->GetGeo(0), nullptr) << "no observations: no geodetic part yet";

    KxTaskCall call;
    call.function = QStringLiteral("ListHeightLoops");
    call.project = project.get();
    call.feedback = &feedback;
    EXPECT_EQ(facade->RunTask(call), nullptr);
    EXPECT_TRUE(call.available);
    EXPECT_EQ(call.result, 1) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_NE(project->GetGeo(0), nullptr);
    const QStringList& templates = app.Reports().templates;
    EXPECT_EQ(templates.count(QStringLiteral("Network.ListHeightLoops5")), 5) << templates.join(u' ').toStdString();
    EXPECT_EQ(templates.count(QStringLiteral("Network.ListHeightLoops3")), 0) << "no repeated differences";
    EXPECT_EQ(templates.count(QStringLiteral("Network.ListHeightLoops6")), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}
} // namespace kxnetheightloopsprojecttest
