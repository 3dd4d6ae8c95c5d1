// KxFolder and the item-ID-list functions: the children of a file-system folder against os.scandir-like
// expectations of a small tree, the attributes of folders, links and archives, and the Desktop's children with
// and without the all-flag (FILLVIRT) in a home folder of the test's own.

#include "dirview/KxFolder.h"
#include "testsupport/KxTemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace KxFolderTestTree
{
bool MakeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

/// The names FindNext hands out, each with F for a folder, L for a link.
QStringList Children(KxFolder& folder, int all)
{
    QStringList names;
    KxItemIdList child;
    while (folder.FindNext(all, child)) {
        const unsigned attributes = folder.GetAttributes(child, KxFolder::AttrFolder | KxFolder::AttrLink);
        QString name = folder.GetFileName(child);
        if (name.isEmpty()) name = folder.GetDisplayNameFromPid(child, 0);
        if (attributes & KxFolder::AttrFolder) name += QStringLiteral(" F");
        if (attributes & KxFolder::AttrLink) name += QStringLiteral(" L");
        names << name;
        KxFolder::FreePidl(child);
    }
    return names;
}

} // namespace KxFolderTestTree

TEST(KxItemIdListFunctions, CopyAppendCompareAndCount)
{
    const KxItemIdList path = KxItemIdList::GetPidFromFullName(QStringLiteral("/a/b"));
    ASSERT_EQ(path.GetCount(), 4); // computer, "/", a, b
    KxItemIdList copy;
    ASSERT_TRUE(KxItemIdList::CopyPidl(path, 0, -1, copy));
    EXPECT_EQ(KxItemIdList::IsEqualPidl(copy, path, 0), 1);
    ASSERT_TRUE(KxItemIdList::CopyPidl(path, 1, 1, copy));
    EXPECT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(copy.GetLastId(), QStringLiteral("/"));
    EXPECT_TRUE(KxItemIdList::CopyPidl(path, 3, 5, copy)); // take is cut at the end
    EXPECT_EQ(copy.GetLastId(), QStringLiteral("b"));
    KxItemIdList untouched = KxItemIdList::Item(QStringLiteral("kept"));
    EXPECT_FALSE(KxItemIdList::CopyPidl(path, 0, 0, untouched));
    EXPECT_FALSE(KxItemIdList::CopyPidl(path, 4, -1, untouched));
    EXPECT_FALSE(KxItemIdList::CopyPidl(KxItemIdList(), 0, -1, untouched));
    EXPECT_EQ(untouched.GetLastId(), QStringLiteral("kept"));

    const KxItemIdList two = KxItemIdList::GetPidFromFullName(QStringLiteral("/c/d"));
    const KxItemIdList joined = KxItemIdList::AppendPidl(path, two);
    EXPECT_EQ(joined.GetCount(), 5) << "only the first ID of the second list is appended";
    EXPECT_EQ(joined.GetLastId(), QString());
    EXPECT_EQ(KxItemIdList::AppendPidl(path, KxItemIdList::Item(QStringLiteral("c"))).GetPath(), QStringLiteral("/a/b/c/"));

    EXPECT_EQ(KxItemIdList::IsEqualPidl(path, two, 2), 1);
    EXPECT_EQ(KxItemIdList::IsEqualPidl(path, two, 3), 0);
    EXPECT_EQ(KxItemIdList::IsEqualPidl(path, path.GetParent(), 0), 0);
    EXPECT_EQ(KxItemIdList::IsEqualPidl(path, path.GetParent(), 5), 0);
    EXPECT_EQ(KxItemIdList::GetPidlCount(nullptr), 0);
    EXPECT_EQ(KxItemIdList::GetPidlCount(&path), 4);
    const KxItemIdList root;
    EXPECT_EQ(KxItemIdList::GetPidlCount(&root), 0);
}

