// The adjustment loop on the grid plan network of 10^4 points and about 10^5 observations (KxBenchNetGrid.h) with
// three planted blunders - 5 cm in two distances, 20 mgon in a direction. Timed: AdjustAndTest after the first
// run (not timed): data snooping finds and deweights the three blunders one at a time, each deweighting one more
// run and a pass of tests with the redundancy number of every observation, then the closing run with its tests and
// the standard ellipse of every point. Beside it a reference of the same runs with Eigen's SimplicialLDLT (AMD
// ordering) over the same observation rows: per run the normal equations assembled, factorised and solved, per
// pass of tests the entries of the inverse on the pattern of Eigen's factor by the recurrence of Takahashi, Fagan
// and Chin (KxBenchEigenSelectedInverse.h), from which the cofactors of every observation (a' Q a) and the 2x2
// block of every point are taken; it deweights by the largest normalized
// residual as the loop does (linear runs from the rows of the first run). Before timing, both are run on a
// smaller grid with the same blunders and must deweight the same observations and agree in the redundancy numbers
// and the ellipses. The summary prints the ratio.

#include "KxBenchNetGrid.h"
#include "KxBenchReporter.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetLoop.h"
#include "adjust/KxNetObsTest.h"
#include "adjust/KxNetReliability.h"
#include "adjust/KxNetSnoopingDecision.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#ifdef KX_BENCH_EIGEN
#include "KxBenchEigenSelectedInverse.h"
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

namespace
{
constexpr int kSide = 100;
constexpr int kCheckSide = 24;
constexpr double kThreshold = 3.29;

/// The grid with its blunders: two distances and a direction near three corners of the middle of the grid.
KxNetInput BlunderedGrid(int side)
{
    KxNetInput in = kxbenchnetgrid::GridNetwork(side, false);
    const std::int64_t distances = in.BlockStart(kxNetDistance);
    const std::int64_t directions = in.BlockStart(kxNetDirection);
    const std::int64_t distanceCount = in.Count(kxNetDistance);
    const std::int64_t directionCount = in.Count(kxNetDirection);
    in.obs[static_cast<std::size_t>(distances + distanceCount / 3)].value += 0.05;
    in.obs[static_cast<std::size_t>(distances + 2 * distanceCount / 3 + 1)].value += 0.05;
    in.obs[static_cast<std::size_t>(directions + directionCount / 2 + 2)].value += 0.020;
    return in;
}

/// Answers every data-snooping question with "deweight all gross errors until the end".
class SnoopingFeedback : public KxRecordingFeedback
{
public:
    SnoopingFeedback()
    {
        SetDefaultAnswer(1);
        DecideWith([](KxDecision& decision) {
            if (auto* snooping = dynamic_cast<KxNetSnoopingDecision*>(&decision))
                snooping->continuation = KxNetSnoopingDecision::kDeweightAll;
            return true;
        });
    }
};

// The network after its first run, ready for the loop; Reset restores the standard errors and runs the first run
// again.
struct PreparedLoop
{
    explicit PreparedLoop(int side) : input(BlunderedGrid(side)), sigmas(input.obs.size()), adjustment(input)
    {
        for (std::size_t i = 0; i < input.obs.size(); ++i)
            sigmas[i] = input.obs[i].sigma;
        ok = Reset();
    }
    bool Reset()
    {
        for (std::size_t i = 0; i < input.obs.size(); ++i)
            input.obs[i].sigma = sigmas[i];
        SnoopingFeedback feedback;
        return adjustment.Adjust(KxNetAdjustment::RunOptions{}, feedback) == 1;
    }
    /// AdjustAndTest with standard ellipses and no external reliability; 1 when it ended normally.
    int Loop(KxNetLoop& loop)
    {
        SnoopingFeedback feedback;
        KxNetLoop::Options options;
        options.threshold = kThreshold;
        return loop.AdjustAndTest(options, feedback);
    }
    KxNetInput input;
    std::vector<double> sigmas;
    KxNetAdjustment adjustment;
    bool ok = false;
};

PreparedLoop& Network(int side)
{
    static std::unique_ptr<PreparedLoop> large;
    static std::unique_ptr<PreparedLoop> small;
    std::unique_ptr<PreparedLoop>& slot = side == kSide ? large : small;
    if (!slot) slot = std::make_unique<PreparedLoop>(side);
    return *slot;
}

int g_deweighted = 0;

void BM_NetAdjustAndTest(benchmark::State& state)
{
    PreparedLoop& net = Network(kSide);
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = net.Reset();
        KxNetLoop loop(net.input, net.adjustment);
        state.ResumeTiming();
        if (!ready || net.Loop(loop) != 1) {
            state.SkipWithError("the loop did not end normally");
            return;
        }
        g_deweighted = loop.Deweighted();
        benchmark::DoNotOptimize(loop.Ellipses().data());
    }
    state.counters["unknowns"] = static_cast<double>(net.adjustment.Normals().Total());
    state.counters["observations"] = static_cast<double>(net.input.obs.size());
    state.counters["deweighted"] = g_deweighted;
}
BENCHMARK(BM_NetAdjustAndTest)->Unit(benchmark::kSecond)->Iterations(1);

