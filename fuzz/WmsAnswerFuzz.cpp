// A web-map server's answer of any bytes: a server on the loopback interface sends the input as the raw HTTP
// answer (status line, headers, body) to the picture request of a drawing, which writes a picture or reads the
// error text (a service exception report or a body that is no XML) from it.
#include "KxFuzzHost.h"
#include "drawing/KxDrawBase.h"

#include <QByteArray>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>

namespace
{
/// Answers every connection with the current answer once the request has arrived, then closes it.
class WmsAnswerServer
{
public:
    WmsAnswerServer()
    {
        kxfuzz::Require(m_server.listen(QHostAddress::LocalHost), "no loopback server");
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    socket->write(m_answer);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    void SetAnswer(const uint8_t* data, size_t size)
    {
        m_answer = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        m_request.clear();
    }
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1/wms?REQUEST=GetMap").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
    QByteArray m_answer;
    QByteArray m_request;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    static WmsAnswerServer* server = new WmsAnswerServer;
    static QNetworkAccessManager* manager = [] {
        auto* made = new QNetworkAccessManager;
        made->setProxy(QNetworkProxy::NoProxy); // the loopback server, whatever the environment says
        return made;
    }();
    server->SetAnswer(data, size);
    const QString picture = host.EmptyFolder(QStringLiteral("wms")) + QStringLiteral("/map.png");
    QString error;
    const int written = KxDrawBase::CreateWMSImage(picture + u'|' + server->Address(), nullptr, manager, nullptr,
                                                   nullptr, &error);
    kxfuzz::Require(written == (QFileInfo(picture).isFile() ? 1 : 0), "a picture reported that is not there");
    host.ForgetReports();
    return 0;
}
