// KxZip, KxZipInfo: listing, packing and unpacking zip and 7z, the folder completion, the
// zip-slip refusal, corrupt archives, the overwrite questions, passwords and the safe save of Pack.
// Fixtures in tests/data/ are made by Python's zipfile and gzip (make_zip_fixtures.py), the oracle for
// archives written by other programs.

#include "files/KxZip.h"

#include "framework/ui/KxMiniPasswordDialog.h"
#include "framework/ui/KxWinApp.h"
#include "KxAppWithWindow.h"
#include "KxTestEnv.h"
#include "platform/KxIds.h"
#include "platform/KxModalLoop.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <archive.h>
#include <archive_entry.h>

#include <deque>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
/// Answers message boxes from a script and records every one; an unscripted box answers 2 (closed).
class ScriptedBoxesZip : public kxw::ModalHook
{
public:
    // Sets up a main window and then takes over the modal hook. The object must exist before the
    // call whose boxes it is to answer, and it works until it goes out of scope.
    ScriptedBoxesZip()
    {
        m_main.Create(new QWidget);
        m_app.SetMainWnd(&m_main);
        m_previous = kxw::ModalLoop::SetHook(this);
    }
    // The destructor body runs before the members are destroyed, so the former hook is back in
    // place while application and window still exist.
    ~ScriptedBoxesZip() override { kxw::ModalLoop::SetHook(m_previous); }

    // Ends a dialog no test expects straight away with 2, so that it cannot hold up the run.
    void runDialog(kxw::ModalSession& session) override { session.end(2); }
    std::optional<std::int64_t> messageBox(kxw::MessageBoxRecord& record) override
    {
        // The box is recorded before an answer is looked up, so boxes also counts those without a
        // scripted answer.
        boxes.push_back(record);
        if (answers.empty())
            return 2;
        const std::int64_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<int> popupMenu(kxw::PopupMenuRecord&) override { return 0; }
    std::optional<bool> fileDialog(kxw::FileDialogRecord&) override { return false; }

    // Used up from the front, one for each box. Tests fill it before the call that asks.
    std::deque<std::int64_t> answers;
    std::vector<kxw::MessageBoxRecord> boxes;

private:
    KxWinApp m_app; // QueryBox asks only while an application with a main window exists
    kxw::Wnd m_main;
    kxw::ModalHook* m_previous = nullptr;
};

// A file that cannot be opened gives the same empty result as an empty one; where existence
// matters, compare Tree or ask QFileInfo.
QByteArray ReadAllZip(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates missing parent folders and truncates an existing file. The ASSERT leaves only this
// helper, not the calling test. The bytes are on disk when it returns, because the QFile closes on
// leaving the scope.
void WriteFileZip(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Keeps the order of the listing; callers sort the result where the order is not part of what they
// check.
QStringList Paths(const std::vector<KxZipInfo>& items)
{
    QStringList out;
    for (const KxZipInfo& i : items)
        out << i.m_Path;
    return out;
}

/// Every file below folder, relative, sorted ("a/b.txt", ...).
QStringList Tree(const QString& folder)
{
    QStringList out;
    QDir base(folder);
    // A std::function rather than auto, because the lambda has to call itself by name.
    std::function<void(const QString&)> walk = [&](const QString& dir) {
        // Hidden and system entries are included, so a left-over temporary file or a dangling link
        // shows up in the comparison too.
        for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                             QDir::System)) {
            // A real folder is marked with a trailing slash. A link is listed without one and
            // never entered, so the walk stays inside the given folder.
            out << base.relativeFilePath(info.filePath()) + (info.isDir() && !info.isSymLink() ? "/" : "");
            if (info.isDir() && !info.isSymLink())
                walk(info.filePath());
        }
    };
    walk(folder);
    out.sort();
    return out;
}

/// A tree to pack: two files at the top, one in a folder, one binary, one empty.
struct SampleTree
{
    // Deletes the whole tree when the SampleTree goes out of scope, including archives that tests
    // write beside src/.
    QTemporaryDir dir;
    QString root;
    std::vector<QString> files;

    SampleTree()
    {
        root = dir.path() + "/src/";
        WriteFileZip(root + "readme.txt", "Punkte\r\nLinien\r\n");
        // 100000 bytes plus the three of "end" make the size of 100003 that the round trip expects
        // in the listing.
        WriteFileZip(root + "data/points.koo", QByteArray(100000, 'x') + "end");
        QByteArray binary;
        for (int i = 0; i < 70000; ++i)
            binary.append(static_cast<char>((i * 7919) & 0xFF));
        WriteFileZip(root + "data/blob.bin", binary);
        WriteFileZip(root + "empty.txt", "");
        // Lists the folder data as well as the two files in it. The archive must still hold each
        // of them once, in this order, as WrittenZipIsReadByOtherReaders checks.
        files = {root + "readme.txt", root + "data", root + "data/points.koo", root + "data/blob.bin",
                 root + "empty.txt"};
    }
};

class CountingProgress : public KxZipProgress
{
public:
    void StartProcess() override { ++starts; }
    int ShowProcess(double percent) override
    {
        last = percent;
        ++calls;
        // Answers 0, which means stop, from call number stopAfter on. With stopAfter = 1 the very
        // first call cancels; the default is far beyond the calls any test makes.
        return calls < stopAfter ? 1 : 0;
    }
    void EndProcess() override { ++ends; }
    int starts = 0, ends = 0, calls = 0, stopAfter = 1 << 30;
    // Stays at -1 until a percentage has been reported.
    double last = -1;
};

/// A dialog-like class as the suite's KxDialog: the template overload adapts it.
struct FakeDialog
{
    // The parameter lists differ from those of KxZipProgress and there is no common base, so this
    // class can only be passed through the adapting overload.
    void StartProcess(int, int) { ++starts; }
    int ShowProcess(double) { return 1; }
    void EndProcess(int) { ++ends; }
    int starts = 0, ends = 0;
};
/// The archive asking through the program's feedback, whose boxes the scripted hook answers.
KxZip&& AskingZip(KxZip&& zip)
{
    zip.SetFeedback(&KxFeedback::Default());
    // The named parameter is an lvalue, so std::move is needed to hand it on. The result refers to
    // the caller's temporary and must be used within the same full expression, as in
    // AskingZip(KxZip(path)).Pack(...).
    return std::move(zip);
}

} // namespace

