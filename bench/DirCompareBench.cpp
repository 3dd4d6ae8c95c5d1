// The directory comparison of two trees of 10^5 files each (100 folders of 1000 files; every tenth file
// differs in time, every hundredth exists on one side only) against its floor in the same run: one
// std::filesystem::recursive_directory_iterator walk of both trees that reads the same type, size and
// time of every entry. Goal: the comparison at most 3 times the walk, and linear: trees of 10^4 files
// (10 folders) take about a tenth of the time of 10^5.

#include "dirview/compare/KxDirCompare.h"
#include "utilities/KxFeedback.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

namespace DirCompareBenchData
{
constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 1000;

void MakeFile(const QString& path, qint64 seconds)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("x");
    file.flush();
    file.setFileTime(QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime);
}

/// The two trees of `folders` folders, made once: "L" and "R".
const QString& Root(int folders)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    static std::map<int, QString> roots;
    QString& root = roots[folders];
    if (dirs[folders])
        return root;
    auto& dir = dirs[folders];
    dir = std::make_unique<QTemporaryDir>();
    root = dir->path() + QLatin1Char('/');
    for (int f = 0; f < folders; ++f) {
        const QString folder = QStringLiteral("Folder%1/").arg(f);
        QDir().mkpath(root + QStringLiteral("L/") + folder);
        QDir().mkpath(root + QStringLiteral("R/") + folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            const QString name = folder + QStringLiteral("File%1.dat").arg(i);
            if (i % 100 != 1)
                MakeFile(root + QStringLiteral("L/") + name, 1700000000);
            if (i % 100 != 2)
                MakeFile(root + QStringLiteral("R/") + name, i % 10 == 0 ? 1700000100 : 1700000000);
        }
    }
    return root;
}
} // namespace DirCompareBenchData

static void BM_DirCompareBuild(benchmark::State& state)
{
    const QString& root = DirCompareBenchData::Root(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        KxDirCompare compare;
        compare.SetFolders(root + QStringLiteral("L"), root + QStringLiteral("R"));
        compare.m_SubDirs = 1;
        const int built = compare.BuildComparison(KxFeedback::Silent());
        benchmark::DoNotOptimize(built);
        state.counters["entries"] = compare.GetCount();
    }
}
BENCHMARK(BM_DirCompareBuild)->Arg(10)->Arg(DirCompareBenchData::kFolders)->Unit(benchmark::kMillisecond);

static void BM_RecursiveWalkOfBoth(benchmark::State& state)
{
    const QString& root = DirCompareBenchData::Root(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::uintmax_t bytes = 0;
        long long newest = 0;
        for (const char* side : {"L", "R"}) {
            const std::filesystem::path top = (root + QString::fromLatin1(side)).toStdString();
            for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
                if (!entry.is_regular_file())
                    continue;
                bytes += entry.file_size();
                newest = std::max<long long>(newest, entry.last_write_time().time_since_epoch().count());
            }
        }
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(newest);
    }
}
BENCHMARK(BM_RecursiveWalkOfBoth)->Arg(10)->Arg(DirCompareBenchData::kFolders)->Unit(benchmark::kMillisecond);
