// Loading a multi-sheet drawing file into the drawing document (KxDrawDoc::LoadMetaFile: the block scan, the layer
// lines and every sheet block): files of 10^5 and 10^6 lines, 100 sheets of polylines with five vertices each. The
// time per line must not grow with the file (the file is read front to back, twice); the program prints lines/s.

#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace
{
constexpr int kSheetFileBenchSheets = 100;

/// The file of about `lines` lines, written once per size.
QString SheetFileBenchPath(std::int64_t lines)
{
    static QTemporaryDir dir;
    static std::map<std::int64_t, QString> made;
    const auto found = made.find(lines);
    if (found != made.end()) return found->second;
    const QString path = dir.filePath(QStringLiteral("PLAN%1.M").arg(lines));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return path;
    file.write("a   GRENZE|255|1|2|1|1|5|0\r\n");
    const std::int64_t perSheet = lines / kSheetFileBenchSheets;
    char line[160];
    for (int s = 1; s <= kSheetFileBenchSheets; ++s) {
        std::snprintf(line, sizeof line,
                      "b%3d  60.00001  40.00001       0  4512300.0000  5401200.0000 0.20000000000 0.00000000000 "
                      "0.00000000000 0.20000000000    Blatt %d\r\nc   GRENZE\r\n",
                      s, s);
        file.write(line);
        for (std::int64_t i = 0; i < perSheet - 3; ++i) {
            const double x = static_cast<double>(i % 5000) * 0.01;
            const double y = static_cast<double>(i / 5000) * 0.5;
            std::snprintf(line, sizeof line, "p  %d%10.5f%10.5f\r\n", i % 5 == 0 ? 0 : 1, x, y);
            file.write(line);
        }
        file.write("e\r\n");
    }
    made[lines] = path;
    return path;
}

void BM_SheetFileLoad(benchmark::State& state)
{
    const std::int64_t lines = state.range(0);
    const QString path = SheetFileBenchPath(lines);
    KxSilentFeedback feedback;
    for (auto _ : state) {
        auto doc = std::make_unique<KxDrawDoc>(KxCoreServices::Get());
        if (doc->LoadMetaFile(path, 0, feedback) != 1) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(doc->GetSheetCount(-1));
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(BM_SheetFileLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
