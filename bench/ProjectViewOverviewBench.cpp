// The overview of a large project: a generated project of 10^6 points (4 * 10^5 of them on 10^5 polylines of four
// points each, the rest uniform over a 10 km square, 8 object types) in a 250 x 250 overview beside a 1200 x 800
// main view. A picture frame draws the whole project anew (as after every coalesced change); a rectangle frame
// moves the main view's window and repaints the overview over its kept picture. The overview's picture must stay
// cheap: goal below 100 ms for the picture, below 1 ms for the rectangle.

#include "project/ui/KxMainView.h"
#include "project/ui/KxOverView.h"

#include "KxBenchApplication.h"
#include "KxBenchProject.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <cstdio>

namespace
{
KxBenchProject& OverBenchProject()
{
    return GeneratedBenchProject(QStringLiteral("OVER"));
}

/// The main view zoomed in by four wheel steps and its overview, both drawn once.
struct KxOverBenchViews
{
    KxOverBenchViews()
    {
        main.CreateView(nullptr, 0, &OverBenchProject());
        over.CreateView(nullptr, 0, &OverBenchProject());
        main.GetWidget()->resize(1200, 800);
        main.OnSize(1200, 800);
        over.GetWidget()->resize(250, 250);
        over.OnSize(250, 250);
        main.SetPeerView(&over);
        over.SetPeerView(&main);
        main.RefreshView(7, 0, nullptr);
        for (int i = 0; i < 4; ++i)
            main.OnMouseWheel(120, QPoint(600, 400));
        over.Render();
    }

    KxMainView main;
    KxOverView over;
};

void BM_OverviewPicture(benchmark::State& state)
{
    KxOverBenchViews views;
    for (auto _ : state) {
        views.over.InvalidatePlan();
        benchmark::DoNotOptimize(views.over.Render());
    }
}

void BM_OverviewRectangle(benchmark::State& state)
{
    KxOverBenchViews views;
    int direction = 1;
    for (auto _ : state) {
        const QPoint before = views.main.GetScrollPosition();
        views.main.ScrollToPosition(before + QPoint(40 * direction, 40 * direction), 0);
        if (views.main.GetScrollPosition() == before) direction = -direction;
        views.over.RefreshView(2, 0, nullptr);
        benchmark::DoNotOptimize(views.over.Render());
    }
}

BENCHMARK(BM_OverviewPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewRectangle)->Unit(benchmark::kMillisecond);

class KxOverviewReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        for (const char* name : {"BM_OverviewPicture", "BM_OverviewRectangle"})
            if (const auto time = Time(name)) std::printf("%s: %.2f ms per frame\n", name, *time);
    }
};

/// The overview of the generated project has ink at the places of its points.
bool OverviewDrawsThePoints()
{
    if (OverBenchProject().GetPointCount() != kBenchProjectPoints) return false;
    KxOverBenchViews views;
    const QImage image = views.over.Render();
    const QPoint centre = views.over.UtmToClient(5000.0, 5000.0);
    int inked = 0;
    for (int dx = -10; dx <= 10; ++dx)
        for (int dy = -10; dy <= 10; ++dy)
            inked += image.pixel(centre + QPoint(dx, dy)) != 0xFFFFFFFFu ? 1 : 0;
    return inked > 300;
}
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication app(argc, argv);
    KxOverviewReporter reporter;
    return KxBenchMain(argc, argv, OverviewDrawsThePoints, reporter);
}
