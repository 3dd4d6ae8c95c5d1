// The object-type replacement table and its ".TAB" file: the fixture data/ptrange/codes.TAB (comment lines, blanks
// around the codes, two invalid rows), the file written and read back, the malformed files that are refused with
// their line and reason, swapping, repeated old codes and the map.

#include "KxTestEnv.h"

#include "ptrange/KxObjTypeTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// A path that cannot be opened yields an empty array instead of a failure, so the trouble shows up
// in the caller's comparison. The file is opened without the text flag, which keeps the CR LF
// pairs that the byte comparisons rely on.
QByteArray TabReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void and leaves this helper alone, so the calling test
// goes on after a failed open. The QFile closes at the end of the scope, and the bytes are
// complete on disk before the caller reads them.
void TabWriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The creation text is handed to Write by the caller, and a constant one makes the written file
// comparable byte for byte.
const QString kTabCreation =
    QStringLiteral("Folgende Daten wurden von ORTELA 12/26 am 31.12.2026 um 07:00:00 erzeugt.");
} // namespace

TEST(KxObjTypeTableTest, AFileGivesItsValidRowsAndCountsTheInvalidOnes)
{
    KxObjTypeTable table;
    const KxObjTypeTable::ReadResult result = table.Read(kxtest::DataPath(QStringLiteral("ptrange/codes.TAB")));
    ASSERT_EQ(result.status, KxObjTypeTable::ReadResult::kRead);
    EXPECT_EQ(result.valid, 4);
    EXPECT_EQ(result.invalid, 2) << "equal codes and two empty codes";
    // One empty side keeps a row valid: HECKE has no new code and NEU has no old code, and both
    // are counted among the four. The rows are expected in this order, because the vectors are
    // compared element by element.
    const std::vector<KxObjTypeTable::Row> expected = {{QStringLiteral("BAUM"), QStringLiteral("LAUBBAUM")},
                                                       {QStringLiteral("GEB"), QStringLiteral("GEBAEUDE")},
                                                       {QStringLiteral("HECKE"), QString()},
                                                       {QString(), QStringLiteral("NEU")}};
    EXPECT_EQ(table.Rows(), expected);
}

TEST(KxObjTypeTableTest, AWrittenTableStartsWithItsCommentLinesAndReadsBackTheSame)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    KxObjTypeTable table;
    // Two of the four rows reach the file. C|C has equal codes and the row of two empty codes is
    // invalid as well; " D "|"E " arrives as D|E, without its blanks.
    table.SetRows({{QStringLiteral("A"), QStringLiteral("B")},
                   {QStringLiteral("C"), QStringLiteral("C")},
                   {QString(), QString()},
                   {QStringLiteral(" D "), QStringLiteral("E ")}});
    const QString path = folder.filePath(QStringLiteral("t.TAB"));
    ASSERT_TRUE(table.Write(path, kTabCreation));
    // The expected file is spelled out in full: a line of "!" and 85 dashes, the creation text
    // after "! ", the dashes again, then one "old|new" line per valid row. Each line ends with CR
    // LF, the last one included.
    const QString dashes = QStringLiteral("!") + QString(85, u'-');
    const QByteArray expected = (dashes + QStringLiteral("\r\n! ") + kTabCreation + QStringLiteral("\r\n") + dashes +
                                 QStringLiteral("\r\nA|B\r\nD|E\r\n"))
                                    .toLatin1();
    EXPECT_EQ(TabReadBytes(path), expected) << "invalid rows are not saved";

    KxObjTypeTable again;
    const KxObjTypeTable::ReadResult result = again.Read(path);
    EXPECT_EQ(result.status, KxObjTypeTable::ReadResult::kRead);
    // The three "!" lines are not counted as invalid rows, and the two invalid rows were dropped
    // when writing, so nothing is left to count.
    EXPECT_EQ(result.invalid, 0);
    const std::vector<KxObjTypeTable::Row> expectedRows = {{QStringLiteral("A"), QStringLiteral("B")},
                                                           {QStringLiteral("D"), QStringLiteral("E")}};
    EXPECT_EQ(again.Rows(), expectedRows);
    // Writing the table that was read back, with the same creation text, must give identical
    // bytes. This shows that trimming and dropping rows settle after the first pass.
    const QString second = folder.filePath(QStringLiteral("u.TAB"));
    ASSERT_TRUE(again.Write(second, kTabCreation));
    EXPECT_EQ(TabReadBytes(second), expected);
}

