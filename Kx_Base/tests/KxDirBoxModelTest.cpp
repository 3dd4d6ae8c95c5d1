// The folder box of the directory panes: its base tree, the path entries of the folder shown, the trim when
// another folder is chosen, archive folders and the indents of the drawn entries.

#include "dirview/KxDirBoxModel.h"
#include "KxTestEnv.h"
#include "dirview/KxDirSpace.h"
#include "testsupport/KxTemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
/// "indent:name" of every entry, the current one marked with "*".
QStringList Entries(const KxDirBoxModel& box)
{
    QStringList entries;
    for (int i = 0; i < box.GetCount(); ++i)
        entries << QStringLiteral("%1%2:%3")
                       .arg(i == box.GetCurSel() ? QStringLiteral("*") : QString())
                       .arg(box.GetItem(i).indent)
                       .arg(box.GetItem(i).DispName);
    return entries;
}

/// The entries from the file-system root to the current one.
QStringList PathEntries(const KxDirBoxModel& box)
{
    // The search is for the unmarked "2:/", so when the root itself is current (its text is then
    // "*2:/") root stays -1 and the whole list comes back.
    QStringList entries = Entries(box);
    const qsizetype root = entries.indexOf(QStringLiteral("2:/"));
    const qsizetype star =
        std::find_if(entries.begin(), entries.end(), [](const QString& e) { return e.startsWith(QLatin1Char('*')); }) -
        entries.begin();
    // The slice includes the marked entry: root at index 2 and star at index 5 give mid(2, 4).
    // With no current entry star equals the size, and the slice runs to the end of the list.
    return root < 0 || star < root ? entries : entries.mid(root, star - root + 1);
}

// Builds the expected path entries, one per folder name with the indent rising by one: "/tmp/ab"
// with firstIndent 3 gives "3:tmp" and "4:ab". Skipping empty parts drops the one before the
// leading slash.
QStringList Parts(const QString& path, int firstIndent)
{
    QStringList parts;
    int indent = firstIndent;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << QStringLiteral("%1:%2").arg(indent++).arg(part);
    return parts;
}
} // namespace

TEST(KxDirBoxModel, BaseTreeHasTheDesktopTheComputerAndItsVolumes)
{
    KxDirBoxModel box;
    box.FillDirBox(0);
    const QStringList entries = Entries(box);
    ASSERT_GE(entries.size(), 4);
    // The expected texts carry no "*", so this also checks that filling the box makes none of
    // these three entries current.
    EXPECT_EQ(entries.mid(0, 3),
              (QStringList{QStringLiteral("0:Desktop"), QStringLiteral("1:Computer"), QStringLiteral("2:/")}));
    EXPECT_EQ(box.GetItem(2).bRoot, 1);
    // The home folder is searched for by content because its position behind the volumes depends
    // on the machine.
    EXPECT_TRUE(entries.contains(QStringLiteral("1:") + QDir(QDir::homePath()).dirName()));
}

TEST(KxDirBoxModel, ShowingAFolderInsertsItsParentsAndTheNextFolderDropsThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString deep = dir.path() + QStringLiteral("/Data/X");
    ASSERT_TRUE(QDir().mkpath(deep));
    KxDirSpace pane;
    pane.CreateDirBox();
    // Taken before a folder is shown, so the later counts measure just the entries that SetFolder
    // adds to the base tree or removes from it.
    const int baseCount = pane.GetDirBox().GetCount();
    pane.SetFolder(deep);
    QStringList expected{QStringLiteral("2:/")};
    expected << Parts(deep, 3);
    expected.last().prepend(QLatin1Char('*'));
    EXPECT_EQ(PathEntries(pane.GetDirBox()), expected);
    // An absolute path without a trailing slash has as many slashes as folder names, and "/"
    // itself is already in the base tree, so each slash stands for one inserted entry.
    EXPECT_EQ(pane.GetDirBox().GetCount(), baseCount + deep.count(QLatin1Char('/')));
    EXPECT_EQ(pane.IsRootDir(), 0);

    pane.SetFolder(QStringLiteral("/"));
    EXPECT_EQ(pane.GetDirBox().GetCount(), baseCount);
    EXPECT_EQ(pane.GetDirBox().GetItem(pane.GetDirBox().GetCurSel()).DispName, QStringLiteral("/"));
    EXPECT_EQ(pane.IsRootDir(), 1);

    pane.SetFolder(QString());
    // An empty folder name selects entry 0, the desktop, which has no parent: going up from there
    // must leave the selection where it is.
    EXPECT_EQ(pane.GetDirBox().GetCurSel(), 0);
    pane.GotoUpFolder(0);
    EXPECT_EQ(pane.GetDirBox().GetCurSel(), 0);
}

