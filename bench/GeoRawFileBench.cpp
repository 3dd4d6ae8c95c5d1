// The native raw file read record by record at 10^5 and 10^6 lines, beside a peer in the same run: the C
// library's fgets and strtod over the same fixed columns of the same file. Bytes per second are reported
// (goal: 100 MB/s or more) and the growth from 10^5 to 10^6 lines is fitted (goal: linear).

#include "GeoRawBenchRead.h"
#include "rawfile/KxRawFile.h"

#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace
{
/// A generated Z-file of `lines` records (a station every 50 lines, polar measurements between), kept for the run.
const QString& GeoRawFile(int64_t lines)
{
    static QTemporaryDir dir;
    static std::map<int64_t, QString> made;
    auto found = made.find(lines);
    if (found != made.end())
        return found->second;
    const QString path = dir.filePath(QStringLiteral("bench%1.z").arg(lines));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        char line[128];
        for (int64_t i = 0; i < lines; ++i) {
            if (i % 50 == 0)
                std::snprintf(line, sizeof line, "%4lld 10 6701550 %16s%38s|\r\n",
                              static_cast<long long>(i % 10000 + 1), ("S" + std::to_string(i / 50)).c_str(), "");
            else
                std::snprintf(line, sizeof line, "%4lld 20 0301300 %16s %11.4f %11.5f %11.5f  |\r\n",
                              static_cast<long long>(i % 10000 + 1), ("P" + std::to_string(i)).c_str(),
                              10.0 + (i % 997) * 0.1234, (i % 4000) * 0.1, 99.0 + (i % 200) * 0.01);
            file.write(line);
        }
    }
    return made.emplace(lines, path).first->second;
}

void BM_RawFileRead(benchmark::State& state)
{
    const QString& path = GeoRawFile(state.range(0));
    for (auto _ : state)
        if (!ReadAllRawRecords(state, path))
            return;
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
    state.SetComplexityN(state.range(0));
}

void BM_RawFileReadPeerStdio(benchmark::State& state)
{
    const QString& path = GeoRawFile(state.range(0));
    const QByteArray name = QFile::encodeName(path);
    for (auto _ : state) {
        std::FILE* file = std::fopen(name.constData(), "rb");
        char line[300];
        double sum = 0.0;
        while (std::fgets(line, sizeof line, file)) {
            char* end = nullptr;
            sum += std::strtod(line + 32, &end) + std::strtod(line + 44, &end) + std::strtod(line + 56, &end);
        }
        std::fclose(file);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_RawFileRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_RawFileReadPeerStdio)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
