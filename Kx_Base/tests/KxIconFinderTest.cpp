// The icon finder of the directory panes: the order in which requests are served, quick icons at once on a
// listing of 10^4 files, the finder's refinement afterwards, and a new listing that drops the old requests.

#include "dirview/KxIconFinder.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirSpace.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace
{
bool MakeIconFiles(const QString& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QStringLiteral("/f%1.txt").arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write("text\n") != 5) return false;
    }
    QFile script(folder + QStringLiteral("/run"));
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\necho\n") != 15) return false;
    script.close();
    return script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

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
    const int types[] = {0, 1, 0, 3, 0, 2};
    for (int id = 0; id < 6; ++id)
        queue.push_back({0, id, QString(), types[id]});
    std::vector<int> order;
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
    finder.Hold();
    pane.SetFolder(dir.path());
    ASSERT_EQ(pane.GetDirCore()->GetItemCount(), 10002);
    EXPECT_EQ(finder.GetServed(), 0);
    const int textIcon = KxIconFinder::DefaultIcon(QStringLiteral("x.txt"), 0);
    for (const tagITEMINFO* item : pane.GetDirCore()->GetRows()) {
        const bool text = item->DispName.endsWith(QLatin1String(".txt"));
        const int expected = item->Type == KX_ITEM_UPDIR ? pane.GetDirCore()->GetUpDirIndex() : textIcon;
        if (text || item->Type == KX_ITEM_UPDIR) {
            EXPECT_EQ(item->iIcon, expected) << item->DispName.toStdString();
        }
    }
    const tagITEMINFO* script = IconRow(pane, QStringLiteral("run"));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->iIcon, KxIconFinder::DefaultIcon(QStringLiteral("run"), 0));

    finder.Release();
    ASSERT_TRUE(WaitForServed(finder, 10001));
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
    const int before = finder.GetServed();
    pane.SetFolder(small.path());
    finder.Release();
    ASSERT_TRUE(WaitForServed(finder, before + 4));
    QThread::msleep(200);
    EXPECT_EQ(finder.GetServed(), before + 4) << "only the new listing's four files";
    pane.ApplyFoundIcons();
    EXPECT_EQ(KxIconFinder::IconName(IconRow(pane, QStringLiteral("run"))->iIcon),
              QStringLiteral("application-x-executable"));
}