TEST(KxObjTypeTableTest, AMalformedFileIsRefusedWithItsLineAndReason)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case
    {
        const char* name;
        QByteArray bytes;
        // The line number counts from 1 and includes comment lines and blank lines.
        std::int64_t line;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"no separator", TabReadBytes(kxtest::DataPath(QStringLiteral("ptrange/no-separator.TAB"))), 2,
         QStringLiteral("Der Zeile fehlt der senkrechte Strich zwischen alter und neuer Objektart.")},
        {"control character",
         QByteArray("! x\r\nA|B\r\n\r\nC|\x01"
                    "D\r\n"),
         4, QStringLiteral("Die Zeile enthält Steuerzeichen.")},
        {"line too long", QByteArray("A|B\r\n") + QByteArray(1001, 'X') + "|Y\r\n", 2,
         QStringLiteral("Die Zeile ist länger als 1000 Zeichen.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".TAB"));
        TabWriteBytes(path, c.bytes);
        KxObjTypeTable table;
        // The table starts with one row so that a refused read which emptied it, or added to it,
        // would change the count checked below.
        table.SetRows({{QStringLiteral("OLD"), QStringLiteral("NEW")}});
        const KxObjTypeTable::ReadResult result = table.Read(path);
        EXPECT_EQ(result.status, KxObjTypeTable::ReadResult::kMalformed);
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(table.Rows().size(), 1u) << "the table stays as it was";
    }
    // The name is not created in the temporary folder. A file that cannot be opened has a status
    // of its own, apart from a malformed one.
    KxObjTypeTable table;
    EXPECT_EQ(table.Read(folder.filePath(QStringLiteral("missing.TAB"))).status,
              KxObjTypeTable::ReadResult::kNotOpened);
}

TEST(KxObjTypeTableTest, ValidityRepeatedCodesMapAndSwapFollowTheRowRule)
{
    struct ValidCase
    {
        QString oldCode, newCode;
        bool valid;
    };
    // The cases pin the rule that the two codes must differ. Two empty codes are equal and
    // therefore invalid, one empty code is enough of a difference, and so is upper against lower
    // case.
    const std::vector<ValidCase> validity = {
        {QStringLiteral("A"), QStringLiteral("B"), true},
        {QStringLiteral("A"), QStringLiteral("A"), false},
        {QString(), QString(), false},
        {QStringLiteral("A"), QString(), true},
        {QString(), QStringLiteral("B"), true},
        {QStringLiteral("a"), QStringLiteral("A"), true},
    };
    for (const ValidCase& c : validity)
        EXPECT_EQ(KxObjTypeTable::IsValidRow(c.oldCode, c.newCode), c.valid)
            << c.oldCode.toStdString() << "|" << c.newCode.toStdString();

    KxObjTypeTable table;
    // Five of the six rows are valid. A stands in three of them with different new codes, and X
    // comes first in an invalid row and then in a valid one.
    table.SetRows({{QStringLiteral("A"), QStringLiteral("B")},
                   {QStringLiteral("X"), QStringLiteral("X")},
                   {QStringLiteral("A"), QStringLiteral("C")},
                   {QStringLiteral("K"), QStringLiteral("L")},
                   {QStringLiteral("A"), QStringLiteral("D")},
                   {QStringLiteral("X"), QStringLiteral("Y")}});
    // The list has one entry per repetition, not one per code: A in the first row is the original,
    // and the third and fifth rows add an A each.
    EXPECT_EQ(table.RepeatedOldCodes(), QStringList({QStringLiteral("A"), QStringLiteral("A")}))
        << "the invalid X|X repeats nothing";
    const QHash<QString, QString> map = table.Map();
    // Five valid rows shrink to the three keys A, K and X. X maps to Y because the invalid X|X
    // does not claim the key first.
    EXPECT_EQ(map.size(), 3);
    EXPECT_EQ(map.value(QStringLiteral("A")), QStringLiteral("B")) << "the first row of a repeated code counts";
    EXPECT_EQ(map.value(QStringLiteral("X")), QStringLiteral("Y"));

    // The vector is a copy, which is needed because Swap changes the table in place.
    const std::vector<KxObjTypeTable::Row> before = table.Rows();
    // Swap reports 5 for six rows: X|X has equal codes and is not counted, yet it keeps its place
    // in the table.
    EXPECT_EQ(table.Swap(), 5);
    EXPECT_EQ(table.Rows()[0], (KxObjTypeTable::Row{QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(table.Rows()[1], (KxObjTypeTable::Row{QStringLiteral("X"), QStringLiteral("X")}));
    table.Swap();
    EXPECT_EQ(table.Rows(), before) << "swapping twice gives the table back";

    struct EmptyCase
    {
        std::vector<KxObjTypeTable::Row> rows;
        bool empty;
    };
    // Emptiness depends on valid rows and not on the number of rows: the second and third tables
    // hold one row each and still count as empty.
    const std::vector<EmptyCase> empties = {{{}, true},
                                            {{{QString(), QString()}}, true},
                                            {{{QStringLiteral("A"), QStringLiteral("A")}}, true},
                                            {{{QStringLiteral("A"), QStringLiteral("B")}}, false}};
    for (const EmptyCase& c : empties) {
        KxObjTypeTable t;
        t.SetRows(c.rows);
        EXPECT_EQ(t.IsEmpty(), c.empty) << c.rows.size();
    }
}
