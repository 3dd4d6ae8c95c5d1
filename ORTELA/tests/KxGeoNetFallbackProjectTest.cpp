// The geodetic part of a real project asks the project's network for the distances and directions its own
// observations no longer hold: the network set up from observations that were then removed still answers.

#include "KxGeoRegisterComputationResources.h"
#include "KxNetRegisterComputationResources.h"
#include "KxNetTestPlanSetup.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxgeonetfallbackprojecttest
{
constexpr KxNetTestPoint kPoints[] = {{u"A", 1000, 2000}, {u"B", 1100, 2000}, {u"C", 1000, 2100}, {u"D", 1100, 2100}};

TEST(KxGeoNetFallbackProjectTest, TheNetworkAnswersWhatTheObservationsNoLongerHold)
{
    KxGeoRegisterComputationResources();
    KxNetRegisterComputationResources();
    auto project = std::make_unique<KxCoorBase>();
    KxRecordingFeedback feedback;
    ASSERT_NE(KxNetTestPlanSetup(*project, kPoints, {KxNetTestStation(kPoints, 0, {1, 2, 3})}, feedback), nullptr)
        << feedback.Messages().join(u'\n').toStdString();
    auto* geo = dynamic_cast<KxGeoFacade*>(project->GetGeo(0));
    ASSERT_EQ(geo->RemovePolar(), 1);
    ASSERT_EQ(geo->GetStationCount(2), 0);

    const QList<KxObsPairQuery::Found> distances = geo->GetHzDist(QStringLiteral("D"), QStringLiteral("A"), 3);
    ASSERT_EQ(distances.size(), 1);
    EXPECT_NEAR(distances[0].value, std::hypot(100.0, 100.0), 1e-9);
    EXPECT_EQ(distances[0].direction, 1) << "measured from A";
    const auto directions = geo->GetAzimuths(QStringLiteral("A"), {QStringLiteral("B"), QStringLiteral("D")});
    ASSERT_TRUE(directions);
    EXPECT_NEAR((*directions)[0].value, 0.0, 1e-9) << "B the set's first target";
    EXPECT_NEAR((*directions)[1].value, 350.0, 1e-9) << "D 50 gon left of B";
    const auto bearing = geo->GetBearing(QStringLiteral("A"), QStringLiteral("C"));
    ASSERT_TRUE(bearing);
    EXPECT_NEAR(bearing->value, 0.0, 1e-6);
    project.reset();
}
} // namespace kxgeonetfallbackprojecttest
