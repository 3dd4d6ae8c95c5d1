// Project file: load and save of the ".KX" file with its data files (byte-exact against a hand-made project, the
// fixed point of save and load in each encoding, line ends and whole lines), the all-or-nothing save under
// injected file faults, cancel and kill -9, protected kinds, the read-only question, the lock and the parameter
// rewrite.
//
// data/coorbase/mini.KX is a project in ANSI with every parameter key, kinds L, G and X; mini.L is its line file
// (written column by column by data/coorbase/make_line_fixtures.py: free points, polylines with arcs, umlauts in
// names and attributes, six decimals for PRECISION=1). The terrain model has no part in this library and is kept
// as it is (a protected kind), and so is the placeholder back-scene file.

#include "KxCoorEditTestSupport.h"
#include "KxCoorTestSupport.h"

#include "KxTestEnv.h"
#include "api/KxObjects3D.h"
#include "facade/KxObjects3DFacade.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorDocLink.h"
#include "coorbase/KxProjectFileOps.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "files/KxZip.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <signal.h>

namespace
{
// The tests use two values. With 0 a saved mini.KX starts with "!---" and holds umlauts as one
// byte (FC for "ü"); with 1 it starts with the bytes EF BB BF and holds them as UTF-8 (C3 BC).
constexpr unsigned kEncodingSetting = 37;
/// The core setting of the comment block that file writers put at the top of a file: off, so that files compare.
constexpr unsigned kCommentSetting = 27;
// The golden test also compares the size of this list with the number of files a save leaves in an
// empty folder, so a file added to the hand-made project has to be added here. Files that single
// tests make up, such as mini.O, do not belong in it.
const QStringList kMiniFiles{QStringLiteral("mini.KX"), QStringLiteral("mini.L"), QStringLiteral("mini.G"),
                             QStringLiteral("mini.X")};

// A file that cannot be opened gives the same empty array as an empty file. Where it matters that
// a file exists, compare a Snapshot, which has a key for each file listed.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT leaves just this helper, not the calling test, so the test goes on after a failed
// open with the failure recorded. Truncate keeps the tail of a longer old file from surviving
// behind shorter new bytes.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

/// Copies the hand-made project into the folder.
void CopyMini(const QString& folder)
{
    for (const QString& name : kMiniFiles)
        WriteBytes(folder + QLatin1Char('/') + name, ReadBytes(kxtest::DataPath(QStringLiteral("coorbase/") + name)));
}

/// Every file of the folder with its bytes.
std::map<QString, QByteArray> Snapshot(const QString& folder)
{
    // The map is sorted by name, so two snapshots compare equal whatever order the file system
    // lists the files in. A file too many, a file missing and a changed byte each make them
    // differ.
    std::map<QString, QByteArray> files;
    // Hidden files are listed so that a temporary file with a leading dot is noticed as well.
    // Subfolders are left out, which lets a test keep a "reference" folder inside the folder it
    // compares.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files[name] = ReadBytes(folder + QLatin1Char('/') + name);
    return files;
}

/// The project of the tests: kinds listed in `failingKinds` fail to load, and the placeholder back-scene file of
/// the hand-made project is kept as it is; the points and lines go through the project's own line file.
class KxMiniProject : public KxCoorBase
{
public:
    using KxCoorBase::GetViewParameters;

    // The result decides what the database does with the file. 0 is a failed load: the kind
    // becomes protected and a message names the file. -1 protects the kind without a message,
    // which is why the golden test expects no question although the X file is not read.
    int LoadDataKind(int kind, const QString& path, KxFeedback& feedback) override
    {
        // The kind is noted before any of the returns, so an empty list proves that the database
        // asked for no data file at all. The locked-project test relies on that.
        loadedKinds.push_back(kind);
        if (failingKinds.count(kind)) return 0;
        if (kind == 8) return -1;
        return KxCoorBase::LoadDataKind(kind, path, feedback);
    }

    // Here 0 stands for the L file, 1 for the G file and 8 for the X file. Set it before
    // LoadDatabase, since it is looked up while the data files are being loaded.
    std::set<int> failingKinds;
    std::vector<int> loadedKinds;
};

/// File operations that fail their n-th call (counted over all operations); a failed write writes half its bytes
/// first, a failed close closes the file.
class KxFailingFileOps : public KxProjectFileOps
{
public:
    // Fails() has to run exactly once per operation, because it also does the counting. A failing
    // open returns -1 as its descriptor and touches no file, so nothing needs to be closed after
    // it.
    int OpenForWrite(const QString& path) override { return Fails("open") ? -1 : KxProjectFileOps::OpenForWrite(path); }
    int OpenForRead(const QString& path) override { return Fails("open") ? -1 : KxProjectFileOps::OpenForRead(path); }
    bool Write(int fd, const QByteArray& bytes) override
    {
        if (!Fails("write")) return KxProjectFileOps::Write(fd, bytes);
        // Half of the bytes really reach the file, as on a full disk: of 7 bytes 3 are written.
        // The save then has to get rid of a damaged temporary file and not just of a missing one.
        KxProjectFileOps::Write(fd, bytes.left(bytes.size() / 2));
        return false;
    }
    // The test for failure stands first, so a failing flush does not run the real one. Rename,
    // link, remove and folder sync follow the same pattern: the failing call changes nothing on
    // disk.
    bool Flush(int fd) override { return !Fails("flush") && KxProjectFileOps::Flush(fd); }
    bool Close(int fd) override
    {
        // The real close comes first, so that an injected failure does not leave the descriptor
        // open; the tests run one save per counted operation and would pile them up. A real
        // failure still gives false.
        const bool closed = KxProjectFileOps::Close(fd);
        return !Fails("close") && closed;
    }
    bool Rename(const QString& from, const QString& to) override
    {
        return !Fails("rename") && KxProjectFileOps::Rename(from, to);
    }
    bool Link(const QString& from, const QString& to) override
    {
        return !Fails("link") && KxProjectFileOps::Link(from, to);
    }
    bool Remove(const QString& path) override { return !Fails("remove") && KxProjectFileOps::Remove(path); }
    bool SyncFolder(const QString& folder) override { return !Fails("sync") && KxProjectFileOps::SyncFolder(folder); }

    // 0 means that no call fails, because the counter is already 1 when it is first compared. An
    // object left at its defaults is therefore a plain counter, and the reference saves use it
    // that way.
    int failAt = 0;
    int calls = 0;
    // Stays empty until the chosen call is reached. A test that compares it with "remove"
    // therefore treats a run in which nothing was injected like one in which any other operation
    // failed.
    QString failed;

private:
    bool Fails(const char* operation)
    {
        // Only the call with exactly this number fails and the later ones work again, so the
        // clean-up after a failure runs with working operations. With failAt = 3 calls 1 and 2
        // succeed, call 3 fails and call 4 succeeds.
        if (++calls != failAt) return false;
        failed = QString::fromLatin1(operation);
        return true;
    }
};

/// Core services of one test, as the defaults are but with an object-type table of their own: a project's
/// presentation table takes every type of the application's table in that table's order, so types that earlier
/// tests made in the shared defaults would reorder the layer records a save writes.
class ProjectFileCoreServices : public KxCoreServices
{
public:
    // Install returns the services that were active before, and the destructor puts them back. Two
    // such objects must therefore be destroyed in the reverse order of their creation. Copying is
    // forbidden because a copy would restore the old services a second time.
    ProjectFileCoreServices() : m_previous(Install(this)) {}
    ~ProjectFileCoreServices() override { Install(m_previous); }
    ProjectFileCoreServices(const ProjectFileCoreServices&) = delete;
    ProjectFileCoreServices& operator=(const ProjectFileCoreServices&) = delete;

protected:
    std::unique_ptr<KxReports> CreateReports() override { return nullptr; }

private:
    KxCoreServices* m_previous;
};

// Members are built in the order of their declaration, so `services` is installed before the
// initialisers of the private members read the settings. The destructor body runs before any
// member is destroyed and so writes the values back while the test's own services are still
// active.
class KxCoorProjectFileTest : public ::testing::Test
{
protected:
    KxCoorProjectFileTest()
        : m_saveView(KxCoreServices::Get().GetSetting(44)),
          m_encoding(KxCoreServices::Get().GetSetting(kEncodingSetting)),
          m_comment(KxCoreServices::Get().GetSetting(kCommentSetting)),
          m_maxAtt(KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt)),
          m_precision(KxCoreServices::Get().GetPrecision())
    {
        // SetSetting takes the value first and the number of the setting second, whereas
        // GetSetting takes the number alone. Swapping the two compiles without complaint, since
        // both are plain numbers.
        KxCoreServices::Get().SetSetting(0, 44);
        KxCoreServices::Get().SetSetting(0, kEncodingSetting);
        KxCoreServices::Get().SetSetting(0, kCommentSetting);
        // A question that a test did not plan for is answered with 1 and recorded. The test thus
        // runs on to its end, and a check of Questions() can still show that something was asked.
        feedback.SetDefaultAnswer(1);
    }
    ~KxCoorProjectFileTest() override
    {
        // The attribute count and the precision are restored too, although the constructor leaves
        // them alone. The attribute-label test sets the count to 10, and opening a project applies
        // the precision stored in its file.
        KxCoreServices::Get().SetSetting(m_saveView, 44);
        KxCoreServices::Get().SetSetting(m_encoding, kEncodingSetting);
        KxCoreServices::Get().SetSetting(m_comment, kCommentSetting);
        KxCoreServices::Get().SetSetting(m_maxAtt, KxCoreServices::kMaxAtt);
        KxCoreServices::Get().SetPrecision(m_precision);
    }

