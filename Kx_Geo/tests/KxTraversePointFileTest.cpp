// The point list file of the traverse wizards: written names read back in order; comment lines skipped, names cut
// to 16 characters and trimmed, control characters as blanks; a name beginning with "!" survives saving; appending
// keeps the lines already there; a file that cannot be opened reads as false.

#include "KxTestEnv.h"
#include "traverse/KxTraversePointFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(KxTraversePointFile, WrittenNamesReadBackInOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Polygon.DAT"));
    // The repeated "P1" closes the ring, so duplicates must be kept. The blanks around "12" are
    // gone by the time the names are read back.
    ASSERT_TRUE(KxTraversePointFile::Write(path, {"P1", "", " 12 ", "P1"}, false));
    ASSERT_TRUE(KxTraversePointFile::Write(path, {"E7"}, true));
    QStringList names;
    ASSERT_TRUE(KxTraversePointFile::Read(path, names));
    EXPECT_EQ(names, (QStringList{"P1", "12", "P1", "E7"})) << "the empty row is not written, the ring's end is";
}

TEST(KxTraversePointFile, CommentsSkippedAndNamesCut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hand.DAT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "!B2" has its "!" in the first column and so counts as a comment. The 19 letters of the
    // fourth line are cut after the 16th, "P".
    file.write("! Polygonpunkte:\r\n   A1   \r\n\r\nABCDEFGHIJKLMNOPQRS\r\n!B2\r\n");
    file.close();
    QStringList names;
    ASSERT_TRUE(KxTraversePointFile::Read(path, names));
    EXPECT_EQ(names, (QStringList{"A1", "ABCDEFGHIJKLMNOP"}));
    // The list still holds the two names of the read before, so the empty check below proves that
    // a failed read clears it.
    EXPECT_FALSE(KxTraversePointFile::Read(dir.filePath(QStringLiteral("missing.DAT")), names));
    EXPECT_TRUE(names.isEmpty());
}

namespace
{
// One input file as raw bytes, with the names expected both from reading it and from reading it
// again after a save.
struct KxTravPointFileRoundCase
{
    const char* what;
    QByteArray bytes;
    QStringList names;
};

// Failures come back as a marker name, since gtest's ASSERT macros need a void function; the
// caller's comparison then fails and shows the marker.
QStringList KxTravPointFileReadBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {QStringLiteral("<not written>")};
    // Closing flushes the buffered bytes before Read opens the same path.
    file.close();
    QStringList names;
    if (!KxTraversePointFile::Read(path, names))
        return {QStringLiteral("<not read>")};
    return names;
}
} // namespace

TEST(KxTraversePointFile, NamesReadAreSavedAsTheSameNames)
{
    // The cut comes before the trim: " !BCDEFGHIJKLMNOPQ" keeps 16 characters with its blank, so
    // 15 remain and the blank put before "!" on saving still fits. The first line end found sets
    // the one for the whole file; the other character then becomes a blank within names, as in
    // "P\r3" giving "P 3".
    const KxTravPointFileRoundCase cases[] = {
        {"a name with blanks before its \"!\"", QByteArray("   !A\r\nB\r\n"), {"!A", "B"}},
        {"the longest name with \"!\"", QByteArray(" !BCDEFGHIJKLMNOPQ\r\n"), {"!BCDEFGHIJKLMNO"}},
        {"carriage returns in lines ended by line feeds", QByteArray("X\nP\r3\n\rOPQ\r!\n"), {"X", "P 3", "OPQ !"}},
        {"line feeds in lines ended by carriage returns", QByteArray("X\r\nA\nB\rC\n\r"), {"X", "A B", "C"}},
        {"other control characters", QByteArray("A\tB\x01" "C\r\n\x1a" "D\x7f\r\n", 12), {"A B C", "D\x7f"}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = dir.filePath(QStringLiteral("input.DAT"));
    const QString saved = dir.filePath(QStringLiteral("Polygon.DAT"));
    for (const KxTravPointFileRoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList names = KxTravPointFileReadBytes(input, c.bytes);
        EXPECT_EQ(names, c.names);
        ASSERT_TRUE(KxTraversePointFile::Write(saved, names, false));
        QStringList again;
        ASSERT_TRUE(KxTraversePointFile::Read(saved, again));
        // Compared with the expected names, not with the first read, so an error made twice cannot
        // pass.
        EXPECT_EQ(again, c.names);
    }
}

TEST(KxTraversePointFile, NameWithExclamationWrittenAfterABlank)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Polygon.DAT"));
    ASSERT_TRUE(KxTraversePointFile::Write(path, {"!A", " B"}, false));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The names may follow other lines or start the file; either way the blank before "!A" must
    // come from Write, as the one before "B" is dropped.
    EXPECT_TRUE(bytes.endsWith("\r\n !A\r\nB\r\n") || bytes == " !A\r\nB\r\n") << bytes.toStdString();
}

TEST(KxTraversePointFile, NameTheAnsiFileCannotHoldIsRefusedNotWrittenAsHashes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Polygon.DAT"));
    // "€" and a real "#" must be accepted, so a "#" in a name is no sign of a failed conversion.
    const QStringList kept{QStringLiteral("Höhe"), QStringLiteral("€#1")};
    ASSERT_TRUE(KxTraversePointFile::Write(path, kept, false));
    const QString refused[] = {QStringLiteral("P\u0142"), QString(QChar(0xFFFF)) + QChar(0xFF29),
                               QString(QChar(0xD800))};
    for (const QString& name : refused) {
        // The valid "A" comes first, so a Write that checked names only while writing would
        // already have replaced the file.
        EXPECT_FALSE(KxTraversePointFile::Write(path, {QStringLiteral("A"), name}, false)) << name.toStdString();
        EXPECT_FALSE(KxTraversePointFile::Write(path, {name}, true)) << name.toStdString();
        QStringList names;
        ASSERT_TRUE(KxTraversePointFile::Read(path, names));
        EXPECT_EQ(names, kept) << "the file stays as it was";
    }
}
