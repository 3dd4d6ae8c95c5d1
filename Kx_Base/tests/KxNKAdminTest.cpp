// Tests of the companion program's instance numbers, its start and the hand-over of commands
// through the local channel (a companion stand-in answers on its own thread).

#include "framework/KxNKAdmin.h"
#include "framework/ui/KxWinApp.h"
#include "KxAppWithWindow.h"
#include "platform/KxLocalChannel.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>
#include <QStandardPaths>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
const QString kHandOverFailed = QStringLiteral("Fehler bei der Kommunikation mit dem Hilfsprogramm NKADMIN");

/// Reads exactly `size` bytes from a socket (empty on failure).
QByteArray ReadExactly(int fd, quint32 size)
{
    QByteArray data;
    while (quint32(data.size()) < size) {
        pollfd p{fd, POLLIN, 0};
        char buffer[256];
        if (::poll(&p, 1, 3000) <= 0)
            return {};
        const ssize_t n = ::recv(fd, buffer, std::min<size_t>(sizeof(buffer), size - quint32(data.size())), 0);
        if (n <= 0)
            return {};
        data.append(buffer, n);
    }
    return data;
}

quint32 LittleEndian(const QByteArray& bytes, int at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

/// A companion instance on its own thread: takes one message, keeps it and answers `answer`.
class Companion
{
public:
    Companion(const QString& title, quint32 answer)
    {
        m_path = kxw::LocalChannel::SocketPath(title).toLocal8Bit();
        const QByteArray& path = m_path;
        ::unlink(path.constData());
        m_listen = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        EXPECT_EQ(::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(m_listen, 1), 0);
        m_thread = std::thread([this, answer] {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0)
                return;
            const int fd = ::accept(m_listen, nullptr, nullptr);
            const QByteArray header = ReadExactly(fd, 8);
            if (header.size() == 8) {
                identifier = LittleEndian(header, 0);
                data = ReadExactly(fd, LittleEndian(header, 4));
                const char reply[4] = {char(answer & 0xFF), 0, 0, 0};
                ::send(fd, reply, sizeof(reply), MSG_NOSIGNAL);
            }
            ::close(fd);
        });
    }
    ~Companion()
    {
        Join();
        ::close(m_listen);
        ::unlink(m_path.constData());
    }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    quint32 identifier = 99;
    QByteArray data;

private:
    QByteArray m_path;
    int m_listen = -1;
    std::thread m_thread;
};
using kxtest::AppWithWindow;
} // namespace

TEST(KxNKAdmin, LowestFreeNumber)
{
    KxNKAdmin admin;
    EXPECT_EQ(admin.GetNKAdminID(), 1);
    admin.UpdateNKAdminStatus(1);
    admin.UpdateNKAdminStatus(2);
    EXPECT_EQ(admin.GetNKAdminID(), 3);
    admin.UpdateNKAdminStatus(1);  // released again
    EXPECT_EQ(admin.GetNKAdminID(), 1);
    for (const int ignored : {0, 33, -1})
        admin.UpdateNKAdminStatus(ignored);
    EXPECT_EQ(admin.GetStatus(), 0x2u);
    admin.UpdateNKAdminStatus(32);
    EXPECT_EQ(admin.GetStatus(), 0x80000002u);
    for (int id = 1; id <= 32; ++id)
        if (id != 2 && id != 32)
            admin.UpdateNKAdminStatus(id);
    EXPECT_EQ(admin.GetStatus(), 0xFFFFFFFFu);
    EXPECT_EQ(admin.GetNKAdminID(), 33);
}

TEST(KxNKAdmin, StartMarksTheNumberOrReports)
{
    kxw::test::ModalDriver modal;
    AppWithWindow app;
    KxNKAdmin admin;
    admin.SetProgram(QStandardPaths::findExecutable(QStringLiteral("true")));
    EXPECT_EQ(admin.RunNKAdmin(4, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(admin.GetStatus(), 0x8u);
    admin.SetProgram(QStringLiteral("/nonexistent/NKADMIN"));
    EXPECT_EQ(admin.RunNKAdmin(5, 0, KxFeedback::Default()), 0);  // no report asked
    modal.onBoxContaining(QStringLiteral("Fehler beim Starten von NKADMIN.exe."), 1);
    EXPECT_EQ(admin.RunNKAdmin(5, 1, KxFeedback::Default()), 0);
    EXPECT_EQ(admin.GetStatus(), 0x8u);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST(KxNKAdmin, CommandReachesTheCompanionAsACopyDataRecord)
{
    kxw::test::ModalDriver modal;
    AppWithWindow app;
    KxNKAdmin admin;
    admin.UpdateNKAdminStatus(7);
    const QString command = QStringLiteral("COPY|/home/a/Ä.txt|/home/b/");
    Companion companion(QStringLiteral("NKADMIN7"), 1);
    EXPECT_EQ(admin.SendToNKAdmin(7, command, KxFeedback::Default()), 1);
    companion.Join();
    EXPECT_EQ(companion.identifier, 0u);
    ASSERT_EQ(companion.data.size(), (command.size() + 1) * 2);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(companion.data.constData())), command);
    EXPECT_EQ(companion.data.right(2), QByteArray(2, '\0'));
    EXPECT_EQ(admin.GetStatus(), 1u << 6);  // still in use: the answer of the instance releases it
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST(KxNKAdmin, FailedHandOverReportsAndReleasesTheNumber)
{
    kxw::test::ModalDriver modal;
    AppWithWindow app;
    KxNKAdmin admin;
    admin.SetWaitMs(300);
    for (const bool companionRuns : {false, true}) {
        admin.UpdateNKAdminStatus(9);
        modal.onBoxContaining(kHandOverFailed, 1);
        std::unique_ptr<Companion> companion;
        if (companionRuns)
            companion = std::make_unique<Companion>(QStringLiteral("NKADMIN9"), 0);  // answers "not taken"
        else
            QFile::remove(kxw::LocalChannel::SocketPath(QStringLiteral("NKADMIN9")));
        EXPECT_EQ(admin.SendToNKAdmin(9, QStringLiteral("DEL|/x"), KxFeedback::Default()), 0) << companionRuns;
        EXPECT_EQ(admin.GetStatus(), 0u) << companionRuns;
    }
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST(KxNKAdmin, AnotherUsersListenerGetsNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to start a listener under another user id";
    kxw::test::ModalDriver modal;
    AppWithWindow app;
    KxNKAdmin admin;
    const QByteArray path = kxw::LocalChannel::SocketPath(QStringLiteral("NKADMIN11")).toLocal8Bit();
    ::unlink(path.constData());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A listener of user "nobody" on the channel's path: bound here, listening as that user.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::setuid(65534) != 0
            || ::listen(fd, 1) != 0)
            ::_exit(1);
        ::write(ready[1], "r", 1);
        const int peer = ::accept(fd, nullptr, nullptr);
        char buffer[8];
        const ssize_t got = ::recv(peer, buffer, sizeof(buffer), 0);
        ::_exit(got > 0 ? 2 : 0);  // 2: something was received
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    admin.UpdateNKAdminStatus(11);
    modal.onBoxContaining(kHandOverFailed, 1);
    EXPECT_EQ(admin.SendToNKAdmin(11, QStringLiteral("DEL|/home"), KxFeedback::Default()), 0);
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);  // nothing reached the other user's process
    EXPECT_EQ(admin.GetStatus(), 0u);
    ::unlink(path.constData());
    ::close(ready[0]);
    ::close(ready[1]);
}
