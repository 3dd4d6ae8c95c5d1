// File tests and copies: KxFileAPI on files built in a QTemporaryDir. Questions and
// messages are answered by a modal hook from a script; the hook fails the test on any box it does not
// expect.

#include "files/KxFileAPI.h"
#include "files/KxFullName.h"
#include "files/KxZip.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxModalLoop.h"
#include "platform/KxWnd.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <random>

#include <cmath>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
/// Answers message boxes (and the new-name input) from a script and records them.
class ScriptedBoxes : public kxw::ModalHook
{
public:
    // Installs this object as the modal hook and keeps the one that was active, which the
    // destructor puts back. Nested hooks therefore have to be destroyed in the reverse order of
    // their creation.
    ScriptedBoxes() { m_Previous = kxw::ModalLoop::SetHook(this); }
    ~ScriptedBoxes() override { kxw::ModalLoop::SetHook(m_Previous); }

    // One answer is taken from the front for each message box: 1 is the first button, -2, -3 and
    // -4 are the second, third and fourth, and 2 is a box closed without a button.
    QList<std::int64_t> answers;
    // Records pile up over the whole test and are not cleared between steps, so an index counts
    // from the start of the test.
    QList<kxw::MessageBoxRecord> boxes;
    QStringList newNames;         ///< texts typed into the new-name input; empty: cancel it
    QList<unsigned> dialogs;
    QStringList captions;

    /// The new-name input is the suite's one-line box (template 2030): typed into like a user does.
    void runDialog(kxw::ModalSession& session) override
    {
        dialogs.append(session.templateId);
        captions.append(session.window ? session.window->windowTitle() : QString());
        // The dialog object is used when the session has one. Otherwise the window wrapper is
        // looked up from the widget.
        kxw::Wnd* window = session.dialog ? static_cast<kxw::Wnd*>(session.dialog)
                                          : kxw::Wnd::FromWidget(session.window);
        // A dialog other than the one-line box is ended with 2, the value of IDCANCEL, so an
        // unforeseen dialog cannot block the run.
        if (session.templateId != KxMiniDialog::kTemplateId || !window)
        {
            session.end(2);
            return;
        }
        kxw::test::UiProbe box(window);
        // With no name left the input is cancelled by Escape, which is how a test plays a user who
        // changes his mind.
        if (newNames.isEmpty())
        {
            box.pressKey(Qt::Key_Escape);
            return;
        }
        box.type(KxMiniDialog::kEditId, newNames.takeFirst());
        box.click(IDOK);
    }
    std::optional<std::int64_t> messageBox(kxw::MessageBoxRecord& record) override
    {
        // The box is recorded before the answers are checked, so an unexpected one can still be
        // inspected.
        boxes.append(record);
        if (answers.isEmpty())
        {
            // The failure is noted without leaving the call under test, which goes on as if the
            // box had been closed.
            ADD_FAILURE() << "unexpected message box: " << record.text.toStdString();
            return 2;
        }
        return answers.takeFirst();
    }
    // Popup menus and file dialogs get a neutral result at once, so neither waits for input.
    std::optional<int> popupMenu(kxw::PopupMenuRecord&) override { return 0; }
    std::optional<bool> fileDialog(kxw::FileDialogRecord&) override { return false; }

    // An index past the last box gives an empty text, so a missing box shows up as a failed
    // comparison and not as an access out of range.
    QString Text(int i) const { return i < boxes.size() ? boxes.at(i).text : QString(); }

private:
    kxw::ModalHook* m_Previous = nullptr;
};

// Progress receiver that lets a fixed number of calls pass and then asks for a stop, while it
// records the percentages it was given. The calls that ask for a stop are recorded too.
class CancelAfter : public KxFileProgress
{
public:
    explicit CancelAfter(int calls) : m_Left(calls) {}
    int ShowProcess(double percent) override
    {
        seen.append(percent);
        // The counter is compared before it is lowered. Built with 1, the first call returns 1 and
        // the second returns 0; built with 0, the first call already stops the work.
        return m_Left-- > 0 ? 1 : 0;
    }
    QList<double> seen;

private:
    int m_Left;
};

// Reads a whole file. The marker text for a file that cannot be opened keeps a missing file apart
// from an empty one in comparisons.
QByteArray ReadAllFileAPI(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates or replaces a file with exactly these bytes. No text mode is set, so line ends reach the
// disk as given.
void WriteFileFileAPI(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// Returns the permission bits without the file type. stat follows links, so a link yields the mode
// of its target, and 0 is returned on failure.
mode_t ModeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Identifies a file independently of its name: a rename within a file system keeps the inode
// number. A file that cannot be read gives 0.
ino_t InodeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Sets access and modification time to the same whole second, so later comparisons need not deal
// with fractions.
void SetTimes(const QString& path, int64_t seconds)
{
    const struct timespec times[2] = {{time_t(seconds), 0}, {time_t(seconds), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Each byte value from 0 to 255 once, including NUL, CR, LF and 0x1A, so a copy that treats its
// input as text would show.
QByteArray AllBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

/// An application with a main window (QueryBox needs one) and a temporary folder.
class KxFileAPITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window has to be registered with the application before a test can raise a question.
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_TRUE(temp.isValid());
        // The closing slash lets Path append a plain relative name.
        root = temp.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        // The drive probe, the link opener and the size unit are static settings of KxFileAPI that
        // outlive a test. Putting them back here keeps one test from changing the results of the
        // next.
        KxFileAPI::SetDriveTypeProbe({});
        KxFileAPI::SetUrlOpener({});
        KxFileAPI::SetShowKB(1);
        // A leftover answer means that a question the test expected was not asked.
        EXPECT_TRUE(boxes.answers.isEmpty()) << "unused answers";
    }
    QString Path(const char* name) const { return root + QString::fromUtf8(name); }

    // Members are destroyed in reverse order: the folder goes first, then the hook is taken out,
    // and window and application go last. Moving boxes above app would leave the hook installed
    // while those two are destroyed.
    KxWinApp app;
    kxw::Wnd mainWindow;
    ScriptedBoxes boxes;
    QTemporaryDir temp;
    QString root;
};
} // namespace

// ---- Existence and attributes ---------------------------------------------------------------------

TEST_F(KxFileAPITest, IsExisting)
{
    WriteFileFileAPI(Path("a.txt"), "a");
    // The link points to a name that does not exist. The expected 1 shows that the entry itself
    // counts, not its target.
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(Path("dead")).constData()), 0);
    struct Case
    {
        QString name;
        int expected;
    };
    // Wildcards are not expanded: "*.txt" gives 0 although a.txt would match. A path that runs
    // through a plain file, such as a.txt/x, also gives 0.
    const Case cases[] = {
        {Path("a.txt"), 1},       {root, 1},          {temp.path(), 1},       {Path("missing"), 0},
        {Path("no/where.txt"), 0}, {Path("a.txt/x"), 0}, {QString(), 0},      {Path("dead"), 1},
        {Path("*.txt"), 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(KxFileAPI::IsExisting(c.name), c.expected) << c.name.toStdString();
        // The ASync variant has to agree with the direct one for each name.
        EXPECT_EQ(KxFileAPI::IsExistingASync(c.name), c.expected) << c.name.toStdString();
    }
    EXPECT_EQ(KxFileAPI::IsExistingThread(Path("a.txt")), 1u);
    EXPECT_EQ(KxFileAPI::IsExistingExe(Path("a.txt"), 1, KxFeedback::Default()), 1);
}

TEST_F(KxFileAPITest, IsExistingExeReportsAMissingFile)
{
    boxes.answers = {1};
    // The default feedback ends in a message box, which the hook answers and records. Its help id
    // and picture can therefore be compared below.
    EXPECT_EQ(KxFileAPI::IsExistingExe(Path("gone.dat"), 1, KxFeedback::Default()), 0);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes.at(0).helpId, 2040u);
    EXPECT_EQ(boxes.boxes.at(0).picture, 1085u);
    EXPECT_TRUE(boxes.Text(0).startsWith(QStringLiteral("Die Datei ") + Path("gone.dat") + QStringLiteral(" ist nicht verfügbar.")));
    // No answer is queued for this call, so a box would fail the test through the hook.
    EXPECT_EQ(KxFileAPI::IsExistingExe(Path("gone.dat"), 0, KxFeedback::Default()), 0); // silent without the flag
}

