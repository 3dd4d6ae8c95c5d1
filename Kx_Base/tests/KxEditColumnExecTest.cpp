// The column tools of an editor window, each run from the tool's event read from its macro line: calculation
// and number format, alignment, column write, statistics (against numpy), one undo step per run.
#include "editor/ui/KxEditColumnExec.h"
#include "KxEditExecTest.h"
#include "editor/KxAlignEvent.h"
#include "editor/KxColCalcEvent.h"
#include "editor/KxColFormEvent.h"
#include "editor/KxColSumEvent.h"
#include "editor/KxColWriteEvent.h"

#include <cmath>
#include <functional>
#include <memory>

namespace
{
using int64 = std::int64_t;

// Fixture for the tools that work on a rectangular selection in `core`. A run opens a text, marks
// its columns with Block, builds the tool's event from the parameters of a macro line and hands it
// to a KxEditColumnExec on the window; the test then compares the whole text and takes the run
// back with undo. Block has to follow Open because its places refer to the opened text. Its last
// line is included but its second column is not: 2 to 9 covers the seven characters 2..8.
class EditColumnExecTest : public kxtest::EditExecTest
{
protected:
    /// A column selection of the lines first..last and the columns col1..col2 (col2 excluded).
    void Block(int64 first, int64 col1, int64 last, int64 col2) { core->SetSel(first, col1, last, col2, 2, 1); }
};
} // namespace

TEST_F(EditColumnExecTest, CalculationKeepingTheFormatDoublesTheNumbersInTheirOwnFormat)
{
    // Through columns 2..8 the fields read "  12.50", "0042   ", "  --   " and "  -12  ":
    // decimals, leading zeros, no number at all and a sign. Each result has to take its decimals,
    // its zeros and its place from its own field, which is why 0042 must give 0084 and not 84.
    const std::u16string before = u"A   12.50 x\r\nB 0042    y\r\nC   --    z\r\nD   -12   w\r\n";
    Open(before);
    Block(0, 2, 3, 9);
    // The second value is the factor 2. The sixth is 1 with an empty format behind it, while the
    // run over 6000 lines passes 0 there together with "###.##".
    std::unique_ptr<KxColCalcEvent> event =
        Event<KxColCalcEvent>("EditColCalc", {"0", "2.000000", "0.000000", "", "0", "1", "", "0", "0", "0"});
    KxEditColumnExec exec(*core, nullptr);
    EXPECT_EQ(exec.ExecuteColCalc(*event), 1);
    EXPECT_EQ(Text(), u"A   25.00 x\r\nB 0084    y\r\nC   --    z\r\nD   -24   w\r\n")
        << "two blanks and 12.50 become 25.00, 0042 becomes 0084, a column without digits stays";
    UndoesToBefore(before);
}

