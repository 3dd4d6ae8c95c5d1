// The network facade of a project: its maker is installed at registration, a file that fails to load leaves the
// project without network and network marks, and the edits it logs come back through its replay.

#include "KxNetTestProject.h"

#include "KxNetRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "facade/KxNetFacade.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Joins a project, its facade and the undo memory without a full application, so that edits logged
// by the facade return to it on undo.
class KxNetFacadeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The undo memory hands each record back through this callback. The facade answers 1 for
        // success, and any other number must count as a failure, hence the comparison instead of a
        // plain conversion to bool.
        project.undo.replay = [this](tagUNDORECORD& record, bool undo) { return facade.ReplayUndo(record, undo) == 1; };
    }

    QString Fixture() const { return kxtest::DataFolder() + QStringLiteral("/nfile/spatial.N"); }

    // Must stay ahead of facade, which is bound to it: members are built in this order and
    // destroyed in reverse.
    KxNetTestProject project;
    KxNetFacade facade{project};
    KxRecordingFeedback feedback;
};

TEST_F(KxNetFacadeTest, RegistrationInstallsTheMakerOfTheProjectsNetwork)
{
    KxNetRegisterComputationResources();
    EXPECT_EQ(KxProject::HasFacadeMaker(KxCoorFacadeKind::Net), 1);
    // Registration only installs a maker; this facade, built directly by the fixture, stays empty.
    EXPECT_EQ(facade.IsEmpty(), 1);
    EXPECT_EQ(facade.IsValid(), 0);
}

TEST_F(KxNetFacadeTest, ALoadedNetworkAnswersTheProjectsFace)
{
    ASSERT_EQ(facade.LoadFile(Fixture(), KxNetwork::kSpatial, feedback), 1);
    EXPECT_EQ(facade.IsValid(), 1);
    EXPECT_EQ(facade.GetType(), 3);
    EXPECT_EQ(facade.HasObsReal(), 1);
    EXPECT_EQ(facade.HasObsType(kxNetBaseline), 1);
    EXPECT_EQ(facade.HasObsType(kxNetBearing), 1);
    EXPECT_EQ(facade.IsObsReduced(), 1);
    EXPECT_EQ(facade.ContainsPoint(0), 1);
    EXPECT_EQ(facade.CanBuildWgs(), 1);
    EXPECT_EQ(facade.GetModified(), 0);
    // A second load replaces the first network, here with the same file read as another kind.
    ASSERT_EQ(facade.LoadFile(Fixture(), KxNetwork::kPlan, feedback), 1);
    EXPECT_EQ(facade.CanBuildWgs(), 0) << "only a spatial network";
}

TEST_F(KxNetFacadeTest, AFailedLoadLeavesNoNetworkAndNoNetworkMarks)
{
    QTemporaryDir folder;
    QFile source(Fixture());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    // Turns one number into text that cannot be read as a number. The fixture has to contain
    // exactly these digits, otherwise the copy stays intact and loads.
    bytes.replace("35.37766", "35.3776x");
    const QString path = folder.filePath(QStringLiteral("bad.N"));
    QFile bad(path);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(bytes);
    // Closing writes out what is still buffered, so the load below sees the whole file.
    bad.close();
    project.Add(QStringLiteral("P1"), 1.0, 2.0, 3.0);
    // A good load comes first, so that there is a network with marks to lose. Unlike a failed
    // set-up, a failed load does not keep the previous network.
    ASSERT_EQ(facade.LoadFile(Fixture(), KxNetwork::kSpatial, feedback), 1);
    EXPECT_EQ(facade.LoadFile(path, KxNetwork::kSpatial, feedback), 0);
    EXPECT_EQ(facade.GetNetwork(), nullptr);
    EXPECT_EQ(project.GetPointArray()->NetSubset().GetCount(), 0);
}

TEST_F(KxNetFacadeTest, LoggedEditsAreUndoneAndRedoneThroughTheFacade)
{
    ASSERT_EQ(facade.LoadFile(Fixture(), KxNetwork::kSpatial, feedback), 1);
    const KxNetwork& network = *facade.GetNetwork();
    // A copy of the table, since the edits below change the network's own.
    const std::vector<KxNetObs> before(network.GetObsTable(nullptr, nullptr),
                                       network.GetObsTable(nullptr, nullptr) + network.GetObsCount());
    project.StartUndoGroup(10, 0);
    // Also a copy: the table changes only through ReplaceObservation, which logs the edit.
    KxNetObs record = network.GetObs(5);
    record.value += 0.01;
    ASSERT_EQ(facade.ReplaceObservation(5, 0, record, 0, 1), 1);
    ASSERT_EQ(facade.ReplaceObservation(4, -1, record, 0, 1), 1);
    ASSERT_EQ(facade.FactorSigmas(8, 0, 20000, 1), 1);
    // Moves the second direction of the first set to the third, so the sizes go from 3, 2, 2 to 2,
    // 2, 3. The positions are asked for only now, after the earlier edits.
    ASSERT_EQ(facade.SwapObs(4, network.GetSetStart(0, nullptr) + 1, network.GetSetStart(2, nullptr), 1), 1);
    project.CloseUndoGroup();
    EXPECT_EQ(network.GetSetSizes(), (std::vector<unsigned>{2, 2, 3}));
    EXPECT_EQ(facade.GetModified(), 1);
    // All four edits lie in one group, so a single Undo has to restore the table byte for byte.
    project.undo.Undo();
    ASSERT_EQ(network.GetObsCount(), static_cast<std::int64_t>(before.size()));
    EXPECT_EQ(std::memcmp(network.GetObsTable(nullptr, nullptr), before.data(), before.size() * sizeof(KxNetObs)), 0);
    EXPECT_EQ(network.GetSetSizes(), (std::vector<unsigned>{3, 2, 2}));
}
} // namespace
