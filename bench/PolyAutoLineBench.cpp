// The automatic point chain of the polyline dialog on projects of 10^5 and 10^6 points of the same density (one
// point per 100 m², uniform over a square of 3162 m and of 10 km), with the default criteria (25 m, 50 gon either
// side): chains from 16 fixed starts travelling east.
//
// KxAutoLineSearch takes each step's candidates from the point store's grid (BM_AutoLineGrid). Peer: the scan of
// the candidates in easting order outward from the current point until the easting alone exceeds the radius, which
// looks at a band of the whole project's height (BM_AutoLineEastingScan). Before timing both must give the same
// chains. The program prints the time per chain step of each and the ratios 10^6 / 10^5 (goal for the grid: at
// most 2) and grid / scan.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "polytasks/KxAutoLineSearch.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <unordered_set>
#include <vector>

namespace
{
constexpr int kAutoLineStarts = 16;
constexpr double kAutoLineDensity = 0.01;

struct AutoLineProject
{
    explicit AutoLineProject(int count)
    {
        side = std::sqrt(count / kAutoLineDensity);
        KxPointArray* points = base.GetPointArray();
        std::mt19937_64 random(2024 + count);
        std::uniform_real_distribution<double> place(0.0, side);
        points->InitFastLoad();
        for (int i = 0; i < count; ++i) {
            const QString name = QString::number(i + 1).rightJustified(16, u' ');
            points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), place(random), place(random), 0.0, 3,
                             nullptr, nullptr);
        }
        points->FinishFastLoad(KxFeedback::Silent());
        // The starts: the points nearest to 16 places on a diagonal of the square.
        for (int k = 0; k < kAutoLineStarts; ++k) {
            const double t = side * (k + 0.5) / kAutoLineStarts;
            starts.push_back(points->GetNearestPoint(t, t, 0.0, side, 1e100, false));
        }
        ByEasting();
    }

    /// The easting order of the peer: east, then the point index.
    void ByEasting()
    {
        KxPointArray* points = base.GetPointArray();
        const std::int64_t n = points->GetCount();
        order.resize(size_t(n));
        xs.resize(size_t(n));
        ys.resize(size_t(n));
        for (std::int64_t i = 0; i < n; ++i) {
            double z = 0.0;
            points->GetPoint(i, &xs[size_t(i)], &ys[size_t(i)], &z);
            order[size_t(i)] = i;
        }
        std::sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) {
            return xs[size_t(a)] < xs[size_t(b)] || (xs[size_t(a)] == xs[size_t(b)] && a < b);
        });
        rank.resize(size_t(n));
        for (size_t r = 0; r < order.size(); ++r)
            rank[size_t(order[r])] = std::int64_t(r);
    }

    KxCoorBase base;
    double side = 0.0;
    std::vector<std::int64_t> starts;
    std::vector<std::int64_t> order;
    std::vector<std::int64_t> rank;
    std::vector<double> xs;
    std::vector<double> ys;
};

AutoLineProject& AutoLineData(int count)
{
    static std::map<int, std::unique_ptr<AutoLineProject>> projects;
    std::unique_ptr<AutoLineProject>& project = projects[count];
    if (!project) project = std::make_unique<AutoLineProject>(count);
    return *project;
}

/// The steps of all chains of a project (set by the agreement check).
std::map<int, std::int64_t>& AutoLineSteps()
{
    static std::map<int, std::int64_t> steps;
    return steps;
}

double AutoLineBearing(double x1, double y1, double x2, double y2)
{
    const double gon = std::atan2(x2 - x1, y2 - y1) * 200.0 / std::numbers::pi;
    return gon < 0.0 ? gon + 400.0 : gon;
}

