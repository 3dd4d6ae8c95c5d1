// The GSI word functions: position texts and their codes, the unit table, word values, the word search under
// conditions and the checks of the option sheets' texts.

#include "instruments/KxLeicaTerm.h"
#include "instruments/KxLeicaWords.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
/// A GSI word: index, four information characters, sign and the value right-aligned, zero-padded.
QString LeicaTestWord(int index, const char* info, char sign, const QString& value, bool gsi16)
{
    // A word is 2 index digits, 4 information characters, the sign, the data and a closing blank:
    // 16 characters in GSI-8 and 24 in GSI-16, the strides of the record scan. rightJustified pads
    // but does not cut, so a longer value would shift the words behind it.
    const int data = gsi16 ? 16 : 8;
    return QString::number(index).rightJustified(2, u'0') + QString::fromLatin1(info) + QChar::fromLatin1(sign) +
           value.rightJustified(data, u'0') + u' ';
}

/// A record scanned as the readers do: the word indices and the offsets of the words.
struct LeicaTestRecord
{
    QString line;
    std::vector<std::uint32_t> words;
    std::vector<std::int32_t> positions;

    explicit LeicaTestRecord(const QString& text) : line(text)
    {
        // The asterisk takes one character itself, so GSI-16 words start at 1, 25, 49 and GSI-8
        // words at 0, 16, 32. Entry n of the words belongs to entry n of the positions.
        const bool gsi16 = line.startsWith(u'*');
        const int length = gsi16 ? 24 : 16;
        for (int offset = gsi16 ? 1 : 0; offset + 2 <= line.size(); offset += length) {
            words.push_back(line.mid(offset, 2).toUInt());
            positions.push_back(offset);
        }
    }
    int Find(double code, const KxLeicaTerm* term, std::int64_t& start, std::int64_t& end) const
    {
        return FindLeicaWord(line, code, term, words.data(), static_cast<int>(words.size()), positions.data(), start,
                             end);
    }
};
} // namespace

TEST(KxLeicaWords, PositionTextsGiveTheirCodesWithinTheWord)
{
    const struct
    {
        // The code packs word, first and last column into one number: 42 + 8/100 + 15/10000.
        // Columns out of bounds are pulled in, not refused: in 42.08-30 the last becomes 23, in
        // 42.20-15 the first drops to 15, and in 42=08,0 the last rises to 1 and takes the first
        // down with it. An incomplete range sets the flag; an empty text does not.
        const char* text;
        double code;
        int notRecognised;
    } cases[] = {
        {"42.08-15", 42.0815, 0}, {"42", 42.0, 1},        {"42.08", 42.08, 1},     {"5.08-15", 11.0815, 0},
        {"42.20-15", 42.1515, 0}, {"42.08-30", 42.0823, 0}, {"42 00 15", 42.0115, 0}, {"42=08,0", 42.0101, 0},
        {"", 0.0, 0},
    };
    for (const auto& c : cases) {
        // Preset to neither 0 nor 1, so a call that leaves the flag unwritten fails below.
        int notRecognised = 7;
        EXPECT_NEAR(ParseLeicaWordCode(QString::fromLatin1(c.text), &notRecognised), c.code, 1e-9) << c.text;
        EXPECT_EQ(notRecognised, c.notRecognised) << c.text;
    }
}

TEST(KxLeicaWords, CodesDecodeToAZeroBasedRangeInsideTheWord)
{
    const struct
    {
        // Columns in the code count from 1 and include the last; the decoded range counts from 0
        // and excludes its end, so 42.0815 gives 7 to 15, eight characters. 81.1 equals 81.1000,
        // first column 10 and last 0, and collapses to the single column 0 to 1.
        double code;
        int word;
        int first;
        int end;
    } cases[] = {
        {42.0815, 42, 7, 15}, {31.0723, 31, 6, 23}, {81.1, 81, 0, 1},
        {71.1011, 71, 9, 11}, {335.0823, 335, 7, 23}, {11.0101, 11, 0, 1},
    };
    for (const auto& c : cases) {
        int first = -1;
        int end = -1;
        EXPECT_EQ(DecodeLeicaWordCode(c.code, first, end), c.word) << c.code;
        EXPECT_EQ(first, c.first) << c.code;
        EXPECT_EQ(end, c.end) << c.code;
    }
}

// Expected values: tests/data/instruments/leica_units.py, the unit table read in exact fractions.
TEST(KxLeicaWords, UnitDigitsReadAsTheirTableSays)
{
    const struct
    {
        // Unit 4 reads 9030000 as 90 degrees 30 minutes, so 90.5 * 10 / 9 = 100.5556, while unit 3
        // takes 9000000 as 90 decimal degrees, giving 100. A dot converts like unit 0, dividing by
        // 1000.
        char16_t unit;
        double raw;
        double expected;
    } cases[] = {
        {u'0', 1234567, 1234.567},   {u'1', 1000000, 304.8006096},         {u'2', 10000000, 100.0},
        {u'3', 9000000, 100.0},      {u'4', 9030000, 100.55555555555556}, {u'5', 16000000, 100.0},
        {u'6', 1234567, 123.4567},   {u'7', -1000000, -30.48006096},      {u'8', 12345678, 123.45678},
        {u'9', 7874014, 100.0},      {u'.', 4, 0.004},
    };
    for (const auto& c : cases) {
        // The conversion works in place, so it gets a copy. The tolerance scales with the expected
        // value because the results run from 0.004 to above 1000.
        double value = c.raw;
        ConvertLeicaUnit(c.unit, value);
        EXPECT_NEAR(value, c.expected, 1e-12 * std::fabs(c.expected)) << char(c.unit);
    }
}

