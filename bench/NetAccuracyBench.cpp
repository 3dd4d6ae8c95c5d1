// The accuracy of plan networks from 2,500 to 10^5 points: the grid network of KxBenchNetGrid.h (every point a
// direction set of six and four distances, two points fixed) at sides 50, 100, 141 and 316. Timed:
// - the whole adjustment with its standard deviations and redundancy numbers: the first run (numbering, build,
//   least-degree order, factorisation, solution), the standard ellipse of every point and the redundancy number
//   of every observation; the summary prints the growth from 10^4 to 10^5 points;
// - the same with the external reliability of every point (one solve per observation and pass) up to 2 * 10^4
//   points;
// - at 10^5 points the factorisation of a later run (in the kept order) beside the standard deviations from the
//   factor (the inverse on the factor's pattern and the ellipses), in turns within each iteration;
// - beside it CHOLMOD's supernodal factorisation (analysis and numeric factorisation) of the same equations in
//   the same order (the elimination positions of our factor, postordered as CHOLMOD does), where CHOLMOD is found;
// - beside it the peer: Eigen's SimplicialLDLT (AMD ordering) of the same normal equations, then the same
//   selected entries from its factor by the recurrence of Takahashi, Fagan and Chin over the factor's pattern,
//   from which the cofactors of every observation (a' Q a) and the 2x2 block of every point are taken.
// Before timing, the redundancy numbers and point blocks of both are compared on a smaller grid. The summary
// prints the growth, the ratio of the standard deviations to the factorisation and the ratio to the peer, and the
// multiply-adds of the inverse on the pattern against those of the factorisation (counted from the supernodes of the
// order) with the rate of each timed part.

#include "KxBenchNetGrid.h"
#include "KxBenchReporter.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetNormals.h"
#include "adjust/KxNetObsTest.h"
#include "adjust/KxNetReliability.h"
#include "adjust/KxNetSelectedInverse.h"
#include "adjust/KxNetSolution.h"
#include "adjust/KxNetSupernodalFactor.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#ifdef KX_BENCH_EIGEN
#include "KxBenchEigenSelectedInverse.h"
#endif
#ifdef KX_BENCH_CHOLMOD
#include <cholmod.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
constexpr int kLargeSide = 316;
constexpr int kCheckSide = 24;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The medians of the timed parts, by name and side, over the iterations and repetitions of this program.
std::map<std::pair<std::string, int>, std::vector<double>> g_times;

void Record(const char* part, int side, double seconds)
{
    g_times[{part, side}].push_back(seconds);
}

std::optional<double> MedianOf(const char* part, int side)
{
    const auto found = g_times.find({part, side});
    if (found == g_times.end()) return std::nullopt;
    return Median(found->second);
}

/// The network after its first run (for the parts that time the later steps alone).
struct AdjustedGrid
{
    explicit AdjustedGrid(int side) : input(kxbenchnetgrid::GridNetwork(side, false)), adjustment(input)
    {
        KxRecordingFeedback feedback;
        ok = adjustment.Adjust(KxNetAdjustment::RunOptions{}, feedback) == 1;
    }
    KxNetInput input;
    KxNetAdjustment adjustment;
    bool ok = false;
};

AdjustedGrid& Adjusted(int side)
{
    static std::map<int, std::unique_ptr<AdjustedGrid>> grids;
    std::unique_ptr<AdjustedGrid>& slot = grids[side];
    if (!slot) slot = std::make_unique<AdjustedGrid>(side);
    return *slot;
}

const KxNetInput& Input(int side)
{
    static std::map<int, KxNetInput> inputs;
    const auto found = inputs.find(side);
    if (found != inputs.end()) return found->second;
    return inputs.emplace(side, kxbenchnetgrid::GridNetwork(side, false)).first->second;
}

// The bits of every result of the largest run timed at each side (FNV-1a), printed so that two builds can be seen
// to agree bit for bit.
std::map<int, std::uint64_t> g_fingerprints;

void Fingerprint(std::uint64_t& hash, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) {
        hash ^= (bits >> (8 * i)) & 0xffu;
        hash *= 1099511628211u;
    }
}

