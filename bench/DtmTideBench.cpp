// The tide correction of echo soundings: 10^6 soundings (or 10^5) spread over 200 km² and 60 days, each corrected
// from three tide gauges of 10^5 minute readings (KxTideCorrection::TideAt: each gauge's level by binary search
// with the 0.01-day hold, weighted by the inverse distance, truncated to micrometres). Goal: at most 2x the peer in
// the same run, a bare std::upper_bound interpolation of the same times in the same three series with the same
// weights. A third case reads the recording time of every sounding from its date and time texts first, as the dialog
// does (KxTideCorrection::Compute), to show what the texts cost beside the correction.

#include "tide/KxGauge.h"
#include "tide/KxTideCorrection.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr std::int64_t kTideReadings = 100000;
constexpr double kTideMinute = 1.0 / 1440.0;

struct TideSounding
{
    double x;
    double y;
    double t;
};

/// Three gauges of minute readings (a semidiurnal tide with a few centimetres of noise), starting 0, 3 and 7 minutes
/// apart, at three corners of the area; the soundings within their series.
struct TideScene
{
    std::vector<std::unique_ptr<KxGauge>> gauges;
    std::vector<std::vector<double>> times;
    std::vector<std::vector<double>> levels;
    std::vector<std::pair<double, double>> places;
    std::vector<TideSounding> soundings;

    explicit TideScene(std::int64_t soundingCount)
    {
        KxTime start;
        start.SetTime(2024, 6, 1, 0, 0, 0);
        const double t0 = start.GetTime(0);
        std::mt19937_64 random(42);
        std::normal_distribution<double> noise(0.0, 0.03);
        places = {{3439000.0, 5946000.0}, {3459000.0, 5946000.0}, {3449000.0, 5956000.0}};
        for (int g = 0; g < 3; ++g) {
            auto gauge = std::make_unique<KxGauge>(kTideReadings);
            std::vector<double> ts;
            std::vector<double> ls;
            for (std::int64_t i = 0; i < kTideReadings; ++i) {
                const double t = t0 + (i + 3.0 * g) * kTideMinute;
                const double level = 1.2 * std::sin(2.0 * 3.141592653589793 * t / 0.5175 + g) + noise(random);
                gauge->AddValue(t, level);
                ts.push_back(t);
                ls.push_back(level);
            }
            gauge->SetPosition(places[g].first, places[g].second, 0.0, 3);
            gauges.push_back(std::move(gauge));
            times.push_back(std::move(ts));
            levels.push_back(std::move(ls));
        }
        std::uniform_real_distribution<double> east(3439000.0, 3459000.0);
        std::uniform_real_distribution<double> north(5946000.0, 5956000.0);
        std::uniform_real_distribution<double> when(t0 + 0.01, t0 + (kTideReadings - 10) * kTideMinute);
        soundings.resize(static_cast<std::size_t>(soundingCount));
        for (TideSounding& s : soundings)
            s = {east(random), north(random), when(random)};
    }
};

/// The level of one series at t as a bare interpolation: the end levels held for 0.01 day, linear between.
double BareLevel(const std::vector<double>& ts, const std::vector<double>& ls, double t)
{
    if (t < ts.front() - 0.01 || t > ts.back() + 0.01) return -9999.999;
    const auto after = std::upper_bound(ts.begin(), ts.end(), t);
    if (after == ts.begin()) return ls.front();
    if (after == ts.end()) return ls.back();
    const std::size_t k = static_cast<std::size_t>(after - ts.begin());
    const double f = (t - ts[k - 1]) / (ts[k] - ts[k - 1]);
    return ls[k - 1] + f * (ls[k] - ls[k - 1]);
}

void BM_TideCorrection(benchmark::State& state)
{
    const TideScene scene(state.range(0));
    KxTideCorrection tide(KxFeedback::Silent());
    tide.SetGauges({scene.gauges[0].get(), scene.gauges[1].get(), scene.gauges[2].get()});
    for (auto _ : state) {
        double sum = 0.0;
        for (const TideSounding& s : scene.soundings)
            sum += tide.TideAt(s.x, s.y, s.t).correction;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareUpperBoundPeer(benchmark::State& state)
{
    const TideScene scene(state.range(0));
    for (auto _ : state) {
        double sum = 0.0;
        for (const TideSounding& s : scene.soundings) {
            double weighted = 0.0;
            double weights = 0.0;
            for (std::size_t g = 0; g < 3; ++g) {
                const double level = BareLevel(scene.times[g], scene.levels[g], s.t);
                if (level <= -9999.0) continue;
                const double distance =
                    std::max(std::hypot(s.x - scene.places[g].first, s.y - scene.places[g].second), 0.1);
                weighted += level / distance;
                weights += 1.0 / distance;
            }
            if (weights > 1e-8) sum += std::trunc(weighted / weights * 1e6) / 1e6;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TideCorrectionFromTimeTexts(benchmark::State& state)
{
    const TideScene scene(state.range(0));
    KxTideCorrection tide(KxFeedback::Silent());
    tide.SetGauges({scene.gauges[0].get(), scene.gauges[1].get(), scene.gauges[2].get()});
    std::vector<KxTideCorrection::Point> points;
    points.reserve(scene.soundings.size());
    for (const TideSounding& s : scene.soundings) {
        KxTime when;
        when.SetTime(s.t, 0);
        KxTideCorrection::Point point;
        point.index = static_cast<std::int64_t>(points.size());
        point.x = s.x;
        point.y = s.y;
        point.z = -5.0;
        point.validity = 7;
        point.date = when.Format(QStringLiteral("%d.%m.%y"));
        point.time = when.Format(QStringLiteral("%H:%M:%S"));
        points.push_back(std::move(point));
    }
    const QString order = KxTideCorrection::FieldOrder(0, 1);
    for (auto _ : state) {
        const KxTideCorrection::Result result = tide.Compute(points, order);
        benchmark::DoNotOptimize(result.counted);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_TideCorrection)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUpperBoundPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TideCorrectionFromTimeTexts)->Arg(100000)->Unit(benchmark::kMillisecond);
