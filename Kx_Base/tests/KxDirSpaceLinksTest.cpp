// The pane's shortcuts, virtual folders and dialog steps: a link to a folder lists as a folder shortcut and
// opens its target (message 2143 once the target is gone), shortcut files name their targets, FILLVIRT brings
// the Desktop folder's own entries into the Desktop, a new folder's name must name an entry inside the folder,
// and a found file hidden by the filter asks before the filter is changed.

#include "dirview/KxDirSpace.h"
#include "dirview/KxDirBoxModel.h"
#include "dirview/KxDirCore.h"
#include "files/KxFolders.h"
#include "utilities/KxServices.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"
#include "testsupport/KxTemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace KxDirSpaceLinksTree
{
// Opening with WriteOnly empties a file that already exists. A failed open or a short write gives
// false, so callers wrap the call in ASSERT_TRUE. The default text is one byte long, and the size
// check of note.txt in the Desktop test counts on that.
bool WriteFile(const QString& path, const QByteArray& text = "x")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Finds the first row with exactly this name, case included, or gives nullptr. The pointer leads
// into the pane's current listing, so look the row up again after a new SetFolder.
const tagITEMINFO* Row(const KxDirSpace& pane, const QString& name)
{
    for (const tagITEMINFO* item : pane.GetDirCore()->GetRows())
        if (item->DispName == name) return item;
    return nullptr;
}

// Keeps the order of the rows, so one comparison covers both sorting and completeness.
QStringList Names(const KxDirSpace& pane)
{
    QStringList names;
    for (const tagITEMINFO* item : pane.GetDirCore()->GetRows())
        names << item->DispName;
    return names;
}

// Fixture with a small folder: Alpha holding inner.txt, the files abc.txt and readme, and linkdir,
// a symbolic link to Alpha. The pane already shows this folder when a test body starts.
class Folder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        // canonicalPath resolves links in the temporary path, so a temporary folder reached
        // through a link cannot make expected paths differ from resolved ones. The slash at the
        // end lets names be appended directly and matches the form GetFolderName returns.
        m_Root = QDir(m_Dir.path()).canonicalPath() + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkdir(m_Root + QStringLiteral("Alpha")));
        ASSERT_TRUE(WriteFile(m_Root + QStringLiteral("Alpha/inner.txt")));
        ASSERT_TRUE(WriteFile(m_Root + QStringLiteral("abc.txt")));
        ASSERT_TRUE(WriteFile(m_Root + QStringLiteral("readme")));
        ASSERT_TRUE(QFile::link(m_Root + QStringLiteral("Alpha"), m_Root + QStringLiteral("linkdir")));
        // The recorder is attached before the first listing, and the entries exist before
        // SetFolder reads them.
        m_Pane.SetFeedback(&m_Feedback);
        m_Pane.SetFolder(m_Root);
    }

    // Members are destroyed in reverse order: the pane goes before the feedback object it was
    // given, and the temporary folder is deleted last.
    QTemporaryDir m_Dir;
    QString m_Root;
    KxRecordingFeedback m_Feedback;
    KxDirSpace m_Pane;
};
/// Services whose folders live in a temporary program folder.
class FolderServices : public KxServices
{
public:
    explicit FolderServices(const QString& program) { m_Folders.SetExeFolder(program); }
    // The pointer leads to a member, so it is valid while this object lives. Whoever installs the
    // object has to install the previous services again before it goes out of scope.
    KxFolders* GetFolders() override { return &m_Folders; }

private:
    KxFolders m_Folders;
};
} // namespace KxDirSpaceLinksTree

using KxDirSpaceLinks = KxDirSpaceLinksTree::Folder;

