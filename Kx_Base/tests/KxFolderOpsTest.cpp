// Folders, drives and temporary folders of KxFileAPI on trees built in a QTemporaryDir: environment
// references, folder creation, write tests without probe files, tree copies, counts, lists and deletions
// that never follow symbolic links (loops included), and the bounded search for a temporary folder.
// Questions are answered by a ModalDriver; a box that no test expects fails the test.

#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "files/KxFullName.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"
#include "utilities/KxArrays.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Creates the missing parent folders first, so a test can name a file at any depth. An existing
// file is truncated. The ASSERT ends only this helper, not the test that called it; the failure is
// still recorded. The content is on disk when the helper returns, because the QFile closes itself
// as it goes out of scope.
void WriteFileFolderOps(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// An unreadable file gives "<missing>" and not an empty array, so a comparison can tell a lost
// file from an empty one and the failure message shows which it was.
QByteArray ReadAllFolderOps(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The target text is stored in the link exactly as given: a relative target is resolved from the
// link's own folder, and a trailing slash stays part of the text. LinkText relies on both.
void Link(const QString& target, const QString& link)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0)
        << link.toStdString();
}

QByteArray LinkText(const QString& link)
{
    QByteArray buffer(4096, '\0');
    // readlink writes no terminating zero, so the returned length alone marks the end of the text;
    // on failure it is -1, which becomes "<no link>" below.
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), buffer.data(), size_t(buffer.size()));
    return length < 0 ? QByteArray("<no link>") : buffer.left(length);
}

// lstat describes the link itself and not its target, so the answer is true even for a link whose
// target is gone. QFileInfo::exists would follow the link and report it as missing.
bool IsLink(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Each test gets its own folder tree, application and message box driver. Members are destroyed in
// reverse order of declaration, so modal and mainWindow go before app, and temp goes last; keep
// that order when adding members.
class KxFolderOpsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs with a root that
        // does not exist.
        ASSERT_TRUE(temp.isValid());
        // root, program and the folders built by the helpers end in a slash, so names are appended
        // to them directly.
        root = temp.path() + QLatin1Char('/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // DeleteTheFolderLeavesTheCurrentFolder moves the process into the temporary tree, so the
        // starting folder is kept and TearDown goes back to it before temp removes that tree.
        startDir = QDir::currentPath();
        program = root + "prog/";
        // The USR entry names the user folder that GetDefaultDir later returns as root + "usr/".
        // The file has to be written before SetExeFolder is given its folder.
        WriteFileFolderOps(program + "VALMOR.INI", "USR=" + (root + "usr").toUtf8() + "\r\n");
        app.GetFolders()->SetExeFolder(program);
        // One variable holds a full path and the other a bare letter, so references can be tried
        // both as the start of a path and in the middle of a plain name.
        qputenv("KXTEST_A", (root + "a").toUtf8());
        qputenv("KXTEST_B", "Z");
    }
    void TearDown() override
    {
        QDir::setCurrent(startDir);
        qunsetenv("KXTEST_A");
        qunsetenv("KXTEST_B");
        // The counterpart to failing on an unexpected box: a scripted box that never appeared
        // fails the test too, and its text is printed.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    /// The tree of most tests: 2 subfolders, 5 files of 3 + 5 + 7 + 11 + 13 = 39 bytes, one read-only.
    QString MakeTree(const QString& name)
    {
        // The name comes without a slash and the result ends in one. Nothing is cleared first, so
        // a test that needs two trees gives them different names.
        const QString top = root + name + u'/';
        WriteFileFolderOps(top + "one.txt", "111");
        WriteFileFolderOps(top + "two.txt", "22222");
        WriteFileFolderOps(top + "sub1/three.txt", "3333333");
        WriteFileFolderOps(top + "sub2/four.txt", "44444444444");
        WriteFileFolderOps(top + "sub2/five", "5555555555555");
        // The owner loses write permission on the 5-byte file. Deleting it still works at system
        // level, because that depends on the permissions of the folder; only the code under test
        // treats it as special.
        QFile::setPermissions(top + "two.txt", QFile::ReadOwner | QFile::ReadGroup);
        return top;
    }
    /// A folder outside the tree that a link in the tree leads to, and a link back up the tree.
    QString AddLinks(const QString& top)
    {
        const QString outside = root + "outside/";
        WriteFileFolderOps(outside + "precious.txt", "keep me");
        // Both links sit in sub1. "out" holds an absolute path to a folder with a 7-byte file;
        // "loop" holds "..", which from sub1 means top itself, so a walk that followed it would
        // enter the same tree again and again.
        Link(outside, top + "sub1/out");
        Link(QStringLiteral(".."), top + "sub1/loop");
        return outside;
    }

    QTemporaryDir temp;  // outlives the application, which saves its settings when destroyed
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    QString root;
    QString program;
    QString startDir;
};
} // namespace

