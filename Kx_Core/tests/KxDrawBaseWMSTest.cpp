// Fetching web-map pictures (CreateWMSImage) from a local HTTP server on a QTcpServer: pictures written
// unchanged, answers that are no picture refused, service exception reports and other error pages as error
// text, credentials, and the download a metafile's web-map record starts with its password taken from the
// credential store.

#include "drawing/KxDrawBase.h"
#include "drawing/KxHttpFetch.h"
#include "drawing/KxMemoryCredentialStore.h"
#include "files/KxFile.h"
#include "objects/KxLayers.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxHttpTestServer.h"
#include "testsupport/KxRecordingTrace.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace
{
using KxWmsTestServer = kxtest::HttpTestServer;

QByteArray WmsTestPng()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray WmsTestFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KxDrawBaseWMSTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Target() const { return dir.filePath(QStringLiteral("karte.png")); }

    QTemporaryDir dir;
};

// What is written and what becomes the error text, by the server's answer and the required type.
TEST_F(KxDrawBaseWMSTest, AnswersAndErrorTexts)
{
    const QByteArray png = WmsTestPng();
    const QByteArray report = "<?xml version=\"1.0\"?><ServiceExceptionReport version=\"1.1.1\">"
                              "<ServiceException code=\"LayerNotDefined\">erste</ServiceException>"
                              "<ServiceException code=\"InvalidSRS\"> EPSG:1 unbekannt </ServiceException>"
                              "</ServiceExceptionReport>";
    const QByteArray noCode = "<ServiceExceptionReport><ServiceException>Kein Code</ServiceException>"
                              "</ServiceExceptionReport>";
    const QString png_type = QStringLiteral("image/png");
    const struct
    {
        const char* what;
        QByteArray response;
        const QString* required;
        int result;
        QString error; ///< the error text, or its start for an answer that is a picture
    } cases[] = {
        {"picture", KxWmsTestServer::Response("200 OK", "image/png", png), nullptr, 1, QString()},
        {"required type", KxWmsTestServer::Response("200 OK", "image/png", png), &png_type, 1, QString()},
        {"other picture type", KxWmsTestServer::Response("200 OK", "image/jpeg", png), &png_type, 0, QStringLiteral("\u2030PNG")},
        {"exception report", KxWmsTestServer::Response("200 OK", "application/vnd.ogc.se_xml", report), &png_type, 0,
         QStringLiteral("InvalidSRS - EPSG:1 unbekannt")},
        {"report without code", KxWmsTestServer::Response("200 OK", "text/xml", noCode), nullptr, 0,
         QStringLiteral("Kein Code")},
        {"error page", KxWmsTestServer::Response("500 Internal Server Error", "text/html", "<html><p>Fehler"), nullptr,
         0, QStringLiteral("<html><p>Fehler")},
        {"xml without report", KxWmsTestServer::Response("200 OK", "text/xml", "<a><b/></a>"), nullptr, 0, QString()},
        {"no picture at all", KxWmsTestServer::Response("200 OK", "text/plain", "#!/bin/sh"), nullptr, 0,
         QStringLiteral("#!/bin/sh")},
        {"status not 200", KxWmsTestServer::Response("404 Not Found", "image/png", png), nullptr, 0, QStringLiteral("\u2030PNG")},
    };
    for (const auto& c : cases) {
        QFile::remove(Target());
        KxWmsTestServer server([&](const QByteArray&) { return c.response; });
        QString error;
        const QString request = Target() + u'|' + server.Address(QStringLiteral("/wms?LAYERS=a&FORMAT=image/png"));
        EXPECT_EQ(KxDrawBase::CreateWMSImage(request, c.required, nullptr, nullptr, nullptr, &error), c.result)
            << c.what;
        EXPECT_EQ(error.startsWith(QStringLiteral("\u2030PNG")) ? error.left(4) : error, c.error) << c.what;
        EXPECT_EQ(QFile::exists(Target()), c.result == 1) << c.what;
        if (c.result == 1) {
            EXPECT_EQ(WmsTestFile(Target()), png) << c.what;
        }
        ASSERT_EQ(server.Heads().size(), 1) << c.what;
        EXPECT_TRUE(server.Heads()[0].startsWith("GET /wms?LAYERS=a&FORMAT=image/png HTTP/1.1")) << c.what;
    }
}

/// A server that answers with the picture only to the basic credentials "anna:geheim".
QByteArray WmsTestGuarded(const QByteArray& head)
{
    if (head.contains("Authorization: Basic " + QByteArray("anna:geheim").toBase64()))
        return KxWmsTestServer::Response("200 OK", "image/png", WmsTestPng());
    return KxWmsTestServer::Response("401 Unauthorized", "text/plain", "Anmeldung", "WWW-Authenticate: Basic realm=\"wms\"\r\n");
}

