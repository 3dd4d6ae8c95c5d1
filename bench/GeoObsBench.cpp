// The observation file and the pooling at network scale, each beside a peer in the same run: 10^5 targets
// (2000 stations of 50) written as lines and read back, against printf and strtod on the same fields; 10^5
// distance records (three per point pair, in mixed directions) pooled, against a plain hash-map accumulation of
// the same weighted sums. Goals: file lines within 3 times the C library; pooling within 10 times the hash map,
// which only accumulates (the pooling also keeps the first-record order, turns reverse pairs and removes the
// pooled records).

#include "obs/KxNetObsPooling.h"
#include "obs/KxObsFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// Times three operations, each next to a plain counterpart that works on the same data.
// GeoObsStations builds the records that both writing benchmarks format and that, turned into
// lines, both reading benchmarks take apart; GeoObsPoolBlock feeds both pooling benchmarks. Every
// benchmark prepares its input before its timed loop and shares no state with the others, so each
// can run alone and in any order.
constexpr int kGeoObsStations = 2000;
constexpr int kGeoObsTargets = 50;
// Three passes over the pairs give 3 * 33334 = 100002 records.
constexpr int kGeoObsPairs = 33334;

QList<KxObsStationRecord> GeoObsStations()
{
    QList<KxObsStationRecord> stations;
    for (int s = 0; s < kGeoObsStations; ++s) {
        KxObsStationRecord station{QStringLiteral("S%1").arg(s), QStringLiteral("1001"), {}};
        for (int t = 0; t < kGeoObsTargets; ++t) {
            KxObsTarget target;
            target.name = QStringLiteral("P%1").arg(s * kGeoObsTargets + t);
            target.flags = kxObsDistance | kxObsDirection | kxObsHeight | kxObsSigmas | kxObsHeights;
            target.e = 10.0 + t * 3.1234;
            target.hz = t * 7.65432;
            target.dH = t * 0.01 - 0.2;
            target.sigmaE = 0.003;
            target.sigmaHz = 0.0003;
            target.sigmaDH = 0.001;
            target.ih = 1.55;
            target.th = 1.3;
            station.targets.append(target);
        }
        stations.append(station);
    }
    return stations;
}

void BM_ObsFileLines(benchmark::State& state)
{
    const QList<KxObsStationRecord> stations = GeoObsStations();
    for (auto _ : state)
        benchmark::DoNotOptimize(KxObsFile::Lines(stations, KxObsFilePrecision::Normal(), 6371000.0, 0.13));
}

void BM_ObsFileLinesPeerPrintf(benchmark::State& state)
{
    const QList<KxObsStationRecord> stations = GeoObsStations();
    char line[160];
    for (auto _ : state) {
        std::vector<std::string> lines;
        for (const KxObsStationRecord& s : stations) {
            for (const KxObsTarget& t : s.targets) {
                // The name, the digit and the blanks around it fill columns 0 to 18, e ends at
                // column 31 and th at column 94. The sigma fields can touch: 0.0003 in %8.6f is
                // 0.000300, which fills all eight columns. The pointer from qPrintable stays valid
                // until this call ends.
                std::snprintf(line, sizeof line, "%-16s 7 %13.4f %13.5f %12.5f%8.5f%8.6f%8.6f%6.3f%6.3f |1001",
                              qPrintable(t.name), t.e, t.hz, t.dH, t.sigmaE, t.sigmaHz, t.sigmaDH, t.ih, t.th);
                lines.emplace_back(line);
            }
        }
        benchmark::DoNotOptimize(lines);
    }
}

void BM_ObsFileParse(benchmark::State& state)
{
    const QStringList lines = KxObsFile::Lines(GeoObsStations(), KxObsFilePrecision::Normal(), 6371000.0, 0.13);
    for (auto _ : state) {
        for (const QString& line : lines)
            benchmark::DoNotOptimize(KxObsFileLine::Parse(line));
    }
}

void BM_ObsFileParsePeerStrtod(benchmark::State& state)
{
    std::vector<std::string> lines;
    for (const QString& line : KxObsFile::Lines(GeoObsStations(), KxObsFilePrecision::Normal(), 6371000.0, 0.13)) {
        // The last field covers columns 89 to 94, so shorter lines cannot hold all eight numbers;
        // substr would even throw on a line that ends before a field's start.
        if (line.size() > 95)
            lines.push_back(line.toStdString());
    }
    const int starts[] = {18, 32, 46, 59, 67, 75, 83, 89};
    const int lengths[] = {14, 14, 13, 8, 8, 8, 6, 6};
    for (auto _ : state) {
        for (const std::string& line : lines) {
            double sum = 0;
            for (int i = 0; i < 8; ++i) {
                // Cutting the field out first stops strtod at the column's end; where two full
                // fields touch, it would read on into the next number.
                const std::string field = line.substr(starts[i], lengths[i]);
                sum += std::strtod(field.c_str(), nullptr);
            }
            benchmark::DoNotOptimize(sum);
        }
    }
}

QList<KxNetObs> GeoObsPoolBlock()
{
    QList<KxNetObs> block;
    // Whole passes follow each other, so the three records of a pair lie 33334 apart. Points 1 and
    // 2 get 100.000 with sigma 0.002, then 100.001 with 0.003 measured from 2 to 1, then 100.002
    // with 0.004, a weighted mean of about 100.00056.
    for (int pass = 0; pass < 3; ++pass) {
        for (int p = 0; p < kGeoObsPairs; ++p) {
            const bool reverse = pass == 1;
            block.append({kxNetDistance, 0, reverse ? p + 2 : p + 1, reverse ? p + 1 : p + 2, 100.0 + pass * 0.001,
                          0.002 + pass * 0.001});
        }
    }
    return block;
}

void BM_Pool(benchmark::State& state)
{
    const QList<KxNetObs> block = GeoObsPoolBlock();
    for (auto _ : state) {
        // Pooling removes records from the list it is given, so each run needs its own; a second
        // run on the same list would find the pairs already pooled.
        QList<KxNetObs> work = block;
        benchmark::DoNotOptimize(KxNetObsPooling::Pool(work));
    }
}

void BM_PoolPeerHashMap(benchmark::State& state)
{
    const QList<KxNetObs> block = GeoObsPoolBlock();
    for (auto _ : state) {
        std::unordered_map<int64_t, std::pair<double, double>> sums;
        for (const KxNetObs& r : block) {
            // Smaller number first, so that 1 to 2 and 2 to 1 both give 1000002. Keys stay
            // distinct while point numbers are below 1000000; the largest here is 33335.
            const int64_t key = std::min(r.from, r.to) * 1000000 + std::max(r.from, r.to);
            const double w = 1 / (r.sigma * r.sigma);
            // A new key starts with both sums at zero, so the first record of a pair needs no
            // special case.
            auto& [weights, sum] = sums[key];
            weights += w;
            sum += w * r.value;
        }
        benchmark::DoNotOptimize(sums);
    }
}
} // namespace

BENCHMARK(BM_ObsFileLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObsFileLinesPeerPrintf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObsFileParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObsFileParsePeerStrtod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pool)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolPeerHashMap)->Unit(benchmark::kMillisecond);
