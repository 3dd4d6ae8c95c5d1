// Site plans of profiles and vectors. A straight alignment of 50 km with 10^3 and 10^4 cross sections spread over it
// (two points each, 10 m across), drawn at 1 : 1000 with station labels and the density map by the profiles builder
// (BM_CrossProfiles); 10^5 and 10^6 points 10 m apart over a square, each with a displacement vector of 5 mm drawn
// at 1 : 0.05 with head and length label by the vectors builder (BM_Vectors).
//
// Goals: each builder at most 12x from the smaller to the larger size. Before timing, every cross section must give
// its line and label and every vector its line, head and label.

#include "api/KxAxes.h"
#include "api/KxGeo.h"
#include "api/KxPlanAxis.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayers.h"
#include "plangen/KxPlanBuild.h"
#include "plangen/KxPlanGeometry.h"
#include "plangen/KxPlanProfilesBuilder.h"
#include "plangen/KxPlanVectorsBuilder.h"
#include "points/KxPointArray.h"
#include "sheet/KxDensityMap.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr double kLength = 50000.0;

/// One straight alignment from (0, 0) to the east.
class StraightAxis : public KxPlanAxis
{
public:
    QString GetName() const override { return QStringLiteral("A"); }
    int GetMinMaxStation(double* first, double* last, int) const override
    {
        *first = 0.0;
        *last = kLength;
        return 1;
    }
    std::int64_t GetDrawInfoCount() const override { return 0; }
    QString GetDrawInfo(std::int64_t) const override { return QString(); }
    std::vector<double> GetDrawInfoStations(std::int64_t) const override { return {}; }
    // The draw info setters discard what they get, so GetDrawInfoCount stays 0 and a plan drawn
    // repeatedly meets the same axis each time.
    void SetMainDrawInfo(const QString&, const std::vector<double>&) override {}
    void SetDrawInfoStations(std::int64_t, const std::vector<double>&) override {}
    void RemoveAllDrawInfo() override {}
    void AddDrawInfo(const QString&, const std::vector<double>&) override {}
    std::int64_t GetHzElementCount() const override { return 1; }
    int GetHzElement(std::int64_t, Element& element) const override
    {
        element = Element{kStraight, 0.0, kLength, 0.0, 0.0};
        return 1;
    }
    int GetElementExtent(std::int64_t, double, double[4]) const override { return 0; }
    // The axis runs east, so the station is the x coordinate and a positive offset lies to the
    // right, which is south: station 25 with offset 5 gives (25, -5). Outside 0 to kLength the
    // result is -1 and neither point nor tangent is written.
    int GetPosition(double station, double offset, double point[2], double tangent[2]) const override
    {
        if (station < 0.0 || station > kLength) return -1;
        point[0] = station;
        point[1] = -offset;
        tangent[0] = 1.0;
        tangent[1] = 0.0;
        return 0;
    }
    double GetMeanCurvature(double, double) const override { return 0.0; }
    std::int64_t GetVtElementCount() const override { return 0; }
    int GetDrawGradiParams(std::int64_t, double[7]) const override { return 0; }
    int GetApex(std::int64_t, double*, double*) const override { return 0; }
    // The axis has no vertical alignment: 0 comes back and the height is left unwritten.
    int GetElevation(double, double*) const override { return 0; }
    QString FormatGradient(double, double, int, int) const override { return QString(); }
};

class OneAxis : public KxAxes
{
public:
    std::int64_t GetCount() const override { return 1; }
    QString GetName(std::int64_t) const override { return QStringLiteral("A"); }
    // Each call makes a new axis that the caller owns. StraightAxis has no state, so all copies
    // answer alike.
    std::unique_ptr<KxPlanAxis> GetPlanAxis(std::int64_t) override { return std::make_unique<StraightAxis>(); }
    QString FormatStation(double station, int decimals, int) const override
    {
        return QString::number(station, 'f', decimals);
    }
};

