// The file join: key ranges, the width question, repeated keys, the line end added to a last line, the blank and
// case options, the output columns and their order, and the "Merged File" of two fixtures against a python3 join
// through a dict on the key.

#include "KxFileJoin.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "editor/KxEditBase.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <gtest/gtest.h>

namespace KxFileJoinTestNs
{
// InitEdit at the start lets a test fill the same text again with other lines. The line end type
// 13 goes with the "\r\n" that the texts here use. A failed ASSERT_EQ leaves only this helper, not
// the calling test.
void FillText(KxEditBase& text, const QString& content)
{
    text.InitEdit();
    text.SetEOLType(13);
    const std::u16string chars = content.toStdU16String();
    ASSERT_EQ(text.AddText(chars.data(), static_cast<std::int64_t>(chars.size()), 1), 1);
}

QString JoinFixture(const QString& name)
{
    QFile file(kxtest::DataPath(QStringLiteral("join/") + name));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Takes the keys as column ranges counted from 1. EXPECT_TRUE is used because the ASSERT macros
// cannot stand in a function that returns a value. The titles A and B are the names that turn up
// in the messages about repeated keys, and options not set here keep their defaults.
KxFileJoin::Options KeysOf(const char* key1, const char* key2)
{
    KxFileJoin::Options options;
    EXPECT_TRUE(KxFileJoin::ParseKey(QString::fromLatin1(key1), &options.key1));
    EXPECT_TRUE(KxFileJoin::ParseKey(QString::fromLatin1(key2), &options.key2));
    options.title1 = QStringLiteral("A");
    options.title2 = QStringLiteral("B");
    return options;
}

/// The output's lines without their line ends.
QStringList LinesOf(const KxFileJoin::Result& result)
{
    // Splitting text that ends in "\r\n" leaves one empty entry at the end, which is dropped. An
    // empty output also splits into a single empty entry and so gives an empty list.
    QStringList lines = QString::fromStdU16String(result.output).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::vector<std::int64_t> MarkedOf(KxEditBase& text)
{
    std::vector<std::int64_t> lines;
    // The bound is inclusive because LinesInDoc is the index of the last line.
    for (std::int64_t i = 0; i <= text.LinesInDoc(); ++i)
        if (text.Marks().GetLineMark(i))
            lines.push_back(i);
    return lines;
}
} // namespace KxFileJoinTestNs
using namespace KxFileJoinTestNs;

TEST(KxFileJoinTest, keyRangesAreReadAsTheirColumns)
{
    struct Case
    {
        const char* text;
        bool valid;
        std::int64_t start;
        std::int64_t width;
    };
    // The start counts from 0 and the width includes both ends: "2,5" gives start 1 and width 5 -
    // 2 + 1 = 4. A single number is one column wide. Refused are a reversed range, column 0, an
    // empty text and one that is not a number.
    const Case cases[] = {
        {"5", true, 4, 1},      {"1-16", true, 0, 16}, {"2,5", true, 1, 4}, {"2.5", true, 1, 4}, {"2/5", true, 1, 4},
        {" 3 - 7 ", true, 2, 5}, {"3-1", false, 0, 0},  {"0-4", false, 0, 0}, {"", false, 0, 0},  {"x-4", false, 0, 0},
    };
    for (const Case& c : cases) {
        KxFileJoin::Key key;
        ASSERT_EQ(KxFileJoin::ParseKey(QString::fromLatin1(c.text), &key), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(key.start, c.start) << c.text;
            EXPECT_EQ(key.width, c.width) << c.text;
        }
    }
}

TEST(KxFileJoinTest, keysOfDifferentWidthsAskWithTheSmallerOne)
{
    KxRecordingFeedback feedback;
    // The answers are used up in the order they are queued: -2 declines the first question, 1
    // accepts the second.
    feedback.AnswerNext(-2);
    feedback.AnswerNext(1);
    KxFileJoin join(feedback);
    const KxFileJoin::Options options = KeysOf("1-10", "1-8");
    EXPECT_FALSE(join.ConfirmWidths(options));
    EXPECT_TRUE(join.ConfirmWidths(options));
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Both keys have different widths. The comparison uses only the first 8 characters of both "
                             "keys.\n\nDo you still wish to merge both files?"));
    // Only the widths count, not the positions. Columns 1-8 and 3-10 are both 8 wide, so no third
    // question comes.
    EXPECT_TRUE(join.ConfirmWidths(KeysOf("1-8", "3-10")));
    EXPECT_EQ(feedback.Questions().size(), 2);
}

