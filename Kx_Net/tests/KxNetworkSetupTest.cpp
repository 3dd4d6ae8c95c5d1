// The vertical and plan networks set up from a project through their set-up blocks: the control records from the
// block and the points' attributes, the kinds asked of the geodetic library (a scripted double handing over the
// records of data/netfile/make-network-files.py) with the block's words, the counts written back, and the
// adjustment of the set-up network against numpy.

#include "KxNetListFile.h"
#include "KxNetOracleRuns.h"
#include "KxNetTestProject.h"
#include "adjust/KxNetAdjustment.h"
#include "api/KxDatum.h"
#include "api/KxGeo.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxReportBox.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork1.h"
#include "network/KxNetwork2.h"
#include "network/KxNetwork3.h"
#include "objects/KxObjectType.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace kxnetworksetuptest
{
/// Hands over the scripted records of each kind and keeps what each load was asked with.
class ScriptedGeo : public KxGeo
{
public:
    // One kind's share of a load: the records to append to the network's table and, for
    // directions, the sizes of their sets. Both stay empty for a kind that was given no script.
    struct Script
    {
        std::vector<KxNetObs> records;
        std::vector<unsigned> sets;
    };
    // Looked up with operator[], so a kind without an entry gets an empty script and loads zero
    // records with success instead of failing.
    std::map<unsigned, Script> scripts;
    // Kept in the order of the calls, with a copy of the load's words, so a test can check the
    // sequence of kinds as well as what each was asked with. It grows until a test clears it.
    std::vector<std::pair<unsigned, KxNetObsLoad>> calls;
    // Zero makes no load fail, as none of the kinds asked for here has that number.
    unsigned failing = 0; ///< the kind whose load fails
    QString warning;      ///< written to the error file by every load, as a loader's warning

    // Appends to the table and the set sizes and leaves in place what earlier kinds put there. The
    // result is the number of records of this kind alone, or -1 on failure.
    std::int64_t LoadNetObs(unsigned kind, std::vector<KxNetObs>& table, std::vector<unsigned>& setSizes,
                            const KxNetObsLoad& load, KxFeedback&) override
    {
        // Recorded before the failure check, so a failing load is counted among the calls too.
        calls.emplace_back(kind, load);
        // Written ahead of the failure check: a load can warn and then fail, which the "failed"
        // case of the set-up report test relies on.
        if (!warning.isEmpty()) KxCoreServices::Get().GetReports(1)->WriteError(2, QStringLiteral("Geo"), warning);
        // Leaves before the table is touched, so a failed kind adds no records.
        if (kind == failing) return -1;
        const Script& script = scripts[kind];
        table.insert(table.end(), script.records.begin(), script.records.end());
        setSizes.insert(setSizes.end(), script.sets.begin(), script.sets.end());
        // The count of this kind, not the size of the table, since the set-up writes it back into
        // the selector word of the kind.
        return static_cast<std::int64_t>(script.records.size());
    }
};

// Puts a double into a 64-bit word of the set-up block by its bit pattern. A numeric cast would
// turn a parameter such as 0.3 into 0.
std::int64_t Bits(double value)
{
    return std::bit_cast<std::int64_t>(value);
}

class KxNetworkSetupTest : public ::testing::Test
{
protected:
    KxNetTestProject project;
    ScriptedGeo geo;
    KxRecordingFeedback feedback;
    KxObjectType type;
    // The store index of each network point, in the order of the oracle's points: stores[i]
    // belongs to the point that the records number i + 1.
    std::vector<std::int64_t> stores;

    void SetUp() override
    {
        // The project keeps only the address of the double, so it has to be set before a network
        // asks for observations.
        project.geo = &geo;
        // The order of these calls is the order of the fields in an attribute string: in
        // "Stein|20|15||" SE is 20, SN is 15 and SH is empty.
        type.AddAttribute(QStringLiteral("Name"), 0);
        type.AddAttribute(QStringLiteral("SE"), 5);
        type.AddAttribute(QStringLiteral("SN"), 6);
        type.AddAttribute(QStringLiteral("SH"), 7);
    }
    /// The oracle's points in the store (in reverse, so that the network's name order is not the store's) and its
    /// records of a kind as the script of that kind.
    kxnettest::OracleNetwork Prepare(const char* file, std::initializer_list<int> kinds)
    {
        kxnettest::OracleNetwork net = kxnettest::ReadOracleNetwork(QLatin1String(file), QStringLiteral("netfile"));
        // Sized before the loop because that fills it from the back; the -1 entries are all
        // overwritten.
        stores.assign(net.input.names.size(), -1);
        // The test reads i before the decrement, so seven points are added as 6 down to 0 and the
        // unsigned index ends the loop without being used below zero.
        for (std::size_t i = net.input.names.size(); i-- > 0;)
            stores[i] = project.Add(net.input.names[i], net.input.east[i], net.input.north[i], net.input.height[i]);
        // Kinds in the oracle's file that are not named here get no script. The records are
        // appended, so a kind prepared twice in one test would be handed over twice.
        for (const int kind : kinds) {
            ScriptedGeo::Script& script = geo.scripts[static_cast<unsigned>(kind)];
            for (const KxNetObs& o : net.input.Block(kind))
                script.records.push_back(o);
            // The set sizes describe directions only; given to another kind as well, they would
            // enter the network's list twice.
            if (kind == kxNetDirection) script.sets = net.input.setSizes;
        }
        return net;
    }
    // Gives a point its attribute fields; standard errors in them are millimetres. The point is
    // the oracle's index from 0, so Prepare has to run first to fill the stores.
    void SetAttributes(std::size_t point, const QString& attributes)
    {
        tag_OBJINFO info;
        info.pObjType = &type;
        info.attributes = attributes;
        project.GetPointArray()->SetPointCode(stores[point], &info);
    }
    /// The block's head: the points, the control points.
    std::vector<std::int64_t> Head(std::initializer_list<std::size_t> controls) const
    {
        // Seven points with the controls {0, 1} give the words 0 to 6 for the points, word 7 with
        // the count 2 and words 8 and 9 for the controls. The number of points is not in the
        // block, so it is passed to Setup separately.
        std::vector<std::int64_t> block(stores.begin(), stores.end());
        block.push_back(static_cast<std::int64_t>(controls.size()));
        for (const std::size_t c : controls)
            block.push_back(stores[c]);
        return block;
    }
    /// A vertical block: control height sigma (micrometres), levelling mode, both selectors.
    std::vector<std::int64_t> VerticalBlock(std::initializer_list<std::size_t> controls, std::int64_t micrometres,
                                            std::int64_t levelled, std::int64_t other) const
    {
        // The head is followed by 21 words. Counted from Tail, word 0 is the sigma, 1 the
        // levelling mode, 2 the levelled selector with its option, rule and three parameters
        // behind it, 8 the other selector with its option, rule and four parameters, and 15 to 20
        // the height reduction. A word inserted here shifts the offsets that the tests read.
        std::vector<std::int64_t> block = Head(controls);
        const std::int64_t tail[] = {micrometres, 5,          levelled,  1,         2,          Bits(0.3),
                                     Bits(1.5),   Bits(0.2),  other,     0,         1,          Bits(0.5),
                                     Bits(1.0),   Bits(2.0),  Bits(3.0), Bits(-1),  Bits(0.0),  Bits(0.0),
                                     Bits(0.0),   Bits(0.0),  Bits(0.0)};
        block.insert(block.end(), std::begin(tail), std::end(tail));
        return block;
    }
    // Index of the first word behind the head: points, one count word, controls. With 7 points and
    // 2 controls it is 10, so the levelled selector at Tail(2) + 2 is word 12.
    std::size_t Tail(std::size_t controls) const { return stores.size() + controls + 1; }
    /// The project's reference system: DHDN / Gauss-Krueger zone 3 with its seven parameters, as the reference
    /// system definitions read it.
    bool UseDhdn(KxDatum& datum)
    {
        // Only the address is stored, so the caller's datum has to live as long as the network is
        // set up and adjusted with it.
        project.datum = &datum;
        return datum.SetDefinition(QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|"
                                                  "1.000000000|9.000000000|3.000000000|3500000.000|0.000||0.000|"
                                                  "0.000|6371000|0.13|"),
                                   QString()) == 1;
    }
};

