// Set-out of 10^5 stations along an alignment of 100 km (10^4 elements: groups of a straight, a clothoid, an arc
// and a clothoid back, left and right in turn, with a gradient of 10^3 grades): a point 2.5 m right of every station,
// named by a running number ("#") and kept in the set-out's own point store, without and with the gradient's height.
// Goal: the set-out without heights costs at most 2x the peer in the same run, the bare positions at the same
// stations (KxAxis::GetPosition) added under the same names to a point store of the same kind.

#include "axis/KxAxis.h"
#include "axistasks/KxSetoutPoints.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kSetOutBenchLength = 100000.0;
constexpr int kSetOutBenchElements = 10000;
constexpr double kSetOutBenchOffset = 2.5;

const KxAxis& SetOutBenchAxis()
{
    static const std::unique_ptr<KxAxis> axis = [] {
        auto made = std::make_unique<KxAxis>(QStringLiteral("Bench"));
        const double length = kSetOutBenchLength / kSetOutBenchElements;
        const double k = 0.1 / length;
        double x = 0.0, y = 0.0, phi = 100.0, station = 0.0;
        for (int i = 0; i < kSetOutBenchElements; ++i) {
            const double sign = (i / 4) % 2 == 0 ? 1.0 : -1.0;
            const double k1 = (i % 4 == 2 || i % 4 == 3) ? sign * k : 0.0;
            const double k2 = (i % 4 == 1 || i % 4 == 2) ? sign * k : 0.0;
            made->AddHzElement(x, y, phi, station, station + length, k1, k2, 1);
            KxPoint end;
            phi = made->GetElementEnd(i, &end, nullptr, nullptr);
            x = end.x;
            y = end.y;
            station += length;
        }
        for (int i = 0; i < 1000; ++i)
            made->AddVtElement(100.0 + (i % 2), 100.0 + ((i + 1) % 2), i * 100.0, (i + 1) * 100.0, i ? 1e-3 : 0.0,
                               i < 999 ? 1e-3 : 0.0);
        return made;
    }();
    return *axis;
}

/// `count` stations evenly over the alignment, off its element boundaries.
std::vector<double> SetOutBenchStations(std::int64_t count)
{
    std::vector<double> stations(static_cast<std::size_t>(count));
    const double step = kSetOutBenchLength / double(count);
    for (std::size_t i = 0; i < stations.size(); ++i)
        stations[i] = (double(i) + 0.5) * step;
    return stations;
}

void SetOut(benchmark::State& state, int heightMode)
{
    const KxAxis& axis = SetOutBenchAxis();
    const std::vector<double> stations = SetOutBenchStations(state.range(0));
    for (auto _ : state) {
        KxSetoutPoints setout(KxFeedback::Silent());
        KxSetoutOptions options;
        options.offset = kSetOutBenchOffset;
        options.heightMode = heightMode;
        options.mainPoints = false;
        options.stationPoints = options.saveStationPoints = true;
        options.mask = QStringLiteral("#");
        options.protocol = false;
        const int stored = setout.Run(axis, stations, options, nullptr);
        if (stored != static_cast<int>(stations.size())) state.SkipWithError("a station was not set out");
        benchmark::DoNotOptimize(stored);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AxisSetOut(benchmark::State& state)
{
    SetOut(state, KxStakeOutRequest::kNoHeight);
}

void BM_AxisSetOutWithGradientHeights(benchmark::State& state)
{
    SetOut(state, KxStakeOutRequest::kGradient);
}

void BM_AxisSetOutPositionsPeer(benchmark::State& state)
{
    const KxAxis& axis = SetOutBenchAxis();
    const std::vector<double> stations = SetOutBenchStations(state.range(0));
    for (auto _ : state) {
        KxPointArray store(1000, 0);
        int mode = 0;
        std::int64_t added = 0;
        for (std::size_t i = 0; i < stations.size(); ++i) {
            double point[2] = {}, direction[4] = {};
            if (axis.GetPosition(stations[i], kSetOutBenchOffset, point, direction, 0) < 0) continue;
            const std::u16string name = QString::number(qint64(i + 1)).toStdU16String();
            added += store.AddPoint(name.c_str(), 3u, point[0], point[1], 0.0, nullptr, nullptr, -1, &mode, 0) >= 0;
        }
        if (added != static_cast<std::int64_t>(stations.size())) state.SkipWithError("a position was not added");
        benchmark::DoNotOptimize(added);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_AxisSetOut)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxisSetOutWithGradientHeights)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxisSetOutPositionsPeer)->Arg(100000)->Unit(benchmark::kMillisecond);