TEST_F(KxFileAPITest, ReadOnlyAttribute)
{
    const QString file = Path("ro.txt");
    WriteFileFileAPI(file, "x");
    EXPECT_EQ(KxFileAPI::IsReadOnly(file), 0);
    EXPECT_EQ(KxFileAPI::SetReadOnly(file, 1, 0, KxFeedback::Default()), 1);
    EXPECT_EQ(KxFileAPI::IsReadOnly(file), 1);
    // 0222 covers the write bits of owner, group and others; all three have to be cleared.
    EXPECT_EQ(ModeOf(file) & 0222, 0u);
    EXPECT_EQ(KxFileAPI::SetReadOnly(file, 1, 0, KxFeedback::Default()), 1); // already read-only

    boxes.answers = {-2}; // "&Nein"
    // With the third argument set, removing the attribute needs a confirmation. A refusal returns
    // 0 and leaves the file read-only.
    EXPECT_EQ(KxFileAPI::SetReadOnly(file, 0, 1, KxFeedback::Default()), 0);
    EXPECT_EQ(KxFileAPI::IsReadOnly(file), 1);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes.at(0).labels, QStringList({"&Ja", "&Nein"}));
    EXPECT_TRUE(boxes.Text(0).contains(QStringLiteral("ist schreibgeschützt oder ist Systemdatei. Trotzdem löschen?")));

    boxes.answers = {1};
    EXPECT_EQ(KxFileAPI::SetReadOnly(file, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(KxFileAPI::IsReadOnly(file), 0);
    EXPECT_EQ(KxFileAPI::SetReadOnly(file, 0, 1, KxFeedback::Default()), 1); // not read-only: no question
    // A missing file gives 0 and raises no box; reading its attribute also gives 0.
    EXPECT_EQ(KxFileAPI::SetReadOnly(Path("missing"), 0, 0, KxFeedback::Default()), 0);
    EXPECT_EQ(KxFileAPI::IsReadOnly(Path("missing")), 0);
}

TEST_F(KxFileAPITest, FileDataAndSizes)
{
    WriteFileFileAPI(Path("b.dat"), "12345");
    WriteFileFileAPI(Path("A.dat"), "1");
    KX_FILE_DATA data;
    ASSERT_EQ(KxFileAPI::GetFileData(Path("b.dat"), &data), 1);
    EXPECT_EQ(data.name, QStringLiteral("b.dat"));
    EXPECT_EQ(data.size, 5.0);
    // The pattern matches both files, and A.dat is expected although b.dat was created first.
    ASSERT_EQ(KxFileAPI::GetFileData(Path("*.DAT"), &data), 1); // first match, case ignored
    EXPECT_EQ(data.name, QStringLiteral("A.dat"));
    ASSERT_EQ(KxFileAPI::GetFileData(temp.path(), &data), 1);  // a folder is found like a file
    EXPECT_TRUE(data.attributes & KX_ATTR_DIRECTORY);
    EXPECT_EQ(KxFileAPI::GetFileData(Path("none.*"), &data), 0);

    const QString big = Path("big.bin");
    const int fd = ::open(QFile::encodeName(big).constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // Extending the file gives it a size without writing data. 5,000,000,000 bytes lie above the
    // 32-bit limit of 4,294,967,296, so a size cut to 32 bits would be noticed.
    ASSERT_EQ(::ftruncate(fd, 5000000000LL), 0);
    ::close(fd);
    EXPECT_EQ(KxFileAPI::SizeOf(big), 5000000000.0);
    EXPECT_EQ(KxFileAPI::SizeOf(Path("b.dat")), 5.0);
    // Unlike GetFileData, SizeOf takes no wildcards: a pattern gives -1 even when files match. A
    // missing file gives the same value, which keeps it apart from an empty file of size 0.
    EXPECT_EQ(KxFileAPI::SizeOf(Path("*.dat")), -1.0);
    EXPECT_EQ(KxFileAPI::SizeOf(Path("b.da?")), -1.0);
    EXPECT_EQ(KxFileAPI::SizeOf(Path("missing")), -1.0);
}

TEST_F(KxFileAPITest, Folders)
{
    WriteFileFileAPI(Path("f.txt"), "x");
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("sub")));
    // The folder gets a second name through a link, which is needed for the folder comparison
    // further down.
    ASSERT_EQ(::symlink(QFile::encodeName(Path("sub")).constData(), QFile::encodeName(Path("alias")).constData()), 0);
    struct Case
    {
        QString path;
        int expected;
    };
    // A link to a folder counts as a folder, with or without a closing slash elsewhere. A plain
    // file and a relative path give 0.
    const Case cases[] = {
        {Path("sub"), 1},  {Path("sub/"), 1}, {Path("alias"), 1}, {Path("f.txt"), 0},
        {Path("none"), 0}, {QStringLiteral("/"), 1}, {QStringLiteral("relative/dir"), 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(KxFileAPI::IsDirectory(c.path, 1), c.expected) << c.path.toStdString();
        EXPECT_EQ(KxFileAPI::IsDirectoryASync(c.path, 1), c.expected) << c.path.toStdString();
    }
    EXPECT_EQ(KxFileAPI::CheckRemovable(root), 1);
    EXPECT_EQ(KxFileAPI::CheckRemovable(Path("none")), 0);

    // Starts at -1, so the 0 expected after the call proves that the call has set it.
    int error = -1;
    EXPECT_EQ(KxFileAPI::IsEqualDir(Path("sub"), Path("alias"), &error), 1); // two names, one folder
    EXPECT_EQ(error, 0);
    EXPECT_EQ(KxFileAPI::IsEqualDir(Path("sub"), Path("sub"), &error), 1);
    // A folder and its parent are different folders, and so are an existing folder and a missing
    // one.
    EXPECT_EQ(KxFileAPI::IsEqualDir(Path("sub"), root, &error), 0);
    EXPECT_EQ(KxFileAPI::IsEqualDir(Path("sub"), Path("none"), &error), 0);
    EXPECT_EQ(KxFileAPI::IsEqualDir(Path("sub"), Path("SUB"), &error), 0); // case-sensitive file system
    // No probe file was left behind.
    EXPECT_EQ(QDir(Path("sub")).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(KxFileAPITest, ProbeNamesOfTheUserSurvive)
{
    // The design wrote probe files "!)XYZ(!.TMP" into folders to compare them (and "~VoveVev.TXT"
    // elsewhere); a user's files of these names must come through every operation here untouched.
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("one")));
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("two")));
    // Both folders receive files with the same names and contents. A comparison that only looked
    // for such a name would take the two for one folder.
    for (const char* folder : {"one/", "two/"})
    {
        WriteFileFileAPI(Path(folder) + QStringLiteral("!)XYZ(!.TMP"), "user probe");
        WriteFileFileAPI(Path(folder) + QStringLiteral("~VoveVev.TXT"), "user text");
    }
    WriteFileFileAPI(Path("one/data.txt"), "data");
    EXPECT_EQ(KxFileAPI::IsEqualDir(Path("one"), Path("two")), 0);
    EXPECT_EQ(KxFileAPI::IsEqualDir(Path("one"), Path("one/")), 1);
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("one/data.txt"), Path("two/data.txt"), 4, 0, 1, KxFeedback::Default()), 1);
    // Move flag 2 takes the copy out of the second folder again, so the count at the end finds the
    // user's two files there and nothing else.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("two/data.txt"), Path("one/moved.txt"), 4, 2, 1, KxFeedback::Default()), 1);
    for (const char* folder : {"one/", "two/"})
    {
        EXPECT_EQ(ReadAllFileAPI(Path(folder) + QStringLiteral("!)XYZ(!.TMP")), QByteArray("user probe")) << folder;
        EXPECT_EQ(ReadAllFileAPI(Path(folder) + QStringLiteral("~VoveVev.TXT")), QByteArray("user text")) << folder;
    }
    EXPECT_EQ(QDir(Path("two")).entryList(QDir::Files).size(), 2);
}

TEST_F(KxFileAPITest, FolderNamesWithTrailingBlanks)
{
    // A Linux folder name may end with a blank; the name as given is tried first.
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("blank ")));
    EXPECT_EQ(KxFileAPI::IsDirectory(Path("blank "), 1), 1);
    // The blank belongs to the name whether or not a slash follows it.
    EXPECT_EQ(KxFileAPI::IsEqualDir(Path("blank "), Path("blank /"), nullptr), 1);
    // From here on a folder without the blank exists as well. Trimming the name would now reach
    // the wrong folder without any error.
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("blank")));
    EXPECT_EQ(KxFileAPI::IsEqualDir(Path("blank "), Path("blank"), nullptr), 0); // two folders on Linux
    WriteFileFileAPI(Path("blank /f.txt"), "f");
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("blank /f.txt"), Path("blank /g.txt"), 4, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(ReadAllFileAPI(Path("blank /g.txt")), QByteArray("f"));
}

TEST_F(KxFileAPITest, DriveTypes)
{
    // The temporary folder is on a fixed local file system here.
    EXPECT_EQ(KxFileAPI::IsNetworkDrive(root), 0);
    EXPECT_EQ(KxFileAPI::IsCDdrive(root), 0);
    // Replaces the drive detection with one that goes by the path text: 4 for a path containing
    // "net", 5 for "cd" and 2 for the rest. The checks below show that these stand for network, CD
    // and removable drives.
    KxFileAPI::SetDriveTypeProbe([](const QString& path) {
        return path.contains(QLatin1String("net")) ? 4 : path.contains(QLatin1String("cd")) ? 5 : 2;
    });
    EXPECT_EQ(KxFileAPI::IsNetworkDrive(QStringLiteral("/mnt/net/x")), 1);
    EXPECT_EQ(KxFileAPI::IsCDdrive(QStringLiteral("/media/cd/x")), 1);
    EXPECT_EQ(KxFileAPI::IsRemovableDrive(QStringLiteral("/media/usb/x")), 1);
    EXPECT_EQ(KxFileAPI::IsNetworkDrive(QStringLiteral("/media/usb/x")), 0);
}

