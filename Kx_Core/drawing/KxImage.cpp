#include "drawing/KxImage.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "drawing/KxImageTexts.h"
#include "geometry/KxRect.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace
{
constexpr double kImageLengthyPixels = 2250000.0;

/// The status of a reader that cannot open or decode its file.
int ImageReaderStatus(const QImageReader& reader, const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists() || !info.isFile()) return KxImage::kFileNotFound;
    if (!info.isReadable()) return KxImage::kAccessDenied;
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
        return KxImage::kFileNotFound;
    case QImageReader::DeviceError:
        return KxImage::kAccessDenied;
    case QImageReader::UnsupportedFormatError:
        return KxImage::kUnknownImageFormat;
    case QImageReader::InvalidDataError:
        return KxImage::kInvalidParameter;
    default:
        return KxImage::kGenericError;
    }
}

/// Opens the picture and tells its pixel format before decoding: kOk, a status, or -1 for a refused depth.
int ImageOpenReader(QImageReader& reader, const QString& file)
{
    if (!QFileInfo(file).isFile()) return KxImage::kFileNotFound;
    if (!reader.canRead()) return ImageReaderStatus(reader, file);
    return KxImage::IsRefusedFormat(reader.imageFormat()) ? -1 : KxImage::kOk;
}

/// Large orthophotos exceed Qt's default decoding limit (256 MB); the limit is raised to what the picture needs.
void ImageAllowAllocation(const QImageReader& reader)
{
    const QSize size = reader.size();
    if (!size.isValid()) return;
    const double megabytes = 8.0 * size.width() * size.height() / (1024.0 * 1024.0) + 1.0;
    const int limit = QImageReader::allocationLimit();
    if (limit > 0 && megabytes > limit) QImageReader::setAllocationLimit(static_cast<int>(std::min(megabytes, 1e9)));
}
} // namespace

KxImage::KxImage() = default;

KxImage::~KxImage() = default;

std::unique_ptr<KxImage> KxImage::Create(const QString& file, int interactive, const QRect* extent,
                                         KxFeedback* progress)
{
    if (file.isEmpty()) return nullptr;
    auto image = std::make_unique<KxImage>();
    image->m_fileName = file;
    image->m_interactive = interactive;
    if (extent) image->m_extent = std::make_unique<QRect>(*extent);
    KxFeedback& feedback = progress ? *progress : KxFeedback::Silent();
    if (image->Load(feedback) || extent) return image;
    return nullptr;
}

QString KxImage::StatusText(int status, const QString& file)
{
    switch (status) {
    case kInvalidParameter:
    case kFileNotFound:
        return kxw::Format(kximage::Text(7105), file);
    case kOutOfMemory:
        return kxw::Format(kximage::Text(7100), file);
    case kAccessDenied:
        return kxw::Format(kximage::Text(7101), file);
    case kUnknownImageFormat:
        return kxw::Format(kximage::Text(7102), file);
    default:
        return kxw::Format(kximage::Text(7103), file, status);
    }
}

bool KxImage::IsRefusedFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB555:
    case QImage::Format_RGB16:
    case QImage::Format_Grayscale16:
    case QImage::Format_ARGB8555_Premultiplied:
    case QImage::Format_RGB444:
    case QImage::Format_ARGB4444_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA16FPx4_Premultiplied:
        return true;
    default:
        return false;
    }
}

void KxImage::ReportLoadError(KxReports& reports, KxFeedback& feedback, const QString& text)
{
    reports.WriteError(1, kximage::Module(), text);
    if (m_interactive) feedback.Ask(kximage::Module(), 7100, 1085, 0, QStringLiteral("%s"), text);
}

int KxImage::Load(KxFeedback& progress)
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return 0;
    m_bitmap = QImage();
    m_working = QImage();
    m_cachedTransparent = -1;
    progress.Progress(10.0);
    QImageReader reader(m_fileName);
    reader.setAutoTransform(false);
    const int opened = ImageOpenReader(reader, m_fileName);
    if (opened < 0) {
        ReportLoadError(*reports, progress, kxw::Format(kximage::Text(7104), m_fileName));
        return 0;
    }
    if (opened != kOk) {
        ReportLoadError(*reports, progress, StatusText(opened, m_fileName));
        return 0;
    }
    ImageAllowAllocation(reader);
    QImage picture;
    if (!reader.read(&picture)) {
        ReportLoadError(*reports, progress, StatusText(ImageReaderStatus(reader, m_fileName), m_fileName));
        return 0;
    }
    if (IsRefusedFormat(picture.format())) {
        ReportLoadError(*reports, progress, kxw::Format(kximage::Text(7104), m_fileName));
        return 0;
    }
    m_bitmap = std::move(picture);
    if (!m_extent) m_extent = std::make_unique<QRect>(0, 0, m_bitmap.width(), m_bitmap.height());
    if (!ConvertTo24Bit(progress)) {
        ReportLoadError(*reports, progress, StatusText(kInvalidParameter, m_fileName));
        m_bitmap = QImage();
        return 0;
    }
    progress.Progress(90.0);
    QImage premultiplied = m_bitmap.format() == QImage::Format_ARGB32_Premultiplied
                               ? m_bitmap
                               : m_bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (premultiplied.isNull()) {
        m_optimised = 0;
        ReportLoadError(*reports, progress, kxw::Format(kximage::Text(7106), m_fileName));
    } else {
        m_optimised = 1;
        m_bitmap = std::move(premultiplied);
    }
    progress.Progress(100.0);
    return 1;
}