TEST(KxFileJoinTest, aRepeatedKeyPairsOnlyItsFirstLineAfterTheQuestion)
{
    KxEditBase first, second;
    FillText(first, QStringLiteral("K1 a\r\nK2 b\r\nK3 c\r\n"));
    // K2 stands here three times but the message speaks of 1 duplicated key: it counts the
    // different keys that repeat, not the surplus lines.
    FillText(second, QStringLiteral("K2 x\r\nK1 y\r\nK2 z\r\nK2 w\r\n"));
    KxFileJoin::Options options = KeysOf("1-2", "1-2");
    {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(-2);
        KxFileJoin join(feedback);
        EXPECT_TRUE(join.Join(first, second, options).stopped);
        EXPECT_EQ(feedback.Messages(),
                  QStringList{QStringLiteral("The file 'B' contains 1 duplicated keys.\n\nOnly the initial occurrences "
                                             "of non-unique keys will be merged.\n\nDo you wish to continue the file "
                                             "merging process?")});
        // The question comes before any marking, so a declined join leaves the text without marks.
        EXPECT_TRUE(MarkedOf(first).empty());
    }
    KxRecordingFeedback feedback;
    feedback.AnswerNext(1);
    KxFileJoin join(feedback);
    const KxFileJoin::Result result = join.Join(first, second, options);
    EXPECT_EQ(result.pairs, 2);
    EXPECT_EQ(join.PartnersOfFirst(), (std::vector<std::int64_t>{1, 0, -1}));
    EXPECT_EQ(MarkedOf(first), (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(MarkedOf(second), (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(feedback.Messages().last(), QStringLiteral("2 matching lines were found and merged."));
    // Repeated keys in both texts name both.
    FillText(first, QStringLiteral("K1 a\r\nK1 b\r\n"));
    KxRecordingFeedback both;
    both.AnswerNext(1);
    KxFileJoin(both).Join(first, second, options);
    EXPECT_TRUE(both.Messages().first().startsWith(
        QStringLiteral("The file 'A' contains 1 duplicated keys.\nThe file 'B' contains 1 duplicated keys\n")));
}

TEST(KxFileJoinTest, aMissingFinalLineEndIsAddedAndTold)
{
    KxEditBase first, second;
    FillText(first, QStringLiteral("K1 a\r\nK2 b"));
    FillText(second, QStringLiteral("K2 x\r\n"));
    KxRecordingFeedback feedback;
    KxFileJoin join(feedback);
    join.CompleteLastLines(first, second);
    // The added line end opens an empty slot, so the last index of the first text goes from 1 to
    // 2. The second text already ends with a line end and keeps its 1.
    EXPECT_EQ(first.LinesInDoc(), 2);
    EXPECT_EQ(second.LinesInDoc(), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.flags, 1u);
    EXPECT_TRUE(feedback.Messages().first().startsWith(QStringLiteral("And end of line was automatically added")));
    join.CompleteLastLines(first, second);
    EXPECT_EQ(feedback.Questions().size(), 1) << "nothing to add the second time";
    // K2 stands only on the line that lacked its line end, so the single pair shows that this line
    // is joined.
    const KxFileJoin::Result result = join.Join(first, second, KeysOf("1-2", "1-2"));
    EXPECT_EQ(result.pairs, 1) << "the last line takes part";
}

TEST(KxFileJoinTest, blanksAndCaseCountAsTheOptionsSay)
{
    struct Case
    {
        int blanks;
        int caseSensitive;
        std::int64_t pairs;
    };
    KxEditBase first, second;
    FillText(first, QStringLiteral("A B 1\r\nab  2\r\n"));
    FillText(second, QStringLiteral("AB  x\r\nAB  y\r\n"));
    // The keys are "A B" and "ab " against "AB " twice. With both options on nothing is equal.
    // Ignoring blanks pairs the first line, ignoring case the second. With both off the two lines
    // of the first text have the same key too, and since only first occurrences pair, the result
    // is still 1.
    for (const Case c : {Case{1, 1, 0}, Case{0, 1, 1}, Case{1, 0, 1}, Case{0, 0, 1}}) {
        KxFileJoin::Options options = KeysOf("1-3", "1-3");
        options.blanks = c.blanks;
        options.caseSensitive = c.caseSensitive;
        KxRecordingFeedback feedback;
        // The second text repeats its key under all four settings, so the question about repeated
        // keys has to be accepted in each run.
        feedback.SetDefaultAnswer(1);
        KxFileJoin join(feedback);
        EXPECT_EQ(join.Join(first, second, options).pairs, c.pairs) << c.blanks << c.caseSensitive;
    }
    KxFileJoin::Options options = KeysOf("1-3", "1-3");
    options.blanks = 0;
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(1);
    KxFileJoin join(feedback);
    join.Join(first, second, options);
    EXPECT_EQ(join.PartnersOfFirst(), (std::vector<std::int64_t>{0, -1})) << "A, blank, B pairs with A, B";
}

TEST(KxFileJoinTest, mixedCaseKeysAllPairWhenCaseCounts)
{
    // Sorted without regard to case and walked with it, "aA" would stand before "Ab" and be passed over.
    KxEditBase first, second;
    FillText(first, QStringLiteral("Ab 1\r\naA 2\r\nAA 3\r\n"));
    FillText(second, QStringLiteral("aA x\r\nAA y\r\nAb z\r\n"));
    KxRecordingFeedback feedback;
    KxFileJoin join(feedback);
    join.Join(first, second, KeysOf("1-2", "1-2"));
    EXPECT_EQ(join.PartnersOfFirst(), (std::vector<std::int64_t>{2, 0, 1}));
}

TEST(KxFileJoinTest, theMergedFileOfTwoFixturesEqualsAJoinThroughADict)
{
    QString missing, error;
    // The script gets the same key ranges and titles as the options below, since the titles are
    // part of the output it is compared with.
    const QStringList expected = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("join_lines.py")),
        {kxtest::DataPath(QStringLiteral("join/lage.KOO")), kxtest::DataPath(QStringLiteral("join/hoehe.HOE")),
         QStringLiteral("1-6"), QStringLiteral("1-6"), QStringLiteral("lage.KOO"), QStringLiteral("hoehe.HOE")},
        missing, error);
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    KxEditBase first, second;
    FillText(first, JoinFixture(QStringLiteral("lage.KOO")));
    FillText(second, JoinFixture(QStringLiteral("hoehe.HOE")));
    KxFileJoin::Options options = KeysOf("1-6", "1-6");
    options.title1 = QStringLiteral("lage.KOO");
    options.title2 = QStringLiteral("hoehe.HOE");
    KxRecordingFeedback feedback;
    KxFileJoin join(feedback);
    const KxFileJoin::Result result = join.Join(first, second, options);
    ASSERT_TRUE(result.hasOutput);
    EXPECT_EQ(LinesOf(result), expected);
    // The output starts with three heading lines, a row of dashes, the titles and another row of
    // dashes. Each line after them is one pair.
    EXPECT_EQ(result.pairs, expected.size() - 3);
    // The count is the only message, so these fixtures raise no question about repeated keys.
    EXPECT_EQ(feedback.Messages(), QStringList{QStringLiteral("%1 matching lines were found and merged.").arg(result.pairs)});
}

TEST(KxFileJoinTest, theOutputColumnsChooseTheTableAndItsOrder)
{
    KxEditBase first, second;
    // The three keys stand in a different order in each text, and neither is sorted, so the order
    // of the output rows shows what they were sorted by.
    FillText(first, QStringLiteral("C3 third\r\nA1 first\r\nB2 second\r\n"));
    FillText(second, QStringLiteral("B2 zwei\r\nA1 eins\r\nC3 drei\r\n"));
    KxFileJoin::Options options = KeysOf("1-2", "1-2");
    options.lineNumbers = options.line1 = options.line2 = 0;
    KxRecordingFeedback feedback;
    KxFileJoin join(feedback);
    KxFileJoin::Result result = join.Join(first, second, options);
    EXPECT_EQ(LinesOf(result), (QStringList{QStringLiteral("-- "), QStringLiteral("Ke "), QStringLiteral("-- "),
                                          QStringLiteral("A1 "), QStringLiteral("B2 "), QStringLiteral("C3 ")}))
        << "the key alone stays in key order";
    // Whole lines of the second text now replace the key column, and the rows still come in key
    // order. The second text itself would begin with "B2 zwei".
    options.keys = 0;
    options.line2 = 1;
    result = join.Join(first, second, options);
    EXPECT_EQ(LinesOf(result).mid(3), (QStringList{QStringLiteral("A1 eins"), QStringLiteral("B2 zwei"),
                                                 QStringLiteral("C3 drei")}));
    // With each column switched off there is no table, but the join still runs: the pairs are
    // counted and their lines marked.
    options.line2 = 0;
    result = join.Join(first, second, options);
    EXPECT_FALSE(result.hasOutput);
    EXPECT_TRUE(result.output.empty());
    EXPECT_EQ(result.pairs, 3);
    EXPECT_EQ(MarkedOf(first), (std::vector<std::int64_t>{0, 1, 2}));
    options.lineNumbers = 1;
    result = join.Join(first, second, options);
    // With line numbers the rows follow the lines of the first text instead of the keys: C3, A1,
    // B2. The numbers count from 1 and are padded to six places, first text before second, so C3
    // gives 1 and 3.
    EXPECT_EQ(LinesOf(result).mid(3), (QStringList{QStringLiteral("     1/     3 "), QStringLiteral("     2/     2 "),
                                                 QStringLiteral("     3/     1 ")}));
}