/// The set-up network's table is numpy's, and it adjusts as numpy adjusts it.
void ExpectOracle(KxNetwork& network, const kxnettest::OracleNetwork& oracle, KxFeedback& feedback,
                  double metres = 1e-6, double pvvRelative = 1e-9)
{
    // Reads the engine's input before any run, so a wrong table is reported as such and not just
    // as wrong coordinates. The observed values are not compared here; they take effect in the
    // adjustment below.
    const KxNetInput& input = network.Engine().Input();
    // Guards the indexing below. A failed ASSERT leaves only this function; the calling test goes
    // on.
    ASSERT_EQ(input.obs.size(), oracle.input.obs.size());
    for (std::size_t i = 0; i < input.obs.size(); ++i) {
        EXPECT_EQ(input.obs[i].type, oracle.input.obs[i].type) << i;
        EXPECT_EQ(input.obs[i].from, oracle.input.obs[i].from) << i;
        EXPECT_EQ(input.obs[i].to, oracle.input.obs[i].to) << i;
        // Not compared exactly, as the sigmas of control records are converted from micrometres or
        // millimetres to metres.
        EXPECT_NEAR(input.obs[i].sigma, oracle.input.obs[i].sigma, 1e-12) << i;
    }
    EXPECT_EQ(input.setSizes, oracle.input.setSizes);
    kxnettest::ExpectTwoRunsAsOracle(network, oracle, feedback, metres, pvvRelative);
}

