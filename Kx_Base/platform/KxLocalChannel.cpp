// kxw::LocalChannel: local socket in the runtime folder, peer user check, copy-data record.

#include "platform/KxLocalChannel.h"

#include "platform/KxClock.h"

#include <QByteArray>
#include <QStandardPaths>
#include <QThread>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kxw
{
namespace
{
/// A connected Unix socket, closed with the object.
class Socket
{
public:
    Socket() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool Connect(const QByteArray& path) const
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (m_fd < 0 || size_t(path.size()) >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        return ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    /// Whether the process at the other end runs under our user id.
    bool PeerIsSameUser() const
    {
        ucred credentials{};
        socklen_t length = sizeof(credentials);
        return ::getsockopt(m_fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0
               && credentials.uid == ::geteuid();
    }
    bool WriteAll(const QByteArray& data) const
    {
        qsizetype done = 0;
        while (done < data.size()) {
            const ssize_t n = ::send(m_fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }
    /// Reads exactly `size` bytes within timeoutMs.
    QByteArray Read(int size, int timeoutMs) const
    {
        QByteArray data;
        while (data.size() < size) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                return {};
            char buffer[64];
            const ssize_t n = ::recv(m_fd, buffer, std::min<size_t>(sizeof(buffer), size_t(size - data.size())), 0);
            if (n <= 0)
                return {};
            data.append(buffer, n);
        }
        return data;
    }

private:
    int m_fd;
};

void PutLittleEndian(QByteArray& out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}
} // namespace

QString LocalChannel::SocketPath(const QString& title)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + title;
}

QByteArray LocalChannel::Record(const QString& command)
{
    const QByteArray data(reinterpret_cast<const char*>(command.utf16()), (command.size() + 1) * 2);  // with the zero
    QByteArray record;
    PutLittleEndian(record, 0);
    PutLittleEndian(record, quint32(data.size()));
    return record + data;
}

LocalChannel::Result LocalChannel::Send(const QString& title, const QString& command, int waitMs, int answerMs)
{
    const QByteArray path = SocketPath(title).toLocal8Bit();
    const qint64 start = Clock::Current().Milliseconds();
    for (;;) {
        Socket socket;
        if (socket.Connect(path)) {
            if (!socket.PeerIsSameUser() || !socket.WriteAll(Record(command)))
                return Result::Refused;
            const QByteArray answer = socket.Read(4, answerMs);
            if (answer.size() != 4)
                return Result::Refused;
            const quint32 value = quint32(quint8(answer[0])) | quint32(quint8(answer[1])) << 8
                                  | quint32(quint8(answer[2])) << 16 | quint32(quint8(answer[3])) << 24;
            return value == 1 ? Result::Sent : Result::Refused;
        }
        if (Clock::Current().Milliseconds() - start > waitMs)
            return Result::NotFound;
        QThread::msleep(50);  // poll, do not spin
    }
}
} // namespace kxw