    QString Path(const QString& folder, const QString& name) const { return folder + QLatin1Char('/') + name; }

    // Has to stay the first member: the members after it are built, and the settings read, with
    // these services installed. Being destroyed last, it also outlasts the other members.
    ProjectFileCoreServices services;
    // The folder is deleted with its contents when the fixture goes. Projects are local to the
    // test bodies, so they are closed by then.
    QTemporaryDir dir;
    KxRecordingFeedback feedback;

private:
    int m_saveView;
    int m_encoding;
    int m_comment;
    int m_maxAtt;
    int m_precision;
};

/// True for a temporary file of a save or of a file writer beside it, and for a kept old copy.
bool IsSaveLeftover(const QString& name)
{
    // "mini.KX~" is caught by the first test and "mini~.L" by the second. The autosave name
    // "~TEMP1.KX" matches neither, because its tilde is not at the end and no dot follows it.
    return name.endsWith(QLatin1Char('~')) || name.contains(QStringLiteral("~."));
}

/// True when a file of the folder is another file's temporary or kept old copy.
bool HasSaveLeftovers(const QString& folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    return std::any_of(names.begin(), names.end(), IsSaveLeftover);
}
} // namespace

// ---- Golden project and fixed point -------------------------------------------------------------------------

TEST_F(KxCoorProjectFileTest, HandMadeProjectIsByteIdenticalAfterLoadAndSaveElsewhere)
{
    // Loading from one folder and saving to another keeps the source as the untouched reference.
    // Saved in place, each file would be compared with itself.
    const QString source = Path(dir.path(), QStringLiteral("a"));
    const QString target = Path(dir.path(), QStringLiteral("b"));
    ASSERT_TRUE(QDir().mkpath(source) && QDir().mkpath(target));
    CopyMini(source);
    KxMiniProject project;
    ASSERT_EQ(project.LoadDatabase(Path(source, QStringLiteral("mini.KX")), 0, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(project.GetPointCount(), 8);
    EXPECT_EQ(project.GetLineCount(), 2);
    EXPECT_EQ(project.GetNameAlias(), QStringLiteral("Grundstück Müller, Flur 3"));
    // 0 is the L file, which the library reads and writes itself. G and X are protected, so the
    // save has to carry their files over as bytes; the comparison further down shows that they
    // arrive in the target under the same names.
    EXPECT_EQ(project.IsProtectedKind(0), 0);
    EXPECT_EQ(project.IsProtectedKind(1), 1) << "no terrain-model part here";
    EXPECT_EQ(project.IsProtectedKind(8), 1);
    QString changes;
    // Setting 44 is 1 just for this question and goes back to the fixture's 0 before the save, so
    // the byte comparison runs under the same settings as the other tests.
    KxCoreServices::Get().SetSetting(1, 44);
    EXPECT_EQ(project.WasModified(changes, nullptr), 0)
        << "the parameters read are those a save writes: " << changes.toStdString();
    KxCoreServices::Get().SetSetting(0, 44);

    // The third argument is 1 for a save of the project itself, after which the target is the
    // project's path, as checked at the end. The autosave test passes 0 there. The fourth is 1 for
    // a save into an archive.
    ASSERT_EQ(project.SaveDatabase(Path(target, QStringLiteral("mini.KX")), QString(), 1, 0, feedback), 1);
    for (const QString& name : kMiniFiles)
        EXPECT_EQ(ReadBytes(Path(target, name)), ReadBytes(Path(source, name))) << name.toStdString();
    EXPECT_EQ(Snapshot(target).size(), kMiniFiles.size()) << "no temporary file left";
    EXPECT_EQ(project.GetProjectPath(), Path(target, QStringLiteral("mini.KX")));
}

// A UTF-8 save cannot be compared with the ANSI fixture. The first save may therefore change the
// form of the files, and the second, made from the result of the first, has to reproduce them byte
// for byte.
TEST_F(KxCoorProjectFileTest, SaveLoadSaveIsAFixedPointInEachEncoding)
{
    struct Case
    {
        int encoding;
        QByteArray start;
        QByteArray umlaut;
    };
    // The umlaut literals are split in two because a hex escape takes every hex digit that follows
    // it. The "c" of "ck" is such a digit, so "\xFCck" would be read as the single value FCC.
    const Case cases[] = {
        {0, QByteArray("!---"),
         QByteArray("Grundst\xFC"
                    "ck")},
        {1, QByteArray("\xEF\xBB\xBF!---"),
         QByteArray("Grundst\xC3\xBC"
                    "ck")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        KxCoreServices::Get().SetSetting(c.encoding, kEncodingSetting);
        const QString root = Path(dir.path(), QString::number(c.encoding));
        const QString first = Path(root, QStringLiteral("1"));
        const QString second = Path(root, QStringLiteral("2"));
        ASSERT_TRUE(QDir().mkpath(first) && QDir().mkpath(second));
        CopyMini(root);
        {
            // After its save this project belongs to folder 1 and holds the lock there. The block
            // destroys it, which frees the file for the second project; otherwise the next load
            // would be refused.
            KxMiniProject project;
            ASSERT_EQ(project.LoadDatabase(Path(root, QStringLiteral("mini.KX")), 0, feedback), 1);
            ASSERT_EQ(project.SaveDatabase(Path(first, QStringLiteral("mini.KX")), QString(), 1, 0, feedback), 1);
        }
        KxMiniProject project;
        ASSERT_EQ(project.LoadDatabase(Path(first, QStringLiteral("mini.KX")), 0, feedback), 1);
        ASSERT_EQ(project.SaveDatabase(Path(second, QStringLiteral("mini.KX")), QString(), 1, 0, feedback), 1);
        EXPECT_EQ(Snapshot(first), Snapshot(second));
        // Both checks are needed beside the comparison: two saves that ignored the encoding
        // setting would agree with each other as well. The start and the umlaut show that the text
        // really is in the chosen encoding.
        const QByteArray written = ReadBytes(Path(second, QStringLiteral("mini.KX")));
        EXPECT_TRUE(written.startsWith(c.start));
        EXPECT_TRUE(written.contains(c.umlaut));
    }
}

TEST_F(KxCoorProjectFileTest, LineEndsAndLongLinesAreRead)
{
    // The golden file with each line end, and a reference system far longer than 512 characters.
    const QByteArray golden = ReadBytes(kxtest::DataPath(QStringLiteral("coorbase/mini.KX")));
    // This has to be the exact text of the fixture. QByteArray::replace leaves the bytes alone
    // when it finds nothing, and the long case would then run on the plain golden file.
    const QByteArray goldenName = "DATUM=ETRS89 / UTM Zone 32N|";
    // With its key and the closing bar the line has 6 + 1500 + 1 = 1507 characters. A reader with
    // a fixed line buffer would cut it or split it into two lines, and the saved file would
    // differ.
    const QByteArray longDatum = "DATUM=" + QByteArray(1500, 'D') + "|";
    QByteArray withLongDatum = golden;
    withLongDatum.replace(goldenName, longDatum);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QByteArray expected;
    };
    // LF and CR are accepted when reading but not kept: for both cases the expected file is the
    // golden one with its CR LF pairs. The pair is replaced as a whole, so the CR case has no LF
    // left in the project file.
    QByteArray lf = golden;
    lf.replace("\r\n", "\n");
    QByteArray cr = golden;
    cr.replace("\r\n", "\r");
    const Case cases[] = {{"LF", lf, golden}, {"CR", cr, golden}, {"long DATUM", withLongDatum, withLongDatum}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString root = Path(dir.path(), QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')));
        const QString out = Path(root, QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(out));
        CopyMini(root);
        // Only the project file gets the changed line ends; the data files stay as they were
        // copied. The count of 8 points at the end shows that the DATA lines were still
        // recognised.
        WriteBytes(Path(root, QStringLiteral("mini.KX")), c.bytes);
        KxMiniProject project;
        ASSERT_EQ(project.LoadDatabase(Path(root, QStringLiteral("mini.KX")), 0, feedback), 1);
        ASSERT_EQ(project.SaveDatabase(Path(out, QStringLiteral("mini.KX")), QString(), 1, 0, feedback), 1);
        EXPECT_EQ(ReadBytes(Path(out, QStringLiteral("mini.KX"))), c.expected);
        EXPECT_EQ(project.GetPointCount(), 8);
    }
}

// ---- Load messages ------------------------------------------------------------------------------------------

TEST_F(KxCoorProjectFileTest, UnknownExtensionAndMissingFilesAreReportedAndDropped)
{
    CopyMini(dir.path());
    const QString kx = Path(dir.path(), QStringLiteral("mini.KX"));
    QByteArray bytes = ReadBytes(kx);
    // Replaces the G line by two faulty ones: Q is no known kind, and N is a known one whose file
    // mini.N does not exist. Both are reported in the order of the file, and neither stops the
    // load.
    bytes.replace("DATA=G\r\n", "DATA=Q\r\nDATA=N\r\n");
    WriteBytes(kx, bytes);
    KxMiniProject project;
    ASSERT_EQ(project.LoadDatabase(kx, 0, feedback), 1);
    const QStringList messages = feedback.Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("DATA=Q (Zeile 6)"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].contains(QStringLiteral("mini.N"))) << messages[1].toStdString();
    ASSERT_EQ(project.SaveDatabase(kx, QString(), 1, 0, feedback), 1);
    const QByteArray saved = ReadBytes(kx);
    // L and X now follow each other directly and DATUM comes right after them, so the lines of
    // both dropped kinds are gone. The search runs over the line ends to prove that nothing stands
    // in between.
    EXPECT_TRUE(saved.contains("DATA=L\r\nDATA=X\r\nDATUM=")) << saved.toStdString();
}

TEST_F(KxCoorProjectFileTest, The3DObjectsFileOpensAndSavesUnchanged)
{
    CopyMini(dir.path());
    const QString kx = Path(dir.path(), QStringLiteral("mini.KX"));
    QByteArray bytes = ReadBytes(kx);
    // The fixture has no O line. The order of the DATA lines is the order of the files, so the new
    // kind goes behind the last one.
    bytes.replace("DATA=X\r\n", "DATA=X\r\nDATA=O\r\n");
    WriteBytes(kx, bytes);
    // The project's laboratory precision writes six decimals; the plane comes after the line it follows in the file.
    const QByteArray objects =
        "1|L1|100.000000|200.000000|50.000000|50.000000|100.000000|0|25.000000|\r\n"
        "2|P1|512345.678000|5401234.567000|120.500000|75.000000|30.000000|1|-5.000000|-2.500000|5.000000|-2.500000|"
        "5.000000|2.500000|-5.000000|2.500000|1|1.250000|\r\n";
    WriteBytes(Path(dir.path(), QStringLiteral("mini.O")), objects);
    // The geodetic library's container, as the programs install it.
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Objects3D, &KxObjects3DFacade::Make);
    // A scope guard: `this` serves merely as a non-null pointer, since a unique_ptr does not call
    // its deleter for null, and the deleter ignores it. The maker is thus taken out even when an
    // ASSERT leaves the test early. Being declared before the project, the guard runs after the
    // project is destroyed.
    const std::unique_ptr<void, void (*)(void*)> uninstall(
        this, [](void*) { KxProject::SetFacadeMaker(KxCoorFacadeKind::Objects3D, nullptr); });
    KxMiniProject project;
    ASSERT_EQ(project.LoadDatabase(kx, 0, feedback), 1);
    KxObjects3D* solids = project.GetObjects3D(0);
    ASSERT_TRUE(solids);
    EXPECT_EQ(solids->GetCount(), 2);
    EXPECT_EQ(solids->GetModified(), 0);
    const QString out = Path(dir.path(), QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_EQ(project.SaveDatabase(Path(out, QStringLiteral("mini.KX")), QString(), 1, 0, feedback), 1);
    EXPECT_EQ(ReadBytes(Path(out, QStringLiteral("mini.O"))), objects);
    EXPECT_TRUE(ReadBytes(Path(out, QStringLiteral("mini.KX"))).contains("DATA=O\r\n"));

    // A change is the project's undo record; undoing it brings the object back and the saved state with it.
    auto* container = dynamic_cast<KxObjects3DFacade*>(solids);
    ASSERT_TRUE(container);
    // Removes L1, the object at index 0, and leaves P1 as the single object. The change goes into
    // the undo memory of the project, not into one of the container.
    ASSERT_EQ(container->DeleteObject3D(0, 1), 1);
    EXPECT_EQ(solids->GetCount(), 1);
    EXPECT_EQ(solids->GetModified(), 1);
    ASSERT_TRUE(project.GetUndoMemory());
    project.GetUndoMemory()->Undo();
    EXPECT_EQ(solids->GetCount(), 2);
    EXPECT_EQ(container->GetName(0), QStringLiteral("L1"));
    // Undo returns the modified mark to 0 as well and not just the object, so a project whose
    // changes are all undone counts as saved again.
    EXPECT_EQ(solids->GetModified(), 0);
    project.GetUndoMemory()->Redo();
    // After the redo L1 is gone once more and P1 has moved up to index 0.
    EXPECT_EQ(container->GetName(0), QStringLiteral("P1"));
}

TEST_F(KxCoorProjectFileTest, AProjectWithoutDataOpensEmptyWithItsView)
{
    const QString kx = Path(dir.path(), QStringLiteral("leer.KX"));
    WriteBytes(kx, "! nur Kommentar\r\nVIEW=2.5000|1.2000\r\n");
    KxMiniProject project;
    // A project file without a DATA line is a message and not an error: the load still returns 1
    // and the other parameters apply. The first number of VIEW, 2.5000, comes back as item size 0.
    ASSERT_EQ(project.LoadDatabase(kx, 0, feedback), 1);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("enthält keine Daten")));
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(0), 2.5);
}

