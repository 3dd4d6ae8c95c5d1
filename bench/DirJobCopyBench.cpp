// The file job of the directory lists that copies a selection (KxDirJobRunner), against its floor in the same
// run: std::filesystem::copy of the same items. Two loads: a folder of 10^4 small files, and one file of
// 256 MB. Each iteration copies into a fresh, empty target folder, which is removed outside the timing.
// Goal: the job at most 1.5 times the floor.

#include "dirview/KxDirJobRunner.h"
#include "framework/KxNKCommand.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace DirJobCopyBenchData
{
constexpr int kSmallFiles = 10000;
constexpr qint64 kLargeBytes = qint64(256) << 20;

/// The sources of the run, made once: "small" with kSmallFiles files, "large.bin" of kLargeBytes.
const QString& Root()
{
    static std::unique_ptr<QTemporaryDir> dir;
    static QString root;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        root = dir->path() + QLatin1Char('/');
        QDir().mkpath(root + QStringLiteral("src/small"));
        for (int i = 0; i < kSmallFiles; ++i) {
            QFile file(root + QStringLiteral("src/small/F%1.txt").arg(i));
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(64 + i % 512, 'p'));
        }
        QFile large(root + QStringLiteral("src/large.bin"));
        if (large.open(QIODevice::WriteOnly)) {
            const QByteArray block(1 << 20, 'g');
            for (qint64 written = 0; written < kLargeBytes; written += block.size())
                large.write(block);
        }
    }
    return root;
}

QString FreshTarget(benchmark::State& state)
{
    state.PauseTiming();
    const QString target = Root() + QStringLiteral("dst/");
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    state.ResumeTiming();
    return target;
}

void Job(benchmark::State& state, const char* item)
{
    const QString source = Root() + QStringLiteral("src/");
    for (auto _ : state) {
        const QString target = FreshTarget(state);
        KxNKCommand command = KxNKCommand::Copy(0, 0, 0, source, target, QStringLiteral("*.*"));
        command.AddPath(source + QString::fromLatin1(item));
        KxDirJobRunner runner(KxFeedback::Silent());
        benchmark::DoNotOptimize(runner.Run(command.Text()));
        if (runner.GetFailed())
            state.SkipWithError("the job failed");
    }
}

void Floor(benchmark::State& state, const char* item)
{
    const std::filesystem::path source = (Root() + QStringLiteral("src/") + QString::fromLatin1(item)).toStdString();
    for (auto _ : state) {
        const std::filesystem::path target = (FreshTarget(state) + QString::fromLatin1(item)).toStdString();
        std::filesystem::copy(source, target, std::filesystem::copy_options::recursive);
    }
}
} // namespace DirJobCopyBenchData

static void JobSmallFiles(benchmark::State& state) { DirJobCopyBenchData::Job(state, "small"); }
static void FloorSmallFiles(benchmark::State& state) { DirJobCopyBenchData::Floor(state, "small"); }
static void JobLargeFile(benchmark::State& state) { DirJobCopyBenchData::Job(state, "large.bin"); }
static void FloorLargeFile(benchmark::State& state) { DirJobCopyBenchData::Floor(state, "large.bin"); }

BENCHMARK(JobSmallFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FloorSmallFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(JobLargeFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FloorLargeFile)->Unit(benchmark::kMillisecond)->Iterations(3);