/// The redundancy numbers of every observation of the last run (their sum).
double RedundancyNumbers(const KxNetAdjustment& adjustment, std::uint64_t* hash = nullptr)
{
    KxNetObsTest tests(adjustment);
    tests.Reset();
    const std::vector<double> residuals = adjustment.Residuals();
    double sum = 0;
    adjustment.VisitBuiltRows([&](std::int64_t record, const KxNetObsRow& row, double) {
        tests.Test(row, record, 0, residuals[static_cast<std::size_t>(record)], KxFeedback::Silent());
        sum += tests.Current().r;
        if (hash) Fingerprint(*hash, tests.Current().r);
        return true;
    });
    return sum;
}

int g_ellipses = 0;
double g_redundancy = 0;

// The first run, the standard ellipses of all points and the redundancy numbers of all observations, with the
// external reliability on request.
void AdjustWithAccuracy(benchmark::State& state, bool reliability)
{
    const int side = static_cast<int>(state.range(0));
    KxNetInput& input = const_cast<KxNetInput&>(Input(side));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        KxNetAdjustment adjustment(input);
        KxRecordingFeedback feedback;
        if (adjustment.Adjust(KxNetAdjustment::RunOptions{}, feedback) != 1) {
            state.SkipWithError("the network does not adjust");
            return;
        }
        KxNetReliability accuracy(adjustment);
        std::uint64_t hash = 14695981039346656037u;
        const std::vector<KxNetPointEllipse> ellipses = accuracy.CalcEllipses(KxFeedback::Silent());
        g_ellipses = static_cast<int>(ellipses.size());
        g_redundancy = RedundancyNumbers(adjustment, &hash);
        if (reliability && !accuracy.CalcReliability(KxFeedback::Silent())) {
            state.SkipWithError("the reliability stopped");
            return;
        }
        Record(reliability ? "reliability" : "accuracy", side, Seconds(start));
        for (const KxNetPointEllipse& e : ellipses)
            for (const double v : {e.major, e.minor, e.bearing})
                Fingerprint(hash, v);
        for (const KxNetPointReliability& r : accuracy.Points()) {
            for (const double v : {r.bearing, r.plan, r.across})
                Fingerprint(hash, v);
            for (const std::int64_t v : {r.planObs, r.acrossObs})
                Fingerprint(hash, static_cast<double>(v));
        }
        for (const KxNetObsReliability& o : accuracy.Observations())
            for (const double v : {o.qll, o.redundancy, o.nabla0})
                Fingerprint(hash, v);
        g_fingerprints[side * (reliability ? -1 : 1)] = hash;
    }
    state.counters["points"] = static_cast<double>(input.PointCount());
    state.counters["observations"] = static_cast<double>(input.obs.size());
    state.counters["ellipses"] = g_ellipses;
    state.counters["redundancy"] = g_redundancy;
}

void BM_NetAdjustWithAccuracy(benchmark::State& state)
{
    AdjustWithAccuracy(state, false);
}
BENCHMARK(BM_NetAdjustWithAccuracy)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Arg(50)
    ->Arg(100)
    ->Arg(141)
    ->Arg(kLargeSide);

void BM_NetAdjustWithReliability(benchmark::State& state)
{
    AdjustWithAccuracy(state, true);
}
BENCHMARK(BM_NetAdjustWithReliability)->Unit(benchmark::kSecond)->Iterations(1)->Arg(50)->Arg(100)->Arg(141);

/// The multiply-adds of the supernodal factorisation and of its inverse on the pattern, from the supernodes of the
/// solution's order: a supernode of k columns with nb rows below them costs the factorisation k^3/6 (its triangle),
/// nb k^2/2 (the rows below it) and nb^2 k/2 (its update of the supernodes above); the inverse k^3/3 (L(J,J)^-1 and
/// L(J,J)^-T D^-1 L(J,J)^-1), nb k^2 (U and U' Z(B,J)) and nb^2 k (Z(B,B) U).
std::pair<double, double> SupernodeMultiplyAdds(const KxNetNormals& normals, const KxNetSolution& solution)
{
    std::vector<std::int64_t> order(static_cast<std::size_t>(normals.Total() + 1), 0);
    for (std::int64_t k = 1; k <= normals.Total(); ++k)
        order[static_cast<std::size_t>(solution.PositionOf(k))] = k;
    KxNetSupernodalFactor factor;
    factor.Analyse(normals, order);
    double factorisation = 0, inverse = 0;
    for (std::size_t s = 0; s < factor.Supernodes(); ++s) {
        const double k = static_cast<double>(factor.First(s + 1) - factor.First(s));
        const double nb = static_cast<double>(factor.RowCount(s)) - k;
        factorisation += k * k * k / 6 + nb * k * k / 2 + nb * nb * k / 2;
        inverse += k * k * k / 3 + nb * k * k + nb * nb * k;
    }
    return {factorisation, inverse};
}

