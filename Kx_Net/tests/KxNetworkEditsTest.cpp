// The table edits of a network: each edit against its rules, undone to the same bytes and redone through the
// undo memory; the clean-up, the fixing of unobserved points and the counts.

#include "KxNetTestProject.h"

#include "app/KxCoreServices.h"
#include "network/KxNetwork.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{
// Point numbers in from and to count from 1 in the order given to SetNetPoints, so 1 is A. In a
// type 1 record, to holds a mark instead of a point, and a sigma of 0 there means a fixed
// coordinate.
KxNetObs NetObs(int type, int group, std::int64_t from, std::int64_t to, double value, double sigma)
{
    KxNetObs obs;
    obs.type = type;
    obs.group = group;
    obs.from = from;
    obs.to = to;
    obs.value = value;
    obs.sigma = sigma;
    return obs;
}

/// The table and set sizes as bytes, to compare states exactly.
std::vector<unsigned char> TableBytes(const KxNetwork& network)
{
    // Set sizes belong to the state because two tables can hold the same records and still divide
    // their directions differently. The point list is left out, so a test that changes it has to
    // check it separately.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(network.GetObsCount()) * sizeof(KxNetObs));
    if (!bytes.empty()) std::memcpy(bytes.data(), network.GetObsTable(nullptr, nullptr), bytes.size());
    for (unsigned size : network.GetSetSizes())
        bytes.push_back(static_cast<unsigned char>(size));
    return bytes;
}

/// Points A, B, C, D (network 1 to 4) and a plan network: two fixed coordinates of A, a weighted one of B, three
/// distances, a set of three directions at A and one of two at C, one azimuth.
class KxNetworkEditsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"A", "B", "C", "D"})
            indices.push_back(
                project.Add(QString::fromLatin1(name), 100.0 * static_cast<double>(indices.size()), 50.0, 10.0));
        network.SetNetPoints(indices.data(), 4);
        network.SetFeedback(&feedback);
        project.undo.replay = [this](tagUNDORECORD& record, bool undo) { return network.ReplayUndo(record, undo); };
        // The rows are appended in ascending type, so the record numbers used by the tests follow
        // from their position: controls 0 to 2, distances 3 to 5, directions 6 to 10, the azimuth
        // 11. Moving a row changes the numbers expected below.
        const KxNetObs rows[] = {
            NetObs(1, 0, 1, 1, 0, 0),         NetObs(1, 0, 1, 2, 0, 0),         NetObs(1, 0, 2, 1, 0, 0.01),
            NetObs(3, 0, 1, 2, 100.0, 0.002), NetObs(3, 1, 2, 3, 100.5, 0.002), NetObs(3, 0, 3, 4, 99.0, 0.003),
            NetObs(4, 0, 1, 2, 0.0, 0.0003),  NetObs(4, 0, 1, 3, 50.0, 0.0003), NetObs(4, 0, 1, 4, 80.0, 0.0003),
            NetObs(4, 0, 3, 1, 10.0, 0.0005), NetObs(4, 0, 3, 4, 90.0, 0.0005), NetObs(5, 0, 2, 4, 120.0, 0.001),
        };
        std::int64_t set = 0;
        for (const KxNetObs& obs : rows) {
            // InsertObs takes a positive set number to open a set with this direction, the negated
            // number to append to that set, and 0 for other types. The five directions get 1, -1,
            // -1, 2, -2.
            std::int64_t setArg = 0;
            if (obs.type == 4) {
                // A direction opens a set when none exists yet or when the record before it has
                // another station. Record 9 stands at 3 after record 8 at 1, so it opens set 2.
                const bool opens =
                    network.GetSetCount() == 0 || network.GetObs(network.GetObsCount() - 1).from != obs.from;
                setArg = opens ? ++set : -set;
            }
            ASSERT_TRUE(network.InsertObs(network.GetObsCount(), obs, setArg, nullptr));
        }
        network.SetState(KxNetwork::kAdjusted);
    }

    KxNetTestProject project;
    KxNetwork network{project, KxNetwork::kPlan, KxCoreServices::Get()};
    KxRecordingFeedback feedback;
    std::vector<std::int64_t> indices;
};

