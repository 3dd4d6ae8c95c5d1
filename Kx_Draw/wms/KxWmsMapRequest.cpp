// KxWmsMapRequest: size, resolution and bounding box of a GetMap request, its address and the format fallback.

#include "wms/KxWmsMapRequest.h"

#include "drawing/KxDrawBase.h"
#include "files/KxFileName.h"
#include "platform/KxTrace.h"
#include "wms/KxWmsHttp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cmath>

namespace
{
struct WmsFormatRow
{
    const char* parameter;
    const char* mime;
    const char* extension;
    const char* transparent;
};

constexpr std::array<WmsFormatRow, 3> kWmsFormatRows{{
    {"FORMAT=image%2Fpng", "image/png", "png", "TRANSPARENT=TRUE"},
    {"FORMAT=image%2Fjpeg", "image/jpeg", "jpg", "TRANSPARENT=FALSE"},
    {"FORMAT=image%2Fgif", "image/gif", "gif", "TRANSPARENT=TRUE"},
}};
/// The rendering pixel size of the OGC standard (0.28 mm).
constexpr double kWmsStandardPixel = 0.00028;

QString WmsEncoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, ",:"));
}
} // namespace

void KxWmsMapRequest::ImageSize(const Extent& extent, double pixelSize, int* width, int* height)
{
    const double dE = extent.eastMax - extent.eastMin;
    const double dN = extent.northMax - extent.northMin;
    const double w0 = pixelSize > 0.0 ? std::trunc(dE / pixelSize) : 0.0;
    const double h = dE > 0.0 ? std::trunc(w0 * dN / dE) : 0.0;
    *width = static_cast<int>(std::clamp(w0, 1.0, 1e9));
    *height = static_cast<int>(std::clamp(h, 1.0, 1e9));
}

double KxWmsMapRequest::MinimumPixelSize(const Extent& extent, int maxWidth, int maxHeight)
{
    const double size = std::max(extent.eastMax - extent.eastMin, extent.northMax - extent.northMin);
    return (size / std::max({maxWidth, maxHeight, 1}) * 10.0 + 1.0) / 10.0;
}

QString KxWmsMapRequest::ResolutionParameter(const Extent& extent, int width, int height, double maxScaleDenominator)
{
    if (maxScaleDenominator < 1.0)
        return QStringLiteral("MAP_RESOLUTION=90");
    const double dE = extent.eastMax - extent.eastMin;
    const double dN = extent.northMax - extent.northMin;
    const double m = maxScaleDenominator;
    double r = kWmsStandardPixel;
    if (dE / (width * kWmsStandardPixel) > m)
        r = std::max(dE / (width * (m - 1.0)), kWmsStandardPixel);
    if (dN / (height * r) > m)
        r = std::max(dN / (height * (m - 1.0)), r);
    return QStringLiteral("MAP_RESOLUTION=%1").arg(std::floor(std::max(1.0, 0.0254 / r)), 0, 'f', 0);
}

QString KxWmsMapRequest::BoundingBox(const Extent& extent, bool axisXY)
{
    const auto one = [](double value) { return QString::number(value, 'f', 1); };
    const QStringList values =
        axisXY ? QStringList{one(extent.northMin), one(extent.eastMin), one(extent.northMax), one(extent.eastMax)}
               : QStringList{one(extent.eastMin), one(extent.northMin), one(extent.eastMax), one(extent.northMax)};
    return QStringLiteral("BBOX=") + values.join(QLatin1Char(','));
}

QString KxWmsMapRequest::Address(const Service& service, int format, const QString& bbox, int width, int height,
                                 const QString& resolution)
{
    const WmsFormatRow& row = kWmsFormatRows.at(static_cast<std::size_t>(format));
    QStringList layers;
    for (const QString& layer : service.layers)
        layers.append(WmsEncoded(layer));
    const QStringList parameters{QStringLiteral("LAYERS=") + layers.join(QLatin1Char(',')),
                                 QStringLiteral("STYLES="),
                                 service.crsKey + QLatin1Char('=') + WmsEncoded(service.crs),
                                 QString::fromLatin1(row.parameter),
                                 QStringLiteral("SERVICE=WMS"),
                                 service.versionParameter,
                                 QStringLiteral("REQUEST=GetMap"),
                                 bbox,
                                 QStringLiteral("WIDTH=%1").arg(width),
                                 QStringLiteral("HEIGHT=%1").arg(height),
                                 resolution,
                                 QString::fromLatin1(row.transparent)};
    return service.prefix + service.host + service.path + QLatin1Char('?') + parameters.join(QLatin1Char('&')) +
           QLatin1Char('&') + service.extra;
}

QString KxWmsMapRequest::MimeType(int format)
{
    return QString::fromLatin1(kWmsFormatRows.at(static_cast<std::size_t>(format)).mime);
}

QString KxWmsMapRequest::Extension(int format)
{
    return QString::fromLatin1(kWmsFormatRows.at(static_cast<std::size_t>(format)).extension);
}

QString KxWmsMapRequest::FreeImageFile(const QString& folder, const QString& extension)
{
    const QDir dir(folder);
    QString stem = QStringLiteral("WMS_1000");
    while (dir.exists(stem + QLatin1Char('.') + extension))
        IncrementName(stem);
    return dir.absoluteFilePath(stem + QLatin1Char('.') + extension);
}

QString KxWmsMapRequest::Download(const Service& service, const QString& bbox, int width, int height,
                                  const QString& resolution, const QString& folder, const QString& user,
                                  const QString& password, bool keepUser, KxWmsHttp& http, QString* errorText)
{
    QString errors;
    for (int format = 0; format < static_cast<int>(kWmsFormatRows.size()); ++format) {
        const QString file = FreeImageFile(folder, Extension(format));
        QString text = file + QLatin1Char('|') + Address(service, format, bbox, width, height, resolution);
        if (keepUser)
            text += QLatin1Char('|') + user;
        kxw::Trace(QStringLiteral("KxEditWMSDialog.OnConnect() Create WMS image: %s"), text);
        const QString mime = MimeType(format);
        QString error;
        const QUrl url(Address(service, format, bbox, width, height, resolution));
        if (KxDrawBase::StoreWMSAnswer(http.Get(url, user, password, KxWmsHttp::Kind::Map), file, &mime, &error)) {
            if (QImageReader(file).canRead())
                return text;
            QFile::remove(file);
            error = QStringLiteral("no picture");
        }
        if (!errors.isEmpty())
            errors += QStringLiteral("\n\n");
        errors += QStringLiteral("Try format ") + mime + QStringLiteral(":\n") + error;
    }
    if (errorText)
        *errorText = errors;
    return QString();
}