// ---- Kinds of files -------------------------------------------------------------------------------

TEST_F(KxFileAPITest, KindsByExtension)
{
    struct Case
    {
        const char* name;
        int fileType;
        unsigned archiveType;
        int shortcut;
    };
    // None of these files exists, so the name alone decides. Upper and lower case are equal, as
    // data.Zip and plan.MFZ show. Only the last part of a path counts: /d.zip/readme has no type.
    // An icon shares file type 3 with a shortcut without being one.
    const Case cases[] = {
        {"setup.exe", 1, 0, 0},     {"data.Zip", 2, 1, 0},     {"link.lnk", 3, 0, 1},  {"notes.txt", 0, 0, 0},
        {"a.7z", 2, 1, 0},          {"a.tar.gz", 2, 1, 0},     {"a.BZ2", 2, 1, 0},     {"icon.ico", 3, 0, 0},
        {"job.kxz", 0, 2, 0},       {"plan.MFZ", 0, 2, 0},     {"doc.docx", 0, 1204, 0}, {"t.xlsx", 0, 1205, 0},
        {"p.pptx", 0, 1206, 0},     {"noext", 0, 0, 0},        {"/d.zip/readme", 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(KxFileAPI::GetFileType(name), c.fileType) << c.name;
        EXPECT_EQ(KxFileAPI::GetArchiveType(name), c.archiveType) << c.name;
        EXPECT_EQ(KxFileAPI::IsShortCutFile(name), c.shortcut) << c.name;
    }
}

TEST_F(KxFileAPITest, ZipPaths)
{
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("src/inner")));
    WriteFileFileAPI(Path("src/inner/a.txt"), "a");
    const QString archive = Path("pack.zip");
    KxZip zip(archive);
    // The folder is packed along with its file, relative to src, so the archive holds "inner" at
    // its top level.
    ASSERT_EQ(zip.Pack(Path("src"), {Path("src/inner"), Path("src/inner/a.txt")}, 6), 1);

    EXPECT_EQ(KxFileAPI::IsZipPath(archive), 1);
    // A path that continues inside an archive counts as well, while ordinary folders, missing
    // paths and relative names do not.
    EXPECT_EQ(KxFileAPI::IsZipPath(archive + QStringLiteral("/inner")), 1);
    EXPECT_EQ(KxFileAPI::IsZipPath(Path("src/inner")), 0);
    EXPECT_EQ(KxFileAPI::IsZipPath(Path("src/none/deeper")), 0);
    EXPECT_EQ(KxFileAPI::IsZipPath(QStringLiteral("relative/x.zip")), 0);
    WriteFileFileAPI(Path("broken.zip"), "this is no archive");
    // The extension is not enough: the file is called .zip, but its content is not an archive.
    EXPECT_EQ(KxFileAPI::IsZipPath(Path("broken.zip/inner")), 0);
}