// Takes one height control from the block and one from an attribute, with one kind of height
// differences, and then adjusts.
TEST_F(KxNetworkSetupTest, AVerticalNetworkSetUpFromItsBlockAdjustsAsNumpy)
{
    const kxnettest::OracleNetwork oracle = Prepare("levelling.txt", {kxNetLevelled});
    // Only the fourth field is filled, so H2 gets 0.004 m. The empty field of H1 falls back to the
    // block's sigma, which is 0 here and makes the height fixed.
    SetAttributes(1, QStringLiteral("Bolzen|||4")); // H2's height standard error 4 mm; H1's attribute is empty
    SetAttributes(0, QStringLiteral("Bolzen|||"));
    // A selector of -1 asks for the kind and 0 leaves it out. Setup replaces it by the number of
    // records loaded, so the block has to be a variable that can be read afterwards.
    std::vector<std::int64_t> block = VerticalBlock({0, 1}, 0, -1, 0);
    KxNetwork1 network(project, KxCoreServices::Get());
    ASSERT_EQ(network.Setup(block, static_cast<std::int64_t>(stores.size()), 0, feedback, 0), 1);
    EXPECT_EQ(network.GetType(), KxNetwork::kVertical);
    EXPECT_EQ(network.GetState(), KxNetwork::kReady);
    EXPECT_EQ(network.GetNetPointCount(), 7);
    EXPECT_EQ(block[Tail(2) + 2], 11) << "the levelled selector holds the number loaded";
    EXPECT_EQ(block[Tail(2) + 8], 0);
    ASSERT_EQ(geo.calls.size(), 1u) << "no other height differences asked for";
    const KxNetObsLoad& load = geo.calls[0].second;
    EXPECT_EQ(geo.calls[0].first, 6u);
    EXPECT_EQ(load.firstHeightKind, 1);
    EXPECT_EQ(load.levellingMode, 5u);
    EXPECT_EQ(load.option, 1u);
    EXPECT_EQ(load.rule, 2);
    EXPECT_EQ(load.params, (std::array<double, 6>{0.3, 1.5, 0.2, 0, 0, 0}));
    EXPECT_EQ(load.heightReduction[0], -1.0);
    // The first 2 percent are spent before the loads and the remaining 98 are shared evenly by the
    // kinds asked for. With a single kind it gets the whole span.
    EXPECT_DOUBLE_EQ(load.progressStart, 2.0);
    EXPECT_DOUBLE_EQ(load.progressSpan, 98.0);
    ASSERT_EQ(network.GetCount(2), 1) << "H1 fixed";
    EXPECT_EQ(network.GetCount(3), 1) << "H2 weighted";
    // Points and components count from 1: point 2, component 3 for the height, and 4 mm written as
    // 0.004 m.
    EXPECT_EQ(network.GetObs(1), (KxNetObs{kxNetFixed, 0, 2, 3, 0.0, 0.004}));
    ExpectOracle(network, oracle, feedback);
}

