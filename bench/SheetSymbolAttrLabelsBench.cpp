// Attribute labels of point symbols: every symbol of a plan gets its name, height and code (the default rows) as
// three texts on layers made from the symbol's layer, written with undo in one group. The peer is the sheet's own
// insertion with undo of as many ready texts behind the last element. Goals: the labels grow linearly, at most 12x
// from 10^5 to 10^6 symbols; their cost beside the peer's is reported. The plans are built anew before every run
// (not timed).

#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "selection/KxSymbolAttrLabels.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"
#include "app/KxCoreServices.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kLabelsPerSymbol = 3;
constexpr int kAttributes = 8;

tagDRAWDESC* MakeSymbol(double x, double y, double z, const QString& text, KxLayer* layer)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, text.size() + 1);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[2] = z;
    d[3] = 0.2;
    std::memcpy(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots), text.utf16(),
                sizeof(char16_t) * std::size_t(text.size() + 1));
    e->pLayer = layer;
    return e;
}

/// One plan with `count` symbols "<i>|123|Eiche" on two layers.
struct SymbolPlan
{
    explicit SymbolPlan(int count) : layers(std::make_unique<KxLayers>(0)), types(std::make_unique<KxObjectTypes>(0))
    {
        for (const QString& name : {QStringLiteral("BAUM"), QStringLiteral("SCHACHT")}) {
            auto own = std::make_unique<KxLayer>(name, 0);
            own->SetVisible(1);
            surveyLayers.push_back(layers->GetLayer(layers->AddLayer(std::move(own), -1), 0));
        }
        types->AddObjectType(types->CreateNewObjectType(QStringLiteral("123")), KxObjectTypes::kTemporary);
        sheet.SetLayers(layers.get());
        // The benchmark measures the write, not the question whether a large group shall be undoable.
        sheet.GetUndo(1)->SetGroupSize(0);
        for (int i = 0; i < count; ++i)
            sheet.AddElement(MakeSymbol(double((i * 7919) % 100000) * 0.01, double(i % 1000) * 0.5, 100.0 + i * 1e-3,
                                        QStringLiteral("%1|123|Eiche").arg(i), surveyLayers[std::size_t(i % 2)]),
                             0);
    }
    std::unique_ptr<KxLayers> layers;
    std::unique_ptr<KxObjectTypes> types;
    std::vector<KxLayer*> surveyLayers;
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet{2000.0, 2000.0, &data, kSheetSitePlan, QStringLiteral("A")};
};

std::int64_t WriteLabels(SymbolPlan& plan)
{
    KxSymbolAttrLabels labels(plan.types.get());
    std::vector<tagATTRPARAM> rows;
    for (const QString& row : KxSymbolAttrLabels::DefaultRows(kAttributes))
        rows.push_back(KxSymbolAttrLabels::ParseParam(row, kAttributes));
    labels.SetParams(rows);
    return labels.WritePlans({&plan.sheet}, false, 0, KxFeedback::Silent());
}

/// The peer: as many copies of one ready text inserted with undo behind the last element, one group.
std::int64_t InsertTexts(SymbolPlan& plan, const std::vector<tagDRAWDESC*>& texts)
{
    KxDrawUndo* undo = plan.sheet.GetUndo(1);
    undo->StartGroup(std::int64_t(texts.size()), 0);
    tagDRAWDESC* before = plan.sheet.GetLastElement();
    for (tagDRAWDESC* e : texts)
        plan.sheet.EditReplace(before, nullptr, e, 1);
    undo->CloseGroup();
    return std::int64_t(texts.size());
}

void BM_SymbolAttrLabels(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto plan = std::make_unique<SymbolPlan>(int(state.range(0)));
        state.ResumeTiming();
        benchmark::DoNotOptimize(WriteLabels(*plan));
        state.PauseTiming();
        plan.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SymbolAttrLabels)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_SheetInsertTexts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto plan = std::make_unique<SymbolPlan>(int(state.range(0)));
        std::vector<tagDRAWDESC*> texts;
        const QString text = QStringLiteral("1001");
        for (std::int64_t i = 0; i < state.range(0) * kLabelsPerSymbol; ++i) {
            tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, text.size());
            std::memcpy(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots), text.utf16(),
                        sizeof(char16_t) * std::size_t(text.size() + 1));
            e->pLayer = plan->surveyLayers[0];
            texts.push_back(e);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(InsertTexts(*plan, texts));
        state.PauseTiming();
        plan.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SheetInsertTexts)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

/// Every symbol gets its three labels, on the three layers made for each of the two symbol layers.
bool LabelsAgree()
{
    SymbolPlan plan(1000);
    const int layersBefore = plan.layers->GetLayerCount(0);
    if (WriteLabels(plan) != 1000 * kLabelsPerSymbol) return false;
    return plan.layers->GetLayerCount(0) == layersBefore + 6;
}

class LabelsReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("attribute labels 10^6 / 10^5 symbols (goal <= 12)", "BM_SymbolAttrLabels/1000000/iterations:2",
                   "BM_SymbolAttrLabels/100000/iterations:2");
        PrintRatio("attribute labels / sheet insertion of the same texts, 10^6 symbols",
                   "BM_SymbolAttrLabels/1000000/iterations:2", "BM_SheetInsertTexts/1000000/iterations:2");
    }
};
} // namespace

int main(int argc, char** argv)
{
    LabelsReporter reporter;
    return KxBenchMain(argc, argv, LabelsAgree, reporter);
}
