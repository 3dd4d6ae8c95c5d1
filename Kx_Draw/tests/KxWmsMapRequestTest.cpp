// The GetMap request: image size, the minimum pixel size, the resolution parameter, the bounding box in both axis
// orders, the exact request address, the free image file name, and the download that falls back from png to
// jpeg on a loopback server.

#include "testsupport/KxHttpTestServer.h"
#include "wms/KxWmsMapRequest.h"
#include "wms/KxWmsQtHttp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using Extent = KxWmsMapRequest::Extent;

// The sides differ, 6 by 3, so a swap of width and height would show. The size equals the one the
// download test requests.
QByteArray WmsMapPicture(const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    image.save(&buffer, format);
    return bytes;
}

// The second layer name holds "&" and a space, which would break the query if they were not
// encoded. The key SRS fits version 1.1.1, and host may include a port.
KxWmsMapRequest::Service WmsMapService(const QString& host)
{
    KxWmsMapRequest::Service service;
    service.prefix = QStringLiteral("http://");
    service.host = host;
    service.path = QStringLiteral("/wms");
    service.extra = QStringLiteral("map=/data/x.map");
    service.versionParameter = QStringLiteral("VERSION=1.1.1");
    service.crsKey = QStringLiteral("SRS");
    service.crs = QStringLiteral("EPSG:25832");
    service.layers = QStringList{QStringLiteral("flurstuecke"), QStringLiteral("a&b c")};
    return service;
}
} // namespace

TEST(KxWmsMapRequestTest, ImageSizeAndMinimumPixelSize)
{
    // Each side is the extent divided by the pixel size, as a whole number and at least 1. 1000 /
    // 20 gives 50; 500 / 5000 is 0.1 and becomes 1; 100000 / 22.3 is 4484.3 and becomes 4484.
    const struct
    {
        double dE;
        double dN;
        double pixelSize;
        int width;
        int height;
    } cases[] = {{1000, 500, 20, 50, 25}, {1000, 500, 5000, 1, 1}, {100000, 50000, 20, 5000, 2500},
                 {100000, 50000, 22.3, 4484, 2242}};
    for (const auto& c : cases) {
        int width = 0;
        int height = 0;
        KxWmsMapRequest::ImageSize(Extent{0, 0, c.dE, c.dN}, c.pixelSize, &width, &height);
        EXPECT_EQ(width, c.width) << c.pixelSize;
        EXPECT_EQ(height, c.height) << c.pixelSize;
    }
    // The side needing the larger pixel decides: 100000 / 4500 is 22.2 against 11.1 for 50000 /
    // 4500. The 0.1 on top keeps the picture below the limit.
    EXPECT_NEAR(KxWmsMapRequest::MinimumPixelSize(Extent{0, 0, 100000, 50000}, 4500, 4500), 100000.0 / 4500 + 0.1,
                1e-12);
}

TEST(KxWmsMapRequestTest, ResolutionParameterAndBoundingBox)
{
    // The last argument steers the result: 5000 gives 5, while both 0 and the huge 1e9 end at 90.
    EXPECT_EQ(KxWmsMapRequest::ResolutionParameter(Extent{0, 0, 100000, 50000}, 4484, 2242, 0),
              QStringLiteral("MAP_RESOLUTION=90"));
    EXPECT_EQ(KxWmsMapRequest::ResolutionParameter(Extent{0, 0, 100000, 50000}, 4484, 2242, 5000),
              QStringLiteral("MAP_RESOLUTION=5"));
    EXPECT_EQ(KxWmsMapRequest::ResolutionParameter(Extent{0, 0, 1000, 500}, 50, 25, 1e9),
              QStringLiteral("MAP_RESOLUTION=90"));
    // East runs from 500 to 1000 and north from 600 to 800. Four different numbers make any
    // exchange visible: true writes north before east, false east before north.
    const Extent extent{500.0, 600.0, 1000.0, 800.0};
    EXPECT_EQ(KxWmsMapRequest::BoundingBox(extent, true), QStringLiteral("BBOX=600.0,500.0,800.0,1000.0"));
    EXPECT_EQ(KxWmsMapRequest::BoundingBox(extent, false), QStringLiteral("BBOX=500.0,600.0,1000.0,800.0"));
}

