// A pavement book derived from cross sections at scale: 10^3 and 10^4 cross sections 10 m apart along a straight
// alignment with a level gradient, each with four horizon points a side (the lane edges) and a ground point at the
// axis, turned into a book of four lanes a side by the masks "1A" to "4A" and "A1" to "A4"
// (KxSurfaceFromSections::Build, which the dialog of the book from cross sections runs).
// Goal: the build grows at most 12x per tenfold of the sections (no rescan of the lanes per section point).
// Like the programs, the benchmark makes the suite's heap settings (kxw::HeapSettings) first.

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "surface/KxSurface.h"
#include "surface/KxSurfaceFromSections.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr double kFromSectionsSpacing = 10.0;

void BM_SurfaceFromSections(benchmark::State& state)
{
    KxDtmRegisterComputationResources();
    KxCoreServices services;
    KxCoreServices* previous = KxCoreServices::Install(&services);
    services.GetObjectTypes()->EditNewObjectTypes(0);
    tag_OBJINFO horizon;
    horizon.pObjType = services.GetObjectTypes()->GetObjectType(QStringLiteral("HZ02"), 1, 0);
    const std::int64_t count = state.range(0);
    KxAxesFacade axes(nullptr);
    const double length = double(count) * kFromSectionsSpacing + 10.0;
    auto axis = std::make_unique<KxAxis>(QStringLiteral("S1"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(length, 0.0)},
                                         0.0);
    axis->AddVtElement(100.0, 100.0, 0.0, length, 0.0, 0.0);
    axes.AddAxis(std::move(axis), 0);
    std::vector<std::unique_ptr<KxProfile>> owned;
    std::vector<KxProfile*> sections;
    for (std::int64_t i = 0; i < count; ++i) {
        const double station = double(i) * kFromSectionsSpacing;
        auto section = std::make_unique<KxProfile>(nullptr, QStringLiteral("S1"), KxProfile::kCrossSection, station);
        int n = 0;
        for (const double edge : {-14.0, -10.5, -7.0, -3.5, 3.5, 7.0, 10.5, 14.0}) {
            const double offset = edge * (1.0 + 0.01 * double(i % 7));
            section->AddPoint(QStringLiteral("H%1").arg(++n), offset, station, 100.0 - 0.025 * std::abs(offset),
                              &horizon, 7);
        }
        section->AddPoint(QStringLiteral("G"), 0.0, station, 100.5, nullptr, 7);
        sections.push_back(section.get());
        owned.push_back(std::move(section));
    }
    const QStringList left{QStringLiteral("1A"), QStringLiteral("2A"), QStringLiteral("3A"), QStringLiteral("4A")};
    const QStringList right{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4")};
    for (auto _ : state) {
        KxSurface book(&axes, QStringLiteral("S1"));
        KxSurfaceFromSections::Build(book, left, right, sections, 2);
        const KxLane* outer = book.GetLane(4);
        if (!outer || outer->GetPointCount() != count) state.SkipWithError("a section gave lane 4 no point");
        benchmark::DoNotOptimize(book.GetRlaneCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
    KxCoreServices::Install(previous);
}
BENCHMARK(BM_SurfaceFromSections)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
