// What the user-format editors show on a sample line: column references, marker letters and marker
// lines, the proposed output templates and conditions; expected texts written out from the layout rules.

#include "stdfile/KxUniFormatSample.h"

#include <gtest/gtest.h>

namespace
{
// The place between the bars decides the quantity: 0 is the name, 1 to 3 are the coordinates, 4 is
// the first entry after them. An empty place keeps the count, so "1|2|3||4" gives field 4 to
// quantity 4 and leaves 3 unset.
KxUniFormatSample::Columns SampleGroup(const char* group)
{
    return KxUniFormatSample::ParseGroup(QString::fromLatin1(group));
}

TEST(KxUniFormatSampleTest, ColumnReferences)
{
    const struct
    {
        const char* text;
        bool valid;
        // The text counts columns from 1, start counts from 0: "3-8" gives start 2 and length 8 -
        // 3 + 1 = 6. An empty text is valid and means no column, with start -1.
        int start, length;
    } cases[] = {{"3-8", true, 2, 6}, {"3,8", true, 2, 6}, {"3.8", true, 2, 6},  {"3/8", true, 2, 6},
                 {"7", true, 6, 1},   {"", true, -1, 0},   {"5-3", false, 0, 0}, {"0", false, 0, 0}};
    for (const auto& c : cases) {
        int start = 0;
        int length = 0;
        EXPECT_EQ(KxUniFormatSample::ParseReference(QString::fromLatin1(c.text), &start, &length), c.valid) << c.text;
        // For a refused reference the test promises nothing about the two outputs.
        if (c.valid) {
            EXPECT_EQ(start, c.start) << c.text;
            EXPECT_EQ(length, c.length) << c.text;
        }
    }
    // "9-5" runs backwards and is refused, so the valid "12" behind it is not taken over either.
    const auto columns = SampleGroup("1-4|9-5|12");
    EXPECT_EQ(columns.starts[0], 0);
    EXPECT_EQ(columns.starts[1], -1) << "the first reference that does not parse ends the group";
    EXPECT_EQ(columns.starts[2], -1);
    // The arrays have a place for each quantity, however few references the text holds.
    EXPECT_EQ(int(columns.starts.size()), KxUniFormatSample::QuantityCount());
}

TEST(KxUniFormatSampleTest, MarkerLettersSkipTheNameLetter)
{
    // Letters start with A at quantity 4 and reach O at 18. P already marks the name, so 19 gets
    // Q, Z falls on 28 and the small letters follow from 29.
    const struct
    {
        int quantity;
        char16_t letter;
    } cases[] = {{0, u'P'},  {1, u'1'},  {3, u'3'},  {4, u'A'}, {18, u'O'},
                 {19, u'Q'}, {28, u'Z'}, {29, u'a'}, {30, u'b'}};
    for (const auto& c : cases)
        EXPECT_EQ(KxUniFormatSample::MarkerLetter(c.quantity), QChar(c.letter)) << c.quantity;
}

TEST(KxUniFormatSampleTest, FixedMarkerLine)
{
    // Fixed columns need neither sample nor separator. Columns 5, 11 and 17 belong to no quantity
    // and stay blank.
    EXPECT_EQ(KxUniFormatSample::MarkerLine(true, QString(), QString(), 0, SampleGroup("1-4|6-10|12-16||18-19")),
              QStringLiteral("PPPP 11111 22222 AA"));
    EXPECT_EQ(KxUniFormatSample::MarkerLine(true, QString(), QString(), 0, SampleGroup("1-6|3-4")),
              QStringLiteral("PP11PP"))
        << "a later quantity overwrites an earlier one";
}

TEST(KxUniFormatSampleTest, FreeMarkerLineNumbersFieldsAndMarksStarts)
{
    // The fields end at positions 1, 7, 14 and 19, counted from 0. An unmarked field has its
    // number there, a marked one its closing brace; P1 is too short for three characters, so {1}
    // runs over the separator.
    const QString sample = QStringLiteral("P1;100.5;200.25;BAUM");
    EXPECT_EQ(KxUniFormatSample::MarkerLine(false, sample, QStringLiteral(";"), 1, SampleGroup("1|2|3||4")),
              QStringLiteral("{1}  {2}    {3}  {4}"));
    EXPECT_EQ(KxUniFormatSample::MarkerLine(false, sample, QStringLiteral(";"), 1, SampleGroup("1|2-3")),
              QStringLiteral("{1}  {2-3     3    4"))
        << "a marker over two fields is cut where the next field is numbered";
    EXPECT_EQ(KxUniFormatSample::MarkerLine(false, sample, QStringLiteral(";"), 1, SampleGroup("")),
              QStringLiteral(" 1     2      3    4"));
}

TEST(KxUniFormatSampleTest, LineCodeMarkerLine)
{
    EXPECT_EQ(KxUniFormatSample::LineCodeMarkerLine(true, QString(), QString(), 0, QStringLiteral("4-6")),
              QStringLiteral("   LLL"));
    // A reversed range gives an empty line, not a line of blanks.
    EXPECT_EQ(KxUniFormatSample::LineCodeMarkerLine(true, QString(), QString(), 0, QStringLiteral("6-4")), QString());
    EXPECT_EQ(KxUniFormatSample::LineCodeMarkerLine(false, QStringLiteral("P1;100.5;BAUM"), QStringLiteral(";"), 1,
                                                    QStringLiteral("3")),
              QStringLiteral(" 1     2  {L}"));
}

TEST(KxUniFormatSampleTest, FixedTemplateIsOneLongerThanTheLastColumn)
{
    // The last column is 22 and the proposal has 23 characters. Digits and the minus sign become
    // #, the text of quantity 4 becomes >, and blanks outside the columns are copied.
    const QString sample = QStringLiteral("  101 1234.5 -678.9 BA");
    const auto columns = SampleGroup("1-5|7-12|14-19||21-22");
    EXPECT_EQ(KxUniFormatSample::ProposeTemplate(true, sample, QString(), 0, columns, false),
              QStringLiteral("##### ####.# ####.# >> "));
    EXPECT_EQ(KxUniFormatSample::ProposeTemplate(true, sample, QString(), 0, columns, true),
              QStringLiteral("  ### ####.# ####.# >> "))
        << "geographic formats keep the blanks of names and coordinates";
    // The longer sample supplies position 23 itself, so its tail XYZ is copied and no blank is
    // added.
    EXPECT_EQ(KxUniFormatSample::ProposeTemplate(true, sample + QStringLiteral("XYZ"), QString(), 0, columns, false),
              QStringLiteral("##### ####.# ####.# >>XYZ"));
}

TEST(KxUniFormatSampleTest, FreeTemplateReplacesTheFieldsOfQuantities)
{
    // The picture takes the width of the field with its sign: -200.25 has seven characters and
    // gives ####.##. BAUM has no digits to picture and becomes {A}; X belongs to no quantity and
    // is copied.
    const QString sample = QStringLiteral("P1;100.5;-200.25;BAUM;X");
    EXPECT_EQ(KxUniFormatSample::ProposeTemplate(false, sample, QStringLiteral(";"), 1, SampleGroup("1|2|3||4"), false),
              QStringLiteral("{P};{1###.#};{2####.##};{A};X"));
    // Two blanks in a row count as one separator here: 7 is field 1 and 1.5 is field 2.
    EXPECT_EQ(KxUniFormatSample::ProposeTemplate(false, QStringLiteral("7  1.5  2.5"), QStringLiteral(" "), 0,
                                                 SampleGroup("|1-2"), false),
              QStringLiteral("{1#  #.#}  2.5"))
        << "a quantity over two fields takes the separators between them";
}

TEST(KxUniFormatSampleTest, ConditionProposal)
{
    // Fixed columns are written as [from-to], free fields as {number}. The name adds no term, so a
    // group with nothing but a name proposes an empty condition.
    EXPECT_EQ(KxUniFormatSample::ProposeCondition(true, SampleGroup("|12-20|22-30"), 1),
              QStringLiteral("[12-20] # 0  &  [22-30] # 0"));
    EXPECT_EQ(KxUniFormatSample::ProposeCondition(true, SampleGroup("|12-20|22-30|32-36"), 1),
              QStringLiteral("[12-20] # 0  &  [22-30] # 0"))
        << "the height counts in mode 3D only";
    EXPECT_EQ(KxUniFormatSample::ProposeCondition(false, SampleGroup("1|2|3|4"), 0),
              QStringLiteral("{2} # 0  &  {3} # 0  &  {4} # 0"));
    EXPECT_EQ(KxUniFormatSample::ProposeCondition(false, SampleGroup("1"), 0), QString());
}

TEST(KxUniFormatSampleTest, GuessedSeparator)
{
    // The order of preference decides, not the position: the semicolon wins over an earlier comma
    // and the tab over an earlier bar. Blanks alone give no guess.
    EXPECT_EQ(KxUniFormatSample::GuessSeparator(QStringLiteral("1,2;3")), QStringLiteral(";"));
    EXPECT_EQ(KxUniFormatSample::GuessSeparator(QStringLiteral("1|2\t3")), QStringLiteral("\t"));
    EXPECT_EQ(KxUniFormatSample::GuessSeparator(QStringLiteral("1 2 3")), QString());
}
} // namespace