TEST(KxFolder, ListsAFileSystemFolderByModeWithLinksAndArchivesAsTheyAre)
{
    using namespace KxFolderTestTree;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkdir(root + QStringLiteral("Sub")));
    ASSERT_TRUE(QDir().mkdir(root + QStringLiteral(".hid")));
    ASSERT_TRUE(MakeFile(root + QStringLiteral("b.txt")));
    ASSERT_TRUE(MakeFile(root + QStringLiteral("pack.zip")));
    ASSERT_TRUE(MakeFile(root + QStringLiteral("go.desktop")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("Sub"), root + QStringLiteral("toSub")));
    const KxItemIdList place = KxItemIdList::GetPidFromFullName(root);

    struct Case
    {
        int mode;
        int hidden;
        QStringList expected;
    };
    const Case cases[] = {
        {1, 1, {".hid F", "Sub F", "toSub F L"}},
        {1, 0, {"Sub F", "toSub F L"}},
        {2, 0, {"b.txt", "go.desktop L", "pack.zip"}},
        {3, 0, {"b.txt", "go.desktop L", "pack.zip", "Sub F", "toSub F L"}}, // the directory search order
    };
    for (const Case& c : cases) {
        KxFolder folder(&place, 1);
        folder.SetFilter(c.mode, c.hidden);
        EXPECT_EQ(Children(folder, 0), c.expected) << c.mode << " " << c.hidden;
    }

    KxFolder folder(&place, 1);
    const KxItemIdList sub = KxItemIdList::Item(QStringLiteral("Sub"));
    EXPECT_EQ(folder.GetFullPath(sub), root + QStringLiteral("Sub/"));
    EXPECT_EQ(folder.GetFileName(sub), QStringLiteral("Sub"));
    EXPECT_EQ(folder.GetAbsolute(sub).GetPath(), root + QStringLiteral("Sub/"));
    const KxItemIdList zip = KxItemIdList::Item(QStringLiteral("pack.zip"));
    EXPECT_EQ(folder.GetAttributes(zip, KxFolder::AttrFolder | KxFolder::AttrStream | KxFolder::AttrFileSystem),
              unsigned(KxFolder::AttrStream | KxFolder::AttrFileSystem))
        << "an archive is a file";
    const KxItemIdList missing = KxItemIdList::Item(QStringLiteral("none"));
    EXPECT_EQ(folder.GetAttributes(missing, KxFolder::AttrFolder), unsigned(KxFolder::AttrFolder));
    EXPECT_EQ(folder.GetFullPath(missing), QString());
    EXPECT_EQ(folder.GetFileName(missing), QString());

    // A folder that is no file-system ancestor hands its file-system items out only with the all-flag.
    KxFolder virtualFolder(&place, 0);
    virtualFolder.SetFilter(1, 0);
    EXPECT_TRUE(Children(virtualFolder, 0).isEmpty());
}

TEST(KxFolder, TheDesktopHasTheComputerAndTheKnownFoldersAndItsOwnEntriesWithTheAllFlag)
{
    using namespace KxFolderTestTree;
    KxTemporaryHome home;
    const QString desktop = home.Path() + QStringLiteral("/Desktop");
    ASSERT_TRUE(QDir().mkdir(desktop));
    ASSERT_EQ(QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)), desktop);
    ASSERT_TRUE(QDir().mkdir(desktop + QStringLiteral("/Plans")));
    ASSERT_TRUE(MakeFile(desktop + QStringLiteral("/note.txt")));
    const QString user = QDir(home.Path()).dirName();

    KxFolder folders(nullptr, 0);
    folders.SetFilter(1, 0);
    EXPECT_EQ(Children(folders, 0), (QStringList{"Computer F", user + " F", "Desktop F"}));
    KxFolder all(nullptr, 0);
    all.SetFilter(3, 0);
    EXPECT_EQ(Children(all, 1), (QStringList{"Computer F", user + " F", "Desktop F", "note.txt", "Plans F"}));

    KxFolder desktopFolder(nullptr, 0);
    desktopFolder.SetFilter(3, 0);
    KxItemIdList child;
    QStringList paths;
    while (desktopFolder.FindNext(1, child))
        paths << desktopFolder.GetAbsolute(child).GetPath() + QLatin1Char('|') + desktopFolder.GetFullPath(child);
    EXPECT_TRUE(paths.contains(desktop + QStringLiteral("/note.txt/|") + desktop + QStringLiteral("/note.txt")));
    EXPECT_EQ(paths.first(), QStringLiteral("|")) << "the computer folder has no path";

    const KxItemIdList computer = KxItemIdList::Computer();
    KxFolder volumes(&computer, 1);
    volumes.SetFilter(1, 0);
    ASSERT_TRUE(volumes.FindNext(0, child));
    EXPECT_EQ(volumes.GetFullPath(child), QStringLiteral("/"));
    EXPECT_EQ(volumes.GetAbsolute(child).GetPath(), QStringLiteral("/"));
}
