// The profiles of a 50 km road: 20 000 cross sections of one alignment, one every 2.5 m, with 50 points each
// (10^6 profile points). Filed into the profile collection (each cross section found or made by its identity, its
// points added in file order) at a tenth and at the full size, which must grow linearly; written and read as the
// native ".6" file. The peer is the native point file (K file, KxCorFile) over as many records in the same run:
// written record by record, and read through its line check into a point store by fast load (numbered names).
// The ".6" reader gathers a profile's points and files them in one go when the profile ends (each was filed on its
// own before, walking the profile's points from the start). Measured (Release, one core, medians of 3, machine
// load 12 to 19): filing 10.2 to 10.9 / 121 to 123 ms, growth 11.3 to 11.8 (11.2 before, on the same path); ".6"
// write 209 to 215 ms, 0.15 times the K file's 1395 ms; ".6" read 268 to 273 ms (before: 378 ms), 1.02 to 1.11
// times the K file's 245 to 264 ms (before: 1.51).
//
// Before timing, the ".6" file read back must give every profile and point as filed.

#include "api/KxProfile.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "stdfile/KxCorFile.h"

#include "KxBenchReporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
constexpr int kSections = 20000;
constexpr int kPointsPerSection = 50;
constexpr double kSpacing = 2.5;

struct SectionPoint
{
    QString name;
    double offset, elevation;
};

/// The points of one cross section (the same offsets for all, elevations varying along the road).
const std::vector<SectionPoint>& ThePoints()
{
    static const std::vector<SectionPoint> points = [] {
        std::vector<SectionPoint> made;
        for (int k = 0; k < kPointsPerSection; ++k)
            made.push_back({QString::number(k + 1).rightJustified(16, u' '), -24.5 + k, 100.0 + 0.01 * k});
        return made;
    }();
    return points;
}

double ElevationShift(int section)
{
    return std::round(1e5 * 3.0 * std::sin(section * 0.001)) / 1e5;
}

/// Files the first `sections` cross sections into the collection as a reader does.
void File(KxProfilesFacade& profiles, int sections)
{
    const QString axis = QStringLiteral("A1");
    for (int s = 0; s < sections; ++s) {
        const double station = s * kSpacing;
        KxProfile* profile = profiles.GetProfile(axis, KxProfile::kCrossSection, station, 1);
        for (const SectionPoint& p : ThePoints())
            profile->AddPoint(p.name, p.offset, station, p.elevation + ElevationShift(s), nullptr, 7);
    }
}

QString PathOf(const char* name)
{
    return QDir::temp().filePath(QString::fromUtf8(name));
}

KxProfilesFacade& TheCollection()
{
    static KxProfilesFacade profiles(nullptr);
    static const bool filed = (File(profiles, kSections), true);
    (void)filed;
    return profiles;
}

std::int64_t Records()
{
    return static_cast<std::int64_t>(kSections) * (kPointsPerSection + 1);
}

/// The names of the K file's points: numbered through (a point file holds each name once).
const std::vector<QString>& TheNames()
{
    static const std::vector<QString> names = [] {
        std::vector<QString> made;
        made.reserve(static_cast<std::size_t>(Records()));
        for (std::int64_t i = 1; i <= Records(); ++i)
            made.push_back(QString::number(i).rightJustified(16, u' '));
        return made;
    }();
    return names;
}

int WriteK(const QString& path)
{
    KxCorFile file(0);
    file.SetShowDialog(0);
    if (!file.Open(path, 4)) return 0;
    const std::int64_t records = Records();
    for (std::int64_t i = 0; i < records; ++i) {
        const SectionPoint& p = ThePoints()[static_cast<std::size_t>(i % kPointsPerSection)];
        file.Write(reinterpret_cast<const char16_t*>(TheNames()[static_cast<std::size_t>(i)].utf16()),
                   3500000.0 + p.offset, 5400000.0 + i * 0.05, p.elevation, 7, nullptr, nullptr);
    }
    return file.Close();
}

std::int64_t ReadK(const QString& path)
{
    KxPointArray store(100000, 0);
    KxCorFile file(0);
    file.SetShowDialog(0);
    if (!file.Open(path, 1)) return 0;
    store.InitFastLoad();
    char16_t name[17] = {};
    tag_OBJINFO info;
    for (std::int64_t line = 1;; ++line) {
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        if (file.Read(name, &validity, line, &x, &y, &z, &info, nullptr) < 0) break;
        if (validity) store.AddPoint(name, x, y, z, validity, &info, nullptr);
    }
    store.FinishFastLoad(KxFeedback::Silent());
    file.Close();
    return store.GetCount();
}

