/*
 * Finds, checks and writes the world parameters that place a picture in plan. GetWorldParams tries
 * the corner-point file, the world file and the GeoTIFF tags in this order and takes the first
 * that succeeds; each source appends six numbers in the order A, D, B, E, C, F, which LoadWorld
 * copies into m_world. Rotation, scale and tie point are computed from m_world, and CheckGeoRef
 * may rewrite its first four values. C and F mean the centre of the upper left pixel, so code that
 * starts from the outer corner shifts by half a pixel.
 */
#include "drawing/KxImage.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "drawing/KxImageTexts.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cmath>
#include <iterator>
#include <mutex>
#include <tiffio.h>

// GeoTIFF tags as libgeotiff reads them: model pixel scale (sx, sy, sz), model tie points (i, j, k, X, Y, Z
// each), model transformation (4x4 by rows) and the GeoKey directory (header, then four shorts per key).

namespace
{
constexpr ttag_t kGeoTiffPixelScale = 33550;
constexpr ttag_t kGeoTiffTiePoints = 33922;
constexpr ttag_t kGeoTiffTransformation = 34264;
constexpr ttag_t kGeoTiffKeyDirectory = 34735;
constexpr std::uint16_t kGeoKeyModelType = 1024;
// 1048576 bytes; a larger file is turned down before its content is read into memory.
constexpr qint64 kWorldFileMaxBytes = 1 << 20;

// The read count -1 together with the last flag (pass count) makes TIFFGetField deliver a 16-bit
// count and a pointer to the values. ImageReadGeoTiff passes exactly these arguments; as they are
// variable arguments, the compiler would not notice a mismatch.
TIFFFieldInfo kImageGeoTiffFields[] = {
    {kGeoTiffPixelScale, -1, -1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 1, const_cast<char*>("ModelPixelScaleTag")},
    {kGeoTiffTiePoints, -1, -1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 1, const_cast<char*>("ModelTiepointTag")},
    {kGeoTiffTransformation, -1, -1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 1, const_cast<char*>("ModelTransformationTag")},
    {kGeoTiffKeyDirectory, -1, -1, TIFF_SHORT, FIELD_CUSTOM, 1, 1, const_cast<char*>("GeoKeyDirectoryTag")},
};

TIFFExtendProc g_imageParentTagExtender = nullptr;

// libtiff calls this while it sets up a TIFF handle, so the tags are known before the directory is
// read.
void ImageGeoTiffTagExtender(TIFF* tif)
{
    TIFFMergeFieldInfo(tif, kImageGeoTiffFields, sizeof(kImageGeoTiffFields) / sizeof(kImageGeoTiffFields[0]));
    if (g_imageParentTagExtender) g_imageParentTagExtender(tif);
}

/// libtiff learns the GeoTIFF tags once per process (chained to any extender installed before).
void ImageRegisterGeoTiffTags()
{
    static std::once_flag once;
    // A second registration would get this very extender back as the parent, and
    // ImageGeoTiffTagExtender would then call itself without end.
    std::call_once(once, [] { g_imageParentTagExtender = TIFFSetTagExtender(ImageGeoTiffTagExtender); });
}

/// libtiff's complaints about a file are not the user's concern: the source simply fails.
int ImageQuietTiffHandler(TIFF*, void*, const char*, const char*, va_list)
{
    // A non-zero result tells libtiff that the message is dealt with, so its global handler is not
    // called.
    return 1;
}

struct ImageTiffCloser
{
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};

std::unique_ptr<TIFF, ImageTiffCloser> ImageOpenTiff(const QString& file)
{
    ImageRegisterGeoTiffTags();
    // The handlers belong to this one handle; other users of libtiff in the process keep theirs.
    // The options may be freed right after opening, because the handle has its own copy of the
    // settings.
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, ImageQuietTiffHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ImageQuietTiffHandler, nullptr);
    TIFF* tif = TIFFOpenExt(QFile::encodeName(file).constData(), "r", options);
    TIFFOpenOptionsFree(options);
    // A failed open gives an empty pointer, for which the closer is not run.
    return std::unique_ptr<TIFF, ImageTiffCloser>(tif);
}

/// The lines of a small text file (line feed or carriage return ends a line); empty when it cannot be read.
QStringList ImageReadSmallFile(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kWorldFileMaxBytes) return {};
    QString text = QString::fromLatin1(file.readAll());
    // The pair is replaced first; otherwise "\r\n" would end two lines and put an empty one
    // between the numbers.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Without this, split would return an extra empty line: "5\n6\n" is to count as two lines, not
    // three.
    if (text.endsWith(u'\n')) text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