#ifdef KX_BENCH_EIGEN
using SparseMatrix = KxBenchEigenSelectedInverse::SparseMatrix;

// The reference loop over the rows of the first run (unknowns from 0, -1 for none).
class EigenLoop
{
public:
    struct Row
    {
        std::int64_t record;
        int used;
        std::array<int, 9> unknowns;
        std::array<double, 9> coefficients;
        double dl; // misclosure of the current run
        double sigma;
    };

    explicit EigenLoop(const PreparedLoop& net) : m_sigma0(net.input.sigma0)
    {
        const KxNetAdjustment& adjustment = net.adjustment;
        m_u = static_cast<int>(adjustment.Normals().Unknowns());
        // The rows as the first run built them, with the misclosures of its linearisation point.
        adjustment.VisitBuiltRows([&](std::int64_t record, const KxNetObsRow& row, double dl) {
            const double sigma = net.input.obs[static_cast<std::size_t>(record)].sigma;
            if (!(sigma > 1e-7)) return true;
            Row r{record, row.used, {}, {}, dl, sigma};
            for (int i = 0; i < row.used; ++i) {
                r.unknowns[static_cast<std::size_t>(i)] = static_cast<int>(row.unknowns[static_cast<std::size_t>(i)] - 1);
                r.coefficients[static_cast<std::size_t>(i)] = row.coefficients[static_cast<std::size_t>(i)];
            }
            m_rowOf[record] = m_rows.size();
            m_rows.push_back(r);
            return true;
        });
        const std::int64_t points = net.input.PointCount();
        for (std::int64_t i = 0; i < points; ++i)
            m_points.push_back({static_cast<int>(adjustment.Unknowns().UnknownOfSlot(2 * i + 1) - 1),
                                static_cast<int>(adjustment.Unknowns().UnknownOfSlot(2 * i + 2) - 1)});
        m_redundancy.assign(m_rows.size(), 0.0);
        m_residual.assign(m_rows.size(), 0.0);
        m_blocks.assign(m_points.size(), {});
        Run(); // the first run, as the loop starts after it
    }

    /// The loop: tests, then while the largest normalized residual reaches the threshold, deweighting, a run and
    /// its tests; after a deweighting one closing run with its tests. The blocks of the last pass give the ellipses.
    void AdjustAndTest()
    {
        m_deweighted.clear();
        Test();
        while (m_nvMax >= kThreshold && m_deweighted.size() < 1000) {
            m_rows[m_worst].sigma *= m_nvMax;
            m_deweighted.push_back(m_rows[m_worst].record);
            Run();
            Test();
        }
        if (m_deweighted.empty()) return;
        Run();
        Test();
    }