TEST_F(KxCoorProjectFileTest, AttributeLabelsInTheLongAndTheShortForm)
{
    // The long form: one character per attribute, "1" shown. A first part of three characters or fewer is the
    // short form: bit n of the number shows attribute n + 1 (a clear bit hides it) for attributes 1 to 8; the
    // attributes after them keep their state (shown, as in a new project).
    struct Case
    {
        const char* value;
        const char* shown;
        int form;
        int closeGaps;
    };
    // In "5|2|1" the 5 is binary 101: attributes 1 and 3 are shown, 2 and 4 to 8 hidden, 9 and 10
    // stay shown, giving 1010000011, form 2, gaps 1. "101" has three characters and so is the
    // decimal number 64 + 32 + 4 + 1, which shows attributes 1, 3, 6 and 7, not a pattern of three
    // attributes.
    const Case cases[] = {
        {"0110000000|1|0", "0110000000", 1, 0}, {"0000000000|0|1", "0000000000", 0, 1}, {"5|2|1", "1010000011", 2, 1},
        {"255|0|0", "1111111111", 0, 0},        {"101|0|0", "1010011011", 0, 0},        {"0|3|1", "0000000011", 3, 1},
    };
    // Ten attributes make the long form ten characters wide and leave two attributes beyond the
    // eight that the short form can reach. The fixture puts the old count back.
    KxCoreServices::Get().SetSetting(10, KxCoreServices::kMaxAtt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const QString kx = Path(dir.path(), QStringLiteral("attribute.KX"));
        WriteBytes(kx, QByteArray("! Attribute\r\nATTRIBUTES=") + c.value + "\r\n");
        KxMiniProject project;
        ASSERT_EQ(project.LoadDatabase(kx, 0, feedback), 1);
        std::vector<bool> show;
        // Both start at -1, a value no case expects, so a call that leaves one of them unset fails
        // the comparison.
        int form = -1;
        int gaps = -1;
        project.GetAttrParameters(show, &form, &gaps);
        ASSERT_EQ(show.size(), 10u);
        QString shown;
        for (std::size_t i = 0; i < 10; ++i)
            shown += show[i] ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(form, c.form);
        EXPECT_EQ(gaps, c.closeGaps);
        project.LockCPFile(0, QString(), KxFeedback::Default());
    }
}

TEST_F(KxCoorProjectFileTest, ASecondDatabaseCannotOpenALockedProject)
{
    CopyMini(dir.path());
    const QString kx = Path(dir.path(), QStringLiteral("mini.KX"));
    // Has to stay alive until the second load has been tried, because the lock ends with the
    // project that holds it. It works between two databases of one process too, not just between
    // programs.
    KxMiniProject first;
    ASSERT_EQ(first.LoadDatabase(kx, 0, feedback), 1);
    KxMiniProject second;
    EXPECT_EQ(second.LoadDatabase(kx, 0, feedback), 0);
    EXPECT_TRUE(second.loadedKinds.empty()) << "no data file is read before the lock";
}

// ---- All-or-nothing save --------------------------------------------------------------------------------------

namespace
{
/// Loads the hand-made project from the folder and changes its points and parameters.
void LoadAndEdit(KxMiniProject& project, const QString& folder, KxFeedback& feedback)
{
    ASSERT_EQ(project.LoadDatabase(folder + QStringLiteral("/mini.KX"), 0, feedback), 1);
    // The ninth point changes mini.L and the new title changes mini.KX. Old and new therefore
    // differ in two files, and a save that replaced just one of them shows up against either
    // snapshot.
    kxcoortest::AddPoints(project, {{QStringLiteral("neu"), 1050.0, 2050.0, 99.0, 7, QStringLiteral("GEB"), {}}});
    project.SetModifiedL(1);
    project.SetNameAlias(QStringLiteral("geändert"));
}
} // namespace

