// A second start hands its files to the running session in command-line order and ends; when that session goes
// away in the middle, the second start opens the files it did not take itself.

#include "OrtelaTestSupport.h"
#include "project/KxHandOverListener.h"
#include "project/ui/KxCoorDoc.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QUuid>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace
{
using ortelatest::TestOrtela;

/// A running session on a thread of its own that takes `count` paths, then ends.
class HandOverFakeSession
{
public:
    HandOverFakeSession(const QString& title, int count)
    {
        std::promise<bool> listening;
        std::future<bool> ready = listening.get_future();
        m_thread = std::thread([this, title, count, &listening] {
            QEventLoop loop;
            KxHandOverListener listener([&](const QString& path) {
                QMutexLocker lock(&m_mutex);
                m_paths.append(path);
                if (m_paths.size() == count)
                    loop.quit();
            });
            const bool ok = listener.Listen(title);
            listening.set_value(ok);
            if (ok)
                loop.exec();
        });
        m_listening = ready.get();
    }
    ~HandOverFakeSession() { m_thread.join(); }

    bool IsListening() const { return m_listening; }
    QStringList Paths()
    {
        QMutexLocker lock(&m_mutex);
        return m_paths;
    }
    /// The paths once `count` arrived, or those of the first 5 s: the listener answers the sender before it hands
    /// the path on, so the last path may still be on its way when the second start returns.
    QStringList PathsWhenTaken(qsizetype count)
    {
        const QDeadlineTimer deadline(5000);
        while (Paths().size() < count && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Paths();
    }

private:
    std::thread m_thread;
    QMutex m_mutex;
    QStringList m_paths;
    bool m_listening = false;
};

struct HandOverStart
{
    HandOverStart()
    {
        a = ortelatest::CopyProject(dir.path(), QStringLiteral("a"));
        b = ortelatest::CopyProject(dir.path(), QStringLiteral("b"));
        app.SetHandOverTitle(title);
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    }
    const QString title = QStringLiteral("OrtelaHandOver-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QTemporaryDir dir;
    QString a;
    QString b;
    ortelatest::TempDataHome data;
    TestOrtela app;
};
} // namespace

TEST(OrtelaHandOverTest, TheRunningSessionTakesEveryFileInOrderAndTheSecondStartEnds)
{
    HandOverStart start;
    HandOverFakeSession session(start.title, 2);
    ASSERT_TRUE(session.IsListening());
    EXPECT_FALSE(start.app.InitInstance({start.a, start.b}));
    EXPECT_EQ(session.PathsWhenTaken(2), QStringList({start.a, start.b}));
    EXPECT_EQ(start.app.GetCoorDocCount(), 0);
}

TEST(OrtelaHandOverTest, ASessionThatGoesAwayLeavesTheRemainingFilesToTheSecondStart)
{
    HandOverStart start;
    HandOverFakeSession session(start.title, 1);
    ASSERT_TRUE(session.IsListening());
    ASSERT_TRUE(start.app.InitInstance({start.a, start.b}));
    EXPECT_EQ(session.PathsWhenTaken(1), QStringList{start.a});
    ASSERT_EQ(start.app.GetCoorDocCount(), 1);
    EXPECT_EQ(QFileInfo(start.app.GetCoorDoc(0)->GetPathName()).fileName(), QStringLiteral("b.KX"));
}
