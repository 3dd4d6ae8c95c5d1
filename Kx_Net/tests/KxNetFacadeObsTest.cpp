// The observation services of the network facade for the geodetic library: pooled and listed distances and height
// differences, directions of one set, bearings through a set's orientation, mean baselines, the reductions into the
// projection, and the GNSS point sets; a planned network answers nothing. Expected values are hand computations
// on the small networks below (bearings of the points from their coordinates).

#include "KxNetFacadeFixture.h"

#include "api/KxDatum.h"
#include "points/KxPointArray.h"

#include <cmath>

namespace kxnetfacadeobstest
{
KxNetObs Obs(int type, std::int64_t from, std::int64_t to, double value, double sigma)
{
    // Point numbers in a record count from 1, so A is 1 and B is 2, while FindNetIndex and
    // ReduceHzDist count network points from 0.
    return KxNetObs{type, 0, from, to, value, sigma};
}

/// A (0, 0), B (0, 100), C (100, 0), D (0, -100), E (-100, 0): from A the bearings 0, 100, 200 and 300 gon.
/// Distances A-B 100.000 and B-A 100.004 (2 mm each), heights A-B 1.500 and B-A -1.496 (a levelled one A-B
/// beside them), directions at A in two sets: {B 390, C 90} (orientation 10) and {C 70, D 170, E 270} (orientation
/// 30), at B one set {A 200.02, C 150.00} whose orientations 399.98 and 0.00 straddle the 0/400 wrap.
class KxNetFacadeObsTest : public KxNetFacadeFixture
{
protected:
    void SetUp() override
    {
        // The base version must run too: it connects the project's undo memory to the facade.
        KxNetFacadeFixture::SetUp();
        points = AddPoints({{"A", 0, 0, 10}, {"B", 0, 100, 11.5}, {"C", 100, 0, 12}, {"D", 0, -100, 13},
                            {"E", -100, 0, 14}});
    }
    void Build(unsigned kind, int measured = 1)
    {
        // The order of the rows forms the direction sets. Counting from 0, row 3 opens the first
        // set, as a direction after a distance. Row 5 has the same station and would continue it,
        // so {5} forces the second set. Row 8 opens the third through its change of station from A
        // to B.
        MakeNetwork(kind, points,
                    {Obs(kxNetDistance, 1, 2, 100.000, 0.002), Obs(kxNetDistance, 2, 1, 100.004, 0.002),
                     Obs(kxNetDistance, 1, 3, 100.000, 0.003), Obs(kxNetDirection, 1, 2, 390.0, 0.0003),
                     Obs(kxNetDirection, 1, 3, 90.0, 0.0003), Obs(kxNetDirection, 1, 3, 70.0, 0.0005),
                     Obs(kxNetDirection, 1, 4, 170.0, 0.0007), Obs(kxNetDirection, 1, 5, 270.0, 0.0005),
                     Obs(kxNetDirection, 2, 1, 200.02, 0.0004), Obs(kxNetDirection, 2, 3, 150.00, 0.0004),
                     Obs(kxNetLevelled, 1, 2, 9.9, 0.001), Obs(kxNetHeight, 1, 2, 1.500, 0.003),
                     Obs(kxNetHeight, 2, 1, -1.496, 0.003)},
                    measured, {5});
    }
    // Store indices in the order A to E, so points[2] is C.
    std::vector<std::int64_t> points;
};

// One query from A to B. The length of values is also the count the call has to return.
struct PairCase
{
    const char* what;
    bool heights;
    // Two independent bits: 1 pools the records into one weighted mean, 2 lets in those measured
    // from B to A. So 0 lists the forward ones and 3 averages both directions.
    unsigned flags;
    int capacity;
    std::vector<double> values;
    // 1 marks a value taken from a record B to A. A pooled value carries 0 even when such records
    // went into it.
    std::vector<int> reversed;
};

TEST_F(KxNetFacadeObsTest, DistancesAndHeightsArePooledOrListedAsTheFlagsSay)
{
    Build(KxNetwork::kSpatial);
    const PairCase cases[] = {
        {"the weighted mean of both directions", false, 3, 4, {100.002}, {0}},
        {"the mean of the forward one only", false, 1, 4, {100.000}, {0}},
        {"both listed in table order", false, 2, 4, {100.000, 100.004}, {0, 1}},
        {"forward only", false, 0, 4, {100.000}, {0}},
        {"no more than the capacity", false, 2, 1, {100.000}, {0}},
        {"a reversed height difference changes its sign", true, 2, 4, {1.500, 1.496}, {0, 1}},
        {"heights pooled over both directions, the levelled one left out", true, 3, 4, {1.498}, {0}},
    };
    for (const PairCase& c : cases) {
        // The arrays start with -1, so an element the call did not write can be recognised. With
        // four places and at most two results, values[n] is still inside the array.
        double values[4] = {-1, -1, -1, -1};
        double sigmas[4] = {-1, -1, -1, -1};
        int reversed[4] = {-1, -1, -1, -1};
        const int n = c.heights ? facade.GetHeight(QStringLiteral("A"), QStringLiteral("B"), values, c.capacity,
                                                   sigmas, reversed, c.flags)
                                : facade.GetHzDist(QStringLiteral("A"), QStringLiteral("B"), values, c.capacity,
                                                   sigmas, reversed, c.flags, 0);
        // The count must be right before the loop, which uses it as an index. In the height cases
        // B-A is stored as -1.496 and comes back as 1.496; the mean with 1.500 is 1.498. Had the
        // levelled 9.9 been included, the result would be far off.
        ASSERT_EQ(n, static_cast<int>(c.values.size())) << c.what;
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(values[k], c.values[static_cast<std::size_t>(k)], 1e-9) << c.what;
            EXPECT_EQ(reversed[k], c.reversed[static_cast<std::size_t>(k)]) << c.what;
        }
        EXPECT_EQ(values[n], -1) << c.what << ": nothing beyond the values written";
    }
    double value = 0;
    double sigma = 0;
    // The array for the direction marks may be null. Two errors of 2 mm with equal weight give
    // 0.002 / 1.41421 = 0.001414.
    ASSERT_EQ(facade.GetHzDist(QStringLiteral("A"), QStringLiteral("B"), &value, 1, &sigma, nullptr, 3, 0), 1);
    EXPECT_NEAR(sigma, 0.002 / std::sqrt(2.0), 1e-12) << "the standard error of the weighted mean";
}

