/*
 * Passes the file names of a second start to the editor that already listens on a local socket. On
 * the sending side FilesToHandOver decides whether the start qualifies, and HandOver frames the
 * names with Message and blocks for a one-byte answer. On the listening side Listen hooks Accept
 * to new connections, and Accept gives every connection its own buffer. Read fills that buffer
 * chunk by chunk until FilesOfMessage finds the message complete, then answers and calls the
 * receiver.
 */
#include "TaveroInstanceChannel.h"

#include "framework/KxCommandLineInfo.h"
#include "platform/KxLocalChannel.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>
#include <memory>
#include <utility>

namespace TaveroInstanceChannelNs
{
constexpr char kTaken = '1';
constexpr int kCountBytes = 4;
} // namespace TaveroInstanceChannelNs
using namespace TaveroInstanceChannelNs;

TaveroInstanceChannel::TaveroInstanceChannel(Receiver receiver) : m_receiver(std::move(receiver)) {}

TaveroInstanceChannel::~TaveroInstanceChannel() = default;

QString TaveroInstanceChannel::ServerName()
{
    return kxw::LocalChannel::SocketPath(QStringLiteral("TAVERO-files"));
}

bool TaveroInstanceChannel::IsListening() const
{
    return m_server && m_server->isListening();
}

bool TaveroInstanceChannel::Listen(const QString& name)
{
    // An editor that answers keeps the socket; a socket nobody answers on was left by an editor that ended without
    // closing it and is taken over.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500))
        return false;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        // Reached after the probe got no answer and a first listen failed, so the name is cleared
        // and tried once more.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name)) {
            m_server.reset();
            return false;
        }
    }
    // The server is also the context object, so the connection and its captured this end together
    // with m_server.
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] { Accept(); });
    return true;
}

void TaveroInstanceChannel::Accept()
{
    // One signal can stand for several waiting connections, so the queue is drained.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The lambda holds the buffer, which therefore lives exactly as long as the socket's
        // connection.
        auto received = std::make_shared<QByteArray>();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received] { Read(socket, received.get()); });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TaveroInstanceChannel::Read(QLocalSocket* socket, QByteArray* received)
{
    received->append(socket->readAll());
    // Checks the announced size as soon as the four count bytes are there, without waiting for the
    // names. A count of exactly kMaxBytes still passes; one more aborts without an answer, and
    // HandOver returns false.
    if (received->size() >= kCountBytes && qFromLittleEndian<quint32>(received->constData()) > quint32(kMaxBytes)) {
        socket->abort();
        return;
    }
    const std::optional<QStringList> files = FilesOfMessage(*received);
    if (!files)
        return;
    // Answers before the receiver runs, so the blocked sender does not wait for however long the
    // receiver takes.
    socket->write(&kTaken, 1);
    socket->flush();
    socket->disconnectFromServer();
    if (m_receiver && !files->isEmpty())
        m_receiver(*files);
}

QStringList TaveroInstanceChannel::FilesToHandOver(const QStringList& arguments)
{
    KxCommandLineInfo info;
    info.Parse(arguments);
    QStringList files;
    if (info.m_nMode != 0 || info.m_nShellCommand != kxw::CmdLineInfo::FileOpen)
        return files;
    // Names are made absolute here because the receiving process may have another working
    // directory.
    for (std::int64_t i = 0; i < info.m_aFiles.GetSize(); ++i)
        files.append(QFileInfo(info.m_aFiles.GetAt(i)).absoluteFilePath());
    return files;
}

bool TaveroInstanceChannel::HandOver(const QStringList& files, const QString& name, int waitMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    // waitMs limits each wait on its own, so the whole call can take longer than waitMs.
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(Message(files));
    if (!socket.waitForBytesWritten(waitMs))
        return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(waitMs))
            return false;
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kTaken;
}

QByteArray TaveroInstanceChannel::Message(const QStringList& files)
{
    QByteArray names;
    // The single name "/a/b" gives five bytes with its zero, so the message is the count 5 in four
    // bytes and then those five.
    for (const QString& file : files)
        names += file.toUtf8() + '\0';
    QByteArray message(kCountBytes, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(names.size()), message.data());
    return message + names;
}

std::optional<QStringList> TaveroInstanceChannel::FilesOfMessage(const QByteArray& message)
{
    if (message.size() < kCountBytes)
        return std::nullopt;
    const quint32 count = qFromLittleEndian<quint32>(message.constData());
    if (message.size() < kCountBytes + static_cast<qsizetype>(count))
        return std::nullopt;
    QStringList files;
    // The zero after the last name makes split yield an empty last piece: "/a", "/b" and "" for
    // two names. Empty pieces are dropped.
    for (const QByteArray& name : message.mid(kCountBytes, count).split('\0'))
        if (!name.isEmpty())
            files.append(QString::fromUtf8(name));
    return files;
}