TEST(KxZip, FormatByExtensionIgnoresCase)
{
    // The table of format handlers; every other extension is zip.
    EXPECT_EQ(KxZip::FormatOf("7z"), "7z");
    EXPECT_EQ(KxZip::FormatOf("7Z"), "7z");
    EXPECT_EQ(KxZip::FormatOf("rar"), "rar");
    // The handler name need not match the extension: gz gives gzip and bz2 gives bzip2.
    EXPECT_EQ(KxZip::FormatOf("gz"), "gzip");
    EXPECT_EQ(KxZip::FormatOf("cab"), "cab");
    EXPECT_EQ(KxZip::FormatOf("Tar"), "tar");
    EXPECT_EQ(KxZip::FormatOf("iso"), "iso");
    EXPECT_EQ(KxZip::FormatOf("bz2"), "bzip2");
    EXPECT_EQ(KxZip::FormatOf("zip"), "zip");
    // kxz and MFZ have no entry of their own and reach zip through the default, as does the empty
    // extension.
    EXPECT_EQ(KxZip::FormatOf("kxz"), "zip");
    EXPECT_EQ(KxZip::FormatOf("MFZ"), "zip");
    EXPECT_EQ(KxZip::FormatOf(""), "zip");
}

TEST(KxZip, SafeRelativePaths)
{
    // A name, whether it is accepted, and its cleaned form. Steps up are resolved first: "a/../b"
    // stays inside and gives "b", while "a/../../evil" ends above the start and is refused. Two
    // dots within a name, as in "a..b", are ordinary characters, and a name of which nothing
    // remains, such as ".", is refused.
    struct Case
    {
        const char* in;
        bool ok;
        const char* out;
    };
    const Case cases[] = {
        {"a/b/c.txt", true, "a/b/c.txt"},  {"a\\b\\c.txt", true, "a/b/c.txt"}, {"./a//b/", true, "a/b"},
        {"a/../b", true, "b"},             {"../evil", false, ""},             {"..\\evil", false, ""},
        {"a/../../evil", false, ""},       {"/abs", false, ""},                {"\\abs", false, ""},
        {"//server/share/x", false, ""},   {"C:/x", false, ""},                {"c:x", false, ""},
        {"..", false, ""},                 {".", false, ""},                   {"", false, ""},
        {"[Content]", true, "[Content]"},  {"a..b/c", true, "a..b/c"},
    };
    for (const Case& c : cases) {
        QString safe;
        EXPECT_EQ(KxZip::MakeSafeRelativePath(QString::fromUtf8(c.in), safe), c.ok) << c.in;
        // Also checked for refused names, where the result has to be empty, so no caller can go on
        // with a half-cleaned path.
        EXPECT_EQ(safe, QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(KxZip, GetFileNameWithSeparator)
{
    KxZip zip("/data/job.kxz");
    EXPECT_EQ(zip.GetFileName(0), "/data/job.kxz");
    // Flag 1 appends the separator; 0 gives the path as it was passed in.
    EXPECT_EQ(zip.GetFileName(1), "/data/job.kxz/");
}

TEST(KxZip, ListsAndCompletesFolders)
{
    // Edge case: an archive that stores only a/b/c.txt.
    KxZip zip(kxtest::DataPath("zip_abc.zip"));
    std::vector<KxZipInfo> root;
    ASSERT_EQ(zip.GetRoot(root), 1);
    ASSERT_EQ(root.size(), 1u);
    EXPECT_EQ(root[0].m_Path, "a");
    EXPECT_EQ(root[0].m_Name, "a");
    // The archive holds no entry for "a". The folder is derived from the path of the file and
    // therefore has size 0.
    EXPECT_TRUE(root[0].m_bFolder);
    EXPECT_EQ(root[0].m_Size, 0u);

    std::vector<KxZipInfo> inA;
    // Flag 0 returns direct children only, so a/b appears but the file below it does not.
    ASSERT_EQ(zip.GetContent("a", inA, 0), 1);
    EXPECT_EQ(Paths(inA), QStringList{"a/b"});
    // Listing a folder also makes it the current folder, and Extract later takes its paths
    // relative to it.
    EXPECT_EQ(zip.GetCurrentFolder(), "a");

    std::vector<KxZipInfo> inAB;
    ASSERT_EQ(zip.GetContent("a/b", inAB, 0), 1);
    ASSERT_EQ(inAB.size(), 1u);
    EXPECT_EQ(inAB[0].m_Path, "a/b/c.txt");
    EXPECT_EQ(inAB[0].m_Name, "c.txt");
    EXPECT_EQ(inAB[0].m_Size, 5u);
    EXPECT_FALSE(inAB[0].m_bFolder);
    // 2020-05-17 12:34:56 as stored by zipfile (local time fields, read as UTC by the zip reader or not):
    // only check that a time is there and lies in May 2020 (FILETIME 132340000000000000 is 2020-05-13).
    EXPECT_GT(inAB[0].m_Time, 132340000000000000ULL);
    EXPECT_LT(inAB[0].m_Time, 132350000000000000ULL);

    std::vector<KxZipInfo> recursive;
    // Flag 1 returns everything below the folder, but not the folder "a" itself.
    ASSERT_EQ(zip.GetContent("a", recursive, 1), 1);
    QStringList paths = Paths(recursive);
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"a/b", "a/b/c.txt"}));
    // A trailing separator on the folder gives the same listing.
    std::vector<KxZipInfo> withSeparator;
    ASSERT_EQ(zip.GetContent("a/", withSeparator, 0), 1);
    EXPECT_EQ(Paths(withSeparator), QStringList{"a/b"});

    // Listing twice gives the same items, not each twice.
    std::vector<KxZipInfo> again;
    ASSERT_EQ(zip.GetRoot(again), 1);
    EXPECT_EQ(again, root);
    EXPECT_EQ(zip.GetCurrentFolder(), "");
    // GetItems covers the whole archive, whatever was listed last: the stored a/b/c.txt and the
    // two derived folders a and a/b.
    EXPECT_EQ(zip.GetItems().size(), 3u);
}

