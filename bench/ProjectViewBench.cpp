// Frames of the project plan view: a generated project of 10^6 points (4 * 10^5 of them on 10^5 polylines of four
// points each, the rest uniform over a 10 km square, 8 object types) drawn into a 1200 x 800 view. A pan frame
// scrolls by 40 pixels and repaints (the kept picture moves, the uncovered strips are drawn); a zoom frame is one
// wheel step about the centre and a full repaint. Both at the fitted scale and zoomed in by 12 wheel steps
// (about 9 times). Goal: every frame below 100 ms.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "geometry/KxPointArray.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "project/ui/KxMainView.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <QWidget>

#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kPoints = 1000000;
constexpr int kLines = 100000;
constexpr int kTypes = 8;

void EnsureViewApplication()
{
    static int argc = 1;
    static char name[] = "ProjectViewBench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

class KxBenchProject : public KxCoorBase
{
public:
    void Generate()
    {
        std::vector<tag_OBJINFO> infos(kTypes);
        std::vector<std::uint64_t> entries(kTypes);
        for (int t = 0; t < kTypes; ++t) {
            infos[t].pObjType =
                KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("VIEW%1").arg(t), 1, 1);
            entries[t] = std::uint64_t(GetObjTypeIndex(&infos[t]));
            SetObjTypeColor(std::int64_t(entries[t]), 0x1F1F1Fu * std::uint32_t(t + 1));
        }
        std::mt19937_64 random(11);
        std::uniform_real_distribution<double> coordinate(0.0, 10000.0);
        std::uniform_real_distribution<double> offset(-20.0, 20.0);
        KxPointArray* store = GetPointArray();
        store->InitFastLoad();
        double cx = 0.0, cy = 0.0;
        for (int i = 0; i < kPoints; ++i) {
            const bool onLine = i < 4 * kLines;
            if (!onLine || i % 4 == 0) {
                cx = coordinate(random);
                cy = coordinate(random);
            }
            const double x = onLine ? cx + offset(random) : cx;
            const double y = onLine ? cy + offset(random) : cy;
            const QString name = QString::number(i + 1).rightJustified(KxPointArray::kNameLength, u' ');
            std::uint64_t userSlots[6] = {entries[i % kTypes], 0, 0, 0, 0, 0};
            store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, 0.0, KxPointArray::kPosition,
                            &infos[i % kTypes], userSlots);
        }
        store->FinishFastLoad();
        for (int k = 0; k < kLines; ++k) {
            auto* line =
                new KxCoorLine(int(entries[k % kTypes]), QStringLiteral("L%1").arg(k), store, &infos[k % kTypes], 0);
            for (int j = 0; j < 4; ++j)
                line->AddPoint(4 * k + j);
            line->EndLine(nullptr, 0, nullptr);
            m_Lines.push_back(line);
        }
        LockView(0);
    }
};

KxBenchProject& BenchProject()
{
    static std::unique_ptr<KxBenchProject> project = [] {
        auto made = std::make_unique<KxBenchProject>();
        made->Generate();
        return made;
    }();
    return *project;
}

/// The view fitted to the project, then zoomed in by `steps` wheel steps about the centre.
std::unique_ptr<KxMainView> MakeBenchView(int steps)
{
    EnsureViewApplication();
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
    return BenchProject().GetPointCount() == kPoints && BenchProject().GetLineCount() == kLines;
}
} // namespace

int main(int argc, char** argv)
{
    KxProjectViewReporter reporter;
    return KxBenchMain(argc, argv, ProjectViewDrawsPoints, reporter);
}
