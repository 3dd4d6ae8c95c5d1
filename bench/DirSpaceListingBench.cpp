// The directory pane's listing of a folder of 10^5 files with names, sizes and times, sorted by name, against
// its floor in the same run: one std::filesystem::directory_iterator pass with status and a std::sort of the
// same names. Then the re-sort of the shown rows by size and by date. No icon is fetched on this path:
// the rows keep the default icon index (counter "icons_fetched").

#include "dirview/KxDirCore.h"
#include "dirview/KxDirSpace.h"
#include "dirview/KxIconFinder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kFiles = 100000;

/// The folder of the run: kFiles files of different sizes, made once.
const QString& Folder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    static QString path;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        path = dir->path() + QStringLiteral("/many");
        QDir().mkdir(path);
        for (int i = 0; i < kFiles; ++i) {
            QFile file(path + QStringLiteral("/P%1_%2.txt").arg((i * 7919) % kFiles).arg(i % 13));
            if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(i % 97, 'x'));
        }
    }
    return path;
}

void PaneListing(benchmark::State& state)
{
    const QString folder = Folder();
    KxDirSpace pane;
    // The finder's own work runs beside the listing, not on its path: held here, it shows that the listing gets
    // every row its quick icon without one icon being fetched.
    pane.GetIconFinder()->Hold();
    for (auto _ : state) {
        pane.SetFolder(folder);
        benchmark::DoNotOptimize(pane.GetDirCore()->GetItemCount());
    }
    state.counters["rows"] = pane.GetDirCore()->GetItemCount();
    state.counters["icons_fetched"] = pane.GetIconFinder()->GetServed();
}
BENCHMARK(PaneListing)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void PeerDirectoryIteratorAndSort(benchmark::State& state)
{
    const std::string folder = Folder().toStdString();
    for (auto _ : state) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            benchmark::DoNotOptimize(entry.status());
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(PeerDirectoryIteratorAndSort)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void ResortBySizeAndDate(benchmark::State& state)
{
    KxDirSpace pane;
    pane.GetIconFinder()->Hold();
    pane.SetFolder(Folder());
    int mode = 3;
    for (auto _ : state) {
        pane.SetSortModus(mode);
        mode = mode == 3 ? 4 : 3;
    }
}
BENCHMARK(ResortBySizeAndDate)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
