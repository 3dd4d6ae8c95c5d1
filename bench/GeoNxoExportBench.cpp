// The NXO export of the raw stations of a Z-file at 10^5 and 10^6 readings (a station every 50 lines, its targets
// in two faces, so that each station has two sets): every reading becomes one 80-column record with its polar
// point and sigmas. The stations are loaded once outside the timing. The peer in the same run formats the same
// number of lines of nine numbers with snprintf and writes them with fwrite. Goal: within 4 times the peer and
// linear growth. Measured (release, a shared machine): 147 ms against 95 ms at 10^5 readings, 1323 ms against
// 920 ms at 10^6 (1.5 and 1.4 times; growth 9 times for 10 times the readings). Written line by line through the
// file layer it was 4.1 times the peer.

#include "fieldrep/KxNxoExport.h"
#include "tachy/KxRawData.h"

#include "app/KxReports.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace
{
QTemporaryDir& NxoBenchFolder()
{
    static QTemporaryDir dir;
    return dir;
}

/// A station every 50 lines, its 49 readings 24 targets in face I and again in face II (so every station has two
/// sets), then a last target.
QString NxoBenchZFile(int64_t lines)
{
    const QString path = NxoBenchFolder().filePath(QStringLiteral("nxo%1.z").arg(lines));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path;
    char record[128];
    for (int64_t i = 0; i < lines; ++i) {
        const int position = static_cast<int>(i % 50);
        const auto number = static_cast<long long>(i % 10000 + 1);
        if (position == 0) {
            const QByteArray station = QByteArrayLiteral("ST") + QByteArray::number(static_cast<qlonglong>(i / 50));
            std::snprintf(record, sizeof record, "%4lld 10 0101550 %16s%38s|\r\n", number, station.constData(), "");
        } else {
            const int target = (position - 1) % 24;
            const bool faceTwo = position > 24 && position < 49;
            const double hz = target * 16.5 + (faceTwo ? 200.0 : 0.0);
            const double v = faceTwo ? 300.5 - target * 0.01 : 99.5 + target * 0.01;
            const QByteArray name = QByteArrayLiteral("Z") + QByteArray::number(target + (position == 49 ? 24 : 0));
            std::snprintf(record, sizeof record, "%4lld 20 0101300 %16s %11.4f %11.5f %11.5f  |\r\n", number,
                          name.constData(), 25.0 + target * 7.25, hz, v);
        }
        file.write(record);
    }
    return path;
}

/// The loaded raw data of a Z-file of `lines` lines, made once per size.
KxRawData* NxoBenchData(int64_t lines)
{
    static KxSilentFeedback feedback;
    static KxReports reports;
    static std::map<int64_t, std::unique_ptr<KxRawData>> loaded;
    if (const auto found = loaded.find(lines); found != loaded.end())
        return found->second.get();
    auto data = std::make_unique<KxRawData>(feedback, &reports);
    if (!data->Preload(NxoBenchZFile(lines), 0, nullptr, nullptr, nullptr, 0) ||
        !data->PostLoad(0, 0, 0, 100, nullptr, 0, nullptr))
        return nullptr;
    return loaded.emplace(lines, std::move(data)).first->second.get();
}

void BM_NxoExport(benchmark::State& state)
{
    KxRawData* data = NxoBenchData(state.range(0));
    if (!data) {
        state.SkipWithError("the file does not load");
        return;
    }
    KxSilentFeedback feedback;
    const KxNxoExport exporter(KxNxoSettings(), 6371000.0);
    const QString out = NxoBenchFolder().filePath(QStringLiteral("out.nxo"));
    for (auto _ : state) {
        QFile::remove(out);
        if (!exporter.WriteNxoFile(*data, out, feedback)) {
            state.SkipWithError("the file is not written");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NxoLinesPeer(benchmark::State& state)
{
    const QByteArray out = NxoBenchFolder().filePath(QStringLiteral("peer.nxo")).toLocal8Bit();
    char line[128];
    for (auto _ : state) {
        std::FILE* file = std::fopen(out.constData(), "wb");
        if (!file) {
            state.SkipWithError("the peer file does not open");
            return;
        }
        for (int64_t i = 0; i < state.range(0); ++i) {
            const double v = static_cast<double>(i % 997) * 0.1234;
            const int length = std::snprintf(line, sizeof line,
                                             "71 %11s %11s %10.4f %10.4f %10.4f %6.4f %6.4f %6.4f\r\n", "S1", "P1",
                                             1000.0 + v, 5000.0 - v, 100.0 + v / 100, 0.002, 0.0015, 0.002);
            std::fwrite(line, 1, static_cast<size_t>(length), file);
        }
        std::fclose(file);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_NxoExport)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NxoLinesPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