TEST_F(KxNetFacadeObsTest, NamesThatAreNoNetworkPointsOrMissingKindsGiveNothingAndWriteNothing)
{
    Build(KxNetwork::kPlan);
    // The point is added after the network was built, so the project knows the name while the
    // network does not. NONE is unknown to both, and B to C are network points without a distance
    // between them.
    project.Add(QStringLiteral("OUT"), 5, 5, 5);
    double value = -7;
    EXPECT_EQ(facade.GetHzDist(QStringLiteral("A"), QStringLiteral("OUT"), &value, 1, nullptr, nullptr, 3, 0), 0);
    EXPECT_EQ(facade.GetHzDist(QStringLiteral("A"), QStringLiteral("NONE"), &value, 1, nullptr, nullptr, 3, 0), 0);
    EXPECT_EQ(facade.GetHzDist(QStringLiteral("B"), QStringLiteral("C"), &value, 1, nullptr, nullptr, 3, 0), 0);
    // The starting value -7 has survived all three calls, so a query without a result leaves the
    // caller's variable alone.
    EXPECT_EQ(value, -7);
}

TEST_F(KxNetFacadeObsTest, AQueryReadsTheTableAsItStandsAfterEdits)
{
    Build(KxNetwork::kPlan);
    double values[4] = {};
    int reversed[4] = {};
    ASSERT_EQ(facade.GetHzDist(QStringLiteral("A"), QStringLiteral("B"), values, 4, nullptr, reversed, 2, 0), 2);
    KxNetObs record{};
    // With -1 as second argument the record at place 0 is taken out. The distances are then B-A,
    // A-C, and the pair A, B has only its reversed record left.
    ASSERT_EQ(facade.ReplaceObservation(0, -1, record, 0, 0), 1);
    ASSERT_EQ(facade.GetHzDist(QStringLiteral("A"), QStringLiteral("B"), values, 4, nullptr, reversed, 2, 0), 1);
    // Exact comparison is possible because a listed value is handed over as stored, without
    // averaging.
    EXPECT_EQ(values[0], 100.004);
    EXPECT_EQ(reversed[0], 1);
    // The distance A-C moves in front of B-A: the answer follows the new order.
    ASSERT_EQ(facade.SwapObs(kxNetDistance, 0, 1, 0), 1);
    ASSERT_EQ(facade.GetHzDist(QStringLiteral("A"), QStringLiteral("B"), values, 4, nullptr, reversed, 2, 0), 1);
    EXPECT_EQ(values[0], 100.004) << "not the record that now stands where B-A stood";
    KxNetObs added = Obs(kxNetDistance, 1, 2, 99.990, 0.002);
    // With 1 as second argument a record is added. It comes to stand before B-A, which fixes the
    // order of the two values below.
    ASSERT_EQ(facade.ReplaceObservation(0, 1, added, 0, 0), 1);
    ASSERT_EQ(facade.GetHzDist(QStringLiteral("A"), QStringLiteral("B"), values, 4, nullptr, reversed, 2, 0), 2);
    EXPECT_EQ(values[0], 99.990);
    EXPECT_EQ(values[1], 100.004);
}