TEST(KxLeicaWords, WordValuesKeepPlainNumbersOfNamesInfosAndRemarksUnlessAsked)
{
    // The last information character is the unit: 6 turns 1234567 into 123.4567. Words 11 and 41
    // carry a dot there and keep 7 and 4 until convertAlways asks for the division by 1000.
    const QString gsi16 = u'*' + LeicaTestWord(11, "....", '+', QStringLiteral("7"), true) +
                          LeicaTestWord(81, "..16", '+', QStringLiteral("1234567"), true) +
                          LeicaTestWord(21, "...2", '+', QStringLiteral("10000000"), true) +
                          LeicaTestWord(22, "...3", '-', QStringLiteral("9000000"), true) +
                          LeicaTestWord(41, "....", '+', QStringLiteral("4"), true);
    const QString gsi8 = LeicaTestWord(41, "....", '+', QStringLiteral("4"), false) +
                         LeicaTestWord(87, "..10", '+', QStringLiteral("1500"), false);
    const struct
    {
        const QString* line;
        // Counts words by their place in the record, not by their index: ordinal 2 of the GSI-16
        // line is word 21. Ordinal 5 lies past the two GSI-8 words and gives 0.
        int ordinal;
        int convertAlways;
        double expected;
    } cases[] = {
        {&gsi16, 0, 0, 7.0},     {&gsi16, 0, 1, 0.007}, {&gsi16, 1, 0, 123.4567}, {&gsi16, 2, 0, 100.0},
        {&gsi16, 3, 0, -100.0},  {&gsi16, 4, 0, 4.0},   {&gsi16, 4, 1, 0.004},    {&gsi8, 0, 0, 4.0},
        {&gsi8, 0, 1, 0.004},    {&gsi8, 1, 0, 1.5},    {&gsi8, 5, 1, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GetLeicaWordValue(*c.line, c.ordinal, c.convertAlways), c.expected, 1e-12)
            << c.ordinal << " " << c.convertAlways << " " << c.line->toStdString();
}

TEST(KxLeicaWords, WordSearchTakesTheFirstWordWhoseConditionHolds)
{
    // GSI-8: word 41 with 4, then two words 42, a word 71.
    const LeicaTestRecord record(LeicaTestWord(41, "....", '+', QStringLiteral("4"), false) +
                                 LeicaTestWord(42, "....", '+', QStringLiteral("FIRST"), false) +
                                 LeicaTestWord(42, "....", '+', QStringLiteral("SECOND"), false) +
                                 LeicaTestWord(71, "....", '+', QStringLiteral("21KLAPPE"), false));
    const struct
    {
        double code;
        // An unquoted number compares by value, so 4 matches 00000004. The condition may name a
        // word behind the one searched for, as 71 does for 42, so it needs the whole record.
        const char* condition;
        int found;
        // An offset into the line, not the word: the first word 42 starts at 16 and its column 8
        // lies 7 further on, at 23.
        std::int64_t start;
        const char* text;
    } cases[] = {
        {42.0815, "", 1, 23, "000FIRST"},
        {42.0815, "[41.08-15] = 4", 1, 23, "000FIRST"},
        {42.0815, "[41.08-15] = 5", 0, 0, ""},
        {42.0815, "[71.08-09] = 21", 1, 23, "000FIRST"},
        {71.1015, "[71.08-09] = '21'", 1, 57, "KLAPPE"},
        // Words the record lacks, alone or beside a present one: absent words read as blanks.
        {42.0815, "[43.08-15] = 4", 0, 0, ""},
        {42.0815, "[43.08-15] = 4 | [41.08-15] = 4", 1, 23, "000FIRST"},
        // A reference without a word names no word of any record.
        {42.0815, "[08-15] = 4", 0, 0, ""},
        {43.0815, "", 0, 0, ""},
        {0.0, "", 0, 0, ""},
    };
    for (const auto& c : cases) {
        KxLeicaTerm term;
        const bool withTerm = *c.condition != 0;
        if (withTerm) {
            ASSERT_TRUE(term.SetTerm(QString::fromLatin1(c.condition))) << c.condition;
        }
        std::int64_t start = 0;
        std::int64_t end = 0;
        EXPECT_EQ(record.Find(c.code, withTerm ? &term : nullptr, start, end), c.found) << c.code << c.condition;
        if (c.found) {
            EXPECT_EQ(start, c.start) << c.code << c.condition;
            EXPECT_EQ(record.line.mid(start, end - start), QString::fromLatin1(c.text)) << c.code << c.condition;
        }
    }
}

TEST(KxLeicaWords, ConditionTextsAreTheColumnsOfTheirWordsOrBlanks)
{
    const LeicaTestRecord record(u'*' + LeicaTestWord(41, "....", '+', QStringLiteral("10"), true) +
                                 LeicaTestWord(42, "....", '+', QStringLiteral("ST1"), true));
    // Three parallel arrays, one request per index, last columns included. Word 42 starts at
    // offset 25, so its columns 22 to 30 begin at 46; the line ends after 48, which leaves three
    // characters to read and six to pad.
    const int firsts[] = {8, 22, 8, 22, 24};
    const int lasts[] = {15, 23, 9, 30, 25};
    const int words[] = {42, 41, 43, 42, 41};
    QStringList texts;
    ExtractLeicaConditionTexts(record.line, record.words.data(), 2, record.positions.data(), firsts, lasts, words, 5,
                               texts);
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[0], QStringLiteral("00000000"));
    EXPECT_EQ(texts[1], QStringLiteral("10"));
    EXPECT_EQ(texts[2], QStringLiteral("  ")) << "a word the record lacks";
    EXPECT_EQ(texts[3], QStringLiteral("T1       ")) << "padded past the line's end";
    // Column 25 of word 41 would already be the 4 of word 42; the blanks show that nothing of the
    // next word is read.
    EXPECT_EQ(texts[4], QStringLiteral("  ")) << "a first column beyond 23";
    const std::vector<std::uint32_t> none;
    KxLeicaTerm term;
    ASSERT_TRUE(term.SetTerm(QStringLiteral("[41.22-23] = 10")));
    EXPECT_EQ(CheckLeicaCondition(record.line, &term, record.words.data(), 2, record.positions.data()), 1);
    // Without a term the check answers 0, although a search without a term still finds words, so a
    // caller has to handle a missing condition before asking.
    EXPECT_EQ(CheckLeicaCondition(record.line, nullptr, record.words.data(), 2, record.positions.data()), 0);
    EXPECT_EQ(CheckLeicaCondition(record.line, &term, none.data(), 0, record.positions.data()), 0);
}

