// A DXF file carried from DHDN/GK zone 3 into ETRS89/UTM 32 group by group, at 10 MB and at 100 MB of LINE
// entities: KxDxfTransLink on the datum path against a plain copy of the same file line by line (std::getline,
// std::ofstream) in the same run. Each run prints the peak resident memory it reached (VmHWM after resetting it
// through /proc/self/clear_refs): the copy holds one object at a time, so the peak does not grow with the file.

#include "api/KxDatum.h"
#include "filetrans/KxDxfTransLink.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace
{
QTemporaryDir& DxfBenchFolder()
{
    static QTemporaryDir dir;
    return dir;
}

/// A DXF file of about `megabytes` MB of LINE entities around (3500000, 5500000), written once per size.
QString DxfBenchFile(int megabytes)
{
    static std::map<int, QString> files;
    auto found = files.find(megabytes);
    if (found != files.end()) return found->second;
    const QString path = DxfBenchFolder().filePath(QStringLiteral("plan%1.dxf").arg(megabytes));
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    std::fputs("  0\nSECTION\n  2\nENTITIES\n", f);
    const long target = megabytes * 1000000L;
    for (long i = 0; std::ftell(f) < target; ++i) {
        const double x = 3490000.0 + (i % 20000), y = 5490000.0 + (i / 20000) % 20000;
        std::fprintf(f,
                     "  0\nLINE\n  5\n%lX\n100\nAcDbEntity\n  8\nLage\n100\nAcDbLine\n 10\n%.3f\n 20\n%.3f\n 30\n0.0\n"
                     " 11\n%.3f\n 21\n%.3f\n 31\n0.0\n",
                     i + 256, x, y, x + 1.5, y + 2.5);
    }
    std::fputs("  0\nENDSEC\n  0\nEOF\n", f);
    std::fclose(f);
    files[megabytes] = path;
    return path;
}

void ResetPeakMemory()
{
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

double PeakMemoryMB()
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1.0;
    char line[256];
    double kb = -1.0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
    std::fclose(f);
    return kb / 1024.0;
}

void BM_DxfTransLink(benchmark::State& state)
{
    const QString input = DxfBenchFile(static_cast<int>(state.range(0)));
    KxDatum source, target;
    source.SetDefinition(QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|"
                                        "9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|"),
                         QString());
    target.SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                        "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|"),
                         QString());
    const QString output = DxfBenchFolder().filePath(QStringLiteral("planT.DXF"));
    double peak = 0.0;
    for (auto _ : state) {
        ResetPeakMemory();
        KxDxfTransLink link(KxFeedback::Silent(), nullptr);
        link.SetDatums(&source, &target);
        QFile out(output);
        out.open(QIODevice::WriteOnly);
        if (!link.Execute(input, out, KxFeedback::Silent())) state.SkipWithError("the copy failed");
        peak = PeakMemoryMB();
        benchmark::DoNotOptimize(link.GetPointCount());
    }
    state.counters["peak_MB"] = peak;
    state.SetBytesProcessed(state.iterations() * QFile(input).size());
    std::printf("DXF %lld MB, KxDxfTransLink: peak resident memory %.1f MB\n", static_cast<long long>(state.range(0)),
                peak);
}

void BM_DxfPlainCopy(benchmark::State& state)
{
    const QString input = DxfBenchFile(static_cast<int>(state.range(0)));
    const std::string output = QFile::encodeName(DxfBenchFolder().filePath(QStringLiteral("copy.dxf"))).toStdString();
    double peak = 0.0;
    for (auto _ : state) {
        ResetPeakMemory();
        std::ifstream in(QFile::encodeName(input).toStdString());
        std::ofstream out(output);
        std::string line;
        while (std::getline(in, line))
            out << line << '\n';
        peak = PeakMemoryMB();
    }
    state.counters["peak_MB"] = peak;
    state.SetBytesProcessed(state.iterations() * QFile(input).size());
    std::printf("DXF %lld MB, plain copy: peak resident memory %.1f MB\n", static_cast<long long>(state.range(0)),
                peak);
}
} // namespace

BENCHMARK(BM_DxfTransLink)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DxfPlainCopy)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
