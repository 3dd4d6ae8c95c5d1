// Sokkia SDR33 point files of 10^5 and 10^6 records 08 (a name, three 16-character coordinates, a code): loaded
// through KxSokkiaFile as a point import loads them (the records preloaded, then read back point by point), and
// the peer: a bare fixed-column pass over the same lines (the file read into memory, the three fields of every
// record 08 parsed with strtod). Loading should grow at most twelvefold per tenfold records and take at most twice
// the peer.

#include "instruments/KxSokkiaFile.h"
#include "objects/KxObjectType.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace
{
QString SokkiaSdrBenchPath(std::int64_t points)
{
    return QDir::temp().filePath(QStringLiteral("kx_sokkiasdrbench_%1.sdr").arg(points));
}

/// Writes the file once: the header, then the points spread over 1 km with heights to 100 m.
QString SokkiaSdrBenchFile(std::int64_t points)
{
    const QString path = SokkiaSdrBenchPath(points);
    if (QFile::exists(path))
        return path;
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> position(0.0, 1000.0);
    std::fprintf(file, "00NMSDR33  V04-03.00    21-Nov-27 14:35 211121\r\n");
    for (std::int64_t k = 0; k < points; ++k)
        std::fprintf(file, "08KI%16lld%-16.4f%-16.4f%-16.4fP%lld\r\n", static_cast<long long>(k + 1),
                     32500000.0 + position(random), 5800000.0 + position(random), position(random) / 10.0,
                     static_cast<long long>(k % 50));
    std::fclose(file);
    return path;
}

void BM_SokkiaSdrLoad(benchmark::State& state)
{
    const std::int64_t points = state.range(0);
    const QString path = SokkiaSdrBenchFile(points);
    for (auto _ : state) {
        KxSokkiaFile file(21, nullptr, 0);
        file.SetShowDialog(0);
        if (!file.Open(path, 1)) {
            state.SkipWithError("the file does not open");
            return;
        }
        char16_t name[KxStdFile::kNameLength];
        std::int64_t read = 0;
        for (std::int64_t n = 1;; ++n) {
            std::uint32_t validity = 0;
            double x = 0, y = 0, z = 0;
            tag_OBJINFO info;
            if (file.Read(name, &validity, n, &x, &y, &z, &info, nullptr) < 0)
                break;
            read += validity == 7 ? 1 : 0;
        }
        file.Close();
        if (read != points)
            state.SkipWithError("not every point was read");
    }
    state.SetItemsProcessed(state.iterations() * points);
}

void BM_SokkiaSdrStrtod(benchmark::State& state)
{
    const std::int64_t points = state.range(0);
    const QString path = SokkiaSdrBenchFile(points);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        const char* at = bytes.constData();
        const char* end = at + bytes.size();
        double sum = 0.0;
        char field[17] = {};
        while (at < end) {
            const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
            if (!lineEnd)
                lineEnd = end;
            if (lineEnd - at >= 68 && at[0] == '0' && at[1] == '8') {
                for (const int column : {20, 36, 52}) {
                    std::memcpy(field, at + column, 16);
                    sum += std::strtod(field, nullptr);
                }
            }
            at = lineEnd + 1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * points);
}
} // namespace

BENCHMARK(BM_SokkiaSdrLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SokkiaSdrStrtod)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
