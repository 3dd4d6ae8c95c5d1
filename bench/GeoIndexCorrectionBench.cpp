// Pairing face-I and face-II zenith angles for the index correction in one station of 10^4 and 10^5 readings.
// "Sets": 50 targets in face I, then in face II in the reverse order, repeated. "Unpaired": every face-II reading
// of a target whose face-I readings have other heights, so no partner is ever found and every search runs to the
// end of its target. The peer in the same run passes over the readings once, the floor of any pairing. Each
// face-II reading looks only at the readings of its own target (a search over all readings before it made the
// unpaired pattern quadratic). Goal: growth near 10 times for 10 times the readings, within 50 times the bare pass
// and well below reading the readings from the file (GeoRawStationBench: about 1.3 us per line). Measured (release,
// load ~23): sets 0.42 / 6.1 ms, unpaired 1.0 / 15.9 ms, peer 0.033 / 0.36 ms at 10^4 / 10^5 readings (13 to 45
// times the peer; growth 14.6 and 15.9 times, from the cache, not the search; 0.06 to 0.16 us per reading). With
// the targets found through a table of plain hashes and the pairing run on a compact copy of the zenith readings
// chained by target (one pass over the readings; release, one core, load ~11, the old code beside it in the same
// minutes): sets 0.175 / 2.2-2.9 ms, unpaired 0.153-0.162 / 2.0-2.6 ms (growth 12.9-16.6, the old 13.7-21.6).

#include "calib/KxIndexCorrection.h"
#include "tachy/KxRawStation.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace
{
std::unique_ptr<KxRawStation> MakeStation(int64_t readings, bool paired)
{
    auto station = std::make_unique<KxRawStation>(QStringLiteral("              S1"), tag_OBJINFO{}, 1, readings + 1);
    constexpr int kTargets = 50;
    for (int64_t i = 0; i < readings; ++i) {
        const int64_t set = i / (2 * kTargets);
        const int64_t within = i % (2 * kTargets);
        const bool faceTwo = within >= kTargets;
        const int64_t target = faceTwo ? 2 * kTargets - 1 - within : within;
        KxRawReading r;
        r.code = 20;
        r.name =
            QStringLiteral("%1").arg(QStringLiteral("P%1").arg(paired ? target : target + kTargets * set), 16) + u'0';
        r.prism = 1;
        r.ih = 1500;
        r.th = faceTwo && !paired ? 1600 : 1300;
        r.dist = 20 + target;
        r.v = faceTwo ? 300.0 + 0.001 * target : 100.0 - 0.001 * target;
        r.line = i + 2;
        station->InsertReading(station->GetReadingCount(), r);
    }
    return station;
}

KxRawStation& Station(int64_t readings, bool paired)
{
    static std::map<std::pair<int64_t, bool>, std::unique_ptr<KxRawStation>> made;
    auto& slot = made[{readings, paired}];
    if (!slot) slot = MakeStation(readings, paired);
    return *slot;
}

void BM_IndexPairsSets(benchmark::State& state)
{
    KxRawStation& station = Station(state.range(0), true);
    size_t pairs = 0;
    for (auto _ : state) {
        pairs = KxIndexCorrection::FindPairs(station, 0.0005, 0.1).size();
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["pairs"] = static_cast<double>(pairs);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IndexPairsUnpaired(benchmark::State& state)
{
    KxRawStation& station = Station(state.range(0), false);
    size_t pairs = 0;
    for (auto _ : state) {
        pairs = KxIndexCorrection::FindPairs(station, 0.0005, 0.1).size();
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["pairs"] = static_cast<double>(pairs);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IndexReadingsPassPeer(benchmark::State& state)
{
    KxRawStation& station = Station(state.range(0), true);
    for (auto _ : state) {
        double sum = 0;
        for (int64_t i = 0; i < station.GetReadingCount(); ++i)
            sum += 400 - station.GetReadingPtr(i)->v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_IndexPairsSets)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexPairsUnpaired)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexReadingsPassPeer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