// ---- Tests and names ------------------------------------------------------------------------------

TEST_F(KxFolderOpsTest, FolderByEnvironment)
{
    // A result that contains a separator but is not absolute is completed with the current folder,
    // so the expected text has to be built from it at run time.
    const QString cwd = QDir::currentPath();
    struct Case
    {
        QString path;
        QString expected;
    };
    // In "$NOPE$KXTEST_B$" the name NOPE is unknown, so "$NOPE" stays as text; the next "$" then
    // opens KXTEST_B, which gives "Z", and the result is "$NOPEZ". Trailing separators are dropped
    // except for "/" itself, where nothing would be left.
    const Case cases[] = {
        {"$KXTEST_A$/x/y", root + "a/x/y"},
        {"$KXTEST_A$\\x\\", root + "a/x"},            // Windows-form text, trailing separator dropped
        {"$KXTEST_A", root + "a"},                   // a name up to the end
        {"a$KXTEST_B$b", "aZb"},                     // no separator: no full path
        {"$NOPE$KXTEST_B$", "$NOPEZ"},               // the closing "$" of an unknown name opens the next
        {"$KXTEST_NOPE$/x", cwd + "/$KXTEST_NOPE$/x"},  // unknown: stays, then a full path
        {"/data/./old/../new/", "/data/new"},
        {"$$", "$$"},
        {"/", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxFileAPI::FolderByEnvironment(c.path), c.expected) << c.path.toStdString();
}

TEST_F(KxFolderOpsTest, IsRemoteDir)
{
    struct Case
    {
        const char* path;
        int expected;
    };
    // Two leading separators, in either slash form, make a path remote. A single one, a drive
    // letter and an empty path do not.
    const Case cases[] = {{"//server/share", 1}, {"\\\\server\\share", 1}, {"/home/x", 0}, {"C:\\x", 0}, {"/", 0},
                          {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(KxFileAPI::IsRemoteDir(QString::fromLatin1(c.path)), c.expected) << c.path;
}

TEST_F(KxFolderOpsTest, CreateFolderMakesEveryLevel)
{
    // A plain file where a folder level would have to be: the later calls ask for folders below
    // it, which no file system can create.
    WriteFileFolderOps(root + "file.txt", "x");
    EXPECT_EQ(KxFileAPI::CreateFolder(root + "one/two/three", 1, KxFeedback::Default()), 1);
    EXPECT_TRUE(QFileInfo(root + "one/two/three").isDir());
    // CreateFolder and FindFolder resolve environment references themselves, so the path is
    // checked on disk by its expanded form, root + "a/b".
    EXPECT_EQ(KxFileAPI::CreateFolder("$KXTEST_A$/b/", 1, KxFeedback::Default()), 1);
    EXPECT_TRUE(QFileInfo(root + "a/b").isDir());
    EXPECT_EQ(KxFileAPI::FindFolder("$KXTEST_A$/b"), 1);
    EXPECT_EQ(KxFileAPI::FindFolder("$KXTEST_A$/c"), 0);

    // No box is scripted here, so a message in spite of the zero flag would fail the test.
    EXPECT_EQ(KxFileAPI::CreateFolder(root + "file.txt/sub", 0, KxFeedback::Default()),
              0) << "silent without the report flag";
    // Boxes are scripted before the call that raises them, as the call returns only after its box
    // has been answered.
    modal.onBoxContaining(QStringLiteral("kann nicht angelegt werden (namensgleiche Datei"), 1);
    EXPECT_EQ(KxFileAPI::CreateFolder(root + "file.txt/sub/deeper", 1, KxFeedback::Default()), 0);
    ASSERT_EQ(modal.boxes().size(), 1);
    // The message names the first level that could not be made, "file.txt/", and not the full path
    // "file.txt/sub/deeper" that was asked for.
    EXPECT_EQ(modal.boxes().at(0).text,
              QStringLiteral("Das Verzeichnis %1 kann nicht angelegt werden (namensgleiche Datei, Laufwerk "
                             "schreibgeschützt, Zugriffsrechte?)")
                  .arg(root + "file.txt/"));
    EXPECT_EQ(modal.boxes().at(0).helpId, 1220u);
    EXPECT_EQ(modal.boxes().at(0).picture, 1095u);

    modal.onBoxContaining(QStringLiteral("nicht zugänglich"), 1);
    // For an unreachable share the message names the share, "//nohost/noshare/", and not the
    // folder below it, and its wording differs from that for a blocked level.
    EXPECT_EQ(KxFileAPI::CreateFolder(QStringLiteral("//nohost/noshare/x"), 1, KxFeedback::Default()), 0);
    // boxes() keeps every box since the start of the test, so the second message is at index 1.
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(modal.boxes().at(1).text, QStringLiteral("Das neue Verzeichnis kann nicht angelegt werden, da das "
                                                       "Laufwerk //nohost/noshare/ nicht zugänglich ist"));
}

TEST_F(KxFolderOpsTest, IsReadOnlyDirWritesNoProbeFile)
{
    // A user file that happens to bear the name of the old probe stays as it is.
    const QString folder = root + "work/";
    WriteFileFolderOps(folder + "~VoveVev.TXT", "user data");
    WriteFileFolderOps(root + "plain.txt", "x");
    EXPECT_EQ(KxFileAPI::IsReadOnlyDir(folder), 0);
    EXPECT_EQ(ReadAllFolderOps(folder + "~VoveVev.TXT"), QByteArray("user data"));
    // Still one entry, counting hidden ones: the check has left nothing behind in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
    // A path that is missing or is not a folder counts as read-only, so a caller that gets 0 knows
    // that the folder exists.
    EXPECT_EQ(KxFileAPI::IsReadOnlyDir(root + "missing"), 1);
    EXPECT_EQ(KxFileAPI::IsReadOnlyDir(root + "plain.txt"), 1);
    if (::geteuid() != 0) {  // root writes into any folder
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(KxFileAPI::IsReadOnlyDir(folder), 1);
        // The write permission has to come back, or the file inside could not be removed when the
        // temporary tree is cleaned up.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// ---- Temporary folders ----------------------------------------------------------------------------

TEST_F(KxFolderOpsTest, CreateTempDirTakesTheNextFreeName)
{
    const QString usr = root + "usr/";
    EXPECT_EQ(KxFileAPI::GetDefaultDir(), usr);
    EXPECT_EQ(KxFileAPI::CreateTempDir(), usr + "$tmp0/");
    // The folder from the first call still exists, so the number moves on from 0 to 1.
    EXPECT_EQ(KxFileAPI::CreateTempDir(), usr + "$tmp1/");
    // A plain file takes up a name as well: $tmp2 is skipped, the next call gives $tmp3, and the
    // file keeps its content.
    WriteFileFolderOps(usr + "$tmp2", "a file of that name");
    EXPECT_EQ(KxFileAPI::CreateTempDir(), usr + "$tmp3/");
    EXPECT_TRUE(QFileInfo(usr + "$tmp3").isDir());
    EXPECT_EQ(ReadAllFolderOps(usr + "$tmp2"), QByteArray("a file of that name"));
}

TEST_F(KxFolderOpsTest, CreateTempDirGivesUpWhereNothingCanBeMade)
{
    // A user folder below a file: no folder can ever be made there; the search ends empty.
    WriteFileFolderOps(root + "blocker", "x");
    // Replaces the file written by SetUp; the second SetExeFolder call below makes the application
    // take up the new user folder.
    WriteFileFolderOps(program + "VALMOR.INI", "USR=" + (root + "blocker/usr").toUtf8() + "\r\n");
    // Scripted ahead of both calls below, so it answers the message whichever of them raises it.
    modal.onBoxContaining(QStringLiteral("kann nicht angelegt werden"), 1);
    app.GetFolders()->SetExeFolder(program);
    EXPECT_EQ(KxFileAPI::CreateTempDir(), QString());
}

// ---- Counting and listing -------------------------------------------------------------------------

TEST_F(KxFolderOpsTest, CountFilesInDirAddsToTheCounters)
{
    const QString top = MakeTree("tree");
    // Starting at 1 shows that the function adds to what it finds: 1 + 2 subfolders = 3, 1 + 5
    // files = 6, and 1 + 1 read-only file = 2. Slot 2 gets nothing from this tree and stays 1. The
    // bytes become 1 + 39 = 40.
    uint32_t counts[4] = {1, 1, 1, 1};  // nothing is reset
    double bytes = 1.0;
    KxFileAPI::CountFilesInDir(top, counts, &bytes);
    EXPECT_EQ(counts[0], 3u);
    EXPECT_EQ(counts[1], 6u);
    EXPECT_EQ(counts[2], 1u);
    EXPECT_EQ(counts[3], 2u);
    EXPECT_DOUBLE_EQ(bytes, 40.0);
}

TEST_F(KxFolderOpsTest, CountAndListDoNotFollowLinks)
{
    const QString top = MakeTree("tree");
    AddLinks(top);
    uint32_t counts[4] = {0, 0, 0, 0};
    double bytes = 0.0;
    KxFileAPI::CountFilesInDir(top, counts, &bytes);
    // Both links lead to folders, yet the folder count stays at 2; they raise the file count from
    // 5 to 7 and add no bytes. The 7 bytes in outside do not show up either.
    EXPECT_EQ(counts[0], 2u);
    EXPECT_EQ(counts[1], 7u) << "the two links count as files";
    EXPECT_DOUBLE_EQ(bytes, 39.0);

    KxStringArray list;
    // An entry put in beforehand shows that the list is extended and not cleared.
    list.Add(QStringLiteral("before"));
    KxFileAPI::ListItemsInDir(top, list);
    QStringList got;
    for (int64_t i = 0; i < list.GetCount(); ++i)
        got << list.GetAt(i);
    // Files and folders are sorted together by name, and each folder comes directly before its own
    // content, without a trailing slash. The links are listed like files and nothing below them
    // appears.
    const QStringList expected = {"before",
                                  top + "one.txt",
                                  top + "sub1",
                                  top + "sub1/loop",
                                  top + "sub1/out",
                                  top + "sub1/three.txt",
                                  top + "sub2",
                                  top + "sub2/five",
                                  top + "sub2/four.txt",
                                  top + "two.txt"};
    EXPECT_EQ(got, expected);
}

// ---- Deleting -------------------------------------------------------------------------------------

TEST_F(KxFolderOpsTest, DeleteTheFolderAsksAboutContentsAndReadOnlyFiles)
{
    const QString top = MakeTree("tree");
    modal.onBoxContaining(QStringLiteral("Das zu löschende Verzeichnis hat folgenden Inhalt"), 1);
    modal.onBoxContaining(QStringLiteral("schreibgeschützte Dateien. Sind Sie sicher"), 1);
    int counter = 0;
    // The second argument turns the questions on: with 0, as in later tests, the same tree with
    // its read-only file goes without a box.
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(top, 1, 1, 0, nullptr, 0, &counter, 1, KxFeedback::Default()), 1);
    EXPECT_FALSE(QFileInfo::exists(top));
    ASSERT_EQ(modal.boxes().size(), 2);
    // The figures are those of MakeTree, with the size formatted by the function under test's own
    // class so that the test does not depend on the number format.
    EXPECT_EQ(modal.boxes().at(0).text, QStringLiteral("Das zu löschende Verzeichnis hat folgenden Inhalt:\n\n"
                                                       "2 Unterverzeichnisse\n5 Dateien insgesamt (%1)\n"
                                                       "davon 0 Systemdateien und\n1 schreibgeschützte Dateien.\n\n"
                                                       "Soll alles kommentarlos gelöscht werden?")
                                            .arg(KxFileAPI::FormatSize(39.0)));
    EXPECT_EQ(modal.boxes().at(0).labels, (QStringList{"&Ja", "In den &Papierkorb", "&Abbrechen"}));
    EXPECT_EQ(modal.boxes().at(1).text, QStringLiteral("In dem zu löschenden Verzeichnis sind 1 schreibgeschützte "
                                                       "Dateien. Sind Sie sicher, dass Sie diese Dateien löschen "
                                                       "wollen?"));
    EXPECT_EQ(modal.boxes().at(1).flags, 10u);
    EXPECT_EQ(modal.boxes().at(1).picture, 1090u);
}

TEST_F(KxFolderOpsTest, DeleteTheFolderCancelledDeletesNothing)
{
    const QString top = MakeTree("tree");
    modal.onBoxContaining(QStringLiteral("folgenden Inhalt"), 1);
    // The first question is accepted and the second refused, which proves that the read-only
    // question comes before any file is deleted.
    modal.onBoxContaining(QStringLiteral("schreibgeschützte Dateien"), -2);
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(top, 1, 1, 0, nullptr, 0, nullptr, 1, KxFeedback::Default()), 0);
    // Now the first question is refused. The read-only question is not scripted again, so it must
    // not come up after that.
    modal.onBoxContaining(QStringLiteral("folgenden Inhalt"), -3);
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(top, 1, 1, 0, nullptr, 0, nullptr, 1, KxFeedback::Default()), 0);
    // Checked once after both calls: the file in the last subfolder is still complete.
    EXPECT_EQ(ReadAllFolderOps(top + "sub2/five"), QByteArray("5555555555555"));
}

TEST_F(KxFolderOpsTest, DeleteTheFolderRemoveFlag)
{
    // With the flag the folders go and each is counted (the files too, through DeleteTheFile, only
    // with a progress dialog); without it the folders stay, empty.
    const QString kept = MakeTree("kept");
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(kept, 0, 0, 0, nullptr, 0, nullptr, 0, KxFeedback::Default()), 1);
    EXPECT_TRUE(QFileInfo(kept + "sub1").isDir());
    EXPECT_TRUE(QFileInfo(kept + "sub2").isDir());
    // The filter includes hidden files but no folders, so sub1 and sub2 do not disturb the count.
    EXPECT_EQ(QDir(kept).entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_EQ(QDir(kept + "sub2").entryList(QDir::Files | QDir::Hidden).size(), 0);

    const QString gone = MakeTree("gone");
    int counter = 0;
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(gone, 0, 0, 0, nullptr, 0, &counter, 1, KxFeedback::Default()), 1);
    EXPECT_FALSE(QFileInfo::exists(gone));
    // Three folders: sub1, sub2 and the tree itself. The five files add nothing because no
    // progress object was passed.
    EXPECT_EQ(counter, 3);
}

TEST_F(KxFolderOpsTest, DeleteTheFolderNeverDeletesARootOrAMissingFolder)
{
    // The questions are switched off, so no box stands between this call and the real root folder;
    // the refusal has to come from the function itself. The cases below return 0 just as silently.
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(QStringLiteral("/"), 0, 1, 0, nullptr, 0, nullptr, 1, KxFeedback::Default()),
              0);
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(QString(), 0, 1, 0, nullptr, 0, nullptr, 1, KxFeedback::Default()), 0);
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(root + "missing", 0, 1, 0, nullptr, 0, nullptr, 1, KxFeedback::Default()), 0);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxFolderOpsTest, DeleteTheFolderDeletesLinksNotWhatTheyLeadTo)
{
    const QString top = MakeTree("tree");
    const QString outside = AddLinks(top);
    int counter = 0;
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(top, 0, 1, 0, nullptr, 0, &counter, 1, KxFeedback::Default()), 1);
    EXPECT_FALSE(QFileInfo::exists(top));
    EXPECT_EQ(ReadAllFolderOps(outside + "precious.txt"), QByteArray("keep me"));

    // A linked folder given itself: the link goes, the folder it leads to stays whole.
    Link(outside, root + "linked");
    // The path has no trailing slash on purpose: with one, the system would resolve the link and
    // the path would mean the folder behind it.
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(root + "linked", 0, 1, 0, nullptr, 0, nullptr, 1, KxFeedback::Default()), 1);
    EXPECT_FALSE(IsLink(root + "linked"));
    EXPECT_EQ(ReadAllFolderOps(outside + "precious.txt"), QByteArray("keep me"));
}