// Walks through the combinations of the two height selectors: the flag goes to the first kind
// really asked for, whichever that is, and to no second one.
TEST_F(KxNetworkSetupTest, TheFirstKindOfHeightDifferencesLoadedIsFlagged)
{
    // The other height differences have no script, so kind 7 is asked for and loads nothing.
    Prepare("levelling.txt", {kxNetLevelled});
    struct Case
    {
        std::int64_t levelled;
        std::int64_t other;
        std::vector<std::pair<unsigned, int>> calls; // kind, first-height-kind flag
        double secondStart;
    };
    // With both kinds the second starts at 2 + 98 / 2 = 51. The last case has a positive selector,
    // as a block holds after an earlier set-up, and the kind is loaded just as with -1.
    const Case cases[] = {{-1, -1, {{6, 1}, {7, 0}}, 51.0}, {0, -1, {{7, 1}}, 0}, {4, 0, {{6, 1}}, 0}};
    for (const Case& c : cases) {
        // The double is shared by the cases, so calls of the case before would otherwise be
        // counted again.
        geo.calls.clear();
        // Built anew for each case because Setup overwrites the selectors.
        std::vector<std::int64_t> block = VerticalBlock({0}, 2000, c.levelled, c.other);
        KxNetwork1 network(project, KxCoreServices::Get());
        ASSERT_EQ(network.Setup(block, static_cast<std::int64_t>(stores.size()), 0, feedback, 0), 1);
        ASSERT_EQ(geo.calls.size(), c.calls.size()) << c.levelled << " " << c.other;
        for (std::size_t k = 0; k < c.calls.size(); ++k) {
            EXPECT_EQ(geo.calls[k].first, c.calls[k].first);
            EXPECT_EQ(geo.calls[k].second.firstHeightKind, c.calls[k].second) << geo.calls[k].first;
        }
        if (c.calls.size() == 2) {
            EXPECT_DOUBLE_EQ(geo.calls[1].second.progressStart, c.secondStart);
            // Four parameters come from the block's words and the last two places are filled with
            // zeros.
            EXPECT_EQ(geo.calls[1].second.params, (std::array<double, 6>{0.5, 1.0, 2.0, 3.0, 0, 0}));
        }
        // 2000 micrometres give 0.002 m. Control records stand ahead of the loaded ones, so the
        // control height is record 0.
        EXPECT_EQ(network.GetObs(0).sigma, 0.002) << "no attribute: the block's micrometres";
    }
}

// The facade chooses the network class from the kind; block, loads and adjustment are then checked
// as for a network made directly.
TEST_F(KxNetworkSetupTest, APlanNetworkSetUpThroughTheFacadeAdjustsAsNumpy)
{
    const kxnettest::OracleNetwork oracle = Prepare("planobs.txt", {kxNetDistance, kxNetDirection});
    SetAttributes(4, QStringLiteral("Stein|20|15||")); // N3: easting 20 mm, northing 15 mm
    std::vector<std::int64_t> block = Head({0, 1, 4});
    // The words are the sigmas of easting and northing, the reduction, the distance selector at 3
    // with option, rule and two parameters, and the direction selector at 8 with rule and two
    // parameters. Directions have one word less, so the two groups cannot be read alike.
    const std::int64_t tail[] = {0, 0, 1, -1, 1, 2, Bits(2.0), Bits(3.0), -1, 1, Bits(0.5), Bits(1.0)};
    block.insert(block.end(), std::begin(tail), std::end(tail));
    KxNetFacade facade(project);
    ASSERT_EQ(facade.Setup(KxNetwork::kPlan, block, static_cast<std::int64_t>(stores.size()), 0, feedback, 0), 1);
    KxNetwork* network = facade.GetNetwork();
    // Covers a missing network too, since the cast of a null pointer is null; the lines below may
    // then dereference it.
    ASSERT_NE(dynamic_cast<KxNetwork2*>(network), nullptr);
    EXPECT_EQ(block[Tail(3) + 3], 10);
    EXPECT_EQ(block[Tail(3) + 8], 23);
    ASSERT_EQ(geo.calls.size(), 2u);
    EXPECT_EQ(geo.calls[0].first, 3u);
    EXPECT_EQ(geo.calls[0].second.reduction, 1);
    EXPECT_EQ(geo.calls[0].second.option, 1u);
    EXPECT_EQ(geo.calls[0].second.rule, 2);
    EXPECT_EQ(geo.calls[0].second.params, (std::array<double, 6>{2.0, 3.0, 0, 0, 0, 0}));
    EXPECT_EQ(geo.calls[1].first, 4u);
    EXPECT_EQ(geo.calls[1].second.option, 0u) << "directions have no option word";
    EXPECT_EQ(geo.calls[1].second.rule, 1);
    EXPECT_EQ(geo.calls[1].second.params, (std::array<double, 6>{0.5, 1.0, 0, 0, 0, 0}));
    // The two controls without attributes take the block's zero sigmas and give 2 x 2 fixed
    // components. N3 has a standard error for both components and gives the two weighted ones.
    EXPECT_EQ(network->GetCount(2), 4);
    EXPECT_EQ(network->GetCount(3), 2);
    ExpectOracle(*network, oracle, feedback);
}