TEST(KxZip, NoFolderEntriesAddedWhenTheArchiveListsItsTopFolder)
{
    //: when the top folder of the first file in a folder is stored, nothing is added,
    // even where other folders (a/b, x) lack entries.
    KxZip zip(kxtest::DataPath("zip_folders.zip"));
    std::vector<KxZipInfo> root;
    ASSERT_EQ(zip.GetRoot(root), 1);
    // The top folder x does not appear here, because the folders are not completed for this
    // archive.
    EXPECT_EQ(Paths(root), QStringList{"a"});
    // Three items, the stored ones; a derived folder entry would raise the count.
    EXPECT_EQ(zip.GetItems().size(), 3u);
}

TEST(KxZip, ExtractsRelativeToTheCurrentFolder)
{
    //: current folder a, selection a/b/c.txt (value 0) into D/ gives D/b/c.txt.
    QTemporaryDir dir;
    KxZip zip(kxtest::DataPath("zip_abc.zip"));
    std::vector<KxZipInfo> items;
    // Called for its side effect: it makes "a" the current folder, whose part of the path Extract
    // then leaves out.
    ASSERT_EQ(zip.GetContent("a", items, 0), 1);
    const QMap<QString, int> selection{{"A/B/C.TXT", 0}}; // letter case of the key does not matter
    // The last argument 0 means that existing files are asked about; with 1 they are replaced
    // without a question.
    ASSERT_EQ(zip.Extract(dir.path() + "/", &selection, 0), 1) << zip.GetLastError().toStdString();
    EXPECT_EQ(Tree(dir.path()), (QStringList{"b/", "b/c.txt"}));
    EXPECT_EQ(ReadAllZip(dir.path() + "/b/c.txt"), "abc\r\n");
    // The modification time of the item is kept (2020-05-17).
    EXPECT_EQ(QFileInfo(dir.path() + "/b/c.txt").lastModified().date().year(), 2020);
}

TEST(KxZip, ReadsNamesInUtf8AndCodePage437)
{
    QTemporaryDir dir;
    KxZip zip(kxtest::DataPath("zip_names.zip"));
    std::vector<KxZipInfo> root;
    ASSERT_EQ(zip.GetRoot(root), 1);
    // The name of the second item is stored in code page 437, where ß is the byte 0xE1. Taken as
    // Latin-1 it would come out as "Maá.txt".
    EXPECT_EQ(Paths(root), (QStringList{QString::fromUtf8("Grüße.txt"), QString::fromUtf8("Maß.txt")}));
    ASSERT_EQ(zip.Extract(dir.path() + "/", nullptr, 0), 1);
    EXPECT_EQ(ReadAllZip(dir.path() + QString::fromUtf8("/Grüße.txt")), "utf8");
    EXPECT_EQ(ReadAllZip(dir.path() + QString::fromUtf8("/Maß.txt")), "cp437");
}

TEST(KxZip, GzipHoldsOnePathlessItemExtractedAsContent)
{
    QTemporaryDir dir;
    KxZip zip(kxtest::DataPath("content.gz"));
    std::vector<KxZipInfo> root;
    ASSERT_EQ(zip.GetRoot(root), 1);
    ASSERT_EQ(root.size(), 1u);
    // The item is listed without a path, so Extract has to supply a name of its own, [Content],
    // for the file on disk.
    EXPECT_EQ(root[0].m_Path, "");
    ASSERT_EQ(zip.Extract(dir.path() + "/", nullptr, 0), 1) << zip.GetLastError().toStdString();
    EXPECT_EQ(ReadAllZip(dir.path() + "/[Content]"), "hello\n");
}

TEST(KxZip, KxzExtensionIsReadAsZip)
{
    QTemporaryDir dir;
    // Upper case on purpose, as the extension is matched without regard to case.
    const QString kxz = dir.path() + "/job.KXZ";
    ASSERT_TRUE(QFile::copy(kxtest::DataPath("zip_abc.zip"), kxz));
    KxZip zip(kxz);
    std::vector<KxZipInfo> root;
    EXPECT_EQ(zip.GetRoot(root), 1);
    // The same bytes named .7z are not a 7z archive: the handler of the extension refuses them.
    const QString seven = dir.path() + "/job.7z";
    ASSERT_TRUE(QFile::copy(kxtest::DataPath("zip_abc.zip"), seven));
    KxZip wrong(seven);
    // The extension alone selects the reader. The content is not probed for another format, so
    // good zip bytes fail under the name .7z.
    EXPECT_EQ(wrong.GetRoot(root), 0);
}

// The parameter is the extension without its dot; it also decides which format is written and
// read.
class KxZipRoundTrip : public ::testing::TestWithParam<const char*>
{
};

