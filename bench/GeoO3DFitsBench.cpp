// The best fits of the 3D objects' dialogs through measured points with offsets: planes and spheres by the offset
// iteration (kxo3doffsetfits), cylinders through the model's fit with offsets, on 10^5 and 10^6 points. Each is
// set against the model's direct fit of the same arrays plus one pass of GlobalToLocal over them (what computing
// without offsets costs), and grows per tenfold. Before timing, the offset fits are checked to find the surface the
// points were made on. The program prints the ratios and the growths. Like the programs, it makes the suite's heap
// settings (kxw::HeapSettings) first.

#include "objects3d/KxO3DOffsetFits.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/KxO3Dsphere.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace
{
constexpr double kFitsBenchTolerance = 5e-5;

struct FitsBenchData
{
    std::vector<double> x, y, z, offsets, weights;
    KxO3DFitPoints Points() const
    {
        return {x.data(), y.data(), z.data(), offsets.data(), weights.data(), std::int64_t(x.size())};
    }
};

double FitsBenchNext(std::uint64_t& state)
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
}

/// Points 2 cm to 5 cm above the plane z = 30 + 0.1 x - 0.05 y (plan 40 x 20 m), each with its offset.
const FitsBenchData& PlanePoints(std::int64_t count)
{
    static std::map<std::int64_t, FitsBenchData> cache;
    FitsBenchData& d = cache[count];
    if (!d.x.empty()) return d;
    std::uint64_t state = 4711;
    const double n = std::sqrt(1.0 + 0.01 + 0.0025);
    for (std::int64_t i = 0; i < count; ++i) {
        const double u = 40.0 * FitsBenchNext(state), v = 20.0 * FitsBenchNext(state);
        const double offset = 0.02 + 0.03 * FitsBenchNext(state), noise = 0.001 * (FitsBenchNext(state) - 0.5);
        d.x.push_back(1000.0 + u + (offset + noise) * -0.1 / n);
        d.y.push_back(2000.0 + v + (offset + noise) * 0.05 / n);
        d.z.push_back(30.0 + 0.1 * u - 0.05 * v + (offset + noise) / n);
        d.offsets.push_back(offset);
        d.weights.push_back(1.0);
    }
    return d;
}

/// Points on the upper half of a sphere of 0.5 m about (1000, 2000, 30), each its offset outside.
const FitsBenchData& SpherePoints(std::int64_t count)
{
    static std::map<std::int64_t, FitsBenchData> cache;
    FitsBenchData& d = cache[count];
    if (!d.x.empty()) return d;
    std::uint64_t state = 815;
    for (std::int64_t i = 0; i < count; ++i) {
        const double a = 2.0 * M_PI * FitsBenchNext(state), h = FitsBenchNext(state);
        const double r = std::sqrt(1.0 - h * h), offset = 0.05 * FitsBenchNext(state);
        const double radius = 0.5 + offset + 0.001 * (FitsBenchNext(state) - 0.5);
        d.x.push_back(1000.0 + radius * r * std::cos(a));
        d.y.push_back(2000.0 + radius * r * std::sin(a));
        d.z.push_back(30.0 + radius * h);
        d.offsets.push_back(offset);
        d.weights.push_back(1.0);
    }
    return d;
}

/// Points on a vertical cylinder of 0.3 m about (1000, 2000), 3 m high, each its offset outside.
const FitsBenchData& CylinderPoints(std::int64_t count)
{
    static std::map<std::int64_t, FitsBenchData> cache;
    FitsBenchData& d = cache[count];
    if (!d.x.empty()) return d;
    std::uint64_t state = 99;
    for (std::int64_t i = 0; i < count; ++i) {
        const double a = 2.0 * M_PI * FitsBenchNext(state), t = 3.0 * FitsBenchNext(state);
        const double offset = 0.02 * FitsBenchNext(state);
        const double radius = 0.3 + offset + 0.001 * (FitsBenchNext(state) - 0.5);
        d.x.push_back(1000.0 + radius * std::sin(a));
        d.y.push_back(2000.0 + radius * std::cos(a));
        d.z.push_back(30.0 + t);
        d.offsets.push_back(offset);
        d.weights.push_back(1.0);
    }
    return d;
}

/// One pass of the points into the object's frame, as the residual column takes it.
double FitsBenchLocalPass(const KxObject3D& object, const FitsBenchData& d)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < d.x.size(); ++i) {
        double u, v, w;
        object.GlobalToLocal(d.x[i], d.y[i], d.z[i], &u, &v, &w);
        sum += w;
    }
    return sum;
}

