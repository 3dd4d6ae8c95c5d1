// Reading all points of a project of 10^6 points through the project database: the nearest visible point from a
// start (a walk over the whole store in store order, passing over points of hidden object types) and the test
// for hidden points. 10 object types, one of them hidden; points on a random 10 km square.
//
// Peers: the same walks over contiguous arrays of east, north and presentation entry with a visibility table
// (BM_NearestPeer, BM_InvisiblePeer), the lower bound of any walk over the points; and, for the hidden-point test,
// the bare walk over the store's user slot 0 (BM_InvisibleStoreWalk), which reads every point record as the
// database must. Before timing both nearest-point walks must find the same point for a set of positions. The
// program prints the ratios of the times (goals: nearest walk below 4 against the arrays, hidden-point test below
// 1.5 against the bare store walk; against the arrays it is bound by the size of the point records).

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kAccessPoints = 1000000;
constexpr int kAccessTypes = 10;

struct AccessBenchData
{
    AccessBenchData()
    {
        std::mt19937_64 random(4711);
        std::uniform_real_distribution<double> place(0.0, 10000.0);
        KxPointArray* store = project.GetPointArray();
        std::vector<tag_OBJINFO> infos(kAccessTypes);
        std::vector<std::int64_t> entries(kAccessTypes);
        for (int t = 0; t < kAccessTypes; ++t) {
            infos[t].pObjType =
                KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("BENCH%1").arg(t), 1, 0);
            entries[t] = project.GetObjTypeIndex(&infos[t]);
            project.SetObjTypeVisibility(entries[t], t != 3);
        }
        visible.resize(project.GetObjTypeCount(), 0);
        for (std::size_t e = 0; e < visible.size(); ++e)
            visible[e] = project.GetObjTypeVisibility(static_cast<std::int64_t>(e)) == 1;
        project.LockView(1);
        store->InitFastLoad();
        char16_t name[17] = {};
        for (int i = 0; i < kAccessPoints; ++i) {
            const int t = i % kAccessTypes;
            StrSet(name, 16, u'#');
            SetInt(i + 1, name, 0, 16);
            const double x = place(random);
            const double y = place(random);
            std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(entries[t]), 0, 0, 0, 0, 0};
            store->AddPoint(name, x, y, 0.0, 3, &infos[t], userSlots);
            xs.push_back(x);
            ys.push_back(y);
            entryOf.push_back(static_cast<int>(entries[t]));
        }
        store->FinishFastLoad(KxFeedback::Silent());
        project.LockView(0);
    }

    KxCoorBase project;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<int> entryOf;
    std::vector<char> visible;
};

AccessBenchData& AccessData()
{
    static AccessBenchData data;
    return data;
}

std::int64_t AccessNearestPeer(const AccessBenchData& data, double x, double y)
{
    std::int64_t found = -1;
    double best = 1e20;
    for (std::size_t i = 0; i < data.xs.size(); ++i) {
        if (!data.visible[static_cast<std::size_t>(data.entryOf[i])])
            continue;
        const double d = std::hypot(data.xs[i] - x, data.ys[i] - y);
        if (d < best) {
            best = d;
            found = static_cast<std::int64_t>(i);
        }
    }
    return found;
}

bool AccessAgree()
{
    AccessBenchData& data = AccessData();
    const double probes[][2] = {{0.0, 0.0}, {5000.0, 5000.0}, {9999.0, 1.0}, {1234.5, 8765.4}};
    for (const auto& p : probes) {
        double distance = 0.0;
        const std::int64_t ours = data.project.GetNearestPoint(p[0], p[1], &distance, -1, 0.0);
        const std::int64_t peer = AccessNearestPeer(data, p[0], p[1]);
        if (ours != peer) {
            std::fprintf(stderr, "the nearest points differ at (%g, %g): %lld, peer %lld\n", p[0], p[1],
                         static_cast<long long>(ours), static_cast<long long>(peer));
            return false;
        }
    }
    std::printf("%lld points, %d object types (one hidden)\n", static_cast<long long>(data.project.GetPointCount()),
                kAccessTypes);
    return true;
}

void BM_NearestWalk(benchmark::State& state)
{
    AccessBenchData& data = AccessData();
    double distance = 0.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(data.project.GetNearestPoint(4321.0, 1234.0, &distance, -1, 0.0));
}
BENCHMARK(BM_NearestWalk)->Unit(benchmark::kMillisecond);

void BM_NearestPeer(benchmark::State& state)
{
    AccessBenchData& data = AccessData();
    for (auto _ : state)
        benchmark::DoNotOptimize(AccessNearestPeer(data, 4321.0, 1234.0));
}
BENCHMARK(BM_NearestPeer)->Unit(benchmark::kMillisecond);

void BM_Invisible(benchmark::State& state)
{
    // Every point of the hidden type is passed over only at the end: the visible types come first per check.
    AccessBenchData& data = AccessData();
    data.project.SetObjTypeVisibility(data.entryOf[3], 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(data.project.HasInvisiblePoints());
    data.project.SetObjTypeVisibility(data.entryOf[3], 0);
}
BENCHMARK(BM_Invisible)->Unit(benchmark::kMillisecond);

void BM_InvisiblePeer(benchmark::State& state)
{
    AccessBenchData& data = AccessData();
    for (auto _ : state) {
        int any = 0;
        for (int entry : data.entryOf)
            any |= data.visible[static_cast<std::size_t>(entry)] ? 0 : 2;
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_InvisiblePeer)->Unit(benchmark::kMillisecond);

void BM_InvisibleStoreWalk(benchmark::State& state)
{
    AccessBenchData& data = AccessData();
    const KxPointArray* store = data.project.GetPointArray();
    const std::int64_t count = store->GetCount();
    for (auto _ : state) {
        int any = 0;
        for (std::int64_t i = 0; i < count; ++i)
            any |= data.visible[static_cast<std::size_t>(store->GetUserData(i, 0))] ? 0 : 2;
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_InvisibleStoreWalk)->Unit(benchmark::kMillisecond);

class AccessReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("nearest visible point, database walk / arrays (goal < 4)", "BM_NearestWalk", "BM_NearestPeer");
        PrintRatio("hidden-point test, database / arrays", "BM_Invisible", "BM_InvisiblePeer");
        PrintRatio("hidden-point test, database / bare store walk (goal < 1.5)", "BM_Invisible",
                   "BM_InvisibleStoreWalk");
    }
};
} // namespace

int main(int argc, char** argv)
{
    AccessReporter reporter;
    return KxBenchMain(argc, argv, AccessAgree, reporter);
}
