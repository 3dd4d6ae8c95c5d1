// The network facade's set-up, planning and edits: a set-up is one undo record that undo and redo replay, a failed
// one leaves everything as it was, a planned network keeps the old network's control accuracies, and the standard
// errors, distances and network points change as their rules say.

#include "KxNetFacadeFixture.h"
#include "KxNetTestNetworks.h"

#include "api/KxGeo.h"
#include "framework/KxUndoMemory.h"
#include "network/KxDesignStation.h"
#include "points/KxPointArray.h"
#include "rules/KxNetWeightRule.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace kxnetfacadesetuptest
{
/// Hands over fixed horizontal distances between the network points and counts its loads.
class DistanceGeo : public KxGeo
{
public:
    // Positions in these records count from 1 within the set-up's own point list, so a 3 means C
    // for Block({0, 1, 2}) but D for Block({0, 1, 3}).
    std::vector<KxNetObs> records;
    int loads = 0;
    // While set, a load of whatever kind answers -1 and leaves the table as it came; a test can
    // switch it on after a first set-up has worked.
    bool failing = false;

    std::int64_t LoadNetObs(unsigned kind, std::vector<KxNetObs>& table, std::vector<unsigned>&,
                            const KxNetObsLoad&, KxFeedback&) override
    {
        // Counted ahead of the checks below, so failed loads and loads of other kinds count too;
        // an unchanged number proves that no load was tried.
        ++loads;
        // A kind without records is an empty result (0), not a failure (-1).
        if (failing || kind != kxNetDistance)
            return failing ? -1 : 0;
        // Appended, so what the caller already gathered in the table stays in front.
        table.insert(table.end(), records.begin(), records.end());
        return static_cast<std::int64_t>(records.size());
    }
};

// A copy of the raw observation table, which outlives the network and shows a change in even the
// last bit of a value. An empty table skips memcpy, whose pointers may not be null even for a
// length of 0.
std::vector<unsigned char> Bytes(const KxNetwork& network)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(network.GetObsCount()) * sizeof(KxNetObs));
    if (!bytes.empty()) std::memcpy(bytes.data(), network.GetObsTable(nullptr, nullptr), bytes.size());
    return bytes;
}

/// A (0, 0), B (300, 400), C (600, 0), D (0, 800); a plan block over A, B, C with A as control point (3 mm, 4 mm).
class KxNetFacadeSetupTest : public KxNetFacadeFixture
{
protected:
    void SetUp() override
    {
        KxNetFacadeFixture::SetUp();
        project.geo = &geo;
        points = AddPoints({{"A", 0, 0, 10}, {"B", 300, 400, 11}, {"C", 600, 0, 12}, {"D", 0, 800, 13}});
        // Each distance lies 1 or 2 mm off the one its coordinates give (A-B and B-C 500 m, A-C
        // 600 m), so a loaded value can be told from a computed one.
        geo.records = {{kxNetDistance, 0, 1, 2, 500.001, 0.003},
                       {kxNetDistance, 0, 2, 3, 499.998, 0.003},
                       {kxNetDistance, 0, 1, 3, 600.002, 0.003}};
    }
    // Builds the number block that Setup takes: the ids of the chosen points, then a fixed tail.
    // Setup writes into the block, so each call in these tests gets a fresh one.
    std::vector<std::int64_t> Block(std::initializer_list<std::size_t> net) const
    {
        std::vector<std::int64_t> block;
        for (const std::size_t k : net)
            block.push_back(points[k]);
        // With three points the tail starts at index 3: one control point, its id at 4, its
        // accuracies in micrometres at 5 and 6 (3000 is 3 mm), and at 8 the -1 that asks for all
        // distances and that Setup overwrites with the count loaded. With another number of points
        // these places shift.
        const std::int64_t tail[] = {1, points[0], 3000, 4000, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0};
        block.insert(block.end(), std::begin(tail), std::end(tail));
        return block;
    }
    DistanceGeo geo;
    std::vector<std::int64_t> points;
};

