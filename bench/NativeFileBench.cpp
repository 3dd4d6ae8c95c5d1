// The native point file (K file) of 10^6 points: written record by record through KxCorFile, and read
// back through the line check and Read into a point store by fast load, and into a vector of records
// (the reader alone). The peer is a plain C writer (snprintf of the same columns into a FILE) and reader
// (strtod of the value columns into a vector). The program prints the throughput of both in MB/s of file
// and the time ratios.
//
// The points: numeric names, eastings and northings uniform over a 10 km square, heights 0 to 500 m,
// all with position and height (digit 7), no object info. Before timing, both writers must produce the
// same bytes, and our reader must hand out every point as written.

#include "points/KxPointArray.h"
#include "stdfile/KxCorFile.h"

#include "KxBenchReporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kCount = 1000000;

struct Sample
{
    std::u16string name; // 16 characters, right-aligned
    double x, y, z;
};

// Built once, on the first call, from a fixed seed, so both writers and the check work on the same
// values. The first call comes from ResultsAgree, which keeps the generation out of the timings.
const std::vector<Sample>& ThePoints()
{
    static const std::vector<Sample> points = [] {
        std::mt19937_64 random(4711);
        std::uniform_real_distribution<double> east(3500000.0, 3510000.0), north(5400000.0, 5410000.0);
        std::uniform_real_distribution<double> height(0.0, 500.0);
        std::vector<Sample> made;
        made.reserve(kCount);
        for (int i = 1; i <= kCount; ++i)
            made.push_back({QString::number(i).rightJustified(16, u' ').toStdU16String(), std::round(east(random) * 1e4) / 1e4,
                            std::round(north(random) * 1e4) / 1e4, std::round(height(random) * 1e5) / 1e5});
        return made;
    }();
    return points;
}

QString PathOf(const char* name)
{
    return QDir::temp().filePath(QStringLiteral("kx_nativefilebench_%1.K").arg(QString::fromUtf8(name)));
}

int WriteOurs(const QString& path)
{
    KxCorFile file(0);
    file.SetShowDialog(0);
    if (!file.Open(path, 4))
        return 0;
    for (const Sample& p : ThePoints())
        file.Write(p.name.c_str(), p.x, p.y, p.z, 7, nullptr, nullptr);
    // The result of Close decides about success; callers take 0 as failure.
    return file.Close();
}

int ReadOurs(const QString& path, KxPointArray& store)
{
    KxCorFile file(0);
    file.SetShowDialog(0);
    if (!file.Open(path, 1))
        return 0;
    // Every AddPoint lies between InitFastLoad and FinishFastLoad, and the store is queried only
    // after the latter.
    store.InitFastLoad();
    char16_t name[17] = {};
    tag_OBJINFO info;
    // Lines count from 1, and the first negative result of Read ends the loop. The function
    // returns 1 however many points came in, so ResultsAgree compares the count itself.
    for (std::int64_t line = 1;; ++line) {
        // Cleared for each line, so a line without valid values cannot inherit the digit of the
        // one before; lines left at 0 are not stored.
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        if (file.Read(name, &validity, line, &x, &y, &z, &info, nullptr) < 0)
            break;
        if (validity)
            store.AddPoint(name, x, y, z, validity, &info, nullptr);
    }
    store.FinishFastLoad(KxFeedback::Silent());
    file.Close();
    return 1;
}

// Both record readers fill this type and let an unreserved vector grow, so their storage costs are
// alike. The name has room for 16 characters and a terminator, which the value-initialisation with
// {} supplies.
struct PeerPoint
{
    char name[17];
    double x, y, z;
};

/// The reader alone: every record's name and values into a vector, as the peer reads them.
std::vector<PeerPoint> ReadOurRecords(const QString& path)
{
    std::vector<PeerPoint> points;
    KxCorFile file(0);
    file.SetShowDialog(0);
    if (!file.Open(path, 1))
        return points;
    char16_t name[KxStdFile::kNameLength] = {};
    for (std::int64_t line = 1;; ++line) {
        std::uint32_t validity = 0;
        PeerPoint p{};
        if (file.Read(name, &validity, line, &p.x, &p.y, &p.z, nullptr, nullptr) < 0)
            break;
        // Each UTF-16 unit is narrowed to a char, which loses nothing for names of digits and
        // blanks. KxStdFile::kNameLength must not exceed the 17 places of PeerPoint::name.
        std::copy_n(name, KxStdFile::kNameLength, p.name);
        points.push_back(p);
    }
    file.Close();
    return points;
}

int WritePeer(const std::string& path)
{
    // Binary mode keeps the written \r\n as it is on every platform; text mode on Windows would
    // add another \r and the byte comparison would fail.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return 0;
    char line[128];
    for (const Sample& p : ThePoints()) {
        const std::string name = QString::fromStdU16String(p.name).toStdString();
        // Counted from 0, the name fills columns 0 to 15, the digit stands at 17, the values at 19
        // to 31, 33 to 45 and 47 to 58, and the bar at 60. With \r\n a record has 63 bytes, so the
        // file is about 63 MB. ReadPeer depends on these columns.
        const int n = std::snprintf(line, sizeof line, "%s 7 %13.4f %13.4f %12.5f |\r\n", name.c_str(), p.x, p.y, p.z);
        std::fwrite(line, 1, static_cast<std::size_t>(n), out);
    }
    // fclose writes out what is still buffered, so a disk that fills up at the end is reported
    // here.
    return std::fclose(out) == 0 ? 1 : 0;
}

