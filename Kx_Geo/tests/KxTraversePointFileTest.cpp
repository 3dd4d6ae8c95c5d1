// The point list file of the traverse wizards: written names read back in order; comment lines skipped, names cut
// to 16 characters and trimmed; appending keeps the lines already there; a file that cannot be opened reads as false.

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
    file.write("! Polygonpunkte:\r\n   A1   \r\n\r\nABCDEFGHIJKLMNOPQRS\r\n!B2\r\n");
    file.close();
    QStringList names;
    ASSERT_TRUE(KxTraversePointFile::Read(path, names));
    EXPECT_EQ(names, (QStringList{"A1", "ABCDEFGHIJKLMNOP"}));
    EXPECT_FALSE(KxTraversePointFile::Read(dir.filePath(QStringLiteral("missing.DAT")), names));
    EXPECT_TRUE(names.isEmpty());
}
