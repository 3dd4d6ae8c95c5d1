// Program folders: KxFolders over a program folder with "VALMOR.INI" and working folders with
// "_Config.DIR", all built in a QTemporaryDir. Messages are answered by a ModalDriver; a box that no test
// expects fails the test.

#include "files/KxFileAPI.h"
#include "files/KxFolderListings.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "framework/KxDocument.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <tuple>

namespace
{
void WriteFileFolders(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

class KxFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + QLatin1Char('/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        startDir = QDir::currentPath();
        program = Make("prog/bin/");
        oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", (root + "config").toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", oldConfigHome);
        QDir::setCurrent(startDir);
        KxFolders::SetRootProbe({});
        qunsetenv("KXTEST_DAT");
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    /// Makes the folder below the temporary folder; answers it with separator.
    QString Make(const QString& relative)
    {
        QDir().mkpath(root + relative);
        return root + relative;
    }
    void WriteIni(const QByteArray& lines) { WriteFileFolders(program + QStringLiteral("VALMOR.INI"), lines); }
    /// The user's configuration folder of this program below the temporary $XDG_CONFIG_HOME, with separator.
    QString UserConfig() const { return root + "config/" + QCoreApplication::applicationName() + "/"; }
    /// A KxFolders on the temporary program folder.
    std::unique_ptr<KxFolders> Folders()
    {
        auto folders = std::make_unique<KxFolders>();
        folders->SetExeFolder(program);
        folders->SetFeedback(&app.GetFeedback());
        return folders;
    }

    QTemporaryDir temp;  // outlives the application, which saves its settings when destroyed
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    QString root;
    QString program;
    QString startDir;
    QByteArray oldConfigHome;
};
} // namespace

// ---- The main INI file ----------------------------------------------------------------------------