TEST_F(KxNetFacadeSetupTest, ASetupIsOneUndoRecordThatUndoDiscardsAndRedoBuildsAgain)
{
    std::vector<std::int64_t> block = Block({0, 1, 2});
    ASSERT_EQ(facade.Setup(KxNetwork::kPlan, block, 3, 0, feedback, 0, 0, 1), 1);
    ASSERT_EQ(facade.IsValid(), 1);
    EXPECT_EQ(block[8], 3) << "the count loaded written back";
    EXPECT_EQ(project.shown, 1) << "the network display switched on";
    EXPECT_EQ(project.viewLocks, (QList<int>{1, 0})) << "the views drew nothing while the set-up ran";
    // Taken before the undo, which discards the network.
    const std::vector<unsigned char> built = Bytes(*facade.GetNetwork());
    ASSERT_EQ(project.undo.GetCount(), 1);
    EXPECT_EQ(project.undo.GetRecord(0)->nType, 40u);
    EXPECT_EQ(facade.GetModified(), 1);

    // One step must take back the network, the points' network marks and the modified state
    // together.
    project.undo.Undo();
    EXPECT_EQ(facade.GetNetwork(), nullptr);
    EXPECT_EQ(project.GetPointArray()->NetSubset().GetCount(), 0);
    EXPECT_EQ(facade.GetModified(), 0) << "back where the project was saved";

    // Redo runs the set-up again and so asks geo a second time; the bytes can only match because
    // geo.records has not changed in between.
    project.undo.Redo();
    ASSERT_NE(facade.GetNetwork(), nullptr);
    EXPECT_EQ(Bytes(*facade.GetNetwork()), built);
    EXPECT_EQ(geo.loads, 2) << "the block as first given (all distances), not the count written back";
    EXPECT_EQ(project.GetPointArray()->NetSubset().GetCount(), 3);
}

TEST_F(KxNetFacadeSetupTest, AFailedSetupLeavesThePreviousNetworkItsMarksAndTheUndoMemoryAsTheyWere)
{
    std::vector<std::int64_t> block = Block({0, 1, 2});
    ASSERT_EQ(facade.Setup(KxNetwork::kPlan, block, 3, 0, feedback, 0, 0, 1), 1);
    project.StartUndoGroup(1, 0);
    // A factor of 20000 doubles the standard errors, so the network no longer equals what a fresh
    // set-up would build, and a silent rebuild would show in the byte comparison.
    ASSERT_EQ(facade.FactorSigmas(3, 0, 20000, 1), 1);
    project.CloseUndoGroup();
    // The pointer proves that the same object survives, the bytes that its content does; either
    // check alone would miss a case.
    const KxNetwork* before = facade.GetNetwork();
    const std::vector<unsigned char> bytes = Bytes(*before);

    geo.failing = true;
    // D takes C's place, so the marks tell the two networks apart: C must still be marked and D
    // must not.
    std::vector<std::int64_t> other = Block({0, 1, 3});
    EXPECT_EQ(facade.Setup(KxNetwork::kPlan, other, 3, 0, feedback, 0, 0, 1), 0);
    EXPECT_EQ(facade.GetNetwork(), before);
    EXPECT_EQ(Bytes(*facade.GetNetwork()), bytes);
    EXPECT_EQ(facade.ContainsPoint(points[2]), 1);
    EXPECT_EQ(facade.ContainsPoint(points[3]), 0) << "the failed attempt's point lost its mark again";
    // Network indexes count from 0, unlike the positions in the observation records, where C is 3.
    EXPECT_EQ(facade.GetNetwork()->GetNetIndex(QStringLiteral("C")), 2);
    // The first set-up and the factor; the failed set-up adds no record.
    EXPECT_EQ(project.undo.GetCount(), 2);
}

TEST_F(KxNetFacadeSetupTest, ASetupThatAsksFirstKeepsTheNetworkWhenTheNoticeIsClosed)
{
    std::vector<std::int64_t> block = Block({0, 1, 2});
    ASSERT_EQ(facade.Setup(KxNetwork::kPlan, block, 3, 0, feedback, 0), 1);
    std::vector<std::int64_t> again = Block({0, 1, 2});
    // A recorder of its own, so the question count covers this call alone. No answer is queued,
    // which stands for closing the notice.
    KxRecordingFeedback asked;
    // The 1 in seventh place makes Setup ask before it replaces a network; the other set-ups pass
    // 0 or leave it out and run without a question.
    EXPECT_EQ(facade.Setup(KxNetwork::kPlan, again, 3, 0, asked, 0, 1, 1), 0);
    // Still the first set-up's load: the question comes before anything is read.
    EXPECT_EQ(geo.loads, 1);
    ASSERT_EQ(asked.Questions().size(), 1);
    EXPECT_TRUE(asked.Messages().at(0).contains(QStringLiteral("muss entfernt werden")));
    EXPECT_TRUE(asked.Questions().at(0).question.Formatted().contains(QStringLiteral("gespeichert werden?")));
    EXPECT_EQ(facade.IsValid(), 1);
}