TEST_F(KxNetFacadeObsTest, ABearingTakesTheOrientationOfTheSetThatHoldsTheTarget)
{
    Build(KxNetwork::kPlan);
    double bearing = 0;
    double sigma = 0;
    // A bearing is the direction plus its set's orientation: 170 + 30 = 200 for D. With the first
    // set's 10 it would be 180.
    ASSERT_EQ(facade.GetBearing(QStringLiteral("A"), QStringLiteral("D"), &bearing, &sigma, 0), 1);
    EXPECT_NEAR(bearing, 200.0, 1e-9) << "the second set's orientation 30, not the first's 10";
    EXPECT_EQ(sigma, 0.0007);
    ASSERT_EQ(facade.GetBearing(QStringLiteral("A"), QStringLiteral("B"), &bearing, nullptr, 0), 1);
    // 390 + 10 = 400 has to be folded back to 0 and not returned as a full circle.
    EXPECT_NEAR(bearing, 0.0, 1e-9);
    ASSERT_EQ(facade.GetBearing(QStringLiteral("B"), QStringLiteral("C"), &bearing, nullptr, 0), 1);
    // A plain mean of 399.98 and 0.00 would be 199.99 and turn the bearing round. Across the wrap
    // it is 399.99, and 150.00 + 399.99 - 400 = 149.99.
    EXPECT_NEAR(bearing, 149.99, 1e-9) << "orientations 399.98 and 0.00 average to 399.99 across the wrap";
    EXPECT_EQ(facade.GetBearing(QStringLiteral("C"), QStringLiteral("A"), &bearing, nullptr, 0), 0) << "no set at C";
}

TEST_F(KxNetFacadeObsTest, DirectionsComeFromOneSetThatHoldsEveryTarget)
{
    Build(KxNetwork::kPlan);
    double directions[3] = {};
    double sigmas[3] = {};
    ASSERT_EQ(facade.GetAzimuths(QStringLiteral("A"), {QStringLiteral("C"), QStringLiteral("D")}, directions, sigmas,
                                 0),
              1);
    // C is in both sets, with 90 in the first and 70 in the second, so this value shows which set
    // was read. Directions come back as observed, without the orientation.
    EXPECT_EQ(directions[0], 70.0) << "the second set, the only one with both";
    EXPECT_EQ(directions[1], 170.0);
    EXPECT_EQ(sigmas[1], 0.0007);
    EXPECT_EQ(facade.GetAzimuths(QStringLiteral("A"), {QStringLiteral("B"), QStringLiteral("D")}, directions,
                                 nullptr, 0),
              0)
        << "no single set holds B and D";
    // The entry put in beforehand shows that the vectors are extended and not cleared. The result
    // is the new length of targets, 1 + 3 = 4, not the number of directions found.
    std::vector<std::int64_t> targets{-5};
    std::vector<double> values;
    std::vector<double> errors;
    ASSERT_EQ(facade.GetAzimuths(QStringLiteral("A"), targets, values, &errors, 0), 4) << "appended to one entry";
    // Targets are returned as store indices, unlike the point numbers in the records.
    EXPECT_EQ(targets, (std::vector<std::int64_t>{-5, points[2], points[3], points[4]})) << "the largest set";
    EXPECT_EQ(values, (std::vector<double>{70.0, 170.0, 270.0}));
    EXPECT_EQ(facade.GetAzimuths(QStringLiteral("C"), targets, values, nullptr, 0), 0);
}

