// Sokkia SDR33 and Zeiss REC 500 point files of 10^5 and 10^6 points: loaded through KxSokkiaFile and KxZeissFile as
// a point import loads them (the records preloaded into the point store, then read back point by point), and the
// peer: a bare fixed-column pass over the same lines (the file read into memory, the name and the three coordinate
// fields of every point record parsed with strtod) that appends the same points to a point store by the same fast
// load. Both sides pay the store's memory; what differs is the reading of the records. Loading should grow at most
// twelvefold per tenfold records and take at most twice the peer. Every case loads once a run, in five runs whose
// median counts; like the programs, the benchmark makes the suite's heap settings (kxw::HeapSettings) first.

#include "KxBenchReporter.h"
#include "instruments/KxSokkiaFile.h"
#include "instruments/KxZeissFile.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace
{
/// Writes the file once: SDR33 the header, then the records 08; REC 500 one coordinate line a point. The points are
/// spread over 1 km with heights to 100 m.
QString SokkiaSdrBenchFile(bool zeiss, std::int64_t points)
{
    const QString path = QDir::temp().filePath(
        QStringLiteral("kx_sokkiasdrbench_%1_%2.%3").arg(zeiss ? "rec500" : "sdr33").arg(points).arg(zeiss ? "dat" : "sdr"));
    if (QFile::exists(path))
        return path;
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> position(0.0, 1000.0);
    if (!zeiss)
        std::fprintf(file, "00NMSDR33  V04-03.00    21-Nov-27 14:35 211121\r\n");
    for (std::int64_t k = 0; k < points; ++k) {
        const double x = 32500000.0 + position(random);
        const double y = 5800000.0 + position(random);
        const double z = position(random) / 10.0;
        const long long name = static_cast<long long>(k + 1);
        const long long code = static_cast<long long>(k % 50);
        if (zeiss)
            std::fprintf(file, "   %4lld 2%13s%8lld P%-3lld Y %12.3f X %13.3f Z %9.3f\r\n", (name % 10000), "", name,
                         code, x, y, z);
        else
            std::fprintf(file, "08KI%16lld%-16.4f%-16.4f%-16.4fP%lld\r\n", name, x, y, z, code);
    }
    std::fclose(file);
    return path;
}

/// Every point of the opened file read back; the count of those with position and height.
std::int64_t SokkiaSdrBenchReadBack(KxTachyFile& file)
{
    char16_t name[KxStdFile::kNameLength];
    std::int64_t read = 0;
    for (std::int64_t n = 1;; ++n) {
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        if (file.Read(name, &validity, n, &x, &y, &z, &info, nullptr) < 0)
            break;
        read += validity == 7 ? 1 : 0;
    }
    file.Close();
    return read;
}

void BM_SokkiaSdrLoad(benchmark::State& state)
{
    const std::int64_t points = state.range(0);
    const QString path = SokkiaSdrBenchFile(false, points);
    for (auto _ : state) {
        KxSokkiaFile file(21, nullptr, 0);
        file.SetShowDialog(0);
        if (!file.Open(path, 1)) {
            state.SkipWithError("the file does not open");
            return;
        }
        if (SokkiaSdrBenchReadBack(file) != points)
            state.SkipWithError("not every point was read");
    }
    state.SetItemsProcessed(state.iterations() * points);
}

void BM_ZeissRec500Load(benchmark::State& state)
{
    const std::int64_t points = state.range(0);
    const QString path = SokkiaSdrBenchFile(true, points);
    for (auto _ : state) {
        KxZeissFile file(25, nullptr, 0);
        file.SetShowDialog(0);
        if (!file.Open(path, 1)) {
            state.SkipWithError("the file does not open");
            return;
        }
        if (SokkiaSdrBenchReadBack(file) != points)
            state.SkipWithError("not every point was read");
    }
    state.SetItemsProcessed(state.iterations() * points);
}

/// Where a format's point lines carry name and coordinates (0-based first column and width) and how a point line
/// is told.
struct SokkiaSdrBenchColumns
{
    int name[2];
    int fields[3][2];
    int minimumLength;
    bool zeiss;
};

/// The peer: the file read into memory, every point line's name and coordinates cut out and converted, the point
/// appended to a point store by the fast load a preload uses.
std::int64_t SokkiaSdrBenchBarePass(const QString& path, const SokkiaSdrBenchColumns& columns)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const char* at = bytes.constData();
    const char* end = at + bytes.size();
    KxPointArray store(1000, 0);
    store.InitFastLoad();
    const tag_OBJINFO info;
    char field[32] = {};
    while (at < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
        if (!lineEnd)
            lineEnd = end;
        const bool point = lineEnd - at >= columns.minimumLength &&
                           (columns.zeiss ? at[36] == 'Y' : at[0] == '0' && at[1] == '8');
        if (point) {
            double values[3];
            for (int k = 0; k < 3; ++k) {
                std::memcpy(field, at + columns.fields[k][0], std::size_t(columns.fields[k][1]));
                field[columns.fields[k][1]] = 0;
                values[k] = std::strtod(field, nullptr);
            }
            char16_t name[KxStdFile::kNameLength];
            const int pad = KxStdFile::kNameLength - columns.name[1];
            std::fill(name, name + pad, u' ');
            for (int k = 0; k < columns.name[1]; ++k)
                name[pad + k] = static_cast<unsigned char>(at[columns.name[0] + k]);
            store.AddPoint(name, values[0], values[1], values[2], 7, &info, nullptr);
        }
        at = lineEnd + 1;
    }
    store.FinishFastLoad(KxFeedback::Silent());
    return store.GetCount();
}

