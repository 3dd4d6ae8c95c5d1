// The icon finder of the directory panes: the order in which requests are served, quick icons at once on a
// listing of 10^4 files, the finder's refinement afterwards, and a new listing that drops the old requests.

#include "dirview/KxIconFinder.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirBoxModel.h"
#include "dirview/KxDirSpace.h"
#include "testsupport/KxRecordingTrace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace
{
// Makes count text files plus one executable script named run, so a folder holds count + 1 files.
// It returns false at the first file that can't be written, and the callers assert on that.
bool MakeIconFiles(const QString& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QStringLiteral("/f%1.txt").arg(i));
        // QFile::write returns the number of bytes taken, so a short write counts as a failure
        // too.
        if (!file.open(QIODevice::WriteOnly) || file.write("text\n") != 5) return false;
    }
    QFile script(folder + QStringLiteral("/run"));
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\necho\n") != 15) return false;
    script.close();
    // The execute permission is what sets this file apart: its name has no extension, and the
    // refined icon expected for it is that of an executable.
    return script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

// Polls the served count, which grows in the background, for at most 20 seconds. The count is read
// once more at the end, so a target reached just at the time limit still gives true.
bool WaitForServed(const KxIconFinder& finder, int count)
{
    QElapsedTimer timer;
    timer.start();
    while (finder.GetServed() < count && timer.elapsed() < 20000)
        QThread::msleep(10);
    return finder.GetServed() >= count;
}

const tagITEMINFO* IconRow(const KxDirSpace& pane, const QString& name)
{
    for (const tagITEMINFO* item : pane.GetDirCore()->GetRows())
        if (item->DispName == name) return item;
    return nullptr;
}
} // namespace

TEST(KxIconFinder, ServesFilesWithOwnIconsFirstThenNewestFirst)
{
    std::vector<KxIconFinder::Request> queue;
    // The fourth field decides the group: ids 1, 3 and 5 have a nonzero type and go first, then 0,
    // 2 and 4. Within a group the highest id, added last, leads. The size of a nonzero type
    // doesn't matter, since id 5 with type 2 precedes id 3 with type 3.
    const int types[] = {0, 1, 0, 3, 0, 2};
    for (int id = 0; id < 6; ++id)
        queue.push_back({0, id, QString(), types[id]});
    std::vector<int> order;
    // TakeNext also removes the request from the queue; the loop ends only because of that.
    while (!queue.empty())
        order.push_back(KxIconFinder::TakeNext(queue).itemId);
    EXPECT_EQ(order, (std::vector<int>{5, 3, 1, 4, 2, 0}));
}

TEST(KxIconFinder, AListingShowsQuickIconsBeforeAnyIsFoundAndIsRefinedAfterwards)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(MakeIconFiles(dir.path(), 10000));
    KxDirSpace pane;
    KxIconFinder& finder = *pane.GetIconFinder();
    // The finder is held before the folder is set, so the icons checked up to Release can only be
    // the quick ones.
    finder.Hold();
    pane.SetFolder(dir.path());
    // 10000 text files, the script and the entry for the parent folder make 10002 rows.
    ASSERT_EQ(pane.GetDirCore()->GetItemCount(), 10002);
    EXPECT_EQ(finder.GetServed(), 0);
    const int textIcon = KxIconFinder::DefaultIcon(QStringLiteral("x.txt"), 0);
    for (const tagITEMINFO* item : pane.GetDirCore()->GetRows()) {
        const bool text = item->DispName.endsWith(QLatin1String(".txt"));
        const int expected = item->Type == KX_ITEM_UPDIR ? pane.GetDirCore()->GetUpDirIndex() : textIcon;
        // The script is left out here and checked by itself below, as its icon is the one that
        // changes later.
        if (text || item->Type == KX_ITEM_UPDIR) {
            EXPECT_EQ(item->iIcon, expected) << item->DispName.toStdString();
        }
    }
    const tagITEMINFO* script = IconRow(pane, QStringLiteral("run"));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->iIcon, KxIconFinder::DefaultIcon(QStringLiteral("run"), 0));

    finder.Release();
    // One request fewer than there are rows: the parent entry has its icon already and asks for
    // none.
    ASSERT_TRUE(WaitForServed(finder, 10001));
    // Found icons reach the rows only through this call. It updates them in place, so the script
    // pointer taken earlier shows the new icon.
    EXPECT_GE(pane.ApplyFoundIcons(), 1);
    EXPECT_EQ(KxIconFinder::IconName(script->iIcon), QStringLiteral("application-x-executable"));
    EXPECT_EQ(IconRow(pane, QStringLiteral("f1.txt"))->iIcon, textIcon);
}

