// Tests of the editor's text buffer: lines and their line ends, the positional queries, the copies of
// lines and column blocks, and the document file: reading in the six encodings in one or two steps,
// writing back byte for byte, the questions before a save, the save that never damages the old file,
// the backup copy, the change of encoding and the test for outside changes.
//
// The files in data/editbase/ are written by data/editbase/make_fixtures.py with python3's codecs
// (cp1252, utf-8, utf-16-le/-be, cp437); the expected texts below are the texts that script encodes.
// data/editbase/edit_model.json holds sequences of edits with the states a python3 model of the line rules
// gives (make_edit_model.py).

#include "editor/KxEditBase.h"
#include "KxTestEnv.h"
#include "editor/KxEditColorMethod.h"
#include "editor/KxEditUndo.h"
#include "framework/KxEditParams.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <sys/file.h>
#include <vector>

namespace
{
// A file that cannot be opened gives the same empty array as a file of no bytes. A test that must
// know whether the file is there at all therefore asks QFile::exists, QFileInfo::exists or
// EbFilesIn besides.
QByteArray EbReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate drops what an earlier case left in the same file. The QFile goes out of scope at the
// end of the function, which flushes and closes it, so the bytes are on disk before the caller
// lets the buffer read them. The function has to return void because ASSERT_TRUE leaves it with a
// plain return.
void EbWriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString EbFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("editbase/") + QLatin1String(name));
}

/// The buffer holding text, with line-end type eol.
void EbLoad(KxEditBase& buffer, std::u16string_view text, char16_t eol = 13)
{
    // The line-end type is set before the text goes in, because the lines are counted by that
    // type. AddText appends, so a second EbLoad into the same buffer adds to its text: the backup
    // test loads "neu" onto the "alt" it has read and then finds both lines in the file.
    buffer.SetEOLType(eol);
    if (text.empty()) return;
    ASSERT_EQ(buffer.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1), 1);
}

/// A text of `length` characters drawn from the letters.
std::u16string EbRandomText(std::mt19937& random, std::u16string_view letters, int length)
{
    // Letters are drawn by the remainder, so a letter listed twice comes about twice as often:
    // "aab\r\n" gives an a in two of five draws. The raw numbers of mt19937 are fixed by the C++
    // standard, so a seed gives the same text with any standard library.
    std::u16string text;
    for (int i = 0; i < length; ++i)
        text += letters[random() % letters.size()];
    return text;
}

// The string is sized by CharsInDoc and filled by GetText from index 0. Should the counted size
// exceed the characters held, NULs stay at the end and the comparison in the caller fails.
std::u16string EbAllText(KxEditBase& buffer)
{
    std::u16string text(static_cast<size_t>(buffer.CharsInDoc()), u'\0');
    buffer.GetText(0, text.data(), buffer.CharsInDoc());
    return text;
}

// The target has just the length of the line without its line end, so there is no room for a
// line-end marker or for filling blanks: what comes back is the plain text of the line.
std::u16string EbLineText(KxEditBase& buffer, std::int64_t line)
{
    std::u16string text(static_cast<size_t>(buffer.LineLength(line, 0)), u'\0');
    buffer.TextOfLine(line, text.data(), static_cast<std::int64_t>(text.size()), 0, -1, 0, 0);
    return text;
}

// Hidden files are listed too, so a temporary file that a broken-off save leaves behind shows up
// even when its name begins with a dot.
QStringList EbFilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

/// A temporary folder and a buffer that asks through a recording feedback.
class EditBaseFileTest : public ::testing::Test
{
protected:
    // With the feedback set, questions of the buffer are answered from the script given by
    // AnswerNext and recorded, so a test can check both the answer's effect and how many questions
    // came.
    void SetUp() override { buffer.SetFeedback(&feedback); }

    QString Path(const QString& name) const { return temp.path() + QLatin1Char('/') + name; }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // buffer goes before the feedback it points to, and the folder is removed after both.
    QTemporaryDir temp;
    KxRecordingFeedback feedback;
    KxEditBase buffer;
};
} // namespace

// ---- Lines -------------------------------------------------------------------------------------

struct LineCase
{
    // A plain pointer, so the text ends at its first NUL; a text holding a NUL cannot be put into
    // this table.
    const char16_t* text;
    char16_t eol;
    std::vector<std::array<std::int64_t, 3>> lines; // start, length, line-end length
};

// With type 13 a line ends at a CR, and up to two LFs right behind it belong to the same line end:
// "a\r\n\nb" has a line end of three characters. An LF without a CR before it is text then, as in
// "b\nc". With type 10 the LF alone ends the line and a CR before it is text, so "a\r\nb" has a
// first line of two characters. Any other character can serve as type, as the semicolon shows.
TEST(EditBaseLines, LineEndsByTheRulesOfTheLineEndType)
{
    const LineCase cases[] = {
        {u"", 13, {{0, 0, 0}}},
        {u"a\r\n\nb", 13, {{0, 1, 3}, {4, 1, 0}}},
        {u"a\rb\nc", 13, {{0, 1, 1}, {2, 3, 0}}},
        {u"ab\r\n", 13, {{0, 2, 2}, {4, 0, 0}}},
        {u"x\n\r\ny", 10, {{0, 1, 1}, {2, 1, 1}, {4, 1, 0}}},
        {u"a\r\nb", 10, {{0, 2, 1}, {3, 1, 0}}},
        {u"1;2;", u';', {{0, 1, 1}, {2, 1, 1}, {4, 0, 0}}},
    };
    for (const LineCase& c : cases) {
        KxEditBase buffer;
        EbLoad(buffer, c.text, c.eol);
        const std::u16string text(c.text);
        SCOPED_TRACE(QString::fromStdU16String(text).toStdString());
        ASSERT_EQ(buffer.LinesInDoc(), static_cast<std::int64_t>(c.lines.size()) - 1);
        EXPECT_EQ(buffer.CharsInDoc(), static_cast<std::int64_t>(text.size()));
        for (size_t line = 0; line < c.lines.size(); ++line) {
            const auto [start, length, eolLength] = c.lines[line];
            const auto n = static_cast<std::int64_t>(line);
            EXPECT_EQ(buffer.LineStart(n), start) << "line " << line;
            EXPECT_EQ(buffer.LineLength(n, 0), length) << "line " << line;
            EXPECT_EQ(buffer.LineLength(n, 1), length + eolLength) << "line " << line;
            for (std::int64_t i = start; i < start + length + eolLength; ++i) {
                std::int64_t column = -1;
                EXPECT_EQ(buffer.LineFromIndex(i, &column), n) << "index " << i;
                EXPECT_EQ(column, i - start);
            }
        }
    }
}

// 3000 lines with line ends of two and, at numbers divisible by 7, three characters, so that line
// starts cannot be worked out from a fixed line-end length.
TEST(EditBaseLines, IndexBeyondTheEndBelongsToTheLastLineAndLookupsInAnyOrderAgree)
{
    KxEditBase buffer;
    std::u16string text;
    for (int i = 0; i < 3000; ++i)
        text += u"Zeile " + QString::number(i).toStdU16String() + (i % 7 == 0 ? u"\r\n\n" : u"\r\n");
    EbLoad(buffer, text);
    ASSERT_EQ(buffer.LinesInDoc(), 3000);
    std::int64_t column = 0;
    EXPECT_EQ(buffer.LineFromIndex(buffer.CharsInDoc() + 100, &column), 3000);
    EXPECT_EQ(column, 100);
    // Line 7 is "Zeile 7" followed by CR LF LF: index 7 + 1 lies inside the line end.
    const std::int64_t start7 = buffer.LineStart(7);
    EXPECT_EQ(buffer.LineFromIndex(start7 + 8, &column), 7);
    EXPECT_EQ(column, 8);
    // The order jumps from end to start, to the middle and between neighbours in both directions,
    // so an answer that leans on the line looked up before would show as a wrong one.
    const std::int64_t order[] = {2999, 0, 1500, 1499, 2, 2998, 7, 8};
    for (std::int64_t line : order) {
        const std::u16string expected = u"Zeile " + QString::number(line).toStdU16String();
        EXPECT_EQ(EbLineText(buffer, line), expected);
        EXPECT_EQ(buffer.LineFromIndex(buffer.LineStart(line)), line);
    }
}

/// Every line start and the line of every character as a scan of the whole text for CR LF gives them.
void EbExpectLinesOfText(KxEditBase& buffer)
{
    // The expected starts come from the text alone, without asking the buffer for a line. The scan
    // knows CR LF as the line end and nothing else, so the helper fits texts in which no lone CR
    // and no extra LF occurs.
    const std::u16string text = EbAllText(buffer);
    std::vector<std::int64_t> starts{0};
    for (size_t at = text.find(u"\r\n"); at != std::u16string::npos; at = text.find(u"\r\n", at + 2))
        starts.push_back(static_cast<std::int64_t>(at) + 2);
    ASSERT_EQ(buffer.LinesInDoc(), static_cast<std::int64_t>(starts.size()) - 1);
    for (size_t line = 0; line < starts.size(); ++line)
        ASSERT_EQ(buffer.LineStart(static_cast<std::int64_t>(line)), starts[line]) << "line " << line;
    // The expected line moves along with the index, one pass for the whole text. The loop steps on
    // once the next start is reached, so both characters of a CR LF still count to the line
    // before.
    size_t line = 0;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(text.size()); ++i) {
        while (line + 1 < starts.size() && starts[line + 1] <= i)
            ++line;
        std::int64_t column = -1;
        ASSERT_EQ(buffer.LineFromIndex(i, &column), static_cast<std::int64_t>(line)) << "index " << i;
        ASSERT_EQ(column, i - starts[line]) << "index " << i;
    }
}

TEST(EditBaseLines, LookupsFollowEditsThatKeepTheNumbersOfCharactersAndLines)
{
    // Lookups in a long text go through a table of the line starts; an edit that keeps the sizes (a line end moved
    // by one character, lines sorted, their sort undone and redone) must still find every line where it is now.
    KxEditBase buffer;
    // 7919 and 3000 have no common divisor, so i * 7919 % 3000 takes each number from 0 to 2999
    // once, in scattered order. Neighbouring lines differ in length that way, and a line start
    // taken from the wrong line is noticed.
    std::u16string text;
    for (int i = 0; i < 3000; ++i)
        text += u"Zeile " + QString::number(i * 7919 % 3000).toStdU16String() + u"\r\n";
    EbLoad(buffer, text);
    EbExpectLinesOfText(buffer);
    // "... 1234\r\nZeile" becomes "... 123\r\n4Zeile": the line end moves one character to the front.
    const std::int64_t chars = buffer.CharsInDoc();
    const std::int64_t length = buffer.LineLength(1000, 0);
    const std::u16string moved = u"\r\n" + EbLineText(buffer, 1000).substr(size_t(length) - 1);
    ASSERT_EQ(buffer.SelReplace(1000, length - 1, 1001, 0, moved.data(), 3, 1), 1);
    ASSERT_EQ(buffer.CharsInDoc(), chars);
    EbExpectLinesOfText(buffer);
    std::vector<std::int64_t> order(200);
    for (size_t j = 0; j < order.size(); ++j)
        order[j] = static_cast<std::int64_t>((j * 37) % order.size());
    ASSERT_EQ(buffer.SortLines(500, order, static_cast<std::int64_t>(order.size()), 1, 1, nullptr, 0.0, 100.0), 1);
    EbExpectLinesOfText(buffer);
    std::int64_t column = 0;
    // UndoEdit and RedoEdit answer a line number, or -1 when there is nothing to take back or do
    // again; hence the comparison with 0 and not with 1.
    ASSERT_GE(buffer.UndoEdit(&column), 0);
    EbExpectLinesOfText(buffer);
    ASSERT_GE(buffer.RedoEdit(&column), 0);
    EbExpectLinesOfText(buffer);
}

TEST(EditBaseLines, ALineLookedUpBeforeASortIsFoundWhereTheSortPutIt)
{
    // The buffer remembers the last line start it looked up; lines moved by a sort, its undo and its redo keep the
    // numbers of lines and characters, so that start must be looked up anew after each of them.
    KxEditBase buffer;
    EbLoad(buffer, u"bb\r\na\r\nccc\r\n");
    ASSERT_EQ(buffer.LineStart(1), 4);
    const std::vector<std::int64_t> order{1, 0};
    ASSERT_EQ(buffer.SortLines(0, order, 2, 1, 1, nullptr, 0.0, 100.0), 1);
    EXPECT_EQ(buffer.LineStart(1), 3);
    EbExpectLinesOfText(buffer);
    std::int64_t column = 0;
    ASSERT_EQ(buffer.LineStart(1), 3);
    ASSERT_GE(buffer.UndoEdit(&column), 0);
    EXPECT_EQ(buffer.LineStart(1), 4);
    ASSERT_GE(buffer.RedoEdit(&column), 0);
    EXPECT_EQ(buffer.LineStart(1), 3);
}

TEST(EditBaseLines, EmptyBufferHoldsOneEmptyLine)
{
    KxEditBase buffer;
    EXPECT_EQ(buffer.CharsInDoc(), 0);
    EXPECT_EQ(buffer.LinesInDoc(), 0);
    EXPECT_EQ(buffer.LineLength(0, 1), 0);
    EXPECT_EQ(buffer.LineStart(0), 0);
    EXPECT_EQ(buffer.GetChar(0, 0), -2);
    EXPECT_EQ(buffer.ElementCount(), 1);
}

// GetChar gives the character's code in the document's encoding and not the UTF-16 unit held: the
// euro sign answers 0x80 in ANSI. Negative values stand apart from codes: -1 for a line end of
// several characters, -2 for the end of the text.
TEST(EditBaseLines, GetCharAnswersInTheDocumentsEncoding)
{
    KxEditBase crlf;
    EbLoad(crlf, u"ä€\r\nx");
    EXPECT_EQ(crlf.GetChar(0, 0), 0xE4);
    EXPECT_EQ(crlf.GetChar(0, 1), 0x80); // the euro sign in Windows-1252
    EXPECT_EQ(crlf.GetChar(0, 2), -1);   // a line end of two characters
    EXPECT_EQ(crlf.GetChar(1, 1), -2);   // end of the last line
    crlf.SetEncoding(4, 0);
    EXPECT_EQ(crlf.GetChar(0, 0), 0x84); // ä in code page 437
    // In UTF-8 the answer is the code point, 0xE4 for the a umlaut, not one of the two bytes that
    // the file would hold for it.
    crlf.SetEncoding(1, 0);
    EXPECT_EQ(crlf.GetChar(0, 0), 0xE4);

    KxEditBase lf;
    EbLoad(lf, u"ab\ncd", 10);
    lf.SetEncoding(1, 0);
    // A line end of one character is answered as that character, 10 here, while CR LF before gave
    // -1. A caller that looks for line ends has to expect both.
    EXPECT_EQ(lf.GetChar(0, 2), 10);
    EXPECT_EQ(lf.GetChar(5, 0), 'a'); // a line beyond the last is taken as line 0
}

// The reduced length drops trailing blanks but no tabs: "ab\t" stays 3 and "\t " becomes 1. The
// indent counts leading blanks and tabs together, 3 for " \t x", and is 0 for a line that holds
// nothing else, so a line of white space has no indent.
TEST(EditBaseLines, ReducedLengthIndentAndAdjustedColumn)
{
    KxEditBase buffer;
    EbLoad(buffer, u"ab  \r\n   \r\nab\t\r\n \t x\r\n\t \r\n");
    const std::int64_t reduced[] = {2, 0, 3, 4, 1, 0};
    const std::int64_t indent[] = {0, 0, 0, 3, 0, 0};
    for (std::int64_t line = 0; line <= 5; ++line) {
        EXPECT_EQ(buffer.ReducedLineLength(line), reduced[line]) << "line " << line;
        EXPECT_EQ(buffer.IndentOfLine(line), indent[line]) << "line " << line;
    }
    std::int64_t column = 5;
    EXPECT_EQ(buffer.AdjustCol(0, &column), 1);
    EXPECT_EQ(column, 6);
    column = 4;
    EXPECT_EQ(buffer.AdjustCol(0, &column), 0);
    EXPECT_EQ(column, 4);
}

