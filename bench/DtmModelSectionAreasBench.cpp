// The fill and cut areas of a section: the comparison of two long profiles of n points each (stations interleaved,
// the profiles crossing every few metres) with its regions and their areas, against a plain comparison in the same
// run that does the same work written plainly: the stations of both profiles merged with the other profile's height
// interpolated, a crossing record put in where the profiles change sides, the list cut into regions at the crossings
// (and at a common point where the sides change) and each region's area summed. Goal: linear growth, at most twice
// the plain comparison. Beside them, for scale: a plain std::merge of the two station lists alone, and only writing
// the comparison's 2n records (32 bytes each, stations and heights copied, nothing interpolated, no crossings, no
// regions) into a kept list.
//
// The regions are cut while the list is built (one pass); the plain comparison builds the list, then walks it.
// Measured (Release, one core, medians of 3, machine load 12 to 19): 0.84 / 8.9 to 9.8 ms at 10^5 / 10^6 points,
// 0.68 to 0.74 times the plain comparison (1.13 to 1.15 / 13.0 to 13.6 ms), growth 10.6 to 11.7 (the plain one's
// 11.5 to 11.9: at 10^6 points the 67 MB list no longer stays in the cache); the plain station merge alone takes
// 0.09 / 0.92 ms, writing the records alone 0.16 / 3.4 ms. Against the station merge as the former peer the
// comparison was 10.8 / 10.4 times it before the one pass, 9.4 / 9.7 to 10.8 times it now.
//
// Before timing, the list of a small pair must hold every point where both profiles are defined, in station order,
// and the plain comparison must give the same list and the same regions with the same areas.

#include "tasks/KxDtmSectionAreas.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
/// A profile of n points from the station `first` every metre, its height waving about 100 m.
std::vector<KxPoint> SectionBenchProfile(std::int64_t n, double first, double phase)
{
    std::vector<KxPoint> line;
    line.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        const double station = first + static_cast<double>(i);
        line.emplace_back(station, 100.0 + std::sin(0.37 * station + phase));
    }
    return line;
}

