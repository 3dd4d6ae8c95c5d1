#include "tiffdgm/KxTiffDGMFile.h"

#include "drawing/KxImage.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include <tiffio.h>

namespace
{
constexpr unsigned kTiffDGMPicture = 1050;
constexpr unsigned kTiffDGMNotImplementedText = 1003;
constexpr std::int64_t kTiffDGMProgressStep = 100;
/// The most bytes of one row (or one row of tiles) that are read at once: the tags of a broken file can claim any
/// size.
constexpr std::size_t kTiffDGMMaxBand = std::size_t{1} << 28;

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

    double Value(const unsigned char* at) const
    {
        const auto read = [at](auto value) {
            std::memcpy(&value, at, sizeof value);
            return static_cast<double>(value);
        };
        if (format == SAMPLEFORMAT_IEEEFP)
            return bits == 32 ? read(float()) : read(double());
        const bool signedValue = format == SAMPLEFORMAT_INT;
        switch (bits) {
        case 8:
            return signedValue ? read(std::int8_t()) : read(std::uint8_t());
        case 16:
            return signedValue ? read(std::int16_t()) : read(std::uint16_t());
        default:
            return signedValue ? read(std::int32_t()) : read(std::uint32_t());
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
    // Every rounding mode agrees away from the halves: only heights near a half of a centimetre, or too large to be
    // sure of the picture, take the picture field's half-to-even rounding (a raster has millions of cells).
    const double scaled = std::fabs(value) * 100.0;
    if (std::isfinite(value) && scaled < 1e9 && std::fabs(scaled - std::floor(scaled) - 0.5) > 1e-6)
        return std::copysign(std::floor(scaled + 0.5), value) / 100.0;
    char16_t field[] = u"#******#.##";
    constexpr std::int64_t width = std::size(field) - 1;
    if (!SetDouble(value, field, 0, width, 2))
        return value;
    return GetDouble(field, 0, width);
}

int KxTiffDGMFile::Refuse(unsigned textId)
{
    GetFeedback().Ask(TiffDGMModule(), 0, kTiffDGMPicture, 0, textId, GetFileName());
    return 0;
}

int KxTiffDGMFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    m_points.clear();
    m_next = 0;
    if (mode != 1) {
        GetFeedback().Ask(TiffDGMModule(), 0, 1065, 0, kTiffDGMNotImplementedText);
        return 0;
    }
    if (!GetGeoreference(path))
        return Refuse(kNoGeoRefText);
    if (const unsigned refusal = LoadRaster(path)) {
        m_points.clear();
        return Refuse(refusal);
    }
    SetEstimatedSize(static_cast<double>(m_points.size()));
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

void KxTiffDGMFile::AddCell(int row, int column, double value)
{
    if (value == kNoHeight || std::isnan(value))
        return;
    const auto [a, d, b, e, c, f] = m_world;
    m_points.push_back({c + column * a + row * b, f + column * d + row * e, RoundHeight(value)});
}

unsigned KxTiffDGMFile::LoadRaster(const QString& path)
{
    TiffDGMHandle handle(path);
    TIFF* tiff = handle.tiff;
    if (!tiff)
        return kNoTiffText;
    std::uint32_t width = 0, length = 0;
    std::uint16_t samples = 1;
    TiffDGMSamples layout;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &length);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &layout.format);
    if (samples != 1 || !layout.IsHeight())
        return kSampleText;
    const std::size_t size = layout.Bytes();
    if (static_cast<std::size_t>(width) * size > kTiffDGMMaxBand)
        return kNoTiffText;
    // Room for every cell at once, so that ten million points are not copied while the list grows; never more
    // than the file could hold uncompressed, so that the tags of a short file cannot claim the memory.
    const auto cells = static_cast<std::uint64_t>(width) * length;
    const auto storable = static_cast<std::uint64_t>(std::max<qint64>(QFileInfo(path).size(), 0)) / size;
    m_points.reserve(static_cast<std::size_t>(std::min(cells, storable)));
    if (!TIFFIsTiled(tiff)) {
        std::vector<unsigned char> row(std::max<std::size_t>(static_cast<std::size_t>(TIFFScanlineSize(tiff)),
                                                             width * size));
        for (std::uint32_t i = 0; i < length; ++i) {
            if (TIFFReadScanline(tiff, row.data(), i, 0) < 0)
                return kNoTiffText;
            for (std::uint32_t j = 0; j < width; ++j)
                AddCell(static_cast<int>(i), static_cast<int>(j), layout.Value(row.data() + j * size));
        }
        return 0;
    }
    std::uint32_t tileWidth = 0, tileLength = 0;
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength);
    if (tileWidth == 0 || tileLength == 0 ||
        static_cast<std::size_t>(std::max(width, tileWidth)) * tileLength * size > kTiffDGMMaxBand)
        return kNoTiffText;
    const std::size_t tileBytes = static_cast<std::size_t>(tileWidth) * tileLength * size;
    std::vector<unsigned char> tile(std::max<std::size_t>(static_cast<std::size_t>(TIFFTileSize(tiff)), tileBytes));
    // One row of tiles at a time: the rows of cells it holds, each of the raster's width.
    std::vector<unsigned char> band(static_cast<std::size_t>(width) * tileLength * size);
    for (std::uint32_t top = 0; top < length; top += tileLength) {
        for (std::uint32_t left = 0; left < width; left += tileWidth) {
            if (TIFFReadTile(tiff, tile.data(), left, top, 0, 0) < 0)
                return kNoTiffText;
            const std::uint32_t columns = std::min(tileWidth, width - left);
            for (std::uint32_t r = 0; r < tileLength; ++r)
                std::memcpy(band.data() + (static_cast<std::size_t>(r) * width + left) * size,
                            tile.data() + static_cast<std::size_t>(r) * tileWidth * size, columns * size);
        }
        for (std::uint32_t r = 0; r < tileLength && top + r < length; ++r)
            for (std::uint32_t j = 0; j < width; ++j)
                AddCell(static_cast<int>(top + r), static_cast<int>(j),
                        layout.Value(band.data() + (static_cast<std::size_t>(r) * width + j) * size));
    }
    return 0;
}

std::int64_t KxTiffDGMFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t, double* x, double* y,
                                 double* z, tag_OBJINFO* info, QString*)
{
    if (validity)
        *validity = 0;
    if (m_next >= m_points.size())
        return -1;
    if (info)
        KxObjectTypes::ResetObjInfo(info);
    const Point& point = m_points[m_next++];
    if (name)
        std::fill(name, name + kNameLength, u' ');
    if (validity)
        *validity = kValidPosition | kValidHeight;
    if (x)
        *x = point.x;
    if (y)
        *y = point.y;
    if (z)
        *z = point.z;
    const auto delivered = static_cast<std::int64_t>(m_next);
    if (delivered % kTiffDGMProgressStep == 0 && !ShowProgress(kTiffDGMProgressStep)) {
        m_next = m_points.size();
        return -1;
    }
    return delivered;
}
