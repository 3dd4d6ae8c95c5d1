// Site plans of generated projects. Points with names, heights and codes of three object types (symbols of 3 mm,
// labels of 2 mm, object types distinguished and layer masks on, overwrite protection at 40 % overlap), 10^5 and
// 10^6 of them at 10 m apart over a square, planned at 1 : 1000 by the points builder (BM_PointsBuilder); the peer
// is a plain loop that adds the same symbols and texts at positions computed beforehand, on the layers the
// builder chose, without a density map (BM_PlainPoints). Polylines of four vertices, 10^4 and 10^5 of them, drawn
// by the lines builder (BM_LinesBuilder). A whole run (points and spot heights) over a square grid of points 10 m
// apart whose columns share one easting exactly, 316 x 316 and 1000 x 1000 points (BM_WholeRunGrid): the finish
// compares the elements of each column for duplicates. That duplicate search alone on the drawn sheet of 316 x 316
// and 500 x 500 points (BM_FinishGrid), against the search through the first coordinate alone that compares every
// pair of one column (BM_WindowedFinishGrid, the reference of the cost, not a goal).
//
// Goals: each builder at most 12x from the smaller to the larger size, the points builder at most 3x the plain
// loop, the whole run at most 12x from 10^5 to 10^6 points. Before timing, the plain loop must write as many
// symbols and texts as the builder.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxObjectTypePro.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "plangen/KxPlanBuild.h"
#include "plangen/KxPlanGeometry.h"
#include "plangen/KxPlanLinesBuilder.h"
#include "plangen/KxPlanLinesParams.h"
#include "plangen/KxPlanPointsBuilder.h"
#include "plangen/KxPlanPointsParams.h"
#include "plangen/KxPlanRun.h"
#include "plangen/KxPlanSettings.h"
#include "plangen/KxPlanTypeTables.h"
#include "points/KxPointArray.h"
#include "sheet/KxDensityMap.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kTypes = 3;
constexpr double kSpacing = 10.0;
constexpr double kScale = 0.001;

/// A project of points (and polylines over them) of three object types with symbols of 3 mm.
class PlanBenchProject : public KxCoorBase
{
public:
    /// `points` points 10 m apart over a square, in rows (grid) or shaken by up to 4 m (not grid); `lines`
    /// polylines over the first 4 * lines points.
    PlanBenchProject(int points, int lines, bool grid)
    {
        std::array<tag_OBJINFO, kTypes> infos{};
        std::array<std::uint64_t, kTypes> entries{};
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        for (int t = 0; t < kTypes; ++t) {
            KxObjectType* type = types->GetObjectType(QStringLiteral("PLB%1").arg(t), 1, 1);
            type->SetSymbol(QStringLiteral("5"), 0.3, 0.0);
            type->SetLayer(QStringLiteral("PLB_%1").arg(t));
            infos[size_t(t)].pObjType = type;
            entries[size_t(t)] = std::uint64_t(GetObjTypeIndex(&infos[size_t(t)]));
        }
        side = int(std::lround(std::sqrt(double(points))));
        std::mt19937_64 random(17);
        std::uniform_real_distribution<double> shake(-4.0, 4.0);
        std::uniform_real_distribution<double> height(90.0, 140.0);
        KxPointArray* store = GetPointArray();
        store->InitFastLoad();
        for (int i = 0; i < points; ++i) {
            const double x = (i / side) * kSpacing + (grid ? 0.0 : shake(random));
            const double y = (i % side) * kSpacing + (grid ? 0.0 : shake(random));
            const QString name = QString::number(i + 1).rightJustified(KxPointArray::kNameLength, u' ');
            std::uint64_t userSlots[6] = {entries[size_t(i % kTypes)], 0, 0, 0, 0, 0};
            store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, height(random),
                            KxPointArray::kPosition | KxPointArray::kHeight, &infos[size_t(i % kTypes)], userSlots);
        }
        store->FinishFastLoad(KxFeedback::Silent());
        for (int t = 0; t < kTypes; ++t)
            SetObjTypeVisibility(std::int64_t(entries[size_t(t)]), 1);
        for (int k = 0; k < lines; ++k) {
            auto* line = new KxCoorLine(int(entries[size_t(k % kTypes)]), QStringLiteral("L%1").arg(k), store,
                                        &infos[size_t(k % kTypes)], 0, Services());
            for (int j = 0; j < 4; ++j)
                line->AddPoint(4 * k + j);
            line->EndLine(nullptr, 0, nullptr);
            m_Lines.push_back(line);
        }
        LockView(0);
        geometry = KxPlanGeometry{-20.0, -20.0, side * kSpacing + 40.0, side * kSpacing + 40.0, 0.0, kScale};
    }

    int side = 0;
    KxPlanGeometry geometry;
};