TEST_F(KxFolderOpsTest, DeleteTheFolderLeavesTheCurrentFolder)
{
    const QString top = MakeTree("tree");
    KxFolders* folders = app.GetFolders();
    // Fatal on failure, because without the change of folder the rest would pass or fail for
    // unrelated reasons.
    ASSERT_EQ(folders->SetCurrentDir(top + "sub2", 1), 1);
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(top + "sub2", 0, 1, 0, nullptr, 0, nullptr, 1, KxFeedback::Default()), 1);
    // Both the application's idea of the current folder and that of the process must move up to
    // the parent. QDir::currentPath gives no trailing slash, so one is added for the comparison.
    EXPECT_EQ(folders->GetCurrentDir(1, 1), top);
    EXPECT_EQ(QDir::currentPath() + "/", top);
}

TEST_F(KxFolderOpsTest, DeleteTheFolderReportsAFailure)
{
    // The user cancels in the progress dialog after the second file: the tree is not deleted.
    class CancelAfterTwo : public KxFileProgress
    {
    public:
        // The first call returns 1 and the deletion goes on; the second returns 0 and stops it.
        // The file that was just deleted is already counted by then, so the counter ends at 2.
        int ShowProcess(double) override { return ++calls < 2 ? 1 : 0; }
        int calls = 0;
    } progress;
    const QString top = MakeTree("tree");
    modal.onBoxContaining(QStringLiteral("konnte nicht gelöscht werden (Verzeichnis auf CD"), 1);
    int counter = 0;
    // The 5 is the number of files in the tree, passed along with the progress object.
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(top, 0, 1, 0, &progress, 5, &counter, 1, KxFeedback::Default()), 0);
    EXPECT_EQ(counter, 2);
    EXPECT_TRUE(QFileInfo(top).isDir());
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes().at(0).text,
              QStringLiteral("Das Verzeichnis %1 konnte nicht gelöscht werden (Verzeichnis auf CD oder "
                             "schreibgeschützt; besteht ein Fremdzugriff auf Dateien darin?).")
                  .arg(top));
}

