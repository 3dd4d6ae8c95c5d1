// The native GNSS baseline file (8-file) read and written at 10^5 and 10^6 baselines, beside a peer in the same
// run: the C library's fgets and strtod over the same fixed columns of the same file (name, the three components,
// the three sigmas). Goals: reading and writing grow linearly (the time ratio from 10^5 to 10^6 at most 12) and
// reading costs at most twice the peer. Before timing, the peer must find the components the reader gives.

#include "gps/KxGpsData.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace
{
/// Baselines per reference station of the generated files.
constexpr int kPerStation = 50;

/// GNSS data of `baselines` baselines on stations of 50, all with sigmas, start, duration and antenna heights.
std::unique_ptr<KxGpsData> MakeData(std::int64_t baselines)
{
    auto data = std::make_unique<KxGpsData>();
    for (std::int64_t first = 0; first < baselines; first += kPerStation) {
        KxGpsStation s(nullptr, {QStringLiteral("S%1").arg(first / kPerStation), QStringLiteral("TP"), 7,
                                 3933923.1711 + first, 623072.2197, 4965057.7664});
        for (std::int64_t i = first; i < std::min(baselines, first + kPerStation); ++i) {
            KxGpsTarget t;
            t.name = QStringLiteral("R%1").arg(i);
            t.flags = kxGpsVector | kxGpsSigmas | kxGpsStart | kxGpsDuration | kxGpsHeights | kxGpsRatio;
            t.d[0] = -1308.8589 + (i % 997) * 0.125;
            t.d[1] = 2168.6093 - (i % 991) * 0.25;
            t.d[2] = 785.2834 + (i % 983) * 0.5;
            t.s[0] = t.s[1] = t.s[2] = 0.002 + (i % 7) * 0.001;
            t.ratio = 10 + i % 50;
            t.start = 27833.0 + (i % 1440) / 1440.0;
            t.duration = (i % 120 + 5) / 1440.0;
            t.heights[0] = 1.5;
            t.heights[1] = 1.8;
            s.InsertTarget(s.GetTargetCount(), t);
        }
        data->ReplaceStation(-1, std::move(s), -1, false);
    }
    return data;
}

/// The generated file of `baselines` baselines, written once per run.
const QString& GpsFile(std::int64_t baselines)
{
    static QTemporaryDir dir;
    static std::map<std::int64_t, QString> made;
    if (auto found = made.find(baselines); found != made.end()) return found->second;
    const QString path = dir.filePath(QStringLiteral("bench%1.8").arg(baselines));
    MakeData(baselines)->WriteFile(path, 0, KxFeedback::Silent());
    return made.emplace(baselines, path).first->second;
}

/// The peer: fgets and strtod over the fixed columns; the sum of the components read.
double PlainParse(const QString& path, std::int64_t* lines)
{
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
    if (!file) return 0;
    char line[1100];
    double sum = 0;
    std::int64_t count = 0;
    while (std::fgets(line, sizeof line, file)) {
        const std::size_t n = std::strlen(line);
        if (n < 60 || line[0] == '!' || line[16] == '-') continue;
        char name[17];
        std::memcpy(name, line, 16);
        name[16] = 0;
        double values[6];
        const int starts[6] = {18, 32, 46, 59, 67, 75};
        const int lengths[6] = {14, 14, 13, 8, 8, 8};
        for (int k = 0; k < 6; ++k) {
            char field[16];
            std::memcpy(field, line + starts[k], lengths[k]);
            field[lengths[k]] = 0;
            values[k] = std::strtod(field, nullptr);
        }
        for (double v : values)
            sum += v;
        sum += name[15] == ' ' ? 0 : 1e-9;
        ++count;
    }
    std::fclose(file);
    if (lines) *lines = count;
    return sum;
}

double ReaderSum(const KxGpsData& data)
{
    double sum = 0;
    for (const KxGpsStation& s : data.GetStations())
        for (const KxGpsTarget& t : s.GetTargets())
            sum += t.d[0] + t.d[1] + t.d[2] + t.s[0] + t.s[1] + t.s[2] + 1e-9;
    return sum;
}

void BM_GpsFileRead(benchmark::State& state)
{
    const QString& path = GpsFile(state.range(0));
    for (auto _ : state) {
        KxGpsData data;
        if (!data.ReadFile(path, KxFeedback::Silent())) {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize(data.GetStationCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_GpsFilePlainParse(benchmark::State& state)
{
    const QString& path = GpsFile(state.range(0));
    {
        KxGpsData data;
        data.ReadFile(path, KxFeedback::Silent());
        std::int64_t lines = 0;
        const double peer = PlainParse(path, &lines);
        if (lines != state.range(0) || std::abs(peer - ReaderSum(data)) > 1e-6 * std::abs(peer)) {
            state.SkipWithError("the peer does not read what the reader reads");
            return;
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainParse(path, nullptr));
    state.SetComplexityN(state.range(0));
}

void BM_GpsFileWrite(benchmark::State& state)
{
    const std::unique_ptr<KxGpsData> data = MakeData(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("written.8"));
    for (auto _ : state)
        benchmark::DoNotOptimize(data->WriteFile(path, 0, KxFeedback::Silent()));
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_GpsFileRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_GpsFilePlainParse)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_GpsFileWrite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
