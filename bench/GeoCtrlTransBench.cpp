// 10^6 project points (a 10 km square with heights) moved by a plane Helmert fit and by a seven-parameter fit of
// control points, as OK of the control-point tasks moves them (the point store's TransCoords and TransSpatial),
// each beside PROJ's proj_trans_generic on the same coordinates: +proj=affine with the fitted plane parameters, and
// the +proj=helmert (coordinate frame, exact) from which the spatial control points were made. Before timing, both
// sides are checked to agree on the first points. The program prints the ratios ours / PROJ (goal ≤ 1.5).

#include "ctrltrans/KxCtrlPairs.h"
#include "api/KxGeometry.h"
#include "ctrltrans/KxSpatialFits.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <QString>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr std::size_t kCtrlTransPoints = 1000000;
constexpr int kCtrlTransPairs = 30;
constexpr char kCtrlTransHelmert[] = "+proj=helmert +convention=coordinate_frame +exact +x=-12.5 +y=31.25 +z=4.75 "
                                     "+rx=1.5 +ry=-2.25 +rz=3.5 +s=8.5";

struct CtrlTransCoordinates
{
    std::vector<double> x, y, z;
};

/// Deterministic points of a 10 km square around (385000, 5712000) with heights of 100 to 150 m.
const CtrlTransCoordinates& Coordinates()
{
    static const CtrlTransCoordinates points = [] {
        CtrlTransCoordinates p;
        std::uint64_t state = 4711;
        const auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<double>(state >> 11) / 9007199254740992.0;
        };
        for (std::size_t i = 0; i < kCtrlTransPoints; ++i) {
            p.x.push_back(380000.0 + 10000.0 * next());
            p.y.push_back(5707000.0 + 10000.0 * next());
            p.z.push_back(100.0 + 50.0 * next());
        }
        return p;
    }();
    return points;
}

/// A point store holding the coordinates from `first` on (count of them) under the names 1, 2, ...
std::unique_ptr<KxPointArray> Store(const CtrlTransCoordinates& p, std::size_t first, std::size_t count)
{
    auto store = std::make_unique<KxPointArray>(100000, std::int64_t(count));
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    const std::uint64_t userSlots[6] = {};
    store->InitFastLoad();
    for (std::size_t i = 0; i < count; ++i) {
        const QString name = QString::number(i + 1).rightJustified(KxPointArray::kNameLength, u' ');
        store->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), p.x[first + i], p.y[first + i],
                        p.z[first + i], 7, &info, userSlots);
    }
    store->FinishFastLoad(KxFeedback::Silent());
    return store;
}

PJ* CtrlTransHelmert()
{
    static PJ* helmert = proj_create(PJ_DEFAULT_CTX, kCtrlTransHelmert);
    return helmert;
}

/// The control pairs: the first points and their images under a plane similarity (plane) or under PROJ's
/// seven parameters (spatial).
struct CtrlTransFits
{
    KxTransformation plane, spatial;
    PJ* affine = nullptr;
    bool ok = false;
};

const CtrlTransFits& Fits()
{
    static const CtrlTransFits fits = [] {
        CtrlTransFits f;
        const CtrlTransCoordinates& p = Coordinates();
        CtrlTransCoordinates planeTargets, spatialTargets;
        const double a = 1.0000125 * std::cos(0.0125), b = 1.0000125 * std::sin(0.0125);
        for (int i = 0; i < kCtrlTransPairs; ++i) {
            planeTargets.x.push_back(250.0 + a * p.x[i] + b * p.y[i]);
            planeTargets.y.push_back(-125.0 - b * p.x[i] + a * p.y[i]);
            planeTargets.z.push_back(p.z[i]);
            const PJ_COORD c = proj_trans(CtrlTransHelmert(), PJ_FWD, proj_coord(p.x[i], p.y[i], p.z[i], 0));
            spatialTargets.x.push_back(c.xyz.x);
            spatialTargets.y.push_back(c.xyz.y);
            spatialTargets.z.push_back(c.xyz.z);
        }
        const auto source = Store(p, 0, kCtrlTransPairs);
        const auto planeTarget = Store(planeTargets, 0, kCtrlTransPairs);
        const auto spatialTarget = Store(spatialTargets, 0, kCtrlTransPairs);
        KxIntArray indices;
        for (int i = 0; i < kCtrlTransPairs; ++i)
            indices.Add(i);
        const std::vector<double> weights(kCtrlTransPairs, 1.0);
        KxCtrlFitRecord record;
        const bool plane = KxGeometry::CalcHelmertParams({source.get(), planeTarget.get(), &indices, &indices},
                                                         weights, 0, f.plane, record) != 0;
        std::vector<double> spatialWeights;
        KxSpatialRotation rotation;
        const bool spatial = CalcSpatialParamsChecked({source.get(), spatialTarget.get(), &indices, &indices},
                                                      spatialWeights, 0, f.spatial, record, rotation) != 0;
        double params[8];
        f.plane.GetParams(params, 8);
        char definition[400];
        std::snprintf(definition, sizeof definition, "+proj=affine +xoff=%.12f +yoff=%.12f +s11=%.15f +s12=%.15f "
                      "+s21=%.15f +s22=%.15f", params[0], params[1], params[3], params[4], params[5], params[6]);
        f.affine = proj_create(PJ_DEFAULT_CTX, definition);
        f.ok = plane && spatial && f.affine && CtrlTransHelmert();
        return f;
    }();
    return fits;
}

