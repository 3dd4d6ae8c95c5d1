// The GetCapabilities conversation with a map service on a loopback server: the exact requests, the version
// fallback, a 404 that ends it, a 401 answered with credentials and asked again, answers that are no capabilities,
// one that is too long and one that stalls; and the splitting of the typed address.

#include "testsupport/KxHttpTestServer.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"
#include "wms/KxWmsAddress.h"
#include "wms/KxWmsCapabilities.h"
#include "wms/KxWmsQtHttp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using kxtest::HttpTestServer;

QByteArray WmsCapsDocument(const char* root, const char* version)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + root + " version=\"" + version +
           "\"><Service><Name>WMS</Name><MaxWidth>2048</MaxWidth><MaxHeight>1536</MaxHeight></Service>"
           "<Capability><Layer><Title>Alle</Title><Layer><Name>flurstuecke</Name></Layer>"
           "<Layer><Name>gebäude</Name></Layer></Layer></Capability></" + root + ">";
}

// Builds the request line in the form RequestLines() records it, so whole lists can be compared,
// order and count included.
QByteArray WmsCapsGet(const char* object)
{
    return QByteArray("GET ") + object + " HTTP/1.1";
}

/// The conversation over the real HTTP side against the server.
struct WmsConversation
{
    // Both limits go to the HTTP side. The defaults are wide enough not to matter; tests of a
    // stall pass 200 ms, the test of an oversized answer 100 bytes.
    explicit WmsConversation(HttpTestServer::Handler handler, int timeoutMs = 5000, qint64 maxBody = 10000000)
        : server(std::move(handler)), http(timeoutMs, maxBody), caps(http, feedback)
    {
    }
    // Returns what KxWmsCapabilities::Connect returns: 1 when capabilities were read, 0 when the
    // conversation ended without them. An empty ask means there is nobody to supply credentials.
    int Connect(const QString& pathAndQuery, const KxWmsCapabilities::AskCredentials& ask = {})
    {
        return caps.Connect(KxWmsAddress::Parse(server.Address(pathAndQuery)), credentials, ask);
    }
    // Members are built in the order of declaration, whatever the initializer list says. caps is
    // constructed from http and feedback, so both must stay above it.
    HttpTestServer server;
    KxRecordingFeedback feedback;
    KxWmsQtHttp http;
    KxWmsCapabilities caps;
    KxWmsCapabilities::Credentials credentials;
};
} // namespace

TEST(KxWmsAddressTest, SplitsProtocolHostPortPathAndExtraParameters)
{
    // Expected protocol: 1 for http, 2 for https, 0 when no scheme was typed. The port defaults to
    // 443 for https and to 80 otherwise, and is -1 when the typed port is no number. SERVICE and
    // REQUEST typed by the user are dropped in any letter case and written anew in front; other
    // parameters follow VERSION unchanged. With none left the object ends in "&", and without a
    // path it begins with "?".
    const struct
    {
        const char* text;
        int protocol;
        const char* host;
        int port;
        const char* path;
        const char* object;
    } cases[] = {
        {"https://maps.example.org/wms?map=/data/x.map&SERVICE=WMS&REQUEST=GetCapabilities", 2, "maps.example.org", 443,
         "/wms", "/wms?SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.3.0&map=/data/x.map"},
        {"http://h/wms?map=x", 1, "h", 80, "/wms", "/wms?SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.3.0&map=x"},
        {"http://h/wms", 1, "h", 80, "/wms", "/wms?SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.3.0&"},
        {"  HTTPS://Geo.Example/ows?service=wms&a=1&b=2 ", 2, "Geo.Example", 443, "/ows",
         "/ows?SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.3.0&a=1&b=2"},
        {"http://127.0.0.1:8080/wms", 1, "127.0.0.1", 8080, "/wms",
         "/wms?SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.3.0&"},
        {"http://[::1]:8081/wms", 1, "::1", 8081, "/wms", "/wms?SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.3.0&"},
        {"http://h:port/wms", 1, "h", -1, "/wms", "/wms?SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.3.0&"},
        {"maps.example.org/wms", 0, "maps.example.org", 80, "/wms",
         "/wms?SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.3.0&"},
        {"http://h", 1, "h", 80, "", "?SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.3.0&"},
    };
    // Expectations do not stop the loop, so one wrong row does not hide the others; the typed text
    // names the row.
    for (const auto& c : cases) {
        const KxWmsAddress address = KxWmsAddress::Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(address.GetProtocol(), c.protocol) << c.text;
        EXPECT_EQ(address.GetHost(), QString::fromUtf8(c.host)) << c.text;
        EXPECT_EQ(address.GetPort(), c.port) << c.text;
        EXPECT_EQ(address.GetPath(), QString::fromUtf8(c.path)) << c.text;
        EXPECT_EQ(address.CapabilitiesObject(QStringLiteral("1.3.0")), QString::fromUtf8(c.object)) << c.text;
    }
}

