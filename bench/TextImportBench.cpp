// The text coordinate import: a CSV file of 10^6 points ("Name,East,North,Height", the built-in CSV format 44 with
// its separator taken from the first line) read record by record through the file-type registry's file, with the
// object info, as the import reads it. The peer is a plain C parse of the same file: fgets of each line, the
// separators found by strchr and the three values by strtod. The same for a file of fixed columns (the column
// format 33, "CARD/1-ASCII (alt)": name in columns 1-12, east, north and height in 12 columns each, with the
// conditions of its record kinds on those columns); its peer copies each field of fgets's line and reads it by
// strtod. The program prints both throughputs in MB/s of file and the time ratios; the goal is a ratio of at
// most 2.
//
// The points: numeric names, eastings and northings uniform over a 10 km square with four decimals, heights 0 to
// 500 m with three (four in the columns). Before timing, both readers must hand out every point with the same
// values.

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxBenchReporter.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kTextImportCount = 1000000;
constexpr unsigned kCsvFormat = 44;
constexpr unsigned kColumnFormat = 33;
/// Width of each field of the column file.
constexpr int kColumnWidth = 12;

struct ImportedPoint
{
    double x, y, z;
};

QString TextImportPath()
{
    return QDir::temp().filePath(QStringLiteral("kx_textimportbench.csv"));
}

QString ColumnImportPath()
{
    return QDir::temp().filePath(QStringLiteral("kx_textimportbench.asc"));
}

/// Writes the points, one line each: separated by commas, or in the columns of format 33's 3D record (the
/// name left-aligned, the numbers right-aligned in 12 columns).
bool WriteImportFile(const QString& path, bool columns)
{
    std::FILE* out = std::fopen(path.toStdString().c_str(), "wb");
    if (!out)
        return false;
    std::mt19937_64 random(4711);
    std::uniform_real_distribution<double> east(3500000.0, 3510000.0), north(5400000.0, 5410000.0);
    std::uniform_real_distribution<double> height(0.0, 500.0);
    for (int i = 1; i <= kTextImportCount; ++i) {
        const double x = east(random), y = north(random), z = height(random);
        if (columns)
            std::fprintf(out, "%-12d%12.4f%12.4f%12.4f    0 9\r\n", i, x, y, z);
        else
            std::fprintf(out, "%d,%.4f,%.4f,%.3f\r\n", i, x, y, z);
    }
    return std::fclose(out) == 0;
}

bool WriteTextImportFile()
{
    return WriteImportFile(TextImportPath(), false);
}

bool WriteColumnImportFile()
{
    return WriteImportFile(ColumnImportPath(), true);
}

/// Our import: every record of the file through the registry's reader of the format.
std::vector<ImportedPoint> ReadImportOurs(const QString& path, unsigned format)
{
    std::vector<ImportedPoint> points;
    points.reserve(kTextImportCount);
    KxRecordingFeedback feedback;
    std::unique_ptr<KxStdFile> file =
        KxCoreServices::Get().GetStdType()->CreateStdFile(path, format, nullptr, 0, feedback);
    if (!file)
        return points;
    file->SetFeedback(&feedback);
    if (!file->Open(path, 1))
        return points;
    char16_t name[KxStdFile::kNameLength] = {};
    tag_OBJINFO info;
    for (std::int64_t line = 1;; ++line) {
        std::uint32_t validity = 0;
        ImportedPoint p{};
        if (file->Read(name, &validity, line, &p.x, &p.y, &p.z, &info, nullptr) < 0)
            break;
        if (validity)
            points.push_back(p);
    }
    file->Close();
    return points;
}

std::vector<ImportedPoint> ReadTextImportOurs()
{
    return ReadImportOurs(TextImportPath(), kCsvFormat);
}

std::vector<ImportedPoint> ReadColumnImportOurs()
{
    return ReadImportOurs(ColumnImportPath(), kColumnFormat);
}

/// The peer: fgets, the commas by strchr, the values by strtod.
std::vector<ImportedPoint> ReadTextImportPeer()
{
    std::vector<ImportedPoint> points;
    points.reserve(kTextImportCount);
    std::FILE* in = std::fopen(TextImportPath().toStdString().c_str(), "rb");
    if (!in)
        return points;
    char line[256];
    while (std::fgets(line, sizeof line, in)) {
        char name[17] = {};
        const char* comma = std::strchr(line, ',');
        if (!comma)
            continue;
        std::memcpy(name, line, std::min<std::size_t>(16, static_cast<std::size_t>(comma - line)));
        benchmark::DoNotOptimize(name);
        ImportedPoint p{};
        char* end = nullptr;
        p.x = std::strtod(comma + 1, &end);
        p.y = std::strtod(end + 1, &end);
        p.z = std::strtod(end + 1, &end);
        points.push_back(p);
    }
    std::fclose(in);
    return points;
}

