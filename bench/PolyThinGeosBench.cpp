// Douglas-Peucker thinning of one line of 10^6 vertices (a random walk of steps up to a metre, as a long field
// line) at the tolerances 0.05 m and 1 m, beside GEOS's GEOSSimplify_r of the same line (Debian libgeos-dev).
// Before timing, both sides are checked to keep the same vertices. The program prints the ratios ours / GEOS
// (goal ≤ 2).

#include "polytasks/KxLineThinning.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
// Builds one random walk on first use and feeds it to both simplifiers, as a point vector for
// KxLineThinning and as a GEOS line string made from that vector. The check, the two timed cases
// and the summary all work on this shared input, so neither side may alter it. A case's integer
// argument is its tolerance in hundredths of a metre, and it also becomes part of the name under
// which the summary looks up the time.
constexpr std::size_t kThinVertices = 1000000;

const std::vector<KxPoint>& Walk()
{
    static const std::vector<KxPoint> walk = [] {
        std::vector<KxPoint> points;
        points.reserve(kThinVertices);
        std::uint64_t state = 20261230;
        // The unsigned product wraps modulo 2^64, which is well defined, and the fixed start value
        // gives the same walk in every run. The shift leaves 53 bits, which a double holds
        // exactly; divided by 2^52 and less 1 they give a step in [-1, 1).
        const auto step = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<double>(state >> 11) / 4503599627370496.0 - 1.0;
        };
        double x = 500000.0, y = 5500000.0;
        for (std::size_t i = 0; i < kThinVertices; ++i) {
            points.emplace_back(x, y);
            x += step();
            y += step();
        }
        return points;
    }();
    return walk;
}

GEOSContextHandle_t Geos()
{
    static const GEOSContextHandle_t context = GEOS_init_r();
    return context;
}

GEOSGeometry* GeosLine()
{
    static GEOSGeometry* const line = [] {
        const std::vector<KxPoint>& walk = Walk();
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(Geos(), static_cast<unsigned>(walk.size()), 2);
        for (std::size_t i = 0; i < walk.size(); ++i)
            GEOSCoordSeq_setXY_r(Geos(), sequence, static_cast<unsigned>(i), walk[i].x, walk[i].y);
        // The line string takes ownership of the sequence, so the sequence must not be destroyed
        // here.
        return GEOSGeom_createLineString_r(Geos(), sequence);
    }();
    return line;
}

// Argument 5 gives 0.05 and 100 gives 1.0, the same tolerances that PeersAgree checks.
double Tolerance(const benchmark::State& state)
{
    return static_cast<double>(state.range(0)) / 100.0;
}

void BM_KxThin(benchmark::State& state)
{
    // Fetched before the loop, so that building the walk is never timed.
    const std::vector<KxPoint>& walk = Walk();
    std::vector<bool> keep;
    std::int64_t kept = 0;
    for (auto _ : state) {
        kept = KxLineThinning::Thin(walk, Tolerance(state), keep);
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_KxThin)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_GeosSimplify(benchmark::State& state)
{
    GEOSGeometry* line = GeosLine();
    int kept = 0;
    for (auto _ : state) {
        GEOSGeometry* simplified = GEOSSimplify_r(Geos(), line, Tolerance(state));
        kept = GEOSGetNumCoordinates_r(Geos(), simplified);
        // Each pass frees its own result, so the measured time includes this release; the count
        // has to be read before it.
        GEOSGeom_destroy_r(Geos(), simplified);
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_GeosSimplify)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

/// Both keep the same vertices of the whole line at each tolerance.
bool PeersAgree()
{
    const std::vector<KxPoint>& walk = Walk();
    for (const double tolerance : {0.05, 1.0}) {
        std::vector<bool> keep;
        KxLineThinning::Thin(walk, tolerance, keep);
        GEOSGeometry* simplified = GEOSSimplify_r(Geos(), GeosLine(), tolerance);
        // The sequence still belongs to the simplified geometry and is valid only until that is
        // destroyed below.
        const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(Geos(), simplified);
        unsigned size = 0;
        GEOSCoordSeq_getSize_r(Geos(), sequence, &size);
        unsigned next = 0;
        bool same = true;
        for (std::size_t i = 0; i < walk.size() && same; ++i) {
            if (!keep[i]) continue;
            double x = 0.0, y = 0.0;
            // Exact comparison works because Douglas-Peucker picks input vertices and computes no
            // new coordinates. The size test comes first, so next never runs past the end when
            // GEOS kept fewer vertices.
            same = next < size && GEOSCoordSeq_getXY_r(Geos(), sequence, next++, &x, &y) && x == walk[i].x &&
                   y == walk[i].y;
        }
        // Catches the opposite case: vertices left over that GEOS kept and Thin did not.
        same = same && next == size;
        GEOSGeom_destroy_r(Geos(), simplified);
        if (!same) {
            std::fprintf(stderr, "the kept vertices differ from GEOS at tolerance %g\n", tolerance);
            return false;
        }
    }
    return true;
}

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        // The names must match the registered functions and arguments, so a changed Arg needs a
        // change here too.
        PrintRatio("thinning 10^6 vertices at 0.05 m / GEOS simplify", "BM_KxThin/5", "BM_GeosSimplify/5");
        PrintRatio("thinning 10^6 vertices at 1 m / GEOS simplify", "BM_KxThin/100", "BM_GeosSimplify/100");
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
