// The change observer of the directory panes: its worker thread raises the flag after another process changed
// the folder, a refresh clears it, and the comparison tells a size change (repaint) from a new listing.

#include "KxTestEnv.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirSpace.h"
#include "testsupport/KxRecordingTrace.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace
{
/// Runs a shell command in folder as another process; true when it succeeded.
bool RunElsewhere(const QString& folder, const QString& command)
{
    // A separate process makes the change come from outside the program, as the observer has to
    // notice it.
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    // A command that cannot start or runs longer than 5 seconds counts as failed; the exit code is
    // read only once the process has finished.
    return process.waitForFinished(5000) && process.exitCode() == 0;
}

/// Waits up to timeoutMs for the observer's flag.
bool WaitForFlag(const KxDirSpace& pane, int timeoutMs)
{
    // Looks every 50 ms. The last read after the loop catches a flag raised during the final
    // sleep, and with a timeout of 0 it is the only look.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (pane.GetObserverChanged()) return true;
        QThread::msleep(50);
    }
    return pane.GetObserverChanged() != 0;
}

// The pane is declared after the folder and therefore destroyed first, so its observer is gone
// before the folder is removed.
class KxDirObserverFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        ASSERT_TRUE(RunElsewhere(m_Dir.path(), QStringLiteral("printf abc > a.txt && mkdir sub")));
        // Set before the folder, so the first listing is already filtered. The filter concerns
        // files only: the case with sub2 shows that a new folder still counts.
        m_Pane.SetFileFilter(QStringLiteral("*.txt"), 0);
        m_Pane.SetFolder(m_Dir.path());
    }
    QTemporaryDir m_Dir;
    KxDirSpace m_Pane;
};
} // namespace

TEST_F(KxDirObserverFolder, FlagRisesAfterAnOutsideChangeAndARefreshClearsIt)
{
    struct Case
    {
        const char* command;
        const char* what;
        int rebuilt; // else the rows show the new size and a repaint does
    };
    // The cases build on each other and must keep their order: the third removes the b.txt of the
    // first, and the second brings a.txt from 3 to the 6 bytes checked after the loop.
    const Case cases[] = {
        {"printf x > b.txt", "a new file", 1},
        {"printf abcdef > a.txt", "a file that grew", 0},
        {"rm b.txt", "a removed file", 1},
        {"mkdir sub2", "a new folder", 1},
    };
    m_Pane.StartObserver();
    for (const Case& c : cases) {
        ASSERT_TRUE(RunElsewhere(m_Dir.path(), QString::fromLatin1(c.command))) << c.what;
        EXPECT_TRUE(WaitForFlag(m_Pane, 10000)) << c.what;
        // The result is 1 only if the rows were built anew. For the grown file it is 0, yet the
        // call still clears the flag, and a second call finds nothing left to do.
        EXPECT_EQ(m_Pane.GetDirCore()->RefreshList(0), c.rebuilt) << c.what;
        EXPECT_EQ(m_Pane.GetObserverChanged(), 0) << c.what;
        EXPECT_EQ(m_Pane.GetDirCore()->RefreshList(0), 0) << c.what << ": rebuilt once";
        EXPECT_EQ(m_Pane.IsChangedContent(), 0) << c.what;
    }
    // Looked up after the last refresh, because a pointer taken earlier would belong to a listing
    // that a later case has replaced.
    const tagITEMINFO* grown = nullptr;
    for (const tagITEMINFO* item : m_Pane.GetDirCore()->GetRows())
        if (item->DispName == QLatin1String("a.txt")) grown = item;
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->Size, 6.0);
}

TEST_F(KxDirObserverFolder, AFileTheFilterHidesRaisesNothing)
{
    m_Pane.StartObserver();
    ASSERT_TRUE(RunElsewhere(m_Dir.path(), QStringLiteral("printf x > hidden.dat")));
    // The wait is longer than the 2.000 secs the worker names in its trace, so silence here does
    // not just mean that it had no time to look.
    EXPECT_FALSE(WaitForFlag(m_Pane, 2500));
    EXPECT_EQ(m_Pane.IsChangedContent(), 0);
}

TEST_F(KxDirObserverFolder, ASizeChangeUpdatesTheRowAndNeedsOnlyARepaint)
{
    ASSERT_TRUE(RunElsewhere(m_Dir.path(), QStringLiteral("printf 1234567 > a.txt")));
    // Starts at -1, which is neither answer, so the check for 0 proves that the call wrote the
    // value.
    int rebuild = -1;
    // No observer runs in this test: the comparison works on demand. It also takes the new size, 7
    // instead of 3, into the row, so the next call reports no change.
    EXPECT_EQ(m_Pane.IsChangedContent(&rebuild), 1);
    EXPECT_EQ(rebuild, 0);
    const tagITEMINFO* row = nullptr;
    for (const tagITEMINFO* item : m_Pane.GetDirCore()->GetRows())
        if (item->DispName == QLatin1String("a.txt")) row = item;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Size, 7.0);
    EXPECT_EQ(m_Pane.IsChangedContent(&rebuild), 0) << "the listing knows the new size";
}

TEST(KxDirObserver, AnArchiveCountsOnlyWhenItsFileIsGone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString archive = dir.path() + QStringLiteral("/copy.zip");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("dirspace/sample.zip")), archive));
    KxDirSpace pane;
    pane.SetFolder(archive);
    ASSERT_NE(pane.GetZipItem(), nullptr);
    ASSERT_TRUE(RunElsewhere(dir.path(), QStringLiteral("printf x > other.txt")));
    // The new neighbour lies in the same folder as the archive but does not touch its contents, so
    // nothing counts as changed.
    EXPECT_EQ(pane.IsChangedContent(), 0);
    ASSERT_TRUE(QFile::remove(archive));
    EXPECT_EQ(pane.IsChangedContent(), 1);
    // With the archive gone, the refresh falls back to the folder that held it.
    pane.Refresh(QString(), 1, 1);
    EXPECT_EQ(pane.GetZipItem(), nullptr);
    EXPECT_EQ(pane.GetFolderName(0), dir.path() + QLatin1Char('/'));
}

TEST(KxDirObserver, StopsWithItsPane)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QElapsedTimer timer;
    // Started before the inner block, so the time taken by the pane's destructor is measured too.
    timer.start();
    {
        KxDirSpace pane;
        pane.SetFolder(dir.path());
        pane.StartObserver();
        pane.StopObserver();
        pane.StartObserver();
        // Gives the restarted worker time to get into its pause, from which the destructor then
        // has to wake it; the limit of 1000 ms is below the 2 seconds of that pause.
        QThread::msleep(100);
    }
    EXPECT_LT(timer.elapsed(), 1000) << "the worker ends at once, not after its pause";
}

TEST(KxDirObserver, TheWorkerTracesItsStartAndThePanesCallsTheirFlag)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared before the pane, so it is there for the first line and is still there when the
    // worker ends.
    KxRecordingTrace trace;
    const QString started = QStringLiteral("DirObserver.Controlling (): Started with=2.000 secs");
    {
        KxDirSpace pane;
        pane.SetFolder(dir.path());
        pane.StartObserver();
        QElapsedTimer timer;
        timer.start();
        // The line comes from the worker's thread at a moment of its own, so the test waits for
        // it, at most 5 seconds.
        while (!trace.Lines().contains(started) && timer.elapsed() < 5000)
            QThread::msleep(10);
    }
    // Read after the block, when the pane and its worker are gone and can add no more lines.
    const QStringList lines = trace.Lines();
    EXPECT_EQ(lines.count(started), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("DirObserver.Start: Changed=0")));
}