// Checks first how the sign of a block sigma is treated, then what a load failing in the middle of
// the set-up leaves behind.
TEST_F(KxNetworkSetupTest, ANegativeBlockSigmaGivesThePositiveOneAndAFailedLoadLeavesNoNetwork)
{
    Prepare("planobs.txt", {kxNetDistance, kxNetDirection});
    std::vector<std::int64_t> block = Head({2});
    const std::int64_t tail[] = {-3000, 2500, 0, -1, 0, 0, Bits(0), Bits(0), -1, 0, Bits(0), Bits(0)};
    block.insert(block.end(), std::begin(tail), std::end(tail));
    KxNetwork2 network(project, KxCoreServices::Get());
    ASSERT_EQ(network.Setup(block, static_cast<std::int64_t>(stores.size()), 0, feedback, 0), 1);
    // Index 2 in the head is point 3 in the records. Its easting takes the first sigma, -3000
    // micrometres, as 0.003 m; its northing takes the second, 2500, as 0.0025 m.
    EXPECT_EQ(network.GetObs(0), (KxNetObs{kxNetFixed, 0, 3, 1, 0.0, 0.003}));
    EXPECT_EQ(network.GetObs(1), (KxNetObs{kxNetFixed, 0, 3, 2, 0.0, 0.0025}));

    // The distances are loaded before the directions, so the set-up breaks off with records
    // already in the table.
    geo.failing = kxNetDirection;
    KxNetFacade facade(project);
    std::vector<std::int64_t> again = block;
    EXPECT_EQ(facade.Setup(KxNetwork::kPlan, again, static_cast<std::int64_t>(stores.size()), 0, feedback, 0), 0);
    EXPECT_EQ(facade.GetNetwork(), nullptr);
    EXPECT_EQ(project.GetPointArray()->NetSubset().GetCount(), 0) << "the network marks are cleared";
    std::vector<std::int64_t> shortBlock(block.begin(), block.end() - 1);
    EXPECT_EQ(network.Setup(shortBlock, static_cast<std::int64_t>(stores.size()), 0, feedback, 0), 0);
}
/// A spatial block: plan controls with their sigmas, height controls with theirs, the selectors of the kinds
/// (distances, directions, levelled, other, zenith angles, baselines) and their words.
std::vector<std::int64_t> SpatialBlock(std::vector<std::int64_t> block, std::initializer_list<std::int64_t> heights,
                                       std::array<std::int64_t, 6> selectors)
{
    // Continues a head with two zero plan sigmas and the height controls, which are listed apart
    // from the plan controls because a point may be a control in only one of them.
    block.push_back(0);
    block.push_back(0);
    block.push_back(static_cast<std::int64_t>(heights.size()));
    block.insert(block.end(), heights.begin(), heights.end());
    // Counted from the first word of this tail, the selectors stand at 2, 7, 11, 17, 30 and 37.
    // Word 0 is the sigma of the control heights, word 1 the reduction of the horizontal kinds,
    // and word 24 starts the height reduction.
    const std::int64_t tail[] = {0,          1,          selectors[0], 1,          2,          Bits(2.0),
                                 Bits(3.0),  selectors[1], 1,          Bits(0.5),  Bits(1.0),  selectors[2],
                                 0,          2,          Bits(0.3),  Bits(1.5),  Bits(0.2),  selectors[3],
                                 0,          1,          Bits(0),    Bits(0),    Bits(0),    Bits(0),
                                 Bits(-1),   Bits(0),    Bits(0),    Bits(0),    Bits(0),    Bits(0),
                                 selectors[4], 1,        2,          Bits(0.4),  Bits(0.6),  Bits(0.8),
                                 0,          selectors[5], 1,        Bits(1),    Bits(2),    Bits(3),
                                 Bits(4),    Bits(5),    Bits(6)};
    block.insert(block.end(), std::begin(tail), std::end(tail));
    return block;
}

