// Settings chain: KxPersistence over a temporary installation (program folder with "VALMOR.INI",
// DAT, REG, USR, a working folder whose "_Config.DIR" names the project settings folder). Written files
// are compared byte for byte with golden files; the data and regional files must never change.

#include "files/KxConfigData.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "KxTestEnv.h"
#include "platform/KxWnd.h"
#include "tests/KxSettingsFileHelpers.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxStringList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace
{
const QByteArray kBomPersistence("\xEF\xBB\xBF");

using kxtest::AgeFile;
using kxtest::ReadAll;
using kxtest::WriteFile;

/// The variables of a dialog-like client of section "Dlg".
struct DlgValues
{
    QString p = "-", r = "-", d = "-", u = "-";
    QString name = QString::fromUtf8("Müller");
    double factor = 1.5;
    int count = 7;

    void Register(KxPersistence& persist)
    {
        persist.LoadINI("P", &p);
        persist.LoadINI("R", &r);
        persist.LoadINI("D", &d);
        persist.LoadINI("U", &u);
        persist.LoadINI("Name", &name);
        persist.LoadINI("Factor", &factor);
        persist.LoadINI("Count", &count);
    }
};

class KxPersistenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + QLatin1Char('/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        startDir = QDir::currentPath();
        for (const char* folder : {"prog", "DAT", "REG", "USR", "work", "proj"})
            QDir().mkpath(root + folder);
        WriteFile(root + "prog/VALMOR.INI", "DAT=..\\DAT\r\nREG=..\\REG\r\nUSR=..\\USR\r\n");
        WriteFile(root + "work/_Config.DIR", (root + "proj").toUtf8() + "\r\n");
        folders = std::make_unique<KxFolders>();
        folders->SetExeFolder(root + "prog/");
        ASSERT_EQ(folders->SetCurrentDir(root + "work", 0), 1);
    }
    void TearDown() override
    {
        QDir::setCurrent(startDir);
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    QString Project() const { return root + "proj/CONFIG.INI"; }
    QString User() const { return root + "USR/KxUser.INI"; }
    QString Data() const { return root + "DAT/CONFIG.INI"; }
    QString Regional() const { return root + "REG/CONFIG.INI"; }
    /// The tree of the golden test: every key of "Dlg" lies in another file of the chain.
    void WriteChain()
    {
        WriteFile(Data(), "[Dlg]\r\nP=dat\r\nR=dat\r\nD=dat\r\n");
        WriteFile(Regional(), "[Dlg]\r\nP=reg\r\nR=reg\r\n");
        WriteFile(Project(), "! project settings\r\n[Dlg]\r\nP=proj\r\n[Other]\r\nX=1\r\n");
        WriteFile(User(), kBomPersistence + "[Other]\r\nY=2\r\n[Dlg]\r\nU=user\r\n");
    }

    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    QTemporaryDir temp;
    QString root;
    QString startDir;
    std::unique_ptr<KxFolders> folders;
};
} // namespace

// ---- The chain ----------------------------------------------------------------------------------

TEST_F(KxPersistenceTest, ChainFilesComeFromTheFolders)
{
    KxPersistence persist(folders.get());
    EXPECT_EQ(persist.GetProjectFile(), Project()) << "the folder named by _Config.DIR";
    EXPECT_EQ(persist.GetUserFile(), User());
}

TEST_F(KxPersistenceTest, DialogLoadsFromTheChainAndSavesGoldenFiles)
{
    WriteChain();
    const QByteArray dat = ReadAll(Data());
    const QByteArray reg = ReadAll(Regional());
    const QDateTime datTime = AgeFile(Data());
    const QDateTime regTime = AgeFile(Regional());
    {
        KxPersistence persist(folders.get());
        DlgValues v;
        v.Register(persist);
        EXPECT_EQ(persist.LoadINI(2, "Dlg"), 1) << "not every key lies in the project, regional or data file";
        EXPECT_EQ(v.p, "proj");
        EXPECT_EQ(v.r, "reg");
        EXPECT_EQ(v.d, "dat");
        EXPECT_EQ(v.u, "user");
        EXPECT_EQ(v.name, QString::fromUtf8("Müller")) << "a key found nowhere keeps its value";
        EXPECT_EQ(v.count, 7);
        v.count = 8;
        EXPECT_EQ(persist.SaveINI("Dlg", 1), 1);
        EXPECT_EQ(persist.SaveINI("Dlg", 0), 0) << "released";
    }
    EXPECT_EQ(ReadAll(Project()), ReadAll(kxtest::DataPath("persist_project.golden")));
    EXPECT_EQ(ReadAll(User()), ReadAll(kxtest::DataPath("persist_user.golden")));
    EXPECT_EQ(ReadAll(Data()), dat);
    EXPECT_EQ(ReadAll(Regional()), reg);
    EXPECT_EQ(QFileInfo(Data()).lastModified(), datTime);
    EXPECT_EQ(QFileInfo(Regional()).lastModified(), regTime);
    EXPECT_EQ(QDir(root + "proj").entryList(QDir::Files | QDir::Hidden), QStringList{"CONFIG.INI"})
        << "no temporary file is left";

    // Loading and saving the same values again touches nothing.
    const QDateTime projectTime = AgeFile(Project());
    const QDateTime userTime = AgeFile(User());
    KxPersistence again(folders.get());
    DlgValues w;
    w.Register(again);
    EXPECT_EQ(again.LoadINI(2, "Dlg"), 2) << "every key now lies in the project file";
    EXPECT_EQ(w.count, 8);
    EXPECT_DOUBLE_EQ(w.factor, 1.5);
    EXPECT_EQ(again.SaveINI("Dlg", 1), 1);
    EXPECT_EQ(QFileInfo(Project()).lastModified(), projectTime);
    EXPECT_EQ(QFileInfo(User()).lastModified(), userTime);
    EXPECT_EQ(ReadAll(User()), ReadAll(kxtest::DataPath("persist_user.golden")));
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxPersistenceTest, ScopeOneReadsOnlyTheUserFile)
{
    WriteFile(Project(), "[S]\r\nK=proj\r\n");
    WriteFile(Data(), "[S]\r\nK=dat\r\nL=dat\r\n");
    WriteFile(User(), "[S]\r\nK=user\r\n");
    struct Case
    {
        int scope;
        const char* k;
        const char* l;
        int result;
    };
    const Case cases[] = {{2, "proj", "dat", 2}, {1, "user", "-", 1}};
    for (const Case& c : cases) {
        KxPersistence persist(folders.get());
        QString k = "-", l = "-";
        persist.LoadINI("K", &k);
        persist.LoadINI("L", &l);
        EXPECT_EQ(persist.LoadINI(c.scope, "S"), c.result) << c.scope;
        EXPECT_EQ(k, c.k) << c.scope;
        EXPECT_EQ(l, c.l) << c.scope;
        EXPECT_EQ(persist.LoadINI(c.scope, "S"), 1) << "no new key";
    }
}