TEST_F(KxNetFacadeObsTest, BaselinesAreAveragedInSpatialNetworksOnlyAndPlannedNetworksAnswerNothing)
{
    // A baseline takes three consecutive records for x, y and z, so these six are one line A to B
    // and one line B to A.
    const std::initializer_list<KxNetObs> baselines = {
        Obs(kxNetBaseline, 1, 2, 1.000, 0.001),   Obs(kxNetBaseline, 1, 2, 2.000, 0.001),
        Obs(kxNetBaseline, 1, 2, 3.000, 0.001),   Obs(kxNetBaseline, 2, 1, -1.002, 0.001),
        Obs(kxNetBaseline, 2, 1, -2.002, 0.001),  Obs(kxNetBaseline, 2, 1, -3.002, 0.001)};
    for (const unsigned kind : {KxNetwork::kVertical, KxNetwork::kPlan, KxNetwork::kSpatial}) {
        MakeNetwork(kind, points, baselines);
        double xyz[3] = {};
        EXPECT_EQ(facade.GetBaseline(QStringLiteral("A"), QStringLiteral("B"), xyz, 1, 0),
                  kind == KxNetwork::kSpatial ? 1 : 0)
            << kind;
        if (kind == KxNetwork::kSpatial) {
            // The reversed line is negated before averaging: 1.000 and 1.002 give 1.001 in x,
            // 3.000 and 3.002 give 3.001 in z.
            EXPECT_NEAR(xyz[0], 1.001, 1e-12);
            EXPECT_NEAR(xyz[2], 3.001, 1e-12);
        }
    }
    // The same baselines in the same kind of network, but not measured: that alone takes the
    // answer away.
    MakeNetwork(KxNetwork::kSpatial, points, baselines, 0);
    double xyz[3] = {};
    EXPECT_EQ(facade.GetBaseline(QStringLiteral("A"), QStringLiteral("B"), xyz, 1, 0), 0);

    // The full set of rows again, so the zeros below come from the planned state and not from
    // missing records.
    Build(KxNetwork::kSpatial, 0);
    double values[4] = {};
    double bearing = 0;
    std::vector<std::int64_t> targets;
    std::vector<double> directions;
    EXPECT_EQ(facade.GetHzDist(QStringLiteral("A"), QStringLiteral("B"), values, 4, nullptr, nullptr, 3, 0), 0);
    EXPECT_EQ(facade.GetHeight(QStringLiteral("A"), QStringLiteral("B"), values, 4, nullptr, nullptr, 3), 0);
    EXPECT_EQ(facade.GetBearing(QStringLiteral("A"), QStringLiteral("D"), &bearing, nullptr, 0), 0);
    EXPECT_EQ(facade.GetAzimuths(QStringLiteral("A"), {QStringLiteral("C")}, values, nullptr, 0), 0);
    EXPECT_EQ(facade.GetAzimuths(QStringLiteral("A"), targets, directions, nullptr, 0), 0);
}