TEST_F(KxFoldersTest, MainIniNamesTheFoldersRelativeToTheProgram)
{
    // The design's example: DAT=..\Daten beside C:\A\B gives C:\A\Daten, REG=.\Reg gives C:\A\B\Reg.
    Make("prog/Daten");
    Make("prog/bin/Reg");
    WriteIni("! installation of 2024\r\nDAT=..\\Daten\r\nREG=.\\Reg\r\n  usr  =  ../User  \r\nOTHER=x\r\n");
    auto folders = Folders();
    struct Case
    {
        const char* what;
        QString got;
        QString expected;
    };
    const Case cases[] = {
        {"DAT 1", folders->GetDatFolder(1), root + "prog/Daten/"},
        {"DAT 0", folders->GetDatFolder(0), root + "prog/Daten"},
        {"REG 1", folders->GetRegFolder(1), root + "prog/bin/Reg/"},
        {"REG 0", folders->GetRegFolder(0), root + "prog/bin/Reg"},
        {"USR 1", folders->GetUsrFolder(1), root + "prog/User/"},
        {"USR 0", folders->GetUsrFolder(0), root + "prog/User"},
        {"EXE 1", folders->GetExeFolder(1), program},
        {"EXE 0", folders->GetExeFolder(0), root + "prog/bin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_TRUE(QFileInfo(root + "prog/User").isDir()) << "the user folder is made when missing";
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxFoldersTest, WithoutMainIniTheDataFoldersAreTheProgramFolderAndTheUserFolderTheUsersConfiguration)
{
    auto folders = Folders();
    EXPECT_EQ(folders->GetDatFolder(1), program);
    EXPECT_EQ(folders->GetRegFolder(0), root + "prog/bin");
    EXPECT_EQ(folders->GetUsrFolder(1), UserConfig());
    EXPECT_TRUE(QFileInfo(UserConfig()).isDir()) << "the user folder is made when missing";
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxFoldersTest, RejectedValuesKeepThePreviousFolderAndSaySo)
{
    Make("data");
    WriteIni("DAT=" + (root + "data").toUtf8() + "\r\nDAT=" + (root + "missing").toUtf8() +
             "\r\nREG=" + (root + "nowhere").toUtf8() + "\r\nUSR=relative/name\r\nUSR=\r\n");
    modal.onBoxContaining(QStringLiteral("globale Verzeichnis"), 1);
    modal.onBoxContaining(QStringLiteral("regionale Verzeichnis"), 1);
    modal.onBoxContaining(QStringLiteral("Benutzerverzeichnis"), 1);
    auto folders = Folders();
    EXPECT_EQ(folders->GetDatFolder(1), root + "data/");
    EXPECT_EQ(folders->GetRegFolder(1), program) << "REG keeps the program folder";
    EXPECT_EQ(folders->GetUsrFolder(1), UserConfig());
    ASSERT_EQ(modal.boxes().size(), 3);
    const QString ini = program + "VALMOR.INI";
    EXPECT_EQ(modal.boxes().at(0).text,
              QStringLiteral("Das in der Haupt-INI-Datei %1 angegebene globale Verzeichnis DAT=%2 ist ungültig.\n\n"
                             "Ersatzweise wird das Verzeichnis %3 verwendet.")
                  .arg(ini, root + "missing", root + "data"));
    for (const auto& box : modal.boxes()) {
        EXPECT_EQ(box.tag, QStringLiteral("Folders"));
        EXPECT_EQ(box.helpId, 3000u);
        EXPECT_EQ(box.picture, 1105u);
    }
    EXPECT_TRUE(modal.boxes().at(2).text.contains(QStringLiteral("USR=relative/name")));
}

TEST_F(KxFoldersTest, RegWithoutFolderFallsBackToDat)
{
    Make("prog/Daten");
    Make("prog/bin/Reg");
    WriteIni("DAT=..\\Daten\r\nREG=.\\Reg\r\n");
    auto folders = Folders();
    EXPECT_EQ(folders->GetRegFolder(1), program + "Reg/");
    ASSERT_TRUE(QDir(program + "Reg").removeRecursively());
    EXPECT_EQ(folders->GetRegFolder(1), root + "prog/Daten/");
}

TEST_F(KxFoldersTest, OnlyCommentsMakeTheMainIniInvalidOnce)
{
    WriteIni("! nothing but comments\r\n!DAT=x\r\n");
    modal.onBoxContaining(QStringLiteral("ist nicht mehr gültig"), 1);
    auto folders = Folders();
    EXPECT_EQ(folders->GetDatFolder(1), program);
    EXPECT_EQ(folders->GetUsrFolder(1), UserConfig());
    EXPECT_EQ(folders->GetRegFolder(1), program);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes().at(0).text, QStringLiteral("Die Haupt-INI-Datei %1 ist nicht mehr gültig.\n\nBitte führen "
                                                       "Sie ein Setup aus oder korrigieren Sie die Datei manuell.")
                                            .arg(program + "VALMOR.INI"));
}

TEST_F(KxFoldersTest, EnvironmentReferenceIsExpandedAtEachQuery)
{
    Make("first");
    Make("second");
    WriteIni("DAT=$KXTEST_DAT$/\r\n");
    qputenv("KXTEST_DAT", (root + "first").toUtf8());
    auto folders = Folders();
    EXPECT_EQ(folders->GetDatFolder(1), root + "first/");
    qputenv("KXTEST_DAT", (root + "second").toUtf8());
    EXPECT_EQ(folders->GetDatFolder(0), root + "second");
}

TEST_F(KxFoldersTest, SetExeFolderReadsTheOtherInstallation)
{
    Make("data");
    auto folders = Folders();
    EXPECT_EQ(folders->GetDatFolder(1), program);
    const QString other = Make("other/");
    WriteFileFolders(other + "VALMOR.INI", "DAT=" + (root + "data").toUtf8() + "\r\n");
    folders->SetExeFolder(other);
    EXPECT_EQ(folders->GetExeFolder(1), other);
    EXPECT_EQ(folders->GetDatFolder(1), root + "data/");
    EXPECT_EQ(folders->GetUsrFolder(1), UserConfig());
}

// ---- Working folder and project settings folder ---------------------------------------------------

TEST_F(KxFoldersTest, ConfigDirRedirectsTheProjectSettings)
{
    const QString work = Make("work/");
    const QString settings = Make("settings/");
    WriteFileFolders(work + "_Config.DIR", "\r\n!=== NICHT LÖSCHEN ===\r\n! Die Einstellungen ...\r\n" + settings.toUtf8() +
                                        "\r\n/ignored/later/line\r\n");
    auto folders = Folders();
    ASSERT_EQ(folders->SetCurrentDir(work, 0), 1);
    EXPECT_EQ(folders->GetCurFolder(0, 1), work);
    EXPECT_EQ(folders->GetCurFolder(0, 0), root + "work");
    EXPECT_EQ(folders->GetCurFolder(1, 1), settings);
    EXPECT_EQ(folders->GetCurFolder(1, 0), root + "settings");

    // Cached until told otherwise.
    QFile::remove(work + "_Config.DIR");
    EXPECT_EQ(folders->GetCurFolder(1, 1), settings);
    folders->ResetCurINI();
    EXPECT_EQ(folders->GetCurFolder(1, 1), work);
}

TEST_F(KxFoldersTest, ConfigDirIsFollowedOnlyIntoAnExistingFolder)
{
    // A received project folder must not aim the settings at a folder that is not there or is a file.
    const QString work = Make("work/");
    WriteFileFolders(root + "plain.txt", "x");
    struct Case
    {
        QByteArray content;
        const char* why;
    };
    const Case cases[] = {
        {(root + "missing").toUtf8(), "missing folder"},
        {(root + "plain.txt").toUtf8(), "a file"},
        {"x", "shorter than two characters"},
        {"relative/settings", "relative path"},
        {"", "empty file"},
    };
    auto folders = Folders();
    ASSERT_EQ(folders->SetCurrentDir(work, 0), 1);
    for (const Case& c : cases) {
        WriteFileFolders(work + "_Config.DIR", c.content);
        folders->ResetCurINI();
        EXPECT_EQ(folders->GetCurFolder(1, 1), work) << c.why;
    }
}

TEST_F(KxFoldersTest, SetCurrentDirMovesTheProcessOnlyWhenAsked)
{
    const QString a = Make("a/");
    const QString b = Make("b/");
    auto folders = Folders();
    const QString before = QDir::currentPath();
    ASSERT_EQ(folders->SetCurrentDir(a, 0), 1);
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(folders->GetCurrentDir(0, 1), a);
    EXPECT_EQ(folders->GetCurrentDir(1, 1), before + "/");

    ASSERT_EQ(folders->SetCurrentDir(b, 1), 1);
    EXPECT_EQ(QDir::currentPath() + "/", b);
    EXPECT_EQ(folders->GetCurrentDir(1, 1), b);
    EXPECT_EQ(folders->GetCurrentDir(1, 0), root + "b");

    EXPECT_EQ(folders->SetCurrentDir(root + "missing", 1), 0);
    EXPECT_EQ(folders->SetCurrentDir(QStringLiteral("a"), 1), 0) << "one character is refused";
    EXPECT_EQ(folders->GetCurrentDir(0, 1), b);
}

TEST_F(KxFoldersTest, TheRootOfTheFileSystemIsRememberedAsTheLastFolderOfItsVolume)
{
    auto folders = Folders();
    const QString before = QDir::currentPath();
    ASSERT_EQ(folders->SetCurrentDir(Make("deep/"), 0), 1);
    ASSERT_EQ(folders->SetCurrentDir(QStringLiteral("/"), 0), 1);
    EXPECT_EQ(folders->GetCurrentDir(0, 1), QStringLiteral("/"));
    EXPECT_EQ(folders->GetDirOfRoot(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(KxFoldersTest, MissingWorkingFolderAnswersTheProcessDirectory)
{
    const QString gone = Make("gone/");
    auto folders = Folders();
    ASSERT_EQ(folders->SetCurrentDir(gone, 0), 1);
    ASSERT_TRUE(QDir(gone).removeRecursively());
    EXPECT_EQ(folders->GetCurFolder(0, 1), QDir::currentPath() + "/");
}

// ---- Root-path list -------------------------------------------------------------------------------

namespace
{
/// Drives for the root-path list: every folder directly below the temporary folder is a drive.
KxFolders::RootProbe DrivesBelow(const QString& root)
{
    return [root](const QString& path) {
        if (!path.startsWith(root))
            return QStringLiteral("/");
        return root + path.mid(root.size()).section(u'/', 0, 0) + u'/';
    };
}
} // namespace

TEST_F(KxFoldersTest, RootPathListKeepsOneFolderPerDriveMostRecentFirst)
{
    KxFolders::SetRootProbe(DrivesBelow(root));
    const QString cx = Make("C/X/"), dOld = Make("D/Old/"), ey = Make("E/Y/"), dWork = Make("D/Work/");
    auto folders = Folders();
    for (const QString& folder : {ey, dOld, cx})
        ASSERT_EQ(folders->SetCurrentDir(folder, 0), 1);
    // C:\X\, D:\Old\, E:\Y\ -> D:\Work\, C:\X\, E:\Y\ (the design's example).
    ASSERT_EQ(folders->SetCurrentDir(dWork, 0), 1);
    EXPECT_EQ(folders->GetCurrentDir(0, 1), dWork);
    EXPECT_EQ(folders->GetDirOfRoot(root + "D/file.txt"), dWork);
    EXPECT_EQ(folders->GetDirOfRoot(root + "C/deep/er/file.txt"), cx);
    EXPECT_EQ(folders->GetDirOfRoot(root + "E/f"), ey);
    EXPECT_EQ(folders->GetDirOfRoot(root + "F/f"), root + "F/") << "a drive not in the list answers its root";
}

TEST_F(KxFoldersTest, RootPathListDropsTheTwelfthForANewDrive)
{
    KxFolders::SetRootProbe(DrivesBelow(root));
    auto folders = Folders();
    for (int i = 1; i <= KxFolders::kRootPaths; ++i)
        ASSERT_EQ(folders->SetCurrentDir(Make(QStringLiteral("D%1/w/").arg(i)), 0), 1);
    EXPECT_EQ(folders->GetDirOfRoot(root + "D1/x"), root + "D1/w/") << "twelve drives fit";
    ASSERT_EQ(folders->SetCurrentDir(Make("D13/w/"), 0), 1);
    EXPECT_EQ(folders->GetDirOfRoot(root + "D1/x"), root + "D1/") << "the oldest drive dropped";
    EXPECT_EQ(folders->GetDirOfRoot(root + "D2/x"), root + "D2/w/");
    EXPECT_EQ(folders->GetDirOfRoot(root + "D13/x"), root + "D13/w/");
}

TEST_F(KxFoldersTest, RootOfIsTheMountPoint)
{
    EXPECT_EQ(KxFolders::RootOf(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(KxFolders::RootOf(QStringLiteral("//server/share/dir/x")), QStringLiteral("//server/share/"));
    EXPECT_EQ(KxFolders::RootOf(QStringLiteral("relative/x")), QString());
    const QString mount = KxFolders::RootOf(root + "not/yet/made");
    EXPECT_TRUE((root + "not").startsWith(mount)) << mount.toStdString();
    EXPECT_EQ(mount, KxFolders::RootOf(root));
}

TEST_F(KxFoldersTest, RootPathsLiveInTheUsersSettings)
{
    KxFolders::SetRootProbe(DrivesBelow(root));
    const QString usr = root + "usr/";
    WriteIni("USR=" + usr.toUtf8() + "\r\n");
    const QString cx = Make("C/X/"), dy = Make("D/Y/"), ez = Make("E/Z/");
    {
        auto folders = Folders();
        EXPECT_EQ(folders->SaveRootPaths(), 1) << "never loaded: nothing to write";
        EXPECT_FALSE(QFileInfo::exists(usr + "KxUser.INI"));
        ASSERT_EQ(folders->SetCurrentDir(dy, 0), 1);
        ASSERT_EQ(folders->SetCurrentDir(cx, 0), 1);
        ASSERT_EQ(folders->SaveRootPaths(), 1);
    }
    QFile file(usr + "KxUser.INI");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("[RootPaths]\r\nPATH1=" + cx + "\r\nPATH2=" + dy + "\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\nPATH12=")) << text.toStdString();

    // A new session on drive E: the start-up folder stays in front of the stored ones.
    QDir::setCurrent(ez);
    auto folders = Folders();
    EXPECT_EQ(folders->GetCurFolder(0, 1), ez);
    EXPECT_EQ(folders->GetDirOfRoot(root + "C/file"), cx);
    EXPECT_EQ(folders->GetDirOfRoot(root + "D/file"), dy);
}

TEST_F(KxFoldersTest, FavouritesComeFromTheUsersSettings)
{
    const QString usr = root + "usr/";
    WriteIni("USR=" + usr.toUtf8() + "\r\n");
    WriteFileFolders(usr + "KxUser.INI", "[FolderPathsDialog]\r\nXPOS=10\r\nFAVREG=1\r\nFAVCUR=0\r\n");
    auto folders = Folders();
    const int expected[5] = {0, 1, 1, 0, 0};
    for (uint64_t kind = 1; kind <= 5; ++kind)
        EXPECT_EQ(folders->GetFavorite(kind, 1, nullptr), expected[kind - 1]) << kind;
}

// ---- Data files -----------------------------------------------------------------------------------

TEST_F(KxFoldersTest, SearchDatFileWalksProjectRegionalGlobalProgram)
{
    const QString dat = Make("dat/"), reg = Make("reg/"), work = Make("work/"), settings = Make("settings/");
    WriteIni("DAT=" + dat.toUtf8() + "\r\nREG=" + reg.toUtf8() + "\r\n");
    WriteFileFolders(work + "_Config.DIR", settings.toUtf8());
    WriteFileFolders(program + "only.dat", "p");
    WriteFileFolders(dat + "Symbols.DAT", "d");
    WriteFileFolders(dat + "both.dat", "d");
    WriteFileFolders(reg + "both.dat", "r");
    WriteFileFolders(settings + "both.dat", "");  // empty: counts as missing
    WriteFileFolders(work + "work.dat", "w");
    auto folders = Folders();
    ASSERT_EQ(folders->SetCurrentDir(work, 0), 1);
    struct Case
    {
        const char* name;
        int first;
        int search;
        QString expected;
        int index;
    };
    const Case cases[] = {
        {"both.dat", 1, 1, reg + "both.dat", 2},
        {"only.dat", 1, 1, program + "only.dat", 4},
        {"SYMBOLS.DAT", 1, 1, dat + "Symbols.DAT", 3},  // the name as spelled on disk
        {"work.dat", 1, 1, QString(), -1},              // index 0 is not searched from 1
        {"work.dat", 0, 1, work + "work.dat", 0},
        {"both.dat", 3, 1, dat + "both.dat", 3},
        {"new.dat", 1, 0, settings + "new.dat", -1},  // the candidate, whether there or not
        {"new.dat", 2, 0, reg + "new.dat", -1},
        {"missing.dat", 1, 1, QString(), -1},
    };
    for (const Case& c : cases) {
        int index = 99;
        EXPECT_EQ(folders->SearchDatFile(QString::fromLatin1(c.name), c.first, c.search, &index), c.expected)
            << c.name << " from " << c.first;
        EXPECT_EQ(index, c.index) << c.name << " from " << c.first;
    }
    EXPECT_EQ(folders->SearchDatFile(QStringLiteral("both.dat"), 1, 1, nullptr), reg + "both.dat");
}

TEST_F(KxFoldersTest, SearchDatFileOverFoldersThatAreOneAndTheSameFindsWhatTheChainHolds)
{
    // The regional and the global folder are one; the settings folder is the working folder's.
    const QString shared = Make("shared/"), work = Make("work/");
    WriteIni("DAT=" + shared.toUtf8() + "\r\nREG=" + shared.toUtf8() + "\r\n");
    WriteFileFolders(shared + "Shared.dat", "s");
    WriteFileFolders(shared + "empty.dat", "");  // empty: counts as missing, the program's is found
    WriteFileFolders(program + "empty.dat", "p");
    WriteFileFolders(program + "program.dat", "p");
    WriteFileFolders(work + "work.dat", "w");
    // name, first position searched, the file found and its position in the chain
    const std::tuple<const char*, int, QString, int> cases[] = {
        {"SHARED.DAT", 1, shared + "Shared.dat", 2},
        {"SHARED.DAT", 3, shared + "Shared.dat", 3},
        {"empty.dat", 1, program + "empty.dat", 4},
        {"program.dat", 2, program + "program.dat", 4},
        {"work.dat", 1, work + "work.dat", 1},
        {"missing.dat", 0, QString(), -1},
    };
    auto folders = Folders();
    ASSERT_EQ(folders->SetCurrentDir(work, 0), 1);
    for (const auto& [name, first, expected, position] : cases) {
        int found = 99;
        EXPECT_EQ(folders->SearchDatFile(QString::fromLatin1(name), first, 1, &found), expected) << name << first;
        EXPECT_EQ(found, position) << name << " from " << first;
    }
}

TEST_F(KxFoldersTest, FindFileLooksInTheFolderOfTheKind)
{
    const QString dat = Make("dat/");
    WriteIni("DAT=" + dat.toUtf8() + "\r\nUSR=" + (root + "usr").toUtf8() + "\r\n");
    WriteFileFolders(dat + "b.lin", "x");
    WriteFileFolders(dat + "a.pkt", "x");
    WriteFileFolders(root + "usr/.hidden.pkt", "x");
    auto folders = Folders();
    EXPECT_EQ(folders->FindFile(QStringLiteral("*.pkt"), 0, 0), QString()) << "no search started yet";
    EXPECT_EQ(folders->FindFile(QStringLiteral("*.PKT"), 1, 1), dat + "a.pkt");
    EXPECT_EQ(folders->FindFile(QStringLiteral("*.lin"), 3, 0), dat + "b.lin") << "the kept folder, kind ignored";
    EXPECT_EQ(folders->FindFile(QStringLiteral("*.pkt"), 3, 1), root + "usr/.hidden.pkt");
    EXPECT_EQ(folders->FindFile(QStringLiteral("*.lin"), 3, 0), QString());
    EXPECT_EQ(folders->FindFile(QStringLiteral("*.pkt"), 9, 1), QString()) << "unknown kind";
}

// ---- Favourites -----------------------------------------------------------------------------------

TEST_F(KxFoldersTest, FavouritesHaveDefaultsLabelsAndFolders)
{
    auto folders = Folders();
    struct Case
    {
        uint64_t kind;
        int flag;
        const char* label;
        QString folder;
    };
    const Case cases[] = {
        {1, 1, "- Arbeitsverzeichnis", folders->GetCurrentDir(1, 1)},
        {2, 1, "- DAT-Verzeichnis", program},
        {3, 0, "- REG-Verzeichnis", program},
        {4, 0, "- USR-Verzeichnis", UserConfig()},
        {5, 0, "- Programmverzeichnis", program},
    };
    for (const Case& c : cases) {
        QString label, folder;
        EXPECT_EQ(folders->GetFavorite(c.kind, 1, &label), c.flag) << c.kind;
        EXPECT_EQ(label, QString::fromUtf8(c.label));
        EXPECT_EQ(folders->GetFavorite(c.kind, 0, &folder), c.flag);
        EXPECT_EQ(folder, c.folder) << c.kind;
    }
    QString untouched = QStringLiteral("keep");
    EXPECT_EQ(folders->GetFavorite(0, 1, &untouched), 0);
    EXPECT_EQ(folders->GetFavorite(6, 0, &untouched), 0);
    EXPECT_EQ(untouched, QStringLiteral("keep"));

    folders->SetFavorite(4, 1);
    folders->SetFavorite(1, 0);
    folders->SetFavorite(7, 1);
    EXPECT_EQ(folders->GetFavorite(4, 0, nullptr), 1);
    EXPECT_EQ(folders->GetFavorite(1, 0, nullptr), 0);
    EXPECT_EQ(folders->GetFavorite(7, 0, nullptr), 0);
}

// ---- The application's folders --------------------------------------------------------------------

TEST_F(KxFoldersTest, TheApplicationKeepsOneObjectAndTracesIt)
{
    const QString traceFile = root + "trace.rec";
    app.StartTrace(traceFile);
    KxFolders* folders = app.GetFolders();
    ASSERT_NE(folders, nullptr);
    EXPECT_EQ(app.GetFolders(), folders);
    EXPECT_EQ(folders->GetExeFolder(0), QCoreApplication::applicationDirPath());
    WriteIni("DAT=.\r\n");
    folders->SetExeFolder(program);
    folders->GetDatFolder(1);
    app.StopTrace();
    QFile file(traceFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("  Folders.Constuctor\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Folders.InitAllFolders: line=1 text=DAT=.\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Folders.InitAllFolders: 2. m_UsrFolder=") + UserConfig().chopped(1) +
                              "\r\n"));
}

// ---- Where the settings files lie -----------------------------------------------------------------

namespace
{
/// A document of the program (only its path matters here).
class FoldersTestDocument : public KxDocument
{
};

/// The application's settings chain over the temporary program folder.
KxPersistence* FoldersAppPersistence(KxWinApp& app, const QString& program)
{
    KxFolders* folders = app.GetFolders();
    if (!folders)
        return nullptr;
    folders->SetExeFolder(program);
    return app.GetPersist();
}
} // namespace

TEST_F(KxFoldersTest, TheUsersSettingsGoToTheUsersConfigurationAndAFreshHomeStartsFresh)
{
    KxPersistence* persist = FoldersAppPersistence(app, program);
    ASSERT_NE(persist, nullptr);
    int unit = 3;
    ASSERT_EQ(persist->SaveKey(1, QStringLiteral("Terms"), QStringLiteral("ANGLEUNIT"), &unit), 1);
    EXPECT_EQ(persist->GetUserFile(), UserConfig() + "KxUser.INI");
    QFile file(UserConfig() + "KxUser.INI");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[Terms]\r\nANGLEUNIT=3\r\n"));
    EXPECT_FALSE(QFileInfo::exists(program + "KxUser.INI"));

    // Another user (another home) reads none of it.
    qputenv("XDG_CONFIG_HOME", (root + "other-home/.config").toUtf8());
    KxFolders fresh;
    fresh.SetExeFolder(program);
    KxPersistence freshPersist(&fresh);
    int read = 1;
    freshPersist.LoadKey(1, QStringLiteral("Terms"), QStringLiteral("ANGLEUNIT"), &read);
    EXPECT_EQ(read, 1);
    EXPECT_EQ(freshPersist.GetUserFile(), root + "other-home/.config/" + QCoreApplication::applicationName() +
                                              "/KxUser.INI");
}

TEST_F(KxFoldersTest, AProgramFolderClosedToWritingTakesNoSettings)
{
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                   QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    KxPersistence* persist = FoldersAppPersistence(app, program);
    ASSERT_NE(persist, nullptr);
    int period = 5;
    EXPECT_EQ(persist->SaveKey(1, QStringLiteral("AutoSaveDialog"), QStringLiteral("PERIOD"), &period), 1);
    app.GetFolders()->SetCurrentDir(Make("work/"), 0);
    EXPECT_EQ(app.GetFolders()->SaveRootPaths(), 1);
    int read = 0;
    persist->LoadKey(1, QStringLiteral("AutoSaveDialog"), QStringLiteral("PERIOD"), &read);
    EXPECT_EQ(read, 5);
    EXPECT_TRUE(QDir(program).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(KxFoldersTest, TheProjectSettingsLieInTheFolderOfTheOpenedProjectWhateverTheCurrentFolder)
{
    const QString started = Make("started-here/");
    const QString project = Make("jobs/Musterhausen/");
    const QString redirected = Make("jobs/B/");
    const QString settings = Make("settings/B/");
    WriteFileFolders(redirected + "_Config.DIR", "!=== NICHT LÖSCHEN ===\r\n" + settings.toUtf8() + "\r\n");
    QDir::setCurrent(started);
    KxPersistence* persist = FoldersAppPersistence(app, program);
    ASSERT_NE(persist, nullptr);
    ASSERT_EQ(persist->GetProjectFile(), started + "CONFIG.INI");
    struct Case
    {
        QString document;
        QString configIni;
    };
    const Case cases[] = {
        {project + "Musterhausen.KX", project + "CONFIG.INI"},
        {redirected + "B.KX", settings + "CONFIG.INI"},
    };
    for (const Case& c : cases) {
        FoldersTestDocument document;
        document.SetPathName(c.document);
        EXPECT_EQ(persist->GetProjectFile(), c.configIni);
        int precision = 3;
        ASSERT_EQ(persist->SaveKey(2, QStringLiteral("PrecisionDialog"), QStringLiteral("DIGITS"), &precision), 1);
        EXPECT_TRUE(QFileInfo::exists(c.configIni)) << c.configIni.toStdString();
    }
    EXPECT_EQ(QDir::currentPath() + "/", started) << "the process stays where it was started";
    EXPECT_FALSE(QFileInfo::exists(started + "CONFIG.INI"));
}

TEST_F(KxFoldersTest, ABatchOfSearchesAnswersAsEachSearchAloneAndAFileAddedAfterItIsFound)
{
    const QString dat = Make("dat/"), reg = Make("reg/"), work = Make("work/");
    WriteIni("DAT=" + dat.toUtf8() + "\r\nREG=" + reg.toUtf8() + "\r\n");
    WriteFileFolders(dat + "Grid.GSB", "d");
    WriteFileFolders(reg + "grid.gsb", "");  // empty: counts as missing
    Make("reg/Folder.dat/");                 // a folder of the name is no file
    WriteFileFolders(dat + "folder.DAT", "d");
    WriteFileFolders(program + "only.dat", "p");
    auto folders = Folders();
    ASSERT_EQ(folders->SetCurrentDir(work, 0), 1);
    // name, first position searched, whether searched, the answer
    const std::tuple<const char*, int, int, QString> cases[] = {
        {"GRID.gsb", 1, 1, dat + "Grid.GSB"},   {"folder.dat", 1, 1, dat + "folder.DAT"},
        {"only.dat", 2, 1, program + "only.dat"}, {"new.dat", 2, 0, reg + "new.dat"},
        {"late.dat", 1, 1, QString()},
    };
    {
        KxFolderListings batch(folders.get());
        KxFolderListings inner(folders.get());  // leaves the first in charge
        for (int round = 0; round < 2; ++round)
            for (const auto& [name, first, search, expected] : cases)
                EXPECT_EQ(folders->SearchDatFile(QString::fromLatin1(name), first, search, nullptr), expected)
                    << name << " in round " << round;
    }
    // Written after the batch ended: the next search sees it, alone or in a new batch.
    WriteFileFolders(reg + "late.dat", "r");
    EXPECT_EQ(folders->SearchDatFile(QStringLiteral("late.dat"), 1, 1, nullptr), reg + "late.dat");
    WriteFileFolders(dat + "Later.dat", "d");
    KxFolderListings batch(folders.get());
    EXPECT_EQ(folders->SearchDatFile(QStringLiteral("LATER.DAT"), 1, 1, nullptr), dat + "Later.dat");
}

TEST(KxFolderListingsTest, OnlyAPlainNameMissingFromTheReadListingIsLacking)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString folder = temp.path() + QLatin1Char('/');
    WriteFileFolders(folder + "Grid.GSB", "d");
    KxFolderListings listings(nullptr);
    // folder, name, whether the listing says the folder holds no such file
    const std::tuple<QString, QString, bool> cases[] = {
        {folder, "Grid.GSB", false},
        {folder, "GRID.GSB", true},  // another spelling is another file here
        {folder, "NTV2.GSB", true},
        {folder, "..", false},
        {folder, "", false},
        {folder, "*.GSB", false},
        {folder, "N?.GSB", false},
        {folder, "sub/NTV2.GSB", false},
        {folder, QStringLiteral("NTV2") + QChar(0) + QStringLiteral(".GSB"), false},
        {folder, QStringLiteral("NTV2") + QChar(0xD800), false},
        {temp.path(), "NTV2.GSB", false},            // no "/": the name is not looked for in the folder
        {folder + "none/", "NTV2.GSB", false},       // a folder that cannot be read
    };
    for (const auto& [where, name, lacks] : cases)
        EXPECT_EQ(listings.Lacks(where, name), lacks) << where.toStdString() << " " << name.toStdString();
}
