// Filling the list of the plane's best-fit dialog: a project of 10^5 and 10^6 points, all selected, opens the
// dialog, which lists every selected point with position and height in name order, each ticked. It grows per
// tenfold (goal: at most 12x). Then "&Berechnen" on the filled list with an offset on every row: the plane's
// offset fit of the arrays the dialog keeps in step with the rows, and the residuals the residual column shows;
// it is set against the model's direct fit of the same arrays plus one pass of GlobalToLocal over them. Before timing, a small project is checked: every point is
// listed, in name order. The program prints the ratios and the growths. Like the programs, it makes the suite's
// heap settings (kxw::HeapSettings) first.

#include "KxGeoRegisterResources.h"
#include "api/KxProject.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxBestFitPlaneDialog.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace
{
/// A project of `count` selected points on a tilted plane, named so that their store order is not their name
/// order.
struct FitListBenchProject
{
    KxTestProject project;
    KxTaskEndHost host;

    explicit FitListBenchProject(std::int64_t count)
    {
        host.Create(new QWidget);
        KxPointArray* store = project->GetPointArray();
        for (std::int64_t i = 0; i < count; ++i) {
            const std::int64_t n = (i * 7919) % count;
            const QString name = QStringLiteral("P%1").arg(n + 1);
            const double x = 1000.0 + double(n % 1000), y = 2000.0 + double(n / 1000);
            int mode = 0;
            store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 7, x, y, 30.0 + 0.01 * x, nullptr,
                            nullptr, -1, &mode, 1);
        }
        project.CountStorePoints();
        for (std::int64_t i = 0; i < count; ++i) project->SetPointSel(i, 1);
    }
};

FitListBenchProject& FitListBenchJob(std::int64_t count)
{
    static std::map<std::int64_t, std::unique_ptr<FitListBenchProject>> cache;
    std::unique_ptr<FitListBenchProject>& job = cache[count];
    if (!job) job = std::make_unique<FitListBenchProject>(count);
    return *job;
}

/// The dialog on the job, opened as the starter opens it; its list filled.
std::unique_ptr<KxBestFitPlaneDialog> FitListBenchOpen(FitListBenchProject& job, KxRecordingFeedback& feedback)
{
    auto dialog = std::make_unique<KxBestFitPlaneDialog>(&job.host, job.project.base());
    dialog->SetFeedback(feedback);
    return dialog;
}

void BM_FitListFill(benchmark::State& state)
{
    FitListBenchProject& job = FitListBenchJob(state.range(0));
    KxRecordingFeedback feedback;
    for (auto _ : state) {
        auto dialog = FitListBenchOpen(job, feedback);
        benchmark::DoNotOptimize(dialog->GetList()->GetItemCount());
        state.PauseTiming();
        dialog.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FitListFill)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// The plane's dialog on the job with 2 cm on every row, its result discarded.
std::unique_ptr<KxBestFitPlaneDialog> FitListBenchWithOffsets(FitListBenchProject& job, KxRecordingFeedback& feedback)
{
    auto dialog = FitListBenchOpen(job, feedback);
    KxListCtrl& list = *dialog->GetList();
    for (int row = 0; row < list.GetItemCount(); ++row) list.SetItemText(row, 1, QStringLiteral("0.020"));
    dialog->OnListChanged();
    return dialog;
}

void BM_FitListCompute(benchmark::State& state)
{
    FitListBenchProject& job = FitListBenchJob(state.range(0));
    KxRecordingFeedback feedback;
    auto dialog = FitListBenchWithOffsets(job, feedback);
    // The dialog runs in the program's event loop: what the set-up posted is handled before the user computes.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        dialog->OnCompute();
        benchmark::DoNotOptimize(dialog->GetResult());
        state.PauseTiming();
        dialog->OnListChanged();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FitListCompute)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// The model's direct fit of the points of the job and one pass of GlobalToLocal over them.
void BM_FitListComputePeer(benchmark::State& state)
{
    FitListBenchProject& job = FitListBenchJob(state.range(0));
    const std::int64_t count = job.project->GetPointCount();
    std::vector<double> x, y, z, weights(std::size_t(count), 1.0);
    for (std::int64_t i = 0; i < count; ++i) {
        const KxPoint3D p = job.project->GetPoint3D(i);
        x.push_back(p.x);
        y.push_back(p.y);
        z.push_back(p.z);
    }
    for (auto _ : state) {
        const KxO3Dplane plane(x.data(), y.data(), z.data(), weights.data(), count);
        double sum = 0.0;
        for (std::int64_t i = 0; i < count; ++i) {
            double u, v, w;
            plane.GlobalToLocal(x[std::size_t(i)], y[std::size_t(i)], z[std::size_t(i)], &u, &v, &w);
            sum += w;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FitListComputePeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// A small project lists every point, in name order.
bool FitListBenchListsEveryPoint()
{
    FitListBenchProject job(1000);
    KxRecordingFeedback feedback;
    auto dialog = FitListBenchOpen(job, feedback);
    KxListCtrl& list = *dialog->GetList();
    bool ok = list.GetItemCount() == 1000;
    for (int row = 1; ok && row < list.GetItemCount(); ++row)
        ok = KxPointArray::CompareName(list.GetItemText(row - 1, 0), list.GetItemText(row, 0)) < 0;
    if (!ok) std::fprintf(stderr, "the list does not hold every point in name order\n");
    return ok;
}

class FitListBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("list fill growth per tenfold", "BM_FitListFill/1000000", "BM_FitListFill/100000");
        PrintRatio("computing / model fit + local pass, 10^5", "BM_FitListCompute/100000",
                   "BM_FitListComputePeer/100000");
        PrintRatio("computing / model fit + local pass, 10^6", "BM_FitListCompute/1000000",
                   "BM_FitListComputePeer/1000000");
        PrintRatio("computing growth per tenfold", "BM_FitListCompute/1000000", "BM_FitListCompute/100000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    KxGeoRegisterResources();
    FitListBenchReporter reporter;
    return KxBenchMain(argc, argv, FitListBenchListsEveryPoint, reporter);
}