// Four of the six kinds are asked for; the two with selector 0 must cause no call and keep their
// 0.
TEST_F(KxNetworkSetupTest, ASpatialNetworkSetUpThroughTheFacadeAdjustsAsNumpy)
{
    const kxnettest::OracleNetwork oracle =
        Prepare("spatialobs.txt", {kxNetDistance, kxNetDirection, kxNetLevelled, kxNetZenith});
    SetAttributes(1, QStringLiteral("Bolzen|||5")); // A2's height 5 mm; its position and A1 fixed
    std::vector<std::int64_t> block =
        SpatialBlock(Head({0, 1}), {stores[0], stores[1]}, {-1, -1, -1, 0, -1, 0});
    KxNetFacade facade(project);
    ASSERT_EQ(facade.Setup(KxNetwork::kSpatial, block, static_cast<std::int64_t>(stores.size()), 0, feedback, 0), 1);
    KxNetwork* network = facade.GetNetwork();
    ASSERT_NE(dynamic_cast<KxNetwork3*>(network), nullptr);
    // Start of the tail: the points, the count word and two plan controls, two plan sigmas, the
    // count word and two height controls, so points + 8.
    const std::size_t b = stores.size() + 2 + 4 + 2;
    const std::int64_t counts[] = {6, 11, 3, 0, 3, 0};
    const std::size_t selectors[] = {b + 2, b + 7, b + 11, b + 17, b + 30, b + 37};
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(block[selectors[k]], counts[k]) << k;
    struct Call
    {
        unsigned kind;
        int reduction;
        int first;
        unsigned option;
        int rule;
        double param;
    };
    // One row per expected call, in the order of the loads. The parameter is the second of each
    // kind, which differs from kind to kind and so shows a shift of the words.
    const Call calls[] = {{3, 1, 0, 1, 2, 3.0}, {4, 1, 0, 0, 1, 1.0}, {6, 0, 1, 0, 2, 1.5}, {8, 0, 0, 1, 2, 0.6}};
    ASSERT_EQ(geo.calls.size(), std::size(calls));
    for (std::size_t k = 0; k < std::size(calls); ++k) {
        const KxNetObsLoad& load = geo.calls[k].second;
        EXPECT_EQ(geo.calls[k].first, calls[k].kind);
        EXPECT_EQ(load.reduction, calls[k].reduction) << calls[k].kind;
        EXPECT_EQ(load.firstHeightKind, calls[k].first) << calls[k].kind;
        EXPECT_EQ(load.option, calls[k].option) << calls[k].kind;
        EXPECT_EQ(load.rule, calls[k].rule) << calls[k].kind;
        EXPECT_EQ(load.params[1], calls[k].param) << calls[k].kind;
        // Four kinds share the 98 percent with 24.5 each, so the loads start at 2, 26.5, 51 and
        // 75.5.
        EXPECT_DOUBLE_EQ(load.progressStart, 2.0 + 24.5 * static_cast<double>(k)) << calls[k].kind;
    }
    EXPECT_EQ(geo.calls[2].second.heightReduction[0], -1.0);
    // A1 contributes three fixed components and A2 its easting and northing; the height of A2 is
    // the single weighted one.
    EXPECT_EQ(network->GetCount(2), 5);
    EXPECT_EQ(network->GetCount(3), 1);
    EXPECT_EQ(network->GetWgsReference(nullptr), 0) << "no baselines, no reference point";
    ExpectOracle(*network, oracle, feedback);
}

