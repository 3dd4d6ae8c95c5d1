#include "tiffdgm/KxTiffDGMFile.h"

#include "drawing/KxImage.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include <tiffio.h>

namespace
{
constexpr unsigned kTiffDGMPicture = 1050;
constexpr unsigned kTiffDGMNotImplementedText = 1003;
constexpr std::int64_t kTiffDGMProgressStep = 100;
/// The most bytes of one row (or one row of tiles) that are read at once: the tags of a broken file can claim any
/// size.
constexpr std::size_t kTiffDGMMaxBand = std::size_t{1} << 28;
/// The samples of a row converted at once.
constexpr std::uint32_t kTiffDGMChunk = 512;

const QString& TiffDGMModule()
{
    static const QString module = QStringLiteral("TiffDGM");
    return module;
}

/// The sample layout of a raster: its bits and format (SAMPLEFORMAT_UINT, _INT or _IEEEFP).
struct TiffDGMSamples
{
    std::uint16_t bits = 0;
    std::uint16_t format = SAMPLEFORMAT_UINT;

    bool IsHeight() const
    {
        if (format == SAMPLEFORMAT_IEEEFP)
            return bits == 32 || bits == 64;
        return (format == SAMPLEFORMAT_UINT || format == SAMPLEFORMAT_INT) && (bits == 8 || bits == 16 || bits == 32);
    }
    std::size_t Bytes() const { return bits / 8u; }

    /// The samples first .. first + count - 1 of a row as doubles, the sample type chosen once for all of them.
    void ToValues(const unsigned char* row, std::uint32_t first, std::uint32_t count, double* values) const
    {
        WithSampleType([row, first, count, values](auto sample) {
            const unsigned char* at = row + static_cast<std::size_t>(first) * sizeof sample;
            for (std::uint32_t j = 0; j < count; ++j) {
                std::memcpy(&sample, at + static_cast<std::size_t>(j) * sizeof sample, sizeof sample);
                values[j] = static_cast<double>(sample);
            }
        });
    }

    /// The samples of a row of `count` cells that hold a height (neither -9999 nor NaN).
    std::size_t CountHeights(const unsigned char* row, std::uint32_t count, double noHeight) const
    {
        std::size_t heights = 0;
        WithSampleType([row, count, noHeight, &heights](auto sample) {
            std::size_t found = 0;
            for (std::uint32_t j = 0; j < count; ++j) {
                std::memcpy(&sample, row + static_cast<std::size_t>(j) * sizeof sample, sizeof sample);
                const auto value = static_cast<double>(sample);
                found += value == noHeight || std::isnan(value) ? 0 : 1;
            }
            heights = found;
        });
        return heights;
    }

    /// Calls `visit` with a value of the sample type.
    template <class Visit>
    void WithSampleType(Visit visit) const
    {
        if (format == SAMPLEFORMAT_IEEEFP)
            return bits == 32 ? visit(float()) : visit(double());
        const bool signedValue = format == SAMPLEFORMAT_INT;
        switch (bits) {
        case 8:
            return signedValue ? visit(std::int8_t()) : visit(std::uint8_t());
        case 16:
            return signedValue ? visit(std::int16_t()) : visit(std::uint16_t());
        default:
            return signedValue ? visit(std::int32_t()) : visit(std::uint32_t());
        }
    }
};

/// Closes the TIFF file when the reading ends.
struct TiffDGMHandle
{
    explicit TiffDGMHandle(const QString& path) : tiff(TIFFOpen(QFile::encodeName(path).constData(), "r")) {}
    ~TiffDGMHandle()
    {
        if (tiff)
            TIFFClose(tiff);
    }
    TiffDGMHandle(const TiffDGMHandle&) = delete;
    TiffDGMHandle& operator=(const TiffDGMHandle&) = delete;

