// Reading and writing REB "Datenart 001" records with polylines at 10^5 and 10^6 records (a polyline of ten
// records after every ten plain points, line numbers counting up) through the polyline form of KxDa1File: reading
// opens the file (records counted, the line table built in one pass) and hands out every record and polyline
// start; writing formats every record. The peer in the same run is a plain C parse of every line once (fgets, the
// data-type code, the name, x, y, the height and the line number cut out of their columns and converted with
// strtod and strtol), checked before timing to find every record of the file.
// Goal: growth at most 12 times for ten times the records; reading within 2 times the plain C parse.
// The polylines are handed out from the records the line table keeps: the file reader finds a line before the one
// read last only from the start of the file, which made reading grow with the square of the records (45 times for
// ten times the records, 190 times the plain C parse at 10^5). Then (the checking build of the tests, one core): 2.2
// and 2.5 times the plain C parse at 10^5 and 10^6, growth 11.4; writing grows 9.8 times. Since the names are made
// in place and the kept records are bytes in blocks allocated once, reached from their items without a search
// (optimized build, one core): 1.1 and 1.3 times the plain C parse, growth 11.0 to 11.5, most of what grows beyond
// ten times being the kept records and the file's pages coming from memory rather than from the cache.
// The program prints the ratios. Like the programs, it makes the suite's heap settings (kxw::HeapSettings) first.

#include "reb/KxDa1File.h"

#include "utilities/KxFeedback.h"

#include "KxBenchFixedColumns.h"
#include "KxBenchReporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
/// The line number of record `k` (from 0): every other block of ten records is a polyline.
long RebBenchLineNumber(int64_t k)
{
    return (k / 10) % 2 == 1 ? static_cast<long>(k / 20 + 1) : 0;
}

QString RebBenchFile(int64_t records)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("da1-%1.d01").arg(records));
    if (QFile::exists(path)) return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return path;
    char line[128];
    for (int64_t k = 0; k < records; ++k) {
        const long number = RebBenchLineNumber(k);
        std::snprintf(line, sizeof line, "001%12s%4lld%12.3f%12.3f %8.3f", "", static_cast<long long>(k % 10000),
                      3512000.0 + 0.001 * static_cast<double>(k), 5805000.0 + 0.002 * static_cast<double>(k), 45.5);
        std::string text(line);
        if (number > 0) {
            char field[8];
            std::snprintf(field, sizeof field, "%4ld", number % 10000);
            text += field;
        }
        text += "\r\n";
        file.write(text.c_str());
    }
    return path;
}

void BM_Da1ReadPolylines(benchmark::State& state)
{
    const QString path = RebBenchFile(state.range(0));
    int64_t starts = 0;
    for (auto _ : state) {
        KxDa1File file(nullptr, 60);
        file.SetShowDialog(0);
        if (!file.Open(path, 1)) {
            state.SkipWithError("the file does not open");
            return;
        }
        starts = 0;
        char16_t name[16];
        double x = 0, y = 0, z = 0, sum = 0;
        for (std::int64_t record = 1;; ++record) {
            std::uint32_t validity = 0;
            if (file.Read(name, &validity, record, &x, &y, &z, nullptr, nullptr) < 0) break;
            if (validity == 0x20) ++starts;
            sum += x + y + z;
        }
        benchmark::DoNotOptimize(sum);
        file.Close(1);
    }
    state.counters["polylines"] = static_cast<double>(starts);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Da1WritePolylines(benchmark::State& state)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.d01"));
    for (auto _ : state) {
        KxDa1File file(nullptr, 60);
        file.SetShowDialog(0);
        if (!file.Open(path, 4)) {
            state.SkipWithError("the file does not open");
            return;
        }
        for (int64_t k = 0; k < state.range(0); ++k) {
            if (k % 20 == 10) file.Write(u"                ", 0, 0, 0, 0x20, nullptr, nullptr);
            const std::u16string name = QString::number(k % 10000).rightJustified(16).toStdU16String();
            file.Write(name.c_str(), 3512000.0 + 0.001 * static_cast<double>(k),
                       5805000.0 + 0.002 * static_cast<double>(k), 45.5, 7, nullptr, nullptr);
        }
        file.Close();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct RebPeerSums
{
    int64_t records = 0;
    int64_t numbered = 0;
    double values = 0;
};

bool RebPeerRead(const QString& path, RebPeerSums& sums)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file) return false;
    char line[300];
    char name[8];
    while (std::fgets(line, sizeof line, file)) {
        const std::size_t length = std::strlen(line);
        if (KxBenchColumnInteger(line, length, 0, 3) != 1) continue;
        ++sums.records;
        KxBenchColumn(line, length, 15, 4, name);
        sums.values += KxBenchColumnNumber(line, length, 19, 12) + KxBenchColumnNumber(line, length, 31, 12) +
                       KxBenchColumnNumber(line, length, 44, 8);
        if (KxBenchColumnInteger(line, length, 52, 4) > 0) ++sums.numbered;
    }
    std::fclose(file);
    return true;
}

void BM_Da1ReadPeerStdio(benchmark::State& state)
{
    const QString path = RebBenchFile(state.range(0));
    for (auto _ : state) {
        RebPeerSums sums;
        if (!RebPeerRead(path, sums)) {
            state.SkipWithError("the file does not open");
            return;
        }
        benchmark::DoNotOptimize(sums);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Before timing: the plain C parse finds every record and every numbered one.
bool RebPeerAgrees()
{
    constexpr int64_t records = 100000;
    RebPeerSums sums;
    if (!RebPeerRead(RebBenchFile(records), sums)) return false;
    int64_t numbered = 0;
    for (int64_t k = 0; k < records; ++k)
        if (RebBenchLineNumber(k) > 0) ++numbered;
    if (sums.records != records || sums.numbered != numbered) {
        std::fprintf(stderr, "the plain C parse misses records: %lld of %lld\n",
                     static_cast<long long>(sums.records), static_cast<long long>(records));
        return false;
    }
    return true;
}

class RebReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("001 read growth 10^5 -> 10^6 (goal <= 12)", "BM_Da1ReadPolylines/1000000",
                   "BM_Da1ReadPolylines/100000");
        PrintRatio("001 write growth 10^5 -> 10^6 (goal <= 12)", "BM_Da1WritePolylines/1000000",
                   "BM_Da1WritePolylines/100000");
        for (const char* records : {"100000", "1000000"}) {
            const std::string suffix = std::string("/") + records;
            std::printf("%s records:\n", records);
            PrintRatio("  001 read with polylines / plain C parse (goal <= 2)", "BM_Da1ReadPolylines" + suffix,
                       "BM_Da1ReadPeerStdio" + suffix);
        }
    }
};
} // namespace

BENCHMARK(BM_Da1ReadPolylines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Da1WritePolylines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Da1ReadPeerStdio)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    RebReporter reporter;
    return KxBenchMain(argc, argv, RebPeerAgrees, reporter);
}
