// Leica point clouds of 10^6 and 10^7 lines (a count, then easting, northing, height and four values): read record
// by record through KxLeicaPtsFile, and the peer: a bare std::from_chars pass over the same bytes (the file read
// into memory, the seven numbers of every line parsed). Reading should grow at most twelvefold per tenfold lines
// and take at most 1.5 times the peer. Writing the cloud streams its lines beside the target, so its peak resident
// size must not grow with the cloud: the counter "peakMB" after each size, and "peakRiseMB" how far the peak rose
// during that size's run (writing runs first, so the 10^7 write's rise is measured over the 10^6 write's peak).

#include "instruments/KxLeicaPtsFile.h"
#include "objects/KxObjectType.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <sys/resource.h>

namespace
{
QString LeicaPtsBenchPath(std::int64_t lines)
{
    return QDir::temp().filePath(QStringLiteral("kx_leicaptsbench_%1.pts").arg(lines));
}

/// Writes the cloud once (uniform positions over 100 m, heights to 20 m, intensity and colour).
QString LeicaPtsBenchCloud(std::int64_t lines)
{
    const QString path = LeicaPtsBenchPath(lines);
    if (QFile::exists(path))
        return path;
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> position(0.0, 100.0);
    std::fprintf(file, "%lld\r\n", static_cast<long long>(lines));
    for (std::int64_t k = 0; k < lines; ++k)
        std::fprintf(file, "%.4f %.4f %.4f %d %d %d %d\r\n", position(random), position(random),
                     position(random) / 5.0, static_cast<int>(k % 2048) - 1024, static_cast<int>(k % 256), 128, 64);
    std::fclose(file);
    return path;
}

double LeicaPtsPeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LeicaPtsRead(benchmark::State& state)
{
    const std::int64_t lines = state.range(0);
    const QString path = LeicaPtsBenchCloud(lines);
    for (auto _ : state) {
        KxLeicaPtsFile file;
        file.SetShowDialog(0);
        if (!file.Open(path, 1)) {
            state.SkipWithError("the cloud does not open");
            return;
        }
        char16_t name[KxStdFile::kNameLength];
        std::int64_t points = 0;
        for (std::int64_t n = 1;; ++n) {
            std::uint32_t validity = 0;
            double x = 0, y = 0, z = 0;
            tag_OBJINFO info;
            if (file.Read(name, &validity, n, &x, &y, &z, &info, nullptr) < 0)
                break;
            points += validity == 7 ? 1 : 0;
        }
        file.Close();
        if (points != lines)
            state.SkipWithError("not every point was read");
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_LeicaPtsFromChars(benchmark::State& state)
{
    const std::int64_t lines = state.range(0);
    const QString path = LeicaPtsBenchCloud(lines);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        const char* at = bytes.constData();
        const char* end = at + bytes.size();
        double sum = 0.0;
        while (at < end) {
            double value = 0.0;
            const auto [next, error] = std::from_chars(at, end, value);
            if (error == std::errc())
                sum += value;
            at = next == at ? at + 1 : next;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_LeicaPtsWrite(benchmark::State& state)
{
    const std::int64_t lines = state.range(0);
    const QString target = QDir::temp().filePath(QStringLiteral("kx_leicaptsbench_written.pts"));
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> position(0.0, 100.0);
    const double peakBefore = LeicaPtsPeakMegabytes();
    for (auto _ : state) {
        KxLeicaPtsFile file;
        file.SetShowDialog(0);
        file.Open(target, 4);
        tag_OBJINFO info;
        info.attributes = QStringLiteral("-12|200|100|50");
        for (std::int64_t k = 0; k < lines; ++k)
            file.Write(nullptr, position(random), position(random), position(random), 7, &info, nullptr);
        file.Close();
    }
    state.counters["peakMB"] = LeicaPtsPeakMegabytes();
    state.counters["peakRiseMB"] = LeicaPtsPeakMegabytes() - peakBefore;
    QFile::remove(target);
}
} // namespace

// Writing first: its peak resident size is the process's before the peer reads a whole cloud into memory.
BENCHMARK(BM_LeicaPtsWrite)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LeicaPtsRead)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LeicaPtsFromChars)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);