double g_factorMultiplyAdds = 0, g_inverseMultiplyAdds = 0;

// At 10^5 points: the factorisation of the equations in the order their first solution found (as a later run
// makes it), then the standard deviations of every point from the factor of a later run (the inverse on the
// factor's pattern, computed at the first request, and the ellipses).
void BM_NetFactorAndStandardDeviations(benchmark::State& state)
{
    AdjustedGrid& net = Adjusted(kLargeSide);
    if (!net.ok) {
        state.SkipWithError("the network does not adjust");
        return;
    }
    KxNetSolution::Settings settings;
    settings.firstRun = false;
    settings.reuseOrder = true;
    auto noName = [](std::int64_t) { return QString(); };
    KxNetSolution solution;
    solution.Solve(net.adjustment.Normals(), settings, KxFeedback::Silent(), noName);
    KxNetAdjustment::RunOptions later;
    later.firstRun = false;
    double factorisation = 0, deviations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        net.adjustment.Adjust(later, KxFeedback::Silent());
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        solution.Solve(net.adjustment.Normals(), settings, KxFeedback::Silent(), noName);
        benchmark::DoNotOptimize(solution.Value(1));
        factorisation = Seconds(start);
        Record("factorisation", kLargeSide, factorisation);
        start = std::chrono::steady_clock::now();
        KxNetReliability accuracy(net.adjustment);
        benchmark::DoNotOptimize(accuracy.CalcEllipses(KxFeedback::Silent()).size());
        deviations = Seconds(start);
        Record("standard deviations", kLargeSide, deviations);
    }
    // The seconds of this repetition's parts, for the goals (their medians over the repetitions).
    state.counters["factorisation"] = factorisation;
    state.counters["deviations"] = deviations;
    std::tie(g_factorMultiplyAdds, g_inverseMultiplyAdds) =
        SupernodeMultiplyAdds(net.adjustment.Normals(), net.adjustment.Solution());
}
BENCHMARK(BM_NetFactorAndStandardDeviations)->Unit(benchmark::kSecond)->Iterations(1);

#ifdef KX_BENCH_CHOLMOD
// The lower triangle of the normal equations (unknowns from 0) as CHOLMOD reads it, with the elimination order of
// our factor as its given permutation.
cholmod_sparse* CholmodLower(const KxNetNormals& normals, cholmod_common& common)
{
    const std::size_t n = static_cast<std::size_t>(normals.Total());
    std::vector<std::size_t> start(n + 1, 0);
    for (std::int64_t k = 1; k <= normals.Total(); ++k)
        start[static_cast<std::size_t>(k)] += 1 + normals.Row(k).size();
    for (std::size_t k = 1; k <= n; ++k)
        start[k] += start[k - 1];
    cholmod_sparse* a = cholmod_allocate_sparse(n, n, start[n], 1, 1, -1, CHOLMOD_REAL, &common);
    int* p = static_cast<int*>(a->p);
    int* i = static_cast<int*>(a->i);
    double* x = static_cast<double*>(a->x);
    for (std::size_t k = 0; k <= n; ++k)
        p[k] = static_cast<int>(start[k]);
    for (std::int64_t k = 1; k <= normals.Total(); ++k) {
        std::size_t at = start[static_cast<std::size_t>(k - 1)];
        i[at] = static_cast<int>(k - 1);
        x[at++] = normals.Diagonal(k);
        for (const KxNetNormals::Element& e : normals.Row(k)) {
            i[at] = static_cast<int>(e.column - 1);
            x[at++] = e.value;
        }
    }
    return a;
}

std::int64_t g_cholmodEntries = 0;
double g_cholmodNumeric = 0;

