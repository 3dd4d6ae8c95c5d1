// Station lists on an alignment of 100 km (10^4 elements: groups of a straight, a clothoid, an arc and a clothoid
// back, left and right in turn, with a gradient of 10^3 grades): 10^4, 10^5 and 10^6 interval stations with the main
// points, the TS points and the curves densified to half the interval step, built as the station list dialog
// adds them, saved as a station file and loaded again. Goal: building, saving and loading grow linearly (time ratio
// at most 12 per 10x). The peer in the same run is the bare grid pushed into a vector.

#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axis/KxStationList.h"
#include "axistasks/KxStationDensify.h"
#include "axistasks/KxStationFile.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr double kStationBenchLength = 100000.0;
constexpr int kStationBenchElements = 10000;

const KxAxis& StationBenchAxis()
{
    static const std::unique_ptr<KxAxis> axis = [] {
        auto made = std::make_unique<KxAxis>(QStringLiteral("Bench"));
        const double length = kStationBenchLength / kStationBenchElements;
        const double k = 0.1 / length;
        double x = 0.0, y = 0.0, phi = 100.0, station = 0.0;
        for (int i = 0; i < kStationBenchElements; ++i) {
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

/// Files without the comment block (core setting COMMENT off), as a program run with it switched off writes them.
void NoStationBenchComments()
{
    KxCoreServices::Get().SetSetting(0, 27);
}

KxStationRequest StationBenchRequest(std::int64_t count)
{
    KxStationRequest request;
    request.range = request.hasStart = request.hasEnd = true;
    request.start = 0.0;
    request.end = kStationBenchLength;
    request.step = kStationBenchLength / double(count);
    request.densify = true;
    request.mainPoints = true;
    request.tsPoints = true;
    return request;
}

KxDoubleArray BuildStations(std::int64_t count)
{
    const KxStationRequest request = StationBenchRequest(count);
    KxStationDensifyOptions options;
    options.vertical = 0;
    options.horizontalMode = 2;
    options.horizontalValue = request.step / 2.0;
    KxDoubleArray stations(1);
    const KxAxis& axis = StationBenchAxis();
    KxStationList::AddAll(stations, nullptr,
                          KxStationList::Collect(&axis, request, KxStationDensify::Densifier(axis, options)),
                          KxStationList::Tolerance(request.decimals));
    return stations;
}

void BM_StationListBuild(benchmark::State& state)
{
    StationBenchAxis();
    std::int64_t built = 0;
    for (auto _ : state) {
        const KxDoubleArray stations = BuildStations(state.range(0));
        built = stations.GetSize();
        benchmark::DoNotOptimize(built);
    }
    state.counters["stations"] = double(built);
}

void BM_StationListGridPeer(benchmark::State& state)
{
    const double step = kStationBenchLength / double(state.range(0));
    for (auto _ : state) {
        std::vector<double> grid;
        for (std::int64_t k = 0; double(k) * step < kStationBenchLength + 0.0005; ++k)
            grid.push_back(double(k) * step);
        benchmark::DoNotOptimize(grid.data());
    }
}

void BM_StationListSave(benchmark::State& state)
{
    NoStationBenchComments();
    const KxDoubleArray stations = BuildStations(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.STA"));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            KxStationFile::WriteStations(path, KxStationFile::kOverwrite, stations, nullptr, 3, KxFeedback::Silent()));
}

void BM_StationListLoad(benchmark::State& state)
{
    NoStationBenchComments();
    const KxDoubleArray stations = BuildStations(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.STA"));
    KxStationFile::WriteStations(path, KxStationFile::kOverwrite, stations, nullptr, 3, KxFeedback::Silent());
    for (auto _ : state) {
        KxStationFileData data;
        KxStationFile::Read(path, data, KxFeedback::Silent());
        KxDoubleArray loaded(1);
        KxStationFile::Merge(data, KxStationList::Tolerance(3), loaded, nullptr);
        benchmark::DoNotOptimize(loaded.GetSize());
    }
}
} // namespace

BENCHMARK(BM_StationListBuild)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StationListGridPeer)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StationListSave)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StationListLoad)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