// A baseline is three consecutive records, one per component. Its length is compared with the
// distance of the stored points, and the limit grows with the factor passed.
TEST_F(KxNetworkSetupTest, ABaselinePassesItsCheckWithinFactorTimesItsStandardError)
{
    stores = {project.Add(QStringLiteral("P1"), 500, 500, 10), project.Add(QStringLiteral("P2"), 500, 600, 10)};
    // 60.006^2 + 80.008^2 = 100.010^2 against the points' 100.000 m; limit 3 x sqrt(3 x 0.003^2) = 0.0156 m
    geo.scripts[kxNetBaseline].records = {KxNetObs{kxNetBaseline, 0, 1, 2, 60.006, 0.003},
                                          KxNetObs{kxNetBaseline, 0, 1, 2, 80.008, 0.003},
                                          KxNetObs{kxNetBaseline, 0, 1, 2, 0.0, 0.003}};
    std::vector<std::int64_t> block = SpatialBlock(Head({}), {}, {0, 0, 0, 0, 0, -1});
    KxNetwork3 network(project, KxCoreServices::Get());
    ASSERT_EQ(network.Setup(block, 2, 0, feedback, 0), 1);
    ASSERT_EQ(geo.calls.size(), 1u);
    EXPECT_EQ(geo.calls[0].second.params, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
    // With two points and no controls the tail starts at 2 + 4 = 6; the baseline selector is its
    // word 37 and now holds the three component records.
    EXPECT_EQ(block[2 + 4 + 37], 3);
    const std::int64_t first = network.GetObsBlock(kxNetBaseline, nullptr);
    double difference = 0;
    EXPECT_TRUE(network.CheckBaseline(first, &difference, 3.0));
    EXPECT_NEAR(difference, 0.010, 1e-9);
    // With the factor 1.5 the limit is 1.5 x 0.0052 = 0.0078 m, below the difference of 0.010 m.
    // The null pointer shows that the difference need not be asked for.
    EXPECT_FALSE(network.CheckBaseline(first, nullptr, 1.5));
    EXPECT_FALSE(network.CheckBaseline(first + 1, nullptr, 3.0)) << "no three components from there";
}
TEST_F(KxNetworkSetupTest, BaselinesAdjustInTheWgsDatumAsNumpyWithProjConverts)
{
    const kxnettest::OracleNetwork oracle = Prepare("baselines.txt", {kxNetDistance, kxNetBaseline});
    // Declared before the network, so it is destroyed after it.
    KxDatum datum;
    ASSERT_TRUE(UseDhdn(datum));
    // Only distances and baselines are asked for, and the first point is the control in plan and
    // height.
    std::vector<std::int64_t> block = SpatialBlock(Head({0}), {stores[0]}, {-1, 0, 0, 0, 0, -1});
    KxNetwork3 network(project, KxCoreServices::Get());
    ASSERT_EQ(network.Setup(block, static_cast<std::int64_t>(stores.size()), 0, feedback, 0), 1);
    EXPECT_EQ(network.GetWgsReference(nullptr), 1) << "the station of the first baseline";
    // Within 0.1 mm: PROJ's conversion against the reference system's.
    ExpectOracle(network, oracle, feedback, 1e-4, 1e-3);
    // Read after ExpectOracle, as the residuals come from the runs made there. Both kinds are
    // lengths, so one tolerance in metres (0.01 mm) serves for all.
    const std::vector<double> residuals = network.Engine().Residuals();
    for (const auto& [record, v] : oracle.residuals)
        EXPECT_NEAR(residuals[static_cast<std::size_t>(record)], v, 1e-5) << record;
}
} // namespace kxnetworksetuptest