// ---- Copying --------------------------------------------------------------------------------------

namespace
{
// Builds the source pattern for all files and the mask for the target. The source must end in a
// slash. The mask carries the target folder as well as the naming rule: "*.*" keeps names, "*.bak"
// replaces the extension.
KxFullName CopySpec(const QString& source, const QString& targetMask)
{
    KxFullName spec(source + QStringLiteral("*.*"));
    spec.SetCopyMask(targetMask);
    return spec;
}
} // namespace

TEST_F(KxFolderOpsTest, CopyTheFolderCopiesTheTreeAndLinksAsLinks)
{
    const QString top = MakeTree("src");
    AddLinks(top);
    const QString target = root + "dst/";
    KxFullName spec = CopySpec(top, target + "*.*");
    int replace = 1;
    // 7 is 5 files plus 2 links; folders are not counted. The question flag is set, but the target
    // does not exist yet, so no box appears.
    EXPECT_EQ(KxFileAPI::CopyTheFolder(spec, QString(), target, 0, &replace, 0, nullptr, nullptr,
                                       KxFeedback::Default()), 7);
    EXPECT_EQ(ReadAllFolderOps(target + "one.txt"), QByteArray("111"));
    EXPECT_EQ(ReadAllFolderOps(target + "sub2/five"), QByteArray("5555555555555"));
    EXPECT_EQ(ReadAllFolderOps(target + "sub1/three.txt"), QByteArray("3333333"));
    // The text of the link is copied unchanged, so in the copy ".." leads to dst and no longer to
    // src.
    EXPECT_EQ(LinkText(target + "sub1/loop"), QByteArray(".."));
    EXPECT_EQ(LinkText(target + "sub1/out"), (root + "outside/").toUtf8());
    EXPECT_TRUE(QFileInfo::exists(top + "one.txt")) << "a copy keeps its source";
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxFolderOpsTest, CopyTheFolderMoveRemovesTheEmptiedSource)
{
    const QString top = MakeTree("src");
    AddLinks(top);
    const QString target = root + "dst/";
    KxFullName spec = CopySpec(top, target + "*.bak");
    int replace = 0;
    // Moves, as the fourth argument is 1. The third is empty here, so the target folder comes from
    // the mask in spec alone.
    EXPECT_EQ(KxFileAPI::CopyTheFolder(spec, QString(), QString(), 1, &replace, 0, nullptr, nullptr,
                                       KxFeedback::Default()), 7);
    EXPECT_FALSE(QFileInfo::exists(top));
    EXPECT_EQ(ReadAllFolderOps(target + "one.bak"), QByteArray("111"));
    EXPECT_EQ(ReadAllFolderOps(target + "sub2/four.bak"), QByteArray("44444444444"));
    // The mask applies to links too, and a name without an extension gets one: "loop" becomes
    // "loop.bak". Folder names such as sub1 stay as they are.
    EXPECT_TRUE(IsLink(target + "sub1/loop.bak"));
    EXPECT_EQ(ReadAllFolderOps(root + "outside/precious.txt"), QByteArray("keep me"));
}