TEST_F(KxNetworkEditsTest, BlocksStartAtTheSumOfTheCountsBeforeThemAndSetsPartitionTheDirections)
{
    std::int64_t count = 0;
    // Record positions count from 0. Type 4 starts at 3 controls + 3 distances = 6 and type 5 at 6
    // + 5 = 11; a type without records reports start 0 and count 0.
    EXPECT_EQ(network.GetObsBlock(1, &count), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(network.GetObsBlock(4, &count), 6);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(network.GetObsBlock(5, &count), 11);
    EXPECT_EQ(network.GetObsBlock(10, &count), 0);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(network.GetSetCount(), 2);
    std::int64_t size = 0;
    // Sets count from 0 here, though InsertObs numbers them from 1. The second starts at 6 + 3 =
    // 9, and a record that is no direction, such as the azimuth 11, gives -1.
    EXPECT_EQ(network.GetSetStart(1, &size), 9);
    EXPECT_EQ(size, 2);
    EXPECT_EQ(network.GetSetOfObs(8), 0);
    EXPECT_EQ(network.GetSetOfObs(9), 1);
    EXPECT_EQ(network.GetSetOfObs(11), -1);
    EXPECT_EQ(network.GetCount(2), 2);
    EXPECT_EQ(network.GetCount(3), 1);
    QString text;
    EXPECT_EQ(network.GetDatumKindText(text), 2);
    EXPECT_EQ(text, QStringLiteral("Gezwängt"));
    network.SetTemporaryMode(true, false);
    EXPECT_EQ(network.GetCount(2), 0) << "in temporary mode the network counts as free";
    EXPECT_TRUE(network.IsFreeNetwork());
    std::vector<std::int64_t> counts;
    // Index 0 is A. Its 7 records are 2 controls, 1 distance and 4 directions; the control of B
    // with mark 1 is not among them, as its to field names no point.
    EXPECT_EQ(network.CountObsOfPoint(0, counts), 7);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[4], 4) << "three directions from A and one to it";
}

TEST_F(KxNetworkEditsTest, ANetworkIsValidWithRecordsPointsAKindAndAState)
{
    EXPECT_TRUE(network.IsValid());
    EXPECT_EQ(network.GetTitle(), QStringLiteral("Lagenetz (Muster)"));
    EXPECT_EQ(network.GetNetIndex(QStringLiteral("C")), 2);
    EXPECT_EQ(network.GetNetIndex(QStringLiteral("X")), -1);
    char16_t name[17];
    EXPECT_EQ(network.CopyNetPointName(2, name), indices[2]);
    EXPECT_EQ(QString::fromUtf16(name), QStringLiteral("C").rightJustified(16));
    KxNetwork bare(project, KxNetwork::kNone, KxCoreServices::Get());
    EXPECT_FALSE(bare.IsValid());
    // Freeing the table takes the state back to kEmpty as well. Block queries must still work
    // then, giving start 0 and accepting null for an unwanted count.
    network.FreeObsTable();
    EXPECT_FALSE(network.IsValid());
    EXPECT_EQ(network.GetState(), KxNetwork::kEmpty);
    EXPECT_EQ(network.GetObsBlock(3, nullptr), 0);
}