TEST(KxIconFinder, ANewListingDropsTheRequestsOfTheOldOne)
{
    QTemporaryDir big, small;
    ASSERT_TRUE(big.isValid() && small.isValid());
    ASSERT_TRUE(MakeIconFiles(big.path(), 2000));
    ASSERT_TRUE(MakeIconFiles(small.path(), 3));
    KxDirSpace pane;
    KxIconFinder& finder = *pane.GetIconFinder();
    finder.Hold();
    pane.SetFolder(big.path());
    // Read while the finder is held, so the wait below can count from a fixed number.
    const int before = finder.GetServed();
    pane.SetFolder(small.path());
    finder.Release();
    ASSERT_TRUE(WaitForServed(finder, before + 4));
    // Leftover requests of the big folder would be served during this pause and push the count
    // above before + 4, that is three text files and the script.
    QThread::msleep(200);
    EXPECT_EQ(finder.GetServed(), before + 4) << "only the new listing's four files";
    pane.ApplyFoundIcons();
    EXPECT_EQ(KxIconFinder::IconName(IconRow(pane, QStringLiteral("run"))->iIcon),
              QStringLiteral("application-x-executable"));
}

TEST(KxIconFinder, LinksCarryTheOverlayAndPlacesTheirOwnIcons)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(MakeIconFiles(dir.path(), 1));
    const QString file = dir.path() + QStringLiteral("/f0.txt");
    const QString link = dir.path() + QStringLiteral("/link.txt");
    ASSERT_TRUE(QFile::link(file, link));
    const int plain = KxIconFinder::FileIcon(file, KX_ITEM_FILE);
    const int linked = KxIconFinder::FileIcon(link, KX_ITEM_FILE);
    // An icon number carries the overlay in its top byte and the image in the lower 24 bits, so a
    // plain file has 0 on top.
    EXPECT_EQ(plain >> 24, 0);
    EXPECT_EQ(linked >> 24, int(KxIconFinder::OverlayLink));
    EXPECT_EQ(linked & 0xFFFFFF, plain) << "the image is the target's";
    EXPECT_EQ(KxIconFinder::IconName(KxIconFinder::PlaceIcon(QDir::homePath(), KX_ITEM_FOLDER)),
              QStringLiteral("user-home"));
    EXPECT_EQ(KxIconFinder::IconName(KxIconFinder::PlaceIcon(QStringLiteral("/"), KX_ITEM_DRIVE)),
              QStringLiteral("drive-harddisk"));
    EXPECT_EQ(KxIconFinder::IconName(KxIconFinder::PlaceIcon(dir.path(), KX_ITEM_FOLDER)), QStringLiteral("folder-open"));
    EXPECT_EQ(KxIconFinder::IconName(KxIconFinder::PlaceIcon(dir.path() + QStringLiteral("/a.zip"), KX_ITEM_ARCHIVE)),
              QStringLiteral("package-x-generic"));
    // The path given below ends in a slash, and the link must still be recognised as one instead
    // of as the folder it leads to.
    ASSERT_TRUE(QFile::link(dir.path(), dir.path() + QStringLiteral("/here")));
    EXPECT_EQ(KxIconFinder::PlaceIcon(dir.path() + QStringLiteral("/here/"), KX_ITEM_FOLDER) >> 24,
              int(KxIconFinder::OverlayLink));
}

