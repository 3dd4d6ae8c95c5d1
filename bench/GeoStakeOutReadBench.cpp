// Reading the stake-out records of a Trimble DC file at 10^5 and 10^6 lines (a station every 150 lines, each staked
// point an observation, a point and a difference record) through the DC reader, as the stake-out report reads
// it. The reader reads every line twice: once for the points of the file, once for the records. The peer in the
// same run is a plain C parse of every line once (fgets, the record type, the names and the numbers of the fields
// the reader takes, cut out of their 16 columns and converted with strtod), checked before timing to find every
// record of the file. Beside them the suite's file layer reads every line once as text (BM_StakeOutLinesFileLayer).
// Goal: linear growth, within 25 times the file layer's lines: the item hand-over of the raw readers (each value
// formatted into a text item, 71 items committed and cleared per record) costs far more than reading the line.
// Measured (release, one pinned core, medians of 3): 50.5 ms against 2.88 ms at 10^5 lines, 471 ms against 30.0 ms
// at 10^6 (17.5 and 15.7 times; growth 9.3 times for 10 times the lines). Before: 64.9 ms and 768 ms (21.7 and 26.9
// times), of which the reader's point store kept a hash of every point's code that only the GNSS reader asks for
// (a tenth of the time at 10^6), the values went through Qt's general formatting, and every record cleared all 71
// temporary items. The program prints the ratios to the plain C parse and to the file layer's lines.

#include "fieldrep/KxRawTrimbleFile.h"

#include "files/KxFile.h"
#include "utilities/KxFeedback.h"

#include "KxBenchFixedColumns.h"
#include "KxBenchReporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
QString StakeOutBenchFile(int64_t lines)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stakeout%1.dc").arg(lines));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path;
    file.write("00NMSC V10.70                            1  1\r\n");
    char line[160];
    for (int64_t i = 1; i < lines; ++i) {
        const long long point = static_cast<long long>(i / 3);
        switch (i % 150 == 1 ? 9 : i % 3) {
        case 9:
            std::snprintf(line, sizeof line, "02TP%16s%16.4f\r\n", ("S" + std::to_string(i / 150)).c_str(), 1.55);
            break;
        case 1:
            std::snprintf(line, sizeof line, "79F1%16s%16s%16.4f\r\n", "S", ("P" + std::to_string(point)).c_str(),
                          100.0);
            break;
        case 2:
            std::snprintf(line, sizeof line, "69KI%16s%16.4f%16.4f%16.4fPFAHL\r\n",
                          ("P" + std::to_string(point)).c_str(), 5712000.0 + point * 0.01, 385000.0 + point * 0.02,
                          100.0);
            break;
        default:
            std::snprintf(line, sizeof line, "A5NM%16.4f%16.4f%16.4f\r\n", 0.012, -0.008, 0.015);
        }
        file.write(line);
    }
    return path;
}