/// The column peer: fgets, each field copied out of the line and read by strtod.
std::vector<ImportedPoint> ReadColumnImportPeer()
{
    std::vector<ImportedPoint> points;
    points.reserve(kTextImportCount);
    std::FILE* in = std::fopen(ColumnImportPath().toStdString().c_str(), "rb");
    if (!in)
        return points;
    char line[256];
    while (std::fgets(line, sizeof line, in)) {
        if (std::strlen(line) < 4 * kColumnWidth)
            continue;
        char field[kColumnWidth + 1] = {};
        std::memcpy(field, line, kColumnWidth);
        benchmark::DoNotOptimize(field);
        double values[3] = {};
        for (int k = 0; k < 3; ++k) {
            std::memcpy(field, line + (k + 1) * kColumnWidth, kColumnWidth);
            values[k] = std::strtod(field, nullptr);
        }
        points.push_back({values[0], values[1], values[2]});
    }
    std::fclose(in);
    return points;
}

/// True when both readers handed out every point with the same values.
bool ImportsAgree(const char* what, const std::vector<ImportedPoint>& ours, const std::vector<ImportedPoint>& peer)
{
    if (ours.size() != kTextImportCount || peer.size() != kTextImportCount) {
        std::fprintf(stderr, "%s: read %zu and %zu points\n", what, ours.size(), peer.size());
        return false;
    }
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (std::fabs(ours[i].x - peer[i].x) > 1e-6 || std::fabs(ours[i].y - peer[i].y) > 1e-6 ||
            std::fabs(ours[i].z - peer[i].z) > 1e-6) {
            std::fprintf(stderr, "%s: point %zu read differently\n", what, i + 1);
            return false;
        }
    }
    return true;
}

bool TextImportAgree()
{
    if (!WriteTextImportFile() || !WriteColumnImportFile()) {
        std::fprintf(stderr, "the import files could not be written\n");
        return false;
    }
    return ImportsAgree("CSV", ReadTextImportOurs(), ReadTextImportPeer()) &&
           ImportsAgree("columns", ReadColumnImportOurs(), ReadColumnImportPeer());
}

void BM_ImportCsv(benchmark::State& state)
{
    for (auto _ : state)
        if (ReadTextImportOurs().size() != kTextImportCount)
            state.SkipWithError("import failed");
    state.SetBytesProcessed(state.iterations() * QFileInfo(TextImportPath()).size());
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

void BM_ImportCsvPeer(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadTextImportPeer().size());
    state.SetBytesProcessed(state.iterations() * QFileInfo(TextImportPath()).size());
}
BENCHMARK(BM_ImportCsvPeer)->Unit(benchmark::kMillisecond);

void BM_ImportColumns(benchmark::State& state)
{
    for (auto _ : state)
        if (ReadColumnImportOurs().size() != kTextImportCount)
            state.SkipWithError("import failed");
    state.SetBytesProcessed(state.iterations() * QFileInfo(ColumnImportPath()).size());
}
BENCHMARK(BM_ImportColumns)->Unit(benchmark::kMillisecond);

void BM_ImportColumnsPeer(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadColumnImportPeer().size());
    state.SetBytesProcessed(state.iterations() * QFileInfo(ColumnImportPath()).size());
}
BENCHMARK(BM_ImportColumnsPeer)->Unit(benchmark::kMillisecond);

class TextImportReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("CSV import / fgets+strtod peer time ratio", "BM_ImportCsv", "BM_ImportCsvPeer");
        PrintRatio("column import / fgets+strtod peer time ratio", "BM_ImportColumns", "BM_ImportColumnsPeer");
        std::printf("goal: ratios <= 2\n");
        QFile::remove(TextImportPath());
        QFile::remove(ColumnImportPath());
    }
};
} // namespace

int main(int argc, char** argv)
{
    TextImportReporter reporter;
    return KxBenchMain(argc, argv, TextImportAgree, reporter);
}