// CHOLMOD's supernodal LL' of the equations of the first run at 10^5 points in our factor's order: the analysis
// with the given permutation (elimination tree, postorder, counts, supernodes) and the numeric factorisation.
void BM_CholmodSupernodalFactor(benchmark::State& state)
{
    AdjustedGrid& net = Adjusted(kLargeSide);
    const KxNetNormals& normals = net.adjustment.Normals();
    const KxNetSolution& solution = net.adjustment.Solution();
    std::vector<int> perm(static_cast<std::size_t>(normals.Total()));
    for (std::int64_t k = 1; k <= normals.Total(); ++k)
        perm[static_cast<std::size_t>(solution.PositionOf(k) - 1)] = static_cast<int>(k - 1);
    cholmod_common common;
    cholmod_start(&common);
    common.nmethods = 1;
    common.method[0].ordering = CHOLMOD_GIVEN;
    common.postorder = 1;
    common.supernodal = CHOLMOD_SUPERNODAL;
    cholmod_sparse* a = CholmodLower(normals, common);
    double factorisation = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        cholmod_factor* l = cholmod_analyze_p(a, perm.data(), nullptr, 0, &common);
        const auto numeric = std::chrono::steady_clock::now();
        const bool ok = l && cholmod_factorize(a, l, &common) && common.status == CHOLMOD_OK;
        g_cholmodNumeric = Seconds(numeric);
        factorisation = Seconds(start);
        Record("cholmod", kLargeSide, factorisation);
        g_cholmodEntries = static_cast<std::int64_t>(common.lnz);
        cholmod_free_factor(&l, &common);
        if (!ok) {
            state.SkipWithError("CHOLMOD did not factorise");
            break;
        }
    }
    cholmod_free_sparse(&a, &common);
    cholmod_finish(&common);
    state.counters["factorisation"] = factorisation;
    state.counters["numeric"] = g_cholmodNumeric;
    state.counters["entries"] = static_cast<double>(g_cholmodEntries);
}
BENCHMARK(BM_CholmodSupernodalFactor)->Unit(benchmark::kSecond)->Iterations(1);
#endif

#ifdef KX_BENCH_EIGEN
struct EigenRow
{
    int used;
    std::array<int, 9> unknowns;
    std::array<double, 9> coefficients;
    double weight;
};

std::vector<EigenRow> EigenRows(const KxNetAdjustment& adjustment)
{
    std::vector<EigenRow> rows;
    const KxNetInput& input = adjustment.Input();
    adjustment.VisitBuiltRows([&](std::int64_t record, const KxNetObsRow& row, double) {
        const double sigma = input.obs[static_cast<std::size_t>(record)].sigma;
        EigenRow r{row.used, {}, {}, input.sigma0 * input.sigma0 / (sigma * sigma)};
        for (int i = 0; i < row.used; ++i) {
            r.unknowns[static_cast<std::size_t>(i)] = static_cast<int>(row.unknowns[static_cast<std::size_t>(i)] - 1);
            r.coefficients[static_cast<std::size_t>(i)] = row.coefficients[static_cast<std::size_t>(i)];
        }
        rows.push_back(r);
        return true;
    });
    return rows;
}

// Eigen's factor of the normal equations of the rows, inverted on its pattern.
class EigenSelectedInverse
{
public:
    EigenSelectedInverse(const std::vector<EigenRow>& rows, int u)
    {
        std::vector<Eigen::Triplet<double>> triplets;
        triplets.reserve(rows.size() * 21);
        for (const EigenRow& r : rows)
            for (int i = 0; i < r.used; ++i)
                for (int j = 0; j < r.used; ++j) {
                    const int a = r.unknowns[static_cast<std::size_t>(i)];
                    const int b = r.unknowns[static_cast<std::size_t>(j)];
                    if (a >= 0 && b >= a)
                        triplets.emplace_back(a, b, r.weight * r.coefficients[static_cast<std::size_t>(i)] *
                                                        r.coefficients[static_cast<std::size_t>(j)]);
                }
        KxBenchEigenSelectedInverse::SparseMatrix normals(u, u);
        normals.setFromTriplets(triplets.begin(), triplets.end());
        m_inverse.Factorise(normals);
        const auto started = std::chrono::steady_clock::now();
        m_inverse.Invert();
        m_inverseSeconds = Seconds(started);
    }

