// The normal equations of a synthetic plan network of 10^4 points on a jittered 100 m grid: every point a
// direction set to its four neighbours and two diagonal ones and distances to four neighbours, about 10^5
// observations, two points fixed (3 * 10^4 unknowns with the orientations). Timed: building the normal equations
// and solving them by the network engine's elimination (least-degree pivots), beside Eigen's SimplicialLDLT with
// AMD ordering on the same observation rows (assembly, factorisation and solve); then 100 cofactor columns from the
// factor beside 100 solves of Eigen with unit vectors. The first run finds the least-degree order of its pivot rule
// on the pattern (the rule decides step by step only where a pivot turns out small) and factorises in it; later
// runs of the same pattern eliminate in that order. Before timing, the two solutions and a cofactor column are
// compared on a smaller net; the first runs are also timed in turns (ours, then Eigen's, in each iteration), which
// a loaded machine disturbs far less. The summary prints the ratios (the least-degree order of the first run also
// alone) and the fill beside the element capacity d*U*500. The same grid without fixed points shows the first run
// of a free network, whose condition rows the rule pulls in.

#include "KxBenchNetGrid.h"
#include "KxBenchReporter.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetInput.h"
#include "adjust/KxNetSolution.h"
#include "adjust/KxNetSolutionOrder.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <benchmark/benchmark.h>

