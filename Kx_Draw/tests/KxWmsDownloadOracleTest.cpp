// The map picture of a GetMap request as GDAL reads it: a loopback service answers the size it was asked for, the
// picture travels through Qt's network access into the first free file, and gdalinfo reports exactly the width and
// height of the request (skipped where gdalinfo is not installed).

#include "testsupport/KxHttpTestServer.h"
#include "wms/KxWmsMapRequest.h"
#include "wms/KxWmsQtHttp.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace kxwmsdownloadoracle
{
/// Width and height of the picture as gdalinfo reports them; empty when gdalinfo fails.
QList<int> GdalSize(const QString& gdalinfo, const QString& picture)
{
    QProcess process;
    process.start(gdalinfo, {QStringLiteral("-json"), picture});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    QList<int> size;
    for (const auto& v : QJsonDocument::fromJson(process.readAllStandardOutput()).object().value(u"size").toArray())
        size << v.toInt();
    return size;
}

/// A service that paints the picture of the asked size in the asked format (png or jpeg).
QByteArray WmsPaintedAnswer(const QByteArray& head)
{
    const QByteArray target = head.mid(4, head.indexOf(" HTTP/") - 4);
    const QUrlQuery query(QUrl(QString::fromLatin1(target)).query());
    QImage image(query.queryItemValue(QStringLiteral("WIDTH")).toInt(),
                 query.queryItemValue(QStringLiteral("HEIGHT")).toInt(), QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const bool png = query.queryItemValue(QStringLiteral("FORMAT"), QUrl::FullyDecoded) == QStringLiteral("image/png");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, png ? "PNG" : "JPG");
    return kxtest::HttpTestServer::Response("200 OK", png ? "image/png" : "image/jpeg", bytes);
}
} // namespace kxwmsdownloadoracle

TEST(KxWmsDownloadOracleTest, GdalReadsTheDownloadedPictureWithTheRequestedSize)
{
    using namespace kxwmsdownloadoracle;
    const QString gdalinfo = QStandardPaths::findExecutable(QStringLiteral("gdalinfo"));
    if (gdalinfo.isEmpty()) GTEST_SKIP() << "gdalinfo is not installed";
    QTemporaryDir folder;
    kxtest::HttpTestServer server(WmsPaintedAnswer);
    KxWmsQtHttp http;
    // 1000 m x 500 m at 20 m and at 2.5 m per pixel.
    const KxWmsMapRequest::Extent extent{385000.0, 5712000.0, 386000.0, 5712500.0};
    const struct
    {
        double pixelSize;
        int width;
        int height;
    } cases[] = {{20.0, 50, 25}, {2.5, 400, 200}};
    for (const auto& c : cases) {
        int width = 0;
        int height = 0;
        KxWmsMapRequest::ImageSize(extent, c.pixelSize, &width, &height);
        ASSERT_EQ(width, c.width);
        ASSERT_EQ(height, c.height);
        KxWmsMapRequest::Service service;
        service.prefix = QStringLiteral("http://");
        service.host = server.Host();
        service.path = QStringLiteral("/wms");
        service.versionParameter = QStringLiteral("VERSION=1.3.0");
        service.crsKey = QStringLiteral("CRS");
        service.crs = QStringLiteral("EPSG:25832");
        service.layers = QStringList{QStringLiteral("dop")};
        QString errors;
        const QString text =
            KxWmsMapRequest::Download(service, KxWmsMapRequest::BoundingBox(extent, true), width, height,
                                      QStringLiteral("MAP_RESOLUTION=90"), folder.path(), QString(), QString(), false,
                                      http, &errors);
        ASSERT_FALSE(text.isEmpty()) << errors.toStdString();
        EXPECT_EQ(GdalSize(gdalinfo, text.section(u'|', 0, 0)), QList<int>({c.width, c.height})) << c.pixelSize;
    }
}
