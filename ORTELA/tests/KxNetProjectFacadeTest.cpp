// The network facade in a real project: a set-up and a scaling of the distances are records of the project's undo
// memory, which undo and redo hand back to the facade; the network counts as modified exactly while its records are
// not saved; the network answers the geodetic library's queries between its points.

#include "KxGeoRegisterComputationResources.h"
#include "KxNetRegisterComputationResources.h"
#include "KxNetTestStation.h"
#include "OrtelaLibraryFixtures.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kxnetprojectfacadetest
{
// A square of 100 m sides. The later indices 0 to 3 mean positions in this array, so 0 is A and 3
// is D, and the diagonal A to D is the square root of 20000, about 141.421 m.
constexpr KxNetTestPoint kPoints[] = {{u"A", 1000, 2000}, {u"B", 1100, 2000}, {u"C", 1000, 2100}, {u"D", 1100, 2100}};

TEST(KxNetProjectFacadeTest, ASetupAndAScalingAreUndoneAndRedoneThroughTheProject)
{
    KxGeoRegisterComputationResources();
    KxNetRegisterComputationResources();
    auto project = std::make_unique<KxCoorBase>();
    KxPointArray& points = *project->GetPointArray();
    std::vector<std::int64_t> block;
    int mode = 0;
    // The index AddPoint returns for each point is kept in the order of kPoints; these four
    // indices form the head of the block that Setup reads.
    for (const KxNetTestPoint& p : kPoints)
        block.push_back(points.AddPoint(p.name, 3, p.east, p.north, 0, nullptr, nullptr, -1, &mode, 1));
    auto* geo = dynamic_cast<KxGeoFacade*>(project->GetGeo(1));
    ASSERT_NE(geo, nullptr);
    // A sights B, C and D, and D sights B, C and A, so the distance between A and D is observed
    // from both ends.
    geo->ReplaceObsStation(-1, KxNetTestStation(kPoints, 0, {1, 2, 3}), -1, 0);
    geo->ReplaceObsStation(-1, KxNetTestStation(kPoints, 3, {1, 2, 0}), -1, 0);
    // The indices of A and B are copied out of the block before the insert below, which may move
    // its storage.
    const std::int64_t tail[] = {2, block[0], block[1], 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0};
    block.insert(block.end(), std::begin(tail), std::end(tail));
    auto* facade = dynamic_cast<KxNetFacade*>(project->GetNet(1));
    ASSERT_NE(facade, nullptr);
    KxRecordingFeedback feedback;
    ASSERT_EQ(facade->Setup(KxNetwork::kPlan, block, 4, 0, feedback, 0, 0, 1), 1)
        << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(project->GetShowOfItem(17), 1);
    ASSERT_EQ(project->CanUndo(), 1);
    EXPECT_EQ(facade->GetModified(), 1);
    // The count is kept as a number because undoing the set-up takes the network away; a reference
    // to the network would not outlive that step.
    const std::int64_t records = facade->GetNetwork()->GetObsCount();

    double distance = 0;
    ASSERT_EQ(facade->GetHzDist(QStringLiteral("A"), QStringLiteral("D"), &distance, 1, nullptr, nullptr, 3, 0), 1);
    EXPECT_NEAR(distance, std::hypot(100.0, 100.0), 1e-9) << "both directions pooled";
    // The factor 1.001 turns 141.421 m into about 141.563 m, a step of 0.141 m that the tolerance
    // of 1e-9 cannot hide.
    ASSERT_EQ(facade->ScaleDistances(1.001, 0.0, 1, 1), 1);
    ASSERT_EQ(facade->GetHzDist(QStringLiteral("A"), QStringLiteral("D"), &distance, 1, nullptr, nullptr, 3, 0), 1);
    EXPECT_NEAR(distance, 1.001 * std::hypot(100.0, 100.0), 1e-9);

    // Undo runs backwards: the scaling goes first and the network stays, then the second call
    // takes the set-up itself.
    project->Undo();
    ASSERT_EQ(facade->GetHzDist(QStringLiteral("A"), QStringLiteral("D"), &distance, 1, nullptr, nullptr, 3, 0), 1);
    EXPECT_NEAR(distance, std::hypot(100.0, 100.0), 1e-9) << "the scaling undone";
    project->Undo();
    EXPECT_EQ(facade->GetNetwork(), nullptr) << "the set-up undone";
    EXPECT_EQ(points.NetSubset().GetCount(), 0);
    EXPECT_EQ(facade->GetModified(), 0);

    // Redo runs forwards, so the set-up has to return with its observations before the scaling has
    // anything to act on.
    project->Redo();
    ASSERT_NE(facade->GetNetwork(), nullptr);
    EXPECT_EQ(facade->GetNetwork()->GetObsCount(), records);
    EXPECT_EQ(facade->GetModified(), 1);
    project->Redo();
    ASSERT_EQ(facade->GetHzDist(QStringLiteral("A"), QStringLiteral("D"), &distance, 1, nullptr, nullptr, 3, 0), 1);
    EXPECT_NEAR(distance, 1.001 * std::hypot(100.0, 100.0), 1e-9) << "the scaling redone";
    project.reset();
}
} // namespace kxnetprojectfacadetest

namespace kxnetprojectfacadetest
{
// The argument of GetNet decides: 0 only asks for an existing facade, 1 makes one if there is none
// and otherwise returns the same object.
TEST(KxNetProjectFacadeTest, AProjectMakesOneNetworkFacadeAndFreesItWithItsContents)
{
    KxNetRegisterComputationResources();
    auto project = std::make_unique<KxCoorBase>();
    EXPECT_EQ(project->GetNet(0), nullptr) << "none made without asking";
    KxNet* made = project->GetNet(1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(project->GetNet(1), made);
    auto* facade = dynamic_cast<KxNetFacade*>(made);
    ASSERT_NE(facade, nullptr);
    KxRecordingFeedback feedback;
    ASSERT_EQ(facade->LoadFile(ortelatest::LibraryDataPath(QStringLiteral("Kx_Net"), QStringLiteral("netfile/plan.N")),
                               KxNetwork::kPlan, feedback),
              1);
    // The subset must hold points here, or the count of 0 checked at the end would prove nothing.
    ASSERT_GT(project->GetPointArray()->NetSubset().GetCount(), 1);
    // From here on the pointers made and facade must not be followed; the test asks the project
    // again instead.
    project->DeleteContents();
    EXPECT_EQ(project->GetNet(0), nullptr);
    EXPECT_EQ(project->GetPointArray()->NetSubset().GetCount(), 0);
}
} // namespace kxnetprojectfacadetest
