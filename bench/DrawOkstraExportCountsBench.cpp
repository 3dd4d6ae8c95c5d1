// The counts the OKSTRA plan export dialog makes when it opens, on a sheet of 10^5 and 10^6 elements (symbols,
// polylines and texts on twenty layers): the four kinds, the symbols per layer and the slope hatchings. Against the
// same six element counts of the drawing run alone on the same sheet the dialog may take at most 1.2x; the program
// prints the ratios.

#include "KxDrawRegisterResources.h"
#include "drawing/KxDrawBase.h"
#include "imex/ui/KxOkstraSavePlanDialog.h"
#include "objects/KxLayer.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr int kOkstraCountsLayers = 20;

/// A sheet of `count` elements, a third each symbols, two-point polylines and texts, on twenty layers.
struct KxOkstraCountsSheet
{
    explicit KxOkstraCountsSheet(int count)
    {
        for (int k = 0; k < kOkstraCountsLayers; ++k)
            layers.push_back(std::make_unique<KxLayer>(QStringLiteral("L%1").arg(k), KxLayer::kPlain));
        for (int i = 0; i < count; ++i) {
            const unsigned type = i % 3 == 0 ? kDrawSymbol : i % 3 == 1 ? kDrawPolyline : kDrawText;
            tagDRAWDESC* e = KxDrawBase::AllocElement(type, type == kDrawPolyline ? 2 : 0);
            if (type == kDrawPolyline) KxDrawBase::SetVertexCount(e, 2);
            e->pLayer = layers[std::size_t(i % kOkstraCountsLayers)].get();
            sheet.AddElement(e, 0);
        }
    }
    std::vector<std::unique_ptr<KxLayer>> layers;
    KxDrawSheet sheet{20000000.0, 2000.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
};

std::int64_t CountAlone(const KxDrawSheet& sheet)
{
    std::int64_t keys = 0;
    std::map<QString, std::int64_t> counts;
    for (unsigned type : {2u, 1u, 4u, 3u, 2u, 7u}) keys += sheet.GetElementCount(type, counts, 0, 1);
    return keys;
}

void BM_ExportDialogCounts(benchmark::State& state)
{
    KxOkstraCountsSheet data(int(state.range(0)));
    KxRecordingFeedback feedback;
    KxOkstraSavePlanDialog dialog(QStringLiteral("plan.xml"), &data.sheet, feedback);
    for (auto _ : state) {
        dialog.CountAll();
        benchmark::DoNotOptimize(dialog.GetCounts(0).size());
    }
}

void BM_ExportCountsPeerAlone(benchmark::State& state)
{
    KxOkstraCountsSheet data(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CountAlone(data.sheet));
}

BENCHMARK(BM_ExportDialogCounts)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCountsPeerAlone)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

class KxOkstraCountsReporter : public KxBenchReporter
{
protected:
    void Summary() override
    {
        PrintRatio("dialog / counts alone, 10^5 (goal: at most 1.2)", "BM_ExportDialogCounts/100000",
                   "BM_ExportCountsPeerAlone/100000");
        PrintRatio("dialog / counts alone, 10^6 (goal: at most 1.2)", "BM_ExportDialogCounts/1000000",
                   "BM_ExportCountsPeerAlone/1000000");
    }
};

/// The dialog counts what the drawing counts: a third of 30 elements each, per layer.
bool CountsAgree()
{
    KxOkstraCountsSheet data(30);
    KxRecordingFeedback feedback;
    KxOkstraSavePlanDialog dialog(QStringLiteral("plan.xml"), &data.sheet, feedback);
    dialog.CountAll();
    std::map<QString, std::int64_t> symbols;
    data.sheet.GetElementCount(kDrawSymbol, symbols, 0, 1);
    const bool ok = dialog.GetCounts(0) == symbols && dialog.GetCounts(4) == symbols && dialog.GetCounts(1).size() == 10
                    && dialog.GetCounts(3).size() == 10 && dialog.GetSlopeCount() == 0;
    if (!ok) std::fprintf(stderr, "the dialog's counts differ from the drawing's\n");
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication app(argc, argv);
    KxDrawRegisterResources();
    KxOkstraCountsReporter reporter;
    return KxBenchMain(argc, argv, CountsAgree, reporter);
}
