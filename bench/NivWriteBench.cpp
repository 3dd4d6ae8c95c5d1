// The fieldbook of 10^4 and 10^5 sights written as a native levelling file (KxNivData::SaveAs), read back (Preload
// and LoadParts) and written as NXO records (KxNivNxoExport): lines of 100 sights, each a section from a named back
// sight over 49 change points to a named fore sight, with the weather changing on every line. The fieldbook is made
// once per size outside the timing. The peer in the same run writes the same number of 80-column lines with
// snprintf and fwrite. Goal: each grows linearly (time ratio from 10^4 to 10^5 sights at most 12).

#include "niv/KxNivData.h"
#include "niv/KxNivNxoExport.h"

#include "app/KxCoreServices.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace
{
// Builds synthetic levelling data in memory and times saving, loading and exporting it beside a
// plain stdio loop. The fieldbook, temporary folder and feedback are function-local statics shared
// by the benchmarks. Each benchmark prepares its own input before its timed loop, so any one can
// run alone through a filter. A failed step ends its run through SkipWithError and a return, so no
// throughput is reported for it.
constexpr int kSightsPerLine = 100;

QTemporaryDir& NivBenchFolder()
{
    static QTemporaryDir dir;
    return dir;
}

KxSilentFeedback& NivBenchFeedback()
{
    static KxSilentFeedback feedback;
    return feedback;
}

// Names are padded on the left to 16 characters, so "0" becomes 15 blanks and the digit; a longer
// name would stay uncut. Pressure is constant, so only temperature carries the weather change.
NIVSIGHT NivBenchSight(int kind, const QString& name, double distance, double reading, double temperature)
{
    NIVSIGHT s;
    s.kind = kind;
    s.name = name.rightJustified(16);
    s.distance = distance;
    s.reading = reading;
    s.temperature = temperature;
    s.pressure = 1000.0;
    return s;
}

/// The fieldbook of `sights` sights, made once per size.
KxNivData& NivBenchFieldbook(int64_t sights)
{
    // The map owns the fieldbooks through pointers, so a returned reference stays valid when
    // another size is added.
    static std::map<int64_t, std::unique_ptr<KxNivData>> made;
    if (const auto found = made.find(sights); found != made.end()) return *found->second;
    auto data = std::make_unique<KxNivData>(nullptr, NivBenchFeedback(), KxCoreServices::Get().GetReports(1));
    // The division drops a remainder: sizes must be multiples of 100, or fewer sights exist than
    // the item counts report. 10000 gives 100 lines.
    for (int64_t l = 0; l < sights / kSightsPerLine; ++l) {
        auto line = std::make_unique<KxNivLine>(QStringLiteral("L%1").arg(l), 1);
        // Runs 0 to 29 and wraps, so neighbouring lines always differ, even 29 to 0.
        const double temperature = double(l % 30);
        for (int i = 0; i < kSightsPerLine; ++i) {
            // Even indices are back sights and odd ones fore sights; the line length must stay
            // even so that the last sight, 99, is a fore sight.
            const bool back = i % 2 == 0;
            QString name = QStringLiteral("0");
            if (i == 0)
                name = QStringLiteral("P%1").arg(l);
            else if (i == kSightsPerLine - 1)
                name = QStringLiteral("P%1").arg(l + 1);
            // Back readings span 1.500 to 1.506 and fore readings 1.200 to 1.204, so every setup
            // climbs about 0.3.
            const double reading = back ? 1.5 + 0.001 * (i % 7) : 1.2 + 0.001 * (i % 5);
            line->InsertSight(
                i, NivBenchSight(back ? NIVSIGHT::kBack : NIVSIGHT::kFore, name, 25.0 + i % 3, reading, temperature),
                0);
        }
        line->AppendInstrument(QStringLiteral("4711"));
        // The line was filled by hand, not through LoadParts, so its state is set here.
        line->SetState(KxNivPart::kLoaded);
        data->SetLine(-1, std::move(line));
    }
    return *made.emplace(sights, std::move(data)).first->second;
}

QString NivBenchFile(int64_t sights)
{
    return NivBenchFolder().filePath(QStringLiteral("niv%1.z").arg(sights));
}

void BM_NivWrite(benchmark::State& state)
{
    KxCoreServices::Get().SetSetting(0, 27);
    KxNivData& data = NivBenchFieldbook(state.range(0));
    for (auto _ : state) {
        if (!data.SaveAs(NivBenchFile(state.range(0)), 4, 0, 0, nullptr, 0, 100)) {
            state.SkipWithError("the levelling file is not written");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NivReadBack(benchmark::State& state)
{
    KxCoreServices::Get().SetSetting(0, 27);
    const QString path = NivBenchFile(state.range(0));
    // Writes its own input, untimed, instead of relying on BM_NivWrite having run.
    if (!NivBenchFieldbook(state.range(0)).SaveAs(path, 4, 0, 0, nullptr, 0, 100)) {
        state.SkipWithError("the levelling file is not written");
        return;
    }
    for (auto _ : state) {
        // A fresh object per pass keeps earlier lines out of the count; its construction and
        // destruction are timed too.
        KxNivData data(nullptr, NivBenchFeedback(), KxCoreServices::Get().GetReports(1));
        // Preload must come before LoadParts, and the short circuit stops at the first failure.
        // The last test expects 100 lines for 10000 sights; it does not compare the sights
        // themselves.
        if (!data.Preload(path, KxNivData::kLongLines, nullptr, nullptr, nullptr) ||
            !data.LoadParts(nullptr, 0, 100, nullptr) || data.GetLineCount() != state.range(0) / kSightsPerLine) {
            state.SkipWithError("the levelling file does not read back");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NivNxoRecords(benchmark::State& state)
{
    KxNivData& data = NivBenchFieldbook(state.range(0));
    const QString out = NivBenchFolder().filePath(QStringLiteral("out.nxo"));
    for (auto _ : state) {
        if (!KxNivNxoExport::Write(data, out, KxNivNxoExport::Rule(), NivBenchFeedback())) {
            state.SkipWithError("the NXO file is not written");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NivLinesPeer(benchmark::State& state)
{
    const QByteArray out = NivBenchFolder().filePath(QStringLiteral("peer.z")).toLocal8Bit();
    char line[128];
    for (auto _ : state) {
        std::FILE* file = std::fopen(out.constData(), "wb");
        if (!file) {
            state.SkipWithError("the peer file does not open");
            return;
        }
        for (int64_t i = 0; i < state.range(0); ++i) {
            // The field widths add up to 73 bytes with CR LF, and i % 10000 keeps the first at
            // four digits, so the buffer suffices and the result is the exact byte count.
            const int length =
                std::snprintf(line, sizeof line, "%4d %02d 0000000 %16s %11.4f %11.5f %11.4f  |\r\n", int(i % 10000),
                              25 + int(i % 2), "P1", 25.0 + double(i % 3), 1.5 + 0.001 * double(i % 7), 0.0);
            std::fwrite(line, 1, static_cast<size_t>(length), file);
        }
        // Closing flushes the stdio buffer, so that cost stays inside the timing.
        std::fclose(file);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_NivWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NivReadBack)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NivNxoRecords)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NivLinesPeer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