TEST(KxNetFacadeReduceTest, DistancesBetweenPointsWithoutHeightsAreReducedAtTheSiteLevel)
{
    KxNetFacadeTestProject project;
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(KxNetTestUtm32(), QString()), 1);
    utm.SetSiteLevel(800.0);
    // The project gets a pointer to the local datum, which has to outlive the calls that use it.
    project.datum = &utm;
    // Validity 3 says that the point has no height; the 0 passed for it is a filler and must not
    // be reduced with. C has the position of B but a valid height of 200.
    const std::int64_t a = project.Add(QStringLiteral("A"), 32650000.0, 5500000.0, 0, 3);
    const std::int64_t b = project.Add(QStringLiteral("B"), 32650600.0, 5500800.0, 0, 3);
    const std::int64_t c = project.Add(QStringLiteral("C"), 32650600.0, 5500800.0, 200.0, 7);
    KxNetFacade facade(project);
    std::unique_ptr<KxNetwork> network = KxNetFacade::CreateNetwork(project, KxNetwork::kPlan);
    const std::int64_t store[] = {a, b, c};
    network->SetNetPoints(store, 3);
    facade.SetNetwork(std::move(network));
    // East comes first in atan2 because a bearing counts from north. For 600 east and 800 north it
    // is about 40.97 gon, and the distance is exactly 1000.
    const double bearing = std::atan2(600.0, 800.0) * 200.0 / 3.14159265358979323846;
    // The reference: the datum's own reduction at the midpoint, at the site level or at the one height given.
    double atSite[3] = {32650300.0, 5500400.0, 800.0};
    double atHeight[3] = {32650300.0, 5500400.0, 200.0};
    const double expectedSite = utm.ReduceDist(atSite, 1000.0, bearing, 1);
    const double expectedHeight = utm.ReduceDist(atHeight, 1000.0, bearing, 1);
    // Without a clear difference between the two references, the checks below could not tell which
    // height was used.
    ASSERT_GT(std::abs(expectedSite - expectedHeight), 1e-3) << "the heights make a difference here";
    double values[2] = {1000.0, 1000.0};
    // The distances are replaced in place, both by the one reduction that belongs to the pair of
    // points.
    ASSERT_EQ(facade.ReduceHzDist(0, 1, values, 2, 1), 1);
    EXPECT_NEAR(values[0], expectedSite, 1e-9);
    EXPECT_NEAR(values[1], expectedSite, 1e-9);
    double single = 1000.0;
    ASSERT_EQ(facade.ReduceHzDist(0, 2, &single, 1, 1), 1);
    // The missing height of A is left out and not averaged in as 0 or as the site level, which
    // would give 100 or 500 instead of 200.
    EXPECT_NEAR(single, expectedHeight, 1e-9) << "the one point with a height gives it";
    // Neither an empty list nor a project without a datum can be reduced; both return 0.
    EXPECT_EQ(facade.ReduceHzDist(0, 1, values, 0, 1), 0);
    project.datum = nullptr;
    EXPECT_EQ(facade.ReduceHzDist(0, 1, values, 2, 1), 0);
}

/// Three GNSS points whose positions agree with their baselines to the millimetre.
TEST_F(KxNetFacadeObsTest, AConsistentWgsPointSetStopsAfterTheSecondPassAndAShiftedPointComesBack)
{
    KxPointArray set(100, 10);
    const double p[3][3] = {{4000000.0, 600000.0, 4900000.0}, {4000100.0, 600050.0, 4899920.0},
                            {4000030.0, 600200.0, 4899990.0}};
    for (int k = 0; k < 3; ++k) {
        // Names in the store are right-aligned in 16 characters, with a closing zero behind them.
        // The digit needs the cast because u'1' + k is an int, which may not be narrowed inside
        // braces.
        const char16_t name[17] = {u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ',
                                   u' ', u'P', static_cast<char16_t>(u'1' + k), 0};
        set.AddPoint(name, 7u, p[k][0], p[k][1], p[k][2], nullptr, nullptr, -1, nullptr, 1);
    }
    std::vector<KxNetObs> baselines;
    // Adds the x, y and z records of one baseline, computed from the same coordinates as the
    // points, so points and baselines agree from the start. The indices of the array count from 0
    // and the point numbers of a record from 1.
    auto line = [&](int from, int to) {
        for (int k = 0; k < 3; ++k)
            baselines.push_back({kxNetBaseline, 0, from + 1, to + 1, p[to][k] - p[from][k], 0.003});
    };
    line(0, 1);
    line(1, 2);
    // The third line closes the triangle, so each point is tied by two baselines.
    line(2, 0);
    int passes = 0;
    ASSERT_EQ(facade.AdjustWgsNet(set, baselines, &passes), 1);
    EXPECT_EQ(passes, 2);
    double x = 0, y = 0, z = 0;
    set.GetPoint(1, &x, &y, &z);
    EXPECT_NEAR(x, p[1][0], 1e-6);

    // One point is moved by 0.9 m in x while the baselines stay as they are, so the adjustment has
    // something to correct and needs further passes.
    const double shifted[3] = {p[1][0] + 0.9, p[1][1], p[1][2]};
    set.SetPointPos(1, shifted, 7u);
    ASSERT_EQ(facade.AdjustWgsNet(set, baselines, &passes), 1);
    EXPECT_GT(passes, 2);
    double x0 = 0;
    set.GetPoint(0, &x0, &y, &z);
    set.GetPoint(1, &x, &y, &z);
    // The difference of two points is compared, not a position, because baselines fix differences
    // only and the set as a whole may settle elsewhere. The limit of 0.1 is well below the shift
    // of 0.9.
    EXPECT_LT(std::abs((x - x0) - (p[1][0] - p[0][0])), 0.1) << "the set agrees with its baselines again";
}