TEST_P(KxZipRoundTrip, PacksListsAndUnpacks)
{
    SampleTree tree;
    // The archive lies beside src/, so it is no part of the tree being packed.
    const QString archivePath = tree.dir.path() + "/out/job." + GetParam();
    QDir().mkpath(tree.dir.path() + "/out");
    // A file outside root lands at the top level under its bare name.
    WriteFileZip(tree.dir.path() + "/elsewhere/note.txt", "outside");
    std::vector<QString> files = tree.files;
    files.push_back(tree.dir.path() + "/elsewhere/note.txt");
    // A path that is not there must neither fail the call nor stop the files around it from being
    // packed.
    files.push_back(tree.dir.path() + "/does-not-exist.txt");

    KxZip zip(archivePath);
    CountingProgress progress;
    ASSERT_EQ(zip.Pack(tree.root, files, 5, &progress), 1) << zip.GetLastError().toStdString();
    EXPECT_GT(progress.calls, 0);
    // The last report has to be exactly 100, even though one of the listed paths was passed over.
    EXPECT_DOUBLE_EQ(progress.last, 100.0);
    // The path that does not exist is passed over (result 1) and handed back.
    EXPECT_EQ(zip.GetSkippedPaths(), QStringList{tree.dir.path() + "/does-not-exist.txt"});

    std::vector<KxZipInfo> root;
    // A new KxZip reads the archive back from disk, so nothing remembered by the packing object
    // can hide a mistake.
    ASSERT_EQ(KxZip(archivePath).GetRoot(root), 1);
    QStringList paths = Paths(root);
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"data", "empty.txt", "note.txt", "readme.txt"}));
    std::vector<KxZipInfo> data;
    KxZip lister(archivePath);
    ASSERT_EQ(lister.GetContent("data", data, 0), 1);
    ASSERT_EQ(data.size(), 2u);
    for (const KxZipInfo& i : data) {
        if (i.m_Name == "points.koo")
            EXPECT_EQ(i.m_Size, 100003u);
        else
            EXPECT_EQ(i.m_Size, 70000u);
    }

    QTemporaryDir out;
    KxZip reader(archivePath);
    CountingProgress unpackProgress;
    ASSERT_EQ(reader.Extract(out.path() + "/", nullptr, 0, &unpackProgress), 1) << reader.GetLastError().toStdString();
    // One start and one end for the whole extraction, not one pair for each file.
    EXPECT_EQ(unpackProgress.starts, 1);
    EXPECT_EQ(unpackProgress.ends, 1);
    EXPECT_EQ(Tree(out.path()),
              (QStringList{"data/", "data/blob.bin", "data/points.koo", "empty.txt", "note.txt", "readme.txt"}));
    // Compared byte for byte with the sources. The CR LF pairs in readme.txt, the full byte range
    // in blob.bin and the empty file are the cases most easily damaged.
    for (const char* name : {"readme.txt", "data/points.koo", "data/blob.bin", "empty.txt"})
        EXPECT_EQ(ReadAllZip(out.path() + "/" + name), ReadAllZip(tree.root + name)) << name;
    EXPECT_EQ(ReadAllZip(out.path() + "/note.txt"), "outside");
}

TEST_P(KxZipRoundTrip, PacksEveryLevelAndNonAsciiNames)
{
    QTemporaryDir dir;
    const QString name = QString::fromUtf8("Höhen Übersicht.txt");
    WriteFileZip(dir.path() + "/" + name, QByteArray(5000, 'h'));
    // Level 0 stores without compression; 1 and 9 are the two ends of the compressing range.
    for (int level : {0, 1, 9}) {
        const QString archivePath = dir.path() + QStringLiteral("/l%1.").arg(level) + GetParam();
        KxZip zip(archivePath);
        ASSERT_EQ(zip.Pack(dir.path() + "/", {dir.path() + "/" + name}, level), 1) << level;
        // A new folder for each level, so no file from the round before is in the way or mistaken
        // for the result.
        QTemporaryDir out;
        ASSERT_EQ(KxZip(archivePath).Extract(out.path() + "/", nullptr, 0), 1) << level;
        EXPECT_EQ(ReadAllZip(out.path() + "/" + name), QByteArray(5000, 'h')) << level;
    }
    // Stored (level 0) is larger than compressed (level 9).
    EXPECT_GT(QFileInfo(dir.path() + "/l0." + GetParam()).size(), QFileInfo(dir.path() + "/l9." + GetParam()).size());
}

TEST_P(KxZipRoundTrip, AcceptsADialogClassAsProgress)
{
    SampleTree tree;
    const QString archivePath = tree.dir.path() + "/job." + GetParam();
    FakeDialog dialog;
    ASSERT_EQ(KxZip(archivePath).Pack(tree.root, tree.files, 3, &dialog), 1);
    QTemporaryDir out;
    ASSERT_EQ(KxZip(archivePath).Extract(out.path() + "/", nullptr, 1, &dialog), 1);
    // The same dialog serves both calls, yet start and end are counted once. Extract brings its
    // own pair, as PacksListsAndUnpacks shows, so Pack calls neither.
    EXPECT_EQ(dialog.starts, 1);
    EXPECT_EQ(dialog.ends, 1);
}

INSTANTIATE_TEST_SUITE_P(ZipAnd7z, KxZipRoundTrip, ::testing::Values("zip", "7z"));

TEST(KxZip, WrittenZipIsReadByOtherReaders)
{
    // The archive KxZip writes is a plain zip: libarchive's generic reader (as bsdtar uses it) lists it.
    SampleTree tree;
    const QString archivePath = tree.dir.path() + "/job.zip";
    ASSERT_EQ(KxZip(archivePath).Pack(tree.root, tree.files, 5), 1);
    archive* a = archive_read_new();
    // All formats and filters are enabled, so the reader recognises the archive by its content and
    // not by the file name.
    archive_read_support_format_all(a);
    archive_read_support_filter_all(a);
    ASSERT_EQ(archive_read_open_filename(a, QFile::encodeName(archivePath).constData(), 10240), ARCHIVE_OK);
    archive_entry* entry = nullptr;
    QStringList names;
    while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
        // The text belongs to the entry and lasts only until the next header is read, so it is
        // copied into a QString here.
        names << QString::fromUtf8(archive_entry_pathname_utf8(entry));
        archive_read_data_skip(a);
    }
    // The format is known only once a header has been read, so it is asked for after the loop and
    // before the reader is freed. The mask drops the variant and leaves the zip family.
    EXPECT_EQ(archive_format(a) & ARCHIVE_FORMAT_BASE_MASK, ARCHIVE_FORMAT_ZIP);
    archive_read_free(a);
    // Unsorted on purpose: entries are stored in the order of the list given to Pack, and the
    // folder has an entry of its own ending in a slash.
    EXPECT_EQ(names, (QStringList{"readme.txt", "data/", "data/points.koo", "data/blob.bin", "empty.txt"}));
}

