// The point directory ("Punkt-Verzeichnis") on projects of 10^5 and 10^6 points (uniform over a 10 km square, every
// point with position and height).
//
// BM_PointDirectoryOpen: the dialog is made (its table filled with a row per point) and the texts of its first 40
// rows are read, as the first paint reads them; goal below 1 s at 10^6 points. The heap the open dialog holds beyond
// the project, per point, is printed as the counter bytes_per_point (goal at most 64: the rows carry their point
// index only and ask the directory for their texts).
// BM_PointDirectoryApply: every 10th point gets a new easting (0.5 m east), and the changes are applied in one undo
// group; the program prints the ratio 10^6 / 10^5 (goal at most 12: the time grows linearly).

#include "KxDrawRegisterResources.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "ptedit/KxPointDirectory.h"
#include "ptedit/ui/KxEditPointListDlg.h"
#include "utilities/KxFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <random>

namespace
{
constexpr int kDirectoryFirstRows = 40;

/// The project view of the benchmark: it takes the redraw requests and does nothing.
class KxDirectoryBenchView : public kxw::Wnd
{
public:
    kxw::LRESULT OnTaskDraw() { return 0; }
    kxw::LRESULT OnTaskEnded() { return 0; }
    KXW_DECLARE_MAP();
};

KXW_MAP(KxDirectoryBenchView, kxw::Wnd)
    .on(kxm::TaskDraw, &KxDirectoryBenchView::OnTaskDraw)
    .on(kxm::TaskEnded, &KxDirectoryBenchView::OnTaskEnded);

/// A project of `count` points named 1, 2, ... at random places with heights.
std::unique_ptr<KxCoorBase> DirectoryBenchProject(int count)
{
    auto project = std::make_unique<KxCoorBase>();
    KxPointArray* points = project->GetPointArray();
    std::mt19937_64 random(109 + count);
    std::uniform_real_distribution<double> place(0.0, 10000.0);
    points->InitFastLoad();
    for (int i = 0; i < count; ++i) {
        const QString name = QString::number(i + 1).rightJustified(16, u' ');
        const double x = 3500000.0 + place(random), y = 5800000.0 + place(random);
        points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, 100.0 + place(random) / 100.0, 7,
                         nullptr, nullptr);
    }
    points->FinishFastLoad(KxFeedback::Silent());
    // The name order belongs to the project: it is made before anything is measured.
    points->GetRealIndex(0, 0);
    return project;
}

/// The heap in use, the large blocks that malloc maps on their own included.
std::size_t HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

/// Reads every cell of the first rows; the number of characters read.
qsizetype ReadFirstRows(KxPtListCtrl& list)
{
    qsizetype characters = 0;
    for (int row = 0; row < kDirectoryFirstRows && row < list.GetItemCount(); ++row)
        for (int column = 0; column < list.GetColumnCount(); ++column)
            characters += list.GetItemText(row, column).size();
    return characters;
}

void BM_PointDirectoryOpen(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::unique_ptr<KxCoorBase> project = DirectoryBenchProject(count);
    KxDirectoryBenchView view;
    view.Create(new QWidget);
    double bytes = 0.0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        auto dialog = std::make_unique<KxEditPointListDlg>(&view, project.get());
        benchmark::DoNotOptimize(ReadFirstRows(*dialog->GetList()));
        state.PauseTiming();
        bytes = double(HeapInUse() - before) / double(count);
        if (dialog->GetList()->GetItemCount() != count) state.SkipWithError("a row is missing");
        dialog.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_point"] = bytes;
}

BENCHMARK(BM_PointDirectoryOpen)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PointDirectoryApply(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<KxCoorBase> project = DirectoryBenchProject(count);
        KxPointDirectory directory(*project);
        std::vector<std::int64_t> order;
        order.reserve(size_t(count));
        for (std::int64_t k = 0; k < count; ++k)
            order.push_back(directory.KeyInStoreOrder(k));
        for (std::int64_t key = 0; key < count; key += 10) {
            const double x = project->GetPoint3D(key).x;
            directory.SetCell(key, KxPointDirectory::kEastColumn, QString::number(x + 0.5, 'f', 3));
        }
        state.ResumeTiming();
        const KxPointDirectory::ApplyResult result = directory.ApplyList(order, KxFeedback::Silent());
        state.PauseTiming();
        if (result != KxPointDirectory::kApplied) state.SkipWithError("the apply failed");
        project.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_PointDirectoryApply)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

class KxPointDirectoryReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        if (const auto time = Time("BM_PointDirectoryOpen/1000000/iterations:3"))
            std::printf("first rows at 10^6 points (goal: below 1000 ms): %.0f ms\n", *time);
        PrintRatio("apply 10^6 / 10^5 points (goal: at most 12)", "BM_PointDirectoryApply/1000000/iterations:3",
                   "BM_PointDirectoryApply/100000/iterations:3");
    }
};

/// The applied changes are the ones made: every 10th point of 1000 moved by 0.5 m, the others where they were.
bool DirectoryAppliesTheChanges()
{
    std::unique_ptr<KxCoorBase> project = DirectoryBenchProject(1000);
    std::vector<double> before;
    for (std::int64_t key = 0; key < 1000; ++key)
        before.push_back(project->GetPoint3D(key).x);
    KxPointDirectory directory(*project);
    std::vector<std::int64_t> order;
    for (std::int64_t key = 0; key < 1000; ++key) {
        order.push_back(key);
        if (key % 10 == 0)
            directory.SetCell(key, KxPointDirectory::kEastColumn, QString::number(before[size_t(key)] + 0.5, 'f', 3));
    }
    bool ok = directory.ApplyList(order, KxFeedback::Silent()) == KxPointDirectory::kApplied;
    for (std::int64_t key = 0; ok && key < 1000; ++key) {
        const double expected = key % 10 == 0 ? before[size_t(key)] + 0.5 : before[size_t(key)];
        ok = std::abs(project->GetPoint3D(key).x - expected) < 0.001;
    }
    if (!ok) std::fprintf(stderr, "the directory applied other changes than those made\n");
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication app(argc, argv);
    KxDrawRegisterResources();
    KxPointDirectoryReporter reporter;
    return KxBenchMain(argc, argv, DirectoryAppliesTheChanges, reporter);
}
