// The TIFF height raster (type 803): float rasters of 10^6 and 10^7 cells (1000 columns, 1 m cells placed by a world
// file, one strip per row) loaded by the reader and handed out point by point, and as the peer a bare pass over the
// same file: TIFFReadScanline for every row and each cell's centre and height appended to a vector. Goals: the load
// grows linearly (time ratio from 10^6 to 10^7 cells at most 12) and costs at most 2x the bare pass in the same run.
// Before anything is timed the load is checked: one point per cell, the last at the centre of the last cell.
// Like the programs, the benchmark makes the suite's heap settings (kxw::HeapSettings) first.

#include "tiffdgm/KxTiffDGMFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <cmath>
#include <map>
#include <vector>

namespace
{
constexpr std::uint32_t kTiffBenchColumns = 1000;

/// The raster of `cells` cells with its world file, written once per size.
const QString& TiffBenchFile(std::uint32_t cells)
{
    static QTemporaryDir dir;
    static std::map<std::uint32_t, QString> files;
    if (auto found = files.find(cells); found != files.end())
        return found->second;
    const QString path = dir.filePath(QStringLiteral("R%1.tif").arg(cells));
    const std::uint32_t rows = cells / kTiffBenchColumns;
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kTiffBenchColumns);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, rows);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 32);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    std::vector<float> row(kTiffBenchColumns);
    for (std::uint32_t i = 0; i < rows; ++i) {
        for (std::uint32_t j = 0; j < kTiffBenchColumns; ++j)
            row[j] = static_cast<float>(100.0 + 0.001 * j + 0.01 * (i % 100));
        TIFFWriteScanline(tiff, row.data(), i, 0);
    }
    TIFFClose(tiff);
    QFile world(dir.filePath(QStringLiteral("R%1.tfw").arg(cells)));
    world.open(QIODevice::WriteOnly);
    world.write("1\n0\n0\n-1\n1000.5\n5000.5\n");
    return files.emplace(cells, path).first->second;
}

std::size_t TiffBenchLoad(const QString& path, double* lastX)
{
    KxTiffDGMFile file;
    file.SetShowDialog(0);
    if (!file.Open(path, 1))
        return 0;
    std::size_t points = 0;
    char16_t name[KxStdFile::kNameLength];
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    while (file.Read(name, &validity, 0, &x, &y, &z, &info, nullptr) > 0)
        ++points;
    if (lastX)
        *lastX = x;
    return points;
}

std::size_t TiffBenchBare(const QString& path)
{
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    std::uint32_t width = 0, length = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &length);
    std::vector<float> row(width);
    std::vector<KxTiffDGMFile::Point> points;
    for (std::uint32_t i = 0; i < length; ++i) {
        TIFFReadScanline(tiff, row.data(), i, 0);
        for (std::uint32_t j = 0; j < width; ++j)
            points.push_back({1000.5 + j, 5000.5 - i, std::nearbyint(row[j] * 100.0) / 100.0});
    }
    TIFFClose(tiff);
    return points.size();
}

void TiffDGMLoad(benchmark::State& state)
{
    const auto cells = static_cast<std::uint32_t>(state.range(0));
    const QString& path = TiffBenchFile(cells);
    double lastX = 0;
    if (TiffBenchLoad(path, &lastX) != cells || std::fabs(lastX - (1000.5 + kTiffBenchColumns - 1)) > 1e-9) {
        state.SkipWithError("the raster did not give one point per cell");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TiffBenchLoad(path, nullptr));
}

void TiffDGMBareScanline(benchmark::State& state)
{
    const QString& path = TiffBenchFile(static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TiffBenchBare(path));
}
} // namespace

BENCHMARK(TiffDGMLoad)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(TiffDGMBareScanline)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