TEST_F(KxNetFacadeObsTest, AWgsPointSetGrowsFromTheReferencePointAlongTheBaselines)
{
    // The second baseline runs from C to B, so C can be reached only from B and against the
    // direction of the line.
    MakeNetwork(KxNetwork::kSpatial, points,
                {Obs(kxNetBaseline, 1, 2, 10.0, 0.001), Obs(kxNetBaseline, 1, 2, 20.0, 0.001),
                 Obs(kxNetBaseline, 1, 2, 30.0, 0.001), Obs(kxNetBaseline, 3, 2, 1.0, 0.001),
                 Obs(kxNetBaseline, 3, 2, 2.0, 0.001), Obs(kxNetBaseline, 3, 2, 3.0, 0.001)});
    const double reference[3] = {4000000.0, 600000.0, 4900000.0};
    facade.GetNetwork()->SetWgsReference(1, reference);
    // Checked after the reference position is set, as the absolute positions have to start from a
    // known one.
    ASSERT_EQ(facade.CanBuildWgs(), 1);
    KxPointArray wgs(100, 10);
    ASSERT_EQ(facade.BuildWgsNet(wgs), 1);
    ASSERT_EQ(wgs.GetCount(), 3) << "A, then B from A, then C back from B";
    double x = 0, y = 0, z = 0;
    char16_t name[17] = {};
    std::uint32_t validity = 0;
    wgs.GetPoint(2, name, &validity, &x, &y, &z, nullptr);
    EXPECT_EQ(validity, 7u);
    // The name is stored padded to 16 characters, so the length is given and the blanks are
    // trimmed before comparing.
    EXPECT_EQ(QString::fromUtf16(name, 16).trimmed(), QStringLiteral("C"));
    // B lies at the reference plus (10, 20, 30), and C at B minus (1, 2, 3): 4000009 in x and
    // 4900027 in z.
    EXPECT_DOUBLE_EQ(x, 4000000.0 + 10.0 - 1.0);
    EXPECT_DOUBLE_EQ(z, 4900000.0 + 30.0 - 3.0);
}
} // namespace kxnetfacadeobstest

namespace kxnetfacadeobstest
{
TEST_F(KxNetFacadeObsTest, ARenamedNetworkPointIsFoundByItsNewNameOnlyAfterTheNamesWereListed)
{
    Build(KxNetwork::kPlan);
    const KxNetwork& network = *facade.GetNetwork();
    // This first lookup makes the network list its names, so the rename below meets a list that
    // already exists.
    ASSERT_EQ(network.FindNetIndex(QStringLiteral("B")), 1) << "listed";
    tagPTITEM item;
    // The point is read in full first, so that writing it back changes nothing but the name.
    ASSERT_EQ(project.GetPointArray()->GetPoint(points[1], &item), 1);
    const QString renamed = QStringLiteral("B2").rightJustified(16);
    for (int k = 0; k < 16; ++k)
        item.name[k] = renamed.at(k).unicode();
    int mode = 0;
    // A point with a new name may get another place in the store, so the returned index is used
    // from here on and points[1] is no longer relied on.
    const std::int64_t moved = project.GetPointArray()->Replace(points[1], &item, &mode);
    ASSERT_GE(moved, 0);
    ASSERT_EQ(facade.ContainsPoint(moved), 1);
    EXPECT_EQ(network.FindNetIndex(QStringLiteral("B")), -1) << "the old name is no network point any more";
    EXPECT_EQ(network.FindNetIndex(QStringLiteral("B2")), network.GetNetIndex(QStringLiteral("B2")));
    // The comparison above would also hold if both lookups failed with -1; this rules that out.
    EXPECT_GE(network.FindNetIndex(QStringLiteral("B2")), 0);
}
} // namespace kxnetfacadeobstest
