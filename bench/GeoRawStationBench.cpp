// Loading the raw stations of a Z-file at 10^5 and 10^6 lines (a station every 50 lines): Preload cuts the file
// into stations once and PostLoad lets each station read its own stretch. The peer in the same run reads the
// same file record by record once. Loading reads every line twice (Preload, then the stations' stretches), so
// twice the peer is its floor. Goal: within 4 times the peer and linear growth (no station reads the file from its
// start). Measured (release, load ~8-10): 127-145 ms against 36 ms at 10^5 lines, 1488-1547 ms against 373-460 ms at
// 10^6 lines (3.4 to 4 times; growth 10.7 to 11.7 times for 10 times the lines).
// Writing the readings back (one writer call per reading, each formatting its records) and the lines from the
// readings: goal linear growth and within 3 times the load of the same file. Measured (release, load ~10): save
// 276-354 ms at 10^5 and 2760-2932 ms at 10^6 lines, lines by line numbers 310-445 ms and 3100-3879 ms; writing
// the bytes of the same file in one go takes 9 and 53 ms (the writer formats every record: 30 to 55 times that).

#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"

#include "GeoRawBenchRead.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace
{
const QString& RawStationFile(int64_t lines)
{
    static QTemporaryDir dir;
    static std::map<int64_t, QString> made;
    if (const auto found = made.find(lines); found != made.end())
        return found->second;
    const QString path = dir.filePath(QStringLiteral("stations%1.z").arg(lines));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        char line[128];
        char name[24];
        for (int64_t i = 0; i < lines; ++i) {
            const auto number = static_cast<long long>(i % 10000 + 1);
            if (i % 50 == 0) {
                std::snprintf(name, sizeof name, "S%lld", static_cast<long long>(i / 50));
                std::snprintf(line, sizeof line, "%4lld 10 0101550 %16s%38s|\r\n", number, name, "");
            } else {
                std::snprintf(name, sizeof name, "P%lld", static_cast<long long>(i % 50));
                std::snprintf(line, sizeof line, "%4lld 20 0101300 %16s %11.4f %11.5f %11.5f  |\r\n", number, name,
                              10.0 + (i % 997) * 0.1234, (i % 4000) * 0.1, 99.0 + (i % 200) * 0.01);
            }
            file.write(line);
        }
    }
    return made.emplace(lines, path).first->second;
}

void BM_RawStationsLoad(benchmark::State& state)
{
    const QString& path = RawStationFile(state.range(0));
    KxSilentFeedback feedback;
    KxReports reports;
    int64_t readings = 0;
    for (auto _ : state) {
        KxRawData data(feedback, &reports);
        if (!data.Preload(path, 0, nullptr, nullptr, nullptr, 0) || !data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr)) {
            state.SkipWithError("the file does not load");
            return;
        }
        readings = 0;
        for (int64_t i = 0; i < data.GetStationCount(); ++i)
            readings += data.GetStation(i)->GetReadingCount();
        benchmark::DoNotOptimize(readings);
    }
    state.counters["readings"] = static_cast<double>(readings);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Writing the loaded readings back as a new Z-file (one writer call per reading, through a temporary file that
// replaces the target); the peer writes the lines of the same file, already formatted, in one go.
void BM_RawStationsSave(benchmark::State& state)
{
    const QString& path = RawStationFile(state.range(0));
    KxSilentFeedback feedback;
    KxReports reports;
    KxRawData data(feedback, &reports);
    if (!data.Preload(path, 0, nullptr, nullptr, nullptr, 0) || !data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr)) {
        state.SkipWithError("the file does not load");
        return;
    }
    const QString out = path + QStringLiteral(".saved");
    for (auto _ : state)
        if (!data.SaveFile(out, 4, 0, 0, 0, 100)) {
            state.SkipWithError("the file is not saved");
            return;
        }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Polylines by line numbers from the readings (every fifth reading opens a new line of its own number).
void BM_RawStationsMakeLines(benchmark::State& state)
{
    const QString& path = RawStationFile(state.range(0));
    KxSilentFeedback feedback;
    KxReports reports;
    KxRawData data(feedback, &reports);
    if (!data.Preload(path, 0, nullptr, nullptr, nullptr, 0) || !data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr)) {
        state.SkipWithError("the file does not load");
        return;
    }
    int64_t n = 0;
    for (int64_t s = 0; s < data.GetStationCount(); ++s)
        for (int64_t i = 0; i < data.GetStation(s)->GetReadingCount(); ++i, ++n)
            data.GetStation(s)->GetReadingPtr(i)->lineinfo.lineCode = QString::number(n / 5);
    const QString out = path + QStringLiteral(".v");
    for (auto _ : state)
        if (!data.MakeLines(2, 0, 0, out, 4, {})) {
            state.SkipWithError("no vertex file");
            return;
        }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RawFileWriteOncePeer(benchmark::State& state)
{
    const QString& path = RawStationFile(state.range(0));
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the file does not open");
        return;
    }
    const QByteArray bytes = in.readAll();
    const QString out = path + QStringLiteral(".copied");
    for (auto _ : state) {
        QFile file(out);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            state.SkipWithError("the file is not written");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RawFileReadOncePeer(benchmark::State& state)
{
    const QString& path = RawStationFile(state.range(0));
    for (auto _ : state)
        if (!ReadAllRawRecords(state, path))
            return;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_RawStationsLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFileReadOncePeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStationsSave)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStationsMakeLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFileWriteOncePeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