/// The project's points, made once; every run moves them on.
KxPointArray& Project()
{
    static const std::unique_ptr<KxPointArray> store = Store(Coordinates(), 0, kCtrlTransPoints);
    return *store;
}

void BM_PlaneHelmert(benchmark::State& state)
{
    KxPointArray& project = Project();
    for (auto _ : state)
        project.TransCoords(Fits().plane, nullptr, 0);
}
BENCHMARK(BM_PlaneHelmert)->Unit(benchmark::kMillisecond);

void BM_ProjAffine(benchmark::State& state)
{
    const CtrlTransCoordinates& p = Coordinates();
    std::vector<double> x(kCtrlTransPoints), y(kCtrlTransPoints);
    for (auto _ : state) {
        x = p.x;
        y = p.y;
        proj_trans_generic(Fits().affine, PJ_FWD, x.data(), sizeof(double), kCtrlTransPoints, y.data(),
                           sizeof(double), kCtrlTransPoints, nullptr, 0, 0, nullptr, 0, 0);
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_ProjAffine)->Unit(benchmark::kMillisecond);

void BM_SevenParameters(benchmark::State& state)
{
    KxPointArray& project = Project();
    for (auto _ : state)
        project.TransSpatial(Fits().spatial, nullptr, 0);
}
BENCHMARK(BM_SevenParameters)->Unit(benchmark::kMillisecond);

void BM_ProjHelmert(benchmark::State& state)
{
    const CtrlTransCoordinates& p = Coordinates();
    std::vector<double> x(kCtrlTransPoints), y(kCtrlTransPoints), z(kCtrlTransPoints);
    for (auto _ : state) {
        x = p.x;
        y = p.y;
        z = p.z;
        proj_trans_generic(CtrlTransHelmert(), PJ_FWD, x.data(), sizeof(double), kCtrlTransPoints, y.data(),
                           sizeof(double), kCtrlTransPoints, z.data(), sizeof(double), kCtrlTransPoints, nullptr, 0, 0);
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_ProjHelmert)->Unit(benchmark::kMillisecond);

/// Both sides move the first points alike: the plane fit within 1e-6 m of PROJ's affine, the seven-parameter fit
/// within 0.1 mm of the PROJ transformation the control points came from.
bool CtrlTransPeersAgree()
{
    const CtrlTransFits& f = Fits();
    if (!f.ok) {
        std::fprintf(stderr, "a fit or a PROJ operation could not be made\n");
        return false;
    }
    const CtrlTransCoordinates& p = Coordinates();
    for (std::size_t i = 0; i < 1000; ++i) {
        const KxPoint moved = f.plane.TransPoint(p.x[i], p.y[i]);
        const PJ_COORD a = proj_trans(f.affine, PJ_FWD, proj_coord(p.x[i], p.y[i], 0, 0));
        if (std::hypot(moved.x - a.xy.x, moved.y - a.xy.y) > 1e-6) {
            std::fprintf(stderr, "the plane fit differs at point %zu\n", i);
            return false;
        }
        double out[3];
        f.spatial.TransPoint(p.x[i], p.y[i], p.z[i], out, 7);
        const PJ_COORD h = proj_trans(CtrlTransHelmert(), PJ_FWD, proj_coord(p.x[i], p.y[i], p.z[i], 0));
        if (std::fabs(out[0] - h.xyz.x) > 1e-4 || std::fabs(out[1] - h.xyz.y) > 1e-4 || std::fabs(out[2] - h.xyz.z) > 1e-4) {
            std::fprintf(stderr, "the seven-parameter fit differs at point %zu\n", i);
            return false;
        }
    }
    Project();
    return true;
}

class CtrlTransReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("plane Helmert / PROJ affine", "BM_PlaneHelmert", "BM_ProjAffine");
        PrintRatio("seven parameters / PROJ helmert", "BM_SevenParameters", "BM_ProjHelmert");
    }
};
} // namespace

int main(int argc, char** argv)
{
    CtrlTransReporter reporter;
    return KxBenchMain(argc, argv, CtrlTransPeersAgree, reporter);
}
