// The user's list of backup folders: folders enter once, in order, and leave when they hold no backup any more.

#include "recovery/KxBackupIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Keeps a list of real temporary folders in a KxBackupIndex and reads it back, after pruning also
// through a second index on the same path.
void BackupIndexTouch(const QString& folder, const char* name)
{
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}
} // namespace

TEST(KxBackupIndexTest, FoldersEnterOnceAndLeaveWhenTheyHoldNoBackup)
{
    QTemporaryDir home;
    QTemporaryDir first;
    QTemporaryDir second;
    QTemporaryDir third;
    KxBackupIndex index(QDir(home.path()).filePath(QStringLiteral("sub/backup-folders")));
    EXPECT_TRUE(index.Folders().isEmpty());
    ASSERT_TRUE(index.Add(first.path()));
    ASSERT_TRUE(index.Add(second.path()));
    // Another spelling of the first folder: Add succeeds, but the list gains no second entry.
    ASSERT_TRUE(index.Add(first.path() + QStringLiteral("/.")));
    ASSERT_TRUE(index.Add(third.path()));
    EXPECT_EQ(index.Folders(), QStringList({first.path(), second.path(), third.path()}));

    // Of the three only the first stays: "~TEMP1.KX" counts as a backup, "Proj.KX" does not, and
    // the third folder no longer exists.
    BackupIndexTouch(first.path(), "~TEMP1.KX");
    BackupIndexTouch(second.path(), "Proj.KX");
    third.remove();
    ASSERT_TRUE(index.Prune());
    EXPECT_EQ(KxBackupIndex(index.GetPath()).Folders(), QStringList{first.path()});
    // A path with a line break is refused and leaves the list as it was.
    EXPECT_FALSE(index.Add(first.path() + QStringLiteral("/a\nb")));
    EXPECT_EQ(index.Folders(), QStringList{first.path()});
}
