// The selection property editor over two plans: gathering the common properties of every selected symbol, and
// applying a new symbol size to all of them (a copy per element that replaces it with undo, one undo group per plan
// under one undo id). The peer of the apply is the sheet's own replacement with undo of the same elements (a copy
// with the new size put in place of each selected element, one undo group per plan). Goals: apply at most 2x the
// peer; gather and apply at most 12x from 10^5 to 10^6 elements. The sheets are built anew before every run (not
// timed).

#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "selection/KxSelEditApply.h"
#include "selection/KxSelEditProperties.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"
#include "app/KxCoreServices.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr std::uint64_t kGroupId = 78;
/// 0.2 cm symbols become 0.5 cm (5 mm x 10000).
constexpr std::int32_t kNewSize = 50000;

tagDRAWDESC* MakeSymbol(double x, KxLayer* layer)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = 1.0;
    d[3] = 0.2;
    d[4] = 30.0;
    e->pLayer = layer;
    e->dwPen = 0x20000000u;
    return e;
}

/// Two plans with `count` selected symbols between them.
struct SymbolPlans
{
    explicit SymbolPlans(int count) : layers(std::make_unique<KxLayers>(0))
    {
        auto own = std::make_unique<KxLayer>(QStringLiteral("SYMBOLE"), 0);
        own->SetVisible(1);
        layer = layers->GetLayer(layers->AddLayer(std::move(own), -1), 0);
        for (KxDrawSheet* sheet : {&a, &b}) {
            sheet->SetLayers(layers.get());
            // The benchmark measures the write, not the question whether a large group shall be undoable.
            sheet->GetUndo(1)->SetGroupSize(0);
        }
        for (int i = 0; i < count; ++i) {
            KxDrawSheet& sheet = i % 2 ? b : a;
            tagDRAWDESC* e = MakeSymbol(double((i * 7919) % 100000) * 0.01, layer);
            sheet.AddElement(e, 0);
            sheet.SelectElement(e);
        }
    }
    std::vector<KxDrawSheet*> Sheets() { return {&a, &b}; }
    std::unique_ptr<KxLayers> layers;
    KxLayer* layer = nullptr;
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet a{2000.0, 2000.0, &data, kSheetSitePlan, QStringLiteral("A")};
    KxDrawSheet b{2000.0, 2000.0, &data, kSheetSitePlan, QStringLiteral("B")};
};

std::int64_t Gather(SymbolPlans& plans)
{
    std::int64_t count = 0;
    const SELPROPS props = KxSelEditProperties::CollectProperties(plans.Sheets(), false, &count);
    return props.symbolSize == 20000 ? count : -1;
}

std::int64_t Apply(SymbolPlans& plans)
{
    KxSelEditRequest request;
    request.manual = KxSelEditProperties::CollectProperties(plans.Sheets(), false, nullptr);
    request.manual.symbolSize = kNewSize;
    request.rows = {6};
    const std::int64_t total = plans.a.GetSelectedCount(nullptr, 0, 0) + plans.b.GetSelectedCount(nullptr, 0, 0);
    return KxSelEditApply(request).Run(plans.Sheets(), kGroupId, total, KxFeedback::Silent(), nullptr, nullptr).changed;
}

/// The peer: every selected symbol replaced by a copy of the new size, one undo group per plan.
std::int64_t SheetEditReplace(SymbolPlans& plans)
{
    std::int64_t written = 0;
    for (KxDrawSheet* sheet : plans.Sheets()) {
        KxDrawUndo* undo = sheet->GetUndo(1);
        undo->StartGroup(sheet->GetSelectedCount(nullptr, 0, 0), kGroupId);
        const std::int64_t n = sheet->GetSelectedCount(nullptr, 0, 0);
        for (std::int64_t i = 0; i < n; ++i) {
            tagDRAWDESC* e = sheet->GetSelectedElement(i);
            tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 1);
            KxDrawDesc::Slots(copy)[3] = kNewSize / 100000.0;
            sheet->EditReplace(sheet->GetPrevOfElement(e), e, copy, 1);
            ++written;
        }
        undo->CloseGroup();
        undo->SetID(0);
    }
    return written;
}

template <std::int64_t (*Run)(SymbolPlans&)> void BM_Plans(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto plans = std::make_unique<SymbolPlans>(int(state.range(0)));
        state.ResumeTiming();
        benchmark::DoNotOptimize(Run(*plans));
        state.PauseTiming();
        plans.reset();
        state.ResumeTiming();
    }
}

void BM_Gather(benchmark::State& state)
{
    BM_Plans<Gather>(state);
}
BENCHMARK(BM_Gather)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_Apply(benchmark::State& state)
{
    BM_Plans<Apply>(state);
}
BENCHMARK(BM_Apply)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_SheetEditReplace(benchmark::State& state)
{
    BM_Plans<SheetEditReplace>(state);
}
BENCHMARK(BM_SheetEditReplace)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

/// Both ways write every symbol and leave the same sizes in the same order.
bool ApplyAgrees()
{
    SymbolPlans ours(1000);
    SymbolPlans peer(1000);
    if (Gather(ours) != 1000 || Apply(ours) != 1000 || SheetEditReplace(peer) != 1000) return false;
    for (auto [x, y] : {std::pair{ours.a.GetElements(), peer.a.GetElements()},
                        std::pair{ours.b.GetElements(), peer.b.GetElements()}}) {
        for (; x && y; x = x->pNext, y = y->pNext)
            if (KxDrawDesc::Slots(x)[3] != KxDrawDesc::Slots(y)[3] ||
                KxDrawDesc::Slots(x)[0] != KxDrawDesc::Slots(y)[0])
                return false;
        if (x || y) return false;
    }
    return true;
}

class SelPropsReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("apply / sheet replacement, 10^5 symbols (goal <= 2)", "BM_Apply/100000/iterations:2",
                   "BM_SheetEditReplace/100000/iterations:2");
        PrintRatio("apply / sheet replacement, 10^6 symbols (goal <= 2)", "BM_Apply/1000000/iterations:2",
                   "BM_SheetEditReplace/1000000/iterations:2");
        PrintRatio("apply 10^6 / 10^5 symbols (goal <= 12)", "BM_Apply/1000000/iterations:2",
                   "BM_Apply/100000/iterations:2");
        PrintRatio("gather 10^6 / 10^5 symbols (goal <= 12)", "BM_Gather/1000000/iterations:2",
                   "BM_Gather/100000/iterations:2");
    }
};
} // namespace

int main(int argc, char** argv)
{
    SelPropsReporter reporter;
    return KxBenchMain(argc, argv, ApplyAgrees, reporter);
}