    const std::vector<std::int64_t>& Deweighted() const { return m_deweighted; }
    /// The redundancy number of the last pass of a table record; empty for a record without a row.
    std::optional<double> Redundancy(std::int64_t record) const
    {
        const auto found = m_rowOf.find(record);
        if (found == m_rowOf.end()) return std::nullopt;
        return m_redundancy[found->second];
    }
    /// q(x, x), q(x, y), q(y, y) of point i from the last pass.
    const std::array<double, 3>& Block(std::size_t i) const { return m_blocks[i]; }

    // The inverse on the pattern of the factor: a' Q a of every observation and the blocks of the points; the
    // redundancy numbers and the largest normalized residual (the first in table order on a tie).
    void Test()
    {
        m_inverse.Invert();
        std::vector<double> qll(m_rows.size(), 0.0);
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            const Row& row = m_rows[r];
            for (int i = 0; i < row.used; ++i)
                for (int j = 0; j < row.used; ++j) {
                    const int a = row.unknowns[static_cast<std::size_t>(i)];
                    const int b = row.unknowns[static_cast<std::size_t>(j)];
                    if (a >= 0 && b >= 0)
                        qll[r] += row.coefficients[static_cast<std::size_t>(i)] * m_inverse.Q(a, b).value_or(0) *
                                  row.coefficients[static_cast<std::size_t>(j)];
                }
        }
        for (std::size_t p = 0; p < m_points.size(); ++p) {
            const auto [x, y] = m_points[p];
            auto q = [this](int a, int b) { return a >= 0 && b >= 0 ? m_inverse.Q(a, b).value_or(0) : 0.0; };
            m_blocks[p] = {q(x, x), q(x, y), q(y, y)};
        }
        m_nvMax = 0;
        m_worst = 0;
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            const double sigma = m_rows[r].sigma;
            const double red = 1 - Weight(m_rows[r]) * qll[r];
            m_redundancy[r] = red;
            const double nv = std::fabs(m_residual[r]) / sigma / std::sqrt(std::max(1e-4, red));
            if (nv > m_nvMax * (1 + 1e-12)) {
                m_nvMax = nv;
                m_worst = r;
            }
        }
    }

private:
    double Weight(const Row& r) const { return m_sigma0 * m_sigma0 / (r.sigma * r.sigma); }

    // Assembly, factorisation and solution; the residuals of the run and the misclosures of the next.
    void Run()
    {
        std::vector<Eigen::Triplet<double>> triplets;
        triplets.reserve(m_rows.size() * 21);
        Eigen::VectorXd rhs = Eigen::VectorXd::Zero(m_u);
        for (const Row& r : m_rows) {
            const double p = Weight(r);
            for (int i = 0; i < r.used; ++i) {
                const int a = r.unknowns[static_cast<std::size_t>(i)];
                if (a < 0) continue;
                rhs[a] += p * r.coefficients[static_cast<std::size_t>(i)] * r.dl;
                for (int j = 0; j < r.used; ++j) {
                    const int b = r.unknowns[static_cast<std::size_t>(j)];
                    if (b >= a)
                        triplets.emplace_back(a, b, p * r.coefficients[static_cast<std::size_t>(i)] *
                                                        r.coefficients[static_cast<std::size_t>(j)]);
                }
            }
        }
        SparseMatrix normals(m_u, m_u);
        normals.setFromTriplets(triplets.begin(), triplets.end());
        m_inverse.Factorise(normals);
        const Eigen::VectorXd x = m_inverse.Factor().solve(rhs);
        for (std::size_t k = 0; k < m_rows.size(); ++k) {
            Row& r = m_rows[k];
            double v = -r.dl;
            for (int i = 0; i < r.used; ++i)
                if (const int a = r.unknowns[static_cast<std::size_t>(i)]; a >= 0)
                    v += r.coefficients[static_cast<std::size_t>(i)] * x[a];
            m_residual[k] = v;
            r.dl = -v;
        }
    }

    double m_sigma0;
    int m_u = 0;
    std::vector<Row> m_rows;
    std::map<std::int64_t, std::size_t> m_rowOf; // by table record
    std::vector<std::pair<int, int>> m_points;                       // plan unknowns of every point
    KxBenchEigenSelectedInverse m_inverse;
    std::vector<double> m_residual;
    std::vector<double> m_redundancy;
    std::vector<std::array<double, 3>> m_blocks;
    std::vector<std::int64_t> m_deweighted;
    double m_nvMax = 0;
    std::size_t m_worst = 0;
};