TEST_F(KxFileAPITest, ExecutableTypes)
{
    // A minimal PE header: "MZ", e_lfanew = 0x40, "PE\0\0", the optional header's subsystem at 0x40+24+68.
    auto pe = [](quint16 subsystem) {
        // 158 zero bytes, just enough for the two-byte subsystem field at offset 0x40 + 24 + 68 =
        // 156.
        QByteArray bytes(0x40 + 24 + 70, '\0');
        bytes[0] = 'M';
        bytes[1] = 'Z';
        bytes[0x3C] = 0x40;
        // The length is given because a plain C string would end at the first zero byte and lose
        // the rest of the signature.
        bytes.replace(0x40, 4, QByteArray("PE\0\0", 4));
        // Only the low byte is written, which is enough for the values 1 to 3 used here; the high
        // byte stays zero.
        bytes[0x40 + 24 + 68] = char(subsystem & 0xFF);
        return bytes;
    };
    WriteFileFileAPI(Path("gui.exe"), pe(2));
    WriteFileFileAPI(Path("console.exe"), pe(3));
    WriteFileFileAPI(Path("driver.sys"), pe(1));
    // Only 62 bytes long, so the field at 0x3C that would point to a PE header is cut off. The
    // file is then classed as a DOS program, type 1.
    WriteFileFileAPI(Path("dos.exe"), QByteArray("MZ") + QByteArray(60, '\0'));
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    WriteFileFileAPI(Path("tool"), QByteArray("\x7F" "ELF") + QByteArray(60, '\0'));
    WriteFileFileAPI(Path("lib.so"), QByteArray("\x7F" "ELF") + QByteArray(60, '\0'));
    WriteFileFileAPI(Path("run.sh"), "#!/bin/sh\necho hi\n");
    WriteFileFileAPI(Path("start.bat"), "@echo off\r\n");
    WriteFileFileAPI(Path("notes.txt"), "text");
    ::chmod(QFile::encodeName(Path("tool")).constData(), 0755);
    ::chmod(QFile::encodeName(Path("run.sh")).constData(), 0755);
    ::chmod(QFile::encodeName(Path("lib.so")).constData(), 0644);
    struct Case
    {
        const char* name;
        int expected;
    };
    // tool and lib.so have the same content but different modes: with 0755 the result is 4, with
    // 0644 it is 0. A .bat file needs no execute bit, and a missing file gives -1, not 0.
    const Case cases[] = {
        {"gui.exe", 4},   {"console.exe", 2}, {"driver.sys", 3}, {"dos.exe", 1},  {"tool", 4},
        {"lib.so", 0},    {"run.sh", 1},      {"start.bat", 1},  {"notes.txt", 0}, {"missing.exe", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxFileAPI::GetExecutableType(Path(c.name)), c.expected) << c.name;
}

TEST_F(KxFileAPITest, Hyperlinks)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // Numbers are ruled out even with a comma, an exponent or a slash. A dot makes a link only
    // with text on both sides: "a.b" counts, while "ab." and ".ab" do not. A leading "/" or "./"
    // is enough without an extension.
    const Case cases[] = {
        {"12.5", 0},           {"1,5E3", 0},             {"-3", 0},                 {"WWW.example.org", 1},
        {"www.example.org", 1}, {"mailto:a@b.de", 1},    {"https://example.org", 1}, {"X:\\data\\plan.dxf", 1},
        {"..\\plan.dxf", 1},   {"plan.dxf", 1},          {"abc", 0},                {"ab", 0},
        {"ab.", 0},            {".ab", 0},               {"", 0},                   {"/data/plan", 1},
        {"./plan", 1},         {"1/2", 0},               {"a.b", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxFileAPI::IsHyperlink(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST_F(KxFileAPITest, ExecuteHyperlinkOpensDocumentsAndAsksBeforePrograms)
{
    QStringList opened;
    // The opener records the address and starts nothing. It reports failure for addresses
    // containing "fail", which the last part of this test relies on.
    KxFileAPI::SetUrlOpener([&opened](const QString& url) {
        opened << url;
        return !url.contains(QLatin1String("fail"));
    });
    WriteFileFileAPI(Path("plan.pdf"), "%PDF");
    EXPECT_EQ(KxFileAPI::ExecuteHyperlink(Path("plan.pdf"), 1, KxFeedback::Default()), 1);
    EXPECT_EQ(KxFileAPI::ExecuteHyperlink(QStringLiteral("www.example.org"), 1, KxFeedback::Default()), 1);
    EXPECT_EQ(opened, QStringList({QStringLiteral("file://") + Path("plan.pdf"), "http://www.example.org"}));

    // A program is opened only after a "&Ja"; with "&Nein" nothing happens and nothing is reported.
    WriteFileFileAPI(Path("tool.sh"), "#!/bin/sh\n");
    boxes.answers = {-2};
    EXPECT_EQ(KxFileAPI::ExecuteHyperlink(Path("tool.sh"), 1, KxFeedback::Default()), 0);
    // The count is still 2: the refused program did not reach the opener.
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(boxes.Text(0).contains(QStringLiteral("ausführbaren Programm")));
    boxes.answers = {1};
    EXPECT_EQ(KxFileAPI::ExecuteHyperlink(Path("tool.sh"), 1, KxFeedback::Default()), 1);
    EXPECT_EQ(opened.size(), 3);

    // Schemes other than http, https, mailto and file are handed on only after a "&Ja".
    boxes.answers = {-2};
    EXPECT_EQ(KxFileAPI::ExecuteHyperlink(QStringLiteral("ftp://kx.de/x"), 1, KxFeedback::Default()), 0);
    EXPECT_EQ(opened.size(), 3);
    EXPECT_TRUE(boxes.Text(2).contains(QStringLiteral("anderes Programm")));
    boxes.answers = {1};
    EXPECT_EQ(KxFileAPI::ExecuteHyperlink(QStringLiteral("smb://server/share"), 1, KxFeedback::Default()), 1);
    EXPECT_EQ(opened.size(), 4);

    // A failure is reported with the flag.
    boxes.answers = {1};
    EXPECT_EQ(KxFileAPI::ExecuteHyperlink(QStringLiteral("https://fail.example"), 1, KxFeedback::Default()), 0);
    // Index 4 is the fifth box of this test: two questions about the program, one each for ftp and
    // smb, and now the report of the failure.
    EXPECT_EQ(boxes.Text(4), QStringLiteral("Der Link 'https://fail.example' konnte nicht geöffnet werden."));
    // Without the flag the same failure returns 0 silently; no answer is queued for it.
    EXPECT_EQ(KxFileAPI::ExecuteHyperlink(QStringLiteral("https://fail.example"), 0, KxFeedback::Default()), 0);
}

// ---- Texts ----------------------------------------------------------------------------------------

TEST_F(KxFileAPITest, FormatSize)
{
    struct Case
    {
        double size;
        int unit;
        int kilobytes;
        const char* expected;
    };
    // Kilobytes are rounded up: 1536 and 1025 bytes both give 2 KB, and a single byte gives 1 KB,
    // while 0 stays 0. Exact sizes are grouped in threes from the right.
    const Case cases[] = {
        {1536, 1, 0, "1 536 Bytes"},   {1536, 1, 1, "2 KB"},      {1, 1, 1, "1 KB"},    {0, 1, 1, "0 KB"},
        {1024, 1, 1, "1 KB"},          {1025, 1, 1, "2 KB"},      {0, 1, 0, "0 Bytes"}, {999, 0, 0, "999"},
        {5000000000.0, 0, 0, "5 000 000 000"},                     {1234567, 1, 0, "1 234 567 Bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxFileAPI::FormatSize(c.size, c.unit, c.kilobytes), QString::fromUtf8(c.expected)) << c.size;
    // When the unit is not passed, the static switch decides between bytes and kilobytes.
    KxFileAPI::SetShowKB(0);
    EXPECT_EQ(KxFileAPI::FormatSize(1536), QStringLiteral("1 536 Bytes"));
    KxFileAPI::SetShowKB(1);
    EXPECT_EQ(KxFileAPI::FormatSize(1536), QStringLiteral("2 KB"));
}

TEST_F(KxFileAPITest, TipText)
{
    const KxFileTime time = KxFileTime::FromUnixSeconds(1710504000); // 15 March 2024, 12:00 UTC
    KxTime formatter;
    // The expected texts come from the same formatter at run time, so the test does not depend on
    // the local time zone.
    const QString stamp = formatter.FormatFileTime(time);
    const QString clock = formatter.FormatFileTime(time, QStringLiteral("%2H:%2M:%2S"));
    ASSERT_FALSE(stamp.isEmpty());
    // With 0, 1 at the end the tip shows name, size and time. With 1, 0, as in the next check, the
    // size is left out and the clock with seconds follows in brackets.
    EXPECT_EQ(KxFileAPI::GetTipText(QStringLiteral("plan.dxf"), 1536, time, 0, 1),
              QStringLiteral("plan.dxf  2 KB  ") + stamp);
    EXPECT_EQ(KxFileAPI::GetTipText(QStringLiteral("plan.dxf"), 1536, time, 1, 0),
              QStringLiteral("plan.dxf  ") + stamp + QStringLiteral(" (") + clock + QLatin1Char(')'));
}

TEST_F(KxFileAPITest, LongPathNameSpellsAsOnDisk)
{
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Data/Job")));
    WriteFileFileAPI(Path("Data/Job/Plan.DXF"), "x");
    EXPECT_EQ(KxFileAPI::GetLongPathNameW(Path("data/job/plan.dxf")), Path("Data/Job/Plan.DXF"));
    EXPECT_EQ(KxFileAPI::GetLongPathNameW(Path("Data/Job/Plan.DXF")), Path("Data/Job/Plan.DXF"));
    // If one part is not found, the path comes back as given: even "data" keeps its spelling,
    // although a folder Data exists.
    EXPECT_EQ(KxFileAPI::GetLongPathNameW(Path("data/none/plan.dxf")), Path("data/none/plan.dxf"));
    EXPECT_EQ(KxFileAPI::GetLongPathNameW(Path("DATA/JOB/")), Path("Data/Job/"));
}

// ---- Comparisons ----------------------------------------------------------------------------------

TEST_F(KxFileAPITest, LinesInFile)
{
    struct Case
    {
        QByteArray content;
        int countLast;
        int64_t limit;
        int64_t lines;
        char16_t lineEnd;
    };
    // Carriage returns decide if there are any; otherwise line feeds are counted. "A\r\nB" thus
    // has one line end, and countLast adds the unfinished line to make 2. A final line end adds
    // nothing: "A\rB\rC\r" gives 3. Contents with zero bytes carry an explicit length, which would
    // otherwise end at the first zero.
    const Case cases[] = {
        {"A\r\nB", 0, 0, 1, 13},
        {"A\r\nB", 1, 0, 2, 13},
        {"A\nB", 1, 0, 2, 10},
        {"A\nB", 0, 0, 1, 10},
        {"", 1, 0, 0, 10},
        {"A\rB\rC\r", 1, 0, 3, 13},
        {"A\n\n\n", 1, 0, 3, 10},
        {"\xEF\xBB\xBF" "A\r\nB\r\n", 1, 0, 2, 13},
        {QByteArray("\xFF\xFE" "A\0\r\0\n\0B\0", 10), 1, 0, 2, 13},       // UTF-16 LE
        {QByteArray("\xFE\xFF\0A\0\n\0B", 8), 0, 0, 1, 10},                  // UTF-16 BE
        {QByteArray("\xFF\xFE" "\x0D\x0A", 4), 0, 0, 0, 10},                 // U+0A0D is no line end
        {"A\x1A", 1, 0, 1, 10},                                              // end-of-file characters count
        {QByteArray("\xFF\xFE" "A\0\n\0B", 7), 1, 0, 2, 10},                  // a lone last byte is a character
        {QByteArray("\xFF\xFE" "A\0\n\0B", 7), 0, 0, 1, 10},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        const QString file = Path("lines") + QString::number(index++);
        WriteFileFileAPI(file, c.content);
        // Reset for each file, so the value compared below was set by this call.
        char16_t lineEnd = 0;
        EXPECT_EQ(KxFileAPI::LinesInFile(file, &lineEnd, c.countLast, c.limit), c.lines) << index;
        EXPECT_EQ(lineEnd, c.lineEnd) << index;
    }
    // The limit stops after the block in which it is reached: 100000 lines, blocks of 64000 characters.
    WriteFileFileAPI(Path("many"), QByteArray(100000, '\n'));
    EXPECT_EQ(KxFileAPI::LinesInFile(Path("many"), nullptr, 0, 10), 64000);
    EXPECT_EQ(KxFileAPI::LinesInFile(Path("many"), nullptr, 0, 0), 100000);
    char16_t lineEnd = 0;
    // UTF-16 over three blocks of 64000 characters: every third character CR, the others LF, and a lone byte
    // at the end that counts as a last line.
    QByteArray wide("\xFF\xFE", 2);
    for (int k = 0; k < 150000; ++k)
        wide.append(k % 3 == 0 ? "\r\0" : "\n\0", 2);
    wide.append('x');
    WriteFileFileAPI(Path("wide"), wide);
    // Every third of the 150,000 characters is a CR, which makes 50,000. The lone byte after them
    // is the one extra line; without countLast it is ignored, as the call after next shows.
    EXPECT_EQ(KxFileAPI::LinesInFile(Path("wide"), &lineEnd, 1, 0), 50001);
    EXPECT_EQ(lineEnd, 13);
    EXPECT_EQ(KxFileAPI::LinesInFile(Path("wide"), nullptr, 0, 0), 50000);
    // A missing file gives -1 and leaves the line end as it was, so the 13 from the earlier call
    // is still there.
    EXPECT_EQ(KxFileAPI::LinesInFile(Path("missing"), &lineEnd, 0, 0), -1);
    EXPECT_EQ(lineEnd, 13);
}

TEST_F(KxFileAPITest, LinesInFileCountsCarriageReturnsOfEveryBlock)
{
    // Blocks of 64000 bytes: carriage returns only in a later block, and both ends on every line; the line feeds
    // count only without any carriage return, and towards the limit.
    struct Case
    {
        QByteArray content;
        int64_t limit;
        int64_t lines;
        char16_t lineEnd;
    };
    // In the first case block one holds line feeds only, and the two CRs found later replace that
    // count, giving 2. With limit 10 the same file is left after block one, so its 64,000 line
    // feeds are the result. Pairs of CR and LF count once, also when the 90,000 bytes span two
    // blocks. The last case leaves out the unfinished line B.
    const Case cases[] = {
        {QByteArray(70000, '\n') + "A\rB\r", 0, 2, 13},
        {QByteArray(70000, '\n') + "A\rB\r", 10, 64000, 10}, // the limit ends the count after the first block
        {QByteArray("A\r\n").repeated(30000), 0, 30000, 13},
        {QByteArray("A\n").repeated(30000) + "B", 0, 30000, 10},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        const QString file = Path("blocks") + QString::number(index++);
        WriteFileFileAPI(file, c.content);
        char16_t lineEnd = 0;
        EXPECT_EQ(KxFileAPI::LinesInFile(file, &lineEnd, 0, c.limit), c.lines) << index;
        EXPECT_EQ(lineEnd, c.lineEnd) << index;
    }
}

namespace
{
/// The line count of a byte file as LinesInFile defines it, one byte at a time.
int64_t ReferenceLinesInBytes(const QByteArray& bytes, int countLast, char16_t* lineEnd)
{
    // A simple count to compare against, without blocks or a limit. For "A\r\nB" it finds cr 1, lf
    // 1 and one byte after the last end, so the result is 1, or 2 with countLast.
    int64_t cr = 0, lf = 0, sinceLast = 0;
    for (const char c : bytes) {
        cr += c == '\r' ? 1 : 0;
        lf += c == '\n' ? 1 : 0;
        // Either character resets the count. A value above zero at the end means that the file
        // closes with an unfinished line.
        sinceLast = c == '\r' || c == '\n' ? 0 : sinceLast + 1;
    }
    *lineEnd = cr == 0 ? 10 : 13;
    const int64_t lines = cr == 0 ? lf : cr;
    return countLast && sinceLast > 0 ? lines + 1 : lines;
}
} // namespace

TEST_F(KxFileAPITest, LinesInByteFilesAgreeWithAByteByByteCount)
{
    // Seeded files of up to three blocks of 64000 bytes: dense and sparse line ends, CR, LF and both, last lines
    // longer than a block, with and without a final line end.
    std::mt19937 random(30);
    for (int round = 0; round < 40; ++round) {
        // The range starts at 0, so an empty file is a possible input, and 200,000 bytes exceed
        // three blocks of 64,000 slightly.
        const int size = std::uniform_int_distribution<int>(0, 200000)(random);
        const int sparseness = std::uniform_int_distribution<int>(1, 4)(random);
        const int kinds = std::uniform_int_distribution<int>(0, 2)(random);
        QByteArray bytes(size, 'x');
        // The values 0 and 1 become line ends. With sparseness 1 that is 2 of 11 values, a dense
        // file. With 4 it is 2 of 100,001, about one end in 50,000 bytes, so a line can run past a
        // whole block.
        std::uniform_int_distribution<int> pick(0, sparseness == 4 ? 100000 : 10 * sparseness);
        for (char& c : bytes) {
            // Kind 0 turns both values into CR, kind 1 turns both into LF, and kind 2 makes CR
            // from 0 and LF from 1, so the two mix without forming regular pairs.
            const int p = pick(random);
            if (p == 0)
                c = kinds == 1 ? '\n' : '\r';
            else if (p == 1)
                c = kinds == 0 ? '\r' : '\n';
        }
        // Both modes run on the same bytes, so they may differ only by the unfinished last line.
        for (int countLast = 0; countLast < 2; ++countLast) {
            const QString file = Path("random") + QString::number(round);
            WriteFileFileAPI(file, bytes);
            char16_t expectedEnd = 0, lineEnd = 0;
            const int64_t expected = ReferenceLinesInBytes(bytes, countLast, &expectedEnd);
            EXPECT_EQ(KxFileAPI::LinesInFile(file, &lineEnd, countLast, 0), expected) << "round " << round;
            EXPECT_EQ(lineEnd, expectedEnd) << "round " << round;
        }
    }
}

TEST_F(KxFileAPITest, IsEqualFileComparesBytes)
{
    WriteFileFileAPI(Path("a"), "line\r\n");
    WriteFileFileAPI(Path("b"), "line\r\n");
    WriteFileFileAPI(Path("longer"), "line\r\nx");
    WriteFileFileAPI(Path("other"), "LINE\r\n");
    WriteFileFileAPI(Path("e1"), "");
    WriteFileFileAPI(Path("e2"), "");
    // The same text in two encodings is not the same file (the design compared decoded text).
    WriteFileFileAPI(Path("utf8"), "\xEF\xBB\xBF" "\xC3\xA4");
    WriteFileFileAPI(Path("utf16"), QByteArray("\xFF\xFE\xE4\0", 4));
    // Two different invalid UTF-8 bytes (both would decode to U+FFFD).
    WriteFileFileAPI(Path("bad1"), "\xEF\xBB\xBF\xFF");
    WriteFileFileAPI(Path("bad2"), "\xEF\xBB\xBF\xFE");
    struct Case
    {
        const char* first;
        const char* second;
        int expected;
    };
    // Two empty files are equal, but a missing file equals nothing, whichever side it is on.
    const Case cases[] = {
        {"a", "a", 1}, {"a", "b", 1}, {"a", "longer", 0}, {"a", "other", 0}, {"e1", "e2", 1},
        {"utf8", "utf16", 0}, {"bad1", "bad2", 0}, {"a", "missing", 0}, {"missing", "a", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxFileAPI::IsEqualFile(Path(c.first), Path(c.second)), c.expected) << c.first << " " << c.second;
    // The comparison must leave its inputs in place, even when they are empty.
    EXPECT_TRUE(QFile::exists(Path("e1")));
    EXPECT_TRUE(QFile::exists(Path("e2")));

    // Large files that differ only in their last byte.
    QByteArray big(3 << 20, 'x');
    WriteFileFileAPI(Path("big1"), big);
    big[big.size() - 1] = 'y';
    WriteFileFileAPI(Path("big2"), big);
    EXPECT_EQ(KxFileAPI::IsEqualFile(Path("big1"), Path("big2")), 0);
}

TEST_F(KxFileAPITest, DifferentFiles)
{
    const QString file = Path("d.txt");
    WriteFileFileAPI(file, "12345");
    SetTimes(file, 1710504000);
    KxTime known;
    known.SetTime(KxFileTime::FromUnixSeconds(1710504000));
    // The time is measured in days, so a second is 1/86400 of the unit.
    const double day = known.GetTime(0);
    const double second = 1.0 / 86400.0;

    double size = 0, time = 0;
    // The two pointers receive the size and time found on disk. The calls below leave them out.
    EXPECT_EQ(KxFileAPI::IsDifferentFile(file, 5, day, &size, &time), 0);
    EXPECT_EQ(size, 5.0);
    EXPECT_NEAR(time, day, 1e-9);
    EXPECT_EQ(KxFileAPI::IsDifferentFile(file, 6, day), 1);
    // A time difference of up to 60 seconds is tolerated, and 61 seconds make the file different.
    // A size that is off by one byte does so at once.
    EXPECT_EQ(KxFileAPI::IsDifferentFile(file, 5, day + 60 * second), 0);
    EXPECT_EQ(KxFileAPI::IsDifferentFile(file, 5, day + 61 * second), 1);
    // A missing file is reported as not different, so 0 does not prove that the file exists.
    EXPECT_EQ(KxFileAPI::IsDifferentFile(Path("missing"), 5, day), 0);

    // This variant compares the time alone, with a tighter tolerance: on a local drive 5 seconds
    // pass and 10 do not.
    EXPECT_EQ(KxFileAPI::IsDifferentFile2(file, day + 5 * second), 0);
    EXPECT_EQ(KxFileAPI::IsDifferentFile2(file, day + 10 * second, &time), 1); // local drive
    EXPECT_NEAR(time, day, 1e-9);
    // Answering 4 for any path turns the same file into one on a network drive, where 10 seconds
    // are still accepted and 31 are not.
    KxFileAPI::SetDriveTypeProbe([](const QString&) { return 4; });
    EXPECT_EQ(KxFileAPI::IsDifferentFile2(file, day + 10 * second), 0);        // network drive
    EXPECT_EQ(KxFileAPI::IsDifferentFile2(file, day + 31 * second), 1);
    EXPECT_EQ(KxFileAPI::IsDifferentFile2(Path("missing"), day), 0);
}

// ---- Copying --------------------------------------------------------------------------------------

TEST_F(KxFileAPITest, CopyOverwritesEveryByteUnchanged)
{
    // 515 bytes in which CR LF and 0x1A stand in the middle. A copy that stopped at an end-of-file
    // character or converted line ends would differ.
    const QByteArray bytes = AllBytes() + QByteArray("\r\n\x1A", 3) + AllBytes();
    WriteFileFileAPI(Path("src.bin"), bytes);
    SetTimes(Path("src.bin"), 1710504000);
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("src.bin"), Path("dst.bin"), 4, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(ReadAllFileAPI(Path("dst.bin")), bytes);
    EXPECT_EQ(QFileInfo(Path("dst.bin")).lastModified().toSecsSinceEpoch(), 1710504000); // times copied
    // Overwrite an existing, longer target.
    WriteFileFileAPI(Path("long.bin"), QByteArray(5000, 'z'));
    // The target is 5000 bytes long and must shrink to the 515 of the source. The ninth argument,
    // 1, leaves out the transfer of the file times.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("src.bin"), Path("long.bin"), 4, 0, 1, 0, nullptr, nullptr, 1,
                                     KxFeedback::Default()), 1);
    EXPECT_EQ(ReadAllFileAPI(Path("long.bin")), bytes);
    EXPECT_NE(QFileInfo(Path("long.bin")).lastModified().toSecsSinceEpoch(), 1710504000); // no-times flag
    EXPECT_TRUE(QFile::exists(Path("src.bin")));
}

TEST_F(KxFileAPITest, CopyModeZeroAsksWhenTheTargetExists)
{
    WriteFileFileAPI(Path("src.txt"), "new\r\n");
    WriteFileFileAPI(Path("dst.txt"), "old\r\n");
    // "&Abbrechen" (fourth button) ends the copy.
    boxes.answers = {-4};
    // Mode 0 asks because the target exists. The refusal returns 0 and leaves the old content in
    // place. The steps below build on the files left by the ones before them.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("src.txt"), Path("dst.txt"), 0, 0, 1, KxFeedback::Default()), 0);
    EXPECT_EQ(ReadAllFileAPI(Path("dst.txt")), QByteArray("old\r\n"));
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes.at(0).labels,
              QStringList({"Datei &anhängen", "&Überschreiben", "&Neuer Name", "&Abbrechen"}));
    EXPECT_EQ(boxes.Text(0), QStringLiteral("Die Zieldatei ") + KxFullName(Path("dst.txt")).GetName(48, 1)
                                 + QStringLiteral(" gibt es bereits."));

    // "&Überschreiben".
    boxes.answers = {-2};
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("src.txt"), Path("dst.txt"), 0, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(ReadAllFileAPI(Path("dst.txt")), QByteArray("new\r\n"));

    // "Datei &anhängen" appends through KxFile.
    boxes.answers = {1};
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("src.txt"), Path("dst.txt"), 0, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(ReadAllFileAPI(Path("dst.txt")), QByteArray("new\r\nnew\r\n"));

    // "&Neuer Name": a name that exists asks again, a free one is copied to.
    WriteFileFileAPI(Path("taken.txt"), "taken");
    // The first -3 leads to the input, where taken.txt is typed. That file exists, so the question
    // comes back; the second -3 leads to fresh.txt, which is free. The bare name lands in the
    // target's folder.
    boxes.answers = {-3, -3};
    boxes.newNames = {Path("taken.txt"), QStringLiteral("fresh.txt")};
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("src.txt"), Path("dst.txt"), 0, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(ReadAllFileAPI(Path("fresh.txt")), QByteArray("new\r\n"));
    EXPECT_EQ(ReadAllFileAPI(Path("taken.txt")), QByteArray("taken"));
    // Five boxes since the start: one each for cancel, overwrite and append, and two for the new
    // name.
    EXPECT_EQ(boxes.boxes.size(), 5);
    EXPECT_EQ(boxes.dialogs, QList<unsigned>({KxMiniDialog::kTemplateId, KxMiniDialog::kTemplateId}));
    EXPECT_EQ(boxes.captions, QStringList({"Neuer Dateiname?", "Neuer Dateiname?"}));

    // Cancelling the input asks the question again; "&Abbrechen" then ends the copy.
    boxes.answers = {-3, -4};
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("src.txt"), Path("dst.txt"), 0, 0, 1, KxFeedback::Default()), 0);
    EXPECT_EQ(boxes.dialogs.size(), 3);

    // A missing target is simply written.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("src.txt"), Path("other.txt"), 0, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(ReadAllFileAPI(Path("other.txt")), QByteArray("new\r\n"));
}

TEST_F(KxFileAPITest, AppendConvertsToTheTargetsEncoding)
{
    WriteFileFileAPI(Path("ansi.txt"), "\xE4\r\n");                 // "ä" in Windows-1252
    WriteFileFileAPI(Path("utf8.txt"), "\xEF\xBB\xBF" "a\r\n");
    // Mode 5 appends without asking. The byte E4 becomes C3 A4 in the UTF-8 target, whose byte
    // order mark still appears only once, at the start.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("ansi.txt"), Path("utf8.txt"), 5, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(ReadAllFileAPI(Path("utf8.txt")), QByteArray("\xEF\xBB\xBF" "a\r\n\xC3\xA4\r\n"));
}

TEST_F(KxFileAPITest, CopyOntoItselfChangesNothing)
{
    WriteFileFileAPI(Path("same.txt"), "keep");
    // Source and target are one file, so the call reports success without rewriting it. The move
    // that follows must not delete it either, or the only copy would be lost.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("same.txt"), Path("same.txt"), 4, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("same.txt"), Path("same.txt"), 4, 1, 1, KxFeedback::Default()),
              1); // move onto itself
    EXPECT_EQ(ReadAllFileAPI(Path("same.txt")), QByteArray("keep"));
    // A second name of the same file (a symbolic link) is not overwritten either.
    ASSERT_EQ(::symlink("same.txt", QFile::encodeName(Path("alias.txt")).constData()), 0);
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("same.txt"), Path("alias.txt"), 4, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(ReadAllFileAPI(Path("same.txt")), QByteArray("keep"));
    // On a case-sensitive file system another case is another file.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("same.txt"), Path("SAME.TXT"), 4, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(ReadAllFileAPI(Path("SAME.TXT")), QByteArray("keep"));
}

TEST_F(KxFileAPITest, CopyOfAMissingSource)
{
    boxes.answers = {1};
    // The source is checked with the report flag set, so the one queued answer closes the message.
    // The later call passes 0 in that place and stays silent.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("none.txt"), Path("dst.txt"), 4, 0, 1, KxFeedback::Default()), 0);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.Text(0).startsWith(QStringLiteral("Die Quelldatei ")));
    EXPECT_TRUE(boxes.Text(0).endsWith(QStringLiteral(" ist nicht zu finden und kann somit nicht kopiert werden")));
    EXPECT_EQ(boxes.boxes.at(0).helpId, 1240u);
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("none.txt"), Path("dst.txt"), 4, 0, 0, KxFeedback::Default()), 0); // silent
    EXPECT_FALSE(QFile::exists(Path("dst.txt")));
}