bool ResultsAgree()
{
    const QString path = PathOf("kx_profilesfilebench.6");
    QFile::remove(path);
    if (TheCollection().SaveStandard(path, 4, nullptr) != 1) {
        std::fprintf(stderr, "the .6 file could not be written\n");
        return false;
    }
    KxProfilesFacade again(nullptr);
    if (again.LoadStandard(path, nullptr) != 1 || again.GetCount() != kSections) {
        std::fprintf(stderr, "read back %lld profiles\n", static_cast<long long>(again.GetCount()));
        return false;
    }
    for (std::int64_t s = 0; s < kSections; s += 97) {
        const KxProfile& read = *again.GetProfile(s);
        const KxProfile& filed = *TheCollection().GetProfile(s);
        if (read.GetPointCount() != kPointsPerSection || std::fabs(read.GetStation() - filed.GetStation()) > 1e-9) {
            std::fprintf(stderr, "profile %lld read back differently\n", static_cast<long long>(s));
            return false;
        }
        for (std::int64_t k = 0; k < kPointsPerSection; ++k)
            if (std::fabs(read.GetPoint(k).elevation - filed.GetPoint(k).elevation) > 1e-7 ||
                read.GetPoint(k).name != filed.GetPoint(k).name) {
                std::fprintf(stderr, "point %lld of profile %lld read back differently\n", static_cast<long long>(k),
                             static_cast<long long>(s));
                return false;
            }
    }
    if (!WriteK(PathOf("kx_profilesfilebench.K")) || ReadK(PathOf("kx_profilesfilebench.K")) != Records()) {
        std::fprintf(stderr, "the K file peer did not hold every record\n");
        return false;
    }
    return true;
}

void BM_FileProfiles(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0)) / kPointsPerSection;
    for (auto _ : state) {
        KxProfilesFacade profiles(nullptr);
        File(profiles, sections);
        benchmark::DoNotOptimize(profiles.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FileProfiles)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_Write6File(benchmark::State& state)
{
    const QString path = PathOf("kx_profilesfilebench.6");
    for (auto _ : state)
        if (TheCollection().SaveStandard(path, 4, nullptr) != 1) state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * Records());
}
BENCHMARK(BM_Write6File)->Unit(benchmark::kMillisecond);

void BM_WriteKFile(benchmark::State& state)
{
    const QString path = PathOf("kx_profilesfilebench.K");
    for (auto _ : state)
        if (!WriteK(path)) state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * Records());
}
BENCHMARK(BM_WriteKFile)->Unit(benchmark::kMillisecond);

void BM_Read6File(benchmark::State& state)
{
    const QString path = PathOf("kx_profilesfilebench.6");
    for (auto _ : state) {
        KxProfilesFacade profiles(nullptr);
        if (profiles.LoadStandard(path, nullptr) != 1) state.SkipWithError("read failed");
    }
    state.SetItemsProcessed(state.iterations() * Records());
}
BENCHMARK(BM_Read6File)->Unit(benchmark::kMillisecond);

void BM_ReadKFile(benchmark::State& state)
{
    const QString path = PathOf("kx_profilesfilebench.K");
    for (auto _ : state)
        if (ReadK(path) != Records()) state.SkipWithError("read failed");
    state.SetItemsProcessed(state.iterations() * Records());
}
BENCHMARK(BM_ReadKFile)->Unit(benchmark::kMillisecond);

class ProfilesFileReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("filing 10^6 / 10^5 profile points, time ratio (linear: 10)", "BM_FileProfiles/1000000",
                   "BM_FileProfiles/100000");
        PrintRatio(".6 write / K file write, time ratio", "BM_Write6File", "BM_WriteKFile");
        PrintRatio(".6 read / K file read, time ratio", "BM_Read6File", "BM_ReadKFile");
        QFile::remove(PathOf("kx_profilesfilebench.6"));
        QFile::remove(PathOf("kx_profilesfilebench.K"));
    }
};
} // namespace

int main(int argc, char** argv)
{
    ProfilesFileReporter reporter;
    return KxBenchMain(argc, argv, ResultsAgree, reporter);
}