    bool Ok() const { return m_inverse.Ok(); }
    double InverseSeconds() const { return m_inverseSeconds; }
    std::optional<double> Q(int a, int b) const { return m_inverse.Q(a, b); }

private:
    KxBenchEigenSelectedInverse m_inverse;
    double m_inverseSeconds = 0;
};

/// a' Q a of a row; empty when a pair lies off the pattern.
std::optional<double> RowCofactor(const EigenSelectedInverse& inverse, const EigenRow& r)
{
    double qll = 0;
    for (int i = 0; i < r.used; ++i)
        for (int j = 0; j < r.used; ++j) {
            const int a = r.unknowns[static_cast<std::size_t>(i)], b = r.unknowns[static_cast<std::size_t>(j)];
            if (a < 0 || b < 0) continue;
            const std::optional<double> q = inverse.Q(a, b);
            if (!q) return std::nullopt;
            qll += r.coefficients[static_cast<std::size_t>(i)] * *q * r.coefficients[static_cast<std::size_t>(j)];
        }
    return qll;
}

/// The plan unknowns (from 0, -1 for none) of every point.
std::vector<std::pair<int, int>> PlanUnknowns(const KxNetAdjustment& adjustment)
{
    std::vector<std::pair<int, int>> points;
    for (std::int64_t i = 0; i < adjustment.Input().PointCount(); ++i)
        points.emplace_back(static_cast<int>(adjustment.Unknowns().UnknownOfSlot(2 * i + 1) - 1),
                            static_cast<int>(adjustment.Unknowns().UnknownOfSlot(2 * i + 2) - 1));
    return points;
}

/// The semi-major axis of the standard ellipse of a block q(x, x), q(x, y), q(y, y) in units of sigma0.
double MajorAxis(double qxx, double qxy, double qyy)
{
    const double w = std::sqrt(4 * qxy * qxy + (qxx - qyy) * (qxx - qyy));
    return std::sqrt(std::max(0.0, qxx + qyy + w) / 2);
}

// The peer on the rows of the first run: factorisation, selected inverse, the redundancy numbers and the blocks.
void BM_EigenFactorAndSelectedInverse(benchmark::State& state)
{
    AdjustedGrid& net = Adjusted(kLargeSide);
    const std::vector<EigenRow> rows = EigenRows(net.adjustment);
    const std::vector<std::pair<int, int>> points = PlanUnknowns(net.adjustment);
    const int u = static_cast<int>(net.adjustment.Normals().Unknowns());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const EigenSelectedInverse inverse(rows, u);
        double sum = 0;
        for (const EigenRow& r : rows)
            sum += 1 - r.weight * RowCofactor(inverse, r).value_or(0);
        for (const auto& [x, y] : points)
            if (x >= 0 && y >= 0) sum += MajorAxis(*inverse.Q(x, x), *inverse.Q(x, y), *inverse.Q(y, y));
        Record("peer", kLargeSide, Seconds(start));
        Record("peer inverse", kLargeSide, inverse.InverseSeconds());
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EigenFactorAndSelectedInverse)->Unit(benchmark::kSecond)->Iterations(1);

// Ours on the same rows: the factorisation of a later run, the inverse on its pattern, the redundancy numbers and
// the standard ellipses.
void BM_NetFactorAndSelectedInverse(benchmark::State& state)
{
    AdjustedGrid& net = Adjusted(kLargeSide);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        KxNetAdjustment::RunOptions later;
        later.firstRun = false;
        net.adjustment.Adjust(later, KxFeedback::Silent());
        KxNetReliability accuracy(net.adjustment);
        double sum = RedundancyNumbers(net.adjustment);
        for (const KxNetPointEllipse& e : accuracy.CalcEllipses(KxFeedback::Silent()))
            sum += e.major;
        Record("ours", kLargeSide, Seconds(start));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_NetFactorAndSelectedInverse)->Unit(benchmark::kSecond)->Iterations(1);