TEST(KxDirBoxModel, ChoosingAnEntryShowsItsFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Data/X")));
    KxDirSpace pane;
    pane.CreateDirBox();
    pane.SetFolder(dir.path() + QStringLiteral("/Data/X"));
    const int current = pane.GetDirBox().GetCurSel();
    EXPECT_EQ(pane.ShowDirBoxEntry(current - 1), 1);
    EXPECT_EQ(pane.GetFolderName(0), dir.path() + QStringLiteral("/Data/"));
    EXPECT_EQ(pane.GetDirBox().GetCurSel(), current - 1) << "the entry below it is dropped";
    // Index 1 is the computer entry of the base tree, which lies above the inserted path and
    // therefore keeps its index whatever folder is shown. An index of -1 is refused with 0.
    EXPECT_EQ(pane.ShowDirBoxEntry(1), 1);
    EXPECT_TRUE(pane.GetIdl().IsComputer());
    EXPECT_EQ(pane.ShowDirBoxEntry(-1), 0);
}

TEST(KxDirBoxModel, ArchiveFoldersFollowTheArchive)
{
    const QString archive = kxtest::DataPath(QStringLiteral("dirspace/sample.7z"));
    KxDirSpace pane;
    pane.CreateDirBox();
    pane.SetFolder(archive + QStringLiteral("/docs/sub"));
    const KxDirBoxModel& box = pane.GetDirBox();
    const int current = box.GetCurSel();
    // For "/data/sample.7z" the count is 2 and the indent 4: "/" has indent 2, "data" 3 and the
    // archive 4.
    const int archiveIndent = archive.count(QLatin1Char('/')) + 2; // the computer folder and the root above
    EXPECT_EQ(Entries(box).mid(current - 2, 3), (QStringList{QStringLiteral("%1:sample.7z").arg(archiveIndent),
                                                             QStringLiteral("%1:docs").arg(archiveIndent + 1),
                                                             QStringLiteral("*%1:sub").arg(archiveIndent + 2)}));
    // Inside an archive FullName is the path within it, whereas GetFolderName below puts the
    // archive's own path in front.
    EXPECT_EQ(box.GetItem(current).FullName, QStringLiteral("docs/sub"));
    EXPECT_EQ(pane.ShowDirBoxEntry(current - 1), 1);
    EXPECT_EQ(pane.GetFolderName(0), archive + QStringLiteral("/docs/"));
}

TEST(KxDirBoxModel, DeeperEntriesMoveByHalfSteps)
{
    struct Case
    {
        int indent;
        int inList;
        int offset;
    };
    // Up to indent 2 an entry moves by a whole step, after that by half of one. With step 18,
    // indent 3 gives 2 + 36 + 9 = 47 and indent 4 gives 56; outside the list the offset stays 2.
    const int step = 18;
    const Case cases[] = {
        {0, 1, 2}, {1, 1, 2 + step}, {2, 1, 2 + 2 * step}, {3, 1, 2 + 2 * step + step / 2}, {4, 1, 2 + 3 * step},
        {4, 0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(KxDirBoxModel::IndentOffset(c.indent, step, c.inList), c.offset) << c.indent << " " << c.inList;
}

TEST(KxDirBoxModel, WithFillVirtualTheBaseTreeHoldsTheFoldersOfTheDesktopFolder)
{
    KxTemporaryHome home;
    const QString desktop = home.Path() + QStringLiteral("/Desktop");
    for (const char* folder : {"", "/Plans", "/.alt"})
        ASSERT_TRUE(QDir().mkpath(desktop + QString::fromLatin1(folder)));
    // Guards the rest of the test: if the desktop location were not inside the temporary home, the
    // entries below would come from another folder.
    ASSERT_EQ(QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)), desktop);
    QFile note(desktop + QStringLiteral("/note.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();

    KxDirBoxModel box;
    box.FillDirBox(0, 0);
    EXPECT_FALSE(Entries(box).contains(QStringLiteral("1:Plans")));
    box.FillDirBox(0, 1);
    const QStringList entries = Entries(box);
    // The folders come last and in name order, though Plans was created first, and the hidden one
    // is included.
    EXPECT_EQ(entries.mid(entries.size() - 2), (QStringList{QStringLiteral("1:.alt"), QStringLiteral("1:Plans")}))
        << entries.join(u' ').toStdString();
    EXPECT_FALSE(entries.contains(QStringLiteral("1:note.txt"))) << "folders only";

    KxDirSpace pane;
    // The style is set before the box is created, so that it already applies when the base tree is
    // filled.
    pane.SetListStyle(1, 1, 0);
    pane.CreateDirBox();
    // The search text has no "*", so it finds Plans just as long as that entry is not the current
    // one.
    const int plans = int(Entries(pane.GetDirBox()).indexOf(QStringLiteral("1:Plans")));
    ASSERT_GE(plans, 0);
    EXPECT_EQ(pane.ShowDirBoxEntry(plans), 1);
    EXPECT_EQ(pane.GetFolderName(0), desktop + QStringLiteral("/Plans/"));
}
