// KxDataScratch: the scratch file of the keyed data store opens by its name for writing and reading like a file in a
// folder, holds what was written through KxFile, is its own for every object, and is gone with its object.

#include "files/KxDataScratch.h"

#include "files/KxFile.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace
{
QByteArray ScratchBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not opened)");
}

TEST(KxDataScratch, LinesWrittenThroughTheTextFileReadBackAsItsBytes)
{
    const KxDataScratch scratch;
    ASSERT_TRUE(scratch.IsOpen());
    struct Case
    {
        QStringList lines;
        QByteArray bytes;
    };
    // UTF-8 with its mark in front; nothing written leaves the file empty.
    const Case cases[] = {
        {{QStringLiteral("A|1"), QStringLiteral("B|2")}, QByteArray("\xEF\xBB\xBF" "A|1\r\nB|2\r\n")},
        {{QStringLiteral("Ü")}, QByteArray("\xEF\xBB\xBF\xC3\x9C\r\n")},
        {{}, QByteArray()},
    };
    for (const Case& c : cases) {
        KxFile file;
        file.SetWriteBuffered(true);
        file.SetWriteInPlace(true);
        ASSERT_EQ(file.Open(scratch.FileName(), 4, 13, 26), 1);
        file.SetEncoding(1);
        for (const QString& line : c.lines)
            ASSERT_EQ(file.Write(line), 1);
        file.SetEOF();
        ASSERT_EQ(file.Close(1), 1);
        EXPECT_EQ(ScratchBytes(scratch.FileName()), c.bytes) << c.lines.join(u'/').toStdString();
    }
}

TEST(KxDataScratch, EveryObjectHasItsOwnFileWhichGoesWithIt)
{
    QString first;
    {
        const KxDataScratch one;
        const KxDataScratch two;
        ASSERT_TRUE(one.IsOpen() && two.IsOpen());
        EXPECT_NE(one.FileName(), two.FileName());
        QFile file(one.FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("only in one");
        file.close();
        EXPECT_EQ(ScratchBytes(one.FileName()), QByteArray("only in one"));
        EXPECT_EQ(ScratchBytes(two.FileName()), QByteArray());
        first = one.FileName();
    }
    EXPECT_FALSE(QFileInfo::exists(first));
}
} // namespace