    TIFF* tiff;
};

/// The height of a sample to two decimals where it lies away from the halves of a centimetre, where every rounding
/// agrees (the sample's position between two centimetres is more than 1e-6 away from the middle, and the value is
/// small enough for the sure digits of the picture); false near the halves.
inline bool TiffDGMAwayFromHalves(double value, double& height)
{
    // A NaN or an infinite value fails the bound as well.
    const double scaled = std::fabs(value) * 100.0;
    if (!(scaled < 1e9))
        return false;
    const auto whole = static_cast<std::int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (!(std::fabs(fraction - 0.5) > 1e-6))
        return false;
    // floor(scaled + 0.5) (whole, or whole + 1 past the middle), which the sum cannot move across a whole centimetre
    // this far from the middle; without a branch on the digits.
    height = std::copysign(static_cast<double>(static_cast<std::int64_t>(scaled + 0.5)), value) / 100.0;
    return true;
}

/// ResetObjInfo for a record that holds something: a caller mostly hands the same record, untouched since the last
/// point.
inline void TiffDGMResetInfo(tag_OBJINFO& info)
{
    if (info.pObjType || !info.attributes.isNull())
        KxObjectTypes::ResetObjInfo(&info);
}

/// The bits of a sample value, spread over the slots of the table of heights near a half.
std::size_t TiffDGMHalfSlot(std::uint64_t bits, std::size_t tableSize)
{
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 56) % tableSize;
}

void RegisterStringsTiffDGMFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxTiffDGMFile::kWaitText, QStringLiteral("TiffDGM Import"));
    registry.AddString(module, KxTiffDGMFile::kNoTiffText,
                       QString::fromUtf8("Die Datei %s kann nicht als TIFF-Datei gelesen werden."));
    registry.AddString(module, KxTiffDGMFile::kSampleText,
                       QString::fromUtf8("Die Zellen der TIFF-Datei %s enthalten keine Höhen. Gelesen wird ein Wert je "
                                         "Zelle mit 8, 16 oder 32 Bit (ganze Zahl oder Gleitkomma) oder eine "
                                         "Gleitkommazahl mit 64 Bit."));
    registry.AddString(module, KxTiffDGMFile::kNoGeoRefText,
                       QString::fromUtf8("Die TIFF-Datei %s ist nicht georeferenziert: es fehlen Eckpunktdatei, "
                                         "World-Datei und GeoTIFF-Angaben."));
}
} // namespace

KXW_REGISTER_RESOURCES(KxTiffDGMFile)
{
    RegisterStringsTiffDGMFile(r);
}

/// The raster while it is read: the file, its size and sample layout, the band of rows decoded last and the points of
/// its cells with a height.
struct KxTiffDGMFile::Raster
{
    explicit Raster(const QString& path) : handle(path) {}

    TiffDGMHandle handle;
    std::uint32_t width = 0, length = 0;
    TiffDGMSamples layout;
    bool tiled = false;
    std::uint32_t tileWidth = 0, tileLength = 1;
    std::vector<unsigned char> tile;
    /// The rows of the band, each of the raster's width; its first row and the rows it holds.
    std::vector<unsigned char> band;
    std::uint32_t bandTop = 0, bandRows = 0;
    /// The points of the band (the first `pointCount` of the buffer), and the next one to hand out.
    std::vector<Point> points;
    std::size_t pointCount = 0, nextPoint = 0;

    const unsigned char* BandRow(std::uint32_t i) const
    {
        return band.data() + static_cast<std::size_t>(i) * width * layout.Bytes();
    }
};

KxTiffDGMFile::KxTiffDGMFile(KxPointArray*)
{
    SetType(kType);
    m_nBatch = 0;
    m_bLoadDialog = 1;
    m_bSaveDialog = 0;
}

KxTiffDGMFile::~KxTiffDGMFile() = default;

double KxTiffDGMFile::RoundHeight(double value)
{
    // Only heights near a half of a centimetre, or too large to be sure of the picture, take the picture field's
    // half-to-even rounding (a raster has millions of cells).
    if (double height = 0.0; TiffDGMAwayFromHalves(value, height))
        return height;
    char16_t field[] = u"#******#.##";
    constexpr std::int64_t width = std::size(field) - 1;
    if (!SetDouble(value, field, 0, width, 2))
        return value;
    return GetDouble(field, 0, width);
}

double KxTiffDGMFile::HeightNearHalf(double value)
{
    // A raster of float samples repeats its exact halves (heights of eighths of a metre) in many cells.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    HalfHeight& slot = m_halves[TiffDGMHalfSlot(bits, m_halves.size())];
    if (!slot.known || slot.bits != bits)
        slot = {bits, RoundHeight(value), true};
    return slot.height;
}