TEST(KxWmsCapabilitiesTest, AServiceOfVersion111IsReadAfterThe130RequestFoundNoRoot)
{
    // The handler ignores the request and gives the 1.1.1 document each time. The first request,
    // for 1.3.0, therefore gets a root that does not fit, and the second, for 1.1.1, gets one that
    // does.
    WmsConversation talk([](const QByteArray&) {
        return HttpTestServer::Response("200 OK", "application/vnd.ogc.wms_xml",
                                        WmsCapsDocument("WMT_MS_Capabilities", "1.1.1"));
    });
    ASSERT_EQ(talk.Connect(QStringLiteral("/wms?map=/data/x.map&SERVICE=WMS")), 1);
    // The full list also proves that the conversation stops at the first version that fits. The
    // typed SERVICE appears once and map keeps its value behind VERSION.
    EXPECT_EQ(talk.server.RequestLines(),
              QList<QByteArray>({WmsCapsGet("/wms?SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.3.0&map=/data/x.map"),
                                 WmsCapsGet("/wms?SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.1.1&map=/data/x.map")}));
    EXPECT_EQ(talk.caps.GetVersionParameter(), QStringLiteral("VERSION=1.1.1"));
    // The key follows the version that was accepted: SRS for 1.1.1, CRS for 1.3.0.
    EXPECT_EQ(talk.caps.GetCrsKey(), QStringLiteral("SRS"));
    EXPECT_EQ(talk.caps.GetMaxWidth(), 2048);
    EXPECT_EQ(talk.caps.GetMaxHeight(), 1536);
    EXPECT_EQ(talk.caps.GetLayerNames(), QStringList({QStringLiteral("flurstuecke"), QString::fromUtf8("gebäude")}));
    // Falling back to an older version is no failure, so the user sees no message.
    EXPECT_TRUE(talk.feedback.Questions().isEmpty());
}

TEST(KxWmsCapabilitiesTest, FailuresEndTheConversationWithTheirMessage)
{
    // The lengths are chosen around the cut at 1000 characters: 6 + 294 = 300 is shown whole, 6 +
    // 4994 = 5000 is shown as its first 1000.
    const QByteArray shortPage = "<html>" + QByteArray(294, 'x');
    const QByteArray longPage = "<html>" + QByteArray(4994, 'y');
    const QByteArray noRootLong = "<?xml version=\"1.0\"?><Other>" + QByteArray(2000, 'z') + "</Other>";
    const struct
    {
        const char* what;
        QByteArray response;
        // A 404, an empty body and an html page end the conversation after one request. XML with a
        // foreign root may still be a matter of the version, so all four versions are asked.
        int requests;
        // 0 where the message is the server's own text and not one from the text table.
        unsigned textId;
        // Left empty where only the text id is checked.
        QString message;
    } cases[] = {
        {"404", HttpTestServer::Response("404 Not Found", "text/html", "nope"), 1, 12175,
         QString::fromUtf8("URL ist kein gültiger WMS Server und kann nicht geöffnet werden (Status Code 404).")},
        {"200 empty", HttpTestServer::Response("200 OK", "text/xml", ""), 1, 12175, QString()},
        {"html page, short", HttpTestServer::Response("200 OK", "text/html", shortPage), 1, 0,
         QString::fromLatin1(shortPage)},
        {"html page, long", HttpTestServer::Response("200 OK", "text/html", longPage), 1, 0,
         QString::fromLatin1(longPage.left(1000))},
        {"no root in any version", HttpTestServer::Response("200 OK", "text/xml", noRootLong), 4, 12175, QString()},
    };
    for (const auto& c : cases) {
        // The handler holds c by reference, which is fine because talk ends with the pass of the
        // loop.
        WmsConversation talk([&](const QByteArray&) { return c.response; });
        EXPECT_EQ(talk.Connect(QStringLiteral("/wms")), 0) << c.what;
        EXPECT_EQ(talk.server.RequestLines().size(), c.requests) << c.what;
        // Must be an ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(talk.feedback.Questions().size(), 1) << c.what;
        const KxQuestion& asked = talk.feedback.Questions().front().question;
        EXPECT_EQ(asked.module, QStringLiteral("DrawEdit"));
        EXPECT_EQ(asked.textId, c.textId) << c.what;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(asked.Message(), c.message) << c.what;
        }
        EXPECT_TRUE(talk.caps.GetLayerNames().isEmpty());
    }
}

