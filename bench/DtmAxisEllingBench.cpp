// The Elling computation of one position along a road: 10^3 and 10^4 cross sections 10 m apart, each with two
// closed lines of 50 points (a cut of changing size left and a fill right; 10^5 and 10^6 points), with the
// curvature correction on an arc of R = 5 m per station (5000 m for 10^3 stations, 50 km for 10^4), so that the
// alignment, two radians of a circle, covers every station of either road. The peer is a bare loop in the same run
// over the same points held in plain arrays: the fan-triangle areas and centroids of both lines and the corrected
// trapezoid sum. The run must grow linearly (10^4 / 10^3 stations about 10) and cost at most 3 times the bare loop.
//
// The position reads each section's lines when its station list is made and keeps them while the section's profile
// is unchanged, as in the wizard, whose list comes before both passes of the run. A second run shows the computation
// right after every section was edited, when each reads its points anew.
//
// Before timing, the computed volumes of both must agree within 1e-6 m³ on both roads.

#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxEllPosition.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr int kPoints = 50;
constexpr double kSpacing = 10.0;
/// The radius of the alignment per station of the road.
constexpr double kRadiusPerStation = 5.0;

double RadiusOf(int stations)
{
    return kRadiusPerStation * stations;
}

/// The points of one closed line (the last on the first), clockwise with offset right and elevation up.
struct Ring
{
    std::vector<double> xs, ys;
};

Ring MakeRing(double centre, double size)
{
    Ring ring;
    for (int k = 0; k < kPoints - 1; ++k) {
        const double t = -2.0 * M_PI * k / (kPoints - 1);
        ring.xs.push_back(centre + size * std::cos(t) * (1.0 + 0.1 * std::sin(3 * t)));
        ring.ys.push_back(size * 0.5 * std::sin(t));
    }
    ring.xs.push_back(ring.xs.front());
    ring.ys.push_back(ring.ys.front());
    return ring;
}

std::vector<Ring> Rings(int station)
{
    return {MakeRing(-8.0, 3.0 + std::sin(station * 0.01)), MakeRing(9.0, 2.0 + 0.5 * std::cos(station * 0.013))};
}

std::unique_ptr<KxAxis> TheAxis(int stations)
{
    const double radius = RadiusOf(stations);
    const double length = stations * kSpacing + 10.0;
    const double angle = length / radius;
    const double chord = 2 * radius * std::sin(angle / 2);
    return std::make_unique<KxAxis>(QStringLiteral("A1"), 0.0, 0.0, chord * std::sin(angle / 2),
                                    chord * std::cos(angle / 2), 0.0, radius, 0);
}

/// The collection with the cross sections of the road; the points enter in profile order in one walk each.
std::unique_ptr<KxProfilesFacade> TheProfiles(int stations)
{
    auto profiles = std::make_unique<KxProfilesFacade>(nullptr);
    for (int s = 0; s < stations; ++s) {
        const double station = s * kSpacing;
        KxProfile* profile = profiles->GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, station, 1);
        std::vector<PTPROF> records;
        const std::vector<Ring> rings = Rings(s);
        for (std::size_t line = 0; line < rings.size(); ++line) {
            for (int k = 0; k < kPoints; ++k) {
                PTPROF record;
                record.name = QString::number(k + 1).rightJustified(KxProfile::kNameLength, u' ');
                // the closing point a hair beside the first, so that both are kept
                record.offset = rings[line].xs[k] + (k == kPoints - 1 ? 1e-6 : 0.0);
                record.station = station;
                record.elevation = rings[line].ys[k];
                record.flags = 7;
                KxObjectTypes::GetEllingCode(1, static_cast<int>(line) + 1, k + 1, &record.objInfo);
                records.push_back(record);
            }
        }
        profile->AddPoints(std::move(records), 1e-9);
    }
    return profiles;
}

/// The bare loop: areas, centroids and the corrected trapezoid sum of the plain arrays.
double BareVolume(const std::vector<std::vector<Ring>>& road)
{
    const double radius = RadiusOf(static_cast<int>(road.size()));
    double total = 0.0, previousValue = 0.0, previousFactor = 1.0;
    for (std::size_t s = 0; s < road.size(); ++s) {
        double value = 0.0, moment = 0.0;
        for (const Ring& ring : road[s]) {
            const double x0 = ring.xs[0], y0 = ring.ys[0];
            double a = 0.0, cx = 0.0;
            for (std::size_t k = 2; k < ring.xs.size(); ++k) {
                const double t = 0.5 * (x0 * (ring.ys[k] - ring.ys[k - 1]) + ring.xs[k - 1] * (y0 - ring.ys[k]) +
                                        ring.xs[k] * (ring.ys[k - 1] - y0));
                a += t;
                cx += t * (x0 + ring.xs[k - 1] + ring.xs[k]) / 3.0;
            }
            value += std::fabs(a);
            moment += std::fabs(a) * (cx / a);
        }
        const double factor = (radius - moment / value) / radius;
        if (s > 0) total += (value + previousValue) * 0.5 * kSpacing * (factor + previousFactor) * 0.5;
        previousValue = value;
        previousFactor = factor;
    }
    return total;
}

