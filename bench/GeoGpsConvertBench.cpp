// The conversion of baseline listings into the 8-file at 10^5 and 10^6 baselines: a synthetic listing (reference
// name, its position, rover name, vector, sigmas, ratio, times, antenna heights per line; reference names in
// random order, 50 baselines each) read by a plain reader into the table, grouped, checked and written. Goal: the
// conversion grows linearly (the time ratio from 10^5 to 10^6 at most 12).

#include "gps/KxGPSfile.h"
#include "utilities/KxFeedback.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>

namespace
{
constexpr unsigned kListingType = 9990;
constexpr int kPerStation = 50;

/// The generated listing of `baselines` baselines, written once per run.
const QString& Listing(std::int64_t baselines)
{
    static QTemporaryDir dir;
    static std::map<std::int64_t, QString> made;
    if (auto found = made.find(baselines); found != made.end()) return found->second;
    const QString path = dir.filePath(QStringLiteral("listing%1.txt").arg(baselines));
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    const std::int64_t stations = (baselines + kPerStation - 1) / kPerStation;
    std::vector<std::int64_t> order(static_cast<std::size_t>(baselines));
    for (std::int64_t i = 0; i < baselines; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937_64(7));
    for (const std::int64_t i : order) {
        const std::int64_t s = i % stations;
        std::fprintf(file, "S%lld %.4f %.4f %.4f R%lld %.4f %.4f %.4f 0.002 0.003 0.004 %d %.6f %.6f 1.5 1.8\n",
                     static_cast<long long>(s), 3933923.1711 + s * 0.01, 623072.2197, 4965057.7664,
                     static_cast<long long>(i), -1308.8589 + (i % 997) * 0.125, 2168.6093 - (i % 991) * 0.25,
                     785.2834 + (i % 983) * 0.5, static_cast<int>(10 + i % 50), 27833.0 + (i % 1440) / 1440.0,
                     27833.01 + (i % 1440) / 1440.0);
    }
    std::fclose(file);
    return made.emplace(baselines, path).first->second;
}

/// The plain listing reader: fscanf per line into the table.
bool ReadListing(KxGPSfile& table, const QString& path, const KxGpsFormatOptions&)
{
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
    if (!file) return false;
    char ref[64], rover[64];
    KxGpsBaselineRow row;
    while (std::fscanf(file, "%63s %lf %lf %lf %63s %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", ref, &row.ref[0],
                       &row.ref[1], &row.ref[2], rover, &row.d[0], &row.d[1], &row.d[2], &row.s[0], &row.s[1],
                       &row.s[2], &row.ratio, &row.start, &row.end, &row.heights[0], &row.heights[1]) == 16) {
        row.refName = QString::fromLatin1(ref);
        row.roverName = QString::fromLatin1(rover);
        if (!table.AddBaseline(row)) break;
    }
    std::fclose(file);
    return true;
}

void BM_ConvertListing(benchmark::State& state)
{
    const std::int64_t baselines = state.range(0);
    const QString& listing = Listing(baselines);
    KxGPSfile::RegisterReader(kListingType, ReadListing);
    QTemporaryDir out;
    KxGpsFormatOptions options;
    options.target = out.filePath(QStringLiteral("out.8"));
    for (auto _ : state) {
        KxGPSfile file(nullptr, &KxFeedback::Silent());
        if (!file.Convert(kListingType, {listing}, options)) state.SkipWithError("conversion failed");
    }
    KxGPSfile::UnregisterReader(kListingType);
    state.SetItemsProcessed(state.iterations() * baselines);
}
} // namespace

BENCHMARK(BM_ConvertListing)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