// The three tests look at the last line alone. An end-of-file character by itself is found by test
// 1 and counts neither as open text nor as printable; blanks and tabs make test 2 answer 1 but not
// test 3; an empty last line after a line end answers 0 to all three.
TEST(EditBaseLines, LastLineTestsAndTabFormat)
{
    struct Case
    {
        const char16_t* text;
        int eofChar, notEof, printable, tabs;
    };
    const Case cases[] = {
        {u"a\r\n\x1a", 1, 0, 0, 0}, {u"a\r\nb", 0, 1, 1, 0}, {u"a\r\n \t", 0, 1, 0, 1},
        {u"a\tb\r\n", 0, 0, 0, 1},  {u"a\tb", 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        KxEditBase buffer;
        EbLoad(buffer, c.text);
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(buffer.TestLastLine(1), c.eofChar);
        EXPECT_EQ(buffer.TestLastLine(2), c.notEof);
        EXPECT_EQ(buffer.TestLastLine(3), c.printable);
        // A tab is not enough: "a\tb" with a line end counts as tab formatted, and the same
        // characters as a single line without one do not.
        EXPECT_EQ(buffer.IsTabFormatted(), c.tabs);
    }
}

// ---- Copies of lines and blocks ----------------------------------------------------------------

TEST(EditBaseText, TextOfLineInItsModes)
{
    // The three lines end in different ways, CR LF, a lone CR and nothing, because the display
    // form marks each of them differently. The calls share one array of 8 characters, longer than
    // the lines, so that the filling behind the text can be checked too.
    KxEditBase buffer;
    EbLoad(buffer, u"abc\r\nxy\rlast");
    char16_t out[8];
    // Display form without shown line ends: a blank after the text, blank-filled.
    EXPECT_EQ(buffer.TextOfLine(0, out, 8, 0, 0, 0, 0), 4);
    EXPECT_EQ(std::u16string(out, 8), u"abc     ");
    buffer.SetEOLDisplay(u' ', 1); // shown: a blank choice becomes the pilcrow
    // The copy starts at column 1 and is asked for in upper case: "bc" becomes "BC", the marker
    // follows as third character, and the answer 3 counts the marker but not the blanks filled in
    // behind it.
    EXPECT_EQ(buffer.TextOfLine(0, out, 8, 1, 0, 1, 0), 3);
    EXPECT_EQ(std::u16string(out, 8), u"BC\u00B6     ");
    // A lone CR does not match the CR LF type: character 3 marks it.
    EXPECT_EQ(buffer.TextOfLine(1, out, 8, 0, 0, 0, 0), 3);
    EXPECT_EQ(out[2], 3);
    // The last line has no marker.
    EXPECT_EQ(buffer.TextOfLine(2, out, 8, 0, 0, 0, 0), 4);
    EXPECT_EQ(std::u16string(out, 8), u"last    ");
    // With its own line end, nothing filled behind it.
    std::fill(out, out + 8, u'#');
    // Here the answer 5 is made of three letters and the two characters of CR LF. The marks left
    // behind it show that this mode writes no filling blanks, so a caller can join lines from one
    // array.
    EXPECT_EQ(buffer.TextOfLine(0, out, 8, 0, 1, 0, 0), 5);
    EXPECT_EQ(std::u16string(out, 8), u"abc\r\n###");
    // Blanks only, and a line beyond the last.
    EXPECT_EQ(buffer.TextOfLine(0, out, 8, 0, -1, 0, 2), 0);
    EXPECT_EQ(std::u16string(out, 8), u"        ");
    std::fill(out, out + 8, u'#');
    // For a line beyond the last nothing is written at all, in contrast to the call before, which
    // also answers 0 but has blanked the array. The answer 0 alone does not tell what the array
    // holds.
    EXPECT_EQ(buffer.TextOfLine(9, out, 8, 0, 1, 0, 0), 0);
    EXPECT_EQ(out[0], u'#');
}

// SetText writes over characters without looking at what they are: the four letters from index 2
// cover c, CR, LF and d. The line index is not touched, so after overwriting a line end the caller
// must have the lines counted again before trusting them.
TEST(EditBaseText, SetTextOverwritesInPlaceAndKeepsLines)
{
    KxEditBase buffer;
    EbLoad(buffer, u"abc\r\ndef");
    EXPECT_EQ(buffer.SetText(2, u"XYZW", 4), 4);
    EXPECT_EQ(EbAllText(buffer), u"abXYZWef");
    EXPECT_EQ(buffer.LinesInDoc(), 1); // the line count stays until a recount
    // A null text stands for blanks. Five are asked for at index 7 of 8 characters, so one is
    // written and 1 is answered: the text is not lengthened.
    EXPECT_EQ(buffer.SetText(7, nullptr, 5), 1);
    EXPECT_EQ(EbAllText(buffer), u"abXYZWe ");
}

// The stops are widths used one after the other, not columns. With {4, 6} the first tab leads to 4
// and the second to 4 + 6 = 10. With {8} a tab standing exactly on a stop goes on to the next:
// after "abcdefgh" it leads from 8 to 16, after "abcdefg" from 7 to 8.
TEST(EditBaseText, TabbedPositions)
{
    KxEditBase buffer;
    EbLoad(buffer, u"\tx\r\nabcdefgh\tx\r\nabcdefg\tx\r\n\t\tx");
    const int stops8[] = {8};
    EXPECT_EQ(buffer.GetTabbedPos(0, 1, stops8, 1), 8);
    EXPECT_EQ(buffer.GetTabbedPos(1, 9, stops8, 1), 16);
    EXPECT_EQ(buffer.GetTabbedPos(2, 8, stops8, 1), 8);
    const int stops[] = {4, 6};
    EXPECT_EQ(buffer.GetTabbedPos(3, 1, stops, 2), 4);
    EXPECT_EQ(buffer.GetTabbedPos(3, 2, stops, 2), 10);
    EXPECT_EQ(buffer.GetTabbedPos(3, 99, stops, 2), 11); // beyond the end: the column reached
}

// The size is asked for first with a null target. It is 25 characters of header, which carry the
// numbers of rows and columns, and for each of the 3 rows 4 characters and CR LF: 18 + 25 = 43.
TEST(EditBaseText, ColumnBlockWithHeaderAndLocaleNumbers)
{
    KxEditBase buffer;
    EbLoad(buffer, u"ab1.5\ta.b\r\nxy\r\nlonger line");
    EXPECT_EQ(buffer.GetColumnText(0, 2, 3, 4, nullptr, 0, nullptr, 0), 3 * 6 + 25);
    // Rows are as wide as the block whatever the lines hold: "xy" ends before column 2 and gives
    // four blanks, "longer line" gives the four characters from column 2, "nger".
    std::u16string block(3 * 6 + 25, u'?');
    buffer.GetColumnText(0, 2, 3, 4, block.data(), 0, nullptr, 0);
    EXPECT_EQ(block, u"!#!COL!#!       3x    4\r\n1.5\t\r\n    \r\nnger\r\n");
    // Without header and with NUL as filling: the two characters missing behind "xy" become NULs,
    // so a later insertion can tell columns that were not there from blanks. The expected string
    // needs its length given, as the NULs would end it otherwise.
    buffer.GetColumnText(1, 0, 1, 4, block.data(), 1, nullptr, 1);
    EXPECT_EQ(block.substr(0, 6), std::u16string(u"xy\0\0\r\n", 6));

    // A default-built QLocale is the default in force, so previous keeps it. It is set back right
    // after the call, before the check, so the German locale does not reach other tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::u16string plain(8 + 2, u'?');
    // In "1.5" the point stands between digits and is turned into the locale's comma; in "a.b" it
    // stays. The width of the row does not change by this: seven characters and one blank make up
    // the 8 columns.
    buffer.GetColumnText(0, 2, 1, 8, plain.data(), 0, nullptr, 1);
    QLocale::setDefault(previous);
    EXPECT_EQ(plain, u"1,5\ta.b \r\n");
}

// For sorting, the umlaut is written out as UE and the sharp s as SZ in capitals, so five
// characters become seven; the other letters keep their case.
TEST(EditBaseText, LexSortAndHashesAndLineComparison)
{
    const std::u16string word = u"Müßig";
    EXPECT_EQ(KxEditBase::PrepareLexSort(word.data(), 5), QStringLiteral("MUESZig"));

    KxEditBase buffer;
    EbLoad(buffer, u"A b\r\na b\r\nA\tb\r\nab\r\n");
    const std::vector<std::uint64_t> folded = buffer.GetHashTable(0);
    ASSERT_EQ(folded.size(), 5u);
    EXPECT_EQ(folded[0], folded[1]);
    EXPECT_EQ(folded[0], folded[2]);
    EXPECT_EQ(folded[0], folded[3]); // blanks and tabs do not count
    // The hash is built character by character as hash * 131 + code over the folded letters, 'A' *
    // 131 + 'B' for "A b". The empty last line has nothing to add and gives 0. The number of
    // entries is the count of lines, LinesInDoc + 1.
    EXPECT_EQ(folded[0], std::uint64_t('A') * 131 + 'B');
    EXPECT_EQ(folded[4], 0u);
    const std::vector<std::uint64_t> exact = buffer.GetHashTable(1);
    EXPECT_NE(exact[0], exact[1]);

    KxEditBase other;
    EbLoad(other, u"a  B\r\nA b");
    // The last two arguments switch on blanks and case. "A b" and "a  B" are equal with both off
    // and differ once case counts; "ab" and "a  B" differ once blanks count, though case does not.
    EXPECT_EQ(buffer.IsEqualLine(0, other, 0, 0, 0), 1);
    EXPECT_EQ(buffer.IsEqualLine(0, other, 0, 0, 1), 0);
    EXPECT_EQ(buffer.IsEqualLine(0, other, 1, 1, 1), 1);
    EXPECT_EQ(buffer.IsEqualLine(3, other, 0, 1, 0), 0);
    EXPECT_EQ(buffer.HasEqualText(other), 0);
    KxEditBase same;
    EbLoad(same, u"A b\r\na b\r\nA\tb\r\nab\r\n");
    EXPECT_EQ(buffer.HasEqualText(same), 1);
}

// Of the eight characters five fit, which happens to end behind the CR LF. Shortened text is still
// added and answered with 1; the next call finds the buffer full, adds nothing and answers 0. A
// caller learns of a cut from the message and not from the answer.
TEST(EditBaseText, AddTextBeyondTheLimitIsCutWithAMessage)
{
    KxRecordingFeedback feedback;
    KxEditBase buffer;
    buffer.SetFeedback(&feedback);
    buffer.SetMaxChars(5);
    EXPECT_EQ(buffer.AddText(u"abc\r\ndef", 8, 1), 1);
    EXPECT_EQ(EbAllText(buffer), u"abc\r\n");
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().value(0),
              QStringLiteral("Mehr als 5 Zeichen. Überzählige Zeichen abgeschnitten bzw. neue Zeichen ignoriert"));
    EXPECT_EQ(buffer.AddText(u"x", 1, 1), 0);
}

// ---- Reading and writing -----------------------------------------------------------------------

struct RoundTrip
{
    // A null text stands for a file whose characters are too many to write here; for it the
    // encoding, the line ends and the bytes written back are checked and the text itself is not.
    const char* file;
    int encoding;
    char16_t eolType;
    std::int64_t lines;
    const char16_t* text;
};

TEST_F(EditBaseFileTest, FilesInEveryEncodingReadAndWriteBackByteForByte)
{
    const RoundTrip cases[] = {
        {"ansi_crlf.txt", 0, 13, 3, u"Punkt äöü ÄÖÜ ß é 12,345 €\r\nZeile 2\r\n\r\nEnde"},
        {"utf8_bom_lf.txt", 1, 10, 2, u"Ωmega π\nPunkt äöü ÄÖÜ ß é 12,345\nletzte"},
        {"utf8_plain_crlf.txt", 1, 13, 2, u"Höhe 12.5\r\nΔh 0.003\r\n"},
        {"utf16le_bom.txt", 2, 13, 2, u"Gerät \U0001F600 x\r\nPunkt äöü ÄÖÜ ß é 12,345\r\n"},
        {"utf16be_bom.txt", 3, 13, 2, u"Gerät \U0001F600 x\r\nPunkt äöü ÄÖÜ ß é 12,345\r\n"},
        {"dos437_cr.txt", 4, 13, 2, u"╔══╗ Höhe\r║ ä ║\r╚══╝ µ"},
        {"nul_ff.txt", 0, 13, 2, std::u16string_view(u"vor\0NUL\r\n\fSeite 2\r\n", 19).data()},
        {"block_boundary_utf8.txt", 1, 10, 3, nullptr},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.file);
        const QString source = EbFixture(c.file);
        // The encoding is told to the buffer before the file is read, while the line-end type is
        // found in the file. The same buffer serves the cases one after the other, so reading also
        // has to drop the former text and the former type.
        buffer.SetEncoding(c.encoding, 0);
        ASSERT_EQ(buffer.ReadFile(source, 0, 0, 100), 0);
        EXPECT_EQ(buffer.GetEncoding(), c.encoding);
        EXPECT_EQ(buffer.GetEOLType(), c.eolType);
        EXPECT_EQ(buffer.LinesInDoc(), c.lines);
        EXPECT_EQ(buffer.GetDocName(), source);
        if (c.text) {
            // The text of nul_ff.txt holds a NUL after three characters, where a string built from
            // the bare pointer would stop. Its 19 characters are 3 + 1 + 3, CR LF, a form feed, 7
            // and CR LF.
            const std::u16string expected =
                std::string_view(c.file) == "nul_ff.txt" ? std::u16string(c.text, 19) : std::u16string(c.text);
            EXPECT_EQ(EbAllText(buffer), expected);
        }
        const QString target = Path(QLatin1String(c.file));
        ASSERT_EQ(buffer.WriteFile(target, -1), 1);
        // Byte for byte includes the byte-order mark: a file read with one gets it back and a
        // UTF-8 file read without one stays without. The buffer therefore has to remember what it
        // found when reading.
        EXPECT_EQ(EbReadBytes(target), EbReadBytes(source));
    }
    // Several of these texts do not end in a line end, yet no question about it came: the question
    // belongs to modified texts, and a text just read is not modified.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(EditBaseFileTest, LineAcrossTheFirstBlockIsReadInTwoSteps)
{
    buffer.SetEncoding(1, 0);
    const QString source = EbFixture("block_boundary_utf8.txt");
    ASSERT_EQ(buffer.ReadFile(source, 1, 0, 100), 1);
    EXPECT_EQ(buffer.CharsInDoc(), 64000);
    EXPECT_EQ(buffer.ElementCount(), 1);
    EXPECT_EQ(buffer.LinesInDoc(), 1);
    ASSERT_EQ(buffer.ReadFile(source, 2, 0, 100), 0);
    EXPECT_EQ(buffer.ElementCount(), 2);
    EXPECT_EQ(buffer.ElementChars(0), 64000);
    EXPECT_EQ(buffer.LinesInDoc(), 3);
    EXPECT_EQ(buffer.LineLength(1, 0), 64010);
    EXPECT_EQ(buffer.GetChar(1, 63990), 0xE4); // every tenth letter of the long line is "ä"
    EXPECT_EQ(EbLineText(buffer, 2), u"schluss");
    const QString target = Path(QStringLiteral("copy.txt"));
    ASSERT_EQ(buffer.WriteFile(target, -1), 1);
    EXPECT_EQ(EbReadBytes(target), EbReadBytes(source));
}

TEST_F(EditBaseFileTest, Utf8ReadInChunksLosesNoCharacterWhereAChunkEnds)
{
    // The reader takes the file in chunks of 256 KiB; each case puts a character (or a byte that begins none) across
    // or at the end of the first chunk, or an unfinished character at the end of the file. The texts are python3's
    // bytes.decode("utf-8", "replace") of the cases' bytes, the saved files that text's encode("utf-8").
    constexpr qsizetype kChunk = 1 << 18;
    struct Case
    {
        // The fields belong together: head follows the letters in the file, before says how much
        // of head still falls into the first chunk, and tail and saved are what has to stand
        // behind the letters in memory and in the saved file.
        const char* what;
        QByteArray head;     // the bytes after the letters "a"
        qsizetype before;    // how many of its bytes the first chunk holds (-1: the file is short)
        std::u16string tail; // the text after the letters
        QByteArray saved;    // the saved bytes after the letters
    };
    const Case cases[] = {
        {"C4 (no sequence) ends the chunk", "\xC4xy\r\n", 1, u"\uFFFDxy\r\n", "\xEF\xBF\xBDxy\r\n"},
        {"a two-byte letter across it", "\xC3\xA4\n", 1, u"\u00E4\n", "\xC3\xA4\n"},
        {"a four-byte letter across it", "\xF0\x9F\x98\x80\n", 2, u"\U0001F600\n", "\xF0\x9F\x98\x80\n"},
        {"an unfinished letter ends the file", "b\xC4", -1, u"b\uFFFD", "b\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        // The number of letters puts the chunk's end where the case wants it. For the four-byte
        // letter before is 2, so 262142 letters are written, the first chunk ends after F0 9F and
        // the second begins with 98 80.
        const qsizetype letters = c.before < 0 ? 10 : kChunk - c.before;
        const QString source = Path(QStringLiteral("chunk.txt"));
        EbWriteBytes(source, QByteArray(letters, 'a') + c.head);
        KxEditBase reader;
        reader.SetFeedback(&feedback);
        reader.SetEncoding(1, 0);
        ASSERT_EQ(reader.ReadFile(source, 0, 0, 100), 0) << c.what;
        const std::u16string text = EbAllText(reader);
        // The first character that is no "a" must stand right behind the letters. This finds a
        // character lost or doubled at the chunk's end, which a look at the end of the text would
        // miss.
        EXPECT_EQ(text.find_first_not_of(u'a'), size_t(letters)) << c.what;
        // substr throws when its start lies beyond the end. Should the text come out too short,
        // min keeps the start inside it, and the check fails with the case's name instead of
        // ending in an exception.
        EXPECT_EQ(text.substr(std::min(text.size(), size_t(letters))), c.tail) << c.what;
        const QString target = Path(QStringLiteral("saved.txt"));
        ASSERT_EQ(reader.WriteFile(target, -1), 1) << c.what;
        const QByteArray saved = EbReadBytes(target);
        EXPECT_EQ(saved.size(), letters + c.saved.size()) << c.what;
        // A byte that begins no character is read as U+FFFD and saved as the three bytes of that
        // character, so such a file does not come back byte for byte: the lone C4 becomes EF BF
        // BD. What follows it, "xy" here, must not be swallowed.
        EXPECT_EQ(saved.mid(letters), c.saved) << c.what;
    }
}

// After exactly 64000 bytes step 1 still answers 1, although nothing is left; step 2 finds the end
// and adds no empty second block. A third call has no begun reading to go on with and answers -1.
TEST_F(EditBaseFileTest, FileOfExactlyOneBlock)
{
    const QString source = Path(QStringLiteral("block.txt"));
    EbWriteBytes(source, QByteArray(64000, 'a'));
    EXPECT_EQ(buffer.ReadFile(source, 1, 0, 100), 1);
    EXPECT_EQ(buffer.ReadFile(source, 2, 0, 100), 0);
    EXPECT_EQ(buffer.CharsInDoc(), 64000);
    EXPECT_EQ(buffer.ElementCount(), 1);
    EXPECT_EQ(buffer.ReadFile(source, 2, 0, 100), -1); // no first step before it
}

// The limit of 64010 lies ten characters into the second block, so it has to be watched over the
// whole text and not per block. Reading too much is no failure: the text is cut, one message is
// shown and the answer stays 0.
TEST_F(EditBaseFileTest, ReadingStopsAtTheCharacterLimitInTheSecondBlock)
{
    buffer.SetEncoding(1, 0);
    buffer.SetMaxChars(64010);
    EXPECT_EQ(buffer.ReadFile(EbFixture("block_boundary_utf8.txt"), 0, 0, 100), 0);
    EXPECT_EQ(buffer.CharsInDoc(), 64010);
    EXPECT_EQ(buffer.ElementCount(), 2);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1105u);
}

// With three CR and five LF in the file the more frequent one decides. The CRs then lose their
// meaning and are plain characters, so the first line reads "a\r".
TEST_F(EditBaseFileTest, LineEndTypeAndByteOrderMarkFromTheFile)
{
    ASSERT_EQ(buffer.ReadFile(EbFixture("eol_3cr_5lf.txt"), 0, 0, 100), 0);
    EXPECT_EQ(buffer.GetEOLType(), 10);
    EXPECT_EQ(buffer.LinesInDoc(), 5);
    EXPECT_EQ(EbLineText(buffer, 0), u"a\r");
    char16_t eol[3] = {};
    // GetEOLText answers the number of characters written; a document of type 10 has one, the LF.
    EXPECT_EQ(buffer.GetEOLText(eol, 0), 1u);
    EXPECT_EQ(eol[0], 10);

    // Read as ANSI, the bytes of a UTF-8 mark are characters of the text; read as UTF-8 they are not.
    ASSERT_EQ(buffer.ReadFile(EbFixture("utf8_bom_lf.txt"), 0, 0, 100), 0);
    EXPECT_EQ(EbLineText(buffer, 0).substr(0, 3), u"ï»¿");
    buffer.SetEncoding(1, 0);
    ASSERT_EQ(buffer.ReadFile(EbFixture("utf8_bom_lf.txt"), 0, 0, 100), 0);
    EXPECT_EQ(EbLineText(buffer, 0), u"Ωmega π");
}

// The old text is gone after the failure, not kept: a caller that wants to keep the document has
// to test the file before it lets the buffer read it.
TEST_F(EditBaseFileTest, MissingFileFailsWithAnEmptyText)
{
    EbLoad(buffer, u"alt");
    EXPECT_EQ(buffer.ReadFile(Path(QStringLiteral("fehlt.txt")), 0, 0, 100), -1);
    EXPECT_EQ(buffer.CharsInDoc(), 0);
}