// Basic credentials answer the server's challenge: the arguments when both are given, else the request's
// parts when both are there; a user without a password is not used.
TEST_F(KxDrawBaseWMSTest, Credentials)
{
    const QString anna = QStringLiteral("anna"), geheim = QStringLiteral("geheim"), wrong = QStringLiteral("falsch");
    const struct
    {
        const char* what;
        QString parts;
        const QString* user;
        const QString* password;
        int result;
    } cases[] = {
        {"arguments win", QStringLiteral("|anna|falsch"), &anna, &geheim, 1},
        {"request's parts", QStringLiteral("|anna|geheim"), nullptr, nullptr, 1},
        {"user argument alone", QStringLiteral("|anna|geheim"), &anna, nullptr, 1},
        {"wrong arguments", QStringLiteral("|anna|geheim"), &anna, &wrong, 0},
        {"user without password", QStringLiteral("|anna|"), nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        QFile::remove(Target());
        KxWmsTestServer server(WmsTestGuarded);
        const QString request = Target() + u'|' + server.Address(QStringLiteral("/wms")) + c.parts;
        EXPECT_EQ(KxDrawBase::CreateWMSImage(request, nullptr, nullptr, c.user, c.password, nullptr), c.result)
            << c.what;
        EXPECT_EQ(QFile::exists(Target()), c.result == 1) << c.what;
    }
}

// A given network manager stays the caller's; a refused connection gives the network's message.
TEST_F(KxDrawBaseWMSTest, GivenManagerAndNetworkError)
{
    KxWmsTestServer server([](const QByteArray&) { return KxWmsTestServer::Response("200 OK", "image/png", WmsTestPng()); });
    QPointer<QNetworkAccessManager> manager = new QNetworkAccessManager;
    KxRecordingTrace trace;
    EXPECT_EQ(KxDrawBase::CreateWMSImage(Target() + u'|' + server.Address(QStringLiteral("/wms")), nullptr, manager,
                                         nullptr, nullptr, nullptr),
              1);
    ASSERT_FALSE(manager.isNull());
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("KxDrawBase::CreateWMSImage(): Session already exists")));
    delete manager.data();

    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    QString error;
    QFile::remove(Target());
    EXPECT_EQ(KxDrawBase::CreateWMSImage(Target() + QStringLiteral("|127.0.0.1:%1/wms").arg(port), nullptr, nullptr,
                                         nullptr, nullptr, &error),
              0);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(Target()));
    EXPECT_EQ(KxDrawBase::CreateWMSImage(QStringLiteral("|http://127.0.0.1/wms"), nullptr, nullptr, nullptr, nullptr,
                                         nullptr),
              0)
        << "no file";
}

// Loading a web-map record whose picture is not cached fetches it, with the password of the record's user
// from the credential store; the password shows in no trace line.
TEST_F(KxDrawBaseWMSTest, MetafileRecordFetchesWithStoredPassword)
{
    KxWmsTestServer server(WmsTestGuarded);
    KxMemoryCredentialStore credentials;
    KxCredentialStore* previous = KxCredentialStore::Install(&credentials);
    credentials.Write(server.Host(), QStringLiteral("anna"), QStringLiteral("geheim"));
    const QString plan = dir.filePath(QStringLiteral("plan.mf"));
    {
        QFile out(plan);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(("w  0   1.00000   2.000000.10000000   0.000karte.png|" + server.Address(QStringLiteral("/wms?A=1")) +
                   "|anna|\r\n")
                      .toLatin1());
    }
    KxRecordingTrace trace;
    KxRecordingFeedback feedback;
    KxLayers layers(0);
    KxDrawBase draw;
    draw.SetLayers(&layers);
    KxFile file;
    ASSERT_EQ(file.Open(plan, 1), 1);
    draw.LoadMetaFile(&file, 1, 0, 0, nullptr, feedback);
    KxCredentialStore::Install(previous);
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(WmsTestFile(Target()), WmsTestPng());
    ASSERT_NE(draw.GetElements(), nullptr);
    EXPECT_EQ(draw.GetElements()->nType, kDrawWMS);
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("KxDrawBase.LoadMetaFile(): WMS-Text=karte.png|") +
                                       server.Address(QStringLiteral("/wms?A=1")) + QStringLiteral("|anna|")));
    for (const QString& line : trace.Lines())
        EXPECT_FALSE(line.contains(QStringLiteral("geheim"))) << line.toStdString();
}
} // namespace

// Credentials stay with the server they were given for: a redirect to another server is not followed.
TEST(KxHttpFetchTest, CredentialsDoNotFollowARedirectToAnotherServer)
{
    int otherRequests = 0;
    kxtest::HttpTestServer other([&](const QByteArray&) {
        ++otherRequests;
        return kxtest::HttpTestServer::Response("401 Unauthorized", "text/plain", "",
                                                "WWW-Authenticate: Basic realm=\"x\"\r\n");
    });
    const QByteArray location = "Location: " + other.Address(QStringLiteral("/steal")).toUtf8() + "\r\n";
    kxtest::HttpTestServer first([&](const QByteArray&) {
        return kxtest::HttpTestServer::Response("302 Found", "text/plain", "", location.constData());
    });
    QNetworkAccessManager manager;
    const KxHttpFetch::Answer answer = KxHttpFetch::Get(manager, QUrl(first.Address(QStringLiteral("/wms"))),
                                                        QStringLiteral("u"), QStringLiteral("geheim"), 1000, 5000);
    EXPECT_EQ(answer.status, 302);
    EXPECT_EQ(otherRequests, 0);
    for (const QByteArray& head : other.Heads())
        EXPECT_FALSE(head.contains("Authorization"));
}

// The limit is the most that is kept, not a buffer set aside at every read: an answer of a few bytes under a limit
// far beyond the memory is read whole (a read of the room left asked for the whole limit at once).
TEST(KxHttpFetchTest, AnAnswerIsReadWithoutSettingTheLimitAside)
{
    kxtest::HttpTestServer server(
        [](const QByteArray&) { return kxtest::HttpTestServer::Response("200 OK", "image/png", "PNGBYTES"); });
    QNetworkAccessManager manager;
    const qint64 limit = qint64(1) << 50;
    const KxHttpFetch::Answer answer =
        KxHttpFetch::Get(manager, QUrl(server.Address(QStringLiteral("/wms"))), QString(), QString(), limit, 5000);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, QByteArray("PNGBYTES"));
    EXPECT_FALSE(answer.tooLong);
}
