// 10^6 points converted geographic to grid and back by the coordinate reference system (KxDatum) for GK zone 3
// (Bessel) and UTM zone 32 (GRS 80), each beside PROJ's proj_trans_generic with the equivalent tmerc on the same
// points, and the whole change of the GK zone 3 points into UTM zone 32 (DHDN to ETRS89 by the seven parameters)
// beside the PROJ pipeline inverse tmerc, cart, helmert, inverse cart, tmerc. Before timing, both sides are checked
// to agree to 0.1 mm on the first points. The program prints the ratios ours / PROJ (goals: forward and inverse
// ≤ 1.5, the change ≤ 1.2). One KxDatum per thread: the runs are single-threaded.

#include "api/KxDatum.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace
{
// Sizes the test data, the work buffers and the counts handed to PROJ alike, so changing it
// rescales both sides of each ratio together.
constexpr std::size_t kDatumBenchPoints = 1000000;
// PROJ takes and returns angles in radians here, while the points are kept in degrees, as KxDatum
// is given them.
constexpr double kDatumBenchDeg = std::numbers::pi / 180.0;

// One projection written twice, for KxDatum and for PROJ. The two strings have to describe the
// same thing, or PeersAgree stops at the first point that is more than 0.1 mm off.
struct DatumBenchSystem
{
    const char* definition;
    const char* proj;
};

// Scale 1, central meridian 9 and false easting 3500000 stand in both strings; a change to one has
// to be made in the other, and in the first tmerc step of kGk3ToUtm32 as well.
const DatumBenchSystem kGk3 = {
    "DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|9.000000000|3.000000000|"
    "3500000.000|0.000||0.000|0.000|6371000|0.13|",
    "+proj=tmerc +lon_0=9 +k=1 +x_0=3500000 +a=6377397.155 +es=0.006674372175388"};
// Here the shared values are scale 0.9996, meridian 9 and false easting 32500000, so a point on 9
// E gets the easting 32500000, zone number included. They recur in the last step of kGk3ToUtm32.
const DatumBenchSystem kUtm32 = {
    "ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|6.000000000|"
    "32500000.000|0.000||0.000|0.000|6371000|0.13|",
    "+proj=tmerc +lon_0=9 +k=0.9996 +x_0=32500000 +a=6378137.000 +es=0.006694380022428"};

/// GK zone 3 on DHDN into UTM zone 32 on ETRS89: the rotations of the definition above are KxDatum's signs, PROJ's
/// coordinate-frame convention takes them as they stand.
const char* const kGk3ToUtm32 =
    "+proj=pipeline +step +inv +proj=tmerc +lon_0=9 +k=1 +x_0=3500000 +a=6377397.155 +es=0.006674372175388 "
    "+step +proj=cart +a=6377397.155 +es=0.006674372175388 "
    "+step +proj=helmert +x=598.1 +y=73.7 +z=418.2 +rx=-0.202 +ry=-0.045 +rz=2.455 +s=6.7 "
    "+convention=coordinate_frame +exact "
    "+step +inv +proj=cart +a=6378137.000 +es=0.006694380022428 "
    "+step +proj=tmerc +lon_0=9 +k=0.9996 +x_0=32500000 +a=6378137.000 +es=0.006694380022428";

// Four arrays in step: index i is one point, with lon and lat in degrees and east and north in
// metres.
struct DatumBenchPoints
{
    std::vector<double> lon, lat, east, north;
};

/// Deterministic points 7 ... 11 E, 47 ... 55 N and their grid coordinates by PROJ.
DatumBenchPoints MakePoints(PJ* projection)
{
    DatumBenchPoints p;
    // The fixed seed restarts with each call, so both systems get the same longitudes and
    // latitudes and each run of the program measures the same points.
    std::uint64_t state = 4711;
    const auto next = [&state] {
        // The unsigned product wraps modulo 2^64 by design. The shift keeps the upper 53 bits, and
        // dividing by 2^53 gives a value from 0 up to but not including 1.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (std::size_t i = 0; i < kDatumBenchPoints; ++i) {
        // Draws of 0.25 and 0.5 give 8 E, 51 N. The range reaches 2 degrees to either side of the
        // central meridian 9 E that both systems use.
        p.lon.push_back(7.0 + 4.0 * next());
        p.lat.push_back(47.0 + 8.0 * next());
    }
    // proj_trans_generic works in place, so east and north first carry the angles in radians and
    // come back as grid coordinates; lon and lat stay untouched in degrees.
    p.east = p.lon;
    p.north = p.lat;
    for (std::size_t i = 0; i < kDatumBenchPoints; ++i) p.east[i] *= kDatumBenchDeg, p.north[i] *= kDatumBenchDeg;
    proj_trans_generic(projection, PJ_FWD, p.east.data(), sizeof(double), kDatumBenchPoints, p.north.data(),
                       sizeof(double), kDatumBenchPoints, nullptr, 0, 0, nullptr, 0, 0);
    return p;
}

// Each call makes a new PJ that belongs to the caller; it is null if PROJ rejects the string.
PJ* Projection(const DatumBenchSystem& system)
{
    return proj_create(PJ_DEFAULT_CTX, system.proj);
}

// Both sets are made on the first call and kept until the program ends, so later calls cost next
// to nothing.
const DatumBenchPoints& Points(const DatumBenchSystem& system)
{
    static const DatumBenchPoints gk = MakePoints(Projection(kGk3));
    static const DatumBenchPoints utm = MakePoints(Projection(kUtm32));
    // The choice goes by address, not by content: pass kGk3 or kUtm32 itself, since a copy of kGk3
    // would get the UTM points.
    return &system == &kGk3 ? gk : utm;
}

// The outcome of SetDefinition is not looked at here; PeersAgree asks IsValid before the
// definitions are used for timing.
KxDatum MakeDatum(const DatumBenchSystem& system)
{
    KxDatum datum;
    datum.SetDefinition(QString::fromLatin1(system.definition), QString());
    return datum;
}

/// toGeo 0: geographic to grid, 1: grid to geographic, one point after the other as the callers convert.
void OursRun(benchmark::State& state, const DatumBenchSystem& system, int toGeo)
{
    const DatumBenchPoints& p = Points(system);
    const KxDatum datum = MakeDatum(system);
    // Allocated before the loop so that the allocation is not timed.
    std::vector<double> out(2 * kDatumBenchPoints);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kDatumBenchPoints; ++i) {
            // Both arrays are filled whichever way the run goes; toGeo decides which one is the
            // input and which one is read back as the result.
            double grid[3] = {p.east[i], p.north[i], 0.0}, geo[3] = {p.lon[i], p.lat[i], 0.0};
            datum.TerrestrialToGeo(grid, geo, toGeo, 0, nullptr);
            out[2 * i] = toGeo ? geo[0] : grid[0], out[2 * i + 1] = toGeo ? geo[1] : grid[1];
        }
        benchmark::DoNotOptimize(out.data());
    }
}

