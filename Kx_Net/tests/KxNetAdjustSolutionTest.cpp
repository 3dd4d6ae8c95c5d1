// The solution of the normal equations: dependencies that no condition takes up, conditions that were not needed,
// the pivoting rule, angles across 400 gon, coincident points and planned networks.

#include "KxNetEliminationReference.h"
#include "KxNetTestNetworks.h"
#include "adjust/KxNetAdjustment.h"
#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxnetadjustsolutiontest
{
// Builds small networks in code or reads them from fixtures, runs KxNetAdjustment on them and
// checks return values, messages, notes and adjusted numbers. Adjust returns 1 for a solved
// network and 0 for a refused or stopped one, and the recording feedback shows what the user would
// have been told. Datum defects and the pivoting rule travel in the run options, and firstRun must
// be cleared before a later run on the same object. Several tests use one network under two
// settings or in two runs, so that one result serves as the yardstick for the other.
KxNetInput Levelling(const std::vector<KxNetObs>& obs, std::size_t points)
{
    KxNetInput in;
    in.dimension = 1;
    in.title = QStringLiteral("Levelling");
    for (std::size_t i = 0; i < points; ++i) {
        // Points are named A, B, C and so on, which is how the messages refer to them. Beyond 26
        // points the names would leave the letters.
        in.names.push_back(QString(QChar(u'A' + static_cast<char16_t>(i))));
        in.east.push_back(0);
        in.north.push_back(0);
        // Heights rise by 1 m from point to point, so an observed difference of 1.0 between
        // neighbours fits exactly and just the odd millimetres produce corrections.
        in.height.push_back(100.0 + static_cast<double>(i));
    }
    in.obs = obs;
    // The counts belong to the observations just assigned, so this comes after them. Code that
    // changes obs later has to count again.
    in.CountKinds();
    return in;
}

// In a kxNetFixed record the third entry is the point, counted from 1, and the fourth the
// coordinate: 1 easting, 2 northing, 3 height. Fixing A leaves the heights of B, C and D as the
// three unknowns.
TEST(KxNetAdjustSolutionTest, APartWithoutDatumStopsAtAnUnknownOfThatPart)
{
    // A fixed with B; C and D levelled twice against each other, without any height.
    const KxNetInput in = Levelling({{kxNetFixed, 0, 1, 3, 0, 0},
                                     {kxNetLevelled, 0, 1, 2, 1.0, 0.001},
                                     {kxNetLevelled, 0, 1, 2, 1.001, 0.001},
                                     {kxNetLevelled, 0, 3, 4, 1.0, 0.001},
                                     {kxNetLevelled, 0, 3, 4, 1.002, 0.001}},
                                    4);
    KxNetAdjustment adjustment(in);
    KxRecordingFeedback feedback;
    EXPECT_EQ(adjustment.Adjust({}, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    // With unit weights, the two observations between C and D give both diagonals 2 and the
    // element between them -2. Eliminating C leaves 2 - (-2)(-2)/2 = 0 for D, so the elimination
    // stops at row 3 and the message names D's height.
    EXPECT_EQ(feedback.Messages().at(0),
              QStringLiteral(
                  "Die Normalgleichungen (Größe 3 x 3) sind nicht lösbar, da Zeile 3 linear abhängig ist.\n\nUrsache "
                  "kann ein Datumsdefekt sein. Die Abhängigkeit trat bei der Unbekannten auf: Höhe von Punkt D."));
    EXPECT_TRUE(feedback.Notes().contains(QStringLiteral("Network: Gauß-Elimination in Zeile 3 unmöglich")));
    EXPECT_FALSE(adjustment.Solution().IsSolved());
}

// The same input is adjusted twice by separate objects: without a condition it has to be refused,
// with the defects that FindDatumDefects reports it has to be solved.
TEST(KxNetAdjustSolutionTest, AFreeLevellingNetworkWithoutItsConditionIsRefusedAndWithItSolved)
{
    const KxNetInput in = Levelling({{kxNetLevelled, 0, 1, 2, 1.0, 0.001},
                                     {kxNetLevelled, 0, 2, 3, 1.0, 0.001},
                                     {kxNetLevelled, 0, 1, 3, 2.003, 0.001}},
                                    3);
    KxNetAdjustment refused(in);
    KxRecordingFeedback feedback;
    EXPECT_EQ(refused.Adjust({}, feedback), 0) << "the last line is singular too";
    EXPECT_TRUE(feedback.Messages().last().contains(QStringLiteral("linear abhängig ist")));

    KxNetAdjustment adjustment(in);
    KxRecordingFeedback quiet;
    KxNetAdjustment::RunOptions options;
    // The defects are found before the run and handed over in the options. Adjust does not add
    // them by itself, as the refusal above shows.
    options.defects = adjustment.FindDatumDefects();
    ASSERT_EQ(adjustment.Adjust(options, quiet), 1);
    EXPECT_TRUE(quiet.Questions().isEmpty()) << quiet.Messages().join(u'\n').toStdString();
    EXPECT_EQ(adjustment.Solution().ConditionsUsed(), 1);
    EXPECT_TRUE(quiet.Notes().contains(QStringLiteral("Network: Netz gegen Verschiebung in der Höhe gesichert")));
    // The condition keeps the mean height: the corrections sum to zero, the misclosure 3 mm is shared.
    const KxNetCoordinates& at = adjustment.Provisional();
    // The given heights 100, 101 and 102 sum to 303, and corrections that sum to zero keep that
    // sum.
    EXPECT_NEAR(at.height[0] + at.height[1] + at.height[2], 303.0, 1e-9);
    // The loop gives 1.0 + 1.0 against 2.003. Each of the three equally weighted differences takes
    // 1 mm: 1.001 + 1.001 = 2.002 = 2.003 - 0.001.
    EXPECT_NEAR(at.height[2] - at.height[0], 2.002, 1e-9);
}

TEST(KxNetAdjustSolutionTest, AConditionThatWasNotNeededIsReported)
{
    // The plan network with P1 fixed alone: only its rotation is free, but an easting shift is asked for too.
    kxnettest::OracleNetwork net = kxnettest::ReadOracleNetwork(QStringLiteral("plan.txt"));
    // Removes the four records 2 to 5. Later records move up by four places, so the record numbers
    // of the fixture's residuals no longer fit this input.
    net.input.obs.erase(net.input.obs.begin() + 2, net.input.obs.begin() + 6);
    net.input.CountKinds();
    KxNetAdjustment adjustment(net.input);
    KxRecordingFeedback feedback;
    KxNetAdjustment::RunOptions options;
    // Flag 0 asks for the condition against an easting shift, flag 4 for the one against rotation.
    // The fixed P1 already holds the easting, so one of the two conditions is left over.
    options.defects.flags = {true, false, false, false, true, false, false};
    ASSERT_EQ(adjustment.Adjust(options, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(adjustment.Solution().ConditionsUsed(), 1);
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_TRUE(feedback.Messages().at(0).startsWith(QStringLiteral("In der Lagerung wurde der Ausgleich fehlender "
                                                                    "Anschlusspunkte eingeschaltet")));
    EXPECT_TRUE(feedback.Messages().at(1).startsWith(QStringLiteral("Warnung! Nur 1 von insgesamt 2 Bedingungen waren "
                                                                    "nötig.")));
    // The notes list the conditions that were asked for, not those the elimination used: both
    // appear here although ConditionsUsed() is 1.
    EXPECT_EQ(feedback.Notes().filter(QStringLiteral(" gesichert")),
              (QStringList{QStringLiteral("Network: Netz gegen Verschiebung in Ost gesichert"),
                           QStringLiteral("Network: Netz gegen Drehung gesichert")}));
    options.firstRun = false;
    // A fresh recorder, so that the messages of the first run cannot be mistaken for repeated
    // ones.
    KxRecordingFeedback later;
    ASSERT_EQ(adjustment.Adjust(options, later), 1);
    EXPECT_TRUE(later.Questions().isEmpty()) << "the warnings belong to the first run";
    EXPECT_TRUE(later.Notes().isEmpty());
}

TEST(KxNetAdjustSolutionTest, PivotingSolvesToTheSameCoordinates)
{
    kxnettest::OracleNetwork net = kxnettest::ReadOracleNetwork(QStringLiteral("plan.txt"));
    KxNetAdjustment saving(net.input);
    KxNetAdjustment pivoting(net.input);
    // Both objects need the same additional unknowns. Otherwise they would solve different
    // equations, and equal coordinates could not be expected.
    for (KxNetAdjustment* adjustment : {&saving, &pivoting})
        for (const auto& [kind, value] : net.settings)
            adjustment->Unknowns().SetAdditionalUnknown(net.input, true, static_cast<int>(value) - 1, kind);
    KxRecordingFeedback feedback;
    KxNetAdjustment::RunOptions options;
    ASSERT_EQ(saving.Adjust(options, feedback), 1);
    options.pivoting = true;
    ASSERT_EQ(pivoting.Adjust(options, feedback), 1);
    // Pivots that are not chosen for few elements can cause more fill, and the pivoting run works
    // with four times the element store: 40000 elements where the other rule gets 10000, for
    // instance.
    EXPECT_EQ(pivoting.Normals().ElementCapacity(), 4 * saving.Normals().ElementCapacity());
    for (std::size_t i = 0; i < net.input.names.size(); ++i) {
        EXPECT_NEAR(pivoting.Provisional().east[i], saving.Provisional().east[i], 1e-9);
        EXPECT_NEAR(pivoting.Provisional().north[i], saving.Provisional().north[i], 1e-9);
    }
    EXPECT_NEAR(pivoting.GetPvv(), saving.GetPvv(), 1e-12);
}

// P1 fixed at the origin and P2 about 100 m north of it: a bearing and a distance.
KxNetInput BearingAcross400(double eastOfP2)
{
    KxNetInput in = kxnettest::PlanNetwork({{0, 0}, {eastOfP2, 100}});
    // P2's two coordinates are the unknowns, and one distance and one bearing determine them. With
    // no redundancy both observations are met exactly, and the adjusted position can be worked out
    // by hand.
    in.obs = {{kxNetFixed, 0, 1, 1, 0, 0},
              {kxNetFixed, 0, 1, 2, 0, 0},
              {kxNetDistance, 0, 1, 2, 100, 0.001},
              {kxNetBearing, 0, 1, 2, 399.9990, 0.0003}};
    in.sigma0 = 0.0005; // fits the standard errors, so that sigma0 is not questioned
    in.CountKinds();
    return in;
}

TEST(KxNetAdjustSolutionTest, ABearingJustBelow400MeetsAComputedOneJustAbove0)
{
    // The computed bearing 0.0005 gon: the misclosure is -0.0015 gon, not about 400.
    const KxNetInput in = BearingAcross400(100 * std::sin(0.0005 / 63.66197723));
    KxNetAdjustment adjustment(in);
    KxRecordingFeedback feedback;
    ASSERT_EQ(adjustment.Adjust({}, feedback), 1);
    // The plain difference is 399.9985 gon, and taking off a full circle of 400 leaves -0.0015.
    // Unreduced, it would ask for a sideways move of about 628 m at a distance of 100 m.
    EXPECT_NEAR(KxNetObsRow::ReduceAngle(399.9990 - 0.0005), -0.0015, 1e-12);
    EXPECT_NEAR(adjustment.Residuals()[3], 0.0, 1e-9) << "no redundancy: the bearing is met";
    // A bearing of 399.9990 is -0.001 gon, and 63.66197723 gon make one radian, so P2 ends about
    // 1.57 mm west of north. It started 0.79 mm east of it.
    EXPECT_NEAR(adjustment.Provisional().east[1], 100 * std::sin(-0.001 / 63.66197723), 1e-7);
    EXPECT_TRUE(feedback.Notes().contains(QStringLiteral("Network: Das Netz Test hat keine Redundanz")));
}

// The direction cosines of a distance divide by its length, so two points on one spot would give
// 0/0 and carry NaN into the normal equations.
TEST(KxNetAdjustSolutionTest, CoincidentPointsGiveFiniteRows)
{
    KxNetInput in = kxnettest::PlanNetwork({{0, 0}, {0, 0}});
    in.obs = {{kxNetFixed, 0, 1, 1, 0, 0}, {kxNetFixed, 0, 1, 2, 0, 0}, {kxNetDistance, 0, 1, 2, 50, 0.002}};
    in.CountKinds();
    KxNetAdjustment adjustment(in);
    // Adjust is not run here, so the provisional coordinates that Build reads have to be copied
    // explicitly first.
    ASSERT_EQ(adjustment.CopyProvisionalCoordinates(), 1);
    KxRecordingFeedback feedback;
    const KxNetObsRow row =
        KxNetObsRow::Build(adjustment.Unknowns(), adjustment.Provisional(), 1, 2, KxNetObsRow::kDistance, 0);
    // A length of 1 stands in for the zero distance, and 0.7071, about the root of 1/2, for both
    // direction cosines: the row acts as if the target lay to the north-east.
    EXPECT_EQ(row.geometry.hd, 1.0);
    EXPECT_DOUBLE_EQ(row.coefficients[2], 0.7071) << "the target's easting";
    EXPECT_DOUBLE_EQ(row.coefficients[3], 0.7071);
    for (const double c : row.coefficients)
        EXPECT_TRUE(std::isfinite(c));
}

TEST(KxNetAdjustSolutionTest, APlannedNetworkIsSolvedButKeepsItsCoordinates)
{
    kxnettest::OracleNetwork net = kxnettest::ReadOracleNetwork(QStringLiteral("levelling.txt"));
    // Marks the network as planned: the equations are still solved, but the corrections are not
    // added to the provisional coordinates.
    net.input.measured = false;
    KxNetAdjustment adjustment(net.input);
    KxRecordingFeedback feedback;
    ASSERT_EQ(adjustment.Adjust({}, feedback), 1);
    EXPECT_TRUE(adjustment.Solution().IsSolved());
    // A correction other than zero is needed for the next check to mean anything. With zero
    // corrections the heights would stay the same in a measured network too.
    EXPECT_NE(adjustment.GetUnknownValue(0), 0.0);
    // Compared exactly, without a tolerance: the heights must not have been touched.
    EXPECT_EQ(adjustment.Provisional().height, net.input.height);
}

TEST(KxNetAdjustSolutionTest, ProgressRunsThroughBuildCheckAndSolutionAndStopsWhenAsked)
{
    kxnettest::OracleNetwork net = kxnettest::ReadOracleNetwork(QStringLiteral("levelling.txt"));
    KxNetAdjustment adjustment(net.input);
    KxRecordingFeedback feedback;
    KxNetAdjustment::RunOptions options;
    options.reportProgress = true;
    ASSERT_EQ(adjustment.Adjust(options, feedback), 1);
    EXPECT_EQ(feedback.Texts().mid(0, 3), (QStringList{QStringLiteral("Aufstellen der Normalgleichungen"),
                                                       QStringLiteral("Prüfung der Normalgleichungen"),
                                                       QStringLiteral("Lösen der Normalgleichungen")}));
    EXPECT_DOUBLE_EQ(feedback.Percents().last(), 100.0);
    // Progress may stand still between two reports but must not fall, although three stages report
    // one after the other.
    EXPECT_TRUE(std::is_sorted(feedback.Percents().begin(), feedback.Percents().end()));
    // Each stop gets a new adjustment and a new recorder, so nothing carries over. The return
    // value 0 is the same as for singular equations, and the lack of a message is what tells a
    // stop from a refusal.
    for (const int stop : {1, 5, 30, 34}) {
        KxNetAdjustment stopped(net.input);
        KxRecordingFeedback user;
        user.StopAtProgress(stop);
        EXPECT_EQ(stopped.Adjust(options, user), 0) << stop;
        EXPECT_TRUE(user.Questions().isEmpty()) << "a stop asks nothing";
    }
}
} // namespace kxnetadjustsolutiontest

namespace kxnetadjustsolutiontest
{
// Two runs of one adjustment are set against a new KxNetSolution that solves the final equations
// without an earlier order to go by, and that one against the reference elimination. If the three
// agree, the order kept from the first run is still the one the rule would choose.
TEST(KxNetAdjustSolutionTest, ALaterRunEliminatesInTheOrderTheLeastDegreeRuleChose)
{
    // The second network brings datum conditions into the order, which the kept order has to place
    // where the rule does.
    for (const char* file : {"plan.txt", "free.txt"}) {
        kxnettest::OracleNetwork net = kxnettest::ReadOracleNetwork(QString::fromLatin1(file));
        KxNetAdjustment adjustment(net.input);
        for (const auto& [kind, value] : net.settings)
            adjustment.Unknowns().SetAdditionalUnknown(net.input, true, static_cast<int>(value) - 1, kind);
        KxRecordingFeedback feedback;
        KxNetAdjustment::RunOptions options;
        options.defects.flags = net.defects;
        ASSERT_EQ(adjustment.Adjust(options, feedback), 1) << file;
        options.firstRun = false;
        ASSERT_EQ(adjustment.Adjust(options, feedback), 1) << file;
        // The same equations eliminated by the rule again, step by step.
        KxNetSolution dynamic;
        KxNetSolution::Settings settings;
        settings.firstRun = false;
        ASSERT_GE(dynamic.Solve(adjustment.Normals(), settings, feedback, [](std::int64_t) { return QString(); }), 0);
        const KxNetSolution& kept = adjustment.Solution();
        // The first solution's order is the one the rule gives when done the plain way.
        const kxnettest::EliminationReference reference = kxnettest::EliminateByTheRule(adjustment.Normals(), false);
        ASSERT_TRUE(reference.solved) << file;
        EXPECT_EQ(dynamic.ConditionsUsed(), reference.conditionsUsed) << file;
        for (std::int64_t k = 1; k <= dynamic.Total(); ++k)
            EXPECT_EQ(dynamic.PositionOf(k), reference.positionOf[static_cast<std::size_t>(k)]) << file << " " << k;
        // Equal counts show that the later run produced the same fill. The positions are compared
        // one by one below.
        EXPECT_EQ(kept.FactorElements(), dynamic.FactorElements()) << file;
        EXPECT_EQ(kept.ConditionsUsed(), dynamic.ConditionsUsed()) << file;
        std::vector<double> a, b;
        for (std::int64_t k = 1; k <= kept.Total(); ++k) {
            EXPECT_EQ(kept.PositionOf(k), dynamic.PositionOf(k)) << file << " " << k;
            EXPECT_NEAR(kept.Value(k), dynamic.Value(k), 1e-12 * (1 + std::fabs(dynamic.Value(k)))) << file << " " << k;
            kept.ComputeCofactorColumn(k, a, feedback);
            dynamic.ComputeCofactorColumn(k, b, feedback);
            // The condition unknowns' own cofactors vanish: they are compared absolutely.
            const double q = b[static_cast<std::size_t>(k)];
            // The bound for observation unknowns is relative to the cofactor. For k above
            // Unknowns() a relative bound on a value near zero would itself be near zero and fail
            // on rounding, hence the fixed 1e-15.
            EXPECT_NEAR(a[static_cast<std::size_t>(k)], q,
                        k <= adjustment.Normals().Unknowns() ? 1e-10 * std::fabs(q) : 1e-15)
                << file << " " << k;
        }
    }
}
} // namespace kxnetadjustsolutiontest

namespace kxnetadjustsolutiontest
{
// Two differences between three points leave the common height free, so Adjust refuses the
// network. The summary has to be refused both before that run and after it, and the failed
// elimination must not pass for a solution.
TEST(KxNetAdjustSolutionTest, NoAccuracySummaryBeforeAnAdjustmentOrAfterAFailedOne)
{
    const KxNetInput in = Levelling({{kxNetLevelled, 0, 1, 2, 1.0, 0.001}, {kxNetLevelled, 0, 2, 3, 1.0, 0.001}}, 3);
    KxNetAdjustment adjustment(in);
    KxRecordingFeedback feedback;
    KxNetAdjustment::AccuracySummary summary;
    EXPECT_EQ(adjustment.GetAccuracySummary(summary, feedback), 0);
    EXPECT_EQ(adjustment.Adjust({}, feedback), 0) << "a free line without its condition";
    EXPECT_EQ(adjustment.GetAccuracySummary(summary, feedback), 0);
    EXPECT_EQ(summary.maximum[2], 0.0);
    EXPECT_FALSE(adjustment.GetDistanceUnknowns(feedback).constants[0].determined);
}
} // namespace kxnetadjustsolutiontest

namespace kxnetadjustsolutiontest
{
TEST(KxNetAdjustSolutionTest, DatumPointsAreRelinearisedLikeEveryOtherPoint)
{
    // The free network: between its runs the datum points keep their improved coordinates.
    kxnettest::OracleNetwork net = kxnettest::ReadOracleNetwork(QStringLiteral("free.txt"));
    KxNetAdjustment adjustment(net.input);
    ASSERT_NE(adjustment.GetDatumPoints(true), nullptr);
    KxRecordingFeedback feedback;
    KxNetAdjustment::RunOptions options;
    options.defects.flags = net.defects;
    ASSERT_EQ(adjustment.Adjust(options, feedback), 1);
    const KxNetCoordinates improved = adjustment.Provisional();
    // Without this the test could pass for the wrong reason: had the first run moved nothing, a
    // reset to the given coordinates would look the same as keeping the improved ones.
    ASSERT_NE(improved.east, net.input.east);
    // This call stands between the runs because it puts weighted control back in place, and here
    // it must leave the datum points where the first run moved them.
    adjustment.ResetDatumCoordinates();
    EXPECT_EQ(adjustment.Provisional().east, improved.east);
    EXPECT_EQ(adjustment.Provisional().north, improved.north);
    options.firstRun = false;
    ASSERT_EQ(adjustment.Adjust(options, feedback), 1);
    for (std::size_t i = 0; i < net.coords.size(); ++i)
        EXPECT_NEAR(adjustment.Provisional().east[i], net.coords[i][0], 1e-6) << "numpy's second step, point " << i;
}
} // namespace kxnetadjustsolutiontest

namespace kxnetadjustsolutiontest
{
TEST(KxNetAdjustSolutionTest, TheDatumConditionsHoldOverTheChosenDatumPoints)
{
    // The free network with only its first three points as datum points: the corrections of their eastings and of
    // their northings each sum to zero, and they do not turn the three about their centre.
    kxnettest::OracleNetwork net = kxnettest::ReadOracleNetwork(QStringLiteral("free.txt"));
    KxNetAdjustment adjustment(net.input);
    // Datum points are numbered from 0, unlike the points in the observation records, which count
    // from 1.
    adjustment.SetDatumPoints({0, 1, 2});
    KxRecordingFeedback feedback;
    KxNetAdjustment::RunOptions options;
    options.defects.flags = net.defects;
    // One run suffices, and more would spoil the check: the unknowns are then the corrections to
    // the given coordinates, from which the centre below is formed.
    ASSERT_EQ(adjustment.Adjust(options, feedback), 1);
    double e = 0, n = 0, meanE = 0, meanN = 0, turn = 0;
    for (std::int64_t p = 0; p < 3; ++p) {
        meanE += net.input.east[static_cast<std::size_t>(p)] / 3;
        meanN += net.input.north[static_cast<std::size_t>(p)] / 3;
    }
    for (std::int64_t p = 0; p < 3; ++p) {
        // Point p has its easting at 2p and its northing at 2p + 1, counted from 0: 4 and 5 for
        // the third point.
        const double de = adjustment.GetUnknownValue(2 * p);
        const double dn = adjustment.GetUnknownValue(2 * p + 1);
        e += de;
        n += dn;
        // A small turn t about the centre moves a point by de = t (N - meanN) and dn = -t (E -
        // meanE). The sum is then t times the sum of squared distances from the centre, so it
        // vanishes just when the corrections contain no turn.
        turn += de * (net.input.north[static_cast<std::size_t>(p)] - meanN) -
                dn * (net.input.east[static_cast<std::size_t>(p)] - meanE);
    }
    EXPECT_NEAR(e, 0, 1e-12);
    EXPECT_NEAR(n, 0, 1e-12);
    EXPECT_NEAR(turn, 0, 1e-9);
    // Unknown 6 is the easting of the fourth point, the first one outside the datum. It has to
    // move noticeably, otherwise the sums above would say little.
    EXPECT_GT(std::fabs(adjustment.GetUnknownValue(6)), 1e-4) << "the other points move freely";
}
} // namespace kxnetadjustsolutiontest

namespace kxnetadjustsolutiontest
{
TEST(KxNetAdjustSolutionTest, TwoDatumPointsOnOneNorthingAreSolvedAsNumpySolvesTheBorderedSystem)
{
    // A and B share a northing, so the northing-shift and rotation conditions reach only their two northings: in
    // the remaining equations those rows and the conditions meet with zero diagonals and no single pivot. Both
    // rules must still solve the network, to numpy's coordinates, residuals and cofactors.
    for (const bool pivoting : {false, true}) {
        SCOPED_TRACE(pivoting ? "pivoting" : "memory-saving");
        const kxnettest::OracleNetwork net = kxnettest::ReadOracleNetwork(QStringLiteral("free-datum-pair.txt"));
        // The test stands on these two points sharing a northing. A fixture with another datum
        // would no longer lead to the paired pivots, so it stops here.
        ASSERT_EQ(net.datum, (std::vector<std::int64_t>{0, 1}));
        KxNetAdjustment adjustment(net.input);
        adjustment.SetDatumPoints(net.datum);
        KxRecordingFeedback feedback;
        KxNetAdjustment::RunOptions options;
        options.defects.flags = net.defects;
        options.pivoting = pivoting;
        ASSERT_EQ(adjustment.Adjust(options, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
        // Called before the second run, as in the other tests with repeated runs, so that it is
        // linearised at the proper coordinates.
        adjustment.ResetDatumCoordinates();
        options.firstRun = false;
        ASSERT_EQ(adjustment.Adjust(options, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
        // Two shifts and a rotation are free in this network, and its three conditions have to
        // take them up even though they rest on just four coordinates.
        EXPECT_EQ(adjustment.Solution().ConditionsUsed(), 3);
        EXPECT_GT(adjustment.Solution().PairPivots(), 0) << "no single pivot can take the two northings";
        EXPECT_EQ(adjustment.GetRedundancy(), net.redundancy);
        EXPECT_NEAR(adjustment.GetPvv(), net.pvv, 1e-9 * net.pvv);
        for (std::size_t i = 0; i < net.coords.size(); ++i) {
            EXPECT_NEAR(adjustment.Provisional().east[i], net.coords[i][0], 1e-6) << i;
            EXPECT_NEAR(adjustment.Provisional().north[i], net.coords[i][1], 1e-6) << i;
        }
        const std::vector<double> residuals = adjustment.Residuals();
        for (const auto& [record, v] : net.residuals) {
            const bool angle = net.input.obs[static_cast<std::size_t>(record)].type == kxNetDirection;
            // Directions are held to 1e-7 gon, the other residuals to 1e-6 m.
            EXPECT_NEAR(residuals[static_cast<std::size_t>(record)], v, angle ? 1e-4 * 1e-3 : 1e-6) << record;
        }
        ASSERT_FALSE(net.cofactors.empty());
        for (const kxnettest::OracleNetwork::Cofactor& c : net.cofactors) {
            double q = 0;
            const std::int64_t m = c.m;
            adjustment.GetCofactors(c.k, std::span<const std::int64_t>(&m, 1), std::span<double>(&q, 1), feedback);
            // The added 1e-12 keeps the bound above zero for cofactors that are zero or nearly so,
            // where the relative part would allow no rounding at all.
            EXPECT_NEAR(q, c.q, 1e-8 * std::fabs(c.q) + 1e-12) << c.k << " " << c.m;
        }
    }
}
} // namespace kxnetadjustsolutiontest
