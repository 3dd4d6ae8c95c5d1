// The code table of the GEOgraf connection ("*.TAB"): its rows read by the number of "|" they hold, and a table
// written and read again giving the same rows after its header of comments.

#include "geograf/KxHhkCodeTable.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxhhkcodetabletest
{
TEST(KxHhkCodeTableTest, ARowIsReadByTheNumberOfItsBars)
{
    // The flag row is the expected return value; expected counts only where it is true.
    struct Case
    {
        const char* line;
        bool row;
        KxHhkCodeRow expected;
    };
    // With no bar or one, and with two, the first number packs two values: 20005 splits into 2 and
    // 5, 30012 into 3 and 12. With four bars the values stand apart and the fourth is dropped, as
    // the 4 in row X shows. Six bars fill all six values. Blanks around a code are trimmed, and a
    // line starting with "!" or an empty one is no row.
    const Case cases[] = {
        {"AB  20005", true, {QStringLiteral("AB"), QString(), 5, 2, 0, 0, 0, 0}},
        {"BAUM|30012|7", true, {QStringLiteral("BAUM"), QString(), 12, 3, 7, 0, 0, 0}},
        {"Z|40001", true, {QStringLiteral("Z"), QString(), 1, 4, 0, 0, 0, 0}},
        {"X|1|2|3|4", true, {QStringLiteral("X"), QString(), 1, 2, 3, 0, 0, 0}},
        {" LAMPE |11|1|2|0", true, {QStringLiteral("LAMPE"), QString(), 11, 1, 2, 0, 0, 0}},
        {"Y|1|2|3|4|5|6", true, {QStringLiteral("Y"), QString(), 1, 2, 3, 4, 5, 6}},
        {"!AB|1|2|3|4|5|6", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // A new row for each case keeps values of the case before from passing as read ones.
        KxHhkCodeRow row;
        EXPECT_EQ(KxHhkCodeTable::ParseLine(QString::fromLatin1(c.line), row), c.row) << c.line;
        if (c.row) EXPECT_EQ(row, c.expected) << c.line;
    }
}

TEST(KxHhkCodeTableTest, AWrittenTableReadsBackTheSameRowsBehindItsHeader)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("CodeArt.TAB"));
    // One row fills the first three numbers and the other the last three, so a swap of the two
    // groups would show.
    const std::vector<KxHhkCodeRow> rows = {
        {QStringLiteral("BAUM"), QStringLiteral("Baum"), 12, 3, 7, 0, 0, 0},
        {QStringLiteral("ZAUN"), QString(), 0, 0, 0, 101, 2, 9999},
    };
    KxRecordingFeedback feedback;
    ASSERT_TRUE(KxHhkCodeTable::Write(path, rows, false, feedback));
    QFile file(path);
    // Opened without text mode, so the carriage returns stay visible to the comparisons below.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 13) << "separator, eight comment lines, separator, two rows and the end";
    EXPECT_EQ(lines[0], "!" + QByteArray(85, '-') + "\r");
    EXPECT_EQ(lines[1], "! Zuordnung der ORTELA Objektarten (Codes) zu den GEOgraf Punktarten und Linienarten.\r");
    EXPECT_EQ(lines[10], "BAUM|12|3|7|0|0|0\r");
    EXPECT_EQ(lines[11], "ZAUN|0|0|0|101|2|9999\r");
    std::vector<KxHhkCodeRow> read;
    ASSERT_TRUE(KxHhkCodeTable::Read(path, read, feedback));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].MapValue(), QStringLiteral("12|3|7|0|0|0"));
    // MapValue joins the six numbers only, so the lost meaning does not disturb the comparison.
    EXPECT_EQ(read[1].MapValue(), rows[1].MapValue());
    EXPECT_TRUE(read[0].meaning.isEmpty()) << "the meaning is not written";
    // appending adds a second header and the rows again
    ASSERT_TRUE(KxHhkCodeTable::Write(path, rows, true, feedback));
    // Emptied so that the count below stands for this read alone. The second header now lies in
    // the middle of the file and must be skipped there too: two rows and two rows give four.
    read.clear();
    ASSERT_TRUE(KxHhkCodeTable::Read(path, read, feedback));
    EXPECT_EQ(read.size(), 4u);
    EXPECT_FALSE(KxHhkCodeTable::Read(folder.filePath(QStringLiteral("fehlt.TAB")), read, feedback));
}

TEST(KxHhkCodeTableTest, ACodeReadFromAUtf16TableIsWrittenAsTheAnsiCodePageCarriesIt)
{
    // The table is written in the ANSI code page: a character it lacks becomes "#", one it has stays.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString input = folder.filePath(QStringLiteral("utf16.tab"));
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Big-endian UTF-16 with its byte order mark: three code characters, a bar, the digit 1 and
    // the line end. The length must be given because the data holds zero bytes. The literal is
    // split before the 1, which would otherwise be taken into the hex escape.
    file.write(QByteArray("\xFE\xFF\xFF\xFF\x0A\x33\x00\xC4\x00|\x00" "1\x00\r\x00\n", 16));
    // Closing brings the buffered bytes to disk before Read opens the same path.
    file.close();
    KxRecordingFeedback feedback;
    std::vector<KxHhkCodeRow> rows;
    ASSERT_TRUE(KxHhkCodeTable::Read(input, rows, feedback));
    ASSERT_EQ(rows.size(), 1u);
    // Reading keeps all three characters, so the loss seen further down happens in Write.
    EXPECT_EQ(rows[0].code, QString::fromUtf16(u"\uFFFF\u0A33\u00C4"));
    const QString copy = folder.filePath(QStringLiteral("copy.tab"));
    ASSERT_TRUE(KxHhkCodeTable::Write(copy, rows, false, feedback));
    std::vector<KxHhkCodeRow> back;
    ASSERT_TRUE(KxHhkCodeTable::Read(copy, back, feedback));
    ASSERT_EQ(back.size(), 1u);
    // Each missing character gives one "#", so the code keeps its length; the numbers are not
    // touched.
    EXPECT_EQ(back[0].code, QString::fromUtf16(u"##\u00C4"));
    EXPECT_EQ(back[0].MapValue(), rows[0].MapValue());
}
} // namespace kxhhkcodetabletest
