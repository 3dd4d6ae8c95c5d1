// Polygon selection of the points of a project of 10^6 points spread over 2000 x 2000 m, with a star polygon over
// the middle that holds about a sixth of them: 24 points (48 edges, drawn by hand) or 250 points (500 edges, a
// parcel outline taken as polygon).
//
// KxCoorBase::SelectPoints runs the crossing count with its boundary tolerance over the edges that reach the x of
// each point (BM_SelectPoints). Peer: the plain crossing-number test of every point in the polygon's box against
// all edges, setting the selection slot as it goes (BM_SelectPerPoint). Before timing, both must select the same
// points. The program prints the ratios of the times (goal: below 1).

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

namespace
{
constexpr int kSelectionBenchPoints = 1000000;
/// The boundary band (m) is kept so narrow that no point falls into it, where the peer has no boundary test.
constexpr double kSelectionBenchTolerance = 1e-7;

struct SelectionBenchData
{
    SelectionBenchData()
    {
        KxPointArray* points = base.GetPointArray();
        tag_OBJINFO info;
        info.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("MAUER"), 1, 0);
        const std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(base.GetObjTypeIndex(info.pObjType, 1))};
        std::mt19937_64 random(1136);
        std::uniform_real_distribution<double> place(0.0, 2000.0);
        points->InitFastLoad();
        for (int i = 0; i < kSelectionBenchPoints; ++i) {
            const QString name = QString::number(i + 1).rightJustified(16, u' ');
            points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), place(random), place(random), 0.0, 3,
                             &info, userSlots);
        }
        KxSilentFeedback quiet;
        points->FinishFastLoad(quiet);
        base.LockView(0);
    }

    static std::vector<KxPoint> Star(int starPoints)
    {
        std::vector<KxPoint> star;
        for (int i = 0; i < 2 * starPoints; ++i) {
            const double angle = 0.05 + i * std::numbers::pi / starPoints;
            const double r = i % 2 ? 350.0 : 650.0;
            star.emplace_back(1000.0 + r * std::cos(angle), 1000.0 + r * std::sin(angle));
        }
        return star;
    }

    KxCoorBase base;
};

SelectionBenchData& SelectionData()
{
    static SelectionBenchData data;
    return data;
}

/// Crossing-number test of every point in the polygon's box against all edges; the number selected.
std::int64_t SelectPerPoint(KxCoorBase& base, const std::vector<KxPoint>& polygon)
{
    KxRect box;
    for (const KxPoint& p : polygon)
        box.AddPoint(p, box.IsRectEmpty());
    KxPointArray* points = base.GetPointArray();
    std::int64_t count = 0;
    const std::int64_t n = points->GetCount();
    const std::size_t m = polygon.size();
    for (std::int64_t i = 0; i < n; ++i) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        points->GetPoint(i, &x, &y, &z);
        if (!box.PtInRect(x, y)) continue;
        bool inside = false;
        for (std::size_t k = 0, j = m - 1; k < m; j = k++) {
            const KxPoint& a = polygon[k];
            const KxPoint& b = polygon[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        if (inside) {
            points->SetUserData(i, 1, 1);
            ++count;
        }
    }
    return count;
}

bool SelectionAgree(int starPoints)
{
    SelectionBenchData& data = SelectionData();
    const std::vector<KxPoint> star = SelectionBenchData::Star(starPoints);
    KxSilentFeedback quiet;
    data.base.ClearPointSel();
    const std::int64_t ours = data.base.SelectPoints(star, kSelectionBenchTolerance, nullptr, 1, quiet);
    std::vector<std::uint64_t> selected(kSelectionBenchPoints);
    KxPointArray* points = data.base.GetPointArray();
    for (std::int64_t i = 0; i < kSelectionBenchPoints; ++i)
        selected[static_cast<std::size_t>(i)] = points->GetUserData(i, 1);
    points->SetUserSlot(0, 1);
    const std::int64_t peer = SelectPerPoint(data.base, star);
    for (std::int64_t i = 0; i < kSelectionBenchPoints; ++i) {
        if (selected[static_cast<std::size_t>(i)] != points->GetUserData(i, 1)) {
            std::fprintf(stderr, "the selections differ at point %lld: %lld selected, %lld per point\n",
                         static_cast<long long>(i), static_cast<long long>(ours), static_cast<long long>(peer));
            return false;
        }
    }
    points->SetUserSlot(0, 1);
    std::printf("%d points; %lld inside the polygon of %d edges\n", kSelectionBenchPoints, static_cast<long long>(ours),
                2 * starPoints);
    return true;
}

void BM_SelectPoints(benchmark::State& state)
{
    SelectionBenchData& data = SelectionData();
    const std::vector<KxPoint> star = SelectionBenchData::Star(static_cast<int>(state.range(0)));
    KxSilentFeedback quiet;
    for (auto _ : state) {
        state.PauseTiming();
        data.base.ClearPointSel();
        state.ResumeTiming();
        benchmark::DoNotOptimize(data.base.SelectPoints(star, kSelectionBenchTolerance, nullptr, 1, quiet));
    }
}
BENCHMARK(BM_SelectPoints)->Arg(24)->Arg(250)->Unit(benchmark::kMillisecond);

void BM_SelectPerPoint(benchmark::State& state)
{
    SelectionBenchData& data = SelectionData();
    const std::vector<KxPoint> star = SelectionBenchData::Star(static_cast<int>(state.range(0)));
    KxPointArray* points = data.base.GetPointArray();
    for (auto _ : state) {
        state.PauseTiming();
        points->SetUserSlot(0, 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(SelectPerPoint(data.base, star));
    }
}
BENCHMARK(BM_SelectPerPoint)->Arg(24)->Arg(250)->Unit(benchmark::kMillisecond);

class SelectionReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("SelectPoints / crossing number per point, 48 edges", "BM_SelectPoints/24", "BM_SelectPerPoint/24");
        PrintRatio("SelectPoints / crossing number per point, 500 edges (goal < 1)", "BM_SelectPoints/250",
                   "BM_SelectPerPoint/250");
    }
};
} // namespace

int main(int argc, char** argv)
{
    SelectionReporter reporter;
    return KxBenchMain(
        argc, argv, [] { return SelectionAgree(24) && SelectionAgree(250); }, reporter);
}
