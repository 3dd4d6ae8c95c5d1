// Ellipses and reliability after two runs against numpy (data/adjust/make-reliability-fixtures.py): the ellipses of
// the eigenvalues and eigenvectors of the 2x2 cofactor blocks, the redundancy numbers (Qvv P)ii, the smallest
// detectable errors and the external reliability of the levelling, plan, spatial and free networks.

#include "adjust/KxNetReliability.h"
#include "KxNetTestNetworks.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxnetreliabilitytest
{
// Expected figures of one network, parsed from its reliability fixture. The lists reuse the result
// types of the code under test and keep the order of the fixture's lines, because the tests
// compare them index by index.
struct Oracle
{
    double sigma = 0;
    double k95chi = 0;
    double k95f = 0;
    double delta0 = 0;
    std::vector<KxNetPointEllipse> ellipses;
    std::vector<KxNetObsReliability> observations; // redundancy unclamped; nabla0 holds the residual
    std::vector<KxNetPointReliability> points;     // with delta0 = 1
};

// Reads the fixture line by line; the first word says which part of the result the rest fills, and
// blank lines, lines starting with # and unknown words are skipped.
Oracle ReadOracle(const QString& name)
{
    Oracle o;
    QFile file(kxtest::DataPath(QStringLiteral("adjust/reliability-") + name));
    // A fixture that cannot be opened gives an empty Oracle and no failure here. The tests notice
    // it through their checks on the list sizes.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return o;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (p.isEmpty() || p[0].startsWith(u'#')) continue;
        // QStringList::value returns an empty string past the end, so a line with too few fields
        // reads as zeros instead of stopping the test.
        auto x = [&p](int i) { return p.value(i).toDouble(); };
        auto n = [&p](int i) { return p.value(i).toLongLong(); };
        if (p[0] == u"sigma")
            o.sigma = x(1);
        else if (p[0] == u"factors") {
            o.k95chi = x(1);
            o.k95f = x(2);
            o.delta0 = x(3);
        } else if (p[0] == u"ellipse")
            o.ellipses.push_back({n(1), x(2), x(3), x(4), x(5), static_cast<std::uint32_t>(n(6)), -1});
        else if (p[0] == u"obs")
            o.observations.push_back({n(1), n(2), x(3), x(4), x(5), false});
        else if (p[0] == u"point")
            o.points.push_back({x(2), x(3), n(4), x(5), n(6), x(7), n(8)});
    }
    return o;
}

// Compares with a tolerance relative to the expected value: 0.002 at 1e-6 allows 2e-9. The floor
// of 1e-12 keeps the tolerance above zero when 0 is expected.
void ExpectRelative(double actual, double expected, double tolerance, const char* what)
{
    // The marker for an infinite figure has to be met exactly; a finite result, however large,
    // does not pass for it.
    if (expected == KxNetReliability::kInfinite) {
        EXPECT_EQ(actual, expected) << what;
        return;
    }
    EXPECT_NEAR(actual, expected, tolerance * std::max(std::fabs(expected), 1e-12)) << what;
}

/// Bearings of an axis are equal modulo 200 gon.
double AxisDifference(double a, double b)
{
    // Takes the shorter way round the half circle: 199.9 and 0.1 differ by 199.8, and 200 - 199.8
    // leaves 0.2 gon.
    const double d = std::fmod(std::fabs(a - b), 200.0);
    return std::min(d, 200.0 - d);
}

