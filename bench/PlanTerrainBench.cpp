// The terrain kinds of site plans on models of 10^5 and 10^6 random points over a 10 km square, planned at
// 1 : 10000: the contours builder at 20 heights (every fifth an index contour with spaced labels, the others with
// a single label; BM_ContoursBuilder) against the model's GetContourLines of the same heights alone
// (BM_ModelContourLines); the height-steps builder at automatic steps of 0.5 m (BM_StepsBuilder) against the model's
// height-step batches alone (BM_ModelStepAreas); the shading builder (BM_ShadingBuilder) against the model's shading
// batches alone (BM_ModelShading). Surface without smoothing (PAR1 1, PAR2 0). Each run starts on an empty sheet
// made outside the timing.
//
// Goals: each builder at most 1.3x its model calls alone, each of the six at most 12x from 10^5 to 10^6 points.
// Before timing, each builder must write one polyline per traced line and one area per area of the model's batches;
// the digest of each sheet (every record's bytes in list order, the addresses in it by the names of what they point
// at) is printed, so that two builds can be shown to write the same sheet.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawDesc.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxPattern.h"
#include "plangen/KxPlanBuild.h"
#include "plangen/KxPlanContoursBuilder.h"
#include "plangen/KxPlanGeometry.h"
#include "plangen/KxPlanStepsBuilder.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double kSide = 1e4;
constexpr int kHeights = 20;
constexpr double kForm[8] = {1, 0, 0, 0, 0.00001, 0, 0, 0};

double TerrainGround(double x, double y)
{
    return 100.0 + 2.0 * std::sin(x / 97.0) * std::cos(y / 131.0) + 0.0003 * x;
}