// Follows linkdir while Alpha exists, then again after the target was taken away. Success returns
// 1 and shows the target; failure returns 0, gives one message and leaves the shown folder as it
// was.
TEST_F(KxDirSpaceLinks, ALinkToAFolderOpensItsTargetAndAGoneTargetSaysSo)
{
    using namespace KxDirSpaceLinksTree;
    const tagITEMINFO* link = Row(m_Pane, QStringLiteral("linkdir"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Type, KX_ITEM_FOLDERLINK);
    EXPECT_EQ(link->pidlLink.GetPath(), m_Root + QStringLiteral("Alpha/"));
    // By name alone Alpha would come before linkdir, so this order proves that the kind of a row
    // ranks before its name.
    EXPECT_EQ(Names(m_Pane).mid(0, 3), (QStringList{"..", "linkdir", "Alpha"})) << "shortcuts above folders";
    // Three rows lead to folders, but the sum is 1: neither ".." nor the shortcut adds to it.
    EXPECT_EQ(m_Pane.CountDirsInDir(), 1);
    EXPECT_EQ(m_Pane.SetSubFolder(link), 1);
    EXPECT_EQ(m_Pane.GetFolderName(0), m_Root + QStringLiteral("Alpha/"));
    EXPECT_NE(Row(m_Pane, QStringLiteral("inner.txt")), nullptr);

    m_Pane.SetFolder(m_Root);
    // Opening Alpha replaced the listing, so the row has to be fetched again.
    link = Row(m_Pane, QStringLiteral("linkdir"));
    ASSERT_NE(link, nullptr);
    // The rename leaves a dangling symbolic link. The pane is not refreshed, so its row still
    // holds the old target and SetSubFolder has to notice the loss itself.
    ASSERT_TRUE(QDir().rename(m_Root + QStringLiteral("Alpha"), m_Root + QStringLiteral("Gone")));
    EXPECT_EQ(m_Pane.SetSubFolder(link), 0);
    ASSERT_EQ(m_Feedback.Messages().size(), 1);
    EXPECT_TRUE(m_Feedback.Messages().first().startsWith(QStringLiteral("Die Verknüpfung zeigt auf ein Verzeichnis")));
    EXPECT_EQ(m_Pane.GetFolderName(0), m_Root);
}

TEST_F(KxDirSpaceLinks, ShortcutFilesNameTheirTargets)
{
    // The place of sh differs between systems, so the expected path is looked up in the same
    // environment instead of being written down.
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    ASSERT_FALSE(sh.isEmpty());
    struct Case
    {
        const char* name;
        QByteArray text; ///< empty: a symbolic link to abc.txt
        QString expected;
    };
    // A program entry gives the full path, a tab and the arguments without field codes: "sh -c
    // true %f" becomes the path of sh, a tab and "-c true". A web address, an entry that is
    // neither a link to a file nor a program, and a file that is no shortcut give an empty string.
    const Case cases[] = {
        {"toabc", {}, m_Root + QStringLiteral("abc.txt")},
        {"folder.desktop", "[Desktop Entry]\nType=Link\nURL=file://" + m_Root.toUtf8() + "Alpha\n",
         m_Root + QStringLiteral("Alpha")},
        {"run.desktop", "[Desktop Entry]\nType=Application\nExec=sh -c true %f\n", sh + QStringLiteral("\t-c true")},
        {"web.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org/\n", QString()},
        {"odd.desktop", "[Desktop Entry]\nType=Directory\n", QString()},
        {"plain.txt", "no link", QString()},
        {"old.lnk", "L\0\0\0", QString()},
    };
    for (const Case& c : cases) {
        const QString path = m_Root + QString::fromLatin1(c.name);
        if (c.text.isEmpty())
            ASSERT_TRUE(QFile::link(m_Root + QStringLiteral("abc.txt"), path));
        else
            ASSERT_TRUE(KxDirSpaceLinksTree::WriteFile(path, c.text));
        EXPECT_EQ(KxDirSpace::GetShortCutPath(path), c.expected) << c.name;
    }
    EXPECT_EQ(KxDirSpace::GetShortCutPath(m_Root + QStringLiteral("missing.desktop")), QString());
    // None of these files exists, so the answer comes from the suffix alone, whatever its case.
    EXPECT_EQ(KxDirSpace::IsShortCutName(QStringLiteral("A.LNK")), 1);
    EXPECT_EQ(KxDirSpace::IsShortCutName(QStringLiteral("x.Desktop")), 1);
    EXPECT_EQ(KxDirSpace::IsShortCutName(QStringLiteral("x.txt")), 0);
}

// MakeSubDir answers in three ways: 1 for a folder made, -1 for a name refused, and 0 where the
// pane shows a place that cannot hold folders.
TEST_F(KxDirSpaceLinks, ANewFolderMustBeAPlainNewNameInsideTheFolder)
{
    using namespace KxDirSpaceLinksTree;
    // Refused are the empty name, the two dot names, names with a separator, and names already
    // taken, be it by a folder or by a link.
    for (const char* name : {"", "..", ".", "a/b", "../out", "Alpha", "linkdir"}) {
        EXPECT_EQ(m_Pane.MakeSubDir(QString::fromLatin1(name)), -1) << name;
    }
    // Refusing "a/b" must not leave its first part behind.
    EXPECT_FALSE(QFileInfo::exists(m_Root + QStringLiteral("a")));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(m_Root).absolutePath() + QStringLiteral("/out")));
    EXPECT_EQ(m_Feedback.Messages().filter(QStringLiteral("Das Unterverzeichnis Alpha gibt es bereits.")).size(), 1);
    EXPECT_EQ(m_Pane.MakeSubDir(QStringLiteral("Feldbuch")), 1);
    EXPECT_TRUE(QFileInfo(m_Root + QStringLiteral("Feldbuch")).isDir());
    // The new folder is also the current row, so the listing was renewed after it was made.
    EXPECT_EQ(m_Pane.GetDirCore()->GetItemName(-1, 0), QStringLiteral("Feldbuch"));

    KxDirSpace computer;
    computer.SetFolder(QStringLiteral("/"));
    // One step up from "/" lies the computer level, which has no path of its own.
    computer.GotoUpFolder(1);
    EXPECT_EQ(computer.MakeSubDir(QStringLiteral("x")), 0) << "no folder is made outside the file system";
}