void BM_SokkiaSdrStrtod(benchmark::State& state)
{
    const std::int64_t points = state.range(0);
    const QString path = SokkiaSdrBenchFile(false, points);
    const SokkiaSdrBenchColumns columns{{4, 16}, {{20, 16}, {36, 16}, {52, 16}}, 68, false};
    for (auto _ : state)
        if (SokkiaSdrBenchBarePass(path, columns) != points)
            state.SkipWithError("not every point was appended");
    state.SetItemsProcessed(state.iterations() * points);
}

void BM_ZeissRec500Strtod(benchmark::State& state)
{
    const std::int64_t points = state.range(0);
    const QString path = SokkiaSdrBenchFile(true, points);
    const SokkiaSdrBenchColumns columns{{22, 8}, {{38, 12}, {53, 13}, {69, 9}}, 78, true};
    for (auto _ : state)
        if (SokkiaSdrBenchBarePass(path, columns) != points)
            state.SkipWithError("not every point was appended");
    state.SetItemsProcessed(state.iterations() * points);
}
/// Before timing: both loads and both peers find every point of a small file.
bool SokkiaSdrBenchAgrees()
{
    constexpr std::int64_t points = 1000;
    const SokkiaSdrBenchColumns sokkia{{4, 16}, {{20, 16}, {36, 16}, {52, 16}}, 68, false};
    const SokkiaSdrBenchColumns zeiss{{22, 8}, {{38, 12}, {53, 13}, {69, 9}}, 78, true};
    KxSokkiaFile sokkiaFile(21, nullptr, 0);
    KxZeissFile zeissFile(25, nullptr, 0);
    sokkiaFile.SetShowDialog(0);
    zeissFile.SetShowDialog(0);
    const bool loaded = sokkiaFile.Open(SokkiaSdrBenchFile(false, points), 1) &&
                        SokkiaSdrBenchReadBack(sokkiaFile) == points &&
                        zeissFile.Open(SokkiaSdrBenchFile(true, points), 1) &&
                        SokkiaSdrBenchReadBack(zeissFile) == points;
    const bool peers = SokkiaSdrBenchBarePass(SokkiaSdrBenchFile(false, points), sokkia) == points &&
                       SokkiaSdrBenchBarePass(SokkiaSdrBenchFile(true, points), zeiss) == points;
    if (!loaded || !peers)
        std::fprintf(stderr, "a load or a peer misses points of the small files\n");
    return loaded && peers;
}

class SokkiaSdrBenchReporter : public KxBenchReporter
{
    void Summary() override
    {
        const std::string runs = "/iterations:1/repeats:5";
        for (const char* format : {"SokkiaSdr", "ZeissRec500"}) {
            const std::string load = std::string("BM_") + format + "Load/";
            const std::string peer = std::string("BM_") + format + "Strtod/";
            std::printf("%s:\n", format);
            PrintRatio("  load growth 10^5 -> 10^6 (goal <= 12)", load + "1000000" + runs, load + "100000" + runs);
            PrintRatio("  load / strtod pass at 10^5 (goal <= 2)", load + "100000" + runs, peer + "100000" + runs);
            PrintRatio("  load / strtod pass at 10^6 (goal <= 2)", load + "1000000" + runs, peer + "1000000" + runs);
        }
    }
};

/// One load a run, as a point import makes it, five runs each: their median stands for the benchmark, so that a
/// run that pays for memory the program takes from the system first does not decide a figure.
void SokkiaSdrBenchRuns(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
}
} // namespace

BENCHMARK(BM_SokkiaSdrLoad)->Apply(SokkiaSdrBenchRuns);
BENCHMARK(BM_SokkiaSdrStrtod)->Apply(SokkiaSdrBenchRuns);
BENCHMARK(BM_ZeissRec500Load)->Apply(SokkiaSdrBenchRuns);
BENCHMARK(BM_ZeissRec500Strtod)->Apply(SokkiaSdrBenchRuns);

int main(int argc, char** argv)
{
    SokkiaSdrBenchReporter reporter;
    return KxBenchMain(argc, argv, SokkiaSdrBenchAgrees, reporter);
}