TEST_F(KxFolderOpsTest, CopyTheFolderAsksOnceBeforeFillingAnExistingTarget)
{
    const QString top = MakeTree("src");
    const QString target = root + "dst/";
    WriteFileFolderOps(target + "one.txt", "old");
    // The subfolders exist as well, so a question asked per folder would bring up boxes that no
    // script answers.
    QDir().mkpath(target + "sub1");
    QDir().mkpath(target + "sub2");
    modal.onBoxContaining(QStringLiteral("existiert bereits"), -2);  // "&Alle ersetzen"
    KxFullName spec = CopySpec(top, target + "*.*");
    int replace = 1;
    EXPECT_EQ(KxFileAPI::CopyTheFolder(spec, QString(), target, 0, &replace, 0, nullptr, nullptr,
                                       KxFeedback::Default()), 5);
    // The answer to replace everything clears the caller's flag, which keeps the subfolders from
    // asking again.
    EXPECT_EQ(replace, 0);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes().at(0).text,
              QStringLiteral("Das Verzeichnis %1 existiert bereits.\n\nSollen die Dateien im vorhandenen Verzeichnis "
                             "durch gleichnamige Dateien des Quellverzeichnisses ersetzt werden?")
                  .arg(target));
    EXPECT_EQ(ReadAllFolderOps(target + "one.txt"), QByteArray("111"));

    struct Case
    {
        std::int64_t answer;
        int expected;
    };
    // The result 0 means that nothing was copied but the run was not broken off; -1 means that it
    // was aborted.
    for (const Case c : {Case{-3, 0}, Case{-4, -1}, Case{2, -1}}) {
        // The flag has to be set again each round: after the first copy it is 0, and then no
        // question would come and the script would stay unused.
        replace = 1;
        modal.onBoxContaining(QStringLiteral("existiert bereits"), c.answer);
        EXPECT_EQ(KxFileAPI::CopyTheFolder(spec, QString(), target, 0, &replace, 0, nullptr, nullptr,
                                           KxFeedback::Default()), c.expected)
            << c.answer;
    }
}

