// The network's use of its engine: the oracle networks of data/adjust built as networks of a test project and
// adjusted through the network - the non-observed distances against numpy's error propagation (nonobserved-*.txt of
// make-matrix-fixtures.py), the test loop run by the network against numpy's data snooping
// (make-snooping-fixtures.py) with its results carried into the network and its loop freed with the engine, the
// diagrams of the loop's standardized residuals through a recording sheet target; planned networks built from
// design stations with their direction sets and the kinds the network takes.

#include "KxNetOracleNetwork.h"
#include "KxNetSheetRecorder.h"
#include "KxNetTestNetworks.h"
#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetSnoopingDecision.h"
#include "network/KxNetwork.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kxnetworklooptest
{
/// The oracle's figures of one marked pair (a "pair" line and, for horizontal pairs, its "ellipse" line).
struct PairFigures
{
    std::int64_t first = 0, second = 0;
    unsigned kind = 0;
    double distance = 0, sigma = 0, qff = 0;
    bool ellipse = false;
    double major = 0, minor = 0, bearing = 0;
};

std::vector<PairFigures> ReadPairs(const QString& name)
{
    std::vector<PairFigures> pairs;
    QFile file(kxtest::DataPath(QStringLiteral("adjust/nonobserved-") + name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return pairs;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (p.value(0) == u"pair")
            pairs.push_back({p[1].toLongLong(), p[2].toLongLong(), p[3].toUInt(), p[4].toDouble(), p[5].toDouble(),
                             p[6].toDouble()});
        if (p.value(0) == u"ellipse" && !pairs.empty()) {
            pairs.back().ellipse = true;
            pairs.back().major = p[3].toDouble();
            pairs.back().minor = p[4].toDouble();
            pairs.back().bearing = p[5].toDouble();
        }
    }
    return pairs;
}

/// A network of the test project holding an oracle network: its points (named so that the network numbers them
/// as the oracle does), its records in table order with their direction sets and its sigma0.
using kxnettest::OracleNet;

void ExpectRelative(double a, double b, const char* what, const PairFigures& pair)
{
    EXPECT_NEAR(a, b, 1e-6 * std::fabs(b))
        << what << " of " << pair.first << '-' << pair.second << " kind " << pair.kind;
}

class KxNetworkNonObservedTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(KxNetworkNonObservedTest, DistancesOfTheNetworkAsNumpyAndItsListAddsTheRelativeEllipses)
{
    const QString name = QString::fromLatin1(GetParam());
    const std::vector<PairFigures> pairs = ReadPairs(name);
    ASSERT_FALSE(pairs.empty());
    OracleNet net(name);
    KxNetwork& network = *net.network;
    double distance = -1, sigma = -1;
    EXPECT_EQ(network.CalcNonObsDistance(pairs[0].first, pairs[0].second, pairs[0].kind, distance, sigma), 0);
    EXPECT_EQ(distance, 0) << "nothing before an adjustment";
    ASSERT_TRUE(net.AdjustTwice()) << net.feedback.Messages().join(u'\n').toStdString();

    int horizontal = 0;
    for (const PairFigures& p : pairs) {
        const double qff = network.CalcNonObsDistance(p.first, p.second, p.kind, distance, sigma);
        ExpectRelative(distance, p.distance, "distance", p);
        ExpectRelative(sigma, p.sigma, "sigma", p);
        ExpectRelative(qff, p.qff, "qff", p);
        network.AddDistancePair(p.first, p.second, p.kind);
        horizontal += p.ellipse ? 1 : 0;
    }
    kxnettest::ListRecorder reports;
    network.ListNonObsDistances(reports, net.feedback);
    EXPECT_EQ(network.GetState(), KxNetwork::kTested);
    ASSERT_EQ(reports.rows.size(), 1);
    EXPECT_EQ(reports.rows[0].count(QStringLiteral("$NAME1=")), network.GetDistancePairCount());
    ASSERT_EQ(network.GetEllipseCount(), horizontal);
    std::int64_t n = 0;
    for (const PairFigures& p : pairs) {
        if (!p.ellipse) continue;
        double bearing = 0, major = 0, minor = 0;
        std::int64_t second = -1;
        EXPECT_EQ(network.GetEllipse(n++, &bearing, &major, &minor, nullptr, nullptr, &second), p.first - 1);
        EXPECT_EQ(second, p.second - 1);
        ExpectRelative(major, p.major, "major", p);
        ExpectRelative(minor, p.minor, "minor", p);
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, KxNetworkNonObservedTest, ::testing::Values("plan.txt", "spatial.txt"));

TEST(KxNetworkNonObserved, TheListNeedsAnAdjustedEngine)
{
    OracleNet net(QStringLiteral("plan.txt"));
    net.network->AddDistancePair(3, 5, 2);
    const int state = net.network->GetState();
    kxnettest::ListRecorder reports;
    net.network->ListNonObsDistances(reports, net.feedback);
    EXPECT_TRUE(reports.rows.isEmpty());
    EXPECT_EQ(net.network->GetState(), state);
    EXPECT_EQ(net.network->GetEllipseCount(), 0);
}

/// Deweights every blunder to the end.
void DeweightAll(KxRecordingFeedback& feedback)
{
    feedback.DecideWith([](KxDecision& decision) {
        auto* snooping = dynamic_cast<KxNetSnoopingDecision*>(&decision);
        if (snooping) snooping->continuation = KxNetSnoopingDecision::kDeweightAll;
        return snooping != nullptr;
    });
}

/// Notes how many questions were asked when each list was written.
class OrderedRecorder : public kxnettest::ListRecorder
{
public:
    explicit OrderedRecorder(const KxRecordingFeedback& feedback) : m_feedback(feedback) {}
    int OutputList(int output) override
    {
        asked.push_back(m_feedback.Questions().size());
        return ListRecorder::OutputList(output);
    }
    std::vector<qsizetype> asked;

private:
    const KxRecordingFeedback& m_feedback;
};

TEST(KxNetworkLoop, TheNetworkRunsTheLoopAndItsTableShowsTheDeweightedStandardError)
{
    // The 5 cm blunder of record 9 (make-snooping-fixtures.py): deweighted to 0.036725 m; when the loop ends the
    // table shows it too, as one step of the project's undo memory, and the results stay.
    OracleNet net(QStringLiteral("snooping-plan-distance.txt"));
    KxNetwork& network = *net.network;
    DeweightAll(net.feedback);
    EXPECT_EQ(network.AdjustAndTest(net.LoopOptions(), net.feedback), 0) << "not adjusted yet";
    ASSERT_TRUE(net.AdjustTwice());
    network.AddDistancePair(3, 5, 2);
    const std::int64_t undoSteps = net.project.undo.GetPos();
    OrderedRecorder reports(net.feedback);
    KxNetLoop::Options options = net.LoopOptions();
    options.reports = &reports;
    options.confidence = 95;
    options.reliability = true;
    ASSERT_EQ(network.AdjustAndTest(options, net.feedback), 1) << net.feedback.Messages().join(u'\n').toStdString();

    ASSERT_NE(network.GetLoop(), nullptr);
    EXPECT_EQ(network.GetLoop()->DeweightedRecords(), std::vector<std::int64_t>{9});
    const KxNetInput& snapshot = network.GetEngine()->Input();
    EXPECT_NEAR(snapshot.obs[9].sigma, 0.03672498424725254, 1e-9) << "positive again after the loop";
    EXPECT_EQ(network.GetObs(9).sigma, snapshot.obs[9].sigma) << "the table shows the deweighted standard error";
    EXPECT_EQ(network.GetDeweightedCount(), 1);
    EXPECT_EQ(net.project.undo.GetPos(), undoSteps + 1) << "one step of the project's undo memory";
    EXPECT_EQ(network.GetState(), KxNetwork::kTested);
    EXPECT_DOUBLE_EQ(network.GetConfidence(), 0.95);
    // The loop's results are the network's: the point ellipses and the pair's relative ellipse, the reliability of
    // every point, the working coordinates of the last run.
    EXPECT_EQ(network.GetEllipseCount(), static_cast<std::int64_t>(network.GetLoop()->Ellipses().size()) + 1);
    EXPECT_EQ(network.GetReliabilityCount(),
              static_cast<std::int64_t>(network.GetLoop()->Reliability().Points().size()));
    EXPECT_GT(network.GetReliabilityCount(), 0);
    const KxNetCoordinates& at = network.GetEngine()->Provisional();
    ASSERT_EQ(network.ProvisionalCoordinates().size(), 3 * at.east.size());
    EXPECT_EQ(network.ProvisionalCoordinates()[at.east.size() + 4], at.north[4]);
    ASSERT_FALSE(reports.rows.isEmpty());
    EXPECT_TRUE(reports.rows.last().startsWith(QStringLiteral("Network.ListNonObsDistances:")))
        << "the non-observed distances are the last list";
    ASSERT_FALSE(net.feedback.Questions().isEmpty());
    EXPECT_EQ(net.feedback.Questions().last().question.module, QStringLiteral("Network2"));
    EXPECT_EQ(reports.asked.back(), net.feedback.Questions().size() - 1) << "the warning comes after the last list";

    // The loop works on the engine: it goes with it.
    network.FreeResults();
    EXPECT_EQ(network.GetLoop(), nullptr);
    EXPECT_FALSE(network.CanShowSRDiagram());
}

TEST(KxNetworkLoop, AFailedLoopLeavesTheNetworkReady)
{
    OracleNet net(QStringLiteral("snooping-plan-distance.txt"));
    DeweightAll(net.feedback);
    ASSERT_TRUE(net.AdjustTwice());
    net.feedback.StopAtProgress(static_cast<int>(net.feedback.Percents().size() + net.feedback.Texts().size()) + 1);
    EXPECT_EQ(net.network->AdjustAndTest(net.LoopOptions(), net.feedback), 0);
    EXPECT_EQ(net.network->GetState(), KxNetwork::kReady);
}

TEST(KxNetworkLoop, DiagramsOfTheLastPassGoToTheCallersSheets)
{
    OracleNet net(QStringLiteral("snooping-plan-distance.txt"));
    DeweightAll(net.feedback);
    ASSERT_TRUE(net.AdjustTwice());
    EXPECT_FALSE(net.network->CanShowSRDiagram()) << "no pass yet";
    kxnettest::SheetRecorder none;
    EXPECT_EQ(net.network->ShowSRDiagrams(none), 0);
    EXPECT_TRUE(none.sheets.empty());
    ASSERT_EQ(net.network->AdjustAndTest(net.LoopOptions(), net.feedback), 1);
    // 33 standardized residuals: 21 directions, 10 distances, 2 weighted control coordinates - one sheet of all.
    ASSERT_EQ(net.network->GetLoop()->Tests().StandardizedResiduals().size(), 33u);
    ASSERT_TRUE(net.network->CanShowSRDiagram());
    kxnettest::SheetRecorder target;
    ASSERT_EQ(net.network->ShowSRDiagrams(target), 1);
    ASSERT_EQ(target.sheets.size(), 1u);
    EXPECT_TRUE(target.sheets[0]->ended);
    EXPECT_EQ(target.sheets[0]->title, QStringLiteral("SR Diagram"));
    const std::vector<QString> frame = kxnettest::Texts(*target.sheets[0]->store, QStringLiteral("FRAME"));
    EXPECT_NE(
        std::find(frame.begin(), frame.end(), QStringLiteral("Distribution of Standardized Residuals - SR (all)")),
        frame.end());
    EXPECT_NE(std::find(frame.begin(), frame.end(), net.network->GetTitle()), frame.end());
}
} // namespace kxnetworklooptest

namespace kxnetworklooptest
{
TEST(KxNetworkLoop, TheNextFirstRunTakesBackTheDeweightingsThatWereNotKept)
{
    // Record 9 carries a 5 cm blunder that the loop deweights; the table shows it as one step of the project's
    // undo memory. Removed, the step is undone; never decided, the next first run undoes it: that run adjusts with
    // the given standard errors again, as the first adjustment did. Kept, the next run uses the deweighted one.
    const struct
    {
        const char* what;
        int answer; // to the question at the end: 0 none asked, 1 removed, -2 remain
    } cases[] = {{"not decided", 0}, {"removed", 1}, {"remaining", -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OracleNet net(QStringLiteral("snooping-plan-distance.txt"));
        KxNetwork& network = *net.network;
        net.project.undo.replay = [&network](tagUNDORECORD& record, bool undo) {
            return network.ReplayUndo(record, undo);
        };
        DeweightAll(net.feedback);
        ASSERT_TRUE(net.AdjustTwice());
        const double pvv = network.Engine().GetPvv();
        const double given = network.GetObs(9).sigma;
        const std::int64_t undoSteps = net.project.undo.GetPos();
        ASSERT_EQ(network.AdjustAndTest(net.LoopOptions(), net.feedback), 1);
        ASSERT_EQ(network.GetDeweightedCount(), 1);
        const double deweighted = network.GetEngine()->Input().obs[9].sigma;
        ASSERT_GT(deweighted, 10 * given);
        EXPECT_EQ(network.GetObs(9).sigma, deweighted);
        EXPECT_EQ(net.project.undo.GetPos(), undoSteps + 1);
        if (c.answer != 0) {
            const qsizetype asked = net.feedback.Questions().size();
            net.feedback.AnswerNext(c.answer);
            network.QueryDeweightedObs(net.feedback);
            ASSERT_EQ(net.feedback.Questions().size(), asked + 1);
            EXPECT_EQ(net.feedback.Questions().last().question.Formatted(),
                      QStringLiteral("Während der Ausgleichung wurden 1 Beobachtungen abgewertet. Die geänderten "
                                     "Standardabweichungen sollen...|&Entfernt werden|&Bleiben"));
            EXPECT_EQ(network.GetDeweightedCount(), 0) << "decided";
            EXPECT_EQ(network.GetObs(9).sigma, c.answer == -2 ? deweighted : given);
            EXPECT_EQ(net.project.undo.GetPos(), undoSteps + (c.answer == -2 ? 1 : 0))
                << "removed through the undo memory";
        }

        ASSERT_TRUE(net.AdjustTwice());
        EXPECT_EQ(network.GetObs(9).sigma, c.answer == -2 ? deweighted : given);
        EXPECT_EQ(network.GetEngine()->Input().obs[9].sigma, c.answer == -2 ? deweighted : given);
        if (c.answer == -2)
            EXPECT_LT(network.Engine().GetPvv(), 0.5 * pvv) << "the kept deweighting takes the blunder out";
        else
            EXPECT_NEAR(network.Engine().GetPvv(), pvv, 1e-12 * pvv) << "as the first adjustment";
    }
}

TEST(KxNetworkLoop, RemovingTheDeweightingsLeavesALaterStepOfTheProjectAlone)
{
    // After the loop the project saved a step of its own (the accuracies, say): removing the deweighting must not
    // undo that step, so the table gets the given standard error back as a new step.
    OracleNet net(QStringLiteral("snooping-plan-distance.txt"));
    KxNetwork& network = *net.network;
    net.project.undo.replay = [&network](tagUNDORECORD& record, bool undo) { return network.ReplayUndo(record, undo); };
    DeweightAll(net.feedback);
    ASSERT_TRUE(net.AdjustTwice());
    const double given = network.GetObs(9).sigma;
    ASSERT_EQ(network.AdjustAndTest(net.LoopOptions(), net.feedback), 1);
    ASSERT_EQ(network.GetDeweightedCount(), 1);
    ASSERT_GT(network.GetObs(9).sigma, 10 * given);
    constexpr unsigned kProjectsOwnKind = 7;
    net.project.undo.SaveRecord(0, 0, 0, nullptr, kProjectsOwnKind);
    const std::int64_t steps = net.project.undo.GetPos();
    net.feedback.AnswerNext(1);
    network.QueryDeweightedObs(net.feedback);
    EXPECT_EQ(network.GetObs(9).sigma, given);
    EXPECT_EQ(network.GetDeweightedCount(), 0);
    ASSERT_EQ(net.project.undo.GetPos(), steps + 1) << "one step more, none undone";
    EXPECT_EQ(net.project.undo.GetRecord(steps - 1)->nType, kProjectsOwnKind);
}
} // namespace kxnetworklooptest

namespace kxnetworklooptest
{
TEST(KxNetworkLoop, ANewSigma0ReachesTheNextRunAndDropsTheChosenDatumPoints)
{
    // The free network with two of its points chosen as datum points; a new sigma0 discards that choice, so the run
    // gives numpy's minimum-norm solution over all points, with [pvv] in the new unit weight (weights sigma0^2 /
    // sigma^2: twice sigma0, four times [pvv]).
    OracleNet net(QStringLiteral("free.txt"));
    KxNetwork& network = *net.network;
    network.Engine().SetDatumPoints({0, 2});
    network.SetSigma0(0.002);
    EXPECT_EQ(network.GetSigma0(), 0.002);
    EXPECT_EQ(network.Engine().GetDatumPointList(), nullptr);
    ASSERT_TRUE(net.AdjustTwice()) << net.feedback.Messages().join(u'\n').toStdString();
    EXPECT_NEAR(network.Engine().GetPvv(), 4 * net.oracle.pvv, 1e-9 * 4 * net.oracle.pvv);
    const std::vector<double>& at = network.ProvisionalCoordinates();
    const std::size_t n = net.oracle.coords.size();
    ASSERT_EQ(at.size(), 3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_NEAR(at[i], net.oracle.coords[i][0], 1e-6) << i;
        EXPECT_NEAR(at[n + i], net.oracle.coords[i][1], 1e-6) << i;
    }
}
} // namespace kxnetworklooptest

namespace kxnetworklooptest
{
/// Notes, for every template loaded, whether it started a new list.
class NewListRecorder : public kxnettest::ListRecorder
{
public:
    int LoadTemplate(const QString& name, int openFiles) override
    {
        loads.emplace_back(name, openFiles);
        return ListRecorder::LoadTemplate(name, openFiles);
    }
    std::vector<std::pair<QString, int>> loads;
};

TEST(KxNetworkLoop, EveryPassBeginsWithTheResultListsOfTheRunItTests)
{
    // The 5 cm blunder of record 9: a first pass that lists and tests, the deweighting, a relisting pass. Each
    // pass begins with the plan network's result lists; the title starts the protocol and continues it after the
    // deweighting; the relisting pass shows the coordinates of the run after the deweighting.
    OracleNet net(QStringLiteral("snooping-plan-distance.txt"));
    KxNetwork& network = *net.network;
    DeweightAll(net.feedback);
    ASSERT_TRUE(net.AdjustTwice());
    const std::vector<double> before = network.ProvisionalCoordinates();
    NewListRecorder reports;
    KxNetLoop::Options options = net.LoopOptions();
    options.reports = &reports;
    ASSERT_EQ(network.AdjustAndTest(options, net.feedback), 1) << net.feedback.Messages().join(u'\n').toStdString();
    std::vector<int> titles;
    for (const auto& [name, openFiles] : reports.loads)
        if (name == u"Network.ListTitle2D") titles.push_back(openFiles);
    EXPECT_EQ(titles, (std::vector<int>{1, 0}));
    const QStringList head = {"Network.ListTitle2D",   "Network.ListFactor",    "Network.TestFactor2",
                              "Network.Statistics2D",  "Network.ListHzPoints1", "Network.ListHzPoints3",
                              "Network.ListHzPoints4", "Network.ListAveMax2D",  "Network.Unknowns1"};
    ASSERT_GE(reports.rows.size(), head.size());
    for (qsizetype i = 0; i < head.size(); ++i)
        EXPECT_TRUE(reports.rows[i].startsWith(head[i] + u':')) << reports.rows[i].left(40).toStdString();
    // The last points list: P5's easting correction from the working coordinates after the loop.
    QString last;
    for (const QString& row : reports.rows)
        if (row.startsWith(QStringLiteral("Network.ListHzPoints1:"))) last = row;
    const std::vector<double>& after = network.ProvisionalCoordinates();
    ASSERT_NE(after[4], before[4]) << "the deweighting moves P5";
    double given = 0;
    network.GetNetPointCoords(4, &given, nullptr, nullptr);
    EXPECT_TRUE(last.contains(QStringLiteral(" EADD=") + QString::asprintf("%.8f", after[4] - given)))
        << last.toStdString();
}
} // namespace kxnetworklooptest
