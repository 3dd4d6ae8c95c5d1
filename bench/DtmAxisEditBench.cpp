// ">>" of the alignment editor's element panel after lengthening element 1 of an alignment of 10^4 elements over
// 100 km (groups of a straight, a clothoid, an arc and a clothoid back, turning 0.2 rad, left and right in turn):
// the panel builds the element from its fields, moves every later element to the new end and shifts its stations,
// appends nothing (element 1 is not the last) and shows element 2 with the list rows refilled. The peer moves the
// same elements with the alignment's own KxAxis::Transform alone. Goal: ">>" takes at most 50 ms (min, median and
// max over five repetitions); the bare move in the same run shows what of it is the move and what the 10^4 list
// rows that the panel refills.

#include "KxDtmRegisterResources.h"
#include "axis/KxAxis.h"
#include "axistasks/KxAxisPanel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr double kEditLength = 100000.0;
constexpr int kEditElements = 10000;

std::unique_ptr<KxAxis> EditAxis()
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Bench"));
    const double length = kEditLength / kEditElements;
    const double k = 0.2 / length;
    double x = 0.0, y = 0.0, phi = 100.0, station = 0.0;
    for (int i = 0; i < kEditElements; ++i) {
        const double sign = (i / 4) % 2 == 0 ? 1.0 : -1.0;
        double k1 = 0.0, k2 = 0.0;
        if (i % 4 == 1) k2 = sign * k;
        if (i % 4 == 2) k1 = k2 = sign * k;
        if (i % 4 == 3) k1 = sign * k;
        axis->AddHzElement(x, y, phi, station, station + length, k1, k2, 1);
        KxPoint end;
        phi = axis->GetElementEnd(i, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
        station += length;
    }
    return axis;
}

void BM_AxisEditNext(benchmark::State& state)
{
    KxDtmRegisterResources();
    for (auto _ : state) {
        state.PauseTiming();
        KxAxisPanel panel(EditAxis(), false);
        const double length = panel.Axis().GetHzElement(std::int64_t{0})->GetLength();
        panel.SetText(KxAxisPanel::kLength, QString::number(length + 1.0, 'f', 4));
        state.ResumeTiming();
        benchmark::DoNotOptimize(panel.Next());
    }
}

void BM_AxisEditTransform(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto axis = EditAxis();
        KxPoint end;
        axis->GetElementEnd(0, &end, nullptr, nullptr);
        state.ResumeTiming();
        axis->Transform(end.x, end.y, end.x + 1.0, end.y, 0.0, 1.0, 1);
        benchmark::DoNotOptimize(axis->GetHzElementCount());
    }
}
} // namespace

BENCHMARK(BM_AxisEditNext)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxisEditTransform)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
