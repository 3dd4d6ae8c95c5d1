// Storing the detail points of a spatial line: the line's detail-point dialog holds 10^4 and 10^5 rows of
// entries (distance along the line, to the side, up) and OK stores them: each row's point in the line's frame, all
// added with AddTaskPoints in one undo group, and the stored rows taken out of the list. Each grows per tenfold
// (goal: at most 12x) and is set against adding the same points with AddTaskPoints in one undo group to a like
// project (goal: at most 2x). Before timing, a small run is checked: every row became its point and the list is
// empty again. The program prints the ratios and the growths. Like the programs, it makes the suite's heap
// settings (kxw::HeapSettings) first.

#include "KxGeoRegisterResources.h"
#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "facade/KxObjects3DFacade.h"
#include "list/ui/KxListCtrl.h"
#include "objects3d/ui/KxO3DPointsDialog.h"
#include "objects3d/ui/KxO3DTaskDialogs.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace
{
/// A project with a 100 m line and its detail-point dialog holding `count` rows of entries.
struct DetailBenchJob
{
    KxTestProject project;
    KxTaskEndHost host;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxO3DPointsDialog> dialog;

    explicit DetailBenchJob(int count)
    {
        host.Create(new QWidget);
        KxObjects3DFacade* objects = KxO3Ddialog::GetObjects3D(project.get());
        if (!objects) return;
        const QString name = QStringLiteral("RG");
        objects->ReplaceObject3D(
            -1, std::make_unique<KxO3Dline>(1000.0, 2000.0, 30.0, 1060.0, 2080.0, 31.0, &name, 0, nullptr), -1, 0);
        KxTaskDialog* task = kxo3ddialogs::RunPointsDialog(QStringLiteral("RunSpatialLineDialog"), &host,
                                                           project.base(), *objects, objects->GetObject3DIndex(name));
        dialog.reset(dynamic_cast<KxO3DPointsDialog*>(task));
        if (!dialog) return;
        dialog->SetFeedback(feedback);
        KxListCtrl& list = *dialog->GetList();
        list.DeleteAllItems();
        const QChar separator(list.GetSeparator());
        for (int i = 0; i < count; ++i) {
            const QStringList columns = {QStringLiteral("D%1").arg(i + 1), QString::number(0.001 * i, 'f', 3),
                                         QString::number((i % 7) * 0.25 - 0.75, 'f', 3),
                                         QString::number((i % 5) * 0.1, 'f', 3), QString()};
            list.InsertItem(i, columns.join(separator));
        }
    }
};

/// The points one dialog run stored, to be added again by the peer.
const std::vector<KxProject::TaskPoint>& DetailBenchStored(int count)
{
    static std::map<int, std::vector<KxProject::TaskPoint>> cache;
    std::vector<KxProject::TaskPoint>& points = cache[count];
    if (!points.empty()) return points;
    DetailBenchJob job(count);
    if (!job.dialog) return points;
    job.dialog->OnOK();
    const std::int64_t stored = job.project->GetPointCount();
    for (std::int64_t i = 0; i < stored; ++i)
        points.push_back({job.project->GetPointName(i, 0).trimmed(), job.project->GetPoint3D(i),
                          KxPointArray::kPosition | KxPointArray::kHeight, nullptr});
    return points;
}

void BM_DetailPointsStore(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto job = std::make_unique<DetailBenchJob>(count);
        state.ResumeTiming();
        job->dialog->OnOK();
        state.PauseTiming();
        benchmark::DoNotOptimize(job->project->GetPointCount());
        job.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DetailPointsStore)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DetailPointsAddPeer(benchmark::State& state)
{
    const std::vector<KxProject::TaskPoint>& points = DetailBenchStored(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<KxTestProject>();
        state.ResumeTiming();
        (*project)->LockEdit(0);
        (*project)->StartUndoGroup(std::int64_t(points.size()), 0);
        int mode = 0;
        benchmark::DoNotOptimize((*project)->AddTaskPoints(points, &mode, KxFeedback::Silent()));
        (*project)->CloseUndoGroup();
        (*project)->LockEdit(1);
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DetailPointsAddPeer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

/// A small run stores every row as its point, the first on the line's start, and leaves the list empty.
bool DetailBenchStoresEveryRow()
{
    DetailBenchJob job(50);
    if (!job.dialog) {
        std::fprintf(stderr, "the detail-point dialog did not open\n");
        return false;
    }
    job.dialog->OnOK();
    const std::int64_t first = job.project->GetPointIndex(QStringLiteral("D1"), nullptr);
    const KxPoint3D start = first >= 0 ? job.project->GetPoint3D(first) : KxPoint3D();
    const bool ok = job.project->GetPointCount() == 50 && job.dialog->CountEntries() == 0 && first >= 0 &&
                    std::hypot(start.x - 1000.0, start.y - 2000.0) < 1.0;
    if (!ok) std::fprintf(stderr, "the detail points were not stored row by row\n");
    return ok;
}

class DetailBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("storing / AddTaskPoints, 10^4", "BM_DetailPointsStore/10000", "BM_DetailPointsAddPeer/10000");
        PrintRatio("storing / AddTaskPoints, 10^5", "BM_DetailPointsStore/100000", "BM_DetailPointsAddPeer/100000");
        PrintRatio("storing growth per tenfold", "BM_DetailPointsStore/100000", "BM_DetailPointsStore/10000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    KxGeoRegisterResources();
    DetailBenchReporter reporter;
    return KxBenchMain(argc, argv, DetailBenchStoresEveryRow, reporter);
}