TEST_F(KxPersistenceTest, NamesMatchWithCaseAndKeysAreNotTrimmed)
{
    WriteFile(User(), "[s]\r\nK=lower section\r\n[S]\r\nK =blank before\r\nk=lower key\r\n"
                      "K=value = with equals  \r\n[S]\r\nK=second section\r\n");
    KxPersistence persist(folders.get());
    QString k;
    persist.LoadINI("K", &k);
    persist.LoadINI(1, "S");
    EXPECT_EQ(k, "value = with equals  ");
}

TEST_F(KxPersistenceTest, TypedValuesRoundTrip)
{
    KxPersistence persist(folders.get());
    int i = -5;
    unsigned u = 4000000000u;
    long l = -7;
    unsigned long ul = 9;
    float f = 0.25f;
    double d = -1234.5678;
    qint64 i64 = -9000000000LL;
    quint64 u64 = 9000000000ULL;
    QString s = "Text mit Blanks  ";
    persist.LoadINI("I", &i);
    persist.LoadINI("U", &u);
    persist.LoadINI("L", &l);
    persist.LoadINI("UL", &ul);
    persist.LoadINI("F", &f);
    persist.LoadINI("D", &d);
    persist.LoadINI("I64", &i64);
    persist.LoadINI("U64", &u64);
    persist.LoadINI("S", &s);
    persist.LoadINI(1, "Types");
    EXPECT_EQ(persist.SaveINI("Types", 1), 1);
    EXPECT_EQ(ReadAll(User()), kBomPersistence + "[Types]\r\nI=-5\r\nU=4000000000\r\nL=-7\r\nUL=9\r\nF=" +
                                   QByteArray("0.25").leftJustified(25) + "\r\nD=" +
                                   QByteArray("-1234.5678").leftJustified(25) +
                                   "\r\nI64=-9000000000\r\nU64=9000000000\r\nS=Text mit Blanks  \r\n");
    int i2 = 0;
    unsigned u2 = 0;
    long l2 = 0;
    unsigned long ul2 = 0;
    float f2 = 0;
    double d2 = 0;
    qint64 i642 = 0;
    quint64 u642 = 0;
    QString s2;
    persist.LoadINI("I", &i2);
    persist.LoadINI("U", &u2);
    persist.LoadINI("L", &l2);
    persist.LoadINI("UL", &ul2);
    persist.LoadINI("F", &f2);
    persist.LoadINI("D", &d2);
    persist.LoadINI("I64", &i642);
    persist.LoadINI("U64", &u642);
    persist.LoadINI("S", &s2);
    persist.LoadINI(1, "Types");
    EXPECT_EQ(i2, i);
    EXPECT_EQ(u2, u);
    EXPECT_EQ(l2, l);
    EXPECT_EQ(ul2, ul);
    EXPECT_EQ(f2, f);
    EXPECT_DOUBLE_EQ(d2, d);
    EXPECT_EQ(i642, i64);
    EXPECT_EQ(u642, u64);
    EXPECT_EQ(s2, s);
}

TEST_F(KxPersistenceTest, FixedBufferKeepsItsWidth)
{
    WriteFile(User(), "[B]\r\nLong=0123456789\r\nShort=abc\r\n");
    const QString tracePath = root + "trace.rec";
    app.StartTrace(tracePath);
    KxPersistence persist(folders.get());
    char16_t longBuffer[16] = u"XXXXXXXX";
    char16_t shortBuffer[16] = u"XXXXXXXX";
    persist.LoadINI("Long", longBuffer);
    persist.LoadINI("Short", shortBuffer);
    persist.LoadINI(1, "B");
    EXPECT_EQ(QString::fromUtf16(longBuffer), "01234567");
    EXPECT_EQ(QString::fromUtf16(shortBuffer), "abc     ");
    app.StopTrace();
    EXPECT_TRUE(ReadAll(tracePath).contains("Persist.StringToValue: WARNING! Buffer-Overflow OldLen=8 NewLen=10"));
}

// ---- Registrations -------------------------------------------------------------------------------

TEST_F(KxPersistenceTest, SecondRegistrationOfAKeyTakesTheFirstValueAndIsDropped)
{
    WriteFile(User(), "[S]\r\nK=stored\r\n");
    KxPersistence persist(folders.get());
    QString first, second = "own";
    persist.LoadINI("K", &first);
    persist.LoadINI(1, "S");
    persist.LoadINI("K", &second);
    EXPECT_EQ(persist.LoadINI(1, "S"), 1);
    EXPECT_EQ(second, "stored");
    EXPECT_EQ(persist.GetPointer("S", "K"), &first);
    first = "first";
    second = "second";
    persist.SaveINI("S", 1);
    EXPECT_EQ(ReadAll(User()), kBomPersistence + "[S]\r\nK=first\r\n");
}

