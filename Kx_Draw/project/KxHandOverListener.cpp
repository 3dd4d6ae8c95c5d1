// KxHandOverListener: local socket, peer check, bounded read of one copy-data record.

#include "project/KxHandOverListener.h"

#include "platform/KxLocalChannel.h"
#include "platform/KxTrace.h"

#include <QFile>
#include <QSocketNotifier>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// Fills the address only when the path and its closing zero fit into sun_path: with the 108 bytes
// of Linux, 107 path bytes pass and 108 are refused. An empty path is refused too.
bool HandOverAddress(const QByteArray& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

/// Whether a process listens at the path (a socket file left by a crashed run has no listener).
bool HandOverSomeoneListens(const sockaddr_un& address)
{
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    // A successful connect is the whole test. The listener on the other side sees a connection
    // that closes without a record, and its ReadRecord ends with an empty header.
    const bool listens = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(probe);
    return listens;
}

/// Exactly `size` bytes within the time; empty when they do not come.
QByteArray HandOverRead(int fd, int size, int timeoutMs)
{
    QByteArray data;
    // A size of 0 skips the loop and returns at once, so a record without text counts as complete
    // in ReadRecord.
    while (data.size() < size) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return {};
        char buffer[4096];
        // Asks for no more than is still wanted: reading the 8 header bytes leaves the block
        // behind them in the socket for the next call.
        const ssize_t n = ::recv(fd, buffer, std::min<size_t>(sizeof(buffer), size_t(size - data.size())), 0);
        if (n <= 0)
            return {};
        data.append(buffer, n);
    }
    return data;
}

// Needs four bytes from `at` on. The bytes 10 02 00 00 (hex) are taken from the last to the first
// and give 0x210, which is 528.
quint32 HandOverLittleEndian(const QByteArray& bytes, int at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// Sends the lowest byte first. MSG_NOSIGNAL keeps a sender that has already gone from raising
// SIGPIPE, which would end the program.
void HandOverAnswer(int fd, quint32 value)
{
    const char answer[4] = {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                            char((value >> 24) & 0xFF)};
    ::send(fd, answer, sizeof(answer), MSG_NOSIGNAL);
}
} // namespace

KxHandOverListener::KxHandOverListener(Receiver receiver, TitleSource title)
    : m_receiver(std::move(receiver)), m_title(std::move(title))
{}

KxHandOverListener::~KxHandOverListener()
{
    // The notifier goes before its descriptor is closed, as it must not watch a closed one. The
    // socket file is removed only when this object listened, so another process's socket stays.
    m_notifier.reset();
    if (m_fd < 0)
        return;
    ::close(m_fd);
    ::unlink(m_path.constData());
}

bool KxHandOverListener::Listen(const QString& name)
{
    if (m_fd >= 0)
        return false;
    const QByteArray path = QFile::encodeName(kxw::LocalChannel::SocketPath(name));
    sockaddr_un address;
    // The probe must come before the unlink below, which would otherwise take the path away from a
    // running listener. A leftover file has to go, since bind fails on an existing path.
    if (!HandOverAddress(path, address) || HandOverSomeoneListens(address))
        return false;
    ::unlink(path.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The mode is set between bind and listen: until listen is called connections are refused, so
    // nobody gets in under the wider mode.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::chmod(path.constData(), 0600) != 0
        || ::listen(fd, 4) != 0) {
        ::close(fd);
        return false;
    }
    // The members are set only after every step succeeded; after a failure the object is unchanged
    // and Listen may be called again.
    m_fd = fd;
    m_path = path;
    m_notifier = std::make_unique<QSocketNotifier>(qintptr(fd), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Accept(); });
    return true;
}

void KxHandOverListener::Accept()
{
    const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return;
    // The kernel supplies these credentials, not the peer. If they cannot be read, the connection
    // counts as another user's and is closed without an answer.
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    const bool sameUser = ::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0
                          && credentials.uid == ::geteuid();
    const QString text = sameUser ? ReadRecord(client) : QString();
    ::close(client);
    if (!sameUser)
        kxw::Trace(QStringLiteral("HandOver.Accept: connection of another user refused"));
    // The receiver runs after the connection is closed, so its work does not keep the sender's
    // connection open.
    if (!text.isEmpty() && m_receiver)
        m_receiver(text);
}

QString KxHandOverListener::ReadRecord(int fd) const
{
    const QByteArray header = HandOverRead(fd, 8, kReadMs);
    // The identifier stands at byte 0, the byte count at byte 4. A missing header is given a size
    // one above the limit and so takes the path of a too long record: no block is read and the
    // answer is 0.
    const quint32 size = header.size() == 8 ? HandOverLittleEndian(header, 4) : quint32(kMaxBytes + 1);
    // Compared unsigned before the cast to int, so a count of 0xFFFFFFFF is too large and not -1.
    const QByteArray block = size <= quint32(kMaxBytes) ? HandOverRead(fd, int(size), kReadMs) : QByteArray();
    const bool complete = size <= quint32(kMaxBytes) && block.size() == int(size);
    if (complete && HandOverLittleEndian(header, 0) == kxw::LocalChannel::kTitleQuery) {
        const QByteArray answer = kxw::LocalChannel::Record(m_title ? m_title() : QString(), kxw::LocalChannel::kTitleQuery);
        ::send(fd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
        return {};
    }
    HandOverAnswer(fd, complete ? 1 : 0);
    return complete ? TextOfBlock(block) : QString();
}

QString KxHandOverListener::TextOfBlock(const QByteArray& block)
{
    return kxw::LocalChannel::TextOfBlock(block);
}
