// 10^6 undulations of a grid-based geoid: plan points of a 10 km square in UTM zone 32 (ETRS89) looked up in a GCG
// geoid of the coordinate reference system (support grid sampled and triangulated once, before the timing), beside
// PROJ's proj_trans_generic with +proj=vgridshift on the same points. PROJ's egm96_15.gtx is not installed, so the
// program writes its grid at start in both forms from one set of nodes: a GCG file (30" × 45" nodes around 51.5° N,
// 9° E, 0.1 mm values) for the geoid and a .gtx file of the same nodes for PROJ. Before timing both sides are
// checked to agree on the first points within 5 mm (the geoid interpolates in its 2 km support net, PROJ bilinearly
// in the grid). The program prints the ratio ours / PROJ (goal ≤ 2).

#include "api/KxDatum.h"
#include "geoid/KxGeoid.h"
#include "geoid/KxGeoidGrid.h"
#include "geoid/KxGeoidSourceMaker.h"
#include "geoid/KxGeoidSurface.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace
{
constexpr std::size_t kGeoidBenchPoints = 1000000;
constexpr double kGeoidBenchDeg = std::numbers::pi / 180.0;
constexpr double kGeoidBenchWest = 500000.0, kGeoidBenchSouth = 5700000.0, kGeoidBenchSide = 10000.0;
// The grid: 51°20' to 51°40' N in 30" steps, 8°48' to 9°12' E in 45" steps (seconds of arc).
constexpr int kGeoidBenchSouthSec = 51 * 3600 + 20 * 60, kGeoidBenchNorthSec = 51 * 3600 + 40 * 60;
constexpr int kGeoidBenchWestSec = 8 * 3600 + 48 * 60, kGeoidBenchEastSec = 9 * 3600 + 12 * 60;
constexpr int kGeoidBenchDlat = 30, kGeoidBenchDlon = 45;
constexpr int kGeoidBenchRows = (kGeoidBenchNorthSec - kGeoidBenchSouthSec) / kGeoidBenchDlat + 1;
constexpr int kGeoidBenchCols = (kGeoidBenchEastSec - kGeoidBenchWestSec) / kGeoidBenchDlon + 1;

/// The node value (0.1 mm) at a grid position (seconds): a smooth slope with a ripple of a centimetre.
std::int32_t GeoidBenchNode(int lonSec, int latSec)
{
    const double lon = lonSec / 3600.0, lat = latSec / 3600.0;
    const double n = 47.0 + 0.8 * (lon - 9.0) - 1.3 * (lat - 51.5) + 0.01 * std::sin(lon * 40.0) * std::cos(lat * 30.0);
    return static_cast<std::int32_t>(std::lround(n * 1e4));
}

void GeoidBenchAngle(QDataStream& out, int seconds)
{
    out << static_cast<qint32>(seconds / 3600) << static_cast<qint32>(seconds % 3600 / 60)
        << static_cast<qint32>(seconds % 60 * 1000000);
}

struct GeoidBenchFiles
{
    QTemporaryDir folder;
    QString gcg, gtx;
};

/// Writes the grid as GCG (little-endian, rows north to south) and GTX (big-endian, rows south to north).
const GeoidBenchFiles& Files()
{
    static GeoidBenchFiles files = [] {
        GeoidBenchFiles f;
        f.gcg = f.folder.filePath(QStringLiteral("GCG2016"));
        f.gtx = f.folder.filePath(QStringLiteral("bench.gtx"));
        QFile gcg(f.gcg), gtx(f.gtx);
        if (!gcg.open(QIODevice::WriteOnly) || !gtx.open(QIODevice::WriteOnly))
            return f;
        QDataStream a(&gcg), b(&gtx);
        a.setByteOrder(QDataStream::LittleEndian);
        b.setByteOrder(QDataStream::BigEndian);
        b.setFloatingPointPrecision(QDataStream::DoublePrecision);
        for (int v : {kGeoidBenchSouthSec, kGeoidBenchNorthSec, kGeoidBenchWestSec, kGeoidBenchEastSec, kGeoidBenchDlat,
                      kGeoidBenchDlon})
            GeoidBenchAngle(a, v);
        for (int r = 0; r < kGeoidBenchRows; ++r)
            for (int c = 0; c < kGeoidBenchCols; ++c)
                a << static_cast<qint32>(GeoidBenchNode(kGeoidBenchWestSec + c * kGeoidBenchDlon,
                                                        kGeoidBenchNorthSec - r * kGeoidBenchDlat));
        b << kGeoidBenchSouthSec / 3600.0 << kGeoidBenchWestSec / 3600.0 << kGeoidBenchDlat / 3600.0
          << kGeoidBenchDlon / 3600.0 << static_cast<qint32>(kGeoidBenchRows) << static_cast<qint32>(kGeoidBenchCols);
        b.setFloatingPointPrecision(QDataStream::SinglePrecision);
        for (int r = 0; r < kGeoidBenchRows; ++r)
            for (int c = 0; c < kGeoidBenchCols; ++c)
                b << static_cast<float>(GeoidBenchNode(kGeoidBenchWestSec + c * kGeoidBenchDlon,
                                                       kGeoidBenchSouthSec + r * kGeoidBenchDlat) * 1e-4);
        return f;
    }();
    return files;
}

/// The geoid's source: the GCG file written above.
class GeoidBenchMaker : public KxGeoidSourceMaker
{
public:
    std::unique_ptr<KxGeoidSource> Open(int, const KxGeoidCorners*, double earthRadius, KxFeedback& feedback,
                                        QString& reason) override
    {
        auto grid = std::make_unique<KxGeoidGrid>(KxGeoidGrid::Format::Gcg, Files().gcg, earthRadius, feedback);
        if (grid->Open() != KxGeoidGrid::Problem::None) {
            reason = QStringLiteral("the bench grid cannot be read");
            return nullptr;
        }
        return grid;
    }
};

struct GeoidBenchSetup
{
    KxRefSystems systems;
    KxDatum owner;
    std::unique_ptr<KxGeoid> geoid;
    std::vector<double> x, y, lon, lat;
};

GeoidBenchSetup& Setup()
{
    static GeoidBenchSetup s;
    static const bool made = [] {
        s.systems.Load();
        KxRefSystem* etrs = s.systems.FindByNumber(2);
        if (!etrs || s.owner.SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|"
                                                          "0.999600000|9.000000000|0.000000000|500000.000|0.000||0.000|"
                                                          "0.000|6371000|0.13|"),
                                           QString()) != 1)
            return false;
        s.geoid = std::make_unique<KxGeoid>(&s.owner, &s.systems, &KxFeedback::Silent());
        s.geoid->SetSourceMaker(std::make_shared<GeoidBenchMaker>());
        const KxRect area(kGeoidBenchWest, kGeoidBenchSouth, kGeoidBenchWest + kGeoidBenchSide,
                          kGeoidBenchSouth + kGeoidBenchSide);
        if (s.geoid->SetDefinition(KxGeoid::kGcg2016, etrs, QString(), &area, 2000) != 1)
            return false;
        std::uint64_t state = 4711;
        const auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<double>(state >> 11) / 9007199254740992.0;
        };
        for (std::size_t i = 0; i < kGeoidBenchPoints; ++i) {
            double grid[3] = {kGeoidBenchWest + 100.0 + (kGeoidBenchSide - 200.0) * next(),
                              kGeoidBenchSouth + 100.0 + (kGeoidBenchSide - 200.0) * next(), 0.0};
            double geo[3] = {};
            if (!s.owner.TerrestrialToGeo(grid, geo, 1, 0, nullptr))
                return false;
            s.x.push_back(grid[0]);
            s.y.push_back(grid[1]);
            s.lon.push_back(geo[0]);
            s.lat.push_back(geo[1]);
        }
        // The support grid is sampled and triangulated by the first lookup.
        s.geoid->GetUndulation(s.x[0], s.y[0]);
        return s.geoid->GetSurface() != nullptr;
    }();
    (void)made;
    return s;
}

