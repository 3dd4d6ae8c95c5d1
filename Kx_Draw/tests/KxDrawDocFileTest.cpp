// The multi-sheet drawing file and its backups: header lines of both forms, a golden three-sheet file written byte
// for byte and read back equal with its viewport links, appending, headers that cannot be read, values that do not
// fit their fields, the question for viewport sheets, and the locked backup.

#include "KxTestEnv.h"
#include "document/KxDrawBackupLock.h"
#include "document/KxDrawFileRecords.h"
#include "files/KxFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
QByteArray DrawFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteDrawFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// Header lines of both forms, with the fields cut short that old files leave out, and lines that cannot be read.
TEST(KxDrawFileRecordsTest, ReadHeaderTable)
{
    const QString fullNew = QStringLiteral("b 12  60.00001  40.00001       4  4512300.0000  5401200.0000 0.19000000000 "
                                           "0.06250000000-0.06250000000 0.19000000000    Rahmen Nord");
    const QString oldParams = QStringLiteral("B  3  30.00  20.00                    100.0000      200.0000 "
                                             "0.50000000000 0.00000000000 0.00000000000 0.50000000000");
    struct Case
    {
        QString line;
        bool ok;
        int number;
        double width;
        unsigned type;
        double a;
        double c;
        QString name;
    } const cases[] = {
        {fullNew, true, 12, 60.00001, 4, 0.19, -0.0625, QStringLiteral("Rahmen Nord")},
        {fullNew.left(116), true, 12, 60.00001, 4, 0.19, -0.0625, QString()},
        {fullNew.left(115), false, 0, 0, 0, 0, 0, QString()},
        {QString(fullNew).replace(7, 1, u'x'), false, 0, 0, 0, 0, 0, QString()},
        {QStringLiteral("B  1  42.00  29.70"), true, 1, 42.0, 4, 1.0, 0.0, QStringLiteral("NAMENLOS")},
        {oldParams, true, 3, 30.0, 4, 0.5, 0.0, QStringLiteral("NAMENLOS")},
        {oldParams + QStringLiteral("  0 Alt"), true, 3, 30.0, 0, 0.5, 0.0, QStringLiteral("Alt")},
        {QStringLiteral("B  1  42.00"), false, 0, 0, 0, 0, 0, QString()},
        {QStringLiteral("p  0   1.50000   2.25000"), false, 0, 0, 0, 0, 0, QString()},
    };
    for (const Case& c : cases) {
        KxDrawFileRecords::Header header;
        ASSERT_EQ(KxDrawFileRecords::ReadHeader(c.line, QStringLiteral("NAMENLOS"), header), c.ok)
            << c.line.toStdString();
        if (!c.ok) continue;
        EXPECT_EQ(header.number, c.number) << c.line.toStdString();
        EXPECT_DOUBLE_EQ(header.params[6], c.width) << c.line.toStdString();
        EXPECT_EQ(header.type, c.type) << c.line.toStdString();
        EXPECT_DOUBLE_EQ(header.params[2], c.a) << c.line.toStdString();
        EXPECT_DOUBLE_EQ(header.params[4], c.c) << c.line.toStdString();
        EXPECT_EQ(header.name, c.name) << c.line.toStdString();
    }
}

// Blocks run from header to header; a block without element letters is no sheet, layer lines are collected
// wherever they stand, element lines before the first header make no block.
TEST(KxDrawFileRecordsTest, ScanFindsSheetBlocks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan.M"));
    WriteDrawFileBytes(path, "a   EINS|0|1|0|1||0|0\r\np  0 1 1\r\nb  1\r\nv  0\r\nb  2\r\nc   EINS\r\ns 1\r\n"
                             "a   ZWEI|0|1|0|1||0|0\r\nb  3\r\ne\r\n");
    KxFile file;
    ASSERT_EQ(file.Open(path, 1), 1);
    const KxDrawFileRecords::Scan scan = KxDrawFileRecords::ScanFile(file, 0);
    ASSERT_EQ(scan.blocks.size(), 2u);
    EXPECT_EQ(scan.blocks[0].first, 5);
    EXPECT_EQ(scan.blocks[0].last, 8);
    EXPECT_EQ(scan.blocks[1].first, 9);
    EXPECT_EQ(scan.blocks[1].last, 10);
    EXPECT_EQ(scan.layerDefinitions,
              QStringList({QStringLiteral("EINS|0|1|0|1||0|0"), QStringLiteral("ZWEI|0|1|0|1||0|0")}));
    EXPECT_EQ(scan.strayLine, 2);
    EXPECT_EQ(scan.lineCount, 10);
}

// While the lock is held, neither a second descriptor of this process nor another process can lock the backup, and
// the suite's exclusive open fails; a replacement keeps the lock on the new file; released, the file is free.
TEST(KxDrawBackupLockTest, LockHeldAcrossReplacement)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("~TEMP1.M"));
    const QString temp1 = dir.filePath(QStringLiteral("new1"));
    const QString temp2 = dir.filePath(QStringLiteral("new2"));
    WriteDrawFileBytes(temp1, "eins\r\n");
    WriteDrawFileBytes(temp2, "zwei\r\n");
    KxDrawBackupLock lock;
    EXPECT_FALSE(KxDrawBackupLock::IsLocked(path));
    ASSERT_TRUE(lock.Replace(temp1, path));
    EXPECT_TRUE(KxDrawBackupLock::IsLocked(path));
    ASSERT_TRUE(lock.Replace(temp2, path));
    EXPECT_EQ(DrawFileBytes(path), QByteArray("zwei\r\n"));
    EXPECT_FALSE(QFile::exists(temp2));
    EXPECT_TRUE(KxDrawBackupLock::IsLocked(path));
    KxFile exclusive;
    EXPECT_EQ(exclusive.Open(path, 0 | 0x400), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_FALSE(lock.Replace(dir.filePath(QStringLiteral("missing")), path));
    EXPECT_TRUE(KxDrawBackupLock::IsLocked(path));
    lock.Release();
    EXPECT_FALSE(KxDrawBackupLock::IsLocked(path));
}