struct Road
{
    std::unique_ptr<KxAxis> axis;
    std::unique_ptr<KxProfilesFacade> profiles;
    std::unique_ptr<KxEllPosition> position;
    std::vector<std::vector<Ring>> rings;
};

/// Object types for the Elling codes of the points.
void InstallServices()
{
    static KxCoreServices services;
    static const bool installed = [] {
        KxCoreServices::Install(&services);
        services.GetObjectTypes()->EditNewObjectTypes(0);
        return true;
    }();
    (void)installed;
}

Road& TheRoad(int stations)
{
    InstallServices();
    static std::map<int, std::unique_ptr<Road>> roads;
    std::unique_ptr<Road>& road = roads[stations];
    if (!road) {
        road = std::make_unique<Road>();
        road->axis = TheAxis(stations);
        road->profiles = TheProfiles(stations);
        road->position = std::make_unique<KxEllPosition>(road->profiles.get(), QStringLiteral("A1"), QString(), 1, 0,
                                                         KxFeedback::Silent(), KxCoreServices::Get().GetObjectTypes());
        road->position->UpdateStations(nullptr);
        for (int s = 0; s < stations; ++s) {
            std::vector<Ring> rings = Rings(s);
            rings[0].xs.back() += 1e-6;
            rings[1].xs.back() += 1e-6;
            road->rings.push_back(rings);
        }
    }
    return *road;
}

void BM_EllingCompute(benchmark::State& state)
{
    Road& road = TheRoad(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        road.position->Compute(nullptr, road.axis.get(), 0, 0, 1, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(road.position->GetVolume());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EllingCompute)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// The run right after every section was edited: each reads its lines from the profile's points again (the runs
/// above read those that the station list and the runs before read while the profiles stay unchanged).
void BM_EllingComputeAfterEdits(benchmark::State& state)
{
    Road& road = TheRoad(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        for (std::int64_t k = 0; k < road.profiles->GetCount(); ++k) road.profiles->GetProfile(k)->ResetBaseIndex();
        state.ResumeTiming();
        road.position->Compute(nullptr, road.axis.get(), 0, 0, 1, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(road.position->GetVolume());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EllingComputeAfterEdits)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BareLoop(benchmark::State& state)
{
    Road& road = TheRoad(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(BareVolume(road.rings));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

bool VolumeAgrees(int stations)
{
    Road& road = TheRoad(stations);
    road.position->Compute(nullptr, road.axis.get(), 0, 0, 1, nullptr, nullptr, nullptr);
    const double ours = road.position->GetVolume(), bare = BareVolume(road.rings);
    // Every digit, so that a change of the computation can be seen to give the same volume to the last bit.
    std::printf("Elling volume at %d stations: %.17g m3\n", stations, ours);
    if (road.position->GetStationCount() == stations && std::fabs(ours - bare) < 1e-6 * std::max(1.0, bare / 1e6))
        return true;
    std::fprintf(stderr, "the volumes differ: %.9f (%lld stations) and %.9f\n", ours,
                 static_cast<long long>(road.position->GetStationCount()), bare);
    return false;
}

bool VolumesAgree()
{
    return VolumeAgrees(1000) && VolumeAgrees(10000);
}

class EllingReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("Elling 10^4 / 10^3 stations, time ratio (linear: 10, goal <= 12)", "BM_EllingCompute/10000",
                   "BM_EllingCompute/1000");
        PrintRatio("Elling / bare loop at 10^4 stations, time ratio (goal <= 3)", "BM_EllingCompute/10000",
                   "BM_BareLoop/10000");
        PrintRatio("Elling after edits of every section, 10^4 / 10^3 stations, time ratio", "BM_EllingComputeAfterEdits/10000",
                   "BM_EllingComputeAfterEdits/1000");
        PrintRatio("Elling after edits of every section / bare loop at 10^4 stations, time ratio",
                   "BM_EllingComputeAfterEdits/10000", "BM_BareLoop/10000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    EllingReporter reporter;
    return KxBenchMain(argc, argv, VolumesAgree, reporter);
}