TEST_F(KxFileAPITest, ReadOnlyAttributeOfCopies)
{
    WriteFileFileAPI(Path("ro.txt"), "r");
    ::chmod(QFile::encodeName(Path("ro.txt")).constData(), 0444);
    // By default a copy takes over the read-only attribute.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("ro.txt"), Path("keep.txt"), 4, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(KxFileAPI::IsReadOnly(Path("keep.txt")), 1);
    // The sixth argument, 1, makes the copy writable even though its source is read-only.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("ro.txt"), Path("drop.txt"), 4, 0, 1, 1, nullptr, nullptr, 0,
                                     KxFeedback::Default()), 1);
    EXPECT_EQ(KxFileAPI::IsReadOnly(Path("drop.txt")), 0);
    // Type 5 marks the source as lying on a CD, and copies from there are writable without any
    // extra argument.
    KxFileAPI::SetDriveTypeProbe([](const QString&) { return 5; });
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("ro.txt"), Path("fromcd.txt"), 4, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(KxFileAPI::IsReadOnly(Path("fromcd.txt")), 0);
    // Overwriting a read-only target (mode 4 deletes it first, clearing the attribute).
    KxFileAPI::SetDriveTypeProbe({});
    WriteFileFileAPI(Path("new.txt"), "n");
    // keep.txt is still read-only from the first copy. After the overwrite it has both the content
    // and the writable state of the new source.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("new.txt"), Path("keep.txt"), 4, 0, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(ReadAllFileAPI(Path("keep.txt")), QByteArray("n"));
    EXPECT_EQ(KxFileAPI::IsReadOnly(Path("keep.txt")), 0);
}