std::vector<PeerPoint> ReadPeer(const std::string& path)
{
    std::vector<PeerPoint> points;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return points;
    char line[256];
    while (std::fgets(line, sizeof line, in)) {
        PeerPoint p{};
        std::copy_n(line, 16, p.name);
        // The offsets 18, 32 and 46 are the blanks before the three value columns. strtod skips
        // leading blanks and stops at the blank after the number, so no column has to be cut out
        // first.
        p.x = std::strtod(line + 18, nullptr);
        p.y = std::strtod(line + 32, nullptr);
        p.z = std::strtod(line + 46, nullptr);
        points.push_back(p);
    }
    std::fclose(in);
    return points;
}

double FileMB(const QString& path)
{
    return static_cast<double>(QFileInfo(path).size()) / 1e6;
}

// Besides checking, this leaves both files on disk, and the read benchmarks need them even when a
// filter leaves out the write benchmarks.
bool ResultsAgree()
{
    const QString ours = PathOf("ours"), peer = PathOf("peer");
    if (!WriteOurs(ours) || !WritePeer(peer.toStdString())) {
        std::fprintf(stderr, "a file could not be written\n");
        return false;
    }
    QFile a(ours), b(peer);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll()) {
        std::fprintf(stderr, "the K file and the peer's file differ\n");
        return false;
    }
    KxPointArray store(100000, 0);
    if (!ReadOurs(ours, store) || store.GetCount() != kCount) {
        std::fprintf(stderr, "read back %lld points\n", static_cast<long long>(store.GetCount()));
        return false;
    }
    // Every 997th point is compared, 1004 in all from index 0 to 999991. Index i must hold the
    // i-th point written, so this also checks that loading keeps the order.
    for (std::int64_t i = 0; i < kCount; i += 997) {
        double x, y, z;
        store.GetPoint(i, &x, &y, &z);
        const Sample& p = ThePoints()[static_cast<std::size_t>(i)];
        // The tolerances are a hundredth of the last decimal in the file, 1e-4 in plan and 1e-5 in
        // height, so a last digit off by one is noticed.
        if (std::fabs(x - p.x) > 1e-6 || std::fabs(y - p.y) > 1e-6 || std::fabs(z - p.z) > 1e-7) {
            std::fprintf(stderr, "point %lld read back differently\n", static_cast<long long>(i));
            return false;
        }
    }
    return true;
}

void BM_WriteKFile(benchmark::State& state)
{
    const QString path = PathOf("ours");
    for (auto _ : state)
        if (!WriteOurs(path))
            state.SkipWithError("write failed");
    // The size is read after the loop, when the file is complete.
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_WriteKFile)->Unit(benchmark::kMillisecond);

void BM_WritePeer(benchmark::State& state)
{
    const QString path = PathOf("peer");
    for (auto _ : state)
        if (!WritePeer(path.toStdString()))
            state.SkipWithError("write failed");
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_WritePeer)->Unit(benchmark::kMillisecond);

void BM_ReadKFile(benchmark::State& state)
{
    const QString path = PathOf("ours");
    for (auto _ : state) {
        // The store is created and destroyed within the iteration, so its allocation and release
        // count towards the reading time.
        KxPointArray store(100000, 0);
        if (!ReadOurs(path, store))
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_ReadKFile)->Unit(benchmark::kMillisecond);

void BM_ReadKFileRecords(benchmark::State& state)
{
    const QString path = PathOf("ours");
    for (auto _ : state)
        if (ReadOurRecords(path).size() != kCount)
            state.SkipWithError("read failed");
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_ReadKFileRecords)->Unit(benchmark::kMillisecond);

void BM_ReadPeer(benchmark::State& state)
{
    const QString path = PathOf("peer");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPeer(path.toStdString()).size());
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_ReadPeer)->Unit(benchmark::kMillisecond);

// The console output plus throughputs and ratios at the end.
class ThroughputReporter : public KxBenchReporter
{
    void Summary() override
    {
        // One size serves all five rates, because ResultsAgree has shown the two files to be
        // identical byte for byte.
        const double mb = FileMB(PathOf("ours"));
        PrintRate("K file write (KxCorFile)", "BM_WriteKFile", mb);
        PrintRate("K file read into a point store (KxCorFile, fast load)", "BM_ReadKFile", mb);
        PrintRate("K file read into records (KxCorFile)", "BM_ReadKFileRecords", mb);
        PrintRate("peer write (snprintf)", "BM_WritePeer", mb);
        PrintRate("peer read (strtod)", "BM_ReadPeer", mb);
        PrintRatio("KxCorFile / peer time ratio, write", "BM_WriteKFile", "BM_WritePeer");
        PrintRatio("KxCorFile / peer time ratio, read", "BM_ReadKFile", "BM_ReadPeer");
        PrintRatio("KxCorFile / peer time ratio, read into records", "BM_ReadKFileRecords", "BM_ReadPeer");
        // Removal comes last, as the size above is taken from the file on disk.
        QFile::remove(PathOf("ours"));
        QFile::remove(PathOf("peer"));
    }

    // Prints nothing for a benchmark without a time, for example one left out by a filter. As an
    // example, 63 MB in 500 ms gives 126.0 MB/s.
    void PrintRate(const char* what, const std::string& name, double mb) const
    {
        // Times are in milliseconds.
        if (const auto ms = Time(name); ms && *ms > 0)
            std::printf("%s: %.1f MB/s (%.1f MB of 10^6 points)\n", what, mb / (*ms / 1000.0), mb);
    }
};
} // namespace

int main(int argc, char** argv)
{
    ThroughputReporter reporter;
    return KxBenchMain(argc, argv, ResultsAgree, reporter);
}