TEST_F(KxFolderOpsTest, CopyTheFolderIntoItsOwnSubfolderSkipsIt)
{
    const QString top = MakeTree("src");
    // The target lies inside the source, so the walk through src meets the folder it is filling.
    // Copying that too would nest inner in inner without end.
    const QString target = top + "inner/";
    modal.onBoxContaining(QStringLiteral("ist dem Startverzeichnis"), 1);  // "&Fortsetzen"
    KxFullName spec = CopySpec(top, target + "*.*");
    int replace = 0;
    // Only the 5 files of MakeTree are copied; inner itself is left out, as the check for
    // inner/inner below confirms.
    EXPECT_EQ(KxFileAPI::CopyTheFolder(spec, QString(), target, 0, &replace, 0, nullptr, nullptr,
                                       KxFeedback::Default()), 5);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes().at(0).text.startsWith(
        QStringLiteral("Ihr Zielverzeichnis %1 ist dem Startverzeichnis %2 untergeordnet").arg(target, top + "inner")));
    EXPECT_FALSE(QFileInfo::exists(target + "inner"));
    EXPECT_EQ(ReadAllFolderOps(target + "sub1/three.txt"), QByteArray("3333333"));

    modal.onBoxContaining(QStringLiteral("ist dem Startverzeichnis"), -2);  // "&Abbrechen"
    // The target now exists with all its files, but replace is 0, so the only question is the one
    // about the subfolder.
    EXPECT_EQ(KxFileAPI::CopyTheFolder(spec, QString(), target, 0, &replace, 0, nullptr, nullptr,
                                       KxFeedback::Default()), -1);
}

