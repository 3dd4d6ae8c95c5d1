// The intermediate cross sections of the interpolation task: 10^3 and 10^4 stations between a start and an end cross
// section, each section made from 20 interpolation lines. The lines are put into the order of the start line once,
// then every station costs its 20 linear interpolations, the point additions and the numbering of the section's
// points, so the time must grow at most 12 times from the small to the large case and cost at most three times the
// peer in the same run: a bare loop of the same linear interpolations and KxProfile::AddPoint calls.
// Like the programs, the benchmark makes the suite's heap settings (kxw::HeapSettings) first.

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "profile/KxProfInterpolation.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int kLines = 20;

/// A start and an end cross section of 20 points each, the lines joining them in order and the stations between.
struct Interpolation
{
    explicit Interpolation(std::int64_t stations)
        : start(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, 0.0),
          end(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, double(stations + 1))
    {
        KxDtmRegisterComputationResources();
        for (int k = 0; k < kLines; ++k) {
            const double offset = -10.0 + k;
            start.AddPoint(QStringLiteral("S%1").arg(k), offset, 0.0, 100.0 + 0.01 * k, nullptr, 7);
            end.AddPoint(QStringLiteral("E%1").arg(k), offset * 1.1, end.GetStation(), 101.0 - 0.02 * k, nullptr, 7);
            std::int64_t first = -1;
            std::int64_t second = -1;
            start.IsProfileLinePoint(k, 0, -1, nullptr, &first);
            end.IsProfileLinePoint(k, 0, -1, nullptr, &second);
            const std::int64_t key = first >= 0 && second >= 0 ? first * KxProfInterpolation::kKeyFactor + second
                                                              : KxProfInterpolation::kNoKey;
            lines.push_back({offset, 100.0 + 0.01 * k, offset * 1.1, 101.0 - 0.02 * k, key});
        }
        for (std::int64_t s = 1; s <= stations; ++s) this->stations.push_back(double(s));
    }
    KxProfile start;
    KxProfile end;
    std::vector<KxProfInterpolation::Line> lines;
    std::vector<double> stations;
};

void BM_InterProfiles(benchmark::State& state)
{
    Interpolation data(state.range(0));
    const KxProfInterpolation work(&data.start, &data.end, 0, -1);
    for (auto _ : state) {
        std::vector<std::unique_ptr<KxProfile>> made = work.Calc(data.lines, data.stations);
        if (made.size() != data.stations.size() || made.front()->GetPointCount() != kLines) {
            state.SkipWithError("not every station got its section");
            return;
        }
        benchmark::DoNotOptimize(made.data());
    }
}
BENCHMARK(BM_InterProfiles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BareLoopPeer(benchmark::State& state)
{
    Interpolation data(state.range(0));
    const double s1 = data.start.GetStation();
    const double s2 = data.end.GetStation();
    for (auto _ : state) {
        std::vector<std::unique_ptr<KxProfile>> made;
        made.reserve(data.stations.size());
        for (double station : data.stations) {
            auto profile = std::make_unique<KxProfile>(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, station);
            const double t = (station - s1) / (s2 - s1);
            PTPROF record;
            record.station = station;
            record.flags = 7;
            for (const KxProfInterpolation::Line& line : data.lines) {
                record.name = QString(KxProfile::kNameLength, u' ');
                record.offset = line.dist1 + (line.dist2 - line.dist1) * t;
                record.elevation = line.height1 + (line.height2 - line.height1) * t;
                profile->AddPoint(record, KxProfile::kTolerance);
            }
            made.push_back(std::move(profile));
        }
        benchmark::DoNotOptimize(made.data());
    }
}
BENCHMARK(BM_BareLoopPeer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// Every section holds the points of the peer's interpolations, in the order of the lines.
bool ResultsAgree()
{
    Interpolation data(50);
    const KxProfInterpolation work(&data.start, &data.end, 0, -1);
    const std::vector<std::unique_ptr<KxProfile>> made = work.Calc(data.lines, data.stations);
    if (made.size() != data.stations.size()) return false;
    const double s1 = data.start.GetStation();
    const double s2 = data.end.GetStation();
    for (std::size_t s = 0; s < made.size(); ++s) {
        const double t = (data.stations[s] - s1) / (s2 - s1);
        if (made[s]->GetStation() != data.stations[s] || made[s]->GetPointCount() != kLines) return false;
        for (int k = 0; k < kLines; ++k) {
            const KxProfInterpolation::Line& line = data.lines[static_cast<std::size_t>(k)];
            const PTPROF& point = made[s]->GetPoint(k);
            if (std::fabs(point.offset - (line.dist1 + (line.dist2 - line.dist1) * t)) > 1e-12 ||
                std::fabs(point.elevation - (line.height1 + (line.height2 - line.height1) * t)) > 1e-12)
                return false;
        }
    }
    return true;
}

class ProfInterpolationReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("Interpolation of 10^4 / 10^3 sections, time ratio (goal <= 12)", "BM_InterProfiles/10000",
                   "BM_InterProfiles/1000");
        PrintRatio("Interpolation / bare loop, 10^4 sections (goal <= 3)", "BM_InterProfiles/10000",
                   "BM_BareLoopPeer/10000");
        PrintRatio("Interpolation / bare loop, 10^3 sections (goal <= 3)", "BM_InterProfiles/1000",
                   "BM_BareLoopPeer/1000");
        // The peer's own growth from the small to the large case (for reading the growth above).
        PrintRatio("Bare loop of 10^4 / 10^3 sections, time ratio (no goal)", "BM_BareLoopPeer/10000",
                   "BM_BareLoopPeer/1000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    ProfInterpolationReporter reporter;
    return KxBenchMain(argc, argv, ResultsAgree, reporter);
}
