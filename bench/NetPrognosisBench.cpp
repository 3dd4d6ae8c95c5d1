// The prognosis of a planned plan network of 10^4 points and about 10^5 planned observations (the grid network of
// KxBenchNetGrid.h taken as planned): the first run of the adjustment (numbering, build, least-degree order,
// factorisation), then the predicted standard error, redundancy number and minimal detectable error of every
// observation (a' Q a from the inverse on the factor's pattern) and the standard ellipse of every point.
// Beside it the peer: Eigen's SimplicialLDLT (AMD ordering) of the same normal equations, the same selected entries
// from its factor by the recurrence of Takahashi, Fagan and Chin, from which the same figures of every observation
// and the 2x2 block of every point are taken. Before timing, the detectable errors of both are compared on a smaller
// grid. The summary prints the ratio to the peer (goal: at most 2).

#include "KxBenchNetGrid.h"
#include "KxBenchReporter.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetPrognosis.h"
#include "adjust/KxNetReliability.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#ifdef KX_BENCH_EIGEN
#include "KxBenchEigenSelectedInverse.h"
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace
{
constexpr int kSide = 100;
constexpr int kCheckSide = 20;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::map<std::string, std::vector<double>> g_times;

std::optional<double> MedianOf(const std::string& part)
{
    auto found = g_times.find(part);
    if (found == g_times.end() || found->second.empty()) return std::nullopt;
    std::vector<double> v = found->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

KxNetInput PlannedGrid(int side)
{
    KxNetInput input = kxbenchnetgrid::GridNetwork(side, false);
    input.measured = false;
    return input;
}

/// Ours: the first run and the figures of every observation and point; the sum of the detectable errors.
double Prognosis(KxNetAdjustment& adjustment, std::vector<std::optional<KxNetObsPrognosis>>& figures)
{
    if (adjustment.Adjust(KxNetAdjustment::RunOptions{}, KxFeedback::Silent()) != 1) return -1;
    KxNetPrognosis prognosis(adjustment);
    if (!prognosis.Compute(figures, KxFeedback::Silent())) return -1;
    double sum = 0;
    for (const auto& f : figures)
        if (f) sum += f->nabla;
    for (const KxNetPointEllipse& e : KxNetReliability(adjustment).CalcEllipses(KxFeedback::Silent()))
        sum += e.major;
    return sum;
}

void BM_NetPrognosis(benchmark::State& state)
{
    const KxNetInput input = PlannedGrid(kSide);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        KxNetAdjustment adjustment(input);
        std::vector<std::optional<KxNetObsPrognosis>> figures;
        const double sum = Prognosis(adjustment, figures);
        g_times["ours"].push_back(Seconds(start));
        if (sum < 0) state.SkipWithError("the prognosis failed");
        benchmark::DoNotOptimize(sum);
    }
    state.counters["points"] = static_cast<double>(input.PointCount());
    state.counters["observations"] = static_cast<double>(input.obs.size());
}
BENCHMARK(BM_NetPrognosis)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

#ifdef KX_BENCH_EIGEN
struct EigenRow
{
    int used;
    std::array<int, 9> unknowns;
    std::array<double, 9> coefficients;
    double sigma;
};

/// The observation rows of the first run (outside the peer's timing) and the plan unknowns of every point.
struct PeerInput
{
    explicit PeerInput(int side) : input(PlannedGrid(side)), adjustment(input)
    {
        ok = adjustment.Adjust(KxNetAdjustment::RunOptions{}, KxFeedback::Silent()) == 1;
        adjustment.VisitBuiltRows([&](std::int64_t record, const KxNetObsRow& row, double) {
            EigenRow r{row.used, {}, {}, input.obs[static_cast<std::size_t>(record)].sigma};
            for (int i = 0; i < row.used; ++i) {
                r.unknowns[static_cast<std::size_t>(i)] =
                    static_cast<int>(row.unknowns[static_cast<std::size_t>(i)] - 1);
                r.coefficients[static_cast<std::size_t>(i)] = row.coefficients[static_cast<std::size_t>(i)];
            }
            rows.push_back(r);
            return true;
        });
        for (std::int64_t i = 0; i < input.PointCount(); ++i)
            points.emplace_back(static_cast<int>(adjustment.Unknowns().UnknownOfSlot(2 * i + 1) - 1),
                                static_cast<int>(adjustment.Unknowns().UnknownOfSlot(2 * i + 2) - 1));
        u = static_cast<int>(adjustment.Normals().Unknowns());
    }
    KxNetInput input;
    KxNetAdjustment adjustment;
    bool ok = false;
    std::vector<EigenRow> rows;
    std::vector<std::pair<int, int>> points;
    int u = 0;
};

/// The peer: normal equations, factor, selected inverse, then the detectable error of every row (sums returned).
double PeerPrognosis(const PeerInput& in, std::vector<double>* nablas)
{
    const double sigma0 = in.input.sigma0;
    std::vector<Eigen::Triplet<double>> triplets;
    triplets.reserve(in.rows.size() * 21);
    for (const EigenRow& r : in.rows) {
        const double w = sigma0 * sigma0 / (r.sigma * r.sigma);
        for (int i = 0; i < r.used; ++i)
            for (int j = 0; j < r.used; ++j) {
                const int a = r.unknowns[static_cast<std::size_t>(i)];
                const int b = r.unknowns[static_cast<std::size_t>(j)];
                if (a >= 0 && b >= a)
                    triplets.emplace_back(a, b,
                                          w * r.coefficients[static_cast<std::size_t>(i)] *
                                              r.coefficients[static_cast<std::size_t>(j)]);
            }
    }
    KxBenchEigenSelectedInverse::SparseMatrix normals(in.u, in.u);
    normals.setFromTriplets(triplets.begin(), triplets.end());
    KxBenchEigenSelectedInverse inverse;
    inverse.Factorise(normals);
    inverse.Invert();
    if (!inverse.Ok()) return -1;
    double sum = 0;
    for (const EigenRow& r : in.rows) {
        double qll = 0;
        for (int i = 0; i < r.used; ++i)
            for (int j = 0; j < r.used; ++j) {
                const int a = r.unknowns[static_cast<std::size_t>(i)], b = r.unknowns[static_cast<std::size_t>(j)];
                if (a < 0 || b < 0) continue;
                qll += r.coefficients[static_cast<std::size_t>(i)] * inverse.Q(a, b).value_or(0) *
                       r.coefficients[static_cast<std::size_t>(j)];
            }
        const double red = std::min(9.99, 1 - sigma0 * sigma0 / (r.sigma * r.sigma) * qll);
        const double nabla = 4.13 * std::fabs(r.sigma) / std::sqrt(std::max(red, 1e-6));
        if (nablas) nablas->push_back(nabla);
        sum += nabla;
    }
    for (const auto& [x, y] : in.points) {
        if (x < 0 || y < 0) continue;
        const double qxx = *inverse.Q(x, x), qxy = *inverse.Q(x, y), qyy = *inverse.Q(y, y);
        const double w = std::sqrt(4 * qxy * qxy + (qxx - qyy) * (qxx - qyy));
        sum += std::sqrt(std::max(0.0, qxx + qyy + w) / 2) * sigma0;
    }
    return sum;
}

void BM_EigenPrognosis(benchmark::State& state)
{
    static const PeerInput in(kSide);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double sum = PeerPrognosis(in, nullptr);
        g_times["peer"].push_back(Seconds(start));
        if (sum < 0) state.SkipWithError("the peer failed");
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EigenPrognosis)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

// On the smaller grid both give the same detectable errors.
bool PeersAgree()
{
    const PeerInput in(kCheckSide);
    if (!in.ok) return false;
    std::vector<double> peer;
    if (PeerPrognosis(in, &peer) < 0) return false;
    KxNetAdjustment adjustment(in.input);
    std::vector<std::optional<KxNetObsPrognosis>> figures;
    if (Prognosis(adjustment, figures) < 0) return false;
    std::size_t k = 0;
    double worst = 0;
    adjustment.VisitBuiltRows([&](std::int64_t record, const KxNetObsRow&, double) {
        const double ours = figures[static_cast<std::size_t>(record)]->nabla;
        worst = std::max(worst, std::fabs(ours - peer[k]) / peer[k]);
        ++k;
        return true;
    });
    if (k != peer.size() || worst > 1e-9) {
        std::fprintf(stderr, "the peers differ: detectable errors by %g relative\n", worst);
        return false;
    }
    return true;
}
#else
bool PeersAgree()
{
    KxNetAdjustment adjustment(PlannedGrid(kCheckSide));
    std::vector<std::optional<KxNetObsPrognosis>> figures;
    return Prognosis(adjustment, figures) > 0;
}
#endif

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        const std::optional<double> ours = MedianOf("ours"), peer = MedianOf("peer");
        if (ours) std::printf("10^4 points, 10^5 planned observations: prognosis %.3f s\n", *ours);
        if (ours && peer && *peer > 0)
            std::printf(
                "prognosis / Eigen SimplicialLDLT (AMD) with the same selected entries: %.2f (%.3f s / %.3f s)\n",
                *ours / *peer, *ours, *peer);
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