TEST(KxZip, OutsideToolsAcceptTheWrittenArchives)
{
    // Oracle where installed: "unzip -t" and 7-Zip's "t" test the archives KxZip writes.
    SampleTree tree;
    const QString zipPath = tree.dir.path() + "/job.zip";
    const QString sevenPath = tree.dir.path() + "/job.7z";
    ASSERT_EQ(KxZip(zipPath).Pack(tree.root, tree.files, 5), 1);
    ASSERT_EQ(KxZip(sevenPath).Pack(tree.root, tree.files, 5), 1);
    // Counts the tools that really ran, so the test reports a skip instead of a pass when nothing
    // was checked.
    int ran = 0;
    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (!unzip.isEmpty()) {
        QProcess p;
        p.start(unzip, {"-t", zipPath});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
        ++ran;
    }
    // Names under which the same tool may be installed. The first one found tests both archives
    // and ends the search.
    for (const char* name : {"7zz", "7z", "7za"}) {
        const QString seven = QStandardPaths::findExecutable(name);
        if (seven.isEmpty())
            continue;
        for (const QString& archive : {zipPath, sevenPath}) {
            QProcess p;
            p.start(seven, {"t", archive});
            ASSERT_TRUE(p.waitForFinished(30000));
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
        }
        ++ran;
        break;
    }
    if (ran == 0)
        GTEST_SKIP() << "neither unzip nor 7-Zip installed";
}

// ---- Zip-slip -------------------------------------------------------------------------------------

class KxZipSlip : public ::testing::TestWithParam<const char*>
{
};

TEST_P(KxZipSlip, RefusesTheWholeArchiveAndWritesNothing)
{
    QTemporaryDir dir;
    // Two folders deep and not yet created, so that a path climbing out by one or two steps still
    // lands inside dir, where Tree would find it.
    const QString destination = dir.path() + "/dest/deeper/";
    // Removes what an earlier run may have left; otherwise the check for this file further down
    // could fail without cause.
    QFile::remove("/tmp/kx_zip_slip_abs.txt");
    ScriptedBoxesZip boxes;
    KxZip zip(kxtest::DataPath(GetParam()));
    zip.SetFeedback(&KxFeedback::Default());
    // Overwrite is 1, so no question about existing files can appear and the single box counted
    // below must be the refusal.
    EXPECT_EQ(zip.Extract(destination, nullptr, 1), 0);
    // One clear message under the tag "Compression".
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].tag, "Compression");
    EXPECT_TRUE(boxes.boxes[0].text.contains(QString::fromUtf8("außerhalb des Zielordners")))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.contains("nichts entpackt"));
    // Nothing anywhere: not even the good item, nothing beside or above the destination.
    EXPECT_EQ(Tree(dir.path()), QStringList{}) << Tree(dir.path()).join(",").toStdString();
    EXPECT_FALSE(QFileInfo::exists("/tmp/kx_zip_slip_abs.txt"));
    EXPECT_FALSE(zip.GetLastError().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, KxZipSlip,
                         ::testing::Values("zip_slip_dotdot.zip", "zip_slip_deep.zip", "zip_slip_backslash.zip",
                                           "zip_slip_abs.zip", "zip_slip_link.zip"));

TEST(KxZip, SelectionOfOnlyTheGoodItemOfASlipArchiveIsExtracted)
{
    // Only the selected items are checked: the good item alone is safe.
    QTemporaryDir dir;
    KxZip zip(kxtest::DataPath("zip_slip_dotdot.zip"));
    // The key is the item's path in the archive and 0 marks a file. The same archive is refused
    // when everything in it is to be extracted.
    const QMap<QString, int> selection{{"good.txt", 0}};
    ASSERT_EQ(zip.Extract(dir.path() + "/", &selection, 0), 1);
    EXPECT_EQ(Tree(dir.path()), QStringList{"good.txt"});
}

TEST(KxZip, LinkEntryInsideTheDestinationIsKept)
{
    QTemporaryDir dir;
    KxZip zip(kxtest::DataPath("zip_link_inside.zip"));
    ASSERT_EQ(zip.Extract(dir.path() + "/", nullptr, 0), 1) << zip.GetLastError().toStdString();
    EXPECT_TRUE(QFileInfo(dir.path() + "/l").isSymLink());
    // Opening the link follows it, so this also proves that its target was extracted.
    EXPECT_EQ(ReadAllZip(dir.path() + "/l"), "x");
}

TEST(KxZip, NeverWritesThroughALinkAlreadyInTheDestination)
{
    // A link in the destination that points outside: an item below it is not written there.
    QTemporaryDir dir;
    const QString outside = dir.path() + "/outside";
    const QString destination = dir.path() + "/dest";
    QDir().mkpath(outside);
    QDir().mkpath(destination);
    // Item a/b/c.txt would go through this link and end up as outside/b/c.txt.
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(destination + "/a").constData()), 0);
    ScriptedBoxesZip boxes;
    KxZip zip(kxtest::DataPath("zip_abc.zip"));
    // Overwrite 1 permits replacing files, but not following a link in the folder part of the
    // path, so the extraction fails.
    EXPECT_EQ(zip.Extract(destination + "/", nullptr, 1), 0);
    EXPECT_EQ(Tree(outside), QStringList{});

    // A file item whose disk path is a link to an outside file replaces the link, not the file.
    WriteFileZip(outside + "/victim.txt", "keep");
    // Removes the link "a" itself and not the folder it points to, so victim.txt is still there.
    QDir(destination).removeRecursively();
    // This time a and a/b are real folders and only the last part of the path is a link.
    QDir().mkpath(destination + "/a/b");
    ASSERT_EQ(::symlink(QFile::encodeName(outside + "/victim.txt").constData(),
                        QFile::encodeName(destination + "/a/b/c.txt").constData()),
              0);
    // Unlike the linked folder above, a linked file is no reason to refuse: the link is removed
    // and a regular file takes its place.
    ASSERT_EQ(KxZip(kxtest::DataPath("zip_abc.zip")).Extract(destination + "/", nullptr, 1), 1);
    EXPECT_EQ(ReadAllZip(outside + "/victim.txt"), "keep");
    EXPECT_FALSE(QFileInfo(destination + "/a/b/c.txt").isSymLink());
    EXPECT_EQ(ReadAllZip(destination + "/a/b/c.txt"), "abc\r\n");
}

// ---- Corrupt archives -------------------------------------------------------------------------------

