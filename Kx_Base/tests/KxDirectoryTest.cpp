// Directory enumeration: KxDirectory and KX_FILE_DATA on a folder built in a QTemporaryDir.

#include "files/KxDirectory.h"
#include "framework/ui/KxWinApp.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper: the
// calling test goes on. The file is flushed and closed when the QFile goes out of scope, so a
// listing made afterwards sees its full size.
void WriteFileDirectory(const QString& path, const QByteArray& content = QByteArray("x"))
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// Takes records until FindNext returns 0, starting from wherever the search stands. Since the call
// after that 0 begins a new search, running this twice on one object gives the full list both
// times.
QStringList Names(KxDirectory& directory)
{
    QStringList names;
    KX_FILE_DATA data;
    while (directory.FindNext(&data))
        names << data.name;
    return names;
}

/// A folder with files, hidden entries and sub-folders:
///   .hdir/  .hidden  A.txt  b.txt  c.DXF  noext  sub/
class KxDirectoryTest : public ::testing::Test
{
protected:
    // The files are made in another order than the expected lists, so a listing in creation order
    // would fail.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // The root ends in a separator, so the tests can append a name to it directly.
        root = temp.path() + QLatin1Char('/');
        for (const char* name : {"b.txt", "A.txt", "c.DXF", ".hidden", "noext"})
            WriteFileDirectory(root + QLatin1String(name));
        ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("sub")));
        ASSERT_TRUE(QDir(root).mkdir(QStringLiteral(".hdir")));
    }

    // Each test gets its own fixture object and so its own folder, deleted along with it. Files a
    // test adds never show up in the counts of another.
    QTemporaryDir temp;
    QString root;
};
} // namespace

TEST_F(KxDirectoryTest, ListsEverythingButDotEntriesInNtfsOrder)
{
    KxDirectory directory(root);
    // "." and ".." are left out, while names that merely begin with a dot are listed. Files and
    // folders are sorted together: ".hdir" comes before ".hidden" because 'd' precedes 'i', and
    // the folder "sub" comes last.
    EXPECT_EQ(Names(directory), QStringList({".hdir", ".hidden", "A.txt", "b.txt", "c.DXF", "noext", "sub"}));
    // After the end the next call starts over.
    EXPECT_EQ(Names(directory).size(), 7);
}

TEST_F(KxDirectoryTest, TrailingSeparatorOrNot)
{
    const QString without = temp.path();
    KxDirectory plain(without);
    KxDirectory slash(root);
    const QStringList a = Names(plain);
    EXPECT_EQ(a, Names(slash));
    EXPECT_EQ(plain.GetFolder(), without + QLatin1Char('/')); // gained a separator
    EXPECT_EQ(slash.GetFolder(), root);                        // kept as it was
    EXPECT_EQ(a.size(), 7);
}

TEST_F(KxDirectoryTest, KindsAndHiddenFilter)
{
    // The rows show kinds as a set of bits: 1 asks for folders, 2 for files, 0 for nothing. With
    // hidden at 0, entries whose name begins with a dot drop out, so kinds 1 gives "sub" alone
    // instead of ".hdir" and "sub".
    struct Case
    {
        unsigned kinds;
        int hidden;
        QStringList expected;
    };
    const Case cases[] = {
        {2, 0, {"A.txt", "b.txt", "c.DXF", "noext"}},
        {2, 1, {".hidden", "A.txt", "b.txt", "c.DXF", "noext"}},
        {1, 1, {".hdir", "sub"}},
        {1, 0, {"sub"}},
        {0, 1, {}},
    };
    for (const Case& c : cases)
    {
        KxDirectory directory(root);
        directory.SetFilter(c.kinds, c.hidden);
        EXPECT_EQ(Names(directory), c.expected) << c.kinds << " " << c.hidden;
    }
}

TEST_F(KxDirectoryTest, MasksIgnoreCase)
{
    struct Case
    {
        const char* mask;
        QStringList expected;
    };
    // A mask applies to folders as well as files, hence "sub" under "*.". The hidden entries fail
    // that mask, because the dot in ".hdir" counts as the start of an extension.
    const Case cases[] = {
        {"*.txt", {"A.txt", "b.txt"}},
        {"*.dxf", {"c.DXF"}},
        {"B.TXT", {"b.txt"}},         // a known name whatever its case on disk
        {"noext.*", {"noext"}},       // ".*" also matches a name without extension
        {"*.", {"noext", "sub"}},     // names without extension
        {"?.txt", {"A.txt", "b.txt"}},
        {"*", {".hdir", ".hidden", "A.txt", "b.txt", "c.DXF", "noext", "sub"}},
        {"none.*", {}},
    };
    for (const Case& c : cases)
    {
        KxDirectory directory(root);
        // This overload sets only the mask. Kinds and hidden keep their initial setting, which
        // lets everything through, as the seven names for "*" show.
        directory.SetFilter(QString::fromUtf8(c.mask));
        EXPECT_EQ(Names(directory), c.expected) << c.mask;
        // The mask is handed back as it was given: "B.TXT" keeps its capitals although the match
        // ignores case.
        EXPECT_EQ(directory.GetMask(), QString::fromUtf8(c.mask));
    }
}