// A target with the two standard errors these plans use. A standard error of 0 means that the
// observation is not planned.
KxDesignTarget Target(std::int64_t point, double distance, double direction)
{
    KxDesignTarget t;
    t.point = point;
    t.sigmas[KxDesignTarget::kDistance] = distance;
    t.sigmas[KxDesignTarget::kDirection] = direction;
    return t;
}

TEST_F(KxNetFacadeSetupTest, APlannedNetworkKeepsTheControlAccuraciesAndPairsOfItsPointsAfterAsking)
{
    // The old network has A, B and D with control records for A and D, while the design below uses
    // A, B and C; only A's control can therefore carry over.
    MakeNetwork(KxNetwork::kPlan, {points[0], points[1], points[3]},
                {{kxNetFixed, 0, 1, 1, 0.0, 0.0015}, {kxNetFixed, 0, 3, 2, 0.0, 0.0025},
                 {kxNetDistance, 0, 1, 2, 500.0, 0.003}, {kxNetDistance, 0, 1, 3, 800.0, 0.003}});
    facade.GetNetwork()->AddDistancePair(1, 2, 3);
    const std::vector<KxDesignStation> design = {
        {points[0], {Target(points[1], 0.002, 0.0005), Target(points[2], 0.002, 0.0005)}},
        {points[2], {Target(points[1], 0.004, 0.0)}}};

    // Answers are queued before the call that asks: -2 cancels, 1 further down lets the plan
    // replace the observed network.
    feedback.AnswerNext(-2);
    const KxNetwork* observed = facade.GetNetwork();
    EXPECT_EQ(facade.CreatePlan(KxNetwork::kPlan, design, QStringLiteral("Plan"), feedback), 0);
    EXPECT_EQ(facade.GetNetwork(), observed) << "cancelled: the observed network stays";
    EXPECT_EQ(facade.HasObsReal(), 1);

    feedback.AnswerNext(1);
    ASSERT_EQ(facade.CreatePlan(KxNetwork::kPlan, design, QStringLiteral("Plan"), feedback), 1);
    const KxNetwork& plan = *facade.GetNetwork();
    EXPECT_EQ(facade.HasObsReal(), 0);
    EXPECT_EQ(facade.GetModified(), 1);
    EXPECT_EQ(plan.GetNetPointCount(), 3) << "A, B and C";
    ASSERT_EQ(plan.GetCount(3), 1) << "D's control is not in the plan";
    EXPECT_EQ(plan.GetObs(0).from, 1);
    EXPECT_DOUBLE_EQ(plan.GetObs(0).sigma, 0.0015) << "through 1500 micrometres";
    std::int64_t distances = 0;
    // Returns the index of the first distance and hands the count back through the pointer. The
    // distances follow the design's order, A-B, A-C, C-B, so first + 2 is the one planned with
    // 0.004.
    const std::int64_t first = plan.GetObsBlock(kxNetDistance, &distances);
    ASSERT_EQ(distances, 3);
    EXPECT_NEAR(plan.GetObs(first).value, 500.0, 1e-9) << "A-B from the coordinates";
    EXPECT_EQ(plan.GetObs(first + 2).sigma, 0.004);
    // One set with A's two directions; C's only target has a direction error of 0 and opens no
    // set.
    EXPECT_EQ(plan.GetSetSizes(), (std::vector<unsigned>{2}));
    EXPECT_EQ(plan.GetDistancePairCount(), 1);
    std::int64_t count = 0;
    EXPECT_NE(facade.GetPlannedObs(&count, nullptr), nullptr);
    EXPECT_EQ(count, plan.GetObsCount());
}

// A factor counts in ten-thousandths, and a negative one divides: from 0.004, 5000 gives 0.004 *
// 0.5 = 0.002, -5000 gives 0.004 / 0.5 = 0.008 and 20000 gives 0.004 * 2 = 0.008.
struct FactorCase
{
    int factor;
    double group1;
};