PlanBenchProject& PointsProject(int points)
{
    static std::map<int, std::unique_ptr<PlanBenchProject>> projects;
    auto& project = projects[points];
    if (!project) project = std::make_unique<PlanBenchProject>(points, 0, false);
    return *project;
}

PlanBenchProject& LinesProject(int lines)
{
    static std::map<int, std::unique_ptr<PlanBenchProject>> projects;
    auto& project = projects[lines];
    if (!project) project = std::make_unique<PlanBenchProject>(4 * lines, lines, false);
    return *project;
}

PlanBenchProject& GridProject(int points)
{
    static std::map<int, std::unique_ptr<PlanBenchProject>> projects;
    auto& project = projects[points];
    if (!project) project = std::make_unique<PlanBenchProject>(points, 0, true);
    return *project;
}

KxPlanSettings PointSettings()
{
    KxPlanSettings settings;
    settings.distinguish[KxPlanSettings::Points] = 1;
    settings.useMask[KxPlanSettings::Points] = 1;
    settings.distinguish[KxPlanSettings::Cotes] = 1;
    return settings;
}

KxPlanPointsParams PointParams()
{
    KxPlanPointsParams params;
    params.drawHeight = 1;
    params.drawCode = 1;
    return params;
}

/// A started sheet of the project's plan with the tables of the run.
struct PlanSheet
{
    explicit PlanSheet(PlanBenchProject& project) : project(project)
    {
        const auto params = project.geometry.SheetParams();
        sheet = std::make_unique<KxDrawSheet>(params[6], params[7], nullptr, kSheetSitePlan, QStringLiteral("Plan"));
        sheet->SetLayers(KxCoreServices::Get().GetLayers());
        sheet->Start(params.data(), 0, 1, 1);
        KxPlanTypeTables::CalcPointTypes(pointRows, project, -2, 1.0, 1, 1);
        for (PlanPointType& row : pointRows)
            row.nameSize = row.heightSize = row.codeSize = 2.0;
        lineRows = KxPlanTypeTables::BuildLineTable(project);
    }
    KxPlanBuild Build(const KxPlanSettings& settings)
    {
        return KxPlanBuild{project,  *sheet,        project.geometry, project.geometry.PlanRect(), settings, pointRows,
                           lineRows, QStringList(), QString(),        KxFeedback::Silent()};
    }

    PlanBenchProject& project;
    std::unique_ptr<KxDrawSheet> sheet;
    std::vector<PlanPointType> pointRows;
    std::vector<PlanLineType> lineRows;
};

std::int64_t DrawPoints(PlanSheet& plan)
{
    const KxPlanSettings settings = PointSettings();
    KxPlanBuild build = plan.Build(settings);
    KxDensityMap density;
    density.Init(build.planRect, settings.Overlap());
    KxPlanPointsBuilder(build, PointParams()).Draw(0.0, 100.0, &density);
    return plan.sheet->GetElementCount(nullptr, 1);
}

/// One symbol or text of the plain loop, with everything computed beforehand.
struct PlainElement
{
    bool symbol = false;
    double x = 0.0;
    double y = 0.0;
    double size = 0.0;
    double z = 0.0;
    QString text;
    QString layer;
    std::uint32_t pen = 0;
};

/// The symbols and labels the builder writes, from the same positions, sizes and layers (not timed).
std::vector<PlainElement> PlainElements(PlanSheet& plan)
{
    PlanBenchProject& project = plan.project;
    const KxPlanSettings settings = PointSettings();
    const KxPlanPointsParams params = PointParams();
    KxPlanBuild build = plan.Build(settings);
    std::vector<PlainElement> elements;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i) {
        char16_t name[17] = {};
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        project.GetPoint(i, name, &x, &y, &z, nullptr);
        const KxPoint at = project.geometry.PlanFromWorld(x, y);
        if (!build.planRect.PtInRect(at)) continue;
        int entry = -1;
        KxObjectTypePro* type = project.GetPointObjType(i, &entry);
        const PlanPointType& row = plan.pointRows[size_t(entry)];
        const QString base = type->GetLayerName();
        const std::uint32_t pen = type->GetObjectType()->GetPen();
        const double s = KxPlanTypeTables::PointSymbolSize(row, entry, project, i, QStringList(), kScale) * 0.1;
        const auto offsets = KxPlanPointsBuilder::LabelOffsets(s, 0.2, 0.2, 0.2);
        elements.push_back({true, at.x, at.y, s, z, QStringLiteral("5"),
                            build.Layer(KxPlanSettings::Points, KxPlanSettings::SymbolMask, base), pen});
        const QString texts[3] = {KxPlanPointsBuilder::NameText(QString::fromUtf16(name), params.maxLength),
                                  KxPlanPointsBuilder::HeightText(z, params.decimals, params.heightSign),
                                  type->GetCode()};
        const double dy[3] = {offsets.name, offsets.height, offsets.code};
        const KxPlanSettings::Mask masks[3] = {KxPlanSettings::NameMask, KxPlanSettings::HeightMask,
                                               KxPlanSettings::CodeMask};
        for (int k = 0; k < 3; ++k)
            elements.push_back({false, at.x + offsets.dx, at.y + dy[k], 0.2, z, texts[k],
                                build.Layer(KxPlanSettings::Points, masks[k], base), pen});
    }
    return elements;
}