TEST(KxLeicaWords, SheetChecksRefuseRangesBeyondTheWordAndTextsThatAreNoTerm)
{
    // Chained arg calls fill the lowest marker left, so the text goes in first and must not
    // contain a percent marker of its own.
    const QString range = QStringLiteral("Ungültige Bereichsangabe '%1'.\n\nDer Bereich bezieht sich auf den Anfang des "
                                         "Wortes %2 (Position 1). Er liegt normalerweise zwischen 8 und %3, während "
                                         "das Vorzeichen auf Position 7 steht.");
    const QString term = QStringLiteral("Die Bedingung %1 wurde nicht erkannt.\n\nDie Angabe erfolgt z.B. in der Form "
                                        "[ID.08-15] = '10'");
    const struct
    {
        bool condition;
        const char* text;
        // Sets the last data column, 15 or 23: 42.08-17 is refused for GSI-8, while 42.08-24
        // passes for GSI-16, in step with the parser, which pulls a column beyond 23 back to 23.
        int gsi16;
        QString message;
    } cases[] = {
        {false, "", 0, QString()},
        {false, "42.08-15", 0, QString()},
        {false, "42.08-24", 1, QString()},
        {false, "42.08-17", 0, range.arg(QStringLiteral("42.08-17")).arg(42).arg(15)},
        {false, "42.00-15", 1, range.arg(QStringLiteral("42.00-15")).arg(42).arg(23)},
        {false, "42.08", 1, range.arg(QStringLiteral("42.08")).arg(42).arg(23)},
        {true, "", 1, QString()},
        {true, "[41.08-15] = 4", 0, QString()},
        {true, "[41.08-23] = 4 & [71.08-09] = 21", 1, QString()},
        {true, "41.08-15 = 4", 0, term.arg(QStringLiteral("41.08-15 = 4"))},
        {true, "[41.08-15] = 4]", 0, term.arg(QStringLiteral("[41.08-15] = 4]"))},
        {true, "[41.08-23] = 4", 0, range.arg(QStringLiteral("[41.08-23] = 4")).arg(41).arg(15)},
        {true, "[08-15] = 4", 1, range.arg(QStringLiteral("[08-15] = 4")).arg(0).arg(23)},
    };
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        const QString text = QString::fromLatin1(c.text);
        const int result = c.condition ? ValidateLeicaCondition(text, c.gsi16, feedback)
                                       : ValidateLeicaPosition(text, c.gsi16, feedback);
        EXPECT_EQ(result, c.message.isEmpty() ? 1 : 0) << c.text;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(feedback.Questions().isEmpty()) << c.text;
            continue;
        }
        // ASSERT rather than EXPECT, since front() on an empty list below would be undefined.
        ASSERT_EQ(feedback.Questions().size(), 1) << c.text;
        EXPECT_EQ(feedback.Messages().front(), c.message) << c.text;
        EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("Leica"));
        EXPECT_EQ(feedback.Questions().front().question.helpId, 5800u);
    }
}