TEST(KxWmsCapabilitiesTest, A401AsksForCredentialsAndAsksTheSameVersionAgain)
{
    // Basic authentication sends user and password joined by a colon in Base64. The handler looks
    // for this complete header, so a wrong user or password gets another 401.
    const QByteArray expected = "Authorization: Basic " + QByteArray("vermesser:geheim!42").toBase64();
    WmsConversation talk([&](const QByteArray& head) {
        if (!head.contains(expected))
            return HttpTestServer::Response("401 Unauthorized", "text/plain", "", "WWW-Authenticate: Basic realm=\"wms\"\r\n");
        return HttpTestServer::Response("200 OK", "text/xml", WmsCapsDocument("WMS_Capabilities", "1.3.0"));
    });
    // Tracing has to be on before Connect, otherwise the check below for the password in the trace
    // would pass on an empty record.
    KxRecordingTrace trace;
    trace.SetOn(true);
    int asked = 0;
    // The callback fills the credentials in place; true means they are to be used, false ends the
    // conversation.
    const auto ask = [&](KxWmsCapabilities::Credentials& credentials) {
        ++asked;
        credentials.user = QStringLiteral("vermesser");
        credentials.password = QStringLiteral("geheim!42");
        return true;
    };
    // The answer must be queued before Connect, which asks during the call. Here 1 agrees to send
    // the password over plain http and 2, further down, declines.
    talk.feedback.AnswerNext(1);
    ASSERT_EQ(talk.Connect(QStringLiteral("/wms"), ask), 1);
    // Checked at this point because the declined conversation below uses the same callback and
    // counter.
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(talk.feedback.Questions().size(), 1);
    EXPECT_EQ(talk.feedback.Questions().front().question.textId, 12184u);
    EXPECT_EQ(talk.caps.GetVersionParameter(), QStringLiteral("VERSION=1.3.0"));
    EXPECT_EQ(talk.caps.GetCrsKey(), QStringLiteral("CRS"));
    // A 401 does not count as a failed version, so the repeated request must not move on to an
    // older one.
    for (const QByteArray& line : talk.server.RequestLines())
        EXPECT_TRUE(line.contains("VERSION=1.3.0")) << line.constData();
    // Looks for the beginning of the password only, so a shortened form in the trace would be
    // found too.
    EXPECT_FALSE(trace.Lines().join(QLatin1Char('\n')).contains(QStringLiteral("geheim")));

    // Over plain http the user may refuse to send the password: nothing more is asked.
    WmsConversation declined([](const QByteArray&) {
        return HttpTestServer::Response("401 Unauthorized", "text/plain", "", "WWW-Authenticate: Basic realm=\"wms\"\r\n");
    });
    declined.feedback.AnswerNext(2);
    EXPECT_EQ(declined.Connect(QStringLiteral("/wms"), ask), 0);
    EXPECT_EQ(declined.server.RequestLines().size(), 1);

    // The user cancels the credentials themselves. No question is recorded, which shows that the
    // credentials are asked for before the question about plain http.
    WmsConversation refused([](const QByteArray&) {
        return HttpTestServer::Response("401 Unauthorized", "text/plain", "", "WWW-Authenticate: Basic realm=\"wms\"\r\n");
    });
    EXPECT_EQ(refused.Connect(QStringLiteral("/wms"), [](KxWmsCapabilities::Credentials&) { return false; }), 0);
    EXPECT_EQ(refused.server.RequestLines().size(), 1);
    EXPECT_TRUE(refused.feedback.Questions().isEmpty());
}