TEST_F(KxFolderOpsTest, CopyTheFolderAsksOncePerFolderAfterAFailedFile)
{
    // Folders in the target that bear the names of source files: those files cannot be copied.
    const QString top = MakeTree("src");
    const QString target = root + "dst/";
    // Two blocked names in the top folder and one in sub2; sub1 has none. That leaves three.txt
    // and four.txt, hence the result 2.
    QDir().mkpath(target + "one.txt");
    QDir().mkpath(target + "two.txt");
    QDir().mkpath(target + "sub2/five");
    // Each file's copy reports that its target could not be replaced; the question comes once per folder.
    modal.onBoxContaining(QStringLiteral("konnte nicht gelöscht werden"), 1, 4);
    modal.onBoxContaining(QStringLiteral("konnte nicht kopiert werden"), 1, 2);  // "&Fortfahren"
    KxFullName spec = CopySpec(top, target + "*.*");
    int replace = 0;
    EXPECT_EQ(KxFileAPI::CopyTheFolder(spec, QString(), target, 0, &replace, 0, nullptr, nullptr,
                                       KxFeedback::Default()), 2);
    QStringList questions;
    for (const auto& box : modal.boxes())
        if (box.text.contains(QStringLiteral("konnte nicht kopiert werden")))
            questions << box.text;
    const QString question = QStringLiteral("Die Datei %1 konnte nicht kopiert werden. Wollen Sie mit den restlichen "
                                            "Dateien fortfahren?");
    // two.txt fails without a question of its own, because one.txt has already asked for that
    // folder; sub2 asks afresh. five fails before four.txt is reached, and four.txt is still
    // copied.
    EXPECT_EQ(questions, (QStringList{question.arg(top + "one.txt"), question.arg(top + "sub2/five")}));
    EXPECT_EQ(ReadAllFolderOps(target + "sub1/three.txt"), QByteArray("3333333"));
    EXPECT_EQ(ReadAllFolderOps(target + "sub2/four.txt"), QByteArray("44444444444"));

    // The second run stops at one.txt. Its failed replacement uses the fourth of the boxes
    // scripted above, after three in the first run.
    modal.onBoxContaining(QStringLiteral("konnte nicht kopiert werden"), -2);  // "&Abbrechen"
    EXPECT_EQ(KxFileAPI::CopyTheFolder(spec, QString(), target, 0, &replace, 0, nullptr, nullptr,
                                       KxFeedback::Default()), -1);
}

