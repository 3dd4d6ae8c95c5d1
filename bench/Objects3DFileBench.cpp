// The 3D objects file of a project: 10^5 and 10^6 objects (lines, planes, circles, cylinders and spheres in turn),
// saved and loaded through the container, and as the peer a bare loop over the same file that reads each line with
// fgets, splits it at "|" and reads every numeric field with strtod. Goals: saving and loading grow linearly (time
// ratio from 10^5 to 10^6 objects at most 12: the sorted insertion of a file read in its saved order appends), and
// the load costs at most 2x the bare loop in the same run. The load also counts the minor page faults per load
// ("faults"): memory that the objects of an earlier load handed back to the system and that is cleared again when
// touched; the objects' own pool keeps it, so that a repeated load faults nothing in at either size.

#include "app/KxCoreServices.h"
#include "facade/KxObjects3DFacade.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include <sys/resource.h>

namespace
{
/// The record of object n: its kind by n modulo 5, its name "O" and n, positions spread over 10 km.
QString BenchRecord(int n)
{
    const int kind = n % 5 + 1;
    const QString base = QStringLiteral("%1|O%2|%3|%4|%5|%6|%7|0|")
                             .arg(kind)
                             .arg(n, 7, 10, QLatin1Char('0'))
                             .arg(500000.0 + (n % 1000) * 10.0, 0, 'f', 4)
                             .arg(5400000.0 + (n / 1000) * 10.0, 0, 'f', 4)
                             .arg(100.0 + n % 17, 0, 'f', 5)
                             .arg((n * 7) % 400, 0, 'f', 5)
                             .arg(50.0 + n % 100, 0, 'f', 5);
    switch (kind) {
    case 2: return base + QStringLiteral("-5.0000|-2.5000|5.0000|-2.5000|5.0000|2.5000|-5.0000|2.5000|0|0.0000|");
    case 4: return base + QStringLiteral("0.5000|12.0000|");
    default: return base + QStringLiteral("2.5000|");
    }
}

/// The file of the size (objects), written once per size into a folder that lives as long as the program.
const QString& BenchFile(int objects)
{
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    auto found = files.find(objects);
    if (found != files.end()) return found->second;
    const QString path = dir.filePath(QStringLiteral("bench%1.O").arg(objects));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int kind = 0; kind < 5; ++kind)
        for (int n = kind; n < objects; n += 5) file.write((BenchRecord(n) + QStringLiteral("\r\n")).toLatin1());
    return files.emplace(objects, path).first->second;
}

/// The minor page faults of the process so far.
long BenchMinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void O3DSave(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    KxRecordingFeedback feedback;
    KxObjects3DFacade container(nullptr, KxCoreServices::Get());
    container.LoadFile(BenchFile(objects), feedback);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.O"));
    for (auto _ : state) benchmark::DoNotOptimize(container.SaveFile(path, 4, feedback));
    state.counters["objects"] = objects;
}

void O3DLoad(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    const QString& path = BenchFile(objects);
    KxRecordingFeedback feedback;
    const long faultsBefore = BenchMinorFaults();
    for (auto _ : state) {
        KxObjects3DFacade container(nullptr, KxCoreServices::Get());
        if (container.LoadFile(path, feedback) != 1) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(container.GetCount());
    }
    const auto faults = static_cast<double>(BenchMinorFaults() - faultsBefore);
    state.counters["faults"] = faults / static_cast<double>(state.iterations());
    state.counters["objects"] = objects;
}

/// The peer: fgets, the fields split at "|", every field after the name read by strtod, nothing kept.
void BareLoop(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    const QByteArray path = QFile::encodeName(BenchFile(objects));
    char line[512];
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.constData(), "rb");
        if (!file) {
            state.SkipWithError("no file");
            break;
        }
        double sum = 0.0;
        while (std::fgets(line, sizeof line, file)) {
            int field = 0;
            for (char* start = line; char* bar = std::strchr(start, '|'); start = bar + 1, ++field) {
                *bar = 0;
                if (field != 1) sum += std::strtod(start, nullptr);
            }
        }
        std::fclose(file);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["objects"] = objects;
}
} // namespace

BENCHMARK(O3DSave)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(O3DLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BareLoop)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
