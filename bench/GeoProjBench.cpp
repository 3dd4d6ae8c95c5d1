// 10^6 points across Germany shifted through BeTA 2007 (Debian proj-data, the copy in Kx_Geo/tests/data/ntv2)
// forward and back, and moved by the seven parameters of DHDN 2001, each beside PROJ's proj_trans_generic on the
// same points (+proj=hgridshift, +proj=helmert +convention=coordinate_frame +exact). Before timing, both sides are
// checked to agree on the first points. The program prints the ratios ours / PROJ (goal ≤ 1.5) and the bytes a
// loaded sub-grid costs per node.

#include "datumtrans/KxNTv2Grid.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "transform/KxTransformation.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace
{
// Every timed pass runs over this many points, and the output arrays are sized by it; PeersAgree
// looks at the first 1000 only.
constexpr std::size_t kGeoProjPoints = 1000000;
constexpr double kGeoProjDeg = std::numbers::pi / 180.0;

// Parallel arrays: index i is the same point in all five. lon and lat are in degrees, x, y and z
// are the geocentric position in metres at ellipsoidal height 0.
struct GeoProjPoints
{
    std::vector<double> lon, lat, x, y, z;
};

/// Deterministic points inside the grid (6 … 15 E, 47.5 … 55 N) and their geocentric positions.
const GeoProjPoints& Points()
{
    // Built once, on the first call. The benchmarks fetch the reference before their loops, so
    // making the points is not timed.
    static const GeoProjPoints points = [] {
        GeoProjPoints p;
        // A fixed seed gives the same points in every run. The multiplication wraps modulo 2^64 by
        // design; the shift keeps the upper 53 bits, and dividing by 2^53 gives a value from 0 up
        // to but not including 1.
        std::uint64_t state = 12345;
        const auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<double>(state >> 11) / 9007199254740992.0;
        };
        for (std::size_t i = 0; i < kGeoProjPoints; ++i) {
            // lon is drawn before lat, and swapping them would change every point. Draws of 0.5
            // and 0.5 give 10.5 E, 51.25 N.
            const double lon = 6.0 + 9.0 * next(), lat = 47.5 + 7.5 * next();
            p.lon.push_back(lon);
            p.lat.push_back(lat);
            // Radius of curvature in the prime vertical, a / sqrt(1 - e² sin² lat); with no height
            // to add, x and y need nothing more than this radius and the angles.
            const double n = 6377397.155 / std::sqrt(1 - 0.00667437223 * std::pow(std::sin(lat * kGeoProjDeg), 2));
            p.x.push_back(n * std::cos(lat * kGeoProjDeg) * std::cos(lon * kGeoProjDeg));
            p.y.push_back(n * std::cos(lat * kGeoProjDeg) * std::sin(lon * kGeoProjDeg));
            p.z.push_back(n * (1 - 0.00667437223) * std::sin(lat * kGeoProjDeg));
        }
        return p;
    }();
    return points;
}

KxNTv2Grid& Grid()
{
    static KxNTv2Grid grid;
    // Initialising this static makes Open run exactly once, on the first call.
    static const bool opened = grid.Open(QStringLiteral(KX_BENCH_BETA), true) == KxNTv2Grid::Problem::None;
    (void)opened;
    return grid;
}

// The table is loaded again on every call, so callers copy the parameters out before their timing
// loop and keep no reference.
const KxRefSystem& Dhdn()
{
    static KxRefSystems table;
    table.Load();
    return *table.FindByNumber(1);
}

// Gives null when PROJ rejects the definition, which PeersAgree tests. The callers hold the result
// in a static for the rest of the process.
PJ* ProjOperation(const char* definition)
{
    return proj_create(PJ_DEFAULT_CTX, definition);
}

PJ* ProjGrid()
{
    // The path is joined to the definition by literal concatenation, so KX_BENCH_BETA has to be a
    // string literal. It is the same file that Grid() opens.
    static PJ* grid = ProjOperation("+proj=hgridshift +grids=" KX_BENCH_BETA);
    return grid;
}

PJ* ProjHelmert()
{
    // Shifts are in metres, rotations in arc seconds, the scale in ppm. The convention fixes the
    // sign of the rotations: under position_vector the same numbers would turn the other way. The
    // values must match those from Dhdn(), or PeersAgree fails.
    static PJ* helmert = ProjOperation("+proj=helmert +convention=coordinate_frame +exact +x=598.1 +y=73.7 +z=418.2 "
                                       "+rx=-0.202 +ry=-0.045 +rz=2.455 +s=6.7");
    return helmert;
}

void BM_GridForwardBack(benchmark::State& state)
{
    const GeoProjPoints& p = Points();
    KxNTv2Grid& grid = Grid();
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < kGeoProjPoints; ++i) {
            double lon = p.lon[i], lat = p.lat[i];
            grid.ShiftLonLat(lon, lat, true);
            // The way back starts from the shifted position, as the inverse call does in the PROJ
            // benchmark. The sum uses both results so that the calls cannot be optimised away.
            grid.ShiftLonLat(lon, lat, false);
            sum += lon + lat;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GridForwardBack)->Unit(benchmark::kMillisecond);

