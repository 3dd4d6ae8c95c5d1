// The stamp of a raw file tells an edit that keeps the size and the modification time wherever in a large file
// the changed byte lies (in the first block read, in a later one, the very last byte), and a file read again
// unchanged gives the same stamp.

#include "tachy/KxRawFileStamp.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
void WriteStampFile(const QString& path, const QByteArray& bytes, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}
} // namespace

TEST(KxRawFileStamp, AnEditKeepingSizeAndTimeIsToldAnywhereInTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stamp.z"));
    QByteArray bytes;
    for (int line = 0; bytes.size() < (5 << 19); ++line)
        bytes += QByteArray::number(line).rightJustified(4, ' ') + "  1            1001   85.4731  100.0000\r\n";
    const QDateTime time = QDateTime::currentDateTimeUtc().addSecs(-3600);
    WriteStampFile(path, bytes, time);
    const std::optional<KxRawFileStamp> original = KxRawFileStamp::Take(path);
    ASSERT_TRUE(original);
    EXPECT_EQ(KxRawFileStamp::Take(path), original);
    for (const qsizetype at : {qsizetype(10), qsizetype(3 << 19), bytes.size() - 1}) {
        SCOPED_TRACE(at);
        QByteArray edited = bytes;
        edited[at] = edited[at] == '7' ? '8' : '7';
        WriteStampFile(path, edited, time);
        const std::optional<KxRawFileStamp> stamp = KxRawFileStamp::Take(path);
        ASSERT_TRUE(stamp);
        EXPECT_EQ(stamp->size, original->size);
        EXPECT_EQ(stamp->modified, original->modified);
        EXPECT_NE(stamp, original);
    }
    EXPECT_FALSE(KxRawFileStamp::Take(dir.filePath(QStringLiteral("missing.z"))));
}