// ---- Drives ---------------------------------------------------------------------------------------

TEST_F(KxFolderOpsTest, SpaceOnPath)
{
    const double free = KxFileAPI::SpaceOnPath(root, 0);
    const double total = KxFileAPI::SpaceOnPath(root, 1);
    EXPECT_GT(free, 0.0);
    EXPECT_GE(total, free);
    // A missing folder gives 0 and not the space of the drive on which it would lie.
    EXPECT_EQ(KxFileAPI::SpaceOnPath(root + "missing/folder", 0), 0.0);
}

TEST_F(KxFolderOpsTest, GetAllDrivesListsRealMountsAndTheProgramDrive)
{
    const QStringList drives = KxFileAPI::GetAllDrives(1);
    // The drive of the running program must be listed whatever kind of mount it is on, so the test
    // asks RootOf for its name instead of assuming "/".
    EXPECT_TRUE(drives.contains(KxFolders::RootOf(QCoreApplication::applicationDirPath())));
    for (const char* pseudo : {"/proc/", "/sys/", "/dev/pts/"})
        EXPECT_FALSE(drives.contains(QString::fromLatin1(pseudo))) << pseudo;
    // The trailing slash matters to the checks above: the pseudo mounts are compared in the same
    // form, and without it their absence would prove nothing.
    for (const QString& drive : drives)
        EXPECT_TRUE(drive.endsWith(u'/')) << drive.toStdString();
}
