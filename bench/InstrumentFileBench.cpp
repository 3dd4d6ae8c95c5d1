// Loading instrument point files of 10^5 and 10^6 points: a Leica GSI-16 file and a Trimble DC file, each read
// in batch mode through its file class into the preload point store (check, records, fast load). The peer is a
// bare loop over the same file: the lines read with fgets, GSI split into words and the data of words 81 to 83
// converted with strtod, DC with strtod of the three coordinate columns.
//
// The points: numeric names, eastings and northings uniform over a 10 km square, heights 0 to 500 m.

#include "instruments/KxLeicaFile.h"
#include "instruments/KxTrimbleFile.h"
#include "points/KxPointArray.h"

#include <QDir>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>

namespace
{
QString InstrumentBenchPath(const char* kind, std::int64_t count)
{
    return QDir::temp().filePath(QStringLiteral("kx_instrumentbench_%1_%2").arg(QString::fromLatin1(kind)).arg(count));
}

/// The file of `count` points of the kind, written once per run.
const QString& InstrumentBenchFile(bool gsi, std::int64_t count)
{
    static std::map<std::pair<bool, std::int64_t>, QString> made;
    auto found = made.find({gsi, count});
    if (found != made.end())
        return found->second;
    const QString path = InstrumentBenchPath(gsi ? "gsi" : "dc", count);
    FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    std::mt19937_64 random(4711);
    std::uniform_real_distribution<double> east(3500000.0, 3510000.0), north(5400000.0, 5410000.0), height(0.0, 500.0);
    if (!gsi)
        std::fprintf(file, "00NMSC V10-70           03-Jan-27 10:00 211111\r\n");
    for (std::int64_t i = 1; i <= count; ++i) {
        const long long x = std::llround(east(random) * 1e4), y = std::llround(north(random) * 1e4),
                        z = std::llround(height(random) * 1e4);
        if (gsi)
            std::fprintf(file, "*11%04lld+%016lld 81..16+%016lld 82..16+%016lld 83..16+%016lld \r\n", static_cast<long long>(i % 10000), static_cast<long long>(i), x,
                         y, z);
        else
            std::fprintf(file, "69KI%-16lld%-16.4f%-16.4f%-16.4f%-16s11\r\n", static_cast<long long>(i), y / 1e4, x / 1e4, z / 1e4, "");
    }
    std::fclose(file);
    return made.emplace(std::pair{gsi, count}, path).first->second;
}

template <class File>
std::int64_t InstrumentBenchLoad(File& file, const QString& path)
{
    file.SetShowDialog(0);
    if (!file.Open(path, 1))
        return 0;
    const std::int64_t count = file.GetPreloadedPoints() ? file.GetPreloadedPoints()->GetCount() : 0;
    file.Close();
    return count;
}

void GsiLoad(benchmark::State& state)
{
    const QString& path = InstrumentBenchFile(true, state.range(0));
    for (auto _ : state) {
        KxLeicaFile file(18, nullptr, 0);
        if (InstrumentBenchLoad(file, path) != state.range(0))
            state.SkipWithError("not every point was read");
    }
}

void DcLoad(benchmark::State& state)
{
    const QString& path = InstrumentBenchFile(false, state.range(0));
    for (auto _ : state) {
        KxTrimbleFile file(37, nullptr, 0);
        if (InstrumentBenchLoad(file, path) != state.range(0))
            state.SkipWithError("not every point was read");
    }
}

/// The peer: every line split into its words, the coordinates' data converted.
void GsiBareLoop(benchmark::State& state)
{
    const QString& path = InstrumentBenchFile(true, state.range(0));
    for (auto _ : state) {
        FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
        char line[800];
        double sum = 0.0;
        std::int64_t points = 0;
        while (std::fgets(line, sizeof line, file)) {
            const std::size_t length = std::strlen(line);
            for (std::size_t offset = 1; offset + 24 <= length; offset += 24) {
                if (line[offset] != '8' || line[offset + 1] < '1' || line[offset + 1] > '3')
                    continue;
                char data[18];
                std::memcpy(data, line + offset + 7, 17);
                data[17] = 0;
                sum += std::strtod(data, nullptr) / 10000.0;
            }
            ++points;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(sum);
        if (points != state.range(0))
            state.SkipWithError("not every line was read");
    }
}

void DcBareLoop(benchmark::State& state)
{
    const QString& path = InstrumentBenchFile(false, state.range(0));
    for (auto _ : state) {
        FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
        char line[128];
        double sum = 0.0;
        std::int64_t points = 0;
        while (std::fgets(line, sizeof line, file)) {
            if (std::strncmp(line, "69", 2) != 0)
                continue;
            for (int start : {20, 36, 52}) {
                char field[17];
                std::memcpy(field, line + start, 16);
                field[16] = 0;
                sum += std::strtod(field, nullptr);
            }
            ++points;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(sum);
        if (points != state.range(0))
            state.SkipWithError("not every record was read");
    }
}
} // namespace

BENCHMARK(GsiLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(GsiBareLoop)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(DcLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(DcBareLoop)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