TEST(KxWmsMapRequestTest, AddressHoldsTheParametersInOrderWithEncodedValues)
{
    // The whole string is compared, so the order of parameters is fixed too. Layer names are
    // encoded one by one and the comma between them stays plain; the service's extra parameters
    // come last, unchanged. The 1 selects jpeg.
    EXPECT_EQ(KxWmsMapRequest::Address(WmsMapService(QStringLiteral("maps.example.org:8080")), 1,
                                       QStringLiteral("BBOX=1.0,2.0,3.0,4.0"), 50, 25,
                                       QStringLiteral("MAP_RESOLUTION=90")),
              QStringLiteral("http://maps.example.org:8080/wms?LAYERS=flurstuecke,a%26b%20c&STYLES=&SRS=EPSG:25832&"
                             "FORMAT=image%2Fjpeg&SERVICE=WMS&VERSION=1.1.1&REQUEST=GetMap&BBOX=1.0,2.0,3.0,4.0&"
                             "WIDTH=50&HEIGHT=25&MAP_RESOLUTION=90&TRANSPARENT=FALSE&map=/data/x.map"));
}

TEST(KxWmsMapRequestTest, AServiceOfJpegOnlyGetsThePictureInTheFirstFreeFile)
{
    QTemporaryDir dir;
    // Two empty files occupy the first numbers, so the picture must go to WMS_1002.jpg. Each
    // temporary QFile closes at the end of its statement.
    QFile(QDir(dir.path()).filePath(QStringLiteral("WMS_1000.jpg"))).open(QIODevice::WriteOnly);
    QFile(QDir(dir.path()).filePath(QStringLiteral("WMS_1001.jpg"))).open(QIODevice::WriteOnly);
    const QByteArray jpeg = WmsMapPicture("JPG");
    // The refusal of png comes with status 200, as an XML exception report, so the status alone
    // cannot tell the download that it failed. The handler holds jpeg by reference, so jpeg must
    // be declared before the server.
    kxtest::HttpTestServer server([&](const QByteArray& head) {
        if (head.contains("FORMAT=image%2Fjpeg"))
            return kxtest::HttpTestServer::Response("200 OK", "image/jpeg", jpeg);
        return kxtest::HttpTestServer::Response("200 OK", "application/vnd.ogc.se_xml",
                                                "<?xml version=\"1.0\"?><ServiceExceptionReport><ServiceException "
                                                "code=\"InvalidFormat\">nur jpeg</ServiceException>"
                                                "</ServiceExceptionReport>");
    });
    KxWmsQtHttp http;
    QString errors;
    const QString text =
        KxWmsMapRequest::Download(WmsMapService(server.Host()), QStringLiteral("BBOX=1.0,2.0,3.0,4.0"), 6, 3,
                                  QStringLiteral("MAP_RESOLUTION=90"), dir.path(), QString(), QString(), false,
                                  http, &errors);
    const QString file = QDir(dir.path()).filePath(QStringLiteral("WMS_1002.jpg"));
    // The result is the file, a bar and the request that delivered it. An ASSERT, because the
    // checks below read this file.
    ASSERT_EQ(text.section(QLatin1Char('|'), 0, 0), file);
    EXPECT_TRUE(text.section(QLatin1Char('|'), 1).contains(QStringLiteral("FORMAT=image%2Fjpeg")));
    EXPECT_EQ(QImageReader(file).size(), QSize(6, 3));
    // Exactly two requests, png first and then jpeg; after a success no further format is tried.
    ASSERT_EQ(server.RequestLines().size(), 2);
    EXPECT_TRUE(server.RequestLines().front().contains("FORMAT=image%2Fpng"));
    // The refused png attempt must not leave a file behind.
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("WMS_1000.png"))));

    // Status 200 with plain text is no picture in any format, so png, jpeg and gif are each asked
    // once and the result is empty.
    kxtest::HttpTestServer refusing(
        [](const QByteArray&) { return kxtest::HttpTestServer::Response("200 OK", "text/plain", "kaputt"); });
    EXPECT_TRUE(KxWmsMapRequest::Download(WmsMapService(refusing.Host()), QStringLiteral("BBOX=1.0,2.0,3.0,4.0"), 6,
                                          3, QStringLiteral("MAP_RESOLUTION=90"), dir.path(), QString(), QString(),
                                          false, http, &errors)
                    .isEmpty());
    EXPECT_EQ(refusing.RequestLines().size(), 3);
    // The errors are collected per format in the order tried, each under its own heading, with an
    // empty line between the blocks.
    EXPECT_TRUE(errors.startsWith(QStringLiteral("Try format image/png:\n")));
    EXPECT_TRUE(errors.contains(QStringLiteral("\n\nTry format image/gif:\n")));
}
