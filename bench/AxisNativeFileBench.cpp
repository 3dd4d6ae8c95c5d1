// The native alignment file of a project: 10^5 elements in 10^3 alignments and 10^6 elements in 10^4 alignments
// (100 elements each: straights, clothoids and arcs in turn), saved and loaded through the collection (code 2000),
// and as the peer a bare loop over the same file that reads each element line with fgets, parses its seven fields
// with strtod and calls KxHzElement::SetParams. Goals: saving and loading grow linearly (time ratio from 10^5 to
// 10^6 elements at most 12: the file is read once with its lines grouped by name through a hash, not once per name),
// and the load costs at most 2x the bare loop in the same run.

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace
{
constexpr int kNative = 2000;
constexpr int kElementsPerAxis = 100;

/// An alignment of 100 elements of 20 m: straight, clothoid, arc, clothoid back, in turn.
std::unique_ptr<KxAxis> BenchAxis(int number)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Achse %1").arg(number));
    double x = 1000.0 * number;
    double y = 5000.0;
    double phi = 50.0;
    const double k = 1.0 / 400.0;
    for (int i = 0; i < kElementsPerAxis; ++i) {
        const double k1 = i % 4 == 2 || i % 4 == 3 ? k : 0.0;
        const double k2 = i % 4 == 1 || i % 4 == 2 ? k : 0.0;
        axis->AddHzElement(x, y, phi, 20.0 * i, 20.0 * (i + 1), k1, k2, 1);
        KxPoint end;
        phi = axis->GetElementEnd(i, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
    }
    return axis;
}

/// The file of the size (elements), written once per size into a folder that lives as long as the program.
const QString& BenchFile(int elements)
{
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    auto found = files.find(elements);
    if (found != files.end()) return found->second;
    KxAxesFacade axes(nullptr);
    for (int a = 0; a < elements / kElementsPerAxis; ++a)
        axes.AddAxis(BenchAxis(a), 0);
    const QString path = dir.filePath(QStringLiteral("bench%1.A").arg(elements));
    KxRecordingFeedback feedback;
    axes.SaveFile(path, kNative, 0, feedback);
    return files.emplace(elements, path).first->second;
}

double BareField(const char* line, int start, int width)
{
    char field[16];
    std::memcpy(field, line + start, static_cast<std::size_t>(width));
    field[width] = 0;
    return std::strtod(field, nullptr);
}

void NativeSave(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    KxAxesFacade axes(nullptr);
    for (int a = 0; a < elements / kElementsPerAxis; ++a)
        axes.AddAxis(BenchAxis(a), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.A"));
    KxRecordingFeedback feedback;
    for (auto _ : state)
        benchmark::DoNotOptimize(axes.SaveFile(path, kNative, 0, feedback));
    state.counters["elements"] = elements;
}

void NativeLoad(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    const QString& path = BenchFile(elements);
    KxRecordingFeedback feedback;
    for (auto _ : state) {
        KxAxesFacade axes(nullptr);
        if (axes.LoadFile(path, kNative, nullptr, feedback) != 1) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(axes.GetCount());
    }
    state.counters["elements"] = elements;
}

/// The peer: fgets, the seven fields of the current layout by strtod, SetParams, nothing grouped or kept.
void BareLoop(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    const QByteArray path = QFile::encodeName(BenchFile(elements));
    char line[256];
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.constData(), "rb");
        if (!file) {
            state.SkipWithError("no file");
            break;
        }
        KxHzElement element;
        std::int64_t set = 0;
        while (std::fgets(line, sizeof line, file)) {
            if (std::strlen(line) < 109 || line[17] != '3') continue;
            const double s1 = BareField(line, 59, 12);
            set += element.SetParams(BareField(line, 19, 14), BareField(line, 33, 14), BareField(line, 47, 12), s1,
                                     s1 + BareField(line, 99, 10), BareField(line, 71, 14) / 1000.0,
                                     BareField(line, 85, 14) / 1000.0, line[18] - '0');
        }
        std::fclose(file);
        benchmark::DoNotOptimize(set);
    }
    state.counters["elements"] = elements;
}
} // namespace

BENCHMARK(NativeSave)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(NativeLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BareLoop)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
