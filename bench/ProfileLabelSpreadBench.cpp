// Label spreading of a profile plan with 10^5 and 10^6 plan points of one band: clusters of five points 0.3 m apart
// every 1 000 m, labelled with stations 1.8 cm high, code 4, 3 decimals (a gap of 126 m at 1:1000), so that every
// cluster spreads over 504 m of its own and each spreading takes the same number of relaxation iterations whatever
// the length of the run. One iteration (the time of a spreading divided by its iterations) must grow linearly:
// time ratio 10^6 / 10^5 at most 12. The whole spreading is timed too; the peer in the same run is a std::sort of
// the same abscissae with their index.
//
// Before timing, the spread labels of both sizes must keep the gap of 126 m within the smallest move divided by the
// damping, and both sizes must take the same number of iterations.

#include "profile_plans/KxProfileLabelSpread.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace
{
constexpr int kSmall = 100000;
constexpr int kLarge = 1000000;
constexpr int kCluster = 5;
constexpr double kClusterStep = 0.3;
constexpr double kClusterSpacing = 1000.0;
constexpr double kGap = 126.0;
constexpr double kTransformation[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 0.0, 0.0};
constexpr double kMinMove = 0.1;
constexpr double kStartDamping = 0.6;

struct Plan
{
    std::vector<double> x, labelX, z;
    std::vector<std::int64_t> bands, codes;

    explicit Plan(int count)
    {
        for (int i = 0; i < count; ++i) {
            x.push_back((i / kCluster) * kClusterSpacing + (i % kCluster) * kClusterStep);
            z.push_back(100.0 + 0.01 * i);
        }
        labelX = x;
        bands.assign(x.size(), 1);
        codes.assign(x.size(), 0);
    }
    KxProfileLabelSpread::Points Points()
    {
        std::copy(x.begin(), x.end(), labelX.begin());
        return {x.data(), labelX.data(), z.data(), bands.data(), codes.data(), static_cast<std::int64_t>(x.size()),
                0, 0};
    }
};

KxProfileLabelSpread Spreader()
{
    KxProfileLabelSpread::Rows rows;
    rows.stationPen = 1;
    rows.stationHeight = 1.8;
    rows.stationCode = 4;
    rows.stationDecimals = 3;
    return KxProfileLabelSpread({rows, KxProfileLabelSpread::Rows()});
}

Plan& PlanOf(int count)
{
    static Plan small(kSmall);
    static Plan large(kLarge);
    return count == kSmall ? small : large;
}

/// Spreads the plan's labels; the relaxation iterations.
std::int64_t Spread(Plan& plan)
{
    KxProfileLabelSpread spreader = Spreader();
    KxProfileLabelSpread::Points points = plan.Points();
    spreader.MoveForSpace(kTransformation, points);
    return spreader.GetIterations();
}

bool Spreads(int count, std::int64_t& iterations)
{
    Plan& plan = PlanOf(count);
    iterations = Spread(plan);
    for (size_t i = 1; i < plan.x.size(); ++i) {
        const double gap = plan.labelX[i] - plan.labelX[i - 1];
        if (gap < kGap - kMinMove / kStartDamping) {
            std::fprintf(stderr, "%d points: labels %zu and %zu only %.3f m apart\n", count, i - 1, i, gap);
            return false;
        }
    }
    return true;
}

bool ResultsAgree()
{
    std::int64_t small = 0;
    std::int64_t large = 0;
    if (!Spreads(kSmall, small) || !Spreads(kLarge, large)) return false;
    if (small != large) {
        std::fprintf(stderr, "iterations differ: %lld for 10^5, %lld for 10^6 points\n", static_cast<long long>(small),
                     static_cast<long long>(large));
        return false;
    }
    std::printf("relaxation iterations per spreading: %lld\n", static_cast<long long>(small));
    return true;
}

void BM_SpreadIteration(benchmark::State& state)
{
    Plan& plan = PlanOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::int64_t iterations = Spread(plan);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count() / static_cast<double>(iterations));
    }
}
BENCHMARK(BM_SpreadIteration)->Arg(kSmall)->Arg(kLarge)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Spread(benchmark::State& state)
{
    Plan& plan = PlanOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Spread(plan));
}
BENCHMARK(BM_Spread)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void BM_SortPeer(benchmark::State& state)
{
    const Plan& plan = PlanOf(static_cast<int>(state.range(0)));
    std::vector<std::pair<double, std::int64_t>> keys(plan.x.size());
    for (auto _ : state) {
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i] = {plan.x[keys.size() - 1 - i], static_cast<std::int64_t>(i)};
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_SortPeer)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

class ProfileLabelSpreadReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("one iteration 10^6 / 10^5 points, time ratio (linear: 10, at most 12)",
                   "BM_SpreadIteration/1000000/manual_time", "BM_SpreadIteration/100000/manual_time");
        PrintRatio("spreading 10^6 / 10^5 points, time ratio", "BM_Spread/1000000", "BM_Spread/100000");
        PrintRatio("spreading / sort of 10^6 points, time ratio", "BM_Spread/1000000", "BM_SortPeer/1000000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    ProfileLabelSpreadReporter reporter;
    return KxBenchMain(argc, argv, ResultsAgree, reporter);
}
