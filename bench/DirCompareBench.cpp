// The directory comparison of two trees of 10^5 files each (100 folders of 1000 files; every tenth file
// differs in time, every hundredth exists on one side only) against its floor in the same run: one
// std::filesystem::recursive_directory_iterator walk of both trees that reads the same type, size and
// time of every entry. Goal: the comparison at most 3 times the walk, and linear: trees of 10^4 files
// (10 folders) take about a tenth of the time of 10^5.
// Beside them, on synthetic listings of 10^5 and 10^6 names (no disk): the comparison grows linearly (time
// ratio at most 12), and the report of 10^6 rows costs at most twice the same rows written with plain
// formatted output (snprintf, strftime) into a file.

#include "dirview/compare/KxDirCompReport.h"
#include "dirview/compare/KxDirCompare.h"
#include "utilities/KxFeedback.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>

namespace DirCompareBenchData
{
constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 1000;

void MakeFile(const QString& path, qint64 seconds)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("x");
    file.flush();
    file.setFileTime(QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime);
}

/// The two trees of `folders` folders, made once: "L" and "R".
const QString& Root(int folders)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    static std::map<int, QString> roots;
    QString& root = roots[folders];
    if (dirs[folders])
        return root;
    auto& dir = dirs[folders];
    dir = std::make_unique<QTemporaryDir>();
    root = dir->path() + QLatin1Char('/');
    for (int f = 0; f < folders; ++f) {
        const QString folder = QStringLiteral("Folder%1/").arg(f);
        QDir().mkpath(root + QStringLiteral("L/") + folder);
        QDir().mkpath(root + QStringLiteral("R/") + folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            const QString name = folder + QStringLiteral("File%1.dat").arg(i);
            if (i % 100 != 1)
                MakeFile(root + QStringLiteral("L/") + name, 1700000000);
            if (i % 100 != 2)
                MakeFile(root + QStringLiteral("R/") + name, i % 10 == 0 ? 1700000100 : 1700000000);
        }
    }
    return root;
}

/// A listing of n names "N0000123.DAT"; the right one shifts every tenth time and drops every hundredth name.
std::vector<KxDirCompSide> Listing(int n, bool right)
{
    std::vector<KxDirCompSide> listing;
    listing.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (right && i % 100 == 2)
            continue;
        KxDirCompSide side;
        side.name = QStringLiteral("N%1.DAT").arg(i, 7, 10, QLatin1Char('0'));
        side.size = 1000 + i % 97;
        const qint64 seconds = 1700000000 + (right && i % 10 == 0 ? 100 : 0);
        side.fileTime = KxFileTime::FromUnixSeconds(seconds);
        side.time = KxDirCompare::DayNumberOf(seconds, 0);
        listing.push_back(std::move(side));
    }
    return listing;
}

const KxDirCompare& MillionRows()
{
    static std::unique_ptr<KxDirCompare> compare;
    if (!compare) {
        compare = std::make_unique<KxDirCompare>();
        compare->BuildFromListings(Listing(1000000, false), Listing(1000000, true), KxFeedback::Silent());
    }
    return *compare;
}
} // namespace DirCompareBenchData

static void BM_DirCompareBuild(benchmark::State& state)
{
    const QString& root = DirCompareBenchData::Root(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        KxDirCompare compare;
        compare.SetFolders(root + QStringLiteral("L"), root + QStringLiteral("R"));
        compare.m_SubDirs = 1;
        const int built = compare.BuildComparison(KxFeedback::Silent());
        benchmark::DoNotOptimize(built);
        state.counters["entries"] = compare.GetCount();
    }
}
BENCHMARK(BM_DirCompareBuild)->Arg(10)->Arg(DirCompareBenchData::kFolders)->Unit(benchmark::kMillisecond);

static void BM_RecursiveWalkOfBoth(benchmark::State& state)
{
    const QString& root = DirCompareBenchData::Root(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::uintmax_t bytes = 0;
        long long newest = 0;
        for (const char* side : {"L", "R"}) {
            const std::filesystem::path top = (root + QString::fromLatin1(side)).toStdString();
            for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
                if (!entry.is_regular_file())
                    continue;
                bytes += entry.file_size();
                newest = std::max<long long>(newest, entry.last_write_time().time_since_epoch().count());
            }
        }
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(newest);
    }
}
BENCHMARK(BM_RecursiveWalkOfBoth)->Arg(10)->Arg(DirCompareBenchData::kFolders)->Unit(benchmark::kMillisecond);

static void BM_DirCompareListings(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<KxDirCompSide> left = DirCompareBenchData::Listing(n, false);
        std::vector<KxDirCompSide> right = DirCompareBenchData::Listing(n, true);
        auto compare = std::make_unique<KxDirCompare>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(compare->BuildFromListings(std::move(left), std::move(right), KxFeedback::Silent()));
        state.PauseTiming();
        compare.reset(); // freeing the entries is not the comparison
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DirCompareListings)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

static void BM_DirCompareReport(benchmark::State& state)
{
    const KxDirCompare& compare = DirCompareBenchData::MillionRows();
    QTemporaryDir dir;
    for (auto _ : state)
        benchmark::DoNotOptimize(KxDirCompReport(compare, QStringLiteral("Directory Comparison")).Write(dir.path() + QStringLiteral("/r.txt")));
    state.counters["rows"] = compare.GetCount();
}
BENCHMARK(BM_DirCompareReport)->Unit(benchmark::kMillisecond);

/// The floor of the report: the same rows with snprintf and strftime, one fwrite each.
static void BM_PlainFormattedRows(benchmark::State& state)
{
    const KxDirCompare& compare = DirCompareBenchData::MillionRows();
    QTemporaryDir dir;
    const QByteArray path = (dir.path() + QStringLiteral("/plain.txt")).toLocal8Bit();
    auto timeText = [](const KxDirCompSide& side, char* out, size_t size) {
        const time_t moment = static_cast<time_t>(side.fileTime.ToUnixSeconds());
        struct tm local {};
        localtime_r(&moment, &local);
        strftime(out, size, "%d-%b-%Y  %H:%M", &local);
    };
    for (auto _ : state) {
        FILE* file = std::fopen(path.constData(), "wb");
        char line[256];
        char left[40];
        char right[40];
        for (int i = 0; i < compare.GetCount(); ++i) {
            const DirCompEntry& entry = compare.Entry(i);
            left[0] = right[0] = 0;
            if (entry.m_pLeft)
                timeText(*entry.m_pLeft, left, sizeof left);
            if (entry.m_pRight)
                timeText(*entry.m_pRight, right, sizeof right);
            const int length = std::snprintf(line, sizeof line, "! %-18s !%11.0f !%19s !%11.0f !%19s ! %-15s! %-17s!\r\n",
                                             entry.Name().toLatin1().constData(), entry.m_pLeft ? entry.m_pLeft->size : 0.0, left,
                                             entry.m_pRight ? entry.m_pRight->size : 0.0, right, "New > Old", "==> Copy");
            std::fwrite(line, 1, static_cast<size_t>(length), file);
        }
        std::fclose(file);
    }
}
BENCHMARK(BM_PlainFormattedRows)->Unit(benchmark::kMillisecond);