// The parameter is a file name that serves twice: AdjustTwice reads the network by it, and
// ReadOracle puts "reliability-" in front of it to find the expected figures.
class KxNetReliabilityTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(KxNetReliabilityTest, StandardEllipsesAreTheEigenvaluesOfTheCofactorBlocks)
{
    const QString name = QString::fromLatin1(GetParam());
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = kxnettest::AdjustTwice(name);
    ASSERT_EQ(run->second, 1);
    const Oracle oracle = ReadOracle(name);
    ASSERT_FALSE(oracle.ellipses.empty());
    KxNetReliability reliability(*run->adjustment);
    // Level 0 sets the confidence factor to 1 and true selects the a-posteriori sigma, which gives
    // the standard ellipses the fixture holds.
    reliability.SetConfidence(0, true);
    const std::vector<KxNetPointEllipse> ellipses = reliability.CalcEllipses(run->feedback);
    ASSERT_EQ(ellipses.size(), oracle.ellipses.size());
    for (std::size_t i = 0; i < ellipses.size(); ++i) {
        const KxNetPointEllipse& e = ellipses[i];
        const KxNetPointEllipse& x = oracle.ellipses[i];
        EXPECT_EQ(e.point, x.point);
        EXPECT_EQ(e.flags, x.flags) << "point " << x.point;
        ExpectRelative(e.major, x.major, 1e-6, "major");
        ExpectRelative(e.minor, x.minor, 1e-6, "minor");
        ExpectRelative(e.heightError, x.heightError, 1e-6, "height");
        // The bearing has to be reduced to the half-open range 0 to 200 gon for each point, also
        // where its value is not compared below.
        EXPECT_GE(e.bearing, 0.0);
        EXPECT_LT(e.bearing, 200.0);
        // Without either of the two lowest flag bits the fixture's bearing is not compared; flags
        // of 4, for instance, give 4 & 3 = 0.
        if (x.flags & 3) {
            EXPECT_LT(AxisDifference(e.bearing, x.bearing), 1e-6) << "point " << x.point;
        }
    }
}

TEST_P(KxNetReliabilityTest, RedundancyNumbersAndDetectableErrorsAgreeWithNumpy)
{
    const QString name = QString::fromLatin1(GetParam());
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = kxnettest::AdjustTwice(name);
    ASSERT_EQ(run->second, 1);
    const Oracle oracle = ReadOracle(name);
    KxNetReliability reliability(*run->adjustment);
    // Has to run before Observations() and Points() are read, as these are the results it leaves
    // behind.
    ASSERT_TRUE(reliability.CalcReliability(run->feedback));
    const double delta0 = reliability.Delta0();
    // The quantile search holds 1e-7 in probability: about 1e-4 in t far out in the tail.
    EXPECT_NEAR(delta0, oracle.delta0, 1e-4);
    const std::vector<KxNetObsReliability>& observations = reliability.Observations();
    ASSERT_EQ(observations.size(), oracle.observations.size());
    for (std::size_t i = 0; i < observations.size(); ++i) {
        const KxNetObsReliability& o = observations[i];
        const KxNetObsReliability& x = oracle.observations[i];
        EXPECT_EQ(o.record, x.record);
        EXPECT_EQ(o.number, x.number);
        ExpectRelative(o.qll, x.qll, 1e-6, "qll");
        // The tolerance is absolute here, since redundancy numbers may lie at or near 0, where a
        // relative one would demand almost exact equality.
        EXPECT_NEAR(o.redundancy, x.redundancy, 1e-9) << "record " << x.record;
        // The record is the index into the input's observations, unlike the number, which is
        // compared separately above.
        const double sigma = run->net.input.obs[static_cast<std::size_t>(x.record)].sigma;
        // The smallest detectable error is delta0 sigma / sqrt(r): with delta0 4, sigma 0.002 and
        // r 0.25 it is 0.016. The floor of 1e-6 on r limits it to 1000 delta0 sigma. Taking the
        // delta0 computed here keeps the quantile's error out of the tight tolerance.
        ExpectRelative(o.nabla0, delta0 * sigma / std::sqrt(std::max(1e-6, x.redundancy)), 1e-6, "nabla0");
        EXPECT_FALSE(o.uncontrolled);
    }
    ASSERT_EQ(reliability.Points().size(), oracle.points.size());
    for (std::size_t i = 0; i < oracle.points.size(); ++i) {
        const KxNetPointReliability& p = reliability.Points()[i];
        const KxNetPointReliability& x = oracle.points[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.planObs, x.planObs);
        EXPECT_EQ(p.acrossObs, x.acrossObs);
        EXPECT_EQ(p.verticalObs, x.verticalObs);
        // The fixture's figures hold for delta0 = 1 and grow linearly with it. The infinite marker
        // is passed on unscaled, because ExpectRelative recognises only its exact value.
        ExpectRelative(p.plan, x.plan == KxNetReliability::kInfinite ? x.plan : x.plan * delta0, 1e-6, "plan");
        ExpectRelative(p.across, x.across == KxNetReliability::kInfinite ? x.across : x.across * delta0, 1e-6,
                       "across");
        ExpectRelative(p.vertical, x.vertical == KxNetReliability::kInfinite ? x.vertical : x.vertical * delta0, 1e-6,
                       "vertical");
        // The bearing is compared only where the fixture names an observation behind the plan
        // figure.
        if (x.planObs > 0) {
            EXPECT_NEAR(p.bearing, x.bearing, 1e-6);
        }
    }
    // A note to the user would show up among the questions, as it does when no point is reliable;
    // these networks must raise none.
    EXPECT_TRUE(run->feedback.Questions().isEmpty()) << run->feedback.Messages().join(u'\n').toStdString();
}

