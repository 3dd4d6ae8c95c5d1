// The overview of a large project: a generated project of 10^6 points (4 * 10^5 of them on 10^5 polylines of four
// points each, the rest uniform over a 10 km square, 8 object types) in a 250 x 250 overview beside a 1200 x 800
// main view. A picture frame draws the whole project anew (as after every coalesced change); a rectangle frame
// moves the main view's window and repaints the overview over its kept picture. The overview's picture must stay
// cheap: goal below 100 ms for the picture, below 1 ms for the rectangle.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "geometry/KxPointArray.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverView.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kOverPoints = 1000000;
constexpr int kOverLines = 100000;
constexpr int kOverTypes = 8;

void EnsureOverviewApplication()
{
    static int argc = 1;
    static char name[] = "ProjectViewOverviewBench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

class KxOverBenchProject : public KxCoorBase
{
public:
    void Generate()
    {
        std::vector<tag_OBJINFO> infos(kOverTypes);
        std::vector<std::uint64_t> entries(kOverTypes);
        for (int t = 0; t < kOverTypes; ++t) {
            infos[t].pObjType =
                KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("OVER%1").arg(t), 1, 1);
            entries[t] = std::uint64_t(GetObjTypeIndex(&infos[t]));
            SetObjTypeColor(std::int64_t(entries[t]), 0x1F1F1Fu * std::uint32_t(t + 1));
        }
        std::mt19937_64 random(11);
        std::uniform_real_distribution<double> coordinate(0.0, 10000.0);
        std::uniform_real_distribution<double> offset(-20.0, 20.0);
        KxPointArray* store = GetPointArray();
        store->InitFastLoad();
        double cx = 0.0, cy = 0.0;
        for (int i = 0; i < kOverPoints; ++i) {
            const bool onLine = i < 4 * kOverLines;
            if (!onLine || i % 4 == 0) {
                cx = coordinate(random);
                cy = coordinate(random);
            }
            const double x = onLine ? cx + offset(random) : cx;
            const double y = onLine ? cy + offset(random) : cy;
            const QString name = QString::number(i + 1).rightJustified(KxPointArray::kNameLength, u' ');
            std::uint64_t userSlots[6] = {entries[i % kOverTypes], 0, 0, 0, 0, 0};
            store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, 0.0, KxPointArray::kPosition,
                            &infos[i % kOverTypes], userSlots);
        }
        store->FinishFastLoad();
        for (int k = 0; k < kOverLines; ++k) {
            auto* line = new KxCoorLine(int(entries[k % kOverTypes]), QStringLiteral("L%1").arg(k), store,
                                        &infos[k % kOverTypes], 0);
            for (int j = 0; j < 4; ++j)
                line->AddPoint(4 * k + j);
            line->EndLine(nullptr, 0, nullptr);
            m_Lines.push_back(line);
        }
        LockView(0);
    }
};

KxOverBenchProject& OverBenchProject()
{
    static std::unique_ptr<KxOverBenchProject> project = [] {
        auto made = std::make_unique<KxOverBenchProject>();
        made->Generate();
        return made;
    }();
    return *project;
}

/// The main view zoomed in by four wheel steps and its overview, both drawn once.
struct KxOverBenchViews
{
    KxOverBenchViews()
    {
        EnsureOverviewApplication();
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
    if (OverBenchProject().GetPointCount() != kOverPoints) return false;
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
    KxOverviewReporter reporter;
    return KxBenchMain(argc, argv, OverviewDrawsThePoints, reporter);
}
