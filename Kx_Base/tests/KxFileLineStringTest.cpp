// KxFile's string reader writes a line into the caller's string in place when no one else holds that
// string, and keeps the last line as its place in the text. Copies of earlier lines must keep their
// text, and the same line read again (by either reader, also after the byte window moved away) must
// give what the first read gave, with its line end.

#include "files/KxFile.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class KxFileLineString : public ::testing::Test
{
protected:
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

private:
    QTemporaryDir m_dir;
};

/// Lines that grow and shrink, so that a reused buffer is sometimes too small and sometimes too large.
const QStringList kLineStringLines{QStringLiteral("Punkt 1000 3500000.123 5400000.456"), QStringLiteral("x"),
                                   QString(), QString::fromUtf8("Straße ½ µ° und noch viel mehr Text als zuvor"),
                                   QStringLiteral("ab")};

QByteArray LineStringBytes(const QStringList& lines, bool utf16)
{
    QByteArray bytes = utf16 ? QByteArray("\xFF\xFE", 2) : QByteArray();
    for (const QString& line : lines) {
        const QString text = line + QStringLiteral("\r\n");
        if (utf16)
            bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        else
            bytes.append(text.toLatin1());
    }
    return bytes;
}

TEST_F(KxFileLineString, CopiesOfEarlierLinesKeepTheirText)
{
    for (const bool utf16 : {false, true}) {
        KxFile file;
        ASSERT_EQ(file.Open(Write(utf16 ? "utf16.txt" : "ansi.txt", LineStringBytes(kLineStringLines, utf16)), 0, 13, 26), 1);
        QString line;
        QStringList copies;
        for (uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n)
            copies << line; // shares the buffer that the next line must not overwrite
        EXPECT_EQ(copies, kLineStringLines) << (utf16 ? "UTF-16" : "ANSI");

        // Held by no one else, the string takes a shorter line into its own buffer.
        QString alone;
        ASSERT_EQ(file.Read(alone, 1, 1), kLineStringLines[0].size() + 1);
        const QChar* buffer = alone.constData();
        ASSERT_EQ(file.Read(alone, 2, 2), 3);
        EXPECT_EQ(alone, QStringLiteral("x\r\n"));
        EXPECT_EQ(alone.constData(), buffer);
        ASSERT_EQ(file.Read(alone, 3, 0), 0);
        EXPECT_TRUE(alone.isEmpty());
        EXPECT_FALSE(alone.isNull());
    }
}

TEST_F(KxFileLineString, TheSameLineAgainGivesTheTextOfItsFirstRead)
{
    KxFile file;
    ASSERT_EQ(file.Open(Write("ends.txt", "ab\r\ncd\r\nef"), 0, 13, 26), 1);
    QString line;
    ASSERT_EQ(file.Read(line, 2, 1), 3);
    EXPECT_EQ(line, QStringLiteral("cd\r"));
    QString again;
    EXPECT_EQ(file.Read(again, 2, 2), 3); // the kept line, with the line end of the first read
    EXPECT_EQ(again, QStringLiteral("cd\r"));
    char16_t buffer[10] = {};
    EXPECT_EQ(file.Read(buffer, 10, 2, 0), 3);
    EXPECT_EQ(QString::fromUtf16(buffer), QStringLiteral("cd\r"));
    // The last line has no line end: the forms with line end add the line-end character, no LF.
    ASSERT_EQ(file.Read(line, 3, 2), 3);
    EXPECT_EQ(line, QStringLiteral("ef\r"));
    EXPECT_EQ(file.Read(again, 3, 0), 3);
    EXPECT_EQ(again, QStringLiteral("ef\r"));
}

TEST_F(KxFileLineString, TheSameLineAgainAfterTheWindowMovedAway)
{
    // More than the byte window of a megabyte: counting the end-of-file characters reads the file's end.
    QByteArray bytes;
    QStringList lines;
    for (int n = 0; bytes.size() < 3 * (1 << 20); ++n) {
        const QString text = QStringLiteral("%1,%2,%3").arg(n).arg(n * 0.25, 0, 'f', 3).arg(QString(n % 7, u'\xe4'));
        lines << text;
        bytes += text.toLatin1() + "\r\n";
    }
    bytes += "\x1a";
    KxFile file;
    ASSERT_EQ(file.Open(Write("large.txt", bytes), 0, 13, 26), 1);
    QString line;
    ASSERT_GE(file.Read(line, 20, 1), 0);
    EXPECT_EQ(line, lines[19] + u'\r');
    EXPECT_EQ(file.EofCount(), 1);
    QString again;
    EXPECT_GE(file.Read(again, 20, 0), 0);
    EXPECT_EQ(again, lines[19] + u'\r');
    EXPECT_EQ(line, lines[19] + u'\r');
}
} // namespace