// On the smaller grid both give the same redundancy numbers and semi-major axes.
bool PeersAgree()
{
    AdjustedGrid& net = Adjusted(kCheckSide);
    if (!net.ok) return false;
    const std::vector<EigenRow> rows = EigenRows(net.adjustment);
    const EigenSelectedInverse inverse(rows, static_cast<int>(net.adjustment.Normals().Unknowns()));
    KxNetObsTest tests(net.adjustment);
    tests.Reset();
    double worst = 0;
    std::size_t r = 0;
    bool onPattern = inverse.Ok();
    net.adjustment.VisitBuiltRows([&](std::int64_t record, const KxNetObsRow& row, double) {
        tests.Test(row, record, 0, 0, KxFeedback::Silent());
        const std::optional<double> qll = RowCofactor(inverse, rows[r]);
        onPattern = onPattern && qll;
        worst = std::max(worst, std::fabs(tests.Current().r - (1 - rows[r++].weight * qll.value_or(0))));
        return true;
    });
    const std::vector<std::pair<int, int>> points = PlanUnknowns(net.adjustment);
    const double s = net.adjustment.GetUnitWeightSigma();
    double worstAxis = 0;
    for (const KxNetPointEllipse& e : KxNetReliability(net.adjustment).CalcEllipses(KxFeedback::Silent())) {
        const auto [x, y] = points[static_cast<std::size_t>(e.point)];
        const double major = MajorAxis(*inverse.Q(x, x), *inverse.Q(x, y), *inverse.Q(y, y));
        worstAxis = std::max(worstAxis, std::fabs(e.major / s - major) / major);
    }
    if (!onPattern || worst > 1e-9 || worstAxis > 1e-9) {
        std::fprintf(stderr, "the peers differ: redundancy numbers by %g, semi-major axes by %g relative%s\n", worst,
                     worstAxis, onPattern ? "" : " (an entry off the pattern)");
        return false;
    }
    return true;
}
#else
bool PeersAgree()
{
    return Adjusted(kCheckSide).ok;
}
#endif

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        auto ratio = [](const char* label, std::optional<double> a, std::optional<double> b) {
            if (a && b && *b > 0) std::printf("%s: %.2f (%.3f s / %.3f s)\n", label, *a / *b, *a, *b);
        };
        for (const int side : {50, 100, 141, kLargeSide}) {
            const std::optional<double> a = MedianOf("accuracy", side);
            const std::optional<double> r = MedianOf("reliability", side);
            if (a) std::printf("%d points: adjustment with standard deviations and redundancy numbers %.3f s", side * side, *a);
            if (r) std::printf(", with the external reliability %.3f s", *r);
            if (a || r) std::printf("\n");
        }
        ratio("growth of the adjustment with standard deviations and redundancy numbers, 10^4 to 10^5 points",
              MedianOf("accuracy", kLargeSide), MedianOf("accuracy", 100));
        ratio("10^5 points: standard deviations / factorisation (later run, kept order)",
              MedianOf("standard deviations", kLargeSide), MedianOf("factorisation", kLargeSide));
        const std::optional<double> factorisation = MedianOf("factorisation", kLargeSide);
        const std::optional<double> deviations = MedianOf("standard deviations", kLargeSide);
        if (factorisation && deviations && g_factorMultiplyAdds > 0)
            std::printf("10^5 points: multiply-adds of the inverse on the pattern / of the factorisation: %.3f (%.3g / "
                        "%.3g); two flops each, at %.1f and %.1f GFLOP/s of their timed parts\n",
                        g_inverseMultiplyAdds / g_factorMultiplyAdds, g_inverseMultiplyAdds, g_factorMultiplyAdds,
                        2e-9 * g_inverseMultiplyAdds / *deviations, 2e-9 * g_factorMultiplyAdds / *factorisation);
        ratio("10^5 points: factorisation (later run, kept order) / CHOLMOD's supernodal analysis and factorisation "
              "in the same order",
              MedianOf("factorisation", kLargeSide), MedianOf("cholmod", kLargeSide));
        ratio("10^5 points: run, redundancy numbers and ellipses / Eigen SimplicialLDLT (AMD) with the same "
              "selected entries by Takahashi's recurrence",
              MedianOf("ours", kLargeSide), MedianOf("peer", kLargeSide));
        for (const auto& [key, hash] : g_fingerprints)
            std::printf("%d points%s: results %016llx\n", key * key, key < 0 ? " with the external reliability" : "",
                        static_cast<unsigned long long>(hash));
        const std::optional<double> peerInverse = MedianOf("peer inverse", kLargeSide);
        if (peerInverse) std::printf("Eigen's selected inverse alone: %.3f s\n", *peerInverse);
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