TEST(KxZip, CorruptArchivesReportAnError)
{
    QTemporaryDir dir;
    for (const char* name : {"zip_corrupt.zip", "zip_truncated.zip"}) {
        KxZip zip(kxtest::DataPath(name));
        std::vector<KxZipInfo> items;
        EXPECT_EQ(zip.GetRoot(items), 0) << name;
        // A failed listing must hand back no items, not the part read before the error.
        EXPECT_TRUE(items.empty()) << name;
        // Uses the object whose listing has just failed: Extract has to fail again and give a
        // reason in GetLastError.
        EXPECT_EQ(zip.Extract(dir.path() + "/", nullptr, 1), 0) << name;
        EXPECT_FALSE(zip.GetLastError().isEmpty()) << name;
    }
    KxZip missing(dir.path() + "/missing.zip");
    std::vector<KxZipInfo> items;
    EXPECT_EQ(missing.GetRoot(items), 0);
    EXPECT_EQ(Tree(dir.path()), QStringList{});
}

TEST(KxZip, DataErrorFailsTheExtractionAndRemovesThePartialFile)
{
    // Mended fault: a CRC error makes Extract answer 0, and the damaged file is not left behind.
    QTemporaryDir dir;
    KxZip zip(kxtest::DataPath("zip_badcrc.zip"));
    std::vector<KxZipInfo> items;
    // The listing succeeds, as the directory of the archive is intact; the damage shows only when
    // the data is read.
    ASSERT_EQ(zip.GetRoot(items), 1);
    EXPECT_EQ(zip.Extract(dir.path() + "/", nullptr, 1), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/data.txt"));
    EXPECT_FALSE(zip.GetLastError().isEmpty());
}

TEST(KxZip, EntryShorterThanItAnnouncesFailsInsteadOfGrowingToThatSize)
{
    // Mended fault (found by fuzzing): zip_short_data.zip (139 bytes) announces a stored entry of 2 GB in its
    // zip64 field; the file was extended to that size as if it ended in a hole. Only sparse entries end so.
    QTemporaryDir dir;
    KxZip zip(kxtest::DataPath("zip_short_data.zip"));
    EXPECT_EQ(zip.Extract(dir.path() + "/", nullptr, 1), 0);
    // The file begun for the entry must be gone as well, not left empty or shortened.
    EXPECT_EQ(Tree(dir.path()), QStringList{});
    EXPECT_TRUE(zip.GetLastError().contains(QStringLiteral("Bytes im Archiv"))) << zip.GetLastError().toStdString();
}

// ---- Existing files -----------------------------------------------------------------------------------

TEST(KxZip, OverwriteQuestionsAndTheirAnswers)
{
    SampleTree tree;
    const QString archivePath = tree.dir.path() + "/job.zip";
    ASSERT_EQ(AskingZip(KxZip(archivePath)).Pack(tree.root, tree.files, 5), 1);
    QTemporaryDir out;
    const QString d = out.path() + "/";
    // The folder is still empty, so this first extraction has nothing to ask, although overwrite
    // is 0.
    ASSERT_EQ(AskingZip(KxZip(archivePath)).Extract(d, nullptr, 0), 1);
    // Puts "old" into all four files before each block, because the block before may have replaced
    // some of them.
    auto spoil = [&] {
        for (const char* name : {"readme.txt", "data/points.koo", "data/blob.bin", "empty.txt"})
            WriteFileZip(d + name, "old");
    };

    {   // "Nein für alle": the first question only, every existing file stays.
        spoil();
        ScriptedBoxesZip boxes;
        // A negative answer names a button by its position: -2 is "Ja für alle", -3 "&Nein", -4
        // "Nein für alle" and -5 "&Abbrechen".
        boxes.answers = {-4};
        // The result is 1 although nothing was replaced: files kept at the user's wish do not
        // count as failures.
        EXPECT_EQ(AskingZip(KxZip(archivePath)).Extract(d, nullptr, 0), 1);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].tag, "Compression");
        EXPECT_EQ(boxes.boxes[0].helpId, 1265u);
        EXPECT_EQ(boxes.boxes[0].labels,
                  (QStringList{"&Ja", QString::fromUtf8("Ja für alle"), "&Nein", QString::fromUtf8("Nein für alle"),
                               "&Abbrechen"}));
        // readme.txt comes first because it was packed first, and items are extracted in stored
        // order.
        EXPECT_TRUE(boxes.boxes[0].text.startsWith("Der Zielordner beinhaltet bereits eine Datei " + d + "readme.txt"));
        EXPECT_EQ(ReadAllZip(d + "readme.txt"), "old");
        EXPECT_EQ(ReadAllZip(d + "data/blob.bin"), "old");
    }
    {   // "&Nein" then "Ja für alle": the first stays, the others are replaced without a question.
        spoil();
        ScriptedBoxesZip boxes;
        boxes.answers = {-3, -2};
        EXPECT_EQ(AskingZip(KxZip(archivePath)).Extract(d, nullptr, 0), 1);
        // Four files exist but only two questions come up. A third would have been recorded here
        // as well, with 2 as its answer.
        EXPECT_EQ(boxes.boxes.size(), 2u);
        EXPECT_EQ(ReadAllZip(d + "readme.txt"), "old");
        EXPECT_EQ(ReadAllZip(d + "data/blob.bin"), ReadAllZip(tree.root + "data/blob.bin"));
        EXPECT_EQ(ReadAllZip(d + "empty.txt"), "");
    }
    {   // "&Abbrechen" (or closing the box) stops the extraction: result 0.
        spoil();
        ScriptedBoxesZip boxes;
        boxes.answers = {-5};
        EXPECT_EQ(AskingZip(KxZip(archivePath)).Extract(d, nullptr, 0), 0);
        EXPECT_EQ(ReadAllZip(d + "readme.txt"), "old");
    }
    {   // Overwrite 1: a read-only file is replaced without a question.
        spoil();
        // Without write permission for the owner, simply opening the old file for writing would
        // normally fail.
        QFile::setPermissions(d + "readme.txt", QFileDevice::ReadOwner);
        ScriptedBoxesZip boxes;
        EXPECT_EQ(AskingZip(KxZip(archivePath)).Extract(d, nullptr, 1), 1);
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(ReadAllZip(d + "readme.txt"), "Punkte\r\nLinien\r\n");
    }
}