TEST_F(EditColumnExecTest, RunsOverTheBuffersBlocksChangeEveryLineInOneStepAndKeepTheMarks)
{
    // 6000 lines of 17 characters span two of the buffer's blocks. The calculation keeps each line's length; the
    // insertion makes every line longer, so that each place after the first stands elsewhere once those before it
    // are replaced.
    std::u16string before, calculated, inserted;
    // P, five digits and two blanks put the number at column 8, and its six characters end before
    // column 14, which is the Block selected below.
    for (int i = 0; i < 6000; ++i) {
        const QString number = QStringLiteral("P%1  ").arg(i, 5, 10, QLatin1Char('0'));
        // The values run from 0.25 to 99.25. Quarters and their doubles are exact in binary, so
        // two decimals need no rounding, and the largest result, 198.50, still fits the six
        // columns.
        const double value = i % 100 + 0.25;
        before += (number + QStringLiteral("%1 x\r\n").arg(value, 6, 'f', 2)).toStdU16String();
        calculated += (number + QStringLiteral("%1 x\r\n").arg(value * 2, 6, 'f', 2)).toStdU16String();
        // "XY" is padded to the six selected columns before it goes in, so each line grows by six
        // characters and the old number moves right unchanged.
        inserted += (number + QStringLiteral("XY    %1 x\r\n").arg(value, 6, 'f', 2)).toStdU16String();
    }
    struct Case
    {
        const char* what;
        std::function<int(KxEditColumnExec&)> run;
        // A reference to one of the long strings above, which must outlive the array.
        const std::u16string& after;
    };
    const Case cases[] = {
        {"calculation", [this](KxEditColumnExec& exec) {
             // The temporary event lives until the end of the full expression, so it is still
             // there while the call runs.
             return exec.ExecuteColCalc(*Event<KxColCalcEvent>(
                 "EditColCalc", {"0", "2.000000", "0.000000", "", "0", "0", "###.##", "0", "0", "0"}));
         }, calculated},
        {"insertion", [this](KxEditColumnExec& exec) {
             return exec.ExecuteColReplace(0, 0, QString(), 0, 0.0, 100.0, 1,
                                           Event<KxColWriteEvent>("EditColWrite", {"2", "XY", "0", "0", "0"}).get());
         }, inserted},
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(before);
        base.Marks().SetLineMark(7, 1);
        base.Marks().SetLineMark(5999, 1);
        Block(0, 8, 5999, 14);
        KxEditColumnExec exec(*core, nullptr);
        EXPECT_EQ(c.run(exec), 1) << c.what;
        // Compared as a plain truth value: EXPECT_EQ would print both texts of 6000 lines on a
        // failure.
        EXPECT_TRUE(Text() == c.after) << c.what;
        EXPECT_EQ(base.Marks().GetLineMark(7), 1) << c.what;
        EXPECT_EQ(base.Marks().GetLineMark(5999), 1) << c.what;
        EXPECT_EQ(base.Marks().GetLineMark(8), 0) << c.what;
        EXPECT_EQ(base.GetModified(), 1) << c.what;
        // A single undo has to bring back every line. CanUndo being false afterwards shows that no
        // second step was recorded.
        EXPECT_GE(base.UndoEdit(nullptr), 0) << c.what;
        EXPECT_TRUE(Text() == before) << c.what;
        EXPECT_FALSE(base.CanUndo()) << c.what << ": the whole run is one undo step";
    }
}

TEST_F(EditColumnExecTest, NumberFormatWritesIntoTheFormatAndLengthensShortLinesOnlyWithItsSwitch)
{
    // Columns 3..10 make a field of eight. The first line holds seven characters of it, the second
    // only one and the third ends before it begins.
    const std::u16string before = u"P1 3.14159\r\nP2 2\r\nP\r\n";
    struct Case
    {
        const char* what;
        QString extend;
        std::u16string after;
    };
    // 3.14159 becomes "  3.14" in the six places of the format, followed by blanks up to the
    // field's end: one blank where the line may not grow (10 characters stay 10), two where it
    // may. With lengthening, "P" is first filled up to column 3 and its empty field counts as
    // 0.00.
    const Case cases[] = {
        {"without lengthening", "0", u"P1   3.14 \r\nP2 2\r\nP\r\n"}, // the fields end with the lines
        {"with lengthening", "1", u"P1   3.14  \r\nP2   2.00  \r\nP    0.00  \r\n"},
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(before);
        Block(0, 3, 2, 11);
        std::unique_ptr<KxColFormEvent> event = Event<KxColFormEvent>("EditColForm", {"###.##", "0", c.extend, "0"});
        KxEditColumnExec exec(*core, nullptr);
        EXPECT_EQ(exec.ExecuteColForm(*event), 1) << c.what;
        EXPECT_EQ(Text(), c.after) << c.what;
        UndoesToBefore(before);
    }
}

