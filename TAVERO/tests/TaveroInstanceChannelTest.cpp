// The files of a second start open in the editor that runs already: which starts hand their files over, the
// message on the socket, the hand-over into a running editor (the second start's side on a thread of its own, as
// the other process), a second listener refused, a socket left behind taken over.

#include "TaveroTestSupport.h"

#include "TaveroInstanceChannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <future>

using taverotest::Root;
using taverotest::TestTavero;

namespace
{
/// Runs the hand-over as the second process would while this thread's event loop serves the editor.
bool ChannelHandOver(const QStringList& files, const QString& name)
{
    auto handed = std::async(std::launch::async, [&] { return TaveroInstanceChannel::HandOver(files, name, 3000); });
    QElapsedTimer timer;
    timer.start();
    while (handed.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const bool taken = handed.get();
    QCoreApplication::processEvents();
    return taken;
}

TEST(TaveroInstanceChannelTest, OnlyAStartWithFilesToOpenHandsThemOver)
{
    const QString here = QDir::currentPath() + QLatin1Char('/');
    const struct
    {
        QStringList arguments;
        QStringList files;
    } cases[] = {
        {{}, {}},
        {{QStringLiteral("a.txt")}, {here + QStringLiteral("a.txt")}},
        {{QStringLiteral("/T"), QStringLiteral("a.txt"), QStringLiteral("/x/b.txt")},
         {here + QStringLiteral("a.txt"), QStringLiteral("/x/b.txt")}},
        {{QStringLiteral("-c"), QStringLiteral("a.txt"), QStringLiteral("b.txt")}, {}},
        {{QStringLiteral("a.txt"), QStringLiteral("m.CER")}, {}},
        {{QStringLiteral("/Register")}, {}},
        {{QStringLiteral("/p"), QStringLiteral("a.txt")}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaveroInstanceChannel::FilesToHandOver(c.arguments), c.files) << c.arguments.join(u' ').toStdString();
}

TEST(TaveroInstanceChannelTest, TheMessageCountsItsBytesAndEndsEachNameWithAZero)
{
    const QByteArray message = TaveroInstanceChannel::Message({QStringLiteral("/a"), QStringLiteral("\u00E4")});
    EXPECT_EQ(message, QByteArray("\x06\x00\x00\x00/a\x00\xC3\xA4\x00", 10));
    EXPECT_EQ(TaveroInstanceChannel::FilesOfMessage(message), QStringList({QStringLiteral("/a"), QStringLiteral("\u00E4")}));
    for (int size : {0, 3, 9})
        EXPECT_FALSE(TaveroInstanceChannel::FilesOfMessage(message.left(size))) << size;
}

TEST(TaveroInstanceChannelTest, HandedFilesOpenInTheRunningEditor)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    const QString b = root.WriteWork(QStringLiteral("b.txt"), "beta\r\n");
    const QString name = root.Work() + QStringLiteral("files.socket");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    ASSERT_TRUE(app.IsListeningForFiles());
    EXPECT_TRUE(ChannelHandOver({root.Work() + QStringLiteral("fehlt.txt"), b, a}, name));
    EXPECT_EQ(app.Titles(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")})) << "a is not loaded again";
    EXPECT_FALSE(ChannelHandOver({b}, root.Work() + QStringLiteral("other.socket"))) << "nobody listens there";
}

TEST(TaveroInstanceChannelTest, ASecondListenerIsRefusedAndASocketLeftBehindIsTakenOver)
{
    Root root;
    const QString name = root.Work() + QStringLiteral("files.socket");
    {
        TaveroInstanceChannel first(nullptr);
        ASSERT_TRUE(first.Listen(name));
        TaveroInstanceChannel second(nullptr);
        EXPECT_FALSE(second.Listen(name));
    }
    // What an editor that crashed leaves: the socket's file without a listener.
    QFile left(name);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    QStringList received;
    TaveroInstanceChannel channel([&](const QStringList& files) { received = files; });
    ASSERT_TRUE(channel.Listen(name));
    EXPECT_TRUE(ChannelHandOver({QStringLiteral("/x/a.txt")}, name));
    EXPECT_EQ(received, QStringList({QStringLiteral("/x/a.txt")}));
}
} // namespace