void ProjRun(benchmark::State& state, const DatumBenchSystem& system, PJ_DIRECTION direction)
{
    const DatumBenchPoints& p = Points(system);
    PJ* projection = Projection(system);
    std::vector<double> x(kDatumBenchPoints), y(kDatumBenchPoints);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kDatumBenchPoints; ++i) {
            // The refill is needed in every iteration, because the call below overwrites x and y
            // with its results and would otherwise convert those again. Forward input is turned
            // into radians (9 degrees become 0.15708), inverse input is already in metres.
            x[i] = direction == PJ_FWD ? p.lon[i] * kDatumBenchDeg : p.east[i];
            y[i] = direction == PJ_FWD ? p.lat[i] * kDatumBenchDeg : p.north[i];
        }
        proj_trans_generic(projection, direction, x.data(), sizeof(double), kDatumBenchPoints, y.data(),
                           sizeof(double), kDatumBenchPoints, nullptr, 0, 0, nullptr, 0, 0);
        benchmark::DoNotOptimize(x.data());
    }
    proj_destroy(projection);
}

/// The GK zone 3 grid points moved into UTM zone 32, one after the other as the store's change moves them.
void BM_Gk3ToUtm32(benchmark::State& state)
{
    const DatumBenchPoints& p = Points(kGk3);
    const KxDatum source = MakeDatum(kGk3), target = MakeDatum(kUtm32);
    // The way depends only on the two systems, so it is determined once, outside the timed loop.
    const int way = source.GetTransWay(target);
    std::vector<double> out(2 * kDatumBenchPoints);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kDatumBenchPoints; ++i) {
            const double in[3] = {p.east[i], p.north[i], 0.0};
            double moved[3] = {};
            source.TransPoint(target, in, moved, way, 0);
            out[2 * i] = moved[0], out[2 * i + 1] = moved[1];
        }
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_ProjGk3ToUtm32(benchmark::State& state)
{
    const DatumBenchPoints& p = Points(kGk3);
    PJ* pipeline = proj_create(PJ_DEFAULT_CTX, kGk3ToUtm32);
    std::vector<double> x(kDatumBenchPoints), y(kDatumBenchPoints), z(kDatumBenchPoints);
    for (auto _ : state) {
        // z has to be reset along with x and y, as the pipeline writes the changed height back
        // into it.
        for (std::size_t i = 0; i < kDatumBenchPoints; ++i) x[i] = p.east[i], y[i] = p.north[i], z[i] = 0.0;
        proj_trans_generic(pipeline, PJ_FWD, x.data(), sizeof(double), kDatumBenchPoints, y.data(), sizeof(double),
                           kDatumBenchPoints, z.data(), sizeof(double), kDatumBenchPoints, nullptr, 0, 0);
        benchmark::DoNotOptimize(x.data());
    }
    proj_destroy(pipeline);
}