TEST_F(KxDirSpaceLinks, AFoundFileHiddenByTheFilterAsksBeforeTheFilterChanges)
{
    m_Pane.SetFileFilter(QStringLiteral("*.txt"), 1);
    ASSERT_EQ(KxDirSpaceLinksTree::Row(m_Pane, QStringLiteral("readme")), nullptr);
    // The answer is queued before the call that asks. Cancelling returns 0 and keeps the filter.
    m_Feedback.AnswerNext(-2); // Abbrechen
    EXPECT_EQ(m_Pane.ShowFoundFile(m_Root + QStringLiteral("readme")), 0);
    EXPECT_EQ(m_Pane.GetFilterText(), QStringLiteral("*.txt"));
    ASSERT_EQ(m_Feedback.Messages().size(), 1);
    EXPECT_TRUE(m_Feedback.Messages().first().startsWith(QStringLiteral("Die gefundene Datei kann")));

    m_Feedback.AnswerNext(1); // Filter anpassen
    EXPECT_EQ(m_Pane.ShowFoundFile(m_Root + QStringLiteral("readme")), 1);
    // The new filter "*.*" also has to accept readme, a name without a dot.
    EXPECT_EQ(m_Pane.GetFilterText(), QStringLiteral("*.*"));
    EXPECT_EQ(m_Pane.GetDirCore()->GetItemName(-1, 0), QStringLiteral("readme"));

    EXPECT_EQ(m_Pane.ShowFoundFile(m_Root + QStringLiteral("Alpha/inner.txt")), 1);
    EXPECT_EQ(m_Pane.GetFolderName(0), m_Root + QStringLiteral("Alpha/"));
    EXPECT_EQ(m_Pane.GetDirCore()->GetItemName(-1, 0), QStringLiteral("inner.txt"));
    EXPECT_EQ(m_Pane.ShowFoundFile(m_Root + QStringLiteral("Alpha/inner.txt")), 1) << "the folder shown already";
    // Two questions in all: once the filter accepts the files, the last two calls ask nothing.
    EXPECT_EQ(m_Feedback.Messages().size(), 2);
}