TEST_F(KxPersistenceTest, BindingReleasesItsKeysWithTheClient)
{
    KxPersistence persist(folders.get());
    QString outer = "outer";
    persist.LoadINI("K", &outer);
    persist.LoadINI(1, "Outer");
    {
        QString value = "v";
        KxPersistBinding binding;
        persist.LoadINI("K", &value);
        persist.LoadINI(1, "Inner", binding);
        EXPECT_EQ(binding.IsBound(), 1);
        EXPECT_EQ(persist.GetPointer("Inner", "K"), &value);
    }
    EXPECT_EQ(persist.GetPointer("Inner", "K"), nullptr);
    EXPECT_EQ(persist.SaveINI("Inner", 0), 0);
    EXPECT_EQ(persist.GetPointer("Outer", "K"), &outer) << "other sections stay";

    // A binding that outlives its persistence object is harmless.
    KxPersistBinding late;
    {
        KxPersistence shortLived(folders.get());
        QString value;
        shortLived.LoadINI("K", &value);
        shortLived.LoadINI(1, "Late", late);
    }
    EXPECT_EQ(late.IsBound(), 0);
}

TEST_F(KxPersistenceTest, ReleaseAllAndTheTraces)
{
    const QString tracePath = root + "trace.rec";
    app.StartTrace(tracePath);
    {
        KxPersistence persist(folders.get());
        int value = 1;
        persist.LoadINI("Key", &value);
        persist.LoadINI(1, "Sec");
        persist.Release();
        EXPECT_EQ(persist.SaveINI("Sec", 0), 0);
        persist.LoadINI("Left", &value);
        persist.LoadINI(1, "Sec2");
    }
    app.StopTrace();
    const QByteArray trace = ReadAll(tracePath);
    for (const char* line : {"Persist.LoadINI: Section=Sec IDname=Key",
                             "Persist.LoadProfileStrings: section=Sec Scope=1",
                             "Persist.SaveINI: WARNING! Section Sec was already released earlier!",
                             "Persist.Destructor:",
                             "Persis.Destructor: Element Section=Sec2 IDname=Left was still allocated"})
        EXPECT_TRUE(trace.contains(line)) << line;
}

// ---- Writing ------------------------------------------------------------------------------------

TEST_F(KxPersistenceTest, RewriteKeepsOtherLinesAndTheirOrder)
{
    WriteFile(User(), "! comment\r\n[S]\r\nA=old\r\nkeep=me\r\nA=second line\r\n[T]\r\nX=1\r\n");
    KxPersistence persist(folders.get());
    QString a, b = "new";
    persist.LoadINI("A", &a);
    persist.LoadINI("B", &b);
    persist.LoadINI(1, "S");
    a = "changed";
    EXPECT_EQ(persist.SaveINI("S", 1), 1);
    EXPECT_EQ(ReadAll(User()), kBomPersistence + "! comment\r\n[S]\r\nA=changed\r\nkeep=me\r\nA=second line\r\nB=new\r\n"
                                      "[T]\r\nX=1\r\n");
}

TEST_F(KxPersistenceTest, AppendingKeepsTheFilesEncoding)
{
    // Appending UTF-8 to an ANSI file made a file of two encodings; now the ANSI file stays ANSI when
    // every character fits, and becomes UTF-8 with byte-order mark as a whole otherwise.
    struct Case
    {
        const char* value;
        QByteArray expected;
    };
    const Case cases[] = {
        {"Müller", "[S]\r\nA=x\r\nName=M\xFCller\r\n"},
        {"Łódź", kBomPersistence + "[S]\r\nA=x\r\nName=" + QByteArray("Łódź") + "\r\n"},
        {"plain", "[S]\r\nA=x\r\nName=plain\r\n"},
    };
    for (const Case& c : cases) {
        WriteFile(User(), "[S]\r\nA=x\r\n");
        KxPersistence persist(folders.get());
        QString a, name = QString::fromUtf8(c.value);
        persist.LoadINI("A", &a);
        persist.LoadINI("Name", &name);
        persist.LoadINI(1, "S");
        EXPECT_EQ(persist.SaveINI("S", 1), 1);
        EXPECT_EQ(ReadAll(User()), c.expected) << c.value;
    }
}

TEST_F(KxPersistenceTest, LastLineWithoutLineEndIsNotGluedToTheNewKey)
{
    WriteFile(User(), "[S]\r\nA=x");
    KxPersistence persist(folders.get());
    QString a, b = "y";
    persist.LoadINI("A", &a);
    persist.LoadINI("B", &b);
    persist.LoadINI(1, "S");
    persist.SaveINI("S", 1);
    EXPECT_EQ(ReadAll(User()), kBomPersistence + "[S]\r\nA=x\r\nB=y\r\n");
}

TEST_F(KxPersistenceTest, OneKeyAccess)
{
    KxPersistence persist(folders.get());
    QString dialogValue = "d";
    persist.LoadINI("D", &dialogValue);
    persist.LoadINI(1, "Keys");
    int value = 42;
    EXPECT_EQ(persist.SaveKey(1, "Keys", "Int", &value), 1);
    EXPECT_EQ(persist.GetPointer("Keys", "D"), nullptr) << "SaveKey releases the section";
    QString text = "Wert";
    EXPECT_EQ(persist.SaveKey(1, "Keys", "Text", &text), 1);
    EXPECT_EQ(ReadAll(User()), kBomPersistence + "[Keys]\r\nInt=42\r\nText=Wert\r\n");
    int back = 0;
    QString textBack;
    qint64 missing = 5;
    EXPECT_EQ(persist.LoadKey(1, "Keys", "Int", &back), 1);
    EXPECT_EQ(persist.LoadKey(1, "Keys", "Text", &textBack), 1);
    EXPECT_EQ(persist.LoadKey(1, "Keys", "None", &missing), 1);
    EXPECT_EQ(back, 42);
    EXPECT_EQ(textBack, "Wert");
    EXPECT_EQ(missing, 5);
}

TEST_F(KxPersistenceTest, SameDataAndRegionalFolderIsReadOnce)
{
    WriteFile(root + "prog/VALMOR.INI", "DAT=..\\DAT\r\nREG=..\\DAT\r\nUSR=..\\USR\r\n");
    folders->SetExeFolder(root + "prog/");
    WriteFile(Data(), "[S]\r\nK=dat\r\n");
    const QString tracePath = root + "trace.rec";
    app.StartTrace(tracePath);
    KxPersistence persist(folders.get());
    QString k, l;
    persist.LoadINI("K", &k);
    persist.LoadINI("L", &l);
    persist.LoadINI(2, "S");
    app.StopTrace();
    EXPECT_EQ(k, "dat");
    EXPECT_EQ(ReadAll(tracePath).count(("FileName=" + Data()).toUtf8()), 1);
}

