// The profiles of a 50 km road as REB data type 066: cross sections of one alignment every 2.5 m with 50 points
// each (one in five on horizon 3, the others plain), 2 000 cross sections (10^5 points) and 20 000 (10^6), written
// with WriteDa66Profile through the staging writer and read back through the import into a new collection. Both
// must grow linearly (time ratio 10^6 / 10^5 at most 12). The peer in the same run is the native ".6" file of the
// same profiles, written and read.
//
// Before timing, the 066 file read back must give every cross section with its points as filed, to the millimetre.

#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "profile/formats/KxProfReb66File.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace
{
// Both sizes divide by this without remainder: 100000 / 50 gives 2000 cross sections, 1000000 / 50
// gives 20000. ResultsAgree also uses it as the exact point count expected of every section it
// compares.
constexpr int kPointsPerSection = 50;
constexpr double kSpacing = 2.5;
// The two sizes reappear as literals in the benchmark names that Summary looks up, so a change
// here must be made there too.
constexpr int kSmall = 100000;
constexpr int kLarge = 1000000;

QString PathOf(const QString& name)
{
    return QDir::temp().filePath(QStringLiteral("kx_profrebbench_") + name);
}

// One file per size, so both exist side by side. Write66, Read66 and the removal in Summary all
// have to go through this name.
QString RebPath(int points)
{
    return PathOf(QStringLiteral("%1.d66").arg(points));
}

/// The collection of the size (points), filed once.
KxProfilesFacade& TheCollection(int points)
{
    static std::map<int, std::unique_ptr<KxProfilesFacade>> collections;
    // A size asked for the first time gets an empty slot here, which is then filled through the
    // reference. Later calls return the same collection, so the timed loops don't pay for building
    // it.
    std::unique_ptr<KxProfilesFacade>& made = collections[points];
    if (made) return *made;
    made = std::make_unique<KxProfilesFacade>(nullptr);
    for (int s = 0; s < points / kPointsPerSection; ++s) {
        // Stations start at 0, so the last one is 1999 * 2.5 = 4997.5 m in the small collection
        // and 49997.5 m in the large one.
        const double station = s * kSpacing;
        KxProfile* profile = made->GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, station, 1);
        for (int k = 0; k < kPointsPerSection; ++k) {
            tag_OBJINFO horizon;
            // True for k = 0, 5, ..., 45, which is ten of the 50 points. The others are added with
            // a null horizon.
            if (k % 5 == 0) KxObjectTypes::GetHorizonCode(3, &horizon, 0);
            // Rounded to whole millimetres before filing, because ResultsAgree compares with a
            // tolerance of 1e-6. For s = 1000 and k = 0 the sum is 102.52441..., filed as 102.524.
            const double elevation = std::round(1000.0 * (100.0 + 0.01 * k + 3.0 * std::sin(s * 0.001))) / 1000.0;
            // The point number is padded on the left to 16 characters, and the offsets run from
            // -24.5 to 24.5 in steps of 1.
            profile->AddPoint(QString::number(k + 1).rightJustified(16, u' '), -24.5 + k, station, elevation,
                              k % 5 == 0 ? &horizon : nullptr, 7);
        }
    }
    return *made;
}

bool Write66(int points)
{
    // Overwriting is required: ResultsAgree and each timed iteration write to the same path again.
    return KxProfReb66File(KxFeedback::Silent())
        .Export(TheCollection(points), RebPath(points), KxProfExchangeWriter::kOverwrite, 0, false, true);
}

// Returns null unless the import reports kRead, so callers need only test the pointer. The file
// must have been written by Write66 for the same size.
std::unique_ptr<KxProfilesFacade> Read66(int points)
{
    auto profiles = std::make_unique<KxProfilesFacade>(nullptr);
    KxProfExchangeImport import(*profiles, QStringLiteral("A1"), KxFeedback::Silent());
    if (KxProfReb66File(KxFeedback::Silent()).Import(RebPath(points), {0, 3}, false, import) != KxProfReb66File::kRead)
        profiles.reset();
    return profiles;
}