void BM_CompareProfilesAndRegions(benchmark::State& state)
{
    const std::vector<KxPoint> first = SectionBenchProfile(state.range(0), 0.0, 0.0);
    const std::vector<KxPoint> second = SectionBenchProfile(state.range(0), 0.5, 1.3);
    // A run of sections keeps its buffers: each comparison reuses the memory of the one before.
    std::vector<PROFPAIR> list;
    std::vector<KxDtmSectionAreas::Region> regions;
    for (auto _ : state) {
        KxDtmSectionAreas::CompareProfiles(first, second, list, regions);
        double total = 0.0;
        for (const KxDtmSectionAreas::Region& region : regions)
            total += region.area;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

/// The plain comparison: one record a station of either profile where both are defined, the other's height
/// interpolated, a crossing record where the two change sides; then the regions, each cut at a crossing, at a common
/// point where the sides change, or at the list's end, and each one's area summed over its records.
struct PlainRecord
{
    double station, h1, h2;
    int kind;
};
struct PlainRegion
{
    std::size_t first, last;
    int sign;
    double area;
};

double PlainHeight(const KxPoint& a, const KxPoint& b, double station)
{
    return b.x == a.x ? b.y : a.y + (b.y - a.y) * (station - a.x) / (b.x - a.x);
}

void PlainAdd(std::vector<PlainRecord>& list, double station, double h1, double h2, int kind)
{
    constexpr double tolerance = 1e-4;
    if (!list.empty()) {
        const PlainRecord& a = list.back();
        const double da = a.h1 - a.h2, db = h1 - h2;
        if (std::fabs(db) > tolerance && da * db < 0.0) {
            const double t = da / (da - db);
            const double height = a.h1 + t * (h1 - a.h1);
            list.push_back({a.station + t * (station - a.station), height, height, 0});
        }
    }
    list.push_back({station, h1, h2, kind});
}

void PlainMerge(const std::vector<KxPoint>& p1, const std::vector<KxPoint>& p2, std::vector<PlainRecord>& list)
{
    constexpr double tolerance = 1e-4;
    list.clear();
    if (p1.size() < 2 || p2.size() < 2) return;
    std::size_t i = 0, j = 0;
    while (i < p1.size() && p1[i].x < p2.front().x - tolerance)
        ++i;
    while (j < p2.size() && p2[j].x < p1.front().x - tolerance)
        ++j;
    while (i < p1.size() && j < p2.size()) {
        if (std::fabs(p1[i].x - p2[j].x) < tolerance) {
            PlainAdd(list, 0.5 * (p1[i].x + p2[j].x), p1[i].y, p2[j].y, 3);
            ++i;
            ++j;
        } else if (p1[i].x < p2[j].x) {
            if (j > 0) PlainAdd(list, p1[i].x, p1[i].y, PlainHeight(p2[j - 1], p2[j], p1[i].x), 1);
            ++i;
        } else {
            if (i > 0) PlainAdd(list, p2[j].x, PlainHeight(p1[i - 1], p1[i], p2[j].x), p2[j].y, 2);
            ++j;
        }
    }
}

int PlainSide(const PlainRecord& r)
{
    if (r.kind == 0) return 0;
    return r.h1 - r.h2 > 1e-4 ? 1 : (r.h1 - r.h2 < -1e-4 ? -1 : 0);
}

void PlainRegions(const std::vector<PlainRecord>& list, std::vector<PlainRegion>& regions)
{
    regions.clear();
    if (list.size() < 2) return;
    const auto close = [&](std::size_t first, std::size_t last, int sign) {
        double area = 0.0;
        for (std::size_t k = first + 1; k <= last; ++k)
            area += 0.5 * (list[k].station - list[k - 1].station) *
                    ((list[k].h1 - list[k].h2) + (list[k - 1].h1 - list[k - 1].h2));
        regions.push_back({first, last, sign, std::fabs(area)});
    };
    std::size_t first = 0, touch = 0;
    bool touched = false;
    int sign = 0, lastSide = 0;
    for (std::size_t k = 1; k < list.size(); ++k) {
        const int side = PlainSide(list[k]);
        if (side != 0 && side == -lastSide && touched && sign != 0) {
            close(first, touch, sign);
            first = touch;
            sign = 0;
        }
        if (side != 0 || list[k].kind == 0) {
            lastSide = side;
            touched = false;
        } else if (!touched && lastSide != 0) {
            touched = true;
            touch = k;
        }
        if (PlainSide(list[first]) != 0) sign = PlainSide(list[first]);
        if (side != 0) sign = side;
        if ((list[k].kind == 0 || k + 1 == list.size()) && sign != 0) {
            close(first, k, sign);
            first = k;
            sign = 0;
        }
    }
}

void BM_PlainComparisonAndRegions(benchmark::State& state)
{
    const std::vector<KxPoint> first = SectionBenchProfile(state.range(0), 0.0, 0.0);
    const std::vector<KxPoint> second = SectionBenchProfile(state.range(0), 0.5, 1.3);
    std::vector<PlainRecord> list;
    std::vector<PlainRegion> regions;
    for (auto _ : state) {
        PlainMerge(first, second, list);
        PlainRegions(list, regions);
        double total = 0.0;
        for (const PlainRegion& region : regions)
            total += region.area;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_PlainStationMerge(benchmark::State& state)
{
    const std::vector<KxPoint> first = SectionBenchProfile(state.range(0), 0.0, 0.0);
    const std::vector<KxPoint> second = SectionBenchProfile(state.range(0), 0.5, 1.3);
    std::vector<double> a, b;
    for (const KxPoint& p : first)
        a.push_back(p.x);
    for (const KxPoint& p : second)
        b.push_back(p.x);
    std::vector<double> merged(a.size() + b.size());
    for (auto _ : state) {
        std::merge(a.begin(), a.end(), b.begin(), b.end(), merged.begin());
        benchmark::DoNotOptimize(merged.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
void BM_WriteComparisonRecords(benchmark::State& state)
{
    const std::vector<KxPoint> first = SectionBenchProfile(state.range(0), 0.0, 0.0);
    const std::vector<KxPoint> second = SectionBenchProfile(state.range(0), 0.5, 1.3);
    std::vector<PROFPAIR> list;
    list.reserve(2 * first.size());
    for (auto _ : state) {
        list.clear();
        for (std::size_t i = 0; i < first.size(); ++i) {
            list.push_back({first[i].x, first[i].y, second[i].y, PROFPAIR::kFirst});
            list.push_back({second[i].x, first[i].y, second[i].y, PROFPAIR::kSecond});
        }
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

bool ListHoldsBothProfiles(const std::vector<PROFPAIR>& list, std::int64_t n)
{
    // The first profile's point at 0 lies before the second's start, the second's last beyond the first's end.
    const auto points = std::count_if(list.begin(), list.end(),
                                      [](const PROFPAIR& pair) { return pair.kind != PROFPAIR::kCrossing; });
    const bool ordered = std::is_sorted(list.begin(), list.end(),
                                        [](const PROFPAIR& a, const PROFPAIR& b) { return a.station < b.station; });
    if (points == 2 * n - 2 && ordered) return true;
    std::fprintf(stderr, "the comparison list holds %lld points (%lld expected)%s\n", static_cast<long long>(points),
                 static_cast<long long>(2 * n - 2), ordered ? "" : ", not in station order");
    return false;
}

/// The plain comparison gives the same records and the same regions, their areas equal to 1e-9 relative.
bool PlainComparisonAgrees(const std::vector<KxPoint>& first, const std::vector<KxPoint>& second,
                           const std::vector<PROFPAIR>& list)
{
    std::vector<PlainRecord> plain;
    std::vector<PlainRegion> plainRegions;
    PlainMerge(first, second, plain);
    PlainRegions(plain, plainRegions);
    const std::vector<KxDtmSectionAreas::Region> regions = KxDtmSectionAreas::Regions(list);
    bool same = plain.size() == list.size() && plainRegions.size() == regions.size();
    for (std::size_t k = 0; same && k < list.size(); ++k)
        same = plain[k].station == list[k].station && plain[k].h1 == list[k].h1 && plain[k].h2 == list[k].h2 &&
               plain[k].kind == list[k].kind;
    for (std::size_t k = 0; same && k < regions.size(); ++k)
        same = plainRegions[k].first == regions[k].first && plainRegions[k].last == regions[k].last &&
               plainRegions[k].sign == regions[k].sign &&
               std::fabs(plainRegions[k].area - regions[k].area) <= 1e-9 * std::fabs(regions[k].area);
    if (same && regions.size() > 2) return true;
    std::fprintf(stderr, "the plain comparison gives %zu records and %zu regions, ours %zu and %zu\n", plain.size(),
                 plainRegions.size(), list.size(), regions.size());
    return false;
}

bool ResultsAgree()
{
    constexpr std::int64_t n = 1000;
    const std::vector<KxPoint> first = SectionBenchProfile(n, 0.0, 0.0);
    const std::vector<KxPoint> second = SectionBenchProfile(n, 0.5, 1.3);
    const std::vector<PROFPAIR> list = KxDtmSectionAreas::CompareProfiles(first, second);
    return ListHoldsBothProfiles(list, n) && PlainComparisonAgrees(first, second, list);
}

class SectionAreasReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* size : {"100000", "1000000"}) {
            const std::string compare = std::string("BM_CompareProfilesAndRegions/") + size;
            const std::string plain = std::string("BM_PlainComparisonAndRegions/") + size;
            const std::string merge = std::string("BM_PlainStationMerge/") + size;
            const std::string floor = std::string("BM_WriteComparisonRecords/") + size;
            PrintRatio((std::string("comparison with regions / plain comparison, ") + size + " points (goal <= 2)")
                           .c_str(),
                       compare, plain);
            PrintRatio((std::string("comparison with regions / plain station merge, ") + size + " points").c_str(),
                       compare, merge);
            PrintRatio((std::string("comparison with regions / writing the records alone, ") + size + " points").c_str(),
                       compare, floor);
        }
        PrintRatio("comparison with regions 10^6 / 10^5 points, time ratio (linear: 10, goal <= 12)",
                   "BM_CompareProfilesAndRegions/1000000", "BM_CompareProfilesAndRegions/100000");
    }
};
} // namespace

BENCHMARK(BM_CompareProfilesAndRegions)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainComparisonAndRegions)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainStationMerge)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteComparisonRecords)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    SectionAreasReporter reporter;
    return KxBenchMain(argc, argv, ResultsAgree, reporter);
}
