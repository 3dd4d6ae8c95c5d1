// The refresh of a directory pane of 10^5 files after a file job, against the pane's first listing of the
// same folder in the same run. The job renames one file (alternately there and back, so the folder keeps its
// size); it is carried out in the process, and its reply rebuilds the pane with the new name selected, as the
// companion's reply does. Goal: the job with its refresh at most 2 times the first listing.

#include "dirview/KxDirCore.h"
#include "dirview/KxDirFileOps.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirJobRunner.h"
#include "dirview/KxDirSpace.h"
#include "framework/KxNKCommand.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace DirJobRefreshBenchData
{
constexpr int kFiles = 100000;

/// The folder of the run, ending with a separator: kFiles files of different sizes, made once.
const QString& Folder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    static QString path;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        path = dir->path() + QStringLiteral("/many/");
        QDir().mkdir(path);
        for (int i = 0; i < kFiles; ++i) {
            QFile file(path + QStringLiteral("M%1_%2.txt").arg((i * 7919) % kFiles).arg(i % 13));
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(i % 97, 'x'));
        }
    }
    return path;
}

int Row(KxDirSpace& pane, const QString& name)
{
    const KxDirCore& core = *pane.GetDirCore();
    int row = core.GetItemCount() - 1;
    while (row >= 0 && core.GetItem(row)->FileName != name)
        --row;
    return row;
}
} // namespace DirJobRefreshBenchData

static void FirstListing(benchmark::State& state)
{
    const QString& folder = DirJobRefreshBenchData::Folder();
    for (auto _ : state) {
        KxDirSpace pane;
        pane.SetFolder(folder);
        benchmark::DoNotOptimize(pane.GetDirCore()->GetItemCount());
    }
}

static void RenameJobWithRefresh(benchmark::State& state)
{
    const QString& folder = DirJobRefreshBenchData::Folder();
    KxDirSpace pane;
    pane.SetFolder(folder);
    KxDirFileOps ops(pane, KxFeedback::Silent());
    KxNKCommand::SetSender([&ops](const QString& text) {
        const QStringList reply = KxDirJobRunner(KxFeedback::Silent()).Run(text);
        ops.HandleReply(reply);
        return reply.isEmpty() ? 0 : 1;
    });
    const QString names[] = {QStringLiteral("M0_0.txt"), QStringLiteral("M0 umbenannt.txt")};
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int row = DirJobRefreshBenchData::Row(pane, names[turn]);
        state.ResumeTiming();
        if (row < 0 || ops.Rename(row, names[1 - turn]) != KxDirFileOps::Done) {
            state.SkipWithError("the rename job failed");
            break;
        }
        if (pane.GetDirCore()->GetItemName(-1, 0) != names[1 - turn]) {
            state.SkipWithError("the refreshed pane does not select the new name");
            break;
        }
        turn = 1 - turn;
    }
    KxNKCommand::SetSender(nullptr);
    state.counters["rows"] = double(pane.GetDirCore()->GetItemCount());
}

BENCHMARK(FirstListing)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(RenameJobWithRefresh)->Unit(benchmark::kMillisecond)->Iterations(4);