int KxTiffDGMFile::Refuse(unsigned textId)
{
    m_raster.reset();
    m_count = 0;
    GetFeedback().Ask(TiffDGMModule(), 0, kTiffDGMPicture, 0, textId, GetFileName());
    return 0;
}

int KxTiffDGMFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    m_raster.reset();
    m_count = 0;
    m_next = 0;
    m_progressLeft = kTiffDGMProgressStep;
    if (mode != 1) {
        GetFeedback().Ask(TiffDGMModule(), 0, 1065, 0, kTiffDGMNotImplementedText);
        return 0;
    }
    if (!GetGeoreference(path))
        return Refuse(kNoGeoRefText);
    if (const unsigned refusal = OpenRaster(path))
        return Refuse(refusal);
    if (!CountPoints())
        return Refuse(kNoTiffText);
    SetEstimatedSize(static_cast<double>(m_count));
    return 1;
}

bool KxTiffDGMFile::GetGeoreference(const QString& path)
{
    std::vector<double> world;
    if (!KxImage::GetWorldParams(path, world) || world.size() < 6)
        return false;
    std::copy(world.begin(), world.begin() + 6, m_world.begin());
    return true;
}

unsigned KxTiffDGMFile::OpenRaster(const QString& path)
{
    m_raster = std::make_unique<Raster>(path);
    Raster& r = *m_raster;
    TIFF* tiff = r.handle.tiff;
    if (!tiff)
        return kNoTiffText;
    std::uint16_t samples = 1;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &r.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &r.length);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &r.layout.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &r.layout.format);
    if (samples != 1 || !r.layout.IsHeight())
        return kSampleText;
    const std::size_t size = r.layout.Bytes();
    if (static_cast<std::size_t>(r.width) * size > kTiffDGMMaxBand)
        return kNoTiffText;
    r.tiled = TIFFIsTiled(tiff) != 0;
    if (!r.tiled) {
        r.band.resize(std::max<std::size_t>(static_cast<std::size_t>(TIFFScanlineSize(tiff)), r.width * size));
        return 0;
    }
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &r.tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &r.tileLength);
    if (r.tileWidth == 0 || r.tileLength == 0 ||
        static_cast<std::size_t>(std::max(r.width, r.tileWidth)) * r.tileLength * size > kTiffDGMMaxBand)
        return kNoTiffText;
    const std::size_t tileBytes = static_cast<std::size_t>(r.tileWidth) * r.tileLength * size;
    r.tile.resize(std::max<std::size_t>(static_cast<std::size_t>(TIFFTileSize(tiff)), tileBytes));
    r.band.resize(static_cast<std::size_t>(r.width) * r.tileLength * size);
    return 0;
}

bool KxTiffDGMFile::DecodeBand(std::uint32_t top)
{
    Raster& r = *m_raster;
    TIFF* tiff = r.handle.tiff;
    const std::size_t size = r.layout.Bytes();
    r.bandTop = top;
    if (!r.tiled) {
        r.bandRows = 1;
        return TIFFReadScanline(tiff, r.band.data(), top, 0) >= 0;
    }
    // One row of tiles: the rows of cells it holds, each of the raster's width.
    r.bandRows = std::min(r.tileLength, r.length - top);
    for (std::uint32_t left = 0; left < r.width; left += r.tileWidth) {
        if (TIFFReadTile(tiff, r.tile.data(), left, top, 0, 0) < 0)
            return false;
        const std::uint32_t columns = std::min(r.tileWidth, r.width - left);
        for (std::uint32_t row = 0; row < r.bandRows; ++row)
            std::memcpy(r.band.data() + (static_cast<std::size_t>(row) * r.width + left) * size,
                        r.tile.data() + static_cast<std::size_t>(row) * r.tileWidth * size, columns * size);
    }
    return true;
}

bool KxTiffDGMFile::CountPoints()
{
    Raster& r = *m_raster;
    std::size_t count = 0;
    for (std::uint32_t top = 0; top < r.length; top += r.bandRows) {
        if (!DecodeBand(top))
            return false;
        for (std::uint32_t i = 0; i < r.bandRows; ++i)
            count += r.layout.CountHeights(r.BandRow(i), r.width, kNoHeight);
    }
    m_count = count;
    // Reading starts again at the first row.
    r.bandTop = 0;
    r.bandRows = 0;
    r.pointCount = 0;
    r.nextPoint = 0;
    return true;
}

