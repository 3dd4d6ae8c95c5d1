// RW5 field books of 10^4 points on 10^3 lines and 10^5 points on 10^4 lines, ten points a line (the first with
// the start word, the last with the end word, every tenth line closed): opened as a coordinate file with lines, all
// records read and the lines built. The time should grow at most twelvefold per tenfold points.

#include "instruments/KxRW5File.h"
#include "objects/KxObjectType.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
QString RW5LinesBenchFile(std::int64_t points)
{
    const QString path = QDir::temp().filePath(QStringLiteral("kx_rw5linesbench_%1.rw5").arg(points));
    if (QFile::exists(path))
        return path;
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    std::fprintf(file, "JB,NMBENCH\r\nMO,AD0,UN1\r\n");
    const std::int64_t lines = points / 10;
    for (std::int64_t line = 0; line < lines; ++line) {
        for (int k = 0; k < 10; ++k) {
            const char* word = k == 0 ? " ST" : k == 9 ? (line % 10 == 0 ? " CLO" : " EL") : "";
            std::fprintf(file, "SP,PN%lld,N %lld.%d,E %d.5,EL100.0,--L%lld%s\r\n",
                         static_cast<long long>(line * 10 + k + 1), static_cast<long long>(line), k, k,
                         static_cast<long long>(line % 97), word);
            if (k == 4)
                std::fprintf(file, "--DT06-27-2012\r\n");
        }
    }
    std::fclose(file);
    return path;
}

void BM_RW5Lines(benchmark::State& state)
{
    const std::int64_t points = state.range(0);
    const QString path = RW5LinesBenchFile(points);
    for (auto _ : state) {
        KxRW5File file(85, 2);
        KxRW5File::LineSettings settings;
        settings.loadLines = 1;
        settings.words = KxRW5Records::LineWords();
        file.SetLineSettings(settings);
        file.AttributeKeys().insert(QStringLiteral("DT|DATE|1"));
        if (file.Open(path, 1) != 1) {
            state.SkipWithError("the field book does not open");
            return;
        }
        char16_t name[KxStdFile::kNameLength];
        std::int64_t records = 0;
        for (std::int64_t n = 1;; ++n) {
            std::uint32_t validity = 0;
            double x = 0, y = 0, z = 0;
            tag_OBJINFO info;
            if (file.Read(name, &validity, n, &x, &y, &z, &info, nullptr) < 0)
                break;
            ++records;
        }
        if (file.GetLineCount() != static_cast<std::size_t>(points / 10))
            state.SkipWithError("not every line was built");
        file.Close();
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * points);
}
} // namespace

BENCHMARK(BM_RW5Lines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