TEST_F(KxNetFacadeSetupTest, SigmaFactorsScaleTheKindAndGroupOnlyAndUndoTakesThemBack)
{
    for (const FactorCase c : {FactorCase{5000, 0.002}, FactorCase{-5000, 0.008}, FactorCase{20000, 0.008}}) {
        // Built anew for each case, so every factor starts from 0.004.
        MakeNetwork(KxNetwork::kPlan, {points[0], points[1], points[2]},
                    {{kxNetDistance, 1, 1, 2, 500.0, 0.004}, {kxNetDistance, 0, 2, 3, 500.0, 0.004},
                     {kxNetDirection, 1, 1, 2, 10.0, 0.004}, {kxNetDirection, 1, 1, 3, 20.0, 0.004}});
        // Empties the undo memory, so that the Undo below meets this case's edit alone.
        project.undo.Free();
        project.StartUndoGroup(1, 0);
        ASSERT_EQ(facade.FactorSigmas(kxNetDistance, 1, c.factor, 1), 1);
        project.CloseUndoGroup();
        // The reference stays good through the Undo below, because the edit is taken back within
        // the same network.
        const KxNetwork& network = *facade.GetNetwork();
        EXPECT_DOUBLE_EQ(network.GetObs(0).sigma, c.group1) << c.factor;
        EXPECT_EQ(network.GetObs(1).sigma, 0.004) << "another group";
        EXPECT_EQ(network.GetObs(2).sigma, 0.004) << "another kind";
        project.undo.Undo();
        EXPECT_DOUBLE_EQ(network.GetObs(0).sigma, 0.004) << c.factor;
    }
}

TEST_F(KxNetFacadeSetupTest, DistancesAreScaledAsOneUndoRecord)
{
    MakeNetwork(KxNetwork::kPlan, {points[0], points[1], points[2]},
                {{kxNetDistance, 0, 1, 2, 500.0, 0.003}, {kxNetDistance, 0, 2, 3, 400.0, 0.003}});
    project.StartUndoGroup(1, 0);
    ASSERT_EQ(facade.ScaleDistances(1.0001, 0.01, 1, 1), 1);
    project.CloseUndoGroup();
    const KxNetwork& network = *facade.GetNetwork();
    // Scale first, then constant: 500 * 1.0001 + 0.01 = 500.06, and likewise 400 * 1.0001 + 0.01 =
    // 400.05.
    EXPECT_NEAR(network.GetObs(0).value, 500.06, 1e-9);
    EXPECT_NEAR(network.GetObs(1).value, 400.05, 1e-9);
    ASSERT_EQ(project.undo.GetCount(), 1);
    EXPECT_EQ(project.undo.GetRecord(0)->nType, 45u);
    project.undo.Undo();
    EXPECT_NEAR(network.GetObs(0).value, 500.0, 1e-9);
    project.undo.Redo();
    EXPECT_NEAR(network.GetObs(1).value, 400.05, 1e-9);
    EXPECT_EQ(facade.ScaleDistances(0.0, 0.0, 1, 1), 0) << "a scale of 0 changes nothing";
}

TEST_F(KxNetFacadeSetupTest, AScalingListsEachDistanceWithItsStationNamedOnce)
{
    MakeNetwork(KxNetwork::kPlan, {points[0], points[1], points[2]},
                {{kxNetDistance, 0, 1, 2, 500.0, 0.003}, {kxNetDistance, 0, 1, 3, 600.0, 0.003},
                 {kxNetDistance, 0, 2, 3, 400.0, 0.003}});
    kxnettest::ListRecorder reports;
    // With 0, 0 after the constant the 0.5 is taken off (500 becomes 499.5), whereas the 1, 1 of
    // the previous test added it.
    ASSERT_EQ(facade.ScaleDistances(1.0, 0.5, 0, 0, &reports), 1);
    ASSERT_EQ(reports.rows.size(), 1);
    // All distances share one row. $NAMES holds the station only where it changes and is empty for
    // A's second distance, while $NAME1 repeats it each time.
    EXPECT_EQ(reports.rows.at(0),
              QStringLiteral("Network.ScaleDistances: SCALE=1.000000 CONST=0.500000 PPM=0.000000 "
                             "$NAMES=A $NAME1=A $NAME2=B DIST1=500.000000 DIST2=499.500000 "
                             "$NAMES= $NAME1=A $NAME2=C DIST1=600.000000 DIST2=599.500000 "
                             "$NAMES=B $NAME1=B $NAME2=C DIST1=400.000000 DIST2=399.500000"));
}