void BM_StakeOutRead(benchmark::State& state)
{
    const QString path = StakeOutBenchFile(state.range(0));
    KxSilentFeedback feedback;
    int64_t targets = 0;
    for (auto _ : state) {
        KxRawTrimbleFile reader(feedback);
        if (!reader.Open(path, 1)) {
            state.SkipWithError("the file does not open");
            return;
        }
        targets = 0;
        QString name;
        int64_t line = 0;
        for (unsigned kind = reader.ReadNext(name, nullptr); kind != 0; kind = reader.ReadNext(name, nullptr)) {
            if (kind == 30) {
                ++targets;
                benchmark::DoNotOptimize(reader.GetTargetItem(50, &line));
                reader.ClearTarget();
            } else {
                reader.ClearStation();
            }
        }
        reader.KxFile::Close(1);
    }
    state.counters["targets"] = static_cast<double>(targets);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StakeOutLinesFileLayer(benchmark::State& state)
{
    const QString path = StakeOutBenchFile(state.range(0));
    for (auto _ : state) {
        KxFile file;
        if (!file.Open(path, 1, 13, 26)) {
            state.SkipWithError("the file does not open");
            return;
        }
        QString record;
        int64_t characters = 0;
        for (uint64_t line = 1; file.Read(record, line, 0) >= 0; ++line)
            characters += record.size();
        file.Close(1);
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
/// What the plain C parse takes from the file: the records of each kind, the name characters and the numbers.
struct StakeOutPeerSums
{
    int64_t stations = 0;
    int64_t observations = 0;
    int64_t points = 0;
    int64_t differences = 0;
    int64_t nameCharacters = 0;
    double coordinates = 0.0;
    double deltas = 0.0;
};

/// The characters of the name in the 16 columns from `first`, leading and trailing blanks left out.
int64_t StakeOutPeerName(const char* line, std::size_t length, std::size_t first)
{
    char field[17];
    KxBenchColumn(line, length, first, 16, field);
    const char* begin = field;
    while (*begin == ' ')
        ++begin;
    const char* end = field + 16;
    while (end > begin && end[-1] == ' ')
        --end;
    return end - begin;
}

void StakeOutPeerParse(const char* line, StakeOutPeerSums& sums)
{
    const std::size_t length = std::strlen(line);
    if (length < 4) return;
    if (line[0] == '0' && line[1] == '2') {
        ++sums.stations;
        sums.nameCharacters += StakeOutPeerName(line, length, 4);
        sums.coordinates += KxBenchColumnNumber(line, length, 20, 16);
    } else if (line[0] == '7' && line[1] == '9') {
        ++sums.observations;
        sums.nameCharacters += StakeOutPeerName(line, length, 20);
        sums.coordinates += KxBenchColumnNumber(line, length, 36, 16);
    } else if (line[0] == '6' && line[1] == '9') {
        ++sums.points;
        sums.nameCharacters += StakeOutPeerName(line, length, 4) + StakeOutPeerName(line, length, 68);
        for (std::size_t k = 0; k < 3; ++k)
            sums.coordinates += KxBenchColumnNumber(line, length, 20 + 16 * k, 16);
    } else if (line[0] == 'A' && line[1] == '5') {
        ++sums.differences;
        for (std::size_t k = 0; k < 3; ++k)
            sums.deltas += KxBenchColumnNumber(line, length, 4 + 16 * k, 16);
    }
}

bool StakeOutPeerRead(const QString& path, StakeOutPeerSums& sums)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file) return false;
    char line[256];
    while (std::fgets(line, sizeof line, file))
        StakeOutPeerParse(line, sums);
    std::fclose(file);
    return true;
}

void BM_StakeOutLinesPeerStdio(benchmark::State& state)
{
    const QString path = StakeOutBenchFile(state.range(0));
    for (auto _ : state) {
        StakeOutPeerSums sums;
        if (!StakeOutPeerRead(path, sums)) {
            state.SkipWithError("the file does not open");
            return;
        }
        benchmark::DoNotOptimize(sums);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Before timing: the plain C parse finds every record the file was written with, and the differences' values.
bool StakeOutPeerAgrees()
{
    constexpr int64_t lines = 100000;
    StakeOutPeerSums sums;
    if (!StakeOutPeerRead(StakeOutBenchFile(lines), sums)) return false;
    StakeOutPeerSums written;
    for (int64_t i = 1; i < lines; ++i) {
        if (i % 150 == 1)
            ++written.stations;
        else if (i % 3 == 1)
            ++written.observations;
        else if (i % 3 == 2)
            ++written.points;
        else
            ++written.differences;
    }
    const double deltas = static_cast<double>(written.differences) * (0.012 - 0.008 + 0.015);
    if (sums.stations != written.stations || sums.observations != written.observations ||
        sums.points != written.points || sums.differences != written.differences ||
        std::abs(sums.deltas - deltas) > 1e-6) {
        std::fprintf(stderr, "the plain C parse misses records: %lld stations, %lld points\n",
                     static_cast<long long>(sums.stations), static_cast<long long>(sums.points));
        return false;
    }
    return true;
}

class StakeOutReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* lines : {"100000", "1000000"}) {
            const std::string suffix = std::string("/") + lines;
            std::printf("%s lines:\n", lines);
            PrintRatio("  stake-out read / plain C parse", "BM_StakeOutRead" + suffix,
                       "BM_StakeOutLinesPeerStdio" + suffix);
            PrintRatio("  stake-out read / the file layer's lines (goal <= 25)", "BM_StakeOutRead" + suffix,
                       "BM_StakeOutLinesFileLayer" + suffix);
            PrintRatio("  the file layer's lines / plain C parse", "BM_StakeOutLinesFileLayer" + suffix,
                       "BM_StakeOutLinesPeerStdio" + suffix);
        }
    }
};
} // namespace

BENCHMARK(BM_StakeOutRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StakeOutLinesPeerStdio)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StakeOutLinesFileLayer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    StakeOutReporter reporter;
    return KxBenchMain(argc, argv, StakeOutPeerAgrees, reporter);
}
