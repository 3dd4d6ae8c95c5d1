// The epoch adjustment of the deformation analysis against numpy (data/adjust/make-epoch-fixtures.py): the oracle
// networks without their control records, adjusted whole at the point-store coordinates. The packed normal
// equations equal the sparse ones entry by entry and numpy's; the inverse (Moore-Penrose for the free networks),
// the solution, [pvv], the defect and the redundancy are numpy's. Then the network's operation around it: only in
// temporary mode, the distance scale switched off, the equations handed back, a stop at any progress call, and the
// packed inversion's refusals.

#include "KxNetOracleNetwork.h"
#include "KxNetTestNetworks.h"
#include "KxTestEnv.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetFullNormals.h"
#include "transform/KxTransformation.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <utility>

namespace kxnetepochadjustmenttest
{
// numpy's epoch results of one oracle network (unknowns from 1).
struct Epoch
{
    std::int64_t u = 0;
    std::int64_t rank = 0;
    std::int64_t redundancy = 0;
    double pll = 0;
    double pvv = 0;
    double ratio = 0;
    std::map<std::pair<std::int64_t, std::int64_t>, double> normal;
    std::map<std::pair<std::int64_t, std::int64_t>, double> inverse;
    std::vector<double> rhs;
    std::vector<double> solution;