/// The chain by the scan of the easting order (plan only, all points, the start is its own nearest point).
std::vector<std::int64_t> EastingScanChain(const AutoLineProject& p, std::int64_t start, double bearing)
{
    const double r = 25.0, halfAngle = 50.0;
    std::vector<std::int64_t> chain;
    std::unordered_set<std::int64_t> taken{start};
    std::int64_t current = start;
    std::int64_t up = p.rank[size_t(start)] + 1, down = p.rank[size_t(start)] - 1;
    double direction = bearing;
    const std::int64_t n = std::int64_t(p.order.size());
    for (;;) {
        std::int64_t best = -1;
        double bestDistance = r;
        const double cx = p.xs[size_t(current)], cy = p.ys[size_t(current)];
        const auto consider = [&](std::int64_t q) {
            const double d = std::hypot(p.xs[size_t(q)] - cx, p.ys[size_t(q)] - cy);
            if (d > r || !(d < bestDistance)) return;
            double off = std::fmod(direction - AutoLineBearing(cx, cy, p.xs[size_t(q)], p.ys[size_t(q)]), 400.0);
            if (off > 200.0) off -= 400.0;
            if (off <= -200.0) off += 400.0;
            if (direction != -1.0 && !(std::fabs(off) < halfAngle)) return;
            if (taken.count(q)) return;
            best = q;
            bestDistance = d;
        };
        for (std::int64_t k = up; k < n; ++k) {
            const std::int64_t q = p.order[size_t(k)];
            if (p.xs[size_t(q)] - cx > r) break;
            consider(q);
        }
        for (std::int64_t k = down; k >= 0; --k) {
            const std::int64_t q = p.order[size_t(k)];
            if (cx - p.xs[size_t(q)] > bestDistance) break;
            consider(q);
        }
        if (best < 0) break;
        chain.push_back(best);
        taken.insert(best);
        direction = AutoLineBearing(cx, cy, p.xs[size_t(best)], p.ys[size_t(best)]);
        current = best;
        up = p.rank[size_t(best)] + 1;
        down = p.rank[size_t(best)] - 1;
    }
    return chain;
}

std::int64_t GridChains(AutoLineProject& p)
{
    KxAutoLineSearch search(*p.base.GetPointArray(), KxAutoLineSearch::Criteria());
    std::int64_t steps = 0;
    for (const std::int64_t start : p.starts)
        steps += std::int64_t(search.Run(start, 100.0, {}).size());
    return steps;
}

std::int64_t ScanChains(const AutoLineProject& p)
{
    std::int64_t steps = 0;
    for (const std::int64_t start : p.starts)
        steps += std::int64_t(EastingScanChain(p, start, 100.0).size());
    return steps;
}

bool AutoLineAgree(int count)
{
    AutoLineProject& p = AutoLineData(count);
    KxAutoLineSearch search(*p.base.GetPointArray(), KxAutoLineSearch::Criteria());
    std::int64_t steps = 0;
    for (const std::int64_t start : p.starts) {
        const std::vector<std::int64_t> ours = search.Run(start, 100.0, {});
        if (ours != EastingScanChain(p, start, 100.0)) {
            std::fprintf(stderr, "the chains from point %lld differ on %d points\n", static_cast<long long>(start),
                         count);
            return false;
        }
        steps += std::int64_t(ours.size());
    }
    AutoLineSteps()[count] = steps;
    std::printf("%d points over %.0f m: %lld chain steps from %d starts\n", count, p.side,
                static_cast<long long>(steps), kAutoLineStarts);
    return steps > 0;
}

void BM_AutoLineGrid(benchmark::State& state)
{
    AutoLineProject& p = AutoLineData(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(GridChains(p));
}
BENCHMARK(BM_AutoLineGrid)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_AutoLineEastingScan(benchmark::State& state)
{
    const AutoLineProject& p = AutoLineData(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanChains(p));
}
BENCHMARK(BM_AutoLineEastingScan)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

class AutoLineReporter : public KxBenchReporter
{
    /// The time of one chain step (µs) of the benchmark on the project of `count` points.
    std::optional<double> PerStep(const char* name, int count) const
    {
        const auto time = Time(std::string(name) + "/" + std::to_string(count));
        const std::int64_t steps = AutoLineSteps()[count];
        if (!time || steps < 1) return std::nullopt;
        return *time * 1000.0 / double(steps);
    }
    void Summary() override
    {
        const auto grid5 = PerStep("BM_AutoLineGrid", 100000), grid6 = PerStep("BM_AutoLineGrid", 1000000);
        const auto scan5 = PerStep("BM_AutoLineEastingScan", 100000);
        const auto scan6 = PerStep("BM_AutoLineEastingScan", 1000000);
        if (grid5 && grid6)
            std::printf("grid: %.2f us per step at 10^5, %.2f at 10^6; 10^6 / 10^5 (goal <= 2): %.2f\n", *grid5, *grid6,
                        *grid6 / *grid5);
        if (scan5 && scan6)
            std::printf("easting scan: %.2f us per step at 10^5, %.2f at 10^6; 10^6 / 10^5: %.2f\n", *scan5, *scan6,
                        *scan6 / *scan5);
        if (grid6 && scan6) std::printf("grid / easting scan at 10^6 (goal < 1): %.2f\n", *grid6 / *scan6);
    }
};
} // namespace

int main(int argc, char** argv)
{
    AutoLineReporter reporter;
    return KxBenchMain(
        argc, argv, [] { return AutoLineAgree(100000) && AutoLineAgree(1000000); }, reporter);
}