// Each name runs through both parameterised tests and needs a network file and a reliability
// fixture.
INSTANTIATE_TEST_SUITE_P(Networks, KxNetReliabilityTest,
                         ::testing::Values("levelling.txt", "plan.txt", "spatial.txt", "free.txt"));

// Checks the two parts of the ellipse scale separately, then their product on a real ellipse.
// Levels 0 and 0.1 both give the factor 1; at 0.95 the factor comes from chi-square with the
// a-priori sigma 0.001 and from F with the a-posteriori one.
TEST(KxNetReliabilityScale, ConfidenceFactorFollowsLevelAndChoice)
{
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = kxnettest::AdjustTwice(QStringLiteral("plan.txt"));
    ASSERT_EQ(run->second, 1);
    const Oracle oracle = ReadOracle(QStringLiteral("plan.txt"));
    struct Case
    {
        double level;
        bool posterior;
        double s;
        double k;
    };
    // The quantiles hold 1e-6 in probability (F 1e-5): about 1e-5 in the factor.
    const Case cases[] = {{0, true, oracle.sigma, 1},
                          {0.1, true, oracle.sigma, 1},
                          {0.1, false, 0.001, 1},
                          {0.95, false, 0.001, oracle.k95chi},
                          {0.95, true, oracle.sigma, oracle.k95f}};
    for (const Case& c : cases) {
        KxNetReliability reliability(*run->adjustment);
        reliability.SetConfidence(c.level, c.posterior);
        double s = 0, k = 0;
        reliability.EllipseScale(s, k);
        EXPECT_NEAR(s, c.s, 1e-12) << c.level << " " << c.posterior;
        EXPECT_NEAR(k, c.k, 1e-4) << c.level << " " << c.posterior;
        // The axis check below uses the k just returned, not the expected one, so the 1e-4 allowed
        // for the quantile does not disturb its tolerance of 1e-6.
        const std::vector<KxNetPointEllipse> ellipses = reliability.CalcEllipses(run->feedback);
        ASSERT_EQ(ellipses.size(), oracle.ellipses.size());
        // The axes scale with s k; the standard ellipses of the oracle are taken with the a-posteriori s0.
        EXPECT_NEAR(ellipses[0].major, oracle.ellipses[0].major / oracle.sigma * c.s * k, 1e-6 * ellipses[0].major);
    }
}

TEST(KxNetReliabilityScale, PointAccuracyMarksControlAndLeavesFixedComponentsEmpty)
{
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = kxnettest::AdjustTwice(QStringLiteral("plan.txt"));
    ASSERT_EQ(run->second, 1);
    const Oracle oracle = ReadOracle(QStringLiteral("plan.txt"));
    KxNetReliability reliability(*run->adjustment);
    reliability.SetConfidence(0.95, false);
    // P1 is fixed: no plan figures, and a fixed control is no weighted one.
    const KxNetPointAccuracy fixed = reliability.PointAccuracy(0, run->feedback);
    // These members are tested for presence, not for value: a figure of 0 that was filled in would
    // fail as well.
    EXPECT_FALSE(fixed.bearing || fixed.major || fixed.minor || fixed.eastSigma || fixed.northSigma || fixed.sigma);
    EXPECT_FALSE(fixed.eastFixed || fixed.northFixed || fixed.heightSigma);
    // P3 is weighted control; P4 is a new point.
    EXPECT_TRUE(reliability.PointAccuracy(2, run->feedback).eastFixed);
    EXPECT_TRUE(reliability.PointAccuracy(2, run->feedback).northFixed);
    // Points are counted from 0 here, so index 3 is P4.
    const KxNetPointAccuracy p4 = reliability.PointAccuracy(3, run->feedback);
    EXPECT_FALSE(p4.eastFixed || p4.northFixed || p4.heightFixed);
    ASSERT_TRUE(p4.major && p4.minor && p4.sigma && p4.bearing);
    const KxNetPointEllipse& x = oracle.ellipses[1];
    // The ellipse list does not hold an entry for each point, so its index differs from the
    // point's; this makes sure that entry 1 belongs to P4.
    ASSERT_EQ(x.point, 3);
    double s = 0, k = 0;
    // The axes carry s k but the point's sigma carries s alone, so the trace check multiplies
    // sigma squared by k squared. Standard axes 2 and 1 give sigma squared 5; with k = 2 the axes
    // are 4 and 2, and 5 * 4 = 16 + 4.
    reliability.EllipseScale(s, k);
    EXPECT_NEAR(*p4.major, x.major / oracle.sigma * 0.001 * k, 1e-6 * *p4.major);
    EXPECT_LT(AxisDifference(*p4.bearing, x.bearing), 1e-6);
    // The trace of the block: sE^2 + sN^2 = a^2 + b^2 of the standard ellipse.
    EXPECT_NEAR(*p4.sigma * *p4.sigma * k * k, *p4.major * *p4.major + *p4.minor * *p4.minor,
                1e-9 * *p4.major * *p4.major);
}