    // Entries are stored once, under the key with the smaller number first, so (5, 2) is looked up
    // as (2, 5). A pair the fixture does not list makes at() throw instead of passing as zero.
    double Normal(std::int64_t i, std::int64_t j) const { return normal.at({std::min(i, j), std::max(i, j)}); }
    double Inverse(std::int64_t i, std::int64_t j) const { return inverse.at({std::min(i, j), std::max(i, j)}); }
};

// A fixture that cannot be opened gives a default Epoch with u = 0, so a caller has to check u > 0
// before it compares anything. Lines with an unknown key are passed over.
Epoch ReadEpoch(const QString& name)
{
    Epoch epoch;
    QFile file(kxtest::DataPath(QStringLiteral("adjust/epoch-") + name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return epoch;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (p.isEmpty() || p[0].startsWith(u'#')) continue;
        const QString& key = p[0];
        // For rhs and solution the number in p[1] is not read: the values are appended as they
        // come, so these lines must stand in ascending order of the unknowns, without gaps. The
        // matrix entries carry both of their numbers and may come in any order.
        if (key == u"u")
            epoch.u = p[1].toLongLong();
        else if (key == u"rank")
            epoch.rank = p[1].toLongLong();
        else if (key == u"redundancy")
            epoch.redundancy = p[1].toLongLong();
        else if (key == u"pll")
            epoch.pll = p[1].toDouble();
        else if (key == u"pvv")
            epoch.pvv = p[1].toDouble();
        else if (key == u"ratio")
            epoch.ratio = p[1].toDouble();
        else if (key == u"normal" || key == u"inverse")
            (key == u"normal" ? epoch.normal : epoch.inverse)[{p[1].toLongLong(), p[2].toLongLong()}] = p[3].toDouble();
        else if (key == u"rhs")
            epoch.rhs.push_back(p[2].toDouble());
        else if (key == u"solution")
            epoch.solution.push_back(p[2].toDouble());
    }
    return epoch;
}

// Gives the scale for absolute tolerances: entries that are zero or nearly zero cannot be held to
// a bound relative to themselves. An empty map gives 0.
double LargestMagnitude(const std::map<std::pair<std::int64_t, std::int64_t>, double>& values)
{
    double largest = 0;
    for (const auto& [at, value] : values)
        largest = std::max(largest, std::fabs(value));
    return largest;
}

// An oracle network in temporary mode, its settings applied, adjusted whole by an engine of its own.
struct WholeRun
{
    // The one name picks both the network and its epoch- fixture. Members are destroyed in reverse
    // order of declaration, so the engine goes before the feedback and the network it was given.
    explicit WholeRun(const QString& name) : net(kxnettest::ReadOracleNetwork(name)), epoch(ReadEpoch(name))
    {
        // Must be set before the engine is made from this input: outside the temporary mode
        // AdjustWhole returns 0 and builds no equations.
        net.input.temporary = true;
        adjustment = std::make_unique<KxNetAdjustment>(net.input);
        // A setting is stored one higher than the number handed on, with 0 for off: the value 3
        // becomes (true, 2), the value 0 becomes (false, -1).
        for (const auto& [kind, value] : net.settings)
            adjustment->Unknowns().SetAdditionalUnknown(net.input, value > 0, static_cast<int>(value) - 1, kind);
        adjusted = adjustment->AdjustWhole(KxNetEpochOptions{}, feedback);
    }
    kxnettest::OracleNetwork net;
    Epoch epoch;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetAdjustment> adjustment;
    int adjusted = 0;
};

class KxNetEpochAdjustmentTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(KxNetEpochAdjustmentTest, WholeAdjustmentIsNumpysInverseAndSolution)
{
    const WholeRun run(QString::fromLatin1(GetParam()));
    const Epoch& epoch = run.epoch;
    // Stops here when the fixture was not read; with u = 0 the loops below would compare nothing
    // and pass.
    ASSERT_GT(epoch.u, 0);
    ASSERT_EQ(run.adjusted, 1) << run.feedback.Messages().join(u'\n').toStdString();
    const KxNetAdjustment& adjustment = *run.adjustment;
    const KxNetFullNormals& full = adjustment.FullNormals();
    ASSERT_EQ(full.Unknowns(), epoch.u);
    // The engine reports the defect and numpy the rank; the two add up to the number of unknowns.
    EXPECT_EQ(full.Unknowns() - adjustment.EpochDefect(), epoch.rank);
    EXPECT_EQ(adjustment.GetRedundancy(), epoch.redundancy);
    EXPECT_NEAR(full.Pll(), epoch.pll, 1e-12 * epoch.pll);
    // [pvv] = [pll] - n.x cancels: in the plan network [pll] is 7000 times [pvv], so that x's rounding (1e-11
    // relative) reaches [pvv] about 1e-7 relative.
    EXPECT_NEAR(adjustment.GetPvv(), epoch.pvv, 1e-6 * epoch.pvv);
    EXPECT_NEAR(adjustment.GetUnitWeightSigma() / run.net.input.sigma0, epoch.ratio, 1e-6 * epoch.ratio);
    // One absolute bound for the whole matrix, taken from its largest element, so that entries
    // that should be zero are tested as well.
    const double largestN = LargestMagnitude(epoch.normal);
    for (std::int64_t i = 0; i < epoch.u; ++i) {
        // The engine counts from 0 here. The rhs vector does too, while the keys of the fixture's
        // matrices start at 1, hence the i + 1 and j + 1 below.
        EXPECT_NEAR(full.RightHandSide(i), epoch.rhs[static_cast<std::size_t>(i)], 1e-9 * largestN) << i;
        for (std::int64_t j = i; j < epoch.u; ++j)
            EXPECT_NEAR(full.At(i, j), epoch.Normal(i + 1, j + 1), 1e-12 * largestN) << i << ',' << j;
    }
    // Every column of the inverse through the cofactors, relative to the inverse's largest element.
    const double largestQ = LargestMagnitude(epoch.inverse);
    // GetCofactors takes unknown numbers from 1, unlike At, RightHandSide and GetUnknownValue,
    // which take indices from 0.
    std::vector<std::int64_t> all(static_cast<std::size_t>(epoch.u));
    std::iota(all.begin(), all.end(), 1);
    std::vector<double> column(all.size());
    KxRecordingFeedback feedback;
    // Each call fills one full column, so elements on both sides of the diagonal are compared and
    // the symmetry of the cofactors is tested along the way.
    for (std::int64_t k = 1; k <= epoch.u; ++k) {
        adjustment.GetCofactors(k, all, column, feedback);
        for (std::int64_t m = 1; m <= epoch.u; ++m)
            EXPECT_NEAR(column[static_cast<std::size_t>(m - 1)], epoch.Inverse(k, m), 1e-8 * largestQ) << k << ',' << m;
    }
    // The comparison finds the element of largest magnitude but returns it with its sign, so the
    // outer fabs is needed: for -3 and 2 it finds -3 and gives 3.
    const double largestX = std::fabs(*std::max_element(epoch.solution.begin(), epoch.solution.end(),
                                                        [](double a, double b) { return std::fabs(a) < std::fabs(b); }));
    for (std::int64_t i = 0; i < epoch.u; ++i)
        EXPECT_NEAR(adjustment.GetUnknownValue(i), epoch.solution[static_cast<std::size_t>(i)], 1e-10 * largestX) << i;
    // The coordinates moved by the solution from the point store.
    const KxNetCoordinates& at = adjustment.Provisional();
    const KxNetInput& in = run.net.input;
    const int d = in.dimension;
    for (std::size_t p = 0; p < in.names.size(); ++p) {
        // The coordinate unknowns lie point by point at the front of the solution: in a plan
        // network the point with index 3 has its east at 6 and its north at 7.
        const std::int64_t first = d == 1 ? static_cast<std::int64_t>(p) : d * static_cast<std::int64_t>(p);
        if (d == 1) {
            EXPECT_NEAR(at.height[p] - in.height[p], epoch.solution[static_cast<std::size_t>(first)], 1e-9) << p;
            continue;
        }
        // The bound is absolute because the difference of two coordinates carries the rounding of
        // the coordinates themselves, which can be large beside a small shift.
        EXPECT_NEAR(at.east[p] - in.east[p], epoch.solution[static_cast<std::size_t>(first)], 1e-9) << p;
        EXPECT_NEAR(at.north[p] - in.north[p], epoch.solution[static_cast<std::size_t>(first + 1)], 1e-9) << p;
    }
}

// The matrix entries, right-hand side and [pll] are compared with EXPECT_EQ, without a tolerance:
// both builds must arrive at the same doubles, so even a changed order of summation in one of them
// can fail this test.
TEST_P(KxNetEpochAdjustmentTest, PackedEquationsEqualTheSparseOnesEntryByEntry)
{
    const WholeRun whole(QString::fromLatin1(GetParam()));
    ASSERT_EQ(whole.adjusted, 1);
    // The sparse build of the same network in the same mode, at the same (point-store) coordinates.
    kxnettest::OracleNetwork net = kxnettest::ReadOracleNetwork(QString::fromLatin1(GetParam()));
    net.input.temporary = true;
    KxNetAdjustment sparse(net.input);
    // Kind 8 is the horizontal-distance scale. The whole adjustment switches it off itself; here
    // it is kept off by hand, as otherwise the two engines would not set up the same equations.
    for (const auto& [kind, value] : net.settings)
        sparse.Unknowns().SetAdditionalUnknown(net.input, kind != 8 && value > 0, static_cast<int>(value) - 1, kind);
    KxRecordingFeedback feedback;
    KxNetRunOptions options;
    options.defects = sparse.FindDatumDefects();
    sparse.Adjust(options, feedback); // only its build is compared
    const KxNetNormals& normals = sparse.Normals();
    const KxNetFullNormals& full = whole.adjustment->FullNormals();
    ASSERT_EQ(normals.Unknowns(), full.Unknowns());
    std::int64_t offDiagonal = 0;
    for (std::int64_t i = 0; i < full.Unknowns(); ++i) {
        EXPECT_EQ(full.At(i, i), normals.Diagonal(i + 1)) << i;
        EXPECT_EQ(full.RightHandSide(i), normals.RightHandSide(i + 1)) << i;
        std::map<std::int64_t, double> row;
        // The sparse rows can also hold elements in condition columns, which are numbered after
        // the unknowns. The packed matrix has no such columns, so they are left out; the rest are
        // shifted to indices from 0.
        for (const KxNetNormals::Element& e : normals.Row(i + 1))
            if (e.column <= normals.Unknowns()) row[e.column - 1] = e.value;
        for (std::int64_t j = i + 1; j < full.Unknowns(); ++j) {
            const auto stored = row.find(j);
            // An element missing from the sparse row stands for zero, and the packed matrix must
            // then hold exactly 0.0, not a small remainder.
            EXPECT_EQ(full.At(i, j), stored == row.end() ? 0.0 : stored->second) << i << ',' << j;
            offDiagonal += stored != row.end();
        }
    }
    // Makes sure that couplings were really compared: if neither build had produced any, the loop
    // above would have matched zeros with zeros.
    EXPECT_GT(offDiagonal, 0);
    EXPECT_EQ(full.Pll(), normals.Pll());
}

INSTANTIATE_TEST_SUITE_P(Oracle, KxNetEpochAdjustmentTest,
                         ::testing::Values("levelling.txt", "plan.txt", "free.txt", "free-datum-pair.txt"));

TEST(KxNetEpochAdjustment, OnlyTheTemporaryModeIsAdjustedWhole)
{
    // The input is left as it was read, without the temporary flag; the refusal must leave neither
    // equations nor a solution behind.
    kxnettest::OracleNetwork net = kxnettest::ReadOracleNetwork(QStringLiteral("free.txt"));
    KxNetAdjustment adjustment(net.input);
    KxRecordingFeedback feedback;
    EXPECT_EQ(adjustment.AdjustWhole(KxNetEpochOptions{}, feedback), 0);
    EXPECT_EQ(adjustment.FullNormals().Unknowns(), 0);
    EXPECT_FALSE(adjustment.Solution().IsSolved());
}

TEST(KxNetEpochAdjustment, NetworkHandsBackTheEquationsOfThePointStore)
{
    kxnettest::OracleNet oracle(QStringLiteral("plan.txt"));
    KxNetwork& network = *oracle.network;
    const Epoch epoch = ReadEpoch(QStringLiteral("plan.txt"));
    // Both start at -1, a value no successful run gives, so the 0 expected in u after the refused
    // call shows that the call itself wrote it.
    std::int64_t u = -1;
    double ratio = -1;
    EXPECT_EQ(network.AdjustForDeformation(KxNetEpochOptions{}, 0, nullptr, u, ratio, oracle.feedback), nullptr)
        << "outside the temporary mode";
    EXPECT_EQ(u, 0);
    network.SetTemporaryMode(true, false);
    KxNetAdjustment& engine = network.Engine();
    // The fixture's settings, the horizontal-distance scale among them; the epoch adjustment switches it off.
    for (const auto& [kind, value] : oracle.oracle.settings)
        engine.Unknowns().SetAdditionalUnknown(engine.Input(), value > 0, static_cast<int>(value) - 1, kind);
    // A precondition of the check after the adjustment: if the fixture did not switch the scale
    // on, finding it at 0 later would prove nothing.
    ASSERT_GT(engine.Unknowns().GetSetting(8), 0);
    network.SetEpochNumber(2);
    kxnettest::ListRecorder lists;
    const double* packed = network.AdjustForDeformation(KxNetEpochOptions{}, 0.95, &lists, u, ratio, oracle.feedback);
    ASSERT_NE(packed, nullptr) << oracle.feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(u, epoch.u);
    EXPECT_EQ(network.GetEngine()->Unknowns().GetSetting(8), 0);
    EXPECT_NEAR(ratio, epoch.ratio, 1e-6 * epoch.ratio); // [pvv] = [pll] - n.x cancels (above)
    EXPECT_EQ(network.GetState(), KxNetwork::kAdjusted);
    EXPECT_EQ(network.GetCount(5), epoch.u - epoch.rank);
    const double largestN = LargestMagnitude(epoch.normal);
    for (std::int64_t i = 0; i < u; ++i) {
        // The right-hand side follows directly on the packed triangle of u(u + 1) / 2 elements:
        // for u = 3 the matrix takes 0 to 5 and the right-hand side 6 to 8.
        EXPECT_NEAR(packed[u * (u + 1) / 2 + i], epoch.rhs[static_cast<std::size_t>(i)], 1e-9 * largestN) << i;
        for (std::int64_t j = i; j < u; ++j)
            EXPECT_NEAR(packed[KxTransformation::IndexOfMatrix(i, j, u)], epoch.Normal(i + 1, j + 1),
                        1e-12 * largestN)
                << i << ',' << j;
    }
    // The engine starts again from the point store; the epoch's lists were written at its solution.
    const KxNetCoordinates& at = network.GetEngine()->Provisional();
    // Equality is exact on purpose: coordinates that were moved by the solution and then moved
    // back would differ by rounding.
    for (std::size_t p = 0; p < oracle.oracle.input.names.size(); ++p) {
        EXPECT_EQ(at.east[p], oracle.oracle.input.east[p]) << p;
        EXPECT_EQ(at.north[p], oracle.oracle.input.north[p]) << p;
    }
    ASSERT_FALSE(lists.rows.isEmpty());
    EXPECT_TRUE(lists.rows.front().startsWith(QStringLiteral("Deform.StartAdjustment:"))) << lists.rows.front().toStdString();
    const auto statistics = std::find_if(lists.rows.begin(), lists.rows.end(), [](const QString& row) {
        return row.startsWith(QStringLiteral("Network.Statistics2D:"));
    });
    ASSERT_NE(statistics, lists.rows.end());
    EXPECT_EQ(kxnettest::Values(*statistics, QStringLiteral("REDUND")), QStringList{QString::number(epoch.redundancy)});
    EXPECT_EQ(kxnettest::Values(*statistics, QStringLiteral("NDATUM")), QStringList{QString::number(epoch.u - epoch.rank)});
    // The packed pointer belongs to the network's results and must not be read after this call.
    network.FreeResults();
    EXPECT_EQ(network.GetEngine(), nullptr) << "the results and their equations are freed";
}

TEST(KxNetEpochAdjustment, StopAtAnyProgressCallHandsBackNothing)
{
    // Each run takes a network of its own, so a stopped run cannot influence the next. With stopAt
    // = 0 nothing is stopped, and calls then gives the total from which the stops are chosen.
    auto adjust = [](int stopAt, int& calls) {
        kxnettest::OracleNet oracle(QStringLiteral("free-datum-pair.txt"));
        oracle.network->SetTemporaryMode(true, false);
        if (stopAt > 0) oracle.feedback.StopAtProgress(stopAt);
        KxNetEpochOptions options;
        options.reportProgress = true;
        std::int64_t u = -1;
        double ratio = -1;
        const double* packed = oracle.network->AdjustForDeformation(options, 0, nullptr, u, ratio, oracle.feedback);
        calls = static_cast<int>(oracle.feedback.Percents().size() + oracle.feedback.Texts().size());
        EXPECT_TRUE(oracle.feedback.Questions().isEmpty()) << stopAt;
        if (stopAt > 0) {
            // Relies on the order of the states: a stopped run may not get beyond kReady, and so
            // must not count as adjusted.
            EXPECT_LE(oracle.network->GetState(), KxNetwork::kReady) << stopAt;
        }
        // Whether there was a pointer is handed out, not the pointer itself, since the network
        // that owns the equations ends with this lambda.
        return std::make_pair(packed != nullptr, u);
    };
    int total = 0;
    const auto [complete, u] = adjust(0, total);
    ASSERT_TRUE(complete);
    // The bound also keeps the stops below distinct and positive: a total of 41 gives 1, 2, 10,
    // 20, 38 and 41.
    ASSERT_GT(total, 40) << "progress during the build, the check and the inversion";
    for (const int stopAt : {1, 2, total / 4, total / 2, total - 3, total}) {
        int calls = 0;
        const auto [handed, count] = adjust(stopAt, calls);
        EXPECT_FALSE(handed) << stopAt;
        EXPECT_EQ(count, 0) << stopAt;
        // Percentages and texts are counted together, so equality means that the run ended at the
        // very call that refused, including the last one.
        EXPECT_EQ(calls, stopAt) << "nothing asked after the stop";
    }
}

// The packed inversion on hand-set 2 x 2 equations: k, and the inverse where there is one.
struct InversionCase
{
    const char* what;
    std::array<double, 3> packed; // N(0,0), N(0,1), N(1,1)
    std::int64_t k;
    std::array<double, 3> inverse;
};

TEST(KxNetEpochAdjustment, PackedInversionRefusesWhatItCannotInvert)
{
    // Regular: the determinant is 4 * 3 - 2 * 2 = 8, hence the eighths. Rank 1: the matrix of ones
    // has the single eigenvalue 2, and its pseudoinverse is the matrix divided by 4. Indefinite:
    // the second pivot is 1 - 2 * 2 / 1 = -3. The expected k is the rank where there is an
    // inverse, -1 for a negative pivot and 0 where no row can be used.
    const InversionCase cases[] = {
        {"regular", {4, 2, 3}, 2, {3.0 / 8, -2.0 / 8, 4.0 / 8}},
        {"rank 1: Moore-Penrose", {1, 1, 1}, 1, {0.25, 0.25, 0.25}},
        {"indefinite: a pivot below 0", {1, 2, 1}, -1, {}},
        {"negative diagonal", {-2, 0, 1}, -1, {}},
        {"no regular row", {0, 0, 0}, 0, {}},
    };
    for (const InversionCase& c : cases) {
        KxNetFullNormals normals;
        ASSERT_TRUE(normals.Start(2, 0.001));
        std::copy(c.packed.begin(), c.packed.end(), normals.Data());
        std::vector<double> inverse;
        // The empty function means that no progress is reported.
        EXPECT_EQ(normals.Invert(inverse, {}, 0, 100), c.k) << c.what;
        EXPECT_EQ(normals.At(0, 1), c.packed[1]) << c.what << ": N stays";
        // Without a positive k there is no inverse to compare, and the vector may not even have
        // three elements.
        if (c.k <= 0) continue;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(inverse[i], c.inverse[i], 1e-14) << c.what << ' ' << i;
    }
}

TEST(KxNetEpochAdjustment, PackedInversionStopsWhenTheProgressSaysSo)
{
    KxNetFullNormals normals;
    ASSERT_TRUE(normals.Start(3, 0.001));
    // The rows of the upper triangle are (4, 1, 0), (3, 1) and (2). The leading minors are 4, 11
    // and 18, so the matrix is positive definite and the -1 below can come from the stop alone.
    const double packed[] = {4, 1, 0, 3, 1, 2};
    std::copy(std::begin(packed), std::end(packed), normals.Data());
    std::vector<double> percents;
    std::vector<double> inverse;
    EXPECT_EQ(normals.Invert(
                  inverse,
                  [&percents](double percent) {
                      percents.push_back(percent);
                      // True for the first call, false for the second; a third entry in percents
                      // would mean that the inversion went on after the refusal.
                      return percents.size() < 2;
                  },
                  25, 65),
              -1);
    // An assertion and not an expectation, because front() and back() must not be called on an
    // empty vector.
    ASSERT_EQ(percents.size(), 2u);
    EXPECT_GE(percents.front(), 25.0);
    // The last two arguments are the start and the span of the percentages: 25 + 65 = 90 is the
    // upper end.
    EXPECT_LE(percents.back(), 90.0);
}
} // namespace kxnetepochadjustmenttest