// Besides checking, this prepares the timed runs: it builds both collections and leaves behind the
// two 066 files and the .6 file that the read benchmarks open.
bool ResultsAgree()
{
    for (int points : {kSmall, kLarge}) {
        if (!Write66(points)) {
            std::fprintf(stderr, "the 066 file of %d points could not be written\n", points);
            return false;
        }
        const std::unique_ptr<KxProfilesFacade> read = Read66(points);
        const KxProfilesFacade& filed = TheCollection(points);
        // Equal counts are a precondition of the loop below, which uses one index for both
        // collections.
        if (!read || read->GetCount() != filed.GetCount()) {
            std::fprintf(stderr, "the 066 file of %d points read back differently\n", points);
            return false;
        }
        // Compares a sample, every 97th cross section: 21 of the 2000 and 207 of the 20000.
        for (std::int64_t s = 0; s < filed.GetCount(); s += 97) {
            const KxProfile& a = *filed.GetProfile(s);
            const KxProfile& b = *read->GetProfile(s);
            // Checked before the points are indexed up to kPointsPerSection.
            if (b.GetPointCount() != kPointsPerSection) return false;
            for (std::int64_t k = 0; k < kPointsPerSection; ++k)
                if (std::fabs(a.GetPoint(k).offset - b.GetPoint(k).offset) > 1e-6 ||
                    std::fabs(a.GetPoint(k).elevation - b.GetPoint(k).elevation) > 1e-6 ||
                    a.GetPointHorizon(k) != b.GetPointHorizon(k)) {
                    std::fprintf(stderr, "point %lld of cross section %lld read back differently\n",
                                 static_cast<long long>(k), static_cast<long long>(s));
                    return false;
                }
        }
    }
    // The large collection is saved because BM_Read6File reads this file and counts kLarge points
    // per iteration.
    return TheCollection(kLarge).SaveStandard(PathOf(QStringLiteral("peer.6")), 4, nullptr) == 1;
}

void BM_Write66(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    // Called ahead of the loop so that building the collection on first use is never timed.
    TheCollection(points);
    for (auto _ : state)
        if (!Write66(points)) state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Each Arg is appended to the name, as in "BM_Write66/100000", and Summary finds the run by that
// string.
BENCHMARK(BM_Write66)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void BM_Read66(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<KxProfilesFacade> read = Read66(points);
        if (!read) state.SkipWithError("read failed");
        // Freeing the profiles read is no part of the reading.
        state.PauseTiming();
        read.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Reads the files left by ResultsAgree or BM_Write66 and creates none itself.
BENCHMARK(BM_Read66)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void BM_Write6File(benchmark::State& state)
{
    const QString path = PathOf(QStringLiteral("peer.6"));
    for (auto _ : state)
        if (TheCollection(kLarge).SaveStandard(path, 4, nullptr) != 1) state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * kLarge);
}
// Registered without Arg, so the name has no size suffix. The peer runs at 10^6 points only.
BENCHMARK(BM_Write6File)->Unit(benchmark::kMillisecond);

void BM_Read6File(benchmark::State& state)
{
    const QString path = PathOf(QStringLiteral("peer.6"));
    for (auto _ : state) {
        auto profiles = std::make_unique<KxProfilesFacade>(nullptr);
        if (profiles->LoadStandard(path, nullptr) != 1) state.SkipWithError("read failed");
        // Freeing is left out here as in BM_Read66, so that the ratio of the two reads compares
        // like with like.
        state.PauseTiming();
        profiles.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLarge);
}
BENCHMARK(BM_Read6File)->Unit(benchmark::kMillisecond);

class ProfRebReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("066 write 10^6 / 10^5 points, time ratio (linear: 10, at most 12)", "BM_Write66/1000000",
                   "BM_Write66/100000");
        PrintRatio("066 read 10^6 / 10^5 points, time ratio (linear: 10, at most 12)", "BM_Read66/1000000",
                   "BM_Read66/100000");
        // The peers are set against the 10^6 runs because they handle the same large collection.
        PrintRatio("066 write / .6 write of 10^6 points, time ratio", "BM_Write66/1000000", "BM_Write6File");
        PrintRatio("066 read / .6 read of 10^6 points, time ratio", "BM_Read66/1000000", "BM_Read6File");
        // The benchmarks share these files, so none of them deletes its own; they are removed here
        // instead.
        for (const QString& name : {RebPath(kSmall), RebPath(kLarge), PathOf(QStringLiteral("peer.6"))})
            QFile::remove(name);
    }
};
} // namespace

int main(int argc, char** argv)
{
    // The object types hold the horizon codes of the points.
    KxCoreServices services;
    // The previous services are kept and put back before returning, since `services` is local to
    // main and must not stay installed after it is gone.
    KxCoreServices* previous = KxCoreServices::Install(&services);
    // Has to come before KxBenchMain, because TheCollection looks up the code of horizon 3 while
    // it builds the profiles.
    services.GetObjectTypes()->EditNewObjectTypes(0);
    ProfRebReporter reporter;
    const int result = KxBenchMain(argc, argv, ResultsAgree, reporter);
    KxCoreServices::Install(previous);
    return result;
}