TEST_F(KxDirectoryTest, SetFilterRestartsTheSearch)
{
    KxDirectory directory(root);
    KX_FILE_DATA data;
    ASSERT_EQ(directory.FindNext(&data), 1);
    ASSERT_EQ(directory.FindNext(&data), 1);
    // The search now stands on the second entry, so one that merely went on would deliver "A.txt"
    // next. Getting ".hdir" after each of the following calls proves the restart.
    EXPECT_EQ(data.name, QStringLiteral(".hidden"));
    directory.SetFilter(3, 1);
    ASSERT_EQ(directory.FindNext(&data), 1);
    EXPECT_EQ(data.name, QStringLiteral(".hdir")); // from the first entry again
    directory.SetFilter(QStringLiteral("*.*"));
    ASSERT_EQ(directory.FindNext(&data), 1);
    EXPECT_EQ(data.name, QStringLiteral(".hdir"));
    // Close ends the search but leaves the object usable: the next FindNext opens the folder again
    // at its first entry.
    directory.Close();
    ASSERT_EQ(directory.FindNext(&data), 1);
    EXPECT_EQ(data.name, QStringLiteral(".hdir"));
}

TEST_F(KxDirectoryTest, MissingOrEmptyFolder)
{
    KX_FILE_DATA data;
    KxDirectory missing(root + QStringLiteral("none"));
    EXPECT_EQ(missing.FindNext(&data), 0);
    // The braces matter: with round brackets this line would declare a function instead of an
    // object.
    KxDirectory empty{QString()};
    EXPECT_EQ(empty.FindNext(&data), 0);
    KxDirectory file(root + QStringLiteral("A.txt"));
    EXPECT_EQ(file.FindNext(&data), 0);
    // This folder exists but has no entries, and gives the same 0 as a missing folder, an empty
    // path or the path of a file. The return value alone does not tell these cases apart.
    KxDirectory nothing(root + QStringLiteral("sub"));
    EXPECT_EQ(nothing.FindNext(&data), 0);
}

TEST_F(KxDirectoryTest, RecordFields)
{
    WriteFileDirectory(root + QStringLiteral("sub/ten.dat"), QByteArray(10, 'x'));
    const QByteArray path = QFile::encodeName(root + QStringLiteral("sub/ten.dat"));
    // 2024-03-15 12:00:00 UTC and 0.25 s: 1710504000.25 s since 1970.
    const struct timespec times[2] = {{1710504000, 250000000}, {1710504000, 250000000}};
    // The time is set after the content is written, since writing would stamp the file anew. The
    // chmod that follows leaves the modification time alone.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    ASSERT_EQ(::chmod(path.constData(), 0444), 0);

    KxDirectory directory(root + QStringLiteral("sub"));
    KX_FILE_DATA data;
    ASSERT_EQ(directory.FindNext(&data), 1);
    EXPECT_EQ(data.name, QStringLiteral("ten.dat"));
    EXPECT_EQ(data.size, 10.0);
    // The whole value is compared, so a file without write permission must carry the read-only bit
    // and no other.
    EXPECT_EQ(data.attributes, uint32_t(KX_ATTR_READONLY));
    // A tick is 100 ns: 1710504000 s give 17105040000000000 ticks, and 0.25 s adds 2500000. The
    // constant moves the count from 1970 to the start of the KxFileTime scale. The temporary
    // folder must lie on a file system that stores fractions of a second.
    EXPECT_EQ(data.lastWriteTime.ticks, KxFileTime::kUnixEpochTicks + 17105040002500000ull);

    KxDirectory top(root);
    // The mask gives ".hdir" and then ".hidden". The leading dot alone earns them the hidden bit;
    // nothing else marks them.
    top.SetFilter(QStringLiteral(".h*"));
    ASSERT_EQ(top.FindNext(&data), 1);
    EXPECT_EQ(data.attributes, uint32_t(KX_ATTR_DIRECTORY | KX_ATTR_HIDDEN));
    ASSERT_EQ(top.FindNext(&data), 1);
    EXPECT_EQ(data.attributes, uint32_t(KX_ATTR_HIDDEN));
}

TEST_F(KxDirectoryTest, SizeAboveFourGigabytes)
{
    // A sparse file of 5 GiB: high half 1, low half 1073741824.
    const QString path = root + QStringLiteral("big.bin");
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // Extending the file this way sets its length without writing data, so the test needs hardly
    // any disk space.
    ASSERT_EQ(::ftruncate(fd, 5368709120LL), 0);
    ::close(fd);
    KxDirectory directory(root);
    directory.SetFilter(QStringLiteral("big.bin"));
    KX_FILE_DATA data;
    ASSERT_EQ(directory.FindNext(&data), 1);
    // A size cut to its low 32 bits would come out as 1073741824. A double holds whole numbers
    // exactly up to 2^53, so comparing for equality is sound here.
    EXPECT_EQ(data.size, 5368709120.0);
}