TEST_F(EditColumnExecTest, AlignmentMovesTheTextInsideTheColumnAndLeavesBlankOrShortLines)
{
    // The bars stand just outside the selected columns 1..5, so a text moved too far or a changed
    // line length shows at once.
    const std::u16string before = u"|ab   |\r\n|     |\r\n|\r\n|  cd |\r\n";
    struct Case
    {
        int alignment;
        std::u16string after;
    };
    // 2 is right, 1 centred and 0 left. Two characters in five columns leave three blanks;
    // centring puts the odd one on the right, giving " ab  ". The blanks already around the text
    // do not count, so "  cd " is centred to " cd  ".
    const Case cases[] = {
        {2, u"|   ab|\r\n|     |\r\n|\r\n|   cd|\r\n"},
        {1, u"| ab  |\r\n|     |\r\n|\r\n| cd  |\r\n"},
        {0, u"|ab   |\r\n|     |\r\n|\r\n|cd   |\r\n"},
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(before);
        Block(0, 1, 3, 6);
        std::unique_ptr<KxAlignEvent> event =
            Event<KxAlignEvent>("EditAlign", {QString::number(c.alignment), "0", "0"});
        KxEditColumnExec exec(*core, nullptr);
        EXPECT_EQ(exec.ExecuteColAlign(2, 0, 0, 0.0, 100.0, event.get()), 1) << c.alignment;
        EXPECT_EQ(Text(), c.after) << c.alignment;
        if (c.after != before) UndoesToBefore(before);
    }
}

TEST_F(EditColumnExecTest, ColumnWriteInInsertModePadsTheTextToTheColumnAndKeepsTheRest)
{
    // The selection is three columns wide, so "X" goes in as "X  " at column 2. The second line
    // ends exactly there and still receives the padded text.
    const std::u16string before = u"abcdef\r\nab\r\nabc\r\n";
    Open(before);
    Block(0, 2, 2, 5);
    std::unique_ptr<KxColWriteEvent> event = Event<KxColWriteEvent>("EditColWrite", {"2", "X", "0", "0", "0"});
    KxEditColumnExec exec(*core, nullptr);
    EXPECT_EQ(exec.ExecuteColReplace(0, 0, QString(), 0, 0.0, 100.0, 1, event.get()), 1);
    EXPECT_EQ(Text(), u"abX  cdef\r\nabX  \r\nabX  c\r\n");
    EXPECT_EQ(Shown().kind, 0) << "insert removes the selection";
    UndoesToBefore(before);
}

TEST_F(EditColumnExecTest, ColumnWriteOverwriteAndReplace)
{
    const std::u16string before = u"abcdef\r\nabcd\r\n";
    struct Case
    {
        const char* mode;
        std::u16string after;
    };
    // Columns 2..4 hold "cde". Overwriting keeps the width, so a blank follows XY and f stays at
    // column 5; replacing puts two characters for three and f moves to column 4. In "abcd" only
    // two columns are left, and both modes give the same line.
    const Case cases[] = {
        {"1", u"abXY f\r\nabXY\r\n"}, // overwrite: min(d, width) characters of the entry
        {"0", u"abXYf\r\nabXY\r\n"},  // replace: the columns by the whole text
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(before);
        Block(0, 2, 1, 5);
        std::unique_ptr<KxColWriteEvent> event = Event<KxColWriteEvent>("EditColWrite", {c.mode, "XY", "0", "0", "0"});
        KxEditColumnExec exec(*core, nullptr);
        EXPECT_EQ(exec.ExecuteColReplace(0, 0, QString(), 0, 0.0, 100.0, 1, event.get()), 1) << c.mode;
        EXPECT_EQ(Text(), c.after) << c.mode;
        UndoesToBefore(before);
    }
}

TEST_F(EditColumnExecTest, StatisticsOfOneTwoThreeAgreeWithNumpy)
{
    // numpy: a = [1, 2, 3]; a.sum() 6, a.mean() 2, a.std(ddof=1) / sqrt(3), a.std(ddof=1) 1,
    // sqrt((a**2).sum()) sqrt(14), len(a) 3, a.min() 1, a.max() 3.
    const std::vector<double> values{1, 2, 3};
    // The index is the statistic's kind. Kind 2 is the standard error and kind 3 the sample
    // deviation: the squared distances from 2 add up to 2, divided by n - 1 = 2 gives 1.
    const double expected[] = {6.0, 2.0, 1.0 / std::sqrt(3.0), 1.0, std::sqrt(14.0), 3.0, 1.0, 3.0};
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_NEAR(KxEditColumnExec::Statistic(values, kind), expected[kind], 1e-12) << kind;
    // With one value n - 1 is 0, so the deviation and the standard error are defined as 0 instead
    // of a division by zero. A kind outside 0..7 gives 0 too.
    EXPECT_EQ(KxEditColumnExec::Statistic({5.0}, 2), 0.0);
    EXPECT_EQ(KxEditColumnExec::Statistic({5.0}, 3), 0.0);
    EXPECT_EQ(KxEditColumnExec::Statistic(values, 8), 0.0);
}

