// Data snooping against numpy (data/adjust/make-snooping-fixtures.py): the normalized residuals of every observation
// of a levelling and a plan network, clean and with one planted blunder (2 cm in a height difference, 5 cm in a
// distance, 20 mgon in a direction); the loop finds the blunder by the largest normalized residual, deweights it
// (negative standard error during the loop, positive after it) and ends clean; a clean network takes one pass.

#include "KxNetTestNetworks.h"
#include "adjust/KxNetLoop.h"
#include "adjust/KxNetSnoopingDecision.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxnetsnoopingtest
{
// These tests compare data snooping with expected values read from text fixtures. A fixture name
// yields both the network, adjusted twice before a test starts, and the expected figures. Some
// tests run KxNetObsTest directly on the finished adjustment, others let KxNetLoop run to its end
// or call its steps one at a time. The loop writes standard errors into the network's own
// observation list, so a network is built anew for each run. Scripted answers must be installed on
// the feedback before the loop asks its first question.
struct Snooping
{
    // Index into the network's observation list; -1 means that the fixture plants no blunder.
    // Record 0 is a valid record, so the tests branch on planted >= 0.
    std::int64_t planted = -1;
    // The map is ordered by pass, so rbegin() gives the last one. Within a pass the order matters
    // too, because the residuals are compared by position and not looked up by record.
    std::map<int, std::vector<std::pair<std::int64_t, double>>> sr; // pass -> (record, SR) in test order
    struct Deweighting
    {
        int pass;
        std::int64_t record;
        double nv;
        // The standard error after deweighting, stored positive. In the distance fixture 0.002
        // becomes 0.036725, which is the old value times NV: 0.002 * 18.362492.
        double sigma;
    };
    // In the order of deweighting; the loop's own list is compared with it position by position.
    std::vector<Deweighting> deweighted;
    std::vector<KxNetObsTest::GroupRow> groups; // of the first pass: code, group, count, sum r, sum p v^2
};

// Builds the expected values line by line, the first word of a line choosing where its numbers go.
// A file that can't be opened gives an empty result with planted at -1, so callers have to check
// that the pass they need is there.
Snooping ReadSnooping(const QString& name)
{
    Snooping s;
    QFile file(kxtest::DataPath(QStringLiteral("adjust/") + name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return s;
    QTextStream in(&file);
    while (!in.atEnd()) {
        // Skipping empty parts lets several spaces separate two fields, and a blank line gives an
        // empty list, which has to be passed over before p[0] is read.
        const QStringList p = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (p.isEmpty()) continue;
        // Group lines are kept for pass 1 only. They carry the sums but no factor, so the last two
        // fields of the row are filled with 0 and the tests work out the expected factor from the
        // sums.
        if (p[0] == u"planted")
            s.planted = p[1].toLongLong();
        else if (p[0] == u"sr")
            s.sr[p[1].toInt()].push_back({p[2].toLongLong(), p[3].toDouble()});
        else if (p[0] == u"group" && p[1] == u"1")
            s.groups.push_back({p[2].toInt(), p[3].toInt(), p[4].toLongLong(), p[5].toDouble(), p[6].toDouble(), 0, 0});
        else if (p[0] == u"deweighted")
            s.deweighted.push_back({p[1].toInt(), p[2].toLongLong(), p[3].toDouble(), p[4].toDouble()});
    }
    return s;
}

/// Confirms every data-snooping decision with the given continuation and counts them.
struct ScriptedSnooping
{
    // Written into each data-snooping decision, including one that is then refused.
    int continuation = KxNetSnoopingDecision::kDeweightAll;
    // The default is too large to be reached, so all decisions are confirmed. With 2, the first
    // and second are confirmed and the third is refused.
    int confirmations = 1 << 30; ///< the decisions confirmed before the user keeps a blunder
    // Counts data-snooping decisions only; other kinds of decision pass through without changing
    // it.
    int asked = 0;
    int further = 0; ///< decisions in the further-blunder form
    // One entry for each decision asked, in order: the new standard error that the decision
    // proposed.
    std::vector<double> sigmaShown;
    void Install(KxRecordingFeedback& feedback)
    {
        // The handler keeps a pointer to this object, so the script must stay alive and in place
        // for as long as the feedback may still ask for decisions.
        feedback.DecideWith([this](KxDecision& d) {
            auto* snooping = dynamic_cast<KxNetSnoopingDecision*>(&d);
            if (!snooping) return false;
            // Counted before the comparison at the end, so the current decision is included: with
            // confirmations at 1, the first one gives 1 <= 1 and is confirmed, the second gives 2
            // <= 1 and is refused.
            ++asked;
            if (!snooping->first) ++further;
            sigmaShown.push_back(snooping->newSigma);
            snooping->continuation = continuation;
            return asked <= confirmations;
        });
    }
};

// The parameter is the name of a fixture file, used for the network as well as for its expected
// values.
class KxNetSnoopingTest : public ::testing::TestWithParam<const char*>
{
};

// Works on the adjustment as AdjustTwice leaves it, without the loop, so nothing is deweighted and
// pass 1 of the fixture is the one to compare with.
TEST_P(KxNetSnoopingTest, NormalizedResidualsOfTheFirstPassAgreeWithNumpy)
{
    const QString name = QString::fromLatin1(GetParam());
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = kxnettest::AdjustTwice(name);
    ASSERT_EQ(run->second, 1);
    const Snooping oracle = ReadSnooping(name);
    ASSERT_TRUE(oracle.sr.count(1));
    KxNetObsTest tests(*run->adjustment);
    tests.Reset();
    tests.TestAll(run->feedback);
    const std::vector<KxNetObsTest::Standardized>& sr = tests.StandardizedResiduals();
    const std::vector<std::pair<std::int64_t, double>>& expected = oracle.sr.at(1);
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(sr.size(), expected.size());
    double largest = 0;
    std::int64_t worst = -1;
    // The tolerance is relative: for an expected value of 18.36 it is about 0.000018. The worst
    // record is worked out along the way from the expected values alone, so that it can check the
    // tested maximum independently.
    for (std::size_t i = 0; i < sr.size(); ++i) {
        EXPECT_NEAR(sr[i].sr, expected[i].second, 1e-6 * std::fabs(expected[i].second))
            << "record " << expected[i].first;
        // The tested residual is matched by position, so comparing its kind with that of the
        // fixture's record shows whether both lists run in the same order.
        EXPECT_EQ(sr[i].code, run->net.input.obs[static_cast<std::size_t>(expected[i].first)].type);
        // The sign is dropped because a blunder may push a residual either way. The strict
        // comparison keeps the first record if two are equally large.
        if (std::fabs(expected[i].second) > largest) {
            largest = std::fabs(expected[i].second);
            worst = expected[i].first;
        }
    }
    EXPECT_EQ(tests.Sums().indexOfMax, worst);
    EXPECT_NEAR(tests.Current().nvMax, largest, 1e-6 * largest);
    EXPECT_EQ(tests.Sums().outOfRange, 0);
    // The sums by kind and group; their redundancy numbers add up to the redundancy, so the mean factor is the
    // global one and the linearisation counts as good.
    KxNetObsTest::GroupTotals totals;
    // One call gives both results: the rows are returned and the totals over all rows are written
    // into the argument.
    const std::vector<KxNetObsTest::GroupRow> groups = tests.GroupStatistics(totals);
    ASSERT_EQ(groups.size(), oracle.groups.size());
    double pvv = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const KxNetObsTest::GroupRow& g = groups[i];
        const KxNetObsTest::GroupRow& x = oracle.groups[i];
        EXPECT_EQ(g.code, x.code);
        EXPECT_EQ(g.group, x.group);
        EXPECT_EQ(g.count, x.count);
        EXPECT_NEAR(g.redundancy, x.redundancy, 1e-9);
        EXPECT_NEAR(g.pvv, x.pvv, 1e-6 * x.pvv);
        // The factor is the group's own standard deviation of unit weight relative to the a priori
        // one. For example, pvv = 0.000008 and redundancy 2 with sigma0 = 0.001 give
        // sqrt(0.000004) / 0.001 = 2.
        EXPECT_NEAR(g.factor, std::sqrt(x.pvv / x.redundancy) / run->net.input.sigma0, 1e-6 * g.factor);
        pvv += x.pvv;
    }
    EXPECT_NEAR(totals.redundancy, static_cast<double>(run->adjustment->GetRedundancy()), 1e-9);
    EXPECT_NEAR(totals.pvv, pvv, 1e-6 * pvv);
    EXPECT_FALSE(tests.Sums().nonLinear);
    // The planted blunder is the worst observation; every observation at or above the threshold is offered.
    const auto above = std::count_if(expected.begin(), expected.end(),
                                     [&](const auto& e) { return std::fabs(e.second) >= tests.Threshold(); });
    EXPECT_EQ(static_cast<std::ptrdiff_t>(tests.Offers().size()), above);
    if (oracle.planted >= 0) {
        EXPECT_EQ(worst, oracle.planted);
        ASSERT_FALSE(tests.Offers().empty());
        // The largest offer is searched for, so the test does not depend on the order in which the
        // offers are listed.
        const auto largestOffer = std::max_element(tests.Offers().begin(), tests.Offers().end(),
                                                   [](const auto& a, const auto& b) { return a.nv < b.nv; });
        EXPECT_EQ(largestOffer->index, oracle.planted);
    } else {
        EXPECT_TRUE(tests.Offers().empty());
        EXPECT_LT(largest, tests.Threshold());
    }
}

/// Runs the loop with every blunder deweighted to the end and checks it against numpy's data snooping.
void ExpectLoopAsNumpy(const QString& name)
{
    // The loop starts from a network that is already adjusted, and it changes run->net.input in
    // place; the standard errors are therefore read back from there afterwards.
    const std::unique_ptr<kxnettest::AdjustedNetwork> run = kxnettest::AdjustTwice(name);
    ASSERT_EQ(run->second, 1);
    const Snooping oracle = ReadSnooping(name);
    ScriptedSnooping script;
    script.Install(run->feedback);
    KxNetLoop loop(run->net.input, *run->adjustment);
    KxNetLoop::Options options;
    // The loop adjusts again by itself, so it has to be given the defect flags that belong to this
    // network.
    options.run.defects.flags = run->net.defects;
    ASSERT_EQ(loop.AdjustAndTest(options, run->feedback), 1) << run->feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(loop.DeweightedRecords().size(), oracle.deweighted.size());
    EXPECT_EQ(loop.Deweighted(), static_cast<int>(oracle.deweighted.size()));
    EXPECT_EQ(loop.Relinearisations(), 0);
    for (std::size_t i = 0; i < oracle.deweighted.size(); ++i) {
        const std::int64_t record = loop.DeweightedRecords()[i];
        EXPECT_EQ(record, oracle.deweighted[i].record);
        // After the loop the deweighted standard error stays, positive.
        const double sigma = run->net.input.obs[static_cast<std::size_t>(record)].sigma;
        EXPECT_NEAR(sigma, oracle.deweighted[i].sigma, 1e-6 * oracle.deweighted[i].sigma);
    }
    // The last pass is clean: its residuals are numpy's after the deweighting (numpy linearises twice from the
    // point store, the loop goes on from its last coordinates: 1e-6 in NV).
    const std::vector<std::pair<std::int64_t, double>>& last = oracle.sr.rbegin()->second;
    const std::vector<KxNetObsTest::Standardized>& sr = loop.Tests().StandardizedResiduals();
    ASSERT_EQ(sr.size(), last.size());
    for (std::size_t i = 0; i < sr.size(); ++i)
        EXPECT_NEAR(sr[i].sr, last[i].second, 1e-6) << "record " << last[i].first;
    EXPECT_LT(loop.Tests().Current().nvMax, 3.29);
    // One data-snooping decision per deweighting in the first form; the warning only after deweightings.
    EXPECT_EQ(script.asked, oracle.deweighted.empty() ? 0 : 1);
    // The module name ends in the network's dimension, so dimension 2 gives "Network2". Only
    // questions from that module count as the warning; the data-snooping decision is counted
    // separately by the script.
    const QString module = QStringLiteral("Network%1").arg(run->net.input.dimension);
    const bool warned = std::any_of(run->feedback.Questions().begin(), run->feedback.Questions().end(),
                                    [&](const auto& q) { return q.question.module == module; });
    EXPECT_EQ(warned, !oracle.deweighted.empty());
    EXPECT_FALSE(loop.Ellipses().empty());
}

TEST_P(KxNetSnoopingTest, LoopDeweightsThePlantedBlunderAndEndsClean)
{
    // For the clean fixtures the expected list of deweightings is empty, so the same checks
    // require that no decision is asked and no warning given.
    ExpectLoopAsNumpy(QString::fromLatin1(GetParam()));
}

// The shared check expects exactly one decision although two records are deweighted: the
// continuation chosen in the first decision also covers the second blunder.
TEST(KxNetSnoopingSteps, DeweightingAllRemovesTwoBlundersAfterOneDecision)
{
    // 5 cm in a distance and 20 mgon in a direction: the direction goes first, then the distance.
    ExpectLoopAsNumpy(QStringLiteral("snooping-plan-two.txt"));
}

// Each name runs through both parameterized tests, the first pass alone and the whole loop. The
// fixture with two blunders has its own test for the loop.
INSTANTIATE_TEST_SUITE_P(Networks, KxNetSnoopingTest,
                         ::testing::Values("snooping-levelling-clean.txt", "snooping-levelling-height.txt",
                                           "snooping-plan-clean.txt", "snooping-plan-distance.txt",
                                           "snooping-plan-direction.txt"));

// Calls the steps of the loop one by one, because the negative mark exists only between
// deweighting and clearing and can't be seen once AdjustAndTest has returned.
TEST(KxNetSnoopingSteps, DeweightingMarksTheStandardErrorNegativeUntilTheMarksAreCleared)
{
    const std::unique_ptr<kxnettest::AdjustedNetwork> run =
        kxnettest::AdjustTwice(QStringLiteral("snooping-plan-distance.txt"));
    ASSERT_EQ(run->second, 1);
    const Snooping oracle = ReadSnooping(QStringLiteral("snooping-plan-distance.txt"));
    ScriptedSnooping script;
    script.continuation = KxNetSnoopingDecision::kConfirmEach;
    script.Install(run->feedback);
    KxNetLoop loop(run->net.input, *run->adjustment);
    // Has to come first: the largest NV and the worst observation used by the following steps are
    // taken from this test.
    loop.TestObservations(run->feedback);
    EXPECT_EQ(loop.DecideNextStep(loop.Tests().Current().nvMax, 0, 0, run->feedback), KxNetLoop::kDeweight);
    ASSERT_EQ(script.sigmaShown.size(), 1u);
    EXPECT_NEAR(script.sigmaShown[0], oracle.deweighted[0].sigma, 1e-6 * oracle.deweighted[0].sigma);
    EXPECT_TRUE(loop.FormatWorstObs().startsWith(QStringLiteral("E von P2 -P4 (NV=18.36, RA=")))
        << loop.FormatWorstObs().toStdString();
    loop.DeweightWorstObs();
    // A reference into the network's list, so it shows both changes without being read again:
    // -0.036725 after the deweighting, +0.036725 once the marks are cleared.
    const KxNetObs& o = run->net.input.obs[static_cast<std::size_t>(oracle.planted)];
    EXPECT_NEAR(o.sigma, -oracle.deweighted[0].sigma, 1e-6 * oracle.deweighted[0].sigma);
    loop.ClearDeweightMarks();
    EXPECT_NEAR(o.sigma, oracle.deweighted[0].sigma, 1e-6 * oracle.deweighted[0].sigma);
}

struct DecisionCase
{
    const char* what;
    int continuation;
    std::vector<double> nv;            ///< NVmax after each deweighting
    std::vector<std::int64_t> answers; ///< of the convergence questions
    // The decision made before the first value of nv uses up one of these confirmations.
    int confirmations;
    // One entry for each value of nv; the decision before the first value is checked separately.
    std::vector<double> expected; ///< the decisions
    int convergenceQuestions;
    int furtherDecisions;
};

// Feeds invented NV maxima to DecideNextStep without deweighting or adjusting in between, so that
// long and diverging histories can be tested on one small network.
TEST(KxNetSnoopingSteps, DecisionsFollowTheContinuationAndTheHistory)
{
    const double d = KxNetLoop::kDeweight, s = KxNetLoop::kStop;
    // Eight values make seven changes. The largest, from 10 to 9.9, is 1 %, so all seven lie
    // within 3 %, and the seventh change is known only at the eighth value, where the stop is
    // expected.
    const std::vector<double> slow{10, 9.9, 9.85, 9.8, 9.79, 9.78, 9.77, 9.76};
    // In the last case the opening decision is confirmed as number 1, NV 8 as number 2, and NV 7
    // is refused as number 3. This gives deweight, stop and two decisions in the further-blunder
    // form. In the case before it, 13 / 4 = 3.25 exceeds the factor of three.
    const DecisionCase cases[] = {
        {"deweight all: no question until NV falls below 3.29",
         KxNetSnoopingDecision::kDeweightAll,
         {10, 9.9, 9.85, 9.8, 9.79, 9.78, 9.77, 9.76, 9.75, 3.2},
         {},
         99,
         {d, d, d, d, d, d, d, d, d, s},
         0,
         0},
        {"no convergence: 7 of 7 changes within 3 %, terminated",
         KxNetSnoopingDecision::kStopIfNoConvergence,
         slow,
         {1},
         99,
         {d, d, d, d, d, d, d, s},
         1,
         0},
        {"no convergence: retry starts a fresh history",
         KxNetSnoopingDecision::kStopIfNoConvergence,
         {10, 9.9, 9.85, 9.8, 9.79, 9.78, 9.77, 9.76, 9.75, 9.74},
         {-2},
         99,
         {d, d, d, d, d, d, d, d, d, d},
         1,
         0},
        {"no convergence: 3 of 7 changes within 3 % go on",
         KxNetSnoopingDecision::kStopIfNoConvergence,
         {10, 9, 8, 7, 6, 5.9, 5.8, 5.7},
         {},
         99,
         {d, d, d, d, d, d, d, d},
         0,
         0},
        {"NVmax more than triples", KxNetSnoopingDecision::kStopIfNoConvergence, {4, 13}, {1}, 99, {d, s}, 1, 0},
        {"confirm each: the user keeps the second blunder",
         KxNetSnoopingDecision::kConfirmEach,
         {8, 7},
         {},
         2,
         {d, s},
         0,
         2},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh network and loop for each case, since the history of NV values and the chosen
        // continuation would otherwise carry over into the next one.
        const std::unique_ptr<kxnettest::AdjustedNetwork> run =
            kxnettest::AdjustTwice(QStringLiteral("snooping-plan-distance.txt"));
        ASSERT_EQ(run->second, 1);
        ScriptedSnooping script;
        script.continuation = c.continuation;
        script.confirmations = c.confirmations;
        script.Install(run->feedback);
        // The answers are queued before the first decision; a case without answers expects no
        // convergence question.
        for (const std::int64_t answer : c.answers)
            run->feedback.AnswerNext(answer);
        KxNetLoop loop(run->net.input, *run->adjustment);
        loop.TestObservations(run->feedback);
        // The opening decision uses the real maximum and the count 0. It asks in the first form,
        // which is where the script sets the continuation that the following calls obey.
        ASSERT_EQ(loop.DecideNextStep(loop.Tests().Current().nvMax, 0, 0, run->feedback), d);
        std::vector<double> decisions;
        // The second argument is the number of deweightings so far, hence i + 1: the first
        // invented value stands for the state after one deweighting.
        for (std::size_t i = 0; i < c.nv.size(); ++i)
            decisions.push_back(loop.DecideNextStep(c.nv[i], static_cast<int>(i) + 1, 0, run->feedback));
        EXPECT_EQ(decisions, c.expected);
        // Counted by its exact text, so that other questions put to the same feedback do not
        // disturb the number.
        const auto questions =
            std::count_if(run->feedback.Questions().begin(), run->feedback.Questions().end(), [](const auto& q) {
                return q.question.Message() == QStringLiteral("Die Iteration konvergiert nicht.");
            });
        EXPECT_EQ(questions, c.convergenceQuestions);
        EXPECT_EQ(script.further, c.furtherDecisions);
    }
}

TEST(KxNetSnoopingSteps, KeptBlunderStopsTheLoopWithoutDeweighting)
{
    const std::unique_ptr<kxnettest::AdjustedNetwork> run =
        kxnettest::AdjustTwice(QStringLiteral("snooping-levelling-height.txt"));
    ASSERT_EQ(run->second, 1);
    // A copy, because the loop works on the original list. The comparison below is exact, since a
    // kept observation must not be written to at all.
    const std::vector<KxNetObs> before = run->net.input.obs;
    KxNetLoop loop(run->net.input, *run->adjustment);
    // Nobody confirms the data-snooping decision: the user keeps the observation.
    ASSERT_EQ(loop.AdjustAndTest(KxNetLoop::Options{}, run->feedback), 1);
    EXPECT_EQ(loop.Deweighted(), 0);
    EXPECT_TRUE(loop.DeweightedRecords().empty());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(run->net.input.obs[i].sigma, before[i].sigma);
    // The loop returned 1 although the blunder is still there: success means that the run was
    // completed, not that the network is free of blunders.
    EXPECT_GT(loop.Tests().Current().nvMax, 3.29);
}
} // namespace kxnetsnoopingtest

namespace kxnetsnoopingtest
{
// Returns the values of all fields with this key in their order, so a repeated key gives a list.
// Including the equals sign keeps COUNT from matching COUNT1=. Splitting at spaces cuts off a
// unit: "$ERROR=0.05 m" gives "0.05".
QStringList KeyValues(const QString& row, const QString& key)
{
    QStringList values;
    for (const QString& field : row.split(u' '))
        if (field.startsWith(key + u'=')) values << field.mid(key.size() + 1);
    return values;
}

TEST(KxNetSnoopingSteps, BaardaSummaryNamesTheWorstObservationAndTheOthersAboveTheThreshold)
{
    for (const char* file : {"snooping-plan-distance.txt", "snooping-plan-clean.txt"}) {
        SCOPED_TRACE(file);
        const std::unique_ptr<kxnettest::AdjustedNetwork> run = kxnettest::AdjustTwice(QString::fromLatin1(file));
        ASSERT_EQ(run->second, 1);
        const Snooping oracle = ReadSnooping(QString::fromLatin1(file));
        const auto above = std::count_if(oracle.sr.at(1).begin(), oracle.sr.at(1).end(),
                                         [](const auto& e) { return std::fabs(e.second) >= 3.29; });
        KxNetLoop loop(run->net.input, *run->adjustment);
        loop.TestObservations(run->feedback);
        kxnettest::ListRecorder reports;
        loop.ListBaarda(reports);
        // The second row lists the others above the threshold, so it appears only when there are
        // at least two; the worst observation itself is in the first row.
        ASSERT_EQ(reports.rows.size(), above > 1 ? 2 : 1);
        const QString& first = reports.rows[0];
        EXPECT_TRUE(first.startsWith(QStringLiteral("Network.ListBaarda1: MAXNV=")));
        EXPECT_NEAR(KeyValues(first, QStringLiteral("ERRPRO")).value(0).toDouble(), 0.1, 1e-3);
        if (oracle.planted >= 0) {
            EXPECT_TRUE(first.contains(QStringLiteral("$TYPE=E $NAME1=P2 $NAME2=P4 $GROUP= $ERROR=")))
                << first.toStdString();
            // The estimated error of the distance is near the planted 5 cm.
            EXPECT_TRUE(first.endsWith(QStringLiteral(" m"))) << first.toStdString();
            EXPECT_NEAR(KeyValues(first, QStringLiteral("$ERROR")).value(0).toDouble(), 0.05, 0.005);
            const QString& others = reports.rows[1];
            // At most ten observations are named, the worst of them in the first row. With 4 above
            // the threshold this row has 3 values, with 12 it has 9.
            EXPECT_EQ(KeyValues(others, QStringLiteral("NV")).size(), std::min<std::ptrdiff_t>(above, 10) - 1);
            // The count is the full number above the threshold, including the worst one and those
            // not listed for lack of room.
            EXPECT_EQ(KeyValues(others, QStringLiteral("COUNT")), QStringList{QString::number(above)});
        } else {
            EXPECT_TRUE(first.endsWith(QStringLiteral("$ERROR=Kein grober Fehler gefunden.")));
        }
    }
}
} // namespace kxnetsnoopingtest

namespace kxnetsnoopingtest
{
TEST(KxNetSnoopingSteps, StatisticsByKindAndGroupListTheFactorsAndKeepThem)
{
    const std::unique_ptr<kxnettest::AdjustedNetwork> run =
        kxnettest::AdjustTwice(QStringLiteral("snooping-plan-distance.txt"));
    ASSERT_EQ(run->second, 1);
    const Snooping oracle = ReadSnooping(QStringLiteral("snooping-plan-distance.txt"));
    KxNetLoop loop(run->net.input, *run->adjustment);
    loop.TestObservations(run->feedback);
    kxnettest::ListRecorder reports;
    loop.ListObsStatistic(&reports);
    ASSERT_EQ(reports.rows.size(), 1);
    const QString& list = reports.rows[0];
    EXPECT_TRUE(list.startsWith(QStringLiteral("Network.ListObsStatistic: APRIO=0.001000 APOST=")));
    // Control coordinates by axis, distances and directions by group.
    EXPECT_EQ(KeyValues(list, QStringLiteral("$GROUP")), QStringList({"E", "N", "0", "1", "0"}));
    // The order is that of the groups in the line before. The counts add up to 1 + 1 + 5 + 5 + 21
    // = 33 observations.
    EXPECT_EQ(KeyValues(list, QStringLiteral("COUNT")), QStringList({"1", "1", "5", "5", "21"}));
    std::int64_t count = 0;
    for (const KxNetObsTest::GroupRow& x : oracle.groups) {
        const double factor = std::sqrt(x.pvv / x.redundancy) / 0.001;
        // The third argument is the value returned for a group without statistics. Reading the
        // factors back after the listing shows that they are kept in the loop.
        EXPECT_NEAR(loop.GetGroupFactor(x.code, x.group, -1), factor, 1e-6 * factor);
        count += x.count;
    }
    // The network has no bearings, so the fallback -1 comes back.
    EXPECT_EQ(loop.GetGroupFactor(kxNetBearing, 0, -1), -1);
    EXPECT_EQ(KeyValues(list, QStringLiteral("TOTAL")), QStringList{QString::number(count)});
    const QStringList c1 = KeyValues(list, QStringLiteral("COUNT1")), c2 = KeyValues(list, QStringLiteral("COUNT2"));
    ASSERT_EQ(c1.size(), 1);
    ASSERT_EQ(c2.size(), 1);
    // The two counts split the observations into two parts without gap or overlap, so they must
    // add up to the total.
    EXPECT_EQ(c1[0].toLongLong() + c2[0].toLongLong(), count);
}
} // namespace kxnetsnoopingtest

namespace kxnetsnoopingtest
{
// Checks the order of the report rows as well as their content, since the sequence shows which
// pass wrote what.
TEST(KxNetSnoopingSteps, LoopWithAProtocolListsThePassesTheDeweightingAndTheReliability)
{
    const std::unique_ptr<kxnettest::AdjustedNetwork> run =
        kxnettest::AdjustTwice(QStringLiteral("snooping-plan-distance.txt"));
    ASSERT_EQ(run->second, 1);
    ScriptedSnooping script;
    script.Install(run->feedback);
    KxNetLoop loop(run->net.input, *run->adjustment);
    kxnettest::ListRecorder reports;
    KxNetLoop::Options options;
    options.reliability = true;
    options.reports = &reports;
    ASSERT_EQ(loop.AdjustAndTest(options, run->feedback), 1);
    // Only the name before the first colon is kept, so the sequence can be compared without the
    // figures.
    QStringList templates;
    for (const QString& row : reports.rows)
        templates << row.section(u':', 0, 0);
    // First pass (with the others above the threshold), the deweighting, the relisting pass, the reliability.
    EXPECT_EQ(templates, QStringList({"Network.ListBaarda1", "Network.ListBaarda2", "Network.ListObsStatistic",
                                      "Network.SoftenObs", "Network.ListBaarda1", "Network.ListObsStatistic",
                                      "Network.ExternalReliability"}));
    ASSERT_GE(reports.rows.size(), 4);
    // NV and the new standard error as numpy's "deweighted 1 9" line of the fixture.
    EXPECT_TRUE(reports.rows[3].startsWith(
        QStringLiteral("Network.SoftenObs: THRESH=3.290000 NO=1 $TYPE=E $NAME1=P2 $NAME2=P4 NV=18.362492 "
                       "OLD=0.002000 NEW=0.036725")))
        << reports.rows[3].toStdString();
    // The row of the pass after the deweighting. Nothing is above the threshold any more, which is
    // also why no second Baarda row follows it.
    EXPECT_TRUE(reports.rows[4].endsWith(QStringLiteral("$ERROR=Kein grober Fehler gefunden.")));
}
} // namespace kxnetsnoopingtest