PJ* ProjVgrid()
{
    static PJ* op = proj_create(PJ_DEFAULT_CTX, ("+proj=vgridshift +multiplier=1 +grids=" + Files().gtx).toUtf8().constData());
    return op;
}

void BM_GeoidGridLookups(benchmark::State& state)
{
    GeoidBenchSetup& s = Setup();
    for (auto _ : state) {
        double sum = 0.0;
        for (std::size_t i = 0; i < kGeoidBenchPoints; ++i)
            sum += s.geoid->GetUndulation(s.x[i], s.y[i]);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GeoidGridLookups)->Unit(benchmark::kMillisecond);

void BM_ProjVgridshift(benchmark::State& state)
{
    const GeoidBenchSetup& s = Setup();
    std::vector<double> lam(kGeoidBenchPoints), phi(kGeoidBenchPoints), h(kGeoidBenchPoints);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kGeoidBenchPoints; ++i) {
            lam[i] = s.lon[i] * kGeoidBenchDeg;
            phi[i] = s.lat[i] * kGeoidBenchDeg;
            h[i] = 0.0;
        }
        proj_trans_generic(ProjVgrid(), PJ_FWD, lam.data(), sizeof(double), kGeoidBenchPoints, phi.data(),
                           sizeof(double), kGeoidBenchPoints, h.data(), sizeof(double), kGeoidBenchPoints, nullptr, 0, 0);
        benchmark::DoNotOptimize(h.data());
    }
}
BENCHMARK(BM_ProjVgridshift)->Unit(benchmark::kMillisecond);

double g_geoidBenchLargest = 0.0;

bool PeersAgree()
{
    GeoidBenchSetup& s = Setup();
    if (!s.geoid || !s.geoid->GetSurface() || !ProjVgrid()) {
        std::fprintf(stderr, "the geoid or PROJ's vgridshift could not be made\n");
        return false;
    }
    for (std::size_t i = 0; i < 1000; ++i) {
        const double ours = s.geoid->GetUndulation(s.x[i], s.y[i]);
        PJ_COORD c = proj_trans(ProjVgrid(), PJ_FWD, proj_coord(s.lon[i] * kGeoidBenchDeg, s.lat[i] * kGeoidBenchDeg, 0, 0));
        const double proj = std::fabs(c.xyz.z);
        g_geoidBenchLargest = std::max(g_geoidBenchLargest, std::fabs(ours - proj));
        if (std::fabs(ours - proj) > 0.005) {
            std::fprintf(stderr, "undulations differ at point %zu: %.4f / PROJ %.4f\n", i, ours, proj);
            return false;
        }
    }
    return true;
}

class GeoidBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("geoid grid lookups / PROJ vgridshift", "BM_GeoidGridLookups", "BM_ProjVgridshift");
        std::printf("largest difference on the first 1000 points: %.2f mm; support points: %lld\n",
                    g_geoidBenchLargest * 1000.0,
                    static_cast<long long>(Setup().geoid->GetSurface()->GetVertexCount()));
    }
};
} // namespace

int main(int argc, char** argv)
{
    GeoidBenchReporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
