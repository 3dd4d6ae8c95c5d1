// The network's table edits in a real project: the project's undo memory sends their records back to the network
// (undo and redo give the tables exactly), and the records of inserted, deleted or replaced observations are
// released with the project.

#include "OrtelaLibraryFixtures.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{
std::vector<KxNetObs> NetUndoTable(const KxNetwork& network)
{
    const KxNetObs* table = network.GetObsTable(nullptr, nullptr);
    return {table, table + network.GetObsCount()};
}

bool NetUndoSameTable(const std::vector<KxNetObs>& a, const std::vector<KxNetObs>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(KxNetObs)) == 0;
}
} // namespace

TEST(KxNetProjectUndoTest, TheProjectsUndoReplaysTheNetworksEditsExactly)
{
    auto project = std::make_unique<KxCoorBase>();
    auto* facade = dynamic_cast<KxNetFacade*>(project->GetNet(1));
    ASSERT_NE(facade, nullptr);
    KxRecordingFeedback feedback;
    ASSERT_EQ(facade->LoadFile(ortelatest::LibraryDataPath(QStringLiteral("Kx_Net"), QStringLiteral("nfile/spatial.N")),
                               KxNetwork::kSpatial, feedback),
              1);
    const KxNetwork& network = *facade->GetNetwork();
    const std::vector<KxNetObs> loaded = NetUndoTable(network);

    ASSERT_EQ(project->StartUndoGroup(10, 0), 1);
    KxNetObs record = network.GetObs(5);
    record.value += 0.01;
    ASSERT_EQ(facade->ReplaceObservation(5, 0, record, 0, 1), 1);   // replaced
    ASSERT_EQ(facade->ReplaceObservation(4, -1, record, 0, 1), 1);  // deleted
    ASSERT_EQ(facade->FactorSigmas(8, 0, 20000, 1), 1);
    project->CloseUndoGroup();
    const std::vector<KxNetObs> edited = NetUndoTable(network);
    ASSERT_FALSE(NetUndoSameTable(edited, loaded));
    EXPECT_EQ(project->CanUndo(), 1);

    project->Undo();
    EXPECT_TRUE(NetUndoSameTable(NetUndoTable(network), loaded));
    project->Redo();
    EXPECT_TRUE(NetUndoSameTable(NetUndoTable(network), edited));
    project->Undo();
    EXPECT_TRUE(NetUndoSameTable(NetUndoTable(network), loaded));
    project.reset();  // the records of the observations go with the project (the leak check sees them)
}