namespace
{
/// Limits the size of files this process writes (writes beyond fail with EFBIG) while it lives.
class FileSizeLimitPersistence
{
public:
    explicit FileSizeLimitPersistence(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimitPersistence()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
} // namespace

TEST_F(KxPersistenceTest, FailedSaveLeavesTheOldFileIntact)
{
    const QByteArray old = "[S]\r\nA=old\r\n[T]\r\nX=1\r\n";
    WriteFile(User(), old);
    KxPersistence persist(folders.get());
    QString a;
    persist.LoadINI("A", &a);
    persist.LoadINI(1, "S");
    a = QString(200, u'n');
    modal.onAnyBox(2);
    {
        FileSizeLimitPersistence limit(40);
        EXPECT_EQ(persist.SaveINI("S", 1), 0);
    }
    EXPECT_EQ(ReadAll(User()), old);
    EXPECT_EQ(QDir(root + "USR").entryList(QDir::Files | QDir::Hidden), QStringList{"KxUser.INI"});
}

TEST_F(KxPersistenceTest, FailedSaveAnswersZeroKeepsTheFileAndSaysSo)
{
    // Appending a missing section and rewriting a changed one, each stopped by a full disk.
    const struct
    {
        const char* name;
        QByteArray old;
    } cases[] = {
        {"append", "[T]\r\nX=1\r\n"},
        {"rewrite", "[S]\r\nA=old\r\n[T]\r\nX=1\r\n"},
    };
    for (const auto& c : cases) {
        WriteFile(User(), c.old);
        kxw::test::ModalDriver driver;
        driver.onBoxContaining("Fehler beim Schreiben", 2, -1); // the file's own question: not repeated
        driver.onAnyBox(1);
        KxPersistence persist(folders.get());
        persist.SetFeedback(&KxFeedback::Default());
        QString a = QString(200, u'n');
        {
            FileSizeLimitPersistence limit(c.old.size() + 20);
            EXPECT_EQ(persist.SaveKey(1, "S", "A", &a), 0) << c.name;
        }
        EXPECT_EQ(ReadAll(User()), c.old) << c.name;
        const auto told = std::find_if(driver.boxes().begin(), driver.boxes().end(),
                                       [](const kxw::MessageBoxRecord& box) { return box.tag == "Persist"; });
        ASSERT_NE(told, driver.boxes().end()) << c.name;
        EXPECT_EQ(told->text, QString::fromUtf8("Die Einstellungen \"S\" konnten nicht in der Datei ") + User() +
                                  QString::fromUtf8(" gespeichert werden.\n\nDer bisherige Inhalt der Datei bleibt "
                                                    "unverändert."))
            << c.name;
        EXPECT_EQ(told->helpId, 1320u);
    }
}

TEST_F(KxPersistenceTest, ChainSectionIsNotSavedWhenTheProjectFileIsNot)
{
    const QByteArray old = "[Dlg]\r\nP=proj\r\n[Other]\r\nX=1\r\n";
    WriteFile(Project(), old);
    KxPersistence persist(folders.get());
    persist.SetFeedback(&KxFeedback::Default());
    QString p = "new";
    // Another program holds the project file without sharing.
    KxFile holder;
    ASSERT_EQ(holder.Open(Project(), 0x400 | 0, 13, 26), 1);
    modal.onBoxContaining("konnten nicht in der Datei " + Project(), 1);
    EXPECT_EQ(persist.SaveKey(2, "Dlg", "P", &p), 0) << "the user file alone is no saved section";
    holder.Close(1);
    EXPECT_EQ(ReadAll(Project()), old);
    EXPECT_TRUE(ReadAll(User()).contains("P=new")) << "the user's default is written all the same";
}

// ---- Collections and the project-settings list --------------------------------------------------

TEST_F(KxPersistenceTest, ProjectSettingsSections)
{
    const struct
    {
        const char* section;
        int listed;
    } cases[] = {{"AL:Allgemein", 1}, {"DA:MELVOR", 1}, {"ZtoHeightsDialog", 1}, {"Leica-Tachy 16", 1},
                 {"FileDlg", 0},      {"Tachy 16", 0},  {"da:melvor", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KxPersistence::IsIniProj(c.section), c.listed) << c.section;
}

TEST_F(KxPersistenceTest, CollectionEntriesAreStoredInTheUserFileOnly)
{
    WriteFile(Data(), "[Recent]\r\nCOUNT=1\r\nFile1=D\x7f" "dat\r\n");
    WriteFile(Regional(), "[Other]\r\nX=1\r\n");
    WriteFile(Project(), "! project settings\r\n[Recent]\r\nCOUNT=1\r\nFile1=P\r\n[Dlg]\r\nK=1\r\n");
    WriteFile(User(), kBomPersistence + "[Dlg]\r\nK=2\r\n");
    const QByteArray datBytes = ReadAll(Data());
    const QByteArray regBytes = ReadAll(Regional());
    const QByteArray projectBytes = ReadAll(Project());
    const QDateTime datTime = AgeFile(Data());
    const QDateTime regTime = AgeFile(Regional());
    const QDateTime projectTime = AgeFile(Project());
    KxPersistence persist(folders.get());

    KxStringList list;
    EXPECT_EQ(persist.LoadData("Recent", &list), 2);
    EXPECT_EQ(list.GetString(0), "D\x7f" "dat");
    EXPECT_EQ(list.GetString(1), "P");
    list.IndexOfString(QString("N\x7f" "neu"), 1);
    EXPECT_EQ(persist.SaveData("Recent", &list), 1);
    EXPECT_EQ(ReadAll(User()), ReadAll(kxtest::DataPath("configdata/user_collection.golden")));
    EXPECT_EQ(ReadAll(Project()), projectBytes);
    EXPECT_EQ(QFileInfo(Project()).lastModified(), projectTime);
    EXPECT_EQ(ReadAll(Data()), datBytes);
    EXPECT_EQ(QFileInfo(Data()).lastModified(), datTime);
    EXPECT_EQ(ReadAll(Regional()), regBytes);
    EXPECT_EQ(QFileInfo(Regional()).lastModified(), regTime);

    // Read back, and saved again unchanged: nothing is touched.
    const QDateTime userTime = AgeFile(User());
    KxStringList again;
    EXPECT_EQ(persist.LoadData("Recent", &again), 3);
    EXPECT_EQ(persist.SaveData("Recent", &again), 1);
    EXPECT_EQ(QFileInfo(User()).lastModified(), userTime);
    EXPECT_EQ(QFileInfo(Project()).lastModified(), projectTime);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

// Two collections read one after the other from the same files each get their own entries; a file rewritten
// in between (same size) is read anew, and a duplicate section is reported by every load.
TEST_F(KxPersistenceTest, EachCollectionLoadReadsTheFilesAsTheyAreNow)
{
    const auto entries = [](const KxStringList& list) {
        QStringList texts;
        for (int64_t i = 0; i < list.GetCount(); ++i)
            texts << list.GetString(i);
        return texts;
    };
    const QByteArray formats = "[Formats]\r\nCOUNT=1\r\nFile1=F\x7f" "x\r\n";
    WriteFile(Data(), "[Recent]\r\nCOUNT=1\r\nFile1=D\r\n");
    WriteFile(User(), kBomPersistence + "[Recent]\r\nCOUNT=2\r\nFile1=B\r\nFile2=A\r\n" + formats);
    KxPersistence persist(folders.get());
    KxRecordingFeedback feedback;
    persist.SetFeedback(&feedback);

    KxStringList recent, format;
    EXPECT_EQ(persist.LoadData("Recent", &recent), 3);
    EXPECT_EQ(persist.LoadData("Formats", &format), 1);
    EXPECT_EQ(entries(recent), QStringList({"A", "B", "D"}));
    EXPECT_EQ(entries(format), QStringList{"F\x7f" "x"});

    WriteFile(User(), kBomPersistence + "[Recent]\r\nCOUNT=2\r\nFile1=C\r\nFile2=A\r\n" + formats);
    KxStringList rewritten;
    EXPECT_EQ(persist.LoadData("Recent", &rewritten), 3);
    EXPECT_EQ(entries(rewritten), QStringList({"A", "C", "D"}));
    EXPECT_TRUE(feedback.Questions().isEmpty());

    WriteFile(Project(), "[Dlg]\r\nK=1\r\n[Dlg]\r\nK=2\r\n");
    KxStringList first, second;
    EXPECT_EQ(persist.LoadData("Formats", &first), 1);
    EXPECT_EQ(persist.LoadData("Recent", &second), 3);
    EXPECT_EQ(entries(second), QStringList({"A", "C", "D"}));
    ASSERT_EQ(feedback.Questions().size(), 2) << "the duplicate is reported by each load";
    for (const KxRecordingFeedback::Asked& asked : feedback.Questions())
        EXPECT_TRUE(asked.question.Message().contains(Project())) << asked.question.Message().toStdString();
}

TEST_F(KxPersistenceTest, CollectionEntryNamedLikeASectionLeavesTheSection)
{
    // An entry whose name is that of a section of the user file must not replace the section.
    const QByteArray user = kBomPersistence + "[Dlg]\r\nK=2\r\n";
    WriteFile(User(), user);
    KxPersistence persist(folders.get());
    KxStringList list;
    list.IndexOfString(QString("Dlg"), 1);
    EXPECT_EQ(persist.SaveData("Recent", &list), 0);
    EXPECT_EQ(ReadAll(User()), user);
}

TEST_F(KxPersistenceTest, CollectionOpensTheFourFilesInItsScopes)
{
    WriteFile(root + "prog/VALMOR.INI", "DAT=..\\DAT\r\nREG=..\\DAT\r\nUSR=..\\USR\r\n");
    folders->SetExeFolder(root + "prog/");
    KxPersistence persist(folders.get());
    const std::unique_ptr<KxConfigData> data = persist.CreateCollection(QString());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetFileName(0), Data());
    EXPECT_EQ(data->GetFileName(1), Data()) << "no regional file: the data file again";
    EXPECT_EQ(data->GetFileName(2), User());
    EXPECT_EQ(data->GetFileName(3), Project());
    EXPECT_EQ(data->CanReadFromScope(1), 0);
    EXPECT_EQ(data->GetWrite(), 4 | 8);
}

// ---- The ten variable types ----------------------------------------------------------------------

namespace
{
/// One key of the type table: its variable, the text the fixture holds for it, and the new value with
/// the text it must be written as.
struct PersistTypeRow
{
    virtual ~PersistTypeRow() = default;
    virtual void Register(KxPersistence& persist) = 0;
    virtual bool HoldsLoaded() const = 0;
    virtual void Change() = 0;
    virtual bool HoldsChanged() const = 0;

    QByteArray key;
    QByteArray stored;
    QByteArray written;
};

template <class T>
struct PersistTypedRow : PersistTypeRow
{
    PersistTypedRow(const char* name, const QByteArray& storedText, T loadedValue, T changedValue,
                    const QByteArray& writtenText)
        : loaded(loadedValue), changed(changedValue)
    {
        key = name;
        stored = storedText;
        written = writtenText;
    }
    void Register(KxPersistence& persist) override { persist.LoadINI(QString::fromUtf8(key), &value); }
    bool HoldsLoaded() const override { return value == loaded; }
    void Change() override { value = changed; }
    bool HoldsChanged() const override { return value == changed; }

    T value{};
    T loaded;
    T changed;
};

/// A char16_t buffer eight characters wide.
struct PersistBufferRow : PersistTypeRow
{
    PersistBufferRow()
    {
        key = "Buffer";
        stored = "abc";
        written = "xyz12345";
    }
    void Register(KxPersistence& persist) override { persist.LoadINI(QString::fromUtf8(key), buffer); }
    bool HoldsLoaded() const override { return QString::fromUtf16(buffer) == "abc     "; }
    void Change() override { std::copy_n(u"xyz12345", 8, buffer); }
    bool HoldsChanged() const override { return QString::fromUtf16(buffer) == "xyz12345"; }

    char16_t buffer[16] = u"........";
};

std::vector<std::unique_ptr<PersistTypeRow>> PersistTypeTable()
{
    std::vector<std::unique_ptr<PersistTypeRow>> rows;
    rows.push_back(std::make_unique<PersistTypedRow<QString>>("Text", "a = b  ", QString("a = b  "),
                                                              QString::fromUtf8("Müller"), "Müller"));
    rows.push_back(std::make_unique<PersistBufferRow>());
    rows.push_back(std::make_unique<PersistTypedRow<int>>("Int", "-17", -17, INT32_MIN, "-2147483648"));
    rows.push_back(std::make_unique<PersistTypedRow<unsigned int>>("UInt", "4294967295", 4294967295u, 7u, "7"));
    rows.push_back(std::make_unique<PersistTypedRow<long>>("Long", "-5", -5L, 123456L, "123456"));
    rows.push_back(std::make_unique<PersistTypedRow<unsigned long>>("ULong", "4000000000", 4000000000UL, 0UL, "0"));
    rows.push_back(std::make_unique<PersistTypedRow<qint64>>("I64", "-9000000000", qint64(-9000000000LL),
                                                             qint64(1234567890123LL), "1234567890123"));
    rows.push_back(std::make_unique<PersistTypedRow<quint64>>("U64", "9000000000", quint64(9000000000ULL),
                                                              quint64(42), "42"));
    rows.push_back(std::make_unique<PersistTypedRow<float>>("Float", "0,5", 0.5f, 0.1f,
                                                            QByteArray("0.100000001490116").leftJustified(25)));
    rows.push_back(std::make_unique<PersistTypedRow<double>>("Double", "1.25e3", 1250.0, -1234.5678,
                                                             QByteArray("-1234.5678").leftJustified(25)));
    return rows;
}
} // namespace

TEST_F(KxPersistenceTest, TenTypesLoadSaveAndReadBackByteExact)
{
    const std::vector<std::unique_ptr<PersistTypeRow>> rows = PersistTypeTable();
    QByteArray fixture = "[Other]\r\nX=1\r\n[Types]\r\n";
    QByteArray expected = kBomPersistence + "[Other]\r\nX=1\r\n[Types]\r\n";
    for (const auto& row : rows) {
        fixture += row->key + '=' + row->stored + "\r\n";
        expected += row->key + '=' + row->written + "\r\n";
    }
    WriteFile(User(), fixture);
    {
        KxPersistence persist(folders.get());
        for (const auto& row : rows)
            row->Register(persist);
        EXPECT_EQ(persist.LoadINI(1, "Types"), 1);
        for (const auto& row : rows) {
            EXPECT_TRUE(row->HoldsLoaded()) << row->key.constData();
            row->Change();
        }
        EXPECT_EQ(persist.SaveINI("Types", 1), 1);
    }
    EXPECT_EQ(ReadAll(User()), expected);

    const std::vector<std::unique_ptr<PersistTypeRow>> back = PersistTypeTable();
    KxPersistence persist(folders.get());
    for (const auto& row : back)
        row->Register(persist);
    persist.LoadINI(1, "Types");
    for (const auto& row : back)
        EXPECT_TRUE(row->HoldsChanged()) << row->key.constData();
    EXPECT_EQ(persist.SaveINI("Types", 1), 1);
    EXPECT_EQ(ReadAll(User()), expected) << "the values read back are written as they were";
}

// ---- Kept files ------------------------------------------------------------------------------------

TEST_F(KxPersistenceTest, EachFileIsReadOncePerChainReset)
{
    WriteChain();
    KxPersistence persist(folders.get());
    DlgValues v;
    v.Register(persist);
    persist.LoadINI(2, "Dlg");
    const int64_t chainFiles = persist.GetFilesRead();
    EXPECT_EQ(chainFiles, 4) << "project, regional, data and user file";

    // Another section of the same files: nothing is read again.
    QString x, y;
    persist.LoadINI("X", &x);
    persist.LoadINI(2, "Other");
    EXPECT_EQ(x, "1");
    EXPECT_EQ(persist.LoadKey(1, "Other", "Y", &y), 1);
    EXPECT_EQ(y, "2");
    EXPECT_EQ(persist.GetFilesRead(), chainFiles);

    // A file changed behind the object's back with its size and time kept is not seen until the chain
    // is reset.
    const QDateTime time = QFileInfo(Project()).lastModified();
    WriteFile(Project(), "! project settings\r\n[Dlg]\r\nP=proj\r\n[Other]\r\nX=9\r\n");
    QFile project(Project());
    ASSERT_TRUE(project.open(QIODevice::ReadWrite));
    project.setFileTime(time, QFileDevice::FileModificationTime);
    project.close();
    QString kept;
    persist.LoadKey(2, "Other", "X", &kept);
    EXPECT_EQ(kept, "1");
    EXPECT_EQ(persist.GetFilesRead(), chainFiles);
    persist.ResetChain();
    QString fresh;
    persist.LoadKey(2, "Other", "X", &fresh);
    EXPECT_EQ(fresh, "9");
    EXPECT_EQ(persist.GetFilesRead(), chainFiles + 1) << "the project file holds the key: only it is read";
}

TEST_F(KxPersistenceTest, KeptFileIsReadAgainAfterAWrite)
{
    // Each way a file changes after it was read: the next load sees the new text.
    const struct
    {
        const char* name;
        std::function<void(KxPersistence&)> change;
    } cases[] = {
        {"another writer", [this](KxPersistence&) { WriteFile(User(), "[S]\r\nK=changed elsewhere\r\n"); }},
        {"SaveKey",
         [](KxPersistence& persist) {
             QString value = "changed elsewhere";
             persist.SaveKey(1, "S", "K", &value);
         }},
        {"SaveKey of another object",
         [this](KxPersistence&) {
             KxPersistence other(folders.get());
             QString value = "changed elsewhere";
             other.SaveKey(1, "S", "K", &value);
         }},
        {"SaveINI",
         [](KxPersistence& persist) {
             QString value;
             persist.LoadINI("K", &value);
             persist.LoadINI(1, "S");
             value = "changed elsewhere";
             persist.SaveINI("S", 1);
         }},
    };
    for (const auto& c : cases) {
        WriteFile(User(), "[S]\r\nK=old\r\n");
        KxPersistence persist(folders.get());
        QString before;
        persist.LoadKey(1, "S", "K", &before);
        ASSERT_EQ(before, "old") << c.name;
        c.change(persist);
        QString after;
        persist.LoadKey(1, "S", "K", &after);
        EXPECT_EQ(after, "changed elsewhere") << c.name;
    }
}

TEST_F(KxPersistenceTest, ASaveOfValuesTheFileHoldsReadsNothingAgainAndAsksNoDriveKind)
{
    // A term evaluator loads and saves its section whenever one is made and ends, with values the file holds.
    WriteFile(User(), "[S]\r\nK=held\r\n");
    int driveQueries = 0;
    KxFileAPI::SetDriveTypeProbe([&](const QString&) {
        ++driveQueries;
        return 3;
    });
    KxPersistence persist(folders.get());
    const QDateTime time = AgeFile(User());
    for (int round = 0; round < 3; ++round) {
        QString value;
        persist.LoadINI("K", &value);
        persist.LoadINI(1, "S");
        EXPECT_EQ(value, "held");
        EXPECT_EQ(persist.SaveINI("S", 1), 1);
    }
    KxFileAPI::SetDriveTypeProbe({});
    EXPECT_EQ(persist.GetFilesRead(), 1) << "the kept file stays the file's after a save that wrote nothing";
    EXPECT_EQ(driveQueries, 0);
    EXPECT_EQ(QFileInfo(User()).lastModified(), time);
    EXPECT_EQ(ReadAll(User()), QByteArray("[S]\r\nK=held\r\n"));
}

TEST_F(KxPersistenceTest, AChangedValueIsWrittenExceptOnACompactDisc)
{
    const struct
    {
        const char* name;
        int driveType;
        const char* value;
        QByteArray expected;
    } cases[] = {
        {"fixed drive", 3, "new", kBomPersistence + "[S]\r\nK=new\r\n"},
        {"remote drive", 4, "new", kBomPersistence + "[S]\r\nK=new\r\n"},
        {"CD-ROM", 5, "old", "[S]\r\nK=old\r\n"},
    };
    for (const auto& c : cases) {
        WriteFile(User(), "[S]\r\nK=old\r\n");
        KxFileAPI::SetDriveTypeProbe([&](const QString&) { return c.driveType; });
        {
            KxPersistence persist(folders.get());
            QString value;
            persist.LoadINI("K", &value);
            persist.LoadINI(1, "S");
            value = "new";
            EXPECT_EQ(persist.SaveINI("S", 0), 1) << c.name;
            QString again;
            persist.LoadKey(1, "S", "K", &again);
            EXPECT_EQ(again, c.value) << c.name << ": the next load sees the file";
        }
        KxFileAPI::SetDriveTypeProbe({});
        EXPECT_EQ(ReadAll(User()), c.expected) << c.name;
    }
}

TEST_F(KxPersistenceTest, FileHeldByAnotherProgramIsReadWhenItIsFree)
{
    WriteFile(User(), "[S]\r\nK=stored\r\n");
    KxPersistence persist(folders.get());
    QString value = "own";
    {
        KxFile holder;
        ASSERT_EQ(holder.Open(User(), 0x400 | 0, 13, 26), 1);
        persist.LoadKey(1, "S", "K", &value);
        holder.Close(1);
    }
    EXPECT_EQ(value, "own");
    persist.LoadKey(1, "S", "K", &value);
    EXPECT_EQ(value, "stored");
}

// ---- Questions through the feedback --------------------------------------------------------------

TEST_F(KxPersistenceTest, UnsavedFileIsAskedThroughTheFeedback)
{
    const QByteArray old = "[Dlg]\r\nP=proj\r\n";
    WriteFile(Project(), old);
    KxPersistence persist(folders.get());
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(1);
    QString p = "new";
    KxFile holder;
    ASSERT_EQ(holder.Open(Project(), 0x400 | 0, 13, 26), 1);
    EXPECT_EQ(persist.SaveKey(2, "Dlg", "P", &p, feedback), 0);
    holder.Close(1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions().first().question;
    EXPECT_EQ(question.module, "Persist");
    EXPECT_EQ(question.helpId, 1320u);
    EXPECT_EQ(question.picture, 1090u);
    EXPECT_EQ(question.flags, 1u);
    EXPECT_EQ(question.Message(), QString::fromUtf8("Die Einstellungen \"Dlg\" konnten nicht in der Datei ") +
                                      Project() +
                                      QString::fromUtf8(" gespeichert werden.\n\nDer bisherige Inhalt der Datei "
                                                        "bleibt unverändert."));
    EXPECT_TRUE(modal.boxes().isEmpty()) << "no box of its own";
    EXPECT_EQ(ReadAll(Project()), old);
}

TEST_F(KxPersistenceTest, SixtyFourBitLimitsReadBackAsWritten)
{
    // GetInt reads nothing from 2^63 on: the largest unsigned and the smallest signed values came back as 0.
    const struct
    {
        qint64 i64;
        quint64 u64;
        QByteArray written;
    } cases[] = {
        {INT64_MIN, UINT64_MAX, "[W]\r\nI=-9223372036854775808\r\nU=18446744073709551615\r\n"},
        {INT64_MAX, quint64(INT64_MAX) + 1, "[W]\r\nI=9223372036854775807\r\nU=9223372036854775808\r\n"},
        {-1, 0, "[W]\r\nI=-1\r\nU=0\r\n"},
    };
    for (const auto& c : cases) {
        QFile::remove(User());
        qint64 i64 = c.i64;
        quint64 u64 = c.u64;
        KxPersistence persist(folders.get());
        persist.LoadINI("I", &i64);
        persist.LoadINI("U", &u64);
        persist.LoadINI(1, "W");
        EXPECT_EQ(persist.SaveINI("W", 1), 1);
        EXPECT_EQ(ReadAll(User()), kBomPersistence + c.written);
        qint64 i64Back = 5;
        quint64 u64Back = 5;
        persist.LoadKey(1, "W", "I", &i64Back);
        persist.LoadKey(1, "W", "U", &u64Back);
        EXPECT_EQ(i64Back, c.i64) << c.written.constData();
        EXPECT_EQ(u64Back, c.u64) << c.written.constData();
    }
}

// ---- Several programs writing one settings file ---------------------------------------------------

namespace
{
constexpr int kRaceWriters = 4;
constexpr int kRaceKeys = 40;
} // namespace

// Run as a child of ConcurrentWritersKeepEveryKey only: writes its keys one by one into the user file of the
// installation the parent made.
TEST(KxPersistenceRaceChild, WritesItsKeys)
{
    const QString root = qEnvironmentVariable("KX_PERSIST_RACE_ROOT");
    if (root.isEmpty())
        GTEST_SKIP() << "runs as a child process only";
    const QString id = qEnvironmentVariable("KX_PERSIST_RACE_ID");
    KxFolders folders;
    folders.SetExeFolder(root + "prog/");
    ASSERT_EQ(folders.SetCurrentDir(root + "work", 0), 1);
    // All writers start together, so that their writes overlap.
    WriteFile(root + "ready" + id, "");
    for (int wait = 0; wait < 3000 && !QFileInfo::exists(root + "go"); ++wait)
        QThread::msleep(10);
    for (int k = 0; k < kRaceKeys; ++k) {
        KxPersistence persist(&folders);
        int value = k;
        ASSERT_EQ(persist.SaveKey(1, "Race", QStringLiteral("W%1K%2").arg(id).arg(k), &value), 1);
    }
}

TEST_F(KxPersistenceTest, ConcurrentWritersKeepEveryKey)
{
    // Each writer reads the file, merges its key and writes it back: without a lock between programs the
    // writers overwrite each other's keys.
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kRaceWriters; ++w) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KX_PERSIST_RACE_ROOT", root);
        env.insert("KX_PERSIST_RACE_ID", QString::number(w));
        process->setProcessEnvironment(env);
        process->start(QCoreApplication::applicationFilePath(),
                       {"--gtest_filter=KxPersistenceRaceChild.WritesItsKeys"});
        writers.push_back(std::move(process));
    }
    const auto allReady = [&] {
        for (int w = 0; w < kRaceWriters; ++w) {
            if (!QFileInfo::exists(root + "ready" + QString::number(w)))
                return false;
        }
        return true;
    };
    for (int wait = 0; wait < 3000 && !allReady(); ++wait)
        QThread::msleep(10);
    WriteFile(root + "go", "");
    for (auto& process : writers) {
        ASSERT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardOutput().toStdString();
    }
    const QByteArray text = ReadAll(User());
    for (int w = 0; w < kRaceWriters; ++w) {
        for (int k = 0; k < kRaceKeys; ++k)
            EXPECT_TRUE(text.contains(QStringLiteral("W%1K%2=%2\r\n").arg(w).arg(k).toUtf8())) << w << " " << k;
    }
    EXPECT_FALSE(QFileInfo::exists(User() + ".lock")) << "the lock is given back";
}

TEST_F(KxPersistenceTest, WriteWaitsForAnotherWriter)
{
    QLockFile other(User() + ".lock");
    ASSERT_TRUE(other.tryLock(0));
    QProcess writer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KX_PERSIST_RACE_ROOT", root);
    env.insert("KX_PERSIST_RACE_ID", "9");
    writer.setProcessEnvironment(env);
    WriteFile(root + "go", "");
    writer.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KxPersistenceRaceChild.WritesItsKeys"});
    EXPECT_FALSE(writer.waitForFinished(1000)) << "the writer went on while the lock was held";
    EXPECT_FALSE(ReadAll(User()).contains("W9K0=")) << "written under another writer's lock";
    other.unlock();
    ASSERT_TRUE(writer.waitForFinished(60000));
    EXPECT_EQ(writer.exitCode(), 0);
    EXPECT_TRUE(ReadAll(User()).contains("W9K39=39"));
}

// A section saved whenever a client ends (every term evaluator saves its angle unit) read the whole file each time to
// see that it holds the values already. The file is parsed again only once it changed; however it changed (another
// writer in place with the same size, one that replaced it, another object's save), the next save sees it.
TEST_F(KxPersistenceTest, ASaveAfterTheFileChangedInAnyWayWritesTheValuesAgain)
{
    const struct
    {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"in place, same size",
         [this] {
             QFile file(User());
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.write("[S]\r\nK=1\r\n");
         }},
        {"replaced", [this] { WriteFile(User(), "[S]\r\nK=7\r\nL=x\r\n"); }},
        {"another object",
         [this] {
             KxPersistence other(folders.get());
             int value = 3;
             other.SaveKey(1, "S", "K", &value);
         }},
        {"removed", [this] { QFile::remove(User()); }},
    };
    for (const auto& c : cases) {
        WriteFile(User(), "[S]\r\nK=2\r\n");
        KxPersistence persist(folders.get());
        int value = 0;
        persist.LoadINI("K", &value);
        persist.LoadINI(1, "S");
        ASSERT_EQ(value, 2) << c.name;
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(persist.SaveINI("S", 0), 1) << c.name;
        EXPECT_EQ(ReadAll(User()), QByteArray("[S]\r\nK=2\r\n")) << c.name << ": an unchanged file stays";
        c.change();
        ASSERT_EQ(persist.SaveINI("S", 1), 1) << c.name;
        int back = 0;
        KxPersistence reader(folders.get());
        EXPECT_EQ(reader.LoadKey(1, "S", "K", &back), 1) << c.name;
        EXPECT_EQ(back, 2) << c.name;
    }
}