/// The corners of the square and random points inside, triangulated behind the facade, with 20 contour heights
/// over the height range and automatic height steps of 0.5 m.
struct TerrainSurvey
{
    explicit TerrainSurvey(std::int64_t count)
    {
        store.DtmSubset().SetRound(1);
        std::mt19937_64 random(53);
        store.InitFastLoad();
        const auto add = [&](std::int64_t k, double x, double y) {
            const std::string digits = std::to_string(k + 1);
            const std::u16string name(digits.begin(), digits.end());
            store.AddPoint(name.c_str(), x, y, TerrainGround(x, y), 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
        };
        std::int64_t k = 0;
        for (const auto& [x, y] :
             {std::pair{0.0, 0.0}, std::pair{kSide, 0.0}, std::pair{0.0, kSide}, std::pair{kSide, kSide}})
            add(k++, x, y);
        std::uniform_real_distribution<double> inside(0.5, kSide - 0.5);
        for (; k < count; ++k)
            add(k, inside(random), inside(random));
        store.FinishFastLoad(KxFeedback::Silent());
        facade.GetDtmBase()->TriangulateAll(0, KxFeedback::Silent(), 0.0, 0);
        facade.SetGradientViewParams(QStringLiteral("0.500|65535|0|"));
        facade.SetSlopeViewParams(QStringLiteral("16777215|0|"));
        double low = 0.0;
        double high = 0.0;
        facade.GetMinMaxHeight(&low, &high);
        for (int level = 1; level <= kHeights; ++level) {
            heights.push_back(low + (high - low) * level / (kHeights + 1.0));
            categories.push_back(level % 5 == 0 ? 1 : 0);
        }
    }
    KxPointArray store{1000, 0};
    KxDtmFacade facade{&store};
    std::vector<double> heights;
    std::vector<std::uint32_t> categories;
};

TerrainSurvey& Survey(std::int64_t count)
{
    static std::map<std::int64_t, std::unique_ptr<TerrainSurvey>> surveys;
    auto& survey = surveys[count];
    if (!survey) survey = std::make_unique<TerrainSurvey>(count);
    return *survey;
}

/// A plan of the whole square on an empty sheet.
struct TerrainPlan
{
    TerrainPlan()
    {
        const auto params = geometry.SheetParams();
        sheet = std::make_unique<KxDrawSheet>(params[6], params[7], nullptr, kSheetSitePlan, QStringLiteral("Plan"));
        sheet->SetLayers(KxCoreServices::Get().GetLayers());
        sheet->Start(params.data(), 0, 1, 1);
    }
    KxPlanBuild Build()
    {
        return KxPlanBuild{project,   *sheet,   geometry,      geometry.PlanRect(), KxPlanSettings(),
                           pointRows, lineRows, QStringList(), QString(),           KxFeedback::Silent()};
    }
    /// The elements of the type written so far.
    std::int64_t Count(std::uint32_t type) const
    {
        std::int64_t count = 0;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            count += e->nType == type ? 1 : 0;
        return count;
    }
    KxCoorBase project;
    KxPlanGeometry geometry{0.0, 0.0, kSide, kSide, 0.0, 0.0001};
    std::unique_ptr<KxDrawSheet> sheet;
    std::vector<PlanPointType> pointRows;
    std::vector<PlanLineType> lineRows;
};

KxPlanContourParams ContourParams()
{
    KxPlanContourParams params;
    std::copy(std::begin(kForm), std::end(kForm), params.form.begin());
    params.sizes = {0.25, 0.35, 0.0};
    params.spacings = {0.0, 10.0, 0.0};
    return params;
}

int DrawContours(TerrainSurvey& survey, TerrainPlan& plan)
{
    KxPlanBuild build = plan.Build();
    const int drawn =
        KxPlanContoursBuilder(build, survey.facade, ContourParams()).Draw(survey.heights, survey.categories, 0, 100);
    plan.sheet->AddNewPolyLine();
    return drawn;
}

/// The lines of at least two points the model traces at the heights.
std::int64_t ModelContourLines(TerrainSurvey& survey)
{
    std::int64_t lines = 0;
    KxDtm::PlanContours traced;
    for (const double height : survey.heights) {
        const std::int64_t count = survey.facade.GetContourLines(kForm, height, traced, KxFeedback::Silent(), 0, 5);
        for (std::int64_t k = 0, first = 0; k < count; first = traced.ends[std::size_t(k++)])
            lines += traced.ends[std::size_t(k)] > first + 1 ? 1 : 0;
    }
    return lines;
}

int DrawSteps(TerrainSurvey& survey, TerrainPlan& plan)
{
    KxPlanBuild build = plan.Build();
    KxPlanStepsParams params;
    std::copy(std::begin(kForm), std::end(kForm), params.form.begin());
    return KxPlanStepsBuilder(build, survey.facade).DrawSteps(params, 0, 100);
}

int DrawShading(TerrainSurvey& survey, TerrainPlan& plan)
{
    KxPlanBuild build = plan.Build();
    KxPlanShadingParams params;
    std::copy(std::begin(kForm), std::end(kForm), params.form.begin());
    return KxPlanStepsBuilder(build, survey.facade).DrawShading(params, 0, 100);
}

/// The areas of at least three corners in the model's batches of height steps (steps) or of shading.
std::int64_t ModelAreas(TerrainSurvey& survey, bool steps)
{
    const KxRect rect = TerrainPlan().geometry.PlanArea();
    KxDtm::PlanAreas areas;
    std::int64_t count = 0;
    for (int restart = 1;; restart = 0) {
        const std::int64_t batch =
            steps ? survey.facade.GetColorGradientAreas(kForm, rect, 1.0, areas, restart, KxFeedback::Silent(), 0, 100)
                  : survey.facade.GetTriangleShading(kForm, rect, areas, restart, KxFeedback::Silent(), 0, 100);
        if (batch == 0) return count;
        for (std::size_t k = 0, first = 0; k < areas.ends.size(); first = areas.ends[k++])
            count += areas.ends[k] >= first + (steps ? 3 : 1) ? 1 : 0;
    }
}

/// Runs the builder once a repetition on a fresh sheet; the sheet is made and freed outside the timing.
template <typename Draw> void TimeBuilder(benchmark::State& state, Draw draw)
{
    TerrainSurvey& survey = Survey(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto plan = std::make_unique<TerrainPlan>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(draw(survey, *plan));
        state.PauseTiming();
        plan.reset();
        state.ResumeTiming();
    }
}

void BM_ContoursBuilder(benchmark::State& state)
{
    TimeBuilder(state, DrawContours);
}
BENCHMARK(BM_ContoursBuilder)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ModelContourLines(benchmark::State& state)
{
    TerrainSurvey& survey = Survey(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ModelContourLines(survey));
}
BENCHMARK(BM_ModelContourLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StepsBuilder(benchmark::State& state)
{
    TimeBuilder(state, DrawSteps);
}
BENCHMARK(BM_StepsBuilder)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ModelStepAreas(benchmark::State& state)
{
    TerrainSurvey& survey = Survey(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ModelAreas(survey, true));
}
BENCHMARK(BM_ModelStepAreas)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ShadingBuilder(benchmark::State& state)
{
    TimeBuilder(state, DrawShading);
}
BENCHMARK(BM_ShadingBuilder)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ModelShading(benchmark::State& state)
{
    TerrainSurvey& survey = Survey(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ModelAreas(survey, false));
}
BENCHMARK(BM_ModelShading)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

/// SHA-256 over the sheet's records in list order: each record's bytes with its links, layer, line type and an
/// area's pattern (addresses) left out and the names of the layer, the line type and the pattern put beside them.
QByteArray SheetDigest(const KxDrawSheet& sheet)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        QByteArray record(reinterpret_cast<const char*>(e), qsizetype(KxDrawBase::GetElementSize(e)));
        std::memset(record.data(), 0, offsetof(tagDRAWDESC, nType));
        const bool lined = e->nType == kDrawPolyline || e->nType == kDrawArea;
        QString names = e->pLayer ? e->pLayer->GetName() : QString();
        if (lined && e->pResource) names += u'|' + static_cast<const KxLineType*>(e->pResource)->GetName();
        if (!lined) names += u'|' + QString::number(reinterpret_cast<std::uintptr_t>(e->pResource));
        if (e->nType == kDrawArea) {
            const std::size_t at =
                sizeof(tagDRAWDESC) + 8 * std::size_t(KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(e)) + 2);
            const KxPattern* pattern = nullptr;
            std::memcpy(&pattern, record.constData() + at, sizeof(pattern));
            std::memset(record.data() + at, 0, sizeof(pattern));
            names += u'|' + (pattern ? pattern->GetName() : QString());
        }
        digest.addData(record);
        digest.addData(names.toUtf8());
    }
    return digest.result().toHex().left(16);
}