class ManyProfiles : public KxProfiles
{
public:
    explicit ManyProfiles(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The half step centres each section in its share of the axis, so no station falls on
            // an end or outside the range GetPosition accepts. With 1000 sections they stand 50 m
            // apart from 25 to 49975, with 10000 they stand 5 m apart from 2.5 to 49997.5.
            const double station = (i + 0.5) * kLength / count;
            auto profile = std::make_unique<KxProfile>(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, station);
            profile->AddPoint(QStringLiteral("L"), -5.0, station, 100.0, nullptr, 7);
            profile->AddPoint(QStringLiteral("R"), 5.0, station, 100.0, nullptr, 7);
            profile->Select(1);
            m_profiles.push_back(std::move(profile));
        }
    }
    std::int64_t GetCount() const override { return std::int64_t(m_profiles.size()); }
    // The profile stays owned by m_profiles, so the pointer is valid only as long as this object.
    // The index is not checked and must lie in 0 to GetCount() - 1.
    KxProfile* GetProfile(std::int64_t index) const override { return m_profiles[std::size_t(index)].get(); }

private:
    std::vector<std::unique_ptr<KxProfile>> m_profiles;
};

/// One vector of 5 mm to the north-east per point.
class PointVectors : public KxGeo
{
public:
    explicit PointVectors(std::int64_t count) : m_count(count) {}
    std::int64_t GetVectorCount() const override { return m_count; }
    // Every index gives the same vector: 3 mm east and 4 mm north make 5 mm in plan.
    std::int64_t GetVector(std::int64_t index, double* east, double* north, double* height,
                           std::uint32_t* flags) const override
    {
        *east = 0.003;
        *north = 0.004;
        *height = 0.001;
        *flags = 7;
        return index;
    }

private:
    std::int64_t m_count;
};

struct Plan
{
    KxCoorBase project;
    KxPlanGeometry geometry;
    std::vector<PlanPointType> pointTypes;
    std::vector<PlanLineType> lineTypes;
};

// The reference stays valid when further sizes are added, because each plan has its own allocation
// that is never replaced.
Plan& ProfilesPlan(int count)
{
    static std::map<int, std::unique_ptr<Plan>> plans;
    // The lookup inserts a null pointer for a new size, and the reference to that slot is what the
    // code below fills.
    auto& plan = plans[count];
    if (plan) return *plan;
    plan = std::make_unique<Plan>();
    plan->project.SetFacade(KxCoorFacadeKind::Axes, std::make_unique<OneAxis>());
    plan->project.SetFacade(KxCoorFacadeKind::Profiles, std::make_unique<ManyProfiles>(count));
    // The rectangle reaches 10 m past both ends of the axis and 100 m to each side, so the section
    // lines, at most 5 m off the axis, lie well inside.
    plan->geometry = KxPlanGeometry{-10.0, -100.0, kLength + 20.0, 200.0, 0.0, 0.001};
    return *plan;
}

Plan& VectorsPlan(int count)
{
    static std::map<int, std::unique_ptr<Plan>> plans;
    auto& plan = plans[count];
    if (plan) return *plan;
    plan = std::make_unique<Plan>();
    // The root need not be whole: 10^5 points give side 316, and the 144 points beyond 316 * 316
    // start one more column at x = 3160. The rectangle below ends at 3180 and still holds it.
    const int side = int(std::lround(std::sqrt(double(count))));
    KxPointArray* store = plan->project.GetPointArray();
    store->InitFastLoad();
    for (int i = 0; i < count; ++i) {
        // The padded name must be a variable of its own, since utf16() points into it while
        // AddPoint reads it.
        const QString name = QString::number(i + 1).rightJustified(KxPointArray::kNameLength, u' ');
        store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), (i / side) * 10.0, (i % side) * 10.0, 100.0,
                        KxPointArray::kPosition | KxPointArray::kHeight, nullptr, nullptr);
    }
    store->FinishFastLoad(KxFeedback::Silent());
    plan->project.SetFacade(KxCoorFacadeKind::Geo, std::make_unique<PointVectors>(count));
    plan->geometry = KxPlanGeometry{-20.0, -20.0, side * 10.0 + 40.0, side * 10.0 + 40.0, 0.0, 0.001};
    return *plan;
}