void KxTiffDGMFile::AddRowPoints(const unsigned char* samples, int row)
{
    Raster& r = *m_raster;
    const auto [a, d, b, e, c, f] = m_world;
    const double rowX = row * b, rowY = row * e;
    double values[kTiffDGMChunk];
    // The band's buffer holds a point for every cell.
    Point* out = r.points.data() + r.pointCount;
    for (std::uint32_t first = 0; first < r.width; first += kTiffDGMChunk) {
        const std::uint32_t chunk = std::min(kTiffDGMChunk, r.width - first);
        r.layout.ToValues(samples, first, chunk, values);
        // The column counted as a double: exact, and no conversion per cell.
        auto column = static_cast<double>(static_cast<int>(first));
        for (std::uint32_t k = 0; k < chunk; ++k, column += 1.0) {
            const double value = values[k];
            if (value == kNoHeight)
                continue;
            double height = 0.0;
            // A NaN fails the quick rounding as well: it is looked for only then.
            if (!TiffDGMAwayFromHalves(value, height)) {
                if (std::isnan(value))
                    continue;
                height = HeightNearHalf(value);
            }
            // The centre C + jA + iB, F + jD + iE, summed in this order.
            *out++ = {c + column * a + rowX, f + column * d + rowY, height};
        }
    }
    r.pointCount = static_cast<std::size_t>(out - r.points.data());
}

bool KxTiffDGMFile::PrepareBand()
{
    Raster& r = *m_raster;
    const std::uint32_t top = r.bandTop + r.bandRows;
    if (top >= r.length || !DecodeBand(top))
        return false;
    if (const std::size_t cells = static_cast<std::size_t>(r.width) * r.bandRows; r.points.size() < cells)
        r.points.resize(cells);
    r.pointCount = 0;
    r.nextPoint = 0;
    for (std::uint32_t i = 0; i < r.bandRows; ++i)
        AddRowPoints(r.BandRow(i), static_cast<int>(top + i));
    return true;
}

bool KxTiffDGMFile::PrepareNextPoints()
{
    if (!m_raster)
        return false;
    while (m_raster->nextPoint == m_raster->pointCount)
        if (!PrepareBand())
            return false;
    return true;
}

std::int64_t KxTiffDGMFile::EndReading()
{
    m_next = m_count;
    m_raster.reset();
    return -1;
}

std::int64_t KxTiffDGMFile::ReportProgress()
{
    m_progressLeft = kTiffDGMProgressStep;
    if (!ShowProgress(kTiffDGMProgressStep))
        return EndReading();
    return static_cast<std::int64_t>(m_next);
}

std::int64_t KxTiffDGMFile::ReadFromNextBand(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                             tag_OBJINFO* info)
{
    if (m_next >= m_count || !PrepareNextPoints()) {
        // The raster is closed with its last point (or once a row that was read before fails).
        if (validity)
            *validity = 0;
        return EndReading();
    }
    return KxTiffDGMFile::Read(name, validity, 0, x, y, z, info, nullptr);
}

std::int64_t KxTiffDGMFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t, double* x, double* y,
                                 double* z, tag_OBJINFO* info, QString*)
{
    Raster* raster = m_raster.get();
    if (m_next >= m_count || !raster || raster->nextPoint == raster->pointCount)
        return ReadFromNextBand(name, validity, x, y, z, info);
    // The coordinates go out first, straight from the band, so that they need not be kept across the reset.
    const Point& point = raster->points[raster->nextPoint++];
    ++m_next;
    if (x)
        *x = point.x;
    if (y)
        *y = point.y;
    if (z)
        *z = point.z;
    if (validity)
        *validity = kValidPosition | kValidHeight;
    if (name)
        std::fill(name, name + kNameLength, u' ');
    if (info)
        TiffDGMResetInfo(*info);
    // A countdown rather than a division per point.
    if (--m_progressLeft == 0)
        return ReportProgress();
    return static_cast<std::int64_t>(m_next);
}