TEST_F(KxFileAPITest, MoveRenamesOnTheSameFileSystem)
{
    WriteFileFileAPI(Path("m.txt"), "move me");
    // The number is taken before the move, because the old name is gone afterwards.
    const ino_t inode = InodeOf(Path("m.txt"));
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("to")));
    // The progress record announces one file of 7 bytes, the length of "move me". The average is
    // therefore 7, and a file that reaches the average is filed in the large class: slot 5 counts
    // it and slot 6 adds its bytes.
    double record[8] = {1, 7, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("m.txt"), Path("to/m.txt"), 4, 1, 1, 0, nullptr, record, 0,
                                     KxFeedback::Default()), 1);
    EXPECT_FALSE(QFile::exists(Path("m.txt")));
    EXPECT_EQ(InodeOf(Path("to/m.txt")), inode); // renamed, not copied
    EXPECT_EQ(record[5], 1.0);                    // filed into the model (large class)
    EXPECT_EQ(record[6], 7.0);

    // Move flag 2 copies, then deletes the source.
    WriteFileFileAPI(Path("c.txt"), "copy then delete");
    const ino_t other = InodeOf(Path("c.txt"));
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("c.txt"), Path("to/c.txt"), 4, 2, 1, KxFeedback::Default()), 1);
    EXPECT_FALSE(QFile::exists(Path("c.txt")));
    // Source and copy exist side by side for a while, so they cannot share an inode number.
    EXPECT_NE(InodeOf(Path("to/c.txt")), other);
    EXPECT_EQ(ReadAllFileAPI(Path("to/c.txt")), QByteArray("copy then delete"));

    // A move onto an existing target overwrites it in mode 4.
    WriteFileFileAPI(Path("o.txt"), "over");
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("o.txt"), Path("to/m.txt"), 4, 1, 1, KxFeedback::Default()), 1);
    EXPECT_EQ(ReadAllFileAPI(Path("to/m.txt")), QByteArray("over"));
    EXPECT_FALSE(QFile::exists(Path("o.txt")));
}