int KxImage::ConvertTo24Bit(KxFeedback& progress)
{
    const QImage::Format format = m_bitmap.format();
    const bool mono = format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
    const bool indexed = format == QImage::Format_Indexed8 || format == QImage::Format_Grayscale8;
    if (!mono && !indexed) return m_bitmap.depth() > 16 ? 1 : 0;
    const int width = m_bitmap.width();
    const int height = m_bitmap.height();
    QImage converted(width, height, QImage::Format_RGB888);
    if (converted.isNull()) {
        progress.Ask(kximage::Module(), 7100, 1085, 0, 7100u, m_fileName);
        return 0;
    }
    m_busy = 1;
    const QList<QRgb> palette = m_bitmap.colorTable();
    const double all = static_cast<double>(width) * height;
    double done = 0.0;
    double reported = 0.0;
    for (int y = 0; y < height; ++y) {
        const uchar* source = m_bitmap.constScanLine(y);
        uchar* target = converted.scanLine(y);
        for (int x = 0; x < width; ++x, target += 3) {
            QRgb colour;
            if (mono) {
                // A set bit is white whatever the palette says.
                const int shift = format == QImage::Format_Mono ? 7 - (x & 7) : (x & 7);
                colour = (source[x >> 3] >> shift) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            } else if (format == QImage::Format_Grayscale8) {
                colour = qRgb(source[x], source[x], source[x]);
            } else {
                colour = source[x] < palette.size() ? palette[source[x]] : qRgb(0, 0, 0);
            }
            target[0] = static_cast<uchar>(qRed(colour));
            target[1] = static_cast<uchar>(qGreen(colour));
            target[2] = static_cast<uchar>(qBlue(colour));
        }
        done += width;
        if (done - reported < 1000.0) continue;
        reported = done;
        if (!progress.Progress(10.0 + 80.0 * done / all)) {
            m_busy = 0;
            return 0;
        }
    }
    m_bitmap = std::move(converted);
    m_busy = 0;
    return 1;
}

int KxImage::Test(const QString& file, std::vector<int>& out)
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return 0;
    QImageReader reader(file);
    reader.setAutoTransform(false);
    const int opened = ImageOpenReader(reader, file);
    if (opened != kOk) {
        reports->WriteError(1, kximage::Module(),
                            opened < 0 ? kxw::Format(kximage::Text(7104), file) : StatusText(opened, file));
        return 0;
    }
    const QSize size = reader.size();
    if (!size.isValid()) {
        reports->WriteError(1, kximage::Module(), StatusText(kInvalidParameter, file));
        return 0;
    }
    out.push_back(size.height());
    out.push_back(size.width());
    return 1;
}

void KxImage::GetBoundingBox(KxRect* box) const
{
    if (!box) return;
    box->left = 0.0;
    box->right = GetWidth();
    box->bottom = -GetHeight();
    box->top = 0.0;
}

int KxImage::GetWidth() const
{
    if (!m_bitmap.isNull()) return m_bitmap.width();
    return m_extent ? m_extent->width() : 0;
}

int KxImage::GetHeight() const
{
    if (!m_bitmap.isNull()) return m_bitmap.height();
    return m_extent ? m_extent->height() : 0;
}

double KxImage::GetMinDist(double x, double y, double tolerance) const
{
    const double width = GetWidth();
    const double height = GetHeight();
    const double dx = x < 0.0 ? -x : (x > width ? x - width : 0.0);
    const double dy = y > 0.0 ? y : (y < -height ? -height - y : 0.0);
    if (dx > 0.0 || dy > 0.0) return std::hypot(dx, dy);
    const double d = std::min({x, width - x, -y, height + y});
    const double reach = std::min(8.0 * tolerance, 0.1 * std::hypot(width, height));
    if (tolerance > 1e-5 && d > 0.99 * tolerance && d < reach) return 0.99 * tolerance;
    return d;
}

int KxImage::HasLengthyOps() const
{
    return static_cast<double>(GetWidth()) * GetHeight() > kImageLengthyPixels || !m_optimised ? 1 : 0;
}

void KxImage::SetOpacity(float opacity)
{
    m_opacity = std::isnan(opacity) ? 1.0f : std::clamp(opacity, 0.0f, 1.0f);
}
