// The lane dialog's table at scale: a lane built from 10^4 and 10^5 rows of text (KxLaneTable::ReadLane, which every
// preview of the lane dialog runs), the rows given out of station order, against a peer in the same run: a bare
// parse of the same row texts (split, numbers, stations) and KxLane::AddPoint of the points in station order.
// Goals: ReadLane grows at most 12x per tenfold of the rows (one sort of the rows, no insertion scan), and costs at
// most 2x the peer. The rows of a captured polyline of 10^4 and 10^5 vertices merged into a table of a tenth as many
// rows (KxLaneTable::MergeRows, which the lane dialog's capture runs) grow at most 12x per tenfold as well.
// Like the programs, the benchmark makes the suite's heap settings (kxw::HeapSettings) first.


#include "axis/KxAxisTexts.h"
#include "surface/KxLane.h"
#include "surface/KxLaneTable.h"
#include "utilities/KxNumbers.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
/// Rows 10 m apart, every second one given from the far end (the table is unsorted).
QStringList LaneTableBenchRows(std::int64_t count)
{
    QStringList rows;
    rows.reserve(qsizetype(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t k = i % 2 == 0 ? i / 2 : count - 1 - i / 2;
        rows << KxAxisTexts::FormatStation(double(k) * 10.0, 3, 1) + QStringLiteral("|%1||%2|")
                                                                          .arg(3.5 + 0.25 * double(k % 3))
                                                                          .arg(-2.5 + double(k % 5));
    }
    return rows;
}

void BM_LaneTableReadLane(benchmark::State& state)
{
    const QStringList rows = LaneTableBenchRows(state.range(0));
    const KxLane model(1);
    for (auto _ : state) {
        auto lane = KxLaneTable::ReadLane(model, rows, u'|', KxLaneTable::kPercent, nullptr, nullptr);
        benchmark::DoNotOptimize(lane.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LaneTableReadLane)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

/// The peer: the same texts parsed bare, then the points added in station order.
void BM_LaneTableParsePeer(benchmark::State& state)
{
    const QStringList rows = LaneTableBenchRows(state.range(0));
    struct Point
    {
        double station, width, crossfall;
    };
    for (auto _ : state) {
        std::vector<Point> points;
        points.reserve(std::size_t(rows.size()));
        for (const QString& row : rows) {
            const QStringList c = row.split(u'|');
            points.push_back({KxAxisTexts::ReadStation(c[0]), GetDouble(c[1], 0, 0, 1), GetDouble(c[3], 0, 0, 1)});
        }
        std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.station < b.station; });
        KxLane lane(1);
        for (const Point& p : points)
            lane.AddPoint(p.width, p.station, p.crossfall, 7, 0.0, 0.0);
        benchmark::DoNotOptimize(lane.GetPointCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LaneTableParsePeer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
/// Picked rows every 0.5 m in the order of a polyline drawn back and forth, and table rows every 5 m.
void BM_LaneTableMergeRows(benchmark::State& state)
{
    const std::int64_t count = state.range(0);
    std::vector<KxLaneTable::StationRow> picked, table;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t k = i % 2 == 0 ? i / 2 : count - 1 - i / 2;
        picked.push_back({double(k) * 0.5, QStringLiteral("%1|3.5||-2.5|").arg(double(k) * 0.5)});
    }
    for (std::int64_t i = 0; i < count / 10; ++i)
        table.push_back({double(i) * 5.0 + 0.25, QStringLiteral("%1|3.0||-2.0|").arg(double(i) * 5.0 + 0.25)});
    for (auto _ : state) {
        int added = 0, replaced = 0;
        const auto merged = KxLaneTable::MergeRows(picked, table, added, replaced);
        benchmark::DoNotOptimize(merged.size());
        if (added != count) state.SkipWithError("picked rows were lost");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LaneTableMergeRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