TEST(KxDirSpaceDesktop, FillVirtBringsTheDesktopFoldersOwnEntriesIn)
{
    using namespace KxDirSpaceLinksTree;
    KxTemporaryHome home;
    const QString desktop = home.Path() + QStringLiteral("/Desktop");
    ASSERT_TRUE(QDir().mkdir(desktop));
    ASSERT_TRUE(QDir().mkdir(desktop + QStringLiteral("/Plans")));
    ASSERT_TRUE(WriteFile(desktop + QStringLiteral("/note.txt")));
    ASSERT_TRUE(WriteFile(desktop + QStringLiteral("/map.dxf")));
    // The home folder's row is named after the last part of its path, which the temporary home
    // decides.
    const QString user = QDir(home.Path()).dirName();

    // The home folder's name is not known beforehand, so its place beside Desktop and Plans is
    // worked out by sorting without regard to case.
    auto byName = [](QStringList names) {
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
        return names;
    };
    KxDirSpace pane;
    pane.SetFolder(QString());
    // Outside the file system the rows keep the enumeration's order (one sort by extension).
    EXPECT_EQ(Names(pane), (QStringList{"Computer", user, "Desktop"}));
    EXPECT_EQ(pane.IsFileSystem(1), 0);

    pane.SetListStyle(1, 1, 0);
    pane.SetFileFilter(QStringLiteral("*.txt"), 1);
    // The rows follow the new style and filter without another SetFolder. Computer stays on top,
    // the folders follow by name, and the filter drops map.dxf but not Plans.
    EXPECT_EQ(Names(pane), QStringList{"Computer"} + byName({"Desktop", "Plans", user}) + QStringList{"note.txt"});
    EXPECT_EQ(pane.IsFileSystem(1), 1);
    const tagITEMINFO* note = Row(pane, QStringLiteral("note.txt"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->FullName, desktop + QStringLiteral("/note.txt"));
    EXPECT_EQ(note->Size, 1.0);
    const tagITEMINFO* computer = Row(pane, QStringLiteral("Computer"));
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->Type, KX_ITEM_SHELL);
    pane.SetSubFolder(computer);
    EXPECT_TRUE(pane.GetIdl().IsComputer());
    const tagITEMINFO* root = Row(pane, QStringLiteral("/"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Type, KX_ITEM_DRIVE);
}

TEST_F(KxDirSpaceLinks, AVolumeClickedOnItsIconInTheFolderBoxOpensItsLastFolder)
{
    using namespace KxDirSpaceLinksTree;
    KxTemporaryHome home;
    ASSERT_TRUE(QDir().mkpath(home.Path() + QStringLiteral("/prog")));
    FolderServices services(home.Path() + QStringLiteral("/prog/"));
    // Install hands back the services in use until now. They are put back below, because this
    // object lives on the test's stack.
    KxServices* previous = KxServices::Install(&services);
    // Every path is said to lie on "/", so the result does not depend on whether the temporary
    // folder is a mount of its own.
    KxFolders::SetRootProbe([](const QString&) { return QStringLiteral("/"); });
    m_Pane.CreateDirBox();
    // This visit is what makes Alpha the last folder used on the volume.
    m_Pane.SetFolder(m_Root + QStringLiteral("Alpha"));
    int volume = -1;
    for (int i = 0; i < m_Pane.GetDirBox().GetCount() && volume < 0; ++i)
        if (m_Pane.GetDirBox().GetItem(i).FullName == QLatin1String("/")) volume = i;
    // Without a match the index stays -1 and must not reach GetItem.
    ASSERT_GE(volume, 0);
    ASSERT_EQ(m_Pane.GetDirBox().GetItem(volume).bRoot, 1);
    // The second argument tells a click on the icon (1) from one on the text (0).
    EXPECT_EQ(m_Pane.ShowDirBoxEntry(volume, 1), 1);
    EXPECT_EQ(m_Pane.GetFolderName(0), m_Root + QStringLiteral("Alpha/")) << "the folder last used on the volume";
    EXPECT_EQ(m_Pane.ShowDirBoxEntry(volume, 0), 1);
    EXPECT_EQ(m_Pane.GetFolderName(0), QStringLiteral("/")) << "its text: the root";
    // With the earlier services back, the folder remembered above is no longer known, so the same
    // icon click now leads to the root.
    KxFolders::SetRootProbe({});
    KxServices::Install(previous);
    m_Pane.SetFolder(m_Root);
    EXPECT_EQ(m_Pane.ShowDirBoxEntry(volume, 1), 1);
    EXPECT_EQ(m_Pane.GetFolderName(0), QStringLiteral("/")) << "no folder remembered: the root";
}

TEST_F(KxDirSpaceLinks, AListingTracesItsPhasesWhileTracingIsOn)
{
    KxRecordingTrace trace;
    m_Pane.SetFolder(m_Root + QStringLiteral("Alpha"));
    QStringList phases;
    for (const QString& line : trace.Lines()) {
        // A phase line is a number, a blank and the text. The number is tested for being one but
        // its value is dropped, so the comparison below holds for whatever number was written.
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        bool number = false;
        line.left(space).toLongLong(&number);
        if (number && line.mid(space + 1).startsWith(QLatin1String("KxDirSpace.FillDirList"))) phases << line.mid(space + 1);
    }
    const QString folder = m_Root + QStringLiteral("Alpha/");
    EXPECT_EQ(phases, (QStringList{"KxDirSpace.FillDirList: Start " + folder,
                                   "KxDirSpace.FillDirList (FOLDERS): Filesys=" + folder,
                                   "KxDirSpace.FillDirList (FILES): Filesys=" + folder,
                                   "KxDirSpace.FillDirList (ready): Filesys=" + folder,
                                   "KxDirSpace.FillDirList: Sort    " + folder,
                                   "KxDirSpace.FillDirList: End     " + folder}));
    // SetFolder traces the path as it was passed, without a slash at the end; FolderChanged traces
    // the name of the folder then shown, with one.
    EXPECT_TRUE(trace.Lines().contains("DirSpace.SetFolder: Folder=" + m_Root + "Alpha UNCStart=0"));
    EXPECT_TRUE(trace.Lines().contains("DirSpace.FolderChanged: FolderName=" + folder));
    trace.SetOn(false);
    m_Pane.SetFolder(m_Root);
    // The recorder keeps its old lines, so an unchanged count means that the second listing added
    // none.
    EXPECT_EQ(trace.Lines().filter(QStringLiteral("FillDirList")).size(), phases.size()) << "nothing while tracing is off";
}
