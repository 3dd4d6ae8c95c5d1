// The directory pane model over a folder tree made by the test (tests/data/dirspace/tree.txt), over archives
// (sample.zip, sample.7z) and over the namespace above the file system. The expected orders and sums are
// those of an os.scandir reference (tests/data/dirspace/make_reference.py, written to reference.txt).

#include "dirview/KxDirSpace.h"
#include "KxTestEnv.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirFileOps.h"
#include "files/KxDirectory.h"
#include "files/KxFileAPI.h"
#include "files/KxZip.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>
#include <tuple>
#include <utime.h>

namespace
{
/// Builds the tree of tree.txt below root; false when an entry could not be made.
bool BuildTree(const QString& root)
{
    // A line holds the kind, the name and what the kind needs: "D name stamp" for a folder, "L
    // name target" for a link, and "kind name size stamp" for a file. Fields are split at blanks,
    // so names cannot contain any.
    QFile description(kxtest::DataPath(QStringLiteral("dirspace/tree.txt")));
    if (!description.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    // Links are collected and made after all other entries, so a link may stand before its target
    // in the description.
    std::vector<std::pair<QString, QString>> links;
    QTextStream in(&description);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString path = root + QLatin1Char('/') + fields[1];
        const QString kind = fields[0];
        if (kind == QLatin1String("L")) {
            links.emplace_back(path, fields[2]);
            continue;
        }
        // The stamp is the last field, which lets folders with three fields and files with four
        // share this line. Links never get here, as theirs is a target.
        const long long stamp = fields.last().toLongLong();
        if (kind == QLatin1String("D")) {
            if (!QDir().mkdir(path)) return false;
        } else {
            QFile file(path);
            // The content is just the letter x repeated; a size of 0 makes an empty file, since
            // writing 0 bytes returns 0 as well.
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(fields[2].toInt(), 'x')) != fields[2].toInt())
                return false;
            // Closing writes out the buffer. If that happened after utime, the write would replace
            // the stamp with the current time.
            file.close();
            if (kind == QLatin1String("X")) ::chmod(path.toLocal8Bit().constData(), 0755);
        }
        // Access and modification time get the same stamp. A folder is stamped as soon as it is
        // made, so an entry made in it later renews its modification time.
        utimbuf times{time_t(stamp), time_t(stamp)};
        if (::utime(path.toLocal8Bit().constData(), &times) != 0) return false;
    }
    // QFile::link stores the target as it is written, so a relative one counts from the link's own
    // folder. It fails when the name is already taken.
    for (const auto& [path, target] : links)
        if (!QFile::link(target, path)) return false;
    return true;
}

/// The lines of reference.txt by their first words ("sort 0 1", "sums 0").
std::map<QString, QString> Reference()
{
    // A file that cannot be opened gives an empty map. Look keys up with care: at() throws for a
    // key that is not there.
    std::map<QString, QString> lines;
    QFile file(kxtest::DataPath(QStringLiteral("dirspace/reference.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char(' '));
        if (fields.size() < 3) continue;
        // "sort 0 1 ..." has a key of three words, other lines one of two. "sums 0 dirs=..." is
        // thus stored under "sums 0", with the rest of the line as its value.
        const int keyWords = fields[0] == QLatin1String("sort") ? 3 : 2;
        lines[fields.mid(0, keyWords).join(QLatin1Char(' '))] = fields.mid(keyWords).join(QLatin1Char(' '));
    }
    return lines;
}

// Joins the names with "|", the form in which the reference lists an order, so both can be
// compared as plain strings.
QString Rows(const KxDirSpace& pane)
{
    QStringList names;
    for (const tagITEMINFO* item : pane.GetDirCore()->GetRows())
        names << item->DispName;
    return names.join(QLatin1Char('|'));
}

// The comparison minds case, which the tests with readme and README or a.txt and A.TXT rely on. A
// name not listed gives nullptr.
const tagITEMINFO* Row(const KxDirSpace& pane, const QString& name)
{
    for (const tagITEMINFO* item : pane.GetDirCore()->GetRows())
        if (item->DispName == name) return item;
    return nullptr;
}

// The index -1 stands for the current row, so this tells which row a listing or a step up has
// selected.
QString Focused(const KxDirSpace& pane)
{
    return pane.GetDirCore()->GetItemName(-1, 0);
}

// Builds the described tree anew for each test, below a temporary folder that is deleted with the
// fixture.
class KxDirSpaceTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        m_Root = m_Dir.path() + QStringLiteral("/tree");
        ASSERT_TRUE(QDir().mkdir(m_Root));
        ASSERT_TRUE(BuildTree(m_Root));
    }
    // Gives the folder with a slash at the end, as GetFolderName reports it, so it serves both for
    // comparing and as a prefix for names.
    QString Root() const { return m_Root + QLatin1Char('/'); }

    QTemporaryDir m_Dir;
    QString m_Root;
};
} // namespace