TEST_F(KxCoorProjectFileTest, AFailureAtAnyFileOperationLeavesTheOldFiles)
{
    // A reference save counts the operations and gives the new files.
    const QString reference = Path(dir.path(), QStringLiteral("reference"));
    ASSERT_TRUE(QDir().mkpath(reference));
    CopyMini(reference);
    // Left at its defaults, so nothing fails and it merely counts. It is declared before the
    // project that uses it and so outlives it.
    KxFailingFileOps counter;
    std::map<QString, QByteArray> newFiles;
    {
        KxMiniProject project;
        LoadAndEdit(project, reference, feedback);
        // The operations are set after loading, so the numbers 1 to `calls` cover the save alone.
        // The loop below has to set them at the same point, or its k would hit other operations.
        project.SetFileOps(&counter);
        ASSERT_EQ(project.SaveDatabase(Path(reference, QStringLiteral("mini.KX")), QString(), 1, 0, feedback), 1);
        newFiles = Snapshot(reference);
    }
    // Guards the loop: if a save no longer went through these operations, the count would fall to
    // nearly nothing and the loop would pass without testing anything.
    ASSERT_GT(counter.calls, 10);
    const QString folder = Path(dir.path(), QStringLiteral("k"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int k = 1; k <= counter.calls; ++k) {
        CopyMini(folder);
        const auto oldFiles = Snapshot(folder);
        KxFailingFileOps ops;
        ops.failAt = k;
        KxMiniProject project;
        LoadAndEdit(project, folder, feedback);
        project.SetFileOps(&ops);
        const int saved = project.SaveDatabase(Path(folder, QStringLiteral("mini.KX")), QString(), 1, 0, feedback);
        // Set up after the save because the name of the failed operation is not known earlier. It
        // covers the checks that follow, not the save call itself.
        SCOPED_TRACE(QStringLiteral("call %1 (%2)").arg(k).arg(ops.failed).toStdString());
        QString changes;
        // A failing remove may come after the new files are in place, when just an old copy is
        // left to delete; the save may then count as done. For any other operation it has to
        // report 0.
        if (ops.failed != QStringLiteral("remove")) {
            EXPECT_EQ(saved, 0);
        }
        if (saved) {
            // A kept old copy that could not be removed is reported at the next open.
            auto files = Snapshot(folder);
            // The old copy that could not be removed ends in "~" and is the one permitted
            // difference. Without it the folder has to equal the reference save completely.
            std::erase_if(files, [](const auto& file) { return file.first.endsWith(QLatin1Char('~')); });
            EXPECT_EQ(files, newFiles);
        } else {
            // Equal snapshots mean more than unchanged contents: no temporary file and no old copy
            // may be left in the folder either.
            EXPECT_EQ(Snapshot(folder), oldFiles);
            EXPECT_EQ(project.WasModified(changes, nullptr), 1) << "still modified";
            // A failed save must not give up the lock. Opening the file a second time has to fail
            // while the project is still open, or another program could change it between two
            // attempts.
            KxFile other;
            EXPECT_EQ(other.Open(Path(folder, QStringLiteral("mini.KX")), 1025), 0) << "the lock is held";
        }
        // From here the project no longer uses `ops`. The lock is then freed and the folder
        // emptied, hidden files included, so that the snapshot of old files in the next round
        // holds nothing but the fresh copies.
        project.SetFileOps(nullptr);
        project.LockCPFile(0, QString(), KxFeedback::Default());
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(Path(folder, name));
    }
}

TEST_F(KxCoorProjectFileTest, CancelAtAnyProgressStepLeavesTheOldFiles)
{
    CopyMini(dir.path());
    const auto oldFiles = Snapshot(dir.path());
    KxRecordingFeedback counting;
    const QString reference = Path(dir.path(), QStringLiteral("reference"));
    ASSERT_TRUE(QDir().mkpath(reference));
    CopyMini(reference);
    {
        KxMiniProject project;
        LoadAndEdit(project, reference, feedback);
        ASSERT_EQ(project.SaveDatabase(Path(reference, QStringLiteral("mini.KX")), QString(), 1, 0, counting), 1);
    }
    // Text and percent reports both count as progress steps, so their sum is the number of places
    // where a cancel can be answered.
    const auto steps = counting.Texts().size() + counting.Percents().size();
    ASSERT_GE(steps, 2);
    // The project files are not copied again between the rounds: each cancelled save has to leave
    // them as they were, and the next round loads them. A remnant of one round would fail the
    // comparison in that round.
    for (int step = 1; step <= static_cast<int>(steps); ++step) {
        SCOPED_TRACE(step);
        KxMiniProject project;
        LoadAndEdit(project, dir.path(), feedback);
        KxRecordingFeedback cancelling;
        cancelling.StopAtProgress(step);
        EXPECT_EQ(project.SaveDatabase(Path(dir.path(), QStringLiteral("mini.KX")), QString(), 1, 0, cancelling), 0);
        EXPECT_EQ(Snapshot(dir.path()), oldFiles);
        QString changes;
        EXPECT_EQ(project.WasModified(changes, nullptr), 1);
        project.LockCPFile(0, QString(), KxFeedback::Default());
    }
}

TEST_F(KxCoorProjectFileTest, ARefusedReadOnlyProjectFileStaysUntouched)
{
    CopyMini(dir.path());
    const QString kx = Path(dir.path(), QStringLiteral("mini.KX"));
    KxMiniProject project;
    LoadAndEdit(project, dir.path(), feedback);
    const auto oldFiles = Snapshot(dir.path());
    // Takes the write bit away after the snapshot and after loading, so it is the save that meets
    // the read-only file.
    QFile::setPermissions(kx, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    KxRecordingFeedback refusing;
    // -2 declines the question. There may be exactly one: a second would mean that the save went
    // on after the refusal.
    refusing.AnswerNext(-2);
    EXPECT_EQ(project.SaveDatabase(kx, QString(), 1, 0, refusing), 0);
    ASSERT_EQ(refusing.Questions().size(), 1);
    EXPECT_TRUE(refusing.Messages()[0].contains(QStringLiteral("Nur-Lesen-Status")));
    EXPECT_EQ(Snapshot(dir.path()), oldFiles);
    EXPECT_FALSE(QFileInfo(kx).permissions() & QFileDevice::WriteOwner) << "the write bit stays off";

    KxRecordingFeedback accepting;
    // The same project object saves at the second attempt, which shows that the refusal left it
    // usable. The search text stops before the "ä" of the new title and so holds in either
    // encoding.
    accepting.AnswerNext(1);
    EXPECT_EQ(project.SaveDatabase(kx, QString(), 1, 0, accepting), 1);
    EXPECT_TRUE(ReadBytes(kx).contains("ALIAS=ge"));
}

TEST_F(KxCoorProjectFileTest, AnAutosaveCopyIsCompleteAndLeavesTheProjectAsItWas)
{
    CopyMini(dir.path());
    KxMiniProject project;
    LoadAndEdit(project, dir.path(), feedback);
    const QString copy = Path(dir.path(), QStringLiteral("~TEMP1.KX"));
    // With 0 as third argument the save writes a copy beside the project. The second argument
    // gives the name for its NAME line, so the copy still tells which project it belongs to
    // although its own base name is ~TEMP1.
    ASSERT_EQ(project.SaveDatabase(copy, QStringLiteral("mini"), 0, 0, feedback), 1);
    const QByteArray text = ReadBytes(copy);
    EXPECT_TRUE(text.startsWith("NAME=mini\r\nDATA=L\r\nDATA=G\r\nDATA=X\r\n")) << text.toStdString();
    // The kept kinds go with the copy, so that it opens with them.
    EXPECT_EQ(ReadBytes(Path(dir.path(), QStringLiteral("~TEMP1.G"))),
              ReadBytes(Path(dir.path(), QStringLiteral("mini.G"))));
    EXPECT_EQ(ReadBytes(Path(dir.path(), QStringLiteral("~TEMP1.X"))),
              ReadBytes(Path(dir.path(), QStringLiteral("mini.X"))));
    QString changes;
    EXPECT_EQ(project.WasModified(changes, nullptr), 1) << "an autosave does not clear the modified state";
    EXPECT_EQ(project.GetProjectPath(), Path(dir.path(), QStringLiteral("mini.KX")));
    KxFile other;
    EXPECT_EQ(other.Open(Path(dir.path(), QStringLiteral("mini.KX")), 1025), 0) << "the project stays locked";
    project.LockCPFile(0, QString(), KxFeedback::Default());
    KxMiniProject reopened;
    ASSERT_EQ(reopened.LoadDatabase(copy, 0, feedback), 1);
    // 8 points of the fixture and the one added by LoadAndEdit. The copy thus holds the unsaved
    // state and not the files on disk.
    EXPECT_EQ(reopened.GetPointCount(), 9);
    EXPECT_EQ(reopened.GetNameAlias(), QStringLiteral("geändert"));
}

// ---- Protected kinds ---------------------------------------------------------------------------------------

TEST_F(KxCoorProjectFileTest, KindsThatFailedToLoadKeepTheirFilesAndLines)
{
    struct Case
    {
        int failing;
        const char* file;
    };
    // The first case fails a kind this library cannot write anyway, the second the line file,
    // which it normally writes. In the second the project is open without its points, and a save
    // that wrote them would replace the user's file by an empty one.
    for (const Case c : {Case{1, "mini.G"}, Case{0, "mini.L"}}) {
        SCOPED_TRACE(c.file);
        const QString folder = Path(dir.path(), QString::fromLatin1(c.file));
        ASSERT_TRUE(QDir().mkpath(folder));
        CopyMini(folder);
        const QString data = Path(folder, QString::fromLatin1(c.file));
        // The prefix makes the file one that no save would produce, so rewriting it in any way
        // shows in the comparison.
        WriteBytes(data, "BAD" + ReadBytes(data));
        const QByteArray before = ReadBytes(data);
        KxMiniProject project;
        project.failingKinds = {c.failing};
        // A feedback of its own, so that the single message counted below comes from this load. It
        // is the one for the failed kind; the X file of the same project is kept silently.
        KxRecordingFeedback loading;
        ASSERT_EQ(project.LoadDatabase(Path(folder, QStringLiteral("mini.KX")), 0, loading), 1);
        ASSERT_EQ(loading.Messages().size(), 1);
        EXPECT_TRUE(loading.Messages()[0].contains(data)) << loading.Messages()[0].toStdString();
        EXPECT_EQ(project.IsProtectedKind(c.failing), 1);
        project.SetNameAlias(QStringLiteral("neu"));
        ASSERT_EQ(project.SaveDatabase(Path(folder, QStringLiteral("mini.KX")), QString(), 1, 0, feedback), 1);
        EXPECT_EQ(ReadBytes(data), before);
        const QByteArray kx = ReadBytes(Path(folder, QStringLiteral("mini.KX")));
        EXPECT_TRUE(kx.contains("DATA=L\r\nDATA=G\r\nDATA=X\r\n"));
        EXPECT_TRUE(kx.contains("LAYER=BAUM|32768|")) << "the records of unloaded points are kept";
    }
}

TEST_F(KxCoorProjectFileTest, AProjectIsNotSavedWithFewerDecimalsThanItWasRead)
{
    CopyMini(dir.path());
    KxMiniProject project;
    ASSERT_EQ(project.LoadDatabase(Path(dir.path(), QStringLiteral("mini.KX")), 0, feedback), 1);
    EXPECT_EQ(KxCoreServices::Get().GetPrecision(), 1) << "the project's precision is applied on open";
    // Lowers the precision of the application behind the project's back. The save still has to
    // write the 1 that was read, or the coordinates would lose decimals. The line ends in the
    // search text make sure that a whole line matches.
    KxCoreServices::Get().SetPrecision(0);
    ASSERT_EQ(project.SaveDatabase(Path(dir.path(), QStringLiteral("mini.KX")), QString(), 1, 0, feedback), 1);
    EXPECT_TRUE(ReadBytes(Path(dir.path(), QStringLiteral("mini.KX"))).contains("\r\nPRECISION=1\r\n"));
}

// ---- Parameter rewrite --------------------------------------------------------------------------------------

TEST_F(KxCoorProjectFileTest, SaveAttributesKeepsOtherLinesAndTheEncoding)
{
    CopyMini(dir.path());
    const QString kx = Path(dir.path(), QStringLiteral("mini.KX"));
    QString text = QString::fromLatin1(ReadBytes(kx));
    // Unknown lines, also those whose keys begin with a parameter's key, stay as they are.
    text.replace(QStringLiteral("DATA=X\r\n"),
                 QStringLiteral("DATA=X\r\nFREMD=Überbleibsel\r\nVIEWER=extern\r\nLAYERNOTE=Notiz\r\nDATUMS\r\n"));
    // The file is now UTF-8 with its mark while the encoding setting is still 0. SaveAttributes
    // therefore has to follow the encoding of the file and not the setting.
    WriteBytes(kx, "\xEF\xBB\xBF" + text.toUtf8());
    KxMiniProject project;
    ASSERT_EQ(project.LoadDatabase(kx, 0, feedback), 1);
    project.SetNameAlias(QStringLiteral("Neuer Titel"));
    ASSERT_EQ(project.SaveAttributes(kx, feedback), 1);
    QString expected = text;
    expected.replace(QStringLiteral("ALIAS=Grundstück Müller, Flur 3"), QStringLiteral("ALIAS=Neuer Titel"));
    EXPECT_EQ(ReadBytes(kx), "\xEF\xBB\xBF" + expected.toUtf8());
    EXPECT_FALSE(HasSaveLeftovers(dir.path()));
}

// ---- Undo over a loaded project ----------------------------------------------------------------------------------

namespace
{
/// A point as the project's files carry it.
struct ProjectModelPoint
{
    double x, y, z;
    std::uint32_t validity;
    QString code;
    QString attributes;
    bool operator==(const ProjectModelPoint& o) const
    {
        // The tolerance is half a unit of the sixth decimal, the last one the files carry at this
        // precision. Code, attributes and validity have to match exactly.
        return std::fabs(x - o.x) < 5e-7 && std::fabs(y - o.y) < 5e-7 && std::fabs(z - o.z) < 5e-7 &&
               validity == o.validity && code == o.code && attributes == o.attributes;
    }
};

struct ProjectModelLine
{
    QString code;
    QString attributes;
    /// Vertex names and arcs ("r<radius>/<kind>") in order; holes are not written and not kept.
    QStringList items;
    bool operator==(const ProjectModelLine&) const = default;
};

/// The model up to what a save and load may change: store and line order, holes, and polylines of fewer than
/// two vertices (not written).
struct ProjectModel
{
    // Keyed by name, because indexes may change when the file is read back. This needs unique
    // names: the random edits build the loop number into each name they give, such as R12, N13 or
    // Z14.
    std::map<QString, ProjectModelPoint> points;
    std::map<QString, ProjectModelLine> lines;
    bool operator==(const ProjectModel&) const = default;
};

// An item without an object type gives an empty code and compares equal to another one without a
// type.
QString ProjectModelCode(const tag_OBJINFO& info)
{
    return info.pObjType ? info.pObjType->GetCode() : QString();
}

ProjectModel ProjectModelOf(KxCoorBase& project)
{
    ProjectModel model;
    KxPointArray* store = project.GetPointArray();
    tagPTITEM item;
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        store->GetPoint(i, &item);
        // All 16 characters of the name are read and the padding is trimmed. The height counts
        // only when bit 4 of the validity is set: with validity 7 z is compared, with 3 it is
        // taken as 0.0, since the stored value then has no meaning. The mask 7 drops the higher
        // bits from the comparison.
        model.points[QString::fromUtf16(item.name, 16).trimmed()] = {item.x,
                                                                     item.y,
                                                                     (item.validity & 4) ? item.z : 0.0,
                                                                     item.validity & 7,
                                                                     ProjectModelCode(item.info),
                                                                     item.info.attributes};
    }
    for (std::int64_t l = 0; l < project.GetLineCount(); ++l) {
        KxCoorLine* line = project.GetLine(l);
        ProjectModelLine state{ProjectModelCode(*line->GetCode()), line->GetCode()->attributes, {}};
        int vertices = 0;
        for (std::int64_t i = 0; i < line->GetCountInArray(); ++i) {
            // One array holds three kinds of entry: 0 and above is the index of a point, -2 and
            // below an arc, and -1 a hole, which neither branch takes. Vertices go into the model
            // by name, since the index of a point may be another one after reloading.
            const std::int64_t value = line->GetValueInArray(i);
            if (value >= 0) {
                state.items << store->GetName(value).trimmed();
                ++vertices;
            } else if (value <= -2) {
                unsigned kind = 0;
                const double radius = line->GetRadius(i, &kind);
                state.items << QStringLiteral("r%1/%2").arg(radius, 0, 'f', 6).arg(kind);
            }
        }
        // A polyline with one vertex or none is left out because a save does not write it.
        // Counting it here would make the model before the save larger than the one after loading.
        if (vertices >= 2) model.lines[line->GetName(0)] = state;
    }
    return model;
}

/// Seeded edits of every kind the project undoes, each with undo: points added, moved, renamed, deleted and given
/// other codes and attributes; polylines added (with arcs), deleted, reversed, given an arc or other attributes.
/// Coordinates lie on a millimetre grid, so that the files carry them exactly. The number of undo steps made.
int EditProjectRandomly(KxCoorBase& project, unsigned seed, int count, KxFeedback& feedback)
{
    std::mt19937 random(seed);
    // Gives 0 to n - 1, so n has to be at least 1. The callers see to that: line numbers are
    // picked when lines exist, and points when there are at least five.
    const auto pick = [&](std::int64_t n) { return std::uniform_int_distribution<std::int64_t>(0, n - 1)(random); };
    // The base plus 0 to 99.999 in steps of a thousandth, which six decimals hold without loss.
    const auto coordinate = [&](double base) { return base + static_cast<double>(pick(100000)) * 0.001; };
    const QString codes[] = {QStringLiteral("BAUM"), QStringLiteral("GEB")};
    const QString texts[] = {QString(), QString::fromUtf8("Größe|Äpfel"), QString::fromUtf8("a|ü||ß"),
                             QStringLiteral("x")};
    KxPointArray* store = project.GetPointArray();
    KxCoorUndo* memory = project.GetUndo();
    int steps = 0;
    for (int i = 0; i < count; ++i) {
        const std::int64_t n = store->GetCount();
        const std::int64_t lines = project.GetLineCount();
        // With fewer than five points the round adds one, whatever chance would say, so deletions
        // cannot empty the store. Otherwise one of twelve operations is drawn; 8 to 11 do nothing
        // while there are no lines.
        const int op = n < 5 ? 0 : static_cast<int>(pick(12));
        // Kept for the end of the round, where a changed position counts as one step. An edit that
        // was refused or changed nothing does not count, and an edit that made two undo records
        // would still count once and fail the comparison with the number of undos.
        const std::int64_t position = memory->GetPos();
        auto item = std::make_unique<tagPTITEM>();
        const std::int64_t index = n > 0 ? pick(n) : 0;
        if (n > 0) store->GetPoint(index, item.get());
        if (op == 0) {
            char16_t name[17] = {};
            kxcooredittest::StoredName(QStringLiteral("R%1").arg(i), name);
            // AddNewPoint shows the entry of its code, a display change no undo takes back: the fixture's hidden
            // GEB stays out of it, so that the undone project writes its presentation as it was read.
            const tag_OBJINFO info = kxcoortest::InfoOf(pick(2) ? QStringLiteral("BAUM") : QString(), texts[pick(4)]);
            project.AddNewPoint(name, coordinate(1000.0), coordinate(2000.0), coordinate(100.0), pick(2) ? 7 : 3, info,
                                1, nullptr, 0, feedback);
        } else if (op <= 3) {
            if (op == 1) {
                item->x = coordinate(1000.0);
                item->y = coordinate(2000.0);
            } else if (op == 2) {
                kxcooredittest::StoredName(QStringLiteral("N%1").arg(i), item->name);
            } else {
                item->info = kxcoortest::InfoOf(codes[pick(2)], texts[pick(4)]);
                // The type index has to belong to the new code, so it is looked up after the
                // information has been replaced. Left alone, the point would carry the code of one
                // type and the slot of another.
                item->userSlots[0] = static_cast<std::uint64_t>(project.GetObjTypeIndex(&item->info));
            }
            project.ReplacePoint(index, std::move(item), 0, 1, nullptr, nullptr, nullptr, feedback);
        } else if (op == 4) {
            project.DeletePoint(index, 0, feedback);
        } else if (op <= 7) {
            const QString code = codes[pick(2)];
            const tag_OBJINFO info = kxcoortest::InfoOf(code, texts[pick(4)]);
            auto* line = new KxCoorLine(static_cast<int>(project.GetObjTypeIndex(code)), QStringLiteral("Z%1").arg(i),
                                        store, &info, 0, KxCoreServices::Get());
            for (int k = 0; k < 4; ++k) {
                // An arc entry goes in front of the vertex it leads to, so there is none before
                // the first vertex. About every third segment gets one, with a radius from 200 to
                // 1199 of either sign and kind 0 or 1.
                if (k > 0 && pick(3) == 0)
                    line->AddRadius((pick(2) ? 1.0 : -1.0) * (200.0 + static_cast<double>(pick(1000))), pick(2));
                line->AddPoint(pick(n));
            }
            // -1 in place of a line number adds the line at the drawn position instead of
            // replacing one. The project keeps the pointer from then on; a line that EndLine turns
            // down stays with this function and is deleted.
            if (line->EndLine(nullptr, 1, nullptr))
                project.ReplaceLine(-1, line, pick(lines + 1), 1);
            else
                delete line;
        } else if (op == 8 && lines > 0) {
            project.DeleteLine(pick(lines), 1);
        } else if (op == 9 && lines > 0) {
            // ReverseLine takes no line but works on the active one, so the line has to be
            // activated first.
            project.ActivateLine(project.GetLine(pick(lines)));
            project.ReverseLine(1);
        } else if (op == 10 && lines > 0) {
            KxCoorLine* line = project.GetLine(pick(lines));
            project.SetLineArc(line, pick(line->GetCountInArray()), 0, 1, feedback);
        } else if (op == 11 && lines > 0) {
            const std::int64_t l = pick(lines);
            // The changes are made on a copy which then replaces the line, so the undo record can
            // hold the old line unchanged. Altering the line in place would leave nothing to go
            // back to. Code and type index have to be set together.
            KxCoorLine* copy = project.GetLine(l)->CopyLine(0, 0, 1);
            if (copy) {
                const QString code = codes[pick(2)];
                const tag_OBJINFO info = kxcoortest::InfoOf(code, texts[pick(4)]);
                copy->SetCode(&info);
                copy->SetObjType(static_cast<int>(project.GetObjTypeIndex(code)));
                project.ReplaceLine(l, copy, 0, 1);
            }
        }
        steps += memory->GetPos() != position ? 1 : 0;
    }
    return steps;
}
} // namespace

TEST_F(KxCoorProjectFileTest, EditsUndoneGiveTheLoadedFilesAndRedoneSurviveSaveAndLoad)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const QString root = Path(dir.path(), QString::number(seed));
        const QString undone = Path(root, QStringLiteral("undone"));
        const QString edited = Path(root, QStringLiteral("edited"));
        ASSERT_TRUE(QDir().mkpath(undone) && QDir().mkpath(edited));
        CopyMini(root);
        KxMiniProject project;
        ASSERT_EQ(project.LoadDatabase(Path(root, QStringLiteral("mini.KX")), 0, feedback), 1);
        // The edits may ask (points of polylines deleted): the first button goes on.
        KxRecordingFeedback editing;
        editing.SetDefaultAnswer(1);
        // The questions of the edits go to this feedback. The fixture's feedback stays free of
        // them, and the last check of the test can demand that loading and saving asked nothing.
        project.GetUndo()->SetProjectFeedback(&editing);
        const kxcooredittest::Snapshot loaded = kxcooredittest::Take(project);

        const int steps = EditProjectRandomly(project, seed, 500, editing);
        const kxcooredittest::Snapshot changed = kxcooredittest::Take(project);
        const ProjectModel changedModel = ProjectModelOf(project);
        // Guards against a run that tests little: more than 300 of the 500 rounds have to change
        // something, and enough polylines have to remain.
        ASSERT_GT(steps, 300);
        ASSERT_NE(changed, loaded);
        ASSERT_GT(changedModel.lines.size(), 5u);

        int undos = 0;
        for (; project.CanUndo(); ++undos)
            project.Undo();
        // Equal numbers mean that each edit is one undo record and that none was dropped from the
        // memory on the way.
        EXPECT_EQ(undos, steps);
        const kxcooredittest::Snapshot back = kxcooredittest::Take(project);
        EXPECT_EQ(back, loaded) << kxcooredittest::Diff(back, loaded);
        // Written with everything undone, so the files have to equal the loaded ones byte for
        // byte. The save must also keep the redo records, since the loop below goes forward again
        // through all of them.
        ASSERT_EQ(project.SaveDatabase(Path(undone, QStringLiteral("mini.KX")), QString(), 1, 0, feedback), 1);
        for (const QString& name : kMiniFiles)
            EXPECT_EQ(ReadBytes(Path(undone, name)), ReadBytes(Path(root, name))) << name.toStdString();

        int redos = 0;
        for (; project.CanRedo(); ++redos)
            project.Redo();
        EXPECT_EQ(redos, steps);
        const kxcooredittest::Snapshot again = kxcooredittest::Take(project);
        EXPECT_EQ(again, changed) << kxcooredittest::Diff(again, changed);
        ASSERT_EQ(project.SaveDatabase(Path(edited, QStringLiteral("mini.KX")), QString(), 1, 0, feedback), 1);
        // Frees the lock while the project stays alive. Without this the second database could not
        // open the file just saved.
        project.LockCPFile(0, QString(), KxFeedback::Default());
        KxMiniProject reopened;
        ASSERT_EQ(reopened.LoadDatabase(Path(edited, QStringLiteral("mini.KX")), 0, feedback), 1);
        const ProjectModel reopenedModel = ProjectModelOf(reopened);
        EXPECT_EQ(reopenedModel.points.size(), changedModel.points.size());
        EXPECT_EQ(reopenedModel.lines.size(), changedModel.lines.size());
        EXPECT_TRUE(reopenedModel == changedModel);
        // The comparison of the whole models only says that they differ. These loops go through
        // the entries one by one to name the point or polyline concerned.
        for (const auto& [name, point] : changedModel.points) {
            const auto found = reopenedModel.points.find(name);
            EXPECT_TRUE(found != reopenedModel.points.end() && found->second == point) << name.toStdString();
        }
        for (const auto& [name, line] : changedModel.lines) {
            const auto found = reopenedModel.lines.find(name);
            EXPECT_TRUE(found != reopenedModel.lines.end() && found->second == line)
                << name.toStdString() << ": " << line.items.join(u' ').toStdString();
        }
    }
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(QLatin1Char('\n')).toStdString();
}

