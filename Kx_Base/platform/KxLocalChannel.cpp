// kxw::LocalChannel: local socket in the runtime folder, peer user check, copy-data record.

#include "platform/KxLocalChannel.h"

#include "platform/KxClock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

    /// Connects; errno tells why not.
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

quint32 GetLittleEndian(const QByteArray& bytes, int at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

/// Removes a socket file of ours that nobody listens at any more.
void RemoveStaleSocket(const QByteArray& path)
{
    struct stat info{};
    if (::lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid())
        ::unlink(path.constData());
}

/// Asks the session at the path for its title; null when it is not a session of our user that answers.
QString AskSessionTitle(const QByteArray& path, int answerMs)
{
    Socket socket;
    if (!socket.Connect(path)) {
        if (errno == ECONNREFUSED)
            RemoveStaleSocket(path);
        return {};
    }
    if (!socket.PeerIsSameUser() || !socket.WriteAll(LocalChannel::Record(QString(), LocalChannel::kTitleQuery)))
        return {};
    const QByteArray header = socket.Read(8, answerMs);
    if (header.size() != 8 || GetLittleEndian(header, 0) != LocalChannel::kTitleQuery)
        return {};
    const quint32 size = GetLittleEndian(header, 4);
    if (size < 2 || size > quint32(LocalChannel::kMaxRecordBytes))
        return {};
    const QByteArray block = socket.Read(int(size), answerMs);
    return block.size() == int(size) ? LocalChannel::TextOfBlock(block) : QString();
}

/// Orders session names by their ids: numeric ids by value, before any other id.
bool SessionNameBefore(const QString& a, const QString& b, qsizetype idStart)
{
    bool numericA = false;
    bool numericB = false;
    const qulonglong idA = a.mid(idStart).toULongLong(&numericA);
    const qulonglong idB = b.mid(idStart).toULongLong(&numericB);
    if (numericA != numericB)
        return numericA;
    return numericA ? idA < idB : a < b;
}
} // namespace

QString LocalChannel::SocketPath(const QString& title)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + title;
}

QString LocalChannel::TextOfBlock(const QByteArray& block)
{
    QString text;
    for (qsizetype i = 0; i + 1 < block.size(); i += 2) {
        const char16_t unit = char16_t(quint8(block[i]) | (quint8(block[i + 1]) << 8));
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

QByteArray LocalChannel::Record(const QString& command, quint32 identifier)
{
    const QByteArray data(reinterpret_cast<const char*>(command.utf16()), (command.size() + 1) * 2);  // with the zero
    QByteArray record;
    PutLittleEndian(record, identifier);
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
            return GetLittleEndian(answer, 0) == 1 ? Result::Sent : Result::Refused;
        }
        if (Clock::Current().Milliseconds() - start > waitMs)
            return Result::NotFound;
        QThread::msleep(50);  // poll, do not spin
    }
}

QList<LocalChannel::Session> LocalChannel::FindSessions(const QString& prefix, const QString& own, int answerMs)
{
    const QString lead = prefix + QLatin1Char('-');
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    QStringList names = folder.entryList({lead + QLatin1Char('*')}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    names.removeAll(own);
    std::sort(names.begin(), names.end(),
              [&lead](const QString& a, const QString& b) { return SessionNameBefore(a, b, lead.size()); });
    QList<Session> sessions;
    for (const QString& name : names) {
        const QString title = AskSessionTitle(QFile::encodeName(SocketPath(name)), answerMs);
        if (!title.isNull())
            sessions.append({name, title});
    }
    return sessions;
}
} // namespace kxw