// Two styles times eight modes make sixteen listings, and each has its own line in the reference.
TEST_F(KxDirSpaceTree, SortsEveryModeLikeTheScandirReference)
{
    const std::map<QString, QString> reference = Reference();
    ASSERT_FALSE(reference.empty());
    for (int showAll : {0, 1}) {
        for (int mode : {1, -1, 2, -2, 3, -3, 4, -4}) {
            // A new pane for each case keeps an earlier order from influencing rows that compare
            // equal. The mode is set before SetFolder, so the first listing already uses it.
            KxDirSpace pane;
            pane.SetListStyle(showAll, 3, 0);
            pane.SetSortModus(mode);
            pane.SetFolder(Root());
            const QString key = QStringLiteral("sort %1 %2").arg(showAll).arg(mode);
            // Checked before at(), which would throw for a missing line instead of naming the key.
            ASSERT_EQ(reference.count(key), 1u) << key.toStdString();
            EXPECT_EQ(Rows(pane), reference.at(key)) << key.toStdString();
        }
    }
}

// Here one pane is sorted again and again without listing anew. The modes come in mixed order, so
// rows that compare equal must not keep the place the previous mode gave them.
TEST_F(KxDirSpaceTree, ResortingAShownListingGivesTheSameOrderAsListingWithTheMode)
{
    const std::map<QString, QString> reference = Reference();
    KxDirSpace pane;
    pane.SetFolder(Root());
    for (int mode : {3, -4, 2, -1, 4, 1}) {
        pane.SetSortModus(mode);
        // The pane keeps its default style, which leaves hidden entries out, hence the "sort 0"
        // lines.
        EXPECT_EQ(Rows(pane), reference.at(QStringLiteral("sort 0 %1").arg(mode))) << mode;
    }
}

TEST_F(KxDirSpaceTree, RowsCarryKindSizeAndTimeOfTheEntry)
{
    KxDirSpace pane;
    pane.SetFolder(Root());
    struct Case
    {
        const char* name;
        int type;
        double size;
        long long time;
    };
    // A time of 0 means that the time is not compared, as for "..". Links show the data of what
    // they point to: link_to_abc has the 10 bytes and the stamp of abc.txt, and linkdir has the
    // stamp of Alpha.
    const Case cases[] = {
        {"..", KX_ITEM_UPDIR, 0, 0},
        {"Alpha", KX_ITEM_FOLDER, 0, 1600000100},
        {"linkdir", KX_ITEM_FOLDERLINK, 0, 1600000100}, // a link to a folder lists as a folder shortcut
        {"abc.txt", KX_ITEM_FILE, 10, 1600001000},
        {"link_to_abc", KX_ITEM_FILE, 10, 1600001000},
        {"tool.exe", KX_ITEM_PROGRAM, 30, 1600005000},
        {"pack.zip", KX_ITEM_ARCHIVE, 40, 1600000500},
        {"icon.ico", KX_ITEM_ICONFILE, 3, 1600006000},
        {"twentycharsname1.dat", KX_ITEM_FILE, 25, 1600008000},
    };
    for (const Case& c : cases) {
        const tagITEMINFO* item = Row(pane, QString::fromLatin1(c.name));
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->Type, c.type) << c.name;
        EXPECT_EQ(item->Size, c.size) << c.name;
        if (c.time) {
            EXPECT_EQ(item->Time.ToUnixSeconds(), c.time) << c.name;
        }
        // The row leading up has no path below the tree, so its full name is left out of the
        // comparison.
        if (c.type != KX_ITEM_UPDIR) {
            EXPECT_EQ(item->FullName, Root() + QString::fromLatin1(c.name)) << c.name;
        }
    }
    // Without the style that shows all entries, a name starting with a dot is not listed.
    EXPECT_EQ(Row(pane, QStringLiteral(".hidden")), nullptr);
}