TEST_F(KxFileAPITest, FailedOrCancelledMoveKeepsTheSource)
{
    // Large enough that the copy reports progress more than once, which the cancel below needs.
    WriteFileFileAPI(Path("s.txt"), QByteArray(600000, 's'));
    // The target folder does not exist: the target cannot be made (message 1100 of KxFile's mode 4).
    boxes.answers = {1};
    // The copy fails before the delete step of move flag 2, so the source has to survive.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("s.txt"), Path("nofolder/s.txt"), 4, 2, 1, KxFeedback::Default()), 0);
    EXPECT_TRUE(QFile::exists(Path("s.txt")));
    EXPECT_TRUE(boxes.Text(0).contains(QStringLiteral("kann nicht zum Lesen und Schreiben erzeugt werden")));

    // Cancelled after the first block: the partial target stays, the source too.
    CancelAfter cancel(1);
    // One call passes and the second stops the copy, which explains the two recorded values. The
    // report flag is 0, so no box appears.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("s.txt"), Path("part.txt"), 4, 2, 0, 0, &cancel, nullptr, 0,
                                     KxFeedback::Default()), 0);
    EXPECT_TRUE(QFile::exists(Path("s.txt")));
    EXPECT_EQ(ReadAllFileAPI(Path("s.txt")).size(), 600000);
    EXPECT_LT(QFileInfo(Path("part.txt")).size(), 600000);
    EXPECT_EQ(cancel.seen.size(), 2);

    // Cancelled before anything is done.
    CancelAfter at_once(0);
    // The first progress call comes before the target is opened, so no file is created when it
    // refuses.
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("s.txt"), Path("never.txt"), 4, 2, 0, 0, &at_once, nullptr, 0,
                                     KxFeedback::Default()), 0);
    EXPECT_FALSE(QFile::exists(Path("never.txt")));
}

TEST_F(KxFileAPITest, ProgressRunsThroughTheShare)
{
    // 1 MiB leads to several progress calls; the receiver's 1000 permitted calls are meant never
    // to run out.
    WriteFileFileAPI(Path("p.bin"), QByteArray(1 << 20, 'p'));
    CancelAfter never(1000);
    EXPECT_EQ(KxFileAPI::CopyTheFile(Path("p.bin"), Path("q.bin"), 4, 0, 0, 0, &never, nullptr, 0,
                                     KxFeedback::Default()), 1);
    // The values start at 0, never fall, and stay below 100 even after the last byte.
    ASSERT_GE(never.seen.size(), 4);
    EXPECT_EQ(never.seen.first(), 0.0);
    for (qsizetype i = 1; i < never.seen.size(); ++i)
        EXPECT_GE(never.seen.at(i), never.seen.at(i - 1));
    EXPECT_LT(never.seen.last(), 100.0);
}

// ---- Renaming and deleting ------------------------------------------------------------------------

TEST_F(KxFileAPITest, Rename)
{
    WriteFileFileAPI(Path("old.txt"), "o");
    WriteFileFileAPI(Path("there.txt"), "t");
    // A missing source returns 0 without a box, although reporting is switched on.
    EXPECT_EQ(KxFileAPI::RenameTheFile(Path("missing"), Path("x"), 1, KxFeedback::Default()), 0);
    EXPECT_EQ(KxFileAPI::RenameTheFile(Path("old.txt"), Path("new.txt"), 1, KxFeedback::Default()), 1);
    EXPECT_EQ(ReadAllFileAPI(Path("new.txt")), QByteArray("o"));
    boxes.answers = {1};
    // The target exists, so the rename is refused and reported, and both files keep their content.
    EXPECT_EQ(KxFileAPI::RenameTheFile(Path("new.txt"), Path("there.txt"), 1, KxFeedback::Default()),
              0); // never replaces
    EXPECT_EQ(ReadAllFileAPI(Path("there.txt")), QByteArray("t"));
    EXPECT_TRUE(boxes.Text(0).startsWith(QStringLiteral("Datei oder Verzeichnis ") + Path("new.txt")));
    // A change of case alone is a normal rename here and meets no existing file.
    EXPECT_EQ(KxFileAPI::RenameTheFile(Path("new.txt"), Path("NEW.TXT"), 1, KxFeedback::Default()), 1);
}

TEST_F(KxFileAPITest, Delete)
{
    WriteFileFileAPI(Path("d.txt"), "d");
    boxes.answers = {-2};
    // The second argument asks before deleting and the third reports failures. The refusal returns
    // 0.
    EXPECT_EQ(KxFileAPI::DeleteTheFile(Path("d.txt"), 1, 1, KxFeedback::Default()), 0);
    EXPECT_TRUE(QFile::exists(Path("d.txt")));
    EXPECT_EQ(boxes.boxes.at(0).labels, QStringList({"&Ja", "&Nein"}));
    EXPECT_TRUE(boxes.Text(0).startsWith(QStringLiteral("Wollen Sie die Datei ")));
    boxes.answers = {1};
    EXPECT_EQ(KxFileAPI::DeleteTheFile(Path("d.txt"), 1, 1, KxFeedback::Default()), 1);
    EXPECT_FALSE(QFile::exists(Path("d.txt")));

    // A read-only file: without the ask flag no question; with it 1251 and then 1253.
    WriteFileFileAPI(Path("ro.txt"), "r");
    ::chmod(QFile::encodeName(Path("ro.txt")).constData(), 0444);
    // The read-only file goes without a question, because the ask argument is 0.
    EXPECT_EQ(KxFileAPI::DeleteTheFile(Path("ro.txt"), 0, 1, KxFeedback::Default()), 1);
    WriteFileFileAPI(Path("ro2.txt"), "r");
    ::chmod(QFile::encodeName(Path("ro2.txt")).constData(), 0444);
    boxes.answers = {1, -2};
    // The general question is accepted and the one about write protection is refused; a single
    // refusal is enough to keep the file.
    EXPECT_EQ(KxFileAPI::DeleteTheFile(Path("ro2.txt"), 1, 1, KxFeedback::Default()), 0);
    EXPECT_TRUE(QFile::exists(Path("ro2.txt")));
    // Index 3 is the fourth box since the start: two for d.txt, then the two for this file.
    EXPECT_TRUE(boxes.Text(3).contains(QStringLiteral("schreibgeschützt")));

    // A link is deleted, its target keeps its attributes.
    ASSERT_EQ(::symlink("ro2.txt", QFile::encodeName(Path("link.txt")).constData()), 0);
    EXPECT_EQ(KxFileAPI::DeleteTheFile(Path("link.txt"), 0, 1, KxFeedback::Default()), 1);
    // Clearing the attribute through the link would have changed the target, so ro2.txt must still
    // be read-only.
    EXPECT_EQ(KxFileAPI::IsReadOnly(Path("ro2.txt")), 1);

    // Progress with a counter.
    WriteFileFileAPI(Path("c1.txt"), "1");
    WriteFileFileAPI(Path("c2.txt"), "2");
    CancelAfter cancel(1);
    int counter = 0;
    // The counter is raised before progress is reported: file 1 of 4 gives 25, file 2 gives 50.
    EXPECT_EQ(KxFileAPI::DeleteTheFile(Path("c1.txt"), 0, 1, 0, &cancel, 4, &counter, KxFeedback::Default()), 1);
    EXPECT_EQ(KxFileAPI::DeleteTheFile(Path("c2.txt"), 0, 1, 0, &cancel, 4, &counter, KxFeedback::Default()),
              0); // cancelled
    // The cancelled call has raised the counter as well.
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(cancel.seen, QList<double>({25.0, 50.0}));

    // A folder cannot be deleted here: reported.
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("folder")));
    boxes.answers = {1};
    EXPECT_EQ(KxFileAPI::DeleteTheFile(Path("folder"), 0, 1, KxFeedback::Default()), 0);
    EXPECT_EQ(boxes.Text(4), QStringLiteral("Die Datei ") + KxFullName(Path("folder")).GetName(48, 1)
                                 + QStringLiteral(" konnte nicht gelöscht werden."));
}