TEST(KxZip, QuestionsGoToTheArchivesFeedbackWithoutAnApplication)
{
    // Makes sure that no application services can answer, so every question recorded below must
    // have come through SetFeedback.
    ASSERT_FALSE(KxServices::IsInstalled());
    SampleTree tree;
    const QString archivePath = tree.dir.path() + "/job.zip";
    ASSERT_EQ(KxZip(archivePath).Pack(tree.root, tree.files, 5), 1);
    QTemporaryDir out;
    const QString d = out.path() + "/";
    ASSERT_EQ(KxZip(archivePath).Extract(d, nullptr, 0), 1);
    WriteFileZip(d + "readme.txt", "old");

    struct Case
    {
        std::int64_t answer;
        int result;
        QByteArray readme;
    };
    // "&Ja" stands last because it replaces the "old" content that the two cases before it expect
    // to find.
    const Case cases[] = {
        {-3, 1, "old"},                      // "&Nein"
        {2, 0, "old"},                       // the box closed: the extraction stops
        {1, 1, "Punkte\r\nLinien\r\n"}, // "&Ja"
    };
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        // Answers the first question only, the one about readme.txt. The other three files exist
        // as well and get the default answer below.
        feedback.AnswerNext(c.answer);
        feedback.SetDefaultAnswer(-3); // any later file: "&Nein"
        // Declared after feedback and so destroyed before it; the archive is given only a pointer
        // to it.
        KxZip zip(archivePath);
        zip.SetFeedback(&feedback);
        EXPECT_EQ(zip.Extract(d, nullptr, 0), c.result) << c.answer;
        EXPECT_EQ(ReadAllZip(d + "readme.txt"), c.readme) << c.answer;
        ASSERT_FALSE(feedback.Questions().isEmpty()) << c.answer;
        const KxQuestion& question = feedback.Questions().at(0).question;
        EXPECT_EQ(question.module, "Compression");
        EXPECT_EQ(question.helpId, 1265u);
        EXPECT_EQ(question.picture, 1075u);
        EXPECT_TRUE(question.Message().startsWith("Der Zielordner beinhaltet bereits eine Datei " + d + "readme.txt"))
            << question.Message().toStdString();
    }
}

TEST(KxZip, ProgressCancelStopsExtraction)
{
    SampleTree tree;
    const QString archivePath = tree.dir.path() + "/job.7z";
    ASSERT_EQ(KxZip(archivePath).Pack(tree.root, tree.files, 5), 1);
    QTemporaryDir out;
    CountingProgress progress;
    progress.stopAfter = 1;
    KxZip zip(archivePath);
    EXPECT_EQ(zip.Extract(out.path() + "/", nullptr, 0, &progress), 0);
    // The end must be signalled after a cancel too, or the progress display would stay open.
    EXPECT_EQ(progress.ends, 1);
}

// ---- Safe packing ----------------------------------------------------------------------------------------

TEST(KxZip, CancelledPackLeavesTheOldArchiveIntact)
{
    SampleTree tree;
    const QString archivePath = tree.dir.path() + "/job.zip";
    WriteFileZip(archivePath, "the old archive");
    ScriptedBoxesZip boxes;
    CountingProgress progress;
    progress.stopAfter = 1;
    KxZip zip(archivePath);
    zip.SetFeedback(&KxFeedback::Default());
    // The progress answers 0 at its first call, so packing is cancelled before the new archive can
    // take the place of the old one.
    EXPECT_EQ(zip.Pack(tree.root, tree.files, 5, &progress), 0);
    EXPECT_EQ(ReadAllZip(archivePath), "the old archive");
    // A cancelled Pack tells the user with a single message that the former file is unchanged.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].tag, "Compression");
    EXPECT_TRUE(boxes.boxes[0].text.contains(QString::fromUtf8("bisherige Datei ist unverändert"))) << boxes.boxes[0].text.toStdString();
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(tree.dir.path()).entryList(QDir::Files), QStringList{"job.zip"});
}

TEST(KxZip, PackWithoutWriterFailsAndKeepsTheOldFile)
{
    SampleTree tree;
    // rar is known as a format for reading (see FormatByExtensionIgnoresCase), but Pack cannot
    // write it.
    const QString archivePath = tree.dir.path() + "/job.rar";
    WriteFileZip(archivePath, "old rar");
    ScriptedBoxesZip boxes;
    EXPECT_EQ(AskingZip(KxZip(archivePath)).Pack(tree.root, tree.files, 5), 0);
    EXPECT_EQ(ReadAllZip(archivePath), "old rar");
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST(KxZip, PackReplacesTheOldArchiveOnSuccess)
{
    SampleTree tree;
    const QString archivePath = tree.dir.path() + "/job.zip";
    WriteFileZip(archivePath, "the old archive");
    ASSERT_EQ(KxZip(archivePath).Pack(tree.root, {tree.root + "readme.txt"}, 5), 1);
    std::vector<KxZipInfo> items;
    ASSERT_EQ(KxZip(archivePath).GetRoot(items), 1);
    // Only the newly packed file is listed: Pack builds a new archive and does not add to what was
    // there.
    EXPECT_EQ(Paths(items), QStringList{"readme.txt"});
}

TEST(KxZip, LockedFileIsLeftOutAndTheAnswerIs0)
{
    //: a file another program holds without sharing is left out of a written archive; result 0.
    SampleTree tree;
    const int fd = ::open(QFile::encodeName(tree.root + "readme.txt").constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A flock belongs to the open file description, so this lock also conflicts with a second open
    // of the file in the same process. LOCK_NB makes the call fail at once instead of waiting.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ScriptedBoxesZip boxes;
    const QString archivePath = tree.dir.path() + "/job.zip";
    KxZip zip(archivePath);
    zip.SetFeedback(&KxFeedback::Default());
    // The answer is 0 although an archive is written. A missing path, in contrast, is also
    // reported as skipped but leaves the answer at 1.
    EXPECT_EQ(zip.Pack(tree.root, tree.files, 5), 0);
    ::close(fd);
    EXPECT_EQ(zip.GetSkippedPaths(), QStringList{tree.root + "readme.txt"});
    std::vector<KxZipInfo> items;
    // The archive must be readable and complete apart from the locked file.
    ASSERT_EQ(KxZip(archivePath).GetRoot(items), 1);
    QStringList paths = Paths(items);
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"data", "empty.txt"}));
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// ---- Passwords -------------------------------------------------------------------------------------------