TEST(KxWmsCapabilitiesTest, StalledTooLongAndSchemelessAnswersAreRefused)
{
    // A server that never answers: every version is tried, then the transport's error text is shown.
    WmsConversation silent([](const QByteArray&) { return QByteArray(); }, 200);
    // The connection stays open, so the 200 ms timeout ends each request and not a closed
    // connection. With four versions the call takes about 0.8 seconds.
    silent.server.SetKeepOpen(true);
    EXPECT_EQ(silent.Connect(QStringLiteral("/wms")), 0);
    EXPECT_EQ(silent.server.RequestLines().size(), 4);
    ASSERT_EQ(silent.feedback.Questions().size(), 1);
    EXPECT_EQ(silent.feedback.Questions().front().question.picture, 1090u);
    // The wording belongs to the transport, so only its presence is checked.
    EXPECT_FALSE(silent.feedback.Questions().front().question.Message().isEmpty());

    // A body that stalls: what came is used, and it is no capabilities document.
    WmsConversation stalled(
        [](const QByteArray&) { return QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n<?xml"); }, 200);
    stalled.server.SetKeepOpen(true);
    EXPECT_EQ(stalled.Connect(QStringLiteral("/wms")), 0);
    // Unlike silence, a partial body counts as an answer: no further version is tried, and the
    // five characters received become the message.
    EXPECT_EQ(stalled.server.RequestLines().size(), 1);
    ASSERT_EQ(stalled.feedback.Questions().size(), 1);
    EXPECT_EQ(stalled.feedback.Questions().front().question.Message(), QStringLiteral("<?xml"));

    // The document itself would be accepted, but it is longer than the limit of 100 bytes. The
    // timeout stays at 5000 ms so that only the size can end the request.
    WmsConversation tooLong(
        [](const QByteArray&) {
            return HttpTestServer::Response("200 OK", "text/xml", WmsCapsDocument("WMS_Capabilities", "1.3.0"));
        },
        5000, 100);
    EXPECT_EQ(tooLong.Connect(QStringLiteral("/wms")), 0);
    ASSERT_EQ(tooLong.feedback.Questions().size(), 1);
    EXPECT_EQ(tooLong.feedback.Questions().front().question.textId, 12183u);

    // Calls caps directly, because the helper would put the server's own address in front.
    // Protocol 0 must end the conversation before anything is sent.
    WmsConversation noScheme([](const QByteArray&) { return QByteArray(); });
    EXPECT_EQ(noScheme.caps.Connect(KxWmsAddress::Parse(QStringLiteral("maps.example.org/wms")), noScheme.credentials, {}),
              0);
    EXPECT_TRUE(noScheme.server.RequestLines().isEmpty());
    ASSERT_EQ(noScheme.feedback.Questions().size(), 1);
    EXPECT_EQ(noScheme.feedback.Questions().front().question.textId, 12180u);
}

// While tracing is on the answer is kept whole as "Capabilities.txt" in the current folder, the latest replacing
// the one before; with tracing off no file is written. The layer records come with the capabilities.
TEST(KxWmsCapabilitiesTest, AnswerKeptForTheTraceAndLayerRecordsRead)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        // A new folder for each pass, so the file of the traced pass cannot be found in the
        // untraced one.
        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        KxRecordingTrace trace;
        trace.SetOn(on);
        const QByteArray document = WmsCapsDocument("WMT_MS_Capabilities", "1.1.1");
        // The first answer (1.3.0 asked, a 1.1.1 document given) is the longer one.
        WmsConversation talk([&](const QByteArray& request) {
            // The XML comment makes the first body 210 bytes longer. If the second write did not
            // truncate the file, that tail would remain and the comparison of the bytes would
            // fail.
            const QByteArray body =
                request.contains("VERSION=1.3.0") ? document + "\n<!-- " + QByteArray(200, 'x') + " -->" : document;
            return HttpTestServer::Response("200 OK", "application/vnd.ogc.wms_xml", body);
        });
        // The result is only stored here. A failing ASSERT leaves the test at once, and before the
        // folder is restored that would strand later tests in a deleted directory.
        const int connected = talk.Connect(QStringLiteral("/wms"));
        QFile kept(folder.filePath(QStringLiteral("Capabilities.txt")));
        const bool exists = kept.exists();
        const QByteArray bytes = kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray();
        // Has to happen before folder goes out of scope and removes the directory.
        QDir::setCurrent(previous);
        ASSERT_EQ(connected, 1);
        EXPECT_EQ(exists, on);
        if (on) {
            EXPECT_EQ(bytes, document) << "the second answer replaces the first";
        }
        // A row is the names, a bar and the title. The children have no title, so nothing follows
        // their bar; the nameless outer layer comes last and carries the names of its children.
        QStringList rows;
        for (const KxWmsLayerTree::Layer& layer : talk.caps.GetLayerTree().GetLayers())
            rows << KxWmsLayerTree::RowText(layer);
        EXPECT_EQ(rows, QStringList({QStringLiteral("flurstuecke|"), QString::fromUtf8("gebäude|"),
                                     QString::fromUtf8("flurstuecke,gebäude|Alle")}));
    }
}