std::int64_t AddPlain(KxDrawSheet& sheet, const std::vector<PlainElement>& elements)
{
    sheet.SetTextAlign(11);
    for (const PlainElement& e : elements) {
        sheet.SetLayer(e.layer, 0);
        sheet.SetPen(e.pen);
        if (e.symbol)
            sheet.AddSymbol(e.text, e.x, e.y, e.size, 0.0, e.z, nullptr, nullptr);
        else
            sheet.AddText(e.x, e.y, e.size, e.text, 0.0, 0, e.z, 0, 0, nullptr, nullptr, nullptr);
    }
    return sheet.GetElementCount(nullptr, 1);
}

void BM_PointsBuilder(benchmark::State& state)
{
    PlanBenchProject& project = PointsProject(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto plan = std::make_unique<PlanSheet>(project);
        state.ResumeTiming();
        benchmark::DoNotOptimize(DrawPoints(*plan));
        state.PauseTiming();
        plan.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PointsBuilder)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_PlainPoints(benchmark::State& state)
{
    PlanBenchProject& project = PointsProject(int(state.range(0)));
    std::vector<PlainElement> elements;
    {
        PlanSheet layers(project);
        elements = PlainElements(layers);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto plan = std::make_unique<PlanSheet>(project);
        state.ResumeTiming();
        benchmark::DoNotOptimize(AddPlain(*plan->sheet, elements));
        state.PauseTiming();
        plan.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainPoints)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_LinesBuilder(benchmark::State& state)
{
    PlanBenchProject& project = LinesProject(int(state.range(0)));
    KxPlanLinesParams params;
    params.spline = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto plan = std::make_unique<PlanSheet>(project);
        const KxPlanSettings settings = PointSettings();
        KxPlanBuild build = plan->Build(settings);
        state.ResumeTiming();
        benchmark::DoNotOptimize(KxPlanLinesBuilder(build, params).Draw(0.0, 100.0));
        state.PauseTiming();
        plan.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LinesBuilder)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

/// A whole run of points and spot heights into a new plan of a document of its own; the elements drawn.
std::int64_t WholeRun(PlanBenchProject& project, KxDrawDoc& doc)
{
    std::vector<PlanPointType> pointRows;
    KxPlanTypeTables::CalcPointTypes(pointRows, project, -2, 1.0, 1, 1);
    for (PlanPointType& row : pointRows)
        row.nameSize = row.heightSize = row.codeSize = 2.0;
    std::vector<PlanLineType> lineRows = KxPlanTypeTables::BuildLineTable(project);
    KxPlanRun::Request request;
    request.geometry = project.geometry;
    request.name = QStringLiteral("Plan (1 : 1000)");
    request.checks[KxPlanRun::Points] = 1;
    request.checks[KxPlanRun::Cotes] = 1;
    request.settings = PointSettings();
    request.points = PointParams();
    KxPlanRun run(project, doc, pointRows, lineRows, KxFeedback::Silent());
    run.Run(request);
    KxDrawSheet* sheet = run.GetSheetIndex() >= 0 ? doc.GetSheet(run.GetSheetIndex()) : nullptr;
    return sheet ? sheet->GetElementCount(nullptr, 1) : 0;
}

void BM_WholeRunGrid(benchmark::State& state)
{
    PlanBenchProject& project = GridProject(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<KxDrawDoc>(KxCoreServices::Get());
        state.ResumeTiming();
        benchmark::DoNotOptimize(WholeRun(project, *doc));
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeRunGrid)->Arg(316 * 316)->Arg(1000 * 1000)->Iterations(2)->Unit(benchmark::kMillisecond);

/// The sheet of a whole run over the grid project.
struct GridSheet
{
    explicit GridSheet(int points) : project(GridProject(points)) { WholeRun(project, doc); }
    KxDrawBase& Sheet() { return *doc.GetSheet(doc.GetSheetCount(-1) - 1); }
    PlanBenchProject& project;
    KxDrawDoc doc{KxCoreServices::Get()};
};

/// Pairs of equal elements found by comparing every later element within 1e-4 of the first coordinate.
std::int64_t WindowedDuplicates(KxDrawBase& sheet)
{
    std::vector<const tagDRAWDESC*> sorted;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
        sorted.push_back(e);
    std::stable_sort(sorted.begin(), sorted.end(), [](const tagDRAWDESC* a, const tagDRAWDESC* b) {
        return KxDrawDesc::Slots(a)[0] < KxDrawDesc::Slots(b)[0];
    });
    std::int64_t equal = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const double x = KxDrawDesc::Slots(sorted[i])[0];
        for (std::size_t j = i + 1; j < sorted.size() && KxDrawDesc::Slots(sorted[j])[0] <= x + 1e-4; ++j)
            equal += KxDrawBase::IsEqualElement(sorted[i], sorted[j], nullptr, 1e-4);
    }
    return equal;
}

void BM_FinishGrid(benchmark::State& state)
{
    GridSheet grid(int(state.range(0)));
    for (auto _ : state) {
        grid.Sheet().RemoveRedundant(0, nullptr);
        benchmark::DoNotOptimize(grid.Sheet().GetElementCount(nullptr, 1));
    }
}
BENCHMARK(BM_FinishGrid)->Arg(316 * 316)->Arg(500 * 500)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_WindowedFinishGrid(benchmark::State& state)
{
    GridSheet grid(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WindowedDuplicates(grid.Sheet()));
}
BENCHMARK(BM_WindowedFinishGrid)->Arg(316 * 316)->Arg(500 * 500)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The plain loop writes as many symbols and texts as the builder does, and the whole run keeps every symbol and
/// label of the points.
bool PlanAgrees()
{
    PlanBenchProject& project = PointsProject(100000);
    PlanSheet built(project);
    const std::int64_t drawn = DrawPoints(built);
    PlanSheet plain(project);
    const std::int64_t added = AddPlain(*plain.sheet, PlainElements(plain));
    if (drawn != added || drawn != 4 * project.GetPointCount()) {
        std::printf("the builder drew %lld elements, the plain loop %lld\n", static_cast<long long>(drawn),
                    static_cast<long long>(added));
        return false;
    }
    PlanBenchProject& grid = GridProject(316 * 316);
    KxDrawDoc doc{KxCoreServices::Get()};
    const std::int64_t whole = WholeRun(grid, doc);
    // Per point at least a symbol and three labels (and the spot heights), none removed as a duplicate.
    if (whole < 4 * grid.GetPointCount()) {
        std::printf("the whole run kept %lld elements of %lld\n", static_cast<long long>(whole),
                    static_cast<long long>(5 * grid.GetPointCount()));
        return false;
    }
    return true;
}

class PlanReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("points builder 10^6 / 10^5 points (goal <= 12)", "BM_PointsBuilder/1000000/iterations:2",
                   "BM_PointsBuilder/100000/iterations:2");
        PrintRatio("points builder / plain loop, 10^5 points (goal <= 3)", "BM_PointsBuilder/100000/iterations:2",
                   "BM_PlainPoints/100000/iterations:2");
        PrintRatio("points builder / plain loop, 10^6 points (goal <= 3)", "BM_PointsBuilder/1000000/iterations:2",
                   "BM_PlainPoints/1000000/iterations:2");
        PrintRatio("lines builder 10^5 / 10^4 polylines (goal <= 12)", "BM_LinesBuilder/100000/iterations:2",
                   "BM_LinesBuilder/10000/iterations:2");
        PrintRatio("whole run 1000 x 1000 / 316 x 316 grid (goal <= 12)", "BM_WholeRunGrid/1000000/iterations:2",
                   "BM_WholeRunGrid/99856/iterations:2");
        PrintRatio("duplicate search 500 x 500 / 316 x 316 grid (2.5 is linear)", "BM_FinishGrid/250000/iterations:2",
                   "BM_FinishGrid/99856/iterations:2");
        PrintRatio("pairwise search of one column 500 x 500 / 316 x 316 grid",
                   "BM_WindowedFinishGrid/250000/iterations:1", "BM_WindowedFinishGrid/99856/iterations:1");
        PrintRatio("pairwise search / duplicate search, 316 x 316 grid", "BM_WindowedFinishGrid/99856/iterations:1",
                   "BM_FinishGrid/99856/iterations:2");
    }
};
} // namespace

int main(int argc, char** argv)
{
    PlanReporter reporter;
    return KxBenchMain(argc, argv, PlanAgrees, reporter);
}