/// Each builder writes what the model hands out: one polyline a traced line, one area a batch area.
bool TerrainAgrees()
{
    TerrainSurvey& survey = Survey(100000);
    const struct
    {
        const char* kind;
        int (*draw)(TerrainSurvey&, TerrainPlan&);
        std::uint32_t type;
        std::int64_t expected;
    } kinds[] = {{"contours", DrawContours, kDrawPolyline, ModelContourLines(survey)},
                 {"height steps", DrawSteps, kDrawArea, ModelAreas(survey, true)},
                 {"shading", DrawShading, kDrawArea, ModelAreas(survey, false)}};
    for (const auto& kind : kinds) {
        TerrainPlan plan;
        const int drawn = kind.draw(survey, plan);
        const std::int64_t written = plan.Count(kind.type);
        std::printf("%s: %lld elements, sheet digest %s\n", kind.kind,
                    static_cast<long long>(plan.sheet->GetElementCount(nullptr, 1)),
                    SheetDigest(*plan.sheet).constData());
        if (drawn != 1 || written != kind.expected || written == 0) {
            std::printf("%s: builder gave %d with %lld elements, the model %lld\n", kind.kind, drawn,
                        static_cast<long long>(written), static_cast<long long>(kind.expected));
            return false;
        }
    }
    return true;
}

class TerrainReporter : public KxBenchReporter
{
    void Summary() override
    {
        const std::pair<const char*, const char*> pairs[] = {{"BM_ContoursBuilder", "BM_ModelContourLines"},
                                                             {"BM_StepsBuilder", "BM_ModelStepAreas"},
                                                             {"BM_ShadingBuilder", "BM_ModelShading"}};
        for (const auto& [builder, model] : pairs) {
            for (const char* size : {"100000", "1000000"})
                PrintRatio((std::string(builder) + " against " + model + ", " + size + " points (at most 1.3)").c_str(),
                           std::string(builder) + "/" + size + "/iterations:1",
                           std::string(model) + "/" + size + "/iterations:1");
            for (const char* name : {builder, model})
                PrintRatio((std::string(name) + ": 10^6 against 10^5 points (at most 12)").c_str(),
                           std::string(name) + "/1000000/iterations:1", std::string(name) + "/100000/iterations:1");
        }
    }
};
} // namespace

int main(int argc, char** argv)
{
    TerrainReporter reporter;
    return KxBenchMain(argc, argv, TerrainAgrees, reporter);
}