namespace kxnetworksetuptest
{
TEST_F(KxNetworkSetupTest, TheSetUpReportHeadsTheListAndAnnouncesTheLoadersWarnings)
{
    // With report the list starts with the set-up head and the loaders' messages are gathered in a sum report:
    // warnings are announced at its end, a failed set-up ends it without the note, no report lists nothing.
    Prepare("planobs.txt", {kxNetDistance, kxNetDirection});
    std::vector<std::int64_t> block = Head({2});
    const std::int64_t tail[] = {3000, 2500, 0, -1, 0, 0, Bits(0), Bits(0), -1, 0, Bits(0), Bits(0)};
    block.insert(block.end(), std::begin(tail), std::end(tail));
    // In the "warned" case both the distances and the directions write the warning, yet a single
    // note is expected. In the "failed" case the warnings are there as well, but the return value
    // already tells of the failure.
    const struct
    {
        const char* what;
        int report;
        bool warning;
        unsigned failing;
        bool head;
        int notes;
    } cases[] = {{"silent", 1, false, 0, true, 0},
                 {"warned", 1, true, 0, true, 1},
                 {"failed", 1, true, kxNetDirection, true, 0},
                 {"no report", 0, true, 0, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list file for each case, so the text checked below holds only what this set-up
        // wrote.
        kxnettest::NetListFile list;
        ASSERT_TRUE(list.installed);
        // Answers the note, which would otherwise wait for a user and hold up the test.
        kxw::test::ModalDriver modal;
        QStringList notes;
        modal.onModal(
            KxReportBox::kTemplateId,
            [&notes](kxw::test::UiProbe& box) {
                // The text is taken before the key closes the box.
                notes << box.text(5251);
                box.pressKey(Qt::Key_Escape);
            },
            -1);
        // Set in every case, also to empty, because the double keeps its state from one case to
        // the next.
        geo.warning = c.warning ? QStringLiteral("A distance without reduction") : QString();
        geo.failing = c.failing;
        KxNetwork2 network(project, KxCoreServices::Get());
        // Setup writes the counts into its block; the copy gives each case the same -1 selectors.
        std::vector<std::int64_t> copy = block;
        EXPECT_EQ(network.Setup(copy, static_cast<std::int64_t>(stores.size()), 0, feedback, c.report),
                  c.failing ? 0 : 1);
        EXPECT_EQ(list.Text().contains(QStringLiteral("Aufbau des Netzes aus den Beobachtungen des Projekts")), c.head);
        // Stops here on a wrong number, so that notes[0] below exists.
        ASSERT_EQ(notes.size(), c.notes);
        if (c.notes) {
            EXPECT_EQ(notes[0], QStringLiteral("Warnings were emitted during creation of the network."));
        }
    }
}
} // namespace kxnetworksetuptest

namespace kxnetworksetuptest
{
TEST_F(KxNetworkSetupTest, TheSetUpReportOfBaselinesListsThePointsInWgs84AsProjConvertsThem)
{
    // The baseline network in DHDN / Gauss-Krueger zone 3: its set-up report lists every point as stored in WGS 84
    // cartesian coordinates, PROJ's (cct, the "wgs" lines of baselines.txt) within 0.5 mm: the reference system's
    // own conversion differs from PROJ's by up to 0.3 mm in absolute position (baselines, differences of two
    // positions, agree far closer).
    Prepare("baselines.txt", {kxNetDistance, kxNetBaseline});
    // Keyed by point name, so the comparison does not depend on the order in which the report
    // lists the points.
    std::map<QString, std::array<double, 3>> expected;
    QFile file(kxtest::DataPath(QStringLiteral("netfile/baselines.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList p = line.split(u' ', Qt::SkipEmptyParts);
        // value(0) gives an empty string for a blank line, where p[0] would be out of range. A
        // "wgs" line holds the name and then the three coordinates.
        if (p.value(0) == u"wgs") expected[p[1]] = {p[2].toDouble(), p[3].toDouble(), p[4].toDouble()};
    }
    ASSERT_EQ(expected.size(), 4u);
    KxDatum datum;
    ASSERT_TRUE(UseDhdn(datum));
    // Has to exist before Setup, which writes the report while it builds the network.
    kxnettest::NetListFile list;
    ASSERT_TRUE(list.installed);
    std::vector<std::int64_t> block = SpatialBlock(Head({0}), {stores[0]}, {-1, 0, 0, 0, 0, -1});
    KxNetwork3 network(project, KxCoreServices::Get());
    ASSERT_EQ(network.Setup(block, static_cast<std::int64_t>(stores.size()), 0, feedback, 1), 1);
    const QStringList lines = list.Text().split(u'\n');
    // The whole line has to match, leading blanks included; otherwise the index is -1 and the next
    // check prints the list.
    const qsizetype head = lines.indexOf(QStringLiteral("  Netzpunkte im WGS 84 (gespeicherte Koordinaten)"));
    ASSERT_GE(head, 0) << list.Text().toStdString();
    int listed = 0;
    // Skips the heading and the line below it, then reads at most four lines.
    for (qsizetype i = head + 2; i < lines.size() && i < head + 6; ++i) {
        const QStringList p = lines[i].split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(p.size(), 4) << lines[i].toStdString();
        // Looked up with count first, because operator[] would insert an unknown name with zero
        // coordinates.
        ASSERT_TRUE(expected.count(p[0])) << lines[i].toStdString();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(p[k + 1].toDouble(), expected[p[0]][static_cast<std::size_t>(k)], 0.0005)
                << lines[i].toStdString();
        ++listed;
    }
    // Needed because the loop also ends at the end of the list, where fewer points would otherwise
    // pass unnoticed.
    EXPECT_EQ(listed, 4);
    EXPECT_FALSE(list.writer.Messages().join(u'\n').contains(QStringLiteral("[Network.")))
        << "the network's templates are all there";
}
} // namespace kxnetworksetuptest
