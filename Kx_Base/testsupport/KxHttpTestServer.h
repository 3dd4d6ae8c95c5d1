#pragma once
// KxHttpTestServer: a loopback HTTP server for tests (127.0.0.1, a free port), one answer per connection: the
// handler turns the request head into the whole response. With SetKeepOpen the connection stays open after the
// answer, so that a response announced longer than it is stalls.
//
// Header only: the tests that include it link Qt Network through their library.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace kxtest
{
class HttpTestServer
{
public:
    using Handler = std::function<QByteArray(const QByteArray& head)>;

    explicit HttpTestServer(Handler handler) : m_handler(std::move(handler))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                Serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    QString Address(const QString& pathAndQuery) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(pathAndQuery);
    }
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    const QList<QByteArray>& Heads() const { return m_heads; }
    /// The request lines ("GET /path?query HTTP/1.1") of the requests so far.
    QList<QByteArray> RequestLines() const
    {
        QList<QByteArray> lines;
        for (const QByteArray& head : m_heads)
            lines.append(head.left(head.indexOf("\r\n")));
        return lines;
    }
    void SetKeepOpen(bool keepOpen) { m_keepOpen = keepOpen; }

    static QByteArray Response(const char* status, const char* type, const QByteArray& body, const char* extra = "")
    {
        return QByteArray("HTTP/1.1 ") + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
    }

private:
    void Serve(QTcpSocket* socket)
    {
        auto* head = new QByteArray;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
            head->append(socket->readAll());
            if (!head->contains("\r\n\r\n"))
                return;
            m_heads.append(*head);
            head->clear();
            socket->write(m_handler(m_heads.last()));
            if (!m_keepOpen)
                socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, head] {
            delete head;
            socket->deleteLater();
        });
    }

    QTcpServer m_server;
    Handler m_handler;
    QList<QByteArray> m_heads;
    bool m_keepOpen = false;
};
} // namespace kxtest