TEST_F(KxNetworkEditsTest, TypesBelongToTheKindsThatUseThem)
{
    struct Case
    {
        int type;
        unsigned kind;
        bool uses;
    };
    const Case cases[] = {{8, 2, false}, {6, 3, true}, {6, 2, false}, {3, 1, false}, {3, 0, true},
                          {9, 3, true},  {1, 1, true}, {0, 3, false}, {10, 3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(network.IsObsTypeOfKind(c.type, c.kind), c.uses) << c.type << " in " << c.kind;
    EXPECT_EQ(network.GetObsTypeText(7, false), QStringLiteral("Höhenunterschied")) << "without levelled ones";
    EXPECT_EQ(network.GetObsTypeText(11, true), QStringLiteral("Basislinien (DZ)"));
    EXPECT_TRUE(network.GetObsTypeText(12, false).isEmpty());
}

/// One edit with its check of the edited table.
struct EditCase
{
    const char* name;
    std::function<void(KxNetwork&, KxUndoMemory*)> edit;
    std::function<void(const KxNetwork&)> check;
};

TEST_F(KxNetworkEditsTest, EveryEditFollowsItsRuleAndUndoRestoresTheTableByteForByte)
{
    const EditCase cases[] = {
        {"insert a distance",
         [](KxNetwork& n, KxUndoMemory* u) { n.InsertObs(4, NetObs(3, 0, 1, 4, 7.0, 0.01), 0, u); },
         [](const KxNetwork& n) {
             EXPECT_EQ(n.GetObs(4).to, 4);
             EXPECT_EQ(n.GetObsBlock(4, nullptr), 7);
         }},
        {"open a direction set",
         [](KxNetwork& n, KxUndoMemory* u) { n.InsertObs(11, NetObs(4, 0, 4, 1, 1.0, 0.001), 3, u); },
         [](const KxNetwork& n) {
             EXPECT_EQ(n.GetSetCount(), 3);
             EXPECT_EQ(n.GetSetSizes()[2], 1u);
         }},
        {"delete a set's last direction",
         [](KxNetwork& n, KxUndoMemory* u) {
             // The set argument mirrors InsertObs: -2 shrinks set 2 by one, and +2 goes with its
             // last direction and removes the set. Deleting from the back keeps position 9 valid;
             // the azimuth then moves from 11 to 9.
             n.DeleteObs(10, -2, u);
             n.DeleteObs(9, 2, u);
         },
         [](const KxNetwork& n) {
             EXPECT_EQ(n.GetSetCount(), 1);
             EXPECT_EQ(n.GetObs(9).type, 5);
         }},
        {"replace",
         [](KxNetwork& n, KxUndoMemory* u) {
             KxNetObs o = NetObs(3, 2, 3, 4, 98.0, 0.004);
             n.ReplaceObs(5, o, u, false);
         },
         [](const KxNetwork& n) { EXPECT_EQ(n.GetObs(5).group, 2); }},
        {"swap sets of sizes 3 and 2", [](KxNetwork& n, KxUndoMemory* u) { n.SwapObs(4, 7, 10, u); },
         [](const KxNetwork& n) {
             // Records 7 and 10 belong to different sets, so the sets change places whole. The set
             // at C takes positions 6 and 7 and the set at A follows from 8; the sizes have to
             // move along with the records.
             EXPECT_EQ(n.GetObs(6).from, 3);
             EXPECT_EQ(n.GetObs(7).to, 4);
             EXPECT_EQ(n.GetObs(8).from, 1);
             EXPECT_EQ(n.GetSetSizes()[0], 2u);
             EXPECT_EQ(n.GetSetSizes()[1], 3u);
         }},
        {"factor the distances of group 0", [](KxNetwork& n, KxUndoMemory* u) { n.FactorSigmas(3, 0, -20000, u); },
         [](const KxNetwork& n) {
             EXPECT_DOUBLE_EQ(n.GetObs(3).sigma, 0.001);
             EXPECT_DOUBLE_EQ(n.GetObs(4).sigma, 0.002);
         }},
        {"remove point C", [](KxNetwork& n, KxUndoMemory* u) { n.RemovePoint(3, u); },
         [](const KxNetwork& n) {
             // C is point 3, counted from 1. Its own set disappears with it, and D moves down from
             // 4 to 3, so no station above 3 may remain.
             EXPECT_EQ(n.GetNetPointCount(), 3);
             EXPECT_EQ(n.GetSetCount(), 1);
             for (std::int64_t i = 0; i < n.GetObsCount(); ++i)
                 EXPECT_LE(n.GetObs(i).from, 3) << i;
         }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> before = TableBytes(network);
        // One group makes a case a single undo step even where it makes several calls, as with the
        // two deletions. The undo that ends a case gives the next one the same table to start
        // from.
        ASSERT_EQ(project.StartUndoGroup(10, 0), 1);
        c.edit(network, &project.undo);
        project.CloseUndoGroup();
        c.check(network);
        EXPECT_EQ(network.GetState(), KxNetwork::kReady) << "an edit discards the results";
        const std::vector<unsigned char> edited = TableBytes(network);
        project.undo.Undo();
        EXPECT_EQ(TableBytes(network), before);
        // Checked apart from the bytes, which leave out the point list: undoing the removal of C
        // must bring back the fourth point.
        EXPECT_EQ(network.GetNetPointCount(), 4);
        project.undo.Redo();
        EXPECT_EQ(TableBytes(network), edited);
        project.undo.Undo();
        EXPECT_EQ(TableBytes(network), before);
    }
}

TEST_F(KxNetworkEditsTest, SortingOrdersBlocksAndSetsAndIsUndoneSwapBySwap)
{
    // The disorder is made without undo memory, so the single undo at the end takes back the sort
    // alone. The first swap leaves the distances as 3-4, 2-3, 1-2; the second puts the set of two
    // directions before the set of three.
    network.SwapObs(3, 3, 5, nullptr);
    network.SwapObs(4, 6, 9, nullptr);
    ASSERT_FALSE(network.IsSorted(3));
    ASSERT_FALSE(network.IsSorted(4));
    const std::vector<unsigned char> unsorted = TableBytes(network);
    project.StartUndoGroup(10, 0);
    network.SortObs(0, &project.undo);
    project.CloseUndoGroup();
    EXPECT_TRUE(network.IsSorted(3));
    EXPECT_TRUE(network.IsSorted(4));
    EXPECT_EQ(network.GetObs(3).from, 1);
    EXPECT_EQ(network.GetObs(6).from, 1);
    EXPECT_EQ(network.GetSetSizes()[0], 3u);
    project.undo.Undo();
    EXPECT_EQ(TableBytes(network), unsorted);
}

TEST_F(KxNetworkEditsTest, InsertingIntoAFullTableGrowsItByExactlyOneHundred)
{
    KxNetwork fresh(project, KxNetwork::kPlan, KxCoreServices::Get());
    // With room for two records, the first two insertions fill the table exactly and the third has
    // to enlarge it: 2 + 100 = 102.
    ASSERT_TRUE(fresh.AllocObsTable(2));
    ASSERT_TRUE(fresh.InsertObs(0, NetObs(5, 0, 2, 4, 5.0, 0.01), 0, nullptr));
    ASSERT_TRUE(fresh.InsertObs(0, NetObs(5, 0, 1, 4, 5.0, 0.01), 0, nullptr));
    EXPECT_EQ(fresh.GetCapacity(), 2);
    EXPECT_EQ(fresh.IsReduced(), 0);
    ASSERT_TRUE(fresh.InsertObs(0, NetObs(3, 0, 2, 3, 5.0, 0.01), 0, nullptr));
    EXPECT_EQ(fresh.GetCapacity(), 102);
    EXPECT_EQ(fresh.IsReduced(), 1) << "a horizontal distance marks the observations reduced";
}

TEST_F(KxNetworkEditsTest, FactorsAreTenThousandthsWithAFloorForAllButControlCoordinates)
{
    struct Case
    {
        int code;
        int group;
        int factor;
        std::int64_t record;
        double sigma;
    };
    // The rows build on each other, since the sigmas are not reset between them: record 4 goes
    // from 0.002 to 2e-7 and then to 2e-11, which is raised to 1e-7. For type 1 the second number
    // selects the mark, so record 2 becomes 0.0001 x 0.01 = 1e-6.
    const Case cases[] = {
        {3, 0, -20000, 3, 0.001}, // reciprocal of 2
        {3, 0, 5000, 3, 0.0005},  // 0.5 of the halved value
        {3, 1, 1, 4, 2e-7},       // 0.0001 x 0.002
        {3, 1, 1, 4, 1e-7},       // the floor
        {1, 1, 1, 2, 1e-6},       // mark 1: the weighted control of B, without floor
        {1, 1, 30000, 0, 0.0},    // fixed ones stay 0
    };
    for (const Case& c : cases) {
        network.FactorSigmas(c.code, c.group, c.factor, nullptr);
        EXPECT_NEAR(network.GetObs(c.record).sigma, c.sigma, 1e-15) << c.code << " " << c.factor;
    }
    // A negative sigma marks a deweighted observation. The factor works on its size and keeps the
    // sign, and the floor must not turn the value into a small positive one.
    KxNetObs deweighted = network.GetObs(5);
    deweighted.sigma = -0.003;
    network.ReplaceObs(5, deweighted, nullptr, false);
    network.FactorSigmas(3, 0, -20000, nullptr);
    EXPECT_DOUBLE_EQ(network.GetObs(5).sigma, -0.0015) << "a deweighted observation stays marked";
}

TEST_F(KxNetworkEditsTest, APointThatLeavesTakesItsPairsAndTheReferenceAlong)
{
    // The first pair names B, point 2, and goes with it. In the others the point numbers above 2
    // drop by one: 1-3 becomes 1-2 and 3-4 becomes 2-3, while the third argument comes back
    // unchanged.
    network.AddDistancePair(2, 4, 2);
    network.AddDistancePair(1, 3, 1);
    network.AddDistancePair(3, 4, 3);
    const double xyz[3] = {1.0, 2.0, 3.0};
    network.SetWgsReference(2, xyz);
    network.ShiftIndices(indices[1], 2, 0, nullptr);
    EXPECT_EQ(network.GetNetPointCount(), 3);
    ASSERT_EQ(network.GetDistancePairCount(), 2);
    std::int64_t station = 0, target = 0;
    EXPECT_EQ(network.GetDistancePair(1, &station, &target), 3u);
    EXPECT_EQ(station, 2);
    EXPECT_EQ(target, 3);
    EXPECT_EQ(network.GetWgsReference(nullptr), 0);
    EXPECT_EQ(network.GetObs(5).from, 2) << "the distance from C moved down to index 2";
    // The mark here is 2, the same number as the leaving point B, and must not be taken for a
    // point.
    EXPECT_EQ(network.GetObs(1).to, 2) << "the mark of a control coordinate stays";
}

TEST_F(KxNetworkEditsTest, CleanUpKeepsTheLastOfEachMarkAndDropsLoneDirections)
{
    // Positions shift with these steps: the added control takes 3, the distances move to 4 to 6,
    // the distance from B to B lands at 7, and the second set then fills 11 and 12. Deleting 12
    // leaves that set with one direction.
    network.InsertObs(3, NetObs(1, 0, 1, 1, 0, 0.02), 0, nullptr);
    network.InsertObs(7, NetObs(3, 0, 2, 2, 1.0, 0.0), 0, nullptr);
    network.DeleteObs(12, -2, nullptr);
    network.CleanObs(nullptr);
    std::int64_t count = 0;
    network.GetObsBlock(1, &count);
    // Four controls become three. The first one of A with mark 1 goes, so the record with mark 2
    // moves to position 0 and the later one, with sigma 0.02, is at 2.
    ASSERT_EQ(count, 3);
    EXPECT_DOUBLE_EQ(network.GetObs(2).sigma, 0.02) << "the later control of A, mark 1, survives";
    EXPECT_EQ(network.GetObs(0).to, 2);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_EQ(feedback.Notes().at(0), QStringLiteral("Network: Point A was fixed more than once with mark 1"));
    network.GetObsBlock(3, &count);
    EXPECT_EQ(count, 3) << "the distance on one point is gone";
    EXPECT_EQ(network.GetSetCount(), 1) << "the set left with one direction is gone";
    network.GetObsBlock(4, &count);
    EXPECT_EQ(count, 3);
}

TEST(KxNetworkFixTest, APointWithOnlyHeightDifferencesInASpatialNetworkGetsFixedPlanCoordinates)
{
    KxNetTestProject project;
    std::vector<std::int64_t> indices = {project.Add(QStringLiteral("H1"), 0, 0, 1),
                                         project.Add(QStringLiteral("H2"), 10, 0, 2)};
    KxNetwork network(project, KxNetwork::kSpatial, KxCoreServices::Get());
    KxRecordingFeedback feedback;
    network.SetFeedback(&feedback);
    network.SetNetPoints(indices.data(), 2);
    // The height difference and the control with mark 3 concern heights alone. Nothing determines
    // either point in plan, so marks 1 and 2 have to be added for both.
    network.InsertObs(0, NetObs(6, 0, 1, 2, 1.0, 0.001), 0, nullptr);
    network.InsertObs(0, NetObs(1, 0, 2, 3, 0.0, 0.004), 0, nullptr);
    network.FixUnobservedCoordinates(nullptr);
    std::int64_t count = 0;
    network.GetObsBlock(1, &count);
    // 2 points x 2 plan marks + the given height control = 5. By point and mark the order is 1-1,
    // 1-2, 2-1, 2-2, 2-3, so the given record ends up at position 4.
    ASSERT_EQ(count, 5);
    EXPECT_TRUE(network.IsSorted(1)) << "the fixed records take their places in the control block";
    EXPECT_EQ(network.GetObs(0).to, 1);
    EXPECT_EQ(network.GetObs(1).to, 2);
    EXPECT_EQ(network.GetObs(0).sigma, 0.0);
    EXPECT_EQ(network.GetObs(4).to, 3);
    ASSERT_EQ(feedback.Notes().size(), 3);
    EXPECT_EQ(feedback.Notes().at(0), QStringLiteral("Network: Point H1 was not observed horizontally. The "
                                                     "horizontal coordinates were therefore fixed."));
    EXPECT_EQ(feedback.Notes().at(2), QStringLiteral("Network: Undetermined network point coordinates were fixed."));
}
} // namespace

namespace
{
TEST_F(KxNetworkEditsTest, SetupSortsCleansAndWarnsOfANegativeRedundancy)
{
    network.SwapObs(3, 3, 5, nullptr);
    // The hook supplies the redundancy, so the warning can be tested without a table that really
    // lacks observations.
    network.SetRedundancyHook([] { return std::int64_t{-2}; });
    EXPECT_TRUE(network.Setup());
    EXPECT_TRUE(network.IsSorted(3));
    EXPECT_EQ(network.GetState(), KxNetwork::kReady);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().at(0).startsWith(
        QStringLiteral("Das Netz enthält nicht mehr als 12 Beobachtungen (Redundanz = -2).")));
    network.SetRedundancyHook([] { return std::int64_t{3}; });
    network.Setup();
    EXPECT_EQ(feedback.Messages().size(), 1) << "no warning for a positive redundancy";
}

TEST_F(KxNetworkEditsTest, ARecordIsTheSameWithinItsTypesTolerance)
{
    struct Case
    {
        std::int64_t n;
        double dValue;
        double dSigma;
        int group;
        bool same;
    };
    // The cases enclose the limits: a distance's value passes at 4e-5 and fails at 6e-5, while its
    // sigma and a direction's value pass at 4e-6 and fail at 6e-6. The group has no tolerance.
    const Case cases[] = {{3, 4e-5, 0.0, 0, true},  {3, 6e-5, 0.0, 0, false}, {3, 0.0, 4e-6, 0, true},
                          {3, 0.0, 6e-6, 0, false}, {3, 0.0, 0.0, 1, false},  {6, 4e-6, 0.0, 0, true},
                          {6, 6e-6, 0.0, 0, false}};
    for (const Case& c : cases) {
        KxNetObs record = network.GetObs(c.n);
        record.value += c.dValue;
        record.sigma += c.dSigma;
        record.group = c.group;
        EXPECT_EQ(network.IsSameObs(c.n, record), c.same) << c.n << " " << c.dValue << " " << c.dSigma;
    }
}

TEST_F(KxNetworkEditsTest, TemporaryChangesAreCountedAndTakenBackThroughTheUndoMemory)
{
    const std::vector<unsigned char> before = TableBytes(network);
    network.SetTemporaryMode(true, false);
    for (std::int64_t n : {3, 4}) {
        // A replacement is its own undo step here. With the factor as a third step, the memory
        // holds, from old to new: record 3, record 4, factor.
        project.StartUndoGroup(1, 0);
        KxNetObs record = network.GetObs(n);
        record.value += 1.0;
        network.ReplaceObs(n, record, &project.undo, false);
        project.CloseUndoGroup();
    }
    project.StartUndoGroup(1, 0);
    network.FactorSigmas(3, 0, 20000, &project.undo);
    project.CloseUndoGroup();
    EXPECT_EQ(network.GetTemporaryCount(), 2) << "factors are no temporary changes";
    network.AddEllipse(0, 0, 0.01, 0.005, 0, 3, -1);
    network.SetTemporaryMode(false, true);
    EXPECT_EQ(network.GetTemporaryCount(), 0);
    EXPECT_FALSE(network.IsTemporaryMode());
    EXPECT_EQ(network.GetEllipseCount(), 1) << "the lists are kept";
    // Two counted records run two undo steps, the factor's and the second replacement's; the first replacement
    // goes with the next step.
    EXPECT_NE(TableBytes(network), before);
    project.undo.Undo();
    EXPECT_EQ(TableBytes(network), before);
}
} // namespace

namespace kxnetworkeditstest
{
TEST_F(KxNetworkEditsTest, TenThousandInsertionsGrowTheTableAsTheyGo)
{
    // The table grows by a step at each full table; its storage must grow with the records, not with the steps.
    const std::int64_t before = network.GetObsCount();
    for (int k = 0; k < 10000; ++k)
        ASSERT_TRUE(
            network.InsertObs(network.GetObsCount(), NetObs(3, 0, 1 + k % 3, 2 + k % 3, 100.0 + k, 0.002), 0, nullptr))
            << k;
    EXPECT_EQ(network.GetObsCount(), before + 10000);
    EXPECT_GE(network.GetCapacity(), network.GetObsCount());
    // The bound catches growth that outruns the records: spare room stays under two steps, however
    // many steps were taken.
    EXPECT_LT(network.GetCapacity(), network.GetObsCount() + 2 * KxNetwork::kGrowth);
}
} // namespace kxnetworkeditstest