TEST(KxNetReliabilityScale, FreeNetworkMarksDatumPoints)
{
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = kxnettest::AdjustTwice(QStringLiteral("free.txt"));
    ASSERT_EQ(run->second, 1);
    // The indices count from 0, so P1 and P3 are the datum points, and P2, at index 1, is the one
    // that must stay unmarked.
    run->adjustment->SetDatumPoints({0, 2});
    KxNetReliability reliability(*run->adjustment);
    const KxNetPointAccuracy datum = reliability.PointAccuracy(2, run->feedback);
    const KxNetPointAccuracy other = reliability.PointAccuracy(1, run->feedback);
    EXPECT_TRUE(datum.eastFixed && datum.northFixed);
    EXPECT_FALSE(datum.heightFixed);
    EXPECT_FALSE(other.eastFixed || other.northFixed);
}
} // namespace kxnetreliabilitytest

namespace kxnetreliabilitytest
{
/// A plan network without errors: P1 and P2 fixed, distances between the pairs (2 mm) and one direction set from
/// P1 to the targets (0.3 mgon).
KxNetInput ExactPlanNetwork(const std::vector<std::pair<double, double>>& points,
                            const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs,
                            const std::vector<std::int64_t>& targets)
{
    KxNetInput input = kxnettest::PlanNetwork(points);
    for (std::int64_t p = 1; p <= 2; ++p)
        for (std::int64_t axis = 1; axis <= 2; ++axis)
            input.obs.push_back(KxNetObs{kxNetFixed, 0, p, axis, 0, 0});
    // Point numbers count from 1 and the coordinate arrays from 0, hence the - 1.
    const auto de = [&input](std::int64_t a, std::int64_t b) { return input.east[b - 1] - input.east[a - 1]; };
    const auto dn = [&input](std::int64_t a, std::int64_t b) { return input.north[b - 1] - input.north[a - 1]; };
    for (const auto& [a, b] : pairs)
        input.obs.push_back(KxNetObs{kxNetDistance, 0, a, b, std::hypot(de(a, b), dn(a, b)), 0.002});
    // The directions are the bearings themselves, so the set's orientation is 0. From (1000, 1000)
    // to (1600, 1100) the differences are 600 east and 100 north, about 89.49 gon.
    for (const std::int64_t t : targets)
        input.obs.push_back(KxNetObs{kxNetDirection, 0, 1, t, ArcTan(de(1, t), dn(1, t), KxAngleGon, 1), 0.0003});
    // All directions form one set, whose size must equal the number of direction records added
    // above.
    input.setSizes = {static_cast<unsigned>(targets.size())};
    input.CountKinds();
    return input;
}

TEST(KxNetReliabilityScale, UncontrolledObservationMakesItsPointInfinite)
{
    // P5 hangs on one distance and one direction from P1: their redundancy numbers are 0, so a gross error in
    // them is not detectable and P5's displacement is infinite, caused by the last of the two.
    KxNetInput input = ExactPlanNetwork({{1000, 1000}, {1600, 1100}, {1400, 1700}, {1100, 1400}, {700, 1300}},
                                        {{1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {3, 4}}, {2, 3, 4, 5});
    KxNetAdjustment adjustment(input);
    KxRecordingFeedback feedback;
    // One run is enough: the observations are computed from the coordinates, so these already are
    // the solution.
    ASSERT_EQ(adjustment.Adjust(KxNetAdjustment::RunOptions{}, feedback), 1);
    KxNetReliability reliability(adjustment);
    ASSERT_TRUE(reliability.CalcReliability(feedback));
    std::int64_t hanging = 0;
    for (const KxNetObsReliability& o : reliability.Observations()) {
        const KxNetObs& obs = input.obs[static_cast<std::size_t>(o.record)];
        // In a control record this member holds the axis, 1 or 2, so it cannot be mistaken for P5.
        const bool toP5 = obs.to == 5;
        EXPECT_EQ(o.uncontrolled, toP5) << o.record;
        if (toP5) {
            EXPECT_NEAR(o.redundancy, 0, 1e-9);
            hanging = std::max(hanging, o.number);
        }
    }
    // Without this check a run that found no uncontrolled observation would leave 0 here, and the
    // comparison with planObs could pass for the wrong reason.
    ASSERT_GT(hanging, 0);
    ASSERT_EQ(reliability.Points().size(), 5u);
    // Points() has an entry for each of the five points, the fixed ones included, so index 4 is
    // P5. The list written below leaves out the fixed P1 and starts with P3.
    const KxNetPointReliability& p5 = reliability.Points()[4];
    EXPECT_EQ(p5.plan, KxNetReliability::kInfinite);
    EXPECT_EQ(p5.planObs, hanging);
    // The controlled points keep finite figures, and the list writes "unendlich" for P5.
    EXPECT_LT(reliability.Points()[3].plan, 1.0);
    kxnettest::ListRecorder reports;
    ASSERT_EQ(reliability.ListReliability(reports), 1);
    ASSERT_EQ(reports.rows.size(), 1);
    EXPECT_TRUE(reports.rows[0].startsWith(QStringLiteral("Network.ExternalReliability: ALPHA=0.100000 BETA=20.000000 "
                                                          "$NAME=P3 ANGLE=")))
        << reports.rows[0].toStdString();
    EXPECT_TRUE(reports.rows[0].contains(QStringLiteral("$NAME=P5 ANGLE=")));
    EXPECT_TRUE(reports.rows[0].contains(QStringLiteral("MAJOR=unendlich")));
    EXPECT_FALSE(reports.rows[0].contains(QStringLiteral("$NAME=P1 ")));
    // In a plan network the height figure and its observation number stay empty instead of showing
    // 0.
    EXPECT_TRUE(reports.rows[0].contains(QStringLiteral("HEIGHT= NRHGT=")));
}
} // namespace kxnetreliabilitytest

namespace kxnetreliabilitytest
{
TEST(KxNetReliabilityScale, NoReliablePointDropsTheReliabilityWithANote)
{
    // P3 and P4 are each set out by one distance and one direction from P1: nothing in the network controls them.
    KxNetInput input =
        ExactPlanNetwork({{1000, 1000}, {1600, 1100}, {1400, 1700}, {700, 1300}}, {{1, 3}, {1, 4}}, {2, 3, 4});
    // Two distances and three directions face five unknowns, the coordinates of P3 and P4 and the
    // orientation of the set, so the redundancy of the whole network is 0.
    KxNetAdjustment adjustment(input);
    KxRecordingFeedback feedback;
    ASSERT_EQ(adjustment.Adjust(KxNetAdjustment::RunOptions{}, feedback), 1);
    KxNetReliability reliability(adjustment);
    // The calculation still reports success; that the reliability was dropped shows only in the
    // empty Points() and in the note.
    ASSERT_TRUE(reliability.CalcReliability(feedback));
    EXPECT_TRUE(reliability.Points().empty());
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& q = feedback.Questions()[0].question;
    EXPECT_EQ(q.module, QStringLiteral("Network"));
    EXPECT_EQ(q.helpId, 27551u);
    EXPECT_TRUE(
        q.Message().startsWith(QStringLiteral("Keiner der Netzpunkte scheint in der Lage zuverlässig zu sein")));
    EXPECT_TRUE(q.Message().endsWith(QStringLiteral("durch zuverlässige Anschlusspunkte stützen.")));
    kxnettest::ListRecorder reports;
    // With no points the list returns 0 and writes no row, not even a heading.
    EXPECT_EQ(reliability.ListReliability(reports), 0);
    EXPECT_TRUE(reports.rows.isEmpty());
}
} // namespace kxnetreliabilitytest