TEST_F(KxNetFacadeSetupTest, ASwapDiscardsTheResultsThatReferToTheRecordsByPosition)
{
    MakeNetwork(KxNetwork::kPlan, {points[0], points[1], points[2]},
                {{kxNetDistance, 0, 1, 2, 500.0, 0.003}, {kxNetDistance, 0, 2, 3, 400.0, 0.003}});
    // Sets the state by hand, which is enough for the network to count as having results; no
    // adjustment runs.
    facade.GetNetwork()->SetState(KxNetwork::kAdjusted);
    ASSERT_EQ(facade.IsValidResult(), 1);
    ASSERT_EQ(facade.SwapObs(kxNetDistance, 0, 1, 0), 1);
    EXPECT_EQ(facade.IsValidResult(), 0);
    // The state drops back to ready, so the network itself stays usable.
    EXPECT_EQ(facade.GetNetwork()->GetState(), KxNetwork::kReady);
}

TEST_F(KxNetFacadeSetupTest, PointsJoinAndLeaveTheNetworkAsTheirRulesSay)
{
    // Without a network the answer is -1, distinct from the 0 of a refused edit.
    EXPECT_EQ(facade.RemovePoint(points[0], 1), -1) << "no network";
    MakeNetwork(KxNetwork::kPlan, {points[0], points[1], points[2]},
                {{kxNetDistance, 0, 1, 2, 500.0, 0.003}, {kxNetDistance, 0, 2, 3, 400.0, 0.003}});
    EXPECT_EQ(facade.ConnectPoint(points[1], 1), 0) << "already a network point";
    EXPECT_EQ(project.undo.GetCount(), 0);
    // No undo group is opened here, yet the edit leaves a record of its own.
    ASSERT_EQ(facade.ConnectPoint(points[3], 1), 1);
    EXPECT_EQ(facade.ContainsPoint(points[3]), 1);
    ASSERT_EQ(project.undo.GetCount(), 1);
    EXPECT_EQ(project.undo.GetRecord(0)->nType, 42u);

    ASSERT_EQ(facade.RemovePoint(points[0], 1), 1);
    EXPECT_EQ(facade.ContainsPoint(points[0]), 0);
    EXPECT_EQ(facade.GetNetwork()->GetObsCount(), 1) << "A's distance went with it";
    project.undo.Undo();
    EXPECT_EQ(facade.ContainsPoint(points[0]), 1);
    EXPECT_EQ(facade.GetNetwork()->GetObsCount(), 2);
}

TEST_F(KxNetFacadeSetupTest, APointMayRemainWithTheCoordinatesItsNetworkKindNeeds)
{
    struct Case
    {
        unsigned kind;
        std::uint32_t validity;
        int remains;
    };
    // Validity is a set of bits: 4 is the height, 1 and 2 belong to the position. A vertical
    // network needs 4, a plan network is content with a single position bit, and a spatial one
    // needs 4 together with a position bit, so 6 passes while 3 and 4 fail.
    const Case cases[] = {{KxNetwork::kVertical, 4, 1}, {KxNetwork::kVertical, 3, 0}, {KxNetwork::kPlan, 3, 1},
                          {KxNetwork::kPlan, 4, 0},     {KxNetwork::kPlan, 1, 1},     {KxNetwork::kSpatial, 3, 0},
                          {KxNetwork::kSpatial, 4, 0},  {KxNetwork::kSpatial, 7, 1},  {KxNetwork::kSpatial, 6, 1}};
    for (const Case& c : cases) {
        MakeNetwork(c.kind, {points[0], points[1]}, {});
        EXPECT_EQ(facade.CanRemainPoint(c.validity), c.remains) << c.kind << " " << c.validity;
    }
}

