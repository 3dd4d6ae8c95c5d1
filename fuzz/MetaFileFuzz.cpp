// A drawing text metafile of any bytes, loaded into a drawing with its own layer table and saved again.
// Web-map passwords go to an in-memory credential store. The pictures of web-map records are fetched through a
// proxy on the loopback interface that closes every connection: an input names any server, and none may be
// reached from here (a server that never answers would also hold the input for the whole transfer time-out).
#include "KxFuzzHost.h"
#include "KxFuzzTableMark.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxMemoryCredentialStore.h"
#include "drawing/KxPeephole.h"
#include "files/KxFile.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"
#include "utilities/KxFeedback.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <vector>

namespace
{
/// The proxy of every web-map fetch: it closes each connection as it comes, so every fetch fails at once.
class MetaFileClosingProxy
{
public:
    MetaFileClosingProxy()
    {
        kxfuzz::Require(m_server.listen(QHostAddress::LocalHost), "no loopback proxy");
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->abort();
                socket->deleteLater();
            }
        });
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_server.serverPort()));
    }

private:
    QTcpServer m_server;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    static MetaFileClosingProxy* proxy = new MetaFileClosingProxy;
    (void)proxy;
    const QString path = host.WriteInput(data, size, QStringLiteral("PLAN.MF"));
    const int threads = kxfuzz::ThreadCount();
    // The line types, hatch patterns and symbols an input names and the tables lack are made as temporary ones
    // in the application's tables: they go once the drawing that points at them is gone.
    KxCoreServices& services = KxCoreServices::Get();
    kxfuzz::TableMark symbols(*services.GetSymbols());
    kxfuzz::TableMark lineTypes(*services.GetLineTypes());
    kxfuzz::TableMark patterns(*services.GetPatterns());
    {
        KxMemoryCredentialStore credentials;
        KxCredentialStore* previous = KxCredentialStore::Install(&credentials);
        KxLayers layers(0);
        KxDrawBase draw;
        draw.SetLayers(&layers);
        KxSilentFeedback feedback;
        KxFile in;
        if (in.Open(path, 1)) {
            draw.LoadMetaFile(&in, 1, 0, 0, nullptr, feedback);
            in.Close();
        }
        KxFile out;
        if (out.Open(path + QStringLiteral(".OUT"), 4)) {
            KxDrawBase::SaveMetaFile(&out, draw.GetElements(), &layers, 1.0, 1, 1, 0, 0, feedback);
            const std::vector<std::int64_t> everyLayer(static_cast<std::size_t>(layers.GetLayerCount(0)), 1);
            for (std::int64_t i = 0; i < draw.GetPeepholeCount(); ++i)
                draw.GetPeephole(i)->SaveMetaFile(&out, everyLayer);
            out.Close(-1);
        }
        // The drawing keeps its viewports without deleting them; their owner does.
        for (std::int64_t i = 0; i < draw.GetPeepholeCount(); ++i)
            delete draw.GetPeephole(i);
        KxCredentialStore::Install(previous);
    }
    symbols.Restore();
    lineTypes.Restore();
    patterns.Restore();
    // A web-map record's fetch started the network manager's thread, which is still ending.
    kxfuzz::AwaitThreads(threads);
    host.ForgetReports();
    return 0;
}
