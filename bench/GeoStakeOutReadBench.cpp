// Reading the stake-out records of a Trimble DC file at 10^5 and 10^6 lines (a station every 150 lines, each staked
// point an observation, a point and a difference record) through the DC reader, as the stake-out report reads
// it. The reader reads every line twice: once for the points of the file, once for the records. The peer in the
// same run reads every line once through the same file layer. Goal: linear growth, within 25 times the peer: the
// item hand-over of the raw readers (each value formatted into a text item, 71 items committed and cleared per
// record) costs far more than reading the line. Measured (release, a shared machine): 150 ms against 8 ms at 10^5
// lines, 1805 ms against 80 ms at 10^6 (19 and 23 times; growth 12 times for 10 times the lines). The profile is
// flat: item copies, number formatting and parsing, the point store of the file's points.

#include "fieldrep/KxRawTrimbleFile.h"

#include "files/KxFile.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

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

void BM_StakeOutLinesPeer(benchmark::State& state)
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
} // namespace

BENCHMARK(BM_StakeOutRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StakeOutLinesPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
