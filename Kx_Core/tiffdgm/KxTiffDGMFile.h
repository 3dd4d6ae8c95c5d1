#pragma once
// KxTiffDGMFile: the points of a TIFF height raster (type 803, read only): one point at the centre of every cell
// that holds a height, the height brought to two decimals (exact halves to the even digit). The raster is placed by
// the picture's corner file, world file or GeoTIFF tags (KxImage::GetWorldParams, A D B E C F): the cell of row i
// and column j has its centre at (C + jA + iB, F + jD + iE), which holds for rotated rasters and for cells that are
// not square.
//
// One sample per cell of 8, 16 or 32 bits (unsigned, signed or floating point) or a 64-bit float is read, in strips
// or in tiles; cells of -9999 and NaN hold no height. The rows are read one after the other (one row of tiles for a
// tiled raster), so that the raster is never held whole; the size comes from the TIFF tags. A file that libtiff
// cannot read, a sample layout of another kind and a raster without georeference are refused with a message.
//
// UI thread only.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <array>
#include <vector>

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

    struct Point
    {
        double x, y, z;
    };

    /// `points`: the project's store, which the raster does not need.
    explicit KxTiffDGMFile(KxPointArray* points = nullptr);
    ~KxTiffDGMFile() override;

    /// Reading (mode 1) loads every point of the raster; 1, or 0 after a message (another mode, no georeference,
    /// a file that libtiff cannot read, a sample layout that is no height).
    int Open(const QString& path, int mode) override;
    /// The next point (validity 7, a blank name); the count of points delivered so far, -1 after the last one.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;

    const std::vector<Point>& GetPoints() const { return m_points; }
    /// The height of a sample to two decimals, exact halves to the even digit.
    static double RoundHeight(double value);

private:
    bool GetGeoreference(const QString& path);
    /// The points of the raster; 0 and no message, or the id of the message that refuses the file.
    unsigned LoadRaster(const QString& path);
    void AddCell(int row, int column, double value);
    int Refuse(unsigned textId);

    /// A, D, B, E, C, F of the world file.
    std::array<double, 6> m_world{};
    std::vector<Point> m_points;
    std::size_t m_next = 0;
};