TEST_F(KxDirSpaceTree, SumsEqualTheReference)
{
    const std::map<QString, QString> reference = Reference();
    for (int showAll : {0, 1}) {
        KxDirSpace pane;
        pane.SetListStyle(showAll, 3, 0);
        pane.SetFolder(Root());
        // Builds the text in the form of the "sums" lines. The size is a double and is cast to a
        // whole number, because arg() could write a large double with an exponent.
        const QString expected = QStringLiteral("dirs=%1 files=%2 size=%3")
                                     .arg(pane.CountDirsInDir())
                                     .arg(pane.CountFilesInDir())
                                     .arg(qint64(pane.GetSizeOfDir()));
        EXPECT_EQ(expected, reference.at(QStringLiteral("sums %1").arg(showAll))) << showAll;
    }
}

TEST_F(KxDirSpaceTree, FilterHidesFilesButNoFolders)
{
    KxDirSpace pane;
    pane.SetFileFilter(QStringLiteral("*.txt"), 0);
    pane.SetFolder(Root());
    // The mask ignores case, as b.Txt and z.TXT show. Folders and the folder shortcut stay
    // whatever their name, so zeta.d is still there.
    EXPECT_EQ(Rows(pane), QStringLiteral("..|linkdir|Alpha|beta|zeta.d|abc.txt|abc1.txt|b.Txt|z.TXT"));
    pane.SetFilterActive(0);
    // Switching the filter off renews the listing by itself; no SetFolder is needed before
    // counting.
    EXPECT_EQ(pane.CountFilesInDir(), 12);
}

TEST_F(KxDirSpaceTree, MissingTailShowsTheDeepestExistingFolder)
{
    struct Case
    {
        QString path;
        QString shown;
    };
    // In the first case both missing levels are dropped and Alpha is shown. The last case is the
    // counterpart: an existing folder is taken as it is and just gets its slash.
    const Case cases[] = {
        {Root() + QStringLiteral("Alpha/Missing/Deeper"), Root() + QStringLiteral("Alpha/")},
        {Root() + QStringLiteral("Missing"), Root()},
        {Root() + QStringLiteral("abc.txt/inner"), Root()}, // a plain file is no folder
        {Root() + QStringLiteral("beta"), Root() + QStringLiteral("beta/")},
    };
    for (const Case& c : cases) {
        KxDirSpace pane;
        pane.SetFolder(c.path);
        EXPECT_EQ(pane.GetFolderName(0), c.shown) << c.path.toStdString();
        EXPECT_EQ(pane.IsFileSystem(0), 1);
    }
}

// A path that does not start at the root of the file system, and one that names a network share,
// fall back to the same place as the empty path: the top of the namespace, which has no name and
// nothing above it.
TEST(KxDirSpace, InvalidOrRelativePathsShowTheDesktop)
{
    for (const char* path : {"", "relative/folder", "//server/share/dir/"}) {
        KxDirSpace pane;
        pane.SetFolder(QString::fromLatin1(path));
        EXPECT_TRUE(pane.GetIdl().IsNamespaceRoot()) << path;
        EXPECT_EQ(pane.CanGotoUpFolder(), 0) << path;
        EXPECT_EQ(pane.GetFolderName(0), QString()) << path;
    }
}

TEST(KxDirSpace, DesktopNamesItsFolderAsTheOptionsSay)
{
    KxDirSpace pane;
    pane.SetFolder(QString());
    EXPECT_EQ(pane.GetFolderName(0), QString());
    pane.SetListStyle(1, 1, 0);
    // With this style the Desktop has a name to display but still no path. The argument of
    // IsFileSystem and GetFolderName decides whether its folder on disk is taken into account.
    EXPECT_EQ(pane.GetFolderName(0), QStringLiteral("Desktop"));
    EXPECT_EQ(pane.IsFileSystem(1), 1);
    EXPECT_EQ(pane.IsFileSystem(0), 0);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QLatin1Char('/');
    // The order of these two checks matters: asking with 1 works out the path and keeps it, and
    // from then on asking with 0 returns the path instead of "Desktop".
    EXPECT_EQ(pane.GetFolderName(1), desktop);
    EXPECT_EQ(pane.GetFolderName(0), desktop); // stored from now on
}