TEST_F(KxNetFacadeSetupTest, TheProvisionalCoordinatesOfTheObservedPointsAreCheckedBeforeASetup)
{
    project.Add(QStringLiteral("H"), 0, 0, 55.0, 4); // a height only
    struct Case
    {
        const char* what;
        unsigned kind;
        QStringList observed;
        // Points the caller has already found unusable, handed in as a count.
        std::int64_t unusable;
        // The codes depend on the question. When some points are missing, 1 opens and -2 computes
        // coordinates first; when too few are usable, 1 computes first, -2 opens anyway and -3
        // cancels.
        std::int64_t answer; // 0: no question expected
        int opens;
        int coordinates;
        const char* message;
    };
    // X is unknown to the project and H has no position, so A, B, C, H, X in a plan network gives
    // 3 usable points, 1 not yet computed and 1 insufficient.
    const Case cases[] = {
        {"all usable", 2, {"A", "B", "C"}, 0, 0, 1, 0, nullptr},
        {"a height point in a vertical network", 1, {"A", "H"}, 0, 0, 1, 0, nullptr},
        {"missing and insufficient, already computed",
         2,
         {"A", "B", "C", "H", "X"},
         0,
         1,
         1,
         0,
         "nur 3 Punkte im Lagenetz nutzbar, da 1 Punkte noch nicht berechnet sind und 1 Punkte"},
        {"missing and insufficient, to be computed", 2, {"A", "B", "C", "H", "X"}, 0, -2, 0, 1, "nur 3 Punkte"},
        {"a refused category, the box closed", 1, {"A", "B", "H"}, 1, 2, 0, 0, "nur 2 Punkte"},
        {"too few, compute first", 3, {"A", "H", "X"}, 0, 1, 0, 1, "Von insgesamt 3 beobachteten Punkten hat keiner"},
        {"too few, open anyway", 3, {"A", "H", "X"}, 0, -2, 1, 0, "hat keiner brauchbare"},
        {"too few, cancelled", 3, {"A", "H", "X"}, 0, -3, 0, 0, "hat keiner brauchbare"},
        {"no network kind", 0, {"A", "B"}, 0, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback asked;
        if (c.answer) asked.AnswerNext(c.answer);
        // Starts at a value no case expects, so the check below also proves that the method sets
        // it each time, even when it refuses the network kind.
        int coordinates = -1;
        EXPECT_EQ(facade.CheckSetupPoints(c.kind, c.observed, c.unusable, coordinates, asked), c.opens) << c.what;
        EXPECT_EQ(coordinates, c.coordinates) << c.what;
        ASSERT_EQ(asked.Questions().size(), c.message ? 1 : 0) << c.what;
        if (c.message) {
            EXPECT_TRUE(asked.Messages().at(0).contains(QString::fromUtf8(c.message)))
                << c.what << ": " << asked.Messages().at(0).toStdString();
        }
    }
}

TEST(KxNetFacadeRuleTextTest, TheCombinationOfARulesPartsIsNamedByKindAndType)
{
    const QString sum = QStringLiteral("Die Std.abw. ist die Summe der einzelnen Anteile");
    const QString squares = QStringLiteral("Die Std.abw. ist die Wurzel aus der Quadratsumme der Anteile");
    EXPECT_EQ(KxNetFacade::GetAddErrorRule(9, 1), squares);
    EXPECT_EQ(KxNetFacade::GetAddErrorRule(9, 0), squares);
    EXPECT_EQ(KxNetFacade::GetAddErrorRule(3, 1), sum);
    EXPECT_EQ(KxNetFacade::GetAddErrorRule(4, 2), squares);
    // A kind and type without a text gives an empty string.
    EXPECT_EQ(KxNetFacade::GetAddErrorRule(6, 0), QString());
    // The one-line rule text is the weighting rule's; directions in the centring form the dialog stored.
    const double values[] = {4.0, 4.0, 0.0, 0.0};
    // Checked first, because two empty texts would pass the comparison below as well.
    EXPECT_FALSE(KxNetFacade::GetStdErrorRule(3, values, 1).isEmpty());
    EXPECT_EQ(KxNetFacade::GetStdErrorRule(3, values, 1), KxNetWeightRule::FormatRule(3, values, 1));
    // Kind 4 needs the extra -1 to select the centring form; kind 3 does without it.
    EXPECT_EQ(KxNetFacade::GetStdErrorRule(4, values, 1), KxNetWeightRule::FormatRule(4, values, 1, -1));
}
} // namespace kxnetfacadesetuptest