void BM_ProjGridForwardBack(benchmark::State& state)
{
    const GeoProjPoints& p = Points();
    std::vector<double> lon(kGeoProjPoints), lat(kGeoProjPoints);
    for (auto _ : state) {
        // PROJ overwrites its input, so the arrays are refilled in radians for each iteration;
        // this refill is part of the measured time.
        for (std::size_t i = 0; i < kGeoProjPoints; ++i) {
            lon[i] = p.lon[i] * kGeoProjDeg;
            lat[i] = p.lat[i] * kGeoProjDeg;
        }
        // Strides are in bytes. The null arrays with count 0 stand for height and time, which PROJ
        // then takes as 0.
        proj_trans_generic(ProjGrid(), PJ_FWD, lon.data(), sizeof(double), kGeoProjPoints, lat.data(), sizeof(double),
                           kGeoProjPoints, nullptr, 0, 0, nullptr, 0, 0);
        proj_trans_generic(ProjGrid(), PJ_INV, lon.data(), sizeof(double), kGeoProjPoints, lat.data(), sizeof(double),
                           kGeoProjPoints, nullptr, 0, 0, nullptr, 0, 0);
        benchmark::DoNotOptimize(lon.data());
    }
}
BENCHMARK(BM_ProjGridForwardBack)->Unit(benchmark::kMillisecond);

void BM_SevenParameters(benchmark::State& state)
{
    const GeoProjPoints& p = Points();
    double params[12];
    Dhdn().GetTransformationParams(params);
    KxTransformation transformation;
    transformation.SetParams(params, 12);
    // Three doubles per point, allocated outside the timing: point 2 fills elements 6 to 8.
    std::vector<double> out(3 * kGeoProjPoints);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kGeoProjPoints; ++i)
            transformation.TransPoint(p.x[i], p.y[i], p.z[i], &out[3 * i], 7);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SevenParameters)->Unit(benchmark::kMillisecond);

void BM_ProjHelmert(benchmark::State& state)
{
    const GeoProjPoints& p = Points();
    std::vector<double> x(kGeoProjPoints), y(kGeoProjPoints), z(kGeoProjPoints);
    for (auto _ : state) {
        // The transformation works in place, so each iteration starts from fresh copies. The sizes
        // are equal, so the assignments reuse the memory, but the copying is timed.
        x = p.x;
        y = p.y;
        z = p.z;
        proj_trans_generic(ProjHelmert(), PJ_FWD, x.data(), sizeof(double), kGeoProjPoints, y.data(), sizeof(double),
                           kGeoProjPoints, z.data(), sizeof(double), kGeoProjPoints, nullptr, 0, 0);
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_ProjHelmert)->Unit(benchmark::kMillisecond);

// Compares both sides point by point and stops at the first difference. The tolerances are alike
// on the ground: 1e-9 degrees of latitude is about 0.1 mm, as is 1e-4 m.
bool PeersAgree()
{
    const GeoProjPoints& p = Points();
    if (!ProjGrid() || !ProjHelmert()) {
        std::fprintf(stderr, "PROJ could not make the operations\n");
        return false;
    }
    double params[12];
    Dhdn().GetTransformationParams(params);
    KxTransformation transformation;
    transformation.SetParams(params, 12);
    for (std::size_t i = 0; i < 1000; ++i) {
        double lon = p.lon[i], lat = p.lat[i];
        if (!Grid().ShiftLonLat(lon, lat, true))
            return false;
        // PROJ takes and returns radians here, while ShiftLonLat works in degrees, hence the
        // conversion before the call and again in the comparison.
        PJ_COORD c = proj_coord(p.lon[i] * kGeoProjDeg, p.lat[i] * kGeoProjDeg, 0, 0);
        c = proj_trans(ProjGrid(), PJ_FWD, c);
        if (std::fabs(lon - c.lp.lam / kGeoProjDeg) > 1e-9 || std::fabs(lat - c.lp.phi / kGeoProjDeg) > 1e-9) {
            std::fprintf(stderr, "grid shift differs at point %zu\n", i);
            return false;
        }
        double out[3];
        transformation.TransPoint(p.x[i], p.y[i], p.z[i], out, 7);
        PJ_COORD g = proj_trans(ProjHelmert(), PJ_FWD, proj_coord(p.x[i], p.y[i], p.z[i], 0));
        if (std::fabs(out[0] - g.xyz.x) > 1e-4 || std::fabs(out[1] - g.xyz.y) > 1e-4 || std::fabs(out[2] - g.xyz.z) > 1e-4) {
            std::fprintf(stderr, "seven parameters differ at point %zu\n", i);
            return false;
        }
    }
    return true;
}

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        // The names must equal the registered benchmark names, which are the function names, so
        // renaming a function means changing its string here.
        PrintRatio("grid shift forward and back / PROJ hgridshift", "BM_GridForwardBack", "BM_ProjGridForwardBack");
        PrintRatio("seven parameters / PROJ helmert", "BM_SevenParameters", "BM_ProjHelmert");
        // Only the first sub-grid is measured. Capacity counts reserved but unused memory too:
        // four doubles held per node would print 32.0.
        const KxNTv2Grid::SubGrid& g = Grid().GetSubGrids().front();
        std::printf("loaded sub-grid: %.1f bytes per node\n",
                    static_cast<double>(g.nodes.capacity() * sizeof(double)) / static_cast<double>(g.count));
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