TEST(KxIconFinder, TheFolderBoxHasAFinderOfItsOwn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    KxDirSpace pane;
    pane.CreateDirBox();
    pane.SetFolder(QDir::homePath());
    const KxDirBoxModel& box = pane.GetDirBox();
    int home = -1;
    // The home folder may be listed more than once, so the indent is compared as well; box names
    // end in a slash, which homePath does not supply.
    for (int i = 0; i < box.GetCount(); ++i)
        if (box.GetItem(i).FullName == QDir::homePath() + QLatin1Char('/') && box.GetItem(i).indent == 1) home = i;
    ASSERT_GE(home, 0);
    // -1 marks an entry whose icon has not been asked for yet. The first GetIcon fills in the
    // quick icon and queues the request for the real one.
    EXPECT_EQ(box.GetItem(home).iIcon, -1);
    const int quick = pane.GetIcon(home);
    EXPECT_EQ(KxIconFinder::IconName(quick), QStringLiteral("folder")) << "the quick icon at once";
    EXPECT_EQ(pane.GetIcon(home), quick) << "asked once, kept";
    ASSERT_TRUE(WaitForServed(*pane.GetBoxIconFinder(), 1));
    EXPECT_NE(pane.GetBoxIconFinder(), pane.GetIconFinder());
    QElapsedTimer timer;
    timer.start();
    // Being served and being ready to apply are waited for separately, so this polls until a found
    // icon has been applied or five seconds are over.
    while (!pane.ApplyFoundBoxIcons() && timer.elapsed() < 5000)
        QThread::msleep(10);
    EXPECT_EQ(KxIconFinder::IconName(box.GetItem(home).iIcon), QStringLiteral("user-home"));
}

TEST(KxIconFinder, ARunStartsWhenARequestReachesTheIdleFinderAndEndsWithTheQueue)
{
    QTemporaryDir folder;
    ASSERT_TRUE(MakeIconFiles(folder.path(), 3));
    KxIconFinder finder;
    int ended = -1;
    int queued = -1;
    finder.GetRuns(ended, queued);
    EXPECT_EQ(std::pair(ended, queued), std::pair(0, 0));
    // Without the hold the finder could empty its queue between two Add calls and count more than
    // one run for the three requests.
    finder.Hold();
    for (int id = 0; id < 3; ++id)
        finder.Add(id, folder.path() + QStringLiteral("/f%1.txt").arg(id), 0);
    finder.GetRuns(ended, queued);
    EXPECT_EQ(std::pair(ended, queued), std::pair(0, 1)) << "one run for the three requests";
    finder.Release();
    ASSERT_TRUE(WaitForServed(finder, 3));
    QElapsedTimer timer;
    timer.start();
    // The third request can be counted as served before its run is counted as ended, so the counts
    // are polled until they agree.
    do
        finder.GetRuns(ended, queued);
    while (ended != queued && timer.elapsed() < 20000);
    EXPECT_EQ(std::pair(ended, queued), std::pair(1, 1));
    // The queue is empty and the first run has ended, so this single request starts the second
    // run.
    finder.Add(3, folder.path() + QStringLiteral("/run"), 1);
    ASSERT_TRUE(WaitForServed(finder, 4));
    timer.restart();
    do
        finder.GetRuns(ended, queued);
    while (ended != queued && timer.elapsed() < 20000);
    EXPECT_EQ(std::pair(ended, queued), std::pair(2, 2));
    finder.Empty();
    finder.GetRuns(ended, queued);
    EXPECT_EQ(std::pair(ended, queued), std::pair(0, 0)) << "emptying the queue resets the counts";
}

TEST(KxIconFinder, ThePanesEndTraceGivesTheRunsOfBothFinders)
{
    QTemporaryDir folder;
    ASSERT_TRUE(MakeIconFiles(folder.path(), 2));
    KxRecordingTrace trace;
    {
        // The pane lives in its own block because its destructor writes the lines to be checked;
        // the trace is declared outside and outlives it.
        KxDirSpace pane;
        pane.SetFolder(folder.path());
    }
    const QStringList lines = trace.Lines();
    // The counts are left open, since they depend on how far the finders got before the pane was
    // destroyed. The anchored start keeps this pattern from also matching the BoxThread line.
    const QRegularExpression list(QStringLiteral("^KxDirSpace\\.Destructor: Thread Ran = \\d+ Queued = \\d+$"));
    const QRegularExpression box(QStringLiteral("^KxDirSpace\\.Destructor: BoxThread Ran = \\d+ Queued = \\d+$"));
    EXPECT_EQ(lines.filter(list).size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.filter(box).size(), 1);
}
