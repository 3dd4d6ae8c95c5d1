#pragma once
// Shared by the raster-image tests: core services whose error report records its lines, a temporary
// folder, and a TIFF writer (libtiff) that can add the GeoTIFF tags.

#include "KxRecordingReports.h"
#include "app/KxCoreServices.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <tiffio.h>
#include <vector>

/// Core services with a recording error report.
class KxImageTestServices : public KxCoreServices
{
public:
    KxRecordingReports* reports = nullptr;

protected:
    std::unique_ptr<KxReports> CreateReports() override
    {
        auto made = std::make_unique<KxRecordingReports>();
        reports = made.get();
        return made;
    }
};

/// Installs the services for one test and gives it a temporary folder.
class KxImageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_previous = KxCoreServices::Install(&m_services);
    }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    QString Path(const QString& name) const { return m_folder.filePath(name); }
    /// The error report's lines so far.
    QStringList ErrorLines()
    {
        m_services.GetReports(1);
        return m_services.reports->log;
    }

    KxImageTestServices m_services;

private:
    QTemporaryDir m_folder;
    KxCoreServices* m_previous = nullptr;
};

/// The GeoTIFF tags a test TIFF may carry (empty vectors: tag left out).
struct KxTestGeoTags
{
    std::vector<double> pixelScale;
    std::vector<double> tiePoints;
    std::vector<double> transformation;
    std::vector<std::uint16_t> keyDirectory;
};

/// Key directory version 1.1.0 with the model type key (1 projected, 2 geographic).
inline std::vector<std::uint16_t> KxTestKeyDirectory(std::uint16_t modelType)
{
    return {1, 1, 0, 1, 1024, 0, 1, modelType};
}

/// Writes an 8-bit RGB TIFF of the picture (or, with bitsPerSample 16, a 16-bit grey or RGB one of
/// mid-grey pixels); false when libtiff fails.
inline bool KxTestWriteTiff(const QString& path, int width, int height, const KxTestGeoTags& tags = {},
                            int bitsPerSample = 8, int samples = 3)
{
    static TIFFFieldInfo fields[] = {
        {33550, -1, -1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 1, const_cast<char*>("ModelPixelScaleTag")},
        {33922, -1, -1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 1, const_cast<char*>("ModelTiepointTag")},
        {34264, -1, -1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 1, const_cast<char*>("ModelTransformationTag")},
        {34735, -1, -1, TIFF_SHORT, FIELD_CUSTOM, 1, 1, const_cast<char*>("GeoKeyDirectoryTag")},
    };
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif) return false;
    TIFFMergeFieldInfo(tif, fields, 4);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(bitsPerSample));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, static_cast<std::uint16_t>(samples));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(height));
    auto put = [tif](std::uint32_t tag, const auto& values) {
        if (!values.empty()) TIFFSetField(tif, tag, static_cast<std::uint16_t>(values.size()), values.data());
    };
    put(33550, tags.pixelScale);
    put(33922, tags.tiePoints);
    put(34264, tags.transformation);
    put(34735, tags.keyDirectory);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * samples * bitsPerSample / 8;
    std::vector<unsigned char> row(rowBytes);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        for (std::size_t i = 0; i < rowBytes; ++i)
            row[i] = static_cast<unsigned char>(bitsPerSample == 8 ? (i * 37 + y * 11) & 0xFF : 0x80);
        ok = TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0) == 1;
    }
    TIFFClose(tif);
    return ok;
}