// The names of these functions are the names under which the benchmarks are registered, and
// Reporter looks them up as strings; rename both together.
void BM_GkForward(benchmark::State& state) { OursRun(state, kGk3, 0); }
void BM_ProjGkForward(benchmark::State& state) { ProjRun(state, kGk3, PJ_FWD); }
void BM_GkInverse(benchmark::State& state) { OursRun(state, kGk3, 1); }
void BM_ProjGkInverse(benchmark::State& state) { ProjRun(state, kGk3, PJ_INV); }
void BM_UtmForward(benchmark::State& state) { OursRun(state, kUtm32, 0); }
void BM_ProjUtmForward(benchmark::State& state) { ProjRun(state, kUtm32, PJ_FWD); }
void BM_UtmInverse(benchmark::State& state) { OursRun(state, kUtm32, 1); }
void BM_ProjUtmInverse(benchmark::State& state) { ProjRun(state, kUtm32, PJ_INV); }
BENCHMARK(BM_GkForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjGkForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GkInverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjGkInverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UtmForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjUtmForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UtmInverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjUtmInverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gk3ToUtm32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjGk3ToUtm32)->Unit(benchmark::kMillisecond);

bool ChangesAgree()
{
    const DatumBenchPoints& p = Points(kGk3);
    const KxDatum source = MakeDatum(kGk3), target = MakeDatum(kUtm32);
    PJ* pipeline = proj_create(PJ_DEFAULT_CTX, kGk3ToUtm32);
    // A pipeline that could not be made counts as disagreement: the loop is skipped and false
    // returned.
    bool agree = pipeline != nullptr;
    for (std::size_t i = 0; agree && i < 1000; ++i) {
        const double in[3] = {p.east[i], p.north[i], 0.0};
        double moved[3] = {};
        const PJ_COORD peer = proj_trans(pipeline, PJ_FWD, proj_coord(p.east[i], p.north[i], 0.0, 0.0));
        // A failed TransPoint also counts as a difference. The comparison is written with <=, so a
        // distance that is NaN or infinite fails it too.
        agree = source.TransPoint(target, in, moved, source.GetTransWay(target), 0) &&
                std::hypot(moved[0] - peer.xyz.x, moved[1] - peer.xyz.y) <= 1e-4;
        if (!agree)
            std::fprintf(stderr, "the change into UTM zone 32 differs at point %zu: %.4f %.4f, PROJ %.4f %.4f\n", i,
                         moved[0], moved[1], peer.xyz.x, peer.xyz.y);
    }
    proj_destroy(pipeline);
    return agree;
}

bool PeersAgree()
{
    // The loop runs over pointers to the constants because Points tells the systems apart by
    // address.
    for (const DatumBenchSystem* system : {&kGk3, &kUtm32}) {
        const DatumBenchPoints& p = Points(*system);
        const KxDatum datum = MakeDatum(*system);
        if (!datum.IsValid(0)) {
            std::fprintf(stderr, "the definition was refused: %s\n", system->definition);
            return false;
        }
        for (std::size_t i = 0; i < 1000; ++i) {
            double geo[3] = {p.lon[i], p.lat[i], 0.0}, grid[3] = {};
            // The limit is in metres, 0.1 mm in the plane. The reference values are those PROJ
            // computed in MakePoints.
            if (!datum.TerrestrialToGeo(grid, geo, 0, 0, nullptr) ||
                std::hypot(grid[0] - p.east[i], grid[1] - p.north[i]) > 1e-4) {
                std::fprintf(stderr, "grid differs at point %zu\n", i);
                return false;
            }
        }
    }
    // Reached only when both projections match, so a difference reported there comes from the
    // change between the systems rather than from either forward projection.
    return ChangesAgree();
}

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        // KxDatum's run is named first and PROJ's second, in the order of the ratio in the title.
        PrintRatio("GK zone 3 forward / PROJ tmerc", "BM_GkForward", "BM_ProjGkForward");
        PrintRatio("GK zone 3 inverse / PROJ tmerc", "BM_GkInverse", "BM_ProjGkInverse");
        PrintRatio("UTM zone 32 forward / PROJ tmerc", "BM_UtmForward", "BM_ProjUtmForward");
        PrintRatio("UTM zone 32 inverse / PROJ tmerc", "BM_UtmInverse", "BM_ProjUtmInverse");
        PrintRatio("GK zone 3 into UTM zone 32 / PROJ pipeline", "BM_Gk3ToUtm32", "BM_ProjGk3ToUtm32");
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