void BM_EigenAdjustAndTest(benchmark::State& state)
{
    PreparedLoop& net = Network(kSide);
    for (auto _ : state) {
        state.PauseTiming();
        net.Reset();
        EigenLoop reference(net);
        state.ResumeTiming();
        reference.AdjustAndTest();
        g_deweighted = static_cast<int>(reference.Deweighted().size());
        benchmark::DoNotOptimize(reference.Block(0).data());
    }
    state.counters["deweighted"] = g_deweighted;
}
BENCHMARK(BM_EigenAdjustAndTest)->Unit(benchmark::kSecond)->Iterations(1);

// On the smaller grid: the first pass of tests of both after the first run (the same rows) gives the same
// redundancy numbers and point blocks; then both loops deweight the same three observations.
bool PeersAgree()
{
    PreparedLoop& net = Network(kCheckSide);
    if (!net.ok) return false;
    EigenLoop reference(net);
    reference.Test();
    KxNetObsTest tests(net.adjustment);
    tests.Reset();
    double worst = 0;
    net.adjustment.VisitBuiltRows([&](std::int64_t record, const KxNetObsRow& row, double) {
        if (const std::optional<double> r = reference.Redundancy(record)) {
            tests.Test(row, record, 0, 0, KxFeedback::Silent());
            worst = std::max(worst, std::fabs(tests.Current().r - *r));
        }
        return true;
    });
    KxNetReliability reliability(net.adjustment);
    const std::vector<KxNetPointEllipse> ellipses = reliability.CalcEllipses(KxFeedback::Silent());
    const double s = net.adjustment.GetUnitWeightSigma();
    double worstAxis = 0;
    for (const KxNetPointEllipse& e : ellipses) {
        const auto [qxx, qxy, qyy] = reference.Block(static_cast<std::size_t>(e.point));
        const double w = std::sqrt(4 * qxy * qxy + (qxx - qyy) * (qxx - qyy));
        const double major = std::sqrt((qxx + qyy + w) / 2);
        worstAxis = std::max(worstAxis, std::fabs(e.major / s - major) / major);
    }
    if (worst > 1e-9 || worstAxis > 1e-9 || ellipses.size() + 2 != static_cast<std::size_t>(kCheckSide * kCheckSide)) {
        std::fprintf(stderr, "the tests differ: redundancy numbers by %g, semi-major axes by %g relative (%zu)\n",
                     worst, worstAxis, ellipses.size());
        return false;
    }
    KxNetLoop loop(net.input, net.adjustment);
    if (net.Loop(loop) != 1) {
        std::fprintf(stderr, "the loop of the check network failed\n");
        return false;
    }
    reference.AdjustAndTest();
    if (loop.DeweightedRecords() != reference.Deweighted() || reference.Deweighted().size() != 3) {
        std::fprintf(stderr, "the loops deweighted %zu and %zu observations, not the same three\n",
                     loop.DeweightedRecords().size(), reference.Deweighted().size());
        return false;
    }
    return true;
}
#else
bool PeersAgree()
{
    return Network(kCheckSide).ok;
}
#endif

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("AdjustAndTest (three blunders, ellipses and redundancy numbers) / Eigen SimplicialLDLT (AMD) "
                   "with the same entries of the inverse on its factor's pattern (Takahashi)",
                   "BM_NetAdjustAndTest/iterations:1", "BM_EigenAdjustAndTest/iterations:1");
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
