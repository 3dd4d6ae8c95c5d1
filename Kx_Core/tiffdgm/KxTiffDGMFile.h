#pragma once
// KxTiffDGMFile: the points of a TIFF height raster (type 803, read only): one point at the centre of every cell
// that holds a height, the height brought to two decimals (exact halves to the even digit). The raster is placed by
// the picture's corner file, world file or GeoTIFF tags (KxImage::GetWorldParams, A D B E C F): the cell of row i
// and column j has its centre at (C + jA + iB, F + jD + iE), which holds for rotated rasters and for cells that are
// not square.
//
// One sample per cell of 8, 16 or 32 bits (unsigned, signed or floating point) or a 64-bit float is read, in strips
// or in tiles; cells of -9999 and NaN hold no height. Opening reads the rows one after the other (one row of tiles
// for a tiled raster) and counts the cells with a height, so that a file that libtiff cannot read is refused before
// any point is handed out; reading then decodes the rows once more and makes the points of one band at a time. The
// raster and its points are never held whole: ten million cells would be 240 MB of fresh memory, whose page faults
// and cache misses would cost more than decoding the rows twice. The size comes from the TIFF tags. A file that
// libtiff cannot read, a sample layout of another kind and a raster without georeference are refused with a message.
//
// UI thread only.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class KxPointArray;

class KxTiffDGMFile : public KxStdFile
{
public:
    static constexpr int kType = 803;
    /// The value of a cell without height.
    static constexpr double kNoHeight = -9999.0;
    static constexpr unsigned kWaitText = 7610;
    static constexpr unsigned kNoTiffText = 7611;
    static constexpr unsigned kSampleText = 7612;
    static constexpr unsigned kNoGeoRefText = 7613;

    /// A point of the raster as it is handed out.
    struct Point
    {
        double x, y, z;
    };

    /// `points`: the project's store, which the raster does not need.
    explicit KxTiffDGMFile(KxPointArray* points = nullptr);
    ~KxTiffDGMFile() override;

    /// Reading (mode 1) reads the whole raster and counts its points; 1, or 0 after a message (another mode, no
    /// georeference, a file that libtiff cannot read, a sample layout that is no height).
    int Open(const QString& path, int mode) override;
    /// The next point (validity 7, a blank name); the count of points delivered so far, -1 after the last one.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;

    /// The points of the raster (cells with a height); 0 after a refusal.
    std::size_t GetPointCount() const { return m_count; }
    /// The height of a sample to two decimals, exact halves to the even digit.
    static double RoundHeight(double value);

private:
    /// The open raster, its sample layout and the points of the row (or row of tiles) decoded last.
    struct Raster;

    bool GetGeoreference(const QString& path);
    /// Opens the raster and checks its layout; 0 and no message, or the id of the message that refuses the file.
    unsigned OpenRaster(const QString& path);
    /// Decodes the rows from `top` on into the band (one row, or one row of tiles); false when libtiff fails.
    bool DecodeBand(std::uint32_t top);
    /// Counts the cells with a height over the whole raster; false when a row cannot be decoded.
    bool CountPoints();
    /// Decodes the band after the last one and makes the points of its cells with a height; false after the last
    /// band or when libtiff fails.
    bool PrepareBand();
    /// Appends the points of the cells with a height of one row of samples (row `row` of the raster).
    void AddRowPoints(const unsigned char* samples, int row);
    /// The band's points, the next bands decoded until one holds a point; false after the last one.
    bool PrepareNextPoints();
    /// RoundHeight of a sample near a half of a centimetre, kept for the cells that repeat it.
    double HeightNearHalf(double value);
    int Refuse(unsigned textId);
    /// Read once the band's points are handed out: the next band's first point, or -1 after the last one.
    std::int64_t ReadFromNextBand(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                  tag_OBJINFO* info);
    /// Closes the raster after the last point or a cancel; -1.
    std::int64_t EndReading();
    /// Shows the progress of the last step of points; the points delivered, or -1 after a cancel.
    std::int64_t ReportProgress();

    /// A, D, B, E, C, F of the world file.
    std::array<double, 6> m_world{};
    std::unique_ptr<Raster> m_raster;
    std::size_t m_count = 0;
    std::size_t m_next = 0;
    /// The points until the progress is shown next.
    std::int64_t m_progressLeft = 0;
    /// The heights of samples near a half (which take the picture field's rounding), by the bits of the sample.
    struct HalfHeight
    {
        std::uint64_t bits = 0;
        double height = 0.0;
        bool known = false;
    };
    std::array<HalfHeight, 256> m_halves{};
};
