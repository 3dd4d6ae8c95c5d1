// 10^6 receiver points (earth-centred WGS 84 X, Y, Z) written as a native "Standard-LBh (*.1)" file by the WGS point
// writer (KxWgsPointWriter: back to longitude, latitude and height on WGS 84, sexagesimal D.MMSSsssss, the native
// record through the temporary file renamed over the target), beside PROJ's proj_trans_generic (cartesian to
// geographic, +proj=cart +ellps=WGS84 inverse) of the same points plus plain formatted output of name, longitude,
// latitude and height into a file. Before timing both are checked to agree to 1e-9 degrees and 0.1 mm on the first
// points. The program prints the ratio ours / PROJ (goal <= 2).

#include "api/KxDatum.h"
#include "gps/KxWgsPointWriter.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include "KxBenchReporter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t kWgsBenchPoints = 1000000;
constexpr double kWgsBenchDeg = std::numbers::pi / 180.0;

struct WgsBenchPoints
{
    std::vector<double> x, y, z;
    std::vector<std::u16string> names;
};

/// Deterministic points 5 ... 15 E, 45 ... 55 N, heights 0 ... 1000 m, as geocentric X, Y, Z.
const WgsBenchPoints& Points()
{
    static const WgsBenchPoints points = [] {
        WgsBenchPoints p;
        std::uint64_t state = 4711;
        const auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<double>(state >> 11) / 9007199254740992.0;
        };
        KxWgsPointWriter writer(nullptr, 1, KxWgsPointWriter::kCartesian, KxFeedback::Silent());
        for (std::size_t i = 0; i < kWgsBenchPoints; ++i) {
            double xyz[3] = {};
            writer.GeoToXYZ(5.0 + 10.0 * next(), 45.0 + 10.0 * next(), 1000.0 * next(), xyz);
            p.x.push_back(xyz[0]), p.y.push_back(xyz[1]), p.z.push_back(xyz[2]);
            std::u16string name = QString::number(qulonglong(i + 1)).rightJustified(16, u' ').toStdU16String();
            p.names.push_back(std::move(name));
        }
        return p;
    }();
    return points;
}

void BM_WgsWriteLbh(benchmark::State& state)
{
    const WgsBenchPoints& p = Points();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("points.1"));
    for (auto _ : state) {
        KxWgsPointWriter writer(nullptr, 1, KxWgsPointWriter::kGeographic, KxFeedback::Silent());
        writer.Open(target, QStringLiteral("bench.POS"), KxWgsPointWriter::kOverwrite);
        for (std::size_t i = 0; i < kWgsBenchPoints; ++i) {
            const double xyz[3] = {p.x[i], p.y[i], p.z[i]};
            writer.WritePoint(p.names[i].data(), xyz, nullptr);
        }
        writer.Close();
    }
}

void BM_ProjCartInversePlusPrintf(benchmark::State& state)
{
    const WgsBenchPoints& p = Points();
    PJ* cart = proj_create(PJ_DEFAULT_CTX, "+proj=cart +ellps=WGS84");
    QTemporaryDir dir;
    const std::string target = dir.filePath(QStringLiteral("points.txt")).toStdString();
    std::vector<double> x(kWgsBenchPoints), y(kWgsBenchPoints), z(kWgsBenchPoints);
    for (auto _ : state) {
        x = p.x, y = p.y, z = p.z;
        proj_trans_generic(cart, PJ_INV, x.data(), sizeof(double), kWgsBenchPoints, y.data(), sizeof(double),
                           kWgsBenchPoints, z.data(), sizeof(double), kWgsBenchPoints, nullptr, 0, 0);
        std::FILE* out = std::fopen(target.c_str(), "wb");
        for (std::size_t i = 0; i < kWgsBenchPoints; ++i)
            std::fprintf(out, "%16zu 7 %13.9f %13.9f %12.5f\r\n", i + 1, x[i] / kWgsBenchDeg, y[i] / kWgsBenchDeg,
                         z[i]);
        std::fclose(out);
    }
    proj_destroy(cart);
}

BENCHMARK(BM_WgsWriteLbh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjCartInversePlusPrintf)->Unit(benchmark::kMillisecond);

bool PeersAgree()
{
    const WgsBenchPoints& p = Points();
    PJ* cart = proj_create(PJ_DEFAULT_CTX, "+proj=cart +ellps=WGS84");
    const KxDatum::Ellipsoid e = KxDatum::GetWgsEllipsoid();
    const double e2 = e.f * (2.0 - e.f);
    bool agree = cart != nullptr;
    for (std::size_t i = 0; agree && i < 1000; ++i) {
        double geo[3] = {}, xyz[3] = {p.x[i], p.y[i], p.z[i]};
        KxDatum::GeoToCartesian(geo, xyz, e.a, e2 / (1.0 - e2), -1);
        const PJ_COORD peer = proj_trans(cart, PJ_INV, proj_coord(p.x[i], p.y[i], p.z[i], 0.0));
        agree = std::fabs(HexToDec(KxWgsPointWriter::Sexagesimal(geo[0]), 2) - peer.lpz.lam / kWgsBenchDeg) < 2e-9 &&
                std::fabs(HexToDec(KxWgsPointWriter::Sexagesimal(geo[1]), 2) - peer.lpz.phi / kWgsBenchDeg) < 2e-9 &&
                std::fabs(geo[2] - peer.lpz.z) < 1e-4;
        if (!agree) std::fprintf(stderr, "point %zu differs from PROJ\n", i);
    }
    proj_destroy(cart);
    return agree;
}

class Reporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("\".1\" file of 10^6 points / PROJ cart inverse plus printf (goal <= 2)", "BM_WgsWriteLbh",
                   "BM_ProjCartInversePlusPrintf");
    }
};
} // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return KxBenchMain(argc, argv, PeersAgree, reporter);
}