// The question comes before the target is opened for writing, so a cancelled save leaves "alt" in
// the file. After consent the file really becomes empty, except that an encoding with a byte-order
// mark still writes it, FF FE for UTF-16 little endian.
TEST_F(EditBaseFileTest, EmptyTextAsksFirstAndWritesOnlyTheMark)
{
    const QString target = Path(QStringLiteral("leer.txt"));
    EbWriteBytes(target, "alt");
    // The answers are numbers of buttons, so the same number means different things in different
    // questions: -2 is yes here and no when a read-only file is to be overwritten. A change in the
    // order of a question's buttons has to be followed in the tests.
    feedback.AnswerNext(1); // "&Abbrechen"
    EXPECT_EQ(buffer.WriteFile(target, -1), 0);
    EXPECT_EQ(EbReadBytes(target), QByteArray("alt"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.helpId, 1100u);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Der zu speichernde Text hat keine Größe.")));

    feedback.AnswerNext(-2); // "&Ja"
    EXPECT_EQ(buffer.WriteFile(target, -1), 1);
    EXPECT_EQ(EbReadBytes(target), QByteArray());

    buffer.SetEncoding(2, 0);
    feedback.AnswerNext(-2);
    EXPECT_EQ(buffer.WriteFile(target, -1), 1);
    EXPECT_EQ(EbReadBytes(target), QByteArray("\xFF\xFE", 2));
}

// Answer 1 appends the line end to the text in memory as well as to the file, so LinesInDoc
// becomes 1; -2 saves the text as it is; -3 and 2 both give up the save and leave the file alone.
// The modified flag is cleared by a save and kept when none took place.
TEST_F(EditBaseFileTest, MissingLineEndIsAskedForWhenModified)
{
    struct Case
    {
        std::int64_t answer;
        int result;
        QByteArray file;
    };
    const Case cases[] = {{1, 1, "abc\r\n"}, {-2, 1, "abc"}, {-3, 0, "alt"}, {2, 0, "alt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        KxRecordingFeedback asked;
        KxEditBase text;
        text.SetFeedback(&asked);
        EbLoad(text, u"abc");
        // Loading does not count as a change, and for an unmodified text the question is not
        // asked, so the flag has to be set by hand.
        text.SetModified(1);
        const QString target = Path(QStringLiteral("eol.txt"));
        EbWriteBytes(target, "alt");
        asked.AnswerNext(c.answer);
        EXPECT_EQ(text.WriteFile(target, -1), c.result);
        EXPECT_EQ(EbReadBytes(target), c.file);
        ASSERT_EQ(asked.Questions().size(), 1);
        EXPECT_EQ(asked.Questions()[0].question.picture, 1050u);
        EXPECT_EQ(asked.Messages()[0],
                  QStringLiteral("Text nicht mit EOL (Zeilenende) abgeschlossen. Soll ein EOL angehängt werden?"));
        EXPECT_EQ(text.LinesInDoc(), c.answer == 1 ? 1 : 0);
        EXPECT_EQ(text.GetModified(), c.result ? 0 : 1);
    }
}

// Consent changes the file's state for good: after the save the file is writable, not read-only
// again. Without consent neither the content nor the state is touched, which is why the second
// attempt asks again.
TEST_F(EditBaseFileTest, ReadOnlyFileIsWrittenOnlyAfterConsent)
{
    const QString target = Path(QStringLiteral("ro.txt"));
    EbWriteBytes(target, "alt");
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EbLoad(buffer, u"neu\r\n");
    feedback.AnswerNext(-2); // "&Nein"
    EXPECT_EQ(buffer.WriteFile(target, -1), 0);
    EXPECT_EQ(EbReadBytes(target), QByteArray("alt"));
    feedback.AnswerNext(1);
    EXPECT_EQ(buffer.WriteFile(target, -1), 1);
    EXPECT_EQ(EbReadBytes(target), QByteArray("neu\r\n"));
    EXPECT_TRUE(QFileInfo(target).isWritable());
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1090u);
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("Datei hat den Nur-Lesen-Status. Soll dieser Status aufgehoben werden?"));
}

TEST_F(EditBaseFileTest, FailedOrStoppedSaveLeavesTheOldFileWhole)
{
    // 100000 letters and CR LF need two blocks of at most 64000 characters. With two blocks a
    // failure can be put before the first one and between the two, when part of the text has been
    // written already.
    std::u16string text(100000, u'x');
    text += u"\r\n";
    const QString target = Path(QStringLiteral("doc.txt"));
    const QByteArray old = "alter Inhalt\r\n";
    struct Case
    {
        // A case fails either by a fault at one stage of the save, with the block's number where
        // it applies, or by a stop at the given progress call; 0 means that no stop is asked for.
        KxEditBase::SaveStage stage;
        std::int64_t block;
        int stopAtProgress;
    };
    const Case cases[] = {{KxEditBase::SaveStage::Open, 0, 0},   {KxEditBase::SaveStage::Block, 0, 0},
                          {KxEditBase::SaveStage::Block, 1, 0},  {KxEditBase::SaveStage::Rename, 0, 0},
                          {KxEditBase::SaveStage::Block, -1, 2}, {KxEditBase::SaveStage::Block, -1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage) * 10 + c.block);
        // The cases that stop use block -1, which matches no block's number, so the fault function
        // stays silent and the refused progress call alone ends the save.
        KxRecordingFeedback watched;
        if (c.stopAtProgress) watched.StopAtProgress(c.stopAtProgress);
        KxEditBase doc;
        doc.SetFeedback(&watched);
        EbLoad(doc, text);
        ASSERT_EQ(doc.ElementCount(), 2);
        doc.SetModified(1);
        // The old content is written again for each case, so a case that damaged the file cannot
        // make the next one fail.
        EbWriteBytes(target, old);
        doc.SetSaveFault(
            [&c](KxEditBase::SaveStage stage, std::int64_t block) { return stage == c.stage && block == c.block; });
        // What has to hold after any of these endings: the answer is 0, the old bytes are all
        // there, the text still counts as modified so that the user can try again, and no
        // temporary file is left beside the document.
        EXPECT_EQ(doc.WriteFile(target, -1), 0);
        EXPECT_EQ(EbReadBytes(target), old);
        EXPECT_EQ(doc.GetModified(), 1);
        EXPECT_EQ(EbFilesIn(temp.path()), QStringList{QStringLiteral("doc.txt")});
    }
    // The counter-check: the same text over the same file is saved without a fault. One byte per
    // character in ANSI gives 100002 bytes.
    KxEditBase doc;
    EbLoad(doc, text);
    ASSERT_EQ(doc.WriteFile(target, -1), 1);
    EXPECT_EQ(EbReadBytes(target).size(), 100002);
}

// SaveBakFile answers 1 when there was nothing to do as well as after a copy, so a caller can go
// on saving in both cases. The copy has to be made before WriteFile, as it takes the file as it
// stands on disk.
TEST_F(EditBaseFileTest, BackupCopyKeepsTheDocument)
{
    const QString doc = Path(QStringLiteral("mess.txt"));
    EbWriteBytes(doc, "alt\r\n");
    ASSERT_EQ(buffer.ReadFile(doc, 0, 0, 100), 0);
    {
        // The parameters are not handed to the buffer, yet setting number 1 through them switches
        // its backup on. The setting is shared in that way, so the test puts it back to 0 before
        // it ends.
        KxEditParams params;
        EXPECT_EQ(buffer.SaveBakFile(), 1); // backup off by default
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("mess.BAK"))));
        params.SetEditParam(1, 1);
        ASSERT_EQ(buffer.SaveBakFile(), 1);
        EXPECT_EQ(EbReadBytes(doc), QByteArray("alt\r\n"));
        // This appends to the text read before, so the document becomes "alt" and "neu" while the
        // backup keeps the one line that was on disk.
        EbLoad(buffer, u"neu\r\n");
        ASSERT_EQ(buffer.WriteFile(doc, -1), 1);
        EXPECT_EQ(EbReadBytes(Path(QStringLiteral("mess.BAK"))), QByteArray("alt\r\n"));
        EXPECT_EQ(EbReadBytes(doc), QByteArray("alt\r\nneu\r\n"));

        // A document that is a backup file itself gets no further backup, and the case of the
        // extension does not matter for that. The three files are mess.txt, mess.BAK and alt.bak.
        const QString bakDoc = Path(QStringLiteral("alt.bak"));
        EbWriteBytes(bakDoc, "b");
        ASSERT_EQ(buffer.ReadFile(bakDoc, 0, 0, 100), 0);
        EXPECT_EQ(buffer.SaveBakFile(), 1);
        EXPECT_EQ(EbFilesIn(temp.path()).size(), 3);
        params.SetEditParam(1, 0);
    }
}