void BM_PlaneOffsetFit(benchmark::State& state)
{
    const FitsBenchData& d = PlanePoints(state.range(0));
    for (auto _ : state) {
        auto plane = kxo3doffsetfits::FitPlane(d.Points(), kFitsBenchTolerance);
        benchmark::DoNotOptimize(FitsBenchLocalPass(*plane, d));
    }
}
BENCHMARK(BM_PlaneOffsetFit)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PlaneModelPeer(benchmark::State& state)
{
    const FitsBenchData& d = PlanePoints(state.range(0));
    for (auto _ : state) {
        const KxO3Dplane plane(d.x.data(), d.y.data(), d.z.data(), d.weights.data(), std::int64_t(d.x.size()));
        benchmark::DoNotOptimize(FitsBenchLocalPass(plane, d));
    }
}
BENCHMARK(BM_PlaneModelPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SphereOffsetFit(benchmark::State& state)
{
    const FitsBenchData& d = SpherePoints(state.range(0));
    for (auto _ : state) {
        auto sphere = kxo3doffsetfits::FitSphere(d.Points(), 0.0, kFitsBenchTolerance);
        benchmark::DoNotOptimize(FitsBenchLocalPass(*sphere, d));
    }
}
BENCHMARK(BM_SphereOffsetFit)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SphereModelPeer(benchmark::State& state)
{
    const FitsBenchData& d = SpherePoints(state.range(0));
    for (auto _ : state) {
        const KxO3Dsphere sphere(d.x.data(), d.y.data(), d.z.data(), d.weights.data(), int(d.x.size()), 0.0);
        benchmark::DoNotOptimize(FitsBenchLocalPass(sphere, d));
    }
}
BENCHMARK(BM_SphereModelPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_CylinderOffsetFit(benchmark::State& state)
{
    const FitsBenchData& d = CylinderPoints(state.range(0));
    for (auto _ : state) {
        const KxO3Dcylinder cylinder(d.x.data(), d.y.data(), d.z.data(), d.offsets.data(), d.weights.data(),
                                     std::int64_t(d.x.size()), kFitsBenchTolerance, KxFeedback::Silent());
        benchmark::DoNotOptimize(FitsBenchLocalPass(cylinder, d));
    }
}
BENCHMARK(BM_CylinderOffsetFit)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// The offset fits find the surfaces the points were made on, to a millimetre.
bool FitsBenchFindTheirSurfaces()
{
    const FitsBenchData& p = PlanePoints(100000);
    const auto plane = kxo3doffsetfits::FitPlane(p.Points(), kFitsBenchTolerance);
    double u, v, w;
    if (!plane) return false;
    plane->GlobalToLocal(1000.0, 2000.0, 30.0, &u, &v, &w);
    const auto sphere = kxo3doffsetfits::FitSphere(SpherePoints(100000).Points(), 0.0, kFitsBenchTolerance);
    const bool ok = std::fabs(w) < 1e-3 && sphere && std::fabs(sphere->GetRadius() - 0.5) < 1e-3;
    if (!ok) std::fprintf(stderr, "the offset fits missed their surfaces\n");
    return ok;
}

class FitsBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("plane with offsets / model fit + local pass, 10^5", "BM_PlaneOffsetFit/100000",
                   "BM_PlaneModelPeer/100000");
        PrintRatio("plane with offsets / model fit + local pass, 10^6", "BM_PlaneOffsetFit/1000000",
                   "BM_PlaneModelPeer/1000000");
        PrintRatio("sphere with offsets / model fit + local pass, 10^5", "BM_SphereOffsetFit/100000",
                   "BM_SphereModelPeer/100000");
        PrintRatio("sphere with offsets / model fit + local pass, 10^6", "BM_SphereOffsetFit/1000000",
                   "BM_SphereModelPeer/1000000");
        PrintRatio("plane growth per tenfold", "BM_PlaneOffsetFit/1000000", "BM_PlaneOffsetFit/100000");
        PrintRatio("sphere growth per tenfold", "BM_SphereOffsetFit/1000000", "BM_SphereOffsetFit/100000");
        PrintRatio("cylinder growth per tenfold", "BM_CylinderOffsetFit/1000000", "BM_CylinderOffsetFit/100000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    FitsBenchReporter reporter;
    return KxBenchMain(argc, argv, FitsBenchFindTheirSurfaces, reporter);
}