TEST_F(EditColumnExecTest, TheStatisticIsWrittenUnderTheColumnAsOneUndoStep)
{
    const std::u16string before = u"x      1\r\nx      2\r\nx      3\r\n= \r\nEnde\r\n";
    Open(before);
    Block(0, 2, 2, 8);
    // Kind 4 is the root of the sum of squares. The format yields eight characters, "   3.742",
    // but the column has six, so the two leading blanks are dropped.
    std::unique_ptr<KxColSumEvent> event = Event<KxColSumEvent>("EditColSum", {"4", "####.###", "0"});
    KxEditColumnExec exec(*core, nullptr);
    exec.ExecuteColSum(*event);
    EXPECT_EQ(Text(), u"x      1\r\nx      2\r\nx      3\r\n=  3.742\r\nEnde\r\n")
        << "the rightmost 6 characters of sqrt(14) = 3.7417 at column 2";
    // The caret ends at the place of the written number, on the line below the selection.
    EXPECT_EQ(core->m_Line, 3);
    EXPECT_EQ(core->m_Col, 2);
    UndoesToBefore(before);
}

TEST_F(EditColumnExecTest, TheStatisticBehindTheLastLineGoesOnANewLine)
{
    // The last line has no line end, so the tool must add one before the sum 1 + 2 = 3. The number
    // stands at column 0 of the new line although the column starts at 2, and undo has to remove
    // the line end together with it.
    const std::u16string before = u"a 1\r\nb 2";
    Open(before);
    Block(0, 2, 1, 3);
    std::unique_ptr<KxColSumEvent> event = Event<KxColSumEvent>("EditColSum", {"0", "#", "0"});
    KxEditColumnExec exec(*core, nullptr);
    exec.ExecuteColSum(*event);
    EXPECT_EQ(Text(), u"a 1\r\nb 2\r\n3");
    UndoesToBefore(before);
}

TEST_F(EditColumnExecTest, AReadOnlyBufferBeepsAndChangesNothing)
{
    const std::u16string before = u"a 1\r\nb 2\r\n";
    Open(before);
    Block(0, 2, 1, 3);
    base.SetReadOnly(1);
    KxEditColumnExec exec(*core, nullptr);
    // The result is 1 although nothing was written: it does not tell whether the text changed.
    // Each call has to sound once, hence the count of two.
    EXPECT_EQ(exec.ExecuteColCalc(2, 0, 2.0, 0.0, QString(), 0), 1);
    EXPECT_EQ(exec.ExecuteColAlign(2, 2, 0, 0.0, 100.0, nullptr), 1);
    EXPECT_EQ(beep.Count(), 2);
    EXPECT_EQ(Text(), before);
}

TEST_F(EditColumnExecTest, AStoppedCalculationKeepsTheLinesDoneInOneUndoStep)
{
    const std::u16string before = u"1\r\n2\r\n3\r\n";
    Open(before);
    Block(0, 0, 2, 1);
    KxRecordingFeedback progress;
    // The stop comes at the second progress call, when two lines are done, and the run reports it
    // by returning 0.
    progress.StopAtProgress(2);
    KxEditColumnExec exec(*core, &progress);
    EXPECT_EQ(exec.ExecuteColCalc(2, 0, 3.0, 0.0, QString(), 0), 0);
    // The last 3 is the untouched third line; had it been calculated, it would be 9.
    EXPECT_EQ(Text(), u"3\r\n6\r\n3\r\n");
    UndoesToBefore(before);
}