TEST_F(KxDirSpaceTree, UpFolderSelectsTheFolderLeft)
{
    KxDirSpace pane;
    pane.SetFolder(Root() + QStringLiteral("Alpha"));
    // With 0 the folder just left becomes the current row; with 1, used below, the selection is
    // not carried over.
    EXPECT_EQ(pane.GotoUpFolder(0), 1);
    EXPECT_EQ(pane.GetFolderName(0), Root());
    EXPECT_EQ(Focused(pane), QStringLiteral("Alpha"));
    pane.SetFolder(Root() + QStringLiteral("beta"));
    pane.GotoUpFolder(1);
    EXPECT_EQ(Focused(pane), QStringLiteral("..")); // nothing to select: the first row
}

TEST(KxDirSpace, UpFromTheRootShowsTheComputerThenTheDesktop)
{
    KxDirSpace pane;
    pane.SetFolder(QStringLiteral("/"));
    EXPECT_EQ(pane.GetFolderName(0), QStringLiteral("/"));
    // The root of the file system is not the top: the computer level and the Desktop still lie
    // above it.
    ASSERT_EQ(pane.CanGotoUpFolder(), 1);
    pane.GotoUpFolder(0);
    EXPECT_TRUE(pane.GetIdl().IsComputer());
    EXPECT_EQ(pane.IsFileSystem(0), 0);
    // The rule that the folder left becomes the current row holds outside the file system too.
    EXPECT_EQ(Focused(pane), QStringLiteral("/"));
    const tagITEMINFO* root = Row(pane, QStringLiteral("/"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Type, KX_ITEM_DRIVE);
    EXPECT_EQ(pane.CanMakeSubDir(), 0);
    pane.GotoUpFolder(0);
    EXPECT_TRUE(pane.GetIdl().IsNamespaceRoot());
    EXPECT_EQ(pane.CanGotoUpFolder(), 0);
    // With nothing above the Desktop, its listing has no row that leads up.
    EXPECT_EQ(Row(pane, QStringLiteral("..")), nullptr);
    // The Desktop lists the computer folder, which leads back down.
    const tagITEMINFO* computer = Row(pane, QStringLiteral("Computer"));
    ASSERT_NE(computer, nullptr);
    pane.SetSubFolder(computer);
    EXPECT_TRUE(pane.GetIdl().IsComputer());
}

TEST_F(KxDirSpaceTree, HistoryKeepsOneEntryPerVisitAndGoesBack)
{
    KxDirSpace pane;
    // A pane that has shown nothing yet has no history, and going back is refused with 0.
    EXPECT_EQ(pane.GoBack(), 0);
    pane.SetFolder(Root());
    pane.SetFolder(Root());
    // Showing the same folder twice leaves one entry. The last entry is the folder shown now, so a
    // single one gives nothing to go back to.
    EXPECT_EQ(pane.GetHistory(), QStringList{Root()});
    EXPECT_EQ(pane.CanGoBack(), 0);
    EXPECT_EQ(pane.GoBack(), 0);
    EXPECT_EQ(pane.GetFolderName(0), Root());

    pane.SetFolder(Root() + QStringLiteral("Alpha"));
    pane.SetFolder(Root() + QStringLiteral("beta"));
    ASSERT_EQ(pane.CanGoBack(), 1);
    // The history is now Root, Alpha, beta. Going back drops beta and shows Alpha, and the return
    // itself adds no entry; a second step leaves Root alone.
    EXPECT_EQ(pane.GoBack(), 1);
    EXPECT_EQ(pane.GetFolderName(0), Root() + QStringLiteral("Alpha/"));
    EXPECT_EQ(pane.GetHistory(), (QStringList{Root(), Root() + QStringLiteral("Alpha/")}));
    pane.GoBack();
    EXPECT_EQ(pane.GetFolderName(0), Root());
    EXPECT_EQ(pane.CanGoBack(), 0);
}

TEST_F(KxDirSpaceTree, SumReportNamesOneFileCountsSeveralAndLeavesNone)
{
    KxDirSpace pane;
    pane.SetFolder(Root(), QStringLiteral("abc.txt"));
    KxDirCore* core = pane.GetDirCore();
    // A preset text shows that the report leaves its argument alone when no file is selected.
    QString text = QStringLiteral("unchanged");
    // The row leading up can be selected but counts for nothing, so the report returns 0.
    core->SelectItem(QStringLiteral(".."), 1, 0, 0);
    EXPECT_EQ(pane.GetSumReport(text), 0);
    EXPECT_EQ(text, QStringLiteral("unchanged"));

    core->SelectItem(QStringLiteral("abc.txt"), 1, 0, 0);
    EXPECT_EQ(pane.GetSumReport(text), 1);
    EXPECT_EQ(text, QStringLiteral("abc.txt"));

    // SetSelected takes a row number, which is found here as the distance of the item's pointer
    // from the first row. It adds to the selection, so abc.txt stays selected.
    for (const char* name : {"abc1.txt", "tool.exe", "Alpha"})
        core->SetSelected(
            int(std::find(core->GetRows().begin(), core->GetRows().end(), Row(pane, QString::fromLatin1(name))) -
                core->GetRows().begin()),
            1);
    double size = 0;
    // Four rows are selected but three are counted, as Alpha is a folder. The sizes are 10 for
    // abc.txt, 20 for abc1.txt and 30 for tool.exe, which makes 60.
    EXPECT_EQ(pane.GetSizeOfSel(size), 3);
    EXPECT_EQ(size, 60.0);
    EXPECT_EQ(pane.GetSumReport(text), 3);
    // The size goes through FormatSize here as well, so the check does not depend on how that
    // function writes numbers.
    EXPECT_EQ(text, QStringLiteral("3 Dateien (insgesamt %1) gewählt").arg(KxFileAPI::FormatSize(60.0)));
}

TEST_F(KxDirSpaceTree, MaskAsSelectionSelectsTheFirstFileItAccepts)
{
    KxDirSpace pane;
    // The second argument of SetFolder may be a mask instead of a name; here it leads to icon.ico.
    pane.SetFolder(Root(), QStringLiteral("*.ico"));
    EXPECT_EQ(Focused(pane), QStringLiteral("icon.ico"));
    EXPECT_EQ(pane.GetFileName(-1), QStringLiteral("icon.ico"));
    EXPECT_EQ(pane.GetFullName(-1), Root() + QStringLiteral("icon.ico"));
}

// The tree holds two files whose names differ in case alone, so it needs a file system that tells
// them apart. A search without regard to case would find the same row for both names.
TEST_F(KxDirSpaceTree, SelectionFollowsTheCaseOfTheName)
{
    for (const char* name : {"readme", "README"}) {
        KxDirSpace pane;
        pane.SetFolder(Root(), QString::fromLatin1(name));
        EXPECT_EQ(Focused(pane), QString::fromLatin1(name));
        // No name is passed, so the refresh itself has to remember the current row, with its exact
        // case.
        pane.Refresh(QString(), 0, 1);
        EXPECT_EQ(Focused(pane), QString::fromLatin1(name)) << "after the refresh";
    }
}

TEST_F(KxDirSpaceTree, FolderChangesAreReported)
{
    KxDirSpace pane;
    int changes = 0;
    pane.SetFolderChangedHandler([&] { ++changes; });
    pane.SetFolder(Root());
    pane.SetSubFolder(Row(pane, QStringLiteral("Alpha")));
    EXPECT_EQ(pane.GetFolderName(0), Root() + QStringLiteral("Alpha/"));
    pane.GotoUpFolder(0);
    // Three ways to change the folder, by path, by row and by going up, give one report each. A
    // second report for one change would break the count.
    EXPECT_EQ(changes, 3);
}

// ---- archives ---------------------------------------------------------------------------------------

namespace
{
// Writes each row as name:type:size with the type as its number, so "docs:-4:0" is the folder docs
// and "top.txt:0:11" a file of 11 bytes.
QString ArchiveRows(const KxDirSpace& pane)
{
    QStringList rows;
    for (const tagITEMINFO* item : pane.GetDirCore()->GetRows())
        rows << QStringLiteral("%1:%2:%3").arg(item->DispName).arg(item->Type).arg(qint64(item->Size));
    return rows.join(QLatin1Char(' '));
}
} // namespace

TEST(KxDirSpaceArchive, ListsEntriesAndInnerFoldersAsBsdtarReadsThem)
{
    // bsdtar -tvf of both archives: README.md beside the fixtures.
    struct Case
    {
        const char* archive;
        const char* inner;
        const char* rows;
    };
    // The top of sample.zip also holds entries whose stored paths lead out of it. They are listed
    // at the top under the path as stored, and no folder rows are made from its parts.
    const Case cases[] = {
        {"sample.zip", "", "..:-7:0 docs:-4:0 ../evil.txt:0:4 /abs.txt:0:3 out:0:0 top.txt:0:11"},
        {"sample.zip", "docs", "..:-7:0 sub:-4:0 readme.txt:0:6"},
        {"sample.zip", "docs/sub", "..:-7:0 deep.bin:0:300"},
        {"sample.7z", "", "..:-7:0 docs:-4:0 top.txt:0:11"},
        {"sample.7z", "docs", "..:-7:0 sub:-4:0 readme.txt:0:6"},
        {"sample.7z", "docs/sub", "..:-7:0 deep.bin:0:300"},
    };
    for (const Case& c : cases) {
        const QString archive = kxtest::DataPath(QStringLiteral("dirspace/") + QString::fromLatin1(c.archive));
        QString path = archive;
        // A folder inside an archive is addressed as if the archive were a folder on disk: its
        // path, a slash and the inner path.
        if (*c.inner) path += QLatin1Char('/') + QString::fromLatin1(c.inner);
        KxDirSpace pane;
        pane.SetFolder(path);
        const std::string label = std::string(c.archive) + " " + c.inner;
        EXPECT_EQ(ArchiveRows(pane), QString::fromLatin1(c.rows)) << label;
        EXPECT_EQ(pane.GetFolderName(0), path + QLatin1Char('/')) << label;
        // A zip item is set while the pane is inside an archive, and no folder can be made there.
        ASSERT_NE(pane.GetZipItem(), nullptr) << label;
        EXPECT_EQ(pane.CanMakeSubDir(), 0) << label;
    }
}

TEST(KxDirSpaceArchive, OpensInnerFoldersAndGoesUpOutOfTheArchive)
{
    const QString archive = kxtest::DataPath(QStringLiteral("dirspace/sample.zip"));
    KxDirSpace pane;
    pane.SetFolder(archive);
    pane.SetSubFolder(Row(pane, QStringLiteral("docs")));
    EXPECT_EQ(pane.GetFolderName(0), archive + QStringLiteral("/docs/"));
    // Both kinds of refresh read the archive again and must return to docs instead of its top.
    for (int full : {1, 0}) {
        pane.Refresh(QString(), full, 1);
        EXPECT_EQ(pane.GetFolderName(0), archive + QStringLiteral("/docs/")) << "a refresh stays inside " << full;
        EXPECT_NE(Row(pane, QStringLiteral("readme.txt")), nullptr) << full;
    }
    pane.GotoUpFolder(0);
    EXPECT_EQ(pane.GetFolderName(0), archive + QLatin1Char('/'));
    EXPECT_EQ(Focused(pane), QStringLiteral("docs"));
    // From the top of the archive the next step up leaves it: the folder that holds the file is
    // shown and the archive is the current row.
    pane.GotoUpFolder(0);
    EXPECT_EQ(pane.GetZipItem(), nullptr);
    EXPECT_EQ(pane.GetFolderName(0), QFileInfo(archive).absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(Focused(pane), QStringLiteral("sample.zip"));
    EXPECT_EQ(pane.CanMakeSubDir(), 1);
}

TEST(KxDirSpaceArchive, NamesThatDifferInCaseOnlyAreListedAndOpenedApart)
{
    // oddities.zip (make_archives.py) holds a.txt and A.TXT, and the folders p/sub and P/sub with one file each.
    const QString archive = kxtest::DataPath(QStringLiteral("dirspace/oddities.zip"));
    KxDirSpace pane;
    pane.SetFolder(archive);
    KxSilentFeedback silent;
    KxDirFileOps ops(pane, silent);
    // Telling the two rows apart is not enough, so the content is read back: a lookup without
    // regard to case would give the same text for both names.
    for (const auto& [name, text] : {std::pair{"a.txt", "lower"}, std::pair{"A.TXT", "UPPER"}}) {
        const tagITEMINFO* row = Row(pane, QString::fromLatin1(name));
        ASSERT_NE(row, nullptr) << name;
        QString copy;
        ASSERT_EQ(ops.UnZipToTemp(row->FullName, copy), 1) << name;
        QFile opened(copy);
        ASSERT_TRUE(opened.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(opened.readAll(), QByteArray(text)) << name;
    }
    // The same rule holds for folders: p/sub and P/sub must not be merged, so each lists its own
    // file.
    for (const auto& [folder, rows] :
         {std::pair{"p/sub", "..:-7:0 one.txt:0:3"}, std::pair{"P/sub", "..:-7:0 two.txt:0:3"}}) {
        pane.SetFolder(archive + QLatin1Char('/') + QString::fromLatin1(folder));
        EXPECT_EQ(ArchiveRows(pane), QString::fromLatin1(rows)) << folder;
    }
    // Both files chosen for extraction are extracted, each with its own data.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    KxZip zip(archive);
    // The selection is a map keyed by the name in the archive, so both spellings can stand in it
    // side by side.
    const QMap<QString, int> selection{{QStringLiteral("a.txt"), 0}, {QStringLiteral("A.TXT"), 0}};
    ASSERT_EQ(zip.Extract(dir.path(), &selection, 1), 1) << zip.GetLastError().toStdString();
    for (const auto& [name, text] : {std::pair{"a.txt", "lower"}, std::pair{"A.TXT", "UPPER"}}) {
        QFile extracted(dir.path() + QLatin1Char('/') + QString::fromLatin1(name));
        ASSERT_TRUE(extracted.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(extracted.readAll(), QByteArray(text)) << name;
    }
}

TEST(KxDirSpaceArchive, TheOneItemOfAGzipOrBzip2FileIsNamedAfterTheArchive)
{
    // Such a file stores one stream without a name: the row takes the archive's name without its last suffix.
    for (const auto& [archive, name] :
         {std::pair{"content.gz", "content"}, std::pair{"dirspace/notes.txt.bz2", "notes.txt"}}) {
        KxDirSpace pane;
        pane.SetFolder(kxtest::DataPath(QString::fromLatin1(archive)));
        EXPECT_EQ(Rows(pane), QStringLiteral("..|") + QString::fromLatin1(name)) << archive;
    }
}

TEST(KxDirSpaceArchive, TheOneItemOfAGzipOrBzip2FileOpensAsAFileOfItsRowName)
{
    // Opening the row from the pane extracts the item into the folder of opened entries; the program shown it
    // gets a file that carries the row's name (and so its suffix), with the stream's data.
    for (const auto& [archive, name, text] : {std::tuple{"content.gz", "content", "hello\n"},
                                              std::tuple{"dirspace/notes.txt.bz2", "notes.txt", "notes\n"}}) {
        KxDirSpace pane;
        pane.SetFolder(kxtest::DataPath(QString::fromLatin1(archive)));
        const tagITEMINFO* row = Row(pane, QString::fromLatin1(name));
        ASSERT_NE(row, nullptr) << archive;
        KxSilentFeedback silent;
        KxDirFileOps ops(pane, silent);
        QString copy;
        ASSERT_EQ(ops.UnZipToTemp(row->FullName, copy), 1) << archive;
        EXPECT_EQ(QFileInfo(copy).fileName(), QString::fromLatin1(name)) << archive;
        // TempFolder ends with a slash, whereas absolutePath does not, so one is added before
        // comparing.
        EXPECT_EQ(QFileInfo(copy).absolutePath() + QLatin1Char('/'), KxDirFileOps::TempFolder()) << archive;
        QFile opened(copy);
        ASSERT_TRUE(opened.open(QIODevice::ReadOnly)) << archive;
        EXPECT_EQ(opened.readAll(), QByteArray(text)) << archive;
    }
}

TEST(KxDirSpaceArchive, StoredPathsGiveNoFolderRowOfDotsAndAFolderStoredTwiceIsListedOnce)
{
    // oddities.zip (make_archives.py) stores docs/ twice and sub/../up/ev.txt, whose ".." is no folder: that entry
    // is listed at the top under its stored path, as the entries that lead out are. dotdot-component.zip is the
    // fuzzer's archive with the stored path sub/../..<bytes>/ev. No folder row, at any depth, is "." or "..".
    KxDirSpace pane;
    pane.SetFolder(kxtest::DataPath(QStringLiteral("dirspace/oddities.zip")));
    EXPECT_EQ(Rows(pane), QStringLiteral("..|docs|p|P|a.txt|A.TXT|sub/../up/ev.txt"));
    pane.SetSubFolder(Row(pane, QStringLiteral("docs")));
    EXPECT_EQ(Rows(pane), QStringLiteral("..|x.txt"));
    for (const char* archive : {"dirspace/oddities.zip", "dirspace/dotdot-component.zip"}) {
        // Walks through the archive level by level: the first waiting folder is shown, and the
        // folders found in it are put at the end of the list. The limit of 20 ends the walk even
        // if folders kept leading to more folders.
        QStringList folders{kxtest::DataPath(QString::fromLatin1(archive))};
        for (int shown = 0; !folders.isEmpty() && shown < 20; ++shown) {
            const QString folder = folders.takeFirst();
            pane.SetFolder(folder);
            for (const tagITEMINFO* item : pane.GetDirCore()->GetRows()) {
                // The pane's own row for going up is rightly named "..", so it is skipped before
                // the names are checked.
                if (item->Type == KX_ITEM_UPDIR) continue;
                EXPECT_FALSE(item->DispName.isEmpty() || item->DispName == QLatin1String(".") ||
                             item->DispName == QLatin1String(".."))
                    << folder.toStdString() << " lists a row \"" << item->DispName.toStdString() << "\"";
                if (item->Type == KX_ITEM_FOLDER) folders << folder + QLatin1Char('/') + item->DispName;
            }
        }
    }
}

TEST(KxDirSpaceArchive, EntriesLeadingOutAreNeverExtracted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The target lies two levels below the temporary folder, so "../evil.txt" would land in its
    // folder a, where the check can find it and where it is deleted with the rest.
    const QString target = dir.path() + QStringLiteral("/a/b");
    KxZip zip(kxtest::DataPath(QStringLiteral("dirspace/sample.zip")));
    // No selection means the whole archive, and entries that lead out make the result 0.
    EXPECT_EQ(zip.Extract(target, nullptr, 1, static_cast<KxZipProgress*>(nullptr)), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/a/evil.txt")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs.txt")));
    // Asks for the link itself, because exists() follows a link and would miss one whose target is
    // not there.
    EXPECT_FALSE(QFileInfo(target + QStringLiteral("/out")).isSymLink());
}

// ---- find results -----------------------------------------------------------------------------------

TEST(KxDirSpaceFind, RemovingFoundFilesKeepsTheChain)
{
    // The argument 1 makes a pane for found files: rows are added one by one with AddFindFile
    // instead of being read from a folder.
    KxDirSpace pane(1);
    KX_FILE_DATA data;
    data.size = 1;
    for (const char* name : {"/x/one.txt", "/x/two.txt", "/y/three.txt"})
        EXPECT_EQ(pane.AddFindFile(data, QString::fromLatin1(name), name[3] == 'o', QStringLiteral("in x")), 1);
    EXPECT_EQ(pane.IsFileSystem(0), 1);
    EXPECT_EQ(pane.RemoveFindFile(QStringLiteral("/x/missing.txt")), -1);
    // Removes the first row, so the start of the chain has to move on to /x/two.txt. The result 0
    // matches the place the row had, and -1 above means that no row has that path.
    EXPECT_EQ(pane.RemoveFindFile(QStringLiteral("/x/one.txt")), 0);
    ASSERT_NE(pane.GetFirstListItem(), nullptr);
    EXPECT_EQ(pane.GetFirstListItem()->FullName, QStringLiteral("/x/two.txt"));
    // Now the end of the chain is removed. With one.txt gone, three.txt stood at place 1, and
    // /x/two.txt stays as the one row, with its FoundIn text intact.
    EXPECT_EQ(pane.RemoveFindFile(QStringLiteral("/y/three.txt")), 1);
    EXPECT_EQ(pane.GetDirCore()->GetItemCount(), 1);
    EXPECT_EQ(pane.GetFirstListItem()->FoundIn, QStringLiteral("in x"));
}