TEST_F(KxFileAPITest, DeleteIntoTheTrash)
{
    // Kept so that the environment can be put back; it belongs to the whole process and would
    // affect later tests.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // Moves the trash into the temporary folder, so the user's own trash is not touched.
    qputenv("XDG_DATA_HOME", QFile::encodeName(Path("share")));
    WriteFileFileAPI(Path("trash-me.txt"), "t");
    ::chmod(QFile::encodeName(Path("trash-me.txt")).constData(), 0444);
    // The fourth argument, 1, sends the file to the trash. The write protection raises no
    // question, since asking is off.
    EXPECT_EQ(KxFileAPI::DeleteTheFile(Path("trash-me.txt"), 0, 1, 1, nullptr, 0, nullptr, KxFeedback::Default()), 1);
    EXPECT_FALSE(QFile::exists(Path("trash-me.txt")));
    EXPECT_TRUE(QFile::exists(Path("share/Trash/files/trash-me.txt")));
    // A variable that was not set is removed again, not left behind as an empty one.
    if (previous.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previous);
}

// ---- Progress model -------------------------------------------------------------------------------

TEST(KxFileAPIProgress, EstimatesWithoutHistory)
{
    // Slots 0 and 1 hold the planned number of files and bytes. Slots 2 to 4 hold count, bytes and
    // seconds of finished small files, and 5 to 7 the same for large ones. With nothing finished,
    // the percentage done is 0.
    const double record[8] = {10, 1000, 0, 0, 0, 0, 0, 0};
    double share = 0;
    EXPECT_EQ(KxFileAPI::CalcPercent(record, 100, &share), 0.0);
    // (100 x 100 + 1) / (10 + 100 x 1000) x 100, about 9.9999 (k = 100 without history).
    EXPECT_NEAR(share, (100.0 * 100 + 1) / (10 + 100.0 * 1000) * 100, 1e-12);
}

TEST(KxFileAPIProgress, LearnsFromFinishedFiles)
{
    double record[8] = {4, 4000, 0, 0, 0, 0, 0, 0};
    // Average 1000 bytes: 10 bytes is small, 3000 large.
    const double afterSmall = KxFileAPI::CalcPercent(record, 10, 1.0);
    // 10 bytes lie below the average of 4000 / 4 = 1000, so the file is filed in slots 2 to 4 with
    // its 1.0 seconds.
    EXPECT_EQ(record[2], 1.0);
    EXPECT_EQ(record[3], 10.0);
    EXPECT_EQ(record[4], 1.0);
    EXPECT_GT(afterSmall, 0.0);
    KxFileAPI::CalcPercent(record, 3000, 2.0);
    EXPECT_EQ(record[5], 1.0);
    EXPECT_EQ(record[6], 3000.0);
    EXPECT_EQ(record[7], 2.0);
    // Both classes known: k = (Tl ns - nl Ts) / (Bl Ts - Tl Bs) = (2 - 1) / (3000 - 20) per byte.
    const double k = 1.0 / 2980.0;
    double share = 0;
    const double done = KxFileAPI::CalcPercent(record, 990, &share);
    // The whole job costs 4 + 4000 / 2980, about 5.342. The two finished files cost 2 + 3010 /
    // 2980, about 3.010, so roughly 56.3 percent is done, and a file of 990 bytes adds about 24.9
    // percent.
    const double whole = 4 + k * 4000;
    EXPECT_NEAR(done, ((10 + 3000) * k + 2) / whole * 100, 1e-9);
    EXPECT_NEAR(share, (k * 990 + 1) / whole * 100, 1e-9);
    // A zero time is counted as 0.001 s.
    double fresh[8] = {1, 1, 0, 0, 0, 0, 0, 0};
    // The one byte equals the average of 1 / 1, so it lands in the large class and its time
    // appears in slot 7.
    KxFileAPI::CalcPercent(fresh, 1, 0.0);
    EXPECT_EQ(fresh[7], 0.001);
}

// ---- Without an application: the questions reach the feedback handed in ------------------------------

namespace
{
/// A temporary folder, a recording feedback and the check that no application (no services) is installed.
class KxFileAPIWithoutApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These tests hold only without an installed application, so a leftover one stops the test
        // before it can give a misleading result.
        ASSERT_FALSE(KxServices::IsInstalled());
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + QLatin1Char('/');
    }
    QString Path(const char* name) const { return root + QString::fromUtf8(name); }

    QTemporaryDir temp;
    QString root;
    // gtest builds a new fixture for each test, so the recorded questions start empty.
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxFileAPIWithoutApp, CopyOntoAnExistingFileAsksTheFeedback)
{
    struct Case
    {
        std::int64_t answer;
        int result;
        QByteArray target;
    };
    // Closing the box has the same effect as the cancel button: the result is 0 and the target
    // keeps its old content.
    const Case cases[] = {
        {1, 1, "old\r\nnew\r\n"}, // "Datei &anhängen"
        {-2, 1, "new\r\n"},       // "&Überschreiben"
        {-4, 0, "old\r\n"},       // "&Abbrechen"
        {2, 0, "old\r\n"},        // the box closed
    };
    WriteFileFileAPI(Path("src.txt"), "new\r\n");
    for (const Case& c : cases) {
        // Restored in each round, because appending and overwriting change the target. The source
        // is only read and can be written once.
        WriteFileFileAPI(Path("dst.txt"), "old\r\n");
        // A recorder of its own per round, so index 0 is always the question of the current
        // answer.
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        EXPECT_EQ(KxFileAPI::CopyTheFile(Path("src.txt"), Path("dst.txt"), 0, 0, 1, asked),
                  c.result)
            << c.answer;
        EXPECT_EQ(ReadAllFileAPI(Path("dst.txt")), c.target) << c.answer;
        ASSERT_EQ(asked.Questions().size(), 1) << c.answer;
        const KxQuestion& question = asked.Questions().at(0).question;
        EXPECT_EQ(question.module, QStringLiteral("FileAPI"));
        EXPECT_EQ(question.helpId, 1240u);
        EXPECT_EQ(question.picture, 1075u);
        EXPECT_EQ(question.flags, 0u);
        // Message and buttons come as one text, separated by vertical bars.
        EXPECT_EQ(question.Formatted(), QStringLiteral("Die Zieldatei ") + KxFullName(Path("dst.txt")).GetName(48, 1) +
                                            QStringLiteral(" gibt es bereits.|Datei &anhängen|&Überschreiben|"
                                                           "&Neuer Name|&Abbrechen"));
    }
}

TEST_F(KxFileAPIWithoutApp, DeletingAFolderAsksTheFeedbackAboutItsContent)
{
    // One subfolder and two files, one of them inside the subfolder, so the counts in the question
    // show whether the whole tree is covered.
    ASSERT_TRUE(QDir().mkpath(Path("tree/sub")));
    WriteFileFileAPI(Path("tree/a.txt"), "a");
    WriteFileFileAPI(Path("tree/sub/b.txt"), "b");

    feedback.AnswerNext(-3); // "&Abbrechen"
    // The question comes before anything is removed, so a cancel leaves even the deepest file in
    // place.
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(Path("tree"), 1, 0, 0, nullptr, 0, nullptr, 1, feedback), 0);
    EXPECT_TRUE(QFile::exists(Path("tree/sub/b.txt")));
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions().at(0).question;
    EXPECT_EQ(question.module, QStringLiteral("FileAPI"));
    EXPECT_EQ(question.helpId, 1220u);
    EXPECT_EQ(question.picture, 1080u);
    EXPECT_TRUE(question.Message().startsWith(
        QStringLiteral("Das zu löschende Verzeichnis hat folgenden Inhalt:\n\n1 Unterverzeichnisse\n2 Dateien")))
        << question.Message().toStdString();

    feedback.AnswerNext(1); // "&Ja"
    EXPECT_EQ(KxFileAPI::DeleteTheFolder(Path("tree"), 1, 0, 0, nullptr, 0, nullptr, 1, feedback), 1);
    EXPECT_FALSE(QFile::exists(Path("tree")));
    // One question per call, not one for each file or subfolder.
    EXPECT_EQ(feedback.Questions().size(), 2);
}

TEST_F(KxFileAPIWithoutApp, FailedFolderCreationIsReportedToTheFeedback)
{
    // A plain file takes the name of the needed parent folder, so creating a folder below it has
    // to fail.
    WriteFileFileAPI(Path("plain"), "a file where a folder should go");
    // The second argument decides about the report. Without it the failure shows in the return
    // value alone.
    EXPECT_EQ(KxFileAPI::CreateFolder(Path("plain/sub"), 0, feedback), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty()); // no report asked for
    EXPECT_EQ(KxFileAPI::CreateFolder(Path("plain/sub"), 1, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions().at(0).question;
    EXPECT_EQ(question.module, QStringLiteral("FileAPI"));
    EXPECT_EQ(question.picture, 1095u);
    // The message names "plain/", the part of the path that could not be made, and not the full
    // path asked for.
    EXPECT_EQ(question.Message(), QStringLiteral("Das Verzeichnis ") + Path("plain/") +
                                      QStringLiteral(" kann nicht angelegt werden (namensgleiche Datei, "
                                                     "Laufwerk schreibgeschützt, Zugriffsrechte?)"));
}