namespace
{
// Builds the encrypted archive with libarchive directly. Returns an empty path if the library
// cannot do this encryption, and callers then skip their test.
QString WriteEncryptedZip(const QString& folder)
{
    const QString path = folder + "/secret.zip";
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    if (archive_write_set_options(a, "zip:encryption=zipcrypt") != ARCHIVE_OK ||
        archive_write_set_passphrase(a, "geheim") != ARCHIVE_OK) {
        archive_write_free(a);
        return {};
    }
    archive_write_open_filename(a, QFile::encodeName(path).constData());
    // Two items, so that asking once per extraction can be told from asking once per item.
    for (const char* name : {"one.txt", "two.txt"}) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name);
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        // The size goes into the header and therefore has to be set before the header is written;
        // "secret" has 6 bytes.
        archive_entry_set_size(e, 6);
        archive_write_header(a, e);
        archive_write_data(a, "secret", 6);
        archive_entry_free(e);
    }
    // Closing writes the end of the archive, so the file can be read only after this call.
    archive_write_close(a);
    archive_write_free(a);
    return path;
}
} // namespace

TEST(KxZip, EncryptedItemsAskForThePasswordOncePerExtraction)
{
    QTemporaryDir dir;
    const QString archivePath = WriteEncryptedZip(dir.path());
    if (archivePath.isEmpty())
        GTEST_SKIP() << "libarchive without zip encryption";
    int asked = 0;
    // The provider captures this by reference, so each block below chooses the reply by changing
    // it.
    QString given = "geheim";
    // The provider is set for the class and not for one archive, so it serves every KxZip created
    // below until it is replaced.
    KxZip::SetPasswordProvider([&](const QString&, QString& password) {
        ++asked;
        password = given;
        // An empty password stands for a cancelled question: false ends the extraction.
        return !given.isEmpty();
    });
    {
        QTemporaryDir out;
        EXPECT_EQ(KxZip(archivePath).Extract(out.path() + "/", nullptr, 0), 1);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(ReadAllZip(out.path() + "/one.txt"), "secret");
        EXPECT_EQ(ReadAllZip(out.path() + "/two.txt"), "secret");
    }
    {   // A wrong password: no second question, the items fail, nothing half-written stays.
        asked = 0;
        given = "falsch";
        QTemporaryDir out;
        EXPECT_EQ(KxZip(archivePath).Extract(out.path() + "/", nullptr, 0), 0);
        // The wrong password is kept for the second item too; the user is not asked again.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Tree(out.path()), QStringList{});
    }
    {   // Cancel stops the extraction.
        asked = 0;
        given.clear();
        QTemporaryDir out;
        EXPECT_EQ(KxZip(archivePath).Extract(out.path() + "/", nullptr, 0), 0);
        EXPECT_EQ(asked, 1);
    }
    // Must happen before the test ends, because the lambda refers to its local variables. An empty
    // function brings back the default way of asking.
    KxZip::SetPasswordProvider({});
    {   // Without a window to ask in, the default counts as cancelled.
        QTemporaryDir out;
        EXPECT_EQ(KxZip(archivePath).Extract(out.path() + "/", nullptr, 0), 0);
    }
}

namespace
{
/// A progress display whose window lies at a fixed place on the screen.
class PlacedProgress : public KxZipProgress
{
public:
    int ShowProcess(double) override { return 1; }
    // Spans x 200 to 600 and y 100 to 400, which puts the centre at (400, 250); 100 to the left
    // and 25 up gives the (300, 225) expected for the password box.
    QRect GetWindowRect() const override { return QRect(200, 100, 401, 301); }
};
} // namespace

TEST(KxZip, PasswordIsAskedInTheSuitesPasswordBox)
{
    QTemporaryDir dir;
    const QString archivePath = WriteEncryptedZip(dir.path());
    if (archivePath.isEmpty())
        GTEST_SKIP() << "libarchive without zip encryption";
    // The default provider needs a window to ask in; without one the question counts as cancelled.
    kxtest::AppWithWindow window;
    kxw::test::ModalDriver modal;
    QString caption;
    QPoint topLeft;
    bool hidden = false;
    modal.onModal(KxMiniPasswordDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // Copied into locals while the box is open, and compared after the extraction has
        // returned.
        caption = d.window()->GetWindowText();
        topLeft = d.window()->GetWindowRect().topLeft();
        d.type(KxMiniPasswordDialog::kEditId, QStringLiteral("geheim"));
        auto* edit = qobject_cast<QLineEdit*>(d.ctrl(KxMiniPasswordDialog::kEditId)->GetWidget());
        // Stays false if the control is not a QLineEdit, so the expectation below fails instead of
        // a null pointer being used.
        hidden = edit && edit->echoMode() == QLineEdit::Password;
        d.click(IDOK);
    });
    QTemporaryDir out;
    PlacedProgress progress;
    // The progress is passed for its window rectangle, from which the position of the box is
    // worked out.
    EXPECT_EQ(KxZip(archivePath).Extract(out.path() + "/", nullptr, 0, &progress), 1);
    EXPECT_EQ(modal.dialogs(), QList<unsigned>({KxMiniPasswordDialog::kTemplateId})) << "asked once for both items";
    EXPECT_EQ(caption, QStringLiteral("Passwort?"));
    EXPECT_TRUE(hidden);
    // 100 pixels left of and 25 pixels above the centre of the progress window.
    EXPECT_EQ(topLeft, QPoint(300, 225));
    EXPECT_EQ(ReadAllZip(out.path() + "/one.txt"), "secret");
    EXPECT_EQ(ReadAllZip(out.path() + "/two.txt"), "secret");

    // Cancel stops the extraction; nothing is written.
    modal.onModal(KxMiniPasswordDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.pressKey(Qt::Key_Escape); });
    // A new folder, because the files of the successful run still lie in the first one.
    QTemporaryDir cancelled;
    EXPECT_EQ(KxZip(archivePath).Extract(cancelled.path() + "/", nullptr, 0), 0);
    EXPECT_EQ(Tree(cancelled.path()), QStringList{});
}