TEST_F(KxDirectoryTest, SymbolicLinksCarryTheReparseBit)
{
    ASSERT_EQ(::symlink(QFile::encodeName(root + QStringLiteral("sub")).constData(),
                        QFile::encodeName(root + QStringLiteral("link-dir")).constData()),
              0);
    // The relative target is looked up in the folder of the link, where no "nowhere" exists, so
    // the link dangles.
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(root + QStringLiteral("link-dead")).constData()), 0);
    KxDirectory directory(root);
    directory.SetFilter(QStringLiteral("link-*"));
    KX_FILE_DATA data;
    ASSERT_EQ(directory.FindNext(&data), 1);
    EXPECT_EQ(data.name, QStringLiteral("link-dead"));
    // A dangling link is still listed, but without the directory bit, as it has no target to take
    // a kind from. The link to "sub" below carries both bits.
    EXPECT_EQ(data.attributes, uint32_t(KX_ATTR_REPARSE_POINT));
    ASSERT_EQ(directory.FindNext(&data), 1);
    EXPECT_EQ(data.name, QStringLiteral("link-dir"));
    EXPECT_EQ(data.attributes, uint32_t(KX_ATTR_DIRECTORY | KX_ATTR_REPARSE_POINT));
    EXPECT_EQ(directory.FindNext(&data), 0);
}

TEST_F(KxDirectoryTest, TracesFilesAlsoWhenSkippedAsHidden)
{
    KxWinApp app;
    // The trace goes into the sub-folder, so the file it creates does not turn up in the listing
    // of the root.
    const QString trace = root + QStringLiteral("sub/trace.rec");
    app.StartTrace(trace);
    {
        KxDirectory directory(root);
        directory.SetFilter(2, 0);
        // The names are dropped; the run is only needed for the lines it writes to the trace.
        Names(directory);
    }
    // The trace is stopped before the file is read, so that its text is complete.
    app.StopTrace();
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // No mask was set, yet the trace shows "*.*" appended to the folder: that is the mask a new
    // object starts with.
    EXPECT_TRUE(text.contains(QStringLiteral("FileAPI.KxDirectory.FindNext: Mask=") + root + QStringLiteral("*.*")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("FileAPI.KxDirectory.FindNext: file ") + root + QStringLiteral(".hidden found")));
    EXPECT_TRUE(text.contains(QStringLiteral("FileAPI.KxDirectory.FindNext: file ") + root + QStringLiteral("A.txt found")));
    // Hidden files are traced although the filter drops them, but a folder is not traced when only
    // files are asked for.
    EXPECT_FALSE(text.contains(QStringLiteral("sub found")));
}

TEST(KxMatchSearchMask, WindowsRules)
{
    struct Case
    {
        const char* mask;
        const char* name;
        int expected;
    };
    const Case cases[] = {
        {"*.*", "noext", 1}, {"*", ".x", 1},         {"*.TXT", "a.txt", 1}, {"a.txt", "A.TXT", 1},
        {"a.txt", " a.txt", 0}, {"*.", "a.b", 0},    {"*.", "ab", 1},       {"p??.koo", "p12.KOO", 1},
        {"", "a", 0},        {"*.txt", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxMatchSearchMask(QString::fromUtf8(c.mask), QString::fromUtf8(c.name)), c.expected)
            << c.mask << " / " << c.name;
}

TEST(KxMatchSearchMask, APlainMaskIsANameEqualWithoutCaseAndOfItsLength)
{
    // A mask without wildcards, as a folder is searched for one data file: the names of the same letters in either
    // case (ASCII and the Latin-1 letters that have a capital), nothing shorter or longer.
    struct Case
    {
        const char* mask;
        const char* name;
        int expected;
    };
    // The byte pairs are UTF-8 for a small and a capital a-umlaut, which must match each other.
    // The sharp s has no capital in Latin-1 and matches itself. Its literal is split because the
    // "e" after \x9f would otherwise be read as another hex digit. "ab." equals "AB" because a
    // final dot stands for "no extension".
    const Case cases[] = {
        {"SCRIP1.DAT", "scrip1.dat", 1},  {"SCRIP1.DAT", "SCRIP1.DA", 0},  {"SCRIP1.DAT", "SCRIP1.DATX", 0},
        {"SCRIP1.DAT", "SCRIP2.DAT", 0},  {"\xc3\xa4.dat", "\xc3\x84.DAT", 1}, {"stra\xc3\x9f" "e", "STRA\xc3\x9f" "E", 1},
        {"ab.", "AB", 1},                 {"ab.", "ab.c", 0},              {"a b", "A B", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxMatchSearchMask(QString::fromUtf8(c.mask), QString::fromUtf8(c.name)), c.expected)
            << c.mask << " / " << c.name;
}