/// One corner of a corner-point file: pixel column and row, plan x and y.
struct ImageEckCorner
{
    qint64 column = 0;
    qint64 row = 0;
    double x = 0.0;
    double y = 0.0;
};

bool ImageParseEckCorner(const QString& line, ImageEckCorner& corner)
{
    // Tabs and runs of blanks count as one separator, and whatever follows the fourth value is
    // ignored.
    const QStringList parts = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (parts.size() < 4) return false;
    bool ok[4] = {};
    corner.column = parts[0].toLongLong(&ok[0]);
    corner.row = parts[1].toLongLong(&ok[1]);
    corner.x = parts[2].toDouble(&ok[2]);
    corner.y = parts[3].toDouble(&ok[3]);
    return ok[0] && ok[1] && ok[2] && ok[3] && std::isfinite(corner.x) && std::isfinite(corner.y);
}

bool ImageHasExtension(const QString& file, std::initializer_list<const char*> extensions)
{
    const QString suffix = QFileInfo(file).suffix();
    for (const char* e : extensions)
        if (suffix.compare(QLatin1String(e), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void ImageGeoError(KxReports& reports, unsigned id, const QString& file)
{
    reports.WriteError(1, kximage::Module(), kxw::Format(kximage::Text(id), file));
}

/// The six parameters A, D, B, E, C, F of a GeoTIFF, or false with the reasons in the error report.
bool ImageReadGeoTiff(TIFF* tif, KxReports& reports, const QString& file, double p[6])
{
    // Counts the evidence and must end at exactly 4: scale and tie point give one each (or a
    // transformation on its own gives 2), the key directory's header one and the model type key
    // one. A scale without a tie point thus ends at 3 at most with a single model type key and is
    // refused.
    int counter = 0;
    std::uint16_t count = 0;
    double* values = nullptr;
    if (TIFFGetField(tif, kGeoTiffPixelScale, &count, &values) && values) {
        // One pixel size has to serve both axes, so unequal scales are refused instead of being
        // averaged.
        if (count < 2 || values[0] != values[1]) {
            ImageGeoError(reports, 7109, file);
            return false;
        }
        p[0] = values[0], p[1] = 0.0, p[2] = 0.0, p[3] = -values[0];
        ++counter;
    }
    const bool scaled = counter > 0;
    bool tied = false;
    if (TIFFGetField(tif, kGeoTiffTiePoints, &count, &values) && values) {
        // Only a single tie point at raster position (0, 0, 0) is accepted; its plan coordinates
        // are then directly those of the outer corner.
        if (count != 6 || values[0] != 0.0 || values[1] != 0.0 || values[2] != 0.0) {
            ImageGeoError(reports, 7110, file);
            return false;
        }
        p[4] = values[3], p[5] = values[4];
        ++counter;
        tied = true;
    }
    if (TIFFGetField(tif, kGeoTiffTransformation, &count, &values) && values) {
        if (count != 16) {
            ImageGeoError(reports, 7111, file);
            return false;
        }
        const double* m = values;
        // Each failed test adds one, and the error report gets as many entries: a matrix that
        // breaks three rules is reported three times.
        int misplaced = 0;
        for (int i = 8; i < 15; ++i)
            misplaced += m[i] != 0.0;
        misplaced += m[15] != 1.0;
        misplaced += m[0] != -m[5];
        misplaced += m[1] != m[4];
        misplaced += m[2] != m[6];
        for (int i = 0; i < misplaced; ++i)
            ImageGeoError(reports, 7111, file);
        if (misplaced) return false;
        // With a scale or tie point present the matrix is only checked, not used. When it is used,
        // m[1] and m[4] may stand in either order, because they were found equal above. The 2
        // replaces the points of the two missing tags.
        if (!scaled && !tied) {
            p[0] = m[0], p[1] = m[1], p[2] = m[4], p[3] = m[5], p[4] = m[3], p[5] = m[7];
            counter = 2;
        }
    }
    std::uint16_t* keys = nullptr;
    if (TIFFGetField(tif, kGeoTiffKeyDirectory, &count, &keys) && keys && count >= 4) {
        if (keys[0] == 1 && keys[1] == 1 && keys[2] == 0) ++counter;
        // The directory states its own number of keys, so the second condition keeps the loop
        // inside the array: with count = 8 only k = 0 is read, whatever keys[3] says.
        for (int k = 0; k < keys[3] && 4 + 4 * k + 3 < count; ++k) {
            const std::uint16_t* key = keys + 4 + 4 * k;
            // A zero in key[1] means that the value stands in the key itself, in key[3], and not
            // in another tag.
            if (key[0] == kGeoKeyModelType && key[1] == 0 && key[3] == 1) ++counter;
        }
    }
    if (counter != 4) {
        ImageGeoError(reports, 7111, file);
        return false;
    }
    // From the outer corner to the centre of the first pixel.
    p[4] += (p[0] + p[2]) / 2.0;
    // With pixel size 2 and the tie point (100, 200) the centre becomes (101, 199).
    p[5] += (p[1] + p[3]) / 2.0;
    return true;
}
} // namespace

QString KxImage::GetWorldFileName() const
{
    return GetWorldFileName(m_fileName);
}

QString KxImage::GetWorldFileName(const QString& file)
{
    // From two characters on, the last two letters of the name surely belong to the extension;
    // "a.t" would otherwise lose its dot and become "atw".
    if (QFileInfo(file).suffix().size() < 2) return file + u'w';
    QString name = file;
    name[name.size() - 2] = name[name.size() - 1];
    name[name.size() - 1] = u'w';
    return name;
}

int KxImage::GetWorldParams(const QString& file, std::vector<double>& out)
{
    std::vector<double> params;
    // The GeoTIFF tags are read last, so their errors reach the report only when neither side file
    // gave parameters.
    if (GetWorldEck(file, params) || GetWorldFile(file, params) || GetWorldGeoTiff(file, params)) {
        // The numbers are appended and earlier content of out is kept; on failure out stays as it
        // was.
        out.insert(out.end(), params.begin(), params.end());
        return 1;
    }
    return 0;
}

int KxImage::GetWorldFile(const QString& file, std::vector<double>& out)
{
    const QStringList lines = ImageReadSmallFile(GetWorldFileName(file));
    // A missing, unreadable or too large file arrives here as an empty list and fails too; lines
    // after the sixth are ignored.
    if (lines.size() < 6) return 0;
    // Numbers with an exponent are read as such: other programs write small pixel sizes that way.
    for (int i = 0; i < 6; ++i)
        out.push_back(GetDoubleExp(lines[i]));
    return 1;
}

int KxImage::GetWorldEck(const QString& file, std::vector<double>& out)
{
    if (!ImageHasExtension(file, {"tif"})) return 0;
    const QFileInfo info(file);
    // completeBaseName drops only the last extension: plan.v2.tif leads to plan.v2.eck.
    const QStringList lines = ImageReadSmallFile(info.path() + u'/' + info.completeBaseName() + QStringLiteral(".eck"));
    if (lines.size() < 4) return 0;
    ImageEckCorner read[4];
    // All four corners must be readable, although only two of them enter the result.
    for (int i = 0; i < 4; ++i)
        if (!ImageParseEckCorner(lines[i], read[i])) return 0;
    // The second corner is the upper left one (column 0); otherwise the list starts one place later.
    const bool turned = read[1].column != 0;
    const ImageEckCorner& c2 = turned ? read[0] : read[1];
    const ImageEckCorner& c3 = turned ? read[1] : read[2];
    const qint64 columns = c3.column - c2.column;
    if (columns == 0) return 0;
    // Example: column 0 at (100, 200) and column 1000 at (600, 200) give g = 500/1000 = 0.5 and
    // theta = 0, hence 0.5, 0, 0, -0.5, 100, 200.
    const double g = std::hypot(c3.x - c2.x, c3.y - c2.y) / static_cast<double>(columns);
    const double theta = std::atan2(c3.y - c2.y, c3.x - c2.x);
    out.insert(out.end(),
               {g * std::cos(theta), g * std::sin(theta), g * std::sin(theta), -g * std::cos(theta), c2.x, c2.y});
    return 1;
}

int KxImage::GetWorldGeoTiff(const QString& file, std::vector<double>& out)
{
    if (!ImageHasExtension(file, {"tif", "tiff"})) return 0;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return 0;
    const auto tif = ImageOpenTiff(file);
    if (!tif) return 0;
    double p[6] = {1.0, 0.0, 0.0, -1.0, 0.0, 0.0};
    if (!ImageReadGeoTiff(tif.get(), *reports, file, p)) return 0;
    out.insert(out.end(), p, p + 6);
    return 1;
}

int KxImage::LoadWorld()
{
    std::vector<double> params;
    // When no source is found, m_world keeps its previous values; m_geoRefLoaded tells whether
    // they came from this search.
    m_geoRefLoaded = GetWorldParams(m_fileName, params);
    if (m_geoRefLoaded)
        for (int i = 0; i < 6; ++i)
            m_world[i] = params[i];
    return m_geoRefLoaded;
}

int KxImage::SaveWorld(const QString& file, double x, double y, double pixelSize, double angle)
{
    const double a = pixelSize * std::cos(angle / kRhoDeg);
    const double b = pixelSize * std::sin(angle / kRhoDeg);
    // The order A, D, B, E, C, F is the one GetWorldFile reads. The last two lines move from the
    // outer corner to the pixel centre: corner (100, 200), size 2 and angle 0 give a = 2, b = 0
    // and so 101 and 199.
    const QString lines[6] = {FormatDouble(a, 8, 0, 1),
                              FormatDouble(b, 8),
                              FormatDouble(b, 8),
                              FormatDouble(-a, 8, 0, 1),
                              FormatDouble(x + (b + a) / 2.0, 3, 0, 1),
                              FormatDouble(y + (b - a) / 2.0, 3, 0, 1)};
    KxFile world;
    if (!world.Open(file, 4)) return 0;
    for (const QString& line : lines)
        if (!world.Write(line, 0)) return 0;
    return world.Close();
}

int KxImage::CheckGeoRef(KxFeedback& feedback)
{
    double& a = m_world[0];
    double& d = m_world[1];
    double& b = m_world[2];
    double& e = m_world[3];
    const double s = std::hypot(a, d);
    const double det = a * e - d * b;
    // Vanishing rows or a collapsed pixel are refused here, which also keeps the divisions by s
    // and det below away from zero.
    if (s < 1e-6 || std::fabs(det) < 1e-6) return 0;
    // s is the pixel size along a row and |det / s| the one perpendicular to it: A = 2, E = -3
    // gives 2 and |-6 / 2| = 3, so the question is asked.
    if (std::fabs(s - std::fabs(det / s)) > 1e-6) {
        if (feedback.Ask(kximage::Module(), 7100, 1050, 1, 7108u) != 1) return 0;
        const double theta = std::atan2(d, a);
        // Rewrites m_world itself, so later calls see equal sizes and do not ask again. C and F
        // stay, so the centre of the upper left pixel keeps its place.
        a = s * std::cos(theta);
        d = b = s * std::sin(theta);
        e = -s * std::cos(theta);
        return 1;
    }
    // The numerator is the dot product of the two axis vectors, 0 when they are perpendicular.
    // This finds a shear that the size test lets through: A = 1, D = 0, B = 0.5, E = -1 has both
    // sizes 1 but gives 0.5.
    return std::fabs((b * a + d * e) / det) <= 1e-6 ? 1 : 0;
}

double KxImage::GetGeoRefRotation() const
{
    const double degrees = std::atan2(m_world[1], m_world[0]) * kRhoDeg;
    // atan2 returns -180 degrees for a negative A with D = -0.0; this is turned into 180, so one
    // direction has one value.
    return degrees <= -180.0 ? degrees + 360.0 : degrees;
}

double KxImage::GetGeoRefScale() const
{
    return std::hypot(m_world[0], m_world[1]);
}

KxPoint KxImage::GetGeoRefTiepoint(int outerCorner) const
{
    if (!outerCorner) return KxPoint(m_world[4], m_world[5]);
    // Takes back the half-pixel shift that SaveWorld and ImageReadGeoTiff add: centre (101, 199)
    // with A = 2, E = -2 gives (100, 200).
    return KxPoint(m_world[4] - (m_world[0] + m_world[2]) / 2.0, m_world[5] - (m_world[1] + m_world[3]) / 2.0);
}

std::int32_t KxImage::PropertyTypeFromWORD(std::uint16_t type, char16_t* buffer, unsigned count)
{
    static const char* const names[] = {"Nothing",
                                        "PropertyTagTypeByte",
                                        "PropertyTagTypeASCII",
                                        "PropertyTagTypeShort",
                                        "PropertyTagTypeLong",
                                        "PropertyTagTypeRational",
                                        "Nothing",
                                        "PropertyTagTypeUndefined",
                                        "Nothing",
                                        "PropertyTagTypeSLONG",
                                        "PropertyTagTypeSRational"};
    if (count < 1 || !buffer) return kResultInvalidArgument;
    // Types beyond the table, 11 and above, are named like type 0.
    const char* name = type < std::size(names) ? names[type] : names[0];
    unsigned i = 0;
    // The last place is kept for the terminator: "Nothing" with a count of 4 becomes "Not" and
    // reports kResultInsufficientBuffer, while a count of 8 just fits.
    for (; name[i] && i + 1 < count; ++i)
        buffer[i] = static_cast<char16_t>(name[i]);
    buffer[i] = u'\0';
    return name[i] ? kResultInsufficientBuffer : kResultOk;
}
