// Frames of the project plan view: a generated project of 10^6 points (4 * 10^5 of them on 10^5 polylines of four
// points each, the rest uniform over a 10 km square, 8 object types) drawn into a 1200 x 800 view. A pan frame
// scrolls by 40 pixels and repaints (the kept picture moves, the uncovered strips are drawn); a zoom frame is one
// wheel step about the centre and a full repaint. Both at the fitted scale and zoomed in by 12 wheel steps
// (about 9 times). Goal: every frame below 100 ms.

#include "project/ui/KxMainView.h"

#include "KxBenchApplication.h"
#include "KxBenchProject.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QPoint>
#include <QWidget>

#include <memory>

namespace
{
KxBenchProject& BenchProject()
{
    return GeneratedBenchProject(QStringLiteral("VIEW"));
}

/// The view fitted to the project, then zoomed in by `steps` wheel steps about the centre.
std::unique_ptr<KxMainView> MakeBenchView(int steps)
{
    auto view = std::make_unique<KxMainView>();
    view->CreateView(nullptr, 0, &BenchProject());
    view->GetWidget()->resize(1200, 800);
    view->OnSize(1200, 800);
    view->RefreshView(7, 0, nullptr);
    for (int i = 0; i < steps; ++i)
        view->OnMouseWheel(120, QPoint(600, 400));
    view->Render();
    return view;
}

void BM_PanFrame(benchmark::State& state)
{
    auto view = MakeBenchView(int(state.range(0)));
    int direction = 1;
    for (auto _ : state) {
        const QPoint before = view->GetScrollPosition();
        view->ScrollToPosition(before + QPoint(40 * direction, 40 * direction), 1);
        if (view->GetScrollPosition() == before) direction = -direction;
        benchmark::DoNotOptimize(view->Render());
    }
}

void BM_ZoomFrame(benchmark::State& state)
{
    auto view = MakeBenchView(int(state.range(0)));
    int delta = 120;
    for (auto _ : state) {
        view->OnMouseWheel(delta, QPoint(600, 400));
        delta = -delta;
        benchmark::DoNotOptimize(view->Render());
    }
}

BENCHMARK(BM_PanFrame)->Arg(0)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomFrame)->Arg(0)->Arg(12)->Unit(benchmark::kMillisecond);

class KxProjectViewReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        for (const char* name : {"BM_PanFrame/0", "BM_PanFrame/12", "BM_ZoomFrame/0", "BM_ZoomFrame/12"})
            if (const auto time = Time(name)) std::printf("%s: %.1f ms per frame\n", name, *time);
    }
};

bool ProjectViewDrawsPoints()
{
    return BenchProject().GetPointCount() == kBenchProjectPoints && BenchProject().GetLineCount() == kBenchProjectLines;
}
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication app(argc, argv);
    KxProjectViewReporter reporter;
    return KxBenchMain(argc, argv, ProjectViewDrawsPoints, reporter);
}