// ---- Save for hand-over -----------------------------------------------------------------------------------------

namespace
{
/// The entry names of a zip archive as bsdtar lists them (zipinfo when bsdtar is missing); empty without either.
QStringList ArchiveEntryNames(const QString& archive)
{
    // Lists the archive with an outside program, so the check does not depend on the library's own
    // zip code reading what it wrote itself.
    QString tool = QStandardPaths::findExecutable(QStringLiteral("bsdtar"));
    QStringList arguments{QStringLiteral("-tf"), archive};
    if (tool.isEmpty()) {
        tool = QStandardPaths::findExecutable(QStringLiteral("zipinfo"));
        arguments = {QStringLiteral("-1"), archive};
    }
    if (tool.isEmpty()) return {};
    QProcess list;
    list.start(tool, arguments);
    list.waitForFinished(30000);
    return QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

/// The temporary folders of saves for hand-over in the user folder that hold files of the base name (other test
/// processes may save archives of other names at the same time).
QStringList HandOverTempFolders(const QString& base)
{
    const QDir user(KxFileAPI::GetDefaultDir());
    QStringList folders;
    for (const QString& name : user.entryList({QStringLiteral("$tmp*")}, QDir::Dirs | QDir::Hidden)) {
        // A folder counts by its contents: for the base "hand" it has to hold a file such as
        // hand.KX. The folder names alone do not tell which process made them.
        if (!QDir(user.filePath(name)).entryList({base + QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty())
            folders << name;
    }
    return folders;
}
} // namespace

TEST_F(KxCoorProjectFileTest, ASaveForHandOverPacksTheProjectAndLeavesItAsItWas)
{
    if (QStandardPaths::findExecutable(QStringLiteral("bsdtar")).isEmpty() &&
        QStandardPaths::findExecutable(QStringLiteral("zipinfo")).isEmpty())
        GTEST_SKIP() << "neither bsdtar nor zipinfo is installed";
    const QString source = Path(dir.path(), QStringLiteral("a"));
    const QString out = Path(dir.path(), QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(source) && QDir().mkpath(out));
    CopyMini(source);
    KxMiniProject project;
    LoadAndEdit(project, source, feedback);
    const auto sourceFiles = Snapshot(source);
    const QString archive = Path(out, QStringLiteral("hand.KXZ"));
    ASSERT_EQ(project.SaveDatabase(archive, QString(), 1, 1, feedback), 1);

    // The project file comes first and the data files follow in the order of their DATA lines. The
    // entries bear the base name of the archive, "hand", not that of the open project, "mini".
    EXPECT_EQ(ArchiveEntryNames(archive), QStringList({QStringLiteral("hand.KX"), QStringLiteral("hand.L"),
                                                       QStringLiteral("hand.G"), QStringLiteral("hand.X")}));
    EXPECT_EQ(Snapshot(source), sourceFiles) << "the open project's files stay as they are";
    EXPECT_EQ(Snapshot(out).size(), 1u) << "only the archive beside it";
    EXPECT_TRUE(HandOverTempFolders(QStringLiteral("hand")).isEmpty()) << "the temporary folder is removed";
    QString changes;
    EXPECT_EQ(project.WasModified(changes, nullptr), 1) << "a hand-over is no save of the project";
    EXPECT_EQ(project.GetProjectPath(), Path(source, QStringLiteral("mini.KX")));
    KxFile other;
    EXPECT_EQ(other.Open(Path(source, QStringLiteral("mini.KX")), 1025), 0) << "the project stays locked";

    // Unpacked beside the archive, the project opens with what was handed over.
    int changed = 0;
    ASSERT_EQ(KxCoorBase::UnzipArchive(archive, 1, &changed, feedback), 1);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(ReadBytes(Path(out, QStringLiteral("hand.G"))), ReadBytes(Path(source, QStringLiteral("mini.G"))));
    EXPECT_TRUE(ReadBytes(Path(out, QStringLiteral("hand.KX"))).contains("Projekt 'hand' im gleichen Verzeichnis"));
    KxMiniProject reopened;
    ASSERT_EQ(reopened.LoadDatabase(Path(out, QStringLiteral("hand.KX")), 0, feedback), 1);
    // The first project is still open and still holds the added point, so it serves as the model
    // for what was unpacked. The two lock different files and do not get in each other's way.
    EXPECT_TRUE(ProjectModelOf(reopened) == ProjectModelOf(project));
    EXPECT_EQ(reopened.GetPointCount(), 9);
    EXPECT_EQ(reopened.GetNameAlias(), QStringLiteral("geändert"));
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(QLatin1Char('\n')).toStdString();

    // A project driven by ProVI is saved by its hand-over.
    project.SetFromProVI(1);
    ASSERT_EQ(project.SaveDatabase(archive, QString(), 1, 1, feedback), 1);
    EXPECT_EQ(project.WasModified(changes, nullptr), 0);
    EXPECT_EQ(Snapshot(source), sourceFiles);
}

TEST_F(KxCoorProjectFileTest, AFailedOrCancelledSaveForHandOverKeepsTheOldArchive)
{
    CopyMini(dir.path());
    const QString archive = Path(dir.path(), QStringLiteral("kept.KXZ"));
    KxFailingFileOps counter;
    {
        KxMiniProject project;
        // The old archive is made from the unedited project, while the rounds below save an edited
        // one. If one of them replaced the archive by mistake, the bytes would therefore differ.
        ASSERT_EQ(project.LoadDatabase(Path(dir.path(), QStringLiteral("mini.KX")), 0, feedback), 1);
        project.SetFileOps(&counter);
        ASSERT_EQ(project.SaveDatabase(archive, QString(), 1, 1, feedback), 1);
    }
    const QByteArray oldArchive = ReadBytes(archive);
    ASSERT_GT(counter.calls, 10);
    KxRecordingFeedback counting;
    {
        KxMiniProject project;
        LoadAndEdit(project, dir.path(), feedback);
        ASSERT_EQ(project.SaveDatabase(Path(dir.path(), QStringLiteral("other.KXZ")), QString(), 1, 1, counting), 1);
    }
    const int steps = static_cast<int>(counting.Texts().size() + counting.Percents().size());
    ASSERT_GE(steps, 2);
    // Every failing file operation, then a cancel at every progress step.
    for (int k = 1; k <= counter.calls + steps; ++k) {
        KxFailingFileOps ops;
        KxRecordingFeedback cancelling;
        const bool cancel = k > counter.calls;
        ops.failAt = cancel ? 0 : k;
        if (cancel) cancelling.StopAtProgress(k - counter.calls);
        KxMiniProject project;
        LoadAndEdit(project, dir.path(), feedback);
        project.SetFileOps(&ops);
        const int saved = project.SaveDatabase(archive, QString(), 1, 1, cancel ? cancelling : feedback);
        SCOPED_TRACE(
            QStringLiteral("call %1 (%2)").arg(k).arg(cancel ? QStringLiteral("cancel") : ops.failed).toStdString());
        // In a cancelled round `failed` is empty, so the save has to return 0 there too.
        if (ops.failed != QStringLiteral("remove")) {
            EXPECT_EQ(saved, 0);
        }
        if (!saved) {
            EXPECT_EQ(ReadBytes(archive), oldArchive);
        }
        QString changes;
        // Holds whether or not the save succeeded, because a hand-over does not count as a save of
        // this project.
        EXPECT_EQ(project.WasModified(changes, nullptr), 1);
        EXPECT_TRUE(HandOverTempFolders(QStringLiteral("kept")).isEmpty()) << "the temporary folder is removed";
        project.SetFileOps(nullptr);
        project.LockCPFile(0, QString(), KxFeedback::Default());
    }
}

namespace
{
/// Stops the zip packing at its n-th progress step.
struct KxStoppingZipProgress : KxZipProgress
{
    int stopAt = 0;
    int calls = 0;
    // 0 stops the packing and 1 lets it go on. The counter is raised before it is compared, so
    // with stopAt = 0 it merely counts the steps. The value passed in is ignored.
    int ShowProcess(double) override { return ++calls == stopAt ? 0 : 1; }
};

/// A document that keeps what the database hands back for ProVI.
struct KxProVIDoc : KxCoorDocLink
{
    // One entry for each call, so the size tells how many saves handed something back and the bits
    // tell what had changed.
    std::vector<unsigned> saved;
    QString GetTitle() const override { return QStringLiteral("hand"); }
    void SetTitle(const QString&, int) override {}
    QString GetPathName() const override { return QString(); }
    void UpdateAllViews(long) override {}
    void SetProVISaved(unsigned bits) override { saved.push_back(bits); }
};
} // namespace

TEST_F(KxCoorProjectFileTest, APackingStoppedInsideTheZipKeepsTheOldArchiveByteForByte)
{
    CopyMini(dir.path());
    const QString archive = Path(dir.path(), QStringLiteral("kept.KXZ"));
    {
        KxMiniProject project;
        ASSERT_EQ(project.LoadDatabase(Path(dir.path(), QStringLiteral("mini.KX")), 0, feedback), 1);
        ASSERT_EQ(project.SaveDatabase(archive, QString(), 1, 1, feedback), 1);
    }
    const QByteArray oldArchive = ReadBytes(archive);
    // A reference packing counts the steps: one per block of every entry.
    KxStoppingZipProgress counter;
    {
        KxMiniProject project;
        LoadAndEdit(project, dir.path(), feedback);
        project.SetArchiveProgress(&counter);
        ASSERT_EQ(project.SaveDatabase(Path(dir.path(), QStringLiteral("other.KXZ")), QString(), 1, 1, feedback), 1);
    }
    // With a single step the loop could stop the packing only at its beginning. Stopping later,
    // when part of the archive is already written, is the case that matters here.
    ASSERT_GE(counter.calls, 3) << "the packing has entries after the first";
    for (int k = 1; k <= counter.calls; ++k) {
        SCOPED_TRACE(k);
        KxStoppingZipProgress stop;
        stop.stopAt = k;
        // New in each round, so that exactly one message belongs to the packing just stopped.
        KxRecordingFeedback failing;
        KxMiniProject project;
        LoadAndEdit(project, dir.path(), feedback);
        project.SetArchiveProgress(&stop);
        EXPECT_EQ(project.SaveDatabase(archive, QString(), 1, 1, failing), 0);
        EXPECT_EQ(ReadBytes(archive), oldArchive);
        EXPECT_EQ(failing.Questions().size(), 1) << "the packing says that it failed";
        EXPECT_TRUE(HandOverTempFolders(QStringLiteral("kept")).isEmpty()) << "the temporary folder is removed";
        // The folder also holds the project and other.KXZ, so the list is cut down to names
        // beginning with "kept". A temporary file named after the archive, such as "kept.KXZ~",
        // would remain in it and fail the comparison.
        QStringList beside = QDir(dir.path()).entryList(QDir::Files);
        beside.removeIf([](const QString& name) { return !name.startsWith(QStringLiteral("kept")); });
        EXPECT_EQ(beside, QStringList{QStringLiteral("kept.KXZ")}) << "no temporary file beside the archive";
        project.LockCPFile(0, QString(), KxFeedback::Default());
    }
}

TEST_F(KxCoorProjectFileTest, AProjectOfProVIHandsTheChangedPartsBackWhenSaved)
{
    CopyMini(dir.path());
    // Declared before the project, which keeps a pointer to it, and so destroyed after it.
    KxProVIDoc doc;
    KxMiniProject project;
    project.SetDoc(&doc);
    LoadAndEdit(project, dir.path(), feedback);
    const QString archive = Path(dir.path(), QStringLiteral("hand.KXZ"));
    // This first hand-over leaves the project modified, so the changed points and lines are still
    // pending when the project is marked as coming from ProVI and saved again.
    ASSERT_EQ(project.SaveDatabase(archive, QString(), 1, 1, feedback), 1);
    EXPECT_TRUE(doc.saved.empty()) << "only a project from ProVI hands its parts back";

    project.SetFromProVI(1);
    ASSERT_EQ(project.SaveDatabase(archive, QString(), 1, 1, feedback), 1);
    ASSERT_EQ(doc.saved.size(), 1u);
    EXPECT_EQ(doc.saved[0] & 1u, 1u) << "points and lines changed";
    // Saved now: a second save hands back no changed part.
    ASSERT_EQ(project.SaveDatabase(archive, QString(), 1, 1, feedback), 1);
    // The document is called even when nothing has changed; bit 1 is then clear. The call itself
    // therefore does not mean that points were changed.
    ASSERT_EQ(doc.saved.size(), 2u);
    EXPECT_EQ(doc.saved[1] & 1u, 0u);
    project.SetDoc(nullptr);
    project.LockCPFile(0, QString(), KxFeedback::Default());
}

// ---- kill -9 during a save ----------------------------------------------------------------------------------

namespace
{
// Large enough for a save to last some time, so that a kill after a random delay has a good chance
// of falling inside it.
constexpr int kCrashPoints = 100000;

/// The project the crash test saves: the hand-made one with 10^5 points in its line file.
void MakeLargeProject(const QString& folder)
{
    CopyMini(folder);
    QByteArray points;
    points.reserve(kCrashPoints * 72);
    // The points lie on a grid 1000 wide and 100 high: number 12345 is at x = 1345, y = 2012. A
    // line has 66 characters with its line end, which fits the 72 reserved for each.
    for (int i = 0; i < kCrashPoints; ++i)
        points += QStringLiteral("%1 7 %2 %3 %4 |GEB\r\n")
                      .arg(QStringLiteral("P%1").arg(i), 16)
                      .arg(1000.0 + i % 1000, 13, 'f', 6)
                      .arg(2000.0 + i / 1000, 13, 'f', 6)
                      .arg(100.0, 12, 'f', 6)
                      .toLatin1();
    WriteBytes(folder + QStringLiteral("/mini.L"), points);
}
} // namespace

// Run as a child of KillDuringASaveLeavesEveryFileWholeOldOrNew only: loads the large project, edits it, says it is
// ready and saves it.
TEST(KxCoorProjectCrashChild, SavesTheLargeProject)
{
    // The variable is set by the parent alone, so in an ordinary run of the whole program this
    // test skips itself.
    const QString folder = qEnvironmentVariable("KX_PROJECT_CRASH_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "runs as a child process only";
    // Without the dated comment block every save writes the same line file, whenever it runs.
    KxCoreServices::Get().SetSetting(0, kCommentSetting);
    KxRecordingFeedback feedback;
    KxMiniProject project;
    LoadAndEdit(project, folder, feedback);
    // Says that loading and editing are over, so the parent's delay covers the save and not the
    // start of the program. The file lies one folder higher and does not appear in the snapshots
    // of the project folder.
    WriteBytes(folder + QStringLiteral("/../ready"), "");
    ASSERT_EQ(project.SaveDatabase(folder + QStringLiteral("/mini.KX"), QString(), 1, 0, feedback), 1);
}

TEST_F(KxCoorProjectFileTest, KillDuringASaveLeavesEveryFileWholeOldOrNew)
{
    const QString folder = Path(dir.path(), QStringLiteral("crash"));
    const QString ready = Path(dir.path(), QStringLiteral("ready"));
    ASSERT_TRUE(QDir().mkpath(folder));
    MakeLargeProject(folder);
    const auto oldFiles = Snapshot(folder);
    const auto runChild = [&] {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KX_PROJECT_CRASH_DIR"), folder);
        child->setProcessEnvironment(env);
        // Starts this same test program again, limited to the one test that does the save. A
        // separate process is needed because SIGKILL ends the whole program.
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=KxCoorProjectCrashChild.SavesTheLargeProject")});
        return child;
    };
    const auto waitReady = [&] {
        // Waits for at most 6000 times 5 ms, about 30 seconds, and then lets the caller fail
        // instead of hanging.
        for (int wait = 0; wait < 6000 && !QFileInfo::exists(ready); ++wait)
            QThread::msleep(5);
        return QFileInfo::exists(ready);
    };
    // An undisturbed child gives the new files and the time its save takes.
    QFile::remove(ready);
    auto reference = runChild();
    ASSERT_TRUE(waitReady());
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(reference->waitForFinished(120000));
    ASSERT_EQ(reference->exitCode(), 0);
    // At least 1, so that there is a range to draw from even if the save was too quick to measure.
    // The time includes the end of the child process.
    const qint64 saveMs = std::max<qint64>(timer.elapsed(), 1);
    const auto newFiles = Snapshot(folder);
    // If the old and the new line file were equal, the check after a kill could not tell a whole
    // file from a mixture of the two saves.
    ASSERT_NE(newFiles.at(QStringLiteral("mini.L")), oldFiles.at(QStringLiteral("mini.L")));

    // The fixed seed gives the same series of draws on each run, scaled by the measured time.
    // Where the kill really hits still depends on the system.
    QRandomGenerator random(4711);
    int interrupted = 0;
    for (int run = 0; run < 20; ++run) {
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(Path(folder, name));
        for (const auto& [name, bytes] : oldFiles)
            WriteBytes(Path(folder, name), bytes);
        // The file of the previous child has to go before the next one starts. Otherwise waitReady
        // would return at once and the kill would hit the loading phase.
        QFile::remove(ready);
        auto child = runChild();
        ASSERT_TRUE(waitReady());
        QThread::msleep(static_cast<unsigned long>(random.bounded(static_cast<int>(saveMs + 1))));
        ::kill(static_cast<pid_t>(child->processId()), SIGKILL);
        child->waitForFinished(10000);
        // A child that finished before the signal reached it has a normal exit and is not counted.
        // The final check needs at least one that was really cut off.
        interrupted += child->exitStatus() == QProcess::CrashExit ? 1 : 0;
        SCOPED_TRACE(run);
        for (const auto& [name, bytes] : Snapshot(folder)) {
            if (IsSaveLeftover(name)) continue;
            const auto old = oldFiles.find(name);
            const auto written = newFiles.find(name);
            // Each file is checked for itself: it has to be entirely the old or entirely the new
            // one. One file may already be new while another is still old, for a kill may fall
            // between two renames.
            EXPECT_TRUE((old != oldFiles.end() && bytes == old->second) ||
                        (written != newFiles.end() && bytes == written->second))
                << name.toStdString();
        }
        KxRecordingFeedback opening;
        KxMiniProject project;
        EXPECT_EQ(project.LoadDatabase(Path(folder, QStringLiteral("mini.KX")), 0, opening), 1);
        // The folder is examined after the load, so the leftovers are still there when the project
        // opens. A note has to appear exactly when there are some: neither silence about a
        // leftover nor a note without one passes.
        EXPECT_EQ(HasSaveLeftovers(folder), !opening.Notes().isEmpty()) << "leftovers are reported";
    }
    EXPECT_GT(interrupted, 0);
}

// ---- The project's own line file ----------------------------------------------------------------------------

TEST_F(KxCoorProjectFileTest, PointsAndLinesReopenThroughTheLineFile)
{
    const QString path = Path(dir.path(), QStringLiteral("job.KX"));
    std::vector<std::pair<QString, std::int64_t>> lines;
    {
        // This test uses the database class itself, without the test's own handling of the kinds,
        // and the block ends the first project before the file is opened again.
        KxCoorBase project;
        kxcoortest::BuildSmallProject(project);
        ASSERT_EQ(project.SaveDatabase(path, QString(), 1, 0, feedback), 1)
            << feedback.Messages().join(QLatin1Char('\n')).toStdString();
        for (std::int64_t i = 0; i < project.GetLineCount(); ++i)
            lines.emplace_back(project.GetLine(i)->GetName(0), project.GetLine(i)->GetCountInArray());
    }
    EXPECT_TRUE(ReadBytes(path).contains("DATA=")) << "the project file lists its line file";
    EXPECT_TRUE(QFileInfo::exists(Path(dir.path(), QStringLiteral("job.L"))));
    EXPECT_FALSE(HasSaveLeftovers(dir.path()));

    KxCoorBase reopened;
    ASSERT_EQ(reopened.LoadDatabase(path, 0, feedback), 1) << feedback.Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(reopened.IsProtectedKind(0), 0) << "the line file was read by its own loader";
    const auto points = kxcoortest::SmallProjectPoints();
    EXPECT_EQ(reopened.GetPointCount(), static_cast<std::int64_t>(points.size()));
    for (const auto& point : points) {
        const std::int64_t index = reopened.GetPointIndex(point.name);
        ASSERT_GE(index, 0) << point.name.toStdString();
        // Half a millimetre, a wider limit than in the random test, so that coordinates written
        // with three decimals pass as well.
        EXPECT_NEAR(reopened.GetPoint3D(index).x, point.x, 0.0005) << point.name.toStdString();
        EXPECT_NEAR(reopened.GetPoint3D(index).y, point.y, 0.0005) << point.name.toStdString();
    }
    ASSERT_EQ(reopened.GetLineCount(), static_cast<std::int64_t>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Here the order of the lines counts too, unlike in ProjectModel, where they are found by
        // name. The entry count covers arcs as well as vertices.
        EXPECT_EQ(reopened.GetLine(static_cast<std::int64_t>(i))->GetName(0), lines[i].first);
        EXPECT_EQ(reopened.GetLine(static_cast<std::int64_t>(i))->GetCountInArray(), lines[i].second);
    }
}
