// The hand-over of a path from a second start: a sender (kxw::LocalChannel, on a thread as the second process
// would be) reaches the listener of the first; the path arrives once and is answered; a record that is too long is
// refused; a second listener of the same title is refused; the text of a block ends at its first zero or its end.

#include "project/KxHandOverListener.h"

#include "platform/KxLocalChannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QUuid>
#include <future>
#include <gtest/gtest.h>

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