#ifdef KX_BENCH_EIGEN
#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#endif

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace
{
constexpr int kSide = 100;
constexpr int kCheckSide = 24;
constexpr int kCofactorColumns = 100;

KxNetDatumDefects FreeDatum()
{
    KxNetDatumDefects defects;
    defects.flags[KxNetDatumDefects::kEastShift] = true;
    defects.flags[KxNetDatumDefects::kNorthShift] = true;
    defects.flags[KxNetDatumDefects::kRotation] = true;
    return defects;
}

// A network made ready for timed builds: the first run numbered the unknowns and allocated the equations.
struct PreparedNetwork
{
    PreparedNetwork(int side, bool free) : input(kxbenchnetgrid::GridNetwork(side, free)), adjustment(input)
    {
        KxNetAdjustment::RunOptions first;
        if (free) first.defects = FreeDatum();
        // Without control points the plausibility of sigma0 is asked: go on.
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(1);
        ok = adjustment.Adjust(first, feedback) == 1;
    }
    KxNetInput input;
    KxNetAdjustment adjustment;
    bool ok = false;
};

PreparedNetwork& Network(int side)
{
    static std::unique_ptr<PreparedNetwork> large;
    static std::unique_ptr<PreparedNetwork> small;
    std::unique_ptr<PreparedNetwork>& slot = side == kSide ? large : small;
    if (!slot) slot = std::make_unique<PreparedNetwork>(side, false);
    return *slot;
}

// The same grid without fixed points: three condition rows take up the datum defect, so the elimination meets
// small pivots near its end and the rule finishes it step by step.
PreparedNetwork& FreeNetwork()
{
    static std::unique_ptr<PreparedNetwork> free;
    if (!free) free = std::make_unique<PreparedNetwork>(kSide, true);
    return *free;
}

std::int64_t g_fill = 0;
std::int64_t g_factorElements = 0;

std::int64_t SolveOurs(PreparedNetwork& net, KxNetSolution& solution)
{
    net.adjustment.BuildNmatrix(false, false, KxFeedback::Silent());
    KxNetSolution::Settings settings;
    settings.firstRun = false;
    return solution.Solve(net.adjustment.Normals(), settings, KxFeedback::Silent(),
                          [](std::int64_t) { return QString(); });
}

void BM_NetBuildAndSolve(benchmark::State& state)
{
    PreparedNetwork& net = Network(kSide);
    for (auto _ : state) {
        KxNetSolution solution;
        g_fill = SolveOurs(net, solution);
        g_factorElements = solution.FactorElements();
        benchmark::DoNotOptimize(solution.Value(1));
    }
    state.counters["unknowns"] = static_cast<double>(net.adjustment.Normals().Total());
    state.counters["observations"] = static_cast<double>(net.input.obs.size());
}
BENCHMARK(BM_NetBuildAndSolve)->Unit(benchmark::kMillisecond);

// The step of the first run that finds the least-degree order on the pattern alone.
void BM_NetLeastDegreeOrder(benchmark::State& state)
{
    PreparedNetwork& net = Network(kSide);
    net.adjustment.BuildNmatrix(false, false, KxFeedback::Silent());
    for (auto _ : state)
        benchmark::DoNotOptimize(KxNetSolutionOrder::LeastDegree(net.adjustment.Normals()).back());
}
BENCHMARK(BM_NetLeastDegreeOrder)->Unit(benchmark::kMillisecond);

void BM_NetFreeBuildAndSolve(benchmark::State& state)
{
    PreparedNetwork& net = FreeNetwork();
    if (!net.ok) {
        state.SkipWithError("the free network does not adjust");
        return;
    }
    for (auto _ : state) {
        KxNetSolution solution;
        net.adjustment.BuildNmatrix(false, false, KxFeedback::Silent());
        net.adjustment.AddDatumConditions(FreeDatum(), false, KxFeedback::Silent());
        KxNetSolution::Settings settings;
        settings.firstRun = false;
        benchmark::DoNotOptimize(solution.Solve(net.adjustment.Normals(), settings, KxFeedback::Silent(),
                                                [](std::int64_t) { return QString(); }));
        state.counters["conditions used"] = static_cast<double>(solution.ConditionsUsed());
    }
}
BENCHMARK(BM_NetFreeBuildAndSolve)->Unit(benchmark::kMillisecond);

// A later run of the adjustment (build, solution in the kept order, [pvv], coordinates), as the second run and
// the re-linearisations make it.
void BM_NetLaterRun(benchmark::State& state)
{
    PreparedNetwork& net = Network(kSide);
    KxNetAdjustment::RunOptions later;
    later.firstRun = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(net.adjustment.Adjust(later, KxFeedback::Silent()));
}
BENCHMARK(BM_NetLaterRun)->Unit(benchmark::kMillisecond);

std::vector<std::int64_t> ColumnsToInvert(std::int64_t u)
{
    std::vector<std::int64_t> columns;
    for (int i = 0; i < kCofactorColumns; ++i)
        columns.push_back(1 + (static_cast<std::int64_t>(i) * 7919) % u);
    return columns;
}

void BM_NetCofactorColumns(benchmark::State& state)
{
    PreparedNetwork& net = Network(kSide);
    KxNetSolution solution;
    SolveOurs(net, solution);
    const std::vector<std::int64_t> columns = ColumnsToInvert(solution.Total());
    std::vector<double> column;
    for (auto _ : state)
        for (const std::int64_t k : columns) {
            solution.ComputeCofactorColumn(k, column, KxFeedback::Silent());
            benchmark::DoNotOptimize(column.data());
        }
}
BENCHMARK(BM_NetCofactorColumns)->Unit(benchmark::kMillisecond);

#ifdef KX_BENCH_EIGEN
using SparseMatrix = Eigen::SparseMatrix<double>;
using Ldlt = Eigen::SimplicialLDLT<SparseMatrix, Eigen::Upper, Eigen::AMDOrdering<int>>;

// The upper triangle of A'PA from the same observation rows as the engine's build.
SparseMatrix EigenNormals(const PreparedNetwork& net)
{
    const KxNetInput& in = net.input;
    const KxNetUnknowns& unknowns = net.adjustment.Unknowns();
    const KxNetCoordinates& at = net.adjustment.Provisional();
    const std::int64_t u = net.adjustment.Normals().Unknowns();
    std::vector<Eigen::Triplet<double>> triplets;
    triplets.reserve(in.obs.size() * 21);
    const double s0 = in.sigma0;
    auto add = [&](const KxNetObsRow& row, double sigma) {
        const double p = s0 * s0 / (sigma * sigma);
        for (int i = 0; i < row.used; ++i)
            for (int j = 0; j < row.used; ++j) {
                const std::int64_t a = row.unknowns[static_cast<std::size_t>(i)];
                const std::int64_t b = row.unknowns[static_cast<std::size_t>(j)];
                if (a > 0 && b >= a)
                    triplets.emplace_back(static_cast<int>(a - 1), static_cast<int>(b - 1),
                                          p * row.coefficients[static_cast<std::size_t>(i)] *
                                              row.coefficients[static_cast<std::size_t>(j)]);
            }
    };
    for (const KxNetObs& o : in.Block(kxNetDistance))
        add(KxNetObsRow::Build(unknowns, at, o.from, o.to, KxNetObsRow::kDistance, o.group), o.sigma);
    std::int64_t index = in.BlockStart(kxNetDirection);
    for (std::size_t set = 0; set < in.setSizes.size(); ++set)
        for (unsigned i = 0; i < in.setSizes[set]; ++i, ++index) {
            const KxNetObs& o = in.obs[static_cast<std::size_t>(index)];
            add(KxNetObsRow::Build(unknowns, at, o.from, o.to, KxNetObsRow::kDirection, static_cast<int>(set) + 1),
                o.sigma);
        }
    SparseMatrix normals(static_cast<int>(u), static_cast<int>(u));
    normals.setFromTriplets(triplets.begin(), triplets.end());
    return normals;
}

Eigen::VectorXd Rhs(const PreparedNetwork& net)
{
    const KxNetNormals& normals = net.adjustment.Normals();
    Eigen::VectorXd rhs(normals.Unknowns());
    for (std::int64_t k = 1; k <= normals.Unknowns(); ++k)
        rhs[k - 1] = normals.RightHandSide(k);
    return rhs;
}

std::int64_t g_eigenFactorElements = 0;

void BM_EigenBuildAndSolve(benchmark::State& state)
{
    PreparedNetwork& net = Network(kSide);
    net.adjustment.BuildNmatrix(false, false, KxFeedback::Silent());
    const Eigen::VectorXd rhs = Rhs(net);
    for (auto _ : state) {
        const SparseMatrix normals = EigenNormals(net);
        Ldlt ldlt(normals);
        const Eigen::VectorXd x = ldlt.solve(rhs);
        g_eigenFactorElements = ldlt.matrixL().nestedExpression().nonZeros() + normals.rows();
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_EigenBuildAndSolve)->Unit(benchmark::kMillisecond);

void BM_EigenCofactorColumns(benchmark::State& state)
{
    PreparedNetwork& net = Network(kSide);
    net.adjustment.BuildNmatrix(false, false, KxFeedback::Silent());
    const Ldlt ldlt(EigenNormals(net));
    const std::vector<std::int64_t> columns = ColumnsToInvert(net.adjustment.Normals().Unknowns());
    const Eigen::Index u = static_cast<Eigen::Index>(net.adjustment.Normals().Unknowns());
    for (auto _ : state)
        for (const std::int64_t k : columns) {
            Eigen::VectorXd unit = Eigen::VectorXd::Zero(u);
            unit[k - 1] = 1;
            const Eigen::VectorXd column = ldlt.solve(unit);
            benchmark::DoNotOptimize(column.data());
        }
}
BENCHMARK(BM_EigenCofactorColumns)->Unit(benchmark::kMillisecond);

// The thread's processor time (s): what the other programs on a loaded machine take of the core is not counted.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double g_turnRatio = 0;
double g_turnLowest = 0;
double g_turnHighest = 0;

// Our first run and Eigen's in turns within each iteration, so that both meet the same load of the machine: the
// ratio of the sums of their times, and the lowest and highest ratio of one turn.
void BM_FirstRunInTurns(benchmark::State& state)
{
    PreparedNetwork& net = Network(kSide);
    net.adjustment.BuildNmatrix(false, false, KxFeedback::Silent());
    const Eigen::VectorXd rhs = Rhs(net);
    double ours = 0, peer = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        {
            KxNetSolution solution;
            SolveOurs(net, solution);
            benchmark::DoNotOptimize(solution.Value(1));
        }
        const double middle = ThreadSeconds();
        {
            const SparseMatrix normals = EigenNormals(net);
            const Ldlt ldlt(normals);
            const Eigen::VectorXd x = ldlt.solve(rhs);
            benchmark::DoNotOptimize(x.data());
        }
        const double end = ThreadSeconds();
        ours += middle - start;
        peer += end - middle;
        ratios.push_back((middle - start) / (end - middle));
    }
    if (ratios.empty() || peer <= 0) return;
    g_turnRatio = ours / peer;
    g_turnLowest = *std::min_element(ratios.begin(), ratios.end());
    g_turnHighest = *std::max_element(ratios.begin(), ratios.end());
    state.counters["ratio"] = g_turnRatio;
}
BENCHMARK(BM_FirstRunInTurns)->Unit(benchmark::kMillisecond)->MinTime(10);

// The solutions and a cofactor column of both on the smaller net.
bool PeersAgree()
{
    PreparedNetwork& net = Network(kCheckSide);
    if (!net.ok) {
        std::fprintf(stderr, "the check network does not adjust\n");
        return false;
    }
    KxNetSolution solution;
    if (SolveOurs(net, solution) < 0) return false;
    const Ldlt ldlt(EigenNormals(net));
    const Eigen::VectorXd x = ldlt.solve(Rhs(net));
    const Eigen::Index u = x.size();
    double worst = 0;
    for (Eigen::Index k = 0; k < u; ++k)
        worst = std::max(worst, std::fabs(x[k] - solution.Value(k + 1)));
    const std::int64_t k = u / 2;
    Eigen::VectorXd unit = Eigen::VectorXd::Zero(u);
    unit[k - 1] = 1;
    const Eigen::VectorXd peer = ldlt.solve(unit);
    std::vector<double> column;
    solution.ComputeCofactorColumn(k, column, KxFeedback::Silent());
    double worstQ = 0;
    for (Eigen::Index m = 0; m < u; ++m)
        worstQ = std::max(worstQ, std::fabs(peer[m] - column[static_cast<std::size_t>(m + 1)]));
    if (worst > 1e-9 + 1e-9 * x.cwiseAbs().maxCoeff() || worstQ > 1e-9 * peer.cwiseAbs().maxCoeff()) {
        std::fprintf(stderr, "the solutions differ: x by %g, the cofactor column by %g\n", worst, worstQ);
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
        const KxNetNormals& normals = Network(kSide).adjustment.Normals();
        std::printf("unknowns %lld, elements of the normal equations %lld, fill-in %lld, factor %lld elements, "
                    "capacity d*U*500 = %lld",
                    static_cast<long long>(normals.Total()), static_cast<long long>(normals.ElementCount()),
                    static_cast<long long>(g_fill), static_cast<long long>(g_factorElements),
                    static_cast<long long>(normals.ElementCapacity()));
#ifdef KX_BENCH_EIGEN
        std::printf(", Eigen's factor (AMD) %lld elements", static_cast<long long>(g_eigenFactorElements));
#endif
        std::printf("\n");
        PrintRatio("first run: build, least-degree elimination and solve / Eigen SimplicialLDLT (AMD)",
                   "BM_NetBuildAndSolve", "BM_EigenBuildAndSolve");
#ifdef KX_BENCH_EIGEN
        if (g_turnRatio > 0)
            std::printf("first run in turns with Eigen's (processor time of the thread): %.2f (one turn %.2f to %.2f)\n",
                        g_turnRatio, g_turnLowest, g_turnHighest);
#endif
        PrintRatio("the least-degree order alone / Eigen SimplicialLDLT (AMD), all of it", "BM_NetLeastDegreeOrder",
                   "BM_EigenBuildAndSolve");
        PrintRatio("first run of the free network (3 condition rows) / Eigen SimplicialLDLT (AMD) on the fixed one",
                   "BM_NetFreeBuildAndSolve", "BM_EigenBuildAndSolve");
        PrintRatio("later run: build, elimination in the kept order and solve / Eigen SimplicialLDLT (AMD)",
                   "BM_NetLaterRun", "BM_EigenBuildAndSolve");
        PrintRatio("100 cofactor columns / 100 Eigen solves with unit vectors", "BM_NetCofactorColumns",
                   "BM_EigenCofactorColumns");
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
