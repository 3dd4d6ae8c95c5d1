// 10^5 single-point calls through the point-transformation interface for a road-design host
// (KxProVITransformation::DatumTransformPoint, GK zone 3 on DHDN into UTM zone 32 on ETRS89 by the seven
// parameters, grid to grid) beside PROJ's proj_trans, point by point, on the pipeline inverse tmerc, cart, helmert,
// inverse cart, tmerc. The interface, its folder, both systems and the method are prepared once before timing, as
// PROJ's pipeline is. Before timing both sides are checked to agree to 0.1 mm on the first points. The program
// prints the ratio ours / PROJ (goal ≤ 2).

#include "hosttrans/KxProVITransformation.h"

#include "KxBenchReporter.h"
#include "api/KxDrawRegisterComputationResources.h"
#include "KxGeoRegisterComputationResources.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// HostAgrees reads the first 1000 points without a bounds check of its own, so this count must not
// fall below 1000.
constexpr std::size_t kHostBenchPoints = 100000;

// Translations, scale, rotations, central meridian and false easting stand here and again in
// kHostPipeline. A change to one has to be made in the other, or HostAgrees fails.
const char* const kHostGk3 = "DATUM=Deutschland - DHDN 2001|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|"
                             "1.000000000|9.000000000|3.000000000|3500000.000|0.000||100.000|0.000|6371000|0.13|\r\n";
// All seven datum parameters are zero, so only the source system's shift acts and the pipeline
// needs a single helmert step.
const char* const kHostUtm32 =
    "DATUM=ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
    "6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|\r\n";
/// The same route in PROJ: the rotations of the definition are coordinate-frame rotations.
const char* const kHostPipeline =
    "+proj=pipeline +step +inv +proj=tmerc +lon_0=9 +k=1 +x_0=3500000 +a=6377397.155 +es=0.006674372175388 "
    "+step +proj=cart +a=6377397.155 +es=0.006674372175388 "
    "+step +proj=helmert +x=598.1 +y=73.7 +z=418.2 +rx=-0.202 +ry=-0.045 +rz=2.455 +s=6.7 "
    "+convention=coordinate_frame +exact "
    "+step +inv +proj=cart +a=6378137.000 +es=0.006694380022428 "
    "+step +proj=tmerc +lon_0=9 +k=0.9996 +x_0=32500000 +a=6378137.000 +es=0.006694380022428";

struct HostBenchPoints
{
    // Parallel arrays: index i in all three is one point, in metres.
    std::vector<double> east, north, height;
};

/// Deterministic GK zone 3 points, 3 400 ... 3 620 km east, 5 270 ... 6 070 km north, heights 0 ... 1000 m.
const HostBenchPoints& Points()
{
    static const HostBenchPoints points = [] {
        HostBenchPoints p;
        // The fixed seed and the unsigned arithmetic, which wraps modulo 2^64, give the same
        // points in each run.
        std::uint64_t state = 4711;
        const auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // The shift leaves the upper 53 bits, which a double holds exactly, and the division
            // by 2^53 maps them to 0 up to but not including 1. A state of 2^63 gives 2^52 / 2^53
            // = 0.5, so an east value of 3510000.
            return static_cast<double>(state >> 11) / 9007199254740992.0;
        };
        for (std::size_t i = 0; i < kHostBenchPoints; ++i) {
            p.east.push_back(3400000.0 + 220000.0 * next());
            p.north.push_back(5270000.0 + 800000.0 * next());
            p.height.push_back(1000.0 * next());
        }
        return p;
    }();
    return points;
}

/// An installation folder with the two project files, and the interface set up on them.
struct HostBenchSetup
{
    // Declared before host and so destroyed after it: the folder outlasts the interface that was
    // set up on it.
    QTemporaryDir dir;
    std::unique_ptr<KxProVITransformation> host = std::make_unique<KxProVITransformation>();
    bool ready = false;

