// The hand-over of a path from a second start: a sender (kxw::LocalChannel, on a thread as the second process
// would be) reaches the listener of the first; the path arrives once and is answered; a record that is too long is
// refused; a second listener of the same title is refused; the text of a block ends at its first zero or its end.
// A starting process finds the sessions of its prefix with their titles, in the order of their ids, and removes
// the socket a crashed session left behind.

#include "project/KxHandOverListener.h"

#include "platform/KxLocalChannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
QString HandOverTestTitle()
{
    return QStringLiteral("KxHandOverTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

/// Sends from another thread while this one runs the event loop; the sender's result.
kxw::LocalChannel::Result HandOverSend(const QString& title, const QString& text)
{
    auto sent = std::async(std::launch::async, [&] { return kxw::LocalChannel::Send(title, text, 2000, 3000); });
    QElapsedTimer timer;
    timer.start();
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return sent.get();
}

/// Runs the search on another thread while this one answers in the event loop.
QList<kxw::LocalChannel::Session> HandOverFind(const QString& prefix, const QString& own)
{
    auto found = std::async(std::launch::async, [&] { return kxw::LocalChannel::FindSessions(prefix, own, 2000); });
    QElapsedTimer timer;
    timer.start();
    while (found.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return found.get();
}

/// Leaves a socket file without a listener, as a session that crashed does.
void HandOverLeaveStaleSocket(const QString& name)
{
    const QByteArray path = QFile::encodeName(kxw::LocalChannel::SocketPath(name));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}
} // namespace

TEST(KxHandOverListenerTest, PathOfASecondStartArrivesOnce)
{
    QStringList received;
    KxHandOverListener listener([&](const QString& text) { received << text; });
    const QString title = HandOverTestTitle();
    ASSERT_TRUE(listener.Listen(title));
    const QString path = QString::fromUtf8("/home/vermessung/Müller/a.KX");
    EXPECT_EQ(HandOverSend(title, path), kxw::LocalChannel::Result::Sent);
    EXPECT_EQ(received, QStringList{path});

    EXPECT_EQ(HandOverSend(title, QString()), kxw::LocalChannel::Result::Sent);  // answered, nothing opened
    EXPECT_EQ(received.size(), 1);
}

TEST(KxHandOverListenerTest, RecordBeyondTheLimitIsRefused)
{
    QStringList received;
    KxHandOverListener listener([&](const QString& text) { received << text; });
    const QString title = HandOverTestTitle();
    ASSERT_TRUE(listener.Listen(title));
    const QString tooLong(KxHandOverListener::kMaxBytes / 2, QLatin1Char('a'));
    EXPECT_EQ(HandOverSend(title, tooLong), kxw::LocalChannel::Result::Refused);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(HandOverSend(title, QStringLiteral("b.KX")), kxw::LocalChannel::Result::Sent);  // still listening
    EXPECT_EQ(received, QStringList{QStringLiteral("b.KX")});
}

TEST(KxHandOverListenerTest, SecondListenerOfATitleIsRefusedUntilTheFirstGoes)
{
    const QString title = HandOverTestTitle();
    auto first = std::make_unique<KxHandOverListener>(nullptr);
    ASSERT_TRUE(first->Listen(title));
    KxHandOverListener second(nullptr);
    EXPECT_FALSE(second.Listen(title));
    first.reset();
    EXPECT_TRUE(second.Listen(title));
}

TEST(KxHandOverListenerTest, TextOfABlockEndsAtItsFirstZeroOrItsEnd)
{
    struct Case
    {
        QByteArray block;
        QString text;
    };
    const Case cases[] = {
        {QByteArray("a\0b\0\0\0c\0", 8), QStringLiteral("ab")},
        {QByteArray("a\0b\0", 4), QStringLiteral("ab")},   // no zero within the block
        {QByteArray("a\0b", 3), QStringLiteral("a")},      // an odd last byte is no character
        {QByteArray(), QString()},
        {QByteArray("\xFC\0", 2), QString::fromUtf8("ü")}, // UTF-16 little-endian
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxHandOverListener::TextOfBlock(c.block), c.text) << c.block.toHex().constData();
}

TEST(KxHandOverListenerTest, SessionsOfThePrefixAreFoundWithTheirTitlesInTheOrderOfTheirIds)
{
    const QString prefix = HandOverTestTitle();
    auto titled = [](const QString& title) { return [title] { return title; }; };
    KxHandOverListener later(nullptr, titled(QStringLiteral("ORTELA - b.KX")));
    KxHandOverListener earlier(nullptr, titled(QStringLiteral("ORTELA - a.KX")));
    KxHandOverListener own(nullptr, titled(QStringLiteral("ORTELA - own")));
    KxHandOverListener silent(nullptr);  // answers the query without a title
    KxHandOverListener other(nullptr, titled(QStringLiteral("ORTELA - other")));
    ASSERT_TRUE(later.Listen(prefix + QStringLiteral("-12")));
    ASSERT_TRUE(earlier.Listen(prefix + QStringLiteral("-3")));
    ASSERT_TRUE(own.Listen(prefix + QStringLiteral("-5")));
    ASSERT_TRUE(silent.Listen(prefix + QStringLiteral("-8")));
    ASSERT_TRUE(other.Listen(prefix + QStringLiteral("x-1")));
    HandOverLeaveStaleSocket(prefix + QStringLiteral("-7"));

    const QList<kxw::LocalChannel::Session> sessions = HandOverFind(prefix, prefix + QStringLiteral("-5"));
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_EQ(sessions[0].name, prefix + QStringLiteral("-3"));
    EXPECT_EQ(sessions[0].title, QStringLiteral("ORTELA - a.KX"));
    EXPECT_EQ(sessions[1].name, prefix + QStringLiteral("-12"));
    EXPECT_EQ(sessions[1].title, QStringLiteral("ORTELA - b.KX"));
    EXPECT_FALSE(QFileInfo::exists(kxw::LocalChannel::SocketPath(prefix + QStringLiteral("-7"))));

    QStringList received;
    KxHandOverListener target([&](const QString& text) { received << text; }, titled(QStringLiteral("t")));
    ASSERT_TRUE(target.Listen(prefix + QStringLiteral("-20")));
    EXPECT_EQ(HandOverFind(prefix, QString()).size(), 4);  // the own one too, when it is not named
    EXPECT_TRUE(received.isEmpty());  // the title query opens nothing
}
