// The terrain model proper: cut and fill between two models of 10^5 and 10^6 points each, over a 10 km square of random
// points and over a north-south corridor 100 km long and 50 m wide (a sweep in x alone would compare every triangle of
// one model with nearly every one of the other there); heights of 10^5 and 10^6 grid nodes with the triangle found
// handed in; the line table's bytes per model point. The volume and grid times should grow about linearly (ratio of
// 10^6 against 10^5 at most 12). The corridor is surveyed as a road is: both edges measured at regular stations (a
// twentieth of the points on each), random points between them; both surveys share the edges; the triangulation sweeps
// such a long narrow model along its length. Before timing, two differently triangulated planes are checked for their
// analytic wedge volumes. The scratch records of a 10^6-point run take a few GB in the temporary folder (TMPDIR; a
// tmpfs such as /dev/shm where the disk is short): a run that cannot write them all gives no result and is reported as
// an error instead of a time.

#include "model/KxDtmVolumes.h"

#include "points/KxPointArray.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace
{
/// A model that shows the capacity of its line table.
class BenchModel : public KxDtmBase
{
public:
    explicit BenchModel(KxPointArray* store) : KxDtmBase(nullptr, store) {}
    std::int64_t LineCapacity() const { return m_nLineCapacity; }
};

struct Survey
{
    std::unique_ptr<KxPointArray> store;
    std::unique_ptr<BenchModel> model;
};

using Ground = std::function<double(double, double)>;

/// A gentle wave lifted by the given height.
Ground Wave(double lift)
{
    return [lift](double x, double y) { return 100.0 + lift + 2.0 * std::sin(x / 97.0) * std::cos(y / 131.0); };
}

/// The corners of width x height (m), on a corridor its two long edges at `stations` regular stations each, and
/// random points inside with heights on the ground, triangulated.
Survey MakeSurvey(std::int64_t count, double width, double height, unsigned seed, const Ground& ground,
                  std::int64_t stations = 2)
{
    Survey survey{std::make_unique<KxPointArray>(1000, 0), nullptr};
    survey.store->DtmSubset().SetRound(1);
    std::mt19937_64 random(seed);
    survey.store->InitFastLoad();
    const auto add = [&](std::int64_t k, double x, double y) {
        const std::string digits = std::to_string(k + 1);
        const std::u16string name(digits.begin(), digits.end());
        survey.store->AddPoint(name.c_str(), x, y, ground(x, y), 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
    };
    std::int64_t k = 0;
    for (std::int64_t station = 0; station < stations; ++station) {
        const double y = height * static_cast<double>(station) / static_cast<double>(stations - 1);
        add(k++, 0.0, y);
        add(k++, width, y);
    }
    std::uniform_real_distribution<double> inEast(0.5, width - 0.5), inNorth(0.5, height - 0.5);
    for (; k < count; ++k)
        add(k, inEast(random), inNorth(random));
    survey.store->FinishFastLoad(KxFeedback::Silent());
    survey.model = std::make_unique<BenchModel>(survey.store.get());
    survey.model->TriangulateAll(0, KxFeedback::Default(), 0.0, 0);
    return survey;
}

void RunVolumes(benchmark::State& state, double width, double height, std::int64_t stations)
{
    const Survey earlier = MakeSurvey(state.range(0), width, height, 11, Wave(0.0), stations);
    const Survey later = MakeSurvey(state.range(0), width, height, 12, Wave(0.3), stations);
    double balance = 0.0;
    for (auto _ : state) {
        KxDtmVolumes volumes(*later.model, earlier.model.get(), {});
        if (volumes.Run(KxFeedback::Default()) != 1) {
            state.SkipWithError("the run gave no result (is the temporary folder full?)");
            break;
        }
        balance = volumes.Totals().plusVolume - volumes.Totals().minusVolume;
    }
    state.counters["balance m3"] = balance;
    state.counters["line bytes per point"] =
        static_cast<double>(later.model->LineCapacity() * 5 * sizeof(std::int64_t)) / static_cast<double>(state.range(0));
}

void BM_VolumesSquare(benchmark::State& state)
{
    RunVolumes(state, 10000.0, 10000.0, 2);
}
BENCHMARK(BM_VolumesSquare)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_VolumesCorridor(benchmark::State& state)
{
    RunVolumes(state, 50.0, 100000.0, state.range(0) / 20);
}
BENCHMARK(BM_VolumesCorridor)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GridHeights(benchmark::State& state)
{
    const Survey survey = MakeSurvey(100000, 10000.0, 10000.0, 13, Wave(0.0));
    const std::int64_t side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(state.range(0))));
    const double step = 10000.0 / static_cast<double>(side + 1);
    for (auto _ : state) {
        double sum = 0.0;
        for (std::int64_t i = 1; i <= side; ++i) {
            for (std::int64_t j = 1; j <= side; ++j) {
                // Rows run along y, so that the search starts next to the triangle found last.
                const double x = step * static_cast<double>(i);
                const double y = step * static_cast<double>(j);
                std::int64_t hit[3] = {0, 0, 0};
                survey.model->GetTriangle(x, y, hit, 1e-6);
                double z = 0.0;
                if (survey.model->InterpolateElevation(x, y, &z, 0.001, 1.0, 0.0, 0.0, 0.0, hit) >= 0)
                    sum += z;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GridHeights)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

class ModelReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* name : {"BM_VolumesSquare", "BM_VolumesCorridor", "BM_GridHeights"}) {
            const auto small = Time(std::string(name) + "/100000/iterations:1");
            const auto large = Time(std::string(name) + "/1000000/iterations:1");
            if (small && large)
                std::printf("%s: time 10^6 against 10^5: %.2f (at most 12)\n", name, *large / *small);
        }
    }
};

/// A horizontal plane against a tilted one crossing it at x = 400 over 1 km, on different points.
bool WedgesAgree()
{
    const Survey flat = MakeSurvey(2000, 1000.0, 1000.0, 21, [](double, double) { return 0.0; });
    const Survey tilted = MakeSurvey(3000, 1000.0, 1000.0, 22, [](double x, double) { return 0.01 * (x - 400.0); });
    KxDtmVolumes volumes(*tilted.model, flat.model.get(), {});
    if (volumes.Run(KxFeedback::Default()) != 1)
        return false;
    // Fill 1000 * 0.01 * 600² / 2, cut 1000 * 0.01 * 400² / 2, within 1e-6 relative.
    const KxDtmVolumeTotals& totals = volumes.Totals();
    const bool agree = std::fabs(totals.plusVolume - 1.8e6) < 1.8 && std::fabs(totals.minusVolume - 0.8e6) < 0.8;
    if (!agree)
        std::fprintf(stderr, "wedge volumes %.3f and %.3f instead of 1800000 and 800000\n", totals.plusVolume,
                     totals.minusVolume);
    return agree;
}
} // namespace

int main(int argc, char** argv)
{
    ModelReporter reporter;
    return KxBenchMain(argc, argv, WedgesAgree, reporter);
}