// A header turns the save into a side copy: its line, closed with CR LF, goes before the text. The
// text is modified and has no closing line end, which would raise a question in a normal save;
// here nothing is asked and the text still counts as modified afterwards.
TEST_F(EditBaseFileTest, HeaderWriteLeavesTheModifiedStateAndAsksNothing)
{
    EbLoad(buffer, u"abc");
    buffer.SetModified(1);
    const QString header = QStringLiteral("/daten/mess.txt");
    const QString target = Path(QStringLiteral("~TEMP1.TXT"));
    ASSERT_EQ(buffer.WriteFile(target, -1, &header), 1);
    EXPECT_EQ(EbReadBytes(target), QByteArray("/daten/mess.txt\r\nabc"));
    EXPECT_EQ(buffer.GetModified(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(EditBaseFileTest, ChangingTheEncodingReplacesWhatTheCodePageLacks)
{
    // python3: 'Ωπ€ä'.encode('cp1252', errors='replace').decode('cp1252') == '??€ä'
    //          'Ωπ€ä'.encode('cp437', errors='replace').decode('cp437') == 'Ωπ?ä'
    struct Case
    {
        int target;
        const char16_t* text;
    };
    const Case cases[] = {{0, u"??€ä\r\n"}, {4, u"Ωπ?ä\r\n"}, {2, u"Ωπ€ä\r\n"}};
    for (const Case& c : cases) {
        KxEditBase text;
        // The buffer is switched to UTF-8 before the load, so that it may hold letters which
        // neither of the two code pages has in full.
        text.SetEncoding(1, 0);
        EbLoad(text, u"Ωπ€ä\r\n");
        EXPECT_EQ(text.SetEncoding(c.target, 0), 1);
        EXPECT_EQ(EbAllText(text), c.text);
        // Changing to UTF-16 replaces no letter but still makes the document modified, since its
        // file would have other bytes. There is no edit to take back in that case, so undo answers
        // -1; for the code pages the replaced letters form one step.
        EXPECT_EQ(text.GetModified(), 1);
        EXPECT_EQ(text.GetEncoding(), c.target);
        // The replaced letters come back with one undo step.
        EXPECT_EQ(text.UndoEdit(nullptr), c.target == 2 ? -1 : 0);
        EXPECT_EQ(EbAllText(text), u"Ωπ€ä\r\n");
    }
    buffer.SetEncoding(1, 0);
    EbLoad(buffer, u"Ω");
    feedback.AnswerNext(-2);
    // The second argument 1 asks before the change. A refusal answers 0 and leaves the text, the
    // encoding and the modified flag as they were: the letter the target lacks must not be
    // replaced before the answer is known.
    EXPECT_EQ(buffer.SetEncoding(0, 1), 0);
    EXPECT_EQ(EbAllText(buffer), u"Ω");
    EXPECT_EQ(buffer.GetEncoding(), 1);
    EXPECT_EQ(buffer.GetModified(), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Diese Textdatei verwendet aktuell die Zeichencodierung UTF-8.\n\n"
                                                     "Wollen Sie die Zeichenkodierung wirklich in ANSI umwandeln und "
                                                     "die Textdatei ändern?"));
}

// Encoding 5 stands for a text of mixed encoding, which cannot be written back in one encoding.
// The save is refused before the file is touched.
TEST_F(EditBaseFileTest, MixedEncodingIsNotWrittenOverAFile)
{
    const QString target = Path(QStringLiteral("mixed.txt"));
    EbWriteBytes(target, "alt");
    EbLoad(buffer, u"neu");
    buffer.SetEncoding(5, 0);
    EXPECT_EQ(buffer.WriteFile(target, -1), 0);
    EXPECT_EQ(EbReadBytes(target), QByteArray("alt"));
}

// The refusal is told as a note and not as a question, since there is nothing to decide. The
// target did not exist before and must not appear as an empty file either.
TEST_F(EditBaseFileTest, MixedEncodingNotesWhyTheFileIsNotWritten)
{
    const QString target = Path(QStringLiteral("mixed.txt"));
    EbLoad(buffer, u"neu\r\n");
    buffer.SetEncoding(5, 0);
    EXPECT_EQ(buffer.WriteFile(target, -1), 0);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_EQ(feedback.Notes()[0], QStringLiteral("EditBase: Die Datei %1 wird nicht geschrieben: der Text hat keine "
                                                  "einheitliche Zeichencodierung.").arg(target));
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(EditBaseFileTest, OutsideChangeIsReportedOnceUntilClearedButNotTheOwnSave)
{
    // Times are set by hand on both sides, the clock here and the file's time in touch, so the
    // test needs no waiting and does not depend on how fine the file system's times are.
    kxw::ManualClock clock;
    const QString doc = Path(QStringLiteral("doc.txt"));
    EbWriteBytes(doc, "a\r\n");
    // A hundred seconds back, so that the later times, up to 90 seconds after this one, still lie
    // in the past of the real clock.
    const QDateTime read = QDateTime::currentDateTime().addSecs(-100);
    auto touch = [&doc](const QDateTime& time) {
        QFile file(doc);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    touch(read);
    clock.SetWallTime(read);
    ASSERT_EQ(buffer.ReadFile(doc, 0, 0, 100), 0);
    EXPECT_EQ(buffer.DidDocChange(), 0);

    clock.SetWallTime(read.addSecs(30));
    touch(read.addSecs(20));
    // A change stays reported until the caller clears it; asking does not use it up. Clearing
    // takes the file's present time as known, and the next later change is reported again.
    EXPECT_EQ(buffer.DidDocChange(), 1);
    EXPECT_EQ(buffer.DidDocChange(), 1);
    buffer.ClearDocChange();
    EXPECT_EQ(buffer.DidDocChange(), 0);
    touch(read.addSecs(30));
    EXPECT_EQ(buffer.DidDocChange(), 1);
    buffer.ClearDocChange();

    // The own save is not an outside change, nor is a change 3 seconds after it.
    clock.SetWallTime(read.addSecs(60));
    EbLoad(buffer, u"b\r\n");
    ASSERT_EQ(buffer.WriteFile(doc, -1), 1);
    EXPECT_EQ(buffer.DidDocChange(), 0);
    // Shortly after an own save a newer file time is still taken as belonging to that save. Three
    // seconds, from 60 to 63, are within that span.
    clock.SetWallTime(read.addSecs(63));
    touch(read.addSecs(63));
    EXPECT_EQ(buffer.DidDocChange(), 0);

    // With the detection off, even a change 30 seconds after the save is not reported.
    buffer.DetectDocChange(0);
    clock.SetWallTime(read.addSecs(90));
    touch(read.addSecs(90));
    EXPECT_EQ(buffer.DidDocChange(), 0);
}

TEST_F(EditBaseFileTest, ExclusiveModeHoldsTheFileLocked)
{
    const QString doc = Path(QStringLiteral("lock.txt"));
    EbWriteBytes(doc, "a\r\n");
    buffer.SetExclusiveMode(1);
    ASSERT_EQ(buffer.ReadFile(doc, 0, 0, 100), 0);
    EXPECT_EQ(buffer.IsExclusive(), 1);
    // A lock taken with flock belongs to the open file and not to the process, so a second QFile
    // in the same process is refused like another program. LOCK_NB makes the call answer at once
    // instead of waiting for a lock the test itself holds; a lock gained by the probe is given
    // back.
    auto lockedByOther = [&doc]() {
        QFile other(doc);
        EXPECT_TRUE(other.open(QIODevice::ReadOnly));
        const bool locked = ::flock(other.handle(), LOCK_EX | LOCK_NB) != 0;
        if (!locked) ::flock(other.handle(), LOCK_UN);
        return locked;
    };
    EXPECT_TRUE(lockedByOther());
    EbLoad(buffer, u"b\r\n");
    // A save ends with a rename that puts a new file in the document's place, so a lock on the old
    // one would guard nothing. The probe opens the path anew and has to find the present file
    // locked.
    ASSERT_EQ(buffer.WriteFile(doc, -1), 1);
    EXPECT_EQ(buffer.IsExclusive(), 1);
    EXPECT_TRUE(lockedByOther());
    EXPECT_EQ(EbReadBytes(doc), QByteArray("a\r\nb\r\n"));
}

// ---- Edits and undo ----------------------------------------------------------------------------

namespace
{
/// One replacement by char indexes: [start, end) becomes text.
struct EbEdit
{
    // The indexes count characters of the text as it stands when this edit is applied, not of the
    // first text; in a sequence they take in the edits before.
    std::int64_t start;
    std::int64_t end;
    std::u16string text;
};

/// The buffer agrees with a buffer recounted afresh from the same characters: text, every line's
/// start and full length, and the form-feed table.
void EbExpectIndexed(KxEditBase& buffer, const std::u16string& model)
{
    // The buffer under test has kept its index up to date through edits, while fresh counts the
    // same characters from the start; any difference is an error in that upkeep. The form-feed
    // table of fresh is built here, so a test whose text holds form feeds must have called
    // BuildFFTable on its own buffer before the edits.
    ASSERT_EQ(EbAllText(buffer), model);
    KxEditBase fresh;
    fresh.SetEOLType(buffer.GetEOLType());
    if (!model.empty()) fresh.AddText(model.data(), static_cast<std::int64_t>(model.size()), 1);
    fresh.BuildFFTable();
    ASSERT_EQ(buffer.LinesInDoc(), fresh.LinesInDoc());
    // The last line's number is included, because the line behind the last line end counts too,
    // even when it is empty.
    for (std::int64_t line = 0; line <= fresh.LinesInDoc(); ++line) {
        ASSERT_EQ(buffer.LineStart(line), fresh.LineStart(line)) << "line " << line;
        ASSERT_EQ(buffer.LineLength(line, 1), fresh.LineLength(line, 1)) << "line " << line;
    }
    EXPECT_EQ(buffer.Marks().GetFFTable(), fresh.Marks().GetFFTable());
}

void EbApply(KxEditBase& buffer, const EbEdit& edit)
{
    std::int64_t firstColumn = 0;
    std::int64_t lastColumn = 0;
    const std::int64_t firstLine = buffer.LineFromIndex(edit.start, &firstColumn);
    const std::int64_t lastLine = buffer.LineFromIndex(edit.end, &lastColumn);
    ASSERT_EQ(buffer.SelReplace(firstLine, firstColumn, lastLine, lastColumn, edit.text.data(),
                                static_cast<std::int64_t>(edit.text.size()), 1),
              1);
}
} // namespace

struct EditSequence
{
    const char* name;
    char16_t eol;
    std::u16string initial;
    std::vector<EbEdit> edits;
};

TEST(EditBaseEdits, RandomEditsOverSeveralBlocksKeepTextAndLinesAsTheModel)
{
    // Edits one after the other around the block ends and the text's end, each read back right away (the block
    // starts of the edited part found anew) and the whole index compared with a freshly read text now and then.
    // Lines end in a lone CR, so that every place of the text is a place of a line.
    std::mt19937 random(2027);
    const std::u16string letters = u"abc\r";
    std::u16string model = EbRandomText(random, letters, 3 * KxEditBase::kBlockChars + 500);
    KxEditBase buffer;
    EbLoad(buffer, model);
    buffer.BuildFFTable();
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(testing::Message() << "edit " << step);
        const auto size = static_cast<std::int64_t>(model.size());
        // Two of three starts lie within three characters of a block end, from 0 up to four
        // blocks, which may be beyond the text; the others lie anywhere, and every seventeenth
        // step goes to the text's end. The clamp below brings a start before 0 or behind the end
        // back into the text.
        const std::int64_t block = std::int64_t(random() % 5) * KxEditBase::kBlockChars;
        std::int64_t start = step % 3 == 0 ? std::int64_t(random() % (size + 1))
                                           : block + std::int64_t(random() % 7) - 3;
        if (step % 17 == 0) start = size - std::int64_t(random() % 4);
        start = std::clamp<std::int64_t>(start, 0, size);
        // Now and then 70000 characters are removed, more than a block holds, and on other steps
        // 66000 put in, so blocks vanish and split. Step 0 meets all the conditions: it starts at
        // most three characters before the end, removes what is left there and adds 66000.
        const std::int64_t length = step % 29 == 0 ? 70000 : std::int64_t(random() % 6);
        const std::int64_t end = std::min(size, start + length);
        const std::u16string text = EbRandomText(random, letters, step % 31 == 0 ? 66000 : int(random() % 4));
        EbApply(buffer, {start, end, text});
        model.replace(size_t(start), size_t(end - start), text);
        // The window begins 20 characters before the edit, to catch damage on both sides of the
        // place. GetText answers how many characters it copied, fewer than 60 at the text's end,
        // and the string is cut to that before the comparison.
        const std::int64_t at = std::clamp<std::int64_t>(start - 20, 0, std::int64_t(model.size()));
        std::u16string around(60, u'\0');
        around.resize(size_t(buffer.GetText(at, around.data(), 60)));
        ASSERT_EQ(around, model.substr(size_t(at), 60));
        if (step % 40 == 39) EbExpectIndexed(buffer, model);
    }
    EbExpectIndexed(buffer, model);
}

TEST(EditBaseEdits, SequencesUndoneAndRedoneStepByStep)
{
    const std::u16string full(64000, u'f');
    const std::u16string big(70000, u'g');
    // The short sequences change what a character means by its neighbours. In "a\rb\r\nc" an LF
    // put behind the lone CR lengthens the line end without a new line; after the b has gone, two
    // LFs put behind that CR LF first make it CR LF LF, and the second one is text. The long ones
    // put more into a full block than it can hold.
    const EditSequence sequences[] = {
        {"typing", 13, u"ab\r\ncd", {{1, 1, u"x"}, {2, 2, u"y"}, {3, 3, u"\r"}, {4, 4, u"\n"}, {5, 5, u"z"}}},
        {"replace selection", 13, u"eins\r\nzwei\r\ndrei", {{2, 13, u"XY"}, {0, 0, u"\r\n\r\n"}}},
        {"delete across line ends", 13, u"a\r\nb\r\n\r\nc", {{1, 6, u""}, {0, 3, u""}}},
        {"line end grows and splits", 13, u"a\rb\r\nc", {{2, 2, u"\n"}, {3, 4, u""}, {3, 3, u"\n\n"}}},
        {"LF document", 10, u"a\r\nb\nc", {{1, 2, u""}, {0, 0, u"\n\n"}, {4, 6, u"q\nr"}}},
        {"form feeds", 13, u"a\fb\r\n\fc", {{0, 0, u"\f"}, {2, 3, u""}, {5, 8, u"\r\n\f\f"}}},
        {"into a full block", 13, full, {{32000, 32000, big}, {10, 10, u"\r\n"}, {100, 70000, u""}}},
        {"at the end of a full block", 13, full + u"\r\n" + full, {{64000, 64000, big + u"\r\n"}}},
    };
    for (const EditSequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        KxEditBase buffer;
        EbLoad(buffer, sequence.initial, sequence.eol);
        buffer.BuildFFTable();
        // states[k] is the text after k edits. Undo walks the list down and redo up again, one
        // step per edit, so typed letters must not be drawn together into one undo step.
        std::vector<std::u16string> states{sequence.initial};
        for (const EbEdit& edit : sequence.edits) {
            EbApply(buffer, edit);
            std::u16string next = states.back();
            next.replace(static_cast<size_t>(edit.start), static_cast<size_t>(edit.end - edit.start), edit.text);
            states.push_back(next);
            EbExpectIndexed(buffer, next);
        }
        for (size_t step = states.size() - 1; step > 0; --step) {
            EXPECT_GE(buffer.UndoEdit(nullptr), 0);
            EbExpectIndexed(buffer, states[step - 1]);
        }
        // Nothing is left to take back. The text is the loaded one again, so it no longer counts
        // as modified; the redo steps below make it modified once more.
        EXPECT_EQ(buffer.UndoEdit(nullptr), -1);
        EXPECT_EQ(buffer.GetModified(), 0);
        for (size_t step = 1; step < states.size(); ++step) {
            EXPECT_GE(buffer.RedoEdit(nullptr), 0);
            EbExpectIndexed(buffer, states[step]);
        }
        EXPECT_EQ(buffer.GetModified(), 1);
    }
}

// Typing is kept cheap: one record of type 1 per letter. Typing a letter over the same letter
// changes nothing and leaves no record, so the count stays at 3 after the fourth call.
TEST(EditBaseEdits, OneSingleCharacterRecordPerTypedLetterAndNoneForTheSameLetter)
{
    KxEditBase buffer;
    EbLoad(buffer, u"\r\nab");
    ASSERT_EQ(buffer.SelReplace(0, 0, 0, 0, u"a", 1, 1), 1);
    ASSERT_EQ(buffer.SelReplace(0, 1, 0, 1, u"b", 1, 1), 1);
    ASSERT_EQ(buffer.SelReplace(0, 2, 0, 2, u"c", 1, 1), 1);
    ASSERT_EQ(buffer.SelReplace(1, 0, 1, 1, u"a", 1, 1), 1); // typed over itself
    ASSERT_EQ(buffer.GetUndo()->GetCount(), 3);
    for (std::int64_t i = 0; i < 3; ++i)
        EXPECT_EQ(buffer.GetUndo()->GetRecord(i)->nType, 1u);
    std::int64_t column = -1;
    // Undo answers the line and sets the column at which the letter had been put, 0 and 2 for the
    // c.
    EXPECT_EQ(buffer.UndoEdit(&column), 0);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(EbAllText(buffer), u"ab\r\nab");

    // Ten characters replaced by three: one record with a block, undo and redo.
    KxEditBase block;
    EbLoad(block, u"0123456789abc");
    ASSERT_EQ(block.SelReplace(0, 0, 0, 10, u"xyz", 3, 1), 1);
    ASSERT_EQ(block.GetUndo()->GetCount(), 1);
    // Ten characters given up for three need their old text kept, which is a record of type 2.
    // Redo sets the column behind the new text, 3.
    EXPECT_EQ(block.GetUndo()->GetRecord(0)->nType, 2u);
    block.UndoEdit(nullptr);
    EXPECT_EQ(EbAllText(block), u"0123456789abc");
    EXPECT_EQ(block.RedoEdit(&column), 0);
    EXPECT_EQ(column, 3);
}

TEST(EditBaseEdits, MarksAndBookmarksFollowRemovedLines)
{
    std::u16string text;
    for (int i = 0; i < 100; ++i)
        text += u"line\r\n";
    struct Case
    {
        std::int64_t first, last;
        std::vector<std::int64_t> marks, bookmarks;
    };
    const Case cases[] = {{10, 20, {5, 40}, {40, 85}}, {45, 55, {5}, {85}}};
    for (const Case& c : cases) {
        KxEditBase buffer;
        EbLoad(buffer, text);
        buffer.Marks().SetLineMark(5, 1);
        buffer.Marks().SetLineMark(50, 1);
        buffer.Marks().ToggleBookMark(50);
        buffer.Marks().ToggleBookMark(95);
        ASSERT_EQ(buffer.SelReplace(c.first, 0, c.last, 0, nullptr, 0, 1), 1);
        std::vector<std::int64_t> marks;
        // GetNextLineMark starts again at the first mark after the last one. The loop therefore
        // ends when a line does not lie behind the one before; the limit of 10 keeps a faulty
        // answer from running on.
        for (std::int64_t line = buffer.Marks().MinLineMark(); line >= 0 && marks.size() < 10;
             line = buffer.Marks().GetNextLineMark(line)) {
            if (!marks.empty() && line <= marks.back()) break;
            marks.push_back(line);
        }
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(buffer.Marks().GetLineMarkCount(0, -1, buffer.LinesInDoc()), std::int64_t(c.marks.size()));
        std::vector<std::int64_t> bookmarks;
        for (std::int64_t i = 0; i < buffer.Marks().BookMarkCount(); ++i)
            bookmarks.push_back(buffer.Marks().GetBookMark(i));
        EXPECT_EQ(bookmarks, c.bookmarks);
        // Undo inserts the lines again: marks and bookmarks behind them move back.
        buffer.UndoEdit(nullptr);
        EXPECT_EQ(buffer.Marks().GetLineMark(c.marks.back() + (c.last - c.first)), c.marks.size() == 2 ? 1 : 0);
        EXPECT_EQ(buffer.Marks().GetBookMark(buffer.Marks().BookMarkCount() - 1), 95);
    }
}

TEST(EditBaseEdits, LineMarksAreKeptWhenTheTextGrowsPastTheBitmapsCapacity)
{
    // Ten lines short of the bitmap's first capacity; each edit adds twenty lines before the marked ones: twenty
    // line ends typed at the top, or the ";" of the first twenty lines replaced by line ends.
    const std::int64_t lines = KxEditMarks::kCapacityStep - 10;
    std::u16string text;
    text.reserve(static_cast<size_t>(lines) * 3 + 40);
    for (std::int64_t i = 0; i < lines; ++i)
        text += i < 20 ? u"a;b\n" : u"x\n";
    const std::u16string breaks(20, u'\n');
    // The two ways lead through different code: a single replacement, and a list of places made in
    // one go. Both answer 1 here, as the second compares the number of replacements with 20.
    const std::function<std::int64_t(KxEditBase&)> edits[] = {
        [&breaks](KxEditBase& b) { return b.SelReplace(0, 0, 0, 0, breaks.data(), 20, 1); },
        [](KxEditBase& b) {
            return b.ReplaceAll(0, 0, QStringLiteral(";"), QStringLiteral("\n"), 1, 1, 0, 1, nullptr, nullptr) == 20;
        },
    };
    for (size_t i = 0; i < std::size(edits); ++i) {
        KxEditBase buffer;
        EbLoad(buffer, text, 10);
        const std::int64_t before = buffer.LinesInDoc();
        buffer.Marks().SetLineMark(100, 1);
        buffer.Marks().SetLineMark(lines - 1, 1);
        ASSERT_EQ(edits[i](buffer), 1) << i;
        ASSERT_EQ(buffer.LinesInDoc(), before + 20) << i;
        // This makes sure that the case is worth running: the line count has gone from ten below
        // the first capacity to ten above it. The marks must then stand twenty lines further down,
        // 100 at 120 and lines - 1 at lines + 19.
        ASSERT_GE(buffer.LinesInDoc(), KxEditMarks::kCapacityStep) << i;
        EXPECT_EQ(buffer.Marks().GetLineMarkCount(0, -1, buffer.LinesInDoc()), 2) << i;
        EXPECT_EQ(buffer.Marks().GetLineMark(120), 1) << i;
        EXPECT_EQ(buffer.Marks().GetLineMark(lines + 19), 1) << i;
    }
}

TEST(EditBaseEdits, MarkQueriesAndBookmarkWrap)
{
    KxEditBase buffer;
    EbLoad(buffer, u"a\r\nb\r\nc\r\n");
    KxEditMarks& marks = buffer.Marks();
    marks.SetLineMark(1, 1);
    marks.SetLineMark(3, 1);
    EXPECT_EQ(marks.InvertLineMark(buffer.LinesInDoc()), 1);
    EXPECT_EQ(marks.GetLineMark(0), 1);
    EXPECT_EQ(marks.GetLineMark(1), 0);
    EXPECT_EQ(marks.GetLineMark(2), 1);
    EXPECT_EQ(marks.GetLineMark(3), 1); // the last line keeps its mark
    EXPECT_EQ(marks.GetLineMarkCount(0, -1, buffer.LinesInDoc()), 3);
    EXPECT_EQ(marks.GetLineMarkCount(1, -1, buffer.LinesInDoc()), 1);
    // Steps from mark to mark go round: behind the last mark comes the first and before the first
    // the last. Bookmarks do the same, and without any bookmark the answer is -1.
    EXPECT_EQ(marks.GetNextLineMark(3), 0);
    EXPECT_EQ(marks.GetPrevLineMark(0), 3);
    EXPECT_EQ(marks.GetNextBookMark(0), -1);
    marks.ToggleBookMark(1);
    marks.ToggleBookMark(2);
    EXPECT_EQ(marks.GetNextBookMark(2), 1);
    EXPECT_EQ(marks.GetPrevBookMark(1), 2);
    // GetBookMark takes the place in the list and not a line number. With two bookmarks the places
    // are 0 and 1, and 2 is refused by an exception.
    EXPECT_THROW(marks.GetBookMark(2), kx::InvalidArgument);
    marks.RemoveBookMarks(2);
    EXPECT_EQ(marks.BookMarkCount(), 1);
}

TEST(EditBaseEdits, FormFeedsOfALineAndTheirInterval)
{
    KxEditBase buffer;
    EbLoad(buffer, u"\f\fa\r\nb\r\n\f");
    buffer.BuildFFTable();
    EXPECT_EQ(buffer.Marks().GetFFTable(), (std::vector<std::int64_t>{0, 0, 2}));
    EXPECT_EQ(buffer.Marks().GetFirstFFInInterval(0, 3), 2);
    EXPECT_EQ(buffer.Marks().GetFirstFFInInterval(0, 2), -1);
    ASSERT_EQ(buffer.SelReplace(1, 0, 1, 0, u"\f", 1, 1), 1);
    EXPECT_EQ(buffer.Marks().GetFFTable(), (std::vector<std::int64_t>{0, 0, 1, 2}));
    ASSERT_EQ(buffer.SelReplace(0, 0, 0, 1, nullptr, 0, 1), 1);
    EXPECT_EQ(buffer.Marks().GetFFTable(), (std::vector<std::int64_t>{0, 1, 2}));
}

// Three characters are there and six allowed, so three of the five go in and the edit counts as
// done. Undo has to remove the three that were put in, not the five asked for. Once the text is
// full, an insertion answers 0.
TEST(EditBaseEdits, InsertionBeyondTheLimitIsCutAndUndone)
{
    KxRecordingFeedback feedback;
    KxEditBase buffer;
    buffer.SetFeedback(&feedback);
    EbLoad(buffer, u"abc");
    buffer.SetMaxChars(6);
    ASSERT_EQ(buffer.SelReplace(0, 1, 0, 1, u"12345", 5, 1), 1);
    EXPECT_EQ(EbAllText(buffer), u"a123bc");
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1090u);
    EXPECT_EQ(buffer.SelReplace(0, 0, 0, 0, u"x", 1, 1), 0);
    buffer.UndoEdit(nullptr);
    EXPECT_EQ(EbAllText(buffer), u"abc");
}

TEST(EditBaseEdits, UndoneBackToTheSavedTextIsNotModified)
{
    KxEditBase buffer;
    EbLoad(buffer, u"abc\r\n");
    buffer.SelReplace(0, 3, 0, 3, u"d", 1, 1);
    EXPECT_EQ(buffer.GetModified(), 1);
    // Clearing the flag makes the present place in the undo memory the saved one. Undo back to
    // that place clears the flag again by itself, though an older step could still be taken back.
    buffer.SetModified(0);
    buffer.SelReplace(0, 4, 0, 4, u"e", 1, 1);
    EXPECT_EQ(buffer.GetModified(), 1);
    buffer.UndoEdit(nullptr);
    EXPECT_EQ(buffer.GetModified(), 0);
}

// ---- Search ------------------------------------------------------------------------------------

namespace
{
/// The matches of one text collected from (line, column): their char indexes.
std::vector<std::int64_t> EbCollect(KxEditBase& buffer, std::u16string_view text, int forward, int joker,
                                    std::int64_t line, std::int64_t column,
                                    std::vector<std::int64_t>* lengths = nullptr)
{
    // The search takes its texts joined, with the end of each in a list; one text has one end, its
    // length. When positions are collected, the answer is their number, or -1 for none. line and
    // column are copies, so the search moving them does not reach the caller.
    const std::int64_t ends[] = {static_cast<std::int64_t>(text.size())};
    std::vector<std::int64_t> positions;
    const std::int64_t n =
        buffer.FindTextW(&line, &column, text.data(), ends, 1, forward, 1, 0, joker, nullptr, &positions, lengths);
    EXPECT_EQ(n, positions.empty() ? -1 : static_cast<std::int64_t>(positions.size()));
    return positions;
}
} // namespace

TEST(EditBaseSearch, CollectionsAgreeWithPythonRe)
{
    // python3: [m.start() for m in re.finditer('aa', 'aaaa')] == [0, 2];
    //          [m.start() for m in re.finditer('ab', 'xabxab')][::-1] == [4, 1];
    //          [(m.start(), m.end()-m.start()) for m in re.finditer('a[^\r\n]*?c', 'abbbc ac')] == [(0, 5), (6, 2)];
    //          [m.start() for m in re.finditer('a[^\r\n]c', 'a\r\nc abc')] == [5]
    struct Case
    {
        // The star takes as few characters as it can and the question mark exactly one; neither
        // goes over a line end, so "a?c" skips "a\r\nc". A star at the beginning takes none: "*bc"
        // finds the two letters "bc" at 1 and 5. A text without jokers may hold a line end.
        const char16_t* text;
        const char16_t* pattern;
        int forward, joker;
        std::vector<std::int64_t> positions, lengths;
    };
    const Case cases[] = {
        {u"aaaa", u"aa", 1, 0, {0, 2}, {2, 2}},      {u"xabxab", u"ab", 0, 0, {4, 1}, {2, 2}},
        {u"abbbc ac", u"a*c", 1, 1, {0, 6}, {5, 2}}, {u"xbc abc", u"*bc", 1, 1, {1, 5}, {2, 2}},
        {u"a\r\nc abc", u"a?c", 1, 1, {5}, {3}},     {u"ab\r\ncd", u"b\r\nc", 1, 0, {1}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.pattern).toStdString());
        KxEditBase buffer;
        EbLoad(buffer, c.text);
        const std::int64_t endLine = buffer.LinesInDoc();
        std::vector<std::int64_t> lengths;
        // A backward search begins at the end of the last line and collects its matches from the
        // end to the start, so the positions come in descending order.
        const std::vector<std::int64_t> positions =
            c.forward ? EbCollect(buffer, c.pattern, 1, c.joker, 0, 0, &lengths)
                      : EbCollect(buffer, c.pattern, 0, c.joker, endLine, buffer.LineLength(endLine, 0), &lengths);
        EXPECT_EQ(positions, c.positions);
        EXPECT_EQ(lengths, c.lengths);
    }
}

TEST(EditBaseSearch, FirstMatchFromAPlaceInBothDirections)
{
    KxEditBase buffer;
    EbLoad(buffer, u"l0\r\nl1\r\nl2\r\nxbcdabc abc\r\n");
    const char16_t texts[] = u"abcbcd";
    const std::int64_t ends[] = {3, 6};
    std::int64_t line = 3, column = 0, length = 0;
    // Two texts are looked for at once, "abc" and "bcd", and the answer is the number of the one
    // found. In "xbcdabc abc" the nearer one is "bcd" at column 1, so 1 is answered although "abc"
    // comes first in the list.
    EXPECT_EQ(buffer.FindTextW(&line, &column, texts, ends, 2, 1, 1, 0, 0, &length), 1);
    EXPECT_EQ(line, 3);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(length, 3);
    // Forwards from column 4 finds the match that starts there; backwards only those ending before it.
    line = 3, column = 4;
    EXPECT_EQ(buffer.FindTextW(&line, &column, texts, ends, 1, 1, 1, 0, 0, nullptr), 0);
    EXPECT_EQ(column, 4);
    line = 3, column = 4;
    // "bcd" covers columns 1 to 3 and ends right before column 4, so a backward search from 4
    // finds it. From column 3 it would reach over the starting place, and nothing else lies
    // before, hence -1.
    EXPECT_EQ(buffer.FindTextW(&line, &column, texts, ends, 2, 0, 1, 0, 0, nullptr), 1);
    EXPECT_EQ(column, 1);
    line = 3, column = 3;
    EXPECT_EQ(buffer.FindTextW(&line, &column, texts, ends, 2, 0, 1, 0, 0, nullptr), -1);
    // Ignoring case: the texts in upper case, the buffer's letters folded.
    const char16_t upper[] = u"XBCD";
    const std::int64_t upperEnds[] = {4};
    line = 0, column = 0;
    // The caller hands over the text in upper case; the search folds the letters of the buffer and
    // not those it is given.
    EXPECT_EQ(buffer.FindTextW(&line, &column, upper, upperEnds, 1, 1, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(line, 3);
    // Only marked lines: line 3 unmarked, nothing found; marked, found.
    line = 0, column = 0;
    EXPECT_EQ(buffer.FindTextW(&line, &column, texts, ends, 1, 1, 1, 1, 0, nullptr), -1);
    buffer.Marks().SetLineMark(3, 1);
    line = 0, column = 0;
    EXPECT_EQ(buffer.FindTextW(&line, &column, texts, ends, 1, 1, 1, 1, 0, nullptr), 0);
    EXPECT_EQ(column, 4);
}

TEST(EditBaseSearch, PlainSearchFindsMatchesAcrossBlockBorders)
{
    // Two letters fewer than a block, so the first "needle" has its first two letters in one block
    // and the rest behind the border at 64000. The second stands at 63998 + 6 + 64000 = 128004.
    std::u16string text(64000 - 2, u'x');
    text += u"needle" + std::u16string(64000, u'y') + u"needle";
    KxEditBase buffer;
    EbLoad(buffer, text);
    ASSERT_GE(buffer.ElementCount(), 2);
    EXPECT_EQ(EbCollect(buffer, u"needle", 1, 0, 0, 0), (std::vector<std::int64_t>{63998, 128004}));
    EXPECT_EQ(EbCollect(buffer, u"needle", 0, 0, 0, buffer.CharsInDoc()), (std::vector<std::int64_t>{128004, 63998}));
}

TEST(EditBaseSearch, PlainSearchOfShortAndLongTextsFindsTheLeftmostMatchesOneAfterTheOther)
{
    // Few letters, so that matches overlap, follow each other closely and cross the block borders.
    std::mt19937 random(23);
    const std::u16string text = EbRandomText(random, u"aab\r\n", 2 * KxEditBase::kBlockChars + 333);
    KxEditBase buffer;
    EbLoad(buffer, text);
    ASSERT_GE(buffer.ElementCount(), 2);
    for (const std::u16string needle : {u"a", u"\n", u"aa", u"ab", u"aaa", u"aba", u"a\r\na", u"baab", u"aabaa"}) {
        SCOPED_TRACE(QString::fromStdU16String(needle).toStdString());
        std::vector<std::int64_t> expected;
        // The scan goes on behind a match and not one character further, so "aa" is found once in
        // "aaa". This is how the collected matches of the buffer must lie too.
        for (size_t at = text.find(needle); at != std::u16string::npos; at = text.find(needle, at + needle.size()))
            expected.push_back(static_cast<std::int64_t>(at));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(EbCollect(buffer, needle, 1, 0, 0, 0), expected);
    }
}

// A search with jokers works on a limited window of text. A text that would fill it by itself is
// refused with a message and answered like a search without a match.
TEST(EditBaseSearch, JokerTextOfAWholeWindowIsRefused)
{
    KxRecordingFeedback feedback;
    KxEditBase buffer;
    buffer.SetFeedback(&feedback);
    EbLoad(buffer, u"abc");
    std::u16string text(64000, u'a');
    text[10] = u'?';
    const std::int64_t ends[] = {64000};
    std::int64_t line = 0, column = 0;
    EXPECT_EQ(buffer.FindTextW(&line, &column, text.data(), ends, 1, 1, 1, 0, 1, nullptr), -1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Suchtext zu lang "));
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1110u);
}

TEST(EditBaseSearch, BracketPartners)
{
    KxEditBase buffer;
    // The second number is the index behind the partner, whichever way the partner lies: 7 for the
    // bracket closing at 6, and 3 for the one opening at 2. The partner may stand on another line,
    // as for the square bracket; a bracket without one and a place without a bracket both answer
    // 0.
    EbLoad(buffer, u"(a(b)c)\r\n(x\r\n[\r\n]");
    std::int64_t range[2] = {};
    EXPECT_EQ(buffer.MatchBrace(0, 0, range), 1);
    EXPECT_EQ(range[0], 0);
    EXPECT_EQ(range[1], 7);
    EXPECT_EQ(buffer.MatchBrace(0, 4, range), 1);
    EXPECT_EQ(range[1], 3);
    EXPECT_EQ(buffer.MatchBrace(1, 0, range), 0);
    EXPECT_EQ(buffer.MatchBrace(0, 1, range), 0);
    EXPECT_EQ(buffer.MatchBrace(2, 0, range), 1);
    EXPECT_EQ(range[1], buffer.LineStart(3) + 1);
}

// ---- Bulk operations ---------------------------------------------------------------------------

TEST(EditBaseBulk, ReplaceAllIsOneUndoStep)
{
    struct Case
    {
        const char16_t* text;
        QString search, replacement;
        int forward, matchCase, joker;
        const char16_t* result;
        std::int64_t count;
    };
    // python3: re.sub('ab', 'abab', 'ab ab') == 'abab abab'; re.sub('a[^\r\n]*?c', 'X', 'abbc\r\nac') == 'X\r\nX';
    //          'Ab ab'.upper() matched by 'AB' twice
    const Case cases[] = {
        {u"ab ab", QStringLiteral("ab"), QStringLiteral("abab"), 1, 1, 0, u"abab abab", 2},
        {u"ab ab", QStringLiteral("ab"), QStringLiteral("abab"), 0, 1, 0, u"abab abab", 2},
        {u"abbc\r\nac", QStringLiteral("a*c"), QStringLiteral("X"), 1, 1, 1, u"X\r\nX", 2},
        {u"Ab ab", QStringLiteral("AB"), QStringLiteral("-"), 1, 0, 0, u"- -", 2},
        {u"x;y;z", QStringLiteral(";"), QStringLiteral("\r\n"), 1, 1, 0, u"x\r\ny\r\nz", 2},
        {u"x\r\ny\r\nz", QStringLiteral("\r\n"), QString(), 1, 1, 0, u"xyz", 2},
        // Places keeping their lengths are overwritten where they stand, unless a line end comes or goes.
        {u"x;y\r\n;z", QStringLiteral(";"), QStringLiteral(","), 1, 1, 0, u"x,y\r\n,z", 2},
        {u"x;;y;;z", QStringLiteral(";;"), QStringLiteral("\r\n"), 1, 1, 0, u"x\r\ny\r\nz", 2},
        {u"x\r\ny\r\nz", QStringLiteral("\r\n"), QStringLiteral(";;"), 1, 1, 0, u"x;;y;;z", 2},
        {u"x\fy", QStringLiteral("\f"), QStringLiteral("-"), 1, 1, 0, u"x-y", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        KxEditBase buffer;
        EbLoad(buffer, c.text);
        // Backwards the replacement begins at the end of the last line, so that the whole text
        // lies before it.
        std::int64_t line = c.forward ? 0 : buffer.LinesInDoc();
        std::int64_t column = c.forward ? 0 : buffer.LineLength(line, 0);
        EXPECT_EQ(
            buffer.ReplaceAll(line, column, c.search, c.replacement, c.forward, c.matchCase, 0, 1, nullptr, &c.joker),
            c.count);
        // The index is compared as well as the text, since the cases bring line ends, take them
        // away and move them. A replacement that holds the searched text, "abab" for "ab", must
        // not be searched again; the count of 2 shows that.
        EbExpectIndexed(buffer, c.result);
        EXPECT_EQ(buffer.GetUndo()->GetCount(), 1);
        EXPECT_GE(buffer.UndoEdit(nullptr), 0);
        EbExpectIndexed(buffer, c.text);
        EXPECT_GE(buffer.RedoEdit(nullptr), 0);
        EbExpectIndexed(buffer, c.result);
    }
    KxEditBase none;
    EbLoad(none, u"abc");
    // No match is answered with -1 here, while the replacement by a table answers 0.
    EXPECT_EQ(none.ReplaceAll(0, 0, QStringLiteral("x"), QStringLiteral("y"), 1, 1, 0, 1, nullptr, nullptr), -1);
}

TEST(EditBaseBulk, SortedLinesOverManyBlocksAreOneUndoStepWithAndWithoutTheEditTrace)
{
    // 6000 lines of 12 characters, reversed: line j takes the former line 5999 - j, its mark with it.
    std::u16string text, reversed;
    for (int i = 0; i < 6000; ++i) text += QStringLiteral("Punkt %1\r\n").arg(i, 4, 10, QLatin1Char('0')).toStdU16String();
    for (int i = 5999; i >= 0; --i) reversed += QStringLiteral("Punkt %1\r\n").arg(i, 4, 10, QLatin1Char('0')).toStdU16String();
    std::vector<std::int64_t> order(6000);
    for (std::int64_t j = 0; j < 6000; ++j) order[size_t(j)] = 5999 - j;
    for (const unsigned trace : {0u, 1u}) {
        SCOPED_TRACE(trace);
        KxEditBase buffer;
        EbLoad(buffer, text);
        buffer.SetTraceEdit(trace);
        buffer.Marks().SetLineMark(10, 1);
        ASSERT_EQ(buffer.SortLines(0, order, 6000, 1, 1, nullptr, 0.0, 100.0), 1);
        // The texts are compared inside EXPECT_TRUE, so a failure does not print two strings of
        // 72000 characters.
        EXPECT_TRUE(EbAllText(buffer) == reversed);
        EXPECT_EQ(buffer.Marks().GetLineMark(5989), 1);
        EXPECT_EQ(buffer.Marks().GetLineMark(10), 0) << "the marks go with their lines";
        EXPECT_EQ(buffer.GetModified(), 1);
        EXPECT_GE(buffer.UndoEdit(nullptr), 0);
        EXPECT_TRUE(EbAllText(buffer) == text);
        // After one undo nothing is left to take back: the lines moved and their marks are one
        // step, also with the edit trace on.
        EXPECT_FALSE(buffer.CanUndo());
        EXPECT_GE(buffer.RedoEdit(nullptr), 0);
        EXPECT_TRUE(EbAllText(buffer) == reversed);
    }
}

TEST(EditBaseBulk, SortedLinesOfAnyLengthAndLineEndAreCountedAsTheTextGivesThemAndUndoneByOneStep)
{
    // Lines of 0 to 150 characters, now and then with a form feed, ending in the document's line end, a lone CR or
    // CR LF LF; shuffled over a block inside the text after an edit near its start (which leaves the index of the
    // lines behind it owing a shift). A text beginning with an LF sorts with its first line too: that LF joins the
    // line end before its new place.
    struct Case
    {
        const char* what;
        char16_t eol;
        bool leadingLf;
        std::int64_t first, count;
    };
    const Case cases[] = {
        {"CR LF, a block inside", 13, false, 3, 5000}, {"CR LF, every line", 13, false, 0, 5998},
        {"LF, a block inside", 10, false, 100, 4000},  {"CR LF, a leading LF", 13, true, 0, 3000},
        {"two lines", 13, false, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937 random(5);
        std::u16string text = c.leadingLf ? u"\n" : u"";
        for (int i = 0; i < 6000; ++i) {
            std::u16string line = EbRandomText(random, u"ab 12.\f", int(random() % 151));
            // The number is drawn for documents of either type, even though a text of type 10 does
            // not use it. In the others one line in ten ends in a lone CR, one in ten in CR LF LF,
            // the rest in CR LF.
            const int end = int(random() % 10);
            if (c.eol == 10) line += u"\n";
            else line += end == 0 ? u"\r" : end == 1 ? u"\r\n\n" : u"\r\n";
            text += line;
        }
        KxEditBase buffer;
        EbLoad(buffer, text, c.eol);
        buffer.BuildFFTable();
        ASSERT_EQ(buffer.SelReplace(1, 0, 1, 0, u"xyz", 3, 1), 1);
        // The edit is dropped from the undo memory but its effect on the index stays. That way the
        // sort meets an index with a shift still owed, and CanUndo below can prove that the sort
        // is a single step.
        buffer.ResetUndoStack();
        const std::u16string before = EbAllText(buffer);
        std::vector<std::int64_t> order(size_t(c.count));
        std::iota(order.begin(), order.end(), std::int64_t(0));
        std::shuffle(order.begin(), order.end(), random);
        // The expected text is put together from the unsorted buffer: what stands before the
        // block, its lines in the new order with their line ends, and what stands behind it. This
        // has to happen before the sort, as the line starts are asked of the same buffer.
        std::u16string expected = before.substr(0, size_t(buffer.LineStart(c.first)));
        for (const std::int64_t k : order)
            expected += before.substr(size_t(buffer.LineStart(c.first + k)),
                                      size_t(buffer.LineLength(c.first + k, 1)));
        expected += before.substr(size_t(buffer.LineStart(c.first + c.count)));
        ASSERT_EQ(buffer.SortLines(c.first, order, c.count, 1, 1, nullptr, 0.0, 100.0), 1);
        KxEditBase fresh;
        EbLoad(fresh, expected, c.eol);
        // The longest line is compared too, since line ends that join in their new place can
        // change a line's length even though a sort only moves lines.
        EXPECT_EQ(buffer.MaxLineLen(), fresh.MaxLineLen());
        EbExpectIndexed(buffer, expected);
        EXPECT_GE(buffer.UndoEdit(nullptr), 0);
        EXPECT_FALSE(buffer.CanUndo());
        EbExpectIndexed(buffer, before);
        EXPECT_GE(buffer.RedoEdit(nullptr), 0);
        EbExpectIndexed(buffer, expected);
    }
}

TEST(EditBaseBulk, PlacesBehindFullBlocksGiveTheLinesAndTheLongestLineOfTheWholeText)
{
    // A text of many blocks; a first list at its end lays it out in full blocks, so that the lists of the cases
    // find full blocks before their first place.
    std::mt19937 random(17);
    std::u16string text;
    std::vector<std::int64_t> starts{0};
    for (int i = 0; i < 8000; ++i) {
        text += EbRandomText(random, u"ab 12.", int(random() % 90));
        text += i % 7 == 3 ? u"\r" : u"\r\n";
        starts.push_back(std::int64_t(text.size()));
    }
    // Line 6000 is made the longest line by 300 characters put at its start; the places count them in.
    constexpr std::int64_t kLonger = 300;
    const std::int64_t longStart = starts[6000];
    const auto at = [&](size_t line) { return starts[line] + (line > 6000 ? kLonger : 0); };
    const std::int64_t bareCr = starts[4] - 1; // the line end of line 3 is a bare CR
    struct Place
    {
        std::int64_t at;
        std::int64_t length;
        std::u16string replacement;
    };
    struct Case
    {
        const char* what;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"at the start", {{0, 3, u"x\r\ny"}, {at(5000), 0, u"z"}}},
        {"behind several blocks", {{at(4000) + 2, 1, u""}, {at(4100), 0, u"\r\n\r\n"}}},
        {"an LF right behind a bare CR", {{bareCr + 1, 0, u"\n"}, {at(3000), 2, u"q"}}},
        {"the longest line shortened", {{longStart, kLonger, u""}}},
        {"the longest line made longer", {{longStart, 0, std::u16string(100, u'w')}}},
        {"lines joined behind the longest line", {{at(7000) - 2, 2, u""}, {at(7002) - 2, 2, u" "}}},
        {"the last place between a CR and its LF", {{at(2000), 1, u"k"}, {at(3500) - 1, 0, u"x"}}},
        {"the last place up to a line end", {{at(2500), at(2501) - at(2500) - 2, u"\r"}}},
        {"a place in the last line", {{at(8000) - 2, 2, u"\r\r\n"}}},
        {"the last place in a line across two blocks", {{at(100), 0, u"\r\n"}, {3 * 64000 - 3, 1, u"mn"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxEditBase buffer;
        EbLoad(buffer, text, 13);
        // The last character, an LF, is replaced by an LF: the text stays as it is, but its blocks
        // are laid out anew. The list is handed over for good with move, so each replacement
        // builds its own.
        auto layout = std::make_unique<KxEditReplaceList>();
        buffer.AddReplacePlace(*layout, buffer.CharsInDoc() - 1, 1, u"\n");
        ASSERT_EQ(buffer.ReplacePlaces(std::move(layout), 1), 1);
        auto longest = std::make_unique<KxEditReplaceList>();
        buffer.AddReplacePlace(*longest, longStart, 0, std::u16string(size_t(kLonger), u'v'));
        ASSERT_EQ(buffer.ReplacePlaces(std::move(longest), 1), 1);
        buffer.ResetUndoStack();
        const std::u16string before = EbAllText(buffer);
        std::u16string expected = before;
        auto list = std::make_unique<KxEditReplaceList>();
        for (const Place& place : c.places)
            buffer.AddReplacePlace(*list, place.at, place.length, place.replacement);
        // The expected text is made from the last place to the first. A replacement changes the
        // indexes behind it, so going forwards would spoil those of the places still to come.
        for (auto place = c.places.rbegin(); place != c.places.rend(); ++place)
            expected.replace(size_t(place->at), size_t(place->length), place->replacement);
        ASSERT_EQ(buffer.ReplacePlaces(std::move(list), 1), 1);
        EbExpectIndexed(buffer, expected);
        KxEditBase fresh;
        EbLoad(fresh, expected, 13);
        EXPECT_EQ(buffer.MaxLineLen(), fresh.MaxLineLen());
        EXPECT_GE(buffer.UndoEdit(nullptr), 0);
        EbExpectIndexed(buffer, before);
        KxEditBase freshBefore;
        EbLoad(freshBefore, before, 13);
        // Undo must bring back the longest line as well: after the case that shortens it, a
        // smaller value left over would go unnoticed by the comparison of text and line starts.
        EXPECT_EQ(buffer.MaxLineLen(), freshBefore.MaxLineLen());
    }
}

TEST(EditBaseBulk, ReplaceAllOverManyBlocksMovesTheMarksBehindNewLines)
{
    std::u16string text;
    for (int i = 0; i < 20000; ++i)
        text += u"Punkt 1;2\r\n";
    KxEditBase buffer;
    EbLoad(buffer, text);
    // Each line becomes two, so line n moves to 2n: the mark from 19999 to 39998, the bookmark
    // from 10 to 20. Both stay with the first half, which keeps the beginning of the old line.
    buffer.Marks().SetLineMark(19999, 1);
    buffer.Marks().ToggleBookMark(10);
    ASSERT_EQ(buffer.ReplaceAll(0, 0, QStringLiteral(";"), QStringLiteral("\r\n"), 1, 1, 0, 1, nullptr, nullptr),
              20000);
    EXPECT_EQ(buffer.LinesInDoc(), 40000);
    EXPECT_EQ(buffer.Marks().GetLineMark(39998), 1);
    EXPECT_EQ(buffer.Marks().GetBookMark(0), 20);
    buffer.UndoEdit(nullptr);
    EbExpectIndexed(buffer, text);
    EXPECT_EQ(buffer.Marks().GetLineMark(19999), 1);
    EXPECT_EQ(buffer.Marks().GetBookMark(0), 10);
}

/// Replace all keeps the form-feed table right whether the text held form feeds before or gets its first ones.
struct FormFeedReplaceCase
{
    const char* what;
    std::u16string text;
    QString search;
    QString replacement;
    std::u16string expected;
    std::vector<std::int64_t> feeds; ///< the lines of the form feeds after the replacement
};

TEST(EditBaseBulk, ReplaceAllKeepsTheFormFeedTable)
{
    const std::vector<FormFeedReplaceCase> cases = {
        {"the first form feeds put in", u"a;b\r\nc;d\r\ne", QStringLiteral(";"), QStringLiteral("\f"),
         u"a\fb\r\nc\fd\r\ne", {0, 1}},
        {"none before and none put in", u"a;b\r\nc;d\r\ne", QStringLiteral(";"), QStringLiteral("--"),
         u"a--b\r\nc--d\r\ne", {}},
        {"the only form feed taken out", u"ab\r\nc\fd\r\ne", QStringLiteral("\f"), QStringLiteral("x"),
         u"ab\r\ncxd\r\ne", {}},
        {"form feeds moved by new lines before them", u"a;b\r\nc\fd;\r\ne\f", QStringLiteral(";"),
         QStringLiteral("\r\n"), u"a\r\nb\r\nc\fd\r\n\r\ne\f", {2, 4}},
    };
    for (const FormFeedReplaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        KxEditBase buffer;
        EbLoad(buffer, c.text);
        buffer.BuildFFTable();
        ASSERT_GT(buffer.ReplaceAll(0, 0, c.search, c.replacement, 1, 1, 0, 1, nullptr, nullptr), 0);
        EbExpectIndexed(buffer, c.expected);
        EXPECT_EQ(buffer.Marks().GetFFTable(), c.feeds);
        buffer.UndoEdit(nullptr);
        EbExpectIndexed(buffer, c.text);
        buffer.RedoEdit(nullptr);
        EbExpectIndexed(buffer, c.expected);
    }
}

TEST(EditBaseEdits, EditTraceMarksTheTouchedLinesAndUndoClearsThem)
{
    std::u16string text;
    for (int i = 0; i < 10; ++i)
        text += u"Zeile\r\n";
    KxEditBase buffer;
    EbLoad(buffer, text);
    buffer.SetTraceEdit(1);
    ASSERT_EQ(buffer.SelReplace(5, 2, 5, 2, u"a\r\nb\r\nc", 7, 1), 1);
    EXPECT_EQ(buffer.Marks().GetLineMarkCount(0, -1, buffer.LinesInDoc()), 3);
    for (std::int64_t line : {5, 6, 7})
        EXPECT_EQ(buffer.Marks().GetLineMark(line), 1) << line;
    EXPECT_EQ(buffer.GetUndo()->GetCount(), 4); // the replacement and one trace record per line
    buffer.UndoEdit(nullptr);
    EXPECT_EQ(buffer.Marks().GetLineMarkCount(0, -1, buffer.LinesInDoc()), 0);
    EbExpectIndexed(buffer, text);
    buffer.RedoEdit(nullptr);
    EXPECT_EQ(buffer.Marks().GetLineMarkCount(0, -1, buffer.LinesInDoc()), 3);
    buffer.SetTraceEdit(0);
    ASSERT_EQ(buffer.SelReplace(0, 0, 0, 0, u"x", 1, 1), 1);
    EXPECT_EQ(buffer.Marks().GetLineMark(0), 0);
}

TEST(EditBaseBulk, ChangeCaseZerosAndJoinedLinesAreOneUndoStepEach)
{
    // python3: 'ÄÖÜ ß ÿ AbC é'.lower() == 'äöü ß ÿ abc é' (ß and ÿ have no single-letter partner here);
    //          'äà'.encode('cp437') == b'\x84\x85', 'Ä'.encode('cp437') == b'\x8e', 'À'.encode('cp437') fails.
    KxEditBase text;
    EbLoad(text, u"ÄÖÜ ß ÿ AbC é\r\nÃ");
    ASSERT_EQ(text.LowerUpper(KxEditBase::kScopeAll, 0, 0, 0, 0, 1, 1, nullptr), 1);
    EXPECT_EQ(EbAllText(text), u"äöü ß ÿ abc é\r\nã");
    ASSERT_EQ(text.LowerUpper(KxEditBase::kScopeBlock, 0, 0, 1, 3, 0, 1, nullptr), 1);
    EXPECT_EQ(EbAllText(text), u"ÄÖÜ ß ÿ abc é\r\nÃ");
    text.UndoEdit(nullptr);
    EXPECT_EQ(EbAllText(text), u"äöü ß ÿ abc é\r\nã");
    text.UndoEdit(nullptr);
    EXPECT_EQ(EbAllText(text), u"ÄÖÜ ß ÿ AbC é\r\nÃ");

    KxEditBase dos;
    EbLoad(dos, u"äà");
    dos.SetEncoding(4, 0);
    ASSERT_EQ(dos.LowerUpper(KxEditBase::kScopeAll, 0, 0, 0, 0, 0, 1, nullptr), 1);
    // A letter keeps its case when the document's code page has no partner for it. In code page
    // 437 the a umlaut has its capital but the a with grave accent has not, so the second letter
    // stays.
    EXPECT_EQ(EbAllText(dos), u"Äà");

    KxEditBase zeros;
    EbLoad(zeros, u"x0012.5\r\nx000\r\nx0.5\r\nx 10");
    ASSERT_EQ(zeros.RemoveZeros(KxEditBase::kScopeBlock, 0, 1, 3, 10, 1, 1, nullptr), 1);
    EXPECT_EQ(EbAllText(zeros), u"x  12.5\r\nx   \r\nx .5\r\nx 10");
    ASSERT_EQ(zeros.RemoveZeros(KxEditBase::kScopeBlock, 0, 1, 0, 3, 0, 1, nullptr), 1);
    EXPECT_EQ(EbAllText(zeros), u"x0012.5\r\nx   \r\nx .5\r\nx 10");
    zeros.UndoEdit(nullptr);
    zeros.UndoEdit(nullptr);
    EXPECT_EQ(EbAllText(zeros), u"x0012.5\r\nx000\r\nx0.5\r\nx 10");

    KxRecordingFeedback feedback;
    KxEditBase lines;
    EbLoad(lines, u"a\r\nb\r\nc\r\nd\r\ne\r\n");
    lines.Marks().SetLineMark(0, 1);
    lines.Marks().SetLineMark(3, 1);
    ASSERT_EQ(lines.EolToChar(KxEditBase::kScopeAll, 0, 4, 2, u';', 1, nullptr), 1);
    EbExpectIndexed(lines, u"a;b;c\r\nd;e\r\n");
    EXPECT_EQ(lines.Marks().GetLineMark(1), 1);
    EXPECT_EQ(lines.GetUndo()->GetCount(), 1);
    lines.UndoEdit(nullptr);
    EbExpectIndexed(lines, u"a\r\nb\r\nc\r\nd\r\ne\r\n");
    EXPECT_EQ(lines.Marks().GetLineMark(3), 1);
    lines.Marks().ClearLineMarks();
    // Without a marked line there is nothing to join. The answer is 1 all the same, and the
    // message tells the user that nothing was done.
    EXPECT_EQ(lines.EolToChar(KxEditBase::kScopeAll, 0, 4, 2, u';', 1, &feedback), 1);
    EXPECT_EQ(feedback.Messages().value(0),
              QStringLiteral("Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt.\n\nPrüfen Sie bitte Ihre "
                             "Einstellungen usw. oder überlegen Sie, warum nichts ausgeführt werden konnte."));
}

TEST(EditBaseBulk, ColumnDeletedAndInsertedAgain)
{
    KxEditBase buffer;
    const std::u16string text = u"abcdef\r\nab\r\n\r\nabcdefgh\fij";
    EbLoad(buffer, text);
    buffer.BuildFFTable();
    std::u16string block;
    ASSERT_EQ(buffer.DeleteColumn(0, 2, 4, 3, &block, 1, 1, nullptr), 1);
    EbExpectIndexed(buffer, u"abf\r\nab\r\n\r\nabfgh\fij");
    EXPECT_EQ(block, std::u16string(u"!#!COL!#!       4x    3\r\ncde\r\n\0\0\0\r\n\0\0\0\r\ncde\r\n", 25 + 4 * 5));
    EXPECT_EQ(buffer.Marks().GetFFTable(), (std::vector<std::int64_t>{3}));
    buffer.UndoEdit(nullptr);
    EbExpectIndexed(buffer, text);
    buffer.RedoEdit(nullptr);
    // Inserting the block again restores the text: the NUL rows insert nothing, short lines receive nothing.
    ASSERT_EQ(buffer.InsertColumn(0, 2, 4, 3, block.data(), 1, 0, nullptr), 1);
    EbExpectIndexed(buffer, text);
    buffer.UndoEdit(nullptr);
    EbExpectIndexed(buffer, u"abf\r\nab\r\n\r\nabfgh\fij");
    // Replacing: the block's columns are deleted first, in the same undo step.
    KxEditBase other;
    EbLoad(other, u"12345\r\n12345");
    // The length is given, 25 for the header and 8 for two rows of two columns, because the NUL in
    // the second row would end the string. In replacing, that row puts in its "z" alone, so
    // "12345" becomes "1z45", one character shorter.
    const std::u16string rows = std::u16string(u"!#!COL!#!       2x    2\r\nxy\r\nz\0\r\n", 25 + 8);
    ASSERT_EQ(other.InsertColumn(0, 1, 2, 2, rows.data(), 1, 1, nullptr), 1);
    EXPECT_EQ(EbAllText(other), u"1xy45\r\n1z45");
    other.UndoEdit(nullptr);
    EXPECT_EQ(EbAllText(other), u"12345\r\n12345");
}

TEST(EditBaseBulk, TabsToBlanksAndBack)
{
    // python3: 'a\tbc\td\t'.expandtabs(4) == 'a   bc  d   '; '\tx'.expandtabs(4) == '    x'
    KxEditBase buffer;
    const std::u16string text = u"a\tbc\td\t\r\n\tx";
    EbLoad(buffer, text);
    // One width repeats: stops at 4, 8 and 12. Going back, the three blanks behind a reach 4, the
    // two behind bc reach 8 and the three behind d reach 12, so the three tabs come back exactly.
    const int widths[] = {4};
    ASSERT_EQ(buffer.TabToBlank(KxEditBase::kScopeAll, 0, 0, 0, 0, widths, 1, 1, nullptr), 1);
    EbExpectIndexed(buffer, u"a   bc  d   \r\n    x");
    EXPECT_EQ(buffer.GetUndo()->GetCount(), 1);
    // Back: every run of two or more blanks that ends at a stop becomes a tab again.
    ASSERT_EQ(buffer.BlankToTab(KxEditBase::kScopeAll, 0, 0, 1, 0, 4, 1, nullptr), 1);
    EbExpectIndexed(buffer, u"a\tbc\td\t\r\n\tx");
    buffer.UndoEdit(nullptr);
    EbExpectIndexed(buffer, u"a   bc  d   \r\n    x");
    buffer.UndoEdit(nullptr);
    EbExpectIndexed(buffer, text);

    // A single blank before a stop is never a tab; a run that does not end at a stop stays.
    KxEditBase single;
    // The blank behind "abc" ends at stop 4 but stands alone; the two behind d end at column 7,
    // where no stop is. Nothing changes, and the answer is still 1.
    EbLoad(single, u"abc d  e\r\n");
    ASSERT_EQ(single.BlankToTab(KxEditBase::kScopeAll, 0, 0, 1, 0, 4, 1, nullptr), 1);
    EXPECT_EQ(EbAllText(single), u"abc d  e\r\n");
    // Widths 2 then 3 repeating: stops at 2, 5, 8.
    KxEditBase stops;
    EbLoad(stops, u"\t\tx");
    const int two[] = {2, 3};
    ASSERT_EQ(stops.TabToBlank(KxEditBase::kScopeAll, 0, 0, 0, 0, two, 2, 1, nullptr), 1);
    EXPECT_EQ(EbAllText(stops), u"     x");
}

TEST(EditBaseText, TextAppendedInPiecesIsIndexedAsWhenAddedAtOnce)
{
    // Every split of the text, including one between a CR and its LF and one inside a long last line.
    const std::u16string text = u"P1 10.0\r\nP2\r\r\nlong line without end\n\r\nQ\r\n\r\nlast";
    for (const char16_t eol : {char16_t(13), char16_t(10)}) {
        for (size_t a = 0; a <= text.size(); a += 3) {
            for (size_t b = a; b <= text.size(); b += 5) {
                SCOPED_TRACE(testing::Message() << "eol " << int(eol) << " pieces at " << a << ", " << b);
                KxEditBase buffer;
                buffer.SetEOLType(eol);
                // Pieces cut at 3 and 8 show the hard case: the second one ends with the CR at
                // index 7 and the third begins with its LF. The buffer has already counted the
                // lone CR as a line end and must lengthen it instead of taking the LF as text.
                const std::u16string pieces[] = {text.substr(0, a), text.substr(a, b - a), text.substr(b)};
                for (const std::u16string& piece : pieces) {
                    if (piece.empty()) continue;
                    ASSERT_EQ(buffer.AddText(piece.data(), std::int64_t(piece.size()), 1), 1);
                }
                EbExpectIndexed(buffer, text);
            }
        }
    }
}

TEST(EditBaseEdits, EditsAllOverTheTextKeepTheLineIndexOfAFreshCount)
{
    // Edits jump back and forth through the text, so the line starts owed a shift change sides in both
    // directions; after every edit, undo and redo the index must equal one counted afresh.
    for (const char16_t eol : {char16_t(13), char16_t(10)}) {
        SCOPED_TRACE(int(eol));
        std::mt19937 random(eol);
        std::u16string model;
        for (int line = 0; line < 40; ++line)
            model += u"line " + std::u16string(static_cast<size_t>(line % 7), u'x') + (eol == 13 ? u"\r\n" : u"\n");
        KxEditBase buffer;
        EbLoad(buffer, model, eol);
        const std::u16string pieces[] = {u"ab", u"\r\n", u"\n", u"Q\r\nR\r\n", u"", u"\r", u"zz\nzz"};
        for (int step = 0; step < 150; ++step) {
            const std::int64_t size = static_cast<std::int64_t>(model.size());
            // A place between a CR and its LF is no column of a line: such places move to the CR.
            const auto place = [&model](std::int64_t at) {
                // Both ends of an edit go through this. Start and end can become the same place by
                // it; with an empty piece that would be an edit of nothing, which is left out
                // below.
                const bool inside = at > 0 && at < static_cast<std::int64_t>(model.size()) &&
                                    model[static_cast<size_t>(at) - 1] == u'\r' &&
                                    model[static_cast<size_t>(at)] == u'\n';
                return inside ? at - 1 : at;
            };
            // How a distribution turns random numbers into values is left to the standard library,
            // so the edits may differ between platforms. No expected value depends on them, since
            // the model makes the same edits.
            const std::int64_t start = place(std::uniform_int_distribution<std::int64_t>(0, size)(random));
            const std::int64_t end =
                place(std::min<std::int64_t>(size, start + std::uniform_int_distribution<std::int64_t>(0, 6)(random)));
            const std::u16string& text =
                pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(random)];
            if (start == end && text.empty()) continue;
            EbApply(buffer, {start, end, text});
            model.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), text);
            // A plain call would go on after a failure inside the helper. Wrapped like this, the
            // test stops at the first step that goes wrong, and the number it prints is the step
            // to look at.
            ASSERT_NO_FATAL_FAILURE(EbExpectIndexed(buffer, model)) << "step " << step;
            if (step % 10 != 9) continue;
            const std::u16string before = model;
            ASSERT_GE(buffer.UndoEdit(nullptr), 0);
            ASSERT_GE(buffer.RedoEdit(nullptr), 0);
            ASSERT_NO_FATAL_FAILURE(EbExpectIndexed(buffer, before)) << "undo and redo at step " << step;
        }
    }
}

// ---- Replace by table --------------------------------------------------------------------------

namespace
{
/// A table joined as the buffer takes it: the texts one after another with their end offsets.
struct EbTable
{
    // For {ab, X}, {b, YY}, {c, nothing} search is "abbc" with the ends 2, 3, 4 and replacement
    // "XYY" with 1, 3, 3. An entry runs from the end of the one before to its own, so an empty
    // replacement is one that repeats the former end.
    std::u16string search, replacement;
    std::vector<std::int64_t> searchEnds, replacementEnds;

    EbTable(std::initializer_list<std::pair<std::u16string, std::u16string>> entries)
    {
        for (const auto& [from, to] : entries) {
            search += from;
            replacement += to;
            searchEnds.push_back(static_cast<std::int64_t>(search.size()));
            replacementEnds.push_back(static_cast<std::int64_t>(replacement.size()));
        }
    }
    int Count() const { return static_cast<int>(searchEnds.size()); }
};

std::int64_t EbReplaceByTable(KxEditBase& buffer, const EbTable& table, int forward, int joker,
                              KxFeedback* progress = nullptr)
{
    // The start is the outer end of the text in the given direction, so that the call covers the
    // whole document.
    const std::int64_t line = forward ? 0 : buffer.LinesInDoc();
    const std::int64_t column = forward ? 0 : buffer.LineLength(line, 0);
    return buffer.ReplaceAllByTable(line, column, table.search.data(), table.searchEnds.data(),
                                    table.replacement.data(), table.replacementEnds.data(), table.Count(), forward, 1,
                                    joker, 0, 1, progress);
}
} // namespace

TEST(EditBaseBulk, ReplaceByTableTakesThePlacesOneAfterTheOtherInOneUndoStep)
{
    struct Case
    {
        // Worked through for the forward case: ab, c, ab, c in the first line give "XX", and b, b
        // in the second "YYYY", six places. In the case of the line ends the CR LF put in for the
        // semicolon is not taken up again by the second entry; the CR LF that was in the text is.
        const char* name;
        std::u16string text;
        EbTable table;
        int forward, joker;
        std::u16string result;
        std::int64_t count;
    };
    // By hand: forwards each place is the nearest one behind the last replaced text (the first entry wins at one
    // place); backwards the nearest one ending before it. "aab": forwards "aa" at 0, backwards "ab" at 1.
    const Case cases[] = {
        {"forwards", u"abcabc\r\nbb", {{u"ab", u"X"}, {u"b", u"YY"}, {u"c", u""}}, 1, 0, u"XX\r\nYYYY", 6},
        {"backwards", u"abcabc\r\nbb", {{u"ab", u"X"}, {u"b", u"YY"}, {u"c", u""}}, 0, 0, u"XX\r\nYYYY", 6},
        {"direction decides", u"aab", {{u"aa", u"1"}, {u"ab", u"2"}}, 1, 0, u"1b", 1},
        {"direction decides backwards", u"aab", {{u"aa", u"1"}, {u"ab", u"2"}}, 0, 0, u"a2", 1},
        {"no rescan of a replacement", u"a a", {{u"a", u"aa"}}, 1, 0, u"aa aa", 2},
        {"line ends in and out", u"P1;P2\r\nP3", {{u";", u"\r\n"}, {u"\r\n", u"|"}}, 1, 0, u"P1\r\nP2|P3", 2},
        {"jokers", u"Pkt 12 x\r\nPkt 7", {{u"Pkt*2", u"Punkt"}, {u"P?t", u"Q"}}, 1, 1, u"Punkt x\r\nQ 7", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxEditBase buffer;
        EbLoad(buffer, c.text);
        EXPECT_EQ(EbReplaceByTable(buffer, c.table, c.forward, c.joker), c.count);
        EbExpectIndexed(buffer, c.result);
        EXPECT_EQ(buffer.GetUndo()->GetCount(), 1);
        EXPECT_GE(buffer.UndoEdit(nullptr), 0);
        EbExpectIndexed(buffer, c.text);
        EXPECT_GE(buffer.RedoEdit(nullptr), 0);
        EbExpectIndexed(buffer, c.result);
    }
}

TEST(EditBaseBulk, ReplaceByTableStoppedWhileSearchingChangesNothing)
{
    KxEditBase buffer;
    EbLoad(buffer, u"a b a b");
    const EbTable table{{u"a", u"1"}, {u"b", u"2"}};
    KxRecordingFeedback feedback;
    // The table search tells the progress once for each match, with the found text and its
    // replacement. It is stopped at the third match, before any replacement has begun, so the
    // text, the undo memory and the modified flag are untouched.
    feedback.StopAtProgress(3);
    EXPECT_EQ(EbReplaceByTable(buffer, table, 1, 0, &feedback), 0);
    EXPECT_EQ(EbAllText(buffer), u"a b a b");
    EXPECT_EQ(feedback.Texts(), QStringList({QStringLiteral("a|1"), QStringLiteral("b|2"), QStringLiteral("a|1")}));
    EXPECT_EQ(buffer.CanUndo(), 0);
    EXPECT_EQ(buffer.GetModified(), 0);

    KxRecordingFeedback shown;
    EXPECT_EQ(EbReplaceByTable(buffer, table, 1, 0, &shown), 4);
    EXPECT_EQ(EbAllText(buffer), u"1 2 1 2");
    EXPECT_EQ(shown.Texts().size(), 4);
    EXPECT_GE(shown.EndProgressCalls(), 1);
    EXPECT_EQ(EbReplaceByTable(buffer, EbTable{{u"x", u"y"}}, 1, 0), 0);
}

TEST(EditBaseBulk, AReplaceAllStoppedWhileReplacingKeepsThePlacesReplacedSoFarInOneUndoStep)
{
    // The progress is told every 4096 places: a stop at its second call keeps places 0 to 4096.
    constexpr int kPlaces = 10000;
    // The second progress call comes at place 4096, counted from 0, when that place is replaced
    // already: 4097 places in all. The partial result is kept, unlike a stop during the search.
    constexpr int kKept = 4097;
    std::u16string text;
    for (int i = 0; i < kPlaces; ++i) text += u"ab ";
    std::u16string partly;
    for (int i = 0; i < kPlaces; ++i) partly += i < kKept ? u"X " : u"ab ";
    struct Case
    {
        const char* name;
        int stopAt; ///< the progress call that stops
        std::function<std::int64_t(KxEditBase&, KxFeedback*)> replace;
    };
    const EbTable table{{u"ab", u"X"}};
    const Case cases[] = {
        {"one text", 2,
         [](KxEditBase& b, KxFeedback* p) {
             return b.ReplaceAll(0, 0, QStringLiteral("ab"), QStringLiteral("X"), 1, 1, 0, 1, p, nullptr);
         }},
        // The table first shows every place (one text each), then replaces.
        {"by table", kPlaces + 2, [&table](KxEditBase& b, KxFeedback* p) { return EbReplaceByTable(b, table, 1, 0, p); }},
    };
    for (const Case& c : cases) {
        KxEditBase buffer;
        EbLoad(buffer, text);
        KxRecordingFeedback feedback;
        feedback.StopAtProgress(c.stopAt);
        EXPECT_EQ(c.replace(buffer, &feedback), kKept) << c.name;
        EXPECT_EQ(EbAllText(buffer), partly) << c.name;
        EXPECT_GE(buffer.UndoEdit(nullptr), 0);
        EXPECT_EQ(EbAllText(buffer), text) << c.name << ": one undo step takes all of it back";
        EXPECT_EQ(buffer.CanUndo(), 0);
        EXPECT_GE(buffer.RedoEdit(nullptr), 0);
        EbExpectIndexed(buffer, partly);
    }
}

namespace
{
/// The places replace by table takes, found as the plain search finds them: one search of the whole table after
/// the other, each behind (forwards) or before (backwards) the last match. Place, length and entry.
std::vector<std::array<std::int64_t, 3>> EbPlacesOneByOne(KxEditBase& buffer, const EbTable& table, int forward,
                                                         int matchCase, int joker, int markedOnly)
{
    // The loop is the slow but plain way to the same places, used as the yardstick. Forwards the
    // next search begins behind the match. Backwards it begins at the match's start, where the
    // search has left line and column, and takes what ends before that.
    std::vector<std::array<std::int64_t, 3>> places;
    std::int64_t line = forward ? 0 : buffer.LinesInDoc();
    std::int64_t column = forward ? 0 : buffer.LineLength(line, 0);
    std::int64_t length = 0;
    for (;;) {
        const std::int64_t entry = buffer.FindTextW(&line, &column, table.search.data(), table.searchEnds.data(),
                                                    table.Count(), forward, matchCase, markedOnly, joker, &length);
        // Without the test of the length a match of no characters would be found again and again
        // at the same place.
        if (entry < 0 || length <= 0) break;
        const std::int64_t at = buffer.LineStart(line) + column;
        places.push_back({at, length, entry});
        if (forward) line = buffer.LineFromIndex(at + length, &column);
    }
    // Backward matches come last first; they are turned round because EbReplaced copies the text
    // from front to back.
    if (!forward) std::reverse(places.begin(), places.end());
    return places;
}

std::u16string EbReplaced(const std::u16string& text, const EbTable& table,
                          const std::vector<std::array<std::int64_t, 3>>& places)
{
    // Works on places in ascending order that do not overlap: the text between cursor and place is
    // copied, then the entry's replacement, which begins at the end of the entry before, or at 0
    // for the first.
    std::u16string result;
    std::int64_t cursor = 0;
    for (const auto& [at, length, entry] : places) {
        const std::int64_t begin = entry == 0 ? 0 : table.replacementEnds[size_t(entry) - 1];
        result.append(text, size_t(cursor), size_t(at - cursor));
        result.append(table.replacement, size_t(begin), size_t(table.replacementEnds[size_t(entry)] - begin));
        cursor = at + length;
    }
    return result + text.substr(size_t(cursor));
}
} // namespace

TEST(EditBaseBulk, ReplaceByTableInOnePassTakesThePlacesOfTheSearchesOneAfterTheOther)
{
    // A text of three blocks and more from few letters, so that texts overlap, contain one another and reach over
    // block ends; tables with texts in every order, line ends and repeated texts, in both directions, with and
    // without case, jokers and marked lines.
    std::mt19937 random(1967);
    const std::u16string letters = u"abAB\r\n";
    const std::u16string text = EbRandomText(random, letters, 3 * KxEditBase::kBlockChars + 777);
    for (int round = 0; round < 12; ++round) {
        // The rounds mix the switches: odd ones go forwards, two of four respect the case, 5 and
        // 11 have a joker, and 8 and 9 look at marked lines only, one in each direction.
        const int forward = round % 2, matchCase = round % 4 < 2 ? 1 : 0, joker = round % 6 == 5 ? 1 : 0;
        const int markedOnly = round == 8 || round == 9 ? 1 : 0;
        EbTable table{};
        const int pairs = 1 + int(random() % 9);
        for (int p = 0; p < pairs; ++p) {
            std::u16string search;
            // Search texts of one to five characters from six letters overlap and contain each
            // other often. The replacements below have 0, 1 or 2 characters by turns, so the text
            // shrinks at some places and grows at others.
            const int length = 1 + int(random() % 5);
            for (int k = 0; k < length; ++k)
                search += letters[random() % letters.size()];
            if (!matchCase)
                for (char16_t& c : search)
                    c = ToUpper(c);
            if (joker && p == 0) search = u"a?b";
            table.search += search;
            table.searchEnds.push_back(static_cast<std::int64_t>(table.search.size()));
            table.replacement += std::u16string(size_t(p % 3), char16_t(u'0' + p));
            table.replacementEnds.push_back(static_cast<std::int64_t>(table.replacement.size()));
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        KxEditBase buffer;
        EbLoad(buffer, text);
        if (markedOnly)
            for (std::int64_t line = 0; line <= buffer.LinesInDoc(); line += 3)
                buffer.Marks().SetLineMark(line, 1);
        // The places are collected before the replacement, from the same buffer with the same
        // marks; afterwards the text they refer to is gone. The check that there are any keeps a
        // round from passing with nothing to compare.
        const auto places = EbPlacesOneByOne(buffer, table, forward, matchCase, joker, markedOnly);
        ASSERT_FALSE(places.empty());
        const std::int64_t line = forward ? 0 : buffer.LinesInDoc();
        const std::int64_t column = forward ? 0 : buffer.LineLength(line, 0);
        EXPECT_EQ(buffer.ReplaceAllByTable(line, column, table.search.data(), table.searchEnds.data(),
                                           table.replacement.data(), table.replacementEnds.data(), table.Count(),
                                           forward, matchCase, joker, markedOnly, 1, nullptr),
                  static_cast<std::int64_t>(places.size()));
        EXPECT_TRUE(EbAllText(buffer) == EbReplaced(text, table, places));
    }
}

// ---- Edits against the model -------------------------------------------------------------------

namespace
{
/// A text of the model file: [code, count] runs.
std::u16string EbRuns(const QJsonArray& runs)
{
    // Runs keep the model file small: a block full of one letter is a single pair of code and
    // count.
    std::u16string text;
    for (const QJsonValue& run : runs)
        text.append(static_cast<size_t>(run[1].toInteger()), static_cast<char16_t>(run[0].toInt()));
    return text;
}

// A value that is no array, such as a missing key, reads as an empty array in Qt, so a state may
// leave out a list that would be empty.
std::vector<std::int64_t> EbNumbers(const QJsonValue& numbers)
{
    std::vector<std::int64_t> out;
    for (const QJsonValue& n : numbers.toArray())
        out.push_back(n.toInteger());
    return out;
}

// The lines are asked one by one, which also gives them in ascending order, and their number is
// compared with the buffer's own count, so that the two cannot drift apart unnoticed.
std::vector<std::int64_t> EbMarkedLines(KxEditBase& buffer)
{
    std::vector<std::int64_t> lines;
    for (std::int64_t line = 0; line <= buffer.LinesInDoc(); ++line)
        if (buffer.Marks().GetLineMark(line)) lines.push_back(line);
    EXPECT_EQ(buffer.Marks().GetLineMarkCount(0, -1, buffer.LinesInDoc()), static_cast<std::int64_t>(lines.size()));
    return lines;
}

std::vector<std::int64_t> EbBookMarks(KxEditBase& buffer)
{
    std::vector<std::int64_t> lines;
    for (std::int64_t i = 0; i < buffer.Marks().BookMarkCount(); ++i)
        lines.push_back(buffer.Marks().GetBookMark(i));
    return lines;
}

/// The buffer holds the model's state: text, line index, marks, bookmarks and form-feed table.
void EbExpectState(KxEditBase& buffer, const QJsonObject& state)
{
    EbExpectIndexed(buffer, EbRuns(state[QStringLiteral("text")].toArray()));
    EXPECT_EQ(EbMarkedLines(buffer), EbNumbers(state[QStringLiteral("marks")]));
    EXPECT_EQ(EbBookMarks(buffer), EbNumbers(state[QStringLiteral("bookmarks")]));
    EXPECT_EQ(buffer.Marks().GetFFTable(), EbNumbers(state[QStringLiteral("ff")]));
}
} // namespace

TEST(EditBaseEdits, SequencesAgreeWithTheModelAndUndoRedoRestoreMarksBookmarksAndFormFeeds)
{
    // data/editbase/make_edit_model.py works out every state from the rules of lines, marks and form feeds.
    QFile file(EbFixture("edit_model.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray sequences = QJsonDocument::fromJson(file.readAll()).array();
    // JSON that cannot be read gives an empty array, and the loop below would pass without testing
    // anything. The fixed number guards against that and has to be raised when a sequence is added
    // to the file.
    ASSERT_EQ(sequences.size(), 9);
    for (const QJsonValue& value : sequences) {
        const QJsonObject sequence = value.toObject();
        SCOPED_TRACE(sequence[QStringLiteral("name")].toString().toStdString());
        const QJsonArray states = sequence[QStringLiteral("states")].toArray();
        const QJsonArray edits = sequence[QStringLiteral("edits")].toArray();
        KxRecordingFeedback feedback;
        KxEditBase buffer;
        buffer.SetFeedback(&feedback);
        EbLoad(buffer, EbRuns(states[0][QStringLiteral("text")].toArray()),
               static_cast<char16_t>(sequence[QStringLiteral("eol")].toInt()));
        buffer.BuildFFTable();
        // A limit of 0 or none means that the buffer keeps its own. It is set after the first text
        // is in, so that this text is not cut by it.
        if (const auto limit = sequence[QStringLiteral("maxChars")].toInteger()) buffer.SetMaxChars(limit);
        for (std::int64_t line : EbNumbers(states[0][QStringLiteral("marks")]))
            buffer.Marks().SetLineMark(line, 1);
        for (std::int64_t line : EbNumbers(states[0][QStringLiteral("bookmarks")]))
            buffer.Marks().ToggleBookMark(line);
        EbExpectState(buffer, states[0].toObject());

        // The numbers of the states between which undo moves. State i + 1 follows edit i, and an
        // edit that changes nothing leaves no undo step. If the second of three edits is such a
        // one, the list is 0, 1, 3, and the first undo leads from state 3 to state 1, which equals
        // state 2.
        std::vector<qsizetype> changed{0};
        for (qsizetype i = 0; i < edits.size(); ++i) {
            const QJsonObject edit = edits[i].toObject();
            SCOPED_TRACE(i);
            const std::u16string text = EbRuns(edit[QStringLiteral("text")].toArray());
            // The count before the edit, so that the check sees whether this edit asked and not
            // one before it.
            const qsizetype asked = feedback.Questions().size();
            EXPECT_EQ(buffer.SelReplace(edit[QStringLiteral("firstLine")].toInteger(),
                                        edit[QStringLiteral("firstColumn")].toInteger(),
                                        edit[QStringLiteral("lastLine")].toInteger(),
                                        edit[QStringLiteral("lastColumn")].toInteger(), text.data(),
                                        static_cast<std::int64_t>(text.size()), 1),
                      edit[QStringLiteral("result")].toInt());
            const bool asks = edit[QStringLiteral("asks")].toBool();
            ASSERT_EQ(feedback.Questions().size(), asked + (asks ? 1 : 0));
            if (asks) {
                EXPECT_EQ(feedback.Questions().back().question.text.left(9), QStringLiteral("Mehr als "));
            }
            EbExpectState(buffer, states[i + 1].toObject());
            if (edit[QStringLiteral("changes")].toBool()) changed.push_back(i + 1);
        }
        for (size_t step = changed.size() - 1; step > 0; --step) {
            SCOPED_TRACE("undo to state " + std::to_string(changed[step - 1]));
            EXPECT_GE(buffer.UndoEdit(nullptr), 0);
            EbExpectState(buffer, states[changed[step - 1]].toObject());
        }
        EXPECT_EQ(buffer.UndoEdit(nullptr), -1);
        EXPECT_EQ(buffer.GetModified(), 0);
        for (size_t step = 1; step < changed.size(); ++step) {
            SCOPED_TRACE("redo to state " + std::to_string(changed[step]));
            EXPECT_GE(buffer.RedoEdit(nullptr), 0);
            EbExpectState(buffer, states[changed[step]].toObject());
        }
    }
}

// ---- Line operations ---------------------------------------------------------------------------

TEST(EditBaseBulk, LineOperationsGiveThePartsOutputsAndAreUndoneInOneStep)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        std::vector<std::int64_t> marks;
        // What an operation answers differs: the replacement gives the number of places, the
        // cutting of trailing blanks the number of lines changed, the others in this table 1. The
        // lambdas bring the different types to one.
        std::function<std::int64_t(KxEditBase&)> run;
        std::int64_t result;
        // Filling from above goes downwards line by line, so a filled line serves the next one:
        // the second line becomes "1 2", and the third takes its 1 and 2 from there around its own
        // 3. Word wrap breaks behind the last blank that fits into 10 characters and cuts a word
        // longer than that at 10.
        std::u16string expected;
        std::vector<std::int64_t> marksAfter;
    };
    using B = KxEditBase;
    // Expected texts by hand from the Part's rules; the last line of the text, marked, loses its characters but
    // stays (empty, still marked) since no line end follows it.
    const Case cases[] = {
        {"pad lines", u"ab\r\nabcd\r\n", {}, [](B& b) { return b.InflateLines(0, 2, 3, 1, nullptr); }, 1,
         u"ab \r\nabcd\r\n", {}},
        {"cut trailing blanks, tabs stay", u"ab  \r\nc\t \r\n  ", {}, [](B& b) { return b.ReduceLines(0, 3, 1, nullptr); },
         3, u"ab\r\nc\t\r\n", {}},
        {"append lines", u"a", {}, [](B& b) { return std::int64_t{b.AppendLines(2, 1)}; }, 1, u"a\r\n\r\n", {}},
        {"blanks to a character", u"a b\r\n c", {}, [](B& b) { return std::int64_t{b.BlankOver(0, 0, 0, 0, 0, '-', 1, nullptr)}; },
         1, u"a-b\r\n-c", {}},
        {"blanks filled from above in a block", u"1 2 \r\n   \r\n 3  ", {},
         [](B& b) { return std::int64_t{b.BlankOver(2, 0, 0, 2, 4, -1, 1, nullptr)}; }, 1, u"1 2 \r\n1 2\r\n132 ", {}},
        {"break every 10 characters", u"abcdefghijabcdefghijabcde", {},
         [](B& b) { return std::int64_t{b.CharToEol(0, 0, 0, 0, 0, 0, 10, 0, 1, nullptr)}; }, 1,
         u"abcdefghij\r\nabcdefghij\r\nabcde", {}},
        {"word wrap after the last blank", u"aaaa bbbb cccc dddd\r\nabcdefghijkl", {},
         [](B& b) { return std::int64_t{b.CharToEol(0, 0, 0, 0, 0, 0, 10, 1, 1, nullptr)}; }, 1,
         u"aaaa bbbb \r\ncccc dddd\r\nabcdefghij\r\nkl", {}},
        {"character becomes a line end", u"a;b;c", {},
         [](B& b) { return std::int64_t{b.CharToEol(0, 0, 0, 0, 0, ';', 0, 0, 1, nullptr)}; }, 1, u"a\r\nb\r\nc", {}},
        {"line end before the character", u"a;b", {},
         [](B& b) { return std::int64_t{b.CharToEol(0, 0, 0, 0, 0, ';', -1, 0, 1, nullptr)}; }, 1, u"a\r\n;b", {}},
        {"line end after the character", u"a;b", {},
         [](B& b) { return std::int64_t{b.CharToEol(0, 0, 0, 0, 0, ';', -2, 0, 1, nullptr)}; }, 1, u"a;\r\nb", {}},
        {"marked lines removed", u"l0\r\nl1\r\nl2\r\nl3\r\nl4", {1, 2, 4},
         [](B& b) { return std::int64_t{b.RemoveMarkedLines(1, nullptr)}; }, 1, u"l0\r\nl3\r\n", {2}},
        {"replace all takes the joined lines' marks", u"x\r\ny\r\nz", {0, 1, 2},
         [](B& b) { return b.ReplaceAll(0, 0, QStringLiteral("\r\n"), QString(), 1, 1, 0, 1, nullptr, nullptr); }, 2,
         u"xyz", {0}},
        {"joining marked lines", u"a\r\nb\r\nc\r\nd\r\ne\r\n", {0, 3},
         [](B& b) { return std::int64_t{b.EolToChar(0, 0, 4, 2, ' ', 1, nullptr)}; }, 1, u"a b c\r\nd e\r\n", {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxEditBase buffer;
        EbLoad(buffer, c.text);
        for (std::int64_t line : c.marks)
            buffer.Marks().SetLineMark(line, 1);
        // Whatever the operation does to how many lines, it must leave exactly one record, and
        // undo must bring back the marks along with the text, including those of lines that were
        // removed or joined.
        EXPECT_EQ(c.run(buffer), c.result);
        EbExpectIndexed(buffer, c.expected);
        EXPECT_EQ(EbMarkedLines(buffer), c.marksAfter);
        EXPECT_EQ(buffer.GetUndo()->GetCount(), 1);
        EXPECT_GE(buffer.UndoEdit(nullptr), 0);
        EbExpectIndexed(buffer, c.text);
        EXPECT_EQ(EbMarkedLines(buffer), c.marks);
        EXPECT_GE(buffer.RedoEdit(nullptr), 0);
        EbExpectIndexed(buffer, c.expected);
    }
}

TEST(EditBaseBulk, LineOperationsWithNothingToDo)
{
    KxRecordingFeedback feedback;
    KxEditBase buffer;
    EbLoad(buffer, u"abc\r\nde\r\n");
    // The lines with text already have the two characters asked for. This operation says nothing
    // when there is nothing to do, while the three below show a message each.
    EXPECT_EQ(buffer.InflateLines(0, 2, 2, 1, &feedback), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(buffer.ReduceLines(0, 2, 1, &feedback), 0);
    // The answer 1 does not prove that something was changed: neither a blank nor a semicolon is
    // in the text. CanUndo at the end tells that the buffer is as it was.
    EXPECT_EQ(buffer.BlankOver(0, 0, 0, 0, 0, '-', 1, &feedback), 1);
    EXPECT_EQ(buffer.CharToEol(0, 0, 0, 0, 0, ';', 0, 0, 1, &feedback), 1);
    ASSERT_EQ(feedback.Questions().size(), 3);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die gewünschte(n) Operation(en)")));
    EXPECT_EQ(EbAllText(buffer), u"abc\r\nde\r\n");
    EXPECT_EQ(buffer.CanUndo(), 0);
}

TEST_F(EditBaseFileTest, MergedFileIsInsertedInOneStepAndAWrongLengthChangesNothing)
{
    const QString path = Path(QStringLiteral("teil.txt"));
    EbWriteBytes(path, QByteArray("x\r\n\xe4\x1a", 5)); // cp1252: x, CR LF, a umlaut, end-of-file character
    EbLoad(buffer, u"ab\r\ncd");
    buffer.Marks().ToggleBookMark(1);
    // The length given must be that of the file, 5 bytes. With 4 the call is refused before
    // anything is put in, so a file changed since its length was taken is not merged.
    EXPECT_EQ(buffer.MergeFile(0, 1, path, 4, 0, 1), -1);
    EXPECT_EQ(EbAllText(buffer), u"ab\r\ncd");
    // Four characters go in behind the a: x, CR, LF and the a umlaut; the end-of-file character is
    // left out. The line end moves the bookmark from 1 to 2, and undo moves it back.
    EXPECT_EQ(buffer.MergeFile(0, 1, path, 5, 1, 1), 4);
    EbExpectIndexed(buffer, u"ax\r\näb\r\ncd");
    EXPECT_EQ(buffer.Marks().GetBookMark(0), 2);
    EXPECT_GE(buffer.UndoEdit(nullptr), 0);
    EbExpectIndexed(buffer, u"ab\r\ncd");
    EXPECT_EQ(buffer.Marks().GetBookMark(0), 1);
    EXPECT_EQ(buffer.MergeFile(0, 0, Path(QStringLiteral("fehlt.txt")), 0, 0, 1), -1);
}

// ---- Colouring state and edit trace ------------------------------------------------------------

namespace
{
/// Block comments between "/*" and "*/": bit 0 a comment open at the line's end, bit 3 a delimiter in the line.
class EbBlockComments : public KxEditColorMethod
{
public:
    // The methods fit together: the longest delimiter has two characters, the test for spanning
    // tokens tells whether a piece of text holds a delimiter at all, and LineFlags works out a
    // line from its text and the state the line before has left in bit 0.
    bool IsCaseSensitive() const override { return true; }
    bool HasSpanningTokens() const override { return true; }
    int LongestSpanningDelimiter() const override { return 2; }
    bool TestSpanningTokens(std::u16string_view text) const override
    {
        return text.find(u"/*") != std::u16string_view::npos || text.find(u"*/") != std::u16string_view::npos;
    }
    unsigned LineFlags(std::u16string_view line, unsigned openState) const override
    {
        unsigned open = openState & 1;
        unsigned spanning = 0;
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            if (line.substr(i, 2) == (open ? u"*/" : u"/*")) {
                open ^= 1;
                spanning = 8;
                ++i;
            }
        }
        return open | spanning;
    }
};

/// The buffer finds the block-comment method for names ending ".c".
void EbUseComments(KxEditBase& buffer, const EbBlockComments& method)
{
    // The finder keeps a reference to the method, so the method has to outlive the buffer; the
    // tests declare it first for that reason. A null answer means that names of this kind are not
    // coloured.
    buffer.SetColorMethodFinder([&method](const QString& name) -> const KxEditColorMethod* {
        return name.endsWith(QStringLiteral(".c")) ? &method : nullptr;
    });
}

std::vector<unsigned> EbColorFlags(KxEditBase& buffer)
{
    std::vector<unsigned> flags;
    for (std::int64_t line = 0; line <= buffer.LinesInDoc(); ++line)
        flags.push_back(buffer.GetSyntaxColorFlag(line));
    return flags;
}
} // namespace

TEST(EditBaseColor, ColouringSwitchesOffAboveTheCharacterLimitAndWithoutAMethod)
{
    const EbBlockComments method;
    KxEditBase buffer;
    EbUseComments(buffer, method);
    std::u16string line(78, u'a');
    line += u"\r\n";
    std::u16string text;
    // Lines of 80 characters fill the 5242880 characters exactly, 65536 of them, and the append
    // after the loop makes up the rest should the line length ever be changed.
    while (text.size() + line.size() <= 5242880)
        text += line;
    text.append(5242880 - text.size(), u'z');
    EbLoad(buffer, text);
    ASSERT_EQ(buffer.CharsInDoc(), 5242880);
    // Giving the document its name looks for the method, so the text has to be in before. At
    // exactly the limit colouring is still on.
    buffer.SetDocName(QStringLiteral("messung.c"));
    EXPECT_EQ(buffer.IsSyntaxColorActivated(), 1);
    EXPECT_EQ(buffer.GetSyntaxColorMethod(), &method);
    // One character more passes the limit. The check is asked for by name here, after which
    // colouring is off and the flags read 0, whatever the text holds.
    ASSERT_EQ(buffer.AddText(u"z", 1, 1), 1);
    buffer.CheckForSyntaxColor();
    EXPECT_EQ(buffer.IsSyntaxColorActivated(), 0);
    EXPECT_EQ(buffer.GetSyntaxColorFlag(0), 0u);

    KxEditBase plain;
    EbUseComments(plain, method);
    EbLoad(plain, u"/* a\r\nb */");
    plain.SetDocName(QStringLiteral("liste.txt"));
    EXPECT_EQ(plain.IsSyntaxColorActivated(), 0);
    EXPECT_EQ(EbColorFlags(plain), (std::vector<unsigned>{0, 0}));
}

TEST(EditBaseColor, LockKeepsColouringOff)
{
    const EbBlockComments method;
    KxEditBase buffer;
    EbUseComments(buffer, method);
    EbLoad(buffer, u"/* a\r\nb */");
    buffer.SetDocName(QStringLiteral("t.c"));
    EXPECT_EQ(EbColorFlags(buffer), (std::vector<unsigned>{9, 8}));
    buffer.LockSyntaxColor(1);
    EXPECT_EQ(buffer.IsSyntaxColorActivated(), 0);
    buffer.CheckForSyntaxColor();
    // The lock wins over both the check and a direct switching on. Taking the lock away switches
    // colouring on again and brings the same flags as before.
    buffer.ActivateSyntaxColor(1);
    EXPECT_EQ(buffer.IsSyntaxColorActivated(), 0);
    EXPECT_EQ(EbColorFlags(buffer), (std::vector<unsigned>{0, 0}));
    buffer.LockSyntaxColor(0);
    EXPECT_EQ(buffer.IsSyntaxColorActivated(), 1);
    EXPECT_EQ(EbColorFlags(buffer), (std::vector<unsigned>{9, 8}));

    KxEditBase none;
    EbLoad(none, u"/* a");
    none.LockSyntaxColor(0);
    // The switch and the method are two things: a buffer without a method can be switched on, but
    // its flags stay 0.
    EXPECT_EQ(none.IsSyntaxColorActivated(), 1);
    EXPECT_EQ(none.GetSyntaxColorFlag(0), 0u);
}

TEST(EditBaseColor, TypingACommentStartColoursTheFollowingLinesAgain)
{
    const EbBlockComments method;
    KxEditBase buffer;
    EbUseComments(buffer, method);
    EbLoad(buffer, u"a\r\nb\r\nc\r\nd\r\n/*x*/\r\ne");
    buffer.SetDocName(QStringLiteral("t.c"));
    const std::vector<unsigned> before{0, 0, 0, 0, 8, 0};
    EXPECT_EQ(EbColorFlags(buffer), before);
    int changed = 0;
    // changed tells whether lines other than the edited ones need new colours. A single "/" opens
    // nothing and gives 0; the star behind it completes the delimiter and changes the state handed
    // to the lines below.
    ASSERT_EQ(buffer.SelReplace(1, 0, 1, 0, u"/", 1, 1, &changed), 1);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(EbColorFlags(buffer), before);
    ASSERT_EQ(buffer.SelReplace(1, 1, 1, 1, u"*", 1, 1, &changed), 1);
    EXPECT_EQ(changed, 1);
    // By hand: "/*b" opens (1) with a delimiter (8); c and d stay inside; "/*x*/" closes it at "*/".
    EXPECT_EQ(EbColorFlags(buffer), (std::vector<unsigned>{0, 9, 1, 1, 8, 0}));
    EXPECT_GE(buffer.UndoEdit(nullptr), 0);
    EXPECT_EQ(EbColorFlags(buffer), (std::vector<unsigned>{0, 0, 0, 0, 8, 0}));
    ASSERT_EQ(buffer.SelReplace(2, 0, 3, 0, nullptr, 0, 1), 1);
    EXPECT_EQ(EbColorFlags(buffer), (std::vector<unsigned>{0, 0, 0, 8, 0}));
}

TEST(EditBaseEdits, TracedEditOnAMarkedLineLeavesItMarkedAfterUndo)
{
    KxEditBase buffer;
    EbLoad(buffer, u"a\r\nb\r\nc\r\nd");
    buffer.Marks().SetLineMark(2, 1);
    buffer.SetTraceEdit(1);
    ASSERT_EQ(buffer.SelReplace(2, 1, 2, 1, u"x\r\ny", 4, 1), 1);
    EXPECT_EQ(EbMarkedLines(buffer), (std::vector<std::int64_t>{2, 3}));
    EXPECT_GE(buffer.UndoEdit(nullptr), 0);
    EXPECT_EQ(EbMarkedLines(buffer), (std::vector<std::int64_t>{2}));
    EbExpectIndexed(buffer, u"a\r\nb\r\nc\r\nd");
}

TEST(EditBaseBulk, EditTraceOfAReplaceAllFollowsTheLinesTheReplacementsBring)
{
    KxEditBase buffer;
    EbLoad(buffer, u"ab ab\r\nc\r\nab");
    buffer.Marks().SetLineMark(1, 1);
    buffer.SetTraceEdit(1);
    // "x\r\ny" brings one line end more than "ab": the first match traces lines 0 and 1, the second (now on line 1)
    // lines 1 and 2; the third, on old line 2 moved down by two, lines 4 and 5. Line 1 ("c", now line 3) was
    // marked before and stays so.
    ASSERT_EQ(buffer.ReplaceAll(0, 0, QStringLiteral("ab"), QStringLiteral("x\r\ny"), 1, 1, 0, 1, nullptr, nullptr), 3);
    EbExpectIndexed(buffer, u"x\r\ny x\r\ny\r\nc\r\nx\r\ny");
    EXPECT_EQ(EbMarkedLines(buffer), (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_GE(buffer.UndoEdit(nullptr), 0);
    EbExpectIndexed(buffer, u"ab ab\r\nc\r\nab");
    EXPECT_EQ(EbMarkedLines(buffer), (std::vector<std::int64_t>{1}));
    EXPECT_GE(buffer.RedoEdit(nullptr), 0);
    EXPECT_EQ(EbMarkedLines(buffer), (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));
}

TEST(EditBaseBulk, EditTraceOfAChangeOfCaseMarksTheChangedLinesOnly)
{
    KxEditBase buffer;
    EbLoad(buffer, u"ab\r\nCD\r\nef\r\ngh");
    buffer.Marks().SetLineMark(3, 1);
    buffer.SetTraceEdit(1);
    ASSERT_EQ(buffer.LowerUpper(0, 0, 0, 0, 0, 0, 1, nullptr), 1);
    EbExpectIndexed(buffer, u"AB\r\nCD\r\nEF\r\nGH");
    EXPECT_EQ(EbMarkedLines(buffer), (std::vector<std::int64_t>{0, 2, 3}));
    EXPECT_GE(buffer.UndoEdit(nullptr), 0);
    EbExpectIndexed(buffer, u"ab\r\nCD\r\nef\r\ngh");
    EXPECT_EQ(EbMarkedLines(buffer), (std::vector<std::int64_t>{3}));
}

TEST(EditBaseText, NotificationSwitchReachesTheUndoMemory)
{
    KxRecordingFeedback feedback;
    KxEditBase buffer;
    buffer.SetFeedback(&feedback);
    // The undo memory is an object of its own with its own messages. The switch on the buffer has
    // to be passed on to it, otherwise clearing it would still speak to the user.
    buffer.SetNotifyUser(0);
    ASSERT_NE(buffer.GetUndo(), nullptr);
    buffer.GetUndo()->Clear(1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    buffer.SetNotifyUser(1);
    buffer.GetUndo()->Clear(1);
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST(EditBaseText, TheLineMoveListenerHearsOfInsertedAndRemovedLines)
{
    KxEditBase buffer;
    EbLoad(buffer, u"a\r\nb\r\nc\r\nd\r\n");
    std::vector<std::pair<std::int64_t, std::int64_t>> heard;
    buffer.SetLineMoveListener([&heard](std::int64_t line, std::int64_t delta) { heard.emplace_back(line, delta); });
    const std::u16string two = u"x\r\ny\r\n";
    buffer.SelReplace(1, 0, 1, 0, two.data(), 6, 1); // before "b": the new lines are 1 and 2
    buffer.SelReplace(3, 0, 5, 0, nullptr, 0, 1);    // "b" and "c" go: lines 3 and 4
    const std::u16string same = u"B";
    buffer.SelReplace(1, 0, 1, 1, same.data(), 1, 1); // no line comes or goes
    const std::u16string split = u"\r\n";
    buffer.SelReplace(0, 1, 0, 1, split.data(), 2, 1); // the end of "a" splits: the line after it is new
    EXPECT_EQ(heard, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 2}, {5, -2}, {1, 1}}));
    // An empty function takes the listener off; the edit after it inserts a line and must not be
    // heard.
    buffer.SetLineMoveListener({});
    buffer.SelReplace(0, 0, 0, 0, split.data(), 2, 1);
    EXPECT_EQ(heard.size(), 3u);
}

TEST(EditBaseLineCache, TraceShowsTheCountsAndTheLastLineLookedUp)
{
    KxRecordingTrace trace;
    KxEditBase buffer;
    EbLoad(buffer, u"ab\r\ncde\r\nf"); // lines start at 0, 4 and 9
    const struct
    {
        std::function<void()> lookUp;
        const char16_t* line;
    } cases[] = {
        {[&] { EXPECT_EQ(buffer.LineStart(1), 4); }, u"EditBase: m_LinesInDoc=2 m_CharsInDoc=10 m_LinePos=4 m_Line=1"},
        {[&] { EXPECT_EQ(buffer.LineFromIndex(9), 2); }, u"EditBase: m_LinesInDoc=2 m_CharsInDoc=10 m_LinePos=9 m_Line=2"},
        {[&] { EXPECT_EQ(buffer.LineStart(7), 9); }, u"EditBase: m_LinesInDoc=2 m_CharsInDoc=10 m_LinePos=9 m_Line=2"},
        // After an edit before it the line moved: its start is looked up anew.
        {[&] {
             ASSERT_EQ(buffer.SelReplace(0, 0, 0, 0, u"x\r\n", 3, 1), 1);
             EXPECT_EQ(buffer.LineStart(2), 7);
         },
         u"EditBase: m_LinesInDoc=3 m_CharsInDoc=13 m_LinePos=7 m_Line=2"},
    };
    for (const auto& c : cases) {
        c.lookUp();
        buffer.XTrace();
        EXPECT_EQ(trace.Lines().last(), QString::fromUtf16(c.line));
    }
    // With the trace switched off XTrace writes nothing, so the number of lines is compared and
    // not the last line, which would be the same either way.
    trace.SetOn(false);
    const auto written = trace.Lines().size();
    buffer.XTrace();
    EXPECT_EQ(trace.Lines().size(), written);
}

TEST(EditBaseLineCache, CachedStartFollowsEditsBeforeAndAfterIt)
{
    KxEditBase buffer;
    EbLoad(buffer, u"ab\r\ncde\r\nf\r\ngh");
    ASSERT_EQ(buffer.LineStart(2), 9);
    ASSERT_EQ(buffer.SelReplace(0, 1, 0, 1, u"123", 3, 1), 1); // before the cached line
    EXPECT_EQ(buffer.LineStart(2), 12);
    ASSERT_EQ(buffer.SelReplace(3, 0, 3, 0, u"zz", 2, 1), 1); // after it
    EXPECT_EQ(buffer.LineStart(2), 12);
    ASSERT_EQ(buffer.SelReplace(0, 0, 1, 0, u"", 0, 1), 1); // the line before it removed
    EXPECT_EQ(buffer.LineStart(1), 5);
    std::int64_t column = -1;
    EXPECT_EQ(buffer.LineFromIndex(6, &column), 1);
    EXPECT_EQ(column, 1);
    buffer.UndoEdit(nullptr);
    EXPECT_EQ(buffer.LineStart(2), 12);
}

TEST(EditBaseFile, CopyIsWrittenInTheTextsEncodingAndLeavesTheDocumentAsItWas)
{
    QTemporaryDir dir;
    const struct
    {
        // The bytes are given with their lengths, since UTF-16 holds NUL bytes. A UTF-8 text that
        // was not read from a file is written with the byte-order mark, EF BB BF.
        int encoding;
        QByteArray bytes;
    } cases[] = {
        {KxEncAnsi, QByteArray("\xC4x\r\n", 4)},
        {KxEncUtf8, QByteArray("\xEF\xBB\xBF\xC3\x84x\r\n", 8)},
        {KxEncUtf16LE, QByteArray("\xFF\xFE\xC4\x00x\x00\r\x00\n\x00", 10)},
    };
    for (const auto& c : cases) {
        KxEditBase buffer;
        EbLoad(buffer, u"\u00C4x\r\n");
        ASSERT_EQ(buffer.SetEncoding(c.encoding, 0), 1);
        buffer.SetDocName(dir.filePath(QStringLiteral("doc.txt")));
        buffer.SetModified(1);
        const QString copy = dir.filePath(QStringLiteral("copy.txt"));
        // Unlike WriteFile, the copy does not become the document: the name stays, the text still
        // counts as modified, and nothing is written under the document's own name, where no file
        // exists.
        ASSERT_EQ(buffer.WriteCopy(copy), 1);
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.bytes) << c.encoding;
        EXPECT_EQ(buffer.GetModified(), 1);
        EXPECT_EQ(buffer.GetDocName(), dir.filePath(QStringLiteral("doc.txt")));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("doc.txt"))));
    }
    KxEditBase buffer;
    EbLoad(buffer, u"x");
    // The folder is not created for the copy; a path that cannot be written answers 0.
    EXPECT_EQ(buffer.WriteCopy(dir.filePath(QStringLiteral("no/such/folder/copy.txt"))), 0);
}
