// The native raw file read record by record at 10^5 and 10^6 lines, beside a peer in the same run: the C
// library's fgets and strtod over the same fixed columns of the same file. Bytes per second are reported
// (goal: 100 MB/s or more) and the growth from 10^5 to 10^6 lines is fitted (goal: linear). Before timing, the
// peer must read the values the record reader gives, record for record; the program prints the ratios of the times.

#include "GeoRawBenchRead.h"
#include "KxBenchReporter.h"
#include "rawfile/KxRawFile.h"

#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <array>
#include <map>
#include <string>
#include <vector>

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
        // The line numbers of columns 0-3 run from 1 to 9999 and start again.
        char line[128];
        for (int64_t i = 0; i < lines; ++i) {
            if (i % 50 == 0)
                std::snprintf(line, sizeof line, "%4lld 10 6701550 %16s%38s|\r\n",
                              static_cast<long long>(i % 9999 + 1), ("S" + std::to_string(i / 50)).c_str(), "");
            else
                std::snprintf(line, sizeof line, "%4lld 20 0301300 %16s %11.4f %11.5f %11.5f  |\r\n",
                              static_cast<long long>(i % 9999 + 1), ("P" + std::to_string(i)).c_str(),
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
/// Before timing: the peer's columns hold the values of the record reader, record for record.
bool GeoRawPeerAgrees()
{
    const QString& path = GeoRawFile(100000);
    std::vector<std::array<double, 3>> ours;
    if (!ReadRawRecords(path, [&ours](const KxRawRecord& r) { ours.push_back(r.values); })) return false;
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file) return false;
    char line[300];
    std::size_t count = 0;
    std::size_t differ = 0;
    while (std::fgets(line, sizeof line, file)) {
        const std::array<double, 3> peer{std::strtod(line + 32, nullptr), std::strtod(line + 44, nullptr),
                                         std::strtod(line + 56, nullptr)};
        if (count >= ours.size() || ours[count] != peer) ++differ;
        ++count;
    }
    std::fclose(file);
    if (count != ours.size() || differ != 0) {
        std::fprintf(stderr, "the peer differs from the record reader: %zu of %zu records\n", differ, ours.size());
        return false;
    }
    return true;
}

class GeoRawFileReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* lines : {"100000", "1000000"})
            PrintRatio((std::string("record reader / fgets and strtod, ") + lines + " lines").c_str(),
                       std::string("BM_RawFileRead/") + lines, std::string("BM_RawFileReadPeerStdio/") + lines);
    }
};
} // namespace

BENCHMARK(BM_RawFileRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_RawFileReadPeerStdio)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv)
{
    GeoRawFileReporter reporter;
    return KxBenchMain(argc, argv, GeoRawPeerAgrees, reporter);
}
