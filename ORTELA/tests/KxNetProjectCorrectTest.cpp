// The deformation analysis' corrections in a real project: the network's corrections move the project's points as
// one temporary change, and taking the temporary changes back through the project's undo restores them. A network
// file loaded into a project leaves the project counting the points it added.

#include "OrtelaLibraryFixtures.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <array>
#include <gtest/gtest.h>

namespace kxnetprojectcorrecttest
{
std::array<double, 3> StoredAt(KxCoorBase& project, std::int64_t index)
{
    std::array<double, 3> at{};
    project.GetPointArray()->GetPoint(index, &at[0], &at[1], &at[2]);
    return at;
}
} // namespace kxnetprojectcorrecttest

TEST(KxNetProjectCorrectTest, CorrectionsAreOneTemporaryChangeThatTheUndoTakesBack)
{
    using kxnetprojectcorrecttest::StoredAt;
    auto project = std::make_unique<KxCoorBase>();
    auto* facade = dynamic_cast<KxNetFacade*>(project->GetNet(1));
    ASSERT_NE(facade, nullptr);
    KxRecordingFeedback feedback;
    ASSERT_EQ(facade->LoadFile(ortelatest::LibraryDataPath(QStringLiteral("Kx_Net"), QStringLiteral("nfile/spatial.N")),
                               KxNetwork::kSpatial, feedback),
              1);
    KxNetwork& network = *facade->GetNetwork();
    ASSERT_GT(project->GetPointArray()->GetCount(), 1);
    EXPECT_EQ(project->GetPointCount(), project->GetPointArray()->GetCount()) << "the loaded points are counted";
    const std::int64_t a = network.GetPointIndex(0);
    const std::int64_t b = network.GetPointIndex(1);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    const std::array<double, 3> atA = StoredAt(*project, a);
    const std::array<double, 3> atB = StoredAt(*project, b);
    network.SetTemporaryMode(true, false);
    const double east[] = {static_cast<double>(a), static_cast<double>(b), 0.05, -0.02};
    const double height[] = {static_cast<double>(a), 0.003};
    ASSERT_EQ(network.CorrectXValues(east, 2), 2);
    ASSERT_EQ(network.CorrectZValues(height, 1), 1);
    EXPECT_EQ(network.GetTemporaryCount(), 2);
    EXPECT_NEAR(StoredAt(*project, a)[0], atA[0] + 0.05, 1e-9);
    EXPECT_NEAR(StoredAt(*project, a)[2], atA[2] + 0.003, 1e-9);
    EXPECT_NEAR(StoredAt(*project, b)[0], atB[0] - 0.02, 1e-9);
    EXPECT_EQ(StoredAt(*project, b)[1], atB[1]);

    // The analysis keeps the project locked; taking back opens the lock meanwhile and restores it.
    project->LockEdit(1);
    network.UndoTemporaryChanges(false);
    EXPECT_EQ(project->IsLocked(), 1);
    EXPECT_EQ(network.GetTemporaryCount(), 0);
    EXPECT_EQ(StoredAt(*project, a), atA);
    EXPECT_EQ(StoredAt(*project, b), atB);
    network.SetTemporaryMode(false, false);
    project.reset();
}
