// Loading the raw stations of a Z-file at 10^5 and 10^6 lines (a station every 50 lines): Preload cuts the file
// into stations once and PostLoad lets each station read its own stretch. The peer in the same run is a plain C
// parse of the same file (fgets, the fixed columns of code, code field, name and the three values cut out and
// converted with strtol and strtod), checked before timing to read the values the record reader gives. Beside
// them the record reader of the suite reads the same file once (BM_RawFileReadOnce): loading reads every line
// twice (Preload, then the stations' stretches), so twice the record reader is its floor. Goals: within 4 times
// the record reader and linear growth (no station reads the file from its start). Measured (release, one core,
// load 13-36): 32-39 ms at 10^5 lines, 337-381 ms at 10^6 lines against a record reader of 12-13 and 120-128 ms.
// A loaded reading holds about 360 bytes (its record, the target record of its key, its share of the station):
// at 10^6 lines the load takes some 340 MB, which the programs' heap keeps for the next load (it keeps a free top
// below 512 MB); with the former kept top of 64 MB each such load faulted it all in afresh, 489-526 ms (15 times
// the 10^5 load). Writing the readings back (one writer call per reading, each formatting its records) and the
// lines from the readings: goal linear growth and within 3 times the load of the same file. Measured (as above):
// save 59-64 ms and 566-611 ms, lines by line numbers 30 ms and 345-373 ms; writing the bytes of the same file in
// one go takes 4-5 and 32-40 ms. The program prints the ratios of loading to the plain C parse and to the record
// reader, and of the save to a formatted fprintf loop over the same records (goal: at most 3). Like the programs, it
// makes the suite's heap settings (kxw::HeapSettings) first.

#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"

#include "GeoRawBenchRead.h"
#include "KxBenchFixedColumns.h"
#include "KxBenchReporter.h"
#include "app/KxCoreServices.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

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
        // The line numbers of columns 0-3 run from 1 to 9999 and start again.
        char line[128];
        char name[24];
        for (int64_t i = 0; i < lines; ++i) {
            const auto number = static_cast<long long>(i % 9999 + 1);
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
        if (!data.MakeLines(2, 0, 0, out, 4, {}, KxCoreServices::Get())) {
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

void BM_RawFileReadOnce(benchmark::State& state)
{
    const QString& path = RawStationFile(state.range(0));
    for (auto _ : state)
        if (!ReadAllRawRecords(state, path))
            return;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// One line of the Z-file as the plain C parse takes it.
struct RawStationPeerRecord
{
    long code = 0;
    char codeField[8] = {};
    char name[17] = {};
    std::array<double, 3> values{};
};

void RawStationPeerParse(const char* line, RawStationPeerRecord& record)
{
    const std::size_t length = std::strlen(line);
    record.code = KxBenchColumnInteger(line, length, 5, 2);
    KxBenchColumn(line, length, 8, 7, record.codeField);
    KxBenchColumn(line, length, 16, 16, record.name);
    for (std::size_t k = 0; k < 3; ++k)
        record.values[k] = KxBenchColumnNumber(line, length, 32 + 12 * k, 12);
}

/// Parses every line of the file, handing each record to `take`; false when the file does not open.
template <typename Take>
bool RawStationPeerRead(const QString& path, Take take)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file) return false;
    char line[300];
    RawStationPeerRecord record;
    while (std::fgets(line, sizeof line, file)) {
        RawStationPeerParse(line, record);
        take(record);
    }
    std::fclose(file);
    return true;
}

void BM_RawFileReadOncePeerStdio(benchmark::State& state)
{
    const QString& path = RawStationFile(state.range(0));
    for (auto _ : state) {
        double sum = 0.0;
        if (!RawStationPeerRead(path, [&sum](const RawStationPeerRecord& r) { sum += r.values[0] + r.code; })) {
            state.SkipWithError("the file does not open");
            return;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Before timing: the plain C parse reads the codes and values of the record reader, record for record.
bool RawStationPeerAgrees()
{
    const QString& path = RawStationFile(100000);
    std::vector<std::pair<int, std::array<double, 3>>> ours;
    if (!ReadRawRecords(path, [&ours](const KxRawRecord& r) { ours.emplace_back(r.code, r.values); })) return false;
    std::size_t line = 0;
    std::size_t differ = 0;
    RawStationPeerRead(path, [&](const RawStationPeerRecord& r) {
        if (line >= ours.size() || ours[line].first != r.code || ours[line].second != r.values) {
            if (differ < 3 && line < ours.size())
                std::fprintf(stderr, "line %zu: %d %.17g %.17g %.17g against %ld %.17g %.17g %.17g\n", line + 1,
                             ours[line].first, ours[line].second[0], ours[line].second[1], ours[line].second[2],
                             r.code, r.values[0], r.values[1], r.values[2]);
            ++differ;
        }
        ++line;
    });
    if (line != ours.size() || differ != 0) {
        std::fprintf(stderr, "the plain C parse differs from the record reader: %zu of %zu records, %zu lines\n",
                     differ, ours.size(), line);
        return false;
    }
    return true;
}

// The peer of the save: the records of the same file (parsed once beforehand) written by a formatted fprintf
// loop in the file's columns.
void BM_RawFileWritePeerFprintf(benchmark::State& state)
{
    const QString& path = RawStationFile(state.range(0));
    std::vector<RawStationPeerRecord> records;
    if (!RawStationPeerRead(path, [&records](const RawStationPeerRecord& r) { records.push_back(r); })) {
        state.SkipWithError("the file does not open");
        return;
    }
    const QByteArray out = QFile::encodeName(path + QStringLiteral(".printed"));
    for (auto _ : state) {
        std::FILE* file = std::fopen(out.constData(), "wb");
        if (!file) {
            state.SkipWithError("the file is not written");
            return;
        }
        for (std::size_t i = 0; i < records.size(); ++i) {
            const RawStationPeerRecord& r = records[i];
            const auto number = static_cast<long long>(i % 9999 + 1);
            if (r.code == 10)
                std::fprintf(file, "%4lld %2ld %s %16s%38s|\r\n", number, r.code, r.codeField, r.name, "");
            else
                std::fprintf(file, "%4lld %2ld %s %16s %11.4f %11.5f %11.5f  |\r\n", number, r.code, r.codeField,
                             r.name, r.values[0], r.values[1], r.values[2]);
        }
        if (std::fclose(file) != 0) {
            state.SkipWithError("the file is not written");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

class RawStationReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* lines : {"100000", "1000000"}) {
            const std::string suffix = std::string("/") + lines;
            std::printf("%s lines:\n", lines);
            PrintRatio("  load / plain C parse", "BM_RawStationsLoad" + suffix, "BM_RawFileReadOncePeerStdio" + suffix);
            PrintRatio("  load / record reader (goal <= 4)", "BM_RawStationsLoad" + suffix,
                       "BM_RawFileReadOnce" + suffix);
            PrintRatio("  record reader / plain C parse", "BM_RawFileReadOnce" + suffix,
                       "BM_RawFileReadOncePeerStdio" + suffix);
            PrintRatio("  save / formatted fprintf loop (goal <= 3)", "BM_RawStationsSave" + suffix,
                       "BM_RawFileWritePeerFprintf" + suffix);
        }
    }
};
} // namespace

BENCHMARK(BM_RawStationsLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFileReadOncePeerStdio)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFileReadOnce)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStationsSave)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStationsMakeLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFileWriteOncePeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFileWritePeerFprintf)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    RawStationReporter reporter;
    return KxBenchMain(argc, argv, RawStationPeerAgrees, reporter);
}