    HostBenchSetup()
    {
        KxDrawRegisterComputationResources();
        KxGeoRegisterComputationResources();
        const QString root = dir.path() + u'/';
        QDir().mkpath(root + QStringLiteral("usr"));
        // The chain runs left to right and stops at the first failure, so the interface is pointed
        // at the folder only after all three files are written in full.
        ready =
            Write(root + QStringLiteral("VALMOR.INI"), "USR=" + (root + QStringLiteral("usr/")).toUtf8() + "\r\n") &&
            Write(root + QStringLiteral("gk3.prj"), kHostGk3) &&
            Write(root + QStringLiteral("utm32.prj"), kHostUtm32) &&
            host->SetIniFolder(root.toStdU16String().c_str()) &&
            host->DatumSetSourceSystem((root + QStringLiteral("gk3.prj")).toStdU16String().c_str()) &&
            host->DatumSetTargetSystem((root + QStringLiteral("utm32.prj")).toStdU16String().c_str());
        const char16_t** methods = nullptr;
        // At least one method must be offered before index 0 is chosen. Any refusal here leaves
        // ready false, which HostAgrees reports.
        ready = ready && host->DatumGetMethods(&methods) >= 1 && host->DatumSetMethod(0) && host->DatumSetTransH(1);
    }
    static bool Write(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        // The byte count catches a short write, and the file is closed on return, so the text is
        // on disk before the interface is given the path.
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
};

HostBenchSetup& Setup()
{
    // Built on the first call and kept until the program ends, so the check and the benchmark
    // share one prepared interface.
    static HostBenchSetup setup;
    return setup;
}

void BM_HostGk3ToUtm32(benchmark::State& state)
{
    const HostBenchPoints& p = Points();
    KxProVITransformation& host = *Setup().host;
    std::vector<double> out(3 * kHostBenchPoints);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kHostBenchPoints; ++i) {
            // The call overwrites its argument with the result, so each point needs a fresh copy;
            // the shared input stays unchanged for the PROJ side.
            double point[3] = {p.east[i], p.north[i], p.height[i]};
            host.DatumTransformPoint(point, 7, KxProVITransformation::kGrid, KxProVITransformation::kGrid);
            out[3 * i] = point[0], out[3 * i + 1] = point[1], out[3 * i + 2] = point[2];
        }
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_ProjGk3ToUtm32(benchmark::State& state)
{
    const HostBenchPoints& p = Points();
    // Created outside the timed loop, but anew on each call of this function, and released at its
    // end.
    PJ* pipeline = proj_create(PJ_DEFAULT_CTX, kHostPipeline);
    std::vector<double> out(3 * kHostBenchPoints);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kHostBenchPoints; ++i) {
            // The pipeline begins with an inverse tmerc and ends with a forward one, so both ends
            // are grid metres and no radians need converting.
            const PJ_COORD c = proj_trans(pipeline, PJ_FWD, proj_coord(p.east[i], p.north[i], p.height[i], 0.0));
            out[3 * i] = c.xyz.x, out[3 * i + 1] = c.xyz.y, out[3 * i + 2] = c.xyz.z;
        }
        benchmark::DoNotOptimize(out.data());
    }
    proj_destroy(pipeline);
}
// One iteration is all 10^5 points, so 100 ms means 1 µs per point. The Reporter finds both
// results by these function names; an Arg or Iterations setting would add a suffix to them.
BENCHMARK(BM_HostGk3ToUtm32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjGk3ToUtm32)->Unit(benchmark::kMillisecond);

bool HostAgrees()
{
    if (!Setup().ready) {
        std::fprintf(stderr, "the interface could not be set up on the two systems\n");
        return false;
    }
    const HostBenchPoints& p = Points();
    PJ* pipeline = proj_create(PJ_DEFAULT_CTX, kHostPipeline);
    // A pipeline that could not be created skips the loop and fails the check.
    bool agree = pipeline != nullptr;
    for (std::size_t i = 0; agree && i < 1000; ++i) {
        double point[3] = {p.east[i], p.north[i], p.height[i]};
        const PJ_COORD peer = proj_trans(pipeline, PJ_FWD, proj_coord(p.east[i], p.north[i], p.height[i], 0.0));
        // The transformation comes first because the comparisons read the point it overwrites. The
        // plane is judged by distance: 0.08 mm off in both east and north is 0.113 mm and fails. A
        // NaN fails too, as its comparison is false.
        agree = Setup().host->DatumTransformPoint(point, 7, 0, 0) &&
                std::hypot(point[0] - peer.xyz.x, point[1] - peer.xyz.y) <= 1e-4 &&
                std::abs(point[2] - peer.xyz.z) <= 1e-4;
        if (!agree)
            std::fprintf(stderr, "point %zu differs: %.4f %.4f %.4f, PROJ %.4f %.4f %.4f\n", i, point[0], point[1],
                         point[2], peer.xyz.x, peer.xyz.y, peer.xyz.z);
    }
    proj_destroy(pipeline);
    return agree;
}

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("host interface GK zone 3 into UTM zone 32 / PROJ proj_trans (goal <= 2)", "BM_HostGk3ToUtm32",
                   "BM_ProjGk3ToUtm32");
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, HostAgrees, reporter);
}