// The sheet comes back started and still open; the caller draws on it and closes it.
std::unique_ptr<KxDrawSheet> StartSheet(const KxPlanGeometry& geometry)
{
    const auto params = geometry.SheetParams();
    auto sheet = std::make_unique<KxDrawSheet>(params[6], params[7], nullptr, kSheetSitePlan, QStringLiteral("Plan"));
    sheet->SetLayers(KxCoreServices::Get().GetLayers());
    sheet->Start(params.data(), 0, 1, 1);
    return sheet;
}

std::int64_t DrawProfiles(Plan& plan)
{
    auto sheet = StartSheet(plan.geometry);
    KxPlanBuild build{plan.project, *sheet, plan.geometry, plan.geometry.PlanRect(), KxPlanSettings(),
                      plan.pointTypes, plan.lineTypes, QStringList(), QString(), KxFeedback::Silent()};
    KxDensityMap density;
    // The density map takes its area from build.planRect, so the build has to exist first.
    density.Init(build.planRect, 40.0);
    KxPlanProfilesBuilder(build, KxPlanProfilesParams(), QStringLiteral("1")).Draw(0.0, 100.0, &density);
    sheet->Close();
    return sheet->GetElementCount(nullptr, 1);
}

std::int64_t DrawVectors(Plan& plan)
{
    auto sheet = StartSheet(plan.geometry);
    KxPlanBuild build{plan.project, *sheet, plan.geometry, plan.geometry.PlanRect(), KxPlanSettings(),
                      plan.pointTypes, plan.lineTypes, QStringList(), QString(), KxFeedback::Silent()};
    KxPlanArrowsParams params;
    // At 1 : 0.05 a vector of 0.005 m becomes 0.1 m long on paper.
    params.scale = QStringLiteral("0.05");
    KxPlanVectorsBuilder(build, params, nullptr).Draw(0.0, 100.0);
    sheet->Close();
    return sheet->GetElementCount(nullptr, 1);
}

void BM_CrossProfiles(benchmark::State& state)
{
    Plan& plan = ProfilesPlan(int(state.range(0)));
    // Only the plan is made outside the timing. Making, closing and freeing the sheet happens
    // inside DrawProfiles and counts in each iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawProfiles(plan));
}
// The sizes and the iteration count become part of the result name, such as
// BM_CrossProfiles/1000/iterations:2. Summary() spells these names out, so change both together.
BENCHMARK(BM_CrossProfiles)->Arg(1000)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_Vectors(benchmark::State& state)
{
    Plan& plan = VectorsPlan(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawVectors(plan));
}
BENCHMARK(BM_Vectors)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

// The counts are lower bounds, 2000 elements for the sections and 300000 for the vectors, so
// additional elements on a sheet do not fail the check. Only the smaller size of each benchmark is
// drawn here, and its plan is then reused by the timed run.
bool PlanAgrees()
{
    const std::int64_t profiles = DrawProfiles(ProfilesPlan(1000));
    if (profiles < 2 * 1000) {
        std::printf("1000 cross sections gave %lld elements\n", static_cast<long long>(profiles));
        return false;
    }
    const std::int64_t vectors = DrawVectors(VectorsPlan(100000));
    if (vectors < 3 * 100000) {
        std::printf("100000 vectors gave %lld elements\n", static_cast<long long>(vectors));
        return false;
    }
    return true;
}

class ProfilesReporter : public KxBenchReporter
{
    void Summary() override
    {
        // Ten times the input gives a ratio of 10 if the time grows linearly and 100 if it grows
        // with the square, so 12 leaves a little room above linear.
        PrintRatio("profiles builder 10^4 / 10^3 cross sections (goal <= 12)", "BM_CrossProfiles/10000/iterations:2",
                   "BM_CrossProfiles/1000/iterations:2");
        PrintRatio("vectors builder 10^6 / 10^5 vectors (goal <= 12)", "BM_Vectors/1000000/iterations:2",
                   "BM_Vectors/100000/iterations:2");
    }
};
} // namespace

int main(int argc, char** argv)
{
    ProfilesReporter reporter;
    return KxBenchMain(argc, argv, PlanAgrees, reporter);
}
